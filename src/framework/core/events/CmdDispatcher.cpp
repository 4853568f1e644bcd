#include "framework/core/events/CmdDispatcher.h"

#include <fmt/format.h>

#include "framework/core/containers/XMap.h"
#include "framework/core/events/Registration.h"
#include "framework/core/log/XLog.h"

namespace Zorlo {

namespace {

using Handlers = std::vector<Registration<CmdHandlerPtr>>;

std::string Describe(const DelegateIdentity& callback) {
    return callback.TargetText() + "," + callback.FunctionText();
}

// An exception carries no call stack of its own; its full text stands in that place.
void LogEventFailure(const std::string& callback, int32_t, const std::exception& failure) {
    XLog::LogError(callback + "," + failure.what() + "\n" + DescribeError(failure));
}

}  // namespace

struct CmdDispatcher::Table {
    XMap<int32_t, Handlers> m_dictHandler;
    uint64_t m_nextSerial = 0;

    /// Null when the id has no handler older than that serial. `isOldest` tells whether the one found has
    /// none older than itself: records are only ever added with new serials, so then no later search can
    /// find another.
    const Registration<CmdHandlerPtr>* LastBefore(int32_t cmdId, uint64_t serial, bool& isOldest) const {
        const Handlers* handlers = m_dictHandler.Find(cmdId);
        if (!handlers)
            return nullptr;
        const auto next = FirstFrom(*handlers, serial);
        if (next == handlers->begin())
            return nullptr;
        isOldest = next - 1 == handlers->begin();
        return &*(next - 1);
    }

    /// Removes the newest record that matches and hands it over: dropping it may come back to the table.
    CmdHandlerPtr TakeLast(int32_t cmdId, auto matches) {
        Handlers* handlers = m_dictHandler.Find(cmdId);
        for (size_t index = handlers ? handlers->size() : 0; index-- > 0;) {
            if (matches(*(*handlers)[index].callback)) {
                CmdHandlerPtr handler = std::move((*handlers)[index].callback);
                handlers->erase(handlers->begin() + static_cast<ptrdiff_t>(index));
                return handler;
            }
        }
        return nullptr;
    }
};

CmdDispatcher::CmdDispatcher() : m_table(std::make_shared<Table>()) {}

CmdDispatcher::~CmdDispatcher() { Clear(); }

CmdHandlerPtr CmdDispatcher::Register(CmdType cmdType, int32_t cmdId, CmdCallback callback,
                                      const std::type_info* paramType) {
    auto handler = std::make_shared<CmdHandler>();
    handler->Init(cmdType, cmdId, std::move(callback), paramType);
    AddHandler(handler);
    return handler;
}

void CmdDispatcher::AddHandler(CmdHandlerPtr handler) {
    if (!handler)
        throw NullError("The handler is absent.");
    Handlers& handlers = m_table->m_dictHandler.GetOrAdd(handler->cmdId());
    const CmdCallback& callback = handler->onMsg();
    const bool isRepeat = callback && std::ranges::any_of(handlers, [&](const auto& entry) {
                              return entry.callback->onMsg() == callback;
                          });
    handlers.push_back({m_table->m_nextSerial++, handler});
    if (isRepeat) {
        XLog::LogError(fmt::format("Register callback repeat,{0}:{1},{2},{3}", EnumName(handler->cmdType()),
                                   handler->cmdId(), callback.Identity().TargetText(),
                                   callback.Identity().FunctionText()));
    }
}

void CmdDispatcher::Unregister(int32_t cmdId, int32_t handlerKey) {
    m_table->TakeLast(cmdId, [&](const CmdHandler& handler) { return handler.handlerKey() == handlerKey; });
}

void CmdDispatcher::Unregister(int32_t cmdId, const CmdCallback& callback) {
    const auto hasCallback = [&](const CmdHandler& handler) { return handler.onMsg() == callback; };
    std::vector<CmdHandlerPtr> dropped;
    while (CmdHandlerPtr handler = m_table->TakeLast(cmdId, hasCallback))
        dropped.push_back(std::move(handler));
}

void CmdDispatcher::Dispatch(int32_t cmd, const CmdBody& obj) { CallHandlers(cmd, obj, LogEventFailure); }

void CmdDispatcher::CallHandlers(int32_t cmd, const CmdBody& body, FailureLog logFailure) {
    const std::shared_ptr<const Table> table = m_table;
    uint64_t serial = table->m_nextSerial;
    bool isOldest = false;
    while (!isOldest) {
        const auto* entry = table->LastBefore(cmd, serial, isOldest);
        if (!entry)
            break;
        serial = entry->serial;
        // The call may release or destroy the record.
        const DelegateIdentity callback = entry->callback->onMsg().Identity();
        try {
            entry->callback->Excelute(body);
        } catch (const std::exception& failure) {
            logFailure(Describe(callback), cmd, failure);
        }
    }
}

void CmdDispatcher::Clear() {
    const XMap<int32_t, Handlers> dropped = std::move(m_table->m_dictHandler);
    for (const auto& [cmdId, handlers] : dropped) {
        for (const auto& entry : handlers)
            entry.callback->Release();
    }
}

}  // namespace Zorlo
