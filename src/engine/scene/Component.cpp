/*
 * Turns changes of a component's state into notices. SetEnabled, the owner's changes of activity,
 * attachment and disposal lead to SyncNotices, which compares the flags with what was last sent
 * and sends what is due. Tasks and delayed calls are handed on to TaskRunner and Schedule.
 */
#include "engine/scene/Component.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Schedule.h"
#include "engine/tasks/TaskRunner.h"

namespace Zorlo::Engine {

SceneObject& Component::Owner() const {
    if (!m_owner)
        throw NullError("The component is not on a scene object.");
    return *m_owner;
}

Transform& Component::GetTransform() const { return Owner().GetTransform(); }

const std::string& Component::Name() const { return Owner().Name(); }
void Component::SetName(std::string name) { Owner().SetName(std::move(name)); }
bool Component::HasName() const { return Object::HasName() && (!m_owner || m_owner->HasName()); }

void Component::SetEnabled(bool enabled) {
    m_isEnabled = enabled;
    if (m_owner)
        SyncNotices();
}

bool Component::IsActiveAndEnabled() const {
    return m_isEnabled && !IsDying() && m_owner && m_owner->IsActiveInHierarchy();
}

void Component::StartTask(Task task) {
    if (IsDying() || !Owner().IsActiveInHierarchy())
        return Log::Write(LogKind::Error, "A task cannot start on the inactive object '" + Name() + "'");
    // Set before the start, because the first step runs at once and may deactivate the owner;
    // StopAllTasks would do nothing without the flag.
    m_mayHaveTasks = true;
    TaskRunner::Instance().Start(Id(), std::move(task));
}

void Component::StopTask(const Task& task) { TaskRunner::Instance().Stop(Id(), task); }

void Component::StopAllTasks() {
    if (std::exchange(m_mayHaveTasks, false))
        TaskRunner::Instance().StopAllOf(Id());
}

void Component::CallAfter(float seconds, Action action) {
    Schedule::Instance().CallAfter(*this, seconds, std::move(action));
}

// Each step reads the state afresh, because the notice before it may have changed it.
void Component::SyncNotices() {
    if (!m_isCreated && !IsDying() && m_owner->IsActiveInHierarchy()) {
        // Set first, so that an OnCreate that calls SetEnabled does not get a second OnCreate.
        m_isCreated = true;
        Guarded([this] { OnCreate(); });
    }
    if (IsDying() || !m_owner->IsActiveInHierarchy())
        StopAllTasks();
    if (m_isRunning == IsActiveAndEnabled())
        return;

    // Flipped before the notice: if OnEnable calls SetEnabled(false), the nested call finds the
    // component running and sends OnDisable.
    m_isRunning = !m_isRunning;
    if (m_isRunning) {
        Schedule::Instance().Enlist(*this);
        Guarded([this] { OnEnable(); });
    } else {
        Guarded([this] { OnDisable(); });
    }
}

void Component::OnDispose() {
    if (!m_owner)
        return;
    // A dying component is not active, so this sends the OnDisable that a running one is owed.
    // Detaching comes last, while OnDestroy can still use the owner's list.
    SyncNotices();
    if (m_isCreated)
        Guarded([this] { OnDestroy(); });
    m_owner->Detach(*this);
}

}  // namespace Zorlo::Engine
