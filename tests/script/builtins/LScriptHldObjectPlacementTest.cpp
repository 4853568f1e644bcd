/*
 * Exercises the script calls that tell or change a battle object's identity, position, heading and
 * size. The fixture changes the config, starts a fight between two heroes and adds an effect that
 * is an object but no unit. The tests run small scripts owned by a hero, the effect or the
 * battlefield, then compare the answer, the owner's state or the logged errors. Evaluate is used
 * where a call gives a result and Play where it acts on its owner, while RunFrames lets a change
 * that takes time go on. A derived fixture repeats the setup with the view shown.
 */
#include <fmt/format.h>

#include "battle/flow/events/ObjectEvents.h"
#include "battle/units/objects/LEffectObject.h"
#include "config/proto/BattleEnums.pb.h"
#include "script/builtins/LScriptHldObjectCases.h"

namespace Zorlo::Testing {
namespace {

// The base constructors are inherited so that a derived fixture can pass a view mode on to them.
class LScriptHldObjectPlacementTest : public ObjectBuiltinTest {
protected:
    using ObjectBuiltinTest::ObjectBuiltinTest;

    // The config row is changed first, so that the fight already starts with it. HeroA goes to the
    // origin, which gives the turn cases simple headings: a look at (1000, 50, 0) is 90 degrees.
    void SetUp() override {
        // The enemy flies.
        ChangeRows("CfgUnitList { Id: 104 BeHitPosType: BeHitRadius Deployment: 2 }");
        StartFight({kInfantry}, {kCavalry});
        HeroA().SetPosition({0, 0, 0});
        m_effect = Field().CreateEffect(nullptr, HeroA(), kEffect, {7, 8, 9}, 0, LBattleSide::ASide, nullptr);
    }

    void TearDown() override { m_effect->Destroy(); }

    // The heading in hundredths of a radian, so 1.57 radians read as 157.
    int32_t Heading() const { return HeroA().GetAngle().radian(); }

    std::shared_ptr<LEffectObject> m_effect;
};

TEST_F(LScriptHldObjectPlacementTest, AUnitTellsWhoItIsAndTakesAName) {
    struct Case {
        LScriptObject& owner;
        Json call;
        int32_t answer;
    };
    const Case cases[] = {
        {HeroA(), Call("GetUnitType"), Config::UtHero},
        {HeroA(), Call("GetUnitId"), kInfantry},
        {HeroA(), Call("GetBattleSide"), 1},
        {HeroA(), Call("GetEnemySide"), 2},
        {HeroA(), Call("GetBeHitPosType"), Config::BeHitAttached},
        {HeroB(), Call("GetUnitId"), kCavalry},
        {HeroB(), Call("GetBattleSide"), 2},
        {HeroB(), Call("GetEnemySide"), 1},
        {HeroB(), Call("GetBeHitPosType"), Config::BeHitRadius},
    };
    for (const Case& question : cases)
        EXPECT_EQ(Evaluate(question.owner, question.call).GetInt(), question.answer) << question.call.text;

    // SetUnitName gives no result, so the new name is read from the hero itself once Play has run
    // the script.
    Play(HeroA(), {{"init", {Call("SetUnitName", {Text("Lu Bu")})}}});
    EXPECT_EQ(HeroA().GetUnitName(), "Lu Bu");

    // An effect has a place but no identity.
    EXPECT_EQ(Evaluate(*m_effect, Call("GetPosition")).GetVector3(), XVector3(7, 8, 9));
    // Each row holds the call, the logged message and the text that describes the arguments.
    // GetUnitId reports under the name of GetUnitType, so its row repeats that message.
    ExpectDescribed(
        *m_effect,
        {
            {Call("GetUnitType"), "Handle_GetUnitType failed, handleObj not exist", "baseObj"},
            {Call("GetUnitId"), "Handle_GetUnitType failed, handleObj not exist", "baseObj"},
            {Call("GetBattleSide"), "Handle_GetBattleSide_Real failed, handleObj null == exist", "fightObj"},
            {Call("GetEnemySide"), "Handle_GetEnemySide_Real failed, handleObj not exist", "fightObj"},
            {Call("GetBeHitPosType"), "Handle_GetBeHitPosType_Real failed, handleObj not exist", ""},
            {Call("SetUnitName", {Text("Lu Bu")}), "Handle_SetUnitName failed, handleObj not exist", "Lu Bu"},
            {Call("GetFutherPosition", {At(0, 0, 0), At(1, 0, 1)}),
             "Handle_GetFutherPosition failed, handleObj not exist", ""},
        });
}

TEST_F(LScriptHldObjectPlacementTest, HeadingsAreWholeDegreesOutAndRoundedHundredthsOfARadianIn) {
    // 157 hundredths of a radian are 89.95 degrees.
    const std::pair<int32_t, int32_t> degrees[] = {{157, 89}, {-157, -89}, {314, 179}, {0, 0}};
    // The fraction of a degree is cut towards zero, not rounded down: -157 gives -89 and not -90,
    // and 314 hundredths are 179.9 degrees and give 179.
    for (const auto& [radian, degree] : degrees) {
        HeroA().SetAngle(XAngle(radian));
        EXPECT_EQ(Evaluate(HeroA(), Call("GetAngle")).GetInt(), degree) << radian;
    }

    // 90 degrees are 157.08 hundredths, and 135 are 235.62.
    const std::pair<Json, int32_t> turns[] = {
        {Call("LookTo", {90, 0}), 157},
        {Call("LookTo", {-45, -3}), -79},
        {Call("LookTo", {135, 0}), 236},
        {Call("LookAt", {At(1000, 50, 0)}), 157},
        {Call("LookAt", {At(0, 0, -1000), 0}), 314},
    };
    // These calls turn the hero at once, whether the speed is left out, zero or negative. Minus 45
    // degrees are -78.54 hundredths and round to -79. A look at (0, 0, -1000) is half a turn, or
    // 314.16.
    for (const auto& [call, radian] : turns) {
        // No case expects a heading of 1, so a call that did nothing could not pass by keeping the
        // old angle.
        HeroA().SetAngle(XAngle(1));
        Play(HeroA(), {{"init", {call}}});
        EXPECT_EQ(Heading(), radian) << call.text;
    }

    // With a speed the turn takes its time.
    for (const Json& call : {Call("LookTo", {90, 450}), Call("LookAt", {At(1000, 0, 0), 450})}) {
        HeroA().SetAngle(XAngle(0));
        Play(HeroA(), {{"init", {call}}});
        // Play runs the script but no frame, so a turn with a speed has not moved the heading yet.
        EXPECT_EQ(Heading(), 0) << call.text;
        RunFrames(3);
        // The turn goes by whole degrees, and 157 hundredths of a radian are 89.95 of them.
        EXPECT_EQ(Heading(), 155) << call.text;
    }
    ExpectErrors({});
}

TEST_F(LScriptHldObjectPlacementTest, AUnitIsPutLeapsAndFliesWhereScriptsSay) {
    Play(HeroA(), {{"init", {Call("SetPosition", {At(100, 0, 200)})}}});
    EXPECT_EQ(HeroA().GetPosition(), XVector3(100, 0, 200));
    EXPECT_EQ(Evaluate(HeroA(), Call("GetPosition")).GetVector3(), XVector3(100, 0, 200));

    // The order matters, since FireTo starts where JumpTo has landed. Neither call moves the hero
    // before a frame runs, and the exact landing point is compared for the last of them alone.
    for (const Json& call :
         {Call("JumpTo", {At(100, 0, 700), 300}), Call("FireTo", {At(-400, 0, 700), 300})}) {
        const XVector3 start = HeroA().GetPosition();
        Play(HeroA(), {{"init", {call}}});
        EXPECT_EQ(HeroA().GetPosition(), start) << call.text;
        RunFrames(10);
        EXPECT_NE(HeroA().GetPosition(), start) << call.text;
    }
    EXPECT_EQ(HeroA().GetPosition(), XVector3(-400, 0, 700));
    ExpectErrors({});
}

TEST_F(LScriptHldObjectPlacementTest, TheGridAnswersForItsOneCellAndTheListIsSortedOnTheGround) {
    // The one cell is free for fliers once the flier that stands in it has fallen.
    HeroB().SetPosition({500, 30, 1000});
    HeroB().DoDeath(true);
    const std::pair<Json, XVector3> places[] = {
        // The battle's grid is one cell, so a straight walk gets all the way.
        {Call("GetFutherPosition", {At(0, 0, 0), At(5000, 7, -300)}), {5000, 7, -300}},
        // The centre of that cell, at the height of the unit.
        {Call("GetNearPosition", {At(900, 0, 900), Call("unit", {1}), 0, 1}), {0, 30, 0}},
        {Call("GetNearPosition", {At(900, 0, 900), Call("unit", {1}), 0, 5}), {0, 30, 0}},
    };
    for (const auto& [call, place] : places)
        EXPECT_EQ(Evaluate(HeroA(), call).GetVector3(), place) << call.text;

    // Heights do not count, and of two points at the same distance the earlier stays first.
    Define("points", [](const BuiltinCall& call) {
        std::string text;
        const auto table = call.args[0].GetValue<XTable<IXData>>();
        for (const std::shared_ptr<IXData>& point : table->GetAll())
            text += point->GetVector3().ToString() + ";";
        call.rc.Finish(text);
    });
    // The arguments of trace are evaluated from left to right, so the points are listed after
    // GetNearestPosFromList has sorted the table in place. On the ground the distances are 300,
    // 100, 283 and 100, which puts (0, 50, 100) before (100, 999, 0) and (300, 0, 0) last.
    Play(HeroA(),
         {{"init",
           {Set("t", Call("tab_create", {At(300, 0, 0), At(0, 50, 100), At(-200, 0, -200), At(100, 999, 0)})),
            Call("trace", {Call("GetNearestPosFromList", {"t", At(0, 0, 0)}), Call("points", {"t"})})}}});
    const auto text = [](int x, int y, int z) { return XVector3(x, y, z).ToString(); };
    // The number before the colon is the frame, still 10 because no frame has run since the fight
    // started.
    EXPECT_EQ(TakeOutput(), Trace{fmt::format("10: {} {};{};{};{};", text(0, 50, 100), text(0, 50, 100),
                                              text(100, 999, 0), text(-200, 0, -200), text(300, 0, 0))});
    ExpectErrors({});
}

TEST_F(LScriptHldObjectPlacementTest, AnOwnerWithoutAPlaceOrMissingArgumentsEndTheTag) {
    // Unlike in the test before, the enemy is alive here and the third argument is 1, and no
    // position is found.
    ExpectDescribed(HeroA(), {
                                 {Call("GetNearPosition", {At(0, 0, 0), Call("unit", {1}), 1, 1}),
                                  "Handle_GetNearPosition failed, GetNearPosition not found",
                                  fmt::format("{},{},1,FORWARD", XVector3().ToString(), HeroB().ToString())},
                             });
    // Besides short argument lists, a null unit and an empty table end the tag too, as an empty
    // table has no nearest point to give.
    ExpectFailures(HeroA(),
                   {
                       {Call("SetPosition"), {"Handle_SetPosition failed, args is null"}},
                       {Call("SetSize"), {"Handle_SetSize failed, args not exist"}},
                       {Call("FireTo", {At(0, 0, 0)}), {"Handle_FireTo failed, args not exist"}},
                       {Call("JumpTo", {At(0, 0, 0)}), {"$ERR：JumpTo "}},
                       {Call("LookTo", {90}), {"$ERR：LookTo "}},
                       {Call("LookAt"), {"$ERR：LookAt "}},
                       {Call("GetNearPosition", {At(0, 0, 0), Json(), 0, 1}), {"$ERR：GetNearPosition "}},
                       {Call("GetNearestPosFromList", {Call("tab_create"), At(0, 0, 0)}),
                        {"$ERR：GetNearestPosFromList "}},
                   });
    // The battlefield can own a script but has no place of its own. The text for LookAt ends in 0
    // although the call gives no speed, so a missing speed reads as zero.
    ExpectDescribed(Field(),
                    {
                        {Call("GetPosition"), "Handle_GetPosition failed, handleObj not exist", ""},
                        {Call("SetPosition", {At(1, 2, 3)}),
                         "Handle_SetPosition_Real failed, handleObj not exist", XVector3(1, 2, 3).ToString()},
                        {Call("GetAngle"), "Handle_GetAngle_Real failed, handleObj not exist", "baseObj"},
                        {Call("LookAt", {At(1, 2, 3)}), "Handle_LookAt_Real failed, handleObj null == exist",
                         XVector3(1, 2, 3).ToString() + ",0"},
                        {Call("LookTo", {90, 5}), "Handle_LookTo_Real failed, handleObj not exist", "90,5"},
                        {Call("SetSize", {150}), "Handle_SetSize_Real failed, handleObj not exist", ""},
                        {Call("GetNearPosition", {At(0, 0, 0), Call("unit", {1}), 0, 1}),
                         "Handle_GetNearPosition failed, handleObj not exist", "handleObj"},
                    });
    ExpectFailures(Field(), {{Call("FireTo", {At(0, 0, 0), 100}), {"$ERR：FireTo "}}});
}

// Runs the same setup with the view shown, for what is told to listeners on the view's side.
class LScriptHldObjectShownTest : public LScriptHldObjectPlacementTest {
protected:
    LScriptHldObjectShownTest() : LScriptHldObjectPlacementTest(View::Shown) {}
};

TEST_F(LScriptHldObjectShownTest, TheViewHearsOfANewSize) {
    std::vector<int32_t> sizes;
    HeroA().RegisterEvent(ColdEventId::BaseObject_SetSize, [&](const EventPtr& evt) {
        // The cast to a reference throws if the event carries other arguments, so a wrong event
        // type cannot pass unnoticed.
        sizes.push_back(dynamic_cast<const BattleEventArgs_SetSize&>(*evt).m_size);
    });
    Play(HeroA(), {{"init", {Call("SetSize", {150}), Call("SetSize", {80})}}});
    // Both calls are heard, in order, and a size replaces the one before: 80 after 150 stays 80
    // and is not scaled by it.
    EXPECT_EQ(sizes, (std::vector{150, 80}));
}

}  // namespace
}  // namespace Zorlo::Testing
