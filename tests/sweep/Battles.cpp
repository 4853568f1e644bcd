#include "Sweep.h"

namespace Zorlo::Sweep {

bool RunBattles(const std::vector<std::string>& /*files*/, const std::optional<Fault>& /*fault*/,
                std::ostream& /*out*/) {
    return false;  // Being written.
}

}  // namespace Zorlo::Sweep
