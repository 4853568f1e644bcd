/// What a back end reports each frame of the player's fingers, pointer and keys. The mouse is reported as one
/// more finger, down while its first button is held, and as the pointer, which moves with or without a
/// button. Positions are in screen pixels from the bottom left.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/Enum.h"

namespace Zorlo::Engine {

/// The keys that the game hears. A phone's back key is Escape, and so is a keyboard's Escape.
ZORLO_ENUM(KeyCode, Escape);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    /// Stays the same from Began to Ended or Canceled.
    int32_t fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0};
    /// Movement since the last frame.
    glm::vec2 delta{0};
};

/// The window's size is the screen's (Screen.h), which the back end sets when the window changes.
struct InputFrame {
    /// The pointer axes that Axis knows.
    static constexpr std::string_view kMouseX = "Mouse X";
    static constexpr std::string_view kMouseY = "Mouse Y";

    /// The fingers that were down at some moment of this frame, each once.
    std::vector<Touch> touches;
    /// The pointer's movement since the last frame, in pixels; zero where there is no pointer.
    glm::vec2 pointerDelta{0};
    /// The pointer's primary button is down.
    bool primaryButtonHeld = false;
    /// The keys pressed during this frame, in order; a key held down is pressed once.
    std::vector<KeyCode> keysDown;

    /// A pointer axis by name: "Mouse X" or "Mouse Y", this frame's movement along it in pixels, positive to
    /// the right and up. Any other name is a programming error and throws std::invalid_argument.
    float Axis(std::string_view name) const;
    /// The key was pressed during this frame.
    bool GetKeyDown(KeyCode key) const;
};

/// The back end replaces it at the start of every frame; the engine only reads it.
InputFrame& Input();

}  // namespace Zorlo::Engine
