/*
 * Runs one pooled cloud through a repeating wait, fade-in, hold and fade-out. OnStart launches a
 * delayed task that takes the cloud and sets the cycle running; from then on OnUpdate drives it,
 * choosing by `showing` which limit `time` is measured against. PlaceCloud and the fade-out branch
 * both reset `time` and start a fade through FadeTo, and with a sprite to fade, `showing` changes
 * only when that fade completes.
 */
#include "worldmap/FogCtrl.h"

#include "assets/pools/SceneObjectPoolRegistry.h"
#include "engine/graphics/Renderers.h"
#include "engine/platform/Time.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/tween/Tweens.h"
#include "math/MathX.h"
#include "worldmap/MapUtil.h"

namespace Zorlo {

namespace {

/// A cloud is placed this many whole units, at random, from the camera: from the first bound to one short
/// of the second.
constexpr int32_t kLeftmost = -4;
constexpr int32_t kRightmost = 4;
constexpr int32_t kNearest = -3;
constexpr int32_t kFarthest = 3;
constexpr float kDriftUnit = 0.001f;

}  // namespace

void FogCtrl::VisitFields(Engine::FieldVisitor& visit) {
    visit("MaxLoopInterval", MaxLoopInterval);
    visit("MinHoldTime", MinHoldTime);
    visit("MaxHoldTime", MaxHoldTime);
    visit("Speed", Speed);
}

void FogCtrl::OnStart() { StartTask(StartCycle(Handle<FogCtrl>(this))); }

Task FogCtrl::StartCycle(Handle<FogCtrl> self) {
    // OnUpdate then waits MaxLoopInterval again, so with the default of 10 the first cloud comes
    // about 20 seconds after the start.
    co_yield Wait::Seconds(static_cast<float>(self->MaxLoopInterval));
    self->Init();
    self->run = true;
    self->time = 0;
}

void FogCtrl::Init() {
    if (m_cloud)
        return;
    m_cloud = SceneObjectPoolRegistry::TakeObjInstance(kCloudTemplate);
    if (!m_cloud)
        return;
    m_spriteRenderer = m_cloud->GetComponent<Engine::SpriteRenderer>();
    if (m_spriteRenderer)
        m_spriteRenderer->color.a = 0;
}

void FogCtrl::Run() {
    Init();
    run = true;
    time = 0;
}

void FogCtrl::Stop() {
    // `showing` is left alone, so a cloud that is up when the cycle halts has its hold counted
    // from 0 again after Run.
    run = false;
    time = 0;
}

void FogCtrl::Dispose() {
    run = false;
    time = 0;
    if (m_cloud)
        SceneObjectPoolRegistry::Destroy(m_cloud);
    m_cloud = {};
    m_spriteRenderer = {};
}

void FogCtrl::OnUpdate() {
    if (!run)
        return;
    if (showing && time > static_cast<float>(holdTime)) {
        // `showing` stays true until the fade ends, so without this reset the branch would start
        // another fade every frame.
        time = 0;
        FadeTo(0, false);
    } else if (!showing && time > static_cast<float>(MaxLoopInterval)) {
        PlaceCloud();
    }
    if (m_cloud) {
        Engine::Transform& cloud = m_cloud->GetTransform();
        // Not scaled by frame time: the default Speed of 2 moves the cloud 0.002 units a frame,
        // which is 0.12 a second at 60 frames.
        cloud.SetPosition(cloud.Position() + cloud.Right() * (Speed * kDriftUnit));
    }
    time += Engine::Time::DeltaSeconds();
}

void FogCtrl::PlaceCloud() {
    Engine::Vector3 place = GetTransform().Position();
    place.x += static_cast<float>(MathX::Random(kLeftmost, kRightmost));
    place.z += static_cast<float>(MathX::Random(kNearest, kFarthest));
    place.y = 0;
    if (m_cloud) {
        m_cloud->GetTransform().SetPosition(place);
        m_cloud->GetTransform().SetRotation(MapUtil::LookRotation);
    }
    time = 0;
    holdTime = MathX::Random(MinHoldTime, MaxHoldTime);
    FadeTo(1, true);
}

void FogCtrl::FadeTo(float alpha, bool showingAfter) {
    const Handle<Engine::SpriteRenderer> cloud = m_spriteRenderer;
    if (!cloud) {
        // Without a sprite there is no fade to wait for; the state changes at once, so the cycle
        // goes on.
        showing = showingAfter;
        return;
    }
    Engine::Tween& fade = Engine::TweenValue<float>([cloud] { return cloud->color.a; },
                                                    [cloud](float value) { cloud->color.a = value; }, alpha,
                                                    kFadeSeconds, cloud);
    fade.SetOnComplete([self = Handle<FogCtrl>(this), showingAfter] {
        if (self)
            self->showing = showingAfter;
    });
}

}  // namespace Zorlo
