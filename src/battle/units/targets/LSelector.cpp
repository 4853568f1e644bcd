/*
 * Wraps a table of units as a script value, so that scripts can use one unit, a list or nothing in
 * the same way. Convert and FromValue make selectors from other values, and ToType and ReadValue
 * turn them back into a table or a single unit. A selector whose table is null is a null selector,
 * which differs from one with an empty table.
 */
#include "battle/units/targets/LSelector.h"

#include <fmt/core.h>

#include "engine/base/Errors.h"
#include "framework/core/log/XLog.h"

namespace Zorlo {

namespace {

// Order counts: the same units in another order are not the same items.
bool HaveSameItems(const LSelector::Table& left, const XTableBase& right) {
    if (left.GetSize() != right.GetSize())
        return false;
    for (int32_t index = 0; index < left.GetSize(); ++index) {
        if (left.GetItem(index) != right.GetItem(index))
            return false;
    }
    return true;
}

[[noreturn]] void ThrowNoSelection(const ScriptReferent* source) {
    throw NotImplementedError("No selector can be made of '" + TextOf(source) + "'.");
}

}  // namespace

// A null unit gives a null selector, not a list holding one null.
LSelector::LSelector(LFightObject* unit)
    : LSelector(unit ? std::make_shared<Table>(Shared(unit)) : nullptr) {}

// The table is shared, not copied, so later changes to it show in the selector.
LSelector::LSelector(std::shared_ptr<Table> table)
    : XData(XDataType::XDSelector), m_table(std::move(table)) {}

// Elements that are not units are skipped. If none is left, the selector is empty but not null.
LSelector::LSelector(XTableEnumerator elements) : LSelector(std::make_shared<Table>()) {
    while (elements.MoveNext()) {
        if (std::shared_ptr<LFightObject> unit = As<LFightObject>(elements.Current()))
            m_table->AddValue(std::move(unit));
    }
}

// A selector comes back as it is, null gives null, and a table is shared. A unit becomes a list of
// one, and whatever else can be enumerated is copied into a new table.
std::shared_ptr<LSelector> LSelector::Convert(const ObjectRef& obj) {
    if (std::shared_ptr<LSelector> selector = As<LSelector>(obj); selector || !obj)
        return selector;
    if (std::shared_ptr<Table> table = As<Table>(obj))
        return std::make_shared<LSelector>(std::move(table));
    if (LFightObject* const unit = As<LFightObject>(obj.get()))
        return std::make_shared<LSelector>(unit);
    if (!obj->IsEnumerable())
        ThrowNoSelection(obj.get());
    return std::make_shared<LSelector>(obj->GetEnumerator());
}

// Stricter than Convert: the held object must be a table, so a single unit held in the value
// throws.
std::shared_ptr<LSelector> LSelector::FromValue(const IXData* value) {
    if (!value)
        return nullptr;
    const ObjectRef held = value->GetObject();
    if (!As<XTableBase>(held.get()))
        ThrowNoSelection(held.get());
    return Convert(held);
}

std::shared_ptr<LFightObject> LSelector::first() const { return m_table ? m_table->GetFirst() : nullptr; }

std::shared_ptr<LFightObject> LSelector::GetItem(int32_t index) const {
    if (!m_table)
        throw NullError("A null selector has no units.");
    return std::static_pointer_cast<LFightObject>(m_table->GetItem(index));
}

// Two null selectors are equal, and a null one equals no table or unit. A selector of exactly one
// unit also equals that unit itself.
bool LSelector::Compare(const LSelector& left, const ScriptReferent* obj) {
    const Table* const units = left.m_table.get();
    if (const auto* const right = dynamic_cast<const LSelector*>(obj))
        return units && right->m_table ? HaveSameItems(*units, *right->m_table)
                                       : units == right->m_table.get();
    if (!units || !obj)
        return false;
    if (const auto* const table = dynamic_cast<const XTableBase*>(obj))
        return HaveSameItems(*units, *table);
    return units->GetSize() == 1 && units->GetFirst().get() == obj;
}

// Built from the object keys in list order, so that lists with the same units in the same order
// hash alike. A null entry counts as key 0. Different lists may share a hash, and only Compare
// tells them apart.
size_t LSelector::GetHashCode() const {
    if (!m_table || m_table->GetSize() == 0)
        return 0;
    std::string keys;
    for (const std::shared_ptr<LFightObject>& unit : m_table->GetAll())
        keys += std::to_string(unit ? unit->GetObjectKey() : 0);
    return std::hash<std::string>()(keys);
}

bool LSelector::IsSame(const IXData& right) const {
    if (IsNull() || right.IsNull())
        return IsNull() && right.IsNull();
    return right.GetDataType() == m_dataType && right.GetObject() == m_table;
}

bool LSelector::IsSame(const ObjectRef& rightVal) const {
    const LSelector* const selector = As<LSelector>(rightVal.get());
    return selector ? IsSame(*selector) : rightVal == m_table;
}

// Needs a shared_ptr to own this selector already, as shared_from_this throws otherwise.
ObjectRef LSelector::GetObject() const { return std::const_pointer_cast<ScriptReferent>(shared_from_this()); }

ObjectRef LSelector::ToType(const TargetType& type) {
    if (type.info == typeid(Table))
        return m_table;
    if (type.family == TargetType::Family::DataTable)
        return m_table ? m_table->ToType(type) : nullptr;
    // Where one object is wanted, the first unit stands for the whole list, and the others are
    // ignored.
    if (type.family == TargetType::Family::ScriptObject || type.info == typeid(ScriptReferent))
        return first();
    throw NotImplementedError("A selector cannot stand in for " + TypeName(type.info) + ".");
}

XTableEnumerator LSelector::GetEnumerator() {
    if (!m_table)
        XLog::LogError("LSelector GetEnumerator error,table is null");
    return XTableEnumerator(m_table);
}

// A null selector never calls `convert`, so whatever it would fill stays untouched. Standard
// exceptions from the conversion are logged and go no further, so the caller does not learn of
// them.
void LSelector::ReadValue(const std::type_info& type, const Converter& convert) {
    if (!m_table)
        return;
    try {
        // Only a request for the selector type itself gets the selector; other types are converted
        // from the table.
        convert(type == typeid(LSelector) ? GetObject() : ObjectRef(m_table));
    } catch (const std::exception& error) {
        XLog::LogError(fmt::format("LSelector change type error,{} => {} message:\n{}",
                                   TypeName(typeid(Table)), TypeName(type), error.what()));
    }
}

}  // namespace Zorlo
