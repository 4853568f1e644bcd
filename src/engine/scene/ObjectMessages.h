/// Messages from native code outside the scene (the phone's side of the application, any of its threads)
/// to a scene object named in each message. They wait in a queue and reach the object's receivers on the
/// main thread in a later frame, in the order in which they were sent.
#pragma once

#include <string>
#include <string_view>

namespace Zorlo::Engine {

/// A component that takes messages by method name, with one text argument.
class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;
    /// An error is logged, and the other messages still arrive.
    virtual void OnMessage(std::string_view method, const std::string& argument) = 0;
};

namespace ObjectMessages {

/// Any thread. A message for an object that does not exist when it is delivered is logged and dropped.
void Send(std::string objectName, std::string method, std::string argument = {});

/// Main thread, once a frame: delivers what was sent before this call began; what the receivers send
/// meanwhile waits for the next frame.
void Deliver();

}  // namespace ObjectMessages

}  // namespace Zorlo::Engine
