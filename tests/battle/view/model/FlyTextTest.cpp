/*
 * Plays popups of the battle's flying numbers and buff icons frame by frame and checks their text,
 * place, size and fading. Popup builds the tree of named nodes that FlyText works on and keeps
 * handles to its parts. A test then calls SetNum or SetEffect, which lays the popup out and
 * restarts its age, and steps frames to watch the animation. The times in the tests are chosen
 * just before or after a change of phase, so a different life or frame rate would move them all.
 */
#include <cmath>

#include "assets/AssetsFixture.h"
#include "battle/view/model/FlyText.h"
#include "engine/graphics/Renderers.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TextMesh.h"
#include "support/NearVectors.h"
#include "support/Tables.h"

namespace Zorlo::Testing {
namespace {

using Engine::SceneObject;
using Engine::SpriteRenderer;
using Engine::Vector3;

// These two repeat parameters 73 and 74 of the table below, whose numerators count
// ten-thousandths: 5000 is 0.5 and 3000 is 0.3.
constexpr float kInitPosY = 0.5f;
constexpr float kSameDiffY = 0.3f;
constexpr int32_t kBuffIcon = 21;

class FlyTextTest : public AssetsFixture {
protected:
    FlyTextTest() {
        Package("icons.asset", {{"atlas/buff.png", PngOf(4, 4)}});
        Start();
        LoadConfig(R"(
            CfgBattleSysParamsList { Id: 73 ValueFloat { Numerator: 5000 } }
            CfgBattleSysParamsList { Id: 74 ValueFloat { Numerator: 3000 } })");
        // The icon is found by the row's Name, which matches buff.png in the atlas. The Path leads
        // nowhere on purpose.
        LoadLanguage(R"(CfgResourceList { Id: 21 Path: "ignored" Name: "buff" })");
    }

    static SceneObject& Node(std::string name, SceneObject& parent) {
        SceneObject& node = SceneObject::Create(std::move(name));
        node.GetTransform().SetParent(parent.GetTransform());
        return node;
    }

    /// The popup template: a number with its critical mark and its dodge and block words, and a buff icon
    /// with its two marks.
    FlyText& Popup() {
        // FlyText is handed no pointers to its parts, so the node names and their nesting are all
        // it has to go by. The component is added last, when the tree is complete.
        SceneObject& popup = SceneObject::Create("popup");
        SceneObject& num = Node("Num", popup);
        m_text = Node("Text", num).AddComponent<Engine::TextMesh>();
        m_crit = Node("Crit", num).AddComponent<SpriteRenderer>();
        m_crit->sortingOrder = 4;
        m_dodge = Node("Dodge", num).AddComponent<SpriteRenderer>();
        m_block = Node("Block", num).AddComponent<SpriteRenderer>();
        SceneObject& affect = Node("Affect", popup);
        m_icon = affect.AddComponent<SpriteRenderer>();
        m_helpful = Node("zengyi", affect);
        m_harmful = Node("jianyi", affect);
        return popup.AddComponent<FlyText>();
    }

    // Asks for the sprite's own switch only. A mark can count as shown here while its parent Num
    // is off.
    static bool Shown(const Handle<SpriteRenderer>& sprite) { return sprite->Owner().IsActiveSelf(); }
    bool TextShown() const { return m_text->Owner().IsActiveSelf(); }

    /// Seconds of game time, by whole frames.
    static void Pass(float seconds) { StepFrames(static_cast<int>(std::lround(seconds * 60))); }

    // These point into the popup made last. Another call of Popup moves them on, so a test that
    // needs an older popup's parts has to copy the handles first.
    Handle<Engine::TextMesh> m_text;
    Handle<SpriteRenderer> m_crit;
    Handle<SpriteRenderer> m_dodge;
    Handle<SpriteRenderer> m_block;
    Handle<SpriteRenderer> m_icon;
    Handle<SceneObject> m_helpful;
    Handle<SceneObject> m_harmful;
};

// Each digit style is a range of the font's characters.
TEST_F(FlyTextTest, EachKindOfNumberHasItsTextAndWord) {
    struct Case {
        FlyTextType type;
        int32_t num;
        const char* text;
        bool textShown;
        FlyText::FlyAffect affect;
    };
    // A digit is added to the first character of its style: 0 is K for a critical hit, a for side
    // A, 0 for side B, A for a cure and k for a skill. So 507 on side A reads f, a, h. A cure gets
    // a plus in front, and side A's minus sign is written as ^.
    for (const Case c : {Case{FlyTextType::Crit, 1234, "LMNO", true, FlyText::FlyAffect::CritNum},
                         {FlyTextType::NorASide, 507, "fah", true, FlyText::FlyAffect::Num},
                         {FlyTextType::NorBSide, 507, "507", true, FlyText::FlyAffect::Num},
                         {FlyTextType::Cure, 90, "+JA", true, FlyText::FlyAffect::Cure},
                         {FlyTextType::Skill, 12, "lm", true, FlyText::FlyAffect::Skill},
                         {FlyTextType::NorASide, -5, "^f", true, FlyText::FlyAffect::Num},
                         {FlyTextType::Dodge, 0, "", false, FlyText::FlyAffect::Dodge},
                         {FlyTextType::Block, 0, "", false, FlyText::FlyAffect::Block}}) {
        SCOPED_TRACE(c.text);
        FlyText& popup = Popup();
        popup.SetNum(c.type, c.num, Vector3(0), 1, 1);
        EXPECT_EQ(m_text->text, c.text);
        EXPECT_EQ(TextShown(), c.textShown);
        EXPECT_EQ(popup.AffectType(), c.affect);
        EXPECT_EQ(Shown(m_crit), c.type == FlyTextType::Crit);
        EXPECT_EQ(Shown(m_dodge), c.type == FlyTextType::Dodge);
        EXPECT_EQ(Shown(m_block), c.type == FlyTextType::Block);
        EXPECT_FALSE(m_icon->Owner().IsActiveSelf());
        // One above the critical mark's order of 4, so the digits are drawn over the mark.
        EXPECT_EQ(m_text->sortingOrder, 5);
        popup.Owner().DestroyNow();
    }
}

TEST_F(FlyTextTest, NumbersLandAtRandomPointsJustBelowTheAnchor) {
    const Vector3 anchor{1, 2, 3};
    std::vector<Vector3> starts;
    for (int i = 0; i < 2; ++i) {
        FlyText& popup = Popup();
        popup.SetNum(FlyTextType::NorASide, 10, anchor, 1, 1);
        const Vector3 start = popup.GetTransform().Position();
        // The point lies up to 0.35 to either side of the anchor and up to 0.2 below it, while the
        // depth is kept. The upper ends are excluded, as usual for a random float range.
        EXPECT_GE(start.x, anchor.x - 0.35f);
        EXPECT_LT(start.x, anchor.x + 0.35f);
        EXPECT_GE(start.y, anchor.y - 0.2f);
        EXPECT_LT(start.y, anchor.y);
        EXPECT_EQ(start.z, anchor.z);
        EXPECT_EQ(popup.OrignPos(), start);
        starts.push_back(start);
    }
    EXPECT_NE(starts[0], starts[1]);
}

TEST_F(FlyTextTest, ANumberRisesAllItsLifeAndFadesInItsLastFifth) {
    FlyText& popup = Popup();
    popup.SetNum(FlyTextType::NorBSide, 7, Vector3(0), 0.6f, 1);
    const float startY = popup.GetTransform().Position().y;
    // Half a second at a speed of 0.6 per second gives a rise of 0.3.
    Pass(0.5f);
    EXPECT_NEAR(popup.GetTransform().Position().y, startY + 0.3f, 1e-4f);
    Pass(0.28f);
    // This is frame 47, or 0.78 s, just before the fade begins at 0.8 s of a life of 1 s.
    EXPECT_EQ(m_text->color.a, 1);
    Pass(0.2f);
    // By frame 59 the fade has run for about 0.18 s at 2 per second, which leaves about 0.63. The
    // tolerance covers one frame more or less.
    EXPECT_NEAR(m_text->color.a, 0.6f, 0.04f);
    EXPECT_EQ(m_crit->color, m_text->color);
}

TEST_F(FlyTextTest, ACriticalHitPulsesThenWaitsThenRisesAndFades) {
    FlyText& popup = Popup();
    popup.SetNum(FlyTextType::Crit, 1234, Vector3(0), 0.5f, 1);
    const Vector3 start = popup.GetTransform().Position();
    float largest = 0;
    // The largest scale is taken after each single frame, because the pulse has come back to 1 by
    // the end of the loop and its peak would be missed.
    for (int frame = 0; frame < 18; ++frame) {  // 0.3 s
        StepFrames(1);
        largest = std::max(largest, popup.GetTransform().LocalScale().x);
    }
    EXPECT_GT(largest, 1.7f);
    ExpectNear(popup.GetTransform().LocalScale(), Vector3(1));
    // The popup has now lived 41 frames and is still waiting: neither its place nor its alpha has
    // changed since the pulse ended.
    Pass(0.38f);  // 0.68 s
    ExpectNear(popup.GetTransform().Position(), start);
    EXPECT_EQ(m_text->color.a, 1);
    Pass(0.2f);
    EXPECT_GT(popup.GetTransform().Position().y, start.y);
    EXPECT_LT(m_text->color.a, 1);
    EXPECT_EQ(m_crit->color, m_text->color);
}

// A cure and a skill hit stand still for the first 12 % of their life, the cure pulsing up to 2.9 and
// back meanwhile, the skill hit not at all; then both rise and fade every frame.
TEST_F(FlyTextTest, CuresAndSkillHitsWaitOutTheirPulseTimeThenRiseAndFade) {
    for (const auto& [type, pulses] : {std::pair{FlyTextType::Cure, true}, {FlyTextType::Skill, false}}) {
        SCOPED_TRACE(static_cast<int>(type));
        FlyText& popup = Popup();
        popup.SetNum(type, 12, Vector3(0), 0.6f, 1);
        const Vector3 start = popup.GetTransform().Position();
        float largest = 0;
        const auto step = [&](int frames) {
            for (int frame = 0; frame < frames; ++frame) {
                StepFrames(1);
                largest = std::max(largest, popup.GetTransform().LocalScale().x);
            }
        };
        // Seven frames stay just under the 0.12 s at which the rise starts. An eighth would pass
        // it.
        step(7);  // 0.117 s
        ExpectNear(popup.GetTransform().Position(), start);
        EXPECT_EQ(m_text->color.a, 1);
        // To 0.3 s: the pulse is over after 0.24 s, and each of these 11 frames rises and fades.
        step(11);
        // The peak falls between two frames, so the bound is lower than the full 2.9.
        if (pulses)
            EXPECT_GT(largest, 2.5f);
        else
            EXPECT_FLOAT_EQ(largest, 1);
        ExpectNear(popup.GetTransform().LocalScale(), Vector3(1));
        // Eleven frames at 0.6 per second make a rise of 0.11, and at 2 per second they take about
        // 0.37 from the alpha.
        EXPECT_NEAR(popup.GetTransform().Position().y, start.y + 11 * 0.6f / 60, 1e-4f);
        EXPECT_NEAR(m_text->color.a, 1 - 11 * 2.0f / 60, 1e-4f);
    }
}

TEST_F(FlyTextTest, BuffIconsStackByTheirCountUnlessTheyAreOfNoKind) {
    const Vector3 anchor{0, 1, 0};
    for (const int32_t count : {1, 2, 3}) {
        FlyText& popup = Popup();
        popup.SetEffect(kBuffIcon, anchor, 1, count, FlyTextEffect::Helpful, nullptr);
        // For counts 1, 2 and 3 the icon stands at 1.8, 2.1 and 2.4. An icon of no kind stays at
        // 1.5 below, although its count is 3.
        EXPECT_NEAR(popup.GetTransform().Position().y, 1 + kInitPosY + count * kSameDiffY, 1e-5f);
    }
    FlyText& plain = Popup();
    plain.SetEffect(kBuffIcon, anchor, 1, 3, FlyTextEffect::None, nullptr);
    EXPECT_NEAR(plain.GetTransform().Position().y, 1 + kInitPosY, 1e-5f);
    EXPECT_EQ(plain.AffectType(), FlyText::FlyAffect::Affect);
    ASSERT_TRUE(m_icon->sprite);
    EXPECT_EQ(m_icon->sprite->rect.z, 4);
    EXPECT_FALSE(m_helpful->IsActiveSelf());
    EXPECT_FALSE(m_harmful->IsActiveSelf());
    // The text's parent is the Num node, so this one check covers the number and all its words.
    EXPECT_FALSE(m_text->Owner().GetTransform().Parent()->Owner().IsActiveSelf());
}

TEST_F(FlyTextTest, ABuffIconCallsBackFromTheEndOfItsLifeAndNeverRises) {
    FlyText& popup = Popup();
    int calls = 0;
    popup.SetEffect(kBuffIcon, Vector3(0), 0.5f, 1, FlyTextEffect::Unhelpful,
                    [&calls](FlyText&) { ++calls; });
    EXPECT_TRUE(m_harmful->IsActiveSelf());
    EXPECT_FALSE(m_helpful->IsActiveSelf());
    const Vector3 start = popup.GetTransform().Position();
    Pass(0.25f);
    EXPECT_GT(popup.GetTransform().LocalScale().x, 1.6f);
    // Frame 20, or 0.33 s of 0.5 s, is still fully opaque. Eight frames later, at 0.47 s, the icon
    // is fading but has not called back yet.
    Pass(0.08f);
    EXPECT_EQ(m_icon->color.a, 1);
    Pass(0.13f);
    EXPECT_EQ(calls, 0);
    EXPECT_LT(m_icon->color.a, 1);
    Pass(0.05f);
    EXPECT_GT(calls, 0);
    const int sofar = calls;
    StepFrames(2);
    // The callback comes again in every frame after the end until someone puts the popup away, so
    // it has to bear being called more than once.
    EXPECT_EQ(calls, sofar + 2);
    ExpectNear(popup.GetTransform().Position(), start);
    // Unlike a number, the icon does not shrink back to 1 but keeps its enlarged size to the end.
    ExpectNear(popup.GetTransform().LocalScale(), Vector3(1.7f));
}

TEST_F(FlyTextTest, AReusedPopupLaysItselfOutAfresh) {
    FlyText& popup = Popup();
    int calls = 0;
    popup.SetEffect(kBuffIcon, Vector3(0), 1, 1, FlyTextEffect::Helpful, [&calls](FlyText&) { ++calls; });
    // SetNum has to undo all that SetEffect left: the icon goes off, the Num node comes back on,
    // the age restarts at 0 and the buff's callback is dropped.
    popup.SetNum(FlyTextType::Dodge, 0, Vector3(0), 1, 1);
    EXPECT_FALSE(m_icon->Owner().IsActiveSelf());
    EXPECT_TRUE(m_text->Owner().GetTransform().Parent()->Owner().IsActiveSelf());
    EXPECT_TRUE(Shown(m_dodge));
    EXPECT_EQ(popup.Age(), 0);
    EXPECT_EQ(popup.ExistTime(), 1);
    // The number outlives its time without calling back the view of the buff it showed before.
    Pass(1.2f);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace Zorlo::Testing
