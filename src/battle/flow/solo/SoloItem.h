/// One solo performance, running or waiting, and everything that takes part in it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/pools/ScriptPool.h"

namespace Zorlo {

class LScriptObject;
class RootHolder;

class SoloItem {
public:
    // In the logic holder's pool, as one is made for every big skill's cast.
    using Objects =
        std::vector<std::shared_ptr<LScriptObject>, ScriptPool::Allocator<std::shared_ptr<LScriptObject>>>;
    using Keys = std::vector<int32_t, ScriptPool::Allocator<int32_t>>;

    static constexpr int32_t kNotStarted = -1;

    SoloItem(RootHolder& root, std::shared_ptr<LScriptObject> performer, int32_t timeoutMS,
             int32_t soloVersion);

    void Start();
    /// False once the time is up or the performer has died.
    bool OnRun(int32_t deltaTimes);
    void Stop() {}

    bool HasLivingPerformer() const;
    bool ContainsUnit(int32_t unitKey) const;
    bool ContainsParticle(int32_t particleKey) const;

    /// In the root's frames.
    int32_t beginFrame() const { return m_beginFrame; }
    int32_t endFrame() const;

    const std::shared_ptr<LScriptObject> MasterObj;
    const int32_t MaxTimeoutMS;
    const int32_t version;
    Keys ScriptKeys;
    Keys LcoKeys;
    Objects UnitObjs;      ///< The performer is the first.
    Objects ParticleObjs;  ///< Bullets and effects.

private:
    RootHolder& m_root;
    int32_t m_addupLivedTimeMS = 0;
    int32_t m_beginFrame = kNotStarted;
};

}  // namespace Zorlo
