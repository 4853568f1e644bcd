/*
 * Derives three shared static figures from the screen and design resolutions and fits a background
 * by them. The first component to start computes the figures and later ones reuse them. AdaptScale
 * then sets a uniform local scale, while AdaptSize rewrites the rectangle's size from the
 * picture's own proportions.
 */
#include "ui/widgets/BgAdapt.h"

#include <fmt/format.h>

#include "engine/platform/Screen.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/log/XLog.h"
#include "ui/WindowMgr.h"

namespace Zorlo::UI {

void BgAdapt::ComputeScreen() {
    const auto width = static_cast<float>(Engine::Screen().width);
    const auto height = static_cast<float>(Engine::Screen().height);
    const Engine::Vector2 design = WindowMgr::instance().ReferenceResolution;
    s_aspectRatio = width / height;
    // Compares the two aspects by cross-multiplying. With a 1920x1080 design, a 2400x1080 screen
    // gives a canvas scale of 1 and a background scale of 1.25; a 1440x1080 screen gives 0.75 and
    // about 1.33.
    if (design.y * width > design.x * height) {
        // Wider than the design: the canvas matches the height.
        s_canvaasScale = height / design.y;
        s_bgScale = (design.y * width) / (design.x * height);
    } else {
        s_canvaasScale = width / design.x;
        s_bgScale = (design.x * height) / (design.y * width);
    }
    XLog::LogError(fmt::format("screenWidth:{}", Engine::Screen().width));
    XLog::LogError(fmt::format("screenHeight:{}", Engine::Screen().height));
    XLog::LogError(fmt::format("designWidth:{}", design.x));
    XLog::LogError(fmt::format("designHeight:{}", design.y));
}

void BgAdapt::OnStart() {
    // A negative aspect marks figures not yet computed. Both fits read them, so this has to come
    // first.
    if (s_aspectRatio < 0)
        ComputeScreen();
    XLog::LogError(fmt::format("s_bgScale:{}", s_bgScale));
    if (AdaptType == EAdaptType::Scale)
        AdaptScale();
    else
        AdaptSize();
}

void BgAdapt::AdaptScale() { GetTransform().SetLocalScale({s_bgScale, s_bgScale, 1}); }

void BgAdapt::AdaptSize() {
    auto* rect = dynamic_cast<Engine::RectTransform*>(&GetTransform());
    if (!rect)
        return;
    const Engine::Vector2 size = rect->GetRect().size;
    const Engine::Vector3 scale = rect->LocalScale();
    const float scaledWidth = size.x * scale.x;
    const float scaledHeight = size.y * scale.y;
    if (scaledWidth <= 0 || scaledHeight <= 0)
        return;
    float newWidth = 0;
    float newHeight = 0;
    // A screen wider than the picture fixes the width and lets the height overshoot: on 2400x1080,
    // with both scales at 1, a 1920x1080 picture becomes 2400x1350. Dividing by the scales turns
    // screen pixels into the rectangle's own units.
    if (s_aspectRatio > scaledWidth / scaledHeight) {
        newWidth = static_cast<float>(Engine::Screen().width) / (scale.x * s_canvaasScale);
        newHeight = newWidth * size.y / size.x;
    } else {
        newHeight = static_cast<float>(Engine::Screen().height) / (scale.y * s_canvaasScale);
        newWidth = newHeight * size.x / size.y;
    }
    XLog::LogError(fmt::format("width:{}", newWidth));
    XLog::LogError(fmt::format("height:{}", newHeight));
    rect->SetSizeDelta({newWidth, newHeight});
}

void BgAdapt::VisitFields(Engine::FieldVisitor& visit) { visit("AdaptType", AdaptType); }

}  // namespace Zorlo::UI
