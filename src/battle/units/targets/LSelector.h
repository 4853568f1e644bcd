/// An ordered selection of units, as scripts pass their targets around. It is a view of a table, which it may
/// share with a script. A selector without a table is null, which an empty one is not.
#pragma once

#include "battle/units/objects/LFightObject.h"
#include "script/values/XData.h"
#include "script/values/XTable.h"

namespace Zorlo {

class LSelector final : public XData {
public:
    using Table = XTable<LFightObject>;

    /// Null gives a selector without a table.
    explicit LSelector(LFightObject* unit);
    /// Shares the table.
    explicit LSelector(std::shared_ptr<Table> table);
    /// Takes the elements that are units.
    explicit LSelector(XTableEnumerator elements);

    /// From a selector, a unit, a table or anything else that can be walked; null stays null. Throws
    /// NotImplementedError for the rest.
    static std::shared_ptr<LSelector> Convert(const ObjectRef& obj);
    /// From an XDObject or an XDTable, which has to hold a table.
    static std::shared_ptr<LSelector> FromValue(const IXData* value);

    /// Null if there is none.
    std::shared_ptr<LFightObject> first() const;
    const std::shared_ptr<Table>& table() const { return m_table; }
    /// Null outside the table. Throws NullError without one.
    std::shared_ptr<LFightObject> GetItem(int32_t index) const;

    /// Whether `obj`, a unit, a selector or a table, is the same units in the same order.
    static bool Compare(const LSelector& left, const ScriptReferent* obj);
    bool Equals(const ScriptReferent& other) const override { return Compare(*this, &other); }
    bool operator==(const LSelector& right) const { return Equals(right); }
    /// Alike for equal selectors; 0 for an empty one.
    size_t GetHashCode() const;

    std::string ToString() const override { return "LSelector"; }
    bool IsNull() const override { return !m_table; }
    /// Stricter than Equals: a selector is the same only as its own table, or as another null if it is null.
    bool IsSame(const IXData& right) const override;
    bool IsSame(const ObjectRef& rightVal) const override;
    /// Itself.
    ObjectRef GetObject() const override;

    /// It stands in for a table or for its first unit. Throws NotImplementedError for other types.
    ObjectRef ToType(const TargetType& type) override;
    bool IsEnumerable() const override { return true; }
    XTableEnumerator GetEnumerator() override;

private:
    void ReadValue(const std::type_info& type, const Converter& convert) override;

    std::shared_ptr<Table> m_table;
};

}  // namespace Zorlo
