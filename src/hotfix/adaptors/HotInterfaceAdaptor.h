/// The base of interface adaptor objects: each call looks its method up (once) and calls it; a missing
/// method is a failure for the caller, and there is no re-entry guard.
#pragma once

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/hotfix/IHotfixImpl.h"
#include "hotfix/adaptors/AdaptHelper.h"
#include "hotfix/adaptors/SharedAdaptorObject.h"

namespace Zorlo {

class HotInterfaceAdaptor : public SharedAdaptorObject {
public:
    HotDomain* appDomain() const { return m_link.Domain(); }
    const HotInstanceLink& instance() const { return m_link; }

    /// The method's result. Throws HotError for a missing method or a failing one; answers empty once the
    /// domain is closed.
    std::any Invoke(int index, HotArgs args = {});
    std::string ToString() const;

protected:
    /// Null for an adaptor that forwards nothing.
    virtual std::optional<std::vector<AdaptHelper::AdaptMethod>> GetAdaptMethods() const = 0;

private:
    std::optional<std::vector<AdaptHelper::AdaptMethod>> m_methods;
};

}  // namespace Zorlo
