/*
 * Prepares the pools and sprites that the map's tiles are made from, and hands out tiles and
 * sprites. Init fills the pools from the land table and the sprite dictionary from the sheets; the
 * sprite getters read that dictionary, two of them through caches by image id, and the template
 * getters wrap a pooled scene object in a new tile. Clear gives up the pools and empties the
 * dictionaries, after which Init loads again.
 */
#include "worldmap/MapResMgr.h"

#include "assets/ABMgr.h"
#include "assets/pools/SceneObjectPoolRegistry.h"
#include "config/PBData.h"
#include "config/proto/Map.pb.h"
#include "engine/graphics/Sprite.h"
#include "worldmap/TileBase.h"
#include "worldmap/TileBuilding.h"

namespace Zorlo {

namespace {

constexpr std::string_view kWallPrefix = "Wanjiachengpi00";

}  // namespace

// Does its work once until Clear. The flag is set last, so a load that throws leaves Init free to
// run again.
void MapResMgr::Init() {
    if (m_init)
        return;
    LoadLandTemplate();
    LoadResFieldSprites();
    m_init = true;
}

// The first row of each template decides how many copies it gets.
void MapResMgr::LoadLandTemplate() {
    // The kept rows also tell Clear which pools to remove, so they stay until the next load.
    m_iterForPool.clear();
    for (const auto& [referId, row] : Config::PBData::MapLandDic()) {
        if (row->template_().empty())
            continue;
        bool seen = false;
        for (const auto& kept : m_iterForPool)
            seen = seen || kept->template_() == row->template_();
        if (!seen)
            m_iterForPool.push_back(row);
    }
    // If a template comes first in a resource row and later in another kind, it is allocated once,
    // with kResourcePoolSize.
    for (const auto& row : m_iterForPool) {
        const bool isResource = row->landtype() == Config::Resource;
        SceneObjectPoolRegistry::PreAlloc(row->template_(), isResource ? kResourcePoolSize : kOtherPoolSize);
    }
}

// Sprites of all sheets share one dictionary keyed by name, so of two with the same name the later
// one wins. A sheet that yields nothing is passed over and the rest still load.
void MapResMgr::LoadResFieldSprites() {
    ABMgr& assets = ABMgr::instance();
    for (const std::string_view sheet : kSpriteSheets) {
        const auto sprites = assets.LoadAllAsset<Engine::Sprite>(std::string(sheet));
        assets.KeepAssetInCurrentScene(sheet);
        if (!sprites)
            continue;
        for (const Handle<Engine::Sprite>& sprite : *sprites) {
            if (sprite)
                m_spritesDic[sprite->Name()] = sprite;
        }
    }
}

void MapResMgr::Clear() {
    for (const std::string_view path : {MarchLineUI, TileBase, WorldBuild, LandWall, March, Fog})
        SceneObjectPoolRegistry::SoftRemovePool(path);
    for (const auto& row : m_iterForPool)
        SceneObjectPoolRegistry::SoftRemovePool(row->template_());
    // Both caches hold handles taken from m_spritesDic, so they are emptied with it; otherwise
    // they would go on answering sprites of the earlier load.
    m_walldic.clear();
    m_artNumDic.clear();
    m_spritesDic.clear();
    m_init = false;
}

// An unknown name gives an empty handle and no log line, so callers must test it.
Handle<Engine::Sprite> MapResMgr::GetSpriteByKey(std::string_view key) const {
    const auto found = m_spritesDic.find(std::string(key));
    return found != m_spritesDic.end() ? found->second : Handle<Engine::Sprite>();
}

// The id is appended without padding: 5 gives "Wanjiachengpi005" and 12 gives "Wanjiachengpi0012".
Handle<Engine::Sprite> MapResMgr::GetCastleWallSprite(int32_t imgId) {
    if (const auto found = m_walldic.find(imgId); found != m_walldic.end())
        return found->second;
    return Cached(m_walldic, imgId, std::string(kWallPrefix) + std::to_string(imgId));
}

Handle<Engine::Sprite> MapResMgr::GetArtNumSprite(int32_t imgId) {
    if (const auto found = m_artNumDic.find(imgId); found != m_artNumDic.end())
        return found->second;
    return Cached(m_artNumDic, imgId, std::to_string(imgId));
}

// A miss is cached as well: an id with no sprite keeps its empty handle until Clear, even if the
// sprite is added later.
Handle<Engine::Sprite> MapResMgr::Cached(std::unordered_map<int32_t, Handle<Engine::Sprite>>& cache,
                                         int32_t imgId, const std::string& key) const {
    const Handle<Engine::Sprite> sprite = GetSpriteByKey(key);
    cache.emplace(imgId, sprite);
    return sprite;
}

std::shared_ptr<TileResource> MapResMgr::GetLandResourceTemplate(const Config::CfgMapLand& cfgMapLand) const {
    return std::make_shared<TileResource>(SceneObjectPoolRegistry::TakeObjInstance(cfgMapLand.template_()));
}

// The bare name TileBase is the pool path here, which hides the class of that name; hence the
// qualified type.
std::shared_ptr<Zorlo::TileBase> MapResMgr::GetLandBaseTemplate() const {
    return std::make_shared<Zorlo::TileBase>(SceneObjectPoolRegistry::TakeObjInstance(TileBase));
}

std::shared_ptr<TileBuilding> MapResMgr::GetSpecificWorldBuildTemplate(
    const Config::CfgMapLand& cfgMapLand) const {
    return std::make_shared<TileBuilding>(SceneObjectPoolRegistry::TakeObjInstance(cfgMapLand.template_()),
                                          true);
}

std::shared_ptr<TileFortressType> MapResMgr::GetFortressTypeTemplate(
    const Config::CfgMapLand& cfgMapLand) const {
    return std::make_shared<TileFortressType>(
        SceneObjectPoolRegistry::TakeObjInstance(cfgMapLand.template_()), true);
}

// Uses the shared WorldBuild pool and passes false, where GetSpecificWorldBuildTemplate uses the
// row's own template and passes true.
std::shared_ptr<TileBuilding> MapResMgr::GetWorldBuildTemplate() const {
    return std::make_shared<TileBuilding>(SceneObjectPoolRegistry::TakeObjInstance(WorldBuild), false);
}

std::shared_ptr<TileCityWall> MapResMgr::GetLandCityWallTemplate() const {
    return std::make_shared<TileCityWall>(SceneObjectPoolRegistry::TakeObjInstance(LandWall));
}

}  // namespace Zorlo
