/// What the binder knows of one native class: its name, its bases for casts, how an object of it crosses
/// into a std::any, and whether it is an engine object, which is held by handle and may be destroyed under
/// the hot-update layer's feet. One per C++ type for the whole process; each domain makes its own tables
/// from it.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/base/Handle.h"
#include "hotfix/HotAdaptorObject.h"

struct lua_State;

namespace Zorlo::Engine {
class SceneObject;
}

namespace Zorlo {

class HotAdaptorObject;

namespace HotBind {

class ClassInfo {
public:
    struct Base {
        const ClassInfo* info;
        void* (*upcast)(void*);
    };

    template <class T>
    static ClassInfo& Of();
    /// The class of a dynamic type, or of what a std::any holds (a shared pointer or a handle); null for
    /// one that nothing declared.
    static const ClassInfo* ByType(const std::type_info& type);

    /// The object at `object`, a pointer to this class, as a pointer to `target`; null when `target` is
    /// neither this class nor one of its bases.
    void* CastTo(void* object, const ClassInfo& target) const;
    bool IsA(const ClassInfo& target) const;

    std::string name;
    const std::type_info* type = nullptr;
    std::vector<Base> bases;
    /// Engine objects only: the object as this class, or null.
    void* (*fromObject)(Engine::Object*) = nullptr;
    /// Polymorphic classes only: the adaptor that the object is, or null.
    HotAdaptorObject* (*asAdaptor)(void*) = nullptr;
    /// The object as the fixed layer holds it in a std::any: a shared pointer, or a handle.
    std::any (*toAny)(const std::shared_ptr<void>& owner, void* object) = nullptr;
    /// The object that a std::any of this class holds, with its owner (none for an engine object).
    std::pair<std::shared_ptr<void>, void*> (*fromAny)(const std::any& value) = nullptr;
    /// Component classes only: adds one to the scene object.
    Engine::Object* (*addTo)(Engine::SceneObject& owner) = nullptr;
    /// Declared classes only: pushes the object that a std::any holds as this class.
    void (*pushAny)(lua_State* L, const std::any& value) = nullptr;
    /// Value records only: a copy that the layer owns. A reference to such a record, which may not outlive
    /// the call that hands it over, crosses as a copy.
    std::shared_ptr<void> (*copyOf)(const void* object) = nullptr;
    /// An adaptor class crosses as the native class that it stands for.
    const ClassInfo* crossesAs = nullptr;
    /// The instances of interpreted classes derived from this one read and write its properties as their
    /// own fields.
    bool fieldsInSubclasses = false;

private:
    static void File(const std::type_info& type, const ClassInfo& info);
};

template <class T>
ClassInfo& ClassInfo::Of() {
    static ClassInfo& info = []() -> ClassInfo& {
        static ClassInfo made;
        made.type = &typeid(T);
        made.name = TypeName(typeid(T));
        if constexpr (std::is_base_of_v<Engine::Object, T>) {
            made.fromObject = [](Engine::Object* object) -> void* { return dynamic_cast<T*>(object); };
            made.toAny = [](const std::shared_ptr<void>&, void* object) {
                return std::any(Handle<T>(static_cast<T*>(object)));
            };
            made.fromAny = [](const std::any& value) -> std::pair<std::shared_ptr<void>, void*> {
                return {nullptr, std::any_cast<const Handle<T>&>(value).Get()};
            };
            File(typeid(Handle<T>), made);
        } else {
            made.toAny = [](const std::shared_ptr<void>& owner, void* object) {
                return std::any(std::shared_ptr<T>(owner, static_cast<T*>(object)));
            };
            made.fromAny = [](const std::any& value) -> std::pair<std::shared_ptr<void>, void*> {
                const auto& shared = std::any_cast<const std::shared_ptr<T>&>(value);
                return {shared, const_cast<std::remove_const_t<T>*>(shared.get())};
            };
            File(typeid(std::shared_ptr<T>), made);
        }
        if constexpr (std::is_polymorphic_v<T>) {
            made.asAdaptor = [](void* object) -> HotAdaptorObject* {
                return dynamic_cast<HotAdaptorObject*>(static_cast<T*>(object));
            };
        }
        File(typeid(T), made);
        return made;
    }();
    return info;
}

}  // namespace HotBind

}  // namespace Zorlo
