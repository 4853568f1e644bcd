/// The tint templates that the shine components share: loaded once, kept for the life of the process, and
/// loaded again when their assets were destroyed.
#pragma once

#include <string_view>

#include "engine/graphics/Material.h"

namespace Zorlo::ShineTemplates {

/// Loads the template into `slot` unless it holds a live one, and marks its path as never to be released.
/// A failed load leaves the slot empty, to be tried again next time.
void Ensure(Handle<Engine::Material>& slot, std::string_view path);

}  // namespace Zorlo::ShineTemplates
