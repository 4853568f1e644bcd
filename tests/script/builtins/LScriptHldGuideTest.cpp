#include "script/builtins/BuiltinCases.h"
#include "script/builtins/LScriptHldGuideHooks.h"

namespace Zorlo::Testing {
namespace {

using LScriptHldGuide::GuideHooks;

class LScriptHldGuideTest : public BuiltinTest {
protected:
    LScriptHldGuideTest() {
        Define("keep", [this](const BuiltinCall& call) { m_kept = LRObj::ParseFrom(call.args[0]); });
    }

    LRObj Evaluate(const Json& call) {
        PlayInit({Call("keep", {call})});
        return std::exchange(m_kept, {});
    }

private:
    LRObj m_kept;
};

TEST_F(LScriptHldGuideTest, NoPositionHasAPlaceOnTheScreen) {
    for (const Json& position : {Call("CreatePosition", {0, 0, 0}), Call("CreatePosition", {-300, 20, 9000})})
        EXPECT_EQ(Evaluate(Call("WorldToScreenPoint", {position})).GetVector3(), XVector3(0, 0, 0));
}

TEST_F(LScriptHldGuideTest, TheGuideDisplayJudgesWhetherAnObjectIsActive) {
    EXPECT_FALSE(Evaluate(Call("IsSceneObjectActive", {Text("Canvas/Battle/Skill1")})).GetBool());

    std::vector<std::string> asked;
    GuideHooks::Current().IsSceneObjectActive = [&](std::string_view path) {
        asked.emplace_back(path);
        return path == "Canvas/Battle/Skill1";
    };
    EXPECT_TRUE(Evaluate(Call("IsSceneObjectActive", {Text("Canvas/Battle/Skill1")})).GetBool());
    EXPECT_FALSE(Evaluate(Call("IsSceneObjectActive", {Text("Canvas/Battle")})).GetBool());
    EXPECT_FALSE(Evaluate(Call("IsSceneObjectActive", {5})).GetBool());
    ExpectErrors({"LRV is not XDString type"});
    EXPECT_EQ(asked, (std::vector<std::string>{"Canvas/Battle/Skill1", "Canvas/Battle", ""}));
}

TEST_F(LScriptHldGuideTest, AMissingArgumentEndsTheTag) {
    ExpectFailures({
        {Call("WorldToScreenPoint"), {"$ERR：WorldToScreenPoint "}},
        {Call("IsSceneObjectActive"), {"$ERR：IsSceneObjectActive "}},
    });
}

}  // namespace
}  // namespace Zorlo::Testing
