/// Collects text and appends it to the debug file every three seconds, on a thread of its own.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace Zorlo {

class DebugFileWriter {
public:
    explicit DebugFileWriter(std::string path);
    /// Writes what is left, and joins the thread.
    ~DebugFileWriter();

    void SetPath(std::string path);
    void Append(std::string_view text);
    void Flush();
    void FlushSoon();

private:
    void WriteToFileInTime();
    void WriteWaitingText();

    std::mutex m_lockDebugFileObj;  ///< Guards the file and all that follows.
    std::condition_variable m_wake;
    std::string m_path;
    std::string m_debugList;
    bool m_isFlushWanted = false;
    bool m_isClosing = false;
    std::thread m_writeThread;
};

}  // namespace Zorlo
