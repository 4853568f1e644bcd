/*
 * Class and Serialize try the IMessage kind first and leave the rest to Generated, where an empty
 * reference ends in NullError.
 */
#include "framework/core/proto/AnyMessage.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

namespace Zorlo {

MessageClass AnyMessage::Class() const {
    const std::shared_ptr<IMessage> custom = As<IMessage>();
    return custom ? custom->Class() : MessageClass{Generated().GetDescriptor()->full_name()};
}

Bytes AnyMessage::Serialize() const {
    const std::shared_ptr<IMessage> custom = As<IMessage>();
    return custom ? SerializeProto(*custom) : SerializeProto(Generated());
}

const google::protobuf::Message& AnyMessage::Generated() const {
    // Both callers have ruled out an IMessage by now, so a mismatch means that nothing is stored.
    if (const auto* message = std::get_if<std::shared_ptr<google::protobuf::Message>>(&m_message))
        return **message;
    throw NullError("The message is absent.");
}

}  // namespace Zorlo
