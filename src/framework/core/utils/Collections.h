/// Cloning, joining and comparing collections. One that may be absent is passed by pointer.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <ranges>
#include <vector>

#include "engine/base/Enum.h"
#include "engine/base/Errors.h"
#include "framework/core/containers/XMap.h"

namespace Zorlo::ConvertUtils {

/// Null when the value or its Clone() is. Throws CastError when the clone is no T.
template <class T>
std::shared_ptr<T> TryClone(const std::shared_ptr<T>& value) {
    const auto clone = value ? value->Clone() : nullptr;
    std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(clone);
    if (clone && !typed)
        throw CastError("The clone is not a " + TypeName(typeid(T)));
    return typed;
}

template <class Item>
std::optional<std::vector<Item>> CloneList(const std::vector<Item>* list) {
    if (!list)
        return std::nullopt;
    std::vector<Item> clones;
    clones.reserve(list->size());
    for (const Item& item : *list)
        clones.push_back(TryClone(item));
    return clones;
}

template <class Item>
std::optional<std::vector<Item>> CloneArray(const std::vector<Item>* array) {
    return CloneList(array);
}

template <class Key, class Value>
std::optional<XMap<Key, Value>> CloneMap(const XMap<Key, Value>* map) {
    if (!map)
        return std::nullopt;
    XMap<Key, Value> clones;
    for (const auto& [key, value] : *map)
        clones.Add(key, TryClone(value));
    return clones;
}

template <class Item>
std::vector<Item> ArrayLink(std::vector<Item> a, const std::vector<Item>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

/// Appends to a list or a queue.
void ArrayCopy(const std::ranges::input_range auto& source, auto& target) {
    // Through a copy, because the target may be the source.
    for (const auto& item : std::vector(std::ranges::begin(source), std::ranges::end(source))) {
        if constexpr (requires { target.push(item); })
            target.push(item);
        else
            target.push_back(item);
    }
}

template <class Item>
bool ArraysEqual(const std::vector<Item>* a1, const std::vector<Item>* a2) {
    return a1 == a2 || (a1 && a2 && *a1 == *a2);
}

/// Removes from `source` what `list` holds, except null items.
template <class Item>
std::vector<Item>& RemoveAll(std::vector<Item>& source, const std::vector<Item>& list) {
    const auto isNull = [](const Item& item) {
        if constexpr (requires { *item; })
            return !item;
        else
            return false;
    };
    // `list` is copied, because it may be the source.
    std::erase_if(source, [&, list](const Item& item) {
        return !isNull(item) && std::ranges::find(list, item) != list.end();
    });
    return source;
}

/// The item at `index`, or at the nearer end when there is none; the default value for no items.
template <std::ranges::random_access_range Items>
std::ranges::range_value_t<Items> GetMinOrMax(const Items& items, int32_t index) {
    if (std::ranges::empty(items))
        return {};
    return std::ranges::begin(items)[std::clamp<ptrdiff_t>(index, 0, std::ranges::ssize(items) - 1)];
}

/// The enumeration's 0 for a value that it does not define.
template <NamedEnum T>
T ToEnum(int32_t value) {
    const bool isDefined = std::ranges::count(EnumMembers<T>(), value, &EnumMember::value) > 0;
    return static_cast<T>(isDefined ? value : 0);
}

inline intptr_t ToIntPtr(const void* object) { return reinterpret_cast<intptr_t>(object); }

}  // namespace Zorlo::ConvertUtils
