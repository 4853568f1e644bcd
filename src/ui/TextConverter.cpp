#include "ui/TextConverter.h"

#include <algorithm>
#include <vector>

#include "framework/core/events/Unbox.h"
#include "framework/core/log/XLog.h"
#include "framework/core/text/Regex.h"
#include "framework/core/text/Strings.h"

namespace Zorlo::UI {

namespace {

constexpr char kVariantSeparator = '^';

/// One placeholder {kind-index} of a text, and its two parts.
struct Placeholder {
    std::string_view whole;
    std::string_view kind;
    std::string_view index;
};

/// The placeholders as the pattern finds them: kind in word characters of any script, index in decimal
/// digits of any script.
std::vector<Placeholder> PlaceholdersByPattern(std::string_view text) {
    static const Regex pattern(R"(\{(\w+)\-(\d+)\})", Regex::kUnicodeClasses);
    std::vector<Placeholder> found;
    for (const Regex::Groups& match : pattern.Matches(text))
        found.push_back({match[0], match[1], match[2]});
    return found;
}

bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiWord(char c) {
    return IsAsciiDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

/// Where the run of characters from `at` that `takes` accepts ends; npos when the run meets a character
/// beyond ASCII, which only the pattern's Unicode classes can tell.
size_t RunEnd(std::string_view text, size_t at, bool (*takes)(char)) {
    while (at < text.size() && IsAscii(text[at]) && takes(text[at]))
        ++at;
    return at < text.size() && !IsAscii(text[at]) ? std::string_view::npos : at;
}

/// The typed placeholders of a text from left to right, none overlapping, as the pattern finds them. A text
/// is filled each time it is shown, and its placeholders are ASCII, so it is read by hand; a text in which
/// a character beyond ASCII could be part of a placeholder is left to the pattern.
std::vector<Placeholder> TypedPlaceholders(std::string_view text) {
    std::vector<Placeholder> found;
    for (size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        // The kind's word characters cannot take in the dash, nor the index's digits the brace, so each run
        // is taken whole: there is never a shorter one to try.
        const size_t dash = RunEnd(text, open + 1, IsAsciiWord);
        if (dash == std::string_view::npos)
            return PlaceholdersByPattern(text);
        if (dash == open + 1 || dash == text.size() || text[dash] != '-')
            continue;
        const size_t close = RunEnd(text, dash + 1, IsAsciiDigit);
        if (close == std::string_view::npos)
            return PlaceholdersByPattern(text);
        if (close == dash + 1 || close == text.size() || text[close] != '}')
            continue;
        found.push_back({text.substr(open, close + 1 - open), text.substr(open + 1, dash - open - 1),
                         text.substr(dash + 1, close - dash - 1)});
        open = close;
    }
    return found;
}

/// The digits of each numbered item {n} of a text, from left to right, also where doubled braces stand
/// around an item.
std::vector<std::string_view> NumberedItems(std::string_view text) {
    std::vector<std::string_view> found;
    for (size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        size_t close = open + 1;
        while (close < text.size() && IsAsciiDigit(text[close]))
            ++close;
        if (close == open + 1 || close == text.size() || text[close] != '}')
            continue;
        found.push_back(text.substr(open + 1, close - open - 1));
        open = close;
    }
    return found;
}

/// Stands for an argument that went in literally when the items are counted: it can be part of no item.
constexpr std::string_view kLiteralMark = " ";

std::string PassThrough(const std::any& argument) { return Unbox<std::string>(argument); }

}  // namespace

TextConverter::Parsers TextConverter::MakeParsers(const XMap<std::string, Parser>& lookups) {
    static constexpr std::string_view kKinds[] = {"0",    "1",     "2",    "3",     "4",    "5",
                                                  "6",    "7",     "8",    "9",     "text", "num",
                                                  "idui", "idsys", "time", "prize", "money"};
    Parsers parsers;
    for (const std::string_view kind : kKinds) {
        if (const Parser* lookup = lookups.Find(kind))
            parsers.Add(std::string(kind), *lookup);
        else
            parsers.Add(std::string(kind), {Bind<&PassThrough>(), true});
    }
    return parsers;
}

std::string TextConverter::Convert(std::string_view text, int32_t flag, TextArgs args) const {
    if (flag >= 0) {
        const std::vector<std::string_view> variants = Strings::Split(text, kVariantSeparator);
        if (static_cast<size_t>(flag) < variants.size())
            text = variants[static_cast<size_t>(flag)];
        else
            XLog::LogError("GetUIText error,flag is out of text range");
    }
    if (args.empty())
        return std::string(text);

    const Filled filled = FillPlaceholders(text, args);
    if (m_finish == Finish::Plain)
        return CompositeFormat(filled.text, args);
    // The items that the arguments brought in with them are no items.
    return FormatSafe(filled.text, args, ItemsNeeded(filled.counted));
}

TextConverter::Filled TextConverter::FillPlaceholders(std::string_view text, TextArgs args) const {
    Filled filled;
    size_t kept = 0;
    for (const Placeholder& placeholder : TypedPlaceholders(text)) {
        const std::string_view whole = placeholder.whole;
        const size_t begin = static_cast<size_t>(whole.data() - text.data());
        filled.text.append(text.substr(kept, begin - kept));
        filled.counted.append(text.substr(kept, begin - kept));
        kept = begin + whole.size();

        const int32_t index = Strings::ParseInteger<int32_t>(placeholder.index).value_or(0);
        if (index < 0 || static_cast<size_t>(index) >= args.size()) {
            XLog::LogError("text index is out of args range");
            filled.text.append(whole);
            filled.counted.append(whole);
            continue;
        }
        const Parser* parser = m_parsers.Find(placeholder.kind);
        if (!parser) {
            XLog::LogError("text type not exists");
            filled.text.append(whole);
            filled.counted.append(whole);
            continue;
        }
        const std::string value = parser->parse(args[static_cast<size_t>(index)]);
        filled.text += parser->isLiteral ? EscapeBraces(value) : value;
        filled.counted += parser->isLiteral ? std::string(kLiteralMark) : value;
    }
    filled.text.append(text.substr(kept));
    filled.counted.append(text.substr(kept));
    return filled;
}

int64_t TextConverter::ItemsNeeded(std::string_view text) {
    // As many arguments as the highest item asks for; a text without items needs none.
    int64_t needed = 0;
    for (const std::string_view digits : NumberedItems(text))
        needed = std::max<int64_t>(needed, int64_t{Strings::ParseInteger<int32_t>(digits).value_or(0)} + 1);
    return needed;
}

std::string TextConverter::FormatSafe(std::string_view source, TextArgs paras) {
    return FormatSafe(source, paras, ItemsNeeded(source));
}

std::string TextConverter::FormatSafe(std::string_view source, TextArgs paras, int64_t needed) {
    if (static_cast<int64_t>(paras.size()) >= needed)
        return CompositeFormat(source, paras);
    XLog::LogError("format set error!!!" + std::string(source));
    // The items beyond the arguments show as empty texts; nothing is made for them, however high they go.
    return CompositeFormat(source, paras, needed);
}

}  // namespace Zorlo::UI
