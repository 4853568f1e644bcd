/// The call's owner as the kind of unit that a skill built-in works on. Those that throw leave the message to
/// the interpreter, which turns it into the call's error.
#pragma once

namespace Zorlo {
class LFightObject;
class LHeroObject;
class LScriptObject;
}  // namespace Zorlo

namespace Zorlo::LScriptHldSkill {

/// Throws NullError unless the owner is a fight object.
LFightObject& FightOwner(LScriptObject* handleObj);
/// Throws NullError unless the owner is a hero.
LHeroObject& HeroOwner(LScriptObject* handleObj);
/// Null unless the owner is a fight object that lives.
LFightObject* LivingFightOwner(LScriptObject* handleObj);

}  // namespace Zorlo::LScriptHldSkill
