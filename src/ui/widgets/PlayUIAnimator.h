/// Switches an interface animation by number: it sets the parameter "index" of the first animator on or
/// under its object, whose states choose their clip by it.
#pragma once

#include <string_view>

#include "engine/scene/Component.h"

namespace Zorlo::Engine {
class Animator;
}

namespace Zorlo::UI {

class PlayUIAnimator final : public Engine::Component {
public:
    static constexpr std::string_view kIndexParameter = "index";

    /// Nothing without an animator.
    void Play(int32_t index);

    Handle<Engine::Animator> animator() const { return m_ani; }

private:
    void OnCreate() override;

    Handle<Engine::Animator> m_ani;
};

}  // namespace Zorlo::UI
