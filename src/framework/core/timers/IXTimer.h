/// What a caller keeps of a framework timer.
#pragma once

namespace Zorlo {

class IXTimer {
public:
    virtual ~IXTimer() = default;
    /// Only a running timer stops; a paused one stays paused.
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    /// The current interval starts over.
    virtual void Reset() = 0;
};

}  // namespace Zorlo
