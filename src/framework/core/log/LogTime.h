/// The time stamps of log lines and log files.
#pragma once

#include <string>

namespace Zorlo {

/// The engine clock's local time in a strftime pattern, then a blank and three digits of milliseconds.
std::string LogTimeWithMilliseconds(const char* pattern);
std::string LogTime(const char* pattern);

}  // namespace Zorlo
