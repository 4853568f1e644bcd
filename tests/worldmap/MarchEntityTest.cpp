#include "assets/pools/SceneObjectPoolRegistry.h"
#include "config/proto/WorldEnums.pb.h"
#include "engine/graphics/Mesh.h"
#include "support/NearVectors.h"
#include "worldmap/MapFixture.h"
#include "worldmap/MapResMgr.h"
#include "worldmap/MapUtil.h"
#include "worldmap/MarchTimeHud.h"

namespace Zorlo::Testing {
namespace {

using ::testing::ElementsAre;

class MarchEntityTest : public MapFixture {
protected:
    MarchEntityTest() {
        // The digit sprites are named by their number.
        AssetObjects digits;
        for (int digit = 0; digit < 10; ++digit)
            digits.push_back(SpriteNamed(std::to_string(digit)));
        m_assets->AddAll(std::string(MapResMgr::kSpriteSheets[2]), std::move(digits));
        Map().Rebuild();
        MapResMgr::instance().Init();
    }

    static MarchEntity& Entity(int32_t army) { return *Map().GetMarchEntity(MarchId(7, army)); }

    /// The six digits that the march's time shows.
    static std::vector<std::string> Digits(MarchEntity& march) {
        std::vector<std::string> shown;
        const Engine::Transform& run = *march.RunnerTf();
        for (const char* digit : {"h1", "h2", "m1", "m2", "s1", "s2"}) {
            const auto renderer = run.Find(std::string("MarchTimeHud/num/") + digit)
                                      ->Owner()
                                      .GetComponent<Engine::SpriteRenderer>();
            shown.push_back(renderer->sprite ? renderer->sprite->Name() : "none");
        }
        return shown;
    }
};

// Cells (100, 100) and (110, 100) lie 20 units apart along x.
constexpr int32_t kWest = 100 + 1000 * 100;
constexpr int32_t kEast = 110 + 1000 * 100;

TEST_F(MarchEntityTest, ARecalledArmyWalksBackFromWhereItTurned) {
    // Out from 100 to 200, turned back at 150: at 150 it stands halfway with 50 s to go.
    XInterface::GameEngine().UpdateServerTime(150);
    Map().HandleMarchSingle(
        March(1, Config::Enemy, MarchValueObject::kActRecall, kWest, kEast, 100, 200, 150), true);
    StepSeconds(0.02f);
    MarchEntity& march = Entity(1);
    const Engine::Vector3 middle =
        (MapUtil::TileToWorldPosRef(kWest) + MapUtil::TileToWorldPosRef(kEast)) * 0.5f;
    EXPECT_NEAR(march.RunnerPos().x, middle.x, 0.01f);
    EXPECT_THAT(Digits(march), ElementsAre("0", "0", "0", "0", "5", "0"));
    // It walks from the destination back toward the start.
    StepSeconds(1);
    EXPECT_LT(march.RunnerPos().x, middle.x - 0.1f);

    // Shown at 200 it has arrived.
    XInterface::GameEngine().UpdateServerTime(200);
    Map().HandleMarchSingle(
        March(2, Config::Enemy, MarchValueObject::kActRecall, kWest, kEast, 100, 200, 150), true);
    StepSeconds(0.02f);
    EXPECT_EQ(Map().GetMarchEntity(MarchId(7, 2)), nullptr);
}

TEST_F(MarchEntityTest, TheRunnerFollowsTheClockAndTheTimeShowsHoursMinutesAndSeconds) {
    // 10 cells, 20 units, in 3725 s.
    Map().HandleMarchSingle(March(1, Config::Self, MarchValueObject::kActGo, kWest, kEast, 100, 100 + 3725),
                            true);
    StepSeconds(0.02f);
    EXPECT_THAT(Digits(Entity(1)), ElementsAre("0", "1", "0", "2", "0", "5"));
    const float start = MapUtil::TileToWorldPosRef(kWest).x;
    StepSeconds(74.98f);
    EXPECT_NEAR(Entity(1).RunnerPos().x, start + 20.0f * 75 / 3725, 0.01f);
    EXPECT_THAT(Digits(Entity(1)), ElementsAre("0", "1", "0", "0", "5", "0"));
    // The runner is put in place after the frame's updates.
    EXPECT_NEAR(Entity(1).RunnerTf()->Position().x, Entity(1).RunnerPos().x, 1e-4f);
}

// A frame's time step is capped at a third of a second; a frame that took six seconds still leaves the
// runner where the clock says.
TEST_F(MarchEntityTest, ALongFrameLeavesTheRunnerWhereTheClockSays) {
    Map().HandleMarchSingle(March(1, Config::Self, MarchValueObject::kActGo, kWest, kEast, 100, 112), true);
    StepSeconds(0.02f);
    Clock().Advance(std::chrono::seconds(6));
    StepSeconds(0.02f);
    const float start = MapUtil::TileToWorldPosRef(kWest).x;
    EXPECT_NEAR(Entity(1).RunnerPos().x, start + 20.0f * 6.04f / 12, 0.05f);
}

TEST_F(MarchEntityTest, MarchesThatCannotWalkEndAtTheirFirstStep) {
    const struct {
        const char* what;
        MarchValueObject value;
    } cases[] = {
        {"arrived before it was shown",
         March(1, Config::Enemy, MarchValueObject::kActGo, kWest, kEast, 10, 90)},
        {"an unknown act", March(2, Config::Enemy, 4, kWest, kEast, 100, 200)},
        {"no time to walk in", March(3, Config::Enemy, MarchValueObject::kActGo, kWest, kEast, 100, 100)},
        {"no way to walk", March(4, Config::Enemy, MarchValueObject::kActGo, kWest, kWest, 100, 200)},
    };
    for (const auto& c : cases)
        Map().HandleMarchSingle(c.value, true);
    EXPECT_EQ(Map().RealMarchCount(), 4);
    StepSeconds(0.02f);
    for (const auto& c : cases)
        EXPECT_EQ(Map().GetMarchEntity(c.value.marchId), nullptr) << c.what;

    // Without its scene object a march ends too.
    m_assets->Add(std::string(MarchEntity::kTemplate), {});
    SceneObjectPoolRegistry::RemovePool(MarchEntity::kTemplate);
    Map().HandleMarchSingle(March(5, Config::Enemy, MarchValueObject::kActGo, kWest, kEast, 100, 200), true);
    EXPECT_FALSE(Entity(5).SceneObject());
    StepSeconds(0.02f);
    EXPECT_EQ(Map().GetMarchEntity(MarchId(7, 5)), nullptr);
    EXPECT_THAT(m_log.TakeErrors(), ::testing::Contains(::testing::HasSubstr("March.template")));
}

TEST_F(MarchEntityTest, DrawOrdersAreReusedExceptThoseOfAHighlightedMarch) {
    for (int32_t army = 1; army <= 3; ++army)
        Map().HandleMarchSingle(March(army, Config::Enemy, MarchValueObject::kActGo, kWest, kEast, 100, 200),
                                true);
    EXPECT_EQ(Entity(1).Order(), 1004);
    EXPECT_EQ(Entity(2).Order(), 1008);
    EXPECT_EQ(Entity(3).Order(), 1012);
    Map().RmMarchDirectly(MarchId(7, 2));
    Map().HandleMarchSingle(March(4, Config::Enemy, MarchValueObject::kActGo, kWest, kEast, 100, 200), true);
    EXPECT_EQ(Entity(4).Order(), 1008);

    // The highlight draws above everything; its order goes with it when it is destroyed.
    Entity(3).OnSelect(true);
    const auto army = Entity(3).RunnerTf()->Find("army")->Owner().GetComponent<Engine::SpriteRenderer>();
    EXPECT_EQ(army->sortingOrder, MarchEntity::s_maxOrder + 1);
    ForgetEvents();
    Map().RmMarchDirectly(MarchId(7, 3));
    EXPECT_EQ(MarchEntity::HighEntity(), nullptr);
    EXPECT_EQ(CountOf(ColdEventId::QuitCurrentLookAtMarch), 1);
    Map().HandleMarchSingle(March(5, Config::Enemy, MarchValueObject::kActGo, kWest, kEast, 100, 200), true);
    EXPECT_EQ(Entity(5).Order(), 1016);
}

TEST_F(MarchEntityTest, TheLineShowsTheRelationsRectanglesAlongItsLength) {
    Map().HandleMarchSingle(March(1, Config::Self, MarchValueObject::kActGo, kWest, kEast, 100, 200), true);
    StepSeconds(0.02f);
    const Engine::Transform& line = *Entity(1).SceneObject()->GetTransform().Find("MarchLine");
    const Engine::Mesh& mesh = *line.Owner().GetComponent<Engine::MeshFilter>()->sharedMesh;
    // (x, y), (x + w, y + h), (x + w, y), (x, y + h) over the 256-pixel atlas: "green" and "green_walked".
    const std::vector<glm::vec2> green{{0, 0}, {0.5f, 0.0625f}, {0.5f, 0}, {0, 0.0625f}};
    EXPECT_EQ(mesh.uvs[0], green);
    ASSERT_EQ(mesh.uvs[1].size(), 4u);
    EXPECT_EQ(mesh.uvs[1][1], glm::vec2(0.5f, 0.125f));
    // Its length lies along world x and its width across the ground; the pattern repeats once every 0.252.
    ExpectNear(line.Right(), {1, 0, 0});
    ExpectNear(line.Up(), {0, 0, 1});
    EXPECT_NEAR(line.LocalScale().y, MarchEntity::kLineWidth, 1e-6f);
    ASSERT_EQ(mesh.uvs[2].size(), 4u);
    EXPECT_NEAR(mesh.uvs[2][0].x, line.LocalScale().x / 0.252f, 1e-2f);
    // The template's own quad is left as it was.
    EXPECT_TRUE(m_lineMesh->uvs[0].empty());

    // A rectangle that the atlas lacks leaves its channel alone.
    Map().HandleMarchSingle(March(2, Config::Enemy, MarchValueObject::kActGo, kWest, kEast, 100, 200), true);
    const Engine::Transform& enemyLine = *Entity(2).SceneObject()->GetTransform().Find("MarchLine");
    const Engine::Mesh& enemyMesh = *enemyLine.Owner().GetComponent<Engine::MeshFilter>()->sharedMesh;
    EXPECT_EQ(enemyMesh.uvs[0][0], glm::vec2(0, 0.125f));
    EXPECT_TRUE(enemyMesh.uvs[1].empty());
}

TEST_F(MarchEntityTest, TheListFlushSparesThePlayersOwnMarches) {
    MarchEntity own(March(1, Config::Self, MarchValueObject::kActGo, kWest, kEast, 100, 200),
                    MarchLineUiHideFlag::None);
    own.Create();
    EXPECT_FALSE(own.DestroyByRemove());
    EXPECT_TRUE(own.SceneObject());
    MarchEntity other(March(2, Config::Enemy, MarchValueObject::kActGo, kWest, kEast, 100, 200),
                      MarchLineUiHideFlag::None);
    other.Create();
    EXPECT_TRUE(other.DestroyByRemove());
    EXPECT_FALSE(other.Update(0.02f));
    own.Destroy();
}

}  // namespace
}  // namespace Zorlo::Testing
