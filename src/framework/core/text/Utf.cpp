#include "framework/core/text/Utf.h"

#include <utf8.h>

#include <iterator>

namespace Zorlo::Utf {

std::u16string Repair(std::u16string_view units) {
    std::u16string result(units);
    for (size_t i = 0; i < result.size(); ++i) {
        if (IsLeadSurrogate(result[i]) && i + 1 < result.size() && IsTrailSurrogate(result[i + 1]))
            ++i;
        else if (IsLeadSurrogate(result[i]) || IsTrailSurrogate(result[i]))
            result[i] = kReplacement;
    }
    return result;
}

std::string Repair(std::string_view text) {
    const auto firstFault = utf8::find_invalid(text.begin(), text.end());
    std::string result(text.begin(), firstFault);
    utf8::replace_invalid(firstFault, text.end(), std::back_inserter(result), kReplacement);
    return result;
}

std::u16string ToUtf16(std::string_view text) {
    const std::string sound = Repair(text);
    std::u16string units;
    units.reserve(sound.size());
    utf8::unchecked::utf8to16(sound.begin(), sound.end(), std::back_inserter(units));
    return units;
}

std::string ToUtf8(std::u16string_view units) {
    const std::u16string sound = Repair(units);
    std::string text;
    text.reserve(sound.size());
    utf8::unchecked::utf16to8(sound.begin(), sound.end(), std::back_inserter(text));
    return text;
}

}  // namespace Zorlo::Utf
