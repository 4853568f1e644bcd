/*
 * Lays out texts with emoji tags, steps frames, and checks the sprite graphics that result: their
 * quads, parents, textures and link back to the renderer. Asking a text for its quads converts its
 * tags and places the emoji, and the frames stepped afterwards bring the manager's renderer to
 * fill the graphics. Tests that use the per-text helpers need the manager in its
 * one-renderer-per-text mode, while others switch to the renderer shared by a canvas. The last
 * tests leave drawing aside and cover atlas loading, mesh merging, pools and byte formatting.
 */
#include <gmock/gmock.h>

#include "engine/platform/Clock.h"
#include "engine/resources/JsonReader.h"
#include "ui/emoji/EmojiFixture.h"
#include "ui/emoji/EmojiRenderGroup.h"
#include "ui/emoji/EmojiTools.h"
#include "ui/emoji/Pools.h"
#include "ui/emoji/SpriteGraphic.h"
#include "ui/emoji/UnitRender.h"

namespace Zorlo::Testing {
namespace {

using EmojiUI::InlineText;
using EmojiUI::SpriteGraphic;
using EmojiUI::UnitMeshInfo;
using testing::ElementsAre;

class EmojiRenderTest : public EmojiTest {
protected:
    // The cast is to a reference, so it throws std::bad_cast if the manager's current renderer is
    // of another type. DrawnVertices goes through here and has the same precondition.
    EmojiUI::UnitRender& Units() { return dynamic_cast<EmojiUI::UnitRender&>(*Manager().Render()); }

    /// The graphics of the text that draw something, and how many vertices each.
    std::vector<size_t> DrawnVertices(const InlineText& text) {
        std::vector<size_t> counts;
        // Empty handles and graphics without quads are skipped, so the result can be shorter than
        // GraphicsOf: a text that lost its emoji gives an empty list while it still holds one idle
        // graphic.
        for (const Handle<SpriteGraphic>& graphic : Units().GraphicsOf(text)) {
            if (graphic && !graphic->CurrentQuads().empty())
                counts.push_back(graphic->CurrentQuads().size());
        }
        return counts;
    }

    // The index counts the placed emoji in text order and is not checked, so it must be below the
    // size of PopEmojiData.
    static float FirstU(const InlineText& text, size_t emoji) {
        return text.PopEmojiData()[emoji]->uv()[0].x;
    }
};

TEST_F(EmojiRenderTest, EmojiOfOneAtlasShareAGraphicAndEmojiOfTwoAtlasesUseTwo) {
    MakeAtlas(2, "EmojiC", {{"EmojiC_00"}});
    Manager().PushRenderAtlas(*Manager().FindAtlas("EmojiC"));
    InlineText& same = Text("[1#EmojiB_01] and [1#EmojiB_00]");
    InlineText& mixed = Text("[1#EmojiB_01] and [2#EmojiC_00]");
    DrawAndStep(same);
    mixed.CurrentQuads();
    StepFrames();
    // Four vertices an emoji: two emoji of atlas 1 fill one graphic with 8, while one emoji from
    // each of two atlases gives two graphics of 4.
    EXPECT_THAT(DrawnVertices(same), ElementsAre(8));
    EXPECT_THAT(DrawnVertices(mixed), ElementsAre(4, 4));

    // The sprite is where the text put its quad, textured from its atlas.
    const Handle<SpriteGraphic> graphic = Units().GraphicsOf(same)[0];
    EXPECT_EQ(graphic->GetTransform().Parent(), Handle<Engine::Transform>(same.GetTransform()));
    // The graphic is a child of the text, so the emoji's position in the text's own space is used
    // as it is, with no offset.
    EXPECT_EQ(graphic->CurrentQuads()[0].position, Engine::Vector2(same.PopEmojiData()[0]->pos()[0]));
    EXPECT_EQ(graphic->QuadTexture(), Manager().FindAtlas(1)->texSource.Get());
    EXPECT_FALSE(graphic->raycastTarget);
}

TEST_F(EmojiRenderTest, ATextWhoseLastEmojiIsRemovedKeepsNoSprite) {
    InlineText& text = Text("[1#EmojiB_01]");
    DrawAndStep(text);
    EXPECT_THAT(DrawnVertices(text), ElementsAre(4));
    text.text = "plain";
    DrawAndStep(text);
    EXPECT_THAT(DrawnVertices(text), ElementsAre());
    // The graphic stays in the text's list but is detached, with neither renderer nor texture.
    // That is why the count is still 1 when the next emoji appears below.
    ASSERT_EQ(Units().GraphicsOf(text).size(), 1U);
    EXPECT_EQ(Units().GraphicsOf(text)[0]->Render(), nullptr);
    EXPECT_EQ(Units().GraphicsOf(text)[0]->QuadTexture(), nullptr);

    // Its graphic comes back for the next emoji.
    text.text = "[1#EmojiB_00]";
    DrawAndStep(text);
    EXPECT_THAT(DrawnVertices(text), ElementsAre(4));
    EXPECT_EQ(Units().GraphicsOf(text).size(), 1U);
}

// At 5 frames a second the frame is 5 × seconds, rounded, modulo the 3 frames; the still face beside the
// heart, of the same atlas, stays drawn all along.
TEST_F(EmojiRenderTest, AnAnimatedEmojiAdvancesEveryFifthOfASecondAndTheStillOneStays) {
    InlineText& text = Text("[1#EmojiB_01][1#EmojiB_02]");
    DrawAndStep(text);
    // A copy, since the graphic's quads change as the animation runs and a reference would be
    // compared with itself. The still emoji is first in the text, so it owns vertices 0 to 3 and
    // the animated one 4 to 7.
    const std::vector<Engine::UiVertex> still(Units().GraphicsOf(text)[0]->CurrentQuads().begin(),
                                              Units().GraphicsOf(text)[0]->CurrentQuads().begin() + 4);
    std::vector<float> frames;
    for (int fifth = 1; fifth <= 4; ++fifth) {
        // Twelve steps make a fifth of a second. The rounds give 1, 2, 3 and 4 before the modulo,
        // hence frames 1, 2, 0 and 1.
        StepFrames(12);
        // Neighbouring frames lie a quarter of the atlas width apart, so a u of 0.25 reads as
        // frame 1 and 0.5 as frame 2.
        frames.push_back(FirstU(text, 1) * 4);
        EXPECT_EQ(FirstU(text, 0), 0) << fifth;
        const std::vector<Engine::UiVertex>& drawn = Units().GraphicsOf(text)[0]->CurrentQuads();
        // Stops the test before the comparison and the read of vertex 4 could run past a shorter
        // list.
        ASSERT_EQ(drawn.size(), 8U) << fifth;
        EXPECT_TRUE(std::equal(still.begin(), still.end(), drawn.begin())) << fifth;
        EXPECT_FLOAT_EQ(drawn[4].uv.x, FirstU(text, 1));
    }
    EXPECT_THAT(frames, ElementsAre(1, 2, 0, 1));
}

TEST_F(EmojiRenderTest, TheSharedRendererMergesTheTextsOfACanvasAndFollowsATextThatMoves) {
    Manager().SetRenderType(EmojiUI::EmojiRenderType::RenderGroup);
    InlineText& first = Text("[1#EmojiB_01]");
    InlineText& second = Text("x [1#EmojiB_00]");
    first.CurrentQuads();
    DrawAndStep(second);
    const auto& group = dynamic_cast<EmojiUI::EmojiRenderGroup&>(*Manager().Render());
    // Both texts are on one canvas and use one atlas, so one group holds both emoji, 8 vertices in
    // all.
    ASSERT_EQ(group.Groups().size(), 1U);
    const Handle<SpriteGraphic> graphic = group.Groups()[0].graphic;
    EXPECT_EQ(graphic->GetTransform().Parent(), Handle<Engine::Transform>(m_canvas->GetTransform()));
    ASSERT_EQ(graphic->CurrentQuads().size(), 8U);
    const Engine::Vector2 before = graphic->CurrentQuads()[0].position;

    first.GetTransform().SetLocalPosition({100, 50, 0});
    StepFrames();
    first.CurrentQuads();
    StepFrames();
    // The shared graphic hangs on the canvas, not on the text, so a move of the text has to show
    // in the vertices themselves. Vertex 0 belongs to the first text.
    EXPECT_EQ(graphic->CurrentQuads()[0].position, before + Engine::Vector2(100, 50));

    // Back to one renderer per text: the texts and atlases move over.
    Manager().SetRenderType(EmojiUI::EmojiRenderType::RenderUnit);
    StepFrames();
    EXPECT_THAT(DrawnVertices(first), ElementsAre(4));
    // The shared graphic must be empty after the switch, or each emoji would be drawn twice.
    EXPECT_TRUE(graphic->CurrentQuads().empty());
}

// A graphic that still pointed at its renderer after the sprites were cleared drew its old quads as white
// squares, and called the renderer after the manager had freed it: the canvas object destroys its manager
// before its children, and a text component destroyed alone leaves its graphics behind.
TEST_F(EmojiRenderTest, NoGraphicKeepsItsRendererOnceTheSpritesAreClearedOrTheManagerIsGone) {
    for (const auto type : {EmojiUI::EmojiRenderType::RenderUnit, EmojiUI::EmojiRenderType::RenderGroup}) {
        SCOPED_TRACE(EnumName(type));
        // Every round destroys its manager, so each starts on a canvas of its own.
        Engine::SceneObject& root = Engine::SceneObject::CreateWith<Engine::RectTransform>("Canvas");
        m_canvas = root.AddComponent<Engine::Canvas>();
        m_canvas->Refresh();
        Manager().SetRenderType(type);
        InlineText& cleared = Text("[1#EmojiB_01]");
        DrawAndStep(cleared);
        ASSERT_EQ(Manager().Render()->GetAllRenders().size(), 1U);
        const Handle<SpriteGraphic> graphic = Manager().Render()->GetAllRenders()[0];
        ASSERT_FALSE(graphic->CurrentQuads().empty());

        Manager().ClearAllSprites();
        EXPECT_EQ(graphic->Render(), nullptr);
        EXPECT_TRUE(graphic->CurrentQuads().empty());

        InlineText& gone = Text("[1#EmojiB_00]");
        DrawAndStep(gone);
        // The text goes before the manager, which leaves graphics that no text owns when the
        // manager is destroyed.
        gone.DestroyNow();
        StepFrames();
        Manager().DestroyNow();
        // With text and manager gone, the graphics can only be found among all live objects. The
        // canvas root is destroyed after this scan, since its children would go with it.
        for (Engine::Object* object : Engine::Object::All()) {
            if (const auto* left = dynamic_cast<SpriteGraphic*>(object)) {
                EXPECT_EQ(left->Render(), nullptr) << left->Name();
            }
        }
        root.DestroyNow();
        StepFrames();
    }
}

TEST_F(EmojiRenderTest, BothRenderersAtOnceSwitchTheManagerOffAndADuplicateTagIsReported) {
    Manager().SetRenderType(EmojiUI::EmojiRenderType::RenderBoth);
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(testing::HasSubstr("not support yet")));
    EXPECT_FALSE(Manager().IsEnabled());

    MakeAtlas(7, "Again", {{"EmojiB_01"}});
    Manager().PushRenderAtlas(*Manager().FindAtlas("Again"));
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(testing::HasSubstr("already exist :EmojiB_01 ")));
    // The atlas pushed last wins a duplicate tag: EmojiB_01 now leads to atlas 7.
    EXPECT_EQ(Manager().FindSpriteGroup("EmojiB_01").second->ID, 7);
    // Once: the tags read before are not read again for the next atlas.
    MakeAtlas(8, "Third", {{"Third_00"}});
    Manager().PushRenderAtlas(*Manager().FindAtlas("Third"));
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre());
    EXPECT_EQ(Manager().FindSpriteGroup("EmojiB_01").second->ID, 7);
    EXPECT_EQ(Manager().FindSpriteGroup("Third_00").second->ID, 8);
}

// The atlases to load are the code's to choose, by file name: a path's folder and extension are dropped,
// dots in the folder included.
TEST_F(EmojiRenderTest, TheManagerLoadsTheAtlasesThatCodeNamesByTheirFileNames) {
    MakeAtlas(1, "EmojiB", {{"EmojiB_00"}});
    MakeAtlas(2, "EmojiC", {{"EmojiC_00"}});
    Engine::SceneObject& holder = Engine::SceneObject::Create("holder");
    // Kept inactive so that PreparedAtlas is set before the component wakes; switching the holder
    // on is what loads the atlases.
    holder.SetActive(false);
    auto& manager = holder.AddComponent<TestInlineManager>();
    manager.PreparedAtlas = {"uisystem/Emoji/atlas.v2/EmojiC.asset", "EmojiB"};
    holder.SetActive(true);
    EXPECT_TRUE(manager.isRendering(manager.FindAtlas(2)));
    EXPECT_TRUE(manager.isRendering(manager.FindAtlas(1)));
    EXPECT_TRUE(manager.CanRendering("EmojiC_00"));

    const std::string asset = R"({"EmojiSize": 24, "PreparedAtlas": ["EmojiC"]})";
    TestInlineManager read;
    // A resource that names PreparedAtlas is refused, and the manager keeps the list it was
    // constructed with.
    EXPECT_THROW(Engine::JsonReader::Read(AsBytes(asset), read), Engine::ResourceError);
    EXPECT_THAT(read.PreparedAtlas, ElementsAre("EmojiB"));
}

TEST_F(EmojiRenderTest, AMeshOfAnotherAtlasCannotBeMergedAndEqualMeshesCompareEqual) {
    UnitMeshInfo a;
    UnitMeshInfo b;
    a.atlas = MakeAtlas(1, "One", {});
    b.atlas = MakeAtlas(2, "Two", {});
    b.SetVertLen(4);
    b.SetUVLen(4);
    // The atlases alone decide this: the target has no vertices yet and still refuses the other
    // mesh.
    EXPECT_THROW(a.AddCopy(b), std::invalid_argument);
    UnitMeshInfo c;
    c.Copy(b);
    EXPECT_TRUE(c.Equals(b));
    // Index 3 is the last of the four UVs, so one differing corner is enough to make the meshes
    // unequal.
    c.SetUV(3, {1, 1});
    EXPECT_FALSE(c.Equals(b));
    c.Clear();
    EXPECT_EQ(c.VertCnt(), 0U);
    EXPECT_EQ(c.getTexture(), nullptr);
}

TEST_F(EmojiRenderTest, PooledListsComeBackEmptyAndSizesReadInBinaryUnits) {
    auto list = EmojiUI::ListPool<int32_t>::Get();
    list->assign(100, 7);
    int32_t* const storage = list.get()->data();
    EmojiUI::ListPool<int32_t>::Release(std::move(list));
    auto again = EmojiUI::ListPool<int32_t>::Get();
    EXPECT_TRUE(again->empty());
    // Capacity is checked as well as size, because a list that was merely cleared would keep room
    // for its 100 numbers.
    EXPECT_EQ(again->capacity(), 0U);
    (void)storage;

    EmojiUI::ObjectPool<std::string> pool;
    auto one = pool.Get();
    pool.Release(std::move(one));
    auto two = pool.Get();
    // The count is of objects created, not of calls to Get: the second Get reuses the released
    // string, so it stays at 1.
    EXPECT_EQ(pool.countAll(), 1);

    // Units step by 1024 and at most two decimals are shown, without trailing zeros: 1536 / 1024
    // gives 1.5 KB. The tie 2.125 rounds up to 2.13. PB is the largest unit, so 3000 PB is not
    // scaled further.
    const struct {
        double bytes;
        const char* shown;
    } sizes[] = {{0, "0 B"},
                 {1023, "1023 B"},
                 {1024, "1 KB"},
                 {1536, "1.5 KB"},
                 {1048576 * 2.125, "2.13 MB"},
                 {1024.0 * 1024 * 1024 * 1024 * 1024 * 3000, "3000 PB"}};
    for (const auto& size : sizes)
        EXPECT_EQ(EmojiUI::EmojiTools::FormatBytes(size.bytes), size.shown);
}

}  // namespace
}  // namespace Zorlo::Testing
