/*
 * Changes scenes in two steps: Read builds the new tree under a holder outside the scene, then
 * SwapIn replaces the running scene and moves the holder's children into it. Load does both at
 * once, while a queued loader does one step per Advance and tells by its holder which is next.
 */
#include "engine/resources/SceneLoader.h"

#include "engine/platform/Log.h"
#include "engine/resources/ResourceBundle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Zorlo::Engine {

namespace {

constexpr float kProgressWhenRead = 0.9f;

Handle<SceneObject> ReadFromOpenBundle(const std::string& name) {
    // The first bundle that has the scene decides; if reading it fails, the others are not tried.
    for (const Handle<ResourceBundle> bundle : ResourceBundle::AllOpen()) {
        if (bundle->HasScene(name))
            return bundle->ReadScene(name);
    }
    Log::Write(LogKind::Error, "No open bundle holds the scene '" + name + "'");
    return {};
}

}  // namespace

bool SceneLoader::Load(std::string name) {
    SceneLoader loader(std::move(name));
    if (loader.Read())
        loader.SwapIn();
    return loader.HasSucceeded();
}

std::shared_ptr<SceneLoader> SceneLoader::LoadAsync(std::string name) {
    auto loader = std::make_shared<SceneLoader>(std::move(name));
    Enqueue(loader);
    return loader;
}

SceneLoader::~SceneLoader() {
    // Removes a tree that was read but not swapped in. After a swap the handle already tests
    // false.
    if (m_holder)
        m_holder->DestroyNow();
}

float SceneLoader::Advance() {
    if (!m_holder)
        return Read() ? kProgressWhenRead : kDone;
    SwapIn();
    return kDone;
}

bool SceneLoader::Read() {
    m_holder = m_name == kEmptyScene ? SceneObject::Create(m_name, SceneObject::Home::Outside)
                                     : ReadFromOpenBundle(m_name);
    return static_cast<bool>(m_holder);
}

// Every root is in the scene before the first is woken, so that one that searches the roots finds them all.
void SceneLoader::SwapIn() {
    Scene::Replace(m_holder->Name());
    std::vector<Handle<SceneObject>> sleepers;
    while (m_holder->ChildCount() > 0) {
        // Clearing the parent takes a root out of the holder, so the next one moves up to index 0.
        SceneObject& root = m_holder->Child(0);
        if (root.IsActiveSelf())
            sleepers.emplace_back(root);
        root.SetActive(false);
        root.GetTransform().SetParent(nullptr, Transform::Keep::LocalPlacement);
        root.SetHome(SceneObject::Home::Scene);
    }
    m_holder->DestroyNow();
    for (const Handle<SceneObject> root : sleepers) {
        // Waking one root may destroy another that is still waiting.
        if (root)
            root->SetActive(true);
    }
    m_hasSucceeded = true;
}

}  // namespace Zorlo::Engine
