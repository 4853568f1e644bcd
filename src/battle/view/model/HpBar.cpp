/*
 * Pins an interface bar to a moving world point. Init supplies the target and the canvas, and each
 * update then projects the target's current position plus the offset onto that canvas.
 */
#include "battle/view/model/HpBar.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/scene/XUtilsViews.h"
#include "ui/WindowMgr.h"

namespace Zorlo {

namespace {
constexpr std::string_view kValueNode = "Value";
}  // namespace

void HpBar::OnCreate() {
    if (const Handle<Engine::Transform> value = GetTransform().Find(kValueNode))
        m_imgHp = value->Owner().GetComponent<Engine::Image>();
}

void HpBar::Init(Handle<Engine::Transform> target, Engine::Vector3 diffPos) {
    m_transTarget = target;
    m_diffPos = diffPos;
    m_bDead = false;
    m_canvas = WindowMgr::instance().GetDynaCanvas();
}

void HpBar::UpdateHp(float value) {
    if (m_imgHp)
        m_imgHp->fillAmount = value;
}

void HpBar::UpdatePos() {
    // Until Init has given both a target and a canvas, the bar stays where it is.
    if (!m_transTarget || !m_canvas)
        return;
    GetTransform().SetPosition(XUtils::WorldToUIPoint(*m_canvas, m_transTarget->Position() + m_diffPos));
}

void HpBar::OnUpdate() {
    if (!m_bDead)
        UpdatePos();
}

}  // namespace Zorlo
