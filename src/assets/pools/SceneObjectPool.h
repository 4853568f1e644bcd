/// The idle copies of one template, first in, first out. Each copy counts as a user of the template's asset.
/// Copies share ownership of their pool, so make it with std::make_shared.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Zorlo {

class SceneObjectPool : public std::enable_shared_from_this<SceneObjectPool> {
public:
    /// Loads the template unless it is given, and keeps its asset loaded until the pool is cleared.
    explicit SceneObjectPool(std::string path, Handle<Engine::SceneObject> original = nullptr);

    /// The oldest idle copy, just as it was handed back, or a new one. Empty without either.
    Handle<Engine::SceneObject> Queue();
    /// Leaves the object where and as it is. One with an active trail is destroyed, since reusing it would
    /// draw a line from its old place.
    void Return(Handle<Engine::SceneObject> obj);
    bool Contain(Handle<Engine::SceneObject> obj) const;

    void PreAlloc(int32_t count, Handle<Engine::Transform> parent);
    void PreAllocnNotActive(int32_t count, Handle<Engine::Transform> parent);

    /// Destroys the idle copies and releases the asset.
    void Clear();
    /// The same, a few copies a frame. A logout stops it.
    void Destroy();
    /// Nobody will take from the pool again, so copies that come back from now on are destroyed.
    void Retire() { m_isRetired = true; }

    /// Takes the parts named "[high]" out of the template, and so out of every later copy.
    void StripHighDetail();

    /// How many copies the pool has ever made.
    int32_t insCount() const { return m_insCount; }

private:
    Handle<Engine::SceneObject> MakeCopy(Handle<Engine::Transform> parent);
    void Fill(int32_t count, Handle<Engine::Transform> parent, bool deactivate);
    void DestroyIdle(size_t most);
    static Task ClearGradually(std::shared_ptr<SceneObjectPool> pool);

    Handle<Engine::SceneObject> m_template;
    std::string m_templatePath;
    int32_t m_insCount = 0;
    std::deque<Handle<Engine::SceneObject>> m_pool;
    bool m_isRetired = false;
};

}  // namespace Zorlo
