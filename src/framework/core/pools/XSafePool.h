/// A small pool that any thread may use.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/base/Delegate.h"

namespace Zorlo {

template <class T>
class XSafePool {
public:
    using CreateFunc = Delegate<std::shared_ptr<T>()>;
    using ResetFunc = Delegate<void(T&)>;

    /// `resetFunc` may be empty. Both functions run on the calling thread, outside the pool's lock.
    XSafePool(CreateFunc createFunc, ResetFunc resetFunc, int32_t capacity)
        : m_createFunc(std::move(createFunc)), m_resetFunc(std::move(resetFunc)), m_capacity(capacity) {}

    std::shared_ptr<T> TakeObject() {
        std::shared_ptr<T> stored = TakeStored();
        return stored ? stored : m_createFunc();
    }

    /// A full pool lets the object go as it is. Puts that race may exceed the capacity by a few.
    void PutObject(std::shared_ptr<T> obj) {
        if (!obj || count() >= capacity())
            return;
        if (m_resetFunc)
            m_resetFunc(*obj);
        const std::scoped_lock lock(m_lock);
        m_buffer.push_back(std::move(obj));
    }

    int32_t count() const {
        const std::scoped_lock lock(m_lock);
        return static_cast<int32_t>(m_buffer.size());
    }

    int32_t capacity() const { return m_capacity; }
    void SetCapacity(int32_t capacity) { m_capacity = capacity; }

private:
    std::shared_ptr<T> TakeStored() {
        const std::scoped_lock lock(m_lock);
        if (m_buffer.empty())
            return nullptr;
        std::shared_ptr<T> obj = std::move(m_buffer.back());
        m_buffer.pop_back();
        return obj;
    }

    const CreateFunc m_createFunc;
    const ResetFunc m_resetFunc;
    std::atomic<int32_t> m_capacity;
    mutable std::mutex m_lock;
    std::vector<std::shared_ptr<T>> m_buffer;
};

}  // namespace Zorlo
