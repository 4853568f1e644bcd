/*
 * Turns the engine clock's current time into local time text through strftime.
 */
#include "framework/core/log/LogTime.h"

#include <fmt/core.h>

#include <array>
#include <ctime>

#include "engine/platform/Clock.h"
#include "engine/platform/Time.h"

namespace Zorlo {

namespace {

std::string FormatLocal(Engine::Clock::WallTime time, const char* pattern) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    // strftime returns 0 when the result and its terminator need more than 64 characters, which
    // makes the answer an empty string.
    std::array<char, 64> text{};
    return {text.data(), std::strftime(text.data(), text.size(), pattern, &local)};
}

}  // namespace

std::string LogTimeWithMilliseconds(const char* pattern) {
    const Engine::Clock::WallTime now = Engine::Time::GetClock().Now();
    // Taken from the same reading as the seconds, so both parts agree: 12,345,067 ms leaves 67,
    // printed as "067".
    const auto milliseconds = now.time_since_epoch() / std::chrono::milliseconds(1) % 1000;
    return fmt::format("{} {:03}", FormatLocal(now, pattern), milliseconds);
}

std::string LogTime(const char* pattern) { return FormatLocal(Engine::Time::GetClock().Now(), pattern); }

}  // namespace Zorlo
