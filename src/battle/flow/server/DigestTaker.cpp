#include "battle/flow/server/DigestTaker.h"

#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/judge/LJudgerMgr.h"
#include "battle/flow/parts/BattleHooks.h"
#include "engine/base/ProcessWide.h"

namespace Zorlo::ServerBuild {

namespace {

Delegate<void(RootHolder&)>& Hook() { return BattleHooks::Current().AfterLogicFrame; }

}  // namespace

DigestTaker::DigestTaker(const RootHolder& holder)
    : m_holder(holder), m_before(std::exchange(Hook(), Bind<&DigestTaker::AfterLogicFrame>(*this))) {}

// The hooks may have gone already when the process-wide state is reset.
DigestTaker::~DigestTaker() {
    if (BattleHooks* hooks = ExistingProcessWide<BattleHooks>())
        hooks->AfterLogicFrame = m_before;
}

void DigestTaker::AfterLogicFrame(RootHolder& root) {
    m_before(root);
    if (&root != &m_holder || root.location() != PlayerState::Battling)
        return;
    const LHolder& logic = root.LogicHolder();
    const int32_t frame = logic.GetBattleFrame();
    if (frame - m_lastFrame != LJudgerMgr::SyncIntervalFrame)
        return;
    m_digests.push_back({frame, logic.BattleServerMgr().Digest()});
    m_lastFrame = frame;
}

}  // namespace Zorlo::ServerBuild
