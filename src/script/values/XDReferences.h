/// The value objects that refer to their data: a text, a table or any other object. Their GetValue logs a
/// failed conversion and answers the default. A default-made one is of kind Undefined.
#pragma once

#include "script/values/XData.h"

namespace Zorlo {

class XDObject final : public XData {
public:
    XDObject() = default;
    /// Logs when the object has a value class of its own, and holds it all the same.
    explicit XDObject(ObjectRef value);

    std::string ToString() const override { return m_value ? m_value->ToString() : "null"; }
    void Release() override;

    bool IsNull() const override { return !m_value; }
    bool IsSame(const IXData& right) const override;
    bool IsSame(const ObjectRef& rightVal) const override;
    ObjectRef GetObject() const override;

private:
    void ReadValue(const std::type_info& type, const Converter& convert) override;

    ObjectRef m_value;
};

/// Compares by text, unlike a string in a script's condition.
class XDString final : public XData {
public:
    XDString() = default;
    explicit XDString(StringRef value) { Init(std::move(value)); }
    explicit XDString(std::string_view text) : XDString(Box(text)) {}
    void Init(StringRef value);

    std::string ToString() const override { return TextOf(m_value.get()); }
    void Renew() override;

    /// The empty text counts too.
    bool IsNull() const override { return !m_value || m_value->value.empty(); }
    bool IsSame(const IXData& right) const override;
    bool IsSame(const ObjectRef& rightVal) const override;
    std::optional<std::string> GetString() const override { return ConvertTo<std::string>(m_value); }
    /// Keeps the text's identity.
    LRObj ToLRObj() const override;

private:
    void ReadValue(const std::type_info& type, const Converter& convert) override;

    StringRef m_value;
};

class XDTable final : public XData {
public:
    XDTable() = default;
    explicit XDTable(std::shared_ptr<XTableBase> value)
        : XData(XDataType::XDTable), m_value(std::move(value)) {}

    void Release() override;
    bool IsEnumerable() const override { return true; }
    XTableEnumerator GetEnumerator() override;

    bool IsNull() const override { return !m_value; }
    bool IsSame(const IXData& right) const override;
    bool IsSame(const ObjectRef& rightVal) const override;
    std::shared_ptr<XTableBase> GetTable() const override { return m_value; }
    ObjectRef GetObject() const override;

private:
    void ReadValue(const std::type_info& type, const Converter& convert) override;

    std::shared_ptr<XTableBase> m_value;
};

}  // namespace Zorlo
