/*
 * Listens to the log from construction to destruction and tallies entries by their kind.
 */
#include "battle/flow/server/ErrorCounter.h"

#include "engine/platform/Log.h"

namespace Zorlo::ServerBuild {

ErrorCounter::ErrorCounter() { Engine::Log::AddListener(Bind<&ErrorCounter::Count>(*this)); }

ErrorCounter::~ErrorCounter() { Engine::Log::RemoveListener(Bind<&ErrorCounter::Count>(*this)); }

void ErrorCounter::Count(const Engine::LogEntry& entry) {
    // Plain entries and warnings are passed over; an entry of any other kind counts.
    if (entry.kind != Engine::LogKind::Log && entry.kind != Engine::LogKind::Warning)
        ++m_count;
}

}  // namespace Zorlo::ServerBuild
