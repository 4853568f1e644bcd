/// The value objects that hold their data outright, and so compare by content. A default-made one is of kind
/// Undefined.
#pragma once

#include "script/values/XData.h"

namespace Zorlo {

template <class Self, class T, XDataType Kind>
class XDScalar : public XData {
public:
    XDScalar() = default;
    explicit XDScalar(T value) : XData(Kind), m_value(value) {}

    bool IsNull() const override { return false; }
    bool IsSame(const IXData& right) const override { return Equals(right); }
    /// A value object of this class, or the bare data in a box.
    bool IsSame(const ObjectRef& rightVal) const override;
    bool Equals(const ScriptReferent& other) const override;
    ObjectRef GetObject() const override;

protected:
    T m_value{};
};

class XDBool final : public XDScalar<XDBool, bool, XDataType::XDBool> {
public:
    using XDScalar::XDScalar;

    std::string ToString() const override { return IsUndefined() ? "undefined" : BoolText(m_value); }
    bool GetBool() const override { return m_value; }
};

class XDNumber final : public XDScalar<XDNumber, double, XDataType::XDNumber> {
public:
    XDNumber() = default;
    template <class Number>
    requires std::is_arithmetic_v<Number> || std::is_enum_v<Number>
    explicit XDNumber(Number value) : XDScalar(static_cast<double>(value)) {}
    /// Logs and gives 0 unless it is a number.
    explicit XDNumber(const LRObj& value);

    std::string ToString() const override { return NumberText::General(m_value); }
    bool IsNumber() const override { return true; }

    /// Unlike those of LRV and LRObj, these two nudge before they truncate: 2.99995 reads as 3.
    int32_t GetInt() const override { return MathX::FixToInt(m_value); }
    int64_t GetLong() const override { return MathX::FixToLong(m_value); }
    /// Rounds. Throws std::overflow_error when the result does not fit.
    uint32_t GetUInt() const override { return MathX::FixUInt(GetFloat()); }
    float GetFloat() const override { return static_cast<float>(m_value); }
    double GetDouble() const override { return m_value; }

    /// In single precision throughout, rounded to 3 decimals.
    XDNumber Add(const IXData& right) const { return Rounded(right.GetFloat() + GetFloat()); }
    XDNumber Sub(const XDNumber& right) const { return Rounded(GetFloat() - right.GetFloat()); }
    XDNumber Mul(const XDNumber& right) const { return Rounded(GetFloat() * right.GetFloat()); }
    XDNumber Div(const XDNumber& right) const;

private:
    static XDNumber Rounded(float result) { return XDNumber(MathX::FixMilli(result)); }
};

class XDVector3 final : public XDScalar<XDVector3, XVector3, XDataType::XDVector3> {
public:
    using XDScalar::XDScalar;

    std::string ToString() const override { return m_value.ToString(); }
    bool IsUndefined() const override { return false; }
    XVector3 GetVector3() const override { return m_value; }
};

extern template class XDScalar<XDBool, bool, XDataType::XDBool>;
extern template class XDScalar<XDNumber, double, XDataType::XDNumber>;
extern template class XDScalar<XDVector3, XVector3, XDataType::XDVector3>;

}  // namespace Zorlo
