/// The tweens that the client makes: moves, scales and colours of scene objects, values behind a getter and a
/// setter, paths and sequences, and the operations on every tween of one target. Each starts from the
/// value at its first step, lasts the given seconds of game time, and eases out (see Tween::Eased). The
/// target of a transform's tween is the transform, and that of an image's tween the image.
#pragma once

#include <vector>

#include "engine/tween/PathTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/ValueTween.h"

namespace Zorlo::Engine {

struct Image;

enum class Axis { X, Y, Z };

/// Positions in the world.
ValueTween<Vector3>& MoveTo(Transform& transform, Vector3 position, float seconds);
/// One coordinate of the position in the world; the other two stay as they are at each step.
ValueTween<float>& MoveAxisTo(Transform& transform, Axis axis, float coordinate, float seconds);
/// Positions relative to the parent.
ValueTween<Vector3>& MoveLocalTo(Transform& transform, Vector3 position, float seconds);
/// Through the waypoints, in the world (see PathTween).
PathTween& MoveAlongPath(Transform& transform, std::vector<Vector3> waypoints, float seconds);

/// The local scale, to the same factor on every axis.
ValueTween<Vector3>& ScaleTo(Transform& transform, float scale, float seconds);
ValueTween<Vector3>& ScaleTo(Transform& transform, Vector3 scale, float seconds);

ValueTween<Color>& ColorTo(Image& image, Color color, float seconds);

/// Any value of the kinds that ValueTween takes. With a target, the tween stops quietly once the target
/// is destroyed; without one, it runs on until it ends or is killed.
template <class T>
ValueTween<T>& TweenValue(Delegate<T()> get, Delegate<void(T)> set, T end, float seconds,
                          Handle<Object> target = nullptr) {
    return Object::Create<ValueTween<T>>(target, std::move(get), std::move(set), end, seconds);
}

/// Empty, and ready for its steps.
Sequence& NewSequence();

void PauseTweensOf(const Object& target);
void PlayTweensOf(const Object& target);
/// With `complete`, each tween takes its end value and calls its completion.
void KillTweensOf(const Object& target, bool complete = false);
/// Every tween, without completion: nothing that runs now goes on into a new session.
void KillAllTweens();

}  // namespace Zorlo::Engine
