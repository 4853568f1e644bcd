/*
 * Turns elapsed time into a value in three stages: ShowAt finds the pass and the progress within
 * it, ShowProgress eases that, and Blend mixes start and end for the setter. The start is read
 * once, in Begin, and every pass runs between the same two values.
 */
#include "engine/tween/ValueTween.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "math/Rounding.h"

namespace Zorlo::Engine {

namespace {

template <class T>
T Blend(T from, T to, float share) {
    return from + (to - from) * share;
}

// Whole numbers step to the nearest one on the way.
template <>
int32_t Blend(int32_t from, int32_t to, float share) {
    // The difference is taken in double because it can exceed int32_t: from -2000000000 to
    // 2000000000 it is 4000000000.
    const double value = from + (static_cast<double>(to) - from) * static_cast<double>(share);
    // From 0 to 5 at a share of 0.5, the value 2.5 becomes 2.
    return SaturatingCast<int32_t>(RoundHalfToEven(value));
}

template <>
Color Blend(Color from, Color to, float share) {
    return {Blend(from.r, to.r, share), Blend(from.g, to.g, share), Blend(from.b, to.b, share),
            Blend(from.a, to.a, share)};
}

}  // namespace

template <class T>
ValueTween<T>::ValueTween(Handle<Object> target, Delegate<T()> get, Delegate<void(T)> set, T end,
                          float seconds)
    : Tween(target),
      m_get(std::move(get)),
      m_set(std::move(set)),
      m_end(end),
      m_passSeconds(std::max(0.0, static_cast<double>(seconds))) {}

template <class T>
void ValueTween<T>::SetSwings(int32_t count) {
    if (count < 1 && count != kEndless)
        throw std::invalid_argument("A tween cannot swing " + std::to_string(count) + " times.");
    // A sequence copies the length when a step is appended, so a later change of swings would not
    // reach its timing.
    if (HasBegun() || IsInSequence())
        throw std::logic_error("A tween keeps its swings once it has begun or joined a sequence.");
    m_swings = count;
}

template <class T>
void ValueTween<T>::Begin() {
    m_start = m_get();
}

// Even passes go out and odd ones come back, each played as the outward pass backwards.
template <class T>
void ValueTween<T>::ShowAt(double seconds) {
    // This also catches a pass of no time, so the divisions below never divide by zero.
    if (seconds >= Length())
        return ShowEnd();
    const double pass = std::floor(seconds / m_passSeconds);
    const double progress = seconds / m_passSeconds - pass;
    // With passes of 2 s, 2.5 s is pass 1 at progress 0.25, shown as 0.75 and eased to 0.9375.
    ShowProgress(std::fmod(pass, 2) == 0 ? progress : 1 - progress);
}

template <class T>
void ValueTween<T>::ShowEnd() {
    // An even count finishes back at the start value; an endless tween completed by a kill takes
    // the end value.
    ShowProgress(m_swings == kEndless || m_swings % 2 == 1 ? 1 : 0);
}

// A pass of no time ends at the first step, whatever the swings.
template <class T>
double ValueTween<T>::Length() const {
    if (m_passSeconds == 0)
        return 0;
    return m_swings == kEndless ? std::numeric_limits<double>::infinity() : m_passSeconds * m_swings;
}

template <class T>
void ValueTween<T>::ShowProgress(double progress) {
    m_set(Blend(m_start, m_end, static_cast<float>(Eased(progress))));
}

// The member templates are defined only in this file, so another kind of value needs its line here
// and its extern line in the header.
template class ValueTween<int32_t>;
template class ValueTween<float>;
template class ValueTween<glm::vec2>;
template class ValueTween<glm::vec3>;
template class ValueTween<Color>;

}  // namespace Zorlo::Engine
