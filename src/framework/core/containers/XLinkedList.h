/// A doubly linked list whose nodes come from the battle's object pool. A walk that may change the list
/// goes by nodes, which outlive their removal:
///
///     for (auto node = list.First(); node;) {
///         const auto current = std::exchange(node, node->Next());
///         ...
///     }
#pragma once

#include <iterator>
#include <mutex>
#include <span>
#include <stdexcept>

#include "framework/core/containers/XLinkedListNode.h"
#include "framework/core/pools/XObjectPool.h"

namespace Zorlo {

namespace Detail {
/// Out of line, to keep the logger's header out of this one.
void LogBrokenList(const IPoolRoot& root, const char* text);
}  // namespace Detail

/// Misuse throws and leaves the list as it was. Nodes are taken by value, because the caller's pointer may
/// be one of the links that are about to change.
template <class T>
class XLinkedList {
public:
    using Node = XLinkedListNode<T>;
    using NodePtr = std::shared_ptr<Node>;
    class Enumerator;

    explicit XLinkedList(const IPoolRoot& holder) : m_holder(holder) {}
    XLinkedList(const IPoolRoot& holder, std::span<const T> collection) : XLinkedList(holder) {
        for (const T& value : collection)
            AddLast(value);
    }
    XLinkedList(const XLinkedList&) = delete;
    XLinkedList& operator=(const XLinkedList&) = delete;
    ~XLinkedList() { Clear(); }

    int32_t Count() const { return m_count; }
    NodePtr First() const { return m_head; }
    NodePtr Last() const { return m_tail; }

    void Add(T value) { AddLast(std::move(value)); }
    NodePtr AddFirst(T value) { return Insert(TakeNode(std::move(value)), m_head); }
    NodePtr AddLast(T value) { return Insert(TakeNode(std::move(value)), nullptr); }
    NodePtr AddBefore(NodePtr node, T value) {
        ValidateNode(node);
        return Insert(TakeNode(std::move(value)), node);
    }
    NodePtr AddAfter(NodePtr node, T value) {
        ValidateNode(node);
        return Insert(TakeNode(std::move(value)), node->m_next);
    }

    // These link a detached node of the caller's.
    void AddFirst(NodePtr newNode) { Adopt(std::move(newNode), m_head); }
    void AddLast(NodePtr newNode) { Adopt(std::move(newNode), nullptr); }
    void AddBefore(NodePtr node, NodePtr newNode) {
        ValidateNode(node);
        Adopt(std::move(newNode), node);
    }
    void AddAfter(NodePtr node, NodePtr newNode) {
        ValidateNode(node);
        Adopt(std::move(newNode), node->m_next);
    }

    // With recovery, which the first two always use, the node goes back to the pool and a pooled value is
    // released. Without it the node is the caller's.
    bool Remove(const T& value) {
        const NodePtr node = Find(value);
        if (node)
            RemoveNode(node, true);
        return node != nullptr;
    }
    void Remove(NodePtr node) {
        ValidateNode(node);
        RemoveNode(std::move(node), true);
    }
    void RemoveFirst(bool bRecovery) {
        if (!m_head)
            throw std::logic_error("head is null");
        RemoveNode(m_head, bRecovery);
    }
    void RemoveLast(bool bRecovery) {
        if (!m_tail)
            throw std::logic_error("last is null");
        RemoveNode(m_tail, bRecovery);
    }

    /// Lets the nodes go: nothing is recycled or released.
    void Clear() {
        TakeAllNodes([](Node& node) { node.Invalidate(); });
    }
    /// Removes every node with recovery.
    void ReleaseAll() {
        TakeAllNodes([](Node& node) { node.Release(); });
    }

    /// Moves `newNode`, a member, to stand right before `node`. A node moved before itself stays.
    void MoveBefore(NodePtr node, NodePtr newNode) {
        ValidateNode(node);
        ValidateNode(newNode);
        if (node != newNode)
            Move(newNode, node);
    }
    void MoveLast(NodePtr node) {
        ValidateNode(node);
        Move(node, nullptr);
    }

    bool Contains(const T& value) const { return Find(value) != nullptr; }
    NodePtr Find(const T& value) const {
        return FindIf([&](const T& item) { return item == value; });
    }
    NodePtr FindLast(const T& value) const {
        NodePtr node = m_tail;
        while (node && !(node->m_item == value))
            node = node->Previous();
        return node;
    }
    /// `matches` may not change the list.
    template <class Predicate>
    NodePtr FindIf(Predicate matches) const {
        const NodePtr* link = &m_head;
        while (*link && !matches((*link)->Value()))
            link = &(*link)->m_next;
        return *link;
    }

    void CopyTo(std::span<T> array, int32_t index) const {
        if (index < 0 || index > std::ssize(array))
            throw std::out_of_range("index");
        if (std::ssize(array) - index < m_count)
            throw std::invalid_argument("index");
        for (Node* node = m_head.get(); node && index < std::ssize(array); node = node->m_next.get())
            array[index++] = node->m_item;
    }

    Enumerator GetEnumerator() const { return Enumerator(*this); }
    Enumerator begin() const { return ++GetEnumerator(); }
    std::default_sentinel_t end() const { return {}; }

    static constexpr bool IsReadOnly() { return false; }
    /// The list takes no lock itself; those who share one agree on SyncRoot.
    static constexpr bool IsSynchronized() { return false; }
    std::mutex& SyncRoot() const { return m_syncRoot; }

private:
    NodePtr TakeNode(T value) {
        NodePtr node = m_holder.ObjectPool().template TakeObject<Node>(Node::PoolKey());
        if (!node)
            throw NullError("The pool has no key left for this kind of list.");
        node->Init(this, std::move(value));
        return node;
    }

    void ValidateNode(const NodePtr& node) const {
        if (!node)
            throw NullError("node");
        if (node->m_list != this)
            throw std::logic_error("external linked list node!");
    }

    void Adopt(NodePtr newNode, NodePtr next) {
        if (!newNode)
            throw NullError("node");
        if (newNode->m_list)
            throw std::logic_error("node is attached!");
        newNode->m_list = this;
        Insert(std::move(newNode), std::move(next));
    }

    /// A null `next` stands for the end, here and below.
    NodePtr Insert(NodePtr node, NodePtr next) {
        if (!m_head && m_count != 0)
            Detail::LogBrokenList(m_holder, "XLinkedList must be empty when this method is called!");
        LinkBefore(node, next);
        ++m_count;
        ++m_version;
        return node;
    }

    // The list is whole again before the release, which may run a value's own code.
    void RemoveNode(NodePtr node, bool bRecovery) {
        ReportBrokenLinks(node);
        Join(node->Previous(), node->m_next);
        --m_count;
        ++m_version;
        if (bRecovery)
            node->Release();
        else
            node->Invalidate();
    }

    /// Links break when somebody calls Init, Invalidate or Release on a node behind the list's back.
    void ReportBrokenLinks(const NodePtr& node) const {
        if (node->m_list != this)
            Detail::LogBrokenList(m_holder, "Deleting the node from another list!");
        if (!m_head)
            Detail::LogBrokenList(m_holder, "This method shouldn't be called on empty list!");
        if (!node->m_next && node->m_prev.expired() && (m_count != 1 || node != m_head))
            Detail::LogBrokenList(m_holder, "this should only be true for a list with only one node");
    }

    void Move(const NodePtr& node, const NodePtr& next) {
        Join(node->Previous(), node->m_next);
        LinkBefore(node, next);
        ++m_version;
    }

    void LinkBefore(const NodePtr& node, const NodePtr& next) {
        Join(next ? next->Previous() : m_tail, node);
        Join(node, next);
    }

    void Join(NodePtr previous, NodePtr next) {
        if (next)
            next->m_prev = previous;
        else
            m_tail = previous;
        (previous ? previous->m_next : m_head) = std::move(next);
    }

    // One by one, since a long chain that freed itself would overflow the stack.
    template <class Finish>
    void TakeAllNodes(Finish finish) {
        while (const NodePtr node = m_head) {
            Join(nullptr, std::move(node->m_next));
            --m_count;
            finish(*node);
        }
        m_count = 0;
        ++m_version;
    }

    const IPoolRoot& m_holder;
    NodePtr m_head;
    NodePtr m_tail;
    int32_t m_count = 0;
    uint32_t m_version = 0;
    mutable std::mutex m_syncRoot;
};

/// Walks the values, also in a range-for. It throws when it advances after any change of the list.
template <class T>
class XLinkedList<T>::Enumerator {
public:
    explicit Enumerator(const XLinkedList& list)
        : m_list(&list), m_node(list.m_head), m_version(list.m_version) {}

    bool MoveNext() {
        ThrowIfChanged();
        m_hasCurrent = m_node != nullptr;
        if (m_hasCurrent) {
            m_current = m_node->Value();
            m_node = m_node->Next();
        }
        return m_hasCurrent;
    }

    void Reset() {
        ThrowIfChanged();
        *this = Enumerator(*m_list);
    }

    /// The value last visited, or T's default.
    const T& Current() const { return m_current; }

    /// As Current, but throws before the first value and after the last.
    const T& operator*() const {
        if (!m_hasCurrent)
            throw std::logic_error("index is valid");
        return m_current;
    }
    Enumerator& operator++() {
        MoveNext();
        return *this;
    }
    bool operator==(std::default_sentinel_t) const { return !m_hasCurrent; }

private:
    void ThrowIfChanged() const {
        if (m_version != m_list->m_version)
            throw std::logic_error("Invalid Operation,Enum Failed Version");
    }

    const XLinkedList* m_list;
    NodePtr m_node;  ///< The next to visit.
    uint32_t m_version;
    T m_current{};
    bool m_hasCurrent = false;
};

}  // namespace Zorlo
