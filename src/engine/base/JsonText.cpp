/*
 * Bounds a text's size and nesting in one pass without recursion, so that the check itself can't
 * exhaust the stack.
 */
#include "engine/base/JsonText.h"

namespace Zorlo::JsonText {

void CheckSize(std::string_view text) {
    if (text.size() > kMaxSize)
        throw Error("the text is too large");
}

void CheckLimits(std::string_view text, int maxDepth) {
    CheckSize(text);
    // Brackets outside strings; the parse checks that they match.
    int depth = 0;
    bool isInString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char letter = text[i];
        if (isInString) {
            // The escaped character is skipped, so \" doesn't end the string and brackets after it
            // still count as text.
            if (letter == '\\')
                ++i;
            else if (letter == '"')
                isInString = false;
        } else if (letter == '"') {
            isInString = true;
        } else if (letter == ']' || letter == '}') {
            --depth;
        } else if ((letter == '[' || letter == '{') && ++depth > maxDepth) {
            // With `maxDepth` 2, "[[" passes and the third bracket of "[[[" throws.
            throw Error("the text is nested too deeply");
        }
    }
}

std::string WithoutTag(std::string_view message) {
    // "[json.exception.x] bad" becomes "bad"; a message without a complete tag is returned whole.
    const size_t end = message.starts_with('[') ? message.find("] ") : std::string_view::npos;
    return std::string(end == std::string_view::npos ? message : message.substr(end + 2));
}

}  // namespace Zorlo::JsonText
