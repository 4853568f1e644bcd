/*
 * Stretches each axis on its own, so the sprite fills the view even where its proportions differ
 * from the design's.
 */
#include "ui/widgets/BgAutoFix.h"

#include "engine/graphics/Camera.h"
#include "ui/WindowMgr.h"

namespace Zorlo::UI {

void BgAutoFix::OnStart() {
    const Handle<Engine::Camera> camera = Engine::Camera::Main();
    if (!camera)
        return;
    const Engine::Vector2 design = WindowMgr::instance().ReferenceResolution;
    // orthographicSize is half the view's height: 5.4 gives 10.8 units, a vertical scale of 1 for
    // a 1080-pixel design.
    const float viewHeight = 2 * camera->orthographicSize;
    GetTransform().SetLocalScale({viewHeight * camera->Aspect() / (design.x / kPixelsPerUnit),
                                  viewHeight / (design.y / kPixelsPerUnit), 1});
}

}  // namespace Zorlo::UI
