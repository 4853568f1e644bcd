#include "battle/flow/records/StartRecordRanges.h"

#include <fmt/core.h>

#include <limits>
#include <map>

#include "battle/flow/EAiSkillType.h"
#include "battle/flow/HardCode.h"
#include "battle/flow/agency/LVideoAgency.h"
#include "battle/flow/records/CPushBeginWar.h"
#include "config/PBData.h"
#include "config/proto/Params.pb.h"
#include "config/proto/Skills.pb.h"
#include "config/proto/Units.pb.h"
#include "config/proto/WorldEnums.pb.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "net/proto/Battle.pb.h"

namespace Zorlo {

namespace {

using Fault = std::optional<std::string>;

// The general parameters that bound a hero. Content without one sets no upper bound.
constexpr int32_t kHeroMaxLevelParam = 6;
constexpr int32_t kMaxHeroGradeParam = 112;
constexpr int32_t kMaxHeroStarParam = 113;
constexpr int32_t kMaxEquipCountParam = 111;

// Every mode is a combination of these flags.
constexpr int32_t kAllModeFlags = 255;

/// A side's soldiers are summed in the result's 32-bit fields.
constexpr int64_t kMostSoldiersOfASide = std::numeric_limits<int32_t>::max();

/// The recorded bodies: a frame, a unique id and an actor, then the input's own fields.
constexpr size_t kSkillInputBytes = 36;
constexpr size_t kAiSkillInputBytes = 20;
constexpr size_t kClientCommandHeadBytes = 16;

Fault Below(const std::string& place, int64_t value, int64_t least) {
    if (value < least)
        return fmt::format("{}: {} is below {}", place, value, least);
    return std::nullopt;
}

Fault Within(const std::string& place, int64_t value, int64_t least, std::optional<int64_t> most) {
    if (Fault below = Below(place, value, least))
        return below;
    if (most && value > *most)
        return fmt::format("{}: {} is above {}", place, value, *most);
    return std::nullopt;
}

std::optional<int64_t> ParamValue(int32_t id) {
    const auto& row = Config::PBData::SysParamsDic().TryGetValue(id);
    return row ? std::optional<int64_t>(row->valueint()) : std::nullopt;
}

Fault UnitId(const std::string& place, int32_t id) {
    if (!Config::PBData::UnitDic().ContainsKey(id))
        return fmt::format("{}: {} is no unit of the unit table", place, id);
    return std::nullopt;
}

/// 0 stands for none.
Fault UnitIdOrNone(const std::string& place, int32_t id) {
    return id == 0 ? std::nullopt : UnitId(place, id);
}

Fault SkillId(const std::string& place, int32_t id) {
    if (!Config::PBData::SkillDic().ContainsKey(id))
        return fmt::format("{}: {} is no skill of the skill table", place, id);
    return std::nullopt;
}

std::string Place(const std::string& within, std::string_view name) {
    return fmt::format("{}.{}", within, name);
}

std::string Place(const std::string& within, size_t index) { return fmt::format("{}[{}]", within, index); }

/// The first fault that `checks` gives, in their order.
template <class... Checks>
Fault First(Checks&&... checks) {
    Fault fault;
    ((fault = fault ? fault : checks()), ...);
    return fault;
}

/// The tables' bounds on a hero, read once for a record. A grade is one of the grades that the grade-up rows
/// name even without the parameter, since reckoning a hero's equipment takes a step for each grade.
struct HeroBounds {
    std::optional<int64_t> level = ParamValue(kHeroMaxLevelParam);
    std::optional<int64_t> grade = ParamValue(kMaxHeroGradeParam).value_or(Config::ECHerograde_MAX);
    std::optional<int64_t> star = ParamValue(kMaxHeroStarParam);
    std::optional<int64_t> equipment = ParamValue(kMaxEquipCountParam);
};

// The soldiers' four values are upgrades, added to the soldier unit's own.
Fault SoldierFault(const std::string& place, const SoldierInfo& soldier) {
    return First([&] { return UnitIdOrNone(Place(place, "Id"), soldier.Id); },
                 [&] { return Below(Place(place, "SoldierNum"), soldier.SoldierNum, 0); },
                 [&] { return Below(Place(place, "Dmg"), soldier.Dmg, 0); },
                 [&] { return Below(Place(place, "Def"), soldier.Def, 0); },
                 [&] { return Below(Place(place, "Res"), soldier.Res, 0); },
                 [&] { return Below(Place(place, "Hp"), soldier.Hp, 0); });
}

Fault SkillsFault(const std::string& place, const std::vector<SkillInfo>& skills) {
    for (size_t index = 0; index < skills.size(); ++index) {
        const std::string skill = Place(place, index);
        if (Fault fault = First([&] { return SkillId(Place(skill, "Id"), skills[index].Id); },
                                [&] { return Below(Place(skill, "Level"), skills[index].Level, 1); }))
            return fault;
    }
    return std::nullopt;
}

/// A hero wears at most as many pieces as the general parameter allows.
Fault EquipmentFault(const std::string& place, const std::vector<EquipInfo>& equipment,
                     std::optional<int64_t> most) {
    if (most && static_cast<int64_t>(equipment.size()) > *most)
        return fmt::format("{} has {} pieces, more than the {} of MaxEquipCount", place, equipment.size(),
                           *most);
    return std::nullopt;
}

// The owner is set by the deployment, and the damage reduction and army position are the hot-update layer's
// to give; equipment that the goods table lacks adds nothing.
Fault HeroFault(const std::string& place, const HeroInfo& hero, const HeroBounds& bounds) {
    return First(
        [&] { return UnitId(Place(place, "Id"), hero.Id); },
        [&] { return Within(Place(place, "Star"), hero.Star, 0, bounds.star); },
        [&] { return Within(Place(place, "Grade"), hero.Grade, 0, bounds.grade); },
        [&] { return Within(Place(place, "Level"), hero.Level, 1, bounds.level); },
        [&] { return EquipmentFault(Place(place, "EquipInfos"), hero.EquipInfos, bounds.equipment); },
        [&] { return SkillsFault(Place(place, "SkillInfos"), hero.SkillInfos); },
        [&] { return SoldierFault(Place(place, "Soldier"), hero.Soldier); });
}

// The result adds up each hero's soldiers, and its statistics count a hero that comes again with the soldiers
// of its first line; both sums must fit.
Fault SideSoldiersFault(const std::string& place, const CPushBeginWar::HeroList& heroes) {
    int64_t own = 0;
    int64_t counted = 0;
    std::map<int32_t, int32_t> firstSoldiers;
    for (const std::shared_ptr<HeroInfo>& hero : heroes) {
        own += hero->Soldier.SoldierNum;
        counted += firstSoldiers.try_emplace(hero->Id, hero->Soldier.SoldierNum).first->second;
    }
    const int64_t sum = std::max(own, counted);
    if (sum > kMostSoldiersOfASide)
        return fmt::format("{}: its heroes bring {} soldiers, above {}", place, sum, kMostSoldiersOfASide);
    return std::nullopt;
}

Fault HeroListFault(const std::string& place, const CPushBeginWar::HeroList& heroes,
                    const HeroBounds& bounds) {
    for (size_t index = 0; index < heroes.size(); ++index) {
        if (Fault fault = HeroFault(Place(place, index), *heroes[index], bounds))
            return fault;
    }
    return SideSoldiersFault(place, heroes);
}

Fault ChiefSkillsFault(const std::string& place, const std::vector<int32_t>& skills) {
    for (size_t index = 0; index < skills.size(); ++index) {
        if (Fault fault = SkillId(Place(place, index), skills[index]))
            return fault;
    }
    return std::nullopt;
}

/// An input's frame is the one after which it is played; the replay of a start record ends at its end
/// message's frame.
Fault FrameFault(const std::string& place, int32_t frame) {
    return Within(Place(place, "FrameNo"), frame, 0, HardCode::TEST_PVP_END_FRAME);
}

Fault ShortFault(const std::string& place, size_t size, size_t needed, std::string_view what) {
    if (size < needed)
        return fmt::format("{}: {} bytes are too few for {}, which takes {}", Place(place, "BattleMsg"), size,
                           what, needed);
    return std::nullopt;
}

/// A skill input and an AI skill input have no room for more: bytes past their fields mean a damaged body.
Fault SizeFault(const std::string& place, size_t size, size_t needed, std::string_view what) {
    if (Fault fault = ShortFault(place, size, needed, what))
        return fault;
    if (size > needed)
        return fmt::format("{}: {} bytes are too many for {}, which takes {}", Place(place, "BattleMsg"),
                           size, what, needed);
    return std::nullopt;
}

// A recorded input of any other id is not played, so its body means nothing.
Fault InputFault(const std::string& place, const ZProto::PvpMsgWrapper& input) {
    const std::string& body = input.battlemsg();
    ByteArrayReadOnly in(AsBytes(body));
    switch (input.battlemsgid()) {
        case ZProto::CmdPvpSendSkill: {
            if (Fault fault = SizeFault(place, body.size(), kSkillInputBytes, "a skill input"))
                return fault;
            const auto skill = LVideoAgency::SendSkillBothDeserialize(in);
            return First([&] { return FrameFault(place, skill->frameno()); },
                         [&] { return FindSkillInputOutOfRange(*skill, place); });
        }
        case ZProto::CmdPvpClientChangeAiSkill: {
            if (Fault fault = SizeFault(place, body.size(), kAiSkillInputBytes, "an AI skill input"))
                return fault;
            const auto change = LVideoAgency::PvpClientChangeAiSkillDeserialize(in);
            return First([&] { return FrameFault(place, change->frameno()); },
                         [&] { return FindAiSkillInputOutOfRange(*change, place); });
        }
        case ZProto::CmdPvpClientTransform: {
            if (Fault fault = ShortFault(place, body.size(), kClientCommandHeadBytes, "a client command"))
                return fault;
            return FrameFault(place, LVideoAgency::PvpClientTransformBothDeserialize(in)->frameno());
        }
        default: return std::nullopt;
    }
}

Fault InputsFault(const std::string& place,
                  const std::vector<std::shared_ptr<const ZProto::PvpMsgWrapper>>& inputs) {
    for (size_t index = 0; index < inputs.size(); ++index) {
        if (Fault fault = InputFault(Place(place, index), *inputs[index]))
            return fault;
    }
    return std::nullopt;
}

// A chief id of 0 is the side's default chief, a stage id below 2 stage 1, and a result that is none of the
// four ends a replay as a win for both sides; the user ids, names, army ids, index, seed and the report's
// references are the hot-update layer's, and only copied.
Fault RecordFault(const CPushBeginWar& record) {
    const HeroBounds bounds;
    return First([&] { return UnitIdOrNone("ACheifId", record.ACheifId); },
                 [&] { return UnitIdOrNone("BCheifId", record.BCheifId); },
                 [&] { return HeroListFault("AHeroList", record.AHeroList, bounds); },
                 [&] { return HeroListFault("BHeroList", record.BHeroList, bounds); },
                 [&] { return Below("ASoldierNum", record.ASoldierNum, 0); },
                 [&] { return Below("BSoldierNum", record.BSoldierNum, 0); },
                 [&] { return Within("SyncMode", static_cast<int32_t>(record.SyncMode), 0, kAllModeFlags); },
                 [&] {
                     return Within("BattleType", record.BattleType, ZProto::BattleType_MIN,
                                   ZProto::BattleType_MAX);
                 },
                 [&] { return ChiefSkillsFault("APlayerSkillList", record.APlayerSkillList); },
                 [&] { return ChiefSkillsFault("BPlayerSkillList", record.BPlayerSkillList); },
                 [&] { return InputsFault("BattleMsg", record.BattleMsg); });
}

}  // namespace

std::optional<std::string> FindValueOutOfRange(const CPushBeginWar& record) { return RecordFault(record); }

std::optional<std::string> FindSkillInputOutOfRange(const ZProto::PvpSendSkillBoth& input,
                                                    const std::string& place) {
    return SkillId(Place(place, "SkillId"), input.skillid());
}

std::optional<std::string> FindAiSkillInputOutOfRange(const ZProto::PvpClientChangeAiSkill& input,
                                                      const std::string& place) {
    return Within(Place(place, "AiSkillType"), input.aiskilltype(), static_cast<int32_t>(EAiSkillType::World),
                  static_cast<int32_t>(EAiSkillType::ReceiveMsg));
}

}  // namespace Zorlo
