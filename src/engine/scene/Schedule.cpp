/*
 * Runs the per-frame passes, delayed calls and delayed destructions. Enlist puts a component that
 * starts running on the lists it wants, and each pass drops those that are gone, stopped or no
 * longer interested. Lists hold handles, so a destroyed component or object is skipped when its
 * turn comes. Callbacks go through Guarded, so an error in one does not end the pass.
 */
#include "engine/scene/Schedule.h"

#include "engine/base/ProcessWide.h"
#include "engine/platform/Log.h"
#include "engine/platform/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

// Every list here is walked by index, because whatever it calls may append to it.

namespace Zorlo::Engine {

namespace {

// A negative delay counts as none.
double DueAfter(float seconds) { return Time::Seconds() + (seconds > 0 ? static_cast<double>(seconds) : 0); }

std::vector<Handle<Component>> ActiveComponents() {
    std::vector<Handle<Component>> components;
    for (const Handle<SceneObject> root : Scene::Roots())
        root->CollectComponentsInChildren(components);
    return components;
}

}  // namespace

Schedule& Schedule::Instance() { return ProcessWide<Schedule>(); }

void Schedule::Enlist(Component& component) {
    const auto enlist = [&](Pass& pass, Component::Subscription& subscription) {
        // A component disabled and enabled again before the pass has dropped it is still listed,
        // and must not be entered twice.
        if (subscription.isWanted && !std::exchange(subscription.isListed, true))
            pass.emplace_back(component);
    };
    enlist(m_starts, component.m_start);
    enlist(m_updates, component.m_update);
    enlist(m_lateUpdates, component.m_lateUpdate);
}

void Schedule::CallAfter(Handle<Object> owner, float seconds, Action action) {
    m_calls.push_back({owner, DueAfter(seconds), std::move(action)});
}

void Schedule::DestroyAfter(Handle<Object> object, float seconds) {
    m_destructions.push_back({object, DueAfter(seconds), nullptr});
}

void Schedule::RunStarts() {
    // The size is read afresh, so a component enabled by another's OnStart is started in this same
    // pass.
    for (size_t i = 0; i < m_starts.size(); ++i) {
        Component* component = m_starts[i].Get();
        if (!component)
            continue;
        // One that was disabled before its turn leaves the list but still wants its start, so the
        // next Enlist brings it back.
        component->m_start.isListed = false;
        if (component->m_isRunning && std::exchange(component->m_start.isWanted, false))
            Guarded([&] { component->OnStart(); });
    }
    m_starts.clear();
}

void Schedule::RunUpdates() { RunPass(m_updates, &Component::m_update, &Component::OnUpdate); }
void Schedule::RunLateUpdates() {
    RunPass(m_lateUpdates, &Component::m_lateUpdate, &Component::OnLateUpdate);
}

void Schedule::RunPass(Pass& pass, Subscription subscription, void (Component::*notice)()) {
    // The count is fixed first: components that join during the pass wait for the next one. Those
    // whose OnStart is still due are passed over but stay listed.
    for (size_t i = 0, count = pass.size(); i < count; ++i) {
        Component* component = pass[i].Get();
        if (component && component->m_isRunning && !component->m_start.isWanted)
            Guarded([&] { (component->*notice)(); });
    }
    std::erase_if(pass, [subscription](Handle<Component> handle) {
        Component* component = handle.Get();
        if (!component)
            return true;
        Component::Subscription& place = component->*subscription;
        // The default OnUpdate and OnLateUpdate clear isWanted, which removes the component here
        // after one call.
        place.isListed = place.isWanted && component->m_isRunning;
        return !place.isListed;
    });
}

void Schedule::RunDelayedCalls() {
    for (size_t i = 0, count = m_calls.size(); i < count; ++i) {
        // Emptying the handle marks the call as done before it runs, and the clean-up below
        // removes it along with calls whose owner is gone.
        if (m_calls[i].dueSeconds <= Time::Seconds() && std::exchange(m_calls[i].object, nullptr))
            Guarded(Action(m_calls[i].action));
    }
    std::erase_if(m_calls, [](const Appointment& call) { return !call.object; });
}

void Schedule::RunDestructions() {
    // With the size read afresh, an object that a dying one destroys without delay goes in the
    // same pass.
    for (size_t i = 0; i < m_destructions.size(); ++i) {
        Object* object = m_destructions[i].object.Get();
        if (object && m_destructions[i].dueSeconds <= Time::Seconds())
            Guarded([&] { object->DestroyNow(); });
    }
    std::erase_if(m_destructions, [](const Appointment& destruction) { return !destruction.object; });
}

void Schedule::NotifyPause(bool isPause) {
    // Works on a snapshot that includes disabled components on active objects; an earlier notice
    // may have destroyed one, hence the test.
    for (const Handle<Component> component : ActiveComponents()) {
        if (component)
            Guarded([&] { component->OnApplicationPause(isPause); });
    }
}

void Schedule::NotifyQuit() {
    for (const Handle<Component> component : ActiveComponents()) {
        if (component)
            Guarded([&] { component->OnApplicationQuit(); });
    }
}

}  // namespace Zorlo::Engine
