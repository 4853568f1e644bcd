/// The agency's layer for a refight, which rushes through a recorded battle and then goes on live.
#pragma once

#include "battle/flow/agency/LVideoAgency.h"

namespace Zorlo {

class LRefightAgency : public LVideoAgency {
public:
    /// Releases the whole replay at once.
    void ReadRefightRecords() {
        GenerateReplayRecords();
        while (!m_replayRecords.empty())
            ReleaseRecord();
    }

protected:
    using LVideoAgency::LVideoAgency;
};

}  // namespace Zorlo
