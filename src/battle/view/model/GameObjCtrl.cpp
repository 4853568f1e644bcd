/*
 * Turns one-off requests from a view object into changes of its model that are worked off frame by
 * frame. Init tells sprite models from 3D ones and stores the holder, whose frame count and replay
 * speed the animation calls read, so it comes before them. The setters store a start, an end and a
 * step; OnLateUpdate then carries out a deferred animation request, lays the shadow and advances
 * move, turn, scale and flight. A flight also waits for time granted through
 * UpdateParabolaMoveTime. A shadow is remembered together with its pool's take count, so that one
 * handed out elsewhere is let go.
 */
#include "battle/view/model/GameObjCtrl.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cmath>
#include <limits>
#include <type_traits>
#include <typeinfo>

#include "battle/flow/LBattleUtils.h"
#include "battle/flow/agency/IServerAgency.h"
#include "battle/flow/keys/GlobalKeyGen.h"
#include "battle/flow/parts/IUIHolder.h"
#include "battle/units/skills/LBaseMotion.h"
#include "battle/view/field/BattleObjectExt.h"
#include "config/CfgBattleSysParamsExtend.h"
#include "config/proto/Language.pb.h"
#include "engine/animation/Animator.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Renderers.h"
#include "engine/platform/Time.h"
#include "framework/core/log/XLog.h"
#include "framework/scene/LookRotation.h"
#include "math/Collision2DTools.h"
#include "math/SaturatingCast.h"
#include "math/XDefine.h"

namespace Zorlo {

namespace {

/// Sets the speed of each animator on the object and below it, in the branches that are switched on: the
/// animators that GetComponentsInChildren finds. A solo pauses and resumes every figure at once, so the
/// animators are told by their class, which is final, rather than by a cast of every component.
void SetAnimatorSpeedsBelow(const Engine::SceneObject& object, float speed) {
    // The exact typeid match below would miss a class derived from Animator, so the build must
    // stop if Animator is no longer final.
    static_assert(std::is_final_v<Engine::Animator>);
    if (!object.IsActiveSelf())
        return;
    for (Engine::Component* component : object.Components()) {
        if (typeid(*component) == typeid(Engine::Animator))
            Handle<Engine::Animator>(static_cast<Engine::Animator*>(component))->speed = speed;
    }
    for (size_t i = 0; i < object.ChildCount(); ++i)
        SetAnimatorSpeedsBelow(object.Child(i), speed);
}

using Engine::Quaternion;
using Engine::Vector3;

constexpr Vector3 kUp{0, 1, 0};
/// Squared distance below which two positions or scales count as equal.
constexpr float kSqrVectorEpsilon = 9.99999944e-11f;
/// Rotations whose dot product is at least this near to 1 count as equal.
constexpr float kQuaternionEpsilon = 1e-6f;
/// Layer 0 is the one that holds the unit's states.
constexpr int32_t kBaseLayer = 0;
/// Normalised time from which a state counts as played through.
constexpr float kCompleteNormalizedTime = 0.9f;
/// The shadow a sprite hero makes for itself lies flat, half-transparent black.
constexpr Vector3 kHeroShadowEuler{90, -90, 0};
constexpr Engine::Color kHeroShadowColor{0, 0, 0, 0.5f};
constexpr float kDegreesPerHundredthRadian = 57.29578f / 100;

// Compares the squared length, which saves a root: the limit of about 1e-10 means a distance of
// about 0.00001.
bool SameVector(Vector3 a, Vector3 b) {
    const Vector3 d = a - b;
    return glm::dot(d, d) < kSqrVectorEpsilon;
}

// A quaternion and its negative are the same rotation, hence the absolute value. The limit lets
// through a difference of about 0.16 degrees.
bool SameRotation(Quaternion a, Quaternion b) { return std::abs(glm::dot(a, b)) > 1 - kQuaternionEpsilon; }

/// The direction value of the sprite animators for a heading snapped to one of the eight.
float DirectionValue(float snappedDegrees) {
    // 0, 45, 90, ... 315 degrees.
    static constexpr std::array<float, 8> kValues{0, 1, 3, 5, 4, 6, 7, 2};
    // The remainder keeps the sign of a negative heading, so 8 is added back: -90 gives -2, then
    // 6, and the value 7. A heading of 360 wraps to index 0.
    const auto index = SaturatingCast<int32_t>(std::round(snappedDegrees / 45)) % 8;
    return kValues[static_cast<size_t>(index < 0 ? index + 8 : index)];
}

/// The step of a transition's factor per rendered frame: it ends after floor(ms × rate ÷ 1000) frames, at
/// the next frame when that is none.
float StepPerFrame(int32_t diffTimeMS) {
    // At a rate of 30, for instance, 100 ms make 3 frames and a step of 1/3, while 20 ms make 0.6,
    // which floors to none. The step is then infinite, and the clamp in the update functions turns
    // it into a factor of 1 on the first update.
    const float frames =
        std::floor(static_cast<float>(diffTimeMS) * static_cast<float>(XDefine::RENDER_FRAME_RATE) * 0.001f);
    return frames > 0 ? 1 / frames : std::numeric_limits<float>::infinity();
}

Vector3 Ground(Vector3 position) { return {position.x, GameObjCtrl::kShadowHeight, position.z}; }

}  // namespace

std::string GameObjCtrl::ToString() const {
    return fmt::format("{} (GameObjCtrl)", HasOwner() ? Owner().Name() : std::string());
}

void GameObjCtrl::Init(IUIHolder& holder, Handle<Engine::Animator> animator, bool isHero) {
    m_holder = &holder;
    m_animator = animator;
    m_bHero = isHero;
    // The search covers the object and its children, and its result settles the model's kind for
    // all later calls.
    m_spriteRenderer = Owner().GetComponentInChildren<Engine::SpriteRenderer>();
    m_b3DModel = !m_spriteRenderer;
    if (m_b3DModel)
        return;
    // The direction parameter is taken by position, not by name: it has to be the first one of the
    // animator. With a hash of 0, RotateY leaves a sprite model as it is.
    if (m_animator && !m_animator->Parameters().empty())
        m_animParamHash = m_animator->Parameters().front().nameHash;
    if (!m_bHero)
        return;
    Engine::Transform& model = GetTransform();
    Engine::SceneObject& shadow = Engine::SceneObject::Create("shadow");
    Engine::Transform& shadowTrans = shadow.GetTransform();
    shadowTrans.SetPosition(Ground(model.Position()));
    shadowTrans.SetParent(model);
    shadowTrans.SetRotation(Engine::FromEulerDegrees(kHeroShadowEuler));
    m_shaodwSprite = shadow.AddComponent<Engine::SpriteRenderer>();
    m_shaodwSprite->color = kHeroShadowColor;
    m_shaodwSprite->sortingOrder = holder.keyGen().GenShadowOrderLayer();
    m_shadowObj = shadowTrans;
    // CurrentShadow compares this count with the pool's later one to notice that the shadow has
    // gone to another model.
    m_shadowTakes = BattleObjectExt::TakeCount(shadow);
    m_ownsShadow = true;
    m_rotationY = 0;
}

void GameObjCtrl::OnStart() {
    Handle<Engine::Camera> camera = Engine::Camera::Main();
    if (!camera) {
        // Without a main camera, the first one that draws the owner's layer is taken; its mask,
        // read as a signed number, must also be above 0.
        for (const Handle<Engine::Camera> each : Engine::Camera::All()) {
            if (static_cast<int32_t>(each->cullingMask) > 0 &&
                Engine::MaskIncludes(each->cullingMask, Owner().Layer())) {
                camera = each;
                break;
            }
        }
    }
    if (!camera || m_b3DModel)
        return;
    // A sprite is flat, so it takes the camera's rotation to lie parallel to the picture. The turn
    // goes to the child "models" where there is one, and otherwise to the object itself. It is
    // copied once, here, and does not follow a camera that turns later.
    m_modelTrans = GetTransform().Find("models");
    Engine::Transform& turned = m_modelTrans ? *m_modelTrans : GetTransform();
    turned.SetRotation(camera->GetTransform().Rotation());
}

// Animation.

void GameObjCtrl::PlayAnimation(float speed, int32_t stateNameHash, float transitionDuration,
                                bool bPlayImdiately, bool ignorePause) {
    if (!m_animator) {
        XLog::LogError(fmt::format("Object try to PlayAnimation but m_animator is null,motionName:{} {}",
                                   stateNameHash, ToString()));
        return;
    }
    m_animatorSpeed = speed;
    m_transitionDuration = transitionDuration;
    UpdateAnimationSpeed(ignorePause);
    // Must be stored before OnPlayAnimation runs, which takes the state from this field and not
    // from an argument. A later request in the same frame overwrites it, which is why the last one
    // wins.
    m_stateNameHash = stateNameHash;
    if (bPlayImdiately)
        OnPlayAnimation(true);
    else
        m_animatorFrame = m_holder->NowFrame();
}

void GameObjCtrl::OnPlayAnimation(bool bPlayImdiately) {
    if (!m_animator)
        return;
    // The frame stamp serves as the mark of a pending request. It is not cleared after use; it
    // just no longer matches once the holder's frame count has moved on.
    if (!bPlayImdiately && m_animatorFrame != m_holder->NowFrame())
        return;
    // The deploy state has to go on animating off screen, while other states may skip their
    // transforms there. Heroes are left out, so that the mode set by SetIsHero stays.
    if (!m_bHero) {
        m_animator->cullingMode = m_stateNameHash == LBaseMotion::MOTIOIN_HASH_DEPLOY
                                      ? Engine::AnimatorCullingMode::AlwaysAnimate
                                      : Engine::AnimatorCullingMode::CullUpdateTransforms;
    }
    // Asking again for the state that layer 0 is already in does not start it over.
    if (m_animator->GetCurrentStateInfo(kBaseLayer).shortNameHash == m_stateNameHash)
        return;
    if (m_transitionDuration != 0)
        m_animator->CrossFade(m_stateNameHash, m_transitionDuration, kBaseLayer, 0);
    else
        m_animator->Play(m_stateNameHash, kBaseLayer);
}

void GameObjCtrl::SetAnimationSpeed(float speed) {
    m_animatorSpeed = speed;
    UpdateAnimationSpeed(false);
}

void GameObjCtrl::UpdateAnimationSpeed(bool ignorePause) {
    if (!m_animator)
        return;
    // The base speed itself is left untouched by a pause, so it is still there for Resume. A base
    // of 1.5 at a replay speed of 2 gives 3.
    m_animator->speed =
        m_bPause && !ignorePause ? 0 : m_animatorSpeed * m_holder->ServerAgencyShadow().GetVideoSpeedTimes();
}

bool GameObjCtrl::ExistsAnimation(std::string_view stateName) const {
    return m_animator && m_animator->HasState(kBaseLayer, Engine::StateHash(stateName));
}

// Without an animator nothing is playing, so nothing is left to wait for.
bool GameObjCtrl::CheckCompleteAniamtion(int32_t stateNameHash) const {
    if (stateNameHash != m_stateNameHash || !m_animator)
        return true;
    return m_animator->GetCurrentStateInfo(kBaseLayer).normalizedTime >= kCompleteNormalizedTime;
}

void GameObjCtrl::SetIsHero(bool bHero) {
    m_bHero = bHero;
    if (m_animator)
        m_animator->cullingMode = Engine::AnimatorCullingMode::AlwaysAnimate;
}

void GameObjCtrl::Pause() {
    // The flag is needed besides the walk below: it makes a later UpdateAnimationSpeed keep the
    // model's own animator at 0, unless that call ignores the pause.
    m_bPause = true;
    SetAnimatorSpeedsBelow(Owner(), 0);
}

void GameObjCtrl::Resume() {
    m_bPause = false;
    SetAnimatorSpeedsBelow(Owner(), m_animatorSpeed);
}

// Smoothed transitions.

void GameObjCtrl::SetSmoothMove(Vector3 fromPos, Vector3 toPos, int32_t diffTimeMS) {
    Engine::Transform& transform = GetTransform();
    if (!SameVector(transform.Position(), fromPos))
        transform.SetPosition(fromPos);
    // A new request replaces a move that is still running, and its factor starts again from 0.
    m_smoothMoveStartPos = fromPos;
    m_smoothMoveEndPos = toPos;
    m_smoothMoveCurrVal = 0;
    m_smoothMoveDiff = StepPerFrame(diffTimeMS);
    m_smoothMoveEnabled = true;
}

void GameObjCtrl::SetSmoothScale(Vector3 fromScale, Vector3 toScale, int32_t diffTimeMS) {
    m_smoothStartScale = fromScale;
    m_smoothEndScale = toScale;
    m_smoothScaleCurrVal = 0;
    m_smoothScaleDiff = StepPerFrame(diffTimeMS);
    m_smoothScaleEnabled = true;
}

void GameObjCtrl::StartSmoothRotate(Quaternion to, int32_t diffTimeMS) {
    m_smoothRotateEnd = to;
    m_smoothRotateCurrVal = 0;
    m_smoothRotateDiff = StepPerFrame(diffTimeMS);
    m_smoothRotateEnabled = true;
}

void GameObjCtrl::SetSmoothLookAt(Vector3 worldPosition, int32_t diffTimeMS) {
    Engine::Transform& transform = GetTransform();
    const Vector3 along = worldPosition - transform.Position();
    if (m_b3DModel) {
        m_smoothRotateStart = transform.Rotation();
        if (SameVector(worldPosition, transform.Position()))
            return;
        StartSmoothRotate(LookRotation(along), diffTimeMS);
        return;
    }
    // With no distance between the two points there is no direction to look in, so the heading
    // stays.
    if (SameVector(worldPosition, transform.Position()))
        return;
    // Only the heading about the vertical axis counts for a sprite; a difference in height is
    // dropped, and diffTimeMS has no part in it.
    RotateY(Engine::ToEulerDegrees(LookRotation(along)).y);
}

void GameObjCtrl::SetSmoothLookTo(XAngle angle, int32_t diffTimeMS) {
    // The angle comes in hundredths of a radian: 157 gives about 89.95 degrees.
    const float degrees = static_cast<float>(angle.radian()) * kDegreesPerHundredthRadian;
    if (!m_b3DModel) {
        RotateY(degrees);
        return;
    }
    m_smoothRotateStart = GetTransform().Rotation();
    StartSmoothRotate(glm::angleAxis(glm::radians(degrees), kUp), diffTimeMS);
}

void GameObjCtrl::RotateY(float angle) {
    if (m_b3DModel) {
        Engine::Transform& transform = GetTransform();
        // Multiplied on the right, the turn is about the model's own vertical axis and adds to the
        // rotation it has. The sprite branch below takes the angle as an absolute heading instead.
        transform.SetLocalRotation(transform.LocalRotation() * glm::angleAxis(glm::radians(angle), kUp));
        return;
    }
    if (!m_animator || m_animParamHash == 0)
        return;
    m_rotationY = angle;
    m_animator->SetFloat(m_animParamHash,
                         DirectionValue(Collision2DTools::EngineDegreeTo2DDirectAngle(angle)));
}

// The model stays at the rotation it has reached; it does not jump to the end.
void GameObjCtrl::StopRotate() { m_smoothRotateEnabled = false; }

void GameObjCtrl::UpdateLuaPosition(const XVector3& newPos) {
    // A smooth move that is still running is not ended by this, and its next update sets the
    // position from its own start and end again.
    GetTransform().SetPosition(newPos.ToEngineVector3());
}

void GameObjCtrl::UpdateSmoothMove() {
    if (!m_smoothMoveEnabled)
        return;
    // With a step of 0.25, a move from x = 0 to x = 8 shows 2, 4, 6 and 8, and the fourth update
    // ends it. The clamp keeps an overshoot, or an infinite step, at the end point.
    m_smoothMoveCurrVal += m_smoothMoveDiff;
    const Vector3 position =
        glm::mix(m_smoothMoveStartPos, m_smoothMoveEndPos, glm::clamp(m_smoothMoveCurrVal, 0.0f, 1.0f));
    GetTransform().SetPosition(position);
    if (SameVector(position, m_smoothMoveEndPos))
        m_smoothMoveEnabled = false;
}

void GameObjCtrl::UpdateSmoothRotate() {
    if (!m_smoothRotateEnabled || !m_b3DModel)
        return;
    m_smoothRotateCurrVal += m_smoothRotateDiff;
    const float t = glm::clamp(m_smoothRotateCurrVal, 0.0f, 1.0f);
    // The shorter way round, as a normalised blend of the two.
    const Quaternion end =
        glm::dot(m_smoothRotateStart, m_smoothRotateEnd) < 0 ? -m_smoothRotateEnd : m_smoothRotateEnd;
    // A blend of two unit quaternions is shorter than 1 between its ends, so it is normalised to
    // remain a pure rotation. It may arrive at the negative of the stored end, which SameRotation
    // accepts.
    const Quaternion rotation = glm::normalize(m_smoothRotateStart * (1 - t) + end * t);
    GetTransform().SetRotation(rotation);
    if (SameRotation(rotation, m_smoothRotateEnd))
        m_smoothRotateEnabled = false;
}

void GameObjCtrl::UpdateSmoothScale() {
    if (!m_smoothScaleEnabled)
        return;
    m_smoothScaleCurrVal += m_smoothScaleDiff;
    const Vector3 scale =
        glm::mix(m_smoothStartScale, m_smoothEndScale, glm::clamp(m_smoothScaleCurrVal, 0.0f, 1.0f));
    GetTransform().SetLocalScale(scale);
    if (SameVector(scale, m_smoothEndScale))
        m_smoothScaleEnabled = false;
}

// Lobbed flight.

void GameObjCtrl::InitParabolaMove(const XVector3& currPos, const XVector3& targetPos, int32_t riseHeight,
                                   int32_t timeoutMS) {
    m_parabolaMove = true;
    m_parabolaTimeOut = timeoutMS;
    m_parabolaCallback = LBattleUtils::GetParalobaMoveCallback(currPos, targetPos, riseHeight, timeoutMS);
}

void GameObjCtrl::UpdateParabolaMoveTime(const XVector3& fromPos, int32_t ndiffTime) {
    GetTransform().SetPosition(fromPos.ToEngineVector3());
    // The shown time goes back to what was granted before, in step with the position just set, and
    // the frames then play the new grant. The total stops at the timeout: 80 plus 33 with a
    // timeout of 100 gives 100.
    m_parabolaPreTime = m_parabolaTime;
    m_parabolaTime = std::min(m_parabolaTime + ndiffTime, m_parabolaTimeOut);
}

void GameObjCtrl::UpdateParabolaMove() {
    // A shown time of -1 means no grant has come yet or the flight has landed. With 33 ms granted
    // and frames of 16 ms, the shown time runs 16, 32, 48 and then waits for the next grant.
    if (!m_parabolaMove || !m_parabolaCallback || m_parabolaPreTime < 0 || m_parabolaPreTime > m_parabolaTime)
        return;
    const auto frameMS = SaturatingCast<int32_t>(Engine::Time::DeltaSeconds() * 1000);
    m_parabolaPreTime += frameMS;
    Engine::Transform& transform = GetTransform();
    // The last frame rarely hits the timeout exactly, so the landing point is set from the timeout
    // itself and not from the overshot time.
    if (m_parabolaPreTime > m_parabolaTimeOut) {
        transform.SetPosition(m_parabolaCallback(m_parabolaTimeOut).ToEngineVector3());
        m_parabolaMove = false;
        m_parabolaPreTime = -1;
        return;
    }
    transform.SetPosition(m_parabolaCallback(m_parabolaPreTime).ToEngineVector3());
    // The path one frame further on gives the direction of flight, so the model tips along the
    // arc. Where both points coincide, it keeps its rotation.
    const Vector3 ahead = m_parabolaCallback(m_parabolaPreTime + frameMS).ToEngineVector3();
    if (!SameVector(ahead, transform.Position()))
        LookAt(transform, ahead);
}

// Shadows.

void GameObjCtrl::LayShadow(Engine::Transform& shadow, float scale) {
    shadow.SetPosition(Ground(GetTransform().Position()));
    shadow.SetLocalScale(Vector3(scale));
}

void GameObjCtrl::InitShadow(float scale) {
    const auto& row = Config::PBData::ResourceDic().TryGetValue(
        Config::CfgBattleSysParamsExtend::SoldierShadowResId().valueint());
    if (!row)
        return;
    const Handle<Engine::SceneObject> shadow = BattleObjectExt::TakeObjInstance(row->name());
    if (!shadow)
        return;
    // The old shadow goes back only once a new one is in hand, so a missing row or a failed take
    // leaves the current one in place.
    ReturnShadow();
    Engine::Transform& shadowTrans = shadow->GetTransform();
    LayShadow(shadowTrans, scale);
    shadowTrans.SetRotation(Engine::kNoRotation);
    shadowTrans.SetParent(GetTransform());
    m_shadowObj = shadowTrans;
    m_shadowTakes = BattleObjectExt::TakeCount(shadow);
    m_ownsShadow = true;
}

void GameObjCtrl::InitShadow(Handle<Engine::SceneObject> goShadow, float scale, bool bParent) {
    if (!goShadow)
        return;
    Engine::Transform& shadowTrans = goShadow->GetTransform();
    LayShadow(shadowTrans, scale > 0 ? scale : 1);
    if (bParent)
        shadowTrans.SetParent(GetTransform());
    m_shadowObj = shadowTrans;
    m_shadowTakes = BattleObjectExt::TakeCount(goShadow);
    // Not owned, so ReturnShadow only forgets this shadow and leaves giving it back to its lender.
    m_ownsShadow = false;
}

// A shadow that its pool has handed out again since it came here lies under another model now: a bullet
// gives its shadow back as it dies, while its model stays a while for its death part.
Engine::Transform* GameObjCtrl::CurrentShadow() {
    if (m_shadowObj && BattleObjectExt::TakeCount(m_shadowObj->Owner()) != m_shadowTakes) {
        m_shadowObj = nullptr;
        m_ownsShadow = false;
    }
    return m_shadowObj.Get();
}

void GameObjCtrl::UpdateShadow() {
    Engine::Transform* const current = CurrentShadow();
    if (!current)
        return;
    Engine::Transform& shadow = *current;
    if (m_bHero) {
        // The hero's sprite is copied over at every update, so that the shadow shows the same
        // animation picture as the model.
        if (m_shaodwSprite && m_spriteRenderer)
            m_shaodwSprite->sprite = m_spriteRenderer->sprite;
        m_shadowPos = Ground(shadow.Position());
        shadow.SetPosition(m_shadowPos);
    } else if (m_b3DModel) {
        // Undoes the turn that a shadow parented to the model takes over from it.
        shadow.SetRotation(Engine::kNoRotation);
        m_shadowPos = Ground(GetTransform().Position());
        shadow.SetPosition(m_shadowPos);
    } else {
        shadow.SetRotation(Engine::kNoRotation);
    }
}

// A shadow that was handed in belongs to whoever handed it in, and goes back through them; one of our own
// that has left the model has been given back by someone else already and may be another unit's by now.
void GameObjCtrl::ReturnShadow() {
    // Both fields are emptied before anything is given back, so a second call finds nothing to
    // return.
    const Handle<Engine::Transform> shadow = std::exchange(m_shadowObj, nullptr);
    const bool owned = std::exchange(m_ownsShadow, false);
    if (shadow && owned && shadow->IsWithin(GetTransform()))
        BattleObjectExt::Destroy(shadow->Owner(), 0);
}

// Sprite models.

void GameObjCtrl::TurnDirectionOn2D() {
    if (m_b3DModel)
        return;
    // Any heading other than 0 goes to 0 first: 90 becomes 0, and the next call makes it 180.
    m_rotationY = m_rotationY == 0 ? 180 : 0;
    if (m_animator)
        m_animator->SetFloat("Blend", m_rotationY == 0 ? 0.0f : 1.0f);
}

void GameObjCtrl::ChangeSpriteFlipX() {
    if (m_b3DModel || !m_spriteRenderer)
        return;
    m_spriteRenderer->flipX = !m_spriteRenderer->flipX;
    // The shadow copies the model's state and is not toggled by itself, so the two cannot get out
    // of step.
    if (m_shaodwSprite)
        m_shaodwSprite->flipX = m_spriteRenderer->flipX;
}

void GameObjCtrl::SetModelLayer(int32_t layer) {
    // A hero's shadow keeps the sorting order it was given in Init.
    if (!m_b3DModel && m_spriteRenderer)
        m_spriteRenderer->sortingOrder = layer;
}

void GameObjCtrl::UpdateModelColor(Engine::Color color) {
    if (!m_b3DModel && m_spriteRenderer)
        m_spriteRenderer->color = color;
}

// Life.

void GameObjCtrl::OnLateUpdate() {
    // Runs in the late update, so that requests made during the frame's ordinary updates are in
    // before the last one is carried out.
    OnPlayAnimation(false);
    UpdateShadow();
    UpdateSmoothMove();
    UpdateSmoothRotate();
    UpdateSmoothScale();
    // Comes last, so a lobbed flight has the final say over position and rotation when a smoothed
    // move or turn runs as well.
    UpdateParabolaMove();
}

void GameObjCtrl::Stop() {
    m_smoothMoveEnabled = false;
    m_smoothScaleEnabled = false;
    m_smoothRotateEnabled = false;
    // The shadow is only hidden and still held; Reset gives it back. Going through CurrentShadow
    // keeps this from hiding one that lies under another unit by now.
    if (Engine::Transform* const shadow = CurrentShadow())
        shadow->Owner().SetActive(false);
}

void GameObjCtrl::Reset() {
    m_smoothMoveEnabled = false;
    m_smoothRotateEnabled = false;
    m_smoothScaleEnabled = false;
    m_parabolaMove = false;
    m_parabolaCallback = nullptr;
    m_parabolaTimeOut = 0;
    m_parabolaTime = 0;
    // Keeps UpdateParabolaMove idle for the next unit until its flight is granted time.
    m_parabolaPreTime = -1;
    m_bHero = false;
    m_animator = nullptr;
    m_animatorSpeed = 1;
    m_transitionDuration = 0;
    m_animatorFrame = -1;
    m_stateNameHash = 0;
    ReturnShadow();
}

}  // namespace Zorlo
