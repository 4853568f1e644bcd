#include "framework/core/log/XLogInDevice.h"

#include <algorithm>
#include <filesystem>

#include "engine/base/Files.h"
#include "engine/platform/Device.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/log/DebugFileWriter.h"
#include "framework/core/log/LogConsole.h"
#include "framework/core/log/LogTime.h"

namespace Zorlo {

namespace fs = std::filesystem;

namespace {

/// What follows each line break inside an entry: only an entry's first line starts at the line's start, so
/// that no message can pass a line of its own for an entry.
constexpr std::string_view kContinuation = "\n\t";

/// The text with every line break ("\r\n", "\r" or "\n") made a line break and a tab.
std::string Indented(std::string_view text) {
    std::string indented;
    indented.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            indented += c;
            continue;
        }
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        indented += kContinuation;
    }
    return indented;
}

fs::path DebugFolder() {
    const Engine::DeviceFacts& device = Engine::Device();
    switch (device.platform) {
        case Engine::Platform::WindowsEditor:
        case Engine::Platform::MacEditor: return fs::current_path();
        case Engine::Platform::WindowsPlayer: return device.dataFolder;
        case Engine::Platform::Android:
        case Engine::Platform::Ios: return device.persistentDataFolder;
        case Engine::Platform::MacPlayer: break;
    }
    return {};
}

}  // namespace

XLogInDevice::XLogInDevice(Role role) : XLogInAbstract(&OutputLog), m_role(role) {}

XLogInDevice::~XLogInDevice() { OnDestroy(); }

void XLogInDevice::OutputLog(LogLevel level, std::string_view line) {
    switch (level) {
        case LogLevel::LOG: return Engine::Log::Write(Engine::LogKind::Log, line);
        case LogLevel::WARNING: return Engine::Log::Write(Engine::LogKind::Warning, line);
        case LogLevel::ERROR: return Engine::Log::Write(Engine::LogKind::Error, line);
        case LogLevel::NONE: return;
    }
}

void XLogInDevice::OnInit(bool engineLogger, Handle<Engine::SceneObject> consoleHost) {
    const bool isGlobal = m_role == Role::Global;
    if (isGlobal && IsInitComplete())
        return;
    if (consoleHost)
        m_consoleGo = consoleHost->GetOrAddComponent<LogConsole>();
    if (SavesToFile())
        SetDebugFileName(DebugFolder() / kDebugFileName);
    if (!isGlobal)
        return;

    Engine::Log::SetEnabled(engineLogger);
    ClearLog();
    if (SavesToFile()) {
        m_writer = std::make_unique<DebugFileWriter>(debugFileName());
        Engine::Log::AddListener(Bind<&XLogInDevice::MirrorEngineEntry>(*this));
    }
}

void XLogInDevice::OnDestroy() {
    if (!m_writer)
        return;
    Engine::Log::RemoveListener(Bind<&XLogInDevice::MirrorEngineEntry>(*this));
    m_writer.reset();
}

void XLogInDevice::MirrorEngineEntry(const Engine::LogEntry& entry) {
    if (!SavesToFile() || IsClosed())
        return;
    // A stack trace is indented as a whole, for it starts a line.
    const std::string stackTrace = entry.stackTrace.empty() ? "" : "\t" + Indented(entry.stackTrace);
    m_writer->Append(fmt::format("{}:{} {}\n{}\n", EnumName(entry.kind), LogTimeWithMilliseconds("%I-%M-%S"),
                                 Indented(entry.message), stackTrace));
}

void XLogInDevice::SetDebugFileName(std::string path) {
    if (m_writer)
        m_writer->SetPath(path);
    XLogInAbstract::SetDebugFileName(std::move(path));
}

void XLogInDevice::SaveMsgFile() {
    if (msgList().empty())
        return;
    // The signs are made from a server's ids, and must not lead out of the folder.
    std::string name = MsgFileName();
    std::ranges::replace(name, '/', '_');
    const fs::path path = fs::path(debugFileName()).replace_filename(name);
    Engine::Guarded([&] { Files::Replace(path, AsBytes(msgList())); });
}

void XLogInDevice::SaveDebugFile(bool bNewThread) {
    if (m_writer)
        bNewThread ? m_writer->FlushSoon() : m_writer->Flush();
}

void XLogInDevice::ClearLog() {
    std::error_code error;
    const uintmax_t size = fs::file_size(debugFileName(), error);
    if (!error && size > DebugFileWriter::kMaxFileBytes)
        fs::resize_file(debugFileName(), 0, error);
}

void XLogInDevice::ToggleConsole() {
    if (m_consoleGo)
        m_consoleGo->Toggle();
}

}  // namespace Zorlo
