/// A rewriter of the tags of a rich text: each tag found in the text is offered to every parser, and what
/// the parsers write into the output takes the tag's place.
#pragma once

#include <string>

#include "framework/core/text/Regex.h"

namespace Zorlo::EmojiUI {

class InlineText;

class IParser {
public:
    virtual ~IParser() = default;

    /// How often it took a tag since the parsers were last sorted.
    virtual int32_t Hot() const = 0;
    virtual void SetHot(int32_t hot) = 0;
    /// Writes what stands for the match (its groups as the tag pattern makes them) into the builder; false
    /// when it leaves the match alone. `matchIndex` counts the tags of the text from 0.
    virtual bool ParsetContent(InlineText& text, std::string& builder, const Regex::Groups& match,
                               int32_t matchIndex) = 0;
};

}  // namespace Zorlo::EmojiUI
