/*
 * Checks what a battle start record holds once a script has filled it, and what it refuses to
 * take. ByHand builds the record in Lua and returns it as a shared pointer; the tests read it in
 * C++ and hand the same object back to other script functions. Changes made there show through the
 * pointer that the test already holds, while refused assignments are found in m_log.
 */
#include <gmock/gmock.h>

#include "battle/flow/records/CPushBeginWar.h"
#include "hotfix/HotfixFixture.h"
#include "net/proto/Battle.pb.h"

namespace Zorlo {
namespace {

using namespace testing;

// The layer fills a start record field by field, and gives it recorded inputs to replay.
constexpr std::string_view kRecords = R"lua(
local R = class("ZHotfix.Records")
function R.NotAnInput(record) record.BattleMsg = { ProtoMessage.New("ZProto.PvpFrameRes") } end

function R.ByHand(mode)
    local record = CPushBeginWar.New()
    record.AUserId, record.BUserId, record.SyncMode = 1, 2, mode
    record.result = BattleResultType.Dogfall
    local hero = HeroInfo.New()
    hero.Id = 1101
    record.AHeroList = { hero }
    local input = ProtoMessage.New("ZProto.PvpMsgWrapper")
    input:Set("BattleMsgId", 21020)
    local second = ProtoMessage.New("ZProto.PvpMsgWrapper")
    second:Set("BattleMsgId", 21016)
    record.BattleMsg = { input, second }
    input:Set("BattleMsgId", 1)
    return record
end

-- A hero of the list is the record's own; a skill of a hero's list is a copy, which cannot be changed.
function R.Heroes(record)
    local hero = record.AHeroList[1]
    hero.Soldier.SoldierNum = 800
    local skill = SkillInfo.New()
    skill.Id, skill.Lock = 12, 1
    hero.SkillInfos = { skill }
    skill.Id = 13
    local ok, fault = pcall(function() hero.SkillInfos[1].Level = 2 end)
    return tostring(ok) .. " " .. fault
end
function R.NilHero(record) record.BHeroList = { HeroInfo.New(), 7 } end
)lua";

class BattleRecordBindingTest : public Testing::HotfixTest {
protected:
    BattleRecordBindingTest() { Load(kRecords); }

    // Hands back what the script function returned. The tests unpack it with std::any_cast, which
    // throws if the function returned nothing or another type.
    std::any Call(const char* method, std::vector<std::any> args = {}) {
        return m_impl.Invoke("ZHotfix.Records", method, {}, args);
    }
};

TEST_F(BattleRecordBindingTest, TheLayersRecordKeepsItsModeItsResultAndCopiesOfItsInputsInOrder) {
    // Two flags joined into one value, which crosses to Lua as a plain integer and has to come
    // back with both bits.
    const int32_t campaign = static_cast<int32_t>(BattleMode::ClientReplay | BattleMode::ClientBattle);
    const auto record = std::any_cast<std::shared_ptr<CPushBeginWar>>(Call("ByHand", {campaign}));
    EXPECT_EQ(record->SyncMode, BattleMode::ClientReplay | BattleMode::ClientBattle);
    EXPECT_EQ(record->result, BattleResultType::Dogfall);
    ASSERT_EQ(record->AHeroList.size(), 1u);
    std::vector<int32_t> ids;
    for (const auto& input : record->BattleMsg)
        ids.push_back(input->battlemsgid());
    // ByHand changes the first input's id to 1 after assigning the list, so 21020 shows that the
    // record did not share that message.
    EXPECT_THAT(ids, ElementsAre(21020, 21016));
}

TEST_F(BattleRecordBindingTest, ARecordFilledByHandKeepsItsFieldsAndItsHeroesAreItsOwn) {
    const auto record = std::any_cast<std::shared_ptr<CPushBeginWar>>(Call("ByHand", {0}));
    EXPECT_EQ(record->AUserId, 1);
    EXPECT_EQ(record->BUserId, 2);
    EXPECT_EQ(record->result, BattleResultType::Dogfall);
    std::vector<int32_t> ids;
    for (const auto& input : record->BattleMsg)
        ids.push_back(input->battlemsgid());
    EXPECT_THAT(ids, ElementsAre(21020, 21016)) << "the record keeps copies of its inputs";

    // Heroes catches the failed write to the skill itself and returns "false" with the message, so
    // nothing is logged for it.
    EXPECT_THAT(std::any_cast<std::string>(Call("Heroes", {record})),
                AllOf(StartsWith("false"), HasSubstr("SkillInfo is read only")));
    ASSERT_EQ(record->AHeroList.size(), 1u);
    EXPECT_EQ(record->AHeroList[0]->Soldier.SoldierNum, 800);
    ASSERT_EQ(record->AHeroList[0]->SkillInfos.size(), 1u);
    // The script set its skill's Id to 13 after storing the list; the stored copy still has 12.
    EXPECT_EQ(record->AHeroList[0]->SkillInfos[0].Id, 12);

    Call("NilHero", {record});
    // Lua counts from 1, so the number 7 is item 2. The valid hero before it is not kept either:
    // the list stays as empty as ByHand left it.
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("item 2 of the list is number, not a HeroInfo")));
    EXPECT_TRUE(record->BHeroList.empty());
}

TEST_F(BattleRecordBindingTest, AMessageThatIsNoRecordedInputIsTheLayersError) {
    const auto record = std::any_cast<std::shared_ptr<CPushBeginWar>>(Call("ByHand", {0}));
    Call("NotAnInput", {record});
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("CPushBeginWar.BattleMsg")));
    // A refused list leaves the two inputs from ByHand in place.
    EXPECT_EQ(record->BattleMsg.size(), 2u) << "the inputs that the record had";
}

}  // namespace
}  // namespace Zorlo
