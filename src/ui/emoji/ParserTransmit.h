/// The shared list of tag parsers, and the pass that hands every emoji tag of a text to them. The parsers
/// that take the most tags move to the front from time to time.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/text/Regex.h"
#include "ui/emoji/IParser.h"

namespace Zorlo::EmojiUI {

class ParserTransmit {
public:
    static constexpr std::string_view ParsetLeft = "\\[";
    static constexpr std::string_view ParsetRight = "\\]";
    /// Uses of one parser after which the list is sorted again.
    static constexpr int32_t hot = 100;

    /// Made with one EmojiParser on first use.
    static ParserTransmit& mIns();

    /// The emoji tag: "[", an atlas id of an optional "-" and digits, "#", the sprite tag, "]".
    const Regex& TagRegex() const { return m_tagRegex; }
    const std::vector<std::shared_ptr<IParser>>& Parsers() const { return m_parsers; }

    /// A parser added twice is offered every tag twice.
    void AddParser(std::shared_ptr<IParser> parser);
    bool RemoveParser(const std::shared_ptr<IParser>& parser);
    /// Appends the content to the builder with every tag replaced by what the parsers write for it.
    void DoParse(InlineText& text, std::string& builder, std::string_view content);
    /// The UTF-16 length of the builder that the running pass writes to. Only what was appended since the
    /// last call is counted, so a text of many tags is not counted again for each.
    int32_t BuilderUnits(const std::string& builder);

private:
    struct Counted {
        const std::string* builder = nullptr;
        size_t bytes = 0;
        int32_t units = 0;
    };

    ParserTransmit();

    std::vector<std::shared_ptr<IParser>> m_parsers;
    Regex m_tagRegex;
    Counted m_counted;
};

}  // namespace Zorlo::EmojiUI
