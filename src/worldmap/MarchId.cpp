/*
 * Reads and writes march ids as bracketed pairs of numbers and hashes march values. Malformed text
 * ends in an exception, not in a default id.
 */
#include "worldmap/MarchId.h"

#include <stdexcept>

#include "config/proto/WorldEnums.pb.h"

namespace Zorlo {

namespace {

constexpr uint32_t kIdFactor = 33;
constexpr uint32_t kValueFactor = 397;

// The whole text has to be the number, as the server writes it.
int32_t ParseWhole(std::string_view digits) {
    const std::string text(digits);
    size_t used = 0;
    const int32_t value = std::stoi(text, &used);
    // stoi stops at the first character that is not a digit, so without this test "12x" would pass
    // as 12.
    if (used != text.size())
        throw std::invalid_argument("Not a march id number: \"" + text + "\"");
    return value;
}

}  // namespace

MarchId MarchId::Parse(std::string_view text) {
    const size_t comma = text.find(',');
    if (text.size() < 2 || comma == std::string_view::npos || comma == 0)
        throw std::invalid_argument("Not a march id: \"" + std::string(text) + "\"");
    // The first and last characters are dropped unread: in "(12,3)" the comma is at 3, which
    // leaves "12" and "3".
    const std::string_view user = text.substr(1, comma - 1);
    const std::string_view army = text.substr(comma + 1, text.size() - comma - 2);
    return {ParseWhole(user), ParseWhole(army)};
}

int32_t MarchId::Combine(int32_t h1, int32_t h2) {
    // Multiplied unsigned, since that wraps where signed overflow would be undefined.
    return static_cast<int32_t>(static_cast<uint32_t>(h1) * kIdFactor ^ static_cast<uint32_t>(h2));
}

std::string MarchId::ToString() const {
    return "(" + std::to_string(UserId) + "," + std::to_string(ArmyId) + ")";
}

int32_t MarchValueObject::GetHashCode() const {
    auto h = static_cast<uint32_t>(marchId.GetHashCode());
    for (const int32_t field :
         {static_cast<int32_t>(Relation), BeginTime, EndTime, CancelTime, Act, From, To})
        h = h * kValueFactor ^ static_cast<uint32_t>(field);
    return static_cast<int32_t>(h);
}

}  // namespace Zorlo
