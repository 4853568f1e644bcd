/*
 * Projects a stored world point through the main city's camera and places the element where that
 * point appears, in its parent's local space. Creation caches the parent, the static canvas and
 * the starting scale. SetWorldPosition then stores the point and arms the late update, which does
 * nothing before that call or while the camera, canvas or parent is missing.
 */
#include "worldmap/FollowBuilding.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/WindowMgr.h"
#include "worldmap/MapMgr.h"

namespace Zorlo {

void FollowBuilding::OnCreate() {
    rect = Handle<Engine::Transform>(GetTransform()).As<Engine::RectTransform>();
    if (const Handle<Engine::Transform> parent = GetTransform().Parent())
        m_parentRect = parent.As<Engine::RectTransform>();
    m_canvas = WindowMgr::instance().GetStaticCanvas();
    if (Engine::Canvas* canvas = m_canvas.Get())
        m_canvasRect = canvas->Rect();
    m_defalutScale = GetTransform().LocalScale();
}

void FollowBuilding::SetWorldPosition(const Engine::Vector3& worldPosition, const Engine::Vector2& offset,
                                      const Engine::Vector3& worldOffset, float defalutOrthographicSize) {
    m_world = worldPosition;
    m_uiOffset = offset;
    m_worldOffset = worldOffset;
    m_defalutOrthographicSize = defalutOrthographicSize;
    m_begin = true;
}

void FollowBuilding::OnLateUpdate() {
    if (!m_begin || GetTransform().Position() == m_world)
        return;
    const Engine::Camera* camera = MapMgr::instance().mainCityCamera.Get();
    const Engine::Canvas* canvas = m_canvas.Get();
    const Engine::RectTransform* parent = m_parentRect.Get();
    if (!camera || !canvas || !parent)
        return;
    const Engine::Vector3 screen = camera->WorldToScreenPoint(m_world);
    localPos = canvas->ScreenToLocal(*parent, {screen.x, screen.y});
    GetTransform().SetLocalPosition({localPos, 0});
    // The change is added to the starting scale, not multiplied: with a default size of 5 and a
    // camera size of 3, k is 0.2 and a scale of 1 becomes 1.2.
    const float k = (m_defalutOrthographicSize - camera->orthographicSize) / kSizePerScale;
    GetTransform().SetLocalScale({m_defalutScale.x + k, m_defalutScale.y + k, 1});
}

}  // namespace Zorlo
