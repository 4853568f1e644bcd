#include "battle/view/model/HighlightMgr.h"

namespace Zorlo {

// No outline is drawn, so choosing the outlined part changes nothing.
void HighlightMgr::SetModeOutline(Handle<Engine::Transform>, int32_t) {}

void HighlightMgr::AddOutLineComponent(Handle<Engine::Transform>) {}

void HighlightMgr::SetOutLineComponentEnable(Handle<Engine::SceneObject>, bool) {}

void HighlightMgr::SetOutLineComponentRuning(Handle<Engine::SceneObject>, bool) {}

void HighlightMgr::AddCameraComponent() {}

}  // namespace Zorlo
