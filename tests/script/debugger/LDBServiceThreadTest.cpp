/// The script debugger, driven by a debugging tool's end over a real TCP connection on the loopback
/// address, with a debuggable tag of a real script in the interpreter.

#include <chrono>
#include <cstring>
#include <thread>

#include "battle/flow/holders/LHolder.h"
#include "framework/core/log/XLog.h"
#include "script/XScriptTable.h"
#include "script/debugger/LDBService.h"
#include "script/runtime/LScript.h"
#include "script/runtime/RunningTags.h"
#include "support/LoopbackSocket.h"
#include "support/ScriptFixture.h"

namespace Zorlo::Testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

Bytes Int32(int32_t value) {
    Bytes bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes joined;
    for (const Bytes& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

Bytes Frame(int32_t cmd, const Bytes& payload = {}) {
    return Join({Int32(static_cast<int32_t>(payload.size()) + 8), Int32(cmd), payload});
}
Bytes Frame(LDBCmd cmd, const Bytes& payload = {}) { return Frame(static_cast<int32_t>(cmd), payload); }

Bytes Text(std::string_view text) { return Join({Int32(static_cast<int32_t>(text.size())), ToBytes(text)}); }

Bytes BindRequest(int32_t hash, std::string_view script, std::string_view tag, int32_t startLine,
                  int32_t endLine) {
    return Join({Int32(hash), Bytes{0}, Text(script), Text(tag), Int32(startLine), Int32(endLine)});
}

/// What the game answers an attach with, worked out from the frame layout: length 13, command 1, OK,
/// version 2.
const Bytes kAttachAnswer{13, 0, 0, 0, 1, 0, 0, 0, 0, 2, 0, 0, 0};

/// A debugging tool's end, over a plain socket on the test's thread. Reads give up after a while.
class ToolClient : public LoopbackSocket {
public:
    explicit ToolClient(int port) : LoopbackSocket(port) {}

    void Send(const Bytes& bytes) { SendRaw(bytes); }
    /// Exactly `count` bytes, or fewer when the connection ended or nothing more came in time.
    Bytes Receive(size_t count, std::chrono::milliseconds patience = kPatience) {
        return ReadExactly(count, Clock::now() + patience);
    }
    /// A whole frame's command and payload.
    std::pair<int32_t, Bytes> ReceiveFrame() {
        const Bytes head = Receive(8);
        if (head.size() < 8)
            return {-1, {}};
        int32_t length = 0;
        int32_t cmd = 0;
        std::memcpy(&length, head.data(), 4);
        std::memcpy(&cmd, head.data() + 4, 4);
        return {cmd, Receive(static_cast<size_t>(length - 8))};
    }
};

class ScriptDebugger : public ScriptTest {
protected:
    ScriptDebugger() : m_service(m_holder) {
        AddScript(
            "dbg",
            Tags({{"init", {Call("wait", {100'000})}},
                  {"fight", {Say("a"), Say("b"), If(Is(1, "==", 1), {Say("c")}), Say("d")}},
                  {"walk", {For("x", "xs", {Say("in"), If(Is(1, "==", 1), {Say("deep")})}), Say("after")}}}));
        m_scriptKey = Start("dbg").key;
        EXPECT_TRUE(m_service.StartDebugService(0));
    }
    ~ScriptDebugger() override {
        m_service.StopDebugService();
        if (m_tag)
            m_tag->Release();
    }

    static Json Say(std::string_view text) { return Call("trace", {Testing::Text(text)}); }

    int Port() const { return m_service.server()->port(); }

    /// The "fight" tag of the script, watched by the service, not started yet.
    LDBLco& MakeFight() {
        const std::shared_ptr<const CfgScript> cfg = LInterface::ScriptTable().GetCfgScript("dbg");
        const auto script = std::static_pointer_cast<LScript>(Scripts().GetScript(m_scriptKey));
        if (m_tag)
            m_tag->Release();
        m_tag = std::make_shared<LDBLco>(m_holder, *script,
                                         std::shared_ptr<const StmtTag>(cfg, cfg->GetTagStmt("fight")),
                                         LRVSpan(), &m_service);
        return *m_tag;
    }
    LDBLco& StartFight() {
        LDBLco& tag = MakeFight();
        tag.Start();
        return tag;
    }

    void Bind(ToolClient& tool, int32_t hash, int32_t startLine, int32_t endLine, uint8_t result = 0) {
        tool.Send(Frame(LDBCmd::CSBindBreakpoint, BindRequest(hash, "dbg", "fight", startLine, endLine)));
        EXPECT_EQ(tool.ReceiveFrame(), std::pair(3, Join({Int32(hash), Bytes{result}})));
    }

    /// Until the debugger's thread has let the tag run on.
    static void AwaitRunning(const LDBLco& tag) {
        for (const auto deadline = Clock::now() + ToolClient::kPatience;
             tag.dbState() == LDBState::Pause && Clock::now() < deadline;)
            std::this_thread::sleep_for(1ms);
    }

    /// The lines that the debugger's thread has logged, once they reach the main thread.
    std::vector<std::string> TakeLoggedErrors() {
        XLog::OnRunCheck();
        return m_log.TakeErrors();
    }

    LDBService m_service;
    int32_t m_scriptKey = 0;
    std::shared_ptr<LDBLco> m_tag;
};

TEST_F(ScriptDebugger, AnAttachIsAnsweredWithTheServersVersion) {
    ToolClient tool(Port());
    tool.Send(Frame(LDBCmd::CSAttach));
    EXPECT_EQ(tool.Receive(kAttachAnswer.size()), kAttachAnswer);
}

TEST_F(ScriptDebugger, ATagPausesAtItsBreakpointStepsWhilePausedAndRunsOnWhenStepped) {
    ToolClient tool(Port());
    tool.Send(Frame(LDBCmd::CSBindBreakpoint, BindRequest(77, "dbg", "fight", 2, 2)));
    EXPECT_EQ(tool.ReceiveFrame(), std::pair(3, Join({Int32(77), Bytes{0}})));

    LDBLco& tag = StartFight();
    EXPECT_EQ(TakeOutput(), Trace{"0: a"});
    EXPECT_EQ(tool.ReceiveFrame(), std::pair(7, Join({Int32(77), Int32(tag.Hash())})));
    EXPECT_EQ(tag.dbState(), LDBState::Pause);

    // Paused, it runs the statement that it stopped before, and stops before the next: the condition.
    EXPECT_EQ(RunFrames(1), Trace{"1: b"});
    EXPECT_EQ(tool.ReceiveFrame(), std::pair(11, Int32(tag.Hash())));
    // The condition, and the statement of its branch, each take a step.
    EXPECT_EQ(RunFrames(1), Trace{});
    EXPECT_EQ(tool.ReceiveFrame(), std::pair(11, Int32(tag.Hash())));

    tool.Send(Frame(LDBCmd::CSStep, Int32(tag.Hash())));
    AwaitRunning(tag);
    EXPECT_EQ(RunFrames(1), (Trace{"3: c", "3: d"}));
    EXPECT_EQ(tag.GetState(), LScriptTaskState::WAIT_FOR_ENDED);
    EXPECT_TRUE(tool.Silent(50ms));
}

TEST_F(ScriptDebugger, ABreakpointIsBoundOnlyWhereThereIsAStatement) {
    struct Case {
        std::string_view script, tag;
        int32_t startLine, endLine;
        uint8_t result;
    };
    const Case cases[] = {
        {"dbg", "fight", 5, 5, 0},     // the last statement, inside the branch
        {"dbg", "fight", 6, 9, 2},     // past the end of the tag
        {"dbg", "fight", 3, 2, 2},     // an empty range
        {"dbg", "escape", 1, 1, 2},    // no such tag
        {"dbg", "walk", 2, 4, 2},      // only the body of a loop, which runs in one go
        {"dbg", "walk", 1, 2, 0},      // the loop itself
        {"dbg", "walk", 4, 5, 0},      // the statement after it
        {"nowhere", "fight", 1, 1, 1}  // no such script
    };
    ToolClient tool(Port());
    for (int32_t hash = 1; const Case& c : cases) {
        tool.Send(
            Frame(LDBCmd::CSBindBreakpoint, BindRequest(hash, c.script, c.tag, c.startLine, c.endLine)));
        EXPECT_EQ(tool.ReceiveFrame(), std::pair(3, Join({Int32(hash), Bytes{c.result}})))
            << c.script << "." << c.tag << " " << c.startLine;
        ++hash;
    }
}

TEST_F(ScriptDebugger, FramesSplitOrSharingAReadAreEachDeliveredWhole) {
    ToolClient tool(Port());
    const Bytes attach = Frame(LDBCmd::CSAttach);
    for (const uint8_t byte : attach) {
        tool.Send({byte});
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(tool.Receive(kAttachAnswer.size()), kAttachAnswer);

    tool.Send(Join({attach, attach}));
    EXPECT_EQ(tool.Receive(2 * kAttachAnswer.size()), Join({kAttachAnswer, kAttachAnswer}));

    // The longest frame that is taken, with an ignored command, and an attach in the same stream.
    tool.Send(Join({Frame(LDBCmd::CSExecute, Bytes(262144 - 4, 'x')), attach}));
    EXPECT_EQ(tool.Receive(kAttachAnswer.size()), kAttachAnswer);
}

TEST_F(ScriptDebugger, ADamagedOrUnknownCommandIsRefusedAndTheConnectionStays) {
    ToolClient tool(Port());
    Bytes cut = BindRequest(5, "dbg", "fight", 1, 1);
    cut.erase(cut.end() - 2, cut.end());
    tool.Send(Frame(LDBCmd::CSBindBreakpoint, cut));
    tool.Send(Frame(LDBCmd::CSBindBreakpoint, Join({Int32(5), Bytes{0}, Int32(-3)})));
    tool.Send(Frame(LDBCmd::CSStep, Bytes{1}));
    tool.Send(Frame(12345));
    tool.Send(Frame(LDBCmd::CSAttach));
    EXPECT_EQ(tool.Receive(kAttachAnswer.size()), kAttachAnswer);
    EXPECT_TRUE(tool.Silent(50ms));
    const std::vector<std::string> errors = TakeLoggedErrors();
    EXPECT_EQ(errors.size(), 3u);
    EXPECT_THAT(errors, testing::Each(testing::HasSubstr("The script debugger's command")));
}

TEST_F(ScriptDebugger, ALengthTooLongOrTooShortForAFrameDropsTheConnection) {
    for (const int32_t length : {262149, 7, -1}) {
        ToolClient tool(Port());
        tool.Send(Join({Int32(length), Int32(0)}));
        EXPECT_TRUE(tool.Dropped()) << length;
    }
    EXPECT_THAT(TakeLoggedErrors(), testing::ElementsAre(testing::HasSubstr("Too long package length!"),
                                                         testing::HasSubstr("refused a frame of length 7"),
                                                         testing::HasSubstr("refused a frame of length -1")));
}

TEST_F(ScriptDebugger, AToolWaitsWhileAnotherIsAttachedAndIsServedWhenThatOneVanishesMidFrame) {
    auto first = std::make_unique<ToolClient>(Port());
    first->Send(Frame(LDBCmd::CSAttach));
    EXPECT_EQ(first->Receive(kAttachAnswer.size()), kAttachAnswer);

    ToolClient second(Port());
    second.Send(Frame(LDBCmd::CSAttach));
    EXPECT_TRUE(second.Silent(100ms));

    const Bytes attach = Frame(LDBCmd::CSAttach);
    first->Send(Bytes(attach.begin(), attach.begin() + 6));
    first.reset();
    EXPECT_EQ(second.Receive(kAttachAnswer.size()), kAttachAnswer);
}

// Before the fix, a tag held before its first statement read as ended, and was released by whoever started
// or listed it.
TEST_F(ScriptDebugger, ATagHeldBeforeItsFirstStatementIsKeptByTheListThatStartsIt) {
    ToolClient tool(Port());
    Bind(tool, 41, 1, 1);
    LDBLco& tag = MakeFight();
    RunningTags tags(m_holder.ScriptPool(), false);
    tags.Add(m_tag);
    tags.RunPass();
    EXPECT_EQ(tool.ReceiveFrame(), std::pair(7, Join({Int32(41), Int32(tag.Hash())})));
    EXPECT_EQ(TakeOutput(), Trace{});
    EXPECT_EQ(tag.GetResult(), LScriptExecRc::EXECUTE_RESULT_RUN);
    EXPECT_FALSE(tag.IsRelease());

    EXPECT_EQ(RunFrames(1), Trace{"1: a"});
    EXPECT_EQ(tool.ReceiveFrame(), std::pair(11, Int32(tag.Hash())));
    tags.RunPass();
    EXPECT_FALSE(tags.IsEmpty());

    tool.Send(Frame(LDBCmd::CSStep, Int32(tag.Hash())));
    AwaitRunning(tag);
    EXPECT_EQ(RunFrames(1), (Trace{"2: b", "2: c", "2: d"}));
    tags.RunPass();
    EXPECT_TRUE(tags.IsEmpty());
}

TEST_F(ScriptDebugger, ABreakpointBoundAgainUnderItsHashReplacesTheEarlierOne) {
    ToolClient tool(Port());
    Bind(tool, 9, 1, 1);
    Bind(tool, 9, 5, 5);
    Bind(tool, 8, 2, 2);
    Bind(tool, 8, 7, 7, 2);  // a failed binding leaves nothing under its hash
    LDBLco& tag = StartFight();
    EXPECT_EQ(TakeOutput(), (Trace{"0: a", "0: b", "0: c"}));
    EXPECT_EQ(tool.ReceiveFrame(), std::pair(7, Join({Int32(9), Int32(tag.Hash())})));
}

TEST_F(ScriptDebugger, AToolThatGoesTakesItsBreakpointsAndLetsItsStoppedTagsRunOn) {
    auto tool = std::make_unique<ToolClient>(Port());
    Bind(*tool, 3, 2, 2);
    LDBLco& tag = StartFight();
    EXPECT_EQ(tool->ReceiveFrame(), std::pair(7, Join({Int32(3), Int32(tag.Hash())})));
    tool.reset();
    AwaitRunning(tag);
    EXPECT_EQ(RunFrames(1), (Trace{"0: a", "1: b", "1: c", "1: d"}));

    StartFight();
    EXPECT_EQ(TakeOutput(), (Trace{"1: a", "1: b", "1: c", "1: d"}));
}

TEST_F(ScriptDebugger, WhatIsIgnoredIsLoggedOncePerConnection) {
    for (int connection = 0; connection < 2; ++connection) {
        ToolClient tool(Port());
        tool.Send(
            Join({Frame(12345), Frame(54321), Frame(LDBCmd::CSStep, Int32(99)), Frame(LDBCmd::CSAttach)}));
        EXPECT_EQ(tool.Receive(kAttachAnswer.size()), kAttachAnswer);
    }
    XLog::OnRunCheck();
    std::vector<std::string> told = m_log.TakeOthers();
    std::erase_if(told, [](const std::string& line) { return line.find("ignores") == std::string::npos; });
    EXPECT_THAT(told, testing::ElementsAre(testing::HasSubstr("ignores the command 12345"),
                                           testing::HasSubstr("ignores the command 12345")));
}

TEST_F(ScriptDebugger, AToolThatReadsNothingIsDroppedOnceTooMuchWaitsForIt) {
    ToolClient tool(Port());
    tool.Send(Frame(LDBCmd::CSAttach));
    EXPECT_EQ(tool.Receive(kAttachAnswer.size()), kAttachAnswer);
    // Far more than the queue and the sockets' buffers together hold.
    for (int i = 0; i < 1'000'000 && m_service.server()->isUp(); ++i)
        m_service.server()->SendSCStepComplete(i);
    EXPECT_TRUE(tool.Dropped());
    EXPECT_THAT(TakeLoggedErrors(), testing::ElementsAre(testing::HasSubstr("drops a tool that has left")));
}

TEST_F(ScriptDebugger, AServiceThatCannotListenHasNoServer) {
    LDBService other(m_holder);
    EXPECT_FALSE(other.StartDebugService(Port()));
    EXPECT_EQ(other.server(), nullptr);
    EXPECT_THAT(TakeLoggedErrors(), testing::ElementsAre(testing::HasSubstr("cannot listen")));
}

}  // namespace
}  // namespace Zorlo::Testing
