/*
 * Hands out flock ids and owns the flocks of a battle from DoBegin to DoEnd. A flock leaves the
 * map with its last boid, yet keeps its id, so Readmit can file it under the same key.
 */
#include "pathfinding/flock/XFlockMgr.h"

#include "pathfinding/flock/XBoid.h"
#include "pathfinding/flock/XFlock.h"

namespace Zorlo {

XFlockMgr::~XFlockMgr() = default;

void XFlockMgr::DoBegin() {
    m_flocksList.Clear();
    m_autoFlockKey = 0;
    XBoid::NORMAL_VELOCITY = XBoid::kStartNormalVelocity;
    XBoid::MAX_SEPARATION = XBoid::kStartMaxSeparation;
}

void XFlockMgr::DoEnd() {
    for (const std::shared_ptr<XFlock>& flock : m_flocksList.Values())
        flock->Destroy();
    m_flocksList.Clear();
    m_autoFlockKey = 0;
}

const std::shared_ptr<XFlock>& XFlockMgr::CreateFlock() {
    const int32_t flockId = ++m_autoFlockKey;
    return m_flocksList.Add(flockId, std::make_shared<XFlock>(m_holder, flockId));
}

void XFlockMgr::Readmit(std::shared_ptr<XFlock> flock) {
    // Read before the pointer is moved from, because the evaluation order of the call's arguments
    // is not fixed.
    const int32_t flockId = flock->GetFlockId();
    m_flocksList.TryAdd(flockId, std::move(flock));
}

XFlock& XFlockMgr::GetFlock(int32_t flockId) const { return *m_flocksList[flockId]; }

void XFlockMgr::RemoveBoid(XBoid& boid) {
    const int32_t flockId = boid.GetFlockId();
    XFlock& flock = GetFlock(flockId);
    flock.RemoveFrom(boid);
    if (!flock.GetFirstMember())
        m_flocksList.Remove(flockId);
}

}  // namespace Zorlo
