/*
 * Turns short asset names into asset paths by walking a fixed table from top to bottom, ignoring
 * ASCII case. The function keeps nothing between calls and returns a string of its own each time.
 * A key that matches no row is handed back as it came, so a caller may pass a short name or a full
 * path.
 */
#include "framework/core/facades/GUInterface.h"

#include "engine/base/LetterCase.h"

namespace Zorlo::GUInterface {

namespace {

// Both views point at string literals, which live as long as the program, so the table owns no
// memory.
struct ShortName {
    std::string_view name;
    std::string_view path;
};

// Two names may share a path: "shadow" and "mianpian" both give "Other/mianpian.prefab". The case
// of a path is kept as written here; only the names are compared without case.
constexpr ShortName kResShortNames[] = {
    {"zhs_bullet", "effect_old/zhs_bullet.prefab"},
    {"xiaofeilong_attack01", "effect_old/xiaofeilong_attack01.prefab"},
    {"xiaofeilong_hit", "effect_old/xiaofeilong_hit.prefab"},
    {"gongjianshou_jian", "effect_old/gongjianshou_jian.prefab"},
    {"effect_herocall", "effect_old/effect_herocall.prefab"},
    {"effect_death", "effect_old/effect_death.prefab"},
    {"effect_zy_huoqiushu_part01", "effect_old/effect_ZY_huoqiushu_part01.prefab"},
    {"effect_zy_huoqiushu_part02", "effect_old/effect_ZY_huoqiushu_part02.prefab"},
    {"effect_zy_siling_part01", "effect_old/effect_ZY_siling_part01.prefab"},
    {"effect_zy_siling_part02", "effect_old/effect_ZY_siling_part02.prefab"},
    {"effect_zhs_lieyanhuoyu_part01", "effect_old/effect_ZHS_lieyanhuoyu_part01.prefab"},
    {"effect_zhs_lieyanhuoyu_part02", "effect_old/effect_ZHS_lieyanhuoyu_part02.prefab"},
    {"skill_001", "Effect_old/Fx_Battle/Skill/Sup_paohuo.prefab"},
    {"skill_002", "Effect_old/Fx_Battle/Skill/Sup_qiandan.prefab"},
    {"start_01", "Effect_old/Fx_UI/Start_01.prefab"},
    {"shadow", "Other/mianpian.prefab"},
    {"shadow2", "Effect_old/Fx_Battle/Skill/Support_001_Buff.prefab"},
    {"shadow_hero", "Effect_old/Fx_Objects/Shadow_Hero.prefab"},
    {"shadow_soldier", "Effect_old/Fx_Objects/Shadow_Soldier.prefab"},
    {"mianpian", "Other/mianpian.prefab"},
    {"birthplace", "BirthPlace.prefab"},
    {"birthplace_rect", "BirthPlace_rect.prefab"},
    {"BlackQuadMask", "Other/BlackQuadMask.prefab"},
    {"effect_xiaobingcall", "effect_xiaobingcall.prefab"},
    {"effect_towerbullet_blue", "Other/effect_towerbullet_blue.prefab"},
    {"hpmpbar1", "Battle/HPBar/hpmpbar1.prefab"},
    {"hpmpbar2", "Battle/HPBar/hpmpbar2.prefab"},
    {"hpmpbar3", "Battle/HPBar/hpmpbar3.prefab"},
    {"skilliconalphafade", "Comm/Materials/SkillIconAlphaFade.mat"},
    {"chieffinish_001", "Effect/Fx_Objects/ChiefFlinish_001.prefab"},
};

}  // namespace

std::string GetCacheTemplate(std::string_view key) {
    for (const ShortName& row : kResShortNames) {
        // Comparing the sizes first spares lowering the case of rows that cannot match. "SHADOW2"
        // has 7 characters, so it skips "shadow" with 6 and matches "shadow2".
        if (row.name.size() == key.size() && Strings::ToLowerAscii(row.name) == Strings::ToLowerAscii(key))
            return std::string(row.path);
    }
    // An empty key ends up here too, since no row has an empty name.
    return std::string(key);
}

}  // namespace Zorlo::GUInterface
