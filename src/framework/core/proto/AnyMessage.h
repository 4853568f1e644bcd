/// A shared reference to a protocol message of either kind: of a generated class, or an IMessage.
#pragma once

#include <concepts>
#include <memory>
#include <typeinfo>
#include <variant>

#include "engine/base/Delegate.h"
#include "engine/base/Errors.h"
#include "framework/core/proto/IMessage.h"
#include "framework/core/proto/ParseProto.h"

namespace Zorlo {

template <class T>
concept ProtocolMessage = std::derived_from<T, IMessage> || std::derived_from<T, google::protobuf::Message>;

class AnyMessage {
public:
    AnyMessage() = default;
    AnyMessage(std::nullptr_t) {}

    template <ProtocolMessage T>
    AnyMessage(std::shared_ptr<T> message) {
        if (message)
            m_message = std::shared_ptr<BaseOf<T>>(std::move(message));
    }

    explicit operator bool() const { return !std::holds_alternative<std::monostate>(m_message); }

    /// Null when the message is not a T.
    template <ProtocolMessage T>
    std::shared_ptr<T> As() const {
        const auto* message = std::get_if<std::shared_ptr<BaseOf<T>>>(&m_message);
        return message ? std::dynamic_pointer_cast<T>(*message) : nullptr;
    }

    /// Throws CastError when the message is not a T.
    template <ProtocolMessage T>
    std::shared_ptr<T> Cast() const {
        std::shared_ptr<T> message = As<T>();
        if (!message)
            throw CastError("The message is not a " + TypeName(typeid(T)) + ".");
        return message;
    }

    /// The message as a T, moved out, when its own class is T, which nothing derives from; otherwise null,
    /// and the message stays. What is moved out counts no reference more.
    template <ProtocolMessage T>
    requires std::is_final_v<T> std::shared_ptr<T> TakeExactly() {
        auto* message = std::get_if<std::shared_ptr<BaseOf<T>>>(&m_message);
        if (!message || !*message || typeid(**message) != typeid(T))
            return nullptr;
        std::shared_ptr<T> taken = std::static_pointer_cast<T>(std::move(*message));
        m_message = std::monostate();
        return taken;
    }

    /// These throw NullError when there is no message.
    MessageClass Class() const;
    Bytes Serialize() const;

private:
    template <class T>
    using BaseOf = std::conditional_t<std::derived_from<T, IMessage>, IMessage, google::protobuf::Message>;

    const google::protobuf::Message& Generated() const;

    std::variant<std::monostate, std::shared_ptr<google::protobuf::Message>, std::shared_ptr<IMessage>>
        m_message;
};

/// Makes a new message of a body, or throws. Network threads call parsers and let go of them, so that of an
/// interpreted class must leave the interpreter alone, and keep the bytes for the main thread to read.
using MessageParser = Delegate<AnyMessage(ByteSpan)>;

namespace Detail {

template <ProtocolMessage T>
AnyMessage ParseNew(ByteSpan body) {
    auto message = std::make_shared<T>();
    ParseProto(body, *message);
    return message;
}

}  // namespace Detail

template <ProtocolMessage T>
MessageParser ParserOf() {
    return Bind<&Detail::ParseNew<T>>();
}

/// Handlers of messages, called with the message's id: of any class, and of class T.
using ProtoCallback = Delegate<void(int32_t, const AnyMessage&)>;
template <class T>
using ProtoCallbackOf = Delegate<void(int32_t, const std::shared_ptr<T>&)>;

}  // namespace Zorlo
