#include "framework/core/log/DebugFileWriter.h"

#include "engine/base/Errors.h"
#include "engine/base/Files.h"

namespace Zorlo {

namespace {
constexpr std::chrono::milliseconds kWritePeriod{3000};
}

DebugFileWriter::DebugFileWriter(std::string path)
    : m_path(std::move(path)), m_writeThread(&DebugFileWriter::WriteToFileInTime, this) {}

DebugFileWriter::~DebugFileWriter() {
    {
        const std::scoped_lock lock(m_lockDebugFileObj);
        m_isClosing = true;
    }
    m_wake.notify_one();
    m_writeThread.join();
}

void DebugFileWriter::SetPath(std::string path) {
    const std::scoped_lock lock(m_lockDebugFileObj);
    m_path = std::move(path);
}

void DebugFileWriter::Append(std::string_view text) {
    const std::scoped_lock lock(m_lockDebugFileObj);
    m_debugList += text;
}

void DebugFileWriter::Flush() {
    const std::scoped_lock lock(m_lockDebugFileObj);
    WriteWaitingText();
}

void DebugFileWriter::FlushSoon() {
    const std::scoped_lock lock(m_lockDebugFileObj);
    m_isFlushWanted = true;
    m_wake.notify_one();
}

void DebugFileWriter::WriteToFileInTime() {
    std::unique_lock lock(m_lockDebugFileObj);
    do {
        m_wake.wait_for(lock, kWritePeriod, [this] { return m_isFlushWanted || m_isClosing; });
        m_isFlushWanted = false;
        WriteWaitingText();
    } while (!m_isClosing);
}

// After a failure the text stays, with the failure noted behind it, for the next pass.
void DebugFileWriter::WriteWaitingText() {
    if (m_debugList.empty())
        return;
    try {
        Files::Append(m_path, AsBytes(m_debugList));
        m_debugList.clear();
    } catch (const std::exception& error) {
        m_debugList += "WriteToFileInTime exception," + DescribeError(error);
    }
}

}  // namespace Zorlo
