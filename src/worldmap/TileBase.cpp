/*
 * Finds the parts of one pooled scene object in the constructors and then edits them through
 * handles that are resolved again at each use, so a part that is missing makes its step do
 * nothing. The chained setters note the cell or relation on the view and then change what is
 * drawn. ReleaseToPool ends a view's work: the flag it raises makes later display calls return
 * early, since the copy may by then stand on another cell.
 */
#include "worldmap/TileBase.h"

#include "assets/pools/SceneObjectPoolRegistry.h"
#include "config/PBData.h"
#include "config/proto/Map.pb.h"
#include "engine/graphics/Renderers.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "worldmap/MapMgr.h"
#include "worldmap/MapResMgr.h"
#include "worldmap/MapUtil.h"
#include "worldmap/TileParts.h"

namespace Zorlo {

TileBase::TileBase(Handle<Engine::SceneObject> go) : m_go(go), m_node(go ? &go->GetTransform() : nullptr) {
    SrColor = TileParts::SpriteAt(m_node, "SrColor");
}

void TileBase::ClearDisplay() {
    if (Engine::SpriteRenderer* color = SrColor.Get())
        color->sprite = {};
}

Handle<Engine::Sprite> TileBase::GetByName(std::string_view srName) {
    if (srName.empty())
        return {};
    return MapResMgr::instance().GetSpriteByKey(srName);
}

TileBase& TileBase::SetColor(Config::ECRelationShip relationShip) {
    if (IsReleased())
        return *this;
    // Noted before the renderer is looked up, so the relation is kept even without one. Name
    // plates read it for their colour tag, so SetColor has to run before the name is set.
    RelationShip = relationShip;
    Engine::SpriteRenderer* color = SrColor.Get();
    if (!color)
        return *this;
    if (relationShip == Config::UnDefined) {
        color->sprite = {};
        return *this;
    }
    if (const auto& row = Config::PBData::MapRelationDic().TryGetValue(relationShip))
        color->sprite = GetByName(row->landimage());
    return *this;
}

TileBase& TileBase::SetTransform(int32_t index) {
    if (IsReleased())
        return *this;
    Index = index;
    Engine::Transform* node = m_node.Get();
    if (!node)
        return *this;
    // Keeps the world placement while the parent changes; rotation and position are then set
    // afresh, so nothing of the copy's earlier place remains.
    node->SetParent(MapMgr::instance().TerrainRoot(), Engine::Transform::Keep::WorldPlacement);
    node->SetRotation(MapUtil::XzRotation);
    node->SetPosition(MapUtil::TileToWorldPosRef(index));
    return *this;
}

void TileBase::ReleaseToPool() {
    if (IsReleased())
        return;
    m_released = true;
    ClearDisplay();
    SceneObjectPoolRegistry::Destroy(m_go);
    // Only these two handles are emptied. SrColor and the parts of derived views keep theirs, so
    // the flag is what stops later writes.
    m_go = {};
    m_node = {};
}

TileResource::TileResource(Handle<Engine::SceneObject> go) : TileBase(go) {
    m_srRes = TileParts::SpriteAt(Node(), "SrRes");
    m_goRes = TileParts::ObjectAt(Node(), "SrRes");
}

void TileResource::SetRotation() {
    if (IsReleased())
        return;
    if (Engine::SceneObject* res = m_goRes.Get())
        res->GetTransform().SetRotation(MapUtil::LookRotation);
}

TileCityWall::TileCityWall(Handle<Engine::SceneObject> go) : TileBase(go) {
    m_srWall = TileParts::SpriteAt(Node(), "SrWall");
    m_goRes = TileParts::ObjectAt(Node(), "SrWall");
}

TileCityWall& TileCityWall::SetCastleWall(int32_t wallIndex) {
    Engine::SceneObject* wall = m_goRes.Get();
    if (IsReleased() || !wall)
        return *this;
    const Handle<Engine::Sprite> sprite = MapResMgr::instance().GetCastleWallSprite(wallIndex);
    if (!sprite) {
        wall->SetActive(false);
        return *this;
    }
    if (Engine::SpriteRenderer* renderer = m_srWall.Get())
        renderer->sprite = sprite;
    wall->SetActive(true);
    // Set at each showing, whatever scale and rotation the copy had before.
    wall->GetTransform().SetLocalScale(Engine::Vector3(1));
    wall->GetTransform().SetRotation(MapUtil::LookRotation);
    return *this;
}

}  // namespace Zorlo
