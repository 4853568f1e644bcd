/// A message module that is also a singleton module: made at first use and added to the module list; the
/// logout's KillInstance drops the instance and its registrations, and the next use makes a fresh one.
/// Stricter than a plain module: an id may be registered once between clears, and a repeat throws
/// std::invalid_argument after its new handler is registered (that handler stays, unremembered).
///
///     class GuildModule final : public CmdModuleSingleton<GuildModule> { ... };
#pragma once

#include "framework/core/modules/Singleton.h"
#include "net/CmdModule.h"

namespace Zorlo {

template <class T>
class CmdModuleSingleton : public Singleton<T>, public CmdModule {
public:
    CmdModuleSingleton() : CmdModule(RepeatRule::Throw) {}

    void OnLogout() override = 0;

    bool KillInstance() override {
        Singleton<T>::KillInstance();
        ClearEvents();
        ClearProtos();
        return true;
    }
};

}  // namespace Zorlo
