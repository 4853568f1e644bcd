/// The logger that outputs through the engine's log. The global one also mirrors that log, whoever writes
/// to it, into the debug file.
#pragma once

#include "engine/platform/Log.h"
#include "framework/core/log/XLogInAbstract.h"

namespace Zorlo {

class DebugFileWriter;
class LogConsole;

class XLogInDevice final : public XLogInAbstract {
public:
    enum class Role { Global, Own };

    static constexpr std::string_view kDebugFileName = "_debug.txt";

    explicit XLogInDevice(Role role);
    ~XLogInDevice() override;

    void SetDebugFileName(std::string path) override;
    /// Writes the message text, if there is any, beside the debug file.
    void SaveMsgFile() override;
    /// Appends what is waiting to the debug file: here and now, or on the writer's thread.
    void SaveDebugFile(bool bNewThread) override;
    void ClearLog() override;

    void ToggleConsole();

private:
    static void OutputLog(LogLevel level, std::string_view line);

    void OnInit(bool engineLogger, Handle<Engine::SceneObject> consoleHost) override;
    void OnDestroy() override;
    void MirrorEngineEntry(const Engine::LogEntry& entry);

    Role m_role;
    std::unique_ptr<DebugFileWriter> m_writer;
    Handle<LogConsole> m_consoleGo;
};

}  // namespace Zorlo
