/// What a player sees of the client, told to a program outside it: the windows on the screen, the texts in
/// them, where their buttons are and whether they take a tap, the start-up state, and the battle on show with
/// the big skills begun in it. A script that plays the game in a real window reads this to know what it
/// would see, and where to click.
///
/// It is a developer's instrument: nothing makes one unless the client's --describe-shown option (or
/// ZORLO_DESCRIBE_SHOWN) names a file, and then it looks once a frame, after the frame is drawn.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <string>

namespace Zorlo::DevTools {

/// One look at the screen. The description, as JSON:
///
///     {"state": "PrepareLogin",                        the start-up state
///      "screen": [1334, 750],                          its pixels, wide and high
///      "windows": [                                    the shown windows, the topmost last
///        {"id": 1004, "name": "WndLogin",
///         "controls": [                                each shown control that draws or takes a tap
///           {"name": "Start", "rect": [x, y, w, h],    in pixels from the screen's top left
///            "text": "Start",                          for a text
///            "button": {"interactable": true, "pressed": false}}]}],
///      "battle": {"location": "Battling", "frame": 123, "casts": {"A": 2, "B": 1}}}
///
/// "battle" is there while the displayed battle has started and not ended; "casts" counts, for each side, the
/// heroes' big skills begun since that battle started. A button is pressed while a finger is down over it.
class ShownInterface {
public:
    /// Also counts the big skills begun since the last look, so one look a frame catches each.
    nlohmann::ordered_json Look();

private:
    nlohmann::ordered_json LookAtBattle();

    /// The last battle frame seen, so that a battle that starts anew starts its counts anew.
    int32_t m_battleFrame = -1;
    /// By hero, whether it was casting its big skill at the last look.
    std::map<int32_t, bool> m_isCasting;
    int32_t m_castsA = 0;
    int32_t m_castsB = 0;
};

/// Keeps the description in a file, replaced whole whenever it changes, so that a reader never finds it
/// half written.
class ShownInterfaceFile {
public:
    explicit ShownInterfaceFile(std::string path) : m_path(std::move(path)) {}

    /// Looks, and writes the file when the description differs from the one written last.
    void Refresh();

private:
    std::string m_path;
    ShownInterface m_interface;
    std::string m_written;
};

}  // namespace Zorlo::DevTools
