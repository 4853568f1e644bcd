/// What every adaptor object is besides its native base: the native half of an interpreted instance.
///
/// Ownership across the two heaps: the instance holds its adaptor strongly (through the box in its native
/// slot), and the adaptor refers to its instance only weakly. While native code holds the adaptor, a pin
/// keeps the instance alive too: every shared pointer that crosses into native code shares one token that
/// holds the adaptor and pins the instance in the interpreter's registry, and lets go of the pin when the
/// last such pointer goes. So neither half outlives the other's last holder, and no cycle forms between
/// the two collectors. Once the domain is closed the adaptor is inert: its forwarded calls do nothing.
///
/// One cycle remains for the native half to cut: a value that the script handed to it and that it keeps
/// (an event's parameter, say) may be the pin of its own instance, or lead to one. Such a pin holds the
/// adaptor from within the adaptor, which neither collector sees, so the domain lets each adaptor drop
/// those values as it closes.
#pragma once

#include <memory>

struct lua_State;

namespace Zorlo {

class HotDomain;

class HotAdaptorObject {
public:
    virtual ~HotAdaptorObject() = default;

    /// Pushes the interpreted instance onto `L`, a thread of its domain; false, and nothing pushed, once it
    /// or its domain is gone.
    virtual bool PushInstance(lua_State* L) const = 0;
    /// An owner for shared pointers that native code keeps: it pins the instance while any exists. `L` is
    /// the thread that asks, or null for the main one.
    virtual std::shared_ptr<void> PinnedOwner(lua_State* L = nullptr) = 0;
    /// Lets go of the values that the script handed to the native half, as the domain closes; they are of
    /// no use to an inert adaptor. Native halves that keep none have nothing to do.
    virtual void OnDomainClosing() {}
};

}  // namespace Zorlo
