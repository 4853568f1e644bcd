/// The client as a program: sets the engine up, boots, steps frames and quits.
#pragma once

namespace Zorlo {

struct ClientOptions;

/// Prints where the start-up stood at the end. False when it had failed; throws when it cannot begin.
bool RunClient(const ClientOptions& options);

}  // namespace Zorlo
