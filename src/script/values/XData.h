/// The base of the value objects. It carries nothing, so each getter logs and answers its default.
#pragma once

#include "framework/core/pools/XRelease.h"
#include "script/values/IXData.h"

namespace Zorlo {

class XData : public IXData, public XRelease {
public:
    explicit XData(XDataType dataType = XDataType::Undefined) : m_dataType(dataType) {}

    /// The kind's name.
    std::string ToString() const override;

    XDataType GetDataType() const override { return m_dataType; }
    bool IsUndefined() const override { return m_dataType == XDataType::Undefined; }
    bool IsNull() const override;
    bool IsNumber() const override { return false; }
    bool IsSame(const IXData& right) const override;
    bool IsSame(const ObjectRef& rightVal) const override;

    bool GetBool() const override;
    int32_t GetInt() const override;
    uint32_t GetUInt() const override;
    int64_t GetLong() const override;
    float GetFloat() const override;
    double GetDouble() const override;
    std::optional<std::string> GetString() const override { return ToString(); }
    XVector3 GetVector3() const override;
    std::shared_ptr<XTableBase> GetTable() const override;
    ObjectRef GetObject() const override;

    /// By the getter of its kind. A vector gets a new identity, and a selector becomes a plain object.
    LRObj ToLRObj() const override;

protected:
    void ReadValue(const std::type_info& type, const Converter& convert) override;

    XDataType m_dataType;
};

}  // namespace Zorlo
