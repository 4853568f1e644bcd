/*
 * Binds a view or widget to its scene object and window, finds controls below it and starts
 * delayed work. DoInit has to come before any search, because it sets the node where FindNode
 * begins. The Find overloads share FindNode, which logs a missing name, and turn the node into its
 * scene object or one of its components.
 */
#include "ui/UIBase.h"

#include "framework/core/facades/XInterface.h"
#include "framework/core/log/XLog.h"
#include "framework/core/utils/SceneSearch.h"

namespace Zorlo {

namespace {

void LogMissing(std::string_view name) { XLog::LogError("sceneobject not exists " + std::string(name)); }

// Both parameters are taken by value so that the coroutine keeps them across the wait. There is a
// wait on either branch, so the action does not run within the call that starts the task.
Task DelayTask(float seconds, Action action) {
    if (seconds > 0)
        co_yield Wait::Seconds(seconds);
    else
        co_yield Wait::NextFrame();
    action();
}

}  // namespace

void UIBase::DoInit(Handle<Engine::SceneObject> go, const WindowPtr& win, bool addToMaster) {
    m_sceneObject = go;
    m_sceneNode = go ? Handle<Engine::Transform>(go->GetTransform()) : Handle<Engine::Transform>();
    m_masterWindow = win;
    if (addToMaster && win) {
        // lock() gives null where shared_from_this() would throw, which leaves room for an error
        // that says what is wrong.
        const std::shared_ptr<UIBase> self = weak_from_this().lock();
        if (!self)
            throw NullError("A view or widget that its window owns has to be held by a shared pointer.");
        win->AddUiBase(self);
    }
    // Comes last, so an override can already search for controls and ask for its window.
    OnInitting();
}

void UIBase::DoDestroy() {
    if (m_bDestroyed)
        return;
    // Set before OnDestroy, so that a DoDestroy called from there returns at once instead of
    // running twice.
    m_bDestroyed = true;
    if (m_sceneObject)
        XObject::Destroy(m_sceneObject);
    OnDestroy();
}

void UIBase::StartTask(Task task) { XInterface::StartTask(std::move(task)); }

Handle<Engine::Transform> UIBase::FindNode(std::string_view ctrlName) const {
    const Handle<Engine::Transform> node = m_sceneNode ? XUtils::FindChild(*m_sceneNode, ctrlName) : nullptr;
    if (!node)
        LogMissing(ctrlName);
    return node;
}

// Searches below the first node called `parentName` only, even if a later one of that name has the
// child. A missing parent is logged once, by the inner call, and the child is then not looked for.
Handle<Engine::Transform> UIBase::FindNode(std::string_view parentName, std::string_view subName) const {
    const Handle<Engine::Transform> parent = FindNode(parentName);
    if (!parent)
        return {};
    const Handle<Engine::Transform> node = XUtils::FindChild(*parent, subName);
    if (!node)
        LogMissing(subName);
    return node;
}

Handle<Engine::SceneObject> UIBase::Find(std::string_view ctrlName) const {
    const Handle<Engine::Transform> node = FindNode(ctrlName);
    return node ? Handle<Engine::SceneObject>(node->Owner()) : nullptr;
}

Handle<Engine::SceneObject> UIBase::Find(std::string_view parentName, std::string_view subName) const {
    const Handle<Engine::Transform> node = FindNode(parentName, subName);
    return node ? Handle<Engine::SceneObject>(node->Owner()) : nullptr;
}

Handle<Engine::Component> UIBase::Find(const Engine::ObjectType& type, std::string_view ctrlName) const {
    const Handle<Engine::Transform> node = FindNode(ctrlName);
    return node ? ComponentOf(node->Owner(), type) : nullptr;
}

Handle<Engine::Component> UIBase::Find(const Engine::ObjectType& type, std::string_view parentName,
                                       std::string_view subName) const {
    const Handle<Engine::Transform> node = FindNode(parentName, subName);
    return node ? ComponentOf(node->Owner(), type) : nullptr;
}

// The first component that fits wins. A node without one gives an empty handle and, unlike a
// missing name, no log entry.
Handle<Engine::Component> UIBase::ComponentOf(const Engine::SceneObject& go, const Engine::ObjectType& type) {
    for (Engine::Component* component : go.Components()) {
        if (type.Includes(component))
            return component;
    }
    return {};
}

void UIBase::DelayToDo(Action action) { StartTask(CreateDelayTask(0, std::move(action))); }

// Destroying this object does not stop the task, so an action that uses the object has to check
// that it is still there.
void UIBase::DelayToDo(float seconds, Action action) {
    StartTask(CreateDelayTask(seconds, std::move(action)));
}

Task UIBase::CreateDelayTask(float seconds, Action action) { return DelayTask(seconds, std::move(action)); }

}  // namespace Zorlo
