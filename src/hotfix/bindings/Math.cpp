#include <stdexcept>

#include "hotfix/bind/Box.h"
#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bindings/Bindings.h"
#include "math/Fix64.h"
#include "math/Int128.h"
#include "math/Int128Converter.h"
#include "math/MathX.h"

namespace Zorlo::Bindings {

namespace {

struct MathXFacade {};

// The battle's number reaches scripts as whole numbers in and out, and as a difference.
Fix64 NewFix64(int32_t whole) { return Fix64(whole); }
Fix64 SubtractFix64(Fix64 x, Fix64 y) { return x - y; }

/// `Random()`, `Random(min, max)` with whole numbers, or with real ones: the kind of both bounds decides.
int Random(lua_State* L) {
    if (lua_gettop(L) == 0) {
        lua_pushnumber(L, static_cast<lua_Number>(MathX::Random()));
        return 1;
    }
    if (lua_isinteger(L, 1) && lua_isinteger(L, 2)) {
        lua_pushinteger(L, MathX::Random(HotBind::Get<int32_t>(L, 1), HotBind::Get<int32_t>(L, 2)));
        return 1;
    }
    lua_pushnumber(
        L, static_cast<lua_Number>(MathX::Random(HotBind::Get<float>(L, 1), HotBind::Get<float>(L, 2))));
    return 1;
}

/// As a copy of its own: a value pushed by reference would be borrowed.
void PushInt128(lua_State* L, Int128 value) { HotBind::Stack<Int128>::Push(L, value); }

/// The Int128 at `index`, if that is one.
std::optional<Int128> Int128At(lua_State* L, int index) {
    const HotBind::Box* box = HotBind::BoxAt(L, index);
    void* object = box ? box->Resolve() : nullptr;
    if (!object || !box->cls->CastTo(object, HotBind::ClassInfo::Of<Int128>()))
        return std::nullopt;
    return HotBind::Get<Int128>(L, index);
}

/// `New()` is zero; `New(hi, lo)` the two halves as 64-bit patterns; `New(sign, words)` up to four 32-bit
/// words of the magnitude, least significant first; `New(n)` a whole or real number or a boolean;
/// `New(bytes)` the 16-byte little-endian form.
int NewInt128(lua_State* L) {
    const int count = lua_gettop(L);
    if (count == 0) {
        PushInt128(L, Int128());
    } else if (count >= 2 && lua_type(L, 2) != LUA_TNUMBER) {
        const auto sign = HotBind::Get<int32_t>(L, 1);
        if (lua_isnil(L, 2))
            HotBind::ArgumentError(L, 2, "ints: a list of words expected, got nil");
        const std::vector<uint32_t> words = HotBind::ListAt<uint32_t>(L, 2);
        PushInt128(L, Int128(sign, words));
    } else if (count >= 2) {
        PushInt128(L, Int128(static_cast<uint64_t>(HotBind::Get<int64_t>(L, 1)),
                             static_cast<uint64_t>(HotBind::Get<int64_t>(L, 2))));
    } else if (lua_isinteger(L, 1)) {
        PushInt128(L, Int128(HotBind::Get<int64_t>(L, 1)));
    } else if (lua_type(L, 1) == LUA_TNUMBER) {
        PushInt128(L, Int128(HotBind::Get<double>(L, 1)));
    } else if (lua_type(L, 1) == LUA_TBOOLEAN) {
        PushInt128(L, Int128(static_cast<bool>(lua_toboolean(L, 1))));
    } else if (lua_type(L, 1) == LUA_TSTRING) {
        const std::string_view bytes = HotBind::Get<std::string_view>(L, 1);
        PushInt128(L, Int128(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())));
    } else {
        HotBind::ArgError(L, 1, "integer, number, boolean or 16-byte string");
    }
    return 1;
}

/// The other side of a comparison: an Int128, or a number or boolean as the constructors read them. Any
/// other value, a string of bytes among them, is refused.
Int128 ComparedAt(lua_State* L, int index) {
    if (std::optional<Int128> value = Int128At(L, index))
        return *value;
    switch (lua_type(L, index)) {
        case LUA_TBOOLEAN: return Int128(static_cast<bool>(lua_toboolean(L, index)));
        case LUA_TNUMBER:
            return lua_isinteger(L, index) ? Int128(HotBind::Get<int64_t>(L, index))
                                           : Int128(HotBind::Get<double>(L, index));
        default:
            HotBind::ArgumentError(
                L, index,
                std::string("an Int128, number or boolean expected, got ") + luaL_typename(L, index));
    }
}
/// `Compare(a, b)` and `a:CompareTo(b)`, b an Int128, a number or a boolean.
int Compare(lua_State* L) {
    const auto a = HotBind::Get<Int128>(L, 1);
    lua_pushinteger(L, Int128::Compare(a, ComparedAt(L, 2)));
    return 1;
}
int CompareTo(lua_State* L) { return Compare(L); }
/// Only another Int128 can be equal; any other value is not.
int Equals(lua_State* L) {
    const auto a = HotBind::Get<Int128>(L, 1);
    const std::optional<Int128> b = Int128At(L, 2);
    lua_pushboolean(L, b && a.Equals(*b));
    return 1;
}

Int128 Zero() { return Int128::Zero; }
Int128 MaxValue() { return Int128::MaxValue; }
Int128 MinValue() { return Int128::MinValue; }
Int128 ShiftLeft(Int128 a, int32_t count) { return a << count; }
Int128 ShiftRight(Int128 a, int32_t count) { return a >> count; }
Int128 BitwiseOr(Int128 a, Int128 b) { return a | b; }
Int128 BitwiseAnd(Int128 a, Int128 b) { return a & b; }
Int128 Plus(Int128 a) { return +a; }

/// The quotient and the remainder.
int DivRem(lua_State* L) {
    Int128 remainder;
    const Int128 quotient = Int128::DivRem(HotBind::Get<Int128>(L, 1), HotBind::Get<Int128>(L, 2), remainder);
    PushInt128(L, quotient);
    PushInt128(L, remainder);
    return 2;
}

/// The format is optional: none gives the decimal text.
int ToString(lua_State* L) {
    const Int128 value = HotBind::Get<Int128>(L, 1);
    const std::string format = lua_isnoneornil(L, 2) ? std::string() : HotBind::Get<std::string>(L, 2);
    HotBind::Push(L, value.ToString(format));
    return 1;
}
std::string ToHexaString(const Int128& value, bool caps, int32_t min) {
    return value.ToHexaString(caps, min);
}

Int128::NumberStyle StyleAt(lua_State* L, int index) {
    return lua_isnoneornil(L, index) || !HotBind::Get<bool>(L, index) ? Int128::NumberStyle::Integer
                                                                      : Int128::NumberStyle::HexNumber;
}
/// `Parse(text, hex)`: `hex` true reads hexadecimal digits without a prefix.
int Parse(lua_State* L) {
    const std::string_view text = HotBind::Get<std::string_view>(L, 1);
    PushInt128(L, Int128::Parse(text, StyleAt(L, 2)));
    return 1;
}
/// Whether the text reads, and the value (nil when it does not).
int TryParse(lua_State* L) {
    const std::string_view text = HotBind::Get<std::string_view>(L, 1);
    const std::optional<Int128> value = Int128::TryParse(text, StyleAt(L, 2));
    lua_pushboolean(L, value.has_value());
    if (value)
        PushInt128(L, *value);
    else
        lua_pushnil(L);
    return 2;
}

std::string ToByteArray(const Int128& value) {
    const Int128::ByteForm bytes = value.ToByteArray();
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
int ToUIn32Array(lua_State* L) {
    const std::array<uint32_t, 4> words = HotBind::Get<Int128>(L, 1).ToUIn32Array();
    lua_createtable(L, 4, 0);
    for (int i = 0; i < 4; ++i) {
        lua_pushinteger(L, words[static_cast<size_t>(i)]);
        lua_rawseti(L, -2, i + 1);
    }
    return 1;
}
/// Two 64-bit patterns, the high half first.
int ToUIn64Array(lua_State* L) {
    const std::array<uint64_t, 2> halves = HotBind::Get<Int128>(L, 1).ToUIn64Array();
    lua_createtable(L, 2, 0);
    for (int i = 0; i < 2; ++i) {
        lua_pushinteger(L, static_cast<lua_Integer>(halves[static_cast<size_t>(i)]));
        lua_rawseti(L, -2, i + 1);
    }
    return 1;
}
/// The value as a 64-bit whole number; one that does not fit is an error.
int64_t ToInt64(const Int128& value) { return static_cast<int64_t>(value); }
double ToDouble(const Int128& value) { return static_cast<double>(value); }
bool ToBoolean(const Int128& value) { return static_cast<bool>(value); }
/// The narrower whole numbers; a value that does not fit is an error.
template <class Int>
Int To(const Int128& value) {
    return static_cast<Int>(value);
}
/// As a 64-bit pattern: from 2^63 up it reads as a negative number.
int64_t ToUInt64(const Int128& value) { return static_cast<int64_t>(static_cast<uint64_t>(value)); }
float ToSingle(const Int128& value) { return static_cast<float>(value); }

Int128 ConvertFrom(std::any value) { return Int128Converter::ConvertFrom(value); }

}  // namespace

void BindMath(lua_State* L) {
    using HotBind::ClassBinder;
    ClassBinder<Fix64>(L, "Fix64")
        .ByCopy()
        .Static<&NewFix64>("New")
        .Method<&Fix64::ToInt>("ToInt")
        .Static<&SubtractFix64>("Subtract");
    ClassBinder<MathXFacade>(L, "MathX").Raw("Random", &Random);
    ClassBinder<Int128>(L, "Int128")
        .ByCopy()
        .Raw("New", &NewInt128)
        .StaticProperty<&Zero>("Zero")
        .StaticProperty<&MaxValue>("MaxValue")
        .StaticProperty<&MinValue>("MinValue")
        .Static<&Zero>("GetZero")
        .Static<&MaxValue>("GetMaxValue")
        .Static<&MinValue>("GetMinValue")
        .Static<&Int128::Add>("Add")
        .Static<&Int128::Subtract>("Subtract")
        .Static<&Int128::Multiply>("Multiply")
        .Static<&Int128::Divide>("Divide")
        .Static<&Int128::Remainder>("Remainder")
        .Raw("DivRem", &DivRem)
        .Static<&Int128::Negate>("Negate")
        .Static<&Plus>("Plus")
        .Static<&Int128::Abs>("Abs")
        .Method<&Int128::ToAbs>("ToAbs")
        .Method<&Int128::Sign>("Sign")
        .Static<&ShiftLeft>("ShiftLeft")
        .Static<&ShiftRight>("ShiftRight")
        .Static<&BitwiseOr>("BitwiseOr")
        .Static<&BitwiseAnd>("BitwiseAnd")
        .Raw("Compare", &Compare)
        .Raw("CompareTo", &CompareTo)
        .Raw("Equals", &Equals)
        .Method<&Int128::GetHashCode>("GetHashCode")
        .Raw("ToString", &ToString)
        .Static<&ToHexaString>("ToHexaString")
        .Raw("Parse", &Parse)
        .Raw("TryParse", &TryParse)
        .Static<&ToByteArray>("ToByteArray")
        .Raw("ToUIn32Array", &ToUIn32Array)
        .Raw("ToUIn64Array", &ToUIn64Array)
        .Static<&ToInt64>("ToInt64")
        .Static<&ToDouble>("ToDouble")
        .Static<&ToBoolean>("ToBoolean")
        .Static<&To<int32_t>>("ToInt32")
        .Static<&To<uint32_t>>("ToUInt32")
        .Static<&To<int16_t>>("ToInt16")
        .Static<&To<uint16_t>>("ToUInt16")
        .Static<&To<int8_t>>("ToSByte")
        .Static<&To<uint8_t>>("ToByte")
        .Static<&To<char16_t>>("ToChar")
        .Static<&ToUInt64>("ToUInt64")
        .Static<&ToSingle>("ToSingle");
    ClassBinder<Int128Converter>(L, "Int128Converter")
        .Static<&ConvertFrom>("ConvertFrom")
        .Static<&Int128Converter::ConvertTo>("ConvertTo");
}

}  // namespace Zorlo::Bindings
