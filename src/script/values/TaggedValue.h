/// What LRObj and LRV have in common: a kind and a double, the typed getters and the script's arithmetic.
/// Booleans and numbers live in the double. A getter of the wrong kind logs and answers a default.
#pragma once

#include <cstdint>
#include <functional>

#include "math/XVector3.h"
#include "script/values/Conversion.h"
#include "script/values/XDataType.h"
#include "script/values/XTableBase.h"

namespace Zorlo {

/// The complaints of one value class.
struct WrongKindTexts {
    std::string_view undefined, notBool, notNumber, notVector, notString, notTable;
};

namespace Detail {
[[gnu::cold]] void LogValueError(std::string_view message);
}

/// `Self` supplies kWrongKind, and Held(): the referent of a value whose kind has one.
template <class Self>
class TaggedValue {
public:
    XDataType GetDataType() const { return rvType; }
    bool IsUndefined() const { return rvType == XDataType::Undefined; }
    bool IsNumber() const { return rvType == XDataType::XDNumber; }
    /// Undefined, or referring to nothing.
    bool IsNull() const { return IsUndefined() || (!IsInline() && !self().Held()); }
    /// Whether it has no referent. Logs for Undefined.
    bool IsValueType() const {
        if (IsUndefined())
            Detail::LogValueError(Self::kWrongKind.undefined);
        return IsInline() || IsUndefined();
    }

    bool GetBool() const { return Expect(XDataType::XDBool, Self::kWrongKind.notBool) && value > 0; }
    double GetDouble() const { return Expect(XDataType::XDNumber, Self::kWrongKind.notNumber) ? value : 0; }
    float GetFloat() const { return static_cast<float>(GetDouble()); }
    /// These truncate and saturate, and NaN reads as 0.
    int32_t GetInt() const { return SaturatingCast<int32_t>(GetDouble()); }
    uint32_t GetUInt() const { return SaturatingCast<uint32_t>(GetDouble()); }
    int64_t GetLong() const { return SaturatingCast<int64_t>(GetDouble()); }

    std::optional<std::string> GetString() const {
        const std::string* const text = Unboxed<std::string>(XDataType::XDString, Self::kWrongKind.notString);
        return text ? std::optional(*text) : std::nullopt;
    }
    /// The text where its box keeps it, without a copy; it lives as long as the box.
    std::optional<std::string_view> GetStringView() const {
        const std::string* const text = Unboxed<std::string>(XDataType::XDString, Self::kWrongKind.notString);
        return text ? std::optional<std::string_view>(*text) : std::nullopt;
    }
    XVector3 GetVector3() const {
        const XVector3* const vector = Unboxed<XVector3>(XDataType::XDVector3, Self::kWrongKind.notVector);
        return vector ? *vector : XVector3::zero;
    }
    std::shared_ptr<XTableBase> GetTable() const {
        return Expect(XDataType::XDTable, Self::kWrongKind.notTable) ? As<XTableBase>(self().Held())
                                                                     : nullptr;
    }

    /// The referent, whatever the kind. A boolean or a number comes in a new box.
    ObjectRef GetObject() const {
        if (IsNumber())
            return Box(value);
        if (rvType == XDataType::XDBool)
            return Box(value > 0);
        return IsUndefined() ? nullptr : self().Held();
    }

    /// GetValue<LFightObject>(), GetValue<XTable<LFightObject>>() and so on. See ConvertTo for its errors.
    template <class T>
    ValueOf<T> GetValue() const {
        if constexpr (std::same_as<T, bool>)
            return GetBool();
        else if constexpr (std::floating_point<T>)
            return static_cast<T>(GetDouble());
        else if constexpr (std::integral<T>)
            return SaturatingCast<T>(GetDouble());
        else
            return ConvertTo<T>(GetObject());
    }

    /// Computed in double precision, rounded to 3 decimals, then to single precision: battle results depend
    /// on each step. Anything but two numbers, or a zero divisor, logs and gives 0.
    Self Add(const Self& right) const { return Combine(right, std::plus()); }
    Self Sub(const Self& right) const { return Combine(right, std::minus()); }
    Self Mul(const Self& right) const { return Combine(right, std::multiplies()); }
    Self Div(const Self& right) const {
        if (IsNumber() && right.IsNumber() && right.value == 0)
            return Refuse("divisor is zero");
        return Combine(right, std::divides());
    }

    XDataType rvType;
    double value;

protected:
    constexpr TaggedValue(XDataType kind, double payload) : rvType(kind), value(payload) {}

    bool IsInline() const { return rvType == XDataType::XDBool || rvType == XDataType::XDNumber; }

private:
    const Self& self() const { return static_cast<const Self&>(*this); }

    bool Expect(XDataType kind, std::string_view complaint) const {
        if (rvType != kind) [[unlikely]]
            Detail::LogValueError(complaint);
        return rvType == kind;
    }

    // The kind does not vouch for the box: a stale pool slot may hold anything.
    template <class T>
    const T* Unboxed(XDataType kind, std::string_view complaint) const {
        return Expect(kind, complaint) ? Unbox<T>(self().Held().get()) : nullptr;
    }

    Self Combine(const Self& right, auto operation) const {
        if (!IsNumber() || !right.IsNumber()) [[unlikely]]
            return Refuse("type is invalid,not both number");
        return Self::CreateNumberRO(static_cast<double>(MathX::FixMilli(operation(value, right.value))));
    }

    static Self Refuse(std::string_view complaint) {
        Detail::LogValueError(complaint);
        return Self::CreateNumberRO(0);
    }
};

}  // namespace Zorlo
