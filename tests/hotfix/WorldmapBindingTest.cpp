/*
 * Exercises the world map's script bindings: marches, selection, cell descriptions, tile views,
 * geometry and the cell table. The script's functions are called from the tests through Call and
 * work on the global map managers, which the tests then inspect natively. The first tests compare
 * the lines left in Trace with exact texts. The last two run tables of cases in Lua that trace
 * only the mismatches, so for them an empty Trace means success. Because the managers outlive a
 * single call, several tests end by removing what they put there.
 */
#include <gmock/gmock.h>

#include "assets/ABMgr.h"
#include "hotfix/HotfixFixture.h"
#include "support/Tables.h"
#include "support/TemplateAssets.h"
#include "worldmap/MapMgr.h"
#include "worldmap/MarchEntity.h"
#include "worldmap/SelectionMgr.h"
#include "worldmap/TileBuilding.h"
#include "worldmap/TileMgr.h"

namespace Zorlo {
namespace {

using namespace testing;

// The map module hands its marches over as a list, or one by one, and reads the selection back.
constexpr std::string_view kMapModule = R"lua(
Trace = {}
local M = class("ZHotfix.MapModule")
local function value(army, endTime)
    return MarchValueObject.New(MarchId.New(7, army), 3, 100, endTime, 0, 1, 100100, 100110, false)
end
function M.Feed()
    local map = MapMgr.Instance()
    MapMgr.HandleMarchList(map, {value(1, 200), value(2, 200)}, true)
    map:HandleMarchSingle(value(3, 300), false)
    local march = map:GetMarchEntity(MarchId.New(7, 2))
    Trace[#Trace + 1] = tostring(march == map:GetMarchEntity(MarchId.New(7, 2))) .. " "
        .. tostring(map:GetMarchEntity(MarchId.New(7, 3)) ~= nil)
end
function M.Flush() MapMgr.HandleMarchList(MapMgr.Instance(), {}, true) end
function M.Choose()
    local selection = SelectionMgr.Instance()
    selection.CurrentClickLogic = XVector2.New(12, 34)
    selection.CurrentClickIndex = 34012
    local cell = selection.CurrentClickLogic
    Trace[#Trace + 1] = cell.x .. "," .. cell.y .. " " .. selection.CurrentClickIndex
    Trace[#Trace + 1] = tostring(MapMgr.Instance():GetCameraCenterLogic().x)
    Trace[#Trace + 1] = tostring(MapMgr.GetMergeShadow(MapMgr.Instance())) .. " " .. tostring(MapMgr.Instance():IsBright(5))
    -- The layer may put a node of its own in place of a root the map did not find.
    local map = MapMgr.Instance()
    map.MarkRoot = SceneObject.New("Marks"):GetTransform()
    Trace[#Trace + 1] = Object.GetName(map.MarkRoot) .. " " .. tostring(map.BelongRoot)
end
function M.Describe()
    local cache = TileMgr.Instance()
    local tile = Tile.New()
    tile.type = 10
    tile.relationShip = 1
    tile.originReferId = 3
    tile.upperReferId = 501
    tile.dark = 2
    tile.name = "Kim"
    cache:Set(5, tile)
    local made = cache:GetSafeOne(6)
    made.name = "Lee"
    Trace[#Trace + 1] = cache:Get(5).name .. " " .. cache:GetSafeOne(6).name .. " " .. tostring(cache:Get(7))
    cache:Set(6, nil)
    Trace[#Trace + 1] = tostring(cache:Get(6)) .. " " .. tostring(MapMgr.Instance():GetLand(5))
    MapMgr.Instance():ReplaceLandByGivenTile(5, tile)
end
function M.Mark(castle, fortress)
    Trace[#Trace + 1] = tostring(castle:SetColor(2) == castle)
    castle:SetColor(2):SetName("Kim")
    castle:SetFallIcon(true)
    castle:SetFallImageIndex(0)
    castle.landName = "Lee"
    fortress:SetRedDotNum(3, true)
    Trace[#Trace + 1] = castle.landName .. " " .. castle.RelationShip .. " " .. castle.Index
end
-- What the map's events carry: a cell, or a march's id.
function M.Heard(cell, id) Trace[#Trace + 1] = cell.x .. "," .. cell.y .. " " .. id.ArmyId end
function M.Keep()
    local map = MapMgr.Instance()
    Kept = map:GetMarchEntity(MarchId.New(7, 1))
    Trace[#Trace + 1] = tostring(Kept == map:GetMarchEntity(MarchId.New(7, 1))) .. " "
        .. tostring(map:GetMarchEntity(MarchId.New(7, 9)))
end
function M.UseKept()
    Trace[#Trace + 1] = tostring(Kept == MapMgr.Instance():GetMarchEntity(MarchId.New(7, 1)))
end

-- Each case is a call, what it answers as text, and what it should answer: "error:" followed by a part
-- of the message when it should fail. A case that answers otherwise is traced.
local function Check(cases)
    for _, case in ipairs(cases) do
        local ok, got = pcall(case[2])
        local want = case[3]
        local fails = want:sub(1, 6) == "error:"
        if fails then
            if ok or not string.find(tostring(got), want:sub(7), 1, true) then
                Trace[#Trace + 1] = case[1] .. ": " .. tostring(got) .. ", not " .. want
            end
        elseif not ok or got ~= want then
            Trace[#Trace + 1] = case[1] .. ": " .. tostring(got) .. ", not " .. want
        end
    end
end
local function Cell(v) return v.x .. "," .. v.y end
local function Cells(list)
    local texts = {}
    for i, v in ipairs(list) do texts[i] = Cell(v) end
    return table.concat(texts, " ")
end
local function World(p) return string.format("%g,%g,%g", p.x, p.y, p.z) end

function M.Geometry()
    local U = MapUtil
    Check({
        {"neighbours of 0", function() return table.concat(U.GetNeighborIndexes(0), " ") end, "1 1000 2000"},
        {"TopLeft of (0,1)", function()
            local onMap, cell = U.GetNeighborByLen(XVector2.New(0, 1), CellDirection.TopLeft, 1)
            return tostring(onMap) .. " " .. Cell(cell)
        end, "true 0,0"},
        {"Left of (0,0)", function()
            local onMap, cell = U.GetNeighborByLen(XVector2.New(0, 0), CellDirection.Left, 1)
            return tostring(onMap) .. " " .. Cell(cell)
        end, "false -1,0"},
        {"direction 9", function() return U.GetNeighborByLen(XVector2.New(0, 0), 9, 1) end, "error:direction"},
        {"window of 0", function()
            local view = U.GetViewIndexes(0)
            return #view .. " " .. view[1] .. " " .. view[#view]
        end, "189 0 20008"},
        {"windows 17 apart", function()
            local meet, shared = U.IsIntersection(100, 100, 117, 100)
            return tostring(meet) .. " " .. #shared .. " " .. U.IndexToCoordinateString(shared[1])
        end, "true 42 (108,79)"},
        {"windows 18 apart", function()
            local given = {7, 8, 9}
            local meet, shared = U.IsIntersection(100, 100, 118, 100, given)
            return tostring(meet) .. " " .. #given .. " " .. tostring(shared == given)
        end, "false 0 true"},
        {"difference", function()
            return #U.GetDifference(100100, 100100) .. " " .. #U.GetDifference(100100, 100118)
        end, "0 756"},
        {"centres", function()
            return World(U.TileToWorldPosRef(0)) .. " " .. World(U.TileToWorldPosRef(XVector2.New(0, 1))) .. " "
                .. World(U.TileToWorldPosRef(999999))
        end, "1,0,-0.5 2,0,-1 2000,0,-500"},
        {"cells of points", function()
            return Cell(U.WorldToTilePosRef(Vector3.New(1, 0, 0))) .. " "
                .. Cell(U.WorldToTilePosRef(Vector3.New(-0.5, 0, -0.5)))
        end, "0,0 -1,0"},
        {"coordinates", function() return U.IndexToCoordinateString(34012) end, "(12,34)"},
        {"distances", function()
            return string.format("%.4f %.4f", U.CalcDistance(XVector2.New(5, 4), XVector2.New(5, 6)),
                U.CalcDistance(4005, 5005))
        end, "1.4142 1.0000"},
        {"march times", function()
            return U.CalcMarchTime(XVector2.New(5, 4), XVector2.New(5, 5), 3) .. " " .. U.CalcMarchTime(U.IndexToTile(4005), U.IndexToTile(6005), 1)
        end, "4 15"},
        {"rates", function() return Cell(U.RateToLogic(0.5, 1.0)) end, "500,999"},
        {"rate past 1", function() return U.RateToLogic(1.01, 0) end, "error:"},
        {"ring", function() return Cells(U.GetSurroundIndexesByRadius(500500, 1)) end,
            "500,499 501,500 500,501 500,502 499,501 499,500 499,499 500,498"},
        {"ring of 0", function() return Cells(U.GetSurroundIndexesByRadius(500500, 0)) end, ""},
        {"box at the corner", function()
            local box, count = U.GetBoxIndexesByRadius(0, 1)
            return Cells(box) .. " " .. count
        end, "0,0 1,0 0,1 0,2 4"},
        {"box into a table", function()
            local given = {"a", "b"}
            local box, count = U.GetBoxIndexesByRadius(500500, 0, given)
            return Cell(given[1]) .. " " .. given[2] .. " " .. count .. " " .. tostring(box == given)
        end, "500,500 b 1 true"},
        {"box of 6", function() return tostring(select(2, U.GetBoxIndexesByRadius(500500, 6))) end, "169"},
        {"indexes", function()
            return U.LogicToIndex(XVector2.New(12, 34)) .. " " .. U.LogicToIndex(XVector2.New(0, 4294968))
        end, "34012 4294968000"},
        {"index of two numbers", function() return U.LogicToIndex(12, 34) end, "error:LogicToIndex"},
        {"rotations", function()
            local q = U.XzRotation
            return string.format("%.4f %.4f %.4f %.4f %s", q.x, q.y, q.z, q.w,
                tostring(U.LookRotation.x == q.x))
        end, "0.7071 0.0000 0.0000 0.7071 true"},
        {"rotations stay", function() U.XzRotation.x = 1 end, "error:no settable property x"},
    })
end

function M.Cells()
    local map = MapMgr.Instance()
    local a = MapCell.New(1, 2, 0x01020304, 0x05060708, 201)
    Check({
        {"fields", function()
            return a.AreaId .. " " .. a.ReferId .. " " .. a.Img1 .. " " .. a.Img2 .. " " .. a.Mountain
        end, "1 2 16909060 84281096 201"},
        {"equality", function()
            return tostring(a == MapCell.New(1, 2, 0x01020304, 0x05060708, 201)) .. " "
                .. tostring(a == MapCell.New(1, 2, 0x01020304, 0x05060708, 202)) .. " "
                .. tostring(MapCell.Equals(a, a))
        end, "true false true"},
        {"hash", function() return tostring(a:GetHashCode()) end, "-481257154"},
        {"mountain past a byte", function() return MapCell.New(0, 0, 0, 0, 256) end, "error:out of range"},
        {"attack", function()
            local args = MapAttackArmyArgs.New()
            local before = args.TargetCell == MapCell.New(0, 0, 0, 0, 0)
            args.TargetCell = a
            return tostring(before) .. " " .. tostring(args.TargetCell == a)
        end, "true true"},
        {"both forms", function()
            return tostring(map:GetCellData(704) == map:GetCellData(704, 0)) .. " " .. map:GetCellData(12, 34).AreaId
        end, "true 7"},
        {"far off the map", function() return map:GetCellData(0, 4294968).AreaId end,
            "error:GetCellData--index4294968000"},
        {"the table", function()
            local cells = map.MapCellConfigData.Config
            return cells.Length .. " " .. cells:Get(704).AreaId
        end, "1000000 9"},
        {"past the table", function() return map.MapCellConfigData.Config:Get(1000000) end, "error:no cell 1000000"},
        {"a table of the layer's", function()
            local mine = MapCellList.New()
            mine.Config:Set(5, a)
            map.MapCellConfigData = mine
            mine.Config:Set(6, a)
            return map:GetCellData(5).Mountain .. " " .. map:GetCellData(6).Mountain .. " "
                .. map:GetCellData(704).AreaId
        end, "201 0 0"},
    })
end
)lua";

// Adds a march template and the map script to the hot-update fixture.
class WorldmapBindingTest : public Testing::HotfixTest {
protected:
    // The template is installed before the script is loaded, so that it is there whenever a script
    // call hands a march to the map. Install takes ownership of the assets, and the local pointer
    // is empty afterwards.
    WorldmapBindingTest() {
        auto assets = std::make_unique<Testing::TemplateAssets>();
        assets->Add(std::string(MarchEntity::kTemplate),
                    Engine::SceneObject::Create("March", Engine::SceneObject::Home::Outside));
        ABMgr::Install(std::move(assets));
        Load(kMapModule);
    }

    // Each entry of args becomes one parameter of the Lua function. The type held in the std::any
    // decides how the script sees the value: as a handle, a shared view or a plain copy.
    void Call(const char* method, std::vector<std::any> args = {}) {
        m_impl.Invoke("ZHotfix.MapModule", method, {}, args);
    }
};

TEST_F(WorldmapBindingTest, TheMapModuleFeedsMarchesAndReadsTheSelection) {
    Call("Feed");
    // The first "true" means that two lookups of the same id compare equal in Lua, the second that
    // the march handed over singly was found as well.
    EXPECT_THAT(Trace(), ElementsAre("true true"));
    MapMgr& map = MapMgr::instance();
    // The script's last argument tells the two kinds apart: the list of armies 1 and 2 was passed
    // with true and counts as real, army 3 was passed with false and counts as a dummy.
    EXPECT_EQ(map.RealMarchCount(), 2);
    EXPECT_EQ(map.DummyMarchCount(), 1);
    EXPECT_EQ(map.GetMarchEntity(MarchId(7, 3))->Value().EndTime, 300);
    // A list stands for the whole set of real marches, so an empty one ends both that Feed added.
    Call("Flush");
    EXPECT_EQ(map.RealMarchCount(), 0);

    // Choose writes a cell and an index into the selection and reads them back. The two agree, as
    // an index is y * 1000 + x: cell (12, 34) is 34 * 1000 + 12 = 34012.
    Call("Choose");
    // Without a map on the screen there is no camera and no terrain.
    EXPECT_THAT(Trace(), ElementsAre("12,34 34012", "0", "nil false", "Marks nil"));
    // The script's assignment has to reach the native singleton itself and not a copy held by Lua.
    EXPECT_EQ(SelectionMgr::instance().CurrentClickLogic, XVector2(12, 34));

    // The map's events put their cells and ids in by value.
    Call("Heard", {XVector2(12, 34), MarchId(7, 2)});
    EXPECT_THAT(Trace(), ElementsAre("12,34 2"));
}

TEST_F(WorldmapBindingTest, TheMapModuleDescribesCellsAndMarksTheirViews) {
    Call("Describe");
    // GetSafeOne(6) creates the missing entry, and the name set on it is seen by the next lookup,
    // while a plain Get(7) answers nil and creates nothing. The second line shows that setting an
    // entry to nil removes it and that GetLand is nil without a map.
    EXPECT_THAT(Trace(), ElementsAre("Kim Lee nil", "nil nil"));
    // The cache still holds the tile that the script made, so its fields can be checked natively
    // after the call has returned.
    const std::shared_ptr<Tile> tile = TileMgr::instance().Get(5);
    ASSERT_NE(tile, nullptr);
    // The script wrote the bare numbers 10 and 1; these two checks tie them to the native
    // constants.
    EXPECT_EQ(tile->type, Config::PlayerArea);
    EXPECT_EQ(tile->relationShip, Config::Self);
    EXPECT_EQ(tile->originReferId + tile->upperReferId + tile->dark, 3 + 501 + 2);
    // Only cell 5 is left: cell 6 was set to nil and asking for cell 7 added nothing.
    EXPECT_EQ(TileMgr::instance().Count(), 1);

    // A view handed over as its own class offers that class's markers.
    Engine::SceneObject& copy = Engine::SceneObject::Create("castle");
    // The pointer is kept as TileCastle and not as a base class, because the std::any carries
    // exactly this type to the binding.
    const auto castle = std::make_shared<TileCastle>(copy, true);
    const auto fortress = std::make_shared<TileFortressType>(Engine::SceneObject::Create("fortress"), true);
    Call("Mark", {castle, fortress});
    // SetColor returns the same view, which is what lets the script chain SetName after it. The
    // color 2 is read back as RelationShip, and landName holds the later "Lee". Index is 0 because
    // nothing set it.
    EXPECT_THAT(Trace(), ElementsAre("true", "Lee 2 0"));
    // The tile cache is global, so cell 5 would otherwise still be there for the next test.
    TileMgr::instance().Clear();
}

// The layer may keep a march after the map has ended it: every use looks it up again.
TEST_F(WorldmapBindingTest, AKeptMarchThatHasEndedIsNoLongerTheMapsOwn) {
    Call("Feed");
    // Discards the line that Feed left, so that the next check sees only what Keep adds.
    Trace();
    Call("Keep");
    // The kept march equals a fresh lookup of the same id, and an id that the map never had, army
    // 9, answers nil.
    EXPECT_THAT(Trace(), ElementsAre("true nil"));
    MapMgr::instance().RmMarchDirectly(MarchId(7, 1));
    // Makes sure that the march has really gone before the script uses what it kept.
    ASSERT_EQ(MapMgr::instance().GetMarchEntity(MarchId(7, 1)), nullptr);
    // Kept still holds a value in Lua while the lookup now answers nil, so the comparison must
    // answer false and must not raise an error.
    Call("UseKept");
    EXPECT_THAT(Trace(), ElementsAre("false"));
    // Army 2 from Feed is still on the map, and the empty list ends it before the next test.
    MapMgr::instance().HandleMarchList({}, true);
}

// The window cases follow from one shape: 18 columns from x - 9 to x + 8 and 42 rows from y - 21
// to y + 20, or 756 cells. Around cell 0 the map's edge leaves 9 * 21 = 189 of them, ending at (8,
// 20), index 20008. Windows 17 columns apart share one column of 42 cells, beginning at (108, 79).
// At 18 apart they share none, and the table passed in is emptied.
TEST_F(WorldmapBindingTest, TheGeometryAnswersInEachOfItsForms) {
    // The march time cases need this parameter, and their results fit 10 * distance / the last
    // argument, rounded up. A distance of 1 with 3 gives 3.33 and so 4; a distance of 1.4142 with
    // 1 gives 14.14 and so 15.
    Testing::LoadConfig("CfgSysParamsList { Id: 29 ValueInt: 10 }");
    Call("Geometry");
    // Check adds a line for a wrong answer, for an unexpected error and for an expected error that
    // did not come. A failure therefore prints the case's name with what it got and what it
    // wanted.
    EXPECT_THAT(Trace(), IsEmpty());
}

// Besides equality and ranges, the cases pin down ownership. Assigning a table to the map copies
// it: cell 5, set before the assignment, reads 201 through the map, while cell 6, set on the
// script's own table afterwards, still reads 0 there.
TEST_F(WorldmapBindingTest, CellsCompareByValueAndTheTableIsReadAndReplacedSafely) {
    // This is a reference to the owning pointer itself, so after the script has replaced the table
    // it leads to the new one. A plain pointer to the first table would be left dangling.
    std::unique_ptr<MapCellList>& table = MapMgr::instance().Data().MapCellConfigData();
    table = std::make_unique<MapCellList>();
    // Entry 704 guards against overflow. Cell (0, 4294968) has index 4294968000, which cut to 32
    // bits would be 704 and would quietly answer area 9; the case expects an error naming the full
    // index. Entry 34012 is what the two-number form must find for (12, 34).
    table->Config = std::make_unique<MapCellList::Cells>();
    (*table->Config)[704] = MapCell(9, 9, 9, 9, 9);
    (*table->Config)[34012] = MapCell(7, 0, 0, 0, 0);
    // The case that replaces the table runs last in the script, because the ones before it read
    // the entries filled in here.
    Call("Cells");
    EXPECT_THAT(Trace(), IsEmpty());
    // An assertion and not an expectation, since the next check dereferences both pointers.
    ASSERT_TRUE(table && table->Config);
    // The cell that the script built compares equal by value to one built natively from the same
    // five numbers.
    EXPECT_EQ((*table->Config)[5], MapCell(1, 2, 0x01020304, 0x05060708, 201));
    // The map's data is global, so the script's table is dropped and later tests do not find it.
    table.reset();
}

}  // namespace
}  // namespace Zorlo
