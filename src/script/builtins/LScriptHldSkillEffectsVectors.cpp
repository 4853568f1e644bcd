/*
 * Builds vectors for scripts from whole-number parts, either on their own or added to a given
 * position, which itself stays unchanged.
 */
#include "script/builtins/LScriptHldSkillEffects.h"

namespace Zorlo::LScriptHldSkill {

void Handle_VectorPlus_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                            const XVector3& pos, int32_t x, int32_t y, int32_t z) {
    rc.Finish(pos + XVector3(x, y, z));
}

void Handle_CreateVector_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc, int32_t x,
                              int32_t y, int32_t z) {
    rc.Finish(XVector3(x, y, z));
}

}  // namespace Zorlo::LScriptHldSkill
