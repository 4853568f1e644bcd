/// One run of a script on behalf of one object, interpreted or compiled. A callback that may outlive the
/// script keeps weak_from_this().
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Delegate.h"
#include "framework/core/containers/IXSafeLoopItem.h"
#include "framework/core/events/TimeAxis.h"
#include "script/LScriptExecRc.h"
#include "script/LScriptType.h"
#include "script/values/LROArray.h"

namespace Zorlo {

class LEvent;
class LHolder;

class ILScript : public IXSafeLoopItem<int32_t>, public std::enable_shared_from_this<ILScript> {
public:
    /// A timeoutMS of 0 or less sets no limit on the script's life.
    virtual bool Prepare(std::shared_ptr<LScriptObject> srcObj, LScriptType type, std::string_view scriptName,
                         Action endCallback, LRVSpan initArgs, int32_t timeoutMS) = 0;
    /// Runs the "init" tag. Any answer but RUN means that the script is over.
    virtual LScriptExecRc Start() = 0;
    virtual bool IsRelease() const = 0;
    /// Ends the script without a word: no "destroy" tag, no callback, and its children run on.
    virtual void Abandon() {}

    virtual LHolder& holder() const = 0;
    virtual TimeAxis timeAxis() const = 0;
    virtual int32_t soloVersion() const = 0;
    virtual LScriptType GetScriptType() const = 0;
    /// Null before Prepare and after Release.
    virtual const std::shared_ptr<LScriptObject>& GetSrcObject() const = 0;

    /// Positive on the strict axis, negative on the lazy one, 0 before Prepare.
    virtual int32_t GetScriptKey() const = 0;
    int32_t scriptKey() const { return GetScriptKey(); }
    int32_t key() const final { return GetScriptKey(); }

    virtual std::string GetScriptName() const = 0;
    virtual std::string GetScriptDesc() const = 0;

    /// Variables are shared by all of the script's tags.
    virtual void SetVariable(std::string_view vardef, LRObj varVal) = 0;
    /// Logs when the variable is missing or undefined.
    virtual std::optional<LRObj> GetScriptVar(std::string_view varKey) const = 0;

    virtual bool HasTaskTag(std::string_view tag) const = 0;
    /// Whether that tag is running or queued.
    virtual bool ContainTagLco(std::string_view tag) const = 0;
    /// With bForce the tag runs now, up to its first wait; without, at the script's next pass. The arguments
    /// are copied, not reset.
    virtual LScriptExecRc StartTaskTag(std::string_view tag, LRVSpan tagArgs, bool bForce) = 0;
    LScriptExecRc StartTaskTag(std::string_view tag, const LROArray& tagArgs, bool bForce);
    /// Runs the tag now for its return value. False when it waits or cannot start.
    virtual bool CallTaskTag(std::string_view tag, LRVSpan tagArgs, LRObj& returnVal) = 0;
    virtual void StopTaskTag(std::string_view tag) = 0;

    /// A child is stopped with this script.
    virtual void AddChildScript(int32_t scriptKey) = 0;
    /// Replaces the script's earlier event of the same id.
    virtual bool AddRegEvent(std::shared_ptr<LEvent> evt) = 0;
    /// Forgets the events that have ended.
    virtual void OnRunEvent() = 0;
};

}  // namespace Zorlo
