/// A node of the scene: a name, a transform and components.
#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace Zorlo::Engine {

class SceneObject final : public Object {
public:
    /// Where an object without a parent lives. Outside the scene nothing is ever active: templates wait
    /// there.
    enum class Home { Scene, Outside };

    /// A new root. An object that needs a kind of transform of its own names it as T.
    static SceneObject& Create(std::string name = {}, Home home = Home::Scene);
    template <std::derived_from<Transform> T>
    static SceneObject& CreateWith(std::string name = {}, Home home = Home::Scene) {
        return CreateAround(Object::Create<T>(), std::move(name), home);
    }
    /// The same around a transform that was made by Object::Create and has no owner yet.
    static SceneObject& CreateAround(Transform& transform, std::string name, Home home);

    Transform& GetTransform() const { return *m_transform; }

    bool IsActiveSelf() const { return m_isActiveSelf; }
    /// In the scene, and active along with every ancestor.
    bool IsActiveInHierarchy() const { return m_isActiveInHierarchy; }
    void SetActive(bool active);

    /// The home of its root.
    Home GetHome() const;
    /// Moves a root into or out of the scene.
    void SetHome(Home home);

    /// 0 to 31.
    int32_t Layer() const { return m_layer; }
    void SetLayer(int32_t layer);

    /// A word by which the game picks out objects of one role, such as its main camera. Empty for none.
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }

    /// On an active object the component gets OnCreate and OnEnable before this returns.
    template <std::derived_from<Component> T, class... Args>
    T& AddComponent(Args&&... args) {
        ThrowIfDying();
        T& component = Object::Create<T>(std::forward<Args>(args)...);
        Attach(component);
        return component;
    }
    /// The same for a component that was made by Object::Create and has no owner yet.
    void Attach(Component& component);

    /// In the order in which they were added, the transform first.
    const std::vector<Component*>& Components() const { return m_components; }

    /// The first component that is a T.
    template <class T>
    Handle<T> GetComponent() const {
        for (Component* component : m_components) {
            if (auto* match = dynamic_cast<T*>(component))
                return match;
        }
        return {};
    }

    template <class T>
    T& GetOrAddComponent() {
        const Handle<T> existing = GetComponent<T>();
        return existing ? *existing : AddComponent<T>();
    }

    // These search the object itself and then its descendants, depth first. Unless asked to, they pass over
    // every branch that is switched off.

    template <class T>
    void CollectComponentsInChildren(std::vector<Handle<T>>& found, bool includeInactive = false) const {
        if (!includeInactive && !m_isActiveSelf)
            return;
        for (Component* component : m_components) {
            if (auto* match = dynamic_cast<T*>(component))
                found.emplace_back(match);
        }
        for (size_t i = 0; i < ChildCount(); ++i)
            Child(i).CollectComponentsInChildren(found, includeInactive);
    }

    template <class T>
    std::vector<Handle<T>> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<Handle<T>> found;
        CollectComponentsInChildren(found, includeInactive);
        return found;
    }

    template <class T>
    Handle<T> GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_isActiveSelf)
            return {};
        Handle<T> found = GetComponent<T>();
        for (size_t i = 0; !found && i < ChildCount(); ++i)
            found = Child(i).GetComponentInChildren<T>(includeInactive);
        return found;
    }

    size_t ChildCount() const;
    SceneObject& Child(size_t index) const;

private:
    friend class Component;
    friend class Transform;

    /// Only this class can make one, so only Create can construct.
    class Key {
        friend class SceneObject;
        explicit Key() = default;
    };

public:
    SceneObject(Key, std::string name, Transform& transform);

private:
    void OnDispose() override;
    void ThrowIfDying() const;
    void Detach(Component& component);
    void RefreshActivity();
    void UpdateActivityFlags(std::vector<Component*>& affected);

    Transform* m_transform;
    std::vector<Component*> m_components;
    int32_t m_layer = 0;
    std::string m_tag;
    Home m_home = Home::Outside;  ///< Has a meaning only while the object is a root.
    bool m_isActiveSelf = true;
    bool m_isActiveInHierarchy = false;
};

/// The component of that kind on the object of `node`, a component such as a transform; none without a node.
template <class T, class Node>
Handle<T> ComponentOf(const Handle<Node>& node) {
    return node ? node->Owner().template GetComponent<T>() : Handle<T>();
}

}  // namespace Zorlo::Engine
