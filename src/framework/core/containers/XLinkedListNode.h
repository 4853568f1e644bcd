/// A node of XLinkedList. Each type of value takes up one of the few pool keys.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "framework/core/pools/XObjectPoolKey.h"
#include "framework/core/pools/XPoolable.h"

namespace Zorlo {

template <class T>
class XLinkedList;

template <class T>
class XLinkedListNode final : public XPoolable {
public:
    using Ptr = std::shared_ptr<XLinkedListNode>;

    using XPoolable::XPoolable;

    static int32_t PoolKey() { return XObjectPoolKey::Of<XLinkedListNode>(); }
    int32_t GetPoolKey() const override { return PoolKey(); }

    /// The node takes over one of a pooled value's references.
    void Init(XLinkedList<T>* list, T value) {
        m_list = list;
        m_bValuePoolable = AsPoolable(value) != nullptr;
        m_item = std::move(value);
    }

    /// All three are null for a detached node.
    XLinkedList<T>* List() const { return m_list; }
    Ptr Next() const { return m_next; }
    Ptr Previous() const { return m_prev.lock(); }

    /// Stays readable after a removal, until the pool hands the node out again.
    const T& Value() const { return m_item; }
    void SetValue(T value) { m_item = std::move(value); }
    /// Leaves T's default behind, so that the node neither keeps the value alive nor releases it.
    T TakeValue() { return std::exchange(m_item, T()); }

    /// Forgets the list and the neighbours, without telling them.
    void Invalidate() {
        m_list = nullptr;
        m_prev.reset();
        m_next.reset();
    }

    void Release() override {
        Invalidate();
        if (std::exchange(m_bValuePoolable, false)) {
            if (IXPoolable* value = AsPoolable(m_item))
                value->Release();
        }
        XPoolable::Release();
    }

    void Destroy() override { Invalidate(); }

private:
    friend class XLinkedList<T>;

    template <class Value>
    static IXPoolable* AsPoolable(const Value&) {
        return nullptr;
    }
    template <class Object>
    requires(std::is_polymorphic_v<Object> &&
             !std::is_const_v<Object>) static IXPoolable* AsPoolable(const std::shared_ptr<Object>& value) {
        return dynamic_cast<IXPoolable*>(value.get());
    }

    XLinkedList<T>* m_list = nullptr;
    Ptr m_next;
    std::weak_ptr<XLinkedListNode> m_prev;
    T m_item{};
    bool m_bValuePoolable = false;
};

}  // namespace Zorlo
