/*
 * Keeps one flock as a linked list of boids that starts at the first member and counts along with
 * it. AddBoid builds a boid from its unit and appends it, and RemoveFrom takes one out and closes
 * the gap. The flock's id ties it to the manager: zero marks a destroyed flock, which AddBoid no
 * longer hands back there.
 */
#include "pathfinding/flock/XFlock.h"

#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/objects/LFightObject.h"
#include "pathfinding/flock/BoidVector.h"
#include "pathfinding/flock/XBoid.h"
#include "pathfinding/flock/XFlockMgr.h"

namespace Zorlo {

namespace {

constexpr float kCentimetresPerMetre = 100.0;

// Unit attributes are whole centimetres, so 250 becomes 2.5.
float MetresOf(const LFightObject& obj, int32_t attribute) {
    return static_cast<float>(obj.GetCurrAttr(attribute).ToInt()) / kCentimetresPerMetre;
}

}  // namespace

// The boid sets off toward its goal at unit speed, whatever the unit's own.
std::shared_ptr<XBoid> XFlock::AddBoid(int32_t boidIndex, LFightObject& obj) {
    const Float3 goal = obj.AIfinalPos().ToEngineVector3();
    const Float3 start = obj.GetPosition().ToEngineVector3();
    const Float3 velocity = BoidVector::Sub(goal, start).normalized();
    // A flock that still has its id but is gone from the manager goes back in before the boid
    // joins, since the manager's RemoveBoid looks the flock up by id.
    if (XFlockMgr* flocks = m_holder->Core().FlockMgr();
        flocks && m_flockId != 0 && !flocks->HasFlock(m_flockId))
        flocks->Readmit(shared_from_this());
    auto boid = std::make_shared<XBoid>(*m_holder, boidIndex, start, velocity, Float3());
    boid->Init(m_flockId, &obj, goal, MetresOf(obj, LObjectAttr::ATTR_MOVE_SPEED),
               MetresOf(obj, LObjectAttr::ATTR_COLLISION));
    AddToLinkedList(boid);
    return boid;
}

void XFlock::AddToLinkedList(const std::shared_ptr<XBoid>& member) {
    if (!m_firstMember) {
        m_firstMember = member;
    } else {
        XBoid* last = m_firstMember.get();
        while (last->GetNext())
            last = last->GetNext().get();
        last->SetNext(member);
        member->SetPrev(last);
    }
    ++m_cntMembers;
}

void XFlock::RemoveFrom(XBoid& member) {
    const XBoid* found = m_firstMember.get();
    while (found && found != &member)
        found = found->GetNext().get();
    if (!found)
        return;
    // Keeps the member alive while it is unlinked.
    const std::shared_ptr<XBoid> next = member.GetNext();
    // When the first member leaves, the head passes to its successor. After the last one it is
    // null, which is how the manager recognises an empty flock.
    if (m_firstMember.get() == &member)
        m_firstMember = next;
    member.LinkOut();
    member.SetNext(nullptr);
    member.SetPrev(nullptr);
    --m_cntMembers;
}

void XFlock::Destroy() {
    m_flockId = 0;
    m_cntMembers = 0;
    m_firstMember.reset();
}

}  // namespace Zorlo
