/// The life of a script, whatever executes its tags: prepared, started at its "init" tag, given a pass in
/// each frame of its axis, and released when no tag is left, when its time is up or when it is stopped.
/// Always made as a shared pointer.
#pragma once

#include "framework/core/containers/XMap.h"
#include "framework/core/pools/ScriptPool.h"
#include "script/ILScript.h"
#include "script/events/LEventIdEnum.h"
#include "script/runtime/RunningTags.h"

namespace Zorlo {

class CfgScript;
class StmtTag;

class LScriptBase : public ILScript {
public:
    bool Prepare(std::shared_ptr<LScriptObject> srcObj, LScriptType type, std::string_view scriptName,
                 Action endCallback, LRVSpan initArgs, int32_t timeoutMS) final;
    LScriptExecRc Start() final;
    bool OnRun(int32_t deltaTimes) final;
    bool IsPauseLoop() const final;
    /// Runs the "destroy" tag if the manager knows the script, tells the owner, and stops all that the script
    /// started. An error in any of these is logged, and the rest still happens.
    void Release() final;
    void Abandon() final;
    bool IsRelease() const final { return m_bRelease; }

    LHolder& holder() const final { return m_holder; }
    TimeAxis timeAxis() const final { return m_timeAxis; }
    void SetTimeAxis(TimeAxis timeAxis) { m_timeAxis = timeAxis; }
    int32_t soloVersion() const final { return m_soloVersion; }
    void SetSoloVersion(int32_t soloVersion) { m_soloVersion = soloVersion; }
    LScriptType GetScriptType() const final { return m_scriptType; }
    void SetScriptType(LScriptType type) { m_scriptType = type; }
    const std::shared_ptr<LScriptObject>& GetSrcObject() const final { return m_srcobj; }
    int32_t GetScriptKey() const final { return m_scriptKey; }

    std::string GetScriptName() const final;
    std::string GetScriptDesc() const final;
    std::string ToString() const;

    bool HasTaskTag(std::string_view tag) const final { return FindTag(tag) != nullptr; }
    bool ContainTagLco(std::string_view tag) const final;
    using ILScript::StartTaskTag;
    LScriptExecRc StartTaskTag(std::string_view tag, LRVSpan tagArgs, bool bForce) final;
    void StopTaskTag(std::string_view tag) final { m_dicLcoInfo.Stop(tag); }

    void AddChildScript(int32_t scriptKey) final { m_childScript.push_back(scriptKey); }
    bool AddRegEvent(std::shared_ptr<LEvent> evt) final;
    void OnRunEvent() final;

    /// Told by a tag of this script when it ends, so that the next pass over the tags looks at them.
    void NoteTagChange() { m_dicLcoInfo.NoteChange(); }

    /// On its battle's logger.
    [[gnu::cold]] void LogError(std::string_view message) const;

protected:
    /// `tagsNoteEnds`: the subclass's tags call NoteTagChange when they end or stop waiting.
    LScriptBase(LHolder& holder, TimeAxis timeAxis, bool tagsNoteEnds);

    /// Sets what a script finds at its start. False, with a line in the log, fails Prepare.
    virtual bool PrepareVariables(const std::shared_ptr<const CfgScript>& cfgScript,
                                  const std::shared_ptr<LScriptObject>& srcObj,
                                  std::span<const LRObj> initArgs) = 0;
    virtual void ClearVariables() = 0;
    /// The tag's pointer keeps the whole script's tree alive.
    virtual std::shared_ptr<ILScriptLco> CreateLco(std::shared_ptr<const StmtTag> tag, LRVSpan tagArgs) = 0;

    // The two ends of CallTaskTag.

    /// A started tag that the script does not list; null, with a line in the log, when there can be none.
    std::shared_ptr<ILScriptLco> StartCalledTag(std::string_view tag, LRVSpan tagArgs);
    void GiveUpCalledTag(ILScriptLco& lco) const;

private:
    /// In the pool, since most scripts that wait for an event live for a moment only.
    using RegEvents = XMap<LEventIdEnum, std::shared_ptr<LEvent>,
                           ScriptPool::Allocator<std::pair<const LEventIdEnum, std::shared_ptr<LEvent>>>>;

    const StmtTag* FindTag(std::string_view tag) const;
    std::shared_ptr<ILScriptLco> CreateLcoOf(const StmtTag& tag, LRVSpan tagArgs);
    LScriptExecRc StartTag(const StmtTag& tag, LRVSpan tagArgs, bool startNow);

    void CallDestroyTag();
    void TellOwner();
    void StopChildren();
    void LetGo();

    LHolder& m_holder;
    TimeAxis m_timeAxis;
    int32_t m_soloVersion = 0;
    LScriptType m_scriptType = LScriptType::SCRIPT_TYPE_NONE;
    int32_t m_scriptKey = 0;
    std::shared_ptr<LScriptObject> m_srcobj;
    std::shared_ptr<const CfgScript> m_cfgScript;
    Action m_endCallback;
    int32_t m_timeoutMS = 0;  ///< 0 for no limit.
    int32_t m_addupLivedMS = 0;
    PooledValues m_initArgs;
    RunningTags m_dicLcoInfo;
    std::vector<int32_t> m_childScript;
    RegEvents m_regEvents;
    /// Set first: the "destroy" tag runs as part of a live script, and may ask for its release again.
    bool m_isReleasing = false;
    bool m_bRelease = false;
};

}  // namespace Zorlo
