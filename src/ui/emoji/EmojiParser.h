/// Turns an emoji tag into its run of placeholder characters and the fill data of the sprite drawn over it.
/// A tag of an unknown atlas or sprite writes nothing, so it vanishes from the text.
#pragma once

#include <string_view>

#include "ui/emoji/IParser.h"

namespace Zorlo::EmojiUI {

class EmojiParser final : public IParser {
public:
    /// What a placeholder is written as.
    static constexpr std::string_view palceholder = "1";

    struct TagParts {
        int32_t atlasId = 0;
        std::string_view spriteTag;
    };
    /// The atlas id and the sprite tag of a tag's text: an empty id is 0, one that is no 32-bit number -1.
    static TagParts ReadTag(std::string_view tag);
    /// The placeholders that the tag will become in the text, 0 when it will vanish.
    static int32_t PlaceholdersOf(InlineText& text, std::string_view tag);

    int32_t Hot() const override { return m_hot; }
    void SetHot(int32_t hot) override { m_hot = hot; }
    bool ParsetContent(InlineText& text, std::string& builder, const Regex::Groups& match,
                       int32_t matchIndex) override;

    /// Never called: the text itself records its changes.
    void RecordTextUpdate();
    /// The fill data are placed by the text's mesh building, so there is nothing to do here.
    void DoFillMesh() {}

private:
    int32_t m_hot = 0;
};

}  // namespace Zorlo::EmojiUI
