/// A battle's flocks, one for each army, by id. A widget of the logic core.
#pragma once

#include <memory>
#include <vector>

#include "framework/core/containers/XMap.h"
#include "framework/core/pools/IHolderWidget.h"

namespace Zorlo {

class RootHolder;
class XBoid;
class XFlock;

class XFlockMgr : public IHolderWidget {
public:
    explicit XFlockMgr(RootHolder& holder) : m_holder(holder) {}
    ~XFlockMgr() override;

    /// Also sets back the speed and the separation that all boids share.
    void DoBegin() override;
    void DoEnd() override;

    /// Ids count up from 1 in each battle.
    const std::shared_ptr<XFlock>& CreateFlock();
    /// Takes a flock back that lost its last member, so that its army's units can join it again.
    void Readmit(std::shared_ptr<XFlock> flock);
    int32_t CreateFlockId() const { return m_autoFlockKey + 1; }
    /// Throws std::out_of_range for an id that it does not hold.
    XFlock& GetFlock(int32_t flockId) const;
    bool HasFlock(int32_t flockId) const { return m_flocksList.ContainsKey(flockId); }
    int32_t GetFlockCount() const { return m_flocksList.Count(); }
    std::vector<int32_t> GetFlockKeyList() const { return m_flocksList.Keys(); }
    /// Takes the boid out of its flock, and the flock out when no member is left. Throws
    /// std::out_of_range for a boid whose flock it does not hold.
    void RemoveBoid(XBoid& boid);

private:
    RootHolder& m_holder;
    XMap<int32_t, std::shared_ptr<XFlock>> m_flocksList;
    int32_t m_autoFlockKey = 0;
};

}  // namespace Zorlo
