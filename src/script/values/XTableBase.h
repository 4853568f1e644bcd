/// A script table, whatever its elements are. Every value that holds it sees the same list.
#pragma once

#include <cstdint>

#include "script/values/ScriptReferent.h"

namespace Zorlo {

class LSelector;

class XTableBase : public ScriptReferent {
public:
    virtual int32_t GetSize() const = 0;

    /// Null outside the table. A vector comes in a new box each time.
    virtual ObjectRef GetItem(int32_t index) const = 0;
    ObjectRef GetItem(double index) const;
    template <class Selector = LSelector>
    std::shared_ptr<Selector> ItemToSelector(double index) const {
        return Selector::Convert(GetItem(index));
    }

    /// Throws CastError unless `data` is an element, or becomes one when wrapped as a value object.
    virtual void Add(const ObjectRef& data) = 0;
    /// Throws std::out_of_range.
    virtual void RemoveAt(int32_t index) = 0;
    virtual void Clear() = 0;
    void CutLinks() override { Clear(); }

    std::string ToString() const override;
    /// A table stands in for its first element, for a selector, or for a table of value objects.
    ObjectRef ToType(const TargetType& type) override;
    bool IsEnumerable() const override { return true; }
    XTableEnumerator GetEnumerator() override;

protected:
    void MarkChanged() { ++m_version; }
    virtual ObjectRef FirstAsObject() const = 0;

    void RequireRemovable(int32_t index) const;
    [[noreturn]] static void ThrowNullElement();

private:
    friend class XTableEnumerator;

    ObjectRef ToDataTable() const;

    uint32_t m_version = 0;
};

/// A walk over a table, which it keeps alive:
///
///     for (XTableEnumerator items = table->GetEnumerator(); items.MoveNext();)
///         Use(items.Current());
class XTableEnumerator {
public:
    /// A null table has nothing to walk.
    explicit XTableEnumerator(std::shared_ptr<const XTableBase> table = nullptr);

    /// Throws std::logic_error once the table has changed: a loop that appends would never end.
    bool MoveNext();
    const ObjectRef& Current() const { return m_current; }

private:
    std::shared_ptr<const XTableBase> m_table;
    uint32_t m_version;
    int32_t m_next = 0;
    ObjectRef m_current;
};

}  // namespace Zorlo
