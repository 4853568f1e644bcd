/// Waits, boundedly, for the network thread to run everything handed to it so far, such as the connect
/// that a try has just asked for. A try's wait counts only from its connect's start, so a test that moves
/// the frame clock straight after asking for a connect lets it start first.
#pragma once

namespace Zorlo::Testing {

/// False when the network thread has not come this far within ten seconds.
bool AwaitNetIo();

}  // namespace Zorlo::Testing
