/// Battles that are started as the hot-update layer starts them, and whose frames the real agency grants.
#pragma once

#include <fmt/format.h>

#include "battle/flow/agency/LServerAgency.h"
#include "battle/flow/parts/BattleHooks.h"
#include "battle/flow/records/CBattleResultProto.h"
#include "framework/core/buffers/ByteArray.h"
#include "net/proto/Battle.pb.h"
#include "support/BattleFixture.h"

namespace Zorlo::Testing {

/// A binary record of these values.
template <class... Values>
std::string Packed(const Values&... values) {
    // The fold over the comma operator writes the values from left to right, each with the type it
    // is passed as, so the order and the types of the arguments set the layout of the record.
    ByteArray out;
    (out.Write(values), ...);
    return std::string(AsText(out.ToBytes()));
}

inline std::shared_ptr<ZProto::PvpClientTransformBoth> Command(int32_t msgId, const std::string& payload) {
    auto command = std::make_shared<ZProto::PvpClientTransformBoth>();
    command->set_msgid(msgId);
    command->set_msg(payload);
    return command;
}

// Recorded input, the time limit and the layout have to be set up before Start, which hands them
// to the battle.
class FlowTest : public BattleTest {
protected:
    /// Each side has one hero. A cast traces its frame and its skill: "13: 1001".
    explicit FlowTest(View view) : BattleTest(view) {
        AddScript("skill",
                  Tags({{"init", {Call("trace", {"skillId"})}, {"target", "skillId", "level", "cast"}}}));
        // Every battle hands out the same keys.
        Deploy();
        // The keys are read from the battle deployed here, so that a test can build a cast before
        // Start begins its own.
        m_keyA = HeroA().GetObjectKey();
        m_keyB = HeroB().GetObjectKey();
        NoteHooks();
    }

    ~FlowTest() override {
        // The battle ends while the hooks are still in place, so a call it makes on the way out
        // finds a live m_calls. The hooks capture this and must then be cleared, or they would
        // outlive the fixture.
        m_root.DoEnd();
        BattleHooks::Current() = {};
    }

    // Changes the first condition of the layout only, which must already exist.
    void SetTimeLimit(int32_t seconds) { m_layout.m_lisCondition[0].m_value = seconds; }

    bool Start(BattleMode mode) {
        // The layout is written and the mode set before the root begins, so StartBattle gets a
        // finished record.
        WriteLayout();
        m_record->SyncMode = mode;
        m_root.DoBegin();
        return m_root.StartBattle(m_record);
    }

    void AddRecorded(int32_t id, const std::string& body) {
        auto input = std::make_shared<ZProto::PvpMsgWrapper>();
        input->set_battlemsgid(id);
        input->set_battlemsg(body);
        // Messages keep the order in which they are added.
        m_record->BattleMsg.push_back(std::move(input));
    }

    /// Sent by the player of the caster's side.
    void AddRecordedCast(int32_t frame, int32_t uniqueId, int32_t casterKey, int32_t skillId,
                         int32_t targetKey) {
        // A key other than m_keyB counts as side A's.
        const int32_t actorId = casterKey == m_keyB ? m_record->BUserId : m_record->AUserId;
        AddRecorded(ZProto::CmdPvpSendSkill,
                    Packed(frame, uniqueId, actorId, casterKey, skillId, targetKey, 0, 0, 0));
    }

    LServerAgency& Agency() const { return m_root.ServerAgency(); }
    /// What the battle has asked of the rest of the client since the last call.
    Trace TakeCalls() { return std::exchange(m_calls, {}); }

    int32_t m_keyA = 0;
    int32_t m_keyB = 0;
    // Holds just the latest message, and TakeCalls does not reset it.
    AnyMessage m_lastSent;

private:
    void NoteHooks() {
        BattleHooks& hooks = BattleHooks::Current();
        hooks.ShowCushion = [this] { m_calls.push_back("cushion"); };
        hooks.SendCampaignReq = [this] { m_calls.push_back("campaign"); };
        hooks.ShowNotice = [this](std::string_view text) { m_calls.emplace_back(text); };
        hooks.ShowWarning = [this](std::string_view text) {
            m_calls.push_back(fmt::format("warning {}", text));
        };
        hooks.Close = [this](XConnectType connection) { m_calls.push_back("close " + EnumName(connection)); };
        // The any_cast throws std::bad_any_cast unless the result holds exactly a BattleEndType.
        hooks.OpenWindow = [this](int32_t id, const std::any& result) {
            m_calls.push_back(
                fmt::format("window {} {}", id,
                            ZProto::BattleEndType_Name(std::any_cast<ZProto::BattleEndType>(result))));
        };
        hooks.Send = [this](const AnyMessage& message, XConnectType connection) {
            // The trace keeps only the id and the connection, so the whole message is stored for
            // tests that look at its fields.
            m_lastSent = message;
            m_calls.push_back(
                fmt::format("send {} {}", RootHolder::GetProtoId(message), EnumName(connection)));
        };
        hooks.SendBattleReportReq = [this](const std::shared_ptr<CBattleResultProto>& record) {
            m_calls.push_back(fmt::format("report {}", record->Result));
        };
    }

    Trace m_calls;
};

}  // namespace Zorlo::Testing
