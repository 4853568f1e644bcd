// Flow-graph documents of small scripts written for each rule, and of every sample script. The documents
// are read back as JSON; places are worked out by hand from the layouts.
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine/base/Files.h"
#include "engine/platform/Device.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "script/builtins/BuiltinBinding.h"
#include "script/builtins/LScriptHldGuide.h"
#include "script/export/graph/LGenGraph.h"
#include "script/source/ScriptSource.h"
#include "script/tree/ScriptFile.h"
#include "support/Fixtures.h"
#include "support/ScriptFixture.h"

namespace Zorlo::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using Document = nlohmann::json;

// Each test builds a small script from tags, has its flow graph written as text, parses that as
// JSON and follows the links from node to node by their ids. EngineTest has to stay the first
// base: bases are built in the order listed, and ScriptTools is handed the m_log that comes from
// it.
class FlowGraphDocumentTest : public EngineTest, protected ScriptTools {
protected:
    FlowGraphDocumentTest() : ScriptTools(m_log) {}

    // Returns the raw text for tests that check line ends, escapes or digits, which are lost once
    // the text is parsed. Of is for those that need only the structure.
    static std::string TextOf(const std::vector<TagSource>& tags) {
        const auto script = ScriptSource::Decode(1, "test", Tags(tags), OnSlip::Fail);
        return GenFlowGraphDocument(*script);
    }
    static Document Of(const std::vector<TagSource>& tags) { return Document::parse(TextOf(tags)); }

    // `ref` is an object with a "$ref" that names the "$id" of a node. The result points into
    // `doc`, so the document must outlive it. An id that is not found throws, so a broken link
    // ends the test instead of yielding an empty node.
    static const Document& Node(const Document& doc, const Document& ref) {
        for (const Document& node : doc["nodes"]) {
            if (node["$id"] == ref["$ref"])
                return node;
        }
        throw std::out_of_range("no node " + ref.dump());
    }
    /// The connections into that port of that node, or out of it.
    static std::vector<Document> Into(const Document& doc, const Document& node, std::string_view port) {
        std::vector<Document> found;
        for (const Document& link : doc["connections"]) {
            if (link["_targetNode"]["$ref"] == node["$id"] && link["_targetPortName"] == port)
                found.push_back(link);
        }
        return found;
    }
    static std::vector<Document> OutOf(const Document& doc, const Document& node, std::string_view port) {
        std::vector<Document> found;
        for (const Document& link : doc["connections"]) {
            if (link["_sourceNode"]["$ref"] == node["$id"] && link["_sourcePortName"] == port)
                found.push_back(link);
        }
        return found;
    }
    // Matches by prefix because some type names go on with their type arguments in angle brackets,
    // as "Zorlo.Flow.CastTo<" does. The nodes are copies, so a test keeps one by value: a
    // reference into the returned temporary list would dangle.
    static std::vector<Document> OfType(const Document& doc, std::string_view prefix) {
        std::vector<Document> found;
        for (const Document& node : doc["nodes"]) {
            if (node["$type"].get<std::string>().starts_with(prefix))
                found.push_back(node);
        }
        return found;
    }
    static std::string Type(const Document& node) { return node["$type"]; }
    /// What feeds that port, past a cast that the link was given.
    static const Document& Feeder(const Document& doc, const Document& node, std::string_view port) {
        // Looks at the first link into the port only. When a cast stands there, the search goes on
        // from the cast's own "source" port until it meets a node of another type.
        const Document& source = Node(doc, Into(doc, node, port).at(0)["_sourceNode"]);
        return Type(source).starts_with("Zorlo.Flow.CastTo<") ? Feeder(doc, source, "source") : source;
    }
};

TEST_F(FlowGraphDocumentTest, TheVariablesStandInAChainedColumnAndEachTagOnACanvasToItsRight) {
    const std::string text = TextOf({{"init", {}}, {"main", {Call("wait", {5})}}});
    ASSERT_TRUE(text.starts_with("\r\n{\r\n"));
    EXPECT_EQ(text.find("\n", 0), 1u);
    // Each line feed must follow a carriage return. Reading the byte before it is in range because
    // the check above has made sure that the text starts with a carriage return.
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        ASSERT_EQ(text[at - 1], '\r') << "at byte " << at;
    const Document doc = Document::parse(text);
    EXPECT_EQ(doc["version"], 2.8);
    EXPECT_EQ(doc["translation"], (Document{{"x", -4964}, {"y", -4976}}));

    // The tag without statements has an entry that no link touches: no canvas, no node.
    const Document& groups = doc["canvasGroups"];
    // One canvas is for the variables and one for "main"; "init" is empty and gets none.
    ASSERT_THAT(groups, SizeIs(2));
    EXPECT_EQ(groups[0]["name"], "LOCAL_VAR_TAG");
    EXPECT_EQ(groups[1]["name"], "main");
    EXPECT_THAT(OfType(doc, "Zorlo.Flow.TagEntry"), SizeIs(1));

    // Four skill times, each set from the text "0", one after the other, in one column of 8 nodes.
    const std::vector<Document> setters = OfType(doc, "Zorlo.Flow.SetVariable");
    ASSERT_THAT(setters, SizeIs(4));
    // Four setters and their four constants make 8 nodes: 50 above, 8 * 80 for the nodes, 7 * 50
    // between them and 20 below are 1060, and 5031 + 1060 = 6091.
    EXPECT_EQ(groups[0]["rect"], (Document{{"xMin", 5362}, {"yMin", 5031}, {"xMax", 5602}, {"yMax", 6091}}));
    EXPECT_EQ(setters[0]["targetVariable"]["_name"], "__skill_pre_time");
    EXPECT_EQ(setters[3]["targetVariable"]["_name"], "__skill_mov_time");
    // The first setter heads the column, at (20, 50) from the corner of its canvas. Its ports have
    // places of their own, 5 to the right and 36 and 54 down from the node.
    EXPECT_EQ(setters[0]["_position"], (Document{{"x", 5382}, {"y", 5081}}));
    EXPECT_EQ(setters[0]["flowIn"]["pos"], (Document{{"x", 5387}, {"y", 5117}}));
    EXPECT_EQ(setters[0]["v"]["pos"], (Document{{"x", 5387}, {"y", 5135}}));
    for (size_t i = 0; i < setters.size(); ++i) {
        const std::vector<Document> value = Into(doc, setters[i], "Value");
        ASSERT_THAT(value, SizeIs(1));
        EXPECT_EQ(Node(doc, value[0]["_sourceNode"])["value"]["_value"], "0");
        // A setter in the middle has three links: its value, the flow in and the flow out. The
        // first has no flow in and the last no flow out, which leaves two.
        EXPECT_EQ(setters[i]["v"]["connections"], i == 0 || i == 3 ? 2 : 3);
        if (i > 0) {
            EXPECT_EQ(Into(doc, setters[i], "In")[0]["_sourceNode"]["$ref"], setters[i - 1]["$id"]);
        }
    }

    // From 100 right of the column: the entry, the call 300 right and 130 lower, its argument left of it.
    EXPECT_EQ(groups[1]["rect"], (Document{{"xMin", 5722}, {"yMin", 5081}, {"xMax", 6542}, {"yMax", 5441}}));
    const Document entry = OfType(doc, "Zorlo.Flow.TagEntry")[0];
    EXPECT_EQ(entry["_position"], (Document{{"x", 6022}, {"y", 5131}}));
    const Document& call = Node(doc, OutOf(doc, entry, "Out")[0]["_targetNode"]);
    EXPECT_EQ(Type(call), "ZGen.FlowNodes.wait_Node");
    EXPECT_EQ(call["_position"], (Document{{"x", 6322}, {"y", 5261}}));
    const Document& five = Node(doc, Into(doc, call, "timeoutMS")[0]["_sourceNode"]);
    EXPECT_EQ(five["value"]["_value"], 5);
    // The argument stands 300 left of the call and in its first row, so it is right below the
    // entry, which has the same x.
    EXPECT_EQ(five["_position"], (Document{{"x", 6022}, {"y", 5261}}));
}

TEST_F(FlowGraphDocumentTest, ANegatedTestComparesWithFalseAndADeclarationWithoutAValueMakesNoStep) {
    const Document doc = Of(
        {{"main",
          {Set("n", 1), Set("m", Json()), If(Combine("", {Is("n", ">", 2)}, "!"), {Call("wait", {"n"})})}}});
    const Document branch = OfType(doc, "Zorlo.Flow.SwitchBool").at(0);
    const Document& negation = Node(doc, Into(doc, branch, "Condition").at(0)["_sourceNode"]);
    // The negation is drawn as a comparison for equality: A takes the result of n > 2 and B the
    // constant false, so the outcome is true just when n > 2 is not.
    EXPECT_EQ(Type(negation), "Zorlo.Flow.SimplexNodeWrapper<Zorlo.Flow.AnyEqual>");
    EXPECT_EQ(Type(Node(doc, Into(doc, negation, "A").at(0)["_sourceNode"])),
              "Zorlo.Flow.SimplexNodeWrapper<Zorlo.Flow.FloatGreaterThan>");
    EXPECT_EQ(Node(doc, Into(doc, negation, "B").at(0)["_sourceNode"])["value"]["_value"], false);

    // The setter of n flows straight into the branch. The call reads n from the first setter of n there is,
    // the one among the script's variables.
    const std::vector<Document> in = Into(doc, branch, "In");
    // A single link into the branch, coming from the setter of n, shows that the declaration of m
    // left neither a step nor a gap in the flow.
    ASSERT_THAT(in, SizeIs(1));
    EXPECT_EQ(Node(doc, in[0]["_sourceNode"])["targetVariable"]["_name"], "n");
    const Document call = OfType(doc, "ZGen.FlowNodes.wait_Node").at(0);
    EXPECT_EQ(Into(doc, call, "In").at(0)["_sourcePortName"], "True");
    const Document& read = Node(doc, Into(doc, call, "timeoutMS").at(0)["_sourceNode"]);
    EXPECT_EQ(read["targetVariable"]["_name"], "n");
    const Document& variables = doc["canvasGroups"][0];
    EXPECT_EQ(variables["name"], "LOCAL_VAR_TAG");
    // Two setters of n exist, one on each canvas, and both carry the same name. Only membership in
    // the canvas of the variables tells which of them feeds the call.
    EXPECT_THAT(variables["nodes"], testing::Contains(Document{{"$ref", read["$id"]}}));
}

TEST_F(FlowGraphDocumentTest, ArgumentsOfAnotherTypeAreCastAndTheRestAreGathered) {
    const Document doc = Of({{"main",
                              {Call("wait", {Call("GetPosition")}), Call("wait", {2.5}),
                               Call("start_script", {Text("other"), 1, 7, Text("x")})}}});
    // A position for a number of milliseconds passes through a cast; a number for one goes straight in.
    const std::vector<Document> waits = OfType(doc, "ZGen.FlowNodes.wait_Node");
    // The nodes come in the order of the calls, so waits[0] is the one given a position and
    // waits[1] the one given 2.5.
    ASSERT_THAT(waits, SizeIs(2));
    const Document& cast = Node(doc, Into(doc, waits[0], "timeoutMS").at(0)["_sourceNode"]);
    EXPECT_TRUE(Type(cast).starts_with("Zorlo.Flow.CastTo<")) << Type(cast);
    EXPECT_EQ(Type(Node(doc, Into(doc, cast, "source").at(0)["_sourceNode"])),
              "ZGen.FlowNodes.GetPosition_Node");
    // The port is a 32-bit integer, yet the constant keeps its fraction: numbers are neither cast
    // nor rounded on the way into the document.
    EXPECT_EQ(Node(doc, Into(doc, waits[1], "timeoutMS").at(0)["_sourceNode"])["value"]["_value"], 2.5);

    // The rest are gathered into a list, which becomes a run of arguments through a cast.
    const Document start = OfType(doc, "ZGen.FlowNodes.start_script_Node").at(0);
    // The first two arguments go to parameters of their own. Only 7 and "x" are left for "args",
    // and they are numbered from 0 in the order of the call. Feeder steps over the cast between
    // the list and the call.
    const Document& list = Feeder(doc, start, "args");
    EXPECT_EQ(list["_portCount"], 2);
    EXPECT_EQ(Node(doc, Into(doc, list, "Element0").at(0)["_sourceNode"])["value"]["_value"], 7);
    EXPECT_EQ(Node(doc, Into(doc, list, "Element1").at(0)["_sourceNode"])["value"]["_value"], "x");
    EXPECT_THAT(Into(doc, start, "scriptType"), SizeIs(1));
}

TEST_F(FlowGraphDocumentTest, ATableParameterTakesOneArgumentAndTheNextParameterItsOwn) {
    const Document doc = Of({{"main",
                              {Set("foes", Call("tab_create", {1, 2})), Call("tab_get", {"foes", 1}),
                               Call("tab_add", {"foes", 3})}}});
    // A table parameter is not a run of arguments. If it gathered what follows, it would swallow
    // the 1 that belongs to "position", and in the same way the 3 for "item" below.
    const Document get = OfType(doc, "ZGen.FlowNodes.tab_get_Node").at(0);
    EXPECT_EQ(Feeder(doc, get, "tab")["targetVariable"]["_name"], "foes");
    EXPECT_EQ(Feeder(doc, get, "position")["value"]["_value"], 1);
    const Document add = OfType(doc, "ZGen.FlowNodes.tab_add_Node").at(0);
    EXPECT_EQ(Feeder(doc, add, "tab")["targetVariable"]["_name"], "foes");
    EXPECT_EQ(Feeder(doc, add, "item")["value"]["_value"], 3);
    // Only the run of arguments of tab_create is gathered.
    EXPECT_THAT(OfType(doc, "Zorlo.Flow.CreateCollection"), SizeIs(1));
}

TEST_F(FlowGraphDocumentTest, ACollectionFeedsAListParameterWithoutACast) {
    EXPECT_EQ(LGTypes::ListOf(LGTypes::Of(LCSType::IXData)), LGTypes::Of(LCSType::List_IXData));
    EXPECT_EQ(LGTypes::FullName(LGTypes::EnumerableOf(LGTypes::Of(LCSType::LFightObject))),
              "std::shared_ptr<XTable<LFightObject>>");
    EXPECT_EQ(LGTypes::FullName(LGTypes::EnumerableOf(LGTypes::Of(LCSType::Int))),
              "std::shared_ptr<XTable<int32_t>>");

    // The graph is built by hand here, without a script, so that the result of AddLink can be
    // looked at directly.
    LGenGraph graph("test");
    const std::string tag = "main";
    auto& list =
        graph.NewNode<LGN_Collection>(LGNType::Collection, false, LCSType::List_IXData, tag, nullptr);
    list.entityType = LGTypes::Of(LCSType::IXData);
    auto& get = graph.NewNode(LGNType::Function, true, LCSType::Object, tag, nullptr,
                              LGNodeValue::Of(std::string("tab_get")));
    const LGType table = get.GetInputValuePortType("tab");
    // The type is an optional that is empty for an unknown port, so it is checked before it goes
    // into the link.
    ASSERT_TRUE(table);
    const LGenLink link = graph.AddLink(list, "Collection", get, "tab", LGLinkAttr::Value, table);
    // A cast would have become the source of the link in place of the list, and would have added a
    // third node and a second link. The two counts below rule that out.
    EXPECT_EQ(link.SrcNode, &list);
    EXPECT_THAT(graph.links().Keys(), SizeIs(1));
    EXPECT_THAT(graph.nodes().Keys(), SizeIs(2));
}

TEST_F(FlowGraphDocumentTest, ALoopWalksItsListAndEveryEndOfItsLastBranchLoopsBack) {
    const Document doc =
        Of({{"main",
             {Set("list", Call("tab_create", {1, 2})),
              For("item", "list",
                  {If(Is("item", ">", 1), {Call("wait", {1})}, {Call("wait", {2}), Call("print")})})}}});
    const Document loop = OfType(doc, "Zorlo.Flow.ForEach").at(0);
    // The list comes straight from the setter of the variable, and the type of the link is already
    // the table type, so no cast stands between them.
    const Document arr = Into(doc, loop, "Arr").at(0);
    EXPECT_EQ(Node(doc, arr["_sourceNode"])["targetVariable"]["_name"], "list");
    EXPECT_EQ(arr["$type"], "Zorlo.Flow.BinderConnection<std::shared_ptr<XTable<IXData>>>");
    // The body starts with a setter of the loop variable, which takes its value from the loop's
    // "Current" port. The statements of the script come after it.
    const Document& item = Node(doc, OutOf(doc, loop, "Do").at(0)["_targetNode"]);
    EXPECT_EQ(item["targetVariable"]["_name"], "item");
    EXPECT_EQ(Into(doc, item, "Value").at(0)["_sourcePortName"], "Current");
    std::vector<std::string> backs;
    for (const Document& link : Into(doc, loop, "Loop"))
        backs.push_back(Type(Node(doc, link["_sourceNode"])));
    // The call in the first branch and the last call of the second each lead back. The call
    // wait(2) does not, because it goes on to print. The matcher is ordered, so the link from the
    // first branch must come first.
    EXPECT_THAT(backs, ElementsAre("ZGen.FlowNodes.wait_Node", "ZGen.FlowNodes.print_Node"));
}

TEST_F(FlowGraphDocumentTest, AScriptThatCannotBeDrawnFails) {
    // No statement sets "nowhere", so the loop has no setter to take its list from. The export
    // throws instead of leaving the port open.
    EXPECT_THROW(TextOf({{"main", {For("item", "nowhere", {Call("wait", {1})})}}}), GraphExportError);
}

TEST_F(FlowGraphDocumentTest, ATextIsWrittenEscapedAndANumberInPlainDecimal) {
    const std::string text = TextOf({{"main", {Call("SetUnitName", {Text("say \"hi\"\tnow")})}}});
    // The raw string holds backslashes as they stand in the file, so this checks the escaped
    // bytes. The parsed value below checks that they read back as the original text.
    EXPECT_THAT(text, HasSubstr(R"("_value": "say \"hi\"\tnow")"));
    const Document doc = Document::parse(text);
    const Document name = OfType(doc, "ZGen.FlowNodes.SetUnitName_Node").at(0);
    EXPECT_EQ(Node(doc, Into(doc, name, "name").at(0)["_sourceNode"])["value"]["_value"], "say \"hi\"\tnow");

    // The shortest digits that read back as the same number, without an exponent, and nothing after them.
    const std::pair<double, std::string_view> numbers[] = {
        {0.00001, "0.00001"},
        {1.5e-7, "0.00000015"},
        {-2.5e-6, "-0.0000025"},
        {0.1, "0.1"},
        {123456.789, "123456.789"},
        {1e20, "100000000000000000000"},
        {1e23, "100000000000000000000000"},
    };
    for (const auto& [number, plain] : numbers) {
        SCOPED_TRACE(plain);
        const std::string written = TextOf({{"main", {Call("wait", {number})}}});
        // The line end is part of the match: without it "0.1" would also be found in
        // "0.10000000000000001". For 1e23 the nearest double is slightly less than the power of
        // ten, so printing its exact value would fail here, while the shortest digits padded with
        // zeros pass.
        EXPECT_THAT(written, HasSubstr("\"_value\": " + std::string(plain) + "\r\n"));
        const Document waitDoc = Document::parse(written);
        const Document wait = OfType(waitDoc, "ZGen.FlowNodes.wait_Node").at(0);
        // Compares for exact equality, as the digits written have to give back the same double and
        // not merely one close to it.
        EXPECT_EQ(Feeder(waitDoc, wait, "timeoutMS")["value"]["_value"].get<double>(), number);
    }
}

TEST_F(FlowGraphDocumentTest, AVariableStartsFromItsTypesDefaultAndOnlyNonVoidSettersChain) {
    const Document doc = Of({{"main",
                              {Set("found", Call("tab_get", {Call("tab_create", {1}), 1})),
                               Set("nothing", Call("print")), Set("name", Text("a")), Set("n", 2)}}});
    std::map<std::string, Document> setters;
    // The script's variables are set first, so the first setter of each is the one of its initial value.
    for (const Document& setter : OfType(doc, "Zorlo.Flow.SetVariable<"))
        setters.emplace(setter["targetVariable"]["_name"], setter);
    // Reading a missing name with the map's operator[] would insert an empty document, and the
    // checks below would then run on that instead of a setter.
    ASSERT_TRUE(setters.contains("found") && setters.contains("nothing") && setters.contains("name"));

    // A script value starts as null, written as the document's null; a text has no default made without
    // arguments, so its constant has no value.
    const Document& found = Node(doc, Into(doc, setters["found"], "Value").at(0)["_sourceNode"]);
    // A key that is present with null and a key that is absent are different results in this test.
    // The presence is asserted first because reading a missing key from a const document is not
    // allowed.
    ASSERT_TRUE(found["value"].contains("_value"));
    EXPECT_TRUE(found["value"]["_value"].is_null());
    EXPECT_THAT(TextOf({{"main", {Set("found", Call("tab_get", {Call("tab_create", {1}), 1}))}}}),
                HasSubstr("\"_value\": null\r\n"));
    const Document& name = Node(doc, Into(doc, setters["name"], "Value").at(0)["_sourceNode"]);
    EXPECT_FALSE(name["value"].contains("_value"));

    // The setter of the variable that holds nothing stands apart; the one before it leads to the one after.
    EXPECT_THAT(Into(doc, setters["nothing"], "In"), IsEmpty());
    EXPECT_THAT(OutOf(doc, setters["nothing"], "Out"), IsEmpty());
    const std::vector<Document> afterFound = OutOf(doc, setters["found"], "Out");
    ASSERT_THAT(afterFound, SizeIs(1));
    // The column sets found, nothing, name and n in that order. With "nothing" left out of the
    // chain, the flow goes from "found" directly to "name".
    EXPECT_EQ(Node(doc, afterFound[0]["_targetNode"])["targetVariable"]["_name"], "name");
}

TEST_F(FlowGraphDocumentTest, TwoDocumentsShareNoNodeIdAndNoLinkId) {
    const auto script = ScriptSource::Decode(1, "test", Tags({{"main", {Call("wait", {1})}}}), OnSlip::Fail);
    LGenGraph first("test");
    first.GenGraphCode(LGenUtils::SortTags(*script));
    LGenGraph second("test");
    second.GenGraphCode(LGenUtils::SortTags(*script));
    // The largest and smallest of an empty range are undefined, so there must be links first. A
    // link needs nodes at its ends, and the second graph is made from the same script.
    ASSERT_FALSE(first.links().IsEmpty());
    // Stricter than having no id in common: each id of the second graph must be above those of the
    // first, so numbering has to go on from one graph to the next.
    EXPECT_LT(std::ranges::max(first.nodes().Keys()), std::ranges::min(second.nodes().Keys()));
    EXPECT_LT(std::ranges::max(first.links().Keys()), std::ranges::min(second.links().Keys()));
}

/// The value inputs of the node class that the exporter writes for a built-in, by name, with their types.
std::map<std::string, std::string> NodeClassInputs(const std::string& builtin) {
    std::map<std::string, std::string> ports;
    // An unknown built-in gives an empty map. The caller asks for the "Owner" port first, so such
    // a name is reported as the built-in it is.
    if (const auto worker = LGenUtils::GetFuncRealMethod(builtin)) {
        for (const LGenPort& port : LGenUtils::FlowNodeInputPorts(*worker))
            ports[port.name] = port.typeName;
    }
    return ports;
}

TEST_F(FlowGraphDocumentTest, EverySampleScriptHasADocumentWhoseLinksFitTheirNodes) {
    ByteArrayReadOnly file(
        Files::Read(Engine::DeviceFacts().packagedFolder + "/" + std::string(ScriptFile::kName)));
    const ScriptFile::Scripts scripts = ScriptFile::Read(file);
    // Without this check an empty file would skip the loop, and the failure would only show up in
    // the count at the end.
    ASSERT_FALSE(scripts.IsEmpty());
    // The tutorial scripts call the built-ins that the sample's hot-update layer adds.
    for (const BuiltinBinding& hot : HotBuiltinBindings())
        LScriptHldGuide::RegisterHot(hot.name);
    // The type of a call's node is this prefix, the name of the built-in and "_Node". Cutting off
    // the prefix and the last 5 characters gives the name: "ZGen.FlowNodes.wait_Node" has 24
    // characters, and 24 - 15 - 5 leaves the 4 of "wait".
    constexpr std::string_view kNodeClass = "ZGen.FlowNodes.";
    int checked = 0;
    for (const auto& [name, script] : scripts) {
        SCOPED_TRACE(name);
        std::string text;
        ASSERT_NO_THROW(text = GenFlowGraphDocument(*script));
        const Document doc = Document::parse(text);
        // The pointers lead into `doc`, which is const and lives as long as the map. emplace
        // reports false for an id seen before, so filling the map also checks that ids are unique
        // within a document.
        std::map<std::string, const Document*> nodes;
        for (const Document& node : doc["nodes"])
            EXPECT_TRUE(nodes.emplace(node["$id"], &node).second);
        for (const Document& group : doc["canvasGroups"]) {
            for (const Document& ref : group["nodes"])
                EXPECT_TRUE(nodes.contains(ref["$ref"])) << ref;
        }
        for (const Document& link : doc["connections"]) {
            // Both ends are asserted before the lookup below, where operator[] would add a null
            // pointer for an unknown id and the test would then read through it.
            ASSERT_TRUE(nodes.contains(link["_sourceNode"]["$ref"])) << link;
            ASSERT_TRUE(nodes.contains(link["_targetNode"]["$ref"])) << link;
            const std::string target = (*nodes[link["_targetNode"]["$ref"]])["$type"];
            // Links into other kinds of node and the flow into a call are left out, since neither
            // is a value input of a built-in.
            if (!target.starts_with(kNodeClass) || link["_targetPortName"] == "In")
                continue;
            // A value into a call: a port of the built-in's node class, carrying that port's type.
            const std::string builtin(
                target.substr(kNodeClass.size(), target.size() - kNodeClass.size() - 5));
            const auto ports = NodeClassInputs(builtin);
            ASSERT_THAT(ports, testing::Contains(testing::Key("Owner"))) << builtin;
            const auto port = ports.find(link["_targetPortName"]);
            ASSERT_NE(port, ports.end()) << link;
            // Compares the whole type name, so a value of another type that reached the port
            // without a cast shows up here.
            EXPECT_EQ(link["$type"], "Zorlo.Flow.BinderConnection<" + port->second + ">") << link;
            ++checked;
        }
    }
    // Guards against a loop that passes because it skipped nearly everything, for example if the
    // prefix of the node types changed.
    EXPECT_GT(checked, 100);
}

}  // namespace
}  // namespace Zorlo::Testing
