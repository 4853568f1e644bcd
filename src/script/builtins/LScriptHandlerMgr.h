/// The registry through which scripts reach the game. A built-in's id is its place in the order of
/// registration, and script files call by id alone. The process has one, LInterface::ScriptHandlerMgr, which
/// is filled at start-up and only read from then on.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "framework/core/containers/XMap.h"
#include "script/builtins/LFuncAttr.h"
#include "script/builtins/LScriptHandlerDef.h"
#include "script/values/LROArray.h"

namespace Zorlo {

class LScriptHandlerMgr {
public:
    /// A built-in of the hot-update layer, which may keep its arguments.
    using HotHandler = Delegate<void(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                     LScriptExecResult& rc, int32_t argsLength, const LROArray& args)>;
    using Definitions = std::vector<std::shared_ptr<LScriptHandlerDef>>;

    /// Registers the rows of BuiltinTable, each with the function that its library binds to it.
    void Init();
    void Clear();

    /// An empty name or handler is logged and takes no id. A name that is already there throws
    /// std::invalid_argument, but does use up an id, so that those after it keep theirs.
    void Register(std::string_view funcName, ScriptHandleSpanDele func, LCSType returnType, LFuncAttr lst);
    void RegisterHotFunc(std::string_view funcName, HotHandler func, LCSType returnType, LFuncAttr lst);
    /// Gives the name the next id, as the layer's RegisterHotFunc will in the client, where this process has
    /// no handler for it: the packer numbers the layer's built-ins so. Called, it does nothing.
    void ReserveHotFunc(std::string_view funcName);

    /// Null for an id that nothing has.
    const LScriptHandlerDef* GetFunction(int32_t funcId) const {
        const auto index = static_cast<size_t>(funcId);
        return index < m_handlerDefs.size() ? m_handlerDefs[index].get() : nullptr;
    }
    std::optional<int32_t> FindFunctionId(std::string_view funcName) const;
    /// An unknown name is logged and gives 0, which is the id of `wait`.
    int32_t GetFunctionId(std::string_view funcName) const;

    /// In the order of their ids.
    const Definitions& handlerDefs() const { return m_handlerDefs; }
    void SetHandlerDefs(Definitions definitions) { m_handlerDefs = std::move(definitions); }

private:
    XMap<std::string, int32_t> m_handlerIds;
    Definitions m_handlerDefs;
};

}  // namespace Zorlo
