/*
 * Fails on each call by throwing, before the text, the builder or the match is touched.
 */
#include "ui/emoji/HrefParser.h"

#include <stdexcept>

namespace Zorlo::EmojiUI {

bool HrefParser::ParsetContent(InlineText& /*text*/, std::string& /*builder*/, const Regex::Groups& /*match*/,
                               int32_t /*matchIndex*/) {
    throw std::logic_error("HrefParser.ParsetContent is not implemented");
}

}  // namespace Zorlo::EmojiUI
