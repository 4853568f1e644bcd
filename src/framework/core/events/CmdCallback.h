/// A handler's callback, whatever its parameter: any delegate that takes a body, or an id and a body. It
/// equals every other one made of an equal delegate.
///
/// It keeps the delegate as it was given, in place, with a table of what its type needs: a call unboxes the
/// body straight into the delegate's parameter, through no closure and no shared state of its own, so that a
/// message reaches its handler without an allocation at registration or an atomic count at the call.
#pragma once

#include <cstddef>
#include <new>

#include "framework/core/events/CmdBody.h"

namespace Zorlo {

class CmdCallback {
public:
    CmdCallback() = default;
    CmdCallback(std::nullptr_t) {}

    template <class Param>
    CmdCallback(const Delegate<void(Param)>& callback) : m_takesId(false) {
        Hold(callback);
    }

    template <class Param>
    CmdCallback(const Delegate<void(int32_t, Param)>& callback) : m_takesId(true) {
        Hold(callback);
    }

    CmdCallback(const CmdCallback& other) : m_takesId(other.m_takesId) {
        if (other.m_shape)
            other.m_shape->copy(other.m_held, m_held);
        m_shape = other.m_shape;
        m_identity = other.m_identity;
    }

    CmdCallback(CmdCallback&& other) noexcept { Take(other); }

    CmdCallback& operator=(CmdCallback other) noexcept {
        Reset();
        Take(other);
        return *this;
    }

    ~CmdCallback() { Reset(); }

    /// Arguments that the delegate's parameters cannot take throw CastError; an empty callback throws
    /// NullError.
    void operator()(const CmdBody& body) const {
        if (m_takesId)
            throw CastError("The callback takes an id, and an event has none to give.");
        Call(0, body);
    }

    void operator()(int32_t id, const CmdBody& body) const {
        if (!m_takesId)
            throw CastError("The callback does not take the message's id.");
        Call(id, body);
    }

    /// The same, for the body's last use: a message passes on with the body's own reference.
    void operator()(int32_t id, CmdBody&& body) const {
        if (!m_takesId)
            throw CastError("The callback does not take the message's id.");
        if (!m_identity)
            throw NullError("An empty delegate was called.");
        m_shape->callTaking(m_held, id, body);
    }

    explicit operator bool() const { return static_cast<bool>(m_identity); }
    bool operator==(const CmdCallback& other) const { return m_identity == other.m_identity; }
    const DelegateIdentity& Identity() const { return m_identity; }

private:
    /// Every delegate has this size and alignment, whatever its signature.
    using Stored = Delegate<void()>;

    /// What the held delegate's type needs.
    struct Shape {
        void (*call)(const void* held, int32_t id, const CmdBody& body);
        /// The same, taking what it passes on from the body.
        void (*callTaking)(const void* held, int32_t id, CmdBody& body);
        void (*copy)(const void* from, void* to);
        /// Moves into `to` and destroys what was moved from.
        void (*relocate)(void* from, void* to);
        void (*destroy)(void* held);
    };

    template <class Held>
    struct ShapeOf;

    template <class Param>
    struct ShapeOf<Delegate<void(Param)>> {
        static void Call(const void* held, int32_t, const CmdBody& body) {
            (*static_cast<const Delegate<void(Param)>*>(held))(body.As<std::decay_t<Param>>());
        }
        static void CallTaking(const void* held, int32_t, CmdBody& body) {
            (*static_cast<const Delegate<void(Param)>*>(held))(body.Take<std::decay_t<Param>>());
        }
    };

    template <class Param>
    struct ShapeOf<Delegate<void(int32_t, Param)>> {
        static void Call(const void* held, int32_t id, const CmdBody& body) {
            (*static_cast<const Delegate<void(int32_t, Param)>*>(held))(id, body.As<std::decay_t<Param>>());
        }
        static void CallTaking(const void* held, int32_t id, CmdBody& body) {
            (*static_cast<const Delegate<void(int32_t, Param)>*>(held))(id, body.Take<std::decay_t<Param>>());
        }
    };

    template <class Held>
    static constexpr Shape kShape = {
        &ShapeOf<Held>::Call,
        &ShapeOf<Held>::CallTaking,
        [](const void* from, void* to) { ::new (to) Held(*static_cast<const Held*>(from)); },
        [](void* from, void* to) {
            Held& source = *static_cast<Held*>(from);
            ::new (to) Held(std::move(source));
            source.~Held();
        },
        [](void* held) { static_cast<Held*>(held)->~Held(); },
    };

    template <class Held>
    void Hold(const Held& callback) {
        static_assert(sizeof(Held) == sizeof(Stored) && alignof(Held) <= alignof(Stored));
        ::new (static_cast<void*>(m_held)) Held(callback);
        m_shape = &kShape<Held>;
        m_identity = callback.Identity();
    }

    // The delegate keeps its own state alive across the call, so the callee may overwrite or destroy this.
    void Call(int32_t id, const CmdBody& body) const {
        if (!m_identity)
            throw NullError("An empty delegate was called.");
        m_shape->call(m_held, id, body);
    }

    void Take(CmdCallback& other) noexcept {
        if (other.m_shape)
            other.m_shape->relocate(other.m_held, m_held);
        m_shape = std::exchange(other.m_shape, nullptr);
        m_identity = std::exchange(other.m_identity, {});
        m_takesId = other.m_takesId;
    }

    void Reset() noexcept {
        if (m_shape)
            std::exchange(m_shape, nullptr)->destroy(m_held);
        m_identity = {};
    }

    alignas(Stored) std::byte m_held[sizeof(Stored)];
    const Shape* m_shape = nullptr;  ///< Null when nothing is held.
    DelegateIdentity m_identity;
    bool m_takesId = false;
};

}  // namespace Zorlo
