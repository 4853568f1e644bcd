/*
 * What a table can do without knowing its element type: print itself, stand in for another type
 * and be walked, all through GetSize and GetItem. MarkChanged raises m_version; an enumerator
 * copies that number when it is made and compares it at each step.
 */
#include "script/values/XTableBase.h"

#include <fmt/core.h>

#include "engine/base/Errors.h"
#include "math/SaturatingCast.h"
#include "script/values/IXData.h"
#include "script/values/XTable.h"

namespace Zorlo {

// The fraction is cut off, so 2.7 reads item 2. A huge index saturates and gives null.
ObjectRef XTableBase::GetItem(double index) const { return GetItem(SaturatingCast<int32_t>(index)); }

std::string XTableBase::ToString() const {
    std::string items;
    for (int32_t index = 0; index < GetSize(); ++index)
        items += " " + TextOf(GetItem(index).get());
    return fmt::format("XTable size:{0}, {1}", GetSize(), items);
}

ObjectRef XTableBase::ToType(const TargetType& type) {
    using enum TargetType::Family;
    // A request that the table already meets returns the table itself, so its identity is kept.
    if (type.info == typeid(*this) || type.info == typeid(XTableBase) || type.info == typeid(ScriptReferent))
        return shared_from_this();
    switch (type.family) {
        case Selector: return type.wrap(shared_from_this());
        case ObjectTable: return shared_from_this();
        case DataTable: return ToDataTable();
        case OtherTable:
            throw CastError("InvalidCast_CannotCast XTable ToValueType =>" + TypeName(type.info));
        default: return FirstAsObject();
    }
}

// The result is a separate list: later additions to either table do not show in the other.
ObjectRef XTableBase::ToDataTable() const {
    const auto table = ScriptPool::MakeInCurrent<XTable<IXData>>();
    table->GetAll().reserve(static_cast<size_t>(GetSize()));
    for (int32_t index = 0; index < GetSize(); ++index)
        table->AddValue(LStmtUtils::ConvertToIXData(GetItem(index)));
    return table;
}

XTableEnumerator XTableBase::GetEnumerator() { return XTableEnumerator(Shared(*this)); }

void XTableBase::RequireRemovable(int32_t index) const {
    if (index < 0 || index >= GetSize()) {
        throw std::out_of_range(
            fmt::format("XDTable RemoveAt error,index is out of range,index={},size={}", index, GetSize()));
    }
}

void XTableBase::ThrowNullElement() { throw NullError("XDTable SetValue eror,value is null"); }

// m_version is read through m_table, as `table` is moved from by then. This needs m_table to be
// declared first.
XTableEnumerator::XTableEnumerator(std::shared_ptr<const XTableBase> table)
    : m_table(std::move(table)), m_version(m_table ? m_table->m_version : 0) {}

bool XTableEnumerator::MoveNext() {
    if (!m_table)
        return false;
    // Checked before the end test, so appending during the last pass throws as well.
    if (m_table->m_version != m_version)
        throw std::logic_error("A table was changed while it was walked.");
    // At the end this fetches null, so Current() lets go of the last element. The size decides the
    // end, since a list may hold nulls.
    m_current = m_table->GetItem(m_next);
    if (m_next >= m_table->GetSize())
        return false;
    ++m_next;
    return true;
}

}  // namespace Zorlo
