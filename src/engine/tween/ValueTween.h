/// A tween of one value that it reads and writes through a pair of delegates: a transform's position, an
/// image's colour, or any number that a script hands over with its getter and setter.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/graphics/Color.h"
#include "engine/tween/Tween.h"

namespace Zorlo::Engine {

template <class T>
class ValueTween final : public Tween {
public:
    /// For SetSwings: a tween that swings until it is killed.
    static constexpr int32_t kEndless = -1;

    /// Goes from the value that `get` gives at the first step to `end`, in `seconds` of game time.
    ValueTween(Handle<Object> target, Delegate<T()> get, Delegate<void(T)> set, T end, float seconds);

    /// Plays `count` passes (at least 1, or kEndless), each one the way back of the pass before. Throws
    /// std::invalid_argument for any other count, and std::logic_error once the tween has begun or joined a
    /// sequence.
    void SetSwings(int32_t count);

private:
    void Begin() override;
    void ShowAt(double seconds) override;
    void ShowEnd() override;
    double Length() const override;

    /// Sets the value at `progress` of the way from the start to the end, before easing.
    void ShowProgress(double progress);

    Delegate<T()> m_get;
    Delegate<void(T)> m_set;
    T m_start{};
    T m_end;
    double m_passSeconds;
    int32_t m_swings = 1;
};

extern template class ValueTween<int32_t>;
extern template class ValueTween<float>;
extern template class ValueTween<glm::vec2>;
extern template class ValueTween<glm::vec3>;
extern template class ValueTween<Color>;

}  // namespace Zorlo::Engine
