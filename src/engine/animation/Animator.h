/// Plays the states of its controller on its object and the objects below it: one state at a time, or two
/// while it cross-fades from one into the next. It advances in its update by the frame's game time times its
/// speed. Without a controller every call does nothing, and the queries answer zeros.
///
/// Times of a state are normalised: 0 at its start, 1 at its clip's end, and on through 2, 3... as a looping
/// clip repeats; a clip that does not loop holds its last frame while its time goes on past 1.
///
/// Controllers have one layer, 0; a call about any other layer finds no state.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Enum.h"
#include "engine/scene/Component.h"

namespace Zorlo::Engine {

struct AnimationClip;
struct AnimatorController;

/// Whether an animator works while none of the renderers on its object or below it is seen by a camera.
/// CullUpdateTransforms keeps the states, their times, the sprites and the activity going, but leaves the
/// positions, rotations and scales alone until it is seen again.
ZORLO_ENUM(AnimatorCullingMode, AlwaysAnimate, CullUpdateTransforms);

/// Where a layer's state stands.
struct AnimatorStateInfo {
    int32_t shortNameHash = 0;  ///< StateHash of the state's name; 0 without a state.
    float normalizedTime = 0;
    float length = 0;  ///< Seconds of one pass through its clip at speed 1.
    bool loop = false;
};

/// A float parameter of the animator and its present value.
struct AnimatorParameter {
    std::string name;
    int32_t nameHash = 0;  ///< StateHash(name).
    float value = 0;
};

class Animator final : public Component {
public:
    void VisitFields(FieldVisitor& visit) override;

    /// Switches to the state at once, at that normalised time, and ends any cross-fade. An unknown state is
    /// logged and changes nothing.
    void Play(int32_t stateHash, int32_t layer = 0, float normalizedTime = 0);
    /// Fades from what shows now into the state, which starts at `normalizedTimeOffset`, over
    /// `normalizedTransition` of the current state's length. A fade of 0 or less switches at once, as
    /// Play. A fade that is running is cut short: what it fades into becomes the state it fades from.
    void CrossFade(int32_t stateHash, float normalizedTransition, int32_t layer = 0,
                   float normalizedTimeOffset = 0);

    bool HasState(int32_t layer, int32_t stateHash) const;
    /// The state that shows, or fades out while a cross-fade runs.
    AnimatorStateInfo GetCurrentStateInfo(int32_t layer = 0) const;
    /// The state being faded into; all zero when no cross-fade runs.
    AnimatorStateInfo GetNextStateInfo(int32_t layer = 0) const;
    bool IsInTransition(int32_t layer = 0) const;

    /// The controller's parameters in its order, with their values; empty without a controller.
    const std::vector<AnimatorParameter>& Parameters() const;
    /// An unknown parameter is logged; setting it changes nothing and reading it gives 0.
    void SetFloat(std::string_view name, float value);
    void SetFloat(int32_t nameHash, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int32_t nameHash) const;

    Handle<AnimatorController> controller;
    /// Multiplies the flow of game time through the states; 0 freezes them.
    float speed = 1;
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;

private:
    /// One state's run through its clip.
    struct Playing {
        int32_t state = -1;  ///< Its place in the controller's states; -1 for none.
        float normalizedTime = 0;
    };

    void OnUpdate() override;
    /// Turned off, the animator forgets where it was: turned on again, it starts from the default state
    /// with the parameters' default values.
    void OnDisable() override;

    /// Readies the states and parameters of the controller now set, when it is not the one they are of.
    void Bind() const;
    void Advance(float seconds);
    /// Shows the clips' values for the times now.
    void Apply();
    bool IsSeen() const;
    const AnimationClip* ClipOf(int32_t state) const;

    mutable ObjectId m_boundController = 0;
    mutable std::vector<AnimatorParameter> m_parameters;
    mutable Playing m_current;
    mutable Playing m_next;
    /// How far the cross-fade has gone, in seconds, and how long it lasts.
    mutable float m_fadeSeconds = 0;
    mutable float m_fadeLength = 0;
};

}  // namespace Zorlo::Engine
