/// The base of everything that the engine can destroy while others still refer to it: scene objects,
/// components and assets. Such things are held through a Handle. Main thread only.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Zorlo::Engine {

class FieldVisitor;

/// A slot of the object table and the serial number of its occupant. 0 names nothing.
using ObjectId = uint64_t;

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Makes an object that the engine owns until it is destroyed.
    template <class T, class... Args>
    static T& Create(Args&&... args) {
        Object& object = Adopt(std::make_unique<T>(std::forward<Args>(args)...));
        if constexpr (std::default_initializable<T>)
            object.m_createBlank = []() -> Object& { return Create<T>(); };
        return static_cast<T&>(object);
    }
    /// A new object of the same class, as its constructor leaves it. Null for a class that needs arguments.
    Object* CreateBlank() const { return m_createBlank ? &m_createBlank() : nullptr; }

    /// Null once the object is destroyed.
    static Object* Find(ObjectId id);
    /// Every object that has not been destroyed.
    static std::vector<Object*> All();

    /// Frees the objects destroyed so far. The frame loop does this between frames, when none of their
    /// methods can be running.
    static void FreeDestroyed();

    ObjectId Id() const { return m_id; }
    /// A number for reports that no other object of this process has.
    uint32_t InstanceId() const { return static_cast<uint32_t>(m_id >> 32); }

    virtual const std::string& Name() const { return m_name; }
    virtual void SetName(std::string name);
    /// A cleared name differs from an empty one: it marks an object that its users have given up.
    void ClearName();
    virtual bool HasName() const { return m_hasName; }

    /// Shows the visitor each field that files set and copies take over.
    virtual void VisitFields(FieldVisitor&) {}

    /// Handles test false when this returns; the memory lasts to the frame's end. Safe to call twice.
    void DestroyNow();
    /// True from the moment its destruction begins.
    bool IsDying() const { return m_isDying; }

protected:
    explicit Object(std::string name = {});

    /// Lets go of other objects. Handles to this one still resolve.
    virtual void OnDispose() {}

private:
    static Object& Adopt(std::unique_ptr<Object> object);

    ObjectId m_id;
    Object& (*m_createBlank)() = nullptr;
    std::string m_name;
    bool m_hasName = true;
    bool m_isDying = false;
};

}  // namespace Zorlo::Engine
