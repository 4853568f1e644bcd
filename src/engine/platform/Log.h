/// The engine's log: every entry goes to standard error and to the listeners. Any thread may write.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/base/Delegate.h"
#include "engine/base/Enum.h"

namespace Zorlo::Engine {

ZORLO_ENUM(LogKind, Error, Assert, Warning, Log, Exception);

struct LogEntry {
    LogKind kind;
    std::string_view message;
    std::string_view stackTrace;
};

namespace Log {

/// Called on the thread that wrote the entry, for one entry at a time.
using Listener = Delegate<void(const LogEntry&)>;

void Write(LogKind kind, std::string_view message, std::string_view stackTrace = {});
void Exception(const std::exception& error);

/// The calling thread's stack, a frame a line, in the form that addr2line resolves.
std::string CallStack();

void AddListener(Listener listener);
void RemoveListener(const Listener& listener);

/// While off, only exceptions are written.
void SetEnabled(bool enabled);
/// While off, entries reach the listeners but not standard error.
void SetEcho(bool echo);

}  // namespace Log

/// The engine's border around foreign code: an error is logged and goes no further. False after an error.
template <class Function>
bool Guarded(Function&& function) {
    try {
        function();
        return true;
    } catch (const std::exception& error) {
        Log::Exception(error);
        return false;
    }
}

}  // namespace Zorlo::Engine
