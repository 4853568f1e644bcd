/*
 * Holds the field lists, the checks and the time look-ups of a clip's tracks. CheckFields rejects
 * keys that are out of order or outside the clip, and the At methods depend on that order because
 * KeyAt searches by halves. Sprites and activity switch from key to key, while curves blend
 * between two.
 */
#include "engine/animation/AnimationClip.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/graphics/Sprite.h"
#include "engine/resources/FieldVisitor.h"

namespace Zorlo::Engine {

namespace {

/// The last key at or before the time, or else the first; null without keys. Keys rise in time.
template <class Key>
const Key* KeyAt(const std::vector<Key>& keys, float time) {
    if (keys.empty())
        return nullptr;
    // Finds the first key later than the time, so the key before it is in force. With keys at 0,
    // 0.5 and 1, time 0.5 gives the key at 0.5; of several keys at one time, the last wins.
    const auto after = std::ranges::upper_bound(keys, time, {}, &Key::time);
    return after == keys.begin() ? &keys.front() : &*(after - 1);
}

template <class Track>
void CheckKeys(const Track& track, std::string_view kind, float length) {
    float earliest = 0;
    for (const auto& key : track.keys) {
        // Keys may share a time but not step back: with length 1, times 0, 0.4, 0.4 pass and 0,
        // 0.6, 0.4 throw. The negated test also catches NaN.
        if (!(key.time >= earliest && key.time <= length))
            throw ResourceError(
                fmt::format("the {} track of \"{}\" has a key at {} s, outside the clip's {} s "
                            "or before the key ahead of it",
                            kind, track.path, key.time, length));
        earliest = key.time;
    }
}

}  // namespace

void AnimationClip::SpriteKey::VisitFields(FieldVisitor& visit) {
    visit("time", time);
    visit("sprite", sprite);
}

void AnimationClip::VectorKey::VisitFields(FieldVisitor& visit) {
    visit("time", time);
    visit("value", value);
}

void AnimationClip::FlagKey::VisitFields(FieldVisitor& visit) {
    visit("time", time);
    visit("value", value);
}

void AnimationClip::SpriteTrack::VisitFields(FieldVisitor& visit) {
    visit("path", path);
    visit("keys", keys);
}

const AnimationClip::SpriteKey* AnimationClip::SpriteTrack::At(float time) const { return KeyAt(keys, time); }

void AnimationClip::TransformCurve::VisitFields(FieldVisitor& visit) {
    visit("path", path);
    visit("property", property);
    visit("keys", keys);
}

Vector3 AnimationClip::TransformCurve::At(float time) const {
    const VectorKey* before = KeyAt(keys, time);
    if (!before)
        return Vector3(0);
    const VectorKey* after = before + 1;
    // Covers a time before the first key or exactly on a key, and keeps `after` from being read
    // when `before` is the last key.
    if (time <= before->time || after == keys.data() + keys.size())
        return before->value;
    const float span = after->time - before->time;
    if (span <= 0)
        return after->value;
    // Keys of 0 at 1 s and 8 at 3 s give, at 1.5 s, a progress of 0.25 and so the value 2.
    const float progress = (time - before->time) / span;
    return before->value + (after->value - before->value) * progress;
}

void AnimationClip::ActiveTrack::VisitFields(FieldVisitor& visit) {
    visit("path", path);
    visit("keys", keys);
}

const AnimationClip::FlagKey* AnimationClip::ActiveTrack::At(float time) const { return KeyAt(keys, time); }

void AnimationClip::VisitFields(FieldVisitor& visit) {
    visit("length", length);
    visit("loop", loop);
    visit("sprites", sprites);
    visit("curves", curves);
    visit("activations", activations);
}

void AnimationClip::CheckFields() const {
    // Negated so that a NaN length fails too.
    if (!(length > 0))
        throw ResourceError(fmt::format("the clip's length {} s is not above 0", length));
    for (const SpriteTrack& track : sprites)
        CheckKeys(track, "sprite", length);
    for (const TransformCurve& curve : curves)
        CheckKeys(curve, "curve", length);
    for (const ActiveTrack& track : activations)
        CheckKeys(track, "activation", length);
}

}  // namespace Zorlo::Engine
