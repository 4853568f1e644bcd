/*
 * Draws keys and sorting orders from plain counters, chosen by the axis flags with the strict ones
 * tested first. The strict counters start afresh with each battle, so the same requests in the
 * same order yield the same keys. Sorting orders depend on the unit type instead, and a solo's are
 * computed without any counter.
 */
#include "battle/flow/keys/GlobalKeyGen.h"

#include "battle/flow/holders/RootHolder.h"
#include "config/proto/BattleEnums.pb.h"
#include "framework/core/log/XLogInAbstract.h"

namespace Zorlo {

namespace {

// Counters move before they are read, so a battle's first shadow gets -3 and its first model that
// is no hero gets 2.
constexpr int32_t kShadowLayerAtBegin = -2;
constexpr int32_t kModelCountAtBegin = 1;
/// Sorting orders have 16 bits.
constexpr int32_t kHighestOrder = 32767;

}  // namespace

void GlobalKeyGen::DoBegin() {
    // Kind 11, the heroes, is set to 11,000,000 and so hands out 11,000,001 first.
    for (size_t kind = 0; kind < m_strictKeys.size(); ++kind)
        m_strictKeys[kind] = static_cast<int32_t>(kind) * kKeysPerKind;
    m_strictAxis = 0;
    m_shadowLayer = kShadowLayerAtBegin;
    m_modelCount = kModelCountAtBegin;
}

int32_t GlobalKeyGen::GenObjectKey(LKeyGenType genType, TimeAxis timeAxis) {
    const auto kind = static_cast<size_t>(genType);
    if (HasFlags(timeAxis, TimeAxis::StrictAxis))
        return ++m_strictKeys.at(kind);
    // Each kind counts down from -1 in the same range, so a lazy key tells objects apart only
    // within its kind.
    if (HasFlags(timeAxis, TimeAxis::LazyAxis))
        return --m_laxKeys.at(kind);
    throw NotImplementedError("not support this timeAxis now,maybe support later." + EnumName(timeAxis));
}

int32_t GlobalKeyGen::GenObjectKey(Config::ECUnitType unitType, TimeAxis timeAxis) {
    return GenObjectKey(GetGenType(unitType), timeAxis);
}

LKeyGenType GlobalKeyGen::GetGenType(Config::ECUnitType unitType) const {
    using enum LKeyGenType;
    switch (unitType) {
        case Config::UtHero: return GEN_KEY_TYPE_HERO;
        case Config::UtMonster: return GEN_KEY_TYPE_MONSTER;
        case Config::UtTower: return GEN_KEY_TYPE_TOWER;
        case Config::UtChief: return GEN_KEY_TYPE_SUMMONER;
        case Config::UtHeroMirror: return GEN_KEY_TYPE_HERO_MIRROR;
        case Config::UtSpecSoldier: return GEN_KEY_TYPE_SPEC_SOLDIER;
        case Config::UtBullet: return GEN_KEY_TYPE_BULLET;
        case Config::UtEffect: return GEN_KEY_TYPE_EFFECT;
        // The error is only logged: the unit still gets the local kind, as does a type not listed
        // here.
        case Config::UtUndefine:
            m_holder.Logger().LogError("GlobalKeyGen GetGenType Error,unitType is undefine");
            return GEN_KEY_TYPE_LOCAL;
        default: return GEN_KEY_TYPE_LOCAL;
    }
}

int32_t GlobalKeyGen::GenTimerKey(TimeAxis timeAxis) {
    if (HasAnyFlag(timeAxis, TimeAxis::StrictAxis | TimeAxis::SoloStrict))
        return ++m_strictAxis;
    if (HasAnyFlag(timeAxis, TimeAxis::LazyAxis | TimeAxis::SoloLazy))
        return ++m_lazyAxis;
    XLog::LogError("GenTimerKey Error! ");
    // Counting starts at 1, so 0 is no timer's key and marks the failure.
    return 0;
}

int32_t GlobalKeyGen::GenObjectOrderLayer(Config::ECUnitType unitType) {
    const bool isHero = unitType == Config::UtHero || unitType == Config::UtHeroMirror;
    return isHero ? HeroSpriteOrderLayer : ++m_modelCount;
}

int32_t GlobalKeyGen::GetSoloSortingOrder(int32_t order) {
    // 500 becomes 20500 and 25000 stays; 15000 would become 35000, past the highest order, and is
    // cut to 32766.
    const int32_t lifted = order > BattleMaskOrderLayer ? order : order + BattleMaskOrderLayer;
    return lifted > kHighestOrder ? kHighestOrder - 1 : lifted;
}

}  // namespace Zorlo
