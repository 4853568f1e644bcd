/*
 * Tests how the views of monsters, towers, camps and a further unit type look and behave when
 * coloured, hidden, hit and killed. The fixture changes the unit tables, adds effect templates and
 * pools model originals before a test starts its fight. Each test then spawns logic units, works
 * on the view that the client field made for them, and reads the result from the model's scene
 * nodes, its materials or the events heard on the battle's hub. Spawned units stay in one shared
 * list whose last entry is the newest, so a test that kills must do so before it spawns again.
 */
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
#include "support/TemplateAssets.h"

namespace Zorlo::Testing {
namespace {

using ::testing::IsEmpty;
using ::testing::SizeIs;

/// Comes before the battle, which then makes an asset manager that loads the templates the test adds.
struct TemplateAssetsPlug {
    // Base classes are constructed in the order they are listed, so this runs before
    // ArmyViewTest's constructor. Listed second, it would set the factory only after the battle
    // had been built.
    TemplateAssetsPlug() {
        ProcessWide<BattleAssets>().make = [] { return std::make_unique<TemplateAssets>(); };
    }
};

// Towers and the other monster objects wear "beast": a collider, a body "skin" drawn with one material, and
// a ruin "dead" that waits hidden. Monsters and camps are born in the effect "effect_xiaobingcall", and a
// hit monster shows "blood", both templates of the test's asset manager.

class UIMonsterObjectTest : private TemplateAssetsPlug, public ArmyViewTest {
protected:
    // Row 303 is a UtHeroMirror: the case of a unit that is neither monster, camp nor tower.
    static constexpr int32_t kOther = 303;
    static constexpr int32_t kCamp = 304;

    // The material is made in the initializer list because the body already hands it to each
    // Beast(). Rows 303 and 304 are written out with their type, size and mass, while 301 and 302
    // get just the fields that these tests need.
    UIMonsterObjectTest() : m_material(Engine::Object::Create<Engine::Material>()) {
        ChangeRows(R"(
            CfgUnitList { Id: 301 ModelName: "beast" DeathAnimTime: 0.5 BodyFlowTime: 0.5 }
            CfgUnitList { Id: 302 ModelName: "beast" }
            CfgUnitList { Id: 303 Name: 303 UnitType: UtHeroMirror ModelName: "beast" ModelScale: 100 Mass: 10
                          Radius: 50 MoveSpeed: 0 Deployment: 1 DeathAnimTime: 0.5 BodyFlowTime: 0.5 }
            CfgUnitList { Id: 304 Name: 304 UnitType: UtCamp ModelName: "beast" ModelScale: 100 Mass: 10
                          Radius: 50 MoveSpeed: 0 Deployment: 1 DeathAnimTime: 0.5 BodyFlowTime: 0.5 }
            CfgUnitAttachesList { UnitId: 301 AttachId: AttachBeHit X: 0 Y: 150 Z: 20 }
        )");
        // The birth effect of monsters and camps, and a hit effect, as the bundles would hold them.
        Templates().Add("effect_xiaobingcall.prefab",
                        Engine::SceneObject::Create("birth", Engine::SceneObject::Home::Outside));
        Templates().Add("blood", Engine::SceneObject::Create("blood", Engine::SceneObject::Home::Outside));
        // A tower's model is named for its side.
        for (const LBattleSide side : {LBattleSide::ASide, LBattleSide::BSide}) {
            // A pool's key is built from side, unit type and model name, so each combination needs
            // an original of its own: three types on two sides give six here, and the two tower
            // names on two sides give four more.
            for (const Config::ECUnitType unitType :
                 {Config::UtHeroMirror, Config::UtMonster, Config::UtCamp})
                Pool(BattleObjectExt::GetCacheUnitTemplate(ViewHolder(), side, unitType, "beast"), Beast());
            // Both names are pooled for both sides, so a tower finds a model whichever of the two
            // its view asks for.
            for (const char* tower : {"beast_blue", "beast_red"})
                Pool(BattleObjectExt::GetCacheUnitTemplate(ViewHolder(), side, Config::UtTower, tower),
                     Beast());
        }
    }

    // Builds a fresh original on each call, but all of them carry the same material object. That
    // is what lets a test tell a shared coloured copy from separate ones by comparing pointers.
    Engine::SceneObject& Beast() {
        Engine::SceneObject& beast = Engine::SceneObject::Create("beast", Engine::SceneObject::Home::Outside);
        beast.AddComponent<Engine::Animator>();
        beast.AddComponent<Engine::BoxCollider>();
        Engine::SceneObject& skin = Engine::SceneObject::Create("skin");
        skin.GetTransform().SetParent(beast.GetTransform(), Engine::Transform::Keep::LocalPlacement);
        // The height of 0.25 is deliberately checkable: a skin put back at its old place differs
        // from one merely reset to zero.
        skin.GetTransform().SetLocalPosition({0, 0.25f, 0});
        skin.AddComponent<Engine::SkinnedMeshRenderer>().sharedMaterials.emplace_back(m_material);
        Engine::SceneObject& ruin = Engine::SceneObject::Create("dead");
        ruin.GetTransform().SetParent(beast.GetTransform(), Engine::Transform::Keep::LocalPlacement);
        // Starts inactive, so finding it active later proves that the tower's death switched it
        // on.
        ruin.SetActive(false);
        return beast;
    }

    // Creates the logic unit and returns the view that the field made for it. ViewOf throws if
    // that view is not a UIMonsterObject, so a wrong view type ends the test here rather than in a
    // later check.
    UIMonsterObject& Spawn(int32_t unitId, LBattleSide side) {
        m_monsters.push_back(Field().CreateMonster(side == LBattleSide::ASide ? 1 : 2, unitId, {0, 0, 0},
                                                   side, 1, nullptr, 0));
        return ViewOf<UIMonsterObject>(*m_monsters.back());
    }

    // The cast to a reference throws if the running manager is not the one that
    // TemplateAssetsPlug's factory makes.
    static TemplateAssets& Templates() { return dynamic_cast<TemplateAssets&>(ABMgr::instance()); }

    /// The node's children; a copy that is on its way out has lost its name, so they are told apart by
    /// handle.
    static std::vector<Handle<Engine::SceneObject>> ChildrenOf(const Engine::Transform& node) {
        std::vector<Handle<Engine::SceneObject>> children;
        for (size_t i = 0; i < node.ChildCount(); ++i)
            children.emplace_back(node.Child(i).Owner());
        return children;
    }

    // Fetches the renderer anew on each call, so a material read through it is the one worn at
    // that moment. The skin must have a SkinnedMeshRenderer, as Beast() gives it.
    static Engine::SkinnedMeshRenderer& BodyOf(const UIMonsterObject& view) {
        return *view.GetSkin()->GetComponent<Engine::SkinnedMeshRenderer>();
    }

    // Sends the death event straight to the unit, with no damage or attacker involved. Callers
    // pass the last entry of m_monsters, which is the unit spawned most recently.
    void Kill(LMonsterObject& monster) {
        const auto args = BattleEventArgs_DoDeath::New(m_holder);
        args->SetParam1(true);
        monster.SendEvent(ColdEventId::FightObj_DoDeath, args);
    }

    // The uncoloured material of the originals, kept as the one that a spawned unit must not wear
    // itself.
    Engine::Material& m_material;
    // Shares ownership of the spawned logic units for the whole test, since Spawn returns just the
    // view.
    std::vector<std::shared_ptr<LMonsterObject>> m_monsters;
};

TEST_F(UIMonsterObjectTest, MonstersOfOneSideShareOneTeamColouredCopyOfTheirMaterial) {
    StartFight();
    // The local side is read from the stage instead of assumed, because the colour depends on own
    // or enemy and not on side A or B.
    const LBattleSide own = m_holder.StageInfo().GetRoleSide();
    const LBattleSide other = own == LBattleSide::ASide ? LBattleSide::BSide : LBattleSide::ASide;
    const Engine::Material* first = BodyOf(Spawn(kTower, own)).sharedMaterials.front().Get();
    const Engine::Material* second = BodyOf(Spawn(kOther, own)).sharedMaterials.front().Get();
    const Engine::Material* enemy = BodyOf(Spawn(kTower, other)).sharedMaterials.front().Get();
    // These are pointer comparisons. Two units of different types on one side must wear the very
    // same copy, as equal colours on separate copies would not be sharing.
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
    // Remembered before the unit is hidden, so that the last check can demand this same material
    // back and not just one that looks like it.
    const Engine::Material* coloured = BodyOf(friendly).sharedMaterials.front().Get();
    friendly.ShowSkin(false);
    const Engine::Material& seeThrough = *BodyOf(friendly).sharedMaterials.front();
    EXPECT_EQ(seeThrough.shader, "Transparent");
    EXPECT_FLOAT_EQ(seeThrough.GetColor(Engine::Material::kColor).a, 0.5f);
    ExpectNear(friendly.GetSkin()->GetTransform().LocalPosition(), {0, 0.25f, 0});
    friendly.ShowSkin(true);
    EXPECT_EQ(BodyOf(friendly).sharedMaterials.front().Get(), coloured);

    // An enemy tower is the exception: the same call that moves the other enemy's skin away leaves
    // the tower's in place.
    UIMonsterObject& tower = Spawn(kTower, other);
    tower.ShowSkin(false);
    ExpectNear(tower.GetSkin()->GetTransform().LocalPosition(), {0, 0.25f, 0});
}

TEST_F(UIMonsterObjectTest, TowersAndOtherUnitsShowTheirBarsWhenAsked) {
    StartFight();
    // For a tower the answer follows the argument. Monsters and camps, tested further down, answer
    // false to both values while unhurt.
    EXPECT_TRUE(Spawn(kTower, LBattleSide::BSide).CheckIsShowHpMp(true));
    EXPECT_FALSE(Spawn(kTower, LBattleSide::BSide).CheckIsShowHpMp(false));
    EXPECT_TRUE(Spawn(kOther, LBattleSide::BSide).CheckIsShowHpMp(true));
}

TEST_F(UIMonsterObjectTest, ATowerStandsInATallBoxAndFallsIntoItsRuinShakingTheCameraOnce) {
    StartFight();
    // Listening has to begin before the death, because Heard collects only what is sent after it
    // is called.
    const auto shakes = Heard(ColdEventId::ShakeCamera);
    UIMonsterObject& tower = Spawn(kTower, LBattleSide::BSide);
    const Engine::SceneObject& model = *tower.sceneObject();
    // The single collider is the one that Beast() put on the model, now resized. Its centre at
    // height 3 is half of its height of 6, so the box stands on the model's origin: 3 - 6 / 2 = 0.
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
    for (const int32_t unitId : {kOther, kCamp}) {
        UIMonsterObject& camp = Spawn(unitId, LBattleSide::BSide);
        // The handle is taken before the death, so the model can still be checked once the view
        // has given it up.
        const Handle<Engine::SceneObject> model = camp.sceneObject();
        Kill(*m_monsters.back());
        EXPECT_TRUE(camp.IsDestroyed()) << unitId;
        EXPECT_FALSE(model->IsActiveInHierarchy()) << unitId;

        // The next unit takes the same model; the first one's death and sinking times pass without it.
        UIMonsterObject& next = Spawn(unitId, LBattleSide::BSide);
        // Without this the check below would prove nothing: it must be the first unit's model that
        // the second one wears. A late second return by the first unit would then take it from its
        // new wearer.
        ASSERT_EQ(next.sceneObject(), model) << unitId;
        // At 60 frames a second this is 1.5 s, longer than the 0.5 + 0.5 of the death and sinking
        // times in rows 303 and 304.
        StepFrames(90);
        EXPECT_TRUE(model->IsActiveInHierarchy()) << unitId;
    }
}

TEST_F(UIMonsterObjectTest, MonstersAndCampsArriveInTheirBirthEffectAndHideTheirBarsWhileUnhurt) {
    StartFight();
    for (const int32_t unitId : {kMonster, kCamp}) {
        // The skin's one child is the birth effect, which therefore hangs on the body and not on
        // the model's root.
        UIMonsterObject& view = Spawn(unitId, LBattleSide::BSide);
        // The body of "beast" has no children of its own.
        EXPECT_THAT(ChildrenOf(view.GetSkin()->GetTransform()), SizeIs(1)) << unitId;
        EXPECT_FALSE(view.CheckIsShowHpMp(true)) << unitId;
        EXPECT_FALSE(view.CheckIsShowHpMp(false)) << unitId;
    }
    // Other unit types are not born in it.
    EXPECT_THAT(ChildrenOf(Spawn(kOther, LBattleSide::BSide).GetSkin()->GetTransform()), IsEmpty());
}

TEST_F(UIMonsterObjectTest, AHitMonsterShowsItsEffectAtItsHitPointForTwoSeconds) {
    StartFight();
    UIMonsterObject& monster = Spawn(kMonster, LBattleSide::BSide);
    const Engine::Transform& model = monster.sceneObject()->GetTransform();
    const auto before = ChildrenOf(model);
    monster.PlayBehurtEffect("");
    EXPECT_EQ(ChildrenOf(model), before);
    monster.PlayBehurtEffect("blood");
    const auto after = ChildrenOf(model);
    // An assertion, because back() on the next line needs the list to hold the new child, which is
    // appended last.
    ASSERT_THAT(after, SizeIs(before.size() + 1));
    // Held as a handle and not as a reference, since the effect is destroyed before the test ends
    // and a handle then tests false.
    const Handle<Engine::SceneObject> effect = after.back();
    EXPECT_TRUE(effect->IsActiveSelf());
    // The hit point of unit 301 is 150 cm up and 20 cm ahead.
    ExpectNear(effect->GetTransform().LocalPosition(), {0, 1.5f, 0.2f});
    ExpectNear(effect->GetTransform().LocalScale(), Engine::Vector3(1));
    StepFrames(114);  // 1.9 s
    EXPECT_TRUE(effect);
    StepFrames(12);  // 2.1 s
    EXPECT_FALSE(effect);
}

TEST_F(UIMonsterObjectTest, OnlyATowerOfTheLocalSideReportsItsHits) {
    StartFight();
    const LBattleSide own = m_holder.StageInfo().GetRoleSide();
    const LBattleSide other = own == LBattleSide::ASide ? LBattleSide::BSide : LBattleSide::ASide;
    const auto reported = Heard(ColdEventId::ShowBeAttackEffect);
    // An enemy tower is hit first, so the single report counted below can come only from the local
    // side's tower.
    Spawn(kTower, other).PlayBehurtEffect("blood");
    EXPECT_THAT(*reported, IsEmpty());
    UIMonsterObject& tower = Spawn(kTower, own);
    const auto before = ChildrenOf(tower.sceneObject()->GetTransform());
    tower.PlayBehurtEffect("blood");
    EXPECT_THAT(*reported, SizeIs(1));
    // The report takes the place of the effect: unlike a hit monster, the tower's model gains no
    // child.
    EXPECT_EQ(ChildrenOf(tower.sceneObject()->GetTransform()), before);
}

TEST_F(UIMonsterObjectTest, ADeadMonsterKeepsItsModelForItsDyingSequence) {
    StartFight();
    UIMonsterObject& monster = Spawn(kMonster, LBattleSide::BSide);
    const Handle<Engine::SceneObject> model = monster.sceneObject();
    Kill(*m_monsters.back());
    // No frames are stepped after the death, so this is the state right after the event. The unit
    // counts as dead but its view is not destroyed, whereas a camp's view is destroyed at this
    // same point.
    EXPECT_TRUE(monster.IsDeath());
    EXPECT_FALSE(monster.IsDestroyed());
    EXPECT_EQ(monster.sceneObject(), model);
    EXPECT_TRUE(model->IsActiveInHierarchy());
}

}  // namespace
}  // namespace Zorlo::Testing
