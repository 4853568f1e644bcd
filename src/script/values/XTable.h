/// A script table of T: of XVector3, or of any referent. The tables that scripts make hold IXData. A table
/// made while a battle steps keeps its list in the blocks of that battle's pool, whose chunks the list keeps
/// for as long as it lives, past the battle if need be.
#pragma once

#include <span>
#include <vector>

#include "framework/core/pools/ScriptPool.h"
#include "script/values/Conversion.h"
#include "script/values/XTableBase.h"

namespace Zorlo {

template <class T>
class XTable final : public XTableBase {
public:
    using Element = ValueOf<T>;
    using List = std::vector<Element, ScriptPool::Allocator<Element>>;

    /// An empty list in the blocks of the pool of the battle that steps, if one does.
    static List NewList() { return List(ScriptPool::CurrentAllocator<Element>()); }

    XTable() : m_list(NewList()) {}
    explicit XTable(Element value) : XTable() { AddValue(std::move(value)); }
    /// As with SetValue, the list may hold nulls.
    explicit XTable(List list) : m_list(std::move(list)) {}
    /// A copy of the elements, which may hold nulls, in a list of the current pool.
    explicit XTable(std::span<const Element> elements)
        : m_list(elements.begin(), elements.end(), ScriptPool::CurrentAllocator<Element>()) {}

    int32_t GetSize() const override { return static_cast<int32_t>(m_list.size()); }
    /// Null, or the zero vector, when the table is empty.
    Element GetFirst() const { return m_list.empty() ? Element() : m_list.front(); }
    /// Throws std::out_of_range.
    Element operator[](int32_t index) const { return m_list.at(static_cast<size_t>(index)); }

    using XTableBase::GetItem;
    ObjectRef GetItem(int32_t index) const override {
        return index >= 0 && index < GetSize() ? AsObject((*this)[index]) : nullptr;
    }

    /// The table's own list, for sorting in place. A loop whose body may run scripts takes EachAction or an
    /// enumerator instead, since those survive a change of the table.
    List& GetAll() { return m_list; }
    const List& GetAll() const { return m_list; }

    void Add(const ObjectRef& data) override { AddValue(data ? ElementFrom(data) : Element()); }

    /// Throws NullError for null.
    void AddValue(Element value) {
        RequirePresent(value);
        m_list.push_back(std::move(value));
        MarkChanged();
    }

    void SetValue(List list) {
        m_list.swap(list);
        MarkChanged();
    }

    /// Leaves exactly this element. Throws NullError for null.
    void SetValue(Element value) {
        RequirePresent(value);
        List list(m_list.get_allocator());
        list.push_back(std::move(value));
        SetValue(std::move(list));
    }

    /// Null removes the element instead. Throws std::out_of_range.
    void Set(int32_t index, Element value) {
        if (IsAbsent(value))
            return RemoveAt(index);
        std::swap(m_list.at(static_cast<size_t>(index)), value);
        MarkChanged();
    }

    void RemoveAt(int32_t index) override {
        RequireRemovable(index);
        m_list.erase(m_list.begin() + index);
        MarkChanged();
    }

    void Clear() override { SetValue(List(m_list.get_allocator())); }

    /// Elements that the action appends are not visited; removing some ends in std::out_of_range.
    void EachAction(auto&& action) const {
        for (int32_t index = 0, count = GetSize(); index < count; ++index)
            action((*this)[index]);
    }

    auto EachFunc(auto&& func) const {
        std::vector<std::decay_t<decltype(func(GetFirst()))>> results;
        EachAction([&](const Element& element) { results.push_back(func(element)); });
        return results;
    }

    List Filter(auto&& predicate) const {
        List matches = NewList();
        EachAction([&](const Element& element) {
            if (predicate(element))
                matches.push_back(element);
        });
        return matches;
    }

    /// See TargetTypeOf.
    static TargetType AsTarget() {
        using enum TargetType::Family;
        if constexpr (std::is_base_of_v<LScriptObject, T>) {
            return {typeid(XTable), ObjectTable, [](const ObjectRef& source) -> ObjectRef {
                        return ScriptPool::MakeInCurrent<XTable>(As<T>(source));
                    }};
        } else {
            return {typeid(XTable), std::same_as<T, IXData> ? DataTable : OtherTable};
        }
    }

private:
    static bool IsAbsent([[maybe_unused]] const Element& value) {
        if constexpr (Referent<T>)
            return !value;
        else
            return false;
    }

    static void RequirePresent(const Element& value) {
        if (IsAbsent(value))
            ThrowNullElement();
    }

    static ObjectRef AsObject(Element value) {
        if constexpr (Referent<T>)
            return value;
        else
            return Box(value);
    }

    static Element ElementFrom(const ObjectRef& data) {
        if constexpr (std::same_as<T, IXData>) {
            return LStmtUtils::ConvertToIXData(data);
        } else if constexpr (Referent<T>) {
            if (Element element = As<T>(data))
                return element;
        } else if (const T* element = Unbox<T>(data.get())) {
            return *element;
        }
        Detail::ThrowBadCast(*data, typeid(T));
    }

    ObjectRef FirstAsObject() const override { return AsObject(GetFirst()); }

    List m_list;
};

}  // namespace Zorlo
