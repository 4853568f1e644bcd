/// A class of engine objects as a value, for when the class is chosen at run time.
#pragma once

#include <string>
#include <typeinfo>

#include "engine/base/Errors.h"
#include "engine/base/Object.h"

namespace Zorlo::Engine {

class ObjectType {
public:
    template <std::derived_from<Object> T>
    static ObjectType Of() {
        return {typeid(T), [](const Object* object) { return dynamic_cast<const T*>(object) != nullptr; }};
    }

    /// True for the class and those derived from it; false for null.
    bool Includes(const Object* object) const { return m_includes(object); }
    std::string Name() const { return TypeName(*m_info); }

private:
    ObjectType(const std::type_info& info, bool (*includes)(const Object*))
        : m_info(&info), m_includes(includes) {}

    const std::type_info* m_info;
    bool (*m_includes)(const Object*);
};

}  // namespace Zorlo::Engine
