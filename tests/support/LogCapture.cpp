/*
 * Listens to the engine's log for the object's lifetime and sorts each message by its kind into
 * one of two lists.
 */
#include "support/LogCapture.h"

#include <gmock/gmock.h>

namespace Zorlo::Testing {

LogCapture::LogCapture() {
    Engine::Log::SetEcho(false);
    Engine::Log::AddListener(Bind<&LogCapture::Record>(*this));
}

LogCapture::~LogCapture() {
    Engine::Log::RemoveListener(Bind<&LogCapture::Record>(*this));
    EXPECT_THAT(m_errors, testing::IsEmpty()) << "The test did not expect these errors.";
}

void LogCapture::Record(const Engine::LogEntry& entry) {
    // Every kind but these two counts as an error, so a kind added later does too.
    const bool isError = entry.kind != Engine::LogKind::Log && entry.kind != Engine::LogKind::Warning;
    (isError ? m_errors : m_others).emplace_back(entry.message);
}

}  // namespace Zorlo::Testing
