/// The common half of class adaptors that native code holds as shared pointers: a bridge of their own,
/// made when the adaptor is bound to its instance.
#pragma once

#include <optional>
#include <string>

#include "hotfix/adaptors/HotClassBridge.h"
#include "hotfix/adaptors/SharedAdaptorObject.h"

namespace Zorlo {

class ClassAdaptorObject : public SharedAdaptorObject {
public:
    std::string MasterToString() const { return m_bridge ? m_bridge->MasterToString() : std::string(); }

protected:
    virtual std::vector<AdaptHelper::AdaptMethod> Methods() const = 0;
    void OnBound(lua_State*, int) override { m_bridge.emplace(m_link, Methods()); }

    /// False while unbound.
    bool Forward(int index, HotArgs args = {}) { return m_bridge && m_bridge->Invoke(index, args); }
    bool Forward(int index, std::any& result, HotArgs args = {}) {
        return m_bridge && m_bridge->Invoke(index, result, args);
    }

    std::optional<HotClassBridge> m_bridge;
};

}  // namespace Zorlo
