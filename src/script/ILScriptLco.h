/// One started tag of a script. A callback that may outlive it keeps weak_from_this().
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "script/LScriptExecRc.h"
#include "script/values/LROArray.h"

namespace Zorlo {

class ILScript;

ZORLO_ENUM(LScriptTaskState, WAIT_FOR_START = 1, ON_RUNNING = 2, WAIT_FOR_ENDED = 3);

class ILScriptLco : public std::enable_shared_from_this<ILScriptLco> {
public:
    virtual ~ILScriptLco() = default;

    virtual ILScript& script() const = 0;
    /// Its decimal text names the variable that receives the tag's return value.
    virtual int32_t GetLcoKey() const = 0;
    virtual int32_t GetTagId() const = 0;
    virtual std::string_view GetTagName() const = 0;
    virtual LScriptTaskState GetState() const = 0;
    virtual LScriptExecRc GetResult() const = 0;

    virtual std::optional<LRObj> GetScriptVar(std::string_view varKey) const = 0;
    /// Assigns the values to the tag's parameters. False, with nothing assigned, when the counts differ.
    virtual bool UpdateVarForEvent(const LROArray& eventArgs) = 0;

    /// Runs the tag up to its first wait.
    virtual void Start() = 0;
    /// RUN for as long as the tag has more to do.
    virtual LScriptExecRc Continue() = 0;
    /// The tag stops after the statement that it executes next, or is executing.
    virtual void SetToEnd() = 0;
    virtual void Release() = 0;
};

}  // namespace Zorlo
