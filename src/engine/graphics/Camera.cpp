#include "engine/graphics/Camera.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

#include "engine/graphics/Texture.h"
#include "engine/platform/Screen.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/scene/ActiveList.h"
#include "engine/scene/SceneObject.h"

namespace Zorlo::Engine {

Handle<Camera> Camera::Main() {
    const auto& cameras = ActiveList<Camera>::Members();
    const auto main = std::ranges::find_if(
        cameras, [](Handle<Camera> camera) { return camera && camera->Owner().Tag() == kMainCameraTag; });
    return main == cameras.end() ? Handle<Camera>() : *main;
}

std::vector<Handle<Camera>> Camera::All() { return ActiveList<Camera>::Members(); }

void Camera::OnEnable() { ActiveList<Camera>::Join(*this); }

void Camera::OnDisable() { ActiveList<Camera>::Leave(*this); }

int32_t Camera::PixelWidth() const {
    const Texture* texture = targetTexture.Get();
    return texture ? texture->width : Screen().width;
}

int32_t Camera::PixelHeight() const {
    const Texture* texture = targetTexture.Get();
    return texture ? texture->height : Screen().height;
}

float Camera::Aspect() const {
    const int32_t width = PixelWidth();
    const int32_t height = PixelHeight();
    return width > 0 && height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
}

// A perspective's picture grows with the depth, by the tangent of half the field of view on each side of the
// centre; an orthographic picture is the same size at every depth.
Vector2 Camera::HalfExtentAt(float pointDepth) const {
    const float halfHeight =
        orthographic ? orthographicSize : pointDepth * std::tan(glm::radians(fieldOfView) * 0.5f);
    return {halfHeight * Aspect(), halfHeight};
}

Vector3 Camera::ToCameraSpace(Vector3 world) const {
    const Transform& transform = GetTransform();
    return glm::conjugate(transform.Rotation()) * (world - transform.Position());
}

Vector3 Camera::FromCameraSpace(Vector3 local) const {
    const Transform& transform = GetTransform();
    return transform.Position() + transform.Rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 local = ToCameraSpace(world);
    const Vector2 half = HalfExtentAt(local.z);
    return {local.x / half.x * 0.5f + 0.5f, local.y / half.y * 0.5f + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Vector2 half = HalfExtentAt(viewport.z);
    return FromCameraSpace({(viewport.x - 0.5f) * 2 * half.x, (viewport.y - 0.5f) * 2 * half.y, viewport.z});
}

// A target without area counts as one pixel across, so that nothing is divided by zero.
Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    return {screen.x / static_cast<float>(std::max(PixelWidth(), 1)),
            screen.y / static_cast<float>(std::max(PixelHeight(), 1)), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * static_cast<float>(PixelWidth()), viewport.y * static_cast<float>(PixelHeight()),
            viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// The direction comes from the point at depth 1, so that a near plane at 0 still gives one.
Ray Camera::ScreenPointToRay(Vector3 screen) const {
    const Vector3 onNearPlane = ScreenToWorldPoint({screen.x, screen.y, nearClip});
    if (orthographic)
        return {onNearPlane, GetTransform().Forward()};
    return {onNearPlane, ScreenToWorldPoint({screen.x, screen.y, 1}) - GetTransform().Position()};
}

void Camera::VisitFields(FieldVisitor& visit) {
    // Files carry the mask as the signed number that its 32 bits make.
    auto mask = static_cast<int32_t>(cullingMask);
    visit("orthographic", orthographic);
    visit("fieldOfView", fieldOfView);
    visit("orthographicSize", orthographicSize);
    visit("nearClip", nearClip);
    visit("farClip", farClip);
    visit("depth", depth);
    visit("clearFlags", clearFlags);
    visit("backgroundColor", backgroundColor);
    visit("cullingMask", mask);
    visit("targetTexture", targetTexture);
    cullingMask = static_cast<LayerMask>(mask);
}

}  // namespace Zorlo::Engine
