/*
 * Comparison, conversion and reset for the values that hold a shared pointer to their data. Each
 * ReadValue is handed its conversion as a callback and runs it through TryConvert, which turns an
 * exception into a message to log. IsUndefined goes by the kind and IsNull by the data, so the two
 * can differ: an XDObject built from a null pointer is null, yet not Undefined.
 */
#include "script/values/XDReferences.h"

#include <fmt/core.h>

#include "framework/core/log/XLog.h"
#include "script/values/LRObj.h"
#include "script/values/XTableBase.h"

namespace Zorlo {

namespace {

constexpr std::string_view kUndefinedRead = "XData try to GetValue,but value is undefined";

/// The failure's message, if there was one. A null object is left unread.
std::optional<std::string> TryConvert(const ObjectRef& held, const auto& convert) {
    try {
        // Skipping null gives the same answer as a successful conversion, so a null object logs
        // nothing.
        if (held)
            convert(held);
        return std::nullopt;
    } catch (const std::exception& error) {
        return error.what();
    }
}

}  // namespace

// The checks read m_value because `value` has already been moved from.
XDObject::XDObject(ObjectRef value) : XData(XDataType::XDObject), m_value(std::move(value)) {
    if (Unbox<std::string>(m_value.get()))
        XLog::LogError("it should use XDString type");
    else if (Unbox<double>(m_value.get()))
        XLog::LogError("it should use XDNumber type");
    else if (As<XTableBase>(m_value.get()))
        XLog::LogError("it should use XDTable type");
}

void XDObject::Release() {
    m_value = nullptr;
    XData::Release();
}

bool XDObject::IsSame(const IXData& right) const {
    // Two nulls match whatever their kinds: an empty XDObject is the same as an XDString holding
    // "".
    if (IsNull() || right.IsNull())
        return IsNull() && right.IsNull();
    if (right.GetDataType() != m_dataType)
        return false;
    const ObjectRef rightObject = right.GetObject();
    const ScriptReferent& mine = *m_value;
    const ScriptReferent* const theirs = rightObject.get();
    // Equals decides only between objects of one dynamic class. rightObject keeps the other one
    // alive meanwhile.
    return theirs && typeid(mine) == typeid(*theirs) && mine.Equals(*theirs);
}

// A wrapper is compared by what it holds, anything else by identity.
bool XDObject::IsSame(const ObjectRef& rightVal) const {
    const XDObject* const wrapper = As<XDObject>(rightVal.get());
    return wrapper ? IsSame(*wrapper) : rightVal == m_value;
}

ObjectRef XDObject::GetObject() const {
    if (IsUndefined())
        XLog::LogError("XData try to GetObject,but value is undefined");
    return m_value;
}

void XDObject::ReadValue(const std::type_info&, const Converter& convert) {
    if (IsUndefined())
        XLog::LogError(kUndefinedRead);
    else if (const auto failure = TryConvert(m_value, convert))
        XLog::LogError("XData change type error," + *failure + " obj:" + ToString());
}

void XDString::Init(StringRef value) {
    // The kind is set even for a null text, which then counts as null but not as Undefined.
    m_dataType = XDataType::XDString;
    m_value = std::move(value);
}

void XDString::Renew() {
    m_value = nullptr;
    XData::Renew();
}

bool XDString::IsSame(const IXData& right) const {
    // The class is tested first because other values answer GetString too: a number gives its
    // printed form, and must not equal that text.
    return typeid(right) == typeid(XDString) && right.GetString() == GetString();
}

bool XDString::IsSame(const ObjectRef& rightVal) const {
    return m_value && rightVal && m_value->Equals(*rightVal);
}

// Hands over the box itself, where the base would copy the text through GetString. An Undefined
// value goes to the base for its error log.
LRObj XDString::ToLRObj() const { return IsUndefined() ? XData::ToLRObj() : LRObj(m_value); }

void XDString::ReadValue(const std::type_info&, const Converter& convert) {
    if (IsUndefined())
        XLog::LogError("XDString try to GetValue,but value is undefined");
    else if (const auto failure = TryConvert(m_value, convert))
        XLog::LogError("XDString change type error," + *failure);
}

void XDTable::Release() {
    m_value = nullptr;
    XData::Release();
}

XTableEnumerator XDTable::GetEnumerator() { return XTableEnumerator(m_value); }

bool XDTable::IsSame(const IXData& right) const {
    if (IsNull() || right.IsNull())
        return IsNull() && right.IsNull();
    // Identity decides: two tables with equal elements are still different.
    return typeid(right) == typeid(XDTable) && right.GetTable() == m_value;
}

// A null argument never matches, not even when this value holds no table.
bool XDTable::IsSame(const ObjectRef& rightVal) const { return rightVal && rightVal == m_value; }

ObjectRef XDTable::GetObject() const {
    if (IsUndefined())
        XLog::LogError("XDTable try to GetObject,but value is undefined");
    return m_value;
}

void XDTable::ReadValue(const std::type_info& type, const Converter& convert) {
    if (IsUndefined()) {
        XLog::LogError(kUndefinedRead);
    } else if (const auto failure = TryConvert(m_value, convert)) {
        // A failure means that the callback ran, and it runs only on a held table, so m_value is
        // not null here.
        const XTableBase& table = *m_value;
        XLog::LogError(fmt::format("XData change type error,{} => {} message:\n{}", TypeName(typeid(table)),
                                   TypeName(type), *failure));
    }
}

}  // namespace Zorlo
