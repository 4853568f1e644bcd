/*
 * Comparison for the values that hold their data outright, with the checked conversion and
 * division of numbers. The template bodies live here, so each instance needs an explicit
 * instantiation below to match its extern declaration in the header.
 */
#include "script/values/XDScalars.h"

#include "framework/core/log/XLog.h"
#include "script/values/LRObj.h"

namespace Zorlo {

template <class Self, class T, XDataType Kind>
bool XDScalar<Self, T, Kind>::IsSame(const ObjectRef& rightVal) const {
    const T* const bare = Unbox<T>(rightVal.get());
    return bare ? *bare == m_value : rightVal && Equals(*rightVal);
}

template <class Self, class T, XDataType Kind>
bool XDScalar<Self, T, Kind>::Equals(const ScriptReferent& other) const {
    // The cast relies on the class test before it. The kind is not compared: a default-made
    // XDNumber equals XDNumber(0).
    return typeid(other) == typeid(Self) && static_cast<const XDScalar&>(other).m_value == m_value;
}

template <class Self, class T, XDataType Kind>
ObjectRef XDScalar<Self, T, Kind>::GetObject() const {
    XLog::LogError("it should be override in XDObject");
    return nullptr;
}

template class XDScalar<XDBool, bool, XDataType::XDBool>;
template class XDScalar<XDNumber, double, XDataType::XDNumber>;
template class XDScalar<XDVector3, XVector3, XDataType::XDVector3>;

// Testing the kind before GetDouble keeps that getter from logging a second complaint.
XDNumber::XDNumber(const LRObj& value) : XDScalar(value.IsNumber() ? value.GetDouble() : 0) {
    if (!value.IsNumber())
        XLog::LogError("invalid type convert");
}

XDNumber XDNumber::Div(const XDNumber& right) const {
    // Tested after narrowing to float, so a divisor such as 1e-50 counts as zero.
    if (right.GetFloat() == 0) {
        XLog::LogError("XData Div Error, rightNumber is 0 !");
        return XDNumber(0);
    }
    return Rounded(GetFloat() / right.GetFloat());
}

}  // namespace Zorlo
