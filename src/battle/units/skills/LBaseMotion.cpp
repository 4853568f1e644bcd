/*
 * Turns a skill slot into a motion, and a motion into the hash of the animator state that plays
 * it. The two lookups chain: INDEX_TYPE_BIG gives MOTION_SKILL4, and that gives the hash of
 * "skill04".
 */
#include "battle/units/skills/LBaseMotion.h"

#include <fmt/format.h>

#include "battle/units/skills/LSkillIndex.h"
#include "framework/core/log/XLog.h"

namespace Zorlo::LBaseMotion {

int32_t GetMotionHashById(MotionId motionId) {
    using enum MotionId;
    switch (motionId) {
        case MOTION_IDLE: return MOTIOIN_HASH_IDLE;
        case MOTION_MOVE: return MOTIOIN_HASH_MOVE;
        case MOTION_ATTACK: return MOTIOIN_HASH_ATTACK;
        case MOTION_DEATH: return MOTIOIN_HASH_DEATH;
        case MOTION_BEATTACK:
        case MOTION_ATTACKX: return MOTIOIN_HASH_ATTACKX;
        case MOTION_ATTACK_01: return MOTIOIN_HASH_ATTACK_01;
        case MOTION_ATTACK_02: return MOTIOIN_HASH_ATTACK_02;
        case MOTION_SKILL1: return MOTIOIN_HASH_SKILL1;
        case MOTION_SKILL2: return MOTIOIN_HASH_SKILL2;
        case MOTION_SKILL2_01: return MOTIOIN_HASH_SKILL2_01;
        case MOTION_SKILL2_02: return MOTIOIN_HASH_SKILL2_02;
        case MOTION_SKILL3: return MOTIOIN_HASH_SKILL3;
        case MOTION_SKILL4:
        case MOTION_DEPLOY: return MOTIOIN_HASH_SKILL4;
        case MOTION_MOVE_INHALL: return MOTIOIN_HASH_MOVE_INHALL;
        case MOTION_BECONTROLLED: return MOTIOIN_HASH_DEPLOY;
        case MOTION_TURN: return MOTIOIN_HASH_TURN;
        case MOTION_WIN: return MOTIOIN_HASH_WIN;
    }
    // The switch has no default case, so a motion without a case of its own drops out to this
    // line. The cast is there to print its number.
    XLog::LogError(fmt::format("Motion Name not exist for id:{}", static_cast<int32_t>(motionId)));
    return 0;
}

MotionId GetMotionIdBySkillIndex(LSkillIndex skillIndex) {
    using enum LSkillIndex;
    switch (skillIndex) {
        case INDEX_TYPE_SKILL1: return MotionId::MOTION_SKILL1;
        case INDEX_TYPE_SKILL2: return MotionId::MOTION_SKILL2;
        case INDEX_TYPE_SKILL3: return MotionId::MOTION_SKILL3;
        case INDEX_TYPE_BIG: return MotionId::MOTION_SKILL4;
        // INDEX_TYPE_GENERAL has no case and ends here, so a general skill plays "atk". Unlike the
        // hash lookup, this one logs nothing for a slot it does not list.
        default: return MotionId::MOTION_ATTACK;
    }
}

}  // namespace Zorlo::LBaseMotion
