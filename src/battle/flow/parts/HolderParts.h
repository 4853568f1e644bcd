/// What a new holder is assembled from. An empty factory leaves its part out, and the holder skips that
/// part's steps: the server build, for one, has no view, tutorial or loading window.
///
/// The displayed holder is assembled at the first use of LInterface, so a program fills these in before that.
/// A factory runs while its owner is being constructed, and may use only the parts that come before its own.
#pragma once

#include <initializer_list>
#include <memory>

#include "engine/base/Delegate.h"
#include "framework/core/pools/IHolderWidget.h"

namespace Zorlo {

class GHolder;
class ILoadingMgr;
class ILScriptMgr;
class ITriggerMgr;
class IUIHolder;
class LHolder;
class RootHolder;
class XFlockMgr;

struct HolderParts {
    template <class Part, class Owner>
    using Factory = Delegate<std::shared_ptr<Part>(Owner&)>;

    /// With the parts that the simulation brings itself.
    HolderParts();

    static HolderParts& Current();

    // The presentation's.
    Factory<IUIHolder, RootHolder> uiHolder;
    Factory<ITriggerMgr, GHolder> triggerMgr;
    Factory<ILoadingMgr, RootHolder> loadingMgr;

    // The simulation's own, in the order of construction.
    Factory<ILScriptMgr, LHolder> scriptMgr;  ///< Never empty. Of the kind that scriptRunning names.
    Factory<XFlockMgr, RootHolder> flockMgr;  ///< The flock manager, unless a test traces another.

    /// Null for an empty factory.
    template <class Part, class Owner>
    static std::shared_ptr<Part> Make(Factory<Part, Owner> HolderParts::*part,
                                      std::type_identity_t<Owner>& owner) {
        const Factory<Part, Owner>& factory = Current().*part;
        return factory ? factory(owner) : nullptr;
    }
};

/// In the order given, skipping those that are absent.
void BeginWidgets(std::initializer_list<IHolderWidget*> widgets);
void EndWidgets(std::initializer_list<IHolderWidget*> widgets);

}  // namespace Zorlo
