#include "Sweep.h"

namespace Zorlo::Sweep {

bool RunCrowdScenes(int32_t /*first*/, int32_t /*last*/, std::ostream& /*out*/) {
    return false;  // Being written.
}

}  // namespace Zorlo::Sweep
