#include <gmock/gmock.h>

#include "assets/ABMgr.h"
#include "battle/flow/LInterface.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/parts/HolderParts.h"
#include "config/PBData.h"
#include "config/proto/Map.pb.h"
#include "engine/base/Files.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/TextMesh.h"
#include "engine/platform/Device.h"
#include "engine/scene/SceneObject.h"
#include "framework/scene/LoadingMgr.h"
#include "support/Fixtures.h"
#include "worldmap/MapMgr.h"
#include "worldmap/MapResMgr.h"
#include "worldmap/MapTerrainMgr.h"
#include "worldmap/MapUtil.h"
#include "worldmap/SampleMapFixture.h"
#include "worldmap/TileBuilding.h"
#include "worldmap/TileMgr.h"

namespace Zorlo::Testing {
namespace {

/// The sample's generated map with its tables, language and art, as the packed bundles give them.
class SampleMapTilesTest : public SampleMapTest {
protected:
    SampleMapTilesTest() {
        const std::string& packaged = Engine::Device().packagedFolder;
        Config::PBData::SetCfgData(Files::Read(packaged + "/zorlo_pbdata.bytes"));
        Config::PBData::SetLngData(Files::Read(packaged + "/en_database.bytes"));
        bool loaded = false;
        MapMgr::instance().LoadMap([&](bool) { loaded = true; });
        for (int frame = 0; frame < 20 && !loaded; ++frame)
            StepFrames();
        EXPECT_TRUE(loaded);
        HolderParts::Current().loadingMgr = [](RootHolder& root) {
            return std::make_shared<LoadingMgr>(root);
        };
        LInterface::DefaultBattle();
        MapMgr::instance().Rebuild();
        MapResMgr::instance().Init();
        EXPECT_THAT(m_log.TakeErrors(), testing::IsEmpty());
    }
    ~SampleMapTilesTest() override {
        MapMgr::instance().Clear();
        MapResMgr::instance().Clear();
        TileMgr::instance().Clear();
    }

    /// The first city at least 30 cells from the map's edges, on an even row.
    static XVector2 ACity() {
        for (int32_t y = 30; y < 970; y += 2) {
            for (int32_t x = 30; x < 970; ++x) {
                const auto& row =
                    Config::PBData::MapLandDic().TryGetValue(MapMgr::instance().GetCellData(x, y).ReferId);
                if (row && row->landtype() == Config::CityArea)
                    return {x, y};
            }
        }
        return {-1, -1};
    }
};

TEST_F(SampleMapTilesTest, AroundACityTheFieldsAndTheCityShowWithItsNamePlate) {
    const XVector2 city = ACity();
    ASSERT_NE(city.x, -1);
    MapMgr::instance().RefreshMesh(city.x, city.y);
    const MapTerrainMgr& terrain = *MapMgr::instance().Terrain();
    int32_t fields = 0;
    for (const auto& [index, view] : terrain.DisplayedTiles()) {
        ASSERT_FALSE(view->IsReleased()) << index;
        fields += dynamic_cast<const TileResource*>(view.get()) ? 1 : 0;
    }
    EXPECT_GT(fields, 0);
    const auto shown =
        std::dynamic_pointer_cast<TileBuilding>(MapMgr::instance().GetLand(MapUtil::LogicToIndex(city)));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->m_specific);
    EXPECT_TRUE(shown->m_nameGo->IsActiveInHierarchy());
    EXPECT_THAT(shown->m_nameText->text,
                testing::MatchesRegex("<color=#f8cc63>Lv\\.[1-5]</color> [A-Za-z ]+"));
    EXPECT_GT(shown->m_nameBg->size.x, TileBuilding::kMinPlateWidth);

    // A record of the player's castle, drawn with a village's art, beside the city and walled in.
    const int32_t castle = MapUtil::LogicToIndex(city.x + 5, city.y);
    auto record = TileMgr::instance().GetSafeOne(castle);
    *record = Tile{Config::PlayerArea, Config::Self, 0, 501, 0, "Kim"};
    MapMgr::instance().ReplaceLandByTile(castle);
    MapMgr::instance().SetCastleNeighborLands(castle);
    const auto own = std::dynamic_pointer_cast<TileCastle>(MapMgr::instance().GetLand(castle));
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->SrColor->sprite);
    EXPECT_EQ(own->m_nameText->text, "Kim");
}

// Drawn offscreen from above, the city stands on its cell under its name plate, a field shows the enemy's
// colour, and the player's castle to the left shows its own under its name inside a ring of walls.
TEST_F(SampleMapTilesTest, ADrawnCityShowsItsArtAndItsPlate) {
    OpenScreen();
    if (IsSkipped())
        return;
    const XVector2 city = ACity();
    MapMgr::instance().RefreshMesh(city.x, city.y);
    const int32_t field = MapUtil::LogicToIndex(city.x + 2, city.y + 2);
    const int32_t castle = MapUtil::LogicToIndex(city.x - 3, city.y);
    *TileMgr::instance().GetSafeOne(castle) = Tile{Config::PlayerArea, Config::Self, 0, 501, 0, "Kim"};
    MapMgr::instance().ReplaceLandByTile(castle);
    MapMgr::instance().SetCastleNeighborLands(castle);
    MapMgr::instance().GetLand(field)->SetColor(Config::Enemy);
    // The player's castle lifts the shadow around it.
    MapMgr::instance().RefreshShadow();
    const Engine::Vector3 centre = MapUtil::TileToWorldPosRef(city);
    // The city, a field and a walled castle to its left.
    const Engine::Camera& camera = LookDownAt(centre + Engine::Vector3(-2.5f, 0, 0), 4.5f);
    DrawFrames(3);
    // How many pixels of the square of 20 around a point are of a kind, whatever the ground shows.
    const auto countAround = [&camera](const Engine::Vector3& world, auto kind) {
        return CountAround(camera, world, 20, 20, kind);
    };
    const auto plate = [](int r, int g, int b) { return r + g + b < 250 && b > r; };
    const auto enemy = [](int r, int g, int b) { return r > g + 60 && r > b + 60; };
    const auto self = [](int r, int g, int b) { return g > r + 60 && g > b + 60; };
    const auto wall = [](int r, int g, int b) { return r > 150 && g > 135 && b > 100 && r > b + 30; };
    // The city's plate one metre above it, the enemy's colour over the field, the castle's own colour on
    // its diamond's edge and its wall a cell farther out.
    EXPECT_GT(countAround(centre + Engine::Vector3(0.3f, 0, 1), plate), 100);
    EXPECT_EQ(countAround(centre + Engine::Vector3(0.3f, 0, 1), enemy), 0);
    // The field lies where the castle's light fades, and its outline is thin.
    EXPECT_GT(countAround(MapUtil::TileToWorldPosRef(field) + Engine::Vector3(0.9f, 0, 0), enemy), 5);
    const Engine::Vector3 keep = MapUtil::TileToWorldPosRef(castle);
    EXPECT_GT(countAround(keep + Engine::Vector3(0.9f, 0, 0), self), 10);
    EXPECT_GT(countAround(keep + Engine::Vector3(2.9f, 0, 0), wall), 10);
}

}  // namespace
}  // namespace Zorlo::Testing
