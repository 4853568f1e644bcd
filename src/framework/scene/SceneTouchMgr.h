/// Turns the fingers on the scene into gestures (press, hold, click, drag, pinch) and sends each as its
/// numbered event on the fixed layer's event bus, for the cameras and scene controls. A touch that begins
/// over the interface makes no gesture. Where a finger lifts a tap effect plays; on the world map the frame
/// rate drops to 30 after 20 s without a touch that counts. A component of the boot object and a module
/// that lives for the whole process. Main thread only.
///
/// Each event's record is the same GameEventArgs: its sender is the boot object, its data a SceneTouchData*
/// (none for SceneTouch_TouchBegin), both good during the call only.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/events/ColdEventId.h"
#include "framework/core/facades/XBehaviour.h"
#include "framework/core/modules/ILogout.h"
#include "framework/scene/SceneTouchData.h"

namespace Zorlo {

class GameEventArgs;

namespace Engine {
struct Touch;
}

class SceneTouchMgr final : public XBehaviour, public ILogout {
public:
    /// In pixels: a press becomes a drag once it is further than this from where it began.
    static constexpr float DragThreshold = 10;
    static constexpr float ScrollScaleOnMobile = 0.01f;
    /// Seconds before a still press is held.
    static constexpr float PressHoldThreshold = 0.2f;
    static constexpr int64_t kIdleMs = 20000;
    static constexpr const char* kTouchEffect = "FX_PingMuDianJi";

    SceneTouchMgr();
    ~SceneTouchMgr() override;

    void Clear() { m_currentTouchData.Reset(); }
    const SceneTouchData& CurrentTouchData() const { return m_currentTouchData; }
    /// The tap effect's copy, once one has played.
    const Handle<Engine::SceneObject>& TouchEffect() const { return m_touchEffect; }

    void OnPreload() override {}
    void OnLogout() override;
    bool KillInstance() override { return false; }
    void OnBackstage() override {}

protected:
    void OnCreate() override;

private:
    void OnUpdate() override;

    void CheckPress();
    void CheckRelease();
    void CheckDragAndHold();
    void CheckPinch();
    void CheckIdleFrameRate();

    void DisPathUnsafeEvent(ColdEventId eventId, const SceneTouchData* data);
    /// Tells the listeners of the event that the gesture's state names.
    void SendGesture() {
        DisPathUnsafeEvent(static_cast<ColdEventId>(m_currentTouchData.touchEventType), &m_currentTouchData);
    }
    static bool IsOverInterface();
    static bool IsPowerSaving();
    void SetNormalFrame(bool recordTime);
    void PlayTouchEffect(float x, float y);

    Handle<Engine::SceneObject> m_touchEffect;
    std::shared_ptr<GameEventArgs> m_currEventArgs;
    SceneTouchData m_currentTouchData;
    int64_t m_lastTouchTime = 0;
};

namespace GUInterface {

/// The boot object's touch module, added there at first need. Throws NullError without a boot object.
SceneTouchMgr& InputController();

/// Puts the sound and the touch modules on the boot object; those that are there already stay.
void InitInterface();

}  // namespace GUInterface

}  // namespace Zorlo
