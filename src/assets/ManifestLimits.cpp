#include "assets/ManifestLimits.h"

#include <stdexcept>
#include <string>

#include "framework/core/proto/WireReader.h"

namespace Zorlo::ManifestLimits {

namespace {

// The field numbers of the manifest's schema that hold rows and list entries.
constexpr uint32_t kBundleTable = 3;
constexpr uint32_t kDataFileTable = 4;
constexpr uint32_t kDepends = 7;
constexpr uint32_t kAssets = 8;

[[noreturn]] void Refuse(const std::string& what, int64_t most) {
    throw std::length_error("The manifest holds more than " + std::to_string(most) + " " + what + ".");
}

}  // namespace

void Check(ByteSpan encoded) {
    if (encoded.size() > kMaxBytes)
        Refuse("bytes", static_cast<int64_t>(kMaxBytes));
    int64_t rows = 0;
    int64_t entries = 0;
    // Walked as the parser reads, groups and all, so that nothing it takes as a row goes uncounted; the
    // count stops where the bytes stop being a message.
    WireReader manifest(encoded);
    WireField field;
    while (manifest.Next(field)) {
        if (field.Number() != kBundleTable && field.Number() != kDataFileTable)
            continue;
        if (++rows > kMaxRows)
            Refuse("rows", kMaxRows);
        if (field.Number() != kBundleTable || field.Type() != WireType::LengthDelimited)
            continue;
        WireReader row(field.value);
        WireField member;
        while (row.Next(member)) {
            if ((member.Number() == kDepends || member.Number() == kAssets) && ++entries > kMaxListEntries)
                Refuse("entries in its bundles' lists", kMaxListEntries);
        }
    }
}

}  // namespace Zorlo::ManifestLimits
