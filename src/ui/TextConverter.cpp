#include "ui/TextConverter.h"

#include <algorithm>

#include "framework/core/events/Unbox.h"
#include "framework/core/log/XLog.h"
#include "framework/core/text/Regex.h"
#include "framework/core/text/Strings.h"

namespace Zorlo::UI {

namespace {

constexpr char kVariantSeparator = '^';

/// {kind-index}: kind in word characters of any script, index in digits.
const Regex& TypedPlaceholder() {
    static const Regex pattern(R"(\{(\w+)\-(\d+)\})", Regex::kUnicodeClasses);
    return pattern;
}

/// A numbered item {n}, also where doubled braces stand around it.
const Regex& NumberedItem() {
    static const Regex pattern(R"(\{([0-9]+)\})");
    return pattern;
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
    for (const Regex::Groups& match : TypedPlaceholder().Matches(text)) {
        const std::string_view whole = match[0];
        const size_t begin = static_cast<size_t>(whole.data() - text.data());
        filled.text.append(text.substr(kept, begin - kept));
        filled.counted.append(text.substr(kept, begin - kept));
        kept = begin + whole.size();

        const int32_t index = Strings::ParseInteger<int32_t>(match[2]).value_or(0);
        if (index < 0 || static_cast<size_t>(index) >= args.size()) {
            XLog::LogError("text index is out of args range");
            filled.text.append(whole);
            filled.counted.append(whole);
            continue;
        }
        const Parser* parser = m_parsers.Find(match[1]);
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
    for (const Regex::Groups& match : NumberedItem().Matches(text))
        needed = std::max<int64_t>(needed, int64_t{Strings::ParseInteger<int32_t>(match[1]).value_or(0)} + 1);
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
