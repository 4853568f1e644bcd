/// A logger: filters by level and channel, and formats each message as one line. It logs nothing until Init.
#pragma once

#include <fmt/core.h>

#include <atomic>
#include <mutex>

#include "framework/core/log/XLog.h"

namespace Zorlo {

class XLogInAbstract {
public:
    virtual ~XLogInAbstract() = default;

    /// A later call adds channels and never removes one.
    void Init(std::string appId, LogLevel logLevel, const std::vector<Programmer>& owners, LogSetting setting,
              Handle<Engine::SceneObject> consoleHost = {});

    /// On another thread the line is output by the main thread, in its next frame.
    void ConcreteLog(LogLevel level, Programmer owner, std::string_view msg);

    /// The format's places are "{0}", "{1}" and so on.
    template <class... Args>
    void Log(fmt::format_string<Args...> format, Args&&... args) {
        ConcreteLog(LogLevel::LOG, Programmer::SYS, fmt::format(format, std::forward<Args>(args)...));
    }
    void LogWarning(std::string_view msg) { ConcreteLog(LogLevel::WARNING, Programmer::SYS, msg); }
    void LogError(std::string_view msg) { ConcreteLog(LogLevel::ERROR, Programmer::SYS, msg); }

    /// The brackets of a battle.
    virtual void DoBegin() { ClearLog(); }
    virtual void DoEnd();

    void SetBattleSign(std::string battleSign) { m_battleSign = std::move(battleSign); }
    void SetUserSign(std::string userSign) { m_userSign = std::move(userSign); }

    /// The battle's message text, which SaveMsgFile hands over.
    std::string& msgList() { return m_msgList; }
    void ClearMsg() { m_msgList.clear(); }

    const std::string& debugFileName() const { return m_debugFileName; }
    virtual void SetDebugFileName(std::string path) { m_debugFileName = std::move(path); }

    virtual void SaveMsgFile() = 0;
    virtual void SaveDebugFile(bool bNewThread) = 0;
    /// Empties a debug file that has grown too large.
    virtual void ClearLog() = 0;

    void OpenUdp(const std::string& ip, int32_t port);
    /// Ends the debug file and the collector; lines still reach the engine's log afterwards.
    void SaveAndQuit();

protected:
    /// Outputs a line on the main thread. Not a method, because a deferred line may outlive its logger.
    using Output = void (*)(LogLevel level, std::string_view line);

    explicit XLogInAbstract(Output outputLog) : m_outputLog(outputLog) {}

    virtual void OnInit(bool engineLogger, Handle<Engine::SceneObject> consoleHost) = 0;
    virtual void OnDestroy() = 0;

    bool IsInitComplete() const { return m_bInitComplete; }
    bool SavesToFile() const { return m_bSaveToFile; }
    bool IsClosed() const { return m_bClosed; }
    std::string MsgFileName() const;

private:
    void SetCollector(std::shared_ptr<ILogCollector> collector);
    std::shared_ptr<ILogCollector> Collector();

    Output m_outputLog;
    std::atomic<LogLevel> m_logLevel{};
    std::atomic<Programmer> m_bitsOwner{};
    std::atomic<bool> m_bSaveToFile = false;
    std::atomic<bool> m_bClosed = true;
    bool m_bInitComplete = false;

    std::string m_appId;
    std::string m_userSign = "unname";
    std::string m_battleSign = "land_default";
    std::string m_msgList;
    std::string m_debugFileName;

    std::mutex m_udpClientLock;
    std::shared_ptr<ILogCollector> m_udpClient;
};

}  // namespace Zorlo
