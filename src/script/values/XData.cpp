/*
 * Fallbacks for the value objects: a getter that the child class does not override logs and
 * answers a default, so the caller carries on. ToLRObj works the other way round and picks the
 * virtual getter by m_dataType. The kind must therefore match the class, or the chosen getter is
 * one of these fallbacks.
 */
#include "script/values/XData.h"

#include "framework/core/log/XLog.h"
#include "script/values/LRObj.h"

namespace Zorlo {

namespace {

template <class T>
T Refuse(std::string_view message, T fallback = {}) {
    XLog::LogError(message);
    return fallback;
}

constexpr std::string_view kNotANumber = "it should be override in XDNumber";

}  // namespace

// GetString answers this too unless overridden.
std::string XData::ToString() const { return EnumName(m_dataType); }

bool XData::IsNull() const { return Refuse<bool>("XData.IsNull() it should be override in child class"); }

bool XData::IsSame(const IXData&) const {
    return Refuse<bool>("XData.IsSame() it should be override in child class");
}

bool XData::IsSame(const ObjectRef&) const {
    return Refuse<bool>("XData.IsSame(rightVal) it should be override in child class");
}

bool XData::GetBool() const { return Refuse<bool>("it should be override in XDBool"); }
int32_t XData::GetInt() const { return Refuse<int32_t>(kNotANumber); }
uint32_t XData::GetUInt() const { return Refuse<uint32_t>(kNotANumber); }
int64_t XData::GetLong() const { return Refuse<int64_t>(kNotANumber); }
float XData::GetFloat() const { return Refuse<float>(kNotANumber); }
double XData::GetDouble() const { return Refuse<double>(kNotANumber); }

XVector3 XData::GetVector3() const {
    // The fallback here is the undefined vector, whereas TaggedValue answers the zero vector.
    return Refuse("it should be override in XDVector3", XVector3::undefined);
}

std::shared_ptr<XTableBase> XData::GetTable() const {
    // A nullptr_t result converts to the null shared_ptr that is returned.
    return Refuse<std::nullptr_t>("it should be override in XDTable");
}

ObjectRef XData::GetObject() const {
    return Refuse<std::nullptr_t>("XData.GetObject() it should be override in XDObject");
}

LRObj XData::ToLRObj() const {
    switch (m_dataType) {
        case XDataType::XDBool: return GetBool();
        case XDataType::XDNumber: return GetDouble();
        case XDataType::XDVector3: return GetVector3();
        case XDataType::XDString: return GetString();
        case XDataType::XDObject:
        case XDataType::XDSelector: return GetObject();
        case XDataType::XDTable: return GetTable();
        // Undefined values end here and become a default LRObj.
        default: return Refuse<LRObj>("LRObj.PareFrom " + ToString() + " error");
    }
}

// The converter is never called, since there is no data to give it.
void XData::ReadValue(const std::type_info& type, const Converter&) {
    XLog::LogError("it should be override in child class ,GetValue<T>() " + TypeName(type));
}

}  // namespace Zorlo
