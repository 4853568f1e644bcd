/// Turns a scene object into the on-ground marker of a birth scope, the rectangle in which a side may
/// deploy. It places and turns the marker for the local player's side, and shows through the material's
/// "_Offset" how deep the scope is against the stage's longest birth place, at once or over 100 ms of
/// rendered frames.
#pragma once

#include "engine/scene/Component.h"

namespace Zorlo {

class UIHolder;
struct MapScopeData;

class BrithPlaceCtrl final : public Engine::Component {
public:
    static constexpr const char* kOffsetProperty = "_Offset";
    /// The marker's height while it is placed, and after InitBrithPlaceBack, in metres.
    static constexpr float kPlacedHeight = 0.89f;
    static constexpr float kGroundHeight = 0.1f;
    static constexpr int32_t kSmoothMS = 100;

    /// Reads the longest birth place again from the stage row, when there is one.
    void InitMaxLen();
    /// Places, turns and names the marker for the scope, and answers its scene object, inactive.
    Engine::SceneObject& CreateGround(const MapScopeData& scope);
    /// Puts the marker's middle half a longest length in front of the scope's rear edge, as the local
    /// player sees it. Both in centimetres.
    void InitBrithPlaceBack(int32_t centre, int32_t size);
    /// The offset for a scope `size` metres deep; the centre is not read.
    void SetBrithPlaceLength(float centre, float size, bool smooth);
    /// "_Offset" of the first material of the first renderer in the marker; 0 without one.
    float GetRenderOffset() const;
    /// Clamps to 0..1 and sets it on every material of that renderer.
    void SetRenderOffset(float ratio);
    /// Ends a smooth change.
    void Destroy() { m_smoothMoveEnabled = false; }

    float MaxLength() const { return nMaxLength; }
    bool IsSmoothMoving() const { return m_smoothMoveEnabled; }

protected:
    void OnCreate() override;

private:
    void OnLateUpdate() override;
    void ReadStageRow(bool logMissing);

    UIHolder* m_holder = nullptr;
    float nMaxLength = 0;  ///< Metres.
    float m_paramA = 0;
    float m_paramB = 0;
    float m_smoothMoveStartF = 0;
    float m_smoothMoveEndF = 0;
    float m_smoothMoveDiff = 0;
    float m_smoothMoveCurrVal = 0;
    bool m_smoothMoveEnabled = false;
};

}  // namespace Zorlo
