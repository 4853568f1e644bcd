/// A table of handlers by message or event id, for the main thread. A handler may change the table, or end
/// its owner, while it is being called.
#pragma once

#include "framework/core/events/CmdHandler.h"

namespace Zorlo {

class CmdDispatcher {
public:
    CmdDispatcher();
    CmdDispatcher(const CmdDispatcher&) = delete;
    CmdDispatcher& operator=(const CmdDispatcher&) = delete;
    ~CmdDispatcher();

    CmdHandlerPtr Register(CmdType cmdType, int32_t cmdId, CmdCallback callback,
                           const std::type_info* paramType);

    template <class T>
    CmdHandlerPtr Register(CmdType cmdType, int32_t cmdId, const Delegate<void(T)>& callback) {
        return Register(cmdType, cmdId, callback, &typeid(T));
    }

    template <class T>
    CmdHandlerPtr Register(CmdType cmdType, int32_t cmdId, const Delegate<void(int32_t, T)>& callback) {
        return Register(cmdType, cmdId, callback, &typeid(T));
    }

    /// A callback that the id already has is logged as an error, and added all the same.
    void AddHandler(CmdHandlerPtr handler);

    /// Remove the record with that key, or all with that callback. Neither releases them.
    void Unregister(int32_t cmdId, int32_t handlerKey);
    void Unregister(int32_t cmdId, const CmdCallback& callback);

    /// Calls, newest first, each handler that the id has now and still has when its turn comes. One that
    /// fails is logged, and the rest are called.
    void Dispatch(int32_t cmd, const CmdBody& obj);

    /// Releases every record and empties the table.
    void Clear();

protected:
    /// `callback` is the text of the failed callback's target and function.
    using FailureLog = void (*)(const std::string& callback, int32_t cmd, const std::exception& failure);

    void CallHandlers(int32_t cmd, const CmdBody& body, FailureLog logFailure);
    /// The same for a body that is the dispatch's own: the last handler called is given what it holds.
    void CallHandlers(int32_t cmd, CmdBody&& body, FailureLog logFailure);

private:
    struct Table;
    class Pin;

    /// `owned`, when set, is `body`, which the last call may take from.
    void CallHandlers(int32_t cmd, const CmdBody& body, CmdBody* owned, FailureLog logFailure);

    /// Owned, unless a dispatch under way still holds it when the dispatcher ends: the last such dispatch
    /// frees it then.
    Table* m_table;
};

}  // namespace Zorlo
