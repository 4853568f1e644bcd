/// What a dispatch carries to its handlers: a value of any type, or nothing. Events and messages travel
/// outside a std::any, which would cost an allocation and hide their derived classes.
#pragma once

#include <any>
#include <variant>

#include "framework/core/events/IEvent.h"
#include "framework/core/events/Unbox.h"
#include "framework/core/proto/AnyMessage.h"

namespace Zorlo {

class CmdBody {
public:
    CmdBody() = default;
    CmdBody(std::nullptr_t) {}
    CmdBody(std::any value);

    template <class T>
    CmdBody(T value) {
        if constexpr (std::is_convertible_v<T, EventPtr>)
            HoldIfPresent<EventPtr>(std::move(value));
        else if constexpr (std::is_convertible_v<T, AnyMessage>)
            HoldIfPresent<AnyMessage>(std::move(value));
        else
            m_value.emplace<std::any>(std::move(value));
    }

    /// The body as a handler's parameter. Nothing gives an empty T; an event or a message converts to any
    /// class that it is of, and other values as Unbox has it. Throws CastError.
    template <class T>
    T As() const {
        if (IsEmpty())
            return T();
        if constexpr (std::is_same_v<T, std::any>)
            return Boxed();
        else if constexpr (std::is_convertible_v<T, EventPtr>)
            return AsEvent<typename T::element_type>();
        else if constexpr (std::is_same_v<T, AnyMessage>)
            return Held<AnyMessage>(typeid(T));
        else if constexpr (std::is_convertible_v<T, AnyMessage>)
            return AsMessage<typename T::element_type>();
        else
            return Unbox<T>(Held<std::any>(typeid(T)));
    }

    /// As As, for the body's last use: a message of the final class that T points to is handed on with the
    /// body's own reference, so that no other is counted, and the body is left empty.
    template <class T>
    T Take() {
        if constexpr (IsFinalMessage<T>::value) {
            if (AnyMessage* held = std::get_if<AnyMessage>(&m_value)) {
                if (T taken = held->template TakeExactly<typename T::element_type>())
                    return taken;
            }
        }
        return As<T>();
    }

private:
    template <class T>
    struct IsFinalMessage : std::false_type {};
    template <class Message>
    requires ProtocolMessage<Message> && std::is_final_v<Message>
    struct IsFinalMessage<std::shared_ptr<Message>> : std::true_type {
    };

    template <class Reference>
    void HoldIfPresent(Reference reference) {
        if (reference)
            m_value.emplace<Reference>(std::move(reference));
    }

    template <class Kind>
    const Kind& Held(const std::type_info& wanted) const {
        if (const Kind* held = std::get_if<Kind>(&m_value))
            return *held;
        ThrowNotA(wanted);
    }

    template <class Event>
    std::shared_ptr<Event> AsEvent() const {
        if (auto evt = std::dynamic_pointer_cast<Event>(Held<EventPtr>(typeid(Event))))
            return evt;
        ThrowNotA(typeid(Event));
    }

    template <class Message>
    std::shared_ptr<Message> AsMessage() const {
        const AnyMessage& held = Held<AnyMessage>(typeid(Message));
        if constexpr (std::is_final_v<Message>) {
            // Nothing derives from a final class, so a message is one exactly when its own class is that one,
            // which is cheaper to ask than a search of its bases. Generated classes are final.
            using Base =
                std::conditional_t<std::derived_from<Message, IMessage>, IMessage, google::protobuf::Message>;
            if (std::shared_ptr<Base> message = held.template As<Base>();
                message && typeid(*message) == typeid(Message))
                return std::static_pointer_cast<Message>(std::move(message));
        } else if (auto message = held.template As<Message>()) {
            return message;
        }
        ThrowNotA(typeid(Message));
    }

    bool IsEmpty() const;
    std::any Boxed() const;
    [[noreturn]] void ThrowNotA(const std::type_info& wanted) const;

    std::variant<std::any, EventPtr, AnyMessage> m_value;
};

}  // namespace Zorlo
