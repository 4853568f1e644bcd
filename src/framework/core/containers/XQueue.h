/// A first-in, first-out queue that keeps its storage, where a deque goes to the heap as items pass through
/// it. Its items lie in order from the front, so a queue kept sorted can be searched and inserted into.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace Zorlo {

template <class T>
class XQueue {
public:
    using iterator = typename std::vector<T>::iterator;

    bool empty() const { return m_head == m_items.size(); }
    size_t size() const { return m_items.size() - m_head; }
    T& front() { return m_items[m_head]; }
    iterator begin() { return m_items.begin() + static_cast<std::ptrdiff_t>(m_head); }
    iterator end() { return m_items.end(); }

    void push_back(T item) { m_items.push_back(std::move(item)); }
    /// `at` is one of this queue's places, from begin() to end().
    iterator insert(iterator at, T item) { return m_items.insert(at, std::move(item)); }

    /// The item lets go of what it holds at once. Those behind it move up to the start of the storage once
    /// the front has passed its middle, so that a queue that never empties stays within twice its length.
    void pop_front() {
        m_items[m_head++] = T();
        if (m_head == m_items.size()) {
            clear();
        } else if (2 * m_head >= m_items.size()) {
            m_items.erase(m_items.begin(), begin());
            m_head = 0;
        }
    }
    void clear() {
        m_items.clear();
        m_head = 0;
    }

private:
    std::vector<T> m_items;
    size_t m_head = 0;  ///< Where the front is; the items before it are spent.
};

}  // namespace Zorlo
