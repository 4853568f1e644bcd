/// The views of the cells in view that carry a tile: small scene objects lying flat on the map, each on a
/// copy of a template taken from the shared pools. A view owns its copy until ReleaseToPool hands it back;
/// after that it holds nothing and every operation does nothing.
///
/// TileBase shows the holder's relation colour ("SrColor"); TileResource adds a resource field's sprite
/// ("SrRes"); TileCityWall a castle's wall piece ("SrWall"). The building views are in TileBuilding.h. A
/// child that a template lacks is an error of that asset. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "config/proto/WorldEnums.pb.h"
#include "engine/base/Handle.h"

namespace Zorlo {

namespace Config {
class CfgMapLand;
}
namespace Engine {
struct Sprite;
struct SpriteRenderer;
class SceneObject;
class Transform;
}  // namespace Engine

class TileBase {
public:
    /// Takes the pooled copy `go` and finds its parts: each class's constructor finds its own, so a view is
    /// complete once made.
    explicit TileBase(Handle<Engine::SceneObject> go);
    virtual ~TileBase() = default;
    TileBase(const TileBase&) = delete;
    TileBase& operator=(const TileBase&) = delete;

    /// Answers the view itself.
    virtual TileBase& SetResSr() { return *this; }
    /// Turns what faces the viewer towards it.
    virtual void SetRotation() {}
    virtual void SetBuildSr(const Config::CfgMapLand* cfgMapLand) { (void)cfgMapLand; }
    virtual void SetName(std::string_view buildName) { (void)buildName; }
    /// The name after the level.
    virtual void SetNameAndLv(std::string_view buildName) { (void)buildName; }
    virtual void SetLv(int32_t lv) { (void)lv; }

    /// The colour of the relation's row; none for UnDefined; unchanged for a relation without a row.
    TileBase& SetColor(Config::ECRelationShip relationShip);
    /// Puts the view on the cell, under the map's terrain root.
    TileBase& SetTransform(int32_t index);
    /// Hands the copy back to its pool, its display cleared.
    void ReleaseToPool();
    /// The sheet sprite of that name; none for an empty name.
    static Handle<Engine::Sprite> GetByName(std::string_view srName);

    int32_t Index = 0;
    Config::ECRelationShip RelationShip = Config::UnDefined;
    Handle<Engine::SpriteRenderer> SrColor;

    Handle<Engine::SceneObject> GameObject() const { return m_go; }
    /// Given back to the pool: the view no longer touches the copy that another cell may now use. A view
    /// that never had a copy is not released; it keeps its cell and relation.
    bool IsReleased() const { return m_released; }

protected:
    /// What a view shows goes before its copy returns to the pool; an override clears its own parts and
    /// then calls its base's.
    virtual void ClearDisplay();

    Handle<Engine::Transform> Node() const { return m_node; }

private:
    Handle<Engine::SceneObject> m_go;
    Handle<Engine::Transform> m_node;
    bool m_released = false;
};

class TileResource final : public TileBase {
public:
    explicit TileResource(Handle<Engine::SceneObject> go);
    void SetRotation() override;

    Handle<Engine::SpriteRenderer> m_srRes;
    Handle<Engine::SceneObject> m_goRes;
};

class TileCityWall final : public TileBase {
public:
    explicit TileCityWall(Handle<Engine::SceneObject> go);
    /// The wall piece of that number, facing the viewer; hidden when the sheets lack it.
    TileCityWall& SetCastleWall(int32_t wallIndex);

    Handle<Engine::SpriteRenderer> m_srWall;
    Handle<Engine::SceneObject> m_goRes;
};

/// A view made for a cell, as the terrain keeps it; the hot-update layer may hold one too.
using TilePtr = std::shared_ptr<TileBase>;

}  // namespace Zorlo
