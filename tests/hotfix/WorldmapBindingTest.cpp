#include <gmock/gmock.h>

#include "assets/ABMgr.h"
#include "hotfix/HotfixFixture.h"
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
    local same = MarchValueObject.Equals(value(1, 200), value(1, 200))
    local id = MarchId.Parse("(7,2)")
    Trace[#Trace + 1] = tostring(same) .. " " .. MarchId.ToString(id) .. " " .. id.ArmyId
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
    castle:SetColor(2)
    castle:SetName("Kim")
    castle:SetFallIcon(true)
    castle:SetFallImageIndex(0)
    castle.landName = "Lee"
    fortress:SetRedDotNum(3, true)
    Trace[#Trace + 1] = castle.landName .. " " .. castle.RelationShip .. " " .. castle.Index
end
)lua";

class WorldmapBindingTest : public Testing::HotfixTest {
protected:
    WorldmapBindingTest() {
        auto assets = std::make_unique<Testing::TemplateAssets>();
        assets->Add(std::string(MarchEntity::kTemplate),
                    Engine::SceneObject::Create("March", Engine::SceneObject::Home::Outside));
        ABMgr::Install(std::move(assets));
        Load(kMapModule);
    }

    void Call(const char* method, std::vector<std::any> args = {}) {
        m_impl.Invoke("ZHotfix.MapModule", method, {}, args);
    }
};

TEST_F(WorldmapBindingTest, TheMapModuleFeedsMarchesAndReadsTheSelection) {
    Call("Feed");
    EXPECT_THAT(Trace(), ElementsAre("true (7,2) 2"));
    MapMgr& map = MapMgr::instance();
    EXPECT_EQ(map.RealMarchCount(), 2);
    EXPECT_EQ(map.DummyMarchCount(), 1);
    EXPECT_EQ(map.GetMarchEntity(MarchId(7, 3))->Value().EndTime, 300);
    Call("Flush");
    EXPECT_EQ(map.RealMarchCount(), 0);

    Call("Choose");
    // Without a map on the screen there is no camera and no terrain.
    EXPECT_THAT(Trace(), ElementsAre("12,34 34012", "0", "nil false"));
    EXPECT_EQ(SelectionMgr::instance().CurrentClickLogic, XVector2(12, 34));
}

TEST_F(WorldmapBindingTest, TheMapModuleDescribesCellsAndMarksTheirViews) {
    Call("Describe");
    EXPECT_THAT(Trace(), ElementsAre("Kim Lee nil", "nil nil"));
    const std::shared_ptr<Tile> tile = TileMgr::instance().Get(5);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->type, Config::PlayerArea);
    EXPECT_EQ(tile->relationShip, Config::Self);
    EXPECT_EQ(tile->originReferId + tile->upperReferId + tile->dark, 3 + 501 + 2);
    EXPECT_EQ(TileMgr::instance().Count(), 1);

    // A view handed over as its own class offers that class's markers.
    Engine::SceneObject& copy = Engine::SceneObject::Create("castle");
    const auto castle = std::make_shared<TileCastle>(copy, true);
    const auto fortress = std::make_shared<TileFortressType>(Engine::SceneObject::Create("fortress"), true);
    Call("Mark", {castle, fortress});
    EXPECT_THAT(Trace(), ElementsAre("Lee 2 0"));
    TileMgr::instance().Clear();
}

}  // namespace
}  // namespace Zorlo
