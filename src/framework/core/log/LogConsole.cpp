#include "framework/core/log/LogConsole.h"

namespace Zorlo {

std::vector<LogConsole::Entry> LogConsole::Entries() const {
    const std::scoped_lock lock(m_lock);
    return {m_entries.begin(), m_entries.end()};
}

// Not bound by handle, because entries may come from any thread. The destructor takes the listener back.
void LogConsole::OnEnable() {
    m_listener = [this](const Engine::LogEntry& entry) { Record(entry); };
    Engine::Log::AddListener(m_listener);
}

void LogConsole::OnDisable() { Engine::Log::RemoveListener(m_listener); }

void LogConsole::Record(const Engine::LogEntry& entry) {
    const std::scoped_lock lock(m_lock);
    if (m_entries.size() == kMostEntries)
        m_entries.pop_front();
    m_entries.push_back({entry.kind, std::string(entry.message)});
}

}  // namespace Zorlo
