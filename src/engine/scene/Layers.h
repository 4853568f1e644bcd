/// The names of the layers that scene objects are on. Cameras and rays choose among them by mask.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace Zorlo::Engine {

inline constexpr int32_t kNoLayer = -1;
inline constexpr int32_t kLayerCount = 32;

/// A set of layers: bit n stands for layer n.
using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

/// The battle's ground and obstacles are on 8, 10, 12 and 13, which go by number alone.
inline constexpr std::pair<std::string_view, int32_t> kNamedLayers[] = {
    {"Default", 0},     {"UI", 5},          {"SceneEffect", 14}, {"SceneObjs", 15},
    {"PauseWorld", 16}, {"SceneWorld", 17}, {"ground", 18},      {"Building", 19},
    {"MainCity", 20},   {"Finder", 21},     {"NavMesh", 22},
};

/// kNoLayer for an unknown name.
constexpr int32_t NameToLayer(std::string_view name) {
    for (const auto& [layerName, layer] : kNamedLayers) {
        if (layerName == name)
            return layer;
    }
    return kNoLayer;
}

/// Nothing for a layer outside 0 to 31, kNoLayer among them.
constexpr LayerMask LayerBit(int32_t layer) {
    return layer >= 0 && layer < kLayerCount ? LayerMask{1} << layer : 0;
}

constexpr bool MaskIncludes(LayerMask mask, int32_t layer) { return (mask & LayerBit(layer)) != 0; }

/// The layers of those names; an unknown name adds nothing.
constexpr LayerMask MaskOfLayers(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    for (const std::string_view name : names)
        mask |= LayerBit(NameToLayer(name));
    return mask;
}

}  // namespace Zorlo::Engine
