/// The layers, drawing orders and other constants that the battle shares with its views.
#pragma once

#include <array>

#include "engine/scene/Layers.h"

namespace Zorlo::LObjectConst {

inline constexpr int32_t GAME_LAYER_FLOOR = 8;
inline constexpr int32_t GAME_LAYER_BORDER = 10;
inline constexpr int32_t GAME_LAYER_STATIC_BAR = 12;
inline constexpr int32_t GAME_LAYER_DYNAMIC_BAR = 13;

inline constexpr int32_t LAYER_SCENE_EFFECCT = Engine::NameToLayer("SceneEffect");
inline constexpr int32_t LAYER_SCENE_OBJS = Engine::NameToLayer("SceneObjs");
inline constexpr int32_t LAYER_DEFAULT = Engine::NameToLayer("Default");
inline constexpr int32_t LAYER_UI = Engine::NameToLayer("UI");
inline constexpr int32_t LAYER_PAUSEWORLD = Engine::NameToLayer("PauseWorld");
inline constexpr int32_t LAYER_SCENEWORLD = Engine::NameToLayer("SceneWorld");
inline constexpr int32_t LAYER_GROUND = Engine::NameToLayer("ground");
inline constexpr int32_t LAYER_BUILDING = Engine::NameToLayer("Building");
inline constexpr int32_t LAYER_MAINCITY = Engine::NameToLayer("MainCity");

// Sorting orders: the higher is drawn on top.
inline constexpr int32_t HeroSpriteOrderLayer = 500;
inline constexpr int32_t BattleMaskOrderLayer = 20000;
inline constexpr int32_t BattleShadowOrderLayer = -10000;

inline constexpr std::string_view Tag_HEROSHOW = "HeroShow";

/// The shortest move, in centimetres.
inline constexpr int32_t OBJECT_MVOE_DISTANCE_MIN = 10;
inline constexpr int32_t OBJECT_MVOE_DISTANCE_SQR_MIN = OBJECT_MVOE_DISTANCE_MIN * OBJECT_MVOE_DISTANCE_MIN;

/// All, Europe, Asia, Africa and America.
inline constexpr std::array<std::string_view, 5> m_Regions = {"全部", "欧洲", "亚洲", "非洲", "美洲"};

inline constexpr std::string_view COLOR_BUILDING_UPGRADE_NORMAL = "<color=#4E3211>";
inline constexpr std::string_view COLOR_BUILDING_UPGRADE_NO_NORMAL = "<color=#800000>";

}  // namespace Zorlo::LObjectConst
