/// The animator states of a unit's model, and which of them each motion plays. Only views use the hashes.
#pragma once

#include "battle/units/skills/LSkillIndex.h"
#include "battle/units/skills/MotionId.h"
#include "engine/animation/StateHash.h"

namespace Zorlo::LBaseMotion {

constexpr int32_t GetHashByAnimationName(std::string_view name) { return Engine::StateHash(name); }

inline constexpr int32_t MOTIOIN_HASH_IDLE = GetHashByAnimationName("wait");
inline constexpr int32_t MOTIOIN_HASH_MOVE = GetHashByAnimationName("run");
inline constexpr int32_t MOTIOIN_HASH_MOVE_1 = GetHashByAnimationName("run1");
inline constexpr int32_t MOTIOIN_HASH_ATTACK = GetHashByAnimationName("atk");
inline constexpr int32_t MOTIOIN_HASH_ATTACK_01 = GetHashByAnimationName("atk_01");
inline constexpr int32_t MOTIOIN_HASH_ATTACK_02 = GetHashByAnimationName("atk_02");
inline constexpr int32_t MOTIOIN_HASH_DEATH = GetHashByAnimationName("die");
inline constexpr int32_t MOTIOIN_HASH_SKILL1 = GetHashByAnimationName("skill01");
inline constexpr int32_t MOTIOIN_HASH_SKILL2 = GetHashByAnimationName("skill02");
inline constexpr int32_t MOTIOIN_HASH_SKILL2_01 = GetHashByAnimationName("skill02_1");
inline constexpr int32_t MOTIOIN_HASH_SKILL2_02 = GetHashByAnimationName("skill02_2");
inline constexpr int32_t MOTIOIN_HASH_SKILL3 = GetHashByAnimationName("skill03");
inline constexpr int32_t MOTIOIN_HASH_SKILL4 = GetHashByAnimationName("skill04");
inline constexpr int32_t MOTIOIN_HASH_DEPLOY = GetHashByAnimationName("born");
inline constexpr int32_t MOTIOIN_HASH_TURN = GetHashByAnimationName("turn");
inline constexpr int32_t MOTIOIN_HASH_MOVE_INHALL = GetHashByAnimationName("moveinhall");
inline constexpr int32_t MOTIOIN_HASH_WIN = GetHashByAnimationName("victory");
inline constexpr int32_t MOTIOIN_HASH_ATTACKX = GetHashByAnimationName("skill04");

/// 0, and logged, for a number that is no motion.
int32_t GetMotionHashById(MotionId motionId);
/// The plain attack for a slot without a motion of its own.
MotionId GetMotionIdBySkillIndex(LSkillIndex skillIndex);

}  // namespace Zorlo::LBaseMotion
