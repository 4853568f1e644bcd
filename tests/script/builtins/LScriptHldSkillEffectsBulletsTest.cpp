/*
 * Runs short script bodies on a hero, a bullet or the battlefield, and checks where the bullets
 * they make start, what they aim at, who owns them and which errors are logged. The constructor
 * gives both bullet ids a script that traces its arguments and keeps its owner. That script runs
 * at the launch and not at the making, so a trace or a kept owner shows that a launch took place.
 * Evaluate answers whatever was kept last, so a body that launches a bullet but wants another
 * answer must call `keep` after the launch.
 */
#include "script/builtins/LScriptHldSkillEffectsFixture.h"

namespace Zorlo::Testing {
namespace {

using testing::ElementsAre;

/// The heroes stand 20 m apart, and a bullet covers a metre in a frame. Its script says what it was given: a
/// script takes exactly the arguments that it names, and a dart takes two more than an arrow.
class LScriptHldSkillEffectsBulletsTest : public SkillEffectsTest {
protected:
    static constexpr int32_t kDart = 2;

    LScriptHldSkillEffectsBulletsTest() {
        ChangeRows(R"(CfgBattleBulletList { BulletId: 1 BulletScript: "arrow" }
                      CfgBattleBulletList {
                          BulletId: 2 BulletModelName: "dart" BulletSpeed: 1000 BulletScript: "dart"
                      })");
        // Shared by both scripts: when a bullet is launched, the value kept becomes its owner,
        // which a test can then read back through Evaluate.
        const Json keepOwner = Call("keep", {Call("GetBulletOwner")});
        AddScript("arrow", Tags({{"init",
                                  {Call("trace", {Text("flies"), "point", "skillId"}), keepOwner},
                                  {"target", "point", "skillId", "effect"}}}));
        AddScript("dart",
                  Tags({{"init",
                         {Call("trace", {Text("flies"), "point", "skillId", "first", "second"}), keepOwner},
                         {"target", "point", "skillId", "effect", "first", "second"}}}));
        StartFight();
    }

    /// From HeroA, aimed at the origin.
    Json Bullet() { return Call("CreateBullet", {kBullet, kSkill1, 0, "null", At(0, 0, 0), "null", 0}); }

    /// Runs the body after `b` has been made, and answers what it traced by then.
    Trace WithBullet(const Body& body) {
        // `b` comes first because the body names it, and is kept last because a launch in the body
        // runs the bullet's script, whose own `keep` would otherwise leave the owner as the
        // answer.
        Body all{Set("b", Bullet())};
        all.insert(all.end(), body.begin(), body.end());
        all.push_back(Call("keep", {"b"}));
        m_bullet = Evaluate(HeroA(), all).GetValue<LBulletObject>();
        // No frame passes here, so a bullet launched by the body still stands at its start and
        // callers count their frames from zero.
        return RunFrames(0);
    }

    // Shared ownership lets a test still question the bullet after the field has dropped it.
    std::shared_ptr<LBulletObject> m_bullet;
};

// Both turn the offset (0, 1, 0.5) m by the unit's yaw; the effect snaps it first. The sine and cosine
// of 1.57 are 1.0000 and 0.0008, of 1.75 0.9840 and -0.1782, of 1 0.8415 and 0.5403; they snap to 90, 90 and
// 45 degrees, and the sine and cosine of 45 are 0.7071.
TEST_F(LScriptHldSkillEffectsBulletsTest, ABulletLeavesByItsUnitsVeryYawAndAnEffectByTheNearestOfEight) {
    // The constructor has already started the fight, so the hero has to set up its attack points
    // again for this row to count.
    ChangeRows("CfgUnitAttachesList { UnitId: 101 AttachId: AttachSkillInitBullet Y: 100 Z: 50 }");
    HeroA().InitAttackPoints();
    struct Case {
        // In hundredths of a radian: 157 is a yaw of 1.57.
        int32_t angle;
        XVector3 bulletOffset;
        XVector3 effectOffset;
    };
    // Fractions of a centimetre are cut towards zero. At 175 the bullet's z is 50 * -0.1782 =
    // -8.9, which gives -8 and not -9; at 100 the effect's x and z are 50 * 0.7071 = 35.4, which
    // gives 35.
    const Case cases[] = {
        {0, {0, 100, 50}, {0, 100, 50}},
        {157, {50, 100, 0}, {50, 100, 0}},
        {175, {49, 100, -8}, {50, 100, 0}},
        {100, {42, 100, 27}, {35, 100, 35}},
    };
    const int attach = Config::AttachSkillInitBullet;
    for (const auto& [angle, bulletOffset, effectOffset] : cases) {
        HeroA().SetAngle(XAngle(angle));
        // With neither a start nor a mark given, the bullet's place comes from the hero and the
        // attach point alone.
        const auto bullet = Made<LBulletObject>(
            HeroA(), Call("CreateBullet", {kBullet, kSkill1, attach, "null", "null", "null", 0}));
        const auto effect =
            Made<LEffectObject>(HeroA(), Call("PlayEffectOnObj", {"self", attach, kEffect, 0}));
        EXPECT_EQ(bullet->GetPosition() - HeroA().GetPosition(), bulletOffset) << angle;
        EXPECT_EQ(effect->GetPosition() - HeroA().GetPosition(), effectOffset) << angle;
    }
}

TEST_F(LScriptHldSkillEffectsBulletsTest, EachMakerTakesItsStartMarkAndScriptValuesFromItsOwnPlaces) {
    struct Case {
        Json call;
        LDirectionType direction;
        std::string flight;
    };
    const std::string mark = XVector3(100, 0, 200).ToString();
    // The two makers take their points in opposite order: CreateBullet the mark and then the
    // start, CreateBulletParabola the start and then the mark. Script values begin after the
    // seventh argument of the first and the eighth of the second, so 7 and "x", or 8 and "y",
    // reach the dart as `first` and `second`. In each case the start is (300, 0, 400) and the mark
    // (100, 0, 200), so a swap would show.
    const Case cases[] = {
        {Call("CreateBullet", {kDart, kSkill1, 0, "null", At(100, 0, 200), At(300, 0, 400), 0, 7, Text("x")}),
         LDirectionType::FORWARD, "flies " + mark + " 1001 7 x"},
        {Call("CreateBulletParabola",
              {kDart, kSkill2, 0, "null", At(300, 0, 400), At(100, 0, 200), 200, 800, 8, Text("y")}),
         LDirectionType::PARABOLA, "flies " + mark + " 1002 8 y"},
        {Call("CreateBullet", {kBullet, kSkill1, 0, "null", At(100, 0, 200), At(300, 0, 400), 0}),
         LDirectionType::FORWARD, "flies " + mark + " 1001"},
    };
    for (const auto& [call, direction, flight] : cases) {
        SCOPED_TRACE(call.text);
        const auto bullet =
            Evaluate(HeroA(), {Set("b", call), Call("keep", {"b"})}).GetValue<LBulletObject>();
        EXPECT_EQ(bullet->GetPosition(), XVector3(300, 0, 400));
        EXPECT_EQ(bullet->GetDirectionType(), direction);
        EXPECT_THAT(RunFrames(1), testing::IsEmpty()) << "It waits to be launched.";
        EXPECT_EQ(bullet->GetPosition(), XVector3(300, 0, 400));

        // The launch runs on the bullet itself, and the answer is what the bullet's own script
        // kept: the hero that made it.
        EXPECT_EQ(Evaluate(*bullet, {Call("LaunchBullet", {"self"})}).GetValue<LFightObject>(),
                  Shared(HeroA()));
        EXPECT_THAT(RunFrames(0), ElementsAre(testing::EndsWith(flight)));
    }
}

TEST_F(LScriptHldSkillEffectsBulletsTest, ABulletIsAimedAtAUnitOrElseAtAPoint) {
    // Puts HeroB level with HeroA, which stands at (0, 0, -1000), so a flight at the unit runs
    // along x and one at the point along z.
    HeroB().SetPosition({1000, 0, -1000});
    // When both a unit and a point are given, the unit wins: the second case moves along x just
    // like the first.
    const std::pair<Json, XVector3> cases[] = {
        {Call("b.SetBulletTarget", {Call("enemy"), "null"}), {100, 0, -1000}},
        {Call("b.SetBulletTarget", {Call("enemy"), At(0, 0, 500)}), {100, 0, -1000}},
        {Call("b.SetBulletTarget", {"null", At(0, 0, 500)}), {0, 0, -900}},
    };
    for (const auto& [call, afterAFrame] : cases) {
        SCOPED_TRACE(call.text);
        // SetBulletTarget answers the bullet it aimed. That answer is kept after the launch, since
        // the bullet's script keeps its owner during it.
        const Body body{Set("b", Bullet()), Set("aimed", call), Call("LaunchBullet", {"b"}),
                        Call("keep", {"aimed"})};
        const auto bullet = Evaluate(HeroA(), body).GetValue<LBulletObject>();
        ASSERT_TRUE(bullet);
        RunFrames(1);
        EXPECT_EQ(bullet->GetPosition(), afterAFrame);
    }
}

TEST_F(LScriptHldSkillEffectsBulletsTest, AnAimWithoutAMarkOrFromAnythingButABulletEndsTheTag) {
    // In turn: neither unit nor point, an argument too few, and two calls made on the hero, which
    // is no bullet, instead of on `b`.
    const std::pair<Body, std::string> cases[] = {
        {{Call("b.SetBulletTarget", {"null", "null"})}, "Handle_SetBulletTarget_Real failed, Args Error:"},
        {{Call("b.SetBulletTarget", {Call("enemy")})}, "Handle_SetBulletTarget failed, args is error"},
        {{Call("SetBulletTarget", {Call("enemy"), "null"})},
         "Handle_SetBulletTarget_Real failed, Args Error:" + HeroB().ToString()},
        {{Call("GetBulletOwner")}, "Handle_GetBulletOwner_Real failed,bullet is null"},
    };
    for (const auto& [body, error] : cases) {
        // The bullet is made but not launched, so its script adds no trace that GoesOn could take
        // for the tag going on.
        Body all{Set("b", Bullet())};
        all.insert(all.end(), body.begin(), body.end());
        EXPECT_FALSE(GoesOn(HeroA(), all)) << body.front().text;
        ExpectErrors({error});
    }
}

TEST_F(LScriptHldSkillEffectsBulletsTest, ALaunchMayWaitAndASecondOneIsOnlyLogged) {
    // A frame is 100 ms and the flight starts at z -1000. Launched at once, the bullet covers
    // three metres in three frames, to -700; after a wait of 300 ms it has covered one, to -900.
    const std::pair<Json, int32_t> cases[] = {
        {Call("LaunchBullet", {"b"}), -700},
        {Call("LaunchBullet", {"b", 300}), -900},
    };
    for (const auto& [launch, afterThreeFrames] : cases) {
        SCOPED_TRACE(launch.text);
        // "flies" comes before "went on" in both cases: the script runs as soon as LaunchBullet is
        // called, and a delay holds back just the flight.
        EXPECT_THAT(WithBullet({launch, Call("trace", {Text("went on")})}),
                    ElementsAre(testing::HasSubstr("flies"), testing::EndsWith("went on")));
        RunFrames(3);
        EXPECT_EQ(m_bullet->GetPosition(), XVector3(0, 0, afterThreeFrames));
    }

    // Only a bullet in flight counts as launched.
    WithBullet({Call("LaunchBullet", {"b"})});
    RunFrames(1);
    EXPECT_TRUE(GoesOn(*m_bullet, {Call("LaunchBullet", {"self"}), Call("LaunchBullet", {"null"})}));
    ExpectErrors(
        {"bullet already launched",
         "Handle_LaunchBullet_Real failed, bulletObj already launched,bulletObj:" + m_bullet->ToString(),
         "Handle_LaunchBullet_Real failed, bulletObj null == exist,bulletObj:"});

    // A null bullet is logged and passed over, but a call without arguments ends the tag.
    EXPECT_FALSE(GoesOn(HeroA(), {Call("LaunchBullet")}));
    ExpectErrors({"Handle_LaunchBullet failed, args is null", "EXECUTE_RESULT_UNKNOW"});
}

TEST_F(LScriptHldSkillEffectsBulletsTest, ARemovedBulletIsGoneAndAMissingOneIsOnlyLogged) {
    // The bullet was never launched, so "went on" is the single trace.
    EXPECT_THAT(WithBullet({Call("RemoveBullet", {"b"}), Call("RemoveBullet", {"null"}),
                            Call("trace", {Text("went on")})}),
                ElementsAre(testing::EndsWith("went on")));
    EXPECT_TRUE(m_bullet->IsDestroyed());
    EXPECT_FALSE(Field().Contains(*m_bullet));
    ExpectErrors({"Handle_RemoveBullet failed, bulletObj null == exist,bulletObj:"});
}

TEST_F(LScriptHldSkillEffectsBulletsTest, ABulletThatCannotBeMadeIsOnlyLogged) {
    // Id 99 has no bullet row. The last error of each case comes from handing the missing answer
    // on to `keep`, not from the maker.
    const std::pair<Json, std::string> cases[] = {
        {Call("CreateBullet", {99, kSkill1, 0, "null", "null", At(0, 0, 0), 0}),
         "Handle_CreateBullet_Real failed for bulletId:99"},
        {Call("CreateBulletParabola", {99, kSkill1, 0, "null", At(0, 0, 0), "null", 200, 0}),
         "Handle_CreateBullet failed for bulletId:99"},
    };
    for (const auto& [call, line] : cases) {
        EXPECT_TRUE(AnswersNothing(HeroA(), call)) << call.text;
        ExpectErrors({"bulletId:99", "bulletId: 99", line, std::string(kNothingHandedOn)});
    }
}

// The battlefield owns the stage's scripts.
TEST_F(LScriptHldSkillEffectsBulletsTest, WithoutAUnitToLeaveFromABulletNeedsAStartAndOwnsItself) {
    const auto bullet = Made<LBulletObject>(
        Field(), Call("CreateBullet", {kBullet, kSkill1, 0, "null", At(0, 0, 500), At(0, 0, 100), 0}));
    EXPECT_EQ(bullet->GetOwner(), bullet);
    EXPECT_EQ(bullet->GetPosition(), XVector3(0, 0, 100));

    // The same call with a null start ends the tag, as the battlefield has no place of its own to
    // lend the bullet.
    EXPECT_FALSE(
        GoesOn(Field(), {Call("CreateBullet", {kBullet, kSkill1, 0, "null", At(0, 0, 500), "null", 0})}));
    ExpectErrors({"CreateBullet A bullet that is given no start leaves from its owner, which is no unit."});
}

}  // namespace
}  // namespace Zorlo::Testing
