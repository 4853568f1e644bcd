#include "battle/flow/events/ObjectEvents.h"
#include "battle/flow/records/StageInfo.h"
#include "battle/units/objects/LMonsterObject.h"
#include "battle/view/army/ArmyViewFixture.h"
#include "battle/view/objects/UIMonsterObject.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderers.h"
#include "engine/physics/BoxCollider.h"
#include "framework/core/events/Unbox.h"
#include "support/NearVectors.h"

namespace Zorlo::Testing {
namespace {

using ::testing::SizeIs;

// Towers and the other monster objects wear "beast": a collider, a body "skin" drawn with one material, and
// a ruin "dead" that waits hidden. Monsters and camps play a birth effect from the bundles, which the test
// battles do not have, so the unit of another type, kOther, stands in for them where their birth does not
// matter.
class UIMonsterObjectTest : public ArmyViewTest {
protected:
    static constexpr int32_t kOther = 303;

    UIMonsterObjectTest() : m_material(Engine::Object::Create<Engine::Material>()) {
        ChangeRows(R"(
            CfgUnitList { Id: 301 ModelName: "beast" DeathAnimTime: 0.5 BodyFlowTime: 0.5 }
            CfgUnitList { Id: 302 ModelName: "beast" }
            CfgUnitList { Id: 303 Name: 303 UnitType: UtHeroMirror ModelName: "beast" ModelScale: 100 Mass: 10
                          Radius: 50 MoveSpeed: 0 Deployment: 1 DeathAnimTime: 0.5 BodyFlowTime: 0.5 }
        )");
        // A tower's model is named for its side.
        for (const LBattleSide side : {LBattleSide::ASide, LBattleSide::BSide}) {
            Pool(BattleObjectExt::GetCacheUnitTemplate(ViewHolder(), side, Config::UtHeroMirror, "beast"),
                 Beast());
            for (const char* tower : {"beast_blue", "beast_red"})
                Pool(BattleObjectExt::GetCacheUnitTemplate(ViewHolder(), side, Config::UtTower, tower),
                     Beast());
        }
    }

    Engine::SceneObject& Beast() {
        Engine::SceneObject& beast = Engine::SceneObject::Create("beast", Engine::SceneObject::Home::Outside);
        beast.AddComponent<Engine::Animator>();
        beast.AddComponent<Engine::BoxCollider>();
        Engine::SceneObject& skin = Engine::SceneObject::Create("skin");
        skin.GetTransform().SetParent(beast.GetTransform(), Engine::Transform::Keep::LocalPlacement);
        skin.GetTransform().SetLocalPosition({0, 0.25f, 0});
        skin.AddComponent<Engine::SkinnedMeshRenderer>().sharedMaterials.emplace_back(m_material);
        Engine::SceneObject& ruin = Engine::SceneObject::Create("dead");
        ruin.GetTransform().SetParent(beast.GetTransform(), Engine::Transform::Keep::LocalPlacement);
        ruin.SetActive(false);
        return beast;
    }

    UIMonsterObject& Spawn(int32_t unitId, LBattleSide side) {
        m_monsters.push_back(Field().CreateMonster(side == LBattleSide::ASide ? 1 : 2, unitId, {0, 0, 0},
                                                   side, 1, nullptr, 0));
        return ViewOf<UIMonsterObject>(*m_monsters.back());
    }

    static Engine::SkinnedMeshRenderer& BodyOf(const UIMonsterObject& view) {
        return *view.GetSkin()->GetComponent<Engine::SkinnedMeshRenderer>();
    }

    void Kill(LMonsterObject& monster) {
        const auto args = BattleEventArgs_DoDeath::New(m_holder);
        args->SetParam1(true);
        monster.SendEvent(ColdEventId::FightObj_DoDeath, args);
    }

    Engine::Material& m_material;
    std::vector<std::shared_ptr<LMonsterObject>> m_monsters;
};

TEST_F(UIMonsterObjectTest, MonstersOfOneSideShareOneTeamColouredCopyOfTheirMaterial) {
    StartFight();
    const LBattleSide own = m_holder.StageInfo().GetRoleSide();
    const LBattleSide other = own == LBattleSide::ASide ? LBattleSide::BSide : LBattleSide::ASide;
    const Engine::Material* first = BodyOf(Spawn(kTower, own)).sharedMaterials.front().Get();
    const Engine::Material* second = BodyOf(Spawn(kOther, own)).sharedMaterials.front().Get();
    const Engine::Material* enemy = BodyOf(Spawn(kTower, other)).sharedMaterials.front().Get();
    EXPECT_EQ(first, second);
    EXPECT_NE(first, &m_material);
    EXPECT_NE(enemy, first);
    EXPECT_EQ(first->GetColor(UIMonsterObject::kTeamColorName), UIMonsterObject::m_TeamColor[0]);
    EXPECT_EQ(enemy->GetColor(UIMonsterObject::kTeamColorName), UIMonsterObject::m_TeamColor[1]);
}

TEST_F(UIMonsterObjectTest, AnInvisibleEnemyGoesOutOfSightWhileAnOwnUnitTurnsHalfTransparent) {
    StartFight();
    const LBattleSide own = m_holder.StageInfo().GetRoleSide();
    const LBattleSide other = own == LBattleSide::ASide ? LBattleSide::BSide : LBattleSide::ASide;
    UIMonsterObject& enemy = Spawn(kOther, other);
    enemy.ShowSkin(false);
    ExpectNear(enemy.GetSkin()->GetTransform().LocalPosition(), Engine::Vector3(-1000));
    enemy.ShowSkin(true);
    ExpectNear(enemy.GetSkin()->GetTransform().LocalPosition(), {0, 0.25f, 0});

    UIMonsterObject& friendly = Spawn(kOther, own);
    const Engine::Material* coloured = BodyOf(friendly).sharedMaterials.front().Get();
    friendly.ShowSkin(false);
    const Engine::Material& seeThrough = *BodyOf(friendly).sharedMaterials.front();
    EXPECT_EQ(seeThrough.shader, "Transparent");
    EXPECT_FLOAT_EQ(seeThrough.GetColor(Engine::Material::kColor).a, 0.5f);
    ExpectNear(friendly.GetSkin()->GetTransform().LocalPosition(), {0, 0.25f, 0});
    friendly.ShowSkin(true);
    EXPECT_EQ(BodyOf(friendly).sharedMaterials.front().Get(), coloured);

    UIMonsterObject& tower = Spawn(kTower, other);
    tower.ShowSkin(false);
    ExpectNear(tower.GetSkin()->GetTransform().LocalPosition(), {0, 0.25f, 0});
}

TEST_F(UIMonsterObjectTest, TowersAndOtherUnitsShowTheirBarsWhenAsked) {
    StartFight();
    EXPECT_TRUE(Spawn(kTower, LBattleSide::BSide).CheckIsShowHpMp(true));
    EXPECT_FALSE(Spawn(kTower, LBattleSide::BSide).CheckIsShowHpMp(false));
    EXPECT_TRUE(Spawn(kOther, LBattleSide::BSide).CheckIsShowHpMp(true));
}

TEST_F(UIMonsterObjectTest, ATowerStandsInATallBoxAndFallsIntoItsRuinShakingTheCameraOnce) {
    StartFight();
    const auto shakes = Heard(ColdEventId::ShakeCamera);
    UIMonsterObject& tower = Spawn(kTower, LBattleSide::BSide);
    const Engine::SceneObject& model = *tower.sceneObject();
    const auto boxes = model.GetComponentsInChildren<Engine::BoxCollider>(true);
    ASSERT_THAT(boxes, SizeIs(1));
    ExpectNear(boxes[0]->size, {2, 6, 2});
    ExpectNear(boxes[0]->center, {0, 3, 0});

    Kill(*m_monsters.back());
    EXPECT_TRUE(model.GetTransform().Find("dead")->Owner().IsActiveSelf());
    EXPECT_FALSE(tower.GetSkin()->IsActiveSelf());
    ASSERT_THAT(*shakes, SizeIs(1));
    const IEvent& shake = *shakes->front();
    EXPECT_EQ(Unbox<int32_t>(shake.data()), 1);
    EXPECT_EQ(Unbox<int32_t>(shake.param1()), 15);
    EXPECT_EQ(Unbox<int32_t>(shake.param2()), 100);
    EXPECT_EQ(Unbox<int32_t>(shake.param3()), 5);
}

TEST_F(UIMonsterObjectTest, TheModelOfAUnitThatIsNeitherMonsterNorTowerGoesBackAtOnceAndOnlyOnce) {
    StartFight();
    UIMonsterObject& camp = Spawn(kOther, LBattleSide::BSide);
    const Handle<Engine::SceneObject> model = camp.sceneObject();
    Kill(*m_monsters.back());
    EXPECT_TRUE(camp.IsDestroyed());
    EXPECT_FALSE(model->IsActiveInHierarchy());

    // The next unit takes the same model; the first one's death and sinking times pass without it.
    UIMonsterObject& next = Spawn(kOther, LBattleSide::BSide);
    ASSERT_EQ(next.sceneObject(), model);
    StepFrames(90);
    EXPECT_TRUE(model->IsActiveInHierarchy());
}

}  // namespace
}  // namespace Zorlo::Testing
