/*
 * Hands out pooled objects by key and takes them back, so that TakeOrCreate calls the factory only
 * when a key has nothing stored. OnRun visits one key per call and drops at most one object that
 * has outlived its idle time. A key without a ring counts as empty.
 */
#include "framework/core/pools/XObjectPool.h"

#include "framework/core/log/XLogInAbstract.h"

namespace Zorlo {

/// A ring, because a deque would go to the heap as objects pass through it.
class XObjectPool::Queue {
public:
    bool IsEmpty() const { return m_count == 0; }
    bool IsFull() const { return m_count == m_objects.size(); }
    const IXPoolable& Oldest() const { return *m_objects[m_head]; }

    void Enqueue(std::shared_ptr<IXPoolable> obj) {
        // With m_head 126 and m_count 3, slot 129 % 128 = 1 is filled. Callers check IsFull first,
        // since a full ring would overwrite its oldest object.
        m_objects[(m_head + m_count++) % m_objects.size()] = std::move(obj);
    }

    /// Lets every object go, and keeps the ring. Each leaves it before it ends.
    void Clear() {
        while (!IsEmpty())
            Dequeue();
    }

    std::shared_ptr<IXPoolable> Dequeue() {
        // The ring must not be empty, or the unsigned count wraps around.
        --m_count;
        return std::move(m_objects[std::exchange(m_head, (m_head + 1) % m_objects.size())]);
    }

private:
    std::array<std::shared_ptr<IXPoolable>, Capacity> m_objects;
    size_t m_head = 0;
    size_t m_count = 0;
};

XObjectPool::XObjectPool(IPoolHolder& holder, ScriptPool* blocks) : m_holder(holder), m_blocks(blocks) {}
// Defaulted here, where Queue is complete, as its unique_ptrs require.
XObjectPool::~XObjectPool() = default;

std::shared_ptr<IXPoolable> XObjectPool::TakeOrCreate(int32_t poolKey, Factory create) {
    if (poolKey < 0 || poolKey >= TypeCount) {
        m_holder.Logger().LogError(
            fmt::format("TakeObject failed,poolKey[{}] is out of range[{}]", poolKey, TypeCount));
        return nullptr;
    }
    Queue* queue = m_poolQueue[poolKey].get();
    std::shared_ptr<IXPoolable> obj =
        queue && !queue->IsEmpty() ? queue->Dequeue() : create(m_holder, m_blocks);
    // Renew comes first because it resets the reference count that Acquire then raises to 1.
    obj->Renew();
    obj->Acquire();
    return obj;
}

void XObjectPool::ReturnObject(std::shared_ptr<IXPoolable> obj) {
    if (!obj)
        throw NullError("A null object cannot be returned to the pool.");
    // A key outside the table makes at() throw std::out_of_range.
    std::unique_ptr<Queue>& queue = m_poolQueue.at(obj->GetPoolKey());
    if (!queue)
        queue = std::make_unique<Queue>();
    if (!queue->IsFull())
        queue->Enqueue(std::move(obj));
}

void XObjectPool::OnRun(int32_t /*deltaTimeMS*/) {
    Queue* queue = m_poolQueue[m_nextPoolIndex].get();
    m_nextPoolIndex = (m_nextPoolIndex + 1) % TypeCount;
    // Objects queue in the order of their return, so if the oldest is not due, the rest can wait.
    if (queue && !queue->IsEmpty() && queue->Oldest().NeedDestroy())
        queue->Dequeue()->Destroy();
}

void XObjectPool::Clear() {
    m_nextPoolIndex = 0;
    for (const std::unique_ptr<Queue>& queue : m_poolQueue) {
        if (queue)
            queue->Clear();
    }
}

}  // namespace Zorlo
