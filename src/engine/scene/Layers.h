/// The names of the layers that scene objects are on. Cameras and rays choose among them by mask.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

namespace Zorlo::Engine {

inline constexpr int32_t kNoLayer = -1;

/// The battle's ground and obstacles are on 8, 10, 12 and 13, which go by number alone.
inline constexpr std::pair<std::string_view, int32_t> kNamedLayers[] = {
    {"Default", 0},     {"UI", 5},      {"SceneEffect", 14}, {"SceneObjs", 15}, {"PauseWorld", 16},
    {"SceneWorld", 17}, {"ground", 18}, {"Building", 19},    {"MainCity", 20},
};

/// kNoLayer for an unknown name.
constexpr int32_t NameToLayer(std::string_view name) {
    for (const auto& [layerName, layer] : kNamedLayers) {
        if (layerName == name)
            return layer;
    }
    return kNoLayer;
}

}  // namespace Zorlo::Engine
