/// A load that the frame loop carries out, from the next frame on. A task waits for it with `co_yield`.
/// One that nobody holds any more is abandoned.
#pragma once

#include <memory>

#include "engine/tasks/Task.h"

namespace Zorlo::Engine {

class LoadOperation : public IWaitCondition {
public:
    /// The frame loop's: advances the oldest few.
    static void RunPending();

    bool IsDone() const { return m_progress >= kDone; }
    /// From 0 to 1.
    float Progress() const { return m_progress; }
    bool keepWaiting() final { return !IsDone(); }

protected:
    static constexpr float kDone = 1;

    static void Enqueue(const std::shared_ptr<LoadOperation>& operation);

private:
    /// Does one frame's share, and answers the progress.
    virtual float Advance() = 0;

    float m_progress = 0;
};

}  // namespace Zorlo::Engine
