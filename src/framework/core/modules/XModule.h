/// The base of plain modules. One registers itself when it is made, and belongs to whoever made it.
#pragma once

#include "engine/base/Errors.h"
#include "framework/core/modules/ModuleList.h"

namespace Zorlo {

class XModule : public ILogout {
public:
    void OnPreload() override {}
    bool KillInstance() override { return true; }
    void OnLogout() override { throw NotImplementedError(); }
    void OnBackstage() override { throw NotImplementedError(); }

protected:
    XModule() { ModuleList::Instance().Add(*this); }
};

}  // namespace Zorlo
