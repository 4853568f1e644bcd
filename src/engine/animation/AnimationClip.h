/// One named movement, such as a walk or a blow: what it does over its length to the animator's object and
/// the objects below it. Each track names its object by a path of names below the animator's object ("" for
/// that object itself, "body/arm" for a grandchild).
#pragma once

#include <string>
#include <vector>

#include "engine/base/Enum.h"
#include "engine/resources/Asset.h"
#include "engine/scene/Transform.h"

namespace Zorlo::Engine {

struct Sprite;

/// Which of an object's local placements a curve drives. A rotation is given in Euler degrees.
ZORLO_ENUM(ClipProperty, LocalPosition, LocalRotation, LocalScale);

struct AnimationClip final : Asset {
    /// A sprite shown from `time` (seconds from the clip's start) until the next key.
    struct SpriteKey {
        void VisitFields(FieldVisitor& visit);

        float time = 0;
        Handle<Sprite> sprite;
    };

    /// A value at `time`; between two keys the value runs in a straight line.
    struct VectorKey {
        void VisitFields(FieldVisitor& visit);

        float time = 0;
        Vector3 value{0};
    };

    /// Whether the object is active from `time` until the next key.
    struct FlagKey {
        void VisitFields(FieldVisitor& visit);

        float time = 0;
        bool value = true;
    };

    /// The frames of the sprite renderer at `path`.
    struct SpriteTrack {
        void VisitFields(FieldVisitor& visit);
        /// The key in force at that time: the first key before it, the last one after it; null without keys.
        const SpriteKey* At(float time) const;

        std::string path;
        std::vector<SpriteKey> keys;
    };

    struct TransformCurve {
        void VisitFields(FieldVisitor& visit);
        /// The first key's value before it, the last's after it; (0, 0, 0) without keys.
        Vector3 At(float time) const;

        std::string path;
        ClipProperty property = ClipProperty::LocalPosition;
        std::vector<VectorKey> keys;
    };

    struct ActiveTrack {
        void VisitFields(FieldVisitor& visit);
        /// As SpriteTrack::At; null without keys.
        const FlagKey* At(float time) const;

        std::string path;
        std::vector<FlagKey> keys;
    };

    void VisitFields(FieldVisitor& visit) override;
    /// The length must be above 0, and each track's keys must lie within it in rising order of time.
    void CheckFields() const override;

    float length = 1;  ///< Seconds.
    /// A looping clip starts again at its end; one that does not holds its last frame.
    bool loop = false;
    std::vector<SpriteTrack> sprites;
    std::vector<TransformCurve> curves;
    std::vector<ActiveTrack> activations;
};

}  // namespace Zorlo::Engine
