/// Points between cameras, the world and the interface; greyed interface elements; a camera's view
/// footprint and a hexagon outline on the ground.
#pragma once

#include <array>

#include "engine/base/Handle.h"
#include "engine/scene/Transform.h"

namespace Zorlo {

namespace Engine {
class Camera;
class Canvas;
class Collider;
class RectTransform;
class SceneObject;
}  // namespace Engine

namespace XUtils {

/// In radians; GetHexagon's corners lie at this angle from the axis through its centre.
float& HexagonAngle();

/// Where `pos`, as `camSrc` shows it on the screen, lies in `dest`'s world.
Engine::Vector3 TransPosBetweenCamers(const Engine::Camera& camSrc, const Engine::Camera& dest,
                                      Engine::Vector3 pos);
/// One metre ahead of the object on the ground plane, by its turn about the vertical axis; zero for none.
Engine::Vector3 GetTransformForward(const Engine::Transform* trans);
/// Moves the object to where it shows in `dest` as it showed in `camSrc`, facing the same way.
void ChangeTransBetweenCameras(const Engine::Camera& camSrc, const Engine::Camera& dest,
                               Engine::Transform& trans);

// Between the world and the interface. A missing camera throws NullError, except that WorldToUIPoint gives
// zero without a main camera.

/// Where the main camera shows the point, in the world of the canvas's camera at the canvas's depth.
Engine::Vector3 WorldToUIPoint(const Engine::Canvas& canvas, Engine::Vector3 worldPos);
/// The reverse: the point of the canvas's plane, in the main camera's world.
Engine::Vector3 UIPointToWorld(const Engine::Canvas& canvas, Engine::Vector3 uiPos);
/// The main camera's screen point of `worldPos`, moved by the open window's place and by `offset`, in the
/// interface camera's world at depth 0.
Engine::Vector3 WorldToWindow(Engine::Vector3 worldPos, int32_t windowId, Engine::Vector3 offset);

void SetRectTransWidth(Engine::RectTransform& trans, float width);
void SetRectTransHeight(Engine::RectTransform& trans, float height);

/// Greys the active images and texts below `trans`, a text once however often.
void SetGray(const Engine::Transform& trans);
/// Undoes SetGray.
void ResetGray(const Engine::Transform& trans);

/// Makes `go` swell a little while it is pressed, unless it carries a disabled button; replaces the press
/// and release handlers that it had.
void ClickEnlarge(Engine::SceneObject& go);

/// Where the camera's line of sight meets `collider`, and how wide and deep the view is there in whole
/// metres. False, with all three zero, when it misses.
bool GetViewPort(const Engine::Collider& collider, const Engine::Camera& camera, Engine::Vector3& center,
                 int32_t& width, int32_t& deep);
/// Six corners a little above `center`.
std::array<Engine::Vector3, 6> GetHexagon(Engine::Vector3 center, float radius);

}  // namespace XUtils

}  // namespace Zorlo
