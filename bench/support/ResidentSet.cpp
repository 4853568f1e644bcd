/*
 * Reads and resets the kernel's memory figures through /proc, opening the file anew on each call.
 */
#include "support/ResidentSet.h"

#include <fstream>
#include <string>

namespace Zorlo::Bench {

double ResidentMB(std::string_view field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The colon rules out longer names: "Vm" does not match "VmRSS:". A value of 2048 kB gives
        // 2.
        if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':')
            return std::stod(line.substr(field.size() + 1)) / 1024;  // in kB
    }
    return 0;
}

bool ResetPeakResident() {
    // "5" resets the peak alone; the other figures stay.
    std::ofstream control("/proc/self/clear_refs");
    control << "5";
    control.flush();
    return static_cast<bool>(control);
}

}  // namespace Zorlo::Bench
