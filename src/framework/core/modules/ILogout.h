/// The life cycle that every manager of the client shares.
#pragma once

#include <string>

namespace Zorlo {

class ILogout {
public:
    ILogout(const ILogout&) = delete;
    ILogout& operator=(const ILogout&) = delete;
    /// Leaves the module list.
    virtual ~ILogout();

    /// Once at start-up, in the order of registration. The other three run last registered first.
    virtual void OnPreload() = 0;
    virtual void OnLogout() = 0;
    /// After every module's OnLogout; true takes the module off the list.
    virtual bool KillInstance() = 0;
    /// The application goes to the background while a player is logged in.
    virtual void OnBackstage() = 0;

    /// How the log names the module; by default its class.
    virtual std::string ToString() const;

protected:
    ILogout() = default;
};

}  // namespace Zorlo
