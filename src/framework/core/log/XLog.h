/// The client's log: a facade over the global logger. Any thread may log. Nothing is output before Init.
#pragma once

#include <exception>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Handle.h"
#include "framework/core/log/ILogCollector.h"

namespace Zorlo {

class XLogInAbstract;
namespace Engine {
class SceneObject;
}

namespace XLog {

using TextBuilder = Delegate<std::string()>;

void LogWarning(std::string_view msg);
void LogError(std::string_view msg);
void LogError(const TextBuilder& formatHandle);
void LogError(std::span<const std::string> parts);
void LogError(Programmer owner, std::string_view msg);
void LogError(const std::exception& exception);
/// The error's full text follows the message without a separator.
void LogError(std::string_view message, const std::exception& exception);

void XDK(std::string_view msg);
void XDK(const TextBuilder& formatHandle);
void XDKError(std::string_view msg);

/// Makes the calling thread the log's main thread. `consoleHost` receives the on-screen console.
void Init(std::string appId, LogLevel logLevel, const std::vector<Programmer>& owners, LogSetting setting,
          Handle<Engine::SceneObject> consoleHost = {});

XLogInAbstract& instance();
/// A logger of its own, as each battle has.
std::unique_ptr<XLogInAbstract> CreateInstance();

/// 0 before Init.
int32_t mainThreadId();
bool NeedOutputLater();
void DoActionAtMainThread(Action action);
/// Once per frame: outputs the lines that other threads have logged.
void OnRunCheck();

void SaveAndQuit();
void SaveMsgFile();
void SaveDebugFile(bool bNewThread);
/// Toggles the on-screen console, if there is one.
void ShowConsole();

/// Sends a copy of every line to a collector.
void OpenUdp(const std::string& ip, int32_t port);
LogCollectorFactory& CollectorFactory();

/// Where logs are to be uploaded.
struct UploadSettings {
    std::string ftpServer;
    std::string account;
    std::string password;
};
UploadSettings& Upload();

}  // namespace XLog

}  // namespace Zorlo
