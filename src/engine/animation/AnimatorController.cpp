/*
 * Hands the fields of an animator controller and its parts to a visitor, checks that the names in
 * them fit together, and looks states up by hash. CheckFields and DefaultState both rest on
 * FindState, so a state's name is resolved by one rule: the first state in order whose hash
 * matches. What it returns is an index into the states, which holds only while that list keeps its
 * order.
 */
#include "engine/animation/AnimatorController.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/StateHash.h"
#include "engine/resources/FieldVisitor.h"

namespace Zorlo::Engine {

void AnimatorController::Parameter::VisitFields(FieldVisitor& visit) {
    visit("name", name);
    visit("defaultValue", defaultValue);
}

void AnimatorController::BlendClip::VisitFields(FieldVisitor& visit) {
    visit("threshold", threshold);
    visit("clip", clip);
}

void AnimatorController::State::VisitFields(FieldVisitor& visit) {
    visit("name", name);
    visit("clip", clip);
    visit("blendParameter", blendParameter);
    visit("blendClips", blendClips);
    visit("speed", speed);
    visit("next", next);
    visit("nextTransition", nextTransition);
}

void AnimatorController::VisitFields(FieldVisitor& visit) {
    visit("parameters", parameters);
    visit("states", states);
    visit("defaultState", defaultState);
    visit("clips", clips);
}

// Names are compared by their hashes, since that is how the game asks for them: two names of one hash could
// never both be reached.
void AnimatorController::CheckFields() const {
    const auto isState = [this](std::string_view name) { return FindState(StateHash(name)) >= 0; };
    for (size_t i = 0; i < states.size(); ++i) {
        const State& state = states[i];
        if (state.name.empty())
            throw ResourceError(fmt::format("state {} has no name", i));
        // FindState gives the first match, so a repeat shows at its later place: with Idle, Run,
        // Idle, place 2 finds 0 and throws.
        if (FindState(StateHash(state.name)) != static_cast<int32_t>(i))
            throw ResourceError(fmt::format("the state \"{}\" comes twice", state.name));
        // The whole list is searched, so a state may go on to a later one or to itself.
        if (!state.next.empty() && !isState(state.next))
            throw ResourceError(
                fmt::format("the state \"{}\" goes on to \"{}\", which is no state", state.name, state.next));
        if (!state.blendParameter.empty() && std::ranges::none_of(parameters, [&](const Parameter& p) {
                return p.name == state.blendParameter;
            }))
            throw ResourceError(fmt::format("the state \"{}\" chooses by \"{}\", which is no parameter",
                                            state.name, state.blendParameter));
    }
    for (size_t i = 0; i < parameters.size(); ++i) {
        // Looking only at the parameters before this one compares each pair once and never a
        // parameter with itself.
        for (size_t j = 0; j < i; ++j) {
            if (StateHash(parameters[j].name) == StateHash(parameters[i].name))
                throw ResourceError(fmt::format("the parameter \"{}\" comes twice", parameters[i].name));
        }
    }
    if (!defaultState.empty() && !isState(defaultState))
        throw ResourceError(fmt::format("the default state \"{}\" is no state", defaultState));
}

int32_t AnimatorController::FindState(int32_t stateHash) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (StateHash(states[i].name) == stateHash)
            return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t AnimatorController::DefaultState() const {
    if (states.empty())
        return -1;
    // A name that CheckFields lets through is found here, so then -1 comes only from an empty
    // list.
    return defaultState.empty() ? 0 : FindState(StateHash(defaultState));
}

}  // namespace Zorlo::Engine
