#include "sweep/BattleFaults.h"

#include <utility>

#include "battle/flow/LBattleSide.h"
#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/keys/GlobalKeyGen.h"
#include "battle/flow/parts/BattleHooks.h"
#include "battle/flow/random/LRandom.h"
#include "battle/units/armies/LArmyObject.h"
#include "battle/units/objects/LHeroObject.h"
#include "engine/base/ProcessWide.h"

namespace Zorlo::Sweep {

namespace {

Delegate<void(RootHolder&)>& Hook() { return BattleHooks::Current().AfterLogicFrame; }

constexpr int32_t kFirstHeroKey =
    static_cast<int32_t>(LKeyGenType::GEN_KEY_TYPE_HERO) * GlobalKeyGen::kKeysPerKind + 1;

int32_t SoldiersOf(const LHeroObject& hero) {
    return hero.GetArmyObject() ? hero.GetArmyObject()->GetSoldierNum() : 0;
}

}  // namespace

FaultMaker::FaultMaker(const std::optional<Fault>& fault, size_t heroCount)
    : m_fault(fault), m_heroCount(heroCount) {
    if (m_fault)
        m_before = std::exchange(Hook(), Bind<&FaultMaker::AfterLogicFrame>(*this));
}

// The hooks may have gone already when the process-wide state is reset.
FaultMaker::~FaultMaker() {
    if (!m_fault)
        return;
    if (BattleHooks* hooks = ExistingProcessWide<BattleHooks>())
        hooks->AfterLogicFrame = m_before;
}

void FaultMaker::AfterLogicFrame(RootHolder& root) {
    m_before(root);
    if (!m_isMade && root.LogicHolder().GetBattleFrame() >= m_fault->frame)
        m_isMade = Make(root);
}

bool FaultMaker::Make(RootHolder& root) const {
    using Kind = Fault::Kind;
    switch (m_fault->kind) {
        case Kind::Mover: {
            // One step of a mover that came out a centimetre longer. A walking unit takes its place from its
            // mover in each frame, which would undo the change; a standing one starts its next walk from it.
            const std::shared_ptr<LHeroObject> hero =
                FirstHeroOfSideA(root, [](const LHeroObject& candidate) { return !candidate.IsMoving(); });
            if (hero)
                hero->SetPosition(hero->GetPosition() + XVector3(1, 0, 0));
            return hero != nullptr;
        }
        case Kind::Damage: {
            // A hero's life is its army's soldiers, which a hit takes in whole numbers: one hit that rounded
            // to a soldier more. An army of one soldier would be destroyed, which is more than one unit.
            const std::shared_ptr<LHeroObject> hero = FirstHeroOfSideA(
                root, [](const LHeroObject& candidate) { return SoldiersOf(candidate) > 1; });
            if (hero)
                hero->GetArmyObject()->SetSoldierNum(SoldiersOf(*hero) - 1);
            return hero != nullptr;
        }
        case Kind::Random:
            // The number is not used: the draw alone moves every later one along the seed's sequence.
            root.Core().Random().Sample();
            return true;
    }
    return false;
}

// The keys are read, not walked through the field's list of units, which a refresh from here could reorder.
template <class Test>
std::shared_ptr<LHeroObject> FaultMaker::FirstHeroOfSideA(RootHolder& root, Test test) const {
    const LBattleServerMgr& field = root.LogicHolder().BattleServerMgr();
    for (size_t index = 0; index < m_heroCount; ++index) {
        auto hero = std::dynamic_pointer_cast<LHeroObject>(
            field.GetObjectByKey(kFirstHeroKey + static_cast<int32_t>(index)));
        if (hero && !hero->IsDeath() && hero->GetBattleSide() == LBattleSide::ASide && test(*hero))
            return hero;
    }
    return nullptr;
}

}  // namespace Zorlo::Sweep
