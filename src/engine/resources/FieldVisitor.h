/// How an object declares, once, the fields that make it what it is. Reading a file, copying and following
/// references are all visitors:
///
///     void Lamp::VisitFields(FieldVisitor& visit) {
///         visit("color", m_color);
///         visit("bulbs", m_bulbs);
///     }
///
/// A field is a plain value, a ZORLO_ENUM, a Handle, a record with a VisitFields of its own, or a vector or
/// NamedValues of any of these.
#pragma once

#include <glm/vec4.hpp>

#include <variant>
#include <vector>

#include "engine/base/Enum.h"
#include "engine/base/ObjectType.h"
#include "engine/graphics/Color.h"
#include "engine/resources/Asset.h"
#include "engine/scene/Transform.h"

namespace Zorlo::Engine {

class FieldVisitor {
public:
    using PlainField = std::variant<bool*, int32_t*, float*, std::string*, Vector2*, Vector3*, glm::vec4*,
                                    Quaternion*, Color*>;

    virtual ~FieldVisitor() = default;

    template <class T>
    void operator()(std::string_view name, T& field) {
        if constexpr (NamedEnum<T>) {
            auto value = static_cast<int32_t>(field);
            VisitEnum(name, value, EnumMembers<T>());
            field = static_cast<T>(value);
        } else if constexpr (std::is_constructible_v<PlainField, std::in_place_type_t<T*>, T*>) {
            VisitPlain(name, &field);
        } else if (EnterRecord(name)) {
            field.VisitFields(*this);
            Leave();
        }
    }

    template <class T>
    void operator()(std::string_view name, Handle<T>& field) {
        Handle<Object> target = field;
        VisitReference(name, target, ObjectType::Of<T>());
        if (target.Id() != field.Id())
            field = target.As<T>();
    }

    template <class T>
    void operator()(std::string_view name, std::vector<T>& list) {
        size_t count = list.size();
        if (!EnterList(name, count))
            return;
        list.resize(count);
        for (T& element : list)
            (*this)({}, element);
        Leave();
    }

    template <class T>
    void operator()(std::string_view name, NamedValues<T>& values) {
        std::vector<std::string> keys;
        for (const auto& entry : values)
            keys.push_back(entry.first);
        if (!EnterMap(name, keys))
            return;
        for (const std::string& key : keys)
            (*this)(key, values[key]);
        Leave();
    }

protected:
    // Each of these may change what it is shown. The elements of a list have no name.

    virtual void VisitPlain(std::string_view /*name*/, PlainField /*field*/) {}
    virtual void VisitEnum(std::string_view name, int32_t& value, std::span<const EnumMember> /*members*/) {
        VisitPlain(name, &value);
    }
    virtual void VisitReference(std::string_view /*name*/, Handle<Object>& /*target*/, ObjectType /*type*/) {}

    // False passes over the field; after true come its parts and then Leave.

    virtual bool EnterRecord(std::string_view /*name*/) { return true; }
    virtual bool EnterList(std::string_view /*name*/, size_t& /*count*/) { return true; }
    virtual bool EnterMap(std::string_view /*name*/, std::vector<std::string>& /*keys*/) { return true; }
    virtual void Leave() {}
};

}  // namespace Zorlo::Engine
