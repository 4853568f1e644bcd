/// A timeline that a director plays: how long it runs, and which objects below the director show when.
#pragma once

#include <string>
#include <vector>

#include "engine/resources/Asset.h"

namespace Zorlo::Engine {

struct SequenceAsset final : Asset {
    /// One object below the director's, shown from `start` until `end` and hidden outside that time.
    struct Activation {
        void VisitFields(FieldVisitor& visit);

        std::string target;  ///< A child's name, or a path below the director's object.
        float start = 0;     ///< Seconds from the beginning.
        float end = 0;
    };

    void VisitFields(FieldVisitor& visit) override;

    float duration = 0;  ///< Seconds of game time.
    std::vector<Activation> activations;
};

}  // namespace Zorlo::Engine
