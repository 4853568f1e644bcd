/// The outline highlight service. Outlines are not drawn, so its operations change nothing that shows.
#pragma once

#include <cstdint>

#include "engine/scene/SceneObject.h"

namespace Zorlo {

class HighlightMgr {
public:
    /// Would outline the part of transRoot that the id names.
    void SetModeOutline(Handle<Engine::Transform> transRoot, int32_t id);
    void AddOutLineComponent(Handle<Engine::Transform> trans);
    void SetOutLineComponentEnable(Handle<Engine::SceneObject> go, bool enable);
    void SetOutLineComponentRuning(Handle<Engine::SceneObject> go, bool running);
    void AddCameraComponent();
};

}  // namespace Zorlo
