/*
 * Tests the world map at three points: the packed sample as a client loads it, the generator that
 * makes a map from a seed, and the packing program when its sources are faulty. The fixture loads
 * the tables and the map, and its tests walk the cells and look up their rows and images. The
 * generator test and the packing test do without the sample: both start from the image names of
 * AllImages, which GroundNames and AtlasSettings turn into atlas settings for the packer. The
 * packing test writes a small project, spoils one file of it and reads the exit code and the
 * errors.
 */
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
        // The folder is set first, since the path of the tables is built from it.
        Engine::Device().packagedFolder = Engine::DeviceFacts().packagedFolder;
        Config::PBData::SetCfgData(Files::Read(Engine::Device().packagedFolder + "/zorlo_pbdata.bytes"));
        // Loading may take several frames, so frames are stepped until the callback has run. The
        // limit of ten makes a map that never arrives fail the test instead of hanging it.
        bool loaded = false;
        m_map.LoadMap([&](bool) { loaded = true; });
        for (int frame = 0; frame < 10 && !loaded; ++frame)
            StepFrames();
        EXPECT_TRUE(loaded);
    }

    // GoogleTest builds a new fixture for each test, so each one loads the map afresh.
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

    // Ids are gathered into sets first, so that a wrong one is reported once and not for each cell
    // that uses it.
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
            // ASSERT ends the test at the first bad mountain, where EXPECT could print a failure
            // for each of them.
            ASSERT_NE(CellImages::TileSetEntry(mountains, CellImages::MountainEntry(cell.Mountain)), nullptr);
        }
    }
    // Zero stands for a layer without an image, and among the ReferIds for a cell without a row,
    // so it is dropped before the lookups.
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
        // A nonzero ReferId that has no row would count as water too; the test above is what rules
        // such ids out.
        if (!row) {
            ++water;
            continue;
        }
        ++cellsOfType[row->landtype()];
        // Fields begin at level 2, as level 1 is the open plain. A field that produces nothing
        // adds 0 to the set, which then fails the comparison with 1, 2, 3, 4.
        if (row->landtype() == Config::Resource && row->level() > 1)
            resourceKinds.insert(row->produce_size() > 0 ? row->produce(0).type() : 0);
        if (row->landtype() != Config::CityArea)
            continue;
        ++cities;
        // The eight cells around a city must be wall, so a second city in one of them fails too,
        // its type being CityArea.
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
    // A type that was not met reads as 0 here, since operator[] adds the missing key, and so fails
    // the check.
    EXPECT_GT(cellsOfType[Config::Resource], MapCellList::kCellCount / 4);
    EXPECT_GT(cellsOfType[Config::Mountain], 1000);
    EXPECT_THAT(resourceKinds, testing::ElementsAre(1, 2, 3, 4));
    EXPECT_GE(cities, 40);
    // The edges, which the drawing mirrors, are open sea.
    for (const int32_t index : {0, 999, 999'000, 999'999})
        EXPECT_EQ(m_map.GetCellData(index).ReferId, 0);
}

// Fields lie here and there in clusters; around the cities, where the player looks first, most of the land
// is open.
TEST_F(SampleWorldMapTest, AroundTheCitiesMostOfTheLandIsOpen) {
    const auto isOf = [this](int32_t x, int32_t y, auto predicate) {
        // Open sea has no row and so answers false, whatever the predicate.
        const auto row = Config::PBData::MapLandDic().TryGetValue(m_map.GetCellData(x, y).ReferId);
        return row && predicate(*row);
    };
    const auto isField = [](const Config::CfgMapLand& row) {
        return row.landtype() == Config::Resource && row.level() > 1;
    };
    // Fields are land as well, which keeps their share of the land between 0 and 1.
    const auto isLand = [](const Config::CfgMapLand& row) { return row.landtype() == Config::Resource; };
    int32_t land = 0;
    int32_t fields = 0;
    int32_t fieldsBesideACity = 0;
    double densest = 0;
    for (int32_t y = 0; y < 1000; ++y) {
        for (int32_t x = 0; x < 1000; ++x) {
            if (!isOf(x, y, [](const Config::CfgMapLand& row) { return row.landtype() == Config::CityArea; }))
                continue;
            // What a screen shows around the city: 8 cells to each side, 16 rows up and down.
            const int32_t landBefore = land;
            // The totals run on over the cities, so a city's own share comes from the difference
            // to these earlier values. A cell within reach of two cities counts for both.
            const int32_t fieldsBefore = fields;
            for (int32_t dy = -16; dy <= 16; ++dy) {
                for (int32_t dx = -8; dx <= 8; ++dx) {
                    // Near the edge of the map the window is cut off; the shares still hold, being
                    // taken of the land that was counted.
                    if (!MapUtil::IsValidLogicPos(x + dx, y + dy))
                        continue;
                    land += isOf(x + dx, y + dy, isLand) ? 1 : 0;
                    const bool field = isOf(x + dx, y + dy, isField);
                    fields += field ? 1 : 0;
                    // The block of 3 by 5 cells around the city. The conditions joined by &&
                    // together choose 1 or 0.
                    fieldsBesideACity += field && std::abs(dx) <= 1 && std::abs(dy) <= 2 ? 1 : 0;
                }
            }
            // If a city had no land in its window this would be 0.0 / 0, which is NaN. std::max
            // returns its first argument when the comparison is false, so densest must stay first
            // to keep its value.
            densest = std::max(densest, static_cast<double>(fields - fieldsBefore) / (land - landBefore));
        }
    }
    ASSERT_GT(land, 0);
    const double share = static_cast<double>(fields) / land;
    EXPECT_LT(share, 0.06) << fields << " fields on " << land << " cells of open land";
    EXPECT_GT(share, 0.01) << fields << " fields on " << land << " cells of open land";
    // With 500 cells of land around one city, 75 fields are already too many: 75 / 500 = 0.15.
    EXPECT_LT(densest, 0.15) << "the densest";
    EXPECT_EQ(fieldsBesideACity, 0);
}

/// The names that the generator looks for, each its own id.
WorldMapArt AllImages() {
    WorldMapArt art;
    int32_t id = 0;
    art.groundIds["water_15"] = ++id;
    for (const char* terrain : {"shallow", "sand", "meadow", "steppe", "forest", "rock", "snow"}) {
        // With water_15 as 1, shallow gets 2 to 16 and sand_9 gets 16 + 9 = 25. Seven terrains of
        // 15 end at 106, so the decals get 107 and 108.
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
    // The maps themselves are compared, not the pointers to them. The run with seed 8 shows that
    // the seed has an effect at all.
    const auto first = GenerateWorldMap(7, lands, AllImages());
    EXPECT_TRUE(*first == *GenerateWorldMap(7, lands, AllImages()));
    EXPECT_FALSE(*first == *GenerateWorldMap(8, lands, AllImages()));

    WorldMapArt lacking = AllImages();
    lacking.groundIds.erase("sand_9");
    EXPECT_THROW(GenerateWorldMap(7, lands, lacking), std::invalid_argument);
}

/// Settings that list these images, each on the same pixel, then blanks up to the shadows, then the shadows.
std::string AtlasSettings(std::vector<std::string> names, size_t firstShadow = 191) {
    // Images are counted from 1, so the list is filled up to firstShadow - 1 names. The 108 names
    // of GroundNames get 82 blanks, and shadow_191 becomes image 191. With firstShadow at 192
    // there is one blank more, and image 191 is blank_191.
    while (names.size() + 1 < firstShadow)
        names.push_back("blank_" + std::to_string(names.size() + 1));
    for (int32_t code = 191; code <= 199; ++code)
        names.push_back("shadow_" + std::to_string(code));
    std::string sprites;
    // The second pair of parentheses makes a std::string first; without it two string literals
    // would be added, which does not compile.
    for (const std::string& name : names)
        sprites += (sprites.empty() ? "" : ", ") + (R"({"name": ")" + name + R"(", "rect": [0, 0, 1, 1]})");
    return R"({"sprites": [)" + sprites + "]}";
}

std::vector<std::string> GroundNames() {
    std::vector<std::string> names;
    // The names come in the container's own order, which need not be that of their ids.
    for (const auto& [name, id] : AllImages().groundIds)
        names.push_back(name);
    return names;
}

TEST(WorldMapPackTest, AMapThatNamesAWrongRowOrLacksAnImageIsRefusedInOneLine) {
    const std::string mapJson = R"({"seed": 1, "groundAtlas": "w/G.png", "mountainAtlas": "w/M.png",
        "lands": {"plain": 1, "mountain": 2, "cityWall": 3, "cities": [CITY], "wood": [5], "grain": [5],
                  "stone": [5], "iron": [5]}})";
    const auto withCity = [&](const std::string& city) {
        // Works on a copy, so that the placeholder is still there for the next call.
        return std::string(mapJson).replace(mapJson.find("CITY"), 4, city);
    };
    std::vector<std::string> lacking = GroundNames();
    // AtlasSettings puts one more blank in its place, so the shadows stay at 191 to 199 and the
    // missing name is the sole fault.
    std::erase(lacking, "sand_9");
    // Each case replaces one file of a project that is otherwise in order. Row 5 exists but is a
    // Resource, while row 9 does not exist, hence two different messages.
    const struct {
        std::string file;
        std::string content;
        std::string fault;
    } cases[] = {
        {"worldmap/map.json", withCity("5"),
         "worldmap/map.json: lands: 5 is no CfgMapLandList row of a city"},
        {"worldmap/map.json", withCity("9"), "worldmap/map.json: lands: 9 is no CfgMapLandList row"},
        {"art/w/G.png.import", AtlasSettings(GroundNames(), 192),
         R"(G.png.import: image 191 is "blank_191")"},
        {"art/w/G.png.import", AtlasSettings(lacking),
         "G.png.import: the ground atlas has no image named sand_9"},
        {"art/w/M.png.import", R"({"sprites": []})",
         "M.png.import: an atlas of the world map needs its sprites"},
    };
    for (const auto& [file, content, fault] : cases) {
        SCOPED_TRACE(fault);
        // A new folder for each case, so that the spoiled file of one does not reach the next.
        const TempFolder sources;
        sources.Write("content.json",
                      R"({"version": "1.00002.3.0.0.today", "resourceUrl": "http://example.test",
            "bundles": {"world.asset": ["w/"]}})");
        sources.Write("tables/config/map.textproto", R"(
            CfgMapLandList { ReferId: 1 LandType: Resource Level: 1 }
            CfgMapLandList { ReferId: 2 LandType: Mountain }
            CfgMapLandList { ReferId: 3 LandType: CityWall }
            CfgMapLandList { ReferId: 4 LandType: CityArea Level: 1 }
            CfgMapLandList { ReferId: 5 LandType: Resource Level: 2 })");
        sources.Write("tables/languages/en_database.textproto", "");
        sources.Write("scripts/idle.json", R"({"init": {}})");
        sources.Write("stages/moor.json", R"({"cells": [[4]]})");
        sources.Write("art/w/G.png", PngOf(4, 2));
        sources.Write("art/w/G.png.import", AtlasSettings(GroundNames()));
        sources.Write("art/w/M.png", PngOf(4, 2));
        sources.Write("art/w/M.png.import", R"({"sprites": [{"name": "mountain_1", "rect": [0, 0, 1, 1]}]})");
        sources.Write("worldmap/map.json", withCity("4"));
        // Must come after the writes above, as it overwrites one of their files with the faulty
        // content.
        sources.Write(file, content);
        const TempFolder out;
        const ProgramResult result = RunProgram("zorlo-pack", {sources.Path(), out / "content"});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(result.errors, HasSubstr(fault));
        // One line break means one message, with no second complaint after it.
        EXPECT_EQ(std::ranges::count(result.errors, '\n'), 1) << result.errors;
    }
}

}  // namespace
}  // namespace Zorlo
