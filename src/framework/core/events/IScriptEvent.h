/// A script's wait for an event, as the hub that keeps it sees it.
#pragma once

#include <cstdint>

namespace Zorlo {

// The script language defines these.
enum class LEventIdEnum : int32_t;
class LRVSpan;

class IScriptEvent {
public:
    virtual ~IScriptEvent() = default;

    virtual LEventIdEnum GetEventId() const = 0;
    virtual void OnEvent(const LRVSpan& args) = 0;
    /// True once the wait is over.
    virtual bool CheckEnd() const = 0;
    /// The hub has let go of the wait.
    virtual void SetStop() = 0;
};

}  // namespace Zorlo
