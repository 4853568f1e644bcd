/// The sample server's log: whole lines on standard error, from any thread. A line never holds a message's
/// body, which may carry a password or a token.
#pragma once

#include <string_view>

namespace Zorlo::SampleServer {

void LogLine(std::string_view line);

}  // namespace Zorlo::SampleServer
