// Links: zorlo_simulation
//
// Takes the input as a start file's text, and gives it to the server build on the packed sample, as
// zorlo-battle would: the text read, the record checked, and its battle played for at most kFramesPlayed
// logic frames, with its digests taken. The record's own SyncMode chooses the road: a fresh logic-only
// battle, or with ServerBattle a replay of the inputs recorded in its BattleMsg. A text or a record that is
// refused is an answer; a crash, a sanitizer's report, or a run over the time or the memory that
// StartRecordsFuzzer.options allows is a finding.
//
// Most mutations keep the text a record, so that most inputs reach a battle: one value of the record is
// changed, or a member or a list's element dropped or repeated, and a recorded input's bytes are mutated
// within their Base64. The rest are libFuzzer's own, on the bytes of the text.
#include <nlohmann/json.hpp>

#include <array>
#include <climits>
#include <cstring>
#include <random>

#include "QuietLogs.h"
#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/parts/BattleHooks.h"
#include "battle/flow/records/CPushBeginWar.h"
#include "battle/flow/server/RecordJson.h"
#include "battle/flow/server/ServerBuild.h"
#include "battle/flow/server/StartFiles.h"
#include "engine/base/JsonText.h"
#include "engine/platform/Device.h"
#include "framework/core/utils/Compression.h"
#include "net/proto/Battle.pb.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace Zorlo {
namespace {

using Json = nlohmann::ordered_json;
using Random = std::minstd_rand;

/// Enough for the fight to begin, in frame 10, and for its skills, deaths and recorded inputs to come.
constexpr int32_t kFramesPlayed = 300;

/// Ends a battle that is still fighting once it has run kFramesPlayed frames, as a surrender would.
void CutShort(RootHolder& root) {
    if (root.NowBigFrame() >= kFramesPlayed && root.location() == PlayerState::Battling)
        root.LogicHolder().BattleServerMgr().GMBattleQuickEnd(ZProto::Draw);
}

/// Values at the edges of the fields' types and meanings.
constexpr std::array<int64_t, 12> kEdges{0,         1,         -1,        2,          100,       INT32_MAX,
                                         INT32_MIN, INT16_MAX, INT16_MIN, UINT32_MAX, INT64_MAX, INT64_MIN};

size_t Below(Random& random, size_t count) {
    return std::uniform_int_distribution<size_t>(0, count - 1)(random);
}

/// Every value within the record, the record itself first.
void Gather(Json& node, std::vector<Json*>& nodes) {
    nodes.push_back(&node);
    if (node.is_structured()) {
        for (Json& inner : node)
            Gather(inner, nodes);
    }
}

/// Byte mutations of the text, within the room that libFuzzer gives.
std::string MutatedBytes(std::string text) {
    const size_t size = text.size();
    text.resize(size * 2 + 8);
    text.resize(LLVMFuzzerMutate(reinterpret_cast<uint8_t*>(text.data()), size, text.size()));
    return text;
}

void MutateNumber(Json& number, const std::vector<Json*>& nodes, Random& random) {
    // Unsigned, so that it wraps.
    const auto value = number.get<uint64_t>();
    switch (Below(random, 4)) {
        case 0: number = kEdges.at(Below(random, kEdges.size())); break;
        case 1: number = static_cast<int64_t>(value + Below(random, 33) - 16); break;
        case 2: number = static_cast<int64_t>(value * 2); break;
        default: {
            // Another of the record's numbers, such as an id that the tables hold.
            const Json& other = *nodes.at(Below(random, nodes.size()));
            number = other.is_number_integer() ? other : Json(static_cast<int64_t>(0 - value));
        }
    }
}

/// A recorded input's bytes are Base64 in the text.
void MutateText(Json& text) {
    std::string value = text.get<std::string>();
    try {
        text = XUtils::Encode(MutatedBytes(XUtils::Decode(value)));
    } catch (const std::exception&) {
        text = MutatedBytes(std::move(value));
    }
}

void MutateList(Json& list, Random& random) {
    if (list.empty())
        return;
    const size_t index = Below(random, list.size());
    if (random() % 2 == 0)
        return list.erase(index);
    const Json copy = list.at(index);
    list.insert(list.begin() + static_cast<ptrdiff_t>(index), copy);
}

void MutateObject(Json& object, Random& random) {
    if (!object.empty())
        object.erase(std::next(object.begin(), static_cast<ptrdiff_t>(Below(random, object.size()))).key());
}

/// False for a text that is no JSON.
bool MutateRecord(std::string_view text, std::string& mutated, Random& random) {
    Json record;
    try {
        record = JsonText::Parse(text);
    } catch (const JsonText::Error&) {
        return false;
    }
    std::vector<Json*> nodes;
    Gather(record, nodes);
    Json& node = *nodes.at(Below(random, nodes.size()));
    if (node.is_number_integer())
        MutateNumber(node, nodes, random);
    else if (node.is_string())
        MutateText(node);
    else if (node.is_array())
        MutateList(node, random);
    else if (node.is_object())
        MutateObject(node, random);
    else
        node = kEdges.at(Below(random, kEdges.size()));
    mutated = record.dump(-1, ' ', false, Json::error_handler_t::replace);
    return true;
}

}  // namespace
}  // namespace Zorlo

// The memory that the sanitizer keeps back from reuse, to catch a use after a free, counts toward the limit
// too; by default it would take the whole of it.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    using namespace Zorlo;
    ServerBuild::Boot(Engine::Device().packagedFolder);
    QuietLogs();
    BattleHooks::Current().AfterLogicFrame = [](RootHolder& root) { CutShort(root); };
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    using namespace Zorlo;
    Random random(seed);
    std::string mutated;
    constexpr unsigned kByteMutationsIn = 8;
    if (random() % kByteMutationsIn != 0 &&
        MutateRecord(std::string_view(reinterpret_cast<const char*>(data), size), mutated, random) &&
        mutated.size() <= maxSize) {
        std::memcpy(data, mutated.data(), mutated.size());
        return mutated.size();
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Zorlo;
    try {
        const auto text = JsonText::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
        // As the line that zorlo-battle would print.
        ServerBuild::LineOf(ServerBuild::RunBattle(StartRecordFromJson(text), true));
    } catch (const JsonText::Error&) {
    } catch (const RecordJsonError&) {
    } catch (const ServerBuild::BattleRefusedError&) {
    }
    return 0;
}
