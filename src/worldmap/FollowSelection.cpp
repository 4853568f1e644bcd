/*
 * Converts a world point to the main camera's viewport and from there to canvas units, in the late
 * update. SetWorldPosition must come first; until then, or while the main camera is missing or
 * disabled, the element stays where it is.
 */
#include "worldmap/FollowSelection.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/WindowMgr.h"

namespace Zorlo {

void FollowSelection::OnCreate() {
    rect = Handle<Engine::Transform>(GetTransform()).As<Engine::RectTransform>();
}

void FollowSelection::OnStart() { m_camera = Engine::Camera::Main(); }

void FollowSelection::SetWorldPosition(const Engine::Vector3& worldPosition, const Engine::Vector2& offset,
                                       const Engine::Vector3& worldOffset) {
    m_world = worldPosition;
    m_uiOffset = offset;
    m_worldOffset = worldOffset;
    m_begin = true;
}

void FollowSelection::OnLateUpdate() {
    const Handle<Engine::Camera> main = Engine::Camera::Main();
    if (!m_begin || !main || !main->IsEnabled())
        return;
    // Looked up until it is found, so a canvas that appears after creation is still picked up.
    if (!m_canvasRect) {
        if (const Handle<Engine::Canvas> canvas = WindowMgr::instance().GetStaticCanvas())
            m_canvasRect = canvas->Rect();
    }
    const Engine::RectTransform* own = rect.Get();
    const Engine::RectTransform* canvasRect = m_canvasRect.Get();
    if (!own || !canvasRect)
        return;
    const Engine::Vector3 viewport = main->WorldToViewportPoint(m_world + m_worldOffset);
    const Engine::Vector2 size = canvasRect->GetRect().size;
    const Engine::Vector2 pivot = own->Pivot();
    // On a canvas 1000 wide, a viewport x of 0.75 and a pivot of 0.5 give 250.
    m_calc = {size.x * (viewport.x - pivot.x), (viewport.y - pivot.y) * size.y};
    GetTransform().SetLocalPosition({m_calc + m_uiOffset, 0});
    GetTransform().SetLocalScale(Engine::Vector3(1));
}

}  // namespace Zorlo
