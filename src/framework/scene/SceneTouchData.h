/// The gesture record that the scene touch events carry. There is one, which every event reuses: a listener
/// reads it during the call and keeps no reference.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>

#include "framework/core/events/ColdEventId.h"

namespace Zorlo {

/// A gesture's state, named and numbered as the event that tells of it.
enum class SceneTouchEventType : int32_t {
    None = 0,
    SceneTouch_Press = static_cast<int32_t>(ColdEventId::SceneTouch_Press),
    SceneTouch_Release = static_cast<int32_t>(ColdEventId::SceneTouch_Release),
    SceneTouch_Click = static_cast<int32_t>(ColdEventId::SceneTouch_Click),
    SceneTouch_PressHold = static_cast<int32_t>(ColdEventId::SceneTouch_PressHold),
    SceneTouch_StartDrag = static_cast<int32_t>(ColdEventId::SceneTouch_StartDrag),
    SceneTouch_Drag = static_cast<int32_t>(ColdEventId::SceneTouch_Drag),
    SceneTouch_EndDrag = static_cast<int32_t>(ColdEventId::SceneTouch_EndDrag),
    SceneTouch_Scroll = static_cast<int32_t>(ColdEventId::SceneTouch_Scroll),
};

/// Positions are screen pixels.
struct SceneTouchData {
    SceneTouchEventType touchEventType = SceneTouchEventType::None;
    glm::vec2 position{0};
    /// Since the previous event of the gesture.
    glm::vec2 delta{0};
    glm::vec2 pressPosition{0};
    /// The pinch: the change of the distance between two fingers in pixels × 0.01, positive when they spread.
    float scroll = 0;
    /// Seconds of the real-time clock when the press began.
    float touchTime = 0;

    void Reset() { *this = {}; }
    void UpdateTouchData(SceneTouchEventType type, glm::vec2 newPosition, glm::vec2 newDelta,
                         glm::vec2 newPressPosition, float newScroll, float newTouchTime) {
        touchEventType = type;
        position = newPosition;
        delta = newDelta;
        pressPosition = newPressPosition;
        scroll = newScroll;
        touchTime = newTouchTime;
    }
    void UpdateTouchType(SceneTouchEventType type) { touchEventType = type; }
    void UpdateDragData(SceneTouchEventType type, glm::vec2 newDelta, glm::vec2 newPosition) {
        touchEventType = type;
        delta = newDelta;
        position = newPosition;
    }
    void UpdateScrollData(SceneTouchEventType type, float newScroll) {
        touchEventType = type;
        scroll = newScroll;
    }
};

}  // namespace Zorlo
