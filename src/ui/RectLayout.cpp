/*
 * Sets anchors, position and size together, so no earlier layout value shows through; the pivot
 * stays as it was.
 */
#include "ui/RectLayout.h"

namespace Zorlo::RectLayout {

void Stretch(Engine::RectTransform& rect) {
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta({0, 0});
}

void Stretch(Engine::Transform& node) {
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(&node))
        Stretch(*rect);
}

}  // namespace Zorlo::RectLayout
