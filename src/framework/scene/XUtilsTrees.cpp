/*
 * Walks the children of a transform to change their layer, hide them or destroy them. The two ways
 * of destroying need different loops, because one removes a child at once and the other only
 * later.
 */
#include "framework/scene/XUtilsTrees.h"

#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/core/facades/XObject.h"

namespace Zorlo::XUtils {

namespace {

constexpr int32_t kSceneEffectLayer = Engine::NameToLayer("SceneEffect");

void SetLayerOfTree(Engine::Transform& tf, int32_t layer) {
    tf.Owner().SetLayer(layer);
    for (size_t i = 0; i < tf.ChildCount(); ++i)
        SetLayerOfTree(tf.Child(i), layer);
}

}  // namespace

void ChangeLayer(int32_t layer, Engine::SceneObject& obj, bool bForce) {
    for (const Handle<Engine::Transform> node : obj.GetComponentsInChildren<Engine::Transform>()) {
        if (bForce || node->Owner().Layer() != kSceneEffectLayer)
            node->Owner().SetLayer(layer);
    }
    // Repeated for the root because the loop passes over it when it is on the scene-effect layer
    // and `bForce` is false.
    obj.SetLayer(layer);
}

void SetEffectLayer(Engine::Transform& tf, int32_t layer) { SetLayerOfTree(tf, layer); }

void HideAllChild(Engine::Transform& transParent) {
    for (size_t i = 0; i < transParent.ChildCount(); ++i)
        transParent.Child(i).Owner().SetActive(false);
}

void DestroyChildImmediate(Engine::Transform& transParent) {
    // Each DestroyNow must shorten the child list, so the next child moves to index 0; an index
    // counting up would skip every second one.
    while (transParent.ChildCount() > 0)
        transParent.Child(0).Owner().DestroyNow();
}

void ClearChild(Handle<Engine::SceneObject> go) {
    if (!go)
        return;
    Engine::Transform& parent = go->GetTransform();
    // Destruction waits, so the count cannot serve as the loop's end as it does above. Three
    // children are visited as 2, 1, 0, and with none the test fails before the index is used.
    for (size_t i = parent.ChildCount(); i-- > 0;)
        XObject::Destroy(&parent.Child(i).Owner());
}

}  // namespace Zorlo::XUtils
