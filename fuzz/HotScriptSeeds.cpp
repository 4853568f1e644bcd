// Links: zorlo_hotfix zorlo_app
//
// Writes the hot-update layer's first inputs: for each bound class, found in a domain's tables as the fuzz
// target finds them, calls of each of its members on the latest value made (an object of the class, where
// one of its functions or a component of a new scene object gives one); and battles whose frames send the
// automatic mode's switch and a skill, change the sent message and send it again, and fight another battle.
#include <fmt/core.h>

#include <filesystem>

#include "HotScript.h"
#include "engine/base/Files.h"
#include "hotfix/HotfixImpl_Interpreter.h"
#include "net/proto/Battle.pb.h"

namespace Zorlo {
namespace {

namespace fs = std::filesystem;
using namespace HotScript;

constexpr size_t kMembersPerSeed = 16;
constexpr uint8_t kDisturbances = 12;
/// As many as the fuzz target runs of one input.
constexpr size_t kOperationsPerSeed = 48;
constexpr uint8_t kSet = 1;
constexpr auto kFit = static_cast<uint8_t>(Special::Fit);
constexpr int64_t kSkill1 = 1001;

size_t IndexOf(const std::vector<BoundClass>& classes, std::string_view name) {
    for (size_t i = 0; i < classes.size(); ++i) {
        if (classes[i].name == name)
            return i;
    }
    throw std::runtime_error(fmt::format("no class {} is bound", name));
}

size_t MemberOf(const BoundClass& bound, std::string_view name) {
    for (size_t i = 0; i < bound.members.size(); ++i) {
        if (bound.members[i].name == name)
            return i;
    }
    throw std::runtime_error(fmt::format("{} has no member {}", bound.name, name));
}

bool MakesOne(std::string_view name) {
    for (const std::string_view maker : {"New", "Instance", "Create", "Get", "Current", "Find"}) {
        if (name.starts_with(maker))
            return true;
    }
    return false;
}

/// Calls the member with an object that has it and two small numbers.
void Use(Writer& out, size_t classIndex, size_t memberIndex, const Member& member) {
    out.Do(Op::Call).Word(static_cast<uint16_t>(classIndex)).Byte(static_cast<uint8_t>(memberIndex));
    switch (member.kind) {
        case Member::Kind::Function: out.Byte(3).Byte(kFit).Byte(kOne).Byte(kTwo); break;
        case Member::Kind::Getter: out.Byte(kFit); break;
        case Member::Kind::Setter: out.Byte(kFit).Byte(kOne); break;
    }
}

/// Each seed takes as many classes as its operations allow, in order; a class with more members than that
/// takes several.
void WriteClassSeeds(const std::vector<BoundClass>& classes, const fs::path& out) {
    const size_t sceneObject = IndexOf(classes, "SceneObject");
    const size_t newObject = MemberOf(classes[sceneObject], "New");
    const size_t addComponent = MemberOf(classes[sceneObject], "AddComponent");
    Writer seed;
    size_t operations = 0;
    size_t written = 0;
    const auto flush = [&] {
        if (operations == 0)
            return;
        Files::Replace(out / fmt::format("classes-{:03}", written++), ByteSpan(seed.Bytes()));
        seed = Writer();
        operations = 0;
    };
    for (size_t c = 0; c < classes.size(); ++c) {
        const BoundClass& bound = classes[c];
        std::vector<size_t> makers;
        for (size_t m = 0; m < bound.members.size(); ++m) {
            if (bound.members[m].kind == Member::Kind::Function && MakesOne(bound.members[m].name))
                makers.push_back(m);
        }
        for (size_t first = 0; first < bound.members.size(); first += kMembersPerSeed) {
            const size_t last = std::min(bound.members.size(), first + kMembersPerSeed);
            const size_t needed = 4 + makers.size() + (last - first);
            if (operations + needed > kOperationsPerSeed)
                flush();
            // A scene object, and on it a component of the class, if it is one.
            seed.Do(Op::Call).Word(static_cast<uint16_t>(sceneObject)).Byte(static_cast<uint8_t>(newObject));
            seed.Byte(1).Byte(kName);
            seed.Do(Op::Call)
                .Word(static_cast<uint16_t>(sceneObject))
                .Byte(static_cast<uint8_t>(addComponent));
            seed.Byte(2)
                .Byte(kLatest)
                .Byte(static_cast<uint8_t>(Special::ClassTable))
                .Word(static_cast<uint16_t>(c));
            for (const size_t m : makers)
                seed.Do(Op::Call).Word(static_cast<uint16_t>(c)).Byte(static_cast<uint8_t>(m)).Byte(0);
            for (size_t m = first; m < last; ++m)
                Use(seed, c, m, bound.members[m]);
            seed.Do(Op::Destroy).Byte(kLatest + 1).Do(Op::Frames).Byte(2);
            operations += needed;
        }
    }
    flush();
}

/// Interpreted classes on each base that an adaptor lets them extend, one for each way their hooks behave,
/// with the base's members called on an instance.
void WriteAdaptorSeeds(const std::vector<BoundClass>& classes, const fs::path& out) {
    for (const std::string_view base :
         {"CmdModule2Hot", "IParser", "IEvent", "ILogout", "IMessage", "NotiferMgr", "SceneBase", "UIWidget",
          "WindowBase", "WindowView", "ScriptComponent", "ITask", "IEnumerator"}) {
        const auto found = std::ranges::find(classes, base, &BoundClass::name);
        if (found == classes.end())
            continue;
        const auto c = static_cast<size_t>(found - classes.begin());
        for (uint8_t how = 0; how < 5; ++how) {
            Writer seed;
            seed.Do(Op::Define).Word(static_cast<uint16_t>(c)).Byte(how).Byte(kOne);
            for (size_t m = 0; m < found->members.size() && m < kMembersPerSeed; ++m) {
                Use(seed, c, m, found->members[m]);
                seed.Do(Op::Frames).Byte(1);
            }
            Files::Replace(out / fmt::format("adaptor-{}-{}", base, how), ByteSpan(seed.Bytes()));
        }
    }
}

/// Callbacks that yield, called by native code, and earlier operations run again inside coroutines.
void WriteCoroutineSeed(const std::vector<BoundClass>& classes, const fs::path& out) {
    const auto call = [&](Writer& seed, std::string_view cls, std::string_view member,
                          std::vector<uint8_t> args) {
        const size_t c = IndexOf(classes, cls);
        seed.Do(Op::Call)
            .Word(static_cast<uint16_t>(c))
            .Byte(static_cast<uint8_t>(MemberOf(classes[c], member)));
        seed.Byte(static_cast<uint8_t>(args.size()));
        for (const uint8_t arg : args)
            seed.Byte(arg);
    };
    const auto yield = static_cast<uint8_t>(Special::Yield);
    Writer seed;
    call(seed, "XInterface", "TimerMgr", {});
    call(seed, "XTimerMgr", "AddTimer", {kLatest, 3, yield, kOne, 2});
    call(seed, "CmdFace", "RegisterEvent", {kHundred, yield});
    call(seed, "CmdFace", "DispathchEvent", {kHundred, kName});
    seed.Do(Op::Coroutine).Byte(0).Do(Op::Frames).Byte(2).Do(Op::Coroutine).Byte(2);
    Files::Replace(out / "coroutines", ByteSpan(seed.Bytes()));
}

size_t MessageIndex(std::string_view name) {
    const auto types = MessageTypes();
    for (size_t i = 0; i < types.size(); ++i) {
        if (types[i]->full_name() == name)
            return i;
    }
    throw std::runtime_error(fmt::format("no message type {}", name));
}

/// Sets a field of the latest value, by its place in the declaration, to a kept value.
void SetField(Writer& out, uint8_t field, uint8_t value) {
    out.Do(Op::OnMessage).Byte(kLatest).Byte(kSet).Byte(field).Byte(value).Byte(0);
}

void WriteBattleSeeds(const fs::path& out) {
    for (int variant = 0; variant < 3; ++variant) {
        Writer seed;
        // A skill of the first unit at the second, made before the battle and sent in it.
        seed.Do(Op::NewMessage).Word(static_cast<uint16_t>(MessageIndex("ZProto.PvpSendSkillBoth")));
        seed.Do(Op::Number);
        for (int i = 0; i < 8; ++i)
            seed.Byte(static_cast<uint8_t>((kSkill1 * 2) >> (8 * i)));
        seed.Do(Op::OnMessage).Byte(kLatest + 1).Byte(kSet).Byte(4).Byte(kLatest).Byte(0);
        seed.Do(Op::OnMessage).Byte(kLatest + 1).Byte(kSet).Byte(3).Byte(kOne).Byte(0);
        seed.Do(Op::OnMessage).Byte(kLatest + 1).Byte(kSet).Byte(5).Byte(kTwo).Byte(0);
        // Side A's automatic mode, which then sends skills of its own.
        seed.Do(Op::NewMessage).Word(static_cast<uint16_t>(MessageIndex("ZProto.PvpClientChangeAiSkill")));
        SetField(seed, 3, kOne);
        SetField(seed, 4, kOne);
        seed.Do(Op::Battle).Word(static_cast<uint16_t>(variant + 1));
        seed.Byte(0).Byte(static_cast<uint8_t>(variant)).Byte(10).Byte(0).Byte(3).Byte(10);
        const std::vector<std::vector<uint8_t>> ticks = {
            {1, kLatest, 1},                                                      // the switch
            {8, static_cast<uint8_t>(Op::OnMessage), kLatest, kSet, 4, kTwo, 0},  // now side B's
            {0, kLatest, 1},                                                      // sent again
            {1, kLatest + 2, 1},                                                  // the skill
            {9, 2, 1, 3},  // the first hero's first skill at the second
            {9, 3, 0, 2},
            {5},  // the recorded inputs, kept
            variant == 2 ? std::vector<uint8_t>{6}
                         : std::vector<uint8_t>{4, kHundred},  // another battle, or a speed
            {3, kOne, kHundred, kNil, kNil, kNil, kNil},       // a chief's skill
        };
        seed.Byte(static_cast<uint8_t>(ticks.size() - 1));
        for (const auto& tick : ticks) {
            for (const uint8_t b : tick)
                seed.Byte(b);
        }
        seed.Do(Op::Frames).Byte(3);
        Files::Replace(out / fmt::format("battle-{}", variant), ByteSpan(seed.Bytes()));
    }
    // Battles that the layer disturbs from its frames: started again, paused, left, sped up, switched to the
    // automatic mode without an input, or handed messages as if from the network.
    for (uint8_t how = 0; how < kDisturbances; ++how) {
        Writer seed;
        seed.Do(Op::Battle).Word(7).Byte(0).Byte(0).Byte(10).Byte(0).Byte(3).Byte(10);
        seed.Byte(4)
            .Byte(9)
            .Byte(2)
            .Byte(1)
            .Byte(3)
            .Byte(5)
            .Byte(6)
            .Byte(7)
            .Byte(0)
            .Byte(how)
            .Byte(9)
            .Byte(3)
            .Byte(0)
            .Byte(2);
        seed.Do(Op::Frames).Byte(3);
        Files::Replace(out / fmt::format("battle-disturbed-{}", how), ByteSpan(seed.Bytes()));
    }
}

}  // namespace
}  // namespace Zorlo

int main(int argc, char** argv) {
    if (argc != 3) {
        fmt::print(stderr, "usage: HotScriptSeeds SAMPLE OUT\n");
        return 2;
    }
    using namespace Zorlo;
    HotfixImpl_Interpreter impl;
    if (!impl.LoadAssembly(AsBytes(std::string_view("-- no layer"))))
        return 1;
    const std::vector<HotScript::BoundClass> classes = HotScript::Catalogue(impl.Domain()->State());
    WriteClassSeeds(classes, argv[2]);
    WriteAdaptorSeeds(classes, argv[2]);
    WriteCoroutineSeed(classes, argv[2]);
    WriteBattleSeeds(argv[2]);
}
