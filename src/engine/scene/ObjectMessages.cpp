/*
 * Carries messages from other threads to components through one locked queue. Send appends under
 * the lock; Deliver takes the whole batch and looks up the target by name for each message, at
 * delivery and not at sending. The components of the target that are MessageReceivers get the
 * message.
 */
#include "engine/scene/ObjectMessages.h"

#include <mutex>
#include <vector>

#include "engine/base/ProcessWide.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace Zorlo::Engine {

namespace {

struct Message {
    std::string objectName;
    std::string method;
    std::string argument;
};

struct Queue {
    std::mutex lock;
    std::vector<Message> waiting;
};

void DeliverOne(const Message& message) {
    // Find passes over inactive objects, so a message to a hidden one is dropped as well.
    const Handle<SceneObject> target = Scene::Find(message.objectName);
    if (!target) {
        // The argument may be a player's credentials: the line names the method alone.
        Log::Write(LogKind::Warning,
                   "A message " + message.method + " found no object named " + message.objectName);
        return;
    }
    // Copied: a receiver may add or remove components.
    const std::vector<Component*> components = target->Components();
    for (Component* component : components) {
        const Handle<Component> alive(component);
        if (auto* receiver = dynamic_cast<MessageReceiver*>(component); receiver && alive)
            Guarded([&] { receiver->OnMessage(message.method, message.argument); });
    }
}

}  // namespace

void ObjectMessages::Send(std::string objectName, std::string method, std::string argument) {
    Queue& queue = ProcessWide<Queue>();
    const std::scoped_lock lock(queue.lock);
    queue.waiting.push_back({std::move(objectName), std::move(method), std::move(argument)});
}

void ObjectMessages::Deliver() {
    Queue& queue = ProcessWide<Queue>();
    std::vector<Message> due;
    {
        const std::scoped_lock lock(queue.lock);
        // Receivers run after the lock is released, or one that calls Send would lock a mutex its
        // thread already holds. If A and B wait and A's receiver sends C, `due` has A and B, and C
        // stays in the queue.
        due.swap(queue.waiting);
    }
    for (const Message& message : due)
        DeliverOne(message);
}

}  // namespace Zorlo::Engine
