/*
 * Checks how a unit's view answers its logic object: bars, floating texts, tints, animation speed
 * and teardown. Send fills an event record and passes it through the logic unit, and the tests
 * then read the result from the scene with ChildrenNamed and ShownTexts. Time moves in two ways:
 * StepFrames ages the texts, while the timer manager's OnRun jumps past the delayed end of a dying
 * view. Rows and pooled models are set before StartFight, since the views are built there.
 */
#include "battle/flow/events/ObjectEvents.h"
#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/objects/LMonsterObject.h"
#include "battle/units/skills/MotionId.h"
#include "battle/view/debug/PathFindRange.h"
#include "battle/view/model/FlyText.h"
#include "battle/view/model/GameObjCtrl.h"
#include "battle/view/model/HpBar3D.h"
#include "battle/view/objects/ViewObjectFixture.h"
#include "config/proto/BattleEnums.pb.h"
#include "engine/Loop.h"
#include "engine/graphics/Renderers.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/events/Unbox.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/timers/XTimerMgr.h"
#include "support/NearVectors.h"

namespace Zorlo::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

/// Past any unit's death and body times.
constexpr int32_t kLongAfter = 60'000;

class UIFightObjectTest : public ViewObjectTest {
protected:
    // Record must be named by the caller, while the fill function's type is deduced. The record is
    // filled before it is sent, so listeners never see it half set.
    template <class Record, class Fill>
    void Send(LBaseObject& obj, ColdEventId eventId, Fill fill) {
        const auto args = Record::Take(m_holder);
        fill(*args);
        obj.SendEvent(eventId, args);
    }

    /// The bars and texts under the view's node.
    static std::vector<Handle<Engine::SceneObject>> ChildrenNamed(const UIBaseObject& view,
                                                                  std::string_view name) {
        std::vector<Handle<Engine::SceneObject>> found;
        const Engine::Transform& node = view.sceneObject()->GetTransform();
        // Looks at direct children only, so something hung deeper in the model is not found.
        for (size_t i = 0; i < node.ChildCount(); ++i) {
            if (node.Child(i).Owner().Name() == name)
                found.emplace_back(node.Child(i).Owner());
        }
        return found;
    }

    /// Every floating text that is out of the pool now.
    static std::vector<Handle<FlyText>> ShownTexts() {
        // The texts come in the order in which Object::All lists them, and the stacking test
        // relies on that being the order in which they appeared.
        std::vector<Handle<FlyText>> shown;
        for (Engine::Object* object : Engine::Object::All()) {
            if (auto* text = dynamic_cast<FlyText*>(object); text && text->Owner().IsActiveInHierarchy())
                shown.emplace_back(text);
        }
        return shown;
    }
};

TEST_F(UIFightObjectTest, EachSidesHeroGetsTheBarOfItsOwnSideAtItsHatRaisedByTheParameter) {
    ChangeRows("CfgUnitAttachesList { UnitId: 101 AttachId: AttachHat X: 0 Y: 200 Z: 0 }");
    StartFight();
    const auto barsA = ChildrenNamed(ViewOf(HeroA()), "hpbar_a");
    const auto barsB = ChildrenNamed(ViewOf(HeroB()), "hpbar_b");
    ASSERT_THAT(barsA, SizeIs(1));
    ASSERT_THAT(barsB, SizeIs(1));
    // The hat point's 200 cm are 2 m, and the parameter lifts the bar by another 0.3 m.
    ExpectNear(barsA[0]->GetTransform().LocalPosition(), {0, 2.3f, 0});
}

TEST_F(UIFightObjectTest, TheBattlesEndTurnsSideBRoundAndTakesTheBarsAway) {
    StartFight();
    UIFightObject& heroA = ViewOf(HeroA());
    UIFightObject& heroB = ViewOf(HeroB());
    // Both angles are read before the battle ends, so the test measures the turn itself and does
    // not depend on how the sides are placed.
    const float yawA = Engine::ToEulerDegrees(heroA.GetSceneNode()->Rotation()).y;
    const float yawB = Engine::ToEulerDegrees(heroB.GetSceneNode()->Rotation()).y;

    m_root.SendEvent(ColdEventId::Battle_end, nullptr);
    EXPECT_NEAR(Engine::ToEulerDegrees(heroA.GetSceneNode()->Rotation()).y, yawA, 0.01f);
    // Adding 360 before the remainder keeps the difference positive: from 180 to 0 gives 0 - 180 +
    // 360 = 180, and from 180 to 360 gives 540, which also comes down to 180.
    EXPECT_NEAR(std::fmod(Engine::ToEulerDegrees(heroB.GetSceneNode()->Rotation()).y - yawB + 360, 360.0f),
                180, 0.01f);
    EXPECT_THAT(ChildrenNamed(heroA, "hpbar_a"), IsEmpty());
}

// A dying view keeps its model after Destroy, and that model may serve another unit by the time the view is
// destroyed again.
TEST_F(UIFightObjectTest, ASecondDestroyOnlyLeavesTheBattleEndAgain) {
    StartFight();
    // The shared pointer keeps the view alive after Destroy, so that it can be destroyed a second
    // time below.
    const auto view = ClientField().GetFightObject(HeroB().GetObjectKey());
    view->ChangeMotion(1, MotionId::MOTION_DEATH);
    const Handle<Engine::SceneObject> model = view->sceneObject();
    view->Destroy();
    // Jumps past the death and body times. The model then goes back to its pool, which shows as
    // its being inactive.
    XInterface::TimerMgr().OnRun(kLongAfter);
    ASSERT_FALSE(model->IsActiveSelf());
    // Takes the model out again as another unit would. It must be the very same object, or the
    // checks below would prove nothing.
    ASSERT_EQ(BattleObjectExt::TakeObjInstance(ViewHolder(), LBattleSide::BSide, Config::UtHero, "model"),
              model);

    // Neither the second Destroy nor the timers after it may hand the model back again. If they
    // did, the unit now using it would lose its model and the last check would find it inactive.
    view->Destroy();
    m_root.SendEvent(ColdEventId::Battle_end, nullptr);
    XInterface::TimerMgr().OnRun(kLongAfter);
    EXPECT_TRUE(view->IsDeath());
    EXPECT_TRUE(model->IsActiveSelf());
}

TEST_F(UIFightObjectTest, WithTheRangeSwitchOnTheModelLosesItsRangeDrawerWithTheView) {
    // The switch is global state. Its destructor turns it off even when an ASSERT leaves the test
    // early, so later tests do not run with it on.
    struct RangeSwitch {
        RangeSwitch() { GameConst::Current().IsShowRangeGizmos = true; }
        ~RangeSwitch() { GameConst::Current().IsShowRangeGizmos = false; }
    } on;
    StartFight();
    const auto view = ClientField().GetFightObject(HeroB().GetObjectKey());
    const Handle<Engine::SceneObject> model = view->sceneObject();
    ASSERT_TRUE(model->GetComponent<PathFindRange>());
    view->Destroy();
    // Steps one frame before looking, so that a removal put off to the end of the frame is counted
    // too. The model itself outlives the view; only the drawer must go.
    Engine::Loop::Step();
    EXPECT_FALSE(model->GetComponent<PathFindRange>());
}

TEST_F(UIFightObjectTest, TheAnimationStopsAndGoesOnAtTheLogicsWord) {
    StartFight();
    GameObjCtrl& model = *ViewOf(HeroA()).sceneObject()->GetComponent<GameObjCtrl>();
    HeroA().TryStopAnimation();
    EXPECT_EQ(model.AnimatorSpeed(), 0);
    HeroA().TryStartAnimation();
    EXPECT_EQ(model.AnimatorSpeed(), 1);
}

TEST_F(UIFightObjectTest, NumbersLiveAndRiseByTheirKind) {
    StartFight();
    struct Case {
        FlyTextType type;
        float lifetime;
        float speed;
    };
    // Each row gives the kind, its lifetime in seconds and its rising speed. Crit, Dodge and Block
    // share one pair, and the two sides' normal hits differ.
    const Case cases[] = {{FlyTextType::NorASide, 1, 1}, {FlyTextType::NorBSide, 1.2f, 2},
                          {FlyTextType::Skill, 1, 1},    {FlyTextType::Crit, 1.8f, 4},
                          {FlyTextType::Dodge, 1.8f, 4}, {FlyTextType::Block, 1.8f, 4},
                          {FlyTextType::Cure, 2.1f, 3}};
    for (const Case& c : cases) {
        Send<BattleEventArgs_ShowFlyText>(HeroA(), ColdEventId::FightObj_ShowFlyText, [&](auto& args) {
            args.m_damage = 120;
            args.m_type = c.type;
        });
        const auto shown = ShownTexts();
        ASSERT_THAT(shown, SizeIs(1)) << EnumName(c.type);
        EXPECT_FLOAT_EQ(shown[0]->ExistTime(), c.lifetime) << EnumName(c.type);
        EXPECT_FLOAT_EQ(shown[0]->MoveSpeed(), c.speed) << EnumName(c.type);
        // Each pass expects exactly one text, so this one has to go before the next kind is sent.
        BattleObjectExt::Destroy(shown[0]->Owner());
    }
}

TEST_F(UIFightObjectTest, BuffTextsStackWhileTheyShowAndNoneComesForIconZero) {
    StartFight();
    const auto addBuff = [&](int32_t iconId) {
        Send<BattleEventArgs_AddBuffEffect>(HeroA(), ColdEventId::FightObj_AddBuffEffect, [&](auto& args) {
            args.m_iconId = iconId;
            args.effectType = FlyTextEffect::Helpful;
        });
    };
    addBuff(0);
    EXPECT_THAT(ShownTexts(), IsEmpty());

    addBuff(5);
    addBuff(5);
    addBuff(5);
    // Each stands one step above the one before.
    const auto shown = ShownTexts();
    ASSERT_THAT(shown, SizeIs(3));
    // The step is read from a text and not written as a number, so the check follows the setting.
    // It must be above zero, or three texts on one spot would pass.
    const float step = shown[0]->SameDiffY();
    ASSERT_GT(step, 0);
    for (size_t i = 1; i < shown.size(); ++i) {
        EXPECT_NEAR(shown[i]->GetTransform().Position().y - shown[i - 1]->GetTransform().Position().y, step,
                    1e-4f);
    }
}

// The parameter gives a buff text 1.5 s. The first one's pool takes it back at its end, and the next text
// takes its step in the stack: the third, not a fourth.
TEST_F(UIFightObjectTest, ABuffTextThatHasGoneLeavesItsStepInTheStack) {
    StartFight();
    // The height of the text that the buff brings out.
    const auto addBuff = [&] {
        // The new text is the one missing from this list, so the list must be taken before the
        // event is sent.
        const auto before = ShownTexts();
        Send<BattleEventArgs_AddBuffEffect>(HeroA(), ColdEventId::FightObj_AddBuffEffect, [&](auto& args) {
            args.m_iconId = 5;
            args.effectType = FlyTextEffect::Helpful;
        });
        for (const Handle<FlyText>& text : ShownTexts()) {
            if (std::ranges::find(before, text) == before.end())
                return text->GetTransform().Position().y;
        }
        throw std::logic_error("The buff brought out no text.");
    };
    // At 100 ms a frame the first text starts at 0 s and the other two at 0.5 s. After 17 frames,
    // at 1.7 s, the first has passed its 1.5 s, while the others are 1.2 s old. Two remain, so the
    // next text stands at the third height.
    Clock().SetStep(std::chrono::milliseconds(100));
    addBuff();
    StepFrames(5);
    addBuff();
    const float third = addBuff();
    StepFrames(12);
    ASSERT_THAT(ShownTexts(), SizeIs(2));
    // A step is 0.3 m; the hero may have stirred a little meanwhile.
    EXPECT_NEAR(addBuff(), third, 0.01f);
}

TEST_F(UIFightObjectTest, TintsCountTheirCausesAndTheFirstLeftShows) {
    // The tint is read from a SpriteRenderer, so the hero needs a sprite model, pooled before the
    // battle starts.
    PoolUnitModels(Config::UtHero, true);
    ChangeRows(
        "CfgColorList { Id: 5 Red: 1 Green: 0 Blue: 0 Alpha: 1 }"
        "CfgColorList { Id: 7 Red: 0 Green: 0 Blue: 1 Alpha: 1 }");
    StartFight();
    LHeroObject& hero = HeroA();
    const Handle<Engine::SpriteRenderer> sprite =
        ViewOf(hero).sceneObject()->GetComponentInChildren<Engine::SpriteRenderer>();
    const auto tint = [&](bool remove, int32_t colorId) {
        Send<BattleEventArgs_UpdateColor>(hero, ColdEventId::FightObj_UpdateColor, [&](auto& args) {
            args.bRemove = remove;
            args.colorId = colorId;
        });
        return sprite->color;
    };
    const Engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, white{1, 1, 1, 1};
    // A new tint shows over the older one: red, then blue. Taking blue away brings back red, whose
    // cause still stands, and white returns when no cause is left.
    EXPECT_EQ(tint(false, 5), red);
    EXPECT_EQ(tint(false, 7), blue);
    EXPECT_EQ(tint(true, 7), red);
    EXPECT_EQ(tint(true, 5), white);

    // Two causes now ask for colour 5. Taking one away leaves a count of 1, so red stays.
    tint(false, 5);
    EXPECT_EQ(tint(false, 5), red);
    EXPECT_EQ(tint(true, 5), red);

    // Colour 7 turned the living hero blue above. Once the unit is in its death state the request
    // changes nothing, and the remaining red stays.
    hero.UpdateBaseState(LBaseState::STATE_DEATH);
    EXPECT_EQ(tint(false, 7), red);
}

TEST_F(UIFightObjectTest, AnAttributeOfAGoneUnitIsZero) {
    StartFight();
    UIFightObject& view = ViewOf(HeroA());
    EXPECT_EQ(view.GetCurrAttr(LObjectAttr::ATTR_RADIUS), HeroA().GetCurrAttr(LObjectAttr::ATTR_RADIUS));
    view.Destroy();
    EXPECT_EQ(view.GetCurrAttr(LObjectAttr::ATTR_RADIUS), Fix64());
    // Exactly one error is expected, from the read after Destroy; the read before it logs none.
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(testing::HasSubstr("m_shadowObject is null")));
}

}  // namespace
}  // namespace Zorlo::Testing
