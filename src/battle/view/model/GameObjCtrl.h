/// The one way a view object drives the model of its unit: animation states, smoothed moves, turns and
/// scale changes, lobbed flights, the ground shadow, pause, and the direction, order and colour of a sprite
/// model. A model is a sprite model when it or a child has a sprite renderer; operations that mean
/// something for one kind only do nothing on the other.
#pragma once

#include <functional>
#include <string_view>

#include "battle/view/model/BaseGameObjCtrl.h"
#include "engine/graphics/Color.h"
#include "engine/scene/Transform.h"
#include "math/XAngle.h"
#include "math/XVector3.h"

namespace Zorlo {

class IUIHolder;

namespace Engine {
class Animator;
struct SpriteRenderer;
}  // namespace Engine

class GameObjCtrl final : public BaseGameObjCtrl {
public:
    /// Elapsed flight milliseconds to the position in centimetres.
    using ParabolaPath = std::function<XVector3(int32_t)>;

    /// Height in metres at which shadows lie on the ground.
    static constexpr float kShadowHeight = 0.1f;

    /// Takes the battle's view holder (whose frame count, key generator and root it reads) and the model's
    /// animator, which may be absent. Finds out the model's kind; a sprite model reads its direction
    /// parameter, and a sprite hero makes its own shadow.
    void Init(IUIHolder& holder, Handle<Engine::Animator> animator, bool isHero);
    bool Is3DModel() const { return m_b3DModel; }

    /// Requests a state by name hash with a base speed and a cross-fade as a fraction of the state's
    /// length (0 switches at once). A deferred request is carried out after this rendered frame's updates,
    /// and only the last one of a frame is. The speed takes effect at once.
    void PlayAnimation(float speed, int32_t stateNameHash, float transitionDuration, bool bPlayImdiately,
                       bool ignorePause);
    /// Stores the base speed and applies it, minding the pause.
    void SetAnimationSpeed(float speed);
    /// Applies the base speed times the battle's replay speed, or 0 while paused unless ignorePause.
    void UpdateAnimationSpeed(bool ignorePause);
    /// Whether the animator's first layer has a state of that name.
    bool ExistsAnimation(std::string_view stateName) const;
    /// True unless the hash is the last requested one and layer 0 has not reached 0.9 of it yet.
    bool CheckCompleteAniamtion(int32_t stateNameHash) const;

    // Smoothed transitions advance one fixed step per rendered frame, so that they last
    // floor(diffTimeMS × the render rate ÷ 1000) frames whatever the frame time. Vectors are metres.

    /// Puts the object at fromPos, then moves it to toPos.
    void SetSmoothMove(Engine::Vector3 fromPos, Engine::Vector3 toPos, int32_t diffTimeMS);
    /// Changes the local scale from fromScale to toScale, without setting fromScale first.
    void SetSmoothScale(Engine::Vector3 fromScale, Engine::Vector3 toScale, int32_t diffTimeMS);
    /// Turns toward a point in the world; a sprite model turns its direction at once.
    void SetSmoothLookAt(Engine::Vector3 worldPosition, int32_t diffTimeMS);
    /// Turns to an absolute heading; a sprite model turns its direction at once.
    void SetSmoothLookTo(XAngle angle, int32_t diffTimeMS);
    /// A 3D model turns by the angle in degrees about the vertical axis; a sprite model faces that heading.
    void RotateY(float angle);
    void StopRotate();
    /// Places the object at the position (centimetres) at once.
    void UpdateLuaPosition(const XVector3& newPos);

    /// Starts a lobbed flight from currPos to targetPos (centimetres) that rises riseHeight and lands after
    /// timeoutMS. The shown flight never runs more than one rendered frame ahead of the time granted.
    void InitParabolaMove(const XVector3& currPos, const XVector3& targetPos, int32_t riseHeight,
                          int32_t timeoutMS);
    /// Grants the flight ndiffTime more milliseconds and snaps the object back to the logic's fromPos.
    void UpdateParabolaMoveTime(const XVector3& fromPos, int32_t ndiffTime);

    /// Takes a soldier shadow from the battle's pool and lays it under the model.
    void InitShadow(float scale);
    /// Lays the given shadow under the model (scale 0 or less counts as 1); parents it when bParent.
    void InitShadow(Handle<Engine::SceneObject> goShadow, float scale, bool bParent);

    /// Animators of heroes and others alike then animate also off screen.
    void SetIsHero(bool bHero);
    /// Sprite models: turns between the two headings 0 and 180 and sets "Blend" to match.
    void TurnDirectionOn2D();
    /// Sprite models: mirrors the sprite and a hero's shadow.
    void ChangeSpriteFlipX();
    /// Sprite models: the sprite's sorting order.
    void SetModelLayer(int32_t layer);
    /// Sprite models: the sprite's colour.
    void UpdateModelColor(Engine::Color color);

    /// Freezes every active animator of the model.
    void Pause();
    /// Gives every active animator the base speed back; the next speed update adds the replay factor.
    void Resume();
    /// Ends the transitions and switches the shadow off.
    void Stop();
    /// Readies a pooled object's component for its next unit, handing its shadow back once.
    void Reset();

    // Read by views and tests.

    bool IsPaused() const { return m_bPause; }
    int32_t StateNameHash() const { return m_stateNameHash; }
    float AnimatorSpeed() const { return m_animatorSpeed; }
    Handle<Engine::Animator> GetAnimator() const { return m_animator; }
    Handle<Engine::Transform> ShadowObj() const { return m_shadowObj; }
    Handle<Engine::SpriteRenderer> ShadowSprite() const { return m_shaodwSprite; }
    float RotationY() const { return m_rotationY; }
    bool IsSmoothMoving() const { return m_smoothMoveEnabled; }
    bool IsSmoothRotating() const { return m_smoothRotateEnabled; }
    bool IsSmoothScaling() const { return m_smoothScaleEnabled; }
    bool IsParabolaMoving() const { return m_parabolaMove; }

    std::string ToString() const;

private:
    void OnStart() override;
    void OnLateUpdate() override;

    void OnPlayAnimation(bool bPlayImdiately);
    /// The shadow, unless another model has it by now; that one is forgotten.
    Engine::Transform* CurrentShadow();
    void UpdateShadow();
    void UpdateSmoothMove();
    void UpdateSmoothRotate();
    void UpdateSmoothScale();
    void UpdateParabolaMove();
    void StartSmoothRotate(Engine::Quaternion to, int32_t diffTimeMS);
    void LayShadow(Engine::Transform& shadow, float scale);
    void ReturnShadow();

    IUIHolder* m_holder = nullptr;
    Engine::Vector3 m_smoothMoveStartPos{0};
    Engine::Vector3 m_smoothMoveEndPos{0};
    float m_smoothMoveDiff = 0;
    float m_smoothMoveCurrVal = 0;
    bool m_smoothMoveEnabled = false;
    Engine::Quaternion m_smoothRotateStart = Engine::kNoRotation;
    Engine::Quaternion m_smoothRotateEnd = Engine::kNoRotation;
    float m_smoothRotateCurrVal = 0;
    float m_smoothRotateDiff = 0;
    bool m_smoothRotateEnabled = false;
    Engine::Vector3 m_smoothStartScale{0};
    Engine::Vector3 m_smoothEndScale{0};
    float m_smoothScaleDiff = 0;
    float m_smoothScaleCurrVal = 0;
    bool m_smoothScaleEnabled = false;
    Handle<Engine::Animator> m_animator;
    float m_animatorSpeed = 1;
    float m_transitionDuration = 0;
    int32_t m_animatorFrame = -1;
    int32_t m_stateNameHash = 0;
    bool m_parabolaMove = false;
    int32_t m_parabolaTime = 0;
    int32_t m_parabolaPreTime = -1;
    ParabolaPath m_parabolaCallback;
    int32_t m_parabolaTimeOut = 0;
    bool m_bHero = false;
    bool m_b3DModel = true;
    Handle<Engine::SpriteRenderer> m_spriteRenderer;
    Handle<Engine::Transform> m_shadowObj;
    Handle<Engine::Transform> m_modelTrans;
    Engine::Vector3 m_shadowPos{0};
    Handle<Engine::SpriteRenderer> m_shaodwSprite;
    float m_rotationY = 0;
    int32_t m_animParamHash = 0;
    bool m_bPause = false;
    /// The shadow was taken from the pool or made here, so it goes back from here.
    bool m_ownsShadow = false;
    /// How often the shadow's pool had handed it out when it came here.
    uint32_t m_shadowTakes = 0;
};

}  // namespace Zorlo
