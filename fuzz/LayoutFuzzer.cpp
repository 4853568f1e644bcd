// Links: zorlo_simulation
//
// Reads the input as a stage layout, asks it what a battle would, and writes it back.
#include "QuietLogs.h"
#include "Require.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/layout/MapDataMgr.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"

namespace Zorlo {
namespace {

// Gives false only for the two exception types that count as a refusal; anything else thrown
// escapes and ends the run as a failure.
bool TryRead(MapDataMgr& maps, ByteSpan file) {
    // Needed before each read, as one input goes through the same manager up to three times.
    maps.DoBegin();
    try {
        maps.ReadMap("fuzz", file, false);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
}

// The answers are dropped: the calls only have to get through whatever scopes the input declared.
void Query(const MapData& layout) {
    const XVector3 position = layout.m_gridOrigin;
    for (const LBattleSide side : {LBattleSide::ASide, LBattleSide::BSide}) {
        layout.GetMapScopeDataByPos(MapScopeData::TYPE_BIRTH, side, position);
        layout.GetMapScopeDataByGroup(MapScopeData::TYPE_TARGET, side, 0, 1, position.ToEngineVector3());
        layout.LimitPositionInBirthScope(side, position);
    }
}

void Fuzz(ByteSpan file) {
    const auto root = std::make_shared<RootHolder>(1);
    MapDataMgr& maps = root->LogicHolder().MapDataMgr();
    if (!TryRead(maps, file))
        return;
    Query(maps.GetCurMapData());
    const Bytes written = maps.GetCurMapData().ToBytes();
    // The second writing is compared with the first, not with the input, so an input may differ
    // from its written form. The read must come first, since it replaces the current map.
    Require(TryRead(maps, written) && maps.GetCurMapData().ToBytes() == written,
            "what was written reads back the same");
    // The remainder is less than the full size, so the cut drops at least one byte: a 250-byte
    // input and 100 written bytes keep 50. A remainder of 0 tests an empty file.
    Require(!TryRead(maps, ByteSpan(written).first(file.size() % written.size())), "a cut file is refused");
}

}  // namespace
}  // namespace Zorlo

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    using namespace Zorlo;
    QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Zorlo::Fuzz({data, size});
    return 0;
}
