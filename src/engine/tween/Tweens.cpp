/*
 * Builds the ready-made tweens by pairing a getter and a setter over one property with the target
 * that owns it. Nothing is read or moved here: the delegates run once the runner or a sequence
 * steps the tween. The functions at the end pass operations on a target to the runner.
 */
#include "engine/tween/Tweens.h"

#include "engine/tween/TweenRunner.h"
#include "engine/ui/Image.h"

namespace Zorlo::Engine {

ValueTween<Vector3>& MoveTo(Transform& transform, Vector3 position, float seconds) {
    // The delegates outlive this call, so they hold a handle, not the reference. The same handle
    // goes in as the target, whose loss is checked before a step calls either delegate.
    const Handle<Transform> moved = transform;
    return TweenValue<Vector3>([moved] { return moved->Position(); },
                               [moved](Vector3 value) { moved->SetPosition(value); }, position, seconds,
                               moved);
}

ValueTween<float>& MoveAxisTo(Transform& transform, Axis axis, float coordinate, float seconds) {
    const Handle<Transform> moved = transform;
    // X, Y and Z become the vector's indexes 0, 1 and 2.
    const auto index = static_cast<glm::length_t>(axis);
    return TweenValue<float>([moved, index] { return moved->Position()[index]; },
                             [moved, index](float value) {
                                 // Reading the whole position afresh at each step lets a tween of
                                 // X and one of Y run on the same transform together.
                                 Vector3 position = moved->Position();
                                 position[index] = value;
                                 moved->SetPosition(position);
                             },
                             coordinate, seconds, moved);
}

ValueTween<Vector3>& MoveLocalTo(Transform& transform, Vector3 position, float seconds) {
    const Handle<Transform> moved = transform;
    return TweenValue<Vector3>([moved] { return moved->LocalPosition(); },
                               [moved](Vector3 value) { moved->SetLocalPosition(value); }, position, seconds,
                               moved);
}

PathTween& MoveAlongPath(Transform& transform, std::vector<Vector3> waypoints, float seconds) {
    return Object::Create<PathTween>(transform, std::move(waypoints), seconds);
}

ValueTween<Vector3>& ScaleTo(Transform& transform, float scale, float seconds) {
    return ScaleTo(transform, Vector3(scale), seconds);
}

ValueTween<Vector3>& ScaleTo(Transform& transform, Vector3 scale, float seconds) {
    const Handle<Transform> scaled = transform;
    return TweenValue<Vector3>([scaled] { return scaled->LocalScale(); },
                               [scaled](Vector3 value) { scaled->SetLocalScale(value); }, scale, seconds,
                               scaled);
}

ValueTween<Color>& ColorTo(Image& image, Color color, float seconds) {
    const Handle<Image> coloured = image;
    return TweenValue<Color>([coloured] { return coloured->color; },
                             [coloured](Color value) { coloured->color = value; }, color, seconds, coloured);
}

// The sequence joins the runner at once but stays still for the frame that makes it, which leaves
// that frame for appending steps. Left empty, it has length 0 and ends at its first step.
Sequence& NewSequence() { return Object::Create<Sequence>(); }

// The match is by the id of the very object given as target: a transform's tweens are found
// through the transform.
void PauseTweensOf(const Object& target) { TweenRunner::Instance().PauseAllOf(target); }
void PlayTweensOf(const Object& target) { TweenRunner::Instance().PlayAllOf(target); }
void KillTweensOf(const Object& target, bool complete) {
    TweenRunner::Instance().KillAllOf(target, complete);
}
void KillAllTweens() { TweenRunner::Instance().KillAll(); }

}  // namespace Zorlo::Engine
