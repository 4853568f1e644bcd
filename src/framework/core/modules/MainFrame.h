/// An anchor among the modules that the hot-update layer may use; the fixed layer gives it no work.
#pragma once

#include "framework/core/modules/Singleton.h"

namespace Zorlo {

class MainFrame final : public Singleton<MainFrame> {
public:
    void OnLogout() override {}
};

}  // namespace Zorlo
