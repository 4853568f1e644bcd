#include "worldmap/FixedHeightCamera.h"

#include <glm/common.hpp>

#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/platform/Time.h"
#include "engine/resources/FieldVisitor.h"
#include "framework/core/events/ColdEvent.h"
#include "framework/core/facades/GameEngine.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/log/XLog.h"
#include "framework/scene/SceneTouchData.h"

namespace Zorlo {

namespace {

const Engine::LayerMask kWorldLayer = Engine::MaskOfLayers({"SceneWorld"});
/// Frame times come rounded to single precision: a step that is due but for the rounding is taken.
constexpr double kStepTolerance = 1e-6;

}  // namespace

void FixedHeightCamera::VisitFields(Engine::FieldVisitor& visit) {
    visit("height", height);
    visit("Speed", Speed);
    visit("Smooth", Smooth);
    visit("Interval", Interval);
    visit("FixedHeight", FixedHeight);
    visit("MiniHeight", MiniHeight);
}

void FixedHeightCamera::OnCreate() {
    m_Transform = GetTransform();
    target = GetTransform().Position();
    ColdEvent::RegisterEvent(ColdEventId::SceneTouch_Drag, Bind<&FixedHeightCamera::OnDrag>(*this));
}

void FixedHeightCamera::OnDestroy() {
    ColdEvent::UnregisterEvent(ColdEventId::SceneTouch_Drag, Bind<&FixedHeightCamera::OnDrag>(*this));
}

void FixedHeightCamera::OnStart() {
    const auto hit = Engine::Physics::Raycast(Engine::Ray(target, GetTransform().Forward()));
    const float ground = hit ? hit->point.y : 0;
    m_currY = target.y;
    m_fixPoint = target;
    height = target.y - ground;
}

void FixedHeightCamera::OnDrag(const EventPtr& event) {
    if (!event)
        return;
    Move(std::any_cast<const SceneTouchData*>(event->data())->delta);
}

// The object stays where it is; only the target moves, and the object eases after it.
void FixedHeightCamera::Move(Engine::Vector2 delta) {
    if (delta.x == 0 && delta.y == 0)
        return;
    const Engine::Transform& own = GetTransform();
    const Engine::Vector3 step = own.Rotation() * Engine::Vector3(-delta.x * Speed, 0, -delta.y * Speed);
    target.x += step.x;
    target.z += step.z;
    target.y = own.Position().y;
}

void FixedHeightCamera::OnUpdate() {
    // The engine has no physics step of its own: the ground is followed at the steady rate of one, as many
    // times as the frame's game time holds, and before the frame's own work, as physics steps come.
    m_unsteppedSeconds += static_cast<double>(Engine::Time::DeltaSeconds());
    while (m_unsteppedSeconds + kStepTolerance >= kPhysicsStepSeconds) {
        m_unsteppedSeconds -= kPhysicsStepSeconds;
        if (FixedHeight)
            FollowGround();
    }
    // Without the client's engine object (a scene looked at on its own) the fingers and the mouse are read
    // here.
    if (!XInterface::GameEngine().IsEngineReady()) {
        const Engine::InputFrame& input = Engine::Input();
        if (!input.touches.empty() && input.touches.front().phase == Engine::TouchPhase::Moved)
            Move(input.touches.front().delta);
        else if (input.primaryButtonHeld)
            Move({input.Axis(Engine::InputFrame::kMouseX), input.Axis(Engine::InputFrame::kMouseY)});
    }
    const Engine::Vector3 position = GetTransform().Position();
    GetTransform().SetPosition(position + (target - position) * std::clamp(Smooth, 0.0f, 1.0f));
}

void FixedHeightCamera::FollowGround() {
    const float i = Interval;
    const Engine::Vector2 offsets[] = {{0, 0}, {-i, 0}, {-i, i}, {0, i},  {i, i},
                                       {i, 0}, {i, -i}, {0, -i}, {-i, -i}};
    const Engine::Vector3 forward = GetTransform().Forward();
    float sum = 0;
    int count = 0;
    for (const Engine::Vector2 offset : offsets) {
        const Engine::Vector3 from{target.x + offset.x, m_currY, target.z + offset.y};
        const auto hit = Engine::Physics::Raycast(Engine::Ray(from, forward), kRayLength, kWorldLayer);
        if (!hit || hit->point.y < MiniHeight)
            continue;
        sum += hit->point.y;
        ++count;
        XLog::LogError("hitInfo.point " + std::to_string(hit->point.x) + "," + std::to_string(hit->point.y) +
                       "," + std::to_string(hit->point.z));
    }
    if (count == 0)
        return;
    target.y = height + sum / static_cast<float>(count);
    m_fixPoint = target;
}

}  // namespace Zorlo
