#include <gmock/gmock.h>

#include <set>

#include "config/PBData.h"
#include "config/proto/Map.pb.h"
#include "engine/base/Files.h"
#include "engine/platform/Device.h"
#include "pack/WorldMapGenerator.h"
#include "support/Fixtures.h"
#include "support/RunProgram.h"
#include "support/TestBundles.h"
#include "worldmap/CellImages.h"
#include "worldmap/MapData.h"
#include "worldmap/MapUtil.h"
#include "worldmap/proto/TileSet.pb.h"

namespace Zorlo {
namespace {

using namespace Testing;
using namespace Pack;
using testing::HasSubstr;

/// The sample as the build packed it, loaded the way the client loads it.
class SampleWorldMapTest : public FrameworkTest {
protected:
    SampleWorldMapTest() {
        Engine::Device().packagedFolder = Engine::DeviceFacts().packagedFolder;
        Config::PBData::SetCfgData(Files::Read(Engine::Device().packagedFolder + "/zorlo_pbdata.bytes"));
        bool loaded = false;
        m_map.LoadMap([&](bool) { loaded = true; });
        for (int frame = 0; frame < 10 && !loaded; ++frame)
            StepFrames();
        EXPECT_TRUE(loaded);
    }

    MapData m_map;
};

TEST_F(SampleWorldMapTest, EveryCellDrawsFromTheTileSetsAndNamesARowOfTheTables) {
    const Server::Config::TileSetUVList& ground = *m_map.TileSetUvList200x100();
    const Server::Config::TileSetUVList& mountains = *m_map.TileSetUvList600x400();
    for (const auto* tileSet : {&ground, &mountains}) {
        for (const Server::Config::TileSetUV& entry : tileSet->infos()) {
            ASSERT_EQ(entry.uvs_size(), CellImages::kUvCount);
            for (const Server::Config::FloatVector2& uv : entry.uvs())
                ASSERT_TRUE(uv.x() >= 0 && uv.x() <= 1 && uv.y() >= 0 && uv.y() <= 1);
        }
    }
    for (int32_t code = 191; code <= 199; ++code)
        EXPECT_NE(CellImages::TileSetEntry(ground, CellImages::ShadowEntry(code)), nullptr) << code;

    std::set<int32_t> groundIds;
    std::set<int32_t> referIds;
    int32_t mountainCount = 0;
    for (int32_t index = 0; index < MapCellList::kCellCount; ++index) {
        const MapCell cell = m_map.GetCellData(index);
        for (int32_t layer = 0; layer < CellImages::kGroundLayerCount; ++layer)
            groundIds.insert(CellImages::GroundId(cell, layer));
        referIds.insert(cell.ReferId);
        if (cell.Mountain != 0) {
            ++mountainCount;
            ASSERT_NE(CellImages::TileSetEntry(mountains, CellImages::MountainEntry(cell.Mountain)), nullptr);
        }
    }
    groundIds.erase(0);
    for (const int32_t id : groundIds) {
        EXPECT_NE(CellImages::TileSetEntry(ground, CellImages::GroundEntry(id)), nullptr) << id;
        EXPECT_LT(id, 191) << "the ground draws no shadow";
    }
    referIds.erase(0);
    for (const int32_t referId : referIds)
        EXPECT_TRUE(Config::PBData::MapLandDic().ContainsKey(referId)) << referId;
    EXPECT_GT(groundIds.size(), 80u) << "coasts and borders of every kind";
    EXPECT_GT(mountainCount, 500);
}

TEST_F(SampleWorldMapTest, TheLandHasSeaFieldsOfEveryKindAndWalledCities) {
    std::map<Config::ECLandType, int32_t> cellsOfType;
    std::set<int32_t> resourceKinds;
    int32_t water = 0;
    int32_t cities = 0;
    for (int32_t index = 0; index < MapCellList::kCellCount; ++index) {
        const MapCell cell = m_map.GetCellData(index);
        const auto row = Config::PBData::MapLandDic().TryGetValue(cell.ReferId);
        if (!row) {
            ++water;
            continue;
        }
        ++cellsOfType[row->landtype()];
        if (row->landtype() == Config::Resource && row->level() > 1)
            resourceKinds.insert(row->produce_size() > 0 ? row->produce(0).type() : 0);
        if (row->landtype() != Config::CityArea)
            continue;
        ++cities;
        for (const CellDirection direction :
             {CellDirection::Top, CellDirection::TopLeft, CellDirection::Left, CellDirection::TopRight,
              CellDirection::BottomLeft, CellDirection::Right, CellDirection::BottomRight,
              CellDirection::Bottom}) {
            const XVector2 wall = MapUtil::GetNeighbor(MapUtil::IndexToTile(index), direction);
            EXPECT_EQ(Config::PBData::MapLandDic()[m_map.GetCellData(wall.x, wall.y).ReferId]->landtype(),
                      Config::CityWall);
        }
    }
    EXPECT_GT(water, MapCellList::kCellCount / 4);
    EXPECT_GT(cellsOfType[Config::Resource], MapCellList::kCellCount / 4);
    EXPECT_GT(cellsOfType[Config::Mountain], 1000);
    EXPECT_THAT(resourceKinds, testing::ElementsAre(1, 2, 3, 4));
    EXPECT_GE(cities, 40);
    // The edges, which the drawing mirrors, are open sea.
    for (const int32_t index : {0, 999, 999'000, 999'999})
        EXPECT_EQ(m_map.GetCellData(index).ReferId, 0);
}

/// The names that the generator looks for, each its own id.
WorldMapArt AllImages() {
    WorldMapArt art;
    int32_t id = 0;
    art.groundIds["water_15"] = ++id;
    for (const char* terrain : {"shallow", "sand", "meadow", "steppe", "forest", "rock", "snow"}) {
        for (int32_t mask = 1; mask <= 15; ++mask)
            art.groundIds[std::string(terrain) + "_" + std::to_string(mask)] = ++id;
    }
    art.groundIds["decal_open_1"] = ++id;
    art.groundIds["decal_forest_1"] = ++id;
    art.mountainCount = 3;
    return art;
}

TEST(WorldMapGeneratorTest, OneSeedMakesOneMap) {
    const WorldMapLands lands{.plain = 1,
                              .mountain = 2,
                              .cityWall = 3,
                              .cities = {4},
                              .wood = {5},
                              .grain = {6},
                              .stone = {7},
                              .iron = {8}};
    const auto first = GenerateWorldMap(7, lands, AllImages());
    EXPECT_TRUE(*first == *GenerateWorldMap(7, lands, AllImages()));
    EXPECT_FALSE(*first == *GenerateWorldMap(8, lands, AllImages()));

    WorldMapArt lacking = AllImages();
    lacking.groundIds.erase("sand_9");
    EXPECT_THROW(GenerateWorldMap(7, lands, lacking), std::invalid_argument);
}

}  // namespace
}  // namespace Zorlo
