/// The units that the proximity sweep has found near one unit. A part of that unit. Its lists are in the
/// battle's pool, as the units are made anew for each battle.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "battle/units/objects/LDeployType.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/targets/LBoxType.h"
#include "battle/units/targets/LScopeBox.h"
#include "framework/core/containers/XMap.h"
#include "framework/core/pools/ScriptPool.h"

namespace Zorlo {

class LHolder;

/// The battle's frames in which a unit was last found.
struct LSeekInfo {
    static constexpr int32_t kNever = -1;

    /// By the SEARCH or the SKILL_BIG box.
    int32_t& LastFrame(LBoxType boxType) {
        return boxType == LBoxType::SEARCH ? lastSearchFrame : lastSkillFrame;
    }
    bool WasFoundIn(int32_t frame) const {
        return frame != kNever && (lastSearchFrame == frame || lastSkillFrame == frame);
    }

    int32_t lastSearchFrame = kNever;
    int32_t lastSkillFrame = kNever;
    std::shared_ptr<LFightObject> targetObj;
};

/// Where a range box's last sighting of a unit left that unit's record, which its next sighting of the same
/// unit goes straight to while the area has neither added nor removed a record since: the record then stands
/// where it stood, and has been stamped for that box's type before, so the sighting is no first one.
struct LSighting {
    LSeekInfo* record = nullptr;
    uint32_t version = 0;
};

class LFightArea {
public:
    using Units =
        std::vector<std::shared_ptr<LFightObject>, ScriptPool::Allocator<std::shared_ptr<LFightObject>>>;

    explicit LFightArea(LHolder& holder);

    /// Gives the owner, unless it is a bullet, boxes of its present ranges. Its earlier boxes stay.
    void Rebuild(LFightObject& owner);
    /// The owner's box of that type has met `targetBox` in the sweep of `battleFrame`, the battle's frame.
    /// Scripts hear of a unit's first sighting. `last` is what the same box's last sighting of the same unit
    /// left, and takes what this one leaves for the next, unless scripts heard of it: they may have cleared
    /// whatever holds `last`.
    void SeekObject(LBoxType boxType, const LScopeBox& targetBox, LSighting& last, int32_t battleFrame) {
        if (last.record && last.version == m_version)
            SeekAgain(boxType, targetBox, *last.record, battleFrame);
        else
            SeekAnew(boxType, targetBox, last);
    }
    /// What the sweep reads once and hands to every sighting as `battleFrame`.
    int32_t BattleFrame() const;
    /// Once in each of the owner's frames: forgets the units that the last sweep did not find.
    void OnRunDisappear();

    /// Enemies in sight, and any unit in range of the big skill. A list that has been read stays as it is
    /// until the owner's next frame. Copy it before running scripts.
    const Units& GetSeekObjects();
    /// Friends and enemies that this frame's sweep found in range of the big skill. They stay out of the
    /// pool until the owner's next frame.
    std::span<LFightObject* const> GetSkill1Unit() const { return {m_listSkill1All.data(), m_skill1Count}; }
    int32_t GetSkill1EnemyCount() const { return m_cntSkill1Enemy; }
    int32_t GetSkill1EnemyCountByDeployType(LDeployType deployType) const;

    /// Makes room for sighting that many units, so that the lists do not grow in the fight.
    void Reserve(size_t units);
    /// At the owner's death.
    void Reset();
    void Destroy();
    /// For the owner's CutLinks.
    void CutLinks();

private:
    /// Had the owner been cut off, or the record gone, the version would have changed. Built where the sweep
    /// calls it, as it comes for nearly every kept pair in every frame.
    void SeekAgain(LBoxType boxType, const LScopeBox& targetBox, LSeekInfo& record, int32_t frame) {
        LFightObject& target = *targetBox.ownerObject();
        if (!target.CanBeSeen(m_ownerObject))
            return;
        Stamp(record, boxType, frame);
        if (boxType == LBoxType::SKILL_BIG)
            NoteInSkillRange(target);
    }
    /// Reads the frame itself, after the scripts that hear of the sighting, which may begin the next battle.
    void SeekAnew(LBoxType boxType, const LScopeBox& targetBox, LSighting& last);
    void AnnounceEntry(LBoxType boxType, const std::shared_ptr<LFightObject>& target);
    /// Stamps the record with the frame, counting it as found in that frame if it was not yet.
    void Stamp(LSeekInfo& record, LBoxType boxType, int32_t frame) {
        if (record.lastSearchFrame != frame && record.lastSkillFrame != frame) {
            if (m_countedFrame != frame) {
                m_countedFrame = frame;
                m_foundInCountedFrame = 0;
            }
            ++m_foundInCountedFrame;
        }
        record.LastFrame(boxType) = frame;
    }
    void ClearRecords();
    void NoteInSkillRange(LFightObject& target) {
        // Room is reserved for every unit, and the growth kept out of this path, whose registers it would
        // take.
        if (m_skill1Count == m_listSkill1All.size()) [[unlikely]]
            GrowSkill1List();
        m_listSkill1All[m_skill1Count++] = &target;
        if (m_ownerObject->IsBattleSide(target.GetBattleSide()))
            return;
        ++m_cntSkill1Enemy;
        const LDeployType deployType = target.GetDeployType();
        if (deployType == LDeployType::AIR)
            ++m_cntSkill1AirEnemy;
        else if (deployType == LDeployType::GROUND)
            ++m_cntSkill1GroundEnemy;
    }
    [[gnu::noinline]] void GrowSkill1List();
    void ClearSkill1List();
    void ResetCounts();

    LHolder& m_holder;
    LFightObject* m_ownerObject = nullptr;
    /// By object key. Scripts see its order.
    XMap<int32_t, LSeekInfo, ScriptPool::Allocator<std::pair<const int32_t, LSeekInfo>>> m_seekObjDict;
    uint32_t m_version = 0;  ///< Changes whenever the dictionary gains or loses a record, or may move them.
    /// How many records were found in m_countedFrame, the last frame that stamped one.
    int32_t m_countedFrame = LSeekInfo::kNever;
    int32_t m_foundInCountedFrame = 0;
    bool m_bSeekDictChange = false;
    Units m_seekObjCache;
    std::vector<int32_t, ScriptPool::Allocator<int32_t>> m_lostKeys;  ///< Kept only for its memory.
    /// The units found in range of the big skill are the first m_skill1Count, in the order found. A record
    /// holds each of them, but for those that a reset found listed, which m_skill1Held holds, in their order.
    std::vector<LFightObject*, ScriptPool::Allocator<LFightObject*>> m_listSkill1All;
    size_t m_skill1Count = 0;
    Units m_skill1Held;
    int32_t m_cntSkill1Enemy = 0;
    int32_t m_cntSkill1GroundEnemy = 0;
    int32_t m_cntSkill1AirEnemy = 0;
};

}  // namespace Zorlo
