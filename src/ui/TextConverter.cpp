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

/// A numbered item {n}; doubled braces are matched too, so that an escaped "{{5}}" counts as no item.
const Regex& NumberedItem() {
    static const Regex pattern(R"(\{\{|\}\}|\{([0-9]+)\})");
    return pattern;
}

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

    const std::string filled = FillPlaceholders(text, args);
    return m_finish == Finish::Safe ? FormatSafe(filled, args) : CompositeFormat(filled, args);
}

std::string TextConverter::FillPlaceholders(std::string_view text, TextArgs args) const {
    return TypedPlaceholder().Replace(text, [this, args](const Regex::Groups& match) -> std::string {
        const std::string_view whole = match[0];
        const int32_t index = Strings::ParseInteger<int32_t>(match[2]).value_or(0);
        if (index < 0 || static_cast<size_t>(index) >= args.size()) {
            XLog::LogError("text index is out of args range");
            return std::string(whole);
        }
        const Parser* parser = m_parsers.Find(match[1]);
        if (!parser) {
            XLog::LogError("text type not exists");
            return std::string(whole);
        }
        const std::string value = parser->parse(args[static_cast<size_t>(index)]);
        return parser->isLiteral ? EscapeBraces(value) : value;
    });
}

std::string TextConverter::FormatSafe(std::string_view source, TextArgs paras) {
    // As many arguments as the highest item asks for; a text without items needs none.
    int64_t needed = 0;
    for (const Regex::Groups& match : NumberedItem().Matches(source)) {
        if (match.size() > 1 && !match[1].empty())
            needed =
                std::max<int64_t>(needed, int64_t{Strings::ParseInteger<int32_t>(match[1]).value_or(0)} + 1);
    }
    if (static_cast<int64_t>(paras.size()) >= needed)
        return CompositeFormat(source, paras);
    XLog::LogError("format set error!!!" + std::string(source));
    // The items beyond the arguments show as empty texts; nothing is made for them, however high they go.
    return CompositeFormat(source, paras, needed);
}

}  // namespace Zorlo::UI
