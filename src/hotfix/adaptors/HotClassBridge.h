/// Forwards the virtual methods of a class adaptor to the interpreted instance: each entry of the method
/// array is looked up once, skipped for good when missing, and answers false while it is already running,
/// so that an interpreted override calling its base reaches the native behaviour. Each adaptor object has
/// its own bridge and array.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "framework/core/hotfix/IHotfixImpl.h"
#include "hotfix/adaptors/AdaptHelper.h"
#include "hotfix/adaptors/HotInstanceLink.h"

namespace Zorlo {

class HotClassBridge {
public:
    HotClassBridge(HotInstanceLink instance, std::vector<AdaptHelper::AdaptMethod> methods)
        : m_instance(std::move(instance)), m_methods(std::move(methods)) {}

    HotDomain* AppDomain() const { return m_instance.Domain(); }
    const HotInstanceLink& Instance() const { return m_instance; }
    /// Keeps the method array with its resolutions and flags.
    void ForceResetILInstance(HotInstanceLink instance) { m_instance = std::move(instance); }

    /// True when the interpreted method ran. A failure inside it throws HotError. Once the domain is closed
    /// nothing runs.
    bool Invoke(int index, HotArgs args = {});
    bool Invoke(int index, std::any& result, HotArgs args = {});

    std::string MasterToString() const;

    const std::vector<AdaptHelper::AdaptMethod>& Methods() const { return m_methods; }

private:
    HotInstanceLink m_instance;
    std::vector<AdaptHelper::AdaptMethod> m_methods;
};

/// The text form of an instance: its interpreted ToString when it has one, else its class's full name.
std::string TextFormOf(const HotInstanceLink& instance);

/// Calls `method` on the instance on top of the stack with `args`, inside a protected call, and answers the
/// result.
std::any CallOnInstance(HotDomain& domain, const LuaRef& method, HotArgs args);

}  // namespace Zorlo
