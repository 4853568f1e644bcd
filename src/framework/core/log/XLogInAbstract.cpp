/*
 * A message that passes the level and channel filter gets a head and is output on the main thread:
 * directly if it was logged there, otherwise through XLog's queue. The collector gets its copy at
 * once, on the logging thread. Init opens the filter, and SaveAndQuit leaves it open while it ends
 * the collector and the subclass's resources.
 */
#include "framework/core/log/XLogInAbstract.h"

#include "engine/platform/Time.h"
#include "framework/core/ThreadId.h"
#include "framework/core/log/LogTime.h"

namespace Zorlo {

namespace {

/// "SYS, DEV1" for a set of channels; the plain number when a bit has no name.
std::string ChannelText(Programmer channels) {
    std::string text;
    auto unnamed = static_cast<int32_t>(channels);
    for (const EnumMember& channel : EnumMembers<Programmer>()) {
        if ((unnamed & channel.value) != 0)
            text.append(text.empty() ? "" : ", ").append(channel.name);
        // What is left at the end are bits without a name: 5 gives "SYS, DEV2", but 133 leaves 128
        // over, so the whole value goes to EnumName.
        unnamed &= ~channel.value;
    }
    return unnamed == 0 ? text : EnumName(channels);
}

}  // namespace

void XLogInAbstract::Init(std::string appId, LogLevel logLevel, const std::vector<Programmer>& owners,
                          LogSetting setting, Handle<Engine::SceneObject> consoleHost) {
    m_appId = std::move(appId);
    // Replaced by each Init, whereas the channels below add up.
    m_logLevel = logLevel;
    m_bSaveToFile = HasFlags(setting, LogSetting::SaveToFile);
    for (const Programmer owner : owners)
        m_bitsOwner = m_bitsOwner.load() | owner;
    m_bClosed = false;

    // Without InitXlogIn the flag is already set when OnInit runs, and the global XLogInDevice
    // then returns before it sets up its console and debug file.
    if (!HasFlags(setting, LogSetting::InitXlogIn))
        m_bInitComplete = true;
    OnInit(HasFlags(setting, LogSetting::EnableToEngineLogger), consoleHost);
    m_bInitComplete = true;
}

void XLogInAbstract::ConcreteLog(LogLevel level, Programmer owner, std::string_view msg) {
    // Both are tested as bit masks: a logger set to WARNING | ERROR, 12, shares no bit with LOG,
    // 2, and drops the line.
    if (!HasAnyFlag(m_bitsOwner.load(), owner) || !HasAnyFlag(m_logLevel.load(), level))
        return;

    const std::string head =
        fmt::format("{} {} {} ", EnumName(level), ChannelText(owner), LogTimeWithMilliseconds("%H-%M-%S"));
    std::string line;
    if (XLog::NeedOutputLater()) {
        line = fmt::format("【{}】{}{}", CurrentThreadId(), head, msg);
        // Captures the output function and a copy of the line, not this logger or the view. The
        // line is not moved, since the collector below still reads it.
        XLog::DoActionAtMainThread([output = m_outputLog, level, line] { output(level, line); });
    } else {
        line = fmt::format("{}[{}] {}", head, Engine::Time::FrameCount(), msg);
        m_outputLog(level, line);
    }

    // The shared pointer keeps the collector alive through Send even if another thread replaces it
    // meanwhile.
    if (const auto collector = Collector())
        collector->Send(LogLevel::LOG, line);
}

void XLogInAbstract::DoEnd() {
    if (m_bSaveToFile)
        SaveMsgFile();
    ClearMsg();
}

void XLogInAbstract::OpenUdp(const std::string& ip, int32_t port) {
    // The old collector goes first, so the warning below does not reach it.
    SetCollector(nullptr);
    if (const LogCollectorFactory& open = XLog::CollectorFactory())
        SetCollector(open(ip, port));
    else
        LogWarning("This program has no client for a log collector.");
}

void XLogInAbstract::SaveAndQuit() {
    // Set before OnDestroy, so that XLogInDevice stops mirroring engine entries before its writer
    // goes.
    m_bClosed = true;
    SetCollector(nullptr);
    OnDestroy();
}

std::string XLogInAbstract::MsgFileName() const {
    return fmt::format("{}_{}_{}{}.txt", m_appId, m_battleSign, m_userSign, LogTime("_%Y-%m-%d-%H-%M-%S"));
}

// The old collector closes outside the lock, in case it logs.
void XLogInAbstract::SetCollector(std::shared_ptr<ILogCollector> collector) {
    const std::scoped_lock lock(m_udpClientLock);
    m_udpClient.swap(collector);
}

std::shared_ptr<ILogCollector> XLogInAbstract::Collector() {
    const std::scoped_lock lock(m_udpClientLock);
    return m_udpClient;
}

}  // namespace Zorlo
