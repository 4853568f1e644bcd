/// Takes a battle's digests at the frames where a displayed battle's judge takes them, while it only reads
/// the battlefield: the server build and the client's battle command print them, so that peers, builds and
/// views can be compared.
#pragma once

#include <string>
#include <vector>

#include "battle/flow/server/ServerBuild.h"
#include "engine/base/Delegate.h"

namespace Zorlo {

class LBattleServerMgr;
class RootHolder;

namespace ServerBuild {

/// Calls its observer after each logic frame of any holder, once the frame's deferred work is done. It
/// chains to whatever observed the frames before it, which hears each frame first, and hands that back when
/// it goes, so that observers nest as their scopes do.
class FrameObserver {
public:
    explicit FrameObserver(Delegate<void(RootHolder&)> observer);
    FrameObserver(const FrameObserver&) = delete;
    FrameObserver& operator=(const FrameObserver&) = delete;
    ~FrameObserver();

private:
    void AfterLogicFrame(RootHolder& root);

    Delegate<void(RootHolder&)> m_observer;
    Delegate<void(RootHolder&)> m_before;
};

/// The record of a battlefield that a digest is taken of, as the digest's text.
using FieldDigest = std::string (*)(const LBattleServerMgr& field);

/// After each logic frame of its holder (of any, without one), while the fight goes on, when the battle frame
/// is exactly one interval past the last digest, it takes the battlefield's digest, or another of the field
/// by the same rule.
class DigestTaker {
public:
    explicit DigestTaker(const RootHolder& holder, FieldDigest digest = &BattlefieldDigest);
    /// Of whichever holder fights, for a battle whose holder its runner makes.
    explicit DigestTaker(FieldDigest digest = &BattlefieldDigest);

    /// What has been taken since the last call.
    std::vector<BattleDigest> Take() { return std::exchange(m_digests, {}); }

    static std::string BattlefieldDigest(const LBattleServerMgr& field);

private:
    void AfterLogicFrame(RootHolder& root);

    const RootHolder* m_holder;
    FieldDigest m_digest;
    int32_t m_lastFrame = 0;
    std::vector<BattleDigest> m_digests;
    FrameObserver m_observer;  ///< Last, so that it goes first, before what it reports to.
};

}  // namespace ServerBuild

}  // namespace Zorlo
