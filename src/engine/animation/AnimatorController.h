/// The states that an animator moves between, each playing a clip, and the float parameters that choose
/// among a state's clips.
#pragma once

#include <string>
#include <vector>

#include "engine/resources/Asset.h"

namespace Zorlo::Engine {

struct AnimationClip;

struct AnimatorController final : Asset {
    /// A float that the game sets on the animator, by name or by its StateHash.
    struct Parameter {
        void VisitFields(FieldVisitor& visit);

        std::string name;
        float defaultValue = 0;
    };

    /// One clip of a state that chooses by a parameter.
    struct BlendClip {
        void VisitFields(FieldVisitor& visit);

        float threshold = 0;
        Handle<AnimationClip> clip;
    };

    struct State {
        void VisitFields(FieldVisitor& visit);

        /// The animator knows the state by StateHash(name).
        std::string name;
        /// What the state plays, unless it chooses by a parameter.
        Handle<AnimationClip> clip;
        /// When set, the state plays that one of blendClips whose threshold lies nearest the parameter's
        /// value (the first of equals), chosen afresh each frame; its clip is then not read.
        std::string blendParameter;
        std::vector<BlendClip> blendClips;
        /// Multiplies the animator's speed.
        float speed = 1;
        /// The state that follows when a clip that does not loop has played to its end; empty to stay on the
        /// last frame.
        std::string next;
        /// The cross-fade into `next`, as a fraction of this state's length; 0 switches at once.
        float nextTransition = 0;
    };

    void VisitFields(FieldVisitor& visit) override;
    /// State names must be distinct and not empty; the default state, each `next` and each blend parameter
    /// must exist.
    void CheckFields() const override;

    /// The place in `states` of the state with that StateHash of its name, or -1.
    int32_t FindState(int32_t stateHash) const;
    /// The place in `states` of the state that an animator starts in, or -1 when there are none.
    int32_t DefaultState() const;

    std::vector<Parameter> parameters;
    std::vector<State> states;
    /// Empty for the first state.
    std::string defaultState;
    /// Every clip that the controller brings along, for the asset reports.
    std::vector<Handle<AnimationClip>> clips;
};

}  // namespace Zorlo::Engine
