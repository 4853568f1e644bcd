/// A part of a window below its view, with controls and events of its own.
#pragma once

#include "ui/UIBase.h"

namespace Zorlo {

class UIWidget : public UIBase {
public:
    /// Runs OnInitCtrl, then OnInitEvents.
    void OnInitting() override {
        OnInitCtrl();
        OnInitEvents();
    }
    virtual void OnInitCtrl() {}
    virtual void OnInitEvents() {}
};

}  // namespace Zorlo
