/*
 * Checks how Init fills the object pools from the land rows and the sprite table from the sheets,
 * and how Clear empties the sprite lookups again. Sprites are found by full name or by number, and
 * the numbered lookups keep their answers, misses included.
 */
#include "assets/pools/SceneObjectPoolRegistry.h"
#include "config/proto/Map.pb.h"
#include "worldmap/MapFixture.h"
#include "worldmap/MapResMgr.h"

namespace Zorlo::Testing {
namespace {

class MapResMgrTest : public MapFixture {
protected:
    // Rows 1 and 3 share a template and row 4 names none, so four rows give two pools. The sprite
    // 7 lies in two sheets, so that one has to win.
    MapResMgrTest() {
        LoadMapRows(R"(
            CfgMapLandList { ReferId: 1 LandType: Fortress Template: "lands/Keep.template" }
            CfgMapLandList { ReferId: 2 LandType: Resource Template: "lands/Field.template" }
            CfgMapLandList { ReferId: 3 LandType: Resource Template: "lands/Keep.template" }
            CfgMapLandList { ReferId: 4 LandType: Resource }
        )");
        for (const char* path : {"lands/Keep.template", "lands/Field.template"})
            m_assets->Add(path, Engine::SceneObject::Create(path, Engine::SceneObject::Home::Outside));
        m_assets->AddAll(std::string(MapResMgr::kSpriteSheets[0]),
                         {SpriteNamed("Wanjiachengpi003"), SpriteNamed("7")});
        m_assets->AddAll(std::string(MapResMgr::kSpriteSheets[2]), {SpriteNamed("7")});
    }

    static MapResMgr& Resources() { return MapResMgr::instance(); }

    /// How many copies the path's pool has made.
    static int32_t Idle(const char* path) { return SceneObjectPoolRegistry::AddPool(path)->insCount(); }
};

TEST_F(MapResMgrTest, EachTemplateIsWarmedOnceByItsFirstRow) {
    Resources().Init();
    ASSERT_EQ(Resources().PooledLands().size(), 2u);
    EXPECT_EQ(Resources().PooledLands()[0]->referid(), 1);
    EXPECT_EQ(Resources().PooledLands()[1]->referid(), 2);
    // Row 1, a Fortress, comes first and sets the size of this pool. Row 3 is a Resource with the
    // same template, but neither resizes the pool nor adds to it.
    EXPECT_EQ(Idle("lands/Keep.template"), MapResMgr::kOtherPoolSize);
    EXPECT_EQ(Idle("lands/Field.template"), MapResMgr::kResourcePoolSize);

    // A second Init loads nothing; one after Clear loads again.
    Resources().Init();
    EXPECT_EQ(Idle("lands/Keep.template"), MapResMgr::kOtherPoolSize);
    Resources().Clear();
    EXPECT_FALSE(Resources().IsInit());
    Resources().Init();
    EXPECT_TRUE(Resources().IsInit());
}

TEST_F(MapResMgrTest, SpritesAreFoundByNameTheLaterSheetWinning) {
    Resources().Init();
    EXPECT_TRUE(Resources().GetSpriteByKey("Wanjiachengpi003"));
    EXPECT_EQ(Resources().GetSpriteByKey("7"), Resources().GetArtNumSprite(7));
    EXPECT_FALSE(Resources().GetSpriteByKey("absent"));
    // Number 3 resolves to Wanjiachengpi003, so the number is padded to three digits.
    EXPECT_TRUE(Resources().GetCastleWallSprite(3));
    // Sprite 3 was remembered by the lookup just above, so Clear must empty that memory as well as
    // the table by name.
    Resources().Clear();
    EXPECT_FALSE(Resources().GetSpriteByKey("7"));
    EXPECT_FALSE(Resources().GetCastleWallSprite(3));
}

TEST_F(MapResMgrTest, NumberedLookupsRememberWhatTheyFoundAndWhatTheyDidNot) {
    Resources().Init();
    const Handle<Engine::Sprite> wall = Resources().GetCastleWallSprite(3);
    wall->DestroyNow();
    // The cache answers without looking again, also for a number that has no sprite.
    EXPECT_EQ(Resources().GetCastleWallSprite(3), wall);
    EXPECT_FALSE(Resources().GetArtNumSprite(8));
    // The sprite turns up only after the miss was remembered, so the next lookup still finds
    // nothing.
    m_assets->AddAll(std::string(MapResMgr::kSpriteSheets[1]), {SpriteNamed("8")});
    EXPECT_FALSE(Resources().GetArtNumSprite(8));
}

}  // namespace
}  // namespace Zorlo::Testing
