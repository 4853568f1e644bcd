/// "RemainAssets.csv": every loaded asset with its users, its release time and an estimate of its memory.
#pragma once

#include <string>
#include <vector>

#include "framework/core/containers/XMap.h"

namespace Zorlo {

class LoadedAssets;

namespace Engine {
class SceneObject;
struct Texture;
}  // namespace Engine

namespace RemainAssetsReport {

void Write(const LoadedAssets& assets);

/// Adds, once each, the pictures on and below the object to `names`, and their sizes in MB to `textures`.
void GetImagesInSceneObject(const Engine::SceneObject& obj, std::vector<std::string>& names,
                            XMap<std::string, float>& textures);

/// In MB; 0 for a format whose size is not known.
float GetTextureMemory(const Engine::Texture& texture);

}  // namespace RemainAssetsReport

}  // namespace Zorlo
