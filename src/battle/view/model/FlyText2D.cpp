#include "battle/view/model/FlyText2D.h"

#include "battle/view/field/BattleObjectExt.h"
#include "engine/platform/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/core/facades/XObject.h"
#include "framework/scene/XUtilsViews.h"
#include "math/MathX.h"
#include "ui/TextExt.h"

namespace Zorlo {

namespace {

/// Age in seconds from which the popup fades.
constexpr float kFadeFromSeconds = 0.4f;
constexpr float kFadeSeconds = 0.5f;
constexpr Engine::Color kFadedColor{0, 0, 0, 0.1f};
/// The start point moves by up to this much to the right and up, in metres.
constexpr float kSpreadX = 2.0f;
constexpr float kSpreadY = 1.0f;

}  // namespace

void FlyText2D::SetNum() {}

void FlyText2D::SetEffect() {}

void FlyText2D::Destroy() { BattleObjectExt::Destroy(Owner(), 0); }

void FlyText2D::OnStart() {
    GetTransform().SetLocalScale(Engine::Vector3(1));
    // Drawn one after the other: the order of a call's arguments is not fixed.
    const float spreadX = MathX::Random(0.0f, kSpreadX);
    const float spreadY = MathX::Random(0.0f, kSpreadY);
    m_orignPos += Engine::Vector3(spreadX, spreadY, 0);
    XObject::Destroy(Owner(), kLifeSeconds);
}

void FlyText2D::OnLateUpdate() {
    m_time += Engine::Time::DeltaSeconds();
    if (m_time > kFadeFromSeconds && !m_faded) {
        m_faded = true;
        if (const Handle<UI::TextExt> label = m_lbltext) {
            Engine::TweenValue<Engine::Color>([label] { return label ? label->color : kFadedColor; },
                                              [label](Engine::Color color) {
                                                  if (label)
                                                      label->color = color;
                                              },
                                              kFadedColor, kFadeSeconds, label);
        }
        if (m_imgCrit)
            Engine::ColorTo(*m_imgCrit, kFadedColor, kFadeSeconds);
    }
    // Per rendered frame, not per second.
    m_orignPos.y += m_moveSpeed;
    if (m_canvas)
        GetTransform().SetPosition(XUtils::WorldToUIPoint(*m_canvas, m_orignPos));
}

}  // namespace Zorlo
