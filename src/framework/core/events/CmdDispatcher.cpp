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
    /// Counts every change of the lists, so that a dispatch knows when the place it holds is still good.
    uint64_t m_changes = 0;
    /// Dispatches under way. One thread uses a dispatcher, so a plain count does.
    uint32_t m_pins = 0;
    /// The dispatcher has ended while a dispatch held the table.
    bool m_isOrphan = false;

    /// Removes the newest record that matches and hands it over: dropping it may come back to the table.
    CmdHandlerPtr TakeLast(int32_t cmdId, auto matches) {
        Handlers* handlers = m_dictHandler.Find(cmdId);
        for (size_t index = handlers ? handlers->size() : 0; index-- > 0;) {
            if (matches(*(*handlers)[index].callback)) {
                CmdHandlerPtr handler = std::move((*handlers)[index].callback);
                handlers->erase(handlers->begin() + static_cast<ptrdiff_t>(index));
                ++m_changes;
                return handler;
            }
        }
        return nullptr;
    }
};

/// Keeps the table for a dispatch, which a handler may end the dispatcher in the middle of.
class CmdDispatcher::Pin {
public:
    explicit Pin(Table& table) : m_table(table) { ++m_table.m_pins; }
    Pin(const Pin&) = delete;
    Pin& operator=(const Pin&) = delete;
    ~Pin() {
        if (--m_table.m_pins == 0 && m_table.m_isOrphan)
            delete &m_table;
    }

    const Table* operator->() const { return &m_table; }

private:
    Table& m_table;
};

CmdDispatcher::CmdDispatcher() : m_table(new Table) {}

CmdDispatcher::~CmdDispatcher() {
    Clear();
    if (m_table->m_pins > 0)
        m_table->m_isOrphan = true;
    else
        delete m_table;
}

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
    ++m_table->m_changes;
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

// Newest first, by index while nothing has changed; after a call that changed the lists the walk finds its
// place again by the serial of the record it called, so that each record there is now and was there at the
// start is called once. A record added during the dispatch is newer than every one called, so it is not.
void CmdDispatcher::CallHandlers(int32_t cmd, const CmdBody& body, FailureLog logFailure) {
    CallHandlers(cmd, body, nullptr, logFailure);
}

void CmdDispatcher::CallHandlers(int32_t cmd, CmdBody&& body, FailureLog logFailure) {
    CallHandlers(cmd, body, &body, logFailure);
}

// The record at index 0 is always the last called: after it the walk ends, whatever the call changed.
void CmdDispatcher::CallHandlers(int32_t cmd, const CmdBody& body, CmdBody* owned, FailureLog logFailure) {
    const Pin table(*m_table);
    const Handlers* handlers = table->m_dictHandler.Find(cmd);
    uint64_t changes = table->m_changes;
    for (size_t index = handlers ? handlers->size() : 0; index-- > 0;) {
        const Registration<CmdHandlerPtr>& entry = (*handlers)[index];
        const uint64_t serial = entry.serial;
        // The call may release or destroy the record.
        const DelegateIdentity callback = entry.callback->onMsg().Identity();
        try {
            if (index == 0 && owned)
                entry.callback->Excelute(std::move(*owned));
            else
                entry.callback->Excelute(body);
        } catch (const std::exception& failure) {
            logFailure(Describe(callback), cmd, failure);
        }
        if (table->m_changes != changes) {
            changes = table->m_changes;
            handlers = table->m_dictHandler.Find(cmd);
            if (!handlers)
                break;
            index = static_cast<size_t>(FirstFrom(*handlers, serial) - handlers->begin());
        }
    }
}

void CmdDispatcher::Clear() {
    const XMap<int32_t, Handlers> dropped = std::move(m_table->m_dictHandler);
    ++m_table->m_changes;
    for (const auto& [cmdId, handlers] : dropped) {
        for (const auto& entry : handlers)
            entry.callback->Release();
    }
}

}  // namespace Zorlo
