#include "engine/animation/Animator.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/StateHash.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Renderers.h"
#include "engine/graphics/Sprite.h"
#include "engine/platform/Log.h"
#include "engine/platform/Time.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/scene/ActiveList.h"
#include "engine/scene/SceneObject.h"

namespace Zorlo::Engine {

namespace {

/// A state without a clip lasts as long as this, in seconds, so that its time still runs.
constexpr float kEmptyStateLength = 1;
/// Completions that one update may pass through, so that a chain of states cannot hold up the frame.
constexpr int32_t kMaxCompletionsPerUpdate = 8;

/// A clip made at run time may have no length; its state's time then runs as an empty state's.
float LengthOf(const AnimationClip* clip) {
    return clip && clip->length > 0 ? clip->length : kEmptyStateLength;
}

/// The second in the clip that a state's normalised time shows.
float ClipSeconds(const AnimationClip& clip, float normalizedTime) {
    const float fraction =
        clip.loop ? normalizedTime - std::floor(normalizedTime) : std::clamp(normalizedTime, 0.0f, 1.0f);
    return fraction * std::max(clip.length, 0.0f);
}

/// The radius, in the object's own space, of a sphere about its origin that holds what the renderer draws.
float DrawnRadius(const Renderer& renderer) {
    const Mesh* mesh = nullptr;
    switch (renderer.Kind()) {
        case RendererKind::Sprite: {
            const auto& sprite = static_cast<const SpriteRenderer&>(renderer);
            const glm::vec2 size = sprite.DrawnSize();
            const glm::vec2 pivot = sprite.sprite ? sprite.sprite->pivot : glm::vec2(0.5f);
            return glm::length(glm::max(pivot, 1.0f - pivot) * size);
        }
        case RendererKind::SkinnedMesh:
            mesh = static_cast<const SkinnedMeshRenderer&>(renderer).sharedMesh.Get();
            break;
        case RendererKind::Mesh:
            if (const Handle<MeshFilter> filter = renderer.Owner().GetComponent<MeshFilter>())
                mesh = filter->sharedMesh.Get();
            break;
        // What these draw has no size about the object's origin that is known before it is drawn.
        case RendererKind::Particles:
        case RendererKind::Trail:
        case RendererKind::Line:
        case RendererKind::Text: break;
    }
    float radius = 0;
    if (mesh) {
        for (const glm::vec3& vertex : mesh->vertices)
            radius = std::max(radius, glm::length(vertex));
    }
    return radius;
}

/// What one camera shows, worked out once for all the renderers that one test asks about: the same
/// numbers that a test of each renderer on its own would work out again.
struct CameraView {
    Vector3 eye{0};
    Quaternion toLocal{1, 0, 0, 0};
    float nearClip = 0;
    float farClip = 0;
    bool orthographic = false;
    float halfWidth = 0;
    float halfHeight = 0;
    float slopeX = 0;
    float slopeY = 0;
    /// How far beyond a side plane, per unit of radius, a sphere's centre may lie and still meet the inside.
    float reachX = 0;
    float reachY = 0;
};

CameraView ViewOf(const Camera& camera) {
    const Transform& eye = camera.GetTransform();
    CameraView view;
    view.eye = eye.Position();
    view.toLocal = glm::inverse(eye.Rotation());
    view.nearClip = camera.nearClip;
    view.farClip = camera.farClip;
    view.orthographic = camera.orthographic;
    if (camera.orthographic) {
        view.halfHeight = camera.orthographicSize;
        view.halfWidth = view.halfHeight * camera.Aspect();
    } else {
        view.slopeY = std::tan(glm::radians(camera.fieldOfView) / 2);
        view.slopeX = view.slopeY * camera.Aspect();
        view.reachX = std::sqrt(1 + view.slopeX * view.slopeX);
        view.reachY = std::sqrt(1 + view.slopeY * view.slopeY);
    }
    return view;
}

/// Whether a sphere meets what the camera shows.
bool CameraSees(const CameraView& view, Vector3 centre, float radius) {
    const Vector3 local = view.toLocal * (centre - view.eye);
    if (local.z + radius < view.nearClip || local.z - radius > view.farClip)
        return false;
    if (view.orthographic)
        return std::abs(local.x) <= view.halfWidth + radius && std::abs(local.y) <= view.halfHeight + radius;
    // Each side plane passes through the eye; the sphere meets the inside when its centre lies no farther
    // than its radius beyond the plane.
    const auto within = [&](float across, float slope, float reach) {
        return std::abs(across) - local.z * slope <= radius * reach;
    };
    return within(local.x, view.slopeX, view.reachX) && within(local.y, view.slopeY, view.reachY);
}

float Largest(Vector3 scale) { return std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)}); }

/// Whether a component is a renderer, which depends on its class alone: each class is cast once, and
/// after that a component is told by its class's identity, looked up by address in a small open table. A
/// failed cast compares the names of every class that it climbs through, and a figure's tree holds many
/// components that are no renderers.
class RendererClasses {
public:
    const Renderer* AsRenderer(const Component& component) {
        const std::type_info* type = &typeid(component);
        for (size_t at = SlotOf(type);; at = (at + 1) & (m_slots.size() - 1)) {
            const Slot& slot = m_slots[at];
            if (slot.type == type)
                return slot.isRenderer ? static_cast<const Renderer*>(&component) : nullptr;
            if (!slot.type)
                break;
        }
        const auto* renderer = dynamic_cast<const Renderer*>(&component);
        Learn(type, renderer != nullptr);
        return renderer;
    }

private:
    struct Slot {
        const std::type_info* type = nullptr;
        bool isRenderer = false;
    };

    size_t SlotOf(const std::type_info* type) const {
        return (reinterpret_cast<uintptr_t>(type) >> 4) & (m_slots.size() - 1);
    }

    void Learn(const std::type_info* type, bool isRenderer) {
        // Kept at most half full, so that a look-up ends at an empty slot soon.
        if (2 * (m_count + 1) > m_slots.size()) {
            std::vector<Slot> old(2 * m_slots.size());
            old.swap(m_slots);
            m_count = 0;
            for (const Slot& slot : old) {
                if (slot.type)
                    Learn(slot.type, slot.isRenderer);
            }
        }
        size_t at = SlotOf(type);
        while (m_slots[at].type)
            at = (at + 1) & (m_slots.size() - 1);
        m_slots[at] = {type, isRenderer};
        ++m_count;
    }

    std::vector<Slot> m_slots = std::vector<Slot>(32);
    size_t m_count = 0;
};

/// Tests whether a camera sees a renderer on an object or below it. A test works out what a camera shows
/// once, when the first renderer on a layer that the camera draws asks, from the camera as it is then; what
/// the tests of one thread share is the renderer classes, and the room for the cameras.
class SeenTests {
public:
    /// Whether one of the cameras sees a renderer that is active and enabled on the object or below it, in
    /// the branches that are switched on.
    static bool OnOrUnder(const SceneObject& object, const std::vector<Handle<Camera>>& cameras) {
        thread_local SeenTests tests;
        tests.m_cameras.clear();
        for (const Handle<Camera>& camera : cameras) {
            if (const Camera* live = camera.Get())
                tests.m_cameras.push_back({live, {}, false});
        }
        return tests.Walk(object);
    }

private:
    /// A camera, and what it shows once a renderer on a layer that it draws has asked.
    struct Eye {
        const Camera* camera;
        CameraView view;
        bool isKnown;
    };

    /// The walk stops at the first renderer seen. Most of the components on the way are the objects'
    /// transforms, which are passed over without a look at their class.
    bool Walk(const SceneObject& object) {
        if (!object.IsActiveSelf())
            return false;
        const Component* transform = &object.GetTransform();
        for (const Component* component : object.Components()) {
            const Renderer* renderer = component == transform ? nullptr : m_classes.AsRenderer(*component);
            if (!renderer || !renderer->IsActiveAndEnabled())
                continue;
            const int32_t layer = object.Layer();
            const auto draws = [layer](const Eye& eye) {
                return MaskIncludes(eye.camera->cullingMask, layer);
            };
            if (std::ranges::none_of(m_cameras, draws))
                continue;
            const Transform& place = renderer->GetTransform();
            const float radius = DrawnRadius(*renderer) * Largest(place.Scale());
            const Vector3 centre = place.Position();
            for (Eye& eye : m_cameras) {
                if (!draws(eye))
                    continue;
                if (!eye.isKnown) {
                    eye.view = ViewOf(*eye.camera);
                    eye.isKnown = true;
                }
                if (CameraSees(eye.view, centre, radius))
                    return true;
            }
        }
        for (size_t i = 0; i < object.ChildCount(); ++i) {
            if (Walk(object.Child(i)))
                return true;
        }
        return false;
    }

    RendererClasses m_classes;
    std::vector<Eye> m_cameras;
};

Quaternion RotationOf(Vector3 eulerDegrees) { return FromEulerDegrees(eulerDegrees); }

/// Sets one placement of the target: the clip's value, or `weight` of the way from what it has now.
void SetPlacement(Transform& target, ClipProperty property, Vector3 value, float weight) {
    switch (property) {
        case ClipProperty::LocalPosition:
            target.SetLocalPosition(glm::mix(target.LocalPosition(), value, weight));
            break;
        case ClipProperty::LocalRotation:
            target.SetLocalRotation(glm::slerp(target.LocalRotation(), RotationOf(value), weight));
            break;
        case ClipProperty::LocalScale:
            target.SetLocalScale(glm::mix(target.LocalScale(), value, weight));
            break;
    }
}

/// The same between two clips' values.
void SetPlacement(Transform& target, ClipProperty property, Vector3 from, Vector3 to, float weight) {
    if (property == ClipProperty::LocalRotation)
        target.SetLocalRotation(glm::slerp(RotationOf(from), RotationOf(to), weight));
    else
        SetPlacement(target, property, glm::mix(from, to, weight), 1);
}

const AnimationClip::TransformCurve* MatchingCurve(const AnimationClip* clip,
                                                   const AnimationClip::TransformCurve& curve) {
    if (!clip)
        return nullptr;
    for (const AnimationClip::TransformCurve& other : clip->curves) {
        if (other.path == curve.path && other.property == curve.property)
            return &other;
    }
    return nullptr;
}

}  // namespace

void Animator::VisitFields(FieldVisitor& visit) {
    visit("controller", controller);
    visit("speed", speed);
    visit("cullingMode", cullingMode);
}

void Animator::Play(int32_t stateHash, int32_t layer, float normalizedTime) {
    Bind();
    if (!controller)
        return;
    if (!HasState(layer, stateHash)) {
        Log::Write(LogKind::Warning, "Animator of " + Name() + " has no state " + std::to_string(stateHash) +
                                         " on layer " + std::to_string(layer));
        return;
    }
    m_current = {controller->FindState(stateHash), normalizedTime};
    m_next = {};
    m_fadeSeconds = m_fadeLength = 0;
}

void Animator::CrossFade(int32_t stateHash, float normalizedTransition, int32_t layer,
                         float normalizedTimeOffset) {
    Bind();
    if (!HasState(layer, stateHash) || !(normalizedTransition > 0)) {
        Play(stateHash, layer, normalizedTimeOffset);
        return;
    }
    if (IsInTransition())
        m_current = m_next;
    const float length = normalizedTransition * GetCurrentStateInfo().length;
    m_next = {controller->FindState(stateHash), normalizedTimeOffset};
    m_fadeSeconds = 0;
    m_fadeLength = length;
}

bool Animator::HasState(int32_t layer, int32_t stateHash) const {
    return layer == 0 && controller && controller->FindState(stateHash) >= 0;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int32_t layer) const {
    Bind();
    if (layer != 0 || m_current.state < 0)
        return {};
    const AnimationClip* clip = ClipOf(m_current.state);
    return {StateHash(controller->states[static_cast<size_t>(m_current.state)].name),
            m_current.normalizedTime, LengthOf(clip), clip && clip->loop};
}

AnimatorStateInfo Animator::GetNextStateInfo(int32_t layer) const {
    if (layer != 0 || !IsInTransition())
        return {};
    const AnimationClip* clip = ClipOf(m_next.state);
    return {StateHash(controller->states[static_cast<size_t>(m_next.state)].name), m_next.normalizedTime,
            LengthOf(clip), clip && clip->loop};
}

bool Animator::IsInTransition(int32_t layer) const {
    Bind();
    return layer == 0 && m_next.state >= 0;
}

const std::vector<AnimatorParameter>& Animator::Parameters() const {
    Bind();
    return m_parameters;
}

void Animator::SetFloat(std::string_view name, float value) { SetFloat(StateHash(name), value); }

void Animator::SetFloat(int32_t nameHash, float value) {
    Bind();
    if (!controller)
        return;
    for (AnimatorParameter& parameter : m_parameters) {
        if (parameter.nameHash == nameHash) {
            parameter.value = value;
            return;
        }
    }
    Log::Write(LogKind::Warning,
               "Animator of " + Name() + " has no parameter " + std::to_string(nameHash) + " to set");
}

float Animator::GetFloat(std::string_view name) const { return GetFloat(StateHash(name)); }

float Animator::GetFloat(int32_t nameHash) const {
    Bind();
    if (!controller)
        return 0;
    for (const AnimatorParameter& parameter : m_parameters) {
        if (parameter.nameHash == nameHash)
            return parameter.value;
    }
    Log::Write(LogKind::Warning,
               "Animator of " + Name() + " has no parameter " + std::to_string(nameHash) + " to read");
    return 0;
}

void Animator::OnUpdate() {
    Bind();
    if (m_current.state < 0)
        return;
    Advance(Time::DeltaSeconds() * speed);
    Apply();
}

void Animator::OnDisable() { m_boundController = 0; }

void Animator::Bind() const {
    const ObjectId wanted = controller ? controller.Id() : 0;
    // A controller whose states were changed since is taken afresh.
    const auto fits = [this](const Playing& playing) {
        return playing.state < static_cast<int32_t>(controller->states.size());
    };
    if (wanted == m_boundController && (!wanted || (fits(m_current) && fits(m_next))))
        return;
    m_boundController = wanted;
    m_parameters.clear();
    m_current = {};
    m_next = {};
    m_fadeSeconds = m_fadeLength = 0;
    if (!wanted)
        return;
    for (const AnimatorController::Parameter& parameter : controller->parameters)
        m_parameters.push_back({parameter.name, StateHash(parameter.name), parameter.defaultValue});
    m_current.state = controller->DefaultState();
}

void Animator::Advance(float seconds) {
    const auto run = [this](Playing& playing, float by) {
        const AnimatorController::State& state = controller->states[static_cast<size_t>(playing.state)];
        const AnimationClip* clip = ClipOf(playing.state);
        playing.normalizedTime += by * state.speed / LengthOf(clip);
    };
    // A speed that the game got wrong must not leave the times without a value for ever.
    if (!std::isfinite(seconds))
        return;

    for (int32_t completions = 0; completions <= kMaxCompletionsPerUpdate; ++completions) {
        run(m_current, seconds);
        if (IsInTransition()) {
            run(m_next, seconds);
            m_fadeSeconds += std::abs(seconds);
            if (m_fadeSeconds >= m_fadeLength) {
                m_current = m_next;
                m_next = {};
                m_fadeSeconds = m_fadeLength = 0;
            }
            return;
        }

        // A clip that does not loop and has played out shows its end, and goes on to the state that follows
        // it, which gets the time left over.
        const AnimatorController::State& state = controller->states[static_cast<size_t>(m_current.state)];
        const AnimationClip* clip = ClipOf(m_current.state);
        const int32_t next = state.next.empty() ? -1 : controller->FindState(StateHash(state.next));
        if (next < 0 || (clip && clip->loop) || m_current.normalizedTime < 1 || state.speed * seconds <= 0)
            return;
        const float overshoot = (m_current.normalizedTime - 1) * LengthOf(clip) / state.speed;
        m_current.normalizedTime = 1;
        Apply();
        const int32_t nextHash = StateHash(controller->states[static_cast<size_t>(next)].name);
        CrossFade(nextHash, state.nextTransition);
        seconds = std::min(overshoot, seconds);
    }
}

void Animator::Apply() {
    const float fade = IsInTransition() ? std::clamp(m_fadeSeconds / m_fadeLength, 0.0f, 1.0f) : 0.0f;
    const AnimationClip* current = ClipOf(m_current.state);
    const AnimationClip* next = IsInTransition() ? ClipOf(m_next.state) : nullptr;
    const float currentSeconds = current ? ClipSeconds(*current, m_current.normalizedTime) : 0;
    const float nextSeconds = next ? ClipSeconds(*next, m_next.normalizedTime) : 0;
    const Transform& root = GetTransform();
    const auto find = [&root](const std::string& path) -> Transform* {
        return path.empty() ? const_cast<Transform*>(&root) : root.Find(path).Get();
    };

    if (cullingMode == AnimatorCullingMode::AlwaysAnimate || IsSeen()) {
        if (current) {
            for (const AnimationClip::TransformCurve& curve : current->curves) {
                Transform* target = find(curve.path);
                if (!target)
                    continue;
                if (const AnimationClip::TransformCurve* other = MatchingCurve(next, curve))
                    SetPlacement(*target, curve.property, curve.At(currentSeconds), other->At(nextSeconds),
                                 fade);
                else
                    SetPlacement(*target, curve.property, curve.At(currentSeconds), 1 - fade);
            }
        }
        if (next) {
            for (const AnimationClip::TransformCurve& curve : next->curves) {
                Transform* target = find(curve.path);
                if (target && !MatchingCurve(current, curve))
                    SetPlacement(*target, curve.property, curve.At(nextSeconds), fade);
            }
        }
    }

    // Frames and activity cannot be mixed: the clip that weighs more shows them.
    const bool nextLeads = next && fade >= 0.5f;
    const AnimationClip* leading = nextLeads ? next : current;
    if (!leading)
        return;
    const float leadingSeconds = nextLeads ? nextSeconds : currentSeconds;
    for (const AnimationClip::SpriteTrack& track : leading->sprites) {
        const AnimationClip::SpriteKey* key = track.At(leadingSeconds);
        Transform* target = find(track.path);
        if (!key || !target)
            continue;
        if (const Handle<SpriteRenderer> renderer = target->Owner().GetComponent<SpriteRenderer>())
            renderer->sprite = key->sprite;
    }
    for (const AnimationClip::ActiveTrack& track : leading->activations) {
        const AnimationClip::FlagKey* key = track.At(leadingSeconds);
        Transform* target = find(track.path);
        if (key && target && target->Owner().IsActiveSelf() != key->value)
            target->Owner().SetActive(key->value);
    }
}

bool Animator::IsSeen() const { return SeenTests::OnOrUnder(Owner(), ActiveList<Camera>::Members()); }

const AnimationClip* Animator::ClipOf(int32_t state) const {
    if (state < 0 || !controller)
        return nullptr;
    const AnimatorController::State& played = controller->states[static_cast<size_t>(state)];
    if (played.blendParameter.empty())
        return played.clip.Get();
    const auto parameter =
        std::ranges::find(m_parameters, StateHash(played.blendParameter), &AnimatorParameter::nameHash);
    const float value = parameter == m_parameters.end() ? 0 : parameter->value;
    const AnimatorController::BlendClip* nearest = nullptr;
    for (const AnimatorController::BlendClip& blend : played.blendClips) {
        if (!nearest || std::abs(blend.threshold - value) < std::abs(nearest->threshold - value))
            nearest = &blend;
    }
    return nearest ? nearest->clip.Get() : nullptr;
}

}  // namespace Zorlo::Engine
