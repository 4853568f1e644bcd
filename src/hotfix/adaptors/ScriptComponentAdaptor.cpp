/*
 * Joins interpreted component classes to scene objects. RedirectComponentCalls puts its own
 * AddComponent and GetComponent among the scene object's methods; both serve native classes
 * directly and interpreted ones through an Adaptor component. The adaptor reaches its instance by
 * the weak link in its bridge and keeps it alive by a strong pin, while the instance holds the
 * adaptor's box in its native slot. ForceRedirect sets up link and pin, and AddComponent calls it
 * before the hooks.
 */
#include "hotfix/adaptors/ScriptComponentAdaptor.h"

#include <lua.hpp>

#include "engine/scene/SceneObject.h"
#include "hotfix/bind/Protected.h"
#include "hotfix/bind/Stack.h"

namespace Zorlo {

namespace {

using HotBind::ClassInfo;

// The bridge addresses these by position, so their order must match the numbers given to Invoke: 0
// is Ctor, 6 is OnUpdate.
std::vector<AdaptHelper::AdaptMethod> NoticeMethods() {
    return {{"Ctor", 0},      {"OnCreate", 0},  {"OnEnable", 0}, {"OnStart", 0},
            {"OnDisable", 0}, {"OnDestroy", 0}, {"OnUpdate", 0}, {"OnLateUpdate", 0}};
}

Engine::SceneObject& SceneObjectAt(lua_State* L) {
    const HotBind::Box* box = HotBind::BoxAt(L, 1);
    void* object = box ? box->Resolve() : nullptr;
    void* go = object ? box->cls->CastTo(object, ClassInfo::Of<Engine::SceneObject>()) : nullptr;
    // luaL_error does not return, so past this check the pointer is not null. A missing box, an
    // object that does not resolve and a wrong class all end here.
    if (!go)
        luaL_error(L, "null reference: the component call is made on something that is no scene object");
    return *static_cast<Engine::SceneObject*>(go);
}

/// The class to add or get is the call's one argument after the scene object: with none or more than one
/// the call has no result.
bool NamesOneClass(lua_State* L) { return lua_gettop(L) == 2; }

/// The native class named at index 2, or null for an interpreted class; anything else is an error.
const ClassInfo* NativeClassAt(lua_State* L) {
    luaL_checktype(L, 2, LUA_TTABLE);
    if (const ClassInfo* native = HotBind::NativeClassAt(L, 2))
        return native;
    // The raw read sees only the table's own key, so a class that would merely inherit the key
    // through its metatable is not rejected.
    lua_pushstring(L, HotDomain::kClassInfoKey);
    const bool claims = lua_rawget(L, 2) != LUA_TNIL;
    lua_pop(L, 1);
    if (claims)
        luaL_error(L, "bad argument #2 (class expected, got a table that only claims to be a native class)");
    return nullptr;
}

int AddComponent(lua_State* L) {
    Engine::SceneObject& owner = SceneObjectAt(L);
    if (!NamesOneClass(L))
        return 0;
    if (const ClassInfo* native = NativeClassAt(L)) {
        if (!native->addTo)
            return luaL_error(L, "%s is no component class", native->name.c_str());
        Engine::Object* added = HotBind::Guard(L, [&] { return native->addTo(owner); });
        HotBind::PushEngineObject(L, *native, added);
        return 1;
    }
    HotDomain& domain = HotDomain::Of(L);
    const ClassInfo* base = domain.NativeBaseOf(L, 2);
    if (!base || !base->IsA(ClassInfo::Of<Engine::Component>()))
        return luaL_error(L, "%s is no component class", domain.ClassNameOf(L, 2).c_str());
    // The instance is made without its constructor: the component's construction hook stands for it.
    lua_newtable(L);
    // The class is the metatable of its instances, and GetComponent relies on this to compare
    // classes.
    lua_pushvalue(L, 2);
    lua_setmetatable(L, -2);
    const int instance = lua_gettop(L);
    auto& adaptor =
        *HotBind::Guard(L, [&] { return &owner.AddComponent<ScriptComponentAdaptor::Adaptor>(); });
    adaptor.ForceRedirect(domain, L, instance);
    HotBind::PushAdaptorBox(L, ClassInfo::Of<ScriptComponentAdaptor::Adaptor>(), nullptr, &adaptor, &adaptor);
    SetNativeSlot(L, instance);
    // The script's Ctor or creation hook may destroy the component, so the handle is asked again
    // before each further step.
    const Handle<ScriptComponentAdaptor::Adaptor> alive = adaptor;
    HotBind::Guard(L, [&] {
        adaptor.Ctor();
        if (alive)
            adaptor.RunCreated();
        if (alive)
            adaptor.RunEnabled();
        return 0;
    });
    // Drops whatever lies above the instance, which makes it the one result, even when a hook has
    // destroyed the component.
    lua_settop(L, instance);
    return 1;
}

int GetComponent(lua_State* L) {
    Engine::SceneObject& owner = SceneObjectAt(L);
    if (!NamesOneClass(L))
        return 0;
    if (const ClassInfo* native = NativeClassAt(L)) {
        for (Engine::Component* component : owner.Components()) {
            if (native->fromObject && native->fromObject(component)) {
                HotBind::PushEngineObject(L, *native, component);
                return 1;
            }
        }
        return 0;
    }
    // Only the exact class matches, not a class derived from it.
    for (Engine::Component* component : owner.Components()) {
        auto* adaptor = dynamic_cast<ScriptComponentAdaptor::Adaptor*>(component);
        // PushInstance is tested last because it leaves a value on the stack when it succeeds; a
        // skipped component must leave none.
        if (!adaptor || adaptor->IsDying() || !adaptor->PushInstance(L))
            continue;
        if (lua_getmetatable(L, -1) && lua_rawequal(L, -1, 2)) {
            lua_pop(L, 1);
            return 1;
        }
        // Drops the instance, and its metatable if it had one, so that the next round starts with
        // just the two arguments.
        lua_settop(L, 2);
    }
    return 0;
}

}  // namespace

// The first binding makes the bridge; a later one only swaps the link inside it.
void ScriptComponentAdaptor::Adaptor::ForceRedirect(HotDomain& domain, lua_State* L, int index) {
    HotInstanceLink link = HotInstanceLink::To(domain, L, index);
    if (m_bridge)
        m_bridge->ForceResetILInstance(std::move(link));
    else
        m_bridge.emplace(std::move(link), NoticeMethods());
    // The link is weak, so without this pin the collector could take an instance that no script
    // holds while its component still lives.
    m_pin = std::make_unique<LuaRef>(L, index);
}

bool ScriptComponentAdaptor::Adaptor::PushInstance(lua_State* L) const {
    return m_bridge && m_bridge->Instance().Push(L);
}

void ScriptComponentAdaptor::Adaptor::OnDispose() {
    // From here the collector may take the instance. The bridge stays, and its calls answer false
    // once the instance is gone.
    m_pin.reset();
    Component::OnDispose();
}

ScriptComponentAdaptor::Registration::Registration() {
    ClassInfo& info = ClassInfo::Of<Adaptor>();
    info.crossesAs = &ClassInfo::Of<Engine::Component>();
    // The ClassInfo is shared by all registrations of this class, so a second one must not add the
    // base again.
    if (info.bases.empty())
        info.bases.push_back({&ClassInfo::Of<Engine::Component>(), [](void* object) -> void* {
                                  // A void pointer carries no type: it becomes an Adaptor first,
                                  // so that the step to the base can adjust the address.
                                  return static_cast<Engine::Component*>(static_cast<Adaptor*>(object));
                              }});
}

const ClassInfo* ScriptComponentAdaptor::Registration::BaseCLRType() const {
    return &ClassInfo::Of<Engine::Component>();
}
const ClassInfo& ScriptComponentAdaptor::Registration::AdaptorType() const {
    return ClassInfo::Of<Adaptor>();
}

// Unlike AddComponent, this names no owner for the component and calls no hook itself.
void ScriptComponentAdaptor::Registration::Attach(HotDomain& domain, lua_State* L, int index) const {
    auto& adaptor = Engine::Object::Create<Adaptor>();
    adaptor.ForceRedirect(domain, L, index);
    HotBind::PushAdaptorBox(L, AdaptorType(), nullptr, &adaptor, &adaptor);
    SetNativeSlot(L, index);
}

void ScriptComponentAdaptor::RedirectComponentCalls(HotDomain& domain) {
    lua_State* L = domain.State();
    const StackGuard guard(L);
    HotBind::PushMetatable(L, ClassInfo::Of<Engine::SceneObject>());
    lua_getfield(L, -1, "__index");
    // The methods live in the first upvalue of the __index closure, so both functions are set
    // there and replace any of the same name.
    lua_getupvalue(L, -1, 1);
    lua_pushcfunction(L, &AddComponent);
    lua_setfield(L, -2, "AddComponent");
    lua_pushcfunction(L, &GetComponent);
    lua_setfield(L, -2, "GetComponent");
}

}  // namespace Zorlo
