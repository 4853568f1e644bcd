/// Hands out a battle's identities: the keys of objects, scripts and timers, and the views' sorting orders.
/// Peers hash the strict keys, so the order in which they are asked for is part of the battle.
#pragma once

#include <array>

#include "battle/flow/keys/LKeyGenType.h"
#include "framework/core/events/TimeAxis.h"
#include "framework/core/pools/IHolderWidget.h"

namespace Zorlo {

class RootHolder;
namespace Config {
enum ECUnitType : int;
}

class GlobalKeyGen final : public IHolderWidget {
public:
    /// A strict key divided by this gives its kind.
    static constexpr int32_t kKeysPerKind = 1'000'000;
    static constexpr int32_t HeroSpriteOrderLayer = 500;
    /// What a solo shows is drawn above this, and everything else below.
    static constexpr int32_t BattleMaskOrderLayer = 20000;

    explicit GlobalKeyGen(RootHolder& holder) : m_holder(holder) {}

    /// The lazy counters go on from the last battle: the tutorial's scripts and the view's timers outlive it.
    void DoBegin() override;
    void DoEnd() override {}

    /// Strict keys count up from the kind's own million, and lazy ones down from -1. An axis that is neither
    /// throws NotImplementedError.
    int32_t GenObjectKey(LKeyGenType genType, TimeAxis timeAxis);
    int32_t GenObjectKey(Config::ECUnitType unitType, TimeAxis timeAxis);
    LKeyGenType GetGenType(Config::ECUnitType unitType) const;
    /// Whether the script runs on the lazy axis.
    static constexpr bool IsGuideScript(int32_t scriptKey) { return scriptKey < 0; }

    /// An axis shares its counter with its solo axis, so timers can move from one to the other.
    int32_t GenTimerKey(TimeAxis timeAxis);

    int32_t GenObjectOrderLayer(Config::ECUnitType unitType);
    int32_t GenShadowOrderLayer() { return --m_shadowLayer; }
    /// Lifts an order above the solo's mask.
    static int32_t GetSoloSortingOrder(int32_t order);

private:
    using Counters = std::array<int32_t, static_cast<size_t>(LKeyGenType::GEN_KEY_MAX_TYPE)>;

    RootHolder& m_holder;
    // Each holds the last value that was handed out.
    Counters m_strictKeys{};
    Counters m_laxKeys{};
    int32_t m_shadowLayer = 0;
    int32_t m_modelCount = 0;
    int32_t m_strictAxis = 0;
    int32_t m_lazyAxis = 0;
};

}  // namespace Zorlo
