/*
 * Keeps scene objects in a tree, where each node stores its position, rotation and scale relative
 * to its parent and world values are worked out on demand. The local setters mark the cached world
 * matrix stale down the subtree, and LocalToWorld rebuilds it at the next read. World setters
 * convert their argument into the parent's space and pass it to the local ones. SetParent moves a
 * node between a parent's child list and its owner's home, after Unlink has taken it out of
 * whichever held it.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace Zorlo::Engine {

namespace {

// Works axis by axis, so a flattened axis does not spoil the others: (6, 4, 2) by (2, 0, 1) gives
// (3, 0, 2).
Vector3 DivideOrZero(Vector3 value, Vector3 divisor) {
    for (int axis = 0; axis < 3; ++axis)
        value[axis] = divisor[axis] == 0 ? 0 : value[axis] / divisor[axis];
    return value;
}

// atan2 gives -180 to 180, so one added turn is enough: -90 becomes 270.
float ToPositiveDegrees(float radians) { return std::fmod(glm::degrees(radians) + 360.0f, 360.0f); }

}  // namespace

Quaternion FromEulerDegrees(Vector3 degrees) {
    const Vector3 angles = glm::radians(degrees);
    return glm::angleAxis(angles.y, Vector3(0, 1, 0)) * glm::angleAxis(angles.x, Vector3(1, 0, 0)) *
           glm::angleAxis(angles.z, Vector3(0, 0, 1));
}

Vector3 ToEulerDegrees(Quaternion rotation) {
    constexpr float kUpright = 1e-4f;
    const glm::mat3 axes = glm::mat3_cast(glm::normalize(rotation));
    const Vector3 right = axes[0];
    const Vector3 up = axes[1];
    const Vector3 forward = axes[2];
    // This is the cosine of the pitch and is not negative, so the pitch lies between -90 and 90
    // before it is made positive.
    const float level = std::hypot(forward.x, forward.z);
    const float pitch = ToPositiveDegrees(std::atan2(-forward.y, level));
    // Looking straight up or down, yaw and roll are one and the same turn.
    if (level < kUpright)
        return {pitch, ToPositiveDegrees(std::atan2(-right.z, right.x)), 0};
    return {pitch, ToPositiveDegrees(std::atan2(forward.x, forward.z)),
            ToPositiveDegrees(std::atan2(right.y, up.y))};
}

void Transform::SetParent(Handle<Transform> parent, Keep keep) {
    Transform* newParent = parent.Get();
    if (newParent == m_parent)
        return;
    // These checks run before the first change, so a move that they refuse leaves the tree as it
    // was.
    Owner().ThrowIfDying();
    if (newParent) {
        newParent->Owner().ThrowIfDying();
        if (newParent->IsWithin(*this))
            throw std::invalid_argument("'" + Name() + "' cannot be placed below itself.");
    }

    // Read while the old link still stands: Unlink sets the home of a root to Outside, and the
    // world values depend on the old parent.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = Scale();
    const SceneObject::Home home = Owner().GetHome();
    Unlink();
    m_parent = newParent;
    InvalidateWorld();
    if (keep == Keep::WorldPlacement) {
        SetPosition(position);
        SetRotation(rotation);
        // World scale 6 below a parent of scale 2 becomes local scale 3; below a parent flattened
        // to 0 it becomes 0.
        SetLocalScale(m_parent ? DivideOrZero(scale, m_parent->Scale()) : scale);
    }

    if (!m_parent)
        return Owner().SetHome(home);
    m_parent->m_children.push_back(this);
    Owner().RefreshActivity();
}

void Transform::Unlink() {
    if (m_parent)
        std::erase(std::exchange(m_parent, nullptr)->m_children, this);
    else if (std::exchange(Owner().m_home, SceneObject::Home::Outside) == SceneObject::Home::Scene)
        Scene::Detail::RemoveRoot(Owner());
}

void Transform::OnDispose() {
    if (HasOwner())
        Owner().DestroyNow();
    Component::OnDispose();
}

const Transform& Transform::Root() const { return m_parent ? m_parent->Root() : *this; }

bool Transform::IsWithin(const Transform& ancestor) const {
    return this == &ancestor || (m_parent && m_parent->IsWithin(ancestor));
}

Handle<Transform> Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    for (Transform* child : m_children) {
        if (!child->HasName() || child->Name() != path.substr(0, slash))
            continue;
        if (slash == std::string_view::npos)
            return child;
        // Siblings may share a name, so a branch that lacks the rest of the path does not end the
        // search.
        if (const Handle<Transform> found = child->Find(path.substr(slash + 1)))
            return found;
    }
    return {};
}

size_t Transform::SiblingIndex() const {
    return m_parent ? std::ranges::find(m_parent->m_children, this) - m_parent->m_children.begin() : 0;
}

void Transform::SetSiblingIndex(size_t index) {
    if (!m_parent)
        return;
    std::vector<Transform*>& siblings = m_parent->m_children;
    std::erase(siblings, this);
    // The index counts places after the removal: moving A to 2 in A, B, C gives B, C, A.
    siblings.insert(siblings.begin() + static_cast<ptrdiff_t>(std::min(index, siblings.size())), this);
}

void Transform::SetLocalPosition(Vector3 position) {
    m_localPosition = position;
    InvalidateWorld();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    // SetRotation and InverseTransformPoint invert a rotation by its conjugate, which is right
    // only at unit length.
    m_localRotation = glm::normalize(rotation);
    InvalidateWorld();
}

void Transform::SetLocalScale(Vector3 scale) {
    m_localScale = scale;
    InvalidateWorld();
}

Quaternion Transform::Rotation() const {
    return m_parent ? m_parent->Rotation() * m_localRotation : m_localRotation;
}

Vector3 Transform::Scale() const { return m_parent ? m_parent->Scale() * m_localScale : m_localScale; }

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation) {
    SetLocalRotation(m_parent ? glm::conjugate(m_parent->Rotation()) * rotation : rotation);
}

const Matrix& Transform::LocalToWorld() const {
    // The parent's flag is cleared by its own call below, so a fresh node has fresh ancestors.
    // InvalidateWorld relies on this when it stops at a node that is already stale.
    if (std::exchange(m_isWorldStale, false)) {
        Matrix local = glm::mat4_cast(m_localRotation);
        for (int axis = 0; axis < 3; ++axis)
            local[axis] *= m_localScale[axis];
        local[3] = glm::vec4(m_localPosition, 1);
        m_localToWorld = m_parent ? m_parent->LocalToWorld() * local : local;
    }
    return m_localToWorld;
}

Vector3 Transform::TransformPoint(Vector3 local) const { return LocalToWorld() * glm::vec4(local, 1); }

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undoing one level at a time, from the root down, stays exact where a stretched parent has a
    // turned child; dividing by Scale() would not.
    const Vector3 inParent = m_parent ? m_parent->InverseTransformPoint(world) : world;
    return DivideOrZero(glm::conjugate(m_localRotation) * (inParent - m_localPosition), m_localScale);
}

void Transform::VisitFields(FieldVisitor& visit) {
    visit("position", m_localPosition);
    visit("rotation", m_localRotation);
    visit("scale", m_localScale);
    // The visitor may write the fields directly, past the setters that would mark the matrix
    // stale.
    InvalidateWorld();
}

void Transform::InvalidateWorld() {
    if (std::exchange(m_isWorldStale, true))
        return;
    for (Transform* child : m_children)
        child->InvalidateWorld();
}

}  // namespace Zorlo::Engine
