/*
 * Checks the cast effects that a unit's view shows when its logic object sends a common-effect
 * event. Gunfire and Clear build the requests, Play sends a list of them as one event, and Muzzles
 * searches the live scene objects for what came out. A request names a skill, whose row leads to
 * an effect row, which names the pooled template and the attach point. Tests that change rows do
 * so before StartFight, and nothing is played before the fight has started.
 */
#include "battle/flow/events/GameEvent_PlayCommonEffect.h"
#include "battle/view/objects/ViewObjectFixture.h"
#include "config/proto/BattleEnums.pb.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "support/NearVectors.h"

namespace Zorlo::Testing {
namespace {

using ::testing::IsEmpty;
using ::testing::SizeIs;

class UIFightObjectEffectsTest : public ViewObjectTest {
protected:
    static constexpr int32_t kCastSkill = 1001;

    // Skill 1001 leads to effect 3, which leads to the "muzzle" template at unit 101's
    // AttachAtkGunfire, 1 m up and 0.5 m ahead. TimeoutMs: 0 sets no time of its own, so the
    // default one applies.
    UIFightObjectEffectsTest() {
        ChangeRows(
            "CfgUnitAttachesList { UnitId: 101 AttachId: AttachAtkGunfire X: 0 Y: 100 Z: 50 }"
            "CfgEffectList { EffectId: 3 TemplateName: \"muzzle\" Position: AttachAtkGunfire TimeoutMs: 0 }"
            "CfgSkillList { Id: 1001 StartPosEffect: 3 }");
        Engine::SceneObject& muzzle =
            Engine::SceneObject::Create("muzzle", Engine::SceneObject::Home::Outside);
        // The pool is keyed by side and unit type as well as by name. The key is built for side A,
        // as the effects are played on HeroA.
        Pool(BattleObjectExt::GetCacheUnitTemplate(ViewHolder(), LBattleSide::ASide, Config::UtEffect,
                                                   "muzzle"),
             muzzle);
    }

    /// Has `receiver`'s hub hear one common-effect event with these requests.
    static void Play(LBaseObject& receiver, std::vector<CommonEffectArgs> requests) {
        const auto evt = std::make_shared<GameEvent_PlayCommonEffect>();
        evt->m_argList = std::move(requests);
        receiver.SendEvent(ColdEventId::Effect_PlayCommonEffect, evt);
    }

    // The owner is HeroA whichever unit receives the event, so a test that plays this on another
    // unit has to change the owner's key.
    CommonEffectArgs Gunfire(int32_t skillId = kCastSkill) const {
        CommonEffectArgs request;
        request.m_effectType = Config::EffectGunfire;
        request.m_skillId = skillId;
        request.m_ownerObjKey = HeroA().GetObjectKey();
        request.m_targetObjKey = HeroB().GetObjectKey();
        return request;
    }

    // A clear carries only its kind and the flag. It names no skill, owner or target.
    static CommonEffectArgs Clear(Config::ECEffectType effectType) {
        CommonEffectArgs request;
        request.m_effectType = effectType;
        request.m_bClear = true;
        return request;
    }

    /// The muzzle effects that are out in the scene.
    static std::vector<Handle<Engine::SceneObject>> Muzzles() {
        std::vector<Handle<Engine::SceneObject>> shown;
        for (Engine::Object* object : Engine::Object::All()) {
            auto* obj = dynamic_cast<Engine::SceneObject*>(object);
            // Pooled objects bear the same name, so the active check is what keeps idle ones out
            // of the count.
            if (obj && obj->Name() == "muzzle" && obj->IsActiveInHierarchy())
                shown.emplace_back(obj);
        }
        return shown;
    }

    // Each frame lasts 100 ms, so 3.9 seconds are 39 frames. The cast drops any part of a frame,
    // so pass whole tenths. The longer step stays set on the clock afterwards.
    void RunSeconds(float seconds) {
        Clock().SetStep(std::chrono::milliseconds(100));
        StepFrames(static_cast<int>(seconds * 10));
    }
};

TEST_F(UIFightObjectEffectsTest, ACastEffectStandsAtTheOwnersTurnedPointForFourSecondsByDefault) {
    StartFight();
    Play(HeroA(), {Gunfire()});
    const auto shown = Muzzles();
    ASSERT_THAT(shown, SizeIs(1));
    // The point lies 1 m up and 0.5 m ahead of the hero, turned as the hero is.
    const Engine::Transform& hero = *ViewOf(HeroA()).GetSceneNode();
    ExpectNear(shown[0]->GetTransform().Position(),
               hero.Position() + hero.Rotation() * Engine::Vector3(0, 1, 0.5f));
    // Without Binding the effect has no parent: it is placed once from the hero's position and
    // rotation and does not hang on the view.
    EXPECT_FALSE(shown[0]->GetTransform().Parent());
    EXPECT_EQ(shown[0]->Layer(), Engine::NameToLayer("SceneEffect"));

    // 3.9 s and then 4.2 s in all enclose the default of 4 s.
    RunSeconds(3.9f);
    EXPECT_THAT(Muzzles(), SizeIs(1));
    RunSeconds(0.3f);
    EXPECT_THAT(Muzzles(), IsEmpty());
}

TEST_F(UIFightObjectEffectsTest, AnEffectsOwnTimeoutWinsAndABoundEffectFollowsTheView) {
    // Only the named fields change. The template name and the attach point stay as the
    // constructor's row set them, or no muzzle would come out here.
    ChangeRows("CfgEffectList { EffectId: 3 TimeoutMs: 1500 Binding: 1 }");
    StartFight();
    Play(HeroA(), {Gunfire()});
    const auto shown = Muzzles();
    ASSERT_THAT(shown, SizeIs(1));
    EXPECT_TRUE(shown[0]->GetTransform().IsWithin(*ViewOf(HeroA()).GetSceneNode()));

    // The row's 1.5 s falls between the two checks at 1.4 s and 1.6 s, far short of the default 4
    // s.
    RunSeconds(1.4f);
    EXPECT_THAT(Muzzles(), SizeIs(1));
    RunSeconds(0.2f);
    EXPECT_THAT(Muzzles(), IsEmpty());
}

TEST_F(UIFightObjectEffectsTest, ASkillWithoutACastEffectShowsNothing) {
    // A StartPosEffect of 0 stands for no effect, so the request ends without taking anything from
    // the pool.
    ChangeRows("CfgSkillList { Id: 1002 StartPosEffect: 0 }");
    StartFight();
    Play(HeroA(), {Gunfire(kSkill2)});
    EXPECT_THAT(Muzzles(), IsEmpty());
}

// A sprite model has a node for each of its points, so a bound effect sits on its muzzle point.
TEST_F(UIFightObjectEffectsTest, AClearGoesFirstAndOnlyGunFireIsCleared) {
    ChangeRows("CfgEffectList { EffectId: 3 Binding: 1 }");
    // The models must be pooled before StartFight, as the heroes take theirs when the battle
    // begins.
    PoolUnitModels(Config::UtHero, true);
    StartFight();
    const CommonEffectArgs own = Gunfire();
    Play(HeroA(), {own});
    const auto first = Muzzles();
    ASSERT_THAT(first, SizeIs(1));
    EXPECT_EQ(first[0]->GetTransform().Parent(), ViewOf(HeroA()).GetBoneNode(Config::AttachAtkGunfire));

    // A blast clear leaves it; a gun-fire clear takes it; a clear before a request leaves the new one.
    Play(HeroA(), {Clear(Config::EffectBlast)});
    EXPECT_THAT(Muzzles(), SizeIs(1));
    Play(HeroA(), {Clear(Config::EffectGunfire)});
    EXPECT_THAT(Muzzles(), IsEmpty());
    Play(HeroA(), {own, own});
    // One muzzle tells three things: the clear took the effects that were already out, it ran
    // before the request beside it, and it left the new effect alone. A clear that ran last would
    // leave none.
    Play(HeroA(), {Clear(Config::EffectGunfire), own});
    EXPECT_THAT(Muzzles(), SizeIs(1));
}

}  // namespace
}  // namespace Zorlo::Testing
