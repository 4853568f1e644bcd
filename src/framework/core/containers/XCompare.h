/// An equality comparer made of two functions.
#pragma once

#include <cstdint>

#include "engine/base/Delegate.h"

namespace Zorlo {

template <class T>
class XCompare {
public:
    XCompare(Delegate<bool(const T&, const T&)> funcEquals, Delegate<int32_t(const T&)> funcGetHashCode)
        : m_funcEquals(std::move(funcEquals)), m_funcGetHashCode(std::move(funcGetHashCode)) {}

    bool Equals(const T& x, const T& y) const { return m_funcEquals(x, y); }
    int32_t GetHashCode(const T& obj) const { return m_funcGetHashCode(obj); }

private:
    Delegate<bool(const T&, const T&)> m_funcEquals;
    Delegate<int32_t(const T&)> m_funcGetHashCode;
};

}  // namespace Zorlo
