/// The one change of the smallest unit that a test asks for in every swept battle, played and replayed alike,
/// so that the comparison of builds can be shown to name the first battle and frame that differ.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "engine/base/Delegate.h"
#include "sweep/Sweep.h"

namespace Zorlo {

class LHeroObject;
class RootHolder;

namespace Sweep {

/// Makes the change once, at the end of the first logic frame in which the battle frame has reached the
/// fault's and there is a unit to change, in whichever battle runs while it lives. One battle at a time; it
/// chains to whatever observed the frames before it, and hands that back when it goes.
class FaultMaker {
public:
    /// `heroCount`: the heroes of both sides of the start record, who take the first hero keys.
    FaultMaker(const std::optional<Fault>& fault, size_t heroCount);
    FaultMaker(const FaultMaker&) = delete;
    FaultMaker& operator=(const FaultMaker&) = delete;
    ~FaultMaker();

private:
    void AfterLogicFrame(RootHolder& root);
    /// Whether there was a unit to change.
    bool Make(RootHolder& root) const;
    /// The first living hero of side A, by key, that passes the test; null if none does.
    template <class Test>
    std::shared_ptr<LHeroObject> FirstHeroOfSideA(RootHolder& root, Test test) const;

    std::optional<Fault> m_fault;
    size_t m_heroCount;
    Delegate<void(RootHolder&)> m_before;
    bool m_isMade = false;
};

}  // namespace Sweep

}  // namespace Zorlo
