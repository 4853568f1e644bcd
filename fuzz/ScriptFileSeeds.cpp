// Links: zorlo_simulation
//
// Writes script files to start from: the sample's scripts, and for each built-in one that calls it with
// arguments that suit its row of the table.
#include <fmt/format.h>

#include <filesystem>
#include <set>

#include "battle/flow/LInterface.h"
#include "engine/base/Files.h"
#include "script/builtins/BuiltinTable.h"
#include "script/builtins/LScriptHandlerMgr.h"
#include "script/source/ScriptSource.h"
#include "script/tree/ScriptFile.h"

namespace Zorlo {
namespace {

namespace fs = std::filesystem;

/// Makes the call, "%", at the top of a tag, inside a loop, inside a condition, and as its last words.
constexpr std::string_view kCaller = R"({
    "init": {
        "1": {"type": "vardef", "var_key": "table",
              "var_value": {"type": "function", "func_name": "tab_create", "func_args": [1, "self", "a text"]}},
        "2": {"type": "vardef", "var_key": "point",
              "var_value": {"type": "function", "func_name": "CreatePosition", "func_args": [100, 0, 200]}},
        "3": {"type": "vardef", "var_key": "scope",
              "var_value": {"type": "function", "func_name": "CreateScope", "func_args": [3, "point", 50]}},
        "4": {"type": "function", "func_name": "wait", "func_args": [600]}},
    "plain": {"1": %, "2": {"type": "function", "func_name": "wait", "func_args": [100]}},
    "loop": {"1": {"type": "for", "for_item": "item", "for_list": "table", "1": %}},
    "branch": {
        "tag_param": ["number", "other"],
        "1": {"type": "condition",
              "condition": {"type": "cond_combine", "in_logic": "||",
                  "1": {"type": "cond_item", "left_param": %, "compare": "==", "right_param": "null"},
                  "2": {"type": "cond_item", "left_param": "number", "compare": ">", "right_param": 2}},
              "true_statement": [{"type": "function", "func_owner": "other", "func_name": "wait", "func_args": [1]}]}},
    "destroy": {"1": %}})";

// The script that a "scriptName" argument names. It does nothing but wait, and WriteBuiltinSeeds
// puts it beside the caller in each file.
constexpr std::string_view kChild =
    R"({"init": {"1": {"type": "function", "func_name": "wait", "func_args": [300]}}})";

// Picks a text that names something real: an event, the "child" script, or else the caller's own
// "plain" tag.
std::string_view TextFor(std::string_view paramName) {
    if (paramName == "eventName")
        return "EVENT_UNIT_DEAD";
    return paramName == "scriptName" ? "child" : "plain";
}

// Gives a variable that is set when the call runs: "table" and "scope" are defined in the caller's
// "init". The prefix test takes in every XTable type, whatever its arguments; LFightScope must
// match in full.
std::string_view VariableFor(std::string_view type) {
    if (type.starts_with("XTable"))
        return "table";
    return type == "LFightScope" ? "scope" : "self";
}

// Returns the argument as JSON source. A text keeps a second pair of quotes inside the JSON
// string, so scriptName becomes "\"child\"", while vectors and references are bare variable names
// such as "point". Kinds not listed become the number 1, or 200 for timeoutMS.
std::string ArgumentFor(const BuiltinParam& param) {
    using enum BuiltinParam::Kind;
    switch (param.kind) {
        case Bool: return R"("true")";
        case Text: return fmt::format(R"("\"{}\"")", TextFor(param.name));
        case Vector: return R"("point")";
        case Reference: return fmt::format(R"("{}")", VariableFor(param.type));
        default: return param.name == "timeoutMS" ? "200" : "1";
    }
}

// Builds the call from the row's parameters in their order, leaving out Rest, then puts it in
// place of each "%" of the template. A row with a scriptName text and a number gets the func_args
// ["\"child\"", 1].
std::string CallerOf(const BuiltinRow& row) {
    std::vector<std::string> arguments;
    for (const BuiltinParam& param : row.params) {
        if (param.kind != BuiltinParam::Kind::Rest)
            arguments.push_back(ArgumentFor(param));
    }
    const std::string call = fmt::format(R"({{"type": "function", "func_name": "{}", "func_args": [{}]}})",
                                         row.name, fmt::join(arguments, ", "));
    std::string source;
    // Replaced by hand because the template is full of single braces, which fmt would take for
    // fields. The inserted call is not scanned again.
    for (const char c : kCaller)
        source += c == '%' ? call : std::string(1, c);
    return source;
}

// Numbers scripts from 1 in the order they are added: in a built-in's seed the caller is 1 and the
// child 2.
void Add(ScriptFile::Scripts& scripts, const std::string& name, std::string_view source, OnSlip onSlip) {
    scripts.Add(name, ScriptSource::Decode(scripts.Count() + 1, name, source, onSlip));
}

void WriteBuiltinSeeds(const fs::path& out) {
    for (const BuiltinRow& row : BuiltinTable()) {
        ScriptFile::Scripts scripts;
        // OnSlip::Fail, unlike the sample below: these sources are made from the table itself, so
        // a slip here is an error in the templates or the table.
        Add(scripts, "caller", CallerOf(row), OnSlip::Fail);
        Add(scripts, "child", kChild, OnSlip::Fail);
        Files::Replace(out / row.name, ScriptFile::Write(scripts));
    }
}

// The hot-update layer's built-ins are not registered here, so calls of them are let pass.
void WriteSampleSeed(const fs::path& folder, const fs::path& out) {
    ScriptFile::Scripts scripts;
    // The set sorts the paths, because directory iteration has no fixed order; the scripts'
    // numbers then do not depend on the file system.
    for (const fs::path& file : std::set<fs::path>(fs::recursive_directory_iterator(folder), {})) {
        if (file.extension() == ".json")
            Add(scripts, file.stem(), AsText(Files::Read(file)), OnSlip::GoOn);
    }
    Files::Replace(out / "sample", ScriptFile::Write(scripts));
}

}  // namespace
}  // namespace Zorlo

int main(int argc, char** argv) {
    if (argc != 3) {
        fmt::print(stderr, "usage: ScriptFileSeeds SAMPLE OUT\n");
        return 2;
    }
    // Must come before both writers, since decoding a script looks at which built-ins are
    // registered.
    Zorlo::LInterface::ScriptHandlerMgr().Init();
    Zorlo::WriteBuiltinSeeds(argv[2]);
    Zorlo::WriteSampleSeed(std::filesystem::path(argv[1]) / "scripts", argv[2]);
}
