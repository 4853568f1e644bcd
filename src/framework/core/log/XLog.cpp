/*
 * Free functions pass their messages to one process-wide logger. The state beside it, which is the
 * main thread's id, the queue of deferred lines and the collector factory, serves the separate
 * loggers from CreateInstance as well. Init records the calling thread; lines logged on other
 * threads then wait in the queue until OnRunCheck runs it.
 */
#include "framework/core/log/XLog.h"

#include <numeric>

#include "engine/base/ProcessWide.h"
#include "framework/core/ActionQueue.h"
#include "framework/core/ThreadId.h"
#include "framework/core/log/XLogInDevice.h"

namespace Zorlo::XLog {

namespace {

struct LogState {
    // Atomic because each thread that logs compares its own id with it.
    std::atomic<int32_t> mainThreadId = 0;
    ActionQueue deferredOutputs;
    LogCollectorFactory collectorFactory;
    UploadSettings upload;
    XLogInDevice logger{XLogInDevice::Role::Global};
};

LogState& State() { return ProcessWide<LogState>(); }

}  // namespace

void LogWarning(std::string_view msg) { instance().LogWarning(msg); }
void LogError(std::string_view msg) { instance().LogError(msg); }
// The builder runs before ConcreteLog filters, so its cost is paid even for a line that is then
// dropped.
void LogError(const TextBuilder& formatHandle) { LogError(formatHandle()); }
void LogError(Programmer owner, std::string_view msg) { instance().ConcreteLog(LogLevel::ERROR, owner, msg); }
void LogError(const std::exception& exception) { LogError(DescribeError(exception)); }

void LogError(std::span<const std::string> parts) {
    // Joined without separators: "a" and "b" log "ab", and an empty span logs an empty message.
    LogError(std::accumulate(parts.begin(), parts.end(), std::string()));
}

void LogError(std::string_view message, const std::exception& exception) {
    LogError(std::string(message) + DescribeError(exception));
}

void XDK(std::string_view msg) { instance().ConcreteLog(LogLevel::LOG, Programmer::XDK, msg); }
void XDK(const TextBuilder& formatHandle) { XDK(formatHandle()); }
void XDKError(std::string_view msg) { LogError(Programmer::XDK, msg); }

void Init(std::string appId, LogLevel logLevel, const std::vector<Programmer>& owners, LogSetting setting,
          Handle<Engine::SceneObject> consoleHost) {
    // Comes before the logger's Init, so that a line logged during the set-up is compared with the
    // new id.
    State().mainThreadId = CurrentThreadId();
    instance().Init(std::move(appId), logLevel, owners, setting, consoleHost);
}

XLogInAbstract& instance() { return State().logger; }

std::unique_ptr<XLogInAbstract> CreateInstance() {
    // An Own logger opens no debug file writer. Its lines go to the engine's log, from which the
    // global logger mirrors them into the file while it is saving.
    return std::make_unique<XLogInDevice>(XLogInDevice::Role::Own);
}

int32_t mainThreadId() { return State().mainThreadId; }
bool NeedOutputLater() { return CurrentThreadId() != mainThreadId(); }
void DoActionAtMainThread(Action action) { State().deferredOutputs.Append(std::move(action)); }
void OnRunCheck() { State().deferredOutputs.RunAll(); }

void SaveAndQuit() {
    OnRunCheck();  // No frame follows that would output the other threads' last lines.
    instance().SaveAndQuit();
}

void SaveMsgFile() { instance().SaveMsgFile(); }
void SaveDebugFile(bool bNewThread) { instance().SaveDebugFile(bNewThread); }
// Goes to the concrete logger, because ToggleConsole is not part of XLogInAbstract.
void ShowConsole() { State().logger.ToggleConsole(); }
void OpenUdp(const std::string& ip, int32_t port) { instance().OpenUdp(ip, port); }

LogCollectorFactory& CollectorFactory() { return State().collectorFactory; }
UploadSettings& Upload() { return State().upload; }

}  // namespace Zorlo::XLog
