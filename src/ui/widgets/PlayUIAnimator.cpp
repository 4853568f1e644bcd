#include "ui/widgets/PlayUIAnimator.h"

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"

namespace Zorlo::UI {

void PlayUIAnimator::OnCreate() { m_ani = Owner().GetComponentInChildren<Engine::Animator>(true); }

// The animator's parameters are floats; a whole number stands for the integer.
void PlayUIAnimator::Play(int32_t index) {
    if (m_ani)
        m_ani->SetFloat(kIndexParameter, static_cast<float>(index));
}

}  // namespace Zorlo::UI
