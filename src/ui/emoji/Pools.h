/// Pools of reusable objects for the rich texts and their renderers, main thread only. A pool hands out what
/// was given back before, or something new; what it hands out belongs to the caller until it comes back.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/base/Delegate.h"

namespace Zorlo::EmojiUI {

template <class T>
class ObjectPool {
public:
    using Action = Delegate<void(T&)>;

    ObjectPool() = default;
    ObjectPool(Action actionOnGet, Action actionOnRelease)
        : m_actionOnGet(std::move(actionOnGet)), m_actionOnRelease(std::move(actionOnRelease)) {}

    /// Every object the pool has made, out or in.
    int32_t countAll() const { return m_countAll; }
    int32_t countInactive() const { return static_cast<int32_t>(m_stack.size()); }

    std::unique_ptr<T> Get() {
        std::unique_ptr<T> element;
        if (m_stack.empty()) {
            element = std::make_unique<T>();
            ++m_countAll;
        } else {
            element = std::move(m_stack.back());
            m_stack.pop_back();
        }
        if (m_actionOnGet)
            m_actionOnGet(*element);
        return element;
    }

    /// A null element is ignored. The element comes back with its ownership, so the pool cannot be handed
    /// the same one twice.
    void Release(std::unique_ptr<T> element) {
        if (!element)
            return;
        if (m_actionOnRelease)
            m_actionOnRelease(*element);
        m_stack.push_back(std::move(element));
    }

private:
    std::vector<std::unique_ptr<T>> m_stack;
    int32_t m_countAll = 0;
    Action m_actionOnGet;
    Action m_actionOnRelease;
};

/// Lists handed out empty and with no capacity kept.
template <class T>
class ListPool {
public:
    using List = std::vector<T>;

    static std::unique_ptr<List> Get(int32_t /*capacity*/ = 0) {
        std::unique_ptr<List> list = Pool().Get();
        list->clear();
        list->shrink_to_fit();
        return list;
    }
    static void Release(std::unique_ptr<List> list) { Pool().Release(std::move(list)); }

private:
    static ObjectPool<List>& Pool() {
        static ObjectPool<List> pool({}, [](List& list) { list.clear(); });
        return pool;
    }
};

template <class T>
class QueuePool {
public:
    using Queue = std::deque<T>;

    static std::unique_ptr<Queue> Get() { return Pool().Get(); }
    static void Release(std::unique_ptr<Queue> queue) { Pool().Release(std::move(queue)); }

private:
    static ObjectPool<Queue>& Pool() {
        static ObjectPool<Queue> pool({}, [](Queue& queue) { queue.clear(); });
        return pool;
    }
};

}  // namespace Zorlo::EmojiUI
