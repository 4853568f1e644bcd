/// What a back end reports each frame of the player's fingers. The mouse is reported as one
/// more finger, down while its first button is held. Positions are in screen pixels from the bottom left.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace Zorlo::Engine {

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
    /// The fingers that were down at some moment of this frame, each once.
    std::vector<Touch> touches;
};

/// The back end replaces it at the start of every frame; the engine only reads it.
InputFrame& Input();

}  // namespace Zorlo::Engine
