/*
 * Callers add text to a buffer under one mutex, and the writing thread wakes on a period, a flush
 * request or closing to append that buffer to the file. Flush makes the same pass on the calling
 * thread. The mutex is held during the file work too, so Append waits while a pass runs. A pass
 * clears the buffer and the counts only after the append has worked.
 */
#include "framework/core/log/DebugFileWriter.h"

#include <fmt/format.h>

#include <filesystem>

#include "engine/base/Errors.h"
#include "engine/base/Files.h"
#include "framework/core/log/LogTime.h"

namespace Zorlo {

namespace {

constexpr std::chrono::milliseconds kWritePeriod{3000};

/// A note of the writer's own, in the form of the engine entries that the file holds.
std::string Note(std::string_view text) {
    return fmt::format("Warning:{} {}\n\n", LogTimeWithMilliseconds("%I-%M-%S"), text);
}

}  // namespace

// The thread uses the mutex, the path and the flags as soon as it starts, so m_writeThread has to
// stay the last member declared.
DebugFileWriter::DebugFileWriter(std::string path)
    : m_path(std::move(path)), m_writeThread(&DebugFileWriter::WriteToFileInTime, this) {}

DebugFileWriter::~DebugFileWriter() {
    {
        const std::scoped_lock lock(m_lockDebugFileObj);
        // Set under the lock, or the thread could test the flag just before the change and then
        // sleep through the notice.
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
    // The bound is 1,024,000 bytes: with 1,023,990 waiting, an entry of 10 bytes still fits, and
    // one of 11 is only counted.
    if (m_debugList.size() + text.size() > kMaxWaitingBytes) {
        ++m_droppedEntries;
        m_droppedBytes += static_cast<int64_t>(text.size());
        return;
    }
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

size_t DebugFileWriter::WaitingBytes() {
    const std::scoped_lock lock(m_lockDebugFileObj);
    return m_debugList.size();
}

void DebugFileWriter::WriteToFileInTime() {
    std::unique_lock lock(m_lockDebugFileObj);
    // The test comes after the pass, so waiting text is still tried once when closing was set
    // before the thread first waited.
    do {
        m_wake.wait_for(lock, kWritePeriod, [this] { return m_isFlushWanted || m_isClosing; });
        m_isFlushWanted = false;
        WriteWaitingText();
    } while (!m_isClosing);
}

std::string DebugFileWriter::DroppedNote() const {
    if (m_droppedEntries == 0)
        return {};
    return Note(
        fmt::format("{} log entries ({} bytes) were left out: more came than the debug file's writer "
                    "keeps waiting",
                    m_droppedEntries, m_droppedBytes));
}

// After a failure the text stays, with the failure noted behind it once, for the next pass; the count of what
// was left out meanwhile is written with the first pass that works.
void DebugFileWriter::WriteWaitingText() {
    if (m_debugList.empty() && m_droppedEntries == 0)
        return;
    std::string text = m_debugList + DroppedNote();
    try {
        std::error_code error;
        const uintmax_t size = std::filesystem::file_size(m_path, error);
        // A file of 1,500,000 bytes and 600,000 of new text would make 2,100,000, so the file is
        // emptied first. If the size cannot be read, as for a file that does not exist yet, the
        // append is tried without this check.
        if (!error && size + text.size() > kMaxFileBytes) {
            std::filesystem::resize_file(m_path, 0, error);
            if (!error)
                text.insert(0, Note(fmt::format("The debug file would have passed {} bytes, and was emptied",
                                                kMaxFileBytes)));
        }
        Files::Append(m_path, AsBytes(text));
        m_debugList.clear();
        m_droppedEntries = 0;
        m_droppedBytes = 0;
        m_isFailing = false;
    } catch (const std::exception& error) {
        if (!m_isFailing)
            m_debugList += "WriteToFileInTime exception," + DescribeError(error);
        m_isFailing = true;
    }
}

}  // namespace Zorlo
