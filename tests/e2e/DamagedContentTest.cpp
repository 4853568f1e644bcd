// Each packaged file in turn is deleted, cut to half or has bytes flipped in its middle, and the real client
// runs headless over the copy as far as that file is read: its start-up, the world map or a battle.
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "engine/platform/Device.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace Zorlo::Testing {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

enum class Damage { Deleted, CutToHalf, Flipped };
/// How far a run goes: `Startup` stops at the login, the others go on to what they name; the Chinese ones
/// run with a Chinese system language.
enum class Road { Startup, ChineseStartup, Map, Battle, ChineseBattle };

bool IsBattle(Road road) { return road == Road::Battle || road == Road::ChineseBattle; }

constexpr Damage kAll[] = {Damage::Deleted, Damage::CutToHalf, Damage::Flipped};

struct PackagedFile {
    std::string name;
    Road road;
    /// What the road does not notice: a file that it never reads, the middle of a bundle that holds what it
    /// does not load, or a tile set cut between two entries, which its format cannot tell from a short one.
    std::vector<Damage> unnoticed = {};
    /// What a line says of flipped bytes, when the file's name is not in it: the picture that they spoil.
    std::string flippedSays = "";
    /// Where a text file's flipped bytes begin: at the first such word from its middle on, since bytes
    /// flipped in a comment or a string would change nothing that the client reads. Empty: at its middle.
    std::string flippedFrom = "";
};

// The files that no headless road reads (the chat's, the sounds by id, the cushion's, the packer's receipt)
// are damaged all the same: the client must not mind them.
const PackagedFile kFiles[] = {
    {".packed", Road::Startup, {kAll[0], kAll[1], kAll[2]}},
    {"battle_field.asset", Road::Battle, {}, "grass.png: CRC error"},
    {"battle_fx.asset", Road::Battle},
    {"battle_hud.asset", Road::Battle},
    {"battle_props.asset", Road::Battle, {kAll[0], kAll[1], kAll[2]}},
    {"battle_sounds.asset", Road::Battle, {Damage::Flipped}},
    {"battle_units.asset", Road::Battle, {Damage::Flipped}},
    {"cn_database.bytes", Road::ChineseStartup},
    {"en_database.bytes", Road::Startup},
    {"heraldry_spriteatlas.asset", Road::Startup, {Damage::Flipped}},
    {"jsonbin.bytes", Road::Startup},
    {"local_versions.bytes", Road::Startup},
    {"login.scene", Road::Startup},
    {"newmapcell.bytes", Road::Map},
    {"plains.bytes", Road::Battle},
    {"plains.scene", Road::Battle},
    {"resources.asset", Road::Startup, {kAll[0], kAll[1], kAll[2]}},
    {"sensitiveWords.bytes", Road::Startup, {kAll[0], kAll[1], kAll[2]}},
    {"shaders.asset", Road::Startup},
    {"sounds.asset", Road::Startup, {kAll[0], kAll[1], kAll[2]}},
    {"tileset200x100.bytes", Road::Map},
    {"tileset600x400.bytes", Road::Map, {Damage::CutToHalf}},
    {"uisystem_common.asset", Road::Startup, {}, "uisystem/common/ui.png: "},
    {"uisystem_emoji.asset", Road::Startup, {kAll[0], kAll[1], kAll[2]}},
    {"uisystem_font.asset", Road::Startup},
    {"uisystem_international_cn.asset", Road::ChineseBattle},
    {"uisystem_international_en.asset", Road::Battle},
    {"uisystem_login.asset", Road::Startup, {}, "background.png: CRC error"},
    {"uisystem_windows.asset", Road::Startup, {Damage::Flipped}},
    {"world.scene", Road::Map},
    {"worldmap.asset", Road::Map},
    {"zhotfix.bytes", Road::Startup, {}, "", "function"},
    {"zorlo_pbdata.bytes", Road::Startup},
};
void Spoil(const fs::path& path, Damage damage, const std::string& flippedFrom) {
    if (damage == Damage::Deleted) {
        fs::remove(path);
        return;
    }
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    if (damage == Damage::CutToHalf) {
        bytes.resize(bytes.size() / 2);
    } else {
        const size_t middle = bytes.size() / 2;
        size_t from = middle - std::min<size_t>(middle, 8);
        if (!flippedFrom.empty()) {
            from = bytes.find(flippedFrom, middle);
            ASSERT_NE(from, std::string::npos) << path << " has no " << flippedFrom << " after its middle";
        }
        for (size_t at = from; at < std::min(bytes.size(), from + 16); ++at)
            bytes[at] = static_cast<char>(~bytes[at]);
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

struct Case {
    const PackagedFile* file;
    Damage damage;
};

ProgramResult RunDamaged(const Case& test) {
    const TempFolder home;
    const std::string content = home / "content";
    fs::copy(Engine::DeviceFacts().packagedFolder, content);
    Spoil(fs::path(content) / test.file->name, test.damage, test.file->flippedFrom);

    std::vector<std::string> arguments{"--headless", "--mute", "--home", home.Path(), "--content", content};
    const bool isChinese = test.file->road == Road::ChineseStartup || test.file->road == Road::ChineseBattle;
    const std::vector<std::string> environment{isChinese ? "LC_ALL=zh_CN.UTF-8" : "LC_ALL=en_US.UTF-8"};
    switch (test.file->road) {
        case Road::ChineseStartup:
        case Road::Startup: arguments.insert(arguments.end(), {"--frames", "120"}); break;
        case Road::Map: arguments.insert(arguments.end(), {"--map", "--frames", "300"}); break;
        // Ten frames a second step the battle a logic frame at a time; it ends well within the frames.
        case Road::ChineseBattle:
        case Road::Battle:
            arguments.insert(arguments.end(),
                             {"--battle", Engine::DeviceFacts().dataFolder + "/battles/skirmish.json",
                              "--frame-rate", "10", "--frames", "3000"});
            break;
    }
    return RunProgram("zorlo", arguments, environment);
}

TEST(DamagedContent, TheClientSaysWhatIsWrongAndFailsOnlyWhatCannotStart) {
    std::vector<Case> cases;
    for (const PackagedFile& file : kFiles)
        for (const Damage damage : kAll)
            cases.push_back({&file, damage});
    ASSERT_EQ(std::ranges::distance(fs::directory_iterator(Engine::DeviceFacts().packagedFolder)),
              std::size(kFiles))
        << "a packaged file is missing from the table";

    // A few runs at a time keep the whole table within a minute.
    constexpr size_t kAtOnce = 4;
    std::vector<ProgramResult> results;
    for (size_t first = 0; first < cases.size(); first += kAtOnce) {
        std::vector<std::future<ProgramResult>> running;
        for (size_t index = first; index < std::min(cases.size(), first + kAtOnce); ++index)
            running.push_back(std::async(std::launch::async, RunDamaged, cases[index]));
        for (std::future<ProgramResult>& run : running)
            results.push_back(run.get());
    }

    for (size_t index = 0; index < cases.size(); ++index) {
        const Case& test = cases[index];
        const ProgramResult& result = results[index];
        constexpr const char* kDamages[] = {"deleted", "cut to half", "flipped"};
        SCOPED_TRACE(test.file->name + " " + kDamages[static_cast<int>(test.damage)] + "\n" + result.errors);
        EXPECT_LT(result.exitCode, 2) << "ended by a signal or a fault";
        EXPECT_THAT(result.errors, testing::Not(HasSubstr("Sanitizer")));
        EXPECT_THAT(result.errors, testing::Not(HasSubstr("runtime error:")));

        // A run that got where it went says so and exits 0; any other exits 1.
        const bool hasGotThere = IsBattle(test.file->road)
                                     ? result.output.starts_with("{\"result\":")
                                     : result.output.ends_with("start-up state: PrepareLogin\n");
        EXPECT_EQ(result.exitCode, hasGotThere ? 0 : 1) << result.output;

        if (std::ranges::find(test.file->unnoticed, test.damage) == test.file->unnoticed.end()) {
            const bool isNamed = test.damage != Damage::Flipped || test.file->flippedSays.empty();
            EXPECT_THAT(result.errors, HasSubstr(isNamed ? test.file->name : test.file->flippedSays));
        }
    }
}

}  // namespace
}  // namespace Zorlo::Testing
