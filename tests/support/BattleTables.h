/// The small tables on which the tests' battles are fought. BattleTables.cpp has every number.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "config/Rows.h"

namespace Zorlo::Testing {

// The heroes differ only in their army type and weight, which falls in this order. None has a script of its
// own, so they stand still until a test moves them.
inline constexpr int32_t kInfantry = 101;
inline constexpr int32_t kInfantry2 = 102;
inline constexpr int32_t kInfantry3 = 103;
inline constexpr int32_t kCavalry = 104;
inline constexpr int32_t kArcher = 105;
inline constexpr int32_t kVehicle = 106;

inline constexpr int32_t kSoldier = 201;
inline constexpr int32_t kMonster = 301;
inline constexpr int32_t kTower = 302;

// Every hero has these. They run the script "skill", and pick the nearest enemy within 50 m.
inline constexpr int32_t kNormalAttack = 1000;
inline constexpr int32_t kSkill1 = 1001;
inline constexpr int32_t kSkill2 = 1002;
inline constexpr int32_t kSkill3 = 1003;
inline constexpr int32_t kBigSkill = 1004;

inline constexpr int32_t kEffect = 1;
inline constexpr int32_t kBullet = 1;

// Sub-states.
inline constexpr int32_t kStun = 21;
inline constexpr int32_t kUnhurtable = 24;

class BattleTables {
public:
    /// Loads them into the config store.
    BattleTables();
    ~BattleTables();

    /// Rows in protobuf text format. One with a known key changes just the fields that it names:
    ///
    ///     Change("CfgUnitList { Id: 101 MoveSpeed: 0 HSkillOrder: [0, 1] }");
    ///
    /// Every unit gets attach points at its origin, but for those that are given.
    void Change(const std::string& rows);

private:
    std::unique_ptr<Config::ConfigDatabase> m_database;
};

}  // namespace Zorlo::Testing
