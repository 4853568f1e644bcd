/*
 * Registers the scene model with the script layer: the vector and rotation values, the object and
 * component bases, and the transforms, canvases and scene objects built on them. Free functions
 * adapt what a member pointer does not express directly, such as a plain field, a reference that
 * must become a handle, or three angles that must become a rotation. They take the object as their
 * first parameter, which is where a Lua colon call puts it. Classes are registered after the base
 * they name.
 */
#include "engine/graphics/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/utils/SceneSearch.h"
#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bindings/Bindings.h"

namespace Zorlo::Bindings {

namespace {

using namespace Engine;

Handle<Transform> FindChild(const Transform& root, std::string_view name) {
    return XUtils::FindChild(root, name);
}
const std::string& NameOf(const Object& object) { return object.Name(); }
void SetNameOf(Object& object, std::string name) { object.SetName(std::move(name)); }
// Made from the address of a reference, so the handle starts out pointing at a real owner.
Handle<SceneObject> OwnerOf(const Component& component) { return &component.Owner(); }
Handle<SceneObject> SceneObjectOf(const Transform& transform) { return &transform.Owner(); }
/// `New(name)`, or `New(name, true)` for an object of the interface, placed by a rect transform.
int NewSceneObject(lua_State* L) {
    // Read into a string of its own first, because it is then moved into whichever create call is
    // chosen.
    std::string name = HotBind::Get<std::string>(L, 1);
    // Absence and nil are tested before the flag is read, so New(name), New(name, nil) and
    // New(name, false) all make a plain object.
    const bool isInterface = !lua_isnoneornil(L, 2) && HotBind::Get<bool>(L, 2);
    HotBind::Push(L,
                  Handle<SceneObject>(isInterface ? &SceneObject::CreateWith<RectTransform>(std::move(name))
                                                  : &SceneObject::Create(std::move(name))));
    // The number of results left on the stack, here the one handle pushed above.
    return 1;
}
Handle<Camera> WorldCameraOf(const Canvas& canvas) { return canvas.worldCamera; }
void SetWorldCameraOf(Canvas& canvas, Handle<Camera> camera) { canvas.worldCamera = camera; }
void SetParent(Transform& transform, Handle<Transform> parent) { transform.SetParent(parent); }
void DestroyObject(Object& object) { object.DestroyNow(); }
// Angles are in degrees and replace the whole local rotation; they are not added to it. The
// transform is handed a quaternion, so LocalRotation gives that back and not the three angles.
void SetLocalEulerAngles(Transform& transform, float x, float y, float z) {
    transform.SetLocalRotation(FromEulerDegrees(Vector3(x, y, z)));
}

Vector2 NewVector2(float x, float y) { return {x, y}; }
Vector3 NewVector3(float x, float y, float z) { return {x, y, z}; }
// The axis is fixed at compile time: Get<Vector3, 2> reads z. The index is not checked here, so a
// registration must stay within the vector's size, 0 and 1 for Vector2.
template <class V, int Axis>
float Get(const V& vector) {
    return vector[Axis];
}
template <class V, int Axis>
void Set(V& vector, float value) {
    vector[Axis] = value;
}

// Scripts give x, y, z, w, but the constructor takes w first. New(0, 0, 0, 1) therefore calls
// Quaternion(1, 0, 0, 0), the identity; passing the values straight through would give a half turn
// about z instead.
Quaternion NewQuaternion(float x, float y, float z, float w) { return Quaternion(w, x, y, z); }
// The four parts have no setters: a script that wants another rotation makes a new one.
float QuaternionX(const Quaternion& rotation) { return rotation.x; }
float QuaternionY(const Quaternion& rotation) { return rotation.y; }
float QuaternionZ(const Quaternion& rotation) { return rotation.z; }
float QuaternionW(const Quaternion& rotation) { return rotation.w; }

}  // namespace

void BindEngineScene(lua_State* L) {
    using HotBind::ClassBinder;
    ClassBinder<Vector2>(L, "Vector2")
        .ByCopy()
        .Static<&NewVector2>("New")
        .Property<&Get<Vector2, 0>, &Set<Vector2, 0>>("x")
        .Property<&Get<Vector2, 1>, &Set<Vector2, 1>>("y");
    ClassBinder<Vector3>(L, "Vector3")
        .ByCopy()
        .Static<&NewVector3>("New")
        .Property<&Get<Vector3, 0>, &Set<Vector3, 0>>("x")
        .Property<&Get<Vector3, 1>, &Set<Vector3, 1>>("y")
        .Property<&Get<Vector3, 2>, &Set<Vector3, 2>>("z");
    ClassBinder<Quaternion>(L, "Quaternion")
        .ByCopy()
        .Static<&NewQuaternion>("New")
        .Property<&QuaternionX>("x")
        .Property<&QuaternionY>("y")
        .Property<&QuaternionZ>("z")
        .Property<&QuaternionW>("w");
    ClassBinder<Object>(L, "Object")
        .Static<&NameOf>("GetName")
        .Static<&SetNameOf>("SetName")
        .Static<&DestroyObject>("Destroy")
        .Method<&Object::IsDying>("IsDying");
    ClassBinder<Component>(L, "Component")
        .Base<Object>()
        .Static<&OwnerOf>("GetSceneObject")
        .Method<&Component::IsEnabled>("IsEnabled")
        .Method<&Component::SetEnabled>("SetEnabled");
    // What the view helpers measure against and convert through.
    ClassBinder<Collider>(L, "Collider").Base<Component>();
    ClassBinder<BoxCollider>(L, "BoxCollider").Base<Collider>().AsComponent();
    ClassBinder<Canvas>(L, "Canvas")
        .Base<Component>()
        .AsComponent()
        .Property<&WorldCameraOf, &SetWorldCameraOf>("worldCamera");
    // Rotations cross here as whole quaternions; SetLocalEulerAngles is the one entry that takes
    // angles.
    ClassBinder<Transform>(L, "Transform")
        .Base<Component>()
        .Static<&FindChild>("FindChild")
        .Method<&Transform::Find>("Find")
        .Method<&Transform::ChildCount>("ChildCount")
        .Method<&Transform::Child>("GetChild")
        .Static<&SetLocalEulerAngles>("SetLocalEulerAngles")
        .Method<&Transform::LocalPosition>("LocalPosition")
        .Method<&Transform::SetLocalPosition>("SetLocalPosition")
        .Method<&Transform::Position>("Position")
        .Method<&Transform::SetPosition>("SetPosition")
        .Method<&Transform::LocalScale>("LocalScale")
        .Method<&Transform::SetLocalScale>("SetLocalScale")
        .Method<&Transform::LocalRotation>("LocalRotation")
        .Method<&Transform::SetLocalRotation>("SetLocalRotation")
        .Method<&Transform::Rotation>("Rotation")
        .Method<&Transform::SetRotation>("SetRotation")
        .Static<&SceneObjectOf>("GetSceneObject")
        .Static<&SetParent>("SetParent");
    // New is bound raw because it reads its optional second argument from the Lua stack itself.
    ClassBinder<SceneObject>(L, "SceneObject")
        .Base<Object>()
        .Raw("New", &NewSceneObject)
        .Method<&SceneObject::GetTransform>("GetTransform")
        .Method<&SceneObject::IsActiveSelf>("IsActiveSelf")
        .Method<&SceneObject::IsActiveInHierarchy>("IsActiveInHierarchy")
        .Method<&SceneObject::SetActive>("SetActive");
}

}  // namespace Zorlo::Bindings
