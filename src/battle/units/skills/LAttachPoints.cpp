/*
 * Finds a unit's attachment points in two forms: offsets read from the tables, and bones searched
 * by name below a model's root. Both rest on one range of point ids, from kFirstPoint to
 * kLastPoint. The table of names is indexed by the distance from the first, so ids and names must
 * keep the same order.
 */
#include "battle/units/skills/LAttachPoints.h"

#include <fmt/format.h>

#include <array>

#include "battle/flow/holders/GHolder.h"
#include "config/PBData.h"
#include "config/proto/Units.pb.h"
#include "framework/core/log/XLog.h"
#include "framework/core/log/XLogInAbstract.h"
#include "framework/core/proto/ProtoEnumName.h"
#include "framework/core/utils/SceneSearch.h"

namespace Zorlo::LAttachPoints {

namespace {

constexpr int32_t kFirstPoint = Config::AttachAtkInitBullet;
constexpr int32_t kLastPoint = Config::AttachBuff;
// The size follows from the range. A name too many does not compile, but one too few would leave
// an empty name at the end.
constexpr std::array<std::string_view, kLastPoint - kFirstPoint + 1> kBoneNames{
    "AtkInitBullet", "AtkGunfire", "SkillInitBullet", "SkillGunfire", "Hit", "Back", "Bottom", "Hat", "Buff"};

std::optional<XVector3> FindOffset(int32_t unitId, Config::ECAttachId attachId) {
    const auto& row = Config::PBData::UnitAttachesDic().TryGetValue(Config::PBData::GenKey(unitId, attachId));
    if (!row)
        return std::nullopt;
    return XVector3(row->x(), row->y(), row->z());
}

}  // namespace

std::optional<std::string_view> GetAttachName(Config::ECAttachId attachId) {
    // Keeps ids outside the range from indexing past the table; callers take the empty answer as a
    // point without a bone.
    if (attachId < kFirstPoint || attachId > kLastPoint)
        return std::nullopt;
    return kBoneNames[static_cast<size_t>(attachId - kFirstPoint)];
}

Handle<Engine::Transform> GetAttachTransform(const Engine::Transform& root, Config::ECAttachId attachId) {
    const std::optional<std::string_view> name = GetAttachName(attachId);
    return name ? XUtils::FindChild(root, *name) : nullptr;
}

void InitBones(Bones& bones, Config::ECAttachId attachId, const Engine::Transform& root) {
    // Tells an unknown point from a missing bone, as GetAttachTransform answers null for both.
    if (!GetAttachName(attachId)) {
        XLog::LogError(fmt::format("InitBones error,boneId:{} not exists in sceneobject :{}",
                                   ProtoEnumName(attachId), root.Name()));
        bones.Set(attachId, nullptr);
    } else if (const Handle<Engine::Transform> bone = GetAttachTransform(root, attachId)) {
        bones.Set(attachId, bone);
    }
}

void InitAttachDict(Offsets& offsets, Config::ECAttachId attachId, int32_t unitId) {
    const std::optional<XVector3> offset = FindOffset(unitId, attachId);
    if (!offset)
        XLog::LogError(fmt::format("UnitId is not exist !!! ID:{}", unitId));
    // Runs after the error too, so the point has an entry either way.
    offsets.Set(attachId, offset.value_or(XVector3()));
}

void Init2DAttachDict(const GHolder& holder, Offsets& offsets, int32_t unitId) {
    for (int32_t point = kFirstPoint; point <= kLastPoint; ++point) {
        const auto attachId = static_cast<Config::ECAttachId>(point);
        const std::optional<XVector3> offset = FindOffset(unitId, attachId);
        if (!offset) {
            holder.Logger().LogError(fmt::format(" UnitAttachId is not exist !!! ID:{}", unitId));
            // Points after the gap are not loaded, even if they have rows: when the fourth is
            // missing, the first three are set. Entries already in the map stay.
            return;
        }
        offsets.Set(attachId, *offset);
    }
}

}  // namespace Zorlo::LAttachPoints
