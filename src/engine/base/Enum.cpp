/*
 * Splits the text of an enum's declaration into names and values, and finds the name that belongs
 * to a value.
 */
#include "engine/base/Enum.h"

#include <algorithm>

namespace Zorlo::Detail {

std::vector<EnumMember> ParseEnumDeclaration(std::string_view declaration) {
    std::vector<EnumMember> members;
    size_t start = 0;
    while ((start = declaration.find_first_not_of(", ", start)) != std::string_view::npos) {
        const size_t end = std::min(declaration.find(',', start), declaration.size());
        const std::string_view entry = declaration.substr(start, end - start);
        // A member without a number counts on from the one before: A, B = 5, C gives 0, 5 and 6.
        int32_t value = members.empty() ? 0 : members.back().value + 1;
        if (const size_t equals = entry.find('='); equals != std::string_view::npos)
            value = std::stoi(std::string(entry.substr(equals + 1)));
        members.push_back({entry.substr(0, entry.find_first_of(" =")), value});
        start = end;
    }
    return members;
}

std::string EnumName(std::span<const EnumMember> members, int32_t value) {
    // Where two members share a value the first is named; a value without a member comes back as
    // its digits.
    const auto member = std::ranges::find(members, value, &EnumMember::value);
    return member == members.end() ? std::to_string(value) : std::string(member->name);
}

}  // namespace Zorlo::Detail
