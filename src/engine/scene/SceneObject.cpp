/*
 * Ties a node's components and children to its activity. Changes to the active flag or the home,
 * and disposal, pass through RefreshActivity, which first settles the flags of the whole subtree
 * and then has the affected components send their notices. The parent links and the list of
 * children belong to the transform, which is attached first and destroyed last.
 */
#include "engine/scene/SceneObject.h"

#include "engine/base/ProcessWide.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace Zorlo::Engine {

namespace {

/// Components that are owed notices. Nested changes of activity stack their own on top, so showing and
/// hiding allocates nothing.
struct PendingNotices {
    std::vector<Component*> components;
};

}  // namespace

SceneObject::SceneObject(Key, std::string name, Transform& transform)
    : Object(std::move(name)), m_transform(&transform) {}

SceneObject& SceneObject::Create(std::string name, Home home) {
    return CreateWith<Transform>(std::move(name), home);
}

SceneObject& SceneObject::CreateAround(Transform& transform, std::string name, Home home) {
    auto& object = Object::Create<SceneObject>(Key(), std::move(name), transform);
    // The object is still outside the scene and inactive here, so attaching sends no notices.
    // SetHome then makes it a root and activates it.
    object.Attach(transform);
    object.SetHome(home);
    return object;
}

void SceneObject::SetActive(bool active) {
    m_isActiveSelf = active;
    RefreshActivity();
}

SceneObject::Home SceneObject::GetHome() const { return m_transform->Root().Owner().m_home; }

void SceneObject::SetHome(Home home) {
    ThrowIfDying();
    if (m_transform->Parent())
        throw std::logic_error("Only a root has a home of its own, and '" + Name() + "' has a parent.");
    // The comparison keeps a root from being listed twice. The list changes before the refresh, so
    // notices can already find a new root by name.
    if (home != m_home)
        home == Home::Scene ? Scene::Detail::AddRoot(*this) : Scene::Detail::RemoveRoot(*this);
    m_home = home;
    RefreshActivity();
}

void SceneObject::SetLayer(int32_t layer) {
    if (layer < 0 || layer >= kLayerCount)
        throw std::out_of_range("There is no layer " + std::to_string(layer) + ".");
    m_layer = layer;
}

size_t SceneObject::ChildCount() const { return m_transform->ChildCount(); }
SceneObject& SceneObject::Child(size_t index) const { return m_transform->Child(index).Owner(); }

void SceneObject::ThrowIfDying() const {
    if (IsDying())
        throw NullError("The scene object '" + Name() + "' has been destroyed.");
}

void SceneObject::Attach(Component& component) {
    // Owner and list are set before the notices, so OnCreate can use its owner and find itself
    // among the components.
    component.m_owner = this;
    m_components.push_back(&component);
    component.SyncNotices();
}

void SceneObject::Detach(Component& component) { std::erase(m_components, &component); }

// All flags are settled before the first notice, so every component sees the whole change.
void SceneObject::RefreshActivity() {
    std::vector<Component*>& pending = ProcessWide<PendingNotices>().components;
    // If this change queues 3 components at 0 to 2 and the first one's notice hides an object with
    // 2 more, the nested call works on 3 and 4 and cuts the list back to 3. The walk goes by index
    // because that growth may move the storage.
    const size_t first = pending.size();
    UpdateActivityFlags(pending);
    for (size_t i = first, last = pending.size(); i < last; ++i)
        pending[i]->SyncNotices();
    pending.resize(first);
}

void SceneObject::UpdateActivityFlags(std::vector<Component*>& affected) {
    const Transform* parent = m_transform->m_parent;
    const bool surroundingsActive = parent ? parent->Owner().m_isActiveInHierarchy : m_home == Home::Scene;
    const bool active = surroundingsActive && m_isActiveSelf && !IsDying();
    // Children depend on this object through this flag alone, so an unchanged flag ends the
    // descent. It is written before the recursion, which reads it as the children's surroundings.
    if (std::exchange(m_isActiveInHierarchy, active) == active)
        return;
    affected.insert(affected.end(), m_components.begin(), m_components.end());
    for (const Transform* child : m_transform->m_children)
        child->Owner().UpdateActivityFlags(affected);
}

// Works on copies of the lists: a notice may destroy a neighbour, or move a child to safety.
void SceneObject::OnDispose() {
    // A dying object counts as inactive, so the subtree gets its OnDisable notices while its
    // components and children are still in place.
    RefreshActivity();
    for (Component* component : std::vector(m_components)) {
        // The transform is spared until the end, because the other components and the children
        // still reach it through their owner.
        if (component != m_transform)
            component->DestroyNow();
    }
    for (const Transform* child : std::vector(m_transform->m_children)) {
        if (child->m_parent == m_transform)
            child->Owner().DestroyNow();
    }
    m_transform->Unlink();
    m_transform->DestroyNow();
}

}  // namespace Zorlo::Engine
