// Links: zorlo_simulation
//
// Loads the input as the script file, and runs every tag of it in a short battle.
#include "QuietLogs.h"
#include "Require.h"
#include "battle/flow/LInterface.h"
#include "battle/flow/holders/LHolder.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "script/ILScriptMgr.h"
#include "script/LScriptObject.h"
#include "script/XScriptTable.h"
#include "script/builtins/LScriptHandlerMgr.h"
#include "script/events/LEventMgr.h"
#include "script/runtime/ScriptLimits.h"
#include "script/values/IXData.h"
#include "script/values/LRVRun.h"
#include "script/values/XTable.h"

namespace Zorlo {
namespace {

// Fuzz reads the bytes as a script file and stops quietly if the reader refuses them. Scripts that
// load must survive being written and read again; they then go into the shared script table, a
// fresh Battle plays them for a few frames, and the table is emptied. LLVMFuzzerInitialize
// registers the built-in handlers once, before any input. The battle belongs to one input, while
// the table and the handlers are shared by all runs.
constexpr int32_t kFrames = 8;
// Below kFrames, so that frames 6 to 8 run with the victim destroyed; it is still the source of
// the events in frames 6 and 8.
constexpr int32_t kFrameOfDeath = 5;
/// Enough for a recursion to reach the limit on nesting.
constexpr int64_t kWorkBudget = 2000;

// Only ScriptFileError counts as a refusal. Any other exception leaves the target and is reported
// as a crash.
std::optional<ScriptFile::Scripts> TryRead(Bytes file) {
    try {
        ByteArrayReadOnly reader(std::move(file));
        return ScriptFile::Read(reader);
    } catch (const ScriptFileError&) {
        return std::nullopt;
    }
}

/// Two objects run each script: one on each time axis, and the second of them dies on the way. A statement
/// may throw, as a tuple does; the client's frame step catches that and plays on, and so does this.
class Battle {
public:
    Battle() {
        m_root->DoBegin();
        m_holder.ScriptLimits().SetWorkBudget(kWorkBudget);
    }

    // Every script is started on both objects before the first frame, so all of them run side by
    // side.
    void Run(const ScriptFile::Scripts& scripts) {
        for (const auto& [name, script] : scripts) {
            StartEveryTag(*m_survivor, LScriptType::SCRIPT_TYPE_BUFF, TimeAxis::LazyAxis, name, *script);
            StartEveryTag(*m_victim, LScriptType::SCRIPT_TYPE_SKILL_DEATH, TimeAxis::StrictAxis, name,
                          *script);
        }
        for (int32_t frame = 1; frame <= kFrames; ++frame) {
            Engine::Guarded([&] { m_root->RunLogicFrame(); });
            // Guarded apart from the logic frame, so that a throw there does not cancel the event.
            // Odd frames take the survivor, even ones the victim, and the argument count goes 1,
            // 2, 0 and round again.
            Engine::Guarded([&] { RaiseEvent(frame % 2 ? *m_survivor : *m_victim, frame % 3); });
            if (frame == kFrameOfDeath)
                m_victim->Destroy();
            // Stands outside Guarded and so also holds after a frame that threw: unwinding must
            // give back its slots too.
            Require(LRVHeap::share().Count() == 0, "between frames, no value holds a slot of the pool");
        }
        m_root->DoEnd();
    }

private:
    void StartEveryTag(LScriptObject& owner, LScriptType type, TimeAxis axis, const std::string& name,
                       const CfgScript& script) {
        const StmtTag* init = script.GetTagStmt("init");
        const size_t initCount = init ? init->m_params.size() : 0;
        // Stays 0 if StartScript throws; the tags are then still tried, with that key.
        int32_t key = 0;
        Engine::Guarded(
            [&] { key = owner.StartScript(type, axis, name, nullptr, LRVRun(Arguments(initCount))).key; });
        for (const auto& tag : script.tags()) {
            LRVRun arguments(Arguments(tag.second->m_params.size()));
            Engine::Guarded([&] { m_holder.ScriptMgr().TryStartTaskTag(key, tag.first, arguments); });
        }
    }

    void RaiseEvent(LScriptObject& source, size_t argumentCount) {
        m_holder.EventMgr().OnEvent_AndClearArgsAtOnce(LEventIdEnum::EVENT_UNIT_DEAD, &source,
                                                       LRVRun(Arguments(argumentCount)));
    }

    /// Values of each kind in turn.
    LROArray Arguments(size_t count) const {
        // Seven kinds, the last an empty value. A count of 9 gives all seven, then 3 and the
        // victim again.
        const LRObj kinds[] = {3,    m_victim, std::make_shared<XTable<IXData>>(), "init", XVector3(1, 2, 3),
                               true, {}};
        std::vector<LRObj> values;
        while (values.size() < count)
            values.push_back(kinds[values.size() % std::size(kinds)]);
        return LROArray(std::move(values));
    }

    // The order of these members matters: the holder comes from the root, and both objects are
    // built on the holder.
    const std::shared_ptr<RootHolder> m_root = std::make_shared<RootHolder>(1);
    LHolder& m_holder = m_root->LogicHolder();
    const std::shared_ptr<LScriptObject> m_survivor = std::make_shared<LScriptObject>(m_holder);
    const std::shared_ptr<LScriptObject> m_victim = std::make_shared<LScriptObject>(m_holder);
};

void Fuzz(Bytes file) {
    const std::optional<ScriptFile::Scripts> scripts = TryRead(std::move(file));
    if (!scripts)
        return;
    const Bytes written = ScriptFile::Write(*scripts);
    // Passes a copy, since the bytes are compared once more below.
    const std::optional<ScriptFile::Scripts> reread = TryRead(written);
    // Compared with the first writing, not with the input, which may be readable without being in
    // the form that Write gives. A failed second read also breaks the promise.
    Require(reread && ScriptFile::Write(*reread) == written, "what was written reads back the same");

    LInterface::ScriptTable().SetScripts(*scripts);
    Battle().Run(*scripts);
    // The battle was a temporary and is gone by now, so nothing of it is left to look into the
    // table.
    LInterface::ScriptTable().SetScripts({});
}

}  // namespace
}  // namespace Zorlo

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    using namespace Zorlo;
    QuietLogs();
    LInterface::ScriptHandlerMgr().Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Zorlo::Fuzz({data, data + size});
    return 0;
}
