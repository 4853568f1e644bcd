/*
 * Checks how the map terrain fills its window of cells with tile views, and how single views are
 * replaced, walled in and put back. The fixture loads a few config rows and shows the window
 * around (50, 50). Tests then change land rows or the records in TileMgr, refresh the window or
 * call for one cell, and read the result back through Map().GetLand. Changing a land row does not
 * touch a view already shown, so the change has to come before the call that builds the view anew.
 */
#include <gmock/gmock.h>

#include "assets/pools/SceneObjectPoolRegistry.h"
#include "config/PBData.h"
#include "config/proto/Map.pb.h"
#include "worldmap/MapFixture.h"
#include "worldmap/MapTerrainMgr.h"
#include "worldmap/MapUtil.h"
#include "worldmap/TileBuilding.h"
#include "worldmap/TileMgr.h"

namespace Zorlo::Testing {
namespace {

using Config::ECLandType;
using Config::ECRelationShip;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// These are the ReferIds of the land rows loaded in the constructor and have to match them. The
// tests also use 6, a land kind without a view, and 77, which has no row.
constexpr uint16_t kPlain = 1;
constexpr uint16_t kWood = 2;
constexpr uint16_t kCity = 3;
constexpr uint16_t kCastle = 4;
constexpr const char* kWoodTemplate = "lands/Wood.template";
constexpr const char* kCityTemplate = "lands/City.template";
constexpr const char* kCastleTemplate = "lands/Castle.template";

/// Every cell is plain land of level 1, except where a test puts other land; rows 0 to 99 only have land
/// rows, the rest of the map none.
class MapTerrainMgrTilesTest : public MapFixture {
protected:
    MapTerrainMgrTilesTest() {
        LoadMapRows(R"(
            CfgMapRelationList { Id: Ally LandImage: "land_ally" }
            CfgMapLandList { ReferId: 1 LandType: Resource Level: 1 }
            CfgMapLandList { ReferId: 2 LandType: Resource Level: 3 Template: "lands/Wood.template" }
            CfgMapLandList { ReferId: 3 LandType: CityArea Level: 2 NameKey: 5 Template: "lands/City.template" }
            CfgMapLandList { ReferId: 4 LandType: PlayerArea Level: 1 Template: "lands/Castle.template" }
            CfgMapLandList { ReferId: 6 LandType: Thief Level: 1 }
            CfgMapBuildingList { Id: 50050 NameKey: 6 }
        )");
        LoadLanguage(R"(CfgSysTextList: [{Id: 5 Text: "Stonebridge"}, {Id: 6 Text: "Old Keep"}])");
        for (const char* path : {kWoodTemplate, kCityTemplate, kCastleTemplate})
            m_assets->Add(path, TileTemplate(path));
        // land_ally is the LandImage of the Ally relation row, so a view coloured Ally shows it.
        // The other nine sprites are the wall pieces.
        std::vector<Handle<Engine::Object>> sprites{SpriteNamed("land_ally")};
        for (int32_t piece = 0; piece < 9; ++piece)
            sprites.push_back(SpriteNamed("Wanjiachengpi00" + std::to_string(piece)));
        m_assets->AddAll(std::string(MapResMgr::kSpriteSheets[1]), sprites);
        MapCellList::Cells& cells = FillCells(kPlain);
        for (int32_t index = 100 * MapUtil::XLength; index < MapUtil::XLength * MapUtil::XLength; ++index)
            cells[static_cast<size_t>(index)].ReferId = 0;
        Map().Rebuild();
        MapResMgr::instance().Init();
        Map().RefreshMesh(50, 50);
    }
    ~MapTerrainMgrTilesTest() override { TileMgr::instance().OnLogout(); }

    static MapTerrainMgr& Terrain() { return *Map().Terrain(); }
    // Writes the config cell only. A view already shown stays as it is until the cell comes into
    // the window again or a replace or revert call rebuilds it.
    static void SetLand(int32_t x, int32_t y, uint16_t referId) {
        (*Map().Data().MapCellConfigData()->Config)[static_cast<size_t>(MapUtil::LogicToIndex(x, y))]
            .ReferId = referId;
    }
    static int32_t Index(int32_t x, int32_t y) { return MapUtil::LogicToIndex(x, y); }
    /// The template whose copy the cell's view shows.
    static std::string TemplateOf(int32_t index) {
        const TilePtr view = Map().GetLand(index);
        return view ? view->GameObject()->Name() : "none";
    }
    // Overwrites the cell's whole record through the pointer the manager hands out, so a second
    // call for the same cell replaces kind, land row id and name together.
    static std::shared_ptr<Tile> Record(int32_t index, ECLandType type, int32_t upper, std::string name = {},
                                        ECRelationShip relation = ECRelationShip::Ally) {
        auto tile = TileMgr::instance().GetSafeOne(index);
        *tile = Tile{type, relation, 0, upper, 0, std::move(name)};
        return tile;
    }
    static std::string SpriteName(const Handle<Engine::SpriteRenderer>& renderer) {
        return renderer->sprite ? renderer->sprite->Name() : "";
    }
};

TEST_F(MapTerrainMgrTilesTest, TheViewCellsWithALandRowCarryViewsAndAStepOfTheViewRenewsOnlyItsEdge) {
    // The window around (50, 50) spans columns 41 to 58 and rows 29 to 70: 9 columns left of the
    // centre and 8 right of it, 21 rows above and 20 below.
    EXPECT_EQ(Terrain().DisplayedTiles().Count(), 18 * 42);
    const TilePtr kept = Map().GetLand(Index(50, 50));
    EXPECT_EQ(TemplateOf(Index(41, 29)), MapResMgr::TileBase);
    EXPECT_EQ(TemplateOf(Index(40, 29)), "none");
    EXPECT_EQ(kept->GameObject()->GetTransform().Position(), MapUtil::TileToWorldPosRef(50, 50));
    EXPECT_EQ(kept->GameObject()->GetTransform().Parent(), Map().TerrainRoot());

    const TilePtr left = Map().GetLand(Index(41, 50));
    // The step drops column 41 and adds column 59, 42 cells each, so reusing the released
    // instances leaves the count as it was.
    const int32_t made = SceneObjectPoolRegistry::AddPool(MapResMgr::TileBase)->insCount();
    Map().RefreshMesh(51, 50);
    EXPECT_EQ(Map().GetLand(Index(50, 50)), kept);
    EXPECT_TRUE(left->IsReleased());
    EXPECT_EQ(TemplateOf(Index(59, 50)), MapResMgr::TileBase);
    EXPECT_EQ(TemplateOf(Index(41, 50)), "none");
    // The column that left went back to the pool and came out again for the new one.
    EXPECT_EQ(SceneObjectPoolRegistry::AddPool(MapResMgr::TileBase)->insCount(), made);

    // Only cells with a land row get views, whatever their record says.
    Record(Index(51, 110), ECLandType::PlayerArea, kCastle, "Kim");
    Map().RefreshMesh(51, 100);
    // Around row 100 the window covers rows 79 to 120, of which 79 to 99 have land: 21 rows of 18
    // cells.
    EXPECT_EQ(Terrain().DisplayedTiles().Count(), 18 * 21);
    EXPECT_EQ(TemplateOf(Index(51, 110)), "none");
}

TEST_F(MapTerrainMgrTilesTest, ARecordDecidesTheViewOverTheLandRow) {
    SetLand(52, 52, kCastle);
    SetLand(53, 53, kCastle);
    Record(Index(52, 52), ECLandType::PlayerArea, kCastle, "Kim");
    SetLand(54, 54, kWood);
    // Cell (50, 50) has index 50 * 1000 + 50 = 50050, the Id of the loaded building row, so the
    // name comes from that row's NameKey 6 and not from the land row's NameKey 5.
    SetLand(50, 50, kCity);
    // Rows 79 to 120 share no cell with rows 29 to 70, so going there and back drops every view
    // and builds it again from the new land and record. Refreshing (50, 50) alone would keep the
    // old views.
    Map().RefreshMesh(51, 100);
    Map().RefreshMesh(50, 50);

    const auto castle = std::dynamic_pointer_cast<TileCastle>(Map().GetLand(Index(52, 52)));
    ASSERT_NE(castle, nullptr);
    EXPECT_EQ(castle->GameObject()->Name(), kCastleTemplate);
    EXPECT_EQ(castle->landName, "Kim");
    EXPECT_EQ(castle->m_nameText->text, "Kim");
    EXPECT_EQ(SpriteName(castle->SrColor), "land_ally");
    // The same land without a record is plain land.
    EXPECT_EQ(TemplateOf(Index(53, 53)), MapResMgr::TileBase);
    const TilePtr plain = Map().GetLand(Index(54, 54));
    ASSERT_NE(plain, nullptr);
    // typeid of a reference to a polymorphic object gives its actual class, so this also rules out
    // a class derived from TileResource, which a dynamic cast would let pass.
    const auto& plainLand = *plain;
    EXPECT_EQ(typeid(plainLand), typeid(TileResource));
    EXPECT_EQ(TemplateOf(Index(54, 54)), kWoodTemplate);

    // A city shows its building's own name after its level.
    const auto city = std::dynamic_pointer_cast<TileBuilding>(Map().GetLand(Index(50, 50)));
    ASSERT_NE(city, nullptr);
    EXPECT_TRUE(city->m_specific);
    EXPECT_EQ(city->m_nameText->text, "<color=#f8cc63>Lv.2</color> Old Keep");
}

TEST_F(MapTerrainMgrTilesTest, ALandKindWithoutAViewIsLoggedAndTheRefreshGoesOn) {
    SetLand(45, 45, 6);
    Record(Index(46, 46), ECLandType::Thief, kPlain);
    Record(Index(47, 47), static_cast<ECLandType>(99), kPlain);
    // The kind has a view here, but land row 77 does not exist: the cell stays empty without a
    // message, so four cells lack a view while three errors are logged.
    Record(Index(48, 48), ECLandType::PlayerArea, 77);
    Map().RefreshMesh(51, 100);
    Map().RefreshMesh(50, 50);
    const std::vector<std::string> errors = m_log.TakeErrors();
    EXPECT_THAT(errors, ElementsAre(HasSubstr("27"), HasSubstr("27"), HasSubstr("99")));
    for (const int32_t index : {Index(45, 45), Index(46, 46), Index(47, 47), Index(48, 48)})
        EXPECT_EQ(TemplateOf(index), "none") << index;
    EXPECT_EQ(Terrain().DisplayedTiles().Count(), 18 * 42 - 4);

    // Refreshes that keep the cells in view try them again and tell nothing new; a new kind is told.
    Map().RefreshMesh(50, 52);
    Map().RefreshMesh(50, 50);
    EXPECT_THAT(m_log.TakeErrors(), IsEmpty());
    Record(Index(47, 47), static_cast<ECLandType>(98), kPlain);
    Map().RefreshMesh(50, 52);
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("98")));
}

TEST_F(MapTerrainMgrTilesTest, ACastlesNeighboursTakeWallsAndRevertToTheirLand) {
    // The view at (50, 51) is still the plain one built by the fixture; the wood row shows only
    // once the revert rebuilds the cell.
    SetLand(50, 51, kWood);
    const int32_t centre = Index(50, 50);
    // Coloured before the wall covers the cell, so the last check shows that the colour lasts
    // through both the wall and the revert.
    Map().GetLand(Index(50, 51))->SetColor(ECRelationShip::Ally);
    Map().SetCastleNeighborLands(centre);
    std::vector<int32_t> pieces;
    // Direction 4 is the centre itself, which keeps its own view. The other eight get the wall
    // sprite with their direction's number.
    for (int32_t d = 0; d < 9; ++d) {
        const int32_t cell =
            MapUtil::LogicToIndex(MapUtil::GetNeighbor({50, 50}, static_cast<CellDirection>(d)));
        const auto wall = std::dynamic_pointer_cast<TileCityWall>(Map().GetLand(cell));
        if (!wall)
            continue;
        pieces.push_back(d);
        EXPECT_EQ(SpriteName(wall->m_srWall), "Wanjiachengpi00" + std::to_string(d));
        EXPECT_EQ(wall->Index, cell);
    }
    EXPECT_THAT(pieces, ElementsAre(0, 1, 2, 3, 5, 6, 7, 8));
    EXPECT_EQ(TemplateOf(centre), MapResMgr::TileBase);

    // Grid 4 is no grid; grid 1 restores the centre alone; grid 9 all nine, keeping their colours.
    const TilePtr oldCentre = Map().GetLand(centre);
    Map().RevertCastleNeighborLands(centre, 4);
    Map().RevertCastleNeighborLands(centre, 1);
    EXPECT_TRUE(oldCentre->IsReleased());
    EXPECT_EQ(TemplateOf(Index(50, 49)), MapResMgr::LandWall);
    Map().RevertCastleNeighborLands(centre, 9);
    for (const int32_t cell : {Index(50, 49), Index(50, 52), Index(51, 50), Index(50, 48)})
        EXPECT_EQ(TemplateOf(cell), MapResMgr::TileBase) << cell;
    EXPECT_EQ(TemplateOf(Index(50, 51)), kWoodTemplate);
    EXPECT_EQ(Map().GetLand(Index(50, 51))->RelationShip, ECRelationShip::Ally);
}

TEST_F(MapTerrainMgrTilesTest, AtTheMapsCornerOnlyItsOwnCellsTakeWalls) {
    Map().RefreshMesh(0, 0);
    // BottomLeft of (0, 0) is (-1, 1), whose index 1 * 1000 - 1 = 999 is also that of cell (999,
    // 0). An index in range therefore does not prove that a neighbour lies on the map.
    Map().SetCastleNeighborLands(0);
    int32_t walls = 0;
    for (const auto& [index, view] : Terrain().DisplayedTiles())
        walls += dynamic_cast<const TileCityWall*>(view.get()) ? 1 : 0;
    // Of the corner's neighbours only (0, 1), (0, 2) and (1, 0) lie on the map; none wraps to the far side.
    EXPECT_EQ(walls, 3);
    Map().RevertCastleNeighborLands(0, 9);
}

TEST_F(MapTerrainMgrTilesTest, SingleCellsAreReplacedAndRestored) {
    const int32_t cell = Index(50, 50);
    // Restoring the land row keeps the colour only when asked.
    for (const bool keep : {true, false}) {
        Map().GetLand(cell)->SetColor(ECRelationShip::Ally);
        Map().RevertOrigin(cell, keep);
        EXPECT_EQ(SpriteName(Map().GetLand(cell)->SrColor), keep ? "land_ally" : "") << keep;
    }

    Tile castle{ECLandType::PlayerArea, ECRelationShip::Enemy, 0, kCastle, 0, "Kim"};
    // Column 30 lies left of the window's first column, 41, so there is no view to replace and
    // none is made.
    Map().ReplaceLandByGivenTile(Index(30, 30), castle);
    EXPECT_EQ(TemplateOf(Index(30, 30)), "none");
    Map().ReplaceLandByGivenTile(cell, castle);
    EXPECT_EQ(TemplateOf(cell), kCastleTemplate);
    castle.upperReferId = 77;
    Map().ReplaceLandByGivenTile(cell, castle);
    EXPECT_EQ(TemplateOf(cell), "none");

    // A cell shows its record, and its land row once the record has gone.
    const int32_t other = Index(51, 51);
    Record(other, ECLandType::PlayerArea, kCastle, "Kim");
    Map().ReplaceLandByTile(other);
    EXPECT_EQ(TemplateOf(other), kCastleTemplate);
    TileMgr::instance().Set(other, nullptr);
    const TilePtr shown = Map().GetLand(other);
    Map().ReplaceLandByTile(other);
    EXPECT_TRUE(shown->IsReleased());
    EXPECT_EQ(TemplateOf(other), MapResMgr::TileBase);
}

TEST_F(MapTerrainMgrTilesTest, WithoutATerrainTheMapAnswersNothing) {
    Map().Clear();
    EXPECT_EQ(Map().GetLand(Index(50, 50)), nullptr);
    // These calls give no result to compare: the check is that each returns although there is no
    // terrain to work on.
    Map().SetCastleNeighborLands(Index(50, 50));
    Map().RevertCastleNeighborLands(Index(50, 50), 9);
    Map().RevertOrigin(Index(50, 50), true);
    Map().ReplaceLandByGivenTile(Index(50, 50), Tile{});
    Map().ReplaceLandByTile(Index(50, 50));
}

}  // namespace
}  // namespace Zorlo::Testing
