/// Puts another scene in place of the running one. A scene is named by the stem of a ".scene" file in an open
/// bundle. One that is missing or damaged logs one line and leaves the running scene as it is.
#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/resources/LoadOperation.h"

namespace Zorlo::Engine {

class SceneObject;

class SceneLoader final : public LoadOperation {
public:
    /// Has no objects, and needs no bundle.
    static constexpr const char* kEmptyScene = "Empty";

    static bool Load(std::string name);
    /// Reads the scene in one frame and swaps it in in the next.
    static std::shared_ptr<SceneLoader> LoadAsync(std::string name);

    explicit SceneLoader(std::string name) : m_name(std::move(name)) {}
    ~SceneLoader() override;

    /// True once the new scene is running.
    bool HasSucceeded() const { return m_hasSucceeded; }

private:
    float Advance() override;
    bool Read();
    void SwapIn();

    std::string m_name;
    Handle<SceneObject> m_holder;  ///< Of the new roots, between reading and swapping.
    bool m_hasSucceeded = false;
};

}  // namespace Zorlo::Engine
