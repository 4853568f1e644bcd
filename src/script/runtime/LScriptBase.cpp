/*
 * Carries a script from Prepare through Start and the passes of OnRun to Release or Abandon, and
 * leaves to the subclass how variables are kept and how a tag executes. Tags that outlast their
 * start are listed in m_dicLcoInfo, and OnRun answers false once that list is empty. Two flags
 * order the end: m_isReleasing admits one release, and m_bRelease, set after the "destroy" tag,
 * turns away new tags and events. LetGo comes last on both ways out, since it drops the tree, the
 * variables and the source object that the earlier steps may still use.
 */
#include "script/runtime/LScriptBase.h"

#include "battle/flow/LInterface.h"
#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/keys/GlobalKeyGen.h"
#include "battle/flow/solo/SoloMgr.h"
#include "engine/platform/Log.h"
#include "framework/core/log/XLogInAbstract.h"
#include "script/ILScriptMgr.h"
#include "script/XScriptTable.h"
#include "script/events/LEvent.h"
#include "script/events/LEventMgr.h"
#include "script/runtime/ScriptLimits.h"
#include "script/values/LRVRun.h"

namespace Zorlo {

using enum LScriptExecRc;

namespace {

constexpr std::string_view kInitTag = "init";
constexpr std::string_view kDestroyTag = "destroy";
constexpr const char* kNoScriptName = "null script!!";

}  // namespace

LScriptBase::LScriptBase(LHolder& holder, TimeAxis timeAxis, bool tagsNoteEnds)
    : m_holder(holder),
      m_timeAxis(timeAxis),
      m_dicLcoInfo(holder.ScriptPool(), tagsNoteEnds),
      m_regEvents(RegEvents::allocator_type(holder.ScriptPool())) {
    // On the other axes the version starts at 0. Prepare later raises it to the source object's if
    // that is higher: 3 here and 5 there give 5.
    if (HasAnyFlag(timeAxis, TimeAxis::SoloStrict | TimeAxis::SoloLazy))
        m_soloVersion = holder.SoloMgr().version();
}

bool LScriptBase::Prepare(std::shared_ptr<LScriptObject> srcObj, LScriptType type,
                          std::string_view scriptName, Action endCallback, LRVSpan initArgs,
                          int32_t timeoutMS) {
    if (!srcObj) {
        LogError("LScript:Prepare failed,srcObj is null");
        return false;
    }
    m_scriptType = type;
    std::shared_ptr<const CfgScript> cfgScript = LInterface::ScriptTable().GetCfgScript(scriptName);
    if (!cfgScript) {
        LogError(fmt::format("LScript:Prepare failed,script null == exist,scriptName:{}", scriptName));
        return false;
    }
    // Start hands these to the "init" tag later, when the caller's span may no longer be valid.
    m_initArgs = CopyToPool(initArgs, m_holder.ScriptPool());
    // The source object and the tree are stored only after this succeeds, so a script whose first
    // Prepare fails is refused by Start.
    if (!PrepareVariables(cfgScript, srcObj, m_initArgs))
        return false;

    m_scriptKey = m_holder.keyGen().GenObjectKey(LKeyGenType::GEN_KEY_TYPE_SCRIPT, m_timeAxis);
    // Has to read srcObj before the next line moves it away.
    m_soloVersion = std::max(m_soloVersion, srcObj->SoloVersion());
    m_srcobj = std::move(srcObj);
    m_cfgScript = std::move(cfgScript);
    m_endCallback = std::move(endCallback);
    // A negative limit becomes 0, which means none.
    m_timeoutMS = std::max(timeoutMS, 0);
    return true;
}

LScriptExecRc LScriptBase::Start() {
    if (!m_srcobj) {
        LogError("LScript:Start failed,srcObj is null");
        return EXECUTE_RESULT_ERR;
    }
    const StmtTag* init = FindTag(kInitTag);
    if (!init) {
        LogError("LScript.Start failed, init tag not exists");
        return EXECUTE_RESULT_ERR;
    }

    const std::shared_ptr<ILScript> pinned = shared_from_this();
    const LScriptExecRc rc = StartTag(*init, LRVRun(m_initArgs), true);
    // "init" may finish at once and leave other tags listed, and the script then still counts as
    // running. With FINISH and an empty list it is over.
    if (rc == EXECUTE_RESULT_RUN || (rc == EXECUTE_RESULT_FINISH && !m_dicLcoInfo.IsEmpty()))
        return EXECUTE_RESULT_RUN;
    // The end callback can therefore run before Start returns.
    Release();
    return rc;
}

// Tags that have started go on in the task manager's pass, not in this one. Most scripts listen for no event
// in most frames.
bool LScriptBase::OnRun(int32_t deltaTimes) {
    m_addupLivedMS += deltaTimes;
    if (!m_regEvents.IsEmpty())
        OnRunEvent();
    // With a limit of 100 and frames of 40 the sum goes 40, 80, 120, so the third pass releases
    // the script, before its tags get their turn in that pass.
    if (m_timeoutMS > 0 && m_addupLivedMS >= m_timeoutMS)
        Release();
    if (m_bRelease)
        return false;
    m_dicLcoInfo.RunPass();
    return !m_dicLcoInfo.IsEmpty();
}

bool LScriptBase::IsPauseLoop() const { return m_holder.SoloMgr().IsPauseScript(*this); }

std::string LScriptBase::GetScriptName() const {
    return m_cfgScript ? m_cfgScript->GetScriptName() : kNoScriptName;
}

std::string LScriptBase::GetScriptDesc() const {
    if (!m_cfgScript)
        return fmt::format("{}<0|{}>", kNoScriptName, m_scriptKey);
    return fmt::format("{}<{}|{}> ", GetScriptName(), m_cfgScript->GetScriptId(), m_scriptKey);
}

std::string LScriptBase::ToString() const {
    return fmt::format("{} id[{}] key[{}] {}", GetScriptName(), m_cfgScript ? m_cfgScript->GetScriptId() : 0,
                       m_scriptKey, TextOf(m_srcobj.get()));
}

void LScriptBase::LogError(std::string_view message) const { m_holder.Logger().LogError(message); }

// Tags.

const StmtTag* LScriptBase::FindTag(std::string_view tag) const {
    return m_cfgScript ? m_cfgScript->GetTagStmt(tag) : nullptr;
}

// The id comes from its own tree: the table may list that under another name, or have been reloaded.
bool LScriptBase::ContainTagLco(std::string_view tag) const {
    // Null once LetGo has dropped the tree, so a released script contains no tag.
    const StmtTag* stmt = FindTag(tag);
    return stmt && m_dicLcoInfo.Contains(stmt->m_tagId);
}

LScriptExecRc LScriptBase::StartTaskTag(std::string_view tag, LRVSpan tagArgs, bool bForce) {
    if (m_bRelease)
        return EXECUTE_RESULT_EXIT;
    if (const StmtTag* stmt = FindTag(tag))
        return StartTag(*stmt, tagArgs, bForce);

    if (m_cfgScript)
        LogError(fmt::format("LScript:StartTaskTag can not find tag {} scriptName:{}", tag, GetScriptName()));
    else
        LogError(fmt::format("script not exist,tag:{}", tag));
    return EXECUTE_RESULT_ERR;
}

std::shared_ptr<ILScriptLco> LScriptBase::CreateLcoOf(const StmtTag& tag, LRVSpan tagArgs) {
    // Shares the ownership of m_cfgScript, so `tag` must belong to that tree. The tag can then
    // outlive LetGo, which drops the script's own pointer.
    std::shared_ptr<ILScriptLco> lco = CreateLco({m_cfgScript, &tag}, tagArgs);
    m_holder.SoloMgr().TryAddTask(*lco);
    return lco;
}

LScriptExecRc LScriptBase::StartTag(const StmtTag& tag, LRVSpan tagArgs, bool startNow) {
    std::shared_ptr<ILScriptLco> lco = CreateLcoOf(tag, tagArgs);
    // The tag is listed without a call to its Start, so FINISH here does not mean that its
    // statements have run.
    if (!startNow) {
        m_dicLcoInfo.Add(std::move(lco));
        return EXECUTE_RESULT_FINISH;
    }

    // The first step may release this script, and m_dicLcoInfo and m_bRelease are still needed
    // after it.
    const std::shared_ptr<ILScript> pinned = shared_from_this();
    lco->Start();
    // Read before the Release below, which in LScriptLco replaces the result with EXIT.
    const LScriptExecRc rc = lco->GetResult();
    // A release during that first step has missed the tag, which was not listed yet.
    if (rc == EXECUTE_RESULT_RUN && !m_bRelease)
        m_dicLcoInfo.Add(std::move(lco));
    else
        lco->Release();
    return rc;
}

std::shared_ptr<ILScriptLco> LScriptBase::StartCalledTag(std::string_view tag, LRVSpan tagArgs) {
    // Tests m_bRelease and not m_isReleasing, so that the "destroy" tag can still be called while
    // Release is under way.
    if (const StmtTag* stmt = FindTag(tag); stmt && !m_bRelease) {
        std::shared_ptr<ILScriptLco> lco = CreateLcoOf(*stmt, tagArgs);
        lco->Start();
        return lco;
    }

    if (m_bRelease)
        LogError(fmt::format("CallTaskTag failed,script lco has been destroyed {}, scriptTag:{}",
                             GetScriptName(), tag));
    else if (!m_cfgScript)
        LogError(fmt::format("script not exist,scriptName:{},tag:{}", GetScriptName(), tag));
    else
        LogError(fmt::format("CallTaskTag failed, can not find tag {}", tag));
    return nullptr;
}

void LScriptBase::GiveUpCalledTag(ILScriptLco& lco) const {
    LogError(fmt::format("CallTaskTag failed, tag is not return value! {},tag:{}", GetScriptName(),
                         lco.GetTagName()));
    lco.SetToEnd();
}

// Events.

bool LScriptBase::AddRegEvent(std::shared_ptr<LEvent> evt) {
    if (!evt)
        throw NullError("The script event is absent.");
    const LEventIdEnum eventId = evt->GetEventId();
    // A script keeps one event for each id, so a second one with the same id first unregisters the
    // earlier.
    if (const std::shared_ptr<LEvent>* earlier = m_regEvents.Find(eventId))
        m_holder.EventMgr().DelRegsiterEvent(*earlier);

    // Nothing would ever unregister the event of a released script.
    if (m_bRelease || !m_holder.EventMgr().RegisterEvent(evt)) {
        LogError(
            fmt::format("AddRegEvents failed for scriptKey:{},eventId:{}", m_scriptKey, EnumName(eventId)));
        return false;
    }
    m_regEvents.Set(eventId, std::move(evt));
    return true;
}

// They are not unregistered, so each still fires once more.
void LScriptBase::OnRunEvent() {
    using Ended = std::vector<LEventIdEnum, ScriptPool::Allocator<LEventIdEnum>>;
    // Made only when one ends, as most frames end none.
    std::optional<Ended> ended;
    for (const auto& [eventId, evt] : m_regEvents) {
        if (evt->CheckEnd()) {
            evt->SetStop();
            if (!ended)
                ended.emplace(Ended::allocator_type(m_holder.ScriptPool()));
            ended->push_back(eventId);
        }
    }
    if (ended) {
        // Removed after the walk, because removing inside it would change the map that is being
        // iterated.
        for (const LEventIdEnum eventId : *ended)
            m_regEvents.Remove(eventId);
    }
}

// The end.

void LScriptBase::Release() {
    // Also stops a Release that follows Abandon, which sets the same flag.
    if (std::exchange(m_isReleasing, true))
        return;
    // The calls below may drop the last outside pointer to this script.
    const std::shared_ptr<ILScript> pinned = shared_from_this();
    Engine::Guarded([this] { CallDestroyTag(); });
    // Set between the two calls on purpose: the "destroy" tag needs a live script, while an owner
    // that tries to start a tag from its callback gets EXIT.
    m_bRelease = true;
    Engine::Guarded([this] { TellOwner(); });
    m_dicLcoInfo.StopAll();
    StopChildren();
    LetGo();
}

// Ends the script quietly: no "destroy" tag, no word to the owner or the end callback, and the
// child scripts are not stopped.
void LScriptBase::Abandon() {
    const std::shared_ptr<ILScript> pinned = shared_from_this();
    m_isReleasing = m_bRelease = true;
    m_dicLcoInfo.StopAll();
    LetGo();
}

void LScriptBase::CallDestroyTag() {
    LRObj ignored;
    m_holder.ScriptMgr().TryCallTaskTag(m_scriptKey, kDestroyTag, {}, ignored);
}

// While the battle is being torn down, only the lazy axis has anybody left to tell.
void LScriptBase::TellOwner() {
    if (m_holder.BattleServerMgr().IsDestroyed() && !HasFlags(m_timeAxis, TimeAxis::LazyAxis))
        return;
    // The copy keeps the owner alive through its own call, even if that call leads to LetGo, which
    // clears m_srcobj. The callback is tested only afterwards for the same reason.
    if (const std::shared_ptr<LScriptObject> owner = m_srcobj)
        owner->OnScriptStopped(m_scriptType, m_scriptKey);
    if (m_endCallback)
        m_endCallback();
}

void LScriptBase::StopChildren() {
    ILScriptMgr& scripts = m_holder.ScriptMgr();
    // The list is taken out first, so a key added while a child is being stopped cannot disturb
    // the loop.
    for (const int32_t key : std::exchange(m_childScript, {}))
        m_holder.ScriptLimits().StopChild(scripts, key);
}

void LScriptBase::LetGo() {
    // Moved into a temporary that lives for the whole loop, so a change to m_regEvents during an
    // unregistration does not touch the map being walked.
    for (const auto& [eventId, evt] : RegEvents(std::move(m_regEvents)))
        m_holder.EventMgr().DelRegsiterEvent(evt);
    ClearVariables();
    m_initArgs.clear();
    m_srcobj = nullptr;
    // From here on GetScriptName gives the placeholder name, while m_scriptKey keeps its value.
    m_cfgScript = nullptr;
    m_endCallback = nullptr;
    m_timeoutMS = 0;
}

}  // namespace Zorlo
