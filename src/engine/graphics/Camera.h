/// A point of view that the renderer draws the scene from, and the conversions between the world, the
/// viewport and the screen. A camera looks along its object's z axis, with x to its right and y up; its
/// object's scale plays no part.
///
/// Screen points are pixels of the camera's target, counted from its bottom-left corner with y upward;
/// viewport points run from 0 to 1 across the same target. In both, z is the depth: metres in front of the
/// camera along its forward axis. A point behind the camera has a negative depth and, seen through a
/// perspective, lands mirrored through the centre; a point level with the camera has no place in the
/// picture at all.
#pragma once

#include <string_view>
#include <vector>

#include "engine/base/Enum.h"
#include "engine/graphics/Color.h"
#include "engine/physics/Ray.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace Zorlo::Engine {

struct Texture;

/// The object tag that marks the scene's main camera.
inline constexpr std::string_view kMainCameraTag = "MainCamera";

/// What the picture holds before the camera draws into it.
ZORLO_ENUM(CameraClear, Color, DepthOnly, Nothing);

class Camera final : public Component {
public:
    /// The first camera in All whose object is tagged kMainCameraTag; empty when there is none.
    static Handle<Camera> Main();
    /// The cameras that are active and enabled, in the order in which they became so.
    static std::vector<Handle<Camera>> All();

    bool orthographic = false;
    /// The angle from the bottom to the top of the picture, in degrees, for a perspective.
    float fieldOfView = 60;
    /// Half the height of the picture in metres, for an orthographic camera.
    float orthographicSize = 5;
    /// Distances of the nearest and farthest drawn depths, in metres. An orthographic camera may start
    /// behind itself.
    float nearClip = 0.3f;
    float farClip = 1000;
    /// Cameras draw in order of rising depth, so the greatest lies on top.
    float depth = 0;
    CameraClear clearFlags = CameraClear::Color;
    Color backgroundColor{0, 0, 0, 1};
    /// The layers whose objects are drawn.
    LayerMask cullingMask = kAllLayers;
    /// Drawn into in place of the screen, when set.
    Handle<Texture> targetTexture;

    /// The size of the target: the texture's, or else the screen's.
    int32_t PixelWidth() const;
    int32_t PixelHeight() const;
    /// Width over height; 1 for a target without area.
    float Aspect() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    /// The ray from the near plane through that point of the screen, whose z is not read: away from the
    /// camera's position for a perspective, along its forward axis for an orthographic camera.
    Ray ScreenPointToRay(Vector3 screen) const;

    void VisitFields(FieldVisitor& visit) override;

private:
    void OnEnable() override;
    void OnDisable() override;

    /// Half the width and height of the picture at that depth, in metres.
    Vector2 HalfExtentAt(float pointDepth) const;
    Vector3 ToCameraSpace(Vector3 world) const;
    Vector3 FromCameraSpace(Vector3 local) const;
};

}  // namespace Zorlo::Engine
