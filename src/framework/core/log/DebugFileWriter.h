/// Collects text and appends it to the debug file every three seconds, on a thread of its own. Both the text
/// that waits and the file are bounded: what comes while the text waiting is full is left out and counted,
/// and the count is written once writing works; a file that an append would take past its bound is emptied
/// first.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace Zorlo {

class DebugFileWriter {
public:
    /// The largest debug file, in bytes: the start-up empties one that is larger, and while the client runs
    /// a file that an append would take past it is emptied before the append.
    static constexpr uintmax_t kMaxFileBytes = 2'048'000;
    /// The most text that waits for the next pass, in bytes; so that one pass always fits in an empty file.
    static constexpr size_t kMaxWaitingBytes = kMaxFileBytes / 2;

    explicit DebugFileWriter(std::string path);
    /// Writes what is left, and joins the thread.
    ~DebugFileWriter();

    void SetPath(std::string path);
    /// One entry, kept whole or left out whole.
    void Append(std::string_view text);
    void Flush();
    void FlushSoon();
    /// The bytes waiting for the next pass.
    size_t WaitingBytes();

private:
    void WriteToFileInTime();
    void WriteWaitingText();
    /// The note of the entries left out since the last write, or nothing.
    std::string DroppedNote() const;

    std::mutex m_lockDebugFileObj;  ///< Guards the file and all that follows.
    std::condition_variable m_wake;
    std::string m_path;
    std::string m_debugList;
    int64_t m_droppedEntries = 0;
    int64_t m_droppedBytes = 0;
    /// The last pass failed: its failure is noted once, not at every pass that fails again.
    bool m_isFailing = false;
    bool m_isFlushWanted = false;
    bool m_isClosing = false;
    std::thread m_writeThread;
};

}  // namespace Zorlo
