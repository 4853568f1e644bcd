#include "battle/flow/server/StartFiles.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "battle/flow/records/CBattleResultProto.h"
#include "battle/flow/server/RecordJson.h"
#include "battle/flow/server/ServerBuild.h"
#include "engine/base/Errors.h"
#include "engine/base/Files.h"
#include "engine/base/JsonText.h"

namespace Zorlo::ServerBuild {

namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void Fail(const std::string& file, std::string_view fault) {
    throw std::runtime_error(file + ": " + std::string(fault));
}

/// The most of a reading fault that its line shows. A fault may quote a key or a number of the file, as long
/// as the file, so a longer one keeps its two ends, where the place and the reason are, and leaves out its
/// middle.
constexpr size_t kMaxFaultLength = 160;

/// Reads no more of the file than a text may hold, so that a device or an endless file is refused too.
Bytes ReadText(const std::string& file) {
    Bytes text;
    Files::ReadInPieces(file, [&](ByteSpan piece) {
        if (text.size() + piece.size() > JsonText::kMaxSize)
            throw JsonText::Error("the text is too large");
        text.insert(text.end(), piece.begin(), piece.end());
    });
    return text;
}

/// Counts a text's values without building them, and stops at the first beyond the limit. The parse that
/// builds them follows only when they are few enough that they, and the record made of them, take no more
/// memory than a battle does.
class ValueCounter final : public nlohmann::json_sax<Json> {
public:
    bool null() override { return Count(); }
    bool boolean(bool /*value*/) override { return Count(); }
    bool number_integer(number_integer_t /*value*/) override { return Count(); }
    bool number_unsigned(number_unsigned_t /*value*/) override { return Count(); }
    bool number_float(number_float_t /*value*/, const string_t& /*text*/) override { return Count(); }
    bool string(string_t& /*value*/) override { return Count(); }
    bool binary(binary_t& /*value*/) override { return Count(); }
    bool start_object(size_t /*elements*/) override { return Count(); }
    bool key(string_t& /*value*/) override { return true; }
    bool end_object() override { return true; }
    bool start_array(size_t /*elements*/) override { return Count(); }
    bool end_array() override { return true; }
    // The parse that follows names the fault.
    bool parse_error(size_t /*position*/, const std::string& /*token*/,
                     const nlohmann::detail::exception& /*error*/) override {
        return false;
    }

    bool IsOverLimit() const { return m_values > kMaxStartValues; }

private:
    bool Count() { return ++m_values <= kMaxStartValues; }

    size_t m_values = 0;
};

Json ParseRecord(const Bytes& text) {
    const std::string_view view = AsText(text);
    JsonText::CheckLimits(view);
    ValueCounter counter;
    Json::sax_parse(view, &counter);
    if (counter.IsOverLimit())
        throw JsonText::Error(fmt::format("the record holds more than {} values", kMaxStartValues));
    return JsonText::Parse<Json>(view);
}

Json ReadStartFile(const std::string& file) {
    try {
        Json record = ParseRecord(ReadText(file));
        StartRecordFromJson(record);  // Refuses a malformed record before any battle runs.
        return record;
    } catch (const std::system_error& error) {
        Fail(file, error.code().message());
    } catch (const JsonText::Error& error) {
        Fail(file, OneLine(error.what(), kMaxFaultLength));
    } catch (const RecordJsonError& error) {
        Fail(file, OneLine(error.what(), kMaxFaultLength));
    }
}

}  // namespace

std::shared_ptr<CPushBeginWar> ReadStartRecord(const std::string& file) {
    return StartRecordFromJson(ReadStartFile(file));
}

std::string LineOf(const BattleOutcome& outcome) {
    Json digests = Json::array();
    for (const BattleDigest& digest : outcome.digests)
        digests.push_back(Json{{"frame", digest.frame}, {"md5", digest.md5}});
    std::string line = "{\"result\":";
    line += outcome.result ? ResultRecordToJson(*outcome.result) : Json().dump();
    line += ",\"digests\":" + digests.dump() + ",\"errors\":" + Json(outcome.errors).dump();
    if (outcome.end)
        line += ",\"end\":" + Json(*outcome.end).dump();
    line += '}';
    return line;
}

void RunStartFiles(const StartFileOptions& options, std::ostream& out) {
    // A file is refused before any battle runs. A plain file is read again for its own battles, so that no
    // more than one is held at a time however many there are; what gives its text only once, a pipe, is kept.
    std::vector<std::optional<Json>> kept;
    for (const std::string& file : options.files) {
        Json text = ReadStartFile(file);
        std::error_code error;
        kept.push_back(std::filesystem::is_regular_file(file, error) ? std::nullopt
                                                                     : std::optional(std::move(text)));
    }

    for (size_t index = 0; index < options.files.size(); ++index) {
        const std::string& file = options.files[index];
        const Json text = kept[index] ? *std::exchange(kept[index], std::nullopt) : ReadStartFile(file);
        for (int32_t round = 0; round < options.repeat; ++round) {
            // Each battle gets a record of its own, since a battle fills in what its record leaves open.
            const std::shared_ptr<CPushBeginWar> record = StartRecordFromJson(text);
            if (options.seed)
                record->RandSeed = *options.seed;
            try {
                out << LineOf(RunBattle(record, options.takeDigests)) << std::endl;
            } catch (const BattleRefusedError& error) {
                Fail(file, error.what());
            }
        }
    }
}

}  // namespace Zorlo::ServerBuild
