// Links: zorlo_simulation
//
// Writes recorded inputs to start from: a cast, a switch of the automatic skills, and each relayed command.
#include <fmt/core.h>

#include "battle/flow/keys/GlobalKeyGen.h"
#include "engine/base/Files.h"
#include "framework/core/buffers/ByteArray.h"

namespace Zorlo {
namespace {

// As the target numbers them.
constexpr uint8_t kCast = 16;
constexpr uint8_t kCommand = 18;
constexpr uint8_t kSwitch = 20;

constexpr int32_t kHeroA =
    static_cast<int32_t>(LKeyGenType::GEN_KEY_TYPE_HERO) * GlobalKeyGen::kKeysPerKind + 1;
constexpr int32_t kHeroB = kHeroA + 1;

/// Side A's input of frame 12.
void WriteSeed(const std::string& path, uint8_t id, std::vector<int32_t> fields) {
    fields.insert(fields.begin(), {12, 1, 1});
    ByteArray seed;
    seed.Write(id);
    seed.Write(static_cast<uint8_t>(fields.size() * sizeof(int32_t)));
    seed.Write(std::span<const int32_t>(fields));
    Files::Replace(path, seed.ToBytes());
}

}  // namespace
}  // namespace Zorlo

int main(int argc, char** argv) {
    using namespace Zorlo;
    if (argc != 3) {
        fmt::print(stderr, "usage: BattleInputsSeeds SAMPLE OUT\n");
        return 2;
    }
    const std::string out = argv[2];
    for (const int32_t target : {kHeroB, 0, -1})
        WriteSeed(fmt::format("{}/cast{}", out, target), kCast, {kHeroA, 1001, target, 100, 0, 200});
    WriteSeed(out + "/switch", kSwitch, {1, 1});
    for (int32_t command = 11; command <= 15; ++command)
        WriteSeed(fmt::format("{}/command{}", out, command), kCommand, {command, 2, 4, 4, 0});
}
