/// How the interface hangs an element over the whole of its parent.
#pragma once

#include "engine/ui/RectTransform.h"

namespace Zorlo::RectLayout {

/// Anchors at the parent's corners, no offset and no change of size: the element covers its parent exactly.
void Stretch(Engine::RectTransform& rect);
/// The same for a node that may have a plain transform, which is left as it is.
void Stretch(Engine::Transform& node);

}  // namespace Zorlo::RectLayout
