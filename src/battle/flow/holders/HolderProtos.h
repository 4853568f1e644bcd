/// A holder's message handlers. The displayed holder's are registered for the main connection, whose handlers
/// get the messages of all connections. Any other holder keeps them in a table that nothing dispatches.
#pragma once

#include <string>
#include <vector>

#include "framework/core/events/CmdDispatcher.h"

namespace Zorlo {

class HolderProtos {
public:
    explicit HolderProtos(bool isDisplayed) : m_isDisplayed(isDisplayed) {}
    ~HolderProtos();

    void Register(std::string_view messageName, const CmdCallback& callback);
    void Unregister(std::string_view messageName, const CmdCallback& callback);
    void ClearOwnTable() { m_protoDispatcher.Clear(); }

    /// The handlers registered so far are those of the holder's parts, which register only once.
    void EndConstruction() { m_isConstructed = true; }
    /// Registers those again that a logout has dropped, or that were registered before their message had an
    /// id.
    void RestoreLostHandlers();

private:
    struct LastingHandler {
        std::string messageName;
        CmdCallback callback;
        CmdHandlerPtr record;  ///< A logout releases it.
    };

    CmdDispatcher& Dispatcher();
    CmdHandlerPtr Add(std::string_view messageName, const CmdCallback& callback);

    const bool m_isDisplayed;
    bool m_isConstructed = false;
    CmdDispatcher m_protoDispatcher;
    std::vector<LastingHandler> m_lasting;
};

}  // namespace Zorlo
