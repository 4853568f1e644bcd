/// The world map's shared display resources: warm pools of every land template of the tables, the sprites
/// of the resource-field and army sheets by name, and digit and wall-piece sprites cached by number. The
/// world-map scene fills it once the map is rebuilt and empties it when it goes; the instance itself
/// outlives logouts. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/Table.h"
#include "engine/base/Handle.h"
#include "framework/core/modules/Singleton.h"

namespace Zorlo {

namespace Config {
class CfgMapLand;
}
namespace Engine {
struct Sprite;
}

class TileBase;
class TileBuilding;
class TileCityWall;
class TileFortressType;
class TileResource;

class MapResMgr final : public Singleton<MapResMgr> {
public:
    // Templates of the map's objects.
    static constexpr std::string_view MarchLineUI = "MarchLineUI.template";
    static constexpr std::string_view Selection = "selection.template";
    static constexpr std::string_view TileBase = "TileBase.template";
    static constexpr std::string_view WorldBuild = "WorldBuild.template";
    static constexpr std::string_view LandWall = "LandWall.template";
    static constexpr std::string_view March = "March.template";
    static constexpr std::string_view Fog = "mapFog.template";

    /// The sheets whose sprites GetSpriteByKey answers, in the order in which they load.
    static constexpr std::string_view kSpriteSheets[] = {
        "World_New/Tile/MapLandRes/resfield2.png",
        "World_New/Tile/MapLandRes/resfield3.png",
        "World_New/Texture/army_walk.png",
    };
    /// Warm copies of each land template: many of resource fields, which cover the map.
    static constexpr int32_t kResourcePoolSize = 20;
    static constexpr int32_t kOtherPoolSize = 2;

    /// Once until the next Clear.
    void Init();
    /// Removes the map's pools, the selection marker's excepted, and forgets every sprite.
    void Clear();
    bool IsInit() const { return m_init; }

    /// Null for a name that no loaded sheet has.
    Handle<Engine::Sprite> GetSpriteByKey(std::string_view key) const;
    /// "Wanjiachengpi00" and the number; a missing sprite is cached too.
    Handle<Engine::Sprite> GetCastleWallSprite(int32_t imgId);
    /// The sprite named by the number in decimal; a missing one is cached too.
    Handle<Engine::Sprite> GetArtNumSprite(int32_t imgId);

    // Tile views, each on a fresh copy from the shared pool of its template.

    /// On the row's own template.
    std::shared_ptr<TileResource> GetLandResourceTemplate(const Config::CfgMapLand& cfgMapLand) const;
    std::shared_ptr<Zorlo::TileBase> GetLandBaseTemplate() const;
    /// A building whose template has its own art.
    std::shared_ptr<TileBuilding> GetSpecificWorldBuildTemplate(const Config::CfgMapLand& cfgMapLand) const;
    std::shared_ptr<TileFortressType> GetFortressTypeTemplate(const Config::CfgMapLand& cfgMapLand) const;
    /// The common building, which shows the row's sprite.
    std::shared_ptr<TileBuilding> GetWorldBuildTemplate() const;
    std::shared_ptr<TileCityWall> GetLandCityWallTemplate() const;

    /// One land row per distinct template, as the last Init pooled them.
    const std::vector<Config::RowPtr<Config::CfgMapLand>>& PooledLands() const { return m_iterForPool; }

    void OnLogout() override { Clear(); }
    /// Stays for the whole process.
    bool KillInstance() override { return false; }
    std::string ToString() const override { return "MapResMgr"; }

private:
    void LoadLandTemplate();
    void LoadResFieldSprites();
    Handle<Engine::Sprite> Cached(std::unordered_map<int32_t, Handle<Engine::Sprite>>& cache, int32_t imgId,
                                  const std::string& key) const;

    bool m_init = false;
    std::unordered_map<int32_t, Handle<Engine::Sprite>> m_walldic;
    std::unordered_map<int32_t, Handle<Engine::Sprite>> m_artNumDic;
    std::unordered_map<std::string, Handle<Engine::Sprite>> m_spritesDic;
    std::vector<Config::RowPtr<Config::CfgMapLand>> m_iterForPool;
};

}  // namespace Zorlo
