#include "ui/emoji/ParserTransmit.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/Errors.h"
#include "engine/platform/Device.h"
#include "framework/core/containers/StableSort.h"
#include "framework/core/log/XLog.h"
#include "ui/emoji/EmojiParser.h"
#include "ui/emoji/EmojiTools.h"

namespace Zorlo::EmojiUI {

namespace {

constexpr size_t kParserCapacity = 8;

/// The tag's text runs over line breaks too.
std::string TagPattern() {
    return fmt::format("(?s){0}(\\-{{0,1}}\\d{{0,}})#(.+?){1}", ParserTransmit::ParsetLeft,
                       ParserTransmit::ParsetRight);
}

/// A parser that fails has not taken the tag: the failure is logged, the other parsers still get the tag,
/// and the rest of the text converts.
bool Offer(IParser& parser, InlineText& text, std::string& builder, const Regex::Groups& match,
           int32_t index) {
    const size_t written = builder.size();
    try {
        return parser.ParsetContent(text, builder, match, index);
    } catch (const std::exception& error) {
        // What it wrote before it failed goes too.
        if (builder.size() > written)
            builder.resize(written);
        XLog::LogError(
            fmt::format("A tag parser failed on {0}: {1}", match.empty() ? "" : match[0], error.what()));
        return false;
    }
}

}  // namespace

ParserTransmit& ParserTransmit::mIns() {
    static ParserTransmit instance;
    return instance;
}

ParserTransmit::ParserTransmit() : m_tagRegex(TagPattern()) {
    m_parsers.reserve(kParserCapacity);
    AddParser(std::make_shared<EmojiParser>());
}

// The editor points out a parser that is there already, and adds it all the same.
void ParserTransmit::AddParser(std::shared_ptr<IParser> parser) {
    if (!parser)
        return;
    const Engine::Platform platform = Engine::Device().platform;
    const bool inEditor =
        platform == Engine::Platform::WindowsEditor || platform == Engine::Platform::MacEditor;
    if (inEditor && std::ranges::find(m_parsers, parser) != m_parsers.end()) {
        const IParser& added = *parser;
        XLog::LogWarning(fmt::format("has contains it  :{0}", TypeName(typeid(added))));
    }
    m_parsers.push_back(std::move(parser));
}

bool ParserTransmit::RemoveParser(const std::shared_ptr<IParser>& parser) {
    const auto found = std::ranges::find(m_parsers, parser);
    if (found == m_parsers.end())
        return false;
    m_parsers.erase(found);
    return true;
}

void ParserTransmit::DoParse(InlineText& text, std::string& builder, std::string_view content) {
    const std::vector<Regex::Groups> matches =
        m_parsers.empty() ? std::vector<Regex::Groups>() : m_tagRegex.Matches(content);
    if (matches.empty()) {
        builder += content;
        return;
    }
    // A parser may remove itself or others while it runs, or convert a text, which runs a pass of its own.
    const std::vector<std::shared_ptr<IParser>> parsers = m_parsers;
    const Counted outer = m_counted;
    m_counted = {&builder, 0, 0};
    bool isHot = false;
    size_t last = 0;
    for (size_t m = 0; m < matches.size(); ++m) {
        const std::string_view match = matches[m][0];
        const auto start = static_cast<size_t>(match.data() - content.data());
        builder += content.substr(last, start - last);
        for (const std::shared_ptr<IParser>& parser : parsers) {
            if (Offer(*parser, text, builder, matches[m], static_cast<int32_t>(m))) {
                parser->SetHot(parser->Hot() + 1);
                isHot = isHot || parser->Hot() > hot;
            }
        }
        last = start + match.size();
    }
    builder += content.substr(last);
    m_counted = outer;
    if (isHot && m_parsers.size() > 1)
        StableSort(m_parsers, [](const auto& a, const auto& b) { return a->Hot() > b->Hot(); });
    for (const std::shared_ptr<IParser>& parser : m_parsers)
        parser->SetHot(0);
}

int32_t ParserTransmit::BuilderUnits(const std::string& builder) {
    // Another builder, or one that a failed parser cut back, is counted from its start.
    if (m_counted.builder != &builder || builder.size() < m_counted.bytes)
        m_counted = {&builder, 0, 0};
    m_counted.units += Utf16Length(std::string_view(builder).substr(m_counted.bytes));
    m_counted.bytes = builder.size();
    return m_counted.units;
}

}  // namespace Zorlo::EmojiUI
