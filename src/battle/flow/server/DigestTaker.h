/// Takes a battle's digests at the frames where a displayed battle's judge takes them, while it only reads
/// the battlefield: the server build and the client's battle command print them, so that peers, builds and
/// views can be compared.
#pragma once

#include <vector>

#include "battle/flow/server/ServerBuild.h"
#include "engine/base/Delegate.h"

namespace Zorlo {

class RootHolder;

namespace ServerBuild {

/// After each logic frame of its holder, while the fight goes on, when the battle frame is exactly one
/// interval past the last digest. One at a time per holder; it chains to whatever observed the frames
/// before it, and hands that back when it goes.
class DigestTaker {
public:
    explicit DigestTaker(const RootHolder& holder);
    DigestTaker(const DigestTaker&) = delete;
    DigestTaker& operator=(const DigestTaker&) = delete;
    ~DigestTaker();

    /// What has been taken since the last call.
    std::vector<BattleDigest> Take() { return std::exchange(m_digests, {}); }

private:
    void AfterLogicFrame(RootHolder& root);

    const RootHolder& m_holder;
    Delegate<void(RootHolder&)> m_before;
    int32_t m_lastFrame = 0;
    std::vector<BattleDigest> m_digests;
};

}  // namespace ServerBuild

}  // namespace Zorlo
