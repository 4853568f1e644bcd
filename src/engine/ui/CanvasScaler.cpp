#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/FieldVisitor.h"

namespace Zorlo::Engine {

float CanvasScaler::ScaleFor(Vector2 screenSize) const {
    if (scaleMode == ScaleMode::ConstantPixelSize)
        return scaleFactor;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0)
        return 1;
    const float widthLog = std::log2(screenSize.x / referenceResolution.x);
    const float heightLog = std::log2(screenSize.y / referenceResolution.y);
    if (screenMatchMode == ScreenMatchMode::Expand)
        return std::exp2(std::min(widthLog, heightLog));
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(widthLog + (heightLog - widthLog) * match);
}

void CanvasScaler::VisitFields(FieldVisitor& visit) {
    visit("scaleMode", scaleMode);
    visit("scaleFactor", scaleFactor);
    visit("referenceResolution", referenceResolution);
    visit("matchWidthOrHeight", matchWidthOrHeight);
    visit("screenMatchMode", screenMatchMode);
}

}  // namespace Zorlo::Engine
