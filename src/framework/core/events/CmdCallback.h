/// A handler's callback, whatever its parameter: any delegate that takes a body, or an id and a body. It
/// equals every other one made of an equal delegate.
#pragma once

#include "framework/core/events/CmdBody.h"

namespace Zorlo {

class CmdCallback {
public:
    CmdCallback() = default;
    CmdCallback(std::nullptr_t) {}

    template <class Param>
    CmdCallback(const Delegate<void(Param)>& callback)
        : m_call([callback](int32_t, const CmdBody& body) { callback(body.As<std::decay_t<Param>>()); },
                 callback.Identity()) {}

    template <class Param>
    CmdCallback(const Delegate<void(int32_t, Param)>& callback)
        : m_call(
              [callback](int32_t id, const CmdBody& body) { callback(id, body.As<std::decay_t<Param>>()); },
              callback.Identity()),
          m_takesId(true) {}

    /// Arguments that the delegate's parameters cannot take throw CastError.
    void operator()(const CmdBody& body) const {
        if (m_takesId)
            throw CastError("The callback takes an id, and an event has none to give.");
        m_call(0, body);
    }

    void operator()(int32_t id, const CmdBody& body) const {
        if (!m_takesId)
            throw CastError("The callback does not take the message's id.");
        m_call(id, body);
    }

    explicit operator bool() const { return static_cast<bool>(m_call); }
    bool operator==(const CmdCallback& other) const { return m_call == other.m_call; }
    const DelegateIdentity& Identity() const { return m_call.Identity(); }

private:
    Delegate<void(int32_t, const CmdBody&)> m_call;
    bool m_takesId = false;
};

}  // namespace Zorlo
