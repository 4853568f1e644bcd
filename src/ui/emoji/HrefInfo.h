/// A coordinate link of a rich text: the vertices of its bracketed text, the boxes it covers on each line,
/// and the coordinates that a click on it reports.
#pragma once

#include <vector>

#include "engine/ui/RectTransform.h"

namespace Zorlo::EmojiUI {

struct HrefInfo {
    /// Vertex indexes into the laid-out text, four to a UTF-16 unit; the end is not included.
    int32_t startIndex = 0;
    int32_t endIndex = 0;
    Engine::Vector2 pos{0};
    /// One to a line that the link covers, in the text's local space.
    std::vector<Engine::Rect> boxes;
};

}  // namespace Zorlo::EmojiUI
