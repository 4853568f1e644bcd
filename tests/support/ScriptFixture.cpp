/*
 * Sets up a battle root for script tests, feeds scripts into the global script table and collects
 * what they trace and which errors they log. A test adds a script, starts it on an owner, runs
 * logic frames and takes the output, which empties the buffer for the next step. Built-ins and
 * scripts go into registries reached through LInterface, while the output and the owners belong to
 * the fixture.
 */
#include "support/ScriptFixture.h"

#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "script/XScriptTable.h"
#include "script/builtins/LScriptHandlerMgr.h"
#include "script/source/ScriptSource.h"

namespace Zorlo::Testing {

ScriptTools::ScriptTools(LogCapture& log) : m_errorLog(log) {
    LInterface::ScriptHandlerMgr().Init();
    // The registered handler keeps this pointer, so scripts may call `trace` only while the
    // fixture exists.
    const auto trace = [this](const BuiltinCall& call) {
        std::string line = std::to_string(call.script.holder().Root().NowBigFrame()) + ":";
        for (const LRV& arg : call.args)
            line += " " + LRObj::ParseFrom(arg).ToString();
        m_output.push_back(line);
    };
    Define("trace", trace, LFuncAttr::deathAvailable);
}

void ScriptTools::Define(std::string_view name, Delegate<void(const BuiltinCall&)> builtin, LFuncAttr flags) {
    const auto handler = [builtin](ILScript& script, LScriptObject* owner, ILScriptLco* lco,
                                   LScriptExecResult& rc, int32_t, LRVSpan args) {
        // Set before the call, so that a result the built-in writes into rc stands; afterwards it
        // would be overwritten.
        rc.Finish();
        builtin({script, *owner, *lco, rc, args});
    };
    LInterface::ScriptHandlerMgr().Register(name, handler, LCSType::Object, flags);
}

void ScriptTools::AddScript(const std::string& name, std::string_view json) {
    XScriptTable& table = LInterface::ScriptTable();
    ScriptFile::Scripts scripts = table.scripts();
    // The number passed is one more than the scripts present: 1 for the first, 3 when there are
    // two.
    scripts.Set(name, ScriptSource::Decode(scripts.Count() + 1, name, json, OnSlip::Fail));
    ByteArrayReadOnly file(ScriptFile::Write(scripts));
    // Writing all the scripts out and reading them back sends them through the binary file format
    // instead of handing over the decoded objects.
    table.SetScripts(ScriptFile::Read(file));
}

void ScriptTools::ExpectErrors(const std::vector<std::string>& parts) {
    std::vector<testing::Matcher<std::string>> lines;
    for (const std::string& part : parts)
        lines.push_back(testing::HasSubstr(part));
    // Count and order must match as well, so an empty list demands that nothing was logged.
    EXPECT_THAT(m_errorLog.TakeErrors(), testing::ElementsAreArray(lines));
}

ScriptTest::ScriptTest(BattleMode mode)
    : ScriptTools(m_log),
      m_root(*LInterface::CreateHolder(StartRecord(mode))),
      m_holder(m_root.LogicHolder()) {
    // Made in the body because NewOwner counts with m_lastOwnerKey, which is declared after
    // m_owner and is initialized later. This owner gets key 1, and the next one 2.
    m_owner = NewOwner();
}

// The "destroy" tags of the scripts that are left run here, while `trace` still has somewhere to write.
ScriptTest::~ScriptTest() {
    // Counted before DoEnd, so a slot that only the battle's end would free fails the test too.
    EXPECT_EQ(LRVHeap::share().Count(), 0) << "Slots of the value pool are still taken.";
    m_root.DoEnd();
}

ScriptStart ScriptTest::Start(std::string_view name, LRVSpan args, LScriptType type) {
    return m_owner->StartScript(type, TimeAxis::StrictAxis, name, nullptr, args);
}

int32_t ScriptTest::Play(const std::vector<TagSource>& tags) {
    AddScript("test", Tags(tags));
    return Start("test").key;
}

// No frame is run after the start, so this holds what the start itself traced, after anything left
// from before.
Trace ScriptTest::PlayInit(const Body& body) {
    Play({{"init", body}});
    return TakeOutput();
}

Trace ScriptTest::RunFrames(int count) {
    RunLogicFrames(m_root, count);
    return TakeOutput();
}

std::shared_ptr<LScriptObject> ScriptTest::NewOwner() {
    return std::make_shared<TestOwner>(m_holder, ++m_lastOwnerKey);
}

}  // namespace Zorlo::Testing
