/// A reference to an engine object that tests false once the object is destroyed.
#pragma once

#include <type_traits>

#include "engine/base/Errors.h"
#include "engine/base/Object.h"

namespace Zorlo {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : m_id(object ? object->Id() : 0) {}
    Handle(T& object) : m_id(object.Id()) {}

    template <class Derived>
    requires std::is_convertible_v<Derived*, T*> Handle(Handle<Derived> other) : m_id(other.Id()) {}

    /// Null for an empty handle and for a destroyed object. Do not keep the pointer beyond the frame.
    T* Get() const { return static_cast<T*>(Engine::Object::Find(m_id)); }
    explicit operator bool() const { return Engine::Object::Find(m_id) != nullptr; }

    /// These throw NullError where Get gives null.
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (T* object = Get())
            return *object;
        throw NullError("The " + TypeName(typeid(T)) + " is absent or has been destroyed.");
    }

    /// Empty when the object is not a U.
    template <class U>
    Handle<U> As() const {
        return dynamic_cast<U*>(Get());
    }

    Engine::ObjectId Id() const { return m_id; }

    /// Handles to one object stay equal after its destruction; test a handle to learn whether it lives.
    friend bool operator==(Handle, Handle) = default;
    bool operator==(const T& object) const { return m_id == object.Id(); }
    bool operator==(std::nullptr_t) const = delete;

private:
    Engine::ObjectId m_id = 0;
};

}  // namespace Zorlo
