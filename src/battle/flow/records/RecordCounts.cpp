#include "battle/flow/records/RecordCounts.h"

#include <fmt/core.h>

#include <algorithm>
#include <vector>

#include "battle/flow/records/CPushBeginWar.h"
#include "battle/units/armies/ArmyPosType.h"
#include "config/CfgBattleSysParamsExtend.h"
#include "config/proto/Units.pb.h"
#include "framework/core/containers/StableSort.h"

namespace Zorlo {

namespace {

namespace Params = Config::CfgBattleSysParamsExtend;

/// What the deployment knows of a hero when it forms the rows: the unit table's weight and army type, or
/// none of either for a hero that the table lacks.
struct RowPlace {
    int32_t posWeight = 0;
    ArmyPosType row = ArmyPosType::FrontRow;
};

RowPlace PlaceOf(const HeroInfo* hero) {
    const auto unit = hero ? Config::PBData::UnitDic().TryGetValue(hero->Id) : nullptr;
    if (!unit)
        return {.row = RowOfArmyType(Config::ArmyPass)};
    return {.posWeight = unit->posweight(), .row = RowOfArmyType(unit->army())};
}

/// Each army draws the next of its side's layers.
std::optional<std::string> LayerFault(const CPushBeginWar::HeroList& heroes, bool isSideA) {
    const auto& layers =
        (isSideA ? Params::BtleASideHeroLayers() : Params::BtleBSideHeroLayers()).valuesint();
    if (heroes.size() <= static_cast<size_t>(layers.size()))
        return std::nullopt;
    return fmt::format("{} has {} heroes, more than side {}'s {} hero layers",
                       isSideA ? "AHeroList" : "BHeroList", heroes.size(), isSideA ? 'A' : 'B',
                       layers.size());
}

/// The deployment sorts a side's armies by weight, the heaviest first, and groups each run of one row. A
/// group of several places its heroes at the x of one of two lists, by whether they are odd or even in
/// number, and every hero of it marches for the x of the even list at its place.
std::optional<std::string> RowFault(const CPushBeginWar::HeroList& heroes, bool isSideA) {
    std::vector<RowPlace> places;
    places.reserve(heroes.size());
    for (const std::shared_ptr<HeroInfo>& hero : heroes)
        places.push_back(PlaceOf(hero.get()));
    StableSort(places, [](const RowPlace& a, const RowPlace& b) { return a.posWeight > b.posWeight; });

    const int32_t evenPlaces = Params::BtleHeroTargetPosX().valuesint_size();
    const int32_t oddPlaces = Params::BtleHeroTargetEvenPosX().valuesint_size();
    for (size_t first = 0; first < places.size();) {
        size_t end = first + 1;
        while (end < places.size() && places[end].row == places[first].row)
            ++end;
        const auto armies = static_cast<int64_t>(end - first);
        const bool isOdd = armies % 2 != 0;
        const int32_t limit = isOdd ? std::min(oddPlaces, evenPlaces) : evenPlaces;
        if (armies > 1 && armies > limit) {
            const char* const list =
                isOdd && oddPlaces <= evenPlaces ? "BtleHeroTargetEvenPosX" : "BtleHeroTargetPosX";
            return fmt::format("{} has {} heroes in one {} of the formation, more than the {} places of {}",
                               isSideA ? "AHeroList" : "BHeroList", armies, EnumName(places[first].row),
                               limit, list);
        }
        first = end;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> RecordCountFault(const CPushBeginWar& record) {
    for (const bool isSideA : {true, false}) {
        const CPushBeginWar::HeroList& heroes = isSideA ? record.AHeroList : record.BHeroList;
        if (auto fault = LayerFault(heroes, isSideA))
            return fault;
        if (auto fault = RowFault(heroes, isSideA))
            return fault;
    }
    return std::nullopt;
}

}  // namespace Zorlo
