/// A piece of behaviour or data on a scene object, which the engine drives through notices.
#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/Handle.h"
#include "engine/tasks/Task.h"

namespace Zorlo::Engine {

class SceneObject;
class Transform;

class Component : public Object {
public:
    /// Not yet known in the constructor; OnCreate is the place for set-up.
    SceneObject& Owner() const;
    bool HasOwner() const { return m_owner != nullptr; }
    Transform& GetTransform() const;

    /// A component goes by its owner's name.
    const std::string& Name() const override;
    void SetName(std::string name) override;
    bool HasName() const override;

    bool IsEnabled() const { return m_isEnabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    /// Runs the task's first step at once. Tasks end when the component is destroyed or its owner becomes
    /// inactive; on an inactive owner the start is logged and refused.
    void StartTask(Task task);
    void StopTask(const Task& task);
    void StopAllTasks();

    /// Calls `action` once after that much game time, even while inactive, unless the component is destroyed.
    void CallAfter(float seconds, Action action);

protected:
    Component() = default;

    // An error in a notice is logged and disturbs no other component.

    /// Once, as soon as the owner is active.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before the first update.
    virtual void OnStart() {}
    virtual void OnDisable() {}
    /// Only after an OnCreate.
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*isPause*/) {}
    virtual void OnApplicationQuit() {}

    void OnDispose() override;

private:
    friend class SceneObject;
    friend class Schedule;

    /// A place in one of the per-frame passes.
    struct Subscription {
        bool isWanted = true;
        bool isListed = false;
    };

    // A component that does not override these leaves the pass after one call, and then costs nothing.

    /// Each frame.
    virtual void OnUpdate() { m_update.isWanted = false; }
    /// Each frame, after every update and task.
    virtual void OnLateUpdate() { m_lateUpdate.isWanted = false; }

    /// Sends the notices that a change of activity has made due.
    void SyncNotices();

    SceneObject* m_owner = nullptr;
    Subscription m_start;
    Subscription m_update;
    Subscription m_lateUpdate;
    bool m_isEnabled = true;
    bool m_isCreated = false;
    bool m_isRunning = false;  ///< Between OnEnable and OnDisable.
    bool m_mayHaveTasks = false;
};

}  // namespace Zorlo::Engine
