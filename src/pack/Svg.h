/// Draws vector art into the pixels that the client loads.
#pragma once

#include "engine/base/Bytes.h"

namespace Zorlo::Pack {

/// A PNG file of the width and height that the drawing states. Throws for anything else than a whole drawing.
Bytes SvgToPng(ByteSpan svg);

}  // namespace Zorlo::Pack
