/*
 * Keeps one record for each unit that the sweep has shown to the owner, stamped with the frame in
 * which each kind of range last found it. Sightings come in through SeekObject, and a sighting
 * that has no valid shortcut to its record lands in SeekAnew. In the owner's next frame
 * OnRunDisappear drops the records that the last sweep did not stamp. The version ties these
 * together: it rises whenever records may have come, gone or moved, which makes the sightings that
 * callers hold go stale.
 */
#include "battle/units/targets/LFightArea.h"

#include <algorithm>

#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/targets/LScopeBox.h"
#include "config/proto/BattleEnums.pb.h"
#include "script/events/LEventMgr.h"
#include "script/values/LRVRun.h"

namespace Zorlo {

LFightArea::LFightArea(LHolder& holder)
    : m_holder(holder),
      m_seekObjDict(decltype(m_seekObjDict)::allocator_type(holder.ScriptPool())),
      m_seekObjCache(Units::allocator_type(holder.ScriptPool())),
      m_lostKeys(decltype(m_lostKeys)::allocator_type(holder.ScriptPool())),
      m_listSkill1All(decltype(m_listSkill1All)::allocator_type(holder.ScriptPool())),
      m_skill1Held(Units::allocator_type(holder.ScriptPool())) {}

// A bullet leaves m_ownerObject null, and SeekAnew ignores sightings as long as it is.
void LFightArea::Rebuild(LFightObject& owner) {
    if (owner.GetUnitType() == Config::UtBullet)
        return;
    m_ownerObject = &owner;
    m_holder.BattleServerMgr().RegisterCollider(owner);
}

int32_t LFightArea::BattleFrame() const { return m_holder.GetBattleFrame(); }

void LFightArea::SeekAnew(LBoxType boxType, const LScopeBox& targetBox, LSighting& last) {
    const std::shared_ptr<LFightObject>& target = targetBox.ownerObject();
    if (!m_ownerObject || !target->CanBeSeen(m_ownerObject))
        return;

    const int32_t key = target->GetObjectKey();
    LSeekInfo* record = m_seekObjDict.Find(key);
    // Search and big skill each have their own first sighting: a unit already known by search is
    // announced again when the big skill first reaches it. A body makes a record but announces and
    // stamps nothing.
    const bool first =
        boxType != LBoxType::BODY && (!record || record->LastFrame(boxType) == LSeekInfo::kNever);
    if (first) {
        // The scripts run before the unit is listed, and may do anything to the list or to its owner.
        AnnounceEntry(boxType, target);
        if (!m_ownerObject)
            return;
        // The scripts may have added or removed records, so the pointer found before them may no
        // longer hold.
        record = m_seekObjDict.Find(key);
    }
    if (!record) {
        record = &m_seekObjDict.Add(key, {.targetObj = target});
        // The cached list is not cleared here but in the next OnRunDisappear, so that a list
        // already read does not change within the frame.
        m_bSeekDictChange = true;
        ++m_version;
    }
    if (boxType == LBoxType::BODY)
        return;
    Stamp(*record, boxType, m_holder.GetBattleFrame());
    if (boxType == LBoxType::SKILL_BIG)
        NoteInSkillRange(*target);
    // A unit first seen in frame 10 comes through here again in frame 11, which fills `last`; from
    // frame 12 SeekObject goes straight to the record, if the version has stayed the same.
    if (!first)
        last = {record, m_version};
}

void LFightArea::OnRunDisappear() {
    ClearSkill1List();
    ResetCounts();

    // When every record was found in the frame before, none is lost, and the records need not be walked.
    const int32_t lastFrame = m_holder.GetBattleFrame() - 1;
    // With 5 records and 5 found in the last frame the walk is skipped; with 4 found it runs and
    // drops the fifth. A count that belongs to another frame says nothing of the last one and is
    // taken as 0.
    const int32_t foundLast = m_countedFrame == lastFrame ? m_foundInCountedFrame : 0;
    m_lostKeys.clear();
    if (foundLast != m_seekObjDict.Count()) {
        for (const auto& [key, record] : m_seekObjDict) {
            if (record.WasFoundIn(lastFrame))
                continue;
            // The record is about to go, so it must leave the count too, or the next frame would
            // compare a count that includes it with a dictionary that does not.
            if (record.WasFoundIn(m_countedFrame))  // As when a script ran this unit after the sweep.
                --m_foundInCountedFrame;
            // Removal waits until the walk is over, as it would change the dictionary being
            // iterated.
            m_lostKeys.push_back(key);
        }
    }
    for (const int32_t key : m_lostKeys)
        m_seekObjDict.Remove(key);
    if (!m_lostKeys.empty())
        ++m_version;
    if (std::exchange(m_bSeekDictChange, false) || !m_lostKeys.empty())
        m_seekObjCache.clear();
}

const LFightArea::Units& LFightArea::GetSeekObjects() {
    if (m_seekObjCache.empty()) {
        for (const auto& [key, record] : m_seekObjDict)
            m_seekObjCache.push_back(record.targetObj);
    }
    return m_seekObjCache;
}

// Enemies of other deploy types are in the total only, so the two counts may add up to less than
// it.
int32_t LFightArea::GetSkill1EnemyCountByDeployType(LDeployType deployType) const {
    if (deployType == LDeployType::AIR)
        return m_cntSkill1AirEnemy;
    return deployType == LDeployType::GROUND ? m_cntSkill1GroundEnemy : 0;
}

void LFightArea::Reserve(size_t units) {
    m_seekObjDict.Reserve(units);
    ++m_version;
    m_seekObjCache.reserve(units);
    m_lostKeys.reserve(units);
    // The size of this list is its room, and m_skill1Count says how much of it is in use. Hence
    // resize, not reserve.
    if (m_listSkill1All.size() < units)
        m_listSkill1All.resize(units);
    m_skill1Held.reserve(units);
}

void LFightArea::Reset() {
    if (m_ownerObject)
        m_holder.BattleServerMgr().UnregisterCollider(*m_ownerObject);
    // This must come before ClearRecords, which drops the references that keep the listed units
    // alive. Starting at the size of m_skill1Held adds only units listed since an earlier reset.
    ResetCounts();
    // The list stays, and keeps its units out of the pool as the records did.
    for (size_t held = m_skill1Held.size(); held < m_skill1Count; ++held)
        m_skill1Held.push_back(Shared(*m_listSkill1All[held]));
    ClearRecords();
}

void LFightArea::Destroy() {
    // Reset needs the owner to unregister it, so it runs before CutLinks forgets the owner.
    Reset();
    CutLinks();
}

void LFightArea::CutLinks() {
    m_ownerObject = nullptr;
    ClearRecords();
    ClearSkill1List();
}

void LFightArea::AnnounceEntry(LBoxType boxType, const std::shared_ptr<LFightObject>& target) {
    const LEventIdEnum event = boxType == LBoxType::SEARCH ? LEventIdEnum::EVENT_ENEMY_ENTER_VIEW
                                                           : LEventIdEnum::EVENT_ENEMY_ENTER_CASTER;
    m_holder.EventMgr().OnEvent_AndManualClearArgsAtLater(event, m_ownerObject, LRVRun{target});
}

// Doubles the room, and starts from an empty list with 1: 0, 1, 2, 4.
void LFightArea::GrowSkill1List() { m_listSkill1All.resize(std::max<size_t>(m_listSkill1All.size() * 2, 1)); }

void LFightArea::ClearRecords() {
    m_seekObjDict.Clear();
    m_foundInCountedFrame = 0;
    ++m_version;
    m_seekObjCache.clear();
}

void LFightArea::ClearSkill1List() {
    m_skill1Count = 0;
    m_skill1Held.clear();
}

void LFightArea::ResetCounts() {
    m_cntSkill1Enemy = 0;
    m_cntSkill1GroundEnemy = 0;
    m_cntSkill1AirEnemy = 0;
}

}  // namespace Zorlo
