/// The place of a link parser among the parsers. Links are made by the text's own pass before the tags are
/// parsed, so the client never adds this parser. The hot-update layer may: it then fails on every tag it
/// is offered, which the parsers' pass logs and takes for a tag it did not handle.
#pragma once

#include "ui/emoji/IParser.h"

namespace Zorlo::EmojiUI {

class HrefParser final : public IParser {
public:
    int32_t Hot() const override { return m_hot; }
    void SetHot(int32_t hot) override { m_hot = hot; }
    /// Throws std::logic_error: links do not go through the parsers.
    bool ParsetContent(InlineText& text, std::string& builder, const Regex::Groups& match,
                       int32_t matchIndex) override;

private:
    int32_t m_hot = 0;
};

}  // namespace Zorlo::EmojiUI
