/// A signed 128-bit integer for the hot-update layer. It is two's complement throughout: arithmetic wraps,
/// narrowing reads the low half (see the conversion operator), and a conversion that does not fit throws
/// std::overflow_error.
#pragma once

#include <any>
#include <array>
#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace Zorlo {

class Int128 {
    /// A character's code is never negative, though a plain char is signed on some processors.
    template <class Int>
    using Portable = std::conditional_t<std::same_as<Int, char>, uint8_t, Int>;

public:
    /// Little-endian. This is also how a GUID comes and goes.
    using ByteForm = std::array<uint8_t, 16>;

    /// A whole decimal number: a sign and 96 bits, least significant word first.
    struct Decimal {
        bool isNegative = false;
        std::array<uint32_t, 3> words{};
    };

    enum class NumberStyle { Integer, HexNumber };

    /// The sign bit of the high half.
    static constexpr uint64_t HiNeg = uint64_t{1} << 63;
    static const Int128 Zero, MaxValue, MinValue;
    static constexpr Int128 GetZero() { return {}; }
    static constexpr Int128 GetMaxValue() { return {~HiNeg, ~uint64_t{0}}; }
    static constexpr Int128 GetMinValue() { return {HiNeg, 0}; }

    constexpr Int128() = default;
    constexpr Int128(uint64_t hi, uint64_t lo) : m_value(static_cast<Signed>(Unsigned{hi} << 64 | lo)) {}
    constexpr Int128(std::integral auto value) : m_value(static_cast<Portable<decltype(value)>>(value)) {}
    /// Truncates. Throws from 2^96 up, the end of the decimal range, and on NaN.
    explicit Int128(double value);
    explicit Int128(const Decimal& value) : Int128(value.isNegative ? -1 : 1, value.words) {}
    /// Throws std::invalid_argument unless there are 16 bytes.
    explicit Int128(std::span<const uint8_t> value);
    /// A sign and the low 127 bits of a magnitude, least significant word first.
    Int128(int32_t sign, std::span<const uint32_t> ints);

    // Arithmetic.

    constexpr int32_t Sign() const { return (m_value > 0) - (m_value < 0); }
    constexpr Int128 ToAbs() const { return m_value < 0 ? -*this : *this; }
    static constexpr Int128 Abs(Int128 a) { return a.ToAbs(); }
    static constexpr Int128 Negate(Int128 a) { return FromBits(-a.Bits()); }
    static constexpr Int128 Add(Int128 a, Int128 b) { return FromBits(a.Bits() + b.Bits()); }
    static constexpr Int128 Subtract(Int128 a, Int128 b) { return FromBits(a.Bits() - b.Bits()); }
    static constexpr Int128 Multiply(Int128 a, Int128 b) { return FromBits(a.Bits() * b.Bits()); }
    /// Truncates, so the remainder has the sign of a. Throws std::domain_error on a zero divisor.
    static Int128 DivRem(Int128 a, Int128 b, Int128& remainder);
    static Int128 Divide(Int128 a, Int128 b);
    static Int128 Remainder(Int128 a, Int128 b);

    friend constexpr Int128 operator+(Int128 a) { return a; }
    friend constexpr Int128 operator-(Int128 a) { return Negate(a); }
    friend constexpr Int128 operator+(Int128 a, Int128 b) { return Add(a, b); }
    friend constexpr Int128 operator-(Int128 a, Int128 b) { return Subtract(a, b); }
    friend constexpr Int128 operator*(Int128 a, Int128 b) { return Multiply(a, b); }
    friend Int128 operator/(Int128 a, Int128 b) { return Divide(a, b); }
    friend Int128 operator%(Int128 a, Int128 b) { return Remainder(a, b); }
    friend constexpr Int128 operator|(Int128 a, Int128 b) { return FromBits(a.Bits() | b.Bits()); }
    friend constexpr Int128 operator&(Int128 a, Int128 b) { return FromBits(a.Bits() & b.Bits()); }
    /// Zeros come in from either end, and a negative count shifts the other way.
    friend constexpr Int128 operator<<(Int128 a, int32_t count) { return a.ShiftedLeft(count); }
    friend constexpr Int128 operator>>(Int128 a, int32_t count) { return a.ShiftedLeft(-int64_t{count}); }

    // Comparison.

    friend constexpr auto operator<=>(Int128, Int128) = default;
    static constexpr int32_t Compare(Int128 a, Int128 b) { return (a > b) - (a < b); }
    constexpr int32_t CompareTo(Int128 other) const { return Compare(*this, other); }
    constexpr bool Equals(Int128 other) const { return *this == other; }
    constexpr int32_t GetHashCode() const {
        return static_cast<int32_t>(Hi() ^ Hi() >> 32 ^ Lo() ^ Lo() >> 32);
    }

    /// With any number or a GUID; anything else throws std::invalid_argument.
    static int32_t Compare(Int128 a, const std::same_as<std::any> auto& b) { return Compare(a, FromAny(b)); }
    int32_t CompareTo(const std::same_as<std::any> auto& other) const { return Compare(*this, other); }

    // Conversion.

    /// Narrowing reads the low half and leaves the rest of the high half aside: a 64-bit pattern needs the
    /// high half clear, another unsigned type a value that is not negative and a low half that fits, and a
    /// signed type the low half of the magnitude within the type's range, negated for a negative value.
    /// The exception is a 64-bit signed result, whose magnitude must stay below 2^63 either way.
    template <std::integral Int>
    explicit operator Int() const {
        using Target = Portable<Int>;
        using Limits = std::numeric_limits<Target>;
        if constexpr (std::same_as<Target, uint64_t>) {
            if (Hi() != 0)
                ThrowOverflow();
            return static_cast<Int>(Lo());
        } else if constexpr (std::is_unsigned_v<Target>) {
            if (m_value < 0 || Lo() > Limits::max())
                ThrowOverflow();
            return static_cast<Int>(Lo());
        } else {
            const bool negative = m_value < 0;
            const uint64_t low = (negative ? -*this : *this).Lo();
            // How far the magnitude may go: one more on the negative side, except for 64 bits.
            constexpr uint64_t kLimit = uint64_t{1} << Limits::digits;
            if (low > kLimit || (low == kLimit && (!negative || Limits::digits == 63)))
                ThrowOverflow();
            return static_cast<Int>(negative ? uint64_t{0} - low : low);
        }
    }
    constexpr explicit operator bool() const { return m_value != 0; }
    constexpr explicit operator float() const { return static_cast<float>(m_value); }
    constexpr explicit operator double() const { return static_cast<double>(m_value); }
    Decimal ToDecimal() const;
    ByteForm ToByteArray() const;
    /// Least significant word first.
    std::array<uint32_t, 4> ToUIn32Array() const;
    /// The high half first.
    constexpr std::array<uint64_t, 2> ToUIn64Array() const { return {Hi(), Lo()}; }
    /// To any number, std::string, ByteForm or vector of bytes; another type throws std::bad_cast.
    std::any ToType(const std::type_info& type) const;

    // Text.

    /// No format, "D" or "G" give decimal; "X" or "x" with an optional digit count give hexadecimal. Any
    /// other throws std::invalid_argument.
    std::string ToString(std::string_view format = {}, std::string_view negativeSign = "-") const;
    /// The bit pattern, padded with zeros to `min` digits.
    std::string ToHexaString(bool caps, int32_t min) const;
    /// Digits only, without sign or blanks; hexadecimal after "x" or "0x". Too many decimal digits wrap,
    /// and more than 32 hexadecimal ones throw.
    static std::optional<Int128> TryParse(std::string_view text, NumberStyle style = NumberStyle::Integer);
    /// Throws std::invalid_argument where TryParse gives nothing.
    static Int128 Parse(std::string_view text, NumberStyle style = NumberStyle::Integer);

    /// The value of any number or a GUID; nothing for another type.
    static std::optional<Int128> TryFromAny(const std::any& value);

private:
    using Signed = __int128;
    using Unsigned = unsigned __int128;

    static constexpr Int128 FromBits(Unsigned bits) {
        return {static_cast<uint64_t>(bits >> 64), static_cast<uint64_t>(bits)};
    }
    static Int128 FromAny(const std::any& value);
    [[noreturn]] static void ThrowOverflow();

    constexpr Unsigned Bits() const { return static_cast<Unsigned>(m_value); }
    constexpr uint64_t Hi() const { return static_cast<uint64_t>(Bits() >> 64); }
    constexpr uint64_t Lo() const { return static_cast<uint64_t>(Bits()); }
    constexpr Int128 ShiftedLeft(int64_t count) const {
        if (count <= -128 || count >= 128)
            return {};
        return FromBits(count < 0 ? Bits() >> -count : Bits() << count);
    }

    Signed m_value = 0;
};

inline constexpr Int128 Int128::Zero = GetZero();
inline constexpr Int128 Int128::MaxValue = GetMaxValue();
inline constexpr Int128 Int128::MinValue = GetMinValue();

}  // namespace Zorlo
