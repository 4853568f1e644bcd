// The sine and tangent tables. They are computed, not stored; a test pins every entry.

#include <fmt/format.h>

#include <array>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <string_view>

#include "math/CLibrary.h"
#include "math/Fix64.h"

namespace Zorlo {
namespace {

struct Table {
    explicit Table(double (*function)(double)) {
        for (size_t index = 0; index < entries.size(); ++index) {
            // Dividing by LUT_SIZE - 1 rather than LUT_SIZE puts entry 0 at angle 0 and the last
            // entry at a quarter turn, so a lookup can reach both ends.
            const double angle = static_cast<double>(index) * std::numbers::pi * 0.5 / (Fix64::LUT_SIZE - 1);
            const double value = function(angle);
            // Only a tangent can be negative here, when rounding takes its angle past the pole.
            entries[index] = value < 0 ? Fix64::MAX_VALUE : Fix64::FromDouble(value).RawValue();
        }
    }

    std::array<int64_t, Fix64::LUT_SIZE> entries;
};

// Writes the entries as a C++ array, eight to a line, so that index 8 opens the second row. A
// leading "0x" suits entries that are not negative, as Table makes them.
void WriteSource(const std::string& path, std::string_view name, std::span<const int64_t> entries) {
    constexpr size_t kEntriesPerLine = 8;

    std::ofstream file(path);
    file << fmt::format("constexpr int64_t {}[] = {{", name);
    for (size_t index = 0; index < entries.size(); ++index)
        file << fmt::format("{}0x{:X},", index % kEntriesPerLine == 0 ? "\n    " : " ", entries[index]);
    file << "\n};\n";
    // A stream keeps its failure state, so one check after closing covers the opening, each write
    // and the final flush.
    file.close();
    if (!file)
        throw std::runtime_error("Cannot write " + path);
}

}  // namespace

std::span<const int64_t, Fix64::LUT_SIZE> Fix64::SinLut() {
    // Built on the first call and kept until the program ends, so the returned span stays valid.
    static const Table s_SinLut(CLibrary::Sin);
    return s_SinLut.entries;
}

std::span<const int64_t, Fix64::LUT_SIZE> Fix64::TanLut() {
    static const Table s_TanLut(CLibrary::Tan);
    return s_TanLut.entries;
}

void Fix64::GenerateSinLut(const std::string& path) { WriteSource(path, "kSinLut", SinLut()); }

void Fix64::GenerateTanLut(const std::string& path) { WriteSource(path, "kTanLut", TanLut()); }

}  // namespace Zorlo
