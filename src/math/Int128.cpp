/*
 * Holds the parts of Int128 that divide, check ranges or deal with types known only at run time.
 * Arrays of bytes and 32-bit words go in through JoinWords and out through SplitIntoWords, both
 * least significant first. Boxing matches a std::any against a fixed list of number types, and
 * ToType and TryFromAny add the decimal and byte forms around it.
 */
#include "math/Int128.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "math/SaturatingCast.h"

namespace Zorlo {
namespace {

// Starts from the last, most significant word and shifts it up as lower ones arrive: bytes 0x01,
// 0x02 give 0x0201. Missing high words count as zero, and surplus ones are shifted out.
template <class Word>
Int128 JoinWords(std::span<const Word> words) {
    constexpr int32_t kBits = std::numeric_limits<Word>::digits;
    Int128 value;
    for (auto word = words.rbegin(); word != words.rend(); ++word)
        value = value << kBits | *word;
    return value;
}

template <class Word>
auto SplitIntoWords(Int128 value) {
    std::array<Word, sizeof(Int128) / sizeof(Word)> words;
    for (Word& word : words) {
        // The mask has to come first, because narrowing to an unsigned type throws when the low
        // half does not fit.
        word = static_cast<Word>(value & std::numeric_limits<Word>::max());
        value = value >> std::numeric_limits<Word>::digits;
    }
    return words;
}

/// Converts between Int128 and a std::any of one of the given types.
template <class... Types>
struct Boxing {
    // The fold stops at the first type that matches. A float or double beyond the range of
    // Int128(double) throws instead of giving nothing.
    static std::optional<Int128> Unbox(const std::any& box) {
        std::optional<Int128> value;
        (void)((box.type() == typeid(Types) && (value = ValueOf(std::any_cast<Types>(box)), true)) || ...);
        return value;
    }

    // An empty box means that the type is not in the list, which ToType relies on to try its other
    // forms.
    static std::any Box(Int128 value, const std::type_info& type) {
        std::any box;
        (void)((type == typeid(Types) && (box = Converted<Types>(value), true)) || ...);
        return box;
    }

    /// Unlike the explicit narrowing, the unsigned types here need the high half clear.
    template <class T>
    static T Converted(Int128 value) {
        constexpr bool isUnsigned = std::is_unsigned_v<T> || std::same_as<T, char>;
        if constexpr (isUnsigned && !std::same_as<T, bool>) {
            // The shift brings in zeros, so a negative value fails here too. 2^64 + 5 throws for
            // uint32_t, while for int32_t the narrowing reads the low half and gives 5.
            if ((value >> 64) != Int128())
                throw std::overflow_error("The number does not fit its type.");
        }
        return static_cast<T>(value);
    }

    static Int128 ValueOf(auto number) { return Int128(number); }
    static Int128 ValueOf(float number) { return Int128(static_cast<double>(number)); }
};

using Numbers = Boxing<Int128, bool, char, char16_t, int8_t, uint8_t, int16_t, uint16_t, int32_t, uint32_t,
                       int64_t, uint64_t, float, double>;

}  // namespace

void Int128::ThrowOverflow() { throw std::overflow_error("The number does not fit its type."); }

Int128::Int128(double value) {
    const double magnitude = std::fabs(value);
    // Written as a negated "less than" so that NaN, which fails every ordered comparison, is
    // refused as well.
    if (!(magnitude < 0x1p96))
        ThrowOverflow();
    // The halves are split by magnitude and the sign is put back last, which makes -2.5 truncate
    // to -2.
    const Int128 whole(SaturatingCast<uint64_t>(magnitude / 0x1p64),
                       SaturatingCast<uint64_t>(std::fmod(magnitude, 0x1p64)));
    *this = value < 0 ? -whole : whole;
}

// JoinWords accepts any length, so checking the size after it has run is enough.
Int128::Int128(std::span<const uint8_t> value) : Int128(JoinWords(value)) {
    if (value.size() != sizeof(ByteForm))
        throw std::invalid_argument("value: an Int128 has 16 bytes.");
}

Int128::Int128(int32_t sign, std::span<const uint32_t> ints) {
    // Clearing the top bit keeps the magnitude from being negative before the sign is applied.
    const Int128 magnitude = JoinWords(ints) & MaxValue;
    *this = sign < 0 ? -magnitude : magnitude;
}

Int128 Int128::DivRem(Int128 a, Int128 b, Int128& remainder) {
    if (b == 0)
        throw std::domain_error("An Int128 is divided by zero.");
    // MinValue / -1 does not fit, and wraps.
    const Int128 quotient = b == -1 ? -a : FromBits(static_cast<Unsigned>(a.m_value / b.m_value));
    // -7 by 2 gives -3 and leaves -1. Both operands are copies, so the remainder may be stored in
    // a variable that was passed as one of them.
    remainder = a - quotient * b;
    return quotient;
}

Int128 Int128::Divide(Int128 a, Int128 b) {
    Int128 remainder;
    return DivRem(a, b, remainder);
}

Int128 Int128::Remainder(Int128 a, Int128 b) { return a - a / b * b; }

Int128::Decimal Int128::ToDecimal() const {
    const auto words = ToAbs().ToUIn32Array();
    // The fourth word is set from 2^96 up. MinValue, whose absolute value wraps to itself, is
    // refused here too.
    if (words.back() != 0)
        ThrowOverflow();
    return {m_value < 0, {words[0], words[1], words[2]}};
}

Int128::ByteForm Int128::ToByteArray() const { return SplitIntoWords<uint8_t>(*this); }

std::array<uint32_t, 4> Int128::ToUIn32Array() const { return SplitIntoWords<uint32_t>(*this); }

std::any Int128::ToType(const std::type_info& type) const {
    if (std::any number = Numbers::Box(*this, type); number.has_value())
        return number;
    if (type == typeid(Decimal))
        return ToDecimal();
    if (type == typeid(std::string))
        return ToString();

    const ByteForm bytes = ToByteArray();
    if (type == typeid(ByteForm))
        return bytes;
    if (type == typeid(std::vector<uint8_t>))
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    throw std::bad_cast();
}

std::optional<Int128> Int128::TryFromAny(const std::any& value) {
    // The pointer form of any_cast gives null on another type instead of throwing.
    if (const auto* decimal = std::any_cast<Decimal>(&value))
        return Int128(*decimal);
    if (const auto* guid = std::any_cast<ByteForm>(&value))
        return Int128(*guid);
    return Numbers::Unbox(value);
}

Int128 Int128::FromAny(const std::any& value) {
    if (const auto number = TryFromAny(value))
        return *number;
    throw std::invalid_argument("An Int128 can be compared with a number or a GUID only.");
}

}  // namespace Zorlo
