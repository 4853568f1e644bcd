/*
 * Checks the texture and colour helpers of `XUtils` on small textures whose pixels come from a
 * function of their position. `Make` and `At` count rows from the bottom while the bytes start
 * with the top row, and both do the same flip, so a test can name places without thinking about
 * storage. Textures are compared as bytes and plain colours as floats.
 */
#include "engine/graphics/Texture.h"
#include "framework/scene/XUtilsTextures.h"
#include "support/Fixtures.h"

namespace Zorlo::Testing {
namespace {

using Engine::Color;
using Engine::Texture;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

class XUtilsTexturesTest : public EngineTest {
protected:
    /// Pixels given from the bottom row up.
    static Texture& Make(int32_t width, int32_t height,
                         const Delegate<Color(int32_t x, int32_t y)>& colorAt) {
        Texture& tex = Engine::Object::Create<Texture>();
        tex.width = width;
        tex.height = height;
        tex.pixels.resize(static_cast<size_t>(width * height * 4));
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                const Color color = colorAt(x, y);
                // Four bytes per pixel, top row first: in a 2 × 2 texture, (0, 0) is stored in row
                // 2 - 1 - 0 = 1, at byte (1 × 2 + 0) × 4 = 8.
                uint8_t* pixel = &tex.pixels[static_cast<size_t>(((height - 1 - y) * width + x) * 4)];
                // The cast cuts off the fraction, so 0.5 becomes 127. Channels have to lie between
                // 0 and 1, since the result must fit a byte.
                pixel[0] = static_cast<uint8_t>(color.r * 255);
                pixel[1] = static_cast<uint8_t>(color.g * 255);
                pixel[2] = static_cast<uint8_t>(color.b * 255);
                pixel[3] = static_cast<uint8_t>(color.a * 255);
            }
        }
        return tex;
    }

    /// Red and green bytes, from the bottom row up.
    static std::array<int, 4> At(const Texture& tex, int32_t x, int32_t y) {
        // The same flip as in `Make`; all four channels are returned. The place has to lie inside
        // the texture.
        const uint8_t* pixel = &tex.pixels[static_cast<size_t>(((tex.height - 1 - y) * tex.width + x) * 4)];
        return {pixel[0], pixel[1], pixel[2], pixel[3]};
    }
};

TEST_F(XUtilsTexturesTest, NewTexIsSixtyFourSquareOfOneColour) {
    const Texture& tex = XUtils::NewTex(kRed, true);
    EXPECT_EQ(tex.Name(), "new Tex");
    EXPECT_EQ(tex.width, 64);
    EXPECT_EQ(tex.height, 64);
    EXPECT_EQ(At(tex, 0, 0), (std::array{255, 0, 0, 255}));
    EXPECT_EQ(At(tex, 63, 63), (std::array{255, 0, 0, 255}));
}

TEST_F(XUtilsTexturesTest, CSTexFramesTwoPixelsGreen) {
    const Texture& framed = XUtils::CSTex(Make(6, 6, [](int32_t, int32_t) { return kRed; }));
    // One place from each side of the frame. Two pixels off every side of a 6 × 6 texture leave
    // columns and rows 2 and 3 as the inside.
    for (const auto& [x, y] : {std::pair{0, 0}, {1, 3}, {4, 5}, {5, 2}})
        EXPECT_EQ(At(framed, x, y), (std::array{0, 255, 0, 255})) << x << "," << y;
    for (const auto& [x, y] : {std::pair{2, 2}, {3, 3}})
        EXPECT_EQ(At(framed, x, y), (std::array{255, 0, 0, 255})) << x << "," << y;
}

TEST_F(XUtilsTexturesTest, CJTexPutsTheFirstAboveTheSecond) {
    const Texture& joined = XUtils::CJTex(Make(2, 2, [](int32_t, int32_t) { return kRed; }),
                                          Make(2, 2, [](int32_t, int32_t) { return kBlue; }));
    ASSERT_EQ(joined.width, 2);
    ASSERT_EQ(joined.height, 4);
    for (int32_t y = 0; y < 4; ++y) {
        // Rows count from the bottom, so rows 2 and 3 are the upper half, where the first texture
        // belongs.
        for (int32_t x = 0; x < 2; ++x)
            EXPECT_EQ(At(joined, x, y), y >= 2 ? (std::array{255, 0, 0, 255}) : (std::array{0, 0, 255, 255}));
    }
}

// At 45°, sin and cos are both 0.7071: destination (4, 3) lies 1 right of the centre (3, 3), so it reads
// row trunc(3 - 0.71) = 2 and column trunc(3 + 0.71) = 3; (1, 3) reads row 4 and column 1; (0, 0) reads
// column trunc(3 - 4.24) = -1, outside.
TEST_F(XUtilsTexturesTest, RotateTexReadsEachPixelFromTheTurnedPlace) {
    // Each pixel carries its own position, ten times x in red and ten times y in green, so a
    // result of (30, 20) says that it was read from column 3, row 2.
    const Texture& source = Make(6, 6, [](int32_t x, int32_t y) {
        return Color{static_cast<float>(x) * 10 / 255, static_cast<float>(y) * 10 / 255, 0, 1};
    });
    const Texture& turned = XUtils::RotateTex(source, 45);
    EXPECT_EQ(At(turned, 3, 3), (std::array{30, 30, 0, 255}));
    EXPECT_EQ(At(turned, 4, 3), (std::array{30, 20, 0, 255}));
    EXPECT_EQ(At(turned, 1, 3), (std::array{10, 40, 0, 255}));
    // A place read from outside the source becomes fully transparent, not a copy of the nearest
    // edge.
    EXPECT_EQ(At(turned, 0, 0), (std::array{0, 0, 0, 0}));
}

TEST_F(XUtilsTexturesTest, ColoursAverageBlendAndRound) {
    const Texture& halves = Make(2, 1, [](int32_t x, int32_t) { return x == 0 ? kRed : kBlue; });
    EXPECT_EQ(XUtils::GetAvgColor(halves), (Color{0.5f, 0, 0.5f, 1}));
    const Color colors[] = {kRed, kBlue};
    EXPECT_EQ(XUtils::GetAvgColor(colors), (Color{0.5f, 0, 0.5f, 1}));
    const float weights[] = {2, 0.5f};
    // The weights are applied as they are, neither scaled to a sum of 1 nor clamped: alpha is 1 ×
    // 2 + 1 × 0.5 = 2.5.
    EXPECT_EQ(XUtils::BlendColor(colors, weights), (Color{2, 0, 0.5f, 2.5f}));
    // Two colours with one weight: a missing weight is an error and does not count as zero.
    EXPECT_THROW(XUtils::BlendColor(colors, std::span(weights, 1)), std::out_of_range);

    // 0.29 × 5 = 1.45 rounds to 1, 0.31 × 5 = 1.55 to 2, and 0.5 × 5 = 2.5 to the even 2.
    const Color rounded = XUtils::RoundColor({0.29f, 0.31f, 0.5f, 0.2f}, 0);
    // The rounded fifths are divided by 5 again: 1 / 5 = 0.2 and 2 / 5 = 0.4.
    EXPECT_FLOAT_EQ(rounded.r, 0.2f);
    EXPECT_FLOAT_EQ(rounded.g, 0.4f);
    EXPECT_FLOAT_EQ(rounded.b, 0.4f);
    // The given alpha of 0.2 is not rounded but replaced by 1.
    EXPECT_EQ(rounded.a, 1);
}

}  // namespace
}  // namespace Zorlo::Testing
