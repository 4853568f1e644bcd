/// Turns an object toward a camera after every frame's updates, in one of three ways.
#pragma once

#include "framework/core/facades/XBehaviour.h"

namespace Zorlo {

namespace Engine {
class Camera;
}

class LookAtCamera final : public XBehaviour {
public:
    /// How it turns: 1 faces the camera with its up across the view, 2 lies along the camera's right axis,
    /// 3 faces the camera's position mirrored through the origin; any other keeps no turn.
    enum Axis : int32_t { kFaceCamera = 1, kAlongRight = 2, kAwayFromOrigin = 3 };

    void VisitFields(Engine::FieldVisitor& visit) override;

    int32_t lookAxis = kAwayFromOrigin;

private:
    void OnLateUpdate() override;
    /// The main camera, or else the first that sees this object's layer.
    Handle<Engine::Camera> FindCamera() const;

    Handle<Engine::Camera> m_camera;
};

}  // namespace Zorlo
