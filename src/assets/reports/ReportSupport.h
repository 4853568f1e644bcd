/// What the two reports share.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace Zorlo {

namespace Engine {
struct Material;
struct Texture;
}  // namespace Engine

namespace ReportSupport {

inline constexpr float kBytesPerMB = 1 << 20;

/// On the object and below it, active or not.
template <class T>
std::vector<Handle<T>> AllUnder(const Engine::SceneObject& obj) {
    return obj.GetComponentsInChildren<T>(true);
}

/// Those that exist; none for a material that does not.
std::vector<Handle<Engine::Texture>> TexturesOf(Handle<Engine::Material> material);

/// A failure is logged.
void Save(const std::string& path, std::string_view text);

}  // namespace ReportSupport

}  // namespace Zorlo
