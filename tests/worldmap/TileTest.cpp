/*
 * Checks the cache of map tiles and the views that draw buildings, castles, fortresses and walls
 * on the map. The fixture loads a few config rows and named sprites, and the tests then take
 * object copies from the pool, wrap them in views, call the setters and read back sprites, texts,
 * sizes and active flags. The cache is a singleton, as are the pool, the config and the timers
 * that the tests reach, so a test can leave state behind. Cached records are cleared by the logout
 * in the fixture's destructor.
 */
#include <gmock/gmock.h>

#include "assets/pools/SceneObjectPoolRegistry.h"
#include "config/PBData.h"
#include "config/proto/Map.pb.h"
#include "engine/graphics/TextMesh.h"
#include "engine/ui/FontAsset.h"
#include "framework/core/timers/XTimerMgr.h"
#include "worldmap/MapFixture.h"
#include "worldmap/TileBuilding.h"
#include "worldmap/TileMgr.h"

namespace Zorlo::Testing {
namespace {

using Config::ECRelationShip;

// Plate widths are compared in this font, so those checks depend on a file installed on the
// machine.
constexpr const char* kFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

class TileTest : public MapFixture {
protected:
    TileTest() {
        // Ally is the one relation with a row here, and land 7 the one land; the tests for a
        // missing row rely on that.
        LoadMapRows(R"(
            CfgMapRelationList { Id: Ally LandImage: "land_ally" }
            CfgMapLandList { ReferId: 7 LandType: CityArea Level: 4 Image: "city_4" Scale: 150 }
        )");
        std::vector<Handle<Engine::Object>> sprites;
        for (const char* name : {"land_ally", "city_4", "tiaokan2", "Wanjiachengpi003"})
            sprites.push_back(SpriteNamed(name));
        // The sprites are registered under the first sheet's path before Init runs, so they are in
        // place by the time the map resources are set up.
        m_assets->AddAll(std::string(MapResMgr::kSpriteSheets[0]), sprites);
        MapResMgr::instance().Init();
        m_font.font = Engine::Font::FromFile(kFontFile);
    }
    // Logout empties the shared cache and ends its thinning, so the next test starts from no
    // records.
    ~TileTest() override { TileMgr::instance().OnLogout(); }

    static Handle<Engine::SceneObject> Copy(std::string_view path) {
        return SceneObjectPoolRegistry::TakeObjInstance(path);
    }
    /// A common building whose name plate is written in the test font.
    std::shared_ptr<TileBuilding> Building(bool specific, ECRelationShip relation) {
        // The relation is set before any name is given, because the name's colour tag is picked by
        // it. The font goes in early too, since the plate is sized to the written text.
        auto view = std::make_shared<TileBuilding>(Copy(MapResMgr::WorldBuild), specific);
        view->SetColor(relation);
        m_nameText(*view).font = m_font;
        m_nameText(*view).fontSize = 20;
        m_nameText(*view).characterSize = 0.1f;
        return view;
    }
    static Engine::TextMesh& m_nameText(const TileBuilding& view) { return *view.m_nameText; }
    // A renderer without a sprite gives an empty string, so a cleared picture can be compared like
    // a name. The renderer itself must exist.
    static std::string SpriteName(const Handle<Engine::SpriteRenderer>& renderer) {
        return renderer->sprite ? renderer->sprite->Name() : "";
    }
    static float PlateWidth(const TileBuilding& view) { return view.m_nameBg->size.x; }

    // Created as a member initializer, so it already exists when the constructor body loads the
    // font file into it.
    Engine::FontAsset& m_font = Engine::Object::Create<Engine::FontAsset>();
};

TEST_F(TileTest, TheCacheIsThinnedOutsideTheViewOnlyFromItsThreshold) {
    TileMgr& cache = TileMgr::instance();
    // The camera's centre is (0, 0): its view holds columns 0 to 8 of rows 0 to 20.
    for (const int32_t count : {TileMgr::kThinningThreshold - 1, TileMgr::kThinningThreshold}) {
        // The second round needs an empty cache, or records kept from the first would blur the
        // count.
        cache.Clear();
        for (int32_t index = 0; index < count; ++index)
            cache.GetSafeOne(index);
        cache.MemoryCheck();
        const bool thinned = count >= TileMgr::kThinningThreshold;
        // Of the multiples of 4, those of columns 0, 4 and 8 of rows 0 to 15 are in view.
        const int32_t inView = 3 * 16;
        // (count + 3) / 4 is the number of multiples of 4 below count, 0 included: for 5 records
        // they are 0 and 4, and 8 / 4 = 2. Thinning drops these, except the 48 in view.
        EXPECT_EQ(cache.Count(), thinned ? count - (count + 3) / 4 + inView : count) << count;
        // A row is 1000 cells, so 8 and 2004 are columns 8 and 4 of rows 0 and 2, both in view. 13
        // is outside it but no multiple of 4, so it stays. 12 and 15012 are column 12 of rows 0
        // and 15, and go.
        EXPECT_NE(cache.Get(8), nullptr);
        EXPECT_NE(cache.Get(2004), nullptr);
        EXPECT_NE(cache.Get(13), nullptr);
        EXPECT_EQ(cache.Get(12) == nullptr, thinned) << count;
        EXPECT_EQ(cache.Get(15012) == nullptr, thinned) << count;
    }
}

TEST_F(TileTest, TheCacheThinsEveryTenMinutesFromInitUntilLogout) {
    TileMgr& cache = TileMgr::instance();
    cache.Init();
    // A repeated Init must not leave a second timer that logout misses; the last run of this test
    // would then thin the refilled cache.
    cache.Init();
    for (int32_t index = 0; index < TileMgr::kThinningThreshold; ++index)
        cache.GetSafeOne(index);
    XTimerMgr& timers = XInterface::TimerMgr();
    // One millisecond short of the interval nothing may happen; the next single millisecond
    // completes it.
    timers.OnRun(TileMgr::kThinningIntervalMs - 1);
    EXPECT_EQ(cache.Count(), TileMgr::kThinningThreshold);
    timers.OnRun(1);
    EXPECT_EQ(cache.Get(4012), nullptr);
    const int32_t thinned = cache.Count();
    EXPECT_LT(thinned, TileMgr::kThinningThreshold);

    cache.OnLogout();
    EXPECT_EQ(cache.Count(), 0);
    EXPECT_FALSE(cache.IsThinning());
    for (int32_t index = 0; index < TileMgr::kThinningThreshold; ++index)
        cache.GetSafeOne(index);
    // A whole interval passes again, this time over a full cache, so an unchanged count shows that
    // the timer is gone.
    timers.OnRun(TileMgr::kThinningIntervalMs);
    EXPECT_EQ(cache.Count(), TileMgr::kThinningThreshold);
}

TEST_F(TileTest, RecordsAreStoredRemovedAndMadeOnce) {
    TileMgr& cache = TileMgr::instance();
    // Setting null removes a record, and on an index that has none it must not leave an empty
    // entry to be counted.
    cache.Set(5, nullptr);
    EXPECT_EQ(cache.Count(), 0);
    const std::shared_ptr<Tile> made = cache.GetSafeOne(5);
    EXPECT_EQ(cache.GetSafeOne(5), made);
    auto given = std::make_shared<Tile>();
    cache.Set(5, given);
    EXPECT_EQ(cache.Get(5), given);
    cache.Set(5, nullptr);
    EXPECT_EQ(cache.Get(5), nullptr);
}

TEST_F(TileTest, ALevelledNameIsColouredAndItsPlateSizedForLevelEight) {
    const auto view = Building(false, ECRelationShip::Ally);
    // The level has to be set first, as SetNameAndLv takes it from the view.
    view->SetLv(3);
    view->SetNameAndLv("Abcd");
    EXPECT_EQ(m_nameText(*view).text, "<color=#f8cc63>Lv.3</color> <color=#49b8fe>Abcd</color>");
    EXPECT_TRUE(view->m_nameGo->IsActiveSelf());
    EXPECT_EQ(view->landName, "Abcd");

    const auto plain = Building(false, ECRelationShip::UnDefined);
    // Without a relation the text carries no tags, so this plate measures the bare "Lv.8 Abcd".
    // The level 3 plate must match it: its width allows for level 8 whatever the level, and the
    // colour tags add nothing.
    plain->SetName("Lv.8 Abcd");
    EXPECT_FLOAT_EQ(PlateWidth(*view), PlateWidth(*plain));
    EXPECT_GT(PlateWidth(*view), TileBuilding::kMinPlateWidth);
    // The plate is centred on its node, so half its width to the left is its left edge, where the
    // icon sits.
    EXPECT_FLOAT_EQ(view->m_nameIcon->Owner().GetTransform().LocalPosition().x, -PlateWidth(*view) / 2);
    EXPECT_FLOAT_EQ(view->m_nameBg->size.y, 1);

    // One narrow letter takes the narrowest plate; no name hides it.
    view->SetName("i");
    EXPECT_FLOAT_EQ(PlateWidth(*view), TileBuilding::kMinPlateWidth);
    EXPECT_EQ(m_nameText(*view).text, "<color=#49b8fe>i</color>");
    view->SetName("");
    EXPECT_FALSE(view->m_nameGo->IsActiveSelf());
}

TEST_F(TileTest, NamesTakeTheirRelationsColour) {
    const struct {
        ECRelationShip relation;
        const char* text;
    } kCases[] = {
        {ECRelationShip::UnDefined, "Kim"},
        {ECRelationShip::Self, "Kim"},
        {ECRelationShip::Enemy, "<color=#ff252a>Kim</color>"},
        {ECRelationShip::AllyEnemy, "<color=#ff252a>Kim</color>"},
        {ECRelationShip::Master, "<color=#e56cff>Kim</color>"},
        {ECRelationShip::Slave, "<color=#ffe477>Kim</color>"},
        {ECRelationShip::DummyAlly, "Kim"},
    };
    for (const auto& each : kCases)
        EXPECT_EQ(TileBuilding::ConvertColorName(each.relation, "Kim"), each.text) << each.relation;
}

TEST_F(TileTest, TheColourFollowsTheRelationsRow) {
    TileBase view(Copy(MapResMgr::TileBase));
    view.SetColor(ECRelationShip::Ally);
    EXPECT_EQ(SpriteName(view.SrColor), "land_ally");
    // A relation without a row leaves the colour; no relation clears it.
    view.SetColor(ECRelationShip::Master);
    EXPECT_EQ(SpriteName(view.SrColor), "land_ally");
    // The relation is recorded even when the picture still shows the previous one.
    EXPECT_EQ(view.RelationShip, ECRelationShip::Master);
    view.SetColor(ECRelationShip::UnDefined);
    EXPECT_EQ(SpriteName(view.SrColor), "");
}

TEST_F(TileTest, OnlyACommonBuildingTakesTheRowsArtAndLosesItOnRelease) {
    const auto& row = *Config::PBData::MapLandDic().TryGetValue(7);
    const auto common = Building(false, ECRelationShip::UnDefined);
    common->SetBuildSr(&row);
    EXPECT_EQ(SpriteName(common->m_srBuild), "city_4");
    // The row's scale is in percent: 150 becomes 1.5 on each axis.
    EXPECT_EQ(common->m_goBuild->GetTransform().LocalScale(), Engine::Vector3(1.5f));
    EXPECT_EQ(common->landLv, 4);

    const auto specific = Building(true, ECRelationShip::UnDefined);
    auto& own = Engine::Object::Create<Engine::Sprite>();
    own.SetName("own");
    specific->m_srBuild->sprite = own;
    // A specific building keeps its own art but still takes the level from the row.
    specific->SetBuildSr(&row);
    EXPECT_EQ(SpriteName(specific->m_srBuild), "own");
    EXPECT_EQ(specific->landLv, 4);
    // The renderer's handle is copied first, so that the art can be inspected after the view has
    // let go of its copy.
    const Handle<Engine::SpriteRenderer> ownArt = specific->m_srBuild;
    specific->ReleaseToPool();
    EXPECT_EQ(SpriteName(ownArt), "own");

    const Handle<Engine::SpriteRenderer> commonArt = common->m_srBuild;
    common->ReleaseToPool();
    EXPECT_EQ(SpriteName(commonArt), "");
    EXPECT_TRUE(common->IsReleased());

    // No row hides the building.
    const auto another = Building(false, ECRelationShip::UnDefined);
    another->SetBuildSr(nullptr);
    EXPECT_FALSE(another->m_goBuild->IsActiveSelf());
}

TEST_F(TileTest, AReleasedViewNoLongerTouchesItsFormerCopy) {
    const auto view = Building(false, ECRelationShip::UnDefined);
    const Handle<Engine::SceneObject> copy = view->GameObject();
    view->ReleaseToPool();
    // The pool hands the copy to the next view; the old one must leave it alone.
    const auto next = std::make_shared<TileBuilding>(Copy(MapResMgr::WorldBuild), false);
    // The checks below mean something only if both views were given the same object.
    ASSERT_EQ(next->GameObject(), copy);
    next->SetName("Next");
    view->SetName("Stale");
    view->SetColor(ECRelationShip::Ally);
    view->SetTransform(42);
    EXPECT_EQ(next->m_nameText->text, "Next");
    EXPECT_EQ(SpriteName(next->SrColor), "");
}

// A view whose copy the pool could not give still knows its cell and relation, so a view that replaces it
// goes to the right cell.
TEST_F(TileTest, AViewWithoutItsCopyStillKnowsItsCellAndRelation) {
    // The empty handle stands for a copy the pool could not give; the setters must record their
    // values without it.
    TileBuilding view({}, false);
    view.SetTransform(42).SetColor(ECRelationShip::Ally);
    EXPECT_EQ(view.Index, 42);
    EXPECT_EQ(view.RelationShip, ECRelationShip::Ally);
}

TEST_F(TileTest, MarkersShowAndHide) {
    TileCastle castle(Copy(MapResMgr::WorldBuild), true);
    castle.SetFallImageIndex(2);
    EXPECT_EQ(SpriteName(castle.FallIndex), "tiaokan2");
    EXPECT_TRUE(castle.FallIndex->Owner().IsActiveSelf());
    // No sprite numbered 0 or 3 is loaded, and the marker is hidden rather than left showing
    // number 2.
    for (const int32_t hidden : {0, 3}) {
        castle.SetFallImageIndex(hidden);
        EXPECT_FALSE(castle.FallIndex->Owner().IsActiveSelf()) << hidden;
    }
    castle.SetFallIcon(false);
    EXPECT_FALSE(castle.FallIcon->Owner().IsActiveSelf());
    castle.SetFallIcon(true);
    EXPECT_TRUE(castle.FallIcon->Owner().IsActiveSelf());

    // The template's name icon has a child, so the red dot is looked for under it: there is none there.
    TileFortressType underIcon(Copy(MapResMgr::WorldBuild), true);
    EXPECT_FALSE(underIcon.m_redDotGo);
    Handle<Engine::SceneObject> template_ = Copy(MapResMgr::WorldBuild);
    // The child is detached before the view is built, because the constructor is what looks up the
    // red dot.
    template_->GetTransform().Find("NameNode/NameIcon/FallIcon")->SetParent(nullptr);
    TileFortressType fortress(template_, true);
    ASSERT_TRUE(fortress.m_redDotGo);
    const struct {
        int32_t num;
        bool showNum;
        bool shown;
        const char* text;
    } kDots[] = {{5, false, true, ""}, {5, true, true, "5"}, {0, true, false, "5"}, {-1, true, false, "5"}};
    // The cases share one fortress and their order matters: a count of 0 or below hides the dot
    // without rewriting its number, so the "5" of the second case remains.
    for (const auto& dot : kDots) {
        fortress.SetRedDotNum(dot.num, dot.showNum);
        EXPECT_EQ(fortress.m_redDotGo->IsActiveSelf(), dot.shown) << dot.num;
        EXPECT_EQ(fortress.m_redDotNum->text, dot.text) << dot.num;
    }

    TileCityWall wall(Copy(MapResMgr::LandWall));
    EXPECT_EQ(&wall.SetCastleWall(3), &wall);
    // The wall's number is padded to three digits in the sprite's name, 3 giving 003. No sprite is
    // loaded for 4, so that wall is hidden below.
    EXPECT_EQ(SpriteName(wall.m_srWall), "Wanjiachengpi003");
    EXPECT_TRUE(wall.m_goRes->IsActiveSelf());
    wall.SetCastleWall(4);
    EXPECT_FALSE(wall.m_goRes->IsActiveSelf());
}

}  // namespace
}  // namespace Zorlo::Testing
