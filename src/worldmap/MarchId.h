/// The key and the value of a march as the hot-update map module hands them over, and the flags that hide a
/// march's runner.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Zorlo {

namespace Config {
enum ECRelationShip : int;
}

/// Which march: the owner and the army. Its text form "(7,3)" also names the march's scene object.
struct MarchId {
    int32_t UserId = 0;
    int32_t ArmyId = 0;

    MarchId() = default;
    MarchId(int32_t userId, int32_t armyId) : UserId(userId), ArmyId(armyId) {}

    /// The reverse of ToString: the characters between the first and the comma, and between the comma and
    /// the last. Throws std::invalid_argument or std::out_of_range for a text that does not parse.
    static MarchId Parse(std::string_view text);
    /// h1 * 33 ^ h2, wrapping.
    static int32_t Combine(int32_t h1, int32_t h2);

    int32_t GetHashCode() const { return Combine(UserId, ArmyId); }
    std::string ToString() const;

    friend bool operator==(const MarchId&, const MarchId&) = default;
};

/// A march as the server describes it. Times are server seconds, places cell indexes.
struct MarchValueObject {
    /// Set out, come back, turned back on the way.
    static constexpr int32_t kActGo = 1;
    static constexpr int32_t kActReturn = 2;
    static constexpr int32_t kActRecall = 3;

    MarchId marchId;
    Config::ECRelationShip Relation{};
    int32_t BeginTime = 0;
    int32_t EndTime = 0;
    /// Read for a recall only.
    int32_t CancelTime = 0;
    int32_t Act = 0;
    int32_t From = 0;
    int32_t To = 0;
    /// Carried for the hot-update layer; no part of equality or the hash.
    bool Dummy = false;

    MarchValueObject() = default;
    MarchValueObject(MarchId id, Config::ECRelationShip relation, int32_t beginTime, int32_t endTime,
                     int32_t cancelTime, int32_t act, int32_t from, int32_t to, bool dummy)
        : marchId(id),
          Relation(relation),
          BeginTime(beginTime),
          EndTime(endTime),
          CancelTime(cancelTime),
          Act(act),
          From(from),
          To(to),
          Dummy(dummy) {}

    int32_t GetHashCode() const;

    friend bool operator==(const MarchValueObject& a, const MarchValueObject& b) {
        return a.marchId == b.marchId && a.Relation == b.Relation && a.BeginTime == b.BeginTime &&
               a.EndTime == b.EndTime && a.CancelTime == b.CancelTime && a.Act == b.Act && a.From == b.From &&
               a.To == b.To;
    }
};

/// Why a march's runner is hidden; the line and the flag always show.
enum class MarchLineUiHideFlag : int32_t { None = 0, ByScene = 1, ByCameraView = 2, ByMapDrag = 4 };

constexpr MarchLineUiHideFlag operator|(MarchLineUiHideFlag a, MarchLineUiHideFlag b) {
    return static_cast<MarchLineUiHideFlag>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr MarchLineUiHideFlag operator&(MarchLineUiHideFlag a, MarchLineUiHideFlag b) {
    return static_cast<MarchLineUiHideFlag>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr MarchLineUiHideFlag operator~(MarchLineUiHideFlag a) {
    return static_cast<MarchLineUiHideFlag>(~static_cast<int32_t>(a));
}

}  // namespace Zorlo

template <>
struct std::hash<Zorlo::MarchId> {
    size_t operator()(const Zorlo::MarchId& id) const { return static_cast<uint32_t>(id.GetHashCode()); }
};
