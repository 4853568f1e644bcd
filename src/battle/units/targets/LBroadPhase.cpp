#include "battle/units/targets/LBroadPhase.h"

#include <algorithm>

#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/skills/LFightSkill.h"
#include "battle/units/skills/LFightSkillAttr.h"
#include "battle/units/skills/LSkillIndex.h"
#include "battle/units/targets/AxisSort.h"
#include "battle/units/targets/LFightArea.h"
#include "battle/units/targets/LScopeBox.h"
#include "config/proto/BattleEnums.pb.h"

namespace Zorlo {

namespace {

constexpr int32_t kUnlimitedCastDistance = -1;

int32_t WholeAttr(const LFightObject& unit, int32_t id) { return unit.GetCurrAttr(id).ToInt(); }

int32_t GetRadius(const LFightObject& unit, LBoxType boxType) {
    if (boxType == LBoxType::BODY)
        return WholeAttr(unit, LObjectAttr::ATTR_COLLISION);
    if (boxType == LBoxType::SEARCH)
        return WholeAttr(unit, LObjectAttr::ATTR_SEARCH_RANGE);
    const std::shared_ptr<LFightSkill> bigSkill = unit.GetFightSkillByIndex(LSkillIndex::INDEX_TYPE_BIG);
    const int32_t distance = bigSkill ? bigSkill->GetCurAttr(LFightSkillAttr::SKILL_ATTR_CAST_DISTANCE) : 0;
    return distance == kUnlimitedCastDistance ? LBroadPhase::MAX_RADIUS : distance;
}

bool IsMobile(const LFightObject& unit) {
    const Config::ECUnitType type = unit.GetUnitType();
    return type == Config::UtHero || type == Config::UtMonster || type == Config::UtHeroMirror;
}

bool MayPush(const LFightObject& a, const LFightObject& b) {
    return (a.CanPush() || b.CanPush()) && IsMobile(a) && IsMobile(b);
}

/// As MayPush, as the owners were when the frame's sweep began. A unit keeps its type while it has boxes,
/// since they hold it out of the pool.
bool MightPush(const LScopeBox& a, const LScopeBox& b) {
    return (a.ownerCouldPush() || b.ownerCouldPush()) && IsMobile(*a.ownerObject()) &&
           IsMobile(*b.ownerObject());
}

/// Sight finds enemies only, and the big skill friends too.
bool Reaches(const LScopeBox& range, const LScopeBox& body) {
    return range.boxType() == LBoxType::SKILL_BIG || range.battleSide() != body.battleSide();
}

/// Hands the pair on as source and target, if it matters: a range and a body, or two bodies, the later first.
void ReportPair(LScopeBox& later, LScopeBox& earlier, auto& handler) {
    const bool laterIsBody = later.boxType() == LBoxType::BODY;
    if (earlier.boxType() != LBoxType::BODY) {
        if (laterIsBody && Reaches(earlier, later))
            handler(earlier, later);
    } else if (laterIsBody ? MayPush(*later.ownerObject(), *earlier.ownerObject())
                           : Reaches(later, earlier)) {
        handler(later, earlier);
    }
}

/// Whether a sweep along x, run as the one along z is but before any script, would hand on this pair as
/// source and target: the later begin comes before the earlier end, units do not meet themselves, and of two
/// bodies the one that begins later is the source and one of them could push. A range and a body reach each
/// other along x as they do along z, since that depends on their types and sides alone.
bool MetAlongX(const LScopeBox& src, const LScopeBox& target) {
    const bool srcBeginsLater = src.xBegin().place > target.xBegin().place;
    const LScopeBox& later = srcBeginsLater ? src : target;
    const LScopeBox& earlier = srcBeginsLater ? target : src;
    if (earlier.xEnd().place < later.xBegin().place ||
        src.ownerObject()->GetObjectKey() == target.ownerObject()->GetObjectKey())
        return false;
    if (src.boxType() != LBoxType::BODY || target.boxType() != LBoxType::BODY)
        return true;
    return srcBeginsLater && MightPush(src, target);
}

/// Whether the two boxes overlap on an axis, by their ends' places in it.
bool Overlap(const LAxisPoint& aBegin, const LAxisPoint& aEnd, const LAxisPoint& bBegin,
             const LAxisPoint& bEnd) {
    return aBegin.place < bEnd.place && bBegin.place < aEnd.place;
}

bool OverlapAlongX(const LScopeBox& a, const LScopeBox& b) {
    return Overlap(a.xBegin(), a.xEnd(), b.xBegin(), b.xEnd());
}

bool OverlapAlongZ(const LScopeBox& a, const LScopeBox& b) {
    return Overlap(a.zBegin(), a.zEnd(), b.zBegin(), b.zEnd());
}

/// Whether the pair could ever be handed on: ReportPair and MetAlongX turn the others away for good, since
/// the box types, sides and owners never change. Of two bodies, who may push changes from frame to frame.
bool MayMatter(const LScopeBox& a, const LScopeBox& b) {
    if (a.ownerObject() == b.ownerObject())
        return false;
    const bool aIsBody = a.boxType() == LBoxType::BODY;
    const bool bIsBody = b.boxType() == LBoxType::BODY;
    if (aIsBody)
        return bIsBody || Reaches(b, a);
    return bIsBody && Reaches(a, b);
}

void NumberPlaces(std::vector<LAxisPoint*>& axis) {
    for (size_t place = 0; place < axis.size(); ++place)
        axis[place]->place = static_cast<int32_t>(place);
}

void AddPoints(std::vector<LAxisPoint*>& axis, LAxisPoint& begin, LAxisPoint& end) {
    for (LAxisPoint* const point : {&begin, &end}) {
        point->place = static_cast<int32_t>(axis.size());
        axis.push_back(point);
    }
}

/// The pushed unit gives way to the side of its own heading, instead of straight back.
XVector3 WayOut(XVector3 push, XVector3 heading) {
    heading.Normalize();
    const XVector3 sum = push + heading;
    if (sum.x == 0 && sum.z == 0)
        return {heading.z, sum.y, -heading.x};
    const bool headsAlongX = MathX::Abs(heading.x) > MathX::Abs(heading.z);
    const bool turnsLeft = (sum.x * sum.z >= 0) == headsAlongX;
    XVector3 way = sum + (turnsLeft ? XVector3(-sum.z, 0, sum.x) : XVector3(sum.z, 0, -sum.x));
    way.Normalize();
    return way;
}

}  // namespace

LBroadPhase::Contact LBroadPhase::Contact::Of(LScopeBox& a, LScopeBox& b) {
    const bool aIsBody = a.boxType() == LBoxType::BODY;
    const bool bIsBody = b.boxType() == LBoxType::BODY;
    if (aIsBody && !bIsBody)
        return {&b, &a, false};
    return {&a, &b, aIsBody && bIsBody};
}

LBroadPhase::LBroadPhase() = default;

LBroadPhase::~LBroadPhase() = default;

void LBroadPhase::Clear() {
    m_xList.clear();
    m_zList.clear();
    m_proximityList.clear();
    m_contacts.clear();
    m_contactsLost = false;
    m_contactsUnordered = false;
    m_listNarrow.clear();
    m_boxList.clear();
    m_needRemoveDeathObject = false;
    m_autoIncreaseBoxKey = 0;
    ++m_clears;
}

void LBroadPhase::RegisterObject(LFightObject& obj) {
    for (const LBoxType boxType : {LBoxType::BODY, LBoxType::SEARCH, LBoxType::SKILL_BIG}) {
        const int32_t radius = GetRadius(obj, boxType);
        if (radius <= 0)
            continue;
        LScopeBox& box = *m_boxList.emplace_back(std::make_unique<LScopeBox>(boxKey(), obj, boxType, radius));
        AddPoints(m_xList, box.xBegin(), box.xEnd());
        AddPoints(m_zList, box.zBegin(), box.zEnd());
    }
}

void LBroadPhase::OnRun(int32_t /*deltaTimeMS*/) {
    if (std::exchange(m_needRemoveDeathObject, false))
        RemoveDispose();
    for (const std::unique_ptr<LScopeBox>& box : m_boxList)
        box->Refresh();
    m_listNarrow.clear();
    SortAxes();
    // What hears of a sighting may end the battle, and what hears of the end may begin the next one there
    // and then, and run it: the rest of this frame's pairs and pushes are then not the field's any more.
    const uint32_t clears = m_clears;
    RunContacts(clears);
    if (clears == m_clears)
        RunNarrows();
}

void LBroadPhase::RemoveDispose() {
    std::erase_if(m_contacts, [](const Contact& contact) {
        return contact.first->NeedDestroy() || contact.second->NeedDestroy();
    });
    const auto ofDeadUnit = [](const LAxisPoint* point) { return point->box->NeedDestroy(); };
    std::erase_if(m_xList, ofDeadUnit);
    std::erase_if(m_zList, ofDeadUnit);
    NumberPlaces(m_xList);
    NumberPlaces(m_zList);
    std::erase_if(m_boxList, [](const std::unique_ptr<LScopeBox>& box) { return box->NeedDestroy(); });
}

/// Each move of a sort changes the order of two ends alone, so it is all that the contacts need to hear: a
/// begin moved in front of another box's end starts their overlap on that axis, and an end moved in front of
/// another's begin ends it. The boxes added since the last frame come at the axes' ends, where they overlap
/// nothing. Every point's place is its index in its axis but while that axis is sorted: z's are still the
/// last frame's while x is sorted, and x's are this frame's while z is.
void LBroadPhase::SortAxes() {
    SortAxis(m_xList, OverlapAlongZ);
    if (SortAxis(m_zList, OverlapAlongX))
        m_contactsUnordered = true;
    if (std::exchange(m_contactsLost, false)) {
        RebuildContacts();
    } else if (std::exchange(m_contactsUnordered, false)) {
        // A sweep along z meets the pairs by the place of the later begin, then by that of the earlier.
        SortFromLastOrder(
            m_contacts,
            [](const Contact& contact) {
                const auto [earlier, later] =
                    std::minmax(contact.first->zBegin().place, contact.second->zBegin().place);
                return int64_t{later} << 32 | earlier;
            },
            m_contactScratch);
    }
    m_contactsUnordered = false;
}

template <class Overlap>
bool LBroadPhase::SortAxis(Axis& axis, Overlap overlapOnOtherAxis) {
    bool moved = false;
    const auto value = [](const LAxisPoint* point) { return point->value; };
    const auto hear = [&](const LAxisPoint* lifted, const LAxisPoint* passed) {
        moved = true;
        if (!m_contactsLost)
            HearPass(*lifted, *passed, overlapOnOtherAxis(*lifted->box, *passed->box));
    };
    if (!SortFromLastOrder(axis, value, m_sortScratch, hear))
        m_contactsLost = true;
    if (moved)
        NumberPlaces(axis);
    return moved;
}

void LBroadPhase::HearPass(const LAxisPoint& lifted, const LAxisPoint& passed, bool overlapOnOtherAxis) {
    if (lifted.isBegin == passed.isBegin || !overlapOnOtherAxis || !MayMatter(*lifted.box, *passed.box))
        return;
    if (lifted.isBegin) {
        m_contacts.push_back(Contact::Of(*lifted.box, *passed.box));
        m_contactsUnordered = true;
        return;
    }
    const auto contact = std::ranges::find_if(m_contacts, [&](const Contact& known) {
        return (known.first == lifted.box && known.second == passed.box) ||
               (known.first == passed.box && known.second == lifted.box);
    });
    if (contact == m_contacts.end())
        m_contactsLost = true;
    else
        m_contacts.erase(contact);
}

/// Finds the contacts as a sweep along z meets them, in its order.
void LBroadPhase::RebuildContacts() {
    m_contacts.clear();
    m_proximityList.clear();
    for (const LAxisPoint* point : m_zList) {
        LScopeBox* const box = point->box;
        if (!point->isBegin) {
            m_proximityList.erase(std::ranges::find(m_proximityList, box));
            continue;
        }
        for (LScopeBox* const open : m_proximityList) {
            if (MayMatter(*box, *open) && OverlapAlongX(*box, *open))
                m_contacts.push_back(Contact::Of(*box, *open));
        }
        m_proximityList.push_back(box);
    }
}

/// Hands each contact on as the sweep along z would meet it, through the same checks. The other pairs that
/// such a sweep meets would be turned away. A script that hears of a sighting may register more boxes, which
/// take part from the next frame. It stops once the broad phase has been cleared since `clears`.
void LBroadPhase::RunContacts(uint32_t clears) {
    const auto handler = [this](LScopeBox& src, LScopeBox& target) { HandleBodies(src, target); };
    // Read from the first area that is called. Only the next battle, which ends this loop, changes it.
    int32_t battleFrame = LSeekInfo::kNever;
    for (size_t index = 0; index < m_contacts.size() && clears == m_clears; ++index) {
        Contact& contact = m_contacts[index];
        if (!contact.ofBodies) {
            // Of a sweep's checks of a range and a body that it may reach, which overlap on both axes, only
            // that the units differ and that the circles overlap can still fail.
            const LScopeBox& range = *contact.first;
            const LScopeBox& body = *contact.second;
            if (range.ownerObject()->GetObjectKey() == body.ownerObject()->GetObjectKey() ||
                !range.IsCollision(body))
                continue;
            LFightArea& area = range.ownerObject()->fightArea();
            if (battleFrame == LSeekInfo::kNever)
                battleFrame = area.BattleFrame();
            area.SeekObject(range.boxType(), body, contact.sighting, battleFrame);
            continue;
        }
        LScopeBox& first = *contact.first;
        LScopeBox& second = *contact.second;
        const bool firstBeginsLater = first.zBegin().place > second.zBegin().place;
        ReportPair(firstBeginsLater ? first : second, firstBeginsLater ? second : first, handler);
    }
}

/// Two bodies meet only if the same one begins later on both axes.
void LBroadPhase::HandleBodies(const LScopeBox& src, const LScopeBox& target) {
    if (MetAlongX(src, target))
        CollideBodies(*src.ownerObject(), *target.ownerObject());
}

void LBroadPhase::CollideBodies(LFightObject& src, LFightObject& target) {
    if (src.GetDeployType() != target.GetDeployType())
        return;
    const auto tryPush = [this](const LFightObject& from, LFightObject& to, XVector3 direction) {
        const bool heavyEnough =
            WholeAttr(from, LObjectAttr::ATTR_MASS) >= WholeAttr(to, LObjectAttr::ATTR_MASS);
        if (heavyEnough && from.CanPush() && !to.IsMoving())
            m_listNarrow.push_back({direction, &to, &from});
    };
    XVector3 direction = target.GetPosition() - src.GetPosition();
    direction.Normalize();
    tryPush(src, target, direction);
    tryPush(target, src, -direction);
}

void LBroadPhase::RunNarrows() {
    for (const NarrowCollision& push : m_listNarrow)
        SolveCollision(push);
}

void LBroadPhase::SolveCollision(const NarrowCollision& push) {
    LFightObject& pushed = *push.toObj;
    if (pushed.IsDestroyed())  // By a script, later in the same sweep.
        return;
    const int32_t radii = WholeAttr(pushed, LObjectAttr::ATTR_COLLISION) +
                          WholeAttr(*push.fromObj, LObjectAttr::ATTR_COLLISION);
    const float metres = MathX::FixMilli(static_cast<float>(radii) * 2 / 1000);
    const XVector3 from = pushed.GetPosition();
    pushed.SetSmoothMove(from, from + WayOut(push.dirTo, pushed.forward()) * metres,
                         XDefine::UNIT_MS_PER_FRAME);
}

}  // namespace Zorlo
