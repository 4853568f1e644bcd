/// The registrations that every domain gets as the hot-update layer is loaded: the adaptors through which
/// its classes extend native ones, and the callback signatures that its functions convert to. Also a pool
/// of text builders that the layer may share between threads.
#pragma once

#include <memory>
#include <string>

#include "framework/core/pools/XSafePool.h"

namespace Zorlo {

class HotDomain;

namespace HotfixGate {

/// In order: script components, window views, widgets, windows, modules, messages, events, game modules,
/// tasks and scene scripts.
void RegisterCrossBindingAdaptor(HotDomain& domain);
/// Every callback signature that the layer's functions convert to, each under its key, in this one call.
void RegisterDelegateConvertor(HotDomain& domain);

/// Made at first use; keeps at most 4 cleared builders.
XSafePool<std::string>& StringBuilderPool();

}  // namespace HotfixGate

}  // namespace Zorlo
