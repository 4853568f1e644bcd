#include "framework/core/text/Strings.h"

#include <algorithm>

namespace Zorlo::Strings {

namespace {

constexpr std::string_view kWhiteSpace[] = {
    " ",      "\t",     "\n",     "\v",     "\f",     "\r",     "\u0085", "\u00A0", "\u1680",
    "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006", "\u2007", "\u2008",
    "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000"};

/// The length of the first white-space character that `matches` accepts, or 0.
size_t WhiteSpaceLength(auto matches) {
    const auto found = std::ranges::find_if(kWhiteSpace, matches);
    return found == std::end(kWhiteSpace) ? 0 : found->size();
}

}  // namespace

std::string_view Trim(std::string_view text) {
    while (const size_t length = WhiteSpaceLength([&](auto space) { return text.starts_with(space); }))
        text.remove_prefix(length);
    while (const size_t length = WhiteSpaceLength([&](auto space) { return text.ends_with(space); }))
        text.remove_suffix(length);
    return text;
}

std::string_view Trim(std::string_view text, char unwanted) {
    while (text.starts_with(unwanted))
        text.remove_prefix(1);
    return TrimEnd(text, unwanted);
}

std::string_view TrimEnd(std::string_view text, char unwanted) {
    while (text.ends_with(unwanted))
        text.remove_suffix(1);
    return text;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty())
        return std::string(text);
    std::string result;
    for (size_t at = text.find(from); at != text.npos; at = text.find(from)) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    result.append(text);
    return result;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (size_t at = text.find(separator); at != text.npos; at = text.find(separator)) {
        pieces.push_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    pieces.push_back(text);
    return pieces;
}

}  // namespace Zorlo::Strings
