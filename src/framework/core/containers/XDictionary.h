/// A map from which entries may be removed during a walk: Remove only marks an entry, and Dispose, called
/// after the walk, drops those that are marked.
#pragma once

#include "framework/core/containers/XMap.h"
#include "framework/core/log/XLog.h"

namespace Zorlo {

template <class K, class V>
class XDictionary {
public:
    struct XDictNode {
        V m_value;
        bool m_bRemoved = false;
    };
    class XDictEnumerator;

    int32_t Count() const { return m_dictionary.Count() - static_cast<int32_t>(m_removeKeys.size()); }
    bool ContainsKey(const K& key) const { return FindUnmarked(key) != nullptr; }

    /// A key that is present throws, even if it is marked.
    void Add(K key, V value) { m_dictionary.Add(std::move(key), {std::move(value)}); }
    /// Never adds, and lifts no mark: a missing key throws.
    void Set(const K& key, V value) { m_dictionary[key].m_value = std::move(value); }

    /// A missing key throws; a marked one is logged and gives V's default.
    V Get(const K& key) const {
        const XDictNode& node = m_dictionary[key];
        if (!node.m_bRemoved)
            return node.m_value;
        XLog::LogError("key has been removed");
        return V();
    }

    bool TryGetValue(const K& key, V& value) const {
        const XDictNode* node = FindUnmarked(key);
        value = node ? node->m_value : V();
        return node != nullptr;
    }

    bool Remove(const K& key) {
        if (!ContainsKey(key))
            return false;
        m_dictionary[key].m_bRemoved = true;
        m_removeKeys.push_back(key);
        return true;
    }

    void Dispose() {
        for (const K& key : std::exchange(m_removeKeys, {}))
            m_dictionary.Remove(key);
    }

    void Clear() {
        m_removeKeys.clear();
        m_dictionary.Clear();
    }

    std::vector<K> Keys() const {
        std::vector<K> keys;
        for (XDictEnumerator walk = GetEnumerator(); walk.MoveNext();)
            keys.push_back(walk.Current().first);
        return keys;
    }

    std::vector<V> Values() const {
        std::vector<V> values;
        for (XDictEnumerator walk = GetEnumerator(); walk.MoveNext();)
            values.push_back(walk.Current().second.m_value);
        return values;
    }

    XDictEnumerator GetEnumerator() const { return XDictEnumerator(m_dictionary); }

private:
    using Map = XMap<K, XDictNode>;

    const XDictNode* FindUnmarked(const K& key) const {
        const XDictNode* node = m_dictionary.Find(key);
        return node && !node->m_bRemoved ? node : nullptr;
    }

    Map m_dictionary;
    std::vector<K> m_removeKeys;
};

/// Passes over marked entries. It throws once an entry has been added or dropped.
template <class K, class V>
class XDictionary<K, V>::XDictEnumerator {
public:
    explicit XDictEnumerator(const Map& dict) : m_dict(&dict), m_it(dict.begin()) {}

    bool MoveNext() {
        if (m_hasCurrent)
            ++m_it;
        while (m_it != m_dict->end() && m_it->second.m_bRemoved)
            ++m_it;
        m_hasCurrent = m_it != m_dict->end();
        return m_hasCurrent;
    }

    const typename Map::Entry& Current() const {
        if (!m_hasCurrent)
            throw std::logic_error("The enumerator does not stand on an entry.");
        return *m_it;
    }

    void Reset() { *this = XDictEnumerator(*m_dict); }

private:
    const Map* m_dict;
    typename Map::const_iterator m_it;
    bool m_hasCurrent = false;
};

}  // namespace Zorlo
