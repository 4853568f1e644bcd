/// Plugs the interpreter of the hot-update layer into the client, and the layer's entry points into the
/// battles that call them.
#pragma once

namespace Zorlo::ClientHotfix {

void Install();

}  // namespace Zorlo::ClientHotfix
