#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <optional>

#include "config/proto/WorldEnums.pb.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Renderers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/proto/ParseProto.h"
#include "framework/core/utils/Zlib.h"
#include "support/Fixtures.h"
#include "support/NearVectors.h"
#include "worldmap/CellImages.h"
#include "worldmap/MapData.h"
#include "worldmap/MapTerrainMgr.h"
#include "worldmap/MapTerrainSources.h"
#include "worldmap/MapUtil.h"
#include "worldmap/proto/TileSet.pb.h"

namespace Zorlo {
namespace {

using Config::ECLandType;
using Config::ECRelationShip;
using Engine::Mesh;
using Engine::SceneObject;

constexpr int32_t kGroundEntries = 250;
/// The ground set's entries that cannot be drawn: too few coordinates.
constexpr int32_t kShortEntry = 100;

/// Entry e of a set lies at u = e, its four corners told apart by v: 0.1, 0.2, 0.3, 0.4 in vertex order.
Bytes TileSet(int32_t entries, int32_t shortEntry) {
    Server::Config::TileSetUVList tileSet;
    for (int32_t entry = 0; entry < entries; ++entry) {
        Server::Config::TileSetUV& image = *tileSet.add_infos();
        image.set_id(1000 + entry);
        for (int32_t corner = 0; corner < (entry == shortEntry ? 3 : 4); ++corner) {
            Server::Config::FloatVector2& uv = *image.add_uvs();
            uv.set_x(static_cast<float>(entry));
            uv.set_y(0.1f * static_cast<float>(corner + 1));
        }
    }
    return SerializeProto(tileSet);
}

/// Cell (c, r) shows ground id 1 + c % 100 on layer 0 and 1 + r % 100 on layer 1; the rows above 50 also
/// show id 7 on layer 2.
MapCell CellAt(int32_t column, int32_t row) {
    const int32_t layers = (1 + column % 100) << 24 | (1 + row % 100) << 16 | (row < 50 ? 7 << 8 : 0);
    return {0, 0, layers, 0, 0};
}

/// The tile cache's records, by cell.
class Records final : public MapTileRecords {
public:
    bool FindTileRecord(int32_t index, ECLandType& type, ECRelationShip& relation) const override {
        const auto found = m_records.find(index);
        if (found == m_records.end())
            return false;
        std::tie(type, relation) = found->second;
        return true;
    }
    void Add(XVector2 cell, ECLandType type, ECRelationShip relation) {
        m_records[MapUtil::LogicToIndex(cell)] = {type, relation};
    }

private:
    std::map<int32_t, std::pair<ECLandType, ECRelationShip>> m_records;
};

/// The terrain of a map loaded at once: the cells of CellAt, a ground set of 250 entries (entry 100 short)
/// and a mountain set of 3 (entry 1 short), under a node with its three layers.
class MapTerrainMgrTest : public Testing::FrameworkTest {
protected:
    MapTerrainMgrTest() {
        m_data.LoadMap([](bool) {});
        auto& cells = *(m_data.MapCellConfigData()->Config = std::make_unique<MapCellList::Cells>());
        for (int32_t row = 0; row < MapCellList::kSide; ++row) {
            for (int32_t column = 0; column < MapCellList::kSide; ++column)
                cells[static_cast<size_t>(MapUtil::LogicToIndex(column, row))] = CellAt(column, row);
        }
        m_node = SceneObject::Create("GroundMesh");
        for (const char* layer : {"Layer0", "Layer1", "Layer2"})
            SceneObject::Create(layer).GetTransform().SetParent(m_node->GetTransform());
    }

    MapCell& Cell(int32_t column, int32_t row) {
        return (*m_data.MapCellConfigData()->Config)[static_cast<size_t>(MapUtil::LogicToIndex(column, row))];
    }

    /// The first coordinate of window cell (j, i) in a channel of a mesh.
    static glm::vec2 CornerUv(const Mesh& mesh, int32_t channel, int32_t j, int32_t i) {
        return mesh.Uvs(channel).at(static_cast<size_t>(4 * (MapTerrainMgr::kColumns * i + j)));
    }

    /// Where the node puts the middle of window cell (j, i).
    static Engine::Vector3 CellCentre(const MapTerrainMgr& terrain, int32_t j, int32_t i) {
        const auto first = static_cast<size_t>(4 * (MapTerrainMgr::kColumns * i + j));
        const std::vector<Engine::Vector3>& corners = terrain.GroundMesh()->vertices;
        return terrain.MeshPosition() +
               (corners[first] + corners[first + 1] + corners[first + 2] + corners[first + 3]) / 4.0f;
    }

    /// The shadow's picture at window cell (j, i): the ground set's entry, or -1 for none.
    static int32_t ShadowEntryAt(const MapTerrainMgr& terrain, int32_t j, int32_t i) {
        const glm::vec2 uv = CornerUv(*terrain.ShadowMesh(), 0, j, i);
        return uv == glm::vec2(0) ? -1 : static_cast<int32_t>(uv.x);
    }

    static uint8_t CodeOf(const MapTerrainMgr& terrain, XVector2 cell) {
        const uint8_t* code = terrain.OriginShadow().Find(MapUtil::LogicToIndex(cell));
        return code ? *code : 255;
    }

    MapTerrainMgr& MakeTerrain() {
        m_terrain = std::make_unique<MapTerrainMgr>(m_node->GetTransform(), m_data, &m_records);
        m_terrain->InitMesh();
        return *m_terrain;
    }

    Handle<SceneObject> Layer(std::string_view name) const {
        return m_node->GetTransform().Find(name)->Owner();
    }

    MapData m_data{[](std::string_view fileName, MapData::FetchResult result) {
        if (fileName == MapData::kCellFile)
            result(Zlib::Deflate({}));
        else if (fileName == MapData::kGroundTileSetFile)
            result(TileSet(kGroundEntries, kShortEntry));
        else
            result(TileSet(3, 1));
    }};
    Records m_records;
    Handle<SceneObject> m_node;
    std::unique_ptr<MapTerrainMgr> m_terrain;
};

TEST_F(MapTerrainMgrTest, TheMeshesAreBuiltOnceOverTheWindowAndTheGroundTakesClicks) {
    MapTerrainMgr& terrain = MakeTerrain();
    ASSERT_TRUE(terrain.IsInit());
    const Handle<Mesh> ground = terrain.GroundMesh();
    EXPECT_EQ(ground->vertices.size(), 3268U);
    EXPECT_EQ(ground->triangles.size(), 4902U);
    EXPECT_EQ(Layer("Layer0")->GetComponent<Engine::MeshFilter>()->sharedMesh, ground);
    EXPECT_EQ(Layer("Layer2")->GetComponent<Engine::MeshFilter>()->sharedMesh, terrain.ShadowMesh());
    EXPECT_TRUE(Layer("Layer0")->GetComponent<Engine::BoxCollider>());
    terrain.InitMesh();
    EXPECT_EQ(terrain.GroundMesh(), ground);

    const Handle<SceneObject> missing = SceneObject::Create("GroundMesh");
    MapTerrainMgr bare(missing->GetTransform(), m_data);
    EXPECT_THROW(bare.InitMesh(), std::runtime_error);
}

// Window cell (j, i) shows map cell (x - 9 + j, y - 22 + i), each coordinate beyond the edge mirrored: -1
// shows 2, 1000 shows 999.
TEST_F(MapTerrainMgrTest, ARefreshShowsTheCellsOfTheWindowMirroredBeyondTheEdge) {
    MapTerrainMgr& terrain = MakeTerrain();
    struct Case {
        XVector2 centre;
        int32_t j, i;
        XVector2 shown;
    };
    const Case cases[] = {{{0, 0}, 0, 1, {10, 22}},         {{0, 0}, 8, 21, {2, 2}},
                          {{0, 0}, 9, 22, {0, 0}},          {{0, 0}, 17, 42, {8, 20}},
                          {{999, 998}, 10, 24, {999, 999}}, {{999, 998}, 10, 25, {999, 998}},
                          {{999, 998}, 9, 22, {999, 998}},  {{500, 500}, 3, 30, {494, 508}}};
    for (const Case& c : cases) {
        terrain.RefreshMesh(c.centre.x, c.centre.y);
        const Mesh& ground = *terrain.GroundMesh();
        EXPECT_EQ(CornerUv(ground, 0, c.j, c.i), glm::vec2(c.shown.x % 100, 0.1f)) << c.j << ", " << c.i;
        EXPECT_EQ(CornerUv(ground, 1, c.j, c.i), glm::vec2(c.shown.y % 100, 0.1f)) << c.j << ", " << c.i;
        const auto first = static_cast<size_t>(4 * (MapTerrainMgr::kColumns * c.i + c.j));
        EXPECT_EQ(ground.Uvs(0)[first + 3], glm::vec2(c.shown.x % 100, 0.4f));
    }
    // Window row 0 and column 18 stay empty in every channel.
    for (int32_t channel = 0; channel < Mesh::kUvChannels; ++channel) {
        for (int32_t j = 0; j < MapTerrainMgr::kColumns; ++j)
            EXPECT_EQ(CornerUv(*terrain.GroundMesh(), channel, j, 0), glm::vec2(0)) << channel;
        for (int32_t i = 0; i < MapTerrainMgr::kRows; ++i)
            EXPECT_EQ(CornerUv(*terrain.GroundMesh(), channel, 18, i), glm::vec2(0)) << channel;
    }
}

// Up to 1000 columns and rows past each edge the mirror shows what it always has, columns 999 and 1000 left
// of the edge included, which read on into the next row; farther out, and where the mirrored index leaves
// the table, the cell shows nothing. A centre farther out still is brought back to where its window shows
// nothing either.
TEST_F(MapTerrainMgrTest, TheMirrorReachesAThousandCellsAndBeyondItNothingIsShown) {
    MapTerrainMgr& terrain = MakeTerrain();
    const auto shown = [](int32_t column, int32_t row) -> std::optional<XVector2> {
        constexpr int32_t kFirst = -1000;
        constexpr int32_t kLast = 1999;
        if (column < kFirst || column > kLast || row < kFirst || row > kLast)
            return std::nullopt;
        const int32_t index = CellImages::MirrorCoordinate(column) + 1000 * CellImages::MirrorCoordinate(row);
        if (index >= MapCellList::kCellCount)
            return std::nullopt;
        return MapUtil::IndexToTile(index);
    };
    struct Case {
        XVector2 centre;
        XVector2 refreshed;
    };
    constexpr int32_t kFar = MapUtil::XLength + MapTerrainMgr::kCentreReach;
    const Case cases[] = {{{-991, 500}, {-991, 500}},
                          {{-1001, 990}, {-1001, 990}},
                          {{1990, 1000}, {1990, 1000}},
                          {{500, -990}, {500, -990}},
                          {{500, 1990}, {500, 1990}},
                          {{5000, -5000}, {kFar, -MapTerrainMgr::kCentreReach}},
                          {{INT32_MAX, INT32_MIN + 1}, {kFar, -MapTerrainMgr::kCentreReach}}};
    for (const Case& c : cases) {
        ASSERT_NO_THROW(terrain.RefreshMesh(c.centre.x, c.centre.y)) << c.centre.x << ", " << c.centre.y;
        EXPECT_EQ(XVector2(terrain.X(), terrain.Y()), c.refreshed);
        const Mesh& ground = *terrain.GroundMesh();
        for (int32_t i = 1; i < MapTerrainMgr::kRows; ++i) {
            for (int32_t j = 0; j + 1 < MapTerrainMgr::kColumns; ++j) {
                const std::optional<XVector2> cell = shown(c.refreshed.x - 9 + j, c.refreshed.y - 22 + i);
                const glm::vec2 zero(0);
                EXPECT_EQ(CornerUv(ground, 0, j, i), cell ? glm::vec2(cell->x % 100, 0.1f) : zero);
                EXPECT_EQ(CornerUv(ground, 1, j, i), cell ? glm::vec2(cell->y % 100, 0.1f) : zero);
            }
        }
        EXPECT_TRUE(std::isfinite(terrain.MeshPosition().x) && std::isfinite(terrain.MeshPosition().z));
    }
}

// Layer 2 has pictures only in the rows above 50: a refresh around (500, 500) after one around (0, 0)
// starts every layer from nothing, and two refreshes around one centre write the same.
TEST_F(MapTerrainMgrTest, EveryRefreshStartsFromEmptyLayers) {
    MapTerrainMgr& terrain = MakeTerrain();
    terrain.RefreshMesh(500, 500);
    const std::array<std::vector<glm::vec2>, Mesh::kUvChannels> first = terrain.GroundMesh()->uvs;
    terrain.RefreshMesh(0, 0);
    EXPECT_EQ(CornerUv(*terrain.GroundMesh(), 2, 9, 22), glm::vec2(6, 0.1f));
    terrain.RefreshMesh(500, 500);
    EXPECT_EQ(terrain.GroundMesh()->uvs, first);
    EXPECT_THAT(terrain.GroundMesh()->Uvs(2), testing::Each(glm::vec2(0)));
}

// The middle of each window cell over the map lands on the centre of the map cell that it shows. (Beyond
// the top edge the centres of odd rows shift the other way.)
TEST_F(MapTerrainMgrTest, TheNodeMovesSoThatEachWindowCellLiesOverItsMapCell) {
    MapTerrainMgr& terrain = MakeTerrain();
    for (const XVector2 centre : {XVector2(500, 500), XVector2(0, 0), XVector2(37, 998)}) {
        terrain.RefreshMesh(centre.x, centre.y);
        EXPECT_EQ(m_node->GetTransform().Position(), terrain.MeshPosition());
        for (const auto& [j, i] : {std::pair(0, 23), std::pair(9, 22), std::pair(17, 42), std::pair(4, 37)}) {
            const XVector2 shown(centre.x - 9 + j, centre.y - 22 + i);
            Testing::ExpectNear(CellCentre(terrain, j, i), MapUtil::TileToWorldPosRef(shown), 1e-4f);
        }
    }
}

// Of five mountains in view, the mesh draws the two whose images the set has: 201 and 203. 202's entry is
// short, 150 names none, and 250 lies beyond the set.
TEST_F(MapTerrainMgrTest, MountainsInViewAreQuadsOfTheirPicturesAndTheLayerHidesWithoutThem) {
    MapTerrainMgr& terrain = MakeTerrain();
    terrain.RefreshMesh(500, 500);
    EXPECT_FALSE(Layer("Layer1")->IsActiveSelf());
    EXPECT_TRUE(terrain.Mountains().empty());

    Cell(500, 500).Mountain = 201;
    Cell(502, 500).Mountain = 202;
    Cell(503, 500).Mountain = 150;
    Cell(504, 500).Mountain = 250;
    Cell(501, 501).Mountain = 203;
    terrain.RefreshMesh(500, 500);
    ASSERT_EQ(terrain.Mountains().size(), 5U);
    EXPECT_EQ(terrain.Mountains()[4].x, 501);
    EXPECT_EQ(terrain.Mountains()[4].GetLocalIndex(500, 500), 19 * 23 + 10);
    EXPECT_TRUE(Layer("Layer1")->IsActiveSelf());
    const Mesh& mountains = *terrain.MountainMesh();
    EXPECT_EQ(Layer("Layer1")->GetComponent<Engine::MeshFilter>()->sharedMesh.Get(), &mountains);
    ASSERT_EQ(mountains.vertices.size(), 8U);
    // The picture of window cell (9, 22), whose middle is (19, -11.5): from its left and bottom corners
    // 1 to the left and 0.5 down, to 5 right of its middle and 3.5 up.
    EXPECT_EQ(mountains.vertices[0], Engine::Vector3(18, 0, -12));
    EXPECT_EQ(mountains.vertices[3], Engine::Vector3(24, 0, -8));
    // That of (10, 23), an odd row, half a cell to the right: its middle is (22, -12).
    EXPECT_EQ(mountains.vertices[4], Engine::Vector3(21, 0, -12.5f));
    EXPECT_THAT(mountains.triangles, testing::ElementsAre(1, 0, 2, 1, 2, 3, 5, 4, 6, 5, 6, 7));
    EXPECT_EQ(mountains.Uvs(0)[0], glm::vec2(0, 0.1f));
    EXPECT_EQ(mountains.Uvs(0)[7], glm::vec2(2, 0.4f));

    terrain.RefreshMesh(100, 100);
    EXPECT_FALSE(Layer("Layer1")->IsActiveSelf());
    terrain.RefreshMesh(500, 500);
    EXPECT_TRUE(Layer("Layer1")->IsActiveSelf());
    EXPECT_EQ(terrain.MountainMesh()->vertices.size(), 8U);
}

// Ground ids whose entries the set lacks or cannot draw leave their layer empty; the rest of the cell shows.
TEST_F(MapTerrainMgrTest, AGroundImageThatTheSetCannotDrawIsLeftOut) {
    MapTerrainMgr& terrain = MakeTerrain();
    Cell(500, 500).Img2 = (kShortEntry + 1) << 24 | 255 << 16 | 3 << 8;
    terrain.RefreshMesh(500, 500);
    const Mesh& ground = *terrain.GroundMesh();
    EXPECT_EQ(CornerUv(ground, 4, 9, 22), glm::vec2(0));
    EXPECT_EQ(CornerUv(ground, 5, 9, 22), glm::vec2(0));
    EXPECT_EQ(CornerUv(ground, 6, 9, 22), glm::vec2(2, 0.1f));
    EXPECT_EQ(CornerUv(ground, 0, 9, 22), glm::vec2(0, 0.1f));
}

TEST_F(MapTerrainMgrTest, WithoutASourceOfSightTheWholeViewIsDark) {
    MapTerrainMgr& terrain = MakeTerrain();
    EXPECT_TRUE(terrain.GetMergeShadow().IsEmpty());
    EXPECT_FALSE(terrain.IsBright(MapUtil::LogicToIndex(500, 500)));
    m_records.Add({500, 500}, ECLandType::CityArea, ECRelationShip::Enemy);
    terrain.RefreshMesh(500, 500);
    EXPECT_EQ(terrain.GetMergeShadow().Count(), 18 * 42);
    for (const auto& [cell, merged] : terrain.GetMergeShadow()) {
        EXPECT_EQ(merged, MapTerrainMgr::kDark);
        EXPECT_FALSE(terrain.IsBright(cell));
    }
    EXPECT_EQ(CodeOf(terrain, {500, 500}), 199);
    EXPECT_EQ(ShadowEntryAt(terrain, 9, 22), 198);
}

// The player's city at (500, 500) lights the square of radius 6 along the diagonals, whose corners are the
// cells 6 steps Top, Right, Bottom and Left of it. Its edge cells take the piece of their dark diagonal
// neighbours; those inside, none.
TEST_F(MapTerrainMgrTest, AnOwnCityLightsItsSquareWithSoftEdges) {
    MapTerrainMgr& terrain = MakeTerrain();
    m_records.Add({500, 500}, ECLandType::CityArea, ECRelationShip::Self);
    terrain.RefreshMesh(500, 500);
    struct Case {
        XVector2 cell;
        uint8_t mask;
        uint8_t code;
    };
    const Case cases[] = {{{500, 500}, 0, 0},       {{502, 503}, 0, 0},       {{500, 488}, 2 | 8, 198},
                          {{506, 500}, 2 | 4, 195}, {{500, 512}, 1 | 4, 194}, {{494, 500}, 1 | 8, 197},
                          {{500, 489}, 2, 192},     {{500, 487}, 16, 199}};
    for (const Case& c : cases) {
        const int32_t index = MapUtil::LogicToIndex(c.cell);
        EXPECT_EQ(terrain.GetMergeShadow()[index], c.mask) << c.cell.x << ", " << c.cell.y;
        EXPECT_EQ(CodeOf(terrain, c.cell), c.code) << c.cell.x << ", " << c.cell.y;
        EXPECT_EQ(terrain.IsBright(index), c.mask != 16);
    }
    EXPECT_EQ(ShadowEntryAt(terrain, 9, 22), -1);
    EXPECT_EQ(ShadowEntryAt(terrain, 9, 10), 197);
}

// An ally's fortress in the corner lights the part of its square of radius 2 that lies on the map; beyond
// the map's edge the shadow is full.
TEST_F(MapTerrainMgrTest, AFortressAtTheEdgeLightsOnlyTheMapAndBeyondTheEdgeIsFullShadow) {
    MapTerrainMgr& terrain = MakeTerrain();
    m_records.Add({0, 0}, ECLandType::Fortress, ECRelationShip::Ally);
    terrain.RefreshMesh(0, 0);
    EXPECT_TRUE(terrain.IsBright(MapUtil::LogicToIndex(0, 0)));
    EXPECT_TRUE(terrain.IsBright(MapUtil::LogicToIndex(2, 0)));
    EXPECT_TRUE(terrain.IsBright(MapUtil::LogicToIndex(0, 4)));
    EXPECT_FALSE(terrain.IsBright(MapUtil::LogicToIndex(3, 0)));
    EXPECT_FALSE(terrain.IsBright(MapUtil::LogicToIndex(0, 5)));
    EXPECT_EQ(terrain.GetMergeShadow().Count(), 9 * 21);
    for (const auto& [j, i] : {std::pair(0, 1), std::pair(8, 22), std::pair(12, 21), std::pair(17, 1)})
        EXPECT_EQ(ShadowEntryAt(terrain, j, i), 198) << j << ", " << i;
}

// A ground set of 195 entries has the pieces 191 to 195 but not 196 to 199: those are left out.
TEST_F(MapTerrainMgrTest, AShadowPieceThatTheSetLacksIsLeftOut) {
    MapData shortSet{[](std::string_view fileName, MapData::FetchResult result) {
        result(fileName == MapData::kCellFile ? Zlib::Deflate({}) : TileSet(195, -1));
    }};
    shortSet.LoadMap([](bool) {});
    MapTerrainMgr terrain(m_node->GetTransform(), shortSet, &m_records);
    terrain.InitMesh();
    m_records.Add({500, 500}, ECLandType::PlayerArea, ECRelationShip::Slave);
    terrain.RefreshMesh(500, 500);
    EXPECT_EQ(ShadowEntryAt(terrain, 9, 10), -1) << "piece 198";
    EXPECT_EQ(ShadowEntryAt(terrain, 9, 1), -1) << "piece 199";
    EXPECT_EQ(ShadowEntryAt(terrain, 15, 22), 194) << "piece 195";
}

}  // namespace
}  // namespace Zorlo
