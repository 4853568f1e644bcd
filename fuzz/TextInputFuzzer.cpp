// Links: zorlo_ui
//
// What players type, through the code that reads it: the forbidden-word filter, the text formatter and the
// rich text's scanner (RichTextCheck.h). An
// input is the player's text; one that holds a zero byte is a word list before it and the text after it.
// Each check is one entry of kChecks, so that another reader of typed text joins with one function.
#include <any>
#include <array>
#include <string>
#include <string_view>

#include "QuietLogs.h"
#include "Require.h"
#include "RichTextCheck.h"
#include "framework/core/text/Utf.h"
#include "ui/CompositeFormat.h"
#include "ui/SensitiveWordMgr.h"
#include "ui/SensitiveWordsFilter.h"

namespace Zorlo {
namespace {

/// Words of one unit, of several, of a character beyond U+FFFF, one with U+FFFF, and an empty entry.
constexpr std::string_view kList =
    "abc、x、坏蛋、坏、😈、a\xEF\xBF\xBF"
    "b、、abcdefghij";

struct Input {
    std::string_view list;
    std::string_view text;
};

Input Split(std::string_view data) {
    const size_t zero = data.find('\0');
    if (zero == std::string_view::npos)
        return {kList, data};
    return {data.substr(0, zero), data.substr(zero + 1)};
}

bool IsWellFormed(std::string_view text) { return Utf::Repair(text) == text; }

void CheckFilter(const Input& input) {
    const UI::SensitiveWordsFilter filter(AsBytes(input.list));
    const std::u16string units = Utf::ToUtf16(input.text);
    std::u16string masked = units;
    const bool found = filter.HasBadWord(std::u16string_view(units));
    Require(filter.Replace(masked, u'*') == found, "Replace finds a word when HasBadWord does");
    Require(masked.size() == units.size() || (found && masked.size() + 1 == units.size()),
            "masking keeps the length, or takes out one unit at the start");

    const std::string text(input.text);
    const std::string answer = SensitiveWordMgr::Filter(filter, text, u'*');
    Require(answer == text || IsWellFormed(answer), "a masked text is well-formed UTF-8");
    const std::string stripped = SensitiveWordMgr::Strip(text);
    Require(IsWellFormed(stripped) && stripped.size() <= Utf::Repair(text).size(),
            "stripping only takes away");
}

void CheckFormatter(const Input& input) {
    const std::string text(input.text);
    const std::array<std::any, 3> args = {text, int32_t{42}, 2.5};
    try {
        (void)UI::CompositeFormat(text, args);
    } catch (const UI::FormatError&) {
    }
    try {
        (void)UI::CompositeFormat(text, {}, 4);
    } catch (const UI::FormatError&) {
    }
    Require(UI::CompositeFormat(UI::EscapeBraces(text), {}) == text,
            "an escaped text formats back to itself");
    Require(UI::CompositeFormat("<{0}>", args) == "<" + text + ">", "an argument goes in as it stands");
    const std::string padded = UI::CompositeFormat("{0,-3}|{1,6:D4}|{2:N1}", args);
    Require(padded.starts_with(text), "a padded argument keeps its text");
}

void CheckRichText(const Input& input) { RichTextCheck::Check(input.text); }

using Check = void (*)(const Input&);
constexpr std::array<Check, 3> kChecks = {CheckFilter, CheckFormatter, CheckRichText};

}  // namespace
}  // namespace Zorlo

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Zorlo::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Zorlo::Input input = Zorlo::Split({reinterpret_cast<const char*>(data), size});
    for (const Zorlo::Check check : Zorlo::kChecks)
        check(input);
    return 0;
}
