/// The latest entries of the engine's log, kept for an in-game console.
#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/scene/Component.h"

namespace Zorlo {

class LogConsole final : public Engine::Component {
public:
    static constexpr std::string_view kToggleKey = "F12";
    // Once 200 entries are held, Record drops the oldest before it adds the next.
    static constexpr size_t kMostEntries = 200;

    struct Entry {
        Engine::LogKind kind;
        std::string message;
    };

    // The listener captures this object, so it has to be removed before the members are destroyed.
    ~LogConsole() override { OnDisable(); }

    bool IsVisible() const { return m_isVisible; }
    void Toggle() { m_isVisible = !m_isVisible; }

    /// Oldest first.
    std::vector<Entry> Entries() const;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Record(const Engine::LogEntry& entry);

    Engine::Log::Listener m_listener;
    // Guards m_entries, which Record changes on whichever thread logs while Entries copies it.
    mutable std::mutex m_lock;
    std::deque<Entry> m_entries;
    bool m_isVisible = false;
};

}  // namespace Zorlo
