/*
 * Keeps the clock and the membership lists of one solo. SoloMgr calls Start when the solo's turn
 * comes, then OnRun with each time step until it returns false. Until Start, both beginFrame and
 * endFrame give kNotStarted.
 */
#include "battle/flow/solo/SoloItem.h"

#include <algorithm>

#include "battle/flow/holders/LHolder.h"
#include "battle/flow/parts/IBattleClientMgr.h"
#include "math/XDefine.h"
#include "script/LScriptObject.h"

namespace Zorlo {

namespace {

// A linear search that calls GetObjectKey on the elements, so the lists must hold no null
// pointers.
bool HasKey(const SoloItem::Objects& objects, int32_t key) {
    return std::ranges::find(objects, key, &LScriptObject::GetObjectKey) != objects.end();
}

}  // namespace

SoloItem::SoloItem(RootHolder& root, std::shared_ptr<LScriptObject> performer, int32_t timeoutMS,
                   int32_t soloVersion)
    : MasterObj(std::move(performer)),
      MaxTimeoutMS(timeoutMS),
      version(soloVersion),
      ScriptKeys(Keys::allocator_type(root.LogicHolder().ScriptPool())),
      LcoKeys(ScriptKeys.get_allocator()),
      UnitObjs(Objects::allocator_type(root.LogicHolder().ScriptPool())),
      ParticleObjs(UnitObjs.get_allocator()),
      m_root(root) {
    // The parameter was moved from above, so only MasterObj can be tested here. Without a
    // performer, UnitObjs starts empty.
    if (MasterObj)
        UnitObjs.push_back(MasterObj);
}

// What it created while it was waiting has been standing still.
void SoloItem::Start() {
    m_beginFrame = m_root.NowBigFrame();
    if (IBattleClientMgr* views = m_root.LogicHolder().BattleClientShadow()) {
        for (const std::shared_ptr<LScriptObject>& particle : ParticleObjs)
            views->ResumeObj(particle->GetObjectKey(), false);
    }
}

// The limit itself still counts as running: with a timeout of 100 and steps of 50, the sums 50 and
// 100 pass and 150 ends it.
bool SoloItem::OnRun(int32_t deltaTimes) {
    m_addupLivedTimeMS += deltaTimes;
    return HasLivingPerformer() && m_addupLivedTimeMS <= MaxTimeoutMS;
}

bool SoloItem::HasLivingPerformer() const { return MasterObj && !MasterObj->IsDeath(); }
bool SoloItem::ContainsUnit(int32_t unitKey) const { return HasKey(UnitObjs, unitKey); }
bool SoloItem::ContainsParticle(int32_t particleKey) const { return HasKey(ParticleObjs, particleKey); }

int32_t SoloItem::endFrame() const {
    // Integer division drops a last partial frame.
    return m_beginFrame == kNotStarted ? kNotStarted
                                       : m_beginFrame + MaxTimeoutMS / XDefine::UNIT_MS_PER_FRAME;
}

}  // namespace Zorlo
