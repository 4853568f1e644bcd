/*
 * Samples a battlefield's digest at fixed steps of the battle frame. A FrameObserver puts itself
 * in the process-wide frame hook and passes each frame to the DigestTaker, which collects digests
 * until Take empties the list.
 */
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

FrameObserver::FrameObserver(Delegate<void(RootHolder&)> observer)
    : m_observer(std::move(observer)),
      m_before(std::exchange(Hook(), Bind<&FrameObserver::AfterLogicFrame>(*this))) {}

// The hooks may have gone already when the process-wide state is reset.
FrameObserver::~FrameObserver() {
    // This overwrites whatever the hook holds now, so observers have to go in the reverse order of
    // their making.
    if (BattleHooks* hooks = ExistingProcessWide<BattleHooks>())
        hooks->AfterLogicFrame = m_before;
}

void FrameObserver::AfterLogicFrame(RootHolder& root) {
    m_before(root);
    m_observer(root);
}

DigestTaker::DigestTaker(const RootHolder& holder, FieldDigest digest)
    : m_holder(&holder), m_digest(digest), m_observer(Bind<&DigestTaker::AfterLogicFrame>(*this)) {}

DigestTaker::DigestTaker(FieldDigest digest)
    : m_holder(nullptr), m_digest(digest), m_observer(Bind<&DigestTaker::AfterLogicFrame>(*this)) {}

std::string DigestTaker::BattlefieldDigest(const LBattleServerMgr& field) { return field.Digest(); }

void DigestTaker::AfterLogicFrame(RootHolder& root) {
    if ((m_holder && &root != m_holder) || root.location() != PlayerState::Battling)
        return;
    const LHolder& logic = root.LogicHolder();
    const int32_t frame = logic.GetBattleFrame();
    // The last frame starts at 0, so with an interval of N the digests fall on N, 2N, 3N. A frame
    // heard twice gives a difference of 0 and is not taken again.
    if (frame - m_lastFrame != LJudgerMgr::SyncIntervalFrame)
        return;
    m_digests.push_back({frame, m_digest(logic.BattleServerMgr())});
    m_lastFrame = frame;
}

}  // namespace Zorlo::ServerBuild
