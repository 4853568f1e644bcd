/*
 * Reads the frame's touch list and drives one shared gesture record through its states, sending it
 * on the event bus as it goes. A lone new touch starts the record, the drag and hold check moves
 * it on, and a release or a pinch sends the last events and resets it to None. The same touches
 * steer the frame rate on the world map, through a time stamp that SetNormalFrame sets and
 * CheckIdleFrameRate clears.
 */
#include "framework/scene/SceneTouchMgr.h"

#include <glm/geometric.hpp>

#include "assets/ABMgr.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Time.h"
#include "engine/resources/Instantiate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerInput.h"
#include "framework/core/events/ColdEvent.h"
#include "framework/core/events/GameEventArgs.h"
#include "framework/core/facades/GUInterface.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/facades/GameEngine.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/facades/XObject.h"
#include "framework/scene/MusicMgr.h"
#include "framework/scene/SceneMgr.h"
#include "ui/WindowMgr.h"

namespace Zorlo {

using Type = SceneTouchEventType;

namespace {

constexpr int32_t kWorldMapIdleFrameRate = GameConst::MinFrameRate;
constexpr int32_t kNormalFrameRate = GameConst::MaxFrameRate;

bool IsPressOrHold(Type type) { return type == Type::SceneTouch_Press || type == Type::SceneTouch_PressHold; }

bool HasEnded(const Engine::Touch& touch) {
    return touch.phase == Engine::TouchPhase::Ended || touch.phase == Engine::TouchPhase::Canceled;
}

// False during a switch too, since rightType is SCENE_NONE from leaving a scene until the next one
// is done.
bool IsOnWorldMap() { return GUInterface::SceneMgr().rightType() == SceneType::SCENE_WORLD_MAP; }

}  // namespace

SceneTouchMgr::SceneTouchMgr() : m_currEventArgs(std::make_shared<GameEventArgs>()) {}

SceneTouchMgr::~SceneTouchMgr() = default;

void SceneTouchMgr::OnCreate() { XInterface::AddModule(*this); }

void SceneTouchMgr::OnLogout() {
    // A gesture under way is dropped here without a Release event.
    Clear();
    XObject::Destroy(m_touchEffect);
    // With the handle empty, the next finger that lifts loads and copies the effect afresh.
    m_touchEffect = {};
}

// The release check stands before the drag check, so the frame in which a lone finger lifts sends
// no further hold or drag: the record is None by then.
void SceneTouchMgr::OnUpdate() {
    CheckPress();
    CheckRelease();
    CheckDragAndHold();
    CheckPinch();
    CheckIdleFrameRate();
}

void SceneTouchMgr::DisPathUnsafeEvent(ColdEventId eventId, const SceneTouchData* data) {
    m_currEventArgs->SetEventId(eventId);
    m_currEventArgs->SetSender(Handle<Engine::SceneObject>(Owner()));
    // The any holds a const SceneTouchData*, and a listener's any_cast must name exactly that
    // type. Without data the any is empty.
    m_currEventArgs->SetData(data ? std::any(data) : std::any());
    ColdEvent::SendEvent(eventId, m_currEventArgs);
}

bool SceneTouchMgr::IsOverInterface() {
    const std::vector<Engine::Touch>& touches = Engine::Input().touches;
    return touches.size() == 1 && touches[0].phase == Engine::TouchPhase::Began &&
           Engine::PointerInput::Raycast(touches[0].position);
}

void SceneTouchMgr::CheckPress() {
    const std::vector<Engine::Touch>& touches = Engine::Input().touches;
    if (touches.size() != 1 || touches[0].phase != Engine::TouchPhase::Began)
        return;
    // Sent before the interface is tested, so listeners hear of touches on the interface as well.
    DisPathUnsafeEvent(ColdEventId::SceneTouch_TouchBegin, nullptr);
    if (IsOverInterface()) {
        SetNormalFrame(true);
        return;
    }
    SetNormalFrame(false);
    const glm::vec2 at = touches[0].position;
    m_currentTouchData.UpdateTouchData(Type::SceneTouch_Press, at, glm::vec2(0), at, 0,
                                       static_cast<float>(Engine::Time::RealSeconds()));
    SendGesture();
}

// What is sent depends on the state reached: a press or a hold gives Click and then Release, a
// drag gives EndDrag and then Release, and None gives only the tap effect. A cancelled touch
// counts as lifted.
void SceneTouchMgr::CheckRelease() {
    const std::vector<Engine::Touch>& touches = Engine::Input().touches;
    if (touches.size() != 1 || !HasEnded(touches[0]))
        return;
    const glm::vec2 at = touches[0].position;
    PlayTouchEffect(at.x, at.y);

    SceneTouchData& data = m_currentTouchData;
    if (data.touchEventType == Type::None)
        return;
    if (data.touchEventType == Type::SceneTouch_Drag) {
        // The delta is worked out from the old position before the call replaces it: from (100,
        // 50) to (104, 50) it is (4, 0).
        data.UpdateDragData(Type::SceneTouch_EndDrag, at - data.position, at);
        SendGesture();
        SetNormalFrame(true);
    } else if (IsPressOrHold(data.touchEventType)) {
        data.UpdateDragData(Type::SceneTouch_Click, at - data.position, at);
        SendGesture();
    }
    // The event just sent has already told the last movement, so Release carries a zero delta.
    data.UpdateDragData(Type::SceneTouch_Release, glm::vec2(0), at);
    SendGesture();
    // Listeners get a pointer to this very record, so it is cleared only after the last event.
    data.Reset();
}

void SceneTouchMgr::CheckDragAndHold() {
    const std::vector<Engine::Touch>& touches = Engine::Input().touches;
    if (touches.empty())
        return;
    const glm::vec2 at = touches[0].position;
    SceneTouchData& data = m_currentTouchData;

    if (IsPressOrHold(data.touchEventType)) {
        const glm::vec2 fromPress = at - data.pressPosition;
        // Squared lengths are compared, which needs no root. A finger 8 across and 7 up from the
        // press gives 64 + 49 = 113, more than 100, and drags; 6 and 8 give exactly 100 and do
        // not.
        if (glm::dot(fromPress, fromPress) > DragThreshold * DragThreshold) {
            data.UpdateDragData(Type::SceneTouch_StartDrag, at - data.position, at);
            SendGesture();
            // StartDrag is sent once. The state then moves on silently, and the first Drag event
            // comes with the next frame that still has the finger down, even if it rests.
            data.UpdateTouchType(Type::SceneTouch_Drag);
            return;
        }
        const float now = static_cast<float>(Engine::Time::RealSeconds());
        // A press begun at 5.0 s turns into a hold once the clock is past 5.2 s, and the first
        // hold event goes out in that same frame. Later frames repeat it until the finger lifts or
        // goes beyond the drag threshold, which is tested first.
        if (data.touchEventType == Type::SceneTouch_Press && now - data.touchTime > PressHoldThreshold)
            data.UpdateTouchType(Type::SceneTouch_PressHold);
        if (data.touchEventType == Type::SceneTouch_PressHold) {
            data.UpdateDragData(Type::SceneTouch_PressHold, at - data.position, at);
            SendGesture();
        }
    } else if (data.touchEventType == Type::SceneTouch_Drag) {
        data.UpdateDragData(Type::SceneTouch_Drag, at - data.position, at);
        SendGesture();
    }
}

void SceneTouchMgr::CheckPinch() {
    const std::vector<Engine::Touch>& touches = Engine::Input().touches;
    if (touches.size() != 2)
        return;
    const Engine::Touch& first = touches[0];
    const Engine::Touch& second = touches[1];
    if (first.phase != Engine::TouchPhase::Moved && second.phase != Engine::TouchPhase::Moved)
        return;
    // The earlier distance is rebuilt by taking each finger's movement back. Fingers now at x 100
    // and 300 that moved by -10 and 10 were at 110 and 290, so the distance grew from 180 to 200
    // and the scroll is 20 × 0.01 = 0.2.
    const float before = glm::distance(first.position - first.delta, second.position - second.delta);
    const float now = glm::distance(first.position, second.position);

    SceneTouchData& data = m_currentTouchData;
    // A press or drag that a second finger turns into a pinch ends with Release alone, without
    // Click or EndDrag.
    if (data.touchEventType != Type::None && data.touchEventType != Type::SceneTouch_Scroll) {
        // The pointer of a phone is its first finger.
        data.UpdateDragData(Type::SceneTouch_Release, glm::vec2(0), first.position);
        SendGesture();
    }
    data.UpdateScrollData(Type::SceneTouch_Scroll, (now - before) * ScrollScaleOnMobile);
    SendGesture();
    // Back at None, the finger that stays down after a pinch cannot go on as a drag; only a new
    // lone touch starts a gesture.
    data.Reset();
}

bool SceneTouchMgr::IsPowerSaving() {
    // A setting that was never stored reads as 0, which leaves power saving off unless the device
    // is low on memory.
    return XInterface::isLowMemoryDevice() ||
           Engine::Preferences::GetInt(GameConst::GameLessElectricity, 0) == 1;
}

// Raises the frame rate on the world map; elsewhere, or when saving power, neither the rate nor
// the stamp changes. With recordTime the idle countdown starts anew, without it the stamp stays as
// it was.
void SceneTouchMgr::SetNormalFrame(bool recordTime) {
    if (IsPowerSaving() || !XInterface::GameEngine().IsEngineReady() || !IsOnWorldMap())
        return;
    if (recordTime)
        m_lastTouchTime = XInterface::RuntimeMS();
    XInterface::GameEngine().SetFrameRate(kNormalFrameRate);
}

void SceneTouchMgr::CheckIdleFrameRate() {
    if (IsPowerSaving() || !XInterface::isLogin() || !IsOnWorldMap())
        return;
    // A stamp of 0 means that no countdown runs. A stamp of 5000 lowers the rate from 25000 ms on,
    // and clearing it keeps the rate from being set again in each later frame.
    if (m_lastTouchTime != 0 && XInterface::RuntimeMS() >= m_lastTouchTime + kIdleMs) {
        XInterface::GameEngine().SetFrameRate(kWorldMapIdleFrameRate);
        m_lastTouchTime = 0;
    }
}

void SceneTouchMgr::PlayTouchEffect(float x, float y) {
    WindowMgr& windows = WindowMgr::instance();
    const Handle<Engine::Camera> camera = windows.uiCamera();
    if (!camera)
        return;
    // The copy is made once and reused for later taps. A failed load leaves the handle empty, so
    // the next tap tries again.
    if (!m_touchEffect) {
        const std::string path = GUInterface::GetCacheTemplate(kTouchEffect);
        const Handle<Engine::SceneObject> effect = ABMgr::instance().LoadAsset<Engine::SceneObject>(path);
        if (!effect)
            return;
        const Handle<Engine::Canvas> canvas = windows.GetStaticCanvas();
        Engine::SceneObject& copy = Engine::Instantiate(
            *effect, canvas ? Handle<Engine::Transform>(canvas->GetTransform()) : nullptr);
        // Makes the copy a user of the asset, so that the asset stays loaded while the copy lives.
        ABMgr::instance().RequireAsset(path, Handle<Engine::SceneObject>(copy));
        copy.GetTransform().SetLocalScale(Engine::Vector3(1));
        copy.GetTransform().SetLocalRotation(Engine::kNoRotation);
        m_touchEffect = copy;
    }
    // The effect plays from its start each time its object comes on.
    Engine::SceneObject& effect = *m_touchEffect;
    effect.GetTransform().SetPosition(camera->ScreenToWorldPoint({x, y, 0}));
    // The object is still on from the previous tap, so switching it on alone would not restart the
    // effect.
    effect.SetActive(false);
    effect.SetActive(true);
}

namespace GUInterface {

SceneTouchMgr& InputController() { return *XInterface::AddComponent<SceneTouchMgr>(); }

void InitInterface() {
    MusicMgr();
    InputController();
}

}  // namespace GUInterface

}  // namespace Zorlo
