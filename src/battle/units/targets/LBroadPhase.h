/// Finds which units are near which, by sweep and prune: it sorts the boxes' ends along x and z, and keeps
/// from frame to frame the pairs of boxes that overlap on both axes and may matter to each other, updating
/// them as the sorts move ends past each other. It hands them on in the order of a sweep along z, tells each
/// unit's area whom its ranges reach, and pushes overlapping bodies apart. Points of equal value keep the
/// order of the frame before, on which peers rely.
#pragma once

#include <memory>
#include <vector>

#include "battle/units/targets/LBoxType.h"
#include "battle/units/targets/LFightArea.h"
#include "framework/core/pools/IHolderWidget.h"
#include "math/XVector3.h"

namespace Zorlo {

class LFightObject;
class LScopeBox;
struct LAxisPoint;

class LBroadPhase final : public IHolderWidget {
public:
    /// The range of a big skill that has no limit.
    static constexpr int32_t MAX_RADIUS = 100000;

    LBroadPhase();
    ~LBroadPhase() override;

    void DoBegin() override { Clear(); }
    void DoEnd() override { Clear(); }
    /// Also from inside OnRun, as when the next battle begins there: that frame's sweep stops.
    void Clear();

    /// Adds a box for each of the unit's ranges that is above 0. They take part from the next OnRun.
    void RegisterObject(LFightObject& obj);
    /// The next OnRun drops the boxes of every unit that is dead by then.
    void UnregisterObject(const LFightObject& /*obj*/) { m_needRemoveDeathObject = true; }
    void OnRun(int32_t deltaTimeMS);

    /// Takes the next key; the first is 1.
    int32_t boxKey() { return ++m_autoIncreaseBoxKey; }

private:
    using Axis = std::vector<LAxisPoint*>;

    /// Two boxes of different units that overlap on both axes, of types that may meet: a range (first) and a
    /// body that it may reach (second), or two bodies.
    struct Contact {
        static Contact Of(LScopeBox& a, LScopeBox& b);

        LScopeBox* first;
        LScopeBox* second;
        bool ofBodies;
        LSighting sighting;  ///< Of a range's last sighting of the body.
    };

    struct NarrowCollision {
        XVector3 dirTo;  ///< About a metre long.
        LFightObject* toObj;
        const LFightObject* fromObj;
    };

    void RemoveDispose();
    void SortAxes();
    /// Whether any point moved.
    template <class Overlap>
    bool SortAxis(Axis& axis, Overlap overlapOnOtherAxis);
    void HearPass(const LAxisPoint& lifted, const LAxisPoint& passed, bool overlapOnOtherAxis);
    void RebuildContacts();
    void RunContacts(uint32_t clears);
    void HandleBodies(const LScopeBox& src, const LScopeBox& target);
    void CollideBodies(LFightObject& src, LFightObject& target);
    void RunNarrows();
    static void SolveCollision(const NarrowCollision& push);

    std::vector<std::unique_ptr<LScopeBox>> m_boxList;
    Axis m_xList;
    Axis m_zList;
    Axis m_sortScratch;
    std::vector<LScopeBox*> m_proximityList;  ///< The boxes that a rebuild's sweep is inside, oldest first.
    std::vector<Contact> m_contacts;          ///< After the sorts, in the order of the sweep along z.
    std::vector<Contact> m_contactScratch;
    bool m_contactsLost = false;       ///< The sorts moved ends unheard: the contacts are found anew.
    bool m_contactsUnordered = false;  ///< Some were added, or z changed order, since their last sort.
    std::vector<NarrowCollision> m_listNarrow;
    bool m_needRemoveDeathObject = false;
    int32_t m_autoIncreaseBoxKey = 0;
    uint32_t m_clears = 0;  ///< How many times Clear has run.
};

}  // namespace Zorlo
