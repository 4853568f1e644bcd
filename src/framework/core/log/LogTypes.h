/// Levels, channels and settings of the loggers. All three are sets of bits, and the members' names are the
/// words in a log line.
#pragma once

#include "engine/base/Enum.h"

namespace Zorlo {

namespace XLogNs {

ZORLO_ENUM(LogLevel, NONE = 1, LOG = 2, WARNING = 4, ERROR = 8);

/// SYS is the general channel, XDK that of the platform's SDK; the rest are for developers.
ZORLO_ENUM(Programmer, SYS = 1, DEV1 = 2, DEV2 = 4, DEV3 = 8, DEV4 = 16, DEV5 = 32, DEV6 = 64, XDK = 1024);

ZORLO_ENUM(LogSetting, NONE = 1, SaveToFile = 2, EnableToEngineLogger = 4, InitXlogIn = 8);

inline constexpr LogLevel kAllLogLevels =
    LogLevel::NONE | LogLevel::LOG | LogLevel::WARNING | LogLevel::ERROR;

}  // namespace XLogNs

using XLogNs::kAllLogLevels;
using XLogNs::LogLevel;
using XLogNs::LogSetting;
using XLogNs::Programmer;

}  // namespace Zorlo
