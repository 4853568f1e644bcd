/// The base of a window's view and widgets: a scene object that belongs to a window. It finds its controls
/// by name below its scene object, and runs tasks that outlive it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Delegate.h"
#include "engine/base/ObjectType.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Task.h"
#include "ui/IWindowBase.h"

namespace Zorlo {

class UIBase : public std::enable_shared_from_this<UIBase> {
public:
    UIBase() = default;
    UIBase(const UIBase&) = delete;
    UIBase& operator=(const UIBase&) = delete;
    virtual ~UIBase() = default;

    virtual Handle<Engine::Transform> sceneNode() const { return m_sceneNode; }
    virtual Handle<Engine::SceneObject> sceneObject() const { return m_sceneObject; }
    /// With `addToMaster` the window takes ownership; this must then be held by a shared pointer.
    virtual void DoInit(Handle<Engine::SceneObject> go, const WindowPtr& win, bool addToMaster);
    /// Once: destroys the scene object at the frame's end, then OnDestroy.
    virtual void DoDestroy();
    virtual void OnInitting() {}
    virtual void OnDestroy() {}
    /// On the framework's engine component: the task outlives this and ends only at a logout.
    virtual void StartTask(Task task);

    bool IsDestroyed() const { return m_bDestroyed; }
    /// Null when there is none, or once the window is gone.
    WindowPtr masterWindow() const { return m_masterWindow.lock(); }

    // Controls, by name among every descendant of sceneNode, depth first. A missing name is logged and
    // answers an empty handle.

    Handle<Engine::SceneObject> Find(std::string_view ctrlName) const;
    Handle<Engine::SceneObject> Find(std::string_view parentName, std::string_view subName) const;
    template <std::derived_from<Engine::Component> T>
    Handle<T> Find(std::string_view ctrlName) const {
        return Find(Engine::ObjectType::Of<T>(), ctrlName).template As<T>();
    }
    template <std::derived_from<Engine::Component> T>
    Handle<T> Find(std::string_view parentName, std::string_view subName) const {
        return Find(Engine::ObjectType::Of<T>(), parentName, subName).template As<T>();
    }
    Handle<Engine::Component> Find(const Engine::ObjectType& type, std::string_view ctrlName) const;
    Handle<Engine::Component> Find(const Engine::ObjectType& type, std::string_view parentName,
                                   std::string_view subName) const;

    // Later work.

    void DelayToDo(Task task) { StartTask(std::move(task)); }
    /// In the next frame.
    void DelayToDo(Action action);
    /// After that many seconds of game time; 0 means the next frame.
    void DelayToDo(float seconds, Action action);
    /// The same task, not started.
    static Task CreateDelayTask(float seconds, Action action);

protected:
    bool m_bDestroyed = false;

private:
    static Handle<Engine::Component> ComponentOf(const Engine::SceneObject& go,
                                                 const Engine::ObjectType& type);
    Handle<Engine::Transform> FindNode(std::string_view ctrlName) const;
    Handle<Engine::Transform> FindNode(std::string_view parentName, std::string_view subName) const;

    Handle<Engine::Transform> m_sceneNode;
    Handle<Engine::SceneObject> m_sceneObject;
    std::weak_ptr<IWindowBase> m_masterWindow;
};

}  // namespace Zorlo
