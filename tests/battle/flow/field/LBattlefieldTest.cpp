/*
 * Drives a whole battlefield through the test fixture and checks the order of its unit list, the
 * record and digest that two peers compare, and the passes in which units and particles take their
 * turns. The helpers of LBattlefieldTest read that list, take the record and play the peer;
 * ShownBattlefieldTest adds a view for the tests in which effects appear. Table rows and layout
 * entries are changed before StartFight or Deploy, and RunFrames then moves time by frames of 100
 * ms.
 */
#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/objects/LEffectObject.h"
#include "battle/units/objects/LMonsterObject.h"
#include "config/proto/BattleEnums.pb.h"
#include "framework/core/buffers/ByteArray.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "framework/core/facades/GameConst.h"
#include "net/proto/Battle.pb.h"
#include "support/BattleFixture.h"

namespace Zorlo::Testing {
namespace {

using enum LBattleSide;
using testing::ElementsAre;

class LBattlefieldTest : public BattleTest {
protected:
    using BattleTest::BattleTest;

    std::shared_ptr<LMonsterObject> AddMonster(LBattleSide side = ASide) {
        return Field().CreateMonster(1, kMonster, {5000, 0, 0}, side, 1, nullptr, 0);
    }

    /// Without the two chiefs.
    std::vector<int32_t> UnitIdsInList() {
        // The chiefs are the first two entries once a battle is deployed. With fewer than two
        // units the range below would start past the end, so start or deploy a battle first.
        std::vector<int32_t> ids;
        for (const auto& unit : Field().GetAllSceneUnits(false))
            ids.push_back(unit->GetUnitId());
        return {ids.begin() + 2, ids.end()};
    }

    Bytes Record() const {
        ByteArray bytes;
        Field().Serialize(bytes);
        return bytes.ToBytes();
    }

    // Plays side B's client. The order of side, frame and digest is part of the message, and
    // set_msg copies the bytes out of the local buffer.
    void ReceivePeerDigest(int32_t frame, std::string_view md5) {
        constexpr int32_t kDigestCommand = 11;
        ByteArray payload;
        payload.Write(static_cast<int32_t>(BSide));
        payload.Write(frame);
        payload.Write(md5);
        const Bytes bytes = payload.ToBytes();
        ZProto::PvpClientTransformBoth command;
        command.set_msgid(kDigestCommand);
        command.set_msg(bytes.data(), bytes.size());
        Field().OnMsgHandleUserTranferCmd(command);
    }

    // Relies on the order of PlayerState: whatever comes after Battling counts as over.
    bool IsOver() const { return m_root.location() > PlayerState::Battling; }
};

class ShownBattlefieldTest : public LBattlefieldTest {
protected:
    ShownBattlefieldTest() : LBattlefieldTest(View::Shown) {}
};

TEST_F(LBattlefieldTest, ANewUnitTakesThePlaceThatWasFreedLast) {
    StartFight({kInfantry, kInfantry2, kInfantry3}, {kCavalry});
    HeroA(0).DoDeath(true);
    HeroA(2).DoDeath(true);
    // With the chiefs at 0 and 1, the heroes hold places 2 to 5. Place 4 was freed last and goes
    // to the monster, which still stands at the end of the list until a frame sorts it in between
    // kInfantry2 at 3 and kCavalry at 5. In place 2 it would have come first.
    const auto monster = AddMonster();
    EXPECT_THAT(UnitIdsInList(), ElementsAre(kInfantry2, kCavalry, kMonster));
    RunFrames(1);
    EXPECT_THAT(UnitIdsInList(), ElementsAre(kInfantry2, kMonster, kCavalry));

    // The record has them in that order too, and leaves out one that is destroyed but not yet removed.
    HeroA(1).Destroy();
    // An entry is a four-byte key and 954 bytes of state. Two chiefs, the monster and the cavalry
    // make 4 + 4 * 958 = 3836 bytes with the leading count.
    constexpr size_t kEntrySize = 4 + 954;
    ByteArrayReadOnly record(Record());
    ASSERT_EQ(Record().size(), 4 + 4 * kEntrySize);
    EXPECT_EQ(record.ReadInt(), 4);
    record.ReadBytes(2 * kEntrySize);
    EXPECT_EQ(record.ReadInt(), monster->GetObjectKey());
}

TEST_F(LBattlefieldTest, TheDigestIsOfTheRecordWhichAlsoRestoresTheUnits) {
    EXPECT_EQ(Field().Digest(), "F1-D3-FF-84-43-29-77-32-86-2D-F2-1D-C4-E5-72-62");  // Of four zero bytes.
    StartFight();
    const std::string before = Field().Digest();
    ByteArrayReadOnly record(Record());
    // The move has to change the digest, or the match after Deserialize would prove nothing.
    HeroB().SetPosition({1, 0, 1000});
    EXPECT_NE(Field().Digest(), before);
    Field().Deserialize(record);
    EXPECT_EQ(Field().Digest(), before);
}

TEST_F(LBattlefieldTest, APeersDigestIsComparedInItsOwnFrameOrWithTheOneKeptForIt) {
    StartFight();
    Field().AddJudgeData({5, "kept"});
    ReceivePeerDigest(5, "kept");
    ReceivePeerDigest(5, "too late, as that frame is settled");
    ReceivePeerDigest(10, Field().Digest());
    // Comes two frames early and waits: the battle outlasts the first RunFrames, and the second
    // reaches frame 12, where the mismatch ends it.
    ReceivePeerDigest(12, "wrong");
    RunFrames(1);
    EXPECT_FALSE(IsOver());
    RunFrames(1);
    EXPECT_TRUE(IsOver());

    StartFight();
    GameConst::Current().IsStartPvpJudge = false;
    Field().AddJudgeData({5, "kept"});
    // With judging switched off the mismatch has no effect yet, but it is not forgotten: the first
    // frame after the switch is back on ends the battle.
    ReceivePeerDigest(5, "wrong");
    EXPECT_FALSE(IsOver());
    GameConst::Current().IsStartPvpJudge = true;
    RunFrames(1);
    EXPECT_TRUE(IsOver());
}

TEST_F(ShownBattlefieldTest, WhatComesOrGoesDuringAPassLeavesTheOthersTheirTurns) {
    ChangeRows("CfgUnitList { Id: 301 LiveTime: 10 }");
    StartFight({kInfantry, kInfantry2}, {kInfantry, kInfantry2});
    // The monster takes the first hero's place, and dies of age in its first frame.
    HeroA(0).DoDeath(true);
    const auto monster = AddMonster();
    std::shared_ptr<LFightObject> unit;
    std::shared_ptr<LEffectObject> effect;
    // The handler runs in the middle of the pass, in the monster's turn, before side B's heroes
    // have had theirs.
    monster->RegisterEvent(ColdEventId::FightObj_DoDeath, [&](const EventPtr&) {
        HeroB(0).DoDeath(true);
        unit = AddMonster();
        effect = Field().CreateEffect(nullptr, HeroA(1), kEffect, {}, 0, ASide, nullptr);
    });

    RunFrames(1);
    ASSERT_TRUE(unit && effect);
    // HeroB(0) died before its turn, and HeroB(1) behind it must not be skipped for that. A unit
    // added during the pass waits for the next frame, whereas an effect already gets its 100 ms in
    // this one.
    EXPECT_EQ(HeroB(0).GetAddupLivedTimeMS(), 0);
    EXPECT_EQ(HeroB(1).GetAddupLivedTimeMS(), 100);
    EXPECT_EQ(unit->GetAddupLivedTimeMS(), 0);
    EXPECT_EQ(effect->GetAddupLivedTimeMS(), 100);
}

TEST_F(ShownBattlefieldTest, ParticlesAreKeptApartFromUnits) {
    StartFight({kInfantry}, {kInfantry, kArcher});
    int removals = 0;
    m_holder.RegisterEvent(ColdEventId::Battle_RemoveObject, [&](const EventPtr&) { ++removals; });
    const auto effect = Field().CreateEffect(nullptr, HeroA(), kEffect, {}, 0, ASide, nullptr);
    EXPECT_FALSE(Field().GetObjectByKey(effect->GetObjectKey()));
    EXPECT_THROW(Field().AddSceneObject(*effect), std::invalid_argument);

    // Asks for a unit by a particle's key, which must leave the effect in the field. The two
    // removal events expected below are the total over this call and ClearBulletAndEffect.
    Field().RemoveObject(Config::UtHero, effect->GetObjectKey());
    EXPECT_TRUE(Field().Contains(*effect));
    Field().ClearBulletAndEffect();
    EXPECT_TRUE(effect->IsDestroyed() && !Field().Contains(*effect));
    EXPECT_EQ(removals, 2);

    EXPECT_FALSE(Field().CreateEffect(nullptr, HeroA(), 99, {}, 0, ASide, nullptr));
    ExpectErrors({"effectId not found:99", "CreateEffect failed, effect not found, effectId: 99"});
}

TEST_F(LBattlefieldTest, NoFrameRunsBeforeTheBattleDoes) {
    Deploy();
    m_root.SetLocation(PlayerState::PrepareBattle);
    Field().OnRun(100);
    ExpectErrors({"battele is not fighting!PrepareBattle"});
    EXPECT_EQ(HeroA().GetAddupLivedTimeMS(), 0);
}

TEST_F(LBattlefieldTest, ALosingSideKeepsOnlyItsChief) {
    m_layout.m_lisCondition.pop_back();
    StartFight({kArcher}, {kInfantry, kCavalry});
    AddMonster(BSide);
    Field().DestroyLoseFlag(BSide);
    // Shows that side B's chief is left as well: UnitIdsInList drops two entries, so with one
    // chief gone it would swallow the archer.
    EXPECT_THAT(UnitIdsInList(), ElementsAre(kArcher));
}

// A timer that is started between two frames counts from the second.

TEST_F(LBattlefieldTest, ACardsUnitsAppearOneByOneAndDeployBeforeTheyAct) {
    ChangeRows(R"(CfgBattleCardList { CardId: 7 Level: 1 Interval: 5 AiType: [2]
                                      Items { Id: 301 Num: 2 } Items { Id: 302 Num: 2 } }
                  CfgBattleOldUnitList { Id: 301 Level: 1 DeployTime: 800 })");
    StartFight();
    EXPECT_THROW(Field().TryCreateCard(1, ASide, {}, 8, 1, {}, false), std::out_of_range);
    Field().TryCreateCard(1, ASide, XAngle::CreateXAngleFromXRadian(50), 7, 1, {30, 0, 40}, true);
    // The card places its first unit at once, and before the next frame a new unit is still last
    // in the list.
    const auto first = Field().GetAllSceneUnits(false).back();
    // The grid is one cell around the origin, and a step of the formation is half of it.
    EXPECT_EQ(first->GetPosition(), XVector3(800'000, 0, 0));
    EXPECT_EQ(first->GetAngle(), XAngle::CreateXAngleFromXRadian(50));
    EXPECT_THAT(first->GetAiType(), ElementsAre(2));
    EXPECT_TRUE(first->HasSubState(kUnhurtable));

    // The timer starts with the first frame, so an interval of 5 is up in the sixth, which brings
    // the second monster and the first tower.
    RunFrames(5);
    EXPECT_EQ(UnitIdsInList().size(), 3u);
    RunFrames(1);
    EXPECT_THAT(UnitIdsInList(), ElementsAre(kInfantry, kInfantry, kMonster, kMonster, kTower));
    // Index 5 comes after two chiefs, two infantry and the first monster.
    const auto second = Field().GetAllSceneUnits(false).at(5);
    second->DoDeath(true);
    // Makes eight frames in all. A DeployTime of 800 ms that counts from the end of the first
    // frame is up in the ninth.
    RunFrames(2);
    EXPECT_EQ(first->GetBaseState(), LBaseState::STATE_DEPLOY);
    RunFrames(1);
    EXPECT_EQ(first->GetBaseState(), LBaseState::STATE_IDLE);
    // Runs past the end of the second monster's own deployment, which must not turn a dead unit
    // idle.
    RunFrames(10);
    EXPECT_THAT(UnitIdsInList(), ElementsAre(kInfantry, kInfantry, kMonster, kTower, kTower));
    EXPECT_EQ(second->GetBaseState(), LBaseState::STATE_DEATH);
}

TEST_F(LBattlefieldTest, ACardPlacesNoMoreSoldiersThanItHasPlaces) {
    ChangeRows("CfgBattleCardList { CardId: 7 Level: 1 Interval: 1 Items { Id: 301 Num: 21 } }");
    StartFight();
    Field().TryCreateCard(1, ASide, {}, 7, 1, {}, false);
    ExpectErrors({"A card asks for 21 of unit 301, but has 20 places."});
    // At an interval of 1 the spare frames show that no 21st soldier comes late.
    RunFrames(25);
    EXPECT_EQ(UnitIdsInList().size(), 2 + 20u);
}

TEST_F(LBattlefieldTest, AnArmysMirrorSharesItsSourcesAttributesUntilItsTimeIsUp) {
    StartFight();
    // Gives each mirror an army of its own, so that hurting the army of one leaves the other
    // alone.
    const auto newMirror = [&](int32_t survivalTimeMS) {
        const auto army = Field().CreateArmyObject(1, NewHero(kInfantry, 100), ASide);
        return Field().CreateHeroMirrorByArmy(HeroA(), *army, survivalTimeMS);
    };
    const auto mirror = newMirror(300);
    const auto slain = newMirror(300);
    EXPECT_EQ(mirror->GetUnitType(), Config::UtHeroMirror);
    // Changed after the mirror was made, so a copy of the attributes would not show the 77.
    HeroA().UpdateCurrAttr(LObjectAttr::ATTR_MOVE_SPEED, 77);
    EXPECT_EQ(mirror->GetCurrAttr(LObjectAttr::ATTR_MOVE_SPEED), Fix64(77));

    slain->GetArmyObject()->DoHurt(100, Config::DamagePhy);
    // 300 ms are three frames, and the timer starts with the first, so the mirror goes in the
    // fourth.
    RunFrames(3);
    EXPECT_TRUE(Field().Contains(*mirror));
    RunFrames(1);
    EXPECT_TRUE(mirror->IsDeath() && !Field().Contains(*mirror));

    EXPECT_FALSE(newMirror(0));
    ExpectErrors({"Failed to CreateMirror, survivalTimeMS is 0"});
    RunFrames(5);
    EXPECT_EQ(UnitIdsInList().size(), 3u);
}

TEST_F(ShownBattlefieldTest, APlainMirrorVanishesInAPuff) {
    ChangeRows("CfgEffectList { EffectId: 10011 }");
    StartFight();
    const auto mirror = Field().CreateMirror(nullptr, {500, 0, 0}, HeroB(), 10, 200, "", 0, 0);
    ExpectErrors({"UpdateAttr failed,index invalid:0"});  // No unit has a slot for its hit points.
    EXPECT_EQ(mirror->GetPosition(), XVector3(500, 0, 2));
    EXPECT_EQ(mirror->GetBattleSide(), BSide);

    int additions = 0;
    // Counting starts once the mirror is in the field, so the single addition is not the mirror
    // itself.
    m_holder.RegisterEvent(ColdEventId::Battle_AddSceneObj, [&](const EventPtr&) { ++additions; });
    RunFrames(3);
    EXPECT_EQ(additions, 1);
    EXPECT_FALSE(Field().Contains(*mirror));
}

TEST_F(LBattlefieldTest, TheLayoutOverridesWhatAScriptAsksFor) {
    ChangeRows("CfgBattleOldUnitList { Id: 301 Level: 1 }");
    // The second unit sets no m_mapUnitKey, and a script that asks with key 0 must not be given
    // it.
    m_layout.m_lisUnit = {
        {.m_unitId = kMonster, .m_name = "", .m_initPos = {}, .m_randomQuality = 1, .m_mapUnitKey = 4},
        {.m_unitId = kMonster, .m_name = "", .m_initPos = {}, .m_randomQuality = 1}};
    Deploy();
    const auto reset = [&](int32_t key) {
        int32_t id = 0, level = 0, star = 0;
        const bool chosen = Field().ResetMapUnitData(key, kArcher, 5, 3, id, level, star);
        return std::tuple(chosen, id, level, star);
    };
    // Key 4 swaps the archer for the layout's monster but leaves level 5 and star 3 as asked.
    EXPECT_EQ(reset(4), std::tuple(true, kMonster, 5, 3));
    EXPECT_EQ(reset(0), std::tuple(false, kArcher, 5, 3));
    EXPECT_EQ(reset(9), std::tuple(false, kArcher, 5, 3));
}

}  // namespace
}  // namespace Zorlo::Testing
