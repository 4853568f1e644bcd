/// Writes PNG files.
#pragma once

#include "engine/base/Bytes.h"

namespace Zorlo::Engine {

/// `pixels` are laid out as a Texture's. The same picture always gives the same bytes.
Bytes WritePng(int32_t width, int32_t height, ByteSpan pixels);

}  // namespace Zorlo::Engine
