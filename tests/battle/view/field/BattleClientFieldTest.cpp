/*
 * Checks how the client's battle field keeps views of the logic's units and armies. Deploying and
 * sending events make the field add, replace or remove views, and the tests then look them up by
 * object key or through the army lists of each side. Those lists are shared state: a query that
 * sorts them leaves its order behind for later ones. Other tests pause and resume views around a
 * solo, act on scene objects by name, and tint the units a skill would reach. Most start with
 * DeployQuietly, which also empties the error log so that later checks see just their own
 * messages.
 */
#include "battle/flow/events/FieldEvents.h"
#include "battle/flow/parts/HolderParts.h"
#include "battle/flow/records/StageInfo.h"
#include "battle/flow/solo/SoloMgr.h"
#include "battle/units/objects/ILSpecSoldierObject.h"
#include "battle/units/objects/LObjectType.h"
#include "battle/view/army/UIArmyObject.h"
#include "battle/view/field/BattleClientField.h"
#include "battle/view/field/UIHolder.h"
#include "battle/view/model/BeCoveredShine.h"
#include "battle/view/objects/UIFightObject.h"
#include "battle/view/objects/ViewObjectFixture.h"
#include "config/proto/BattleEnums.pb.h"
#include "config/proto/Skills.pb.h"
#include "engine/base/ProcessWide.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderers.h"
#include "engine/graphics/Texture.h"
#include "script/values/ScriptReferent.h"
#include "support/TemplateAssets.h"

namespace Zorlo {
namespace {

using namespace testing;
using Testing::kArcher;
using Testing::kCavalry;
using Testing::kInfantry;

class BattleClientFieldTest : public Testing::ViewObjectTest {
protected:
    BattleClientFieldTest() {
        // What the soldier crowds read: speeds, pauses and attack rhythms.
        ChangeRows(
            "CfgBattleSysParamsList { Id: 29 ValueInt: 0 } CfgBattleSysParamsList { Id: 36 ValueInt: 0 }"
            "CfgBattleSysParamsList { Id: 38 ValueInt: 0 } CfgBattleSysParamsList { Id: 39 ValueInt: 0 }"
            "CfgBattleSysParamsList { Id: 57 ValueInt: 0 } CfgBattleSysParamsList { Id: 58 ValueInt: 0 }"
            "CfgBattleSysParamsList { Id: 59 ValueInt: 0 } CfgBattleSysParamsList { Id: 75 ValueInt: 0 }");
    }

    /// The test's scene has no birth line, and the test's interface no windows.
    bool DeployQuietly() {
        // TakeErrors empties the log, so tests can afterwards match their errors exactly. Each
        // also accepts an empty list, but an error of any other kind fails here.
        const bool deployed = Deploy();
        EXPECT_THAT(m_log.TakeErrors(), Each(AnyOf(HasSubstr("chushengdian"), HasSubstr("OpenWindow"))));
        return deployed;
    }

    // The weights come back in list order, so a matcher such as ElementsAre checks the sorting
    // too.
    static std::vector<int32_t> WeightsOf(const BattleClientField::ArmyList& armies) {
        std::vector<int32_t> weights;
        for (const auto& army : armies)
            weights.push_back(army->AttackWeight);
        return weights;
    }

    void Kill(LArmyObject& army) {
        // Death goes through the army's own event, as the tests need an army that stops counting
        // as alive without being taken out of the battle by hand.
        army.SendEvent(ColdEventId::FightObj_DoDeath,
                       std::make_shared<GameEventArgs>(ColdEventId::FightObj_DoDeath));
    }
};

TEST_F(BattleClientFieldTest, EveryDeployedUnitAndArmyGetsItsViewAndTheInterfaceHearsOfTheUnits) {
    // Side B lines up the archers first, so the ascending order expected below cannot come from
    // the order of arrival.
    LineUp({kInfantry}, {kArcher, kInfantry});
    ASSERT_TRUE(DeployQuietly());

    for (const LHeroObject* hero : {&HeroA(), &HeroB(0), &HeroB(1)}) {
        const std::shared_ptr<UIFightObject> view = ClientField().GetFightObject(hero->GetObjectKey());
        ASSERT_TRUE(view);
        EXPECT_EQ(view->GetObjectType(), LObjectType::TYPE_HERO);
        EXPECT_EQ(ClientField().GetObjectByKey(hero->GetObjectKey()), view);
    }
    EXPECT_EQ(ClientField().ArmyASideObjs().size(), 1u);
    // Ascending by attack weight, whatever the order of arrival: infantry 1, archers 3.
    EXPECT_THAT(WeightsOf(ClientField().ArmyBSideObjs()), ElementsAre(1, 3));
}

TEST_F(BattleClientFieldTest, AUnitAnnouncedAgainGetsANewViewAndTheInterfaceHearsOfIt) {
    ASSERT_TRUE(DeployQuietly());
    // Listening starts after the deployment, so the units announced there are not counted and
    // exactly one announcement is expected.
    const auto heard = Heard(ColdEventId::BattleClient_ObjAdd);
    const int32_t key = HeroB().GetObjectKey();
    // Holding the old view keeps its memory in use, so the new view cannot get the same address
    // and the comparison below is sound.
    const std::shared_ptr<UIFightObject> first = ClientField().GetFightObject(key);

    auto added = BattleEventArgs_AddSceneObject::Take(m_root.LogicHolder());
    added->m_shadowObject = Shared(HeroB());
    m_root.SendEvent(ColdEventId::Battle_AddSceneObj, added);
    EXPECT_THAT(m_log.TakeErrors(),
                ElementsAre(HasSubstr("object already exist in battle scene:" + std::to_string(key))));
    EXPECT_NE(ClientField().GetFightObject(key), first);
    // The arguments no longer hold the unit once the event has been sent, so a sender must not
    // read it back from them.
    EXPECT_FALSE(added->m_shadowObject);

    ASSERT_EQ(heard->size(), 1u);
    // A cast to a reference throws std::bad_cast on a wrong event type, so the checks below never
    // read through a null pointer.
    const auto& announced = dynamic_cast<const BattleEventArgs_ClientAddObj&>(*heard->front());
    EXPECT_EQ(announced.m_objectKey, key);
    EXPECT_EQ(announced.m_unitId, HeroB().GetUnitId());
    EXPECT_EQ(announced.m_battleSide, LBattleSide::BSide);
    EXPECT_EQ(announced.m_position, HeroB().GetPosition());
}

TEST_F(BattleClientFieldTest, FrontQueriesSortTheSharedListsByTheirHeroesDepth) {
    LineUp({kInfantry}, {kInfantry, kCavalry, kArcher});
    ASSERT_TRUE(DeployQuietly());
    HeroB(0).SetPosition({0, 0, 500});
    HeroB(1).SetPosition({0, 0, 300});
    HeroB(2).SetPosition({0, 0, 900});
    // This army has the lowest z, 300. Killing it shows that the dead are passed over: the front
    // is then the one at 500, not this one.
    Kill(ArmyB(1));
    // Zero stands for no army, so a failed lookup shows up as a wrong key instead of a crash on a
    // null pointer.
    const auto keyOf = [](const std::shared_ptr<UIArmyObject>& army) {
        return army ? army->GetHeroObjKey() : 0;
    };

    // Side A's front is the lowest z of side B's armies that still live.
    EXPECT_EQ(keyOf(ClientField().GetOpponentArmyObjByFrontOrLast(LBattleSide::ASide, true)),
              HeroB(0).GetObjectKey());
    EXPECT_EQ(keyOf(ClientField().GetOpponentArmyObjByFrontOrLast(LBattleSide::ASide, false)),
              HeroB(2).GetObjectKey());
    // The last sort stands, and a query that does not sort sees it.
    EXPECT_EQ(keyOf(ClientField().ArmyBSideObjs().front()), HeroB(2).GetObjectKey());
    EXPECT_EQ(keyOf(ClientField().GetArmyObjByArmyType(LBattleSide::ASide, Config::ArmyInfantry)),
              HeroB(2).GetObjectKey());

    // Side B's own front is its lowest z too, toward side A.
    EXPECT_EQ(keyOf(ClientField().GetFrontArmyObjByFrontOrLast(LBattleSide::BSide, true)),
              HeroB(0).GetObjectKey());
    EXPECT_EQ(ClientField().GetFrontHeroSceneObject(LBattleSide::BSide)->GetObjectKey(),
              HeroB(0).GetObjectKey());
    // For side None the answer comes from side B's list. Asking for the last puts the unit at 900
    // at the head again, which the next check relies on.
    EXPECT_EQ(keyOf(ClientField().GetFrontArmyObjByFrontOrLast(LBattleSide::None, false)),
              HeroB(2).GetObjectKey());
    // The answer is the unit at 900 that the query before left at the head, not the one at 500.
    // Keep these two checks in this order.
    EXPECT_EQ(ClientField().GetFrontOppoHeroSceneObject(LBattleSide::ASide),
              ClientField().GetObjectByKey(HeroB(2).GetObjectKey())->sceneObject());

    // The own list, not the opponent's.
    EXPECT_EQ(keyOf(ClientField().GetArmyObjByObjKey(HeroA().GetObjectKey(), LBattleSide::ASide)),
              HeroA().GetObjectKey());
    // The key alone is not enough: the side must be the army's own. The next check shows that a
    // dead army is not found even on its own side.
    EXPECT_FALSE(ClientField().GetArmyObjByObjKey(HeroB(0).GetObjectKey(), LBattleSide::ASide));
    EXPECT_FALSE(ClientField().GetArmyObjByObjKey(HeroB(1).GetObjectKey(), LBattleSide::BSide));

    // By now one of the three is already dead and gets its death event a second time. With nobody
    // alive the queries give back nulls, which callers must expect.
    for (size_t i = 0; i < 3; ++i)
        Kill(ArmyB(i));
    EXPECT_FALSE(ClientField().GetOpponentArmyObjByFrontOrLast(LBattleSide::ASide, true));
    EXPECT_FALSE(ClientField().GetFrontOppoHeroSceneObject(LBattleSide::ASide));
}

TEST_F(BattleClientFieldTest, ARemovedObjectsViewIsDestroyedAndForgotten) {
    ASSERT_TRUE(DeployQuietly());
    const int32_t key = HeroB().GetObjectKey();
    // The test's own pointer keeps the view alive after the field lets go of it, so its destroyed
    // state can still be asked.
    const std::shared_ptr<UIFightObject> view = ClientField().GetFightObject(key);
    ASSERT_TRUE(view);

    auto removal = BattleEventArgs_RemoveObject::Take(m_root.LogicHolder());
    removal->m_objectKey = key;
    m_root.SendEvent(ColdEventId::Battle_RemoveObject, removal);
    EXPECT_TRUE(view->IsDestroyed());
    EXPECT_FALSE(ClientField().GetObjectByKey(key));

    // An unknown key changes nothing.
    const int32_t views = ClientField().FightObjects().Count();
    auto unknown = BattleEventArgs_RemoveObject::Take(m_root.LogicHolder());
    // The key was removed just above, so it is unknown by now. The count is taken before this
    // second removal to show that it takes no other view along.
    unknown->m_objectKey = key;
    m_root.SendEvent(ColdEventId::Battle_RemoveObject, unknown);
    EXPECT_EQ(ClientField().FightObjects().Count(), views);
}

TEST_F(BattleClientFieldTest, AnObjectWithoutAViewClassIsLoggedAndNotRegistered) {
    ASSERT_TRUE(DeployQuietly());
    // Both registries are added up, so a view put into either one would change the sum.
    const int32_t views = ClientField().FightObjects().Count() + ClientField().ParticleObjects().Count();
    auto added = BattleEventArgs_AddSceneObject::Take(m_root.LogicHolder());
    const auto soldiers = ArmyA().GetSpecSoldierList();
    // The check is fatal because calling front() on an empty list is undefined behaviour.
    ASSERT_FALSE(soldiers.empty());
    added->m_shadowObject = soldiers.front();
    m_root.SendEvent(ColdEventId::Battle_AddSceneObj, added);
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("undefined object type")));
    EXPECT_EQ(ClientField().FightObjects().Count() + ClientField().ParticleObjects().Count(), views);
}

TEST_F(BattleClientFieldTest, TheEndOfTheBattleEmptiesTheFieldOnce) {
    ASSERT_TRUE(DeployQuietly());
    const std::shared_ptr<UIFightObject> view = ClientField().GetFightObject(HeroA().GetObjectKey());
    const std::shared_ptr<UIArmyObject> army = ClientField().ArmyASideObjs().front();
    ClientField().DoEnd();
    EXPECT_TRUE(view->IsDestroyed());
    EXPECT_TRUE(ClientField().FightObjects().IsEmpty() && ClientField().ArmyASideObjs().empty());
    EXPECT_FALSE(ClientField().IsBattleStart());

    // Nothing listens any more, and a second end finds nothing to do.
    auto added = BattleEventArgs_AddSceneObject::Take(m_root.LogicHolder());
    added->m_shadowObject = Shared(HeroA());
    // The field would build a view for this hero if it were still listening, so the empty registry
    // below shows that DoEnd also ended its subscriptions.
    m_root.SendEvent(ColdEventId::Battle_AddSceneObj, added);
    ClientField().DoEnd();
    EXPECT_TRUE(ClientField().FightObjects().IsEmpty());
}

TEST_F(BattleClientFieldTest, ArmiesRunOnlyBetweenTheStartAndTheEndOfTheFight) {
    ASSERT_TRUE(DeployQuietly());
    EXPECT_FALSE(ClientField().IsBattleStart());
    // Deploying alone does not start the fight; these frames carry the battle past its start.
    // Whatever they log is dropped next, as it is not the subject here.
    RunFrames(10);
    m_log.TakeErrors();
    EXPECT_TRUE(ClientField().IsBattleStart());
    m_root.SendEvent(ColdEventId::Battle_end, BattleEventArgs_BattleEnd::Take(m_root.LogicHolder()));
    EXPECT_FALSE(ClientField().IsBattleStart());
}

TEST_F(BattleClientFieldTest, ASoloWithoutAMaskKeepsTheOthersPausedAndItsEndResumesTheBattle) {
    ASSERT_TRUE(DeployQuietly());
    ClientField().OnSoloBegin();
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("Mask SpriteRenderer is null !")));
    // The solo is begun directly on the field, not through the solo manager, so the test pauses
    // the battle by hand to give OnSoloEnd something to resume.
    m_root.Pause();
    ClientField().OnSoloEnd();
    EXPECT_FALSE(m_root.InPausing());
}

TEST_F(BattleClientFieldTest, TriggersRemoveNamedSceneObjectsAndStartTheirAnimation) {
    ASSERT_TRUE(DeployQuietly());
    // A handle, unlike a reference, can still be tested after the object is gone: it then turns
    // false.
    const Handle<Engine::SceneObject> gate = Engine::SceneObject::Create("gate");
    Engine::SceneObject& flag = Engine::SceneObject::Create("flag");
    auto& animator = flag.AddComponent<Engine::Animator>();
    // The animator is switched off first, so finding it enabled later can be put down to the
    // trigger.
    animator.SetEnabled(false);

    const auto trigger = [this](int32_t action, std::string name) {
        auto args = BattleEventArgs_OnTriggerAction::Take(m_root.LogicHolder());
        args->m_actType = action;
        args->m_actName = std::move(name);
        m_root.SendEvent(ColdEventId::Battle_ActionOnTrigger, args);
    };
    trigger(7, "flag");
    EXPECT_TRUE(animator.IsEnabled());
    trigger(2, "gate");
    // The removal takes effect with the frame, so the handle is checked only after a step.
    StepFrames();
    EXPECT_FALSE(gate);
    // Neither a name that no object bears nor an action other than the two above may break
    // anything; getting through both calls is the whole check.
    trigger(2, "nothing");
    trigger(4, "flag");
}

TEST_F(BattleClientFieldTest, DuringASoloOnlyItsOwnViewsResume) {
    ASSERT_TRUE(DeployQuietly());
    const auto speedOf = [this](const LHeroObject& hero) {
        return ViewOf(hero).sceneObject()->GetComponentInChildren<Engine::Animator>()->speed;
    };
    TimeAxis axis = TimeAxis::StrictAxis;
    const int32_t solo = m_root.SoloMgr().TryStartSolo(Shared(HeroA()), 3000, axis);
    // The scene has no mask for the solo.
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("Mask SpriteRenderer is null !")));
    EXPECT_EQ(speedOf(HeroB()), 0);

    ClientField().Pause(false);
    // A resume of the whole field must not undo the solo: the hero who performs it moves again,
    // while the other side stays at speed 0 until the solo stops.
    ClientField().Resume(true);
    EXPECT_GT(speedOf(HeroA()), 0);
    EXPECT_EQ(speedOf(HeroB()), 0);

    m_root.SoloMgr().TryStopSolo(solo);
    EXPECT_GT(speedOf(HeroB()), 0);
}

// The scene's veil hangs before the camera; a solo lifts it over the field, and its end takes it down again.
TEST_F(BattleClientFieldTest, ASoloLiftsTheMaskOverTheFrozenOthersAndItsEndTakesItDown) {
    Engine::SceneObject& eye = Engine::SceneObject::Create("Eye");
    // The camera and the mask are set up before the deployment and the camera's initialisation, so
    // that both are there to be found.
    eye.SetTag(std::string(Engine::kMainCameraTag));
    eye.AddComponent<Engine::Camera>();
    Engine::SceneObject& sceneRoot = Engine::SceneObject::Create("SceneRoot");
    Engine::SceneObject& mask = Engine::SceneObject::Create("BattleMask");
    mask.GetTransform().SetParent(sceneRoot.GetTransform());
    mask.AddComponent<Engine::SpriteRenderer>();
    ASSERT_TRUE(DeployQuietly());
    ClientField().InitBattleSceneCamera(LBattleSide::ASide);
    // The test has no bundles for the camera's post-processing profile.
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("no bundles to load from")));
    // The mask was created active, so the setup has hidden it. Without this check, finding it
    // active during the solo would prove nothing.
    ASSERT_FALSE(mask.IsActiveSelf());
    const auto speedOf = [this](const LHeroObject& hero) {
        return ViewOf(hero).sceneObject()->GetComponentInChildren<Engine::Animator>()->speed;
    };

    TimeAxis axis = TimeAxis::StrictAxis;
    const int32_t solo = m_root.SoloMgr().TryStartSolo(Shared(HeroA()), 3000, axis);
    EXPECT_TRUE(mask.IsActiveSelf());
    EXPECT_EQ(speedOf(HeroB()), 0);
    // The test's tables name no big-skill effect.
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("EffectId is not exist !!! ID:0")));

    // No frame has run since the start, so the solo's 3000 have not passed and this call is what
    // ends it.
    m_root.SoloMgr().TryStopSolo(solo);
    EXPECT_FALSE(mask.IsActiveSelf());
    EXPECT_GT(speedOf(HeroB()), 0);
    EXPECT_FALSE(m_root.InPausing());
}

constexpr Engine::Color kRed{1, 0, 0, 1};
constexpr Engine::Color kGreen{0, 1, 0, 1};

/// Comes before the battle, whose fixture installs the asset manager: it serves the two tints of the covered
/// units from memory.
struct TintAssetsPlug {
    TintAssetsPlug() {
        // This stores a factory and makes nothing yet. CoverShineTest names this struct as its
        // first base, and C++ constructs bases in the order they are declared, so the factory is
        // in place before the fixture's constructor runs. Swapping the bases would break that.
        ProcessWide<Testing::BattleAssets>().make = [] {
            auto assets = std::make_unique<Testing::TemplateAssets>();
            for (const auto& [path, color] :
                 {std::pair{BeCoveredShine::kRedPath, kRed}, std::pair{BeCoveredShine::kGreenPath, kGreen}}) {
                Engine::Material& tint = Engine::Object::Create<Engine::Material>();
                tint.SetColor(Engine::Material::kTintColor, color);
                assets->Add(std::string(path), tint);
            }
            return assets;
        };
    }
};

/// One hero of each side, whose skin is drawn with a textured material.
class CoverShineTest : private TintAssetsPlug, public BattleClientFieldTest {
protected:
    void SetUp() override {
        // Deploying here rather than in a constructor allows a fatal ASSERT, which ends the test
        // at once instead of letting it go on without heroes.
        ASSERT_TRUE(DeployQuietly());
        ASSERT_EQ(ViewHolder().StageInfo().GetRoleSide(), LBattleSide::ASide);
        // Both heroes share this one material. Colouring it directly would tint both of them, so a
        // tint has to be drawn with another material.
        m_coat = Engine::Object::Create<Engine::Material>();
        m_coat->SetTexture(Engine::Material::kMainTexture, Engine::Object::Create<Engine::Texture>());
        for (const LHeroObject* hero : {&HeroA(), &HeroB()}) {
            const Handle<Engine::Transform> skin = ViewOf(*hero).sceneObject()->GetTransform().Find("skin");
            ASSERT_TRUE(skin);
            // The renderer gets exactly one material, which DrawnOf reads at index 0. It has to be
            // there before the first refresh sets the tint up.
            skin->Owner().AddComponent<Engine::MeshRenderer>().sharedMaterials = {m_coat};
        }
    }

    /// A circle that reaches every unit from where it is aimed.
    static Config::CfgBattleSkill Skill(int32_t camp, int32_t effect) {
        constexpr int32_t kCircle = 3;
        Config::CfgBattleSkill skill;
        skill.set_skillcamp(camp);
        skill.set_effecttype(effect);
        skill.set_incidencetype(kCircle);
        // Skill radii are in centimetres, so this is 10 km, while positions such as kFarAway are
        // in metres.
        skill.set_radius(1'000'000);
        return skill;
    }

    // The handle is empty until a refresh has given the unit its tint component.
    Handle<BeCoveredShine> ShineOf(const LHeroObject& hero) const {
        return ViewOf(hero).sceneObject()->GetComponent<BeCoveredShine>();
    }
    Handle<Engine::Material> DrawnOf(const LHeroObject& hero) const {
        return ViewOf(hero).sceneObject()->GetComponentInChildren<Engine::MeshRenderer>()->sharedMaterials.at(
            0);
    }
    /// The tint over the coat's texture, or the coat itself for none.
    void ExpectDrawn(const LHeroObject& hero, std::optional<Engine::Color> tint) const {
        const Handle<Engine::Material> drawn = DrawnOf(hero);
        // A fatal check in a helper leaves only the helper, so the calling test goes on; here it
        // guards the reads of the material below.
        ASSERT_TRUE(drawn);
        if (!tint) {
            EXPECT_EQ(drawn, m_coat);
            return;
        }
        EXPECT_NE(drawn, m_coat);
        EXPECT_EQ(drawn->GetColor(Engine::Material::kTintColor), *tint);
        // The tint must carry the coat's texture over, or the unit would lose its skin and show as
        // plain colour.
        EXPECT_EQ(drawn->GetTexture(Engine::Material::kMainTexture),
                  m_coat->GetTexture(Engine::Material::kMainTexture));
    }

    static constexpr glm::vec3 kAim{0, 0, 0};
    /// Metres: a thousand kilometres off, beyond the circle's ten.
    static constexpr glm::vec3 kFarAway{1'000'000, 0, 0};
    Handle<Engine::Material> m_coat;
};

TEST_F(CoverShineTest, ASkillTintsTheCampsItReachesRedForHarmGreenForHelp) {
    constexpr int32_t kOurs = 1, kTheirs = 2, kBoth = 0;
    constexpr int32_t kHarm = 1, kHelp = 2;
    const std::optional<Engine::Color> none;
    struct Case {
        int32_t camp;
        int32_t effect;
        std::optional<Engine::Color> own;
        std::optional<Engine::Color> other;
    };
    // Harm aimed at camp 2 reddens the other hero alone, help for camp 1 turns the own hero green,
    // and harm for camp 0 reddens both.
    for (const Case& c : {Case{kTheirs, kHarm, none, kRed}, Case{kOurs, kHelp, kGreen, none},
                          Case{kBoth, kHarm, kRed, kRed}}) {
        SCOPED_TRACE(testing::Message() << "camp " << c.camp);
        ClientField().RefreshCoverShine(kAim, Skill(c.camp, c.effect), LBattleSide::ASide);
        ExpectDrawn(HeroA(), c.own);
        ExpectDrawn(HeroB(), c.other);
        // Resetting gives both heroes their coat back, so each case starts from untinted units and
        // cannot pass on a colour left by the one before.
        ClientField().ResetCoverShine();
        ExpectDrawn(HeroA(), none);
        ExpectDrawn(HeroB(), none);
    }
}

TEST_F(CoverShineTest, AnotherLookSetsTheTintUpWithoutColourAndLeavingTheRangeTakesTheTintAway) {
    ASSERT_FALSE(ShineOf(HeroB()));
    // Effect type 3 is neither harm nor help: the component is added and initialised, but the hero
    // keeps its coat.
    ClientField().RefreshCoverShine(kAim, Skill(0, 3), LBattleSide::ASide);
    ASSERT_TRUE(ShineOf(HeroB()));
    EXPECT_TRUE(ShineOf(HeroB())->IsInit());
    ExpectDrawn(HeroB(), std::nullopt);

    ClientField().RefreshCoverShine(kAim, Skill(0, 1), LBattleSide::ASide);
    ExpectDrawn(HeroB(), kRed);
    // No reset is called here. The refresh itself must take the tint off units that the newly
    // aimed circle no longer reaches.
    ClientField().RefreshCoverShine(kFarAway, Skill(0, 1), LBattleSide::ASide);
    ExpectDrawn(HeroA(), std::nullopt);
    ExpectDrawn(HeroB(), std::nullopt);
}

}  // namespace
}  // namespace Zorlo
