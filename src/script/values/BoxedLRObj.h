/// An LRObj behind the IXData interface: what a script's table holds of the values that the script put in.
#pragma once

#include "script/values/IXData.h"
#include "script/values/LRObj.h"

namespace Zorlo {

// Forwards the getters and comparisons of IXData to the one LRObj that it holds, so a value
// answers the same inside a table as outside it.
class BoxedLRObj final : public IXData {
public:
    explicit BoxedLRObj(LRObj value) : m_value(std::move(value)) {}
    ~BoxedLRObj() override;

    /// A table is only named, since it may hold itself.
    std::string ToString() const override;

    XDataType GetDataType() const override { return m_value.GetDataType(); }
    bool IsUndefined() const override { return m_value.IsUndefined(); }
    bool IsNull() const override { return m_value.IsNull(); }
    bool IsNumber() const override { return m_value.IsNumber(); }
    // The other side is turned into an LRObj first, so its class does not matter.
    bool IsSame(const IXData& right) const override { return m_value.IsSame(right.ToLRObj()); }
    bool IsSame(const ObjectRef& rightVal) const override { return m_value.IsSame(rightVal); }

    bool GetBool() const override { return m_value.GetBool(); }
    int32_t GetInt() const override { return m_value.GetInt(); }
    uint32_t GetUInt() const override { return m_value.GetUInt(); }
    int64_t GetLong() const override { return m_value.GetLong(); }
    float GetFloat() const override { return m_value.GetFloat(); }
    double GetDouble() const override { return m_value.GetDouble(); }
    std::optional<std::string> GetString() const override { return m_value.GetString(); }
    XVector3 GetVector3() const override { return m_value.GetVector3(); }
    std::shared_ptr<XTableBase> GetTable() const override { return m_value.GetTable(); }
    ObjectRef GetObject() const override { return m_value.GetObject(); }

    // A copy, but an object inside it is shared with this box, not cloned.
    LRObj ToLRObj() const override { return m_value; }

private:
    // The type is ignored, as `convert` does the checking. Requests for a bool or a number do not
    // get here: GetValue answers them through GetBool and GetDouble.
    void ReadValue(const std::type_info&, const Converter& convert) override { convert(GetObject()); }

    // Must not be made const: the destructor moves the object out of it.
    LRObj m_value;
};

}  // namespace Zorlo
