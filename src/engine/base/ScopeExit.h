/// Runs a clean-up however a scope is left: by its end, an error, or a resumable task being stopped.
#pragma once

#include <utility>

namespace Zorlo {

template <class Function>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(Function function) : m_function(std::move(function)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { m_function(); }

private:
    Function m_function;
};

}  // namespace Zorlo
