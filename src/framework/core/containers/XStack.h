/// A stack that is released and renewed instead of being made again. XNewObjPool stores it in between.
#pragma once

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/core/log/XLog.h"
#include "framework/core/pools/XRelease.h"

namespace Zorlo {

/// Its slots come from `Allocator`, which they keep as they grow and shrink back.
template <class T, class Allocator = std::allocator<T>>
class XStack : public XRelease {
public:
    XStack() : XStack(Allocator()) {}
    explicit XStack(const Allocator& allocator) : m_stack(kInitSize, allocator) {}

    /// A number for the owner's use.
    int32_t key() const { return m_key; }
    void SetKey(int32_t key) { m_key = key; }

    int32_t count() const { return m_count; }
    /// Moves the top without touching the slots.
    void SetCount(int32_t count) {
        if (count < 0 || count > Length())
            throw std::out_of_range("The count lies outside the stack.");
        m_count = count;
        m_used = std::max(m_used, count);
    }

    /// The slots, used or not.
    int32_t Length() const { return static_cast<int32_t>(m_stack.size()); }

    void Push(T item) {
        if (m_count == Length())
            m_stack.resize(m_stack.size() + kChunkSize);
        m_stack[m_count++] = std::move(item);
        m_used = std::max(m_used, m_count);
    }

    /// As with Pop, an empty stack is logged and gives T's default.
    const T& Peek() const {
        if (m_count > 0)
            return m_stack[m_count - 1];
        XLog::LogError("XStack Peek Error,stack is empty");
        static const T kDefault{};
        return kDefault;
    }

    T Pop() {
        if (m_count > 0)
            return std::exchange(m_stack[--m_count], T());
        XLog::LogError("XStack Pop Error,stack is empty");
        return T();
    }

    void Renew() override {
        m_key = 0;
        m_count = 0;
        XRelease::Renew();
    }

    /// Empties the stack, and gives back the memory of one that has grown. The key stays.
    void Release() override {
        if (IsRelease())
            return;
        m_count = 0;
        XRelease::Release();
        if (m_stack.size() > kInitSize)
            m_stack = std::vector<T, Allocator>(kInitSize, m_stack.get_allocator());
        else
            std::generate_n(m_stack.begin(), m_used, [] { return T(); });
        m_used = 0;
    }

private:
    static constexpr size_t kInitSize = 16;
    static constexpr size_t kChunkSize = 8;

    std::vector<T, Allocator> m_stack;
    int32_t m_key = 0;
    int32_t m_count = 0;
    /// The slots below this may hold items; the ones above have held none since the last release.
    int32_t m_used = 0;
};

}  // namespace Zorlo
