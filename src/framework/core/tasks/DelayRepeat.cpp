/*
 * Each outside enabling hides the object and books DelayFunc, whose own showing passes because
 * m_bSelfActive is set first.
 */
#include "framework/core/tasks/DelayRepeat.h"

#include "engine/scene/SceneObject.h"

namespace Zorlo {

void DelayRepeat::OnEnable() {
    if (std::exchange(m_bSelfActive, false))
        return;
    Owner().SetActive(false);
    CallAfter(delayTime, Bind<&DelayRepeat::DelayFunc>(*this));
}

void DelayRepeat::DelayFunc() {
    m_bSelfActive = true;
    Owner().SetActive(true);
}

}  // namespace Zorlo
