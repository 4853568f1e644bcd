/// The callback signatures that a domain converts Lua functions to. A Lua function passed where a delegate
/// of another signature is expected is refused with an interpreter error.
#pragma once

#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/base/Delegate.h"
#include "engine/base/Errors.h"

namespace Zorlo {

class DelegateRegistry {
public:
    template <class Sig>
    void Add() {
        m_signatures.emplace(typeid(Delegate<Sig>), TypeName(typeid(Sig)));
    }

    bool Has(const std::type_info& delegateType) const { return m_signatures.contains(delegateType); }
    size_t Count() const { return m_signatures.size(); }
    void Clear() { m_signatures.clear(); }

private:
    std::unordered_map<std::type_index, std::string> m_signatures;
};

}  // namespace Zorlo
