#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/Fixtures.h"

namespace Zorlo::Engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A quad by its bottom-left and top-right corners, which is all that the other two repeat.
struct Quad {
    glm::vec2 min;
    glm::vec2 max;
    glm::vec2 uvMin;
    glm::vec2 uvMax;

    bool operator==(const Quad&) const = default;
};

void PrintTo(const Quad& quad, std::ostream* out) {
    *out << "(" << quad.min.x << ", " << quad.min.y << ")-(" << quad.max.x << ", " << quad.max.y << ") uv ("
         << quad.uvMin.x << ", " << quad.uvMin.y << ")-(" << quad.uvMax.x << ", " << quad.uvMax.y << ")";
}

/// Also checks that each quad's other corners agree with the two it keeps.
std::vector<Quad> Quads(const std::vector<UiVertex>& vertices) {
    EXPECT_EQ(vertices.size() % 4, 0U);
    std::vector<Quad> quads;
    for (size_t first = 0; first + 3 < vertices.size(); first += 4) {
        const UiVertex& bottomLeft = vertices[first];
        const UiVertex& topLeft = vertices[first + 1];
        const UiVertex& topRight = vertices[first + 2];
        const UiVertex& bottomRight = vertices[first + 3];
        EXPECT_EQ(topLeft.position, glm::vec2(bottomLeft.position.x, topRight.position.y));
        EXPECT_EQ(topLeft.uv, glm::vec2(bottomLeft.uv.x, topRight.uv.y));
        EXPECT_EQ(bottomRight.position, glm::vec2(topRight.position.x, bottomLeft.position.y));
        EXPECT_EQ(bottomRight.uv, glm::vec2(topRight.uv.x, bottomLeft.uv.y));
        quads.push_back({bottomLeft.position, topRight.position, bottomLeft.uv, topRight.uv});
    }
    return quads;
}

// The sprite is the 40 x 30 pixels at (16, 32) from the top left of a 256 x 128 texture, with 10-pixel edges.
// Across, a pixel is 1/256 of the texture: the sprite spans u 0.0625 to 0.21875, its edges end at 0.1015625
// and 0.1796875. Down, a pixel is 1/128: the sprite's top row is at v 0.25, its bottom at 0.484375, and its
// edges end at 0.328125 and 0.40625. The image is 100 x 40 about its centre.
class ImageTest : public Testing::EngineTest {
protected:
    ImageTest() {
        Texture& texture = Object::Create<Texture>();
        texture.width = 256;
        texture.height = 128;
        m_sprite = &Object::Create<Sprite>();
        m_sprite->texture = texture;
        m_sprite->rect = {16, 32, 40, 30};
        m_sprite->border = {10, 10, 10, 10};

        SceneObject& object = SceneObject::CreateWith<RectTransform>("Image");
        m_rect = &static_cast<RectTransform&>(object.GetTransform());
        m_rect->SetSizeDelta({100, 40});
        m_image = &object.AddComponent<Image>();
        m_image->sprite = *m_sprite;
    }

    Sprite* m_sprite;
    RectTransform* m_rect;
    Image* m_image;
};

TEST_F(ImageTest, ASimpleImageStretchesTheSpriteOverItsRectangleInItsColour) {
    m_image->color = {1, 0.5f, 0, 0.25f};
    const std::vector<UiVertex> vertices = m_image->BuildQuads();
    const Color tint{1, 0.5f, 0, 0.25f};
    EXPECT_THAT(vertices, ElementsAre(UiVertex{{-50, -20}, {0.0625f, 0.484375f}, tint},
                                      UiVertex{{-50, 20}, {0.0625f, 0.25f}, tint},
                                      UiVertex{{50, 20}, {0.21875f, 0.25f}, tint},
                                      UiVertex{{50, -20}, {0.21875f, 0.484375f}, tint}));

    // Without a sprite the whole texture is drawn; the pivot at the bottom left moves the quad with it.
    m_image->sprite = nullptr;
    m_rect->SetPivot({0, 0});
    EXPECT_THAT(Quads(m_image->BuildQuads()), ElementsAre(Quad{{0, 0}, {100, 40}, {0, 1}, {1, 0}}));
}

TEST_F(ImageTest, ASlicedImageKeepsTheEdgesAtTheirPixelSize) {
    m_image->imageType = ImageType::Sliced;
    // Rows from the bottom, columns from the left.
    EXPECT_THAT(Quads(m_image->BuildQuads()),
                ElementsAre(Quad{{-50, -20}, {-40, -10}, {0.0625f, 0.484375f}, {0.1015625f, 0.40625f}},
                            Quad{{-40, -20}, {40, -10}, {0.1015625f, 0.484375f}, {0.1796875f, 0.40625f}},
                            Quad{{40, -20}, {50, -10}, {0.1796875f, 0.484375f}, {0.21875f, 0.40625f}},
                            Quad{{-50, -10}, {-40, 10}, {0.0625f, 0.40625f}, {0.1015625f, 0.328125f}},
                            Quad{{-40, -10}, {40, 10}, {0.1015625f, 0.40625f}, {0.1796875f, 0.328125f}},
                            Quad{{40, -10}, {50, 10}, {0.1796875f, 0.40625f}, {0.21875f, 0.328125f}},
                            Quad{{-50, 10}, {-40, 20}, {0.0625f, 0.328125f}, {0.1015625f, 0.25f}},
                            Quad{{-40, 10}, {40, 20}, {0.1015625f, 0.328125f}, {0.1796875f, 0.25f}},
                            Quad{{40, 10}, {50, 20}, {0.1796875f, 0.328125f}, {0.21875f, 0.25f}}));

    // 15 wide, the two 10-pixel edges shrink to 7.5 each and leave no middle column; an edge of no width
    // (the top one here) draws nothing.
    m_rect->SetSizeDelta({15, 40});
    m_sprite->border = {10, 10, 10, 0};
    EXPECT_THAT(Quads(m_image->BuildQuads()),
                ElementsAre(Quad{{-7.5f, -20}, {0, -10}, {0.0625f, 0.484375f}, {0.1015625f, 0.40625f}},
                            Quad{{0, -20}, {7.5f, -10}, {0.1796875f, 0.484375f}, {0.21875f, 0.40625f}},
                            Quad{{-7.5f, -10}, {0, 20}, {0.0625f, 0.40625f}, {0.1015625f, 0.25f}},
                            Quad{{0, -10}, {7.5f, 20}, {0.1796875f, 0.40625f}, {0.21875f, 0.25f}}));
}

TEST_F(ImageTest, AFilledImageDrawsItsShareFromItsOrigin) {
    m_image->imageType = ImageType::Filled;
    m_image->fillAmount = 0.25f;
    // A quarter of the 0.15625 of u that the sprite spans is 0.0390625.
    EXPECT_THAT(Quads(m_image->BuildQuads()),
                ElementsAre(Quad{{-50, -20}, {-25, 20}, {0.0625f, 0.484375f}, {0.1015625f, 0.25f}}));
    m_image->fillOrigin = Image::kFillFromEnd;
    EXPECT_THAT(Quads(m_image->BuildQuads()),
                ElementsAre(Quad{{25, -20}, {50, 20}, {0.1796875f, 0.484375f}, {0.21875f, 0.25f}}));

    // Half of the sprite's 0.234375 of v, from the top, leaves its lower edge at 0.3671875.
    m_image->fillMethod = FillMethod::Vertical;
    m_image->fillAmount = 0.5f;
    EXPECT_THAT(Quads(m_image->BuildQuads()),
                ElementsAre(Quad{{-50, 0}, {50, 20}, {0.0625f, 0.3671875f}, {0.21875f, 0.25f}}));
    m_image->fillOrigin = Image::kFillFromStart;
    EXPECT_THAT(Quads(m_image->BuildQuads()),
                ElementsAre(Quad{{-50, -20}, {50, 0}, {0.0625f, 0.484375f}, {0.21875f, 0.3671875f}}));

    // Amounts outside 0 to 1 are held to them.
    m_image->fillAmount = 0;
    EXPECT_THAT(m_image->BuildQuads(), IsEmpty());
    m_image->fillAmount = 1.5f;
    EXPECT_THAT(Quads(m_image->BuildQuads()),
                ElementsAre(Quad{{-50, -20}, {50, 20}, {0.0625f, 0.484375f}, {0.21875f, 0.25f}}));
    m_image->fillAmount = -1;
    EXPECT_THAT(m_image->BuildQuads(), IsEmpty());
}

TEST_F(ImageTest, TheNativeSizeIsTheSpritesPixels) {
    m_image->SetNativeSize();
    EXPECT_EQ(m_rect->SizeDelta(), Vector2(40, 30));

    // Stretched across the bottom half of a 200 x 100 parent, the image is 200 x 50 before and needs
    // 160 x 20 taken off after.
    SceneObject& parent = SceneObject::CreateWith<RectTransform>("Parent");
    auto& parentRect = static_cast<RectTransform&>(parent.GetTransform());
    parentRect.SetSizeDelta({200, 100});
    m_rect->SetParent(parentRect, Transform::Keep::LocalPlacement);
    m_rect->SetAnchorMin({0, 0});
    m_rect->SetAnchorMax({1, 0.5f});
    m_rect->SetSizeDelta({0, 0});
    m_image->SetNativeSize();
    EXPECT_EQ(m_rect->SizeDelta(), Vector2(-160, -20));
    EXPECT_EQ(m_rect->GetRect().size, Vector2(40, 30));

    m_image->sprite = nullptr;
    m_image->SetNativeSize();
    EXPECT_EQ(m_rect->GetRect().size, Vector2(40, 30));
}

}  // namespace
}  // namespace Zorlo::Engine
