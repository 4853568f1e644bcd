/*
 * Finds a camera once, keeps it, and after each frame's updates sets the object's rotation from
 * the camera's position or axes, as lookAxis selects.
 */
#include "framework/scene/LookAtCamera.h"

#include <glm/geometric.hpp>

#include "engine/graphics/Camera.h"
#include "engine/resources/FieldVisitor.h"
#include "framework/scene/LookRotation.h"

namespace Zorlo {

void LookAtCamera::VisitFields(Engine::FieldVisitor& visit) { visit("lookAxis", lookAxis); }

// A mask with its top bit set counts as negative, and is passed over.
Handle<Engine::Camera> LookAtCamera::FindCamera() const {
    if (const Handle<Engine::Camera> main = Engine::Camera::Main())
        return main;
    for (const Handle<Engine::Camera> camera : Engine::Camera::All()) {
        if (static_cast<int32_t>(camera->cullingMask) > 0 &&
            Engine::MaskIncludes(camera->cullingMask, Owner().Layer()))
            return camera;
    }
    return {};
}

void LookAtCamera::OnLateUpdate() {
    // Searches again only when the kept handle is null, so a change of main camera alone does not
    // switch it.
    if (!m_camera)
        m_camera = FindCamera();
    if (!m_camera)
        return;
    Engine::Transform& transform = GetTransform();
    const Engine::Transform& eye = m_camera->GetTransform();
    const Engine::Vector3 c = eye.Position();
    const Engine::Vector3 u = c - transform.Position();
    transform.SetRotation(Engine::kNoRotation);
    switch (lookAxis) {
        case kFaceCamera:
            LookAt(transform, c);
            // Forward is read after LookAt has set it. The up given is at right angles to both the
            // line to the camera and the camera's right axis.
            transform.SetRotation(LookRotation(transform.Forward(), glm::cross(u, eye.Right())));
            break;
        case kAlongRight: transform.SetRotation(LookRotation(eye.Right(), u)); break;
        // With the camera at (0, 5, -10) the object faces the point (0, -5, 10).
        case kAwayFromOrigin: LookAt(transform, -c); break;
        default: break;
    }
}

}  // namespace Zorlo
