/*
 * Labels a bundle by its name alone, walking an ordered table of text patterns until one fits.
 */
#include "assets/reports/BundlePurpose.h"

namespace Zorlo {

namespace {

using Text = std::string_view;

bool Contains(Text name, Text pattern) { return name.find(pattern) != Text::npos; }
bool Equals(Text name, Text pattern) { return name == pattern; }
bool EndsWith(Text name, Text pattern) { return name.ends_with(pattern); }

// Patterns overlap, so their order matters: "battle_effect_model_common" must meet its exact rule
// before the general "battle_effect_", and the broad "effect" and "battle" stand last to catch
// what is left.
struct Rule {
    bool (*matches)(Text name, Text pattern);
    Text pattern;
    Text label;
};

/// The first that matches holds.
constexpr Rule kRules[] = {
    {Contains, "spine_", "Spine动画"},
    {Contains, "character_2d_", "序列帧"},
    {Equals, "battle_effect_animation_common.asset", "common战斗特效"},
    {Equals, "battle_effect_material_common", "common战斗特效"},
    {Equals, "battle_effect_texture_common", "common战斗特效"},
    {Equals, "battle_effect_model_common", "common战斗特效"},
    {Contains, "battle_effect_", "战斗特效"},
    {Contains, "shaders", "shader"},
    {Contains, "bigtexture_", "背景图"},
    {Contains, "_spriteatlas.asset", "UI的图标"},
    {Contains, "uisystem_font.asset", "字体文件"},
    {Contains, "uisystem_", "UI的预设文件"},
    {Contains, "effect_uieffectcommon_", "common UI特效"},
    {Contains, "effect_uieffect_", "UI特效"},
    {Contains, "world_new_", "大地图"},
    {Contains, "effect_mapeffect_", "大地图特效"},
    {EndsWith, ".scene", "基本场景"},
    {Contains, "character_npc_", "居民模型"},
    {Contains, "sound_", "音效"},
    {Contains, "effect", "未明确归属的特效"},
    {Contains, "battle", "战斗场景"},
};

}  // namespace

// For example, "world_new_01.scene" gets 大地图, since "world_new_" stands above ".scene". An empty
// name fits no rule and gets 未知. The result views a string literal, so it stays valid for good.
std::string_view BundlePurpose(std::string_view bundleName) {
    for (const Rule& rule : kRules) {
        if (rule.matches(bundleName, rule.pattern))
            return rule.label;
    }
    return "未知";
}

}  // namespace Zorlo
