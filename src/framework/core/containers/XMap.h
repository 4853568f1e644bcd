/// The one map type. Its order is part of every battle's result: entries are walked in the order in which
/// they were added, except that a new key takes the place of the entry most recently removed.
#pragma once

#include <algorithm>
#include <bit>
#include <concepts>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Zorlo {

/// As with a vector, adding an entry may move the others. Adding or removing one during a walk makes the
/// walk throw; values may be changed freely. The allocator serves the map's own storage: Clear keeps it, a
/// moved-from map keeps its own, and an assignment takes the assigned map's.
template <class Key, class Value, class Allocator = std::allocator<std::pair<const Key, Value>>>
class XMap {
    using Index = uint32_t;
    static constexpr Index kNone = ~Index{0};

public:
    using Entry = std::pair<const Key, Value>;
    using allocator_type = Allocator;
    /// A map keyed by texts is searched without making a string.
    using KeyView = std::conditional_t<std::is_same_v<Key, std::string>, std::string_view, Key>;

    template <class Map, class Item>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using difference_type = std::ptrdiff_t;
        using value_type = Entry;
        using reference = Item&;
        using pointer = Item*;

        Iterator() = default;
        explicit Iterator(Map& map) : m_map(&map), m_version(map.m_version) { Seek(0); }

        Item& operator*() const {
            ThrowIfChanged();
            return *m_map->m_slots[m_index].entry;
        }
        Item* operator->() const { return &**this; }

        Iterator& operator++() {
            ThrowIfChanged();
            Seek(m_index + 1);
            return *this;
        }
        Iterator operator++(int) { return std::exchange(*this, ++Iterator(*this)); }

        bool operator==(const Iterator& other) const { return m_index == other.m_index; }

    private:
        void Seek(Index from) {
            const size_t size = m_map->m_slots.size();
            while (from < size && !m_map->m_slots[from].entry)
                ++from;
            m_index = from < size ? from : kNone;
        }

        void ThrowIfChanged() const {
            if (m_version != m_map->m_version)
                throw std::logic_error("The map was changed during a walk.");
        }

        Map* m_map = nullptr;
        Index m_index = kNone;
        uint32_t m_version = 0;
    };

    using iterator = Iterator<XMap, Entry>;
    using const_iterator = Iterator<const XMap, const Entry>;

    XMap() = default;
    explicit XMap(const Allocator& allocator)
        : m_slots(SlotAllocator(allocator)), m_buckets(IndexAllocator(allocator)) {}
    XMap(const XMap&) = default;
    XMap(XMap&& other) noexcept : XMap(other.get_allocator()) { Swap(other); }
    XMap& operator=(XMap other) noexcept {
        Swap(other);
        return *this;
    }

    Allocator get_allocator() const { return Allocator(m_slots.get_allocator()); }

    iterator begin() { return iterator(*this); }
    iterator end() { return {}; }
    const_iterator begin() const { return const_iterator(*this); }
    const_iterator end() const { return {}; }

    int32_t Count() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    bool ContainsKey(const KeyView& key) const { return IndexOf(key) != kNone; }

    /// Null for a missing key.
    Value* Find(const KeyView& key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }
    const Value* Find(const KeyView& key) const {
        const Index index = IndexOf(key);
        return index == kNone ? nullptr : &m_slots[index].entry->second;
    }

    /// Never inserts: a missing key throws std::out_of_range.
    Value& operator[](const KeyView& key) { return const_cast<Value&>(std::as_const(*this)[key]); }
    const Value& operator[](const KeyView& key) const {
        if (const Value* value = Find(key))
            return *value;
        throw std::out_of_range("The map does not hold the key" + Describe(key));
    }

    /// A key that is present throws std::invalid_argument.
    Value& Add(Key key, Value value) {
        if (ContainsKey(key))
            throw std::invalid_argument("The map already holds the key" + Describe(key));
        return Insert(std::move(key), std::move(value));
    }

    /// False, and no change, when the key is present.
    bool TryAdd(Key key, Value value) {
        if (ContainsKey(key))
            return false;
        Insert(std::move(key), std::move(value));
        return true;
    }

    /// Adds the entry, or replaces the value where it stands.
    void Set(Key key, Value value) {
        if (Value* existing = Find(key))
            std::swap(*existing, value);
        else
            Insert(std::move(key), std::move(value));
    }

    Value& GetOrAdd(const KeyView& key) {
        Value* existing = Find(key);
        return existing ? *existing : Insert(Key(key), Value());
    }

    /// The value is destroyed last, so its destructor may use the map.
    bool Remove(const KeyView& key) {
        const Index index = IndexOf(key);
        if (index == kNone)
            return false;
        Index* link = &m_buckets[BucketOf(key)];
        while (*link != index)
            link = &m_slots[*link].next;

        Slot& slot = m_slots[index];
        [[maybe_unused]] const Value removed = std::move(slot.entry->second);
        slot.entry.reset();
        *link = std::exchange(slot.next, std::exchange(m_lastFreed, index));
        --m_count;
        ++m_version;
        return true;
    }

    /// The order starts afresh. As with Remove, the values' destructors may use the map.
    void Clear() {
        Slots removed(m_slots.get_allocator());
        removed.swap(m_slots);
        std::ranges::fill(m_buckets, kNone);
        m_lastFreed = kNone;
        m_count = 0;
        ++m_version;
        removed.clear();
        if (m_slots.empty())
            m_slots.swap(removed);
    }

    void Reserve(size_t count) {
        m_slots.reserve(count);
        if (count > m_buckets.size())
            Rehash(count);
    }

    std::vector<Key> Keys() const { return Collect<Key>(&Entry::first); }
    std::vector<Value> Values() const { return Collect<Value>(&Entry::second); }

private:
    struct Slot {
        std::optional<Entry> entry;
        Index next = kNone;  ///< The next slot of the bucket; in a free slot, the one freed before it.
    };
    using SlotAllocator = typename std::allocator_traits<Allocator>::template rebind_alloc<Slot>;
    using IndexAllocator = typename std::allocator_traits<Allocator>::template rebind_alloc<Index>;
    using Slots = std::vector<Slot, SlotAllocator>;

    static std::string Describe(const KeyView& key) {
        if constexpr (std::is_integral_v<Key> || std::is_enum_v<Key>)
            return " " + std::to_string(static_cast<int64_t>(key)) + ".";
        else if constexpr (std::is_same_v<Key, std::string>)
            return " '" + std::string(key) + "'.";
        else
            return ".";
    }

    // The multiplication spreads keys that differ only in their high bits, such as composite ones.
    size_t BucketOf(const KeyView& key) const {
        constexpr uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;
        return (std::hash<KeyView>()(key) * kGoldenRatio) >> (64 - std::countr_zero(m_buckets.size()));
    }

    Index IndexOf(const KeyView& key) const {
        Index index = m_count == 0 ? kNone : m_buckets[BucketOf(key)];
        while (index != kNone && !(m_slots[index].entry->first == key))
            index = m_slots[index].next;
        return index;
    }

    Value& Insert(Key&& key, Value&& value) {
        if (static_cast<size_t>(m_count) == m_buckets.size())
            Rehash(2 * m_buckets.size());
        if (m_lastFreed == kNone) {
            m_slots.emplace_back();
            m_lastFreed = static_cast<Index>(m_slots.size() - 1);
        }
        const Index index = m_lastFreed;
        Entry& entry = m_slots[index].entry.emplace(std::move(key), std::move(value));
        m_lastFreed = m_slots[index].next;
        Link(index);
        ++m_count;
        ++m_version;
        return entry.second;
    }

    void Link(Index index) {
        m_slots[index].next = std::exchange(m_buckets[BucketOf(m_slots[index].entry->first)], index);
    }

    void Rehash(size_t bucketCount) {
        constexpr size_t kFewestBuckets = 4;
        m_buckets.assign(std::bit_ceil(std::max(bucketCount, kFewestBuckets)), kNone);
        for (Index index = 0; index < m_slots.size(); ++index) {
            if (m_slots[index].entry)
                Link(index);
        }
    }

    template <class Item, class Member>
    std::vector<Item> Collect(Member member) const {
        std::vector<Item> items;
        items.reserve(static_cast<size_t>(m_count));
        for (const Entry& entry : *this)
            items.push_back(entry.*member);
        return items;
    }

    void Swap(XMap& other) noexcept {
        m_slots.swap(other.m_slots);
        m_buckets.swap(other.m_buckets);
        std::swap(m_lastFreed, other.m_lastFreed);
        std::swap(m_count, other.m_count);
        ++m_version;
        ++other.m_version;
    }

    Slots m_slots;
    std::vector<Index, IndexAllocator> m_buckets;
    Index m_lastFreed = kNone;
    int32_t m_count = 0;
    uint32_t m_version = 0;
};

}  // namespace Zorlo
