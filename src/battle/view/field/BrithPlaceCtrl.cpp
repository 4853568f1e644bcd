/*
 * Reads a stage's birth place length and two offset parameters when the component is created, then
 * places the marker and sets its offset from them. CreateGround reads the length again, sets the
 * position in two steps and applies the offset at once. A smooth change only stores its start, end
 * and step; OnLateUpdate then moves it on by one step a frame until it is done.
 */
#include "battle/view/field/BrithPlaceCtrl.h"

#include <algorithm>
#include <cmath>

#include "battle/flow/LInterface.h"
#include "battle/flow/layout/MapRecords.h"
#include "battle/flow/records/StageInfo.h"
#include "battle/view/field/UIHolder.h"
#include "config/PBData.h"
#include "config/proto/Stages.pb.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/core/log/XLog.h"
#include "math/MathX.h"
#include "math/XDefine.h"

namespace Zorlo {

namespace {

constexpr float kMetresPerCentimetre = 0.01f;
constexpr float kHalfTurnDegrees = 180;

/// The marker's first renderer, itself or a descendant.
Handle<Engine::Renderer> FirstRenderer(const Engine::SceneObject& marker) {
    return marker.GetComponentInChildren<Engine::Renderer>(true);
}

}  // namespace

void BrithPlaceCtrl::OnCreate() {
    m_holder = dynamic_cast<UIHolder*>(LInterface::DefaultUIHolder());
    ReadStageRow(true);
}

void BrithPlaceCtrl::ReadStageRow(bool logMissing) {
    const int32_t stageId = m_holder ? m_holder->StageInfo().m_stageId : 0;
    const auto& row = Config::PBData::BattleStageDic().TryGetValue(stageId);
    if (!row) {
        if (logMissing)
            XLog::LogError("BrithPlaceCtrl error" + std::to_string(stageId));
        // The fields keep their earlier values when the row is missing, so a failed second read
        // does not wipe the length.
        return;
    }
    nMaxLength = static_cast<float>(row->birthplacelen()) * kMetresPerCentimetre;
    // The flag also decides whether the two parameters are read: OnCreate takes them, while
    // InitMaxLen renews the length alone.
    if (logMissing) {
        m_paramA = row->birthplacea();
        m_paramB = row->birthplaceb();
    }
}

void BrithPlaceCtrl::InitMaxLen() { ReadStageRow(false); }

Engine::SceneObject& BrithPlaceCtrl::CreateGround(const MapScopeData& scope) {
    InitMaxLen();
    Engine::Transform& transform = GetTransform();
    // Without a holder the marker is not turned, which agrees with InitBrithPlaceBack taking that
    // case as side A.
    if (m_holder && m_holder->StageInfo().GetRoleSide() == LBattleSide::BSide) {
        Engine::Vector3 angles = Engine::ToEulerDegrees(transform.LocalRotation());
        angles.y += kHalfTurnDegrees;
        transform.SetLocalRotation(Engine::FromEulerDegrees(angles));
    }
    transform.SetLocalPosition(Engine::Vector3(0));
    Owner().SetActive(false);
    const XVector3 centre = scope.Center();
    transform.SetLocalPosition({static_cast<float>(centre.x) * kMetresPerCentimetre, kPlacedHeight,
                                static_cast<float>(centre.z) * kMetresPerCentimetre});
    const int32_t depth = scope.m_rect.at(3);
    // This must follow the placing above: it keeps the x set there and replaces the height and z,
    // now as a world position.
    InitBrithPlaceBack(centre.z, depth);
    SetBrithPlaceLength(static_cast<float>(depth), static_cast<float>(depth) * kMetresPerCentimetre, false);
    Owner().SetName(scope.m_name);
    return Owner();
}

// Seen from the local player's side, the marker's middle lies half a longest length in front of the
// scope's rear edge.
void BrithPlaceCtrl::InitBrithPlaceBack(int32_t centre, int32_t size) {
    const bool isA = !m_holder || m_holder->StageInfo().GetRoleSide() == LBattleSide::ASide;
    // With centre 1000, size 600 and a longest length of 8 m, side A has its rear edge at 700 and
    // z = 7 + 4 = 11 m; the other side has 1300 and z = 13 - 4 = 9 m.
    const int32_t rearEdge = isA ? centre - size / 2 : centre + size / 2;
    const float half = isA ? 0.5f : -0.5f;
    const float z = static_cast<float>(rearEdge) * kMetresPerCentimetre + nMaxLength * half;
    Engine::Transform& transform = GetTransform();
    transform.SetPosition({transform.Position().x, kGroundHeight, z});
}

void BrithPlaceCtrl::SetBrithPlaceLength(float /*centre*/, float size, bool smooth) {
    // A scope of the longest length gets m_paramB alone. With m_paramA 1, m_paramB 0, a size of 6
    // and a longest length of 8, the offset is 0.25.
    const float offset = m_paramB + m_paramA * (1 - size / nMaxLength);
    if (!smooth) {
        m_smoothMoveEnabled = false;
        SetRenderOffset(offset);
        return;
    }
    m_smoothMoveStartF = GetRenderOffset();
    m_smoothMoveEndF = offset;
    // At least one step is kept, so the division below cannot be by zero. Four steps give 0.25 a
    // frame: from 0.2 to 0.6, the first frame shows 0.3.
    const int32_t steps =
        std::max(1, MathX::FixToInt(static_cast<float>(XDefine::RENDER_FRAME_RATE * kSmoothMS) * 0.001f));
    m_smoothMoveCurrVal = 0;
    m_smoothMoveDiff = 1.0f / static_cast<float>(steps);
    m_smoothMoveEnabled = true;
}

// The marker's own materials, so that its offset shows on it alone.
float BrithPlaceCtrl::GetRenderOffset() const {
    const Handle<Engine::Renderer> renderer = FirstRenderer(Owner());
    if (!renderer)
        return 0;
    const Handle<Engine::Material> material = renderer->MaterialInstance();
    return material ? material->GetFloat(kOffsetProperty) : 0;
}

// A stage without a longest length gives no number; it shows as no offset.
void BrithPlaceCtrl::SetRenderOffset(float ratio) {
    // NaN is tested first because std::clamp would hand it through unchanged.
    const float offset = std::isnan(ratio) ? 0 : std::clamp(ratio, 0.0f, 1.0f);
    const Handle<Engine::Renderer> renderer = FirstRenderer(Owner());
    if (!renderer)
        return;
    for (const Handle<Engine::Material>& material : renderer->Materials()) {
        if (material)
            material->SetFloat(kOffsetProperty, offset);
    }
}

void BrithPlaceCtrl::OnLateUpdate() {
    if (!m_smoothMoveEnabled)
        return;
    m_smoothMoveCurrVal += m_smoothMoveDiff;
    // The offset is written before the end test, so the last step is still shown.
    SetRenderOffset(m_smoothMoveStartF + m_smoothMoveCurrVal * (m_smoothMoveEndF - m_smoothMoveStartF));
    if (m_smoothMoveCurrVal >= 1)
        m_smoothMoveEnabled = false;
}

}  // namespace Zorlo
