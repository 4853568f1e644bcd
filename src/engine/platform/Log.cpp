/*
 * Passes log entries out under one process-wide lock. Write echoes an entry to standard error
 * first, then calls the listeners on the same thread. The switches and the listener list change
 * under that lock too.
 */
#include "engine/platform/Log.h"

#include <execinfo.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/base/ProcessWide.h"

namespace Zorlo::Engine::Log {

namespace {

struct State {
    // Recursive, because listeners run with the lock held and may themselves write or change the
    // list.
    std::recursive_mutex lock;
    std::vector<Listener> listeners;
    bool enabled = true;
    bool echo = true;
};

void Echo(const LogEntry& entry) {
    std::string line(entry.message);
    line += '\n';
    if (!entry.stackTrace.empty())
        line.append(entry.stackTrace) += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

void Write(LogKind kind, std::string_view message, std::string_view stackTrace) {
    auto& state = ProcessWide<State>();
    const std::scoped_lock lock(state.lock);
    if (!state.enabled && kind != LogKind::Exception)
        return;
    // Only views the caller's text: a listener that keeps it must copy it.
    const LogEntry entry{kind, message, stackTrace};
    if (state.echo)
        Echo(entry);
    // Walks a copy, since a listener may change the list. The check skips one removed meanwhile;
    // one added waits for the next entry.
    for (const Listener& listener : std::vector(state.listeners)) {
        if (std::ranges::find(state.listeners, listener) != state.listeners.end())
            listener(entry);
    }
}

void Exception(const std::exception& error) { Write(LogKind::Exception, DescribeError(error)); }

std::string CallStack() {
    constexpr int kMostFrames = 32;
    std::array<void*, kMostFrames> frames{};
    const int count = backtrace(frames.data(), kMostFrames);
    // The names share one malloc'ed block, so a single free releases them all; null gives an empty
    // text.
    const std::unique_ptr<char*[], void (*)(void*)> names(backtrace_symbols(frames.data(), count),
                                                          &std::free);
    std::string text;
    // Frame 0 is this function itself.
    for (int i = 1; names && i < count; ++i)
        text.append(names[i]) += '\n';
    return text;
}

void AddListener(Listener listener) {
    auto& state = ProcessWide<State>();
    const std::scoped_lock lock(state.lock);
    state.listeners.push_back(std::move(listener));
}

void RemoveListener(const Listener& listener) {
    if (auto* state = ExistingProcessWide<State>()) {
        const std::scoped_lock lock(state->lock);
        // Removes every equal entry, so a listener added twice goes in one call.
        std::erase(state->listeners, listener);
    }
}

void SetEnabled(bool enabled) {
    auto& state = ProcessWide<State>();
    const std::scoped_lock lock(state.lock);
    state.enabled = enabled;
}

void SetEcho(bool echo) {
    auto& state = ProcessWide<State>();
    const std::scoped_lock lock(state.lock);
    state.echo = echo;
}

}  // namespace Zorlo::Engine::Log
