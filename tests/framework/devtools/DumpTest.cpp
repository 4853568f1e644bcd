/*
 * Checks the two ways of turning an object graph into text: a readable dump, and a list of digests
 * that shows which field differs between two states. Engine objects take part through VisitFields,
 * protobuf messages through their descriptor. Links that form a ring stand in for graphs with
 * cycles, which both ways must finish.
 */
#include <gmock/gmock.h>

#include "config/proto/Armies.pb.h"
#include "engine/base/Object.h"
#include "engine/resources/FieldVisitor.h"
#include "framework/devtools/Dumper.h"
#include "framework/devtools/ObjMd5.h"

namespace Zorlo::DevTools {
namespace {

using testing::HasSubstr;
using testing::Not;

/// A link of a chain that may close on itself.
struct Link final : Engine::Object {
    // The order of these calls is the order of the fields in the dump and of the lines in the
    // digest, so the expected texts below depend on it.
    void VisitFields(Engine::FieldVisitor& visit) override {
        visit("value", value);
        visit("next", next);
        visit("marks", marks);
    }

    int32_t value = 0;
    Handle<Link> next;
    std::vector<int32_t> marks;
};

/// Two links that point at each other.
Link& Ring(int32_t first, int32_t second) {
    // Both links must exist before either can point at the other.
    Link& a = Engine::Object::Create<Link>();
    Link& b = Engine::Object::Create<Link>();
    a.value = first;
    b.value = second;
    a.next = b;
    b.next = a;
    return a;
}

TEST(DumpTest, ADumpOfACycleEndsWhereItComesBack) {
    Link& ring = Ring(1, 2);
    const std::string link = "<" + DumpTypeName(ring) + ">";
    EXPECT_EQ(
        Dumper::DumpAsString(&ring, "ring:"),
        "ring:" + link + "{value=1, next=" + link + "{value=2, next=" + link + "{cycle}marks=[]}marks=[]}");
    EXPECT_EQ(Dumper::DumpAsString(nullptr, "x"), "xnull,");

    const std::vector<DumpNode> numbers = {{.kind = DumpNode::Kind::Plain, .text = "1"},
                                           {.kind = DumpNode::Kind::Plain, .text = "2"}};
    EXPECT_EQ(Dumper::DumpAsString(numbers, "x"), "x[1, 2, ]");
}

TEST(DumpTest, AMessageIsDumpedByItsDescriptor) {
    Config::CfgArmy army;
    army.set_armyid(3);
    army.add_armydistribution()->set_divisor(5);
    const std::string text = Dumper::DumpAsString(army);
    // MaxColumn was never set and still appears, with its default of 0.
    EXPECT_THAT(text, testing::StartsWith("<Zorlo.Config.CfgArmy>{ArmyId=3, MaxColumn=0, "));
    EXPECT_THAT(text,
                HasSubstr("ArmyDistribution=[{ArmyId=0, Level=0, MinLimit=0, MaxLimit=0, Divisor=5, }]"));
}

TEST(DumpTest, TheDigestOfAnEmptyTextIsItsBytesInDecimal) {
    // The bytes are written without padding or separators, 7 as one digit and 212 as three, so the
    // length of a digest varies.
    EXPECT_EQ(ObjMd5::GetMD5ByString(""), "2122914021714301784233128915223624866126");
}

TEST(DumpTest, EachFieldHasALineWithTheDigestOfWhatItHolds) {
    Link& link = Engine::Object::Create<Link>();
    link.value = 7;
    link.marks = {1, 2};
    const std::string type = DumpTypeName(link);
    const auto line = [&type](const std::string& field, const std::string& fieldType,
                              const std::string& held) {
        return type + "." + field + " " + fieldType + " " + ObjMd5::GetMD5ByString(held) + "\n";
    };
    // The digest covers the text of a value, not its memory. For marks that text has the element
    // count 2 ahead of the elements 1 and 2.
    const std::string lines = line("value", "int", "7") +
                              line("next", Engine::ObjectType::Of<Link>().Name(), "null") +
                              line("marks", "list", "list:212");
    // The digest in the heading is taken over all the field lines together, so a change in any
    // line changes it too.
    EXPECT_EQ(ObjMd5().Calcuate(&link),
              "计算MD5 \n" + type + " " + ObjMd5::GetMD5ByString(lines) + "\n" + lines);
    EXPECT_EQ(ObjMd5().Calcuate(nullptr), ObjMd5::GetMD5ByString("null"));
}

TEST(DumpTest, EqualStatesDigestAlikeAndAChangeShowsInItsField) {
    ObjMd5 md5;
    Link& ring = Ring(1, 2);
    const std::string digest = md5.Calcuate(&ring);
    // The same ObjMd5 is used again for a separate ring, so neither earlier calls nor object
    // addresses may enter the digest.
    EXPECT_EQ(md5.Calcuate(&Ring(1, 2)), digest);

    Link& changed = Ring(1, 3);
    const std::string other = md5.Calcuate(&changed);
    EXPECT_NE(other, digest);
    // Only the field that leads to the change differs.
    EXPECT_THAT(other, HasSubstr(DumpTypeName(ring) + ".value int " + ObjMd5::GetMD5ByString("1")));
    EXPECT_THAT(other, Not(HasSubstr("pass")));

    const std::string passed = md5.Calcuate(&ring, {Engine::ObjectType::Of<Link>()});
    EXPECT_THAT(passed, HasSubstr(".next " + Engine::ObjectType::Of<Link>().Name() + " pass\n"));
    // The second link holds 3 instead of 2, but its type is passed over, so the texts agree. The
    // root has that type as well and is still digested.
    EXPECT_EQ(md5.Calcuate(&Ring(1, 3), {Engine::ObjectType::Of<Link>()}), passed);

    Config::CfgArmy army;
    army.set_armyid(3);
    Config::CfgArmy same = army;
    EXPECT_EQ(md5.Calcuate(army), md5.Calcuate(same));
    same.add_armydistribution();
    // Even an element with nothing but defaults changes the digest.
    EXPECT_NE(md5.Calcuate(army), md5.Calcuate(same));
}

}  // namespace
}  // namespace Zorlo::DevTools
