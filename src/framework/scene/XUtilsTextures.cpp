/*
 * Builds new textures from colours or other textures, and averages, blends or rounds colours,
 * working on the pixel bytes in memory. Functions that take a texture pass it to CheckReadable
 * before anything else; those that make a picture get a zeroed texture from NewTexture and leave
 * their sources unchanged. Positions count from the bottom row, and OffsetOf alone turns them into
 * the engine's storage order, so access by position goes through GetPixel and SetPixel. Nothing
 * here destroys the textures that are returned.
 */
#include "framework/scene/XUtilsTextures.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/graphics/Texture.h"
#include "math/MathX.h"
#include "math/SaturatingCast.h"

namespace Zorlo::XUtils {

namespace {

constexpr float kByteMax = 255;
constexpr int32_t kFrameWidth = 2;
constexpr Engine::Color kFrameColor{0, 1, 0, 1};
constexpr Engine::Color kTransparent{0, 0, 0, 0};
constexpr float kDegreesPerRadian = 57.295776f;

uint8_t ToByte(float channel) {
    // Clamping comes first because a value beyond 0 to 1 would not fit the byte. 0.5 becomes
    // 127.5, which rounds up to 128.
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * kByteMax));
}

/// The engine keeps the pixels from the top row down.
size_t OffsetOf(const Engine::Texture& tex, int32_t x, int32_t y) {
    // At height 64, y = 0 gives stored row 63 and y = 63 gives row 0. The factors are widened to
    // size_t before multiplying, so a large texture does not overflow int32_t. Nothing is checked
    // here: x and y must lie inside the texture.
    return (static_cast<size_t>(tex.height - 1 - y) * static_cast<size_t>(tex.width) +
            static_cast<size_t>(x)) *
           Engine::Texture::kBytesPerPixel;
}

Engine::Color GetPixel(const Engine::Texture& tex, int32_t x, int32_t y) {
    const uint8_t* pixel = tex.pixels.data() + OffsetOf(tex, x, y);
    // The inverse of ToByte: a pixel read here and written back by SetPixel keeps its bytes.
    return {pixel[0] / kByteMax, pixel[1] / kByteMax, pixel[2] / kByteMax, pixel[3] / kByteMax};
}

void SetPixel(Engine::Texture& tex, int32_t x, int32_t y, Engine::Color color) {
    uint8_t* pixel = tex.pixels.data() + OffsetOf(tex, x, y);
    pixel[0] = ToByte(color.r);
    pixel[1] = ToByte(color.g);
    pixel[2] = ToByte(color.b);
    pixel[3] = ToByte(color.a);
}

Engine::Texture& NewTexture(int32_t width, int32_t height, Engine::TextureFormat format) {
    auto& tex = Engine::Object::Create<Engine::Texture>();
    tex.width = width;
    tex.height = height;
    tex.format = format;
    // The buffer's size must agree with width and height, or CheckReadable would refuse the
    // texture later. Zero bytes read back as transparent black.
    tex.pixels.assign(
        static_cast<size_t>(width) * static_cast<size_t>(height) * Engine::Texture::kBytesPerPixel, 0);
    return tex;
}

int32_t Repeat(int32_t index, int32_t size) {
    // The remainder takes the sign of `index`: -1 % 64 is -1, which becomes 63, while 64 gives 0.
    // `size` must be positive.
    const int32_t rest = index % size;
    return rest < 0 ? rest + size : rest;
}

Engine::Color Mix(Engine::Color a, Engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

/// Texel centres lie at half steps, and the texture repeats beyond its edges.
Engine::Color SampleBilinear(const Engine::Texture& tex, float u, float v) {
    const float px = u * static_cast<float>(tex.width) - 0.5f;
    const float py = v * static_cast<float>(tex.height) - 0.5f;
    // Rounding down keeps the mixing weights between 0 and 1 for negative positions too. With u =
    // 0 and a width of 64, px is -0.5 and fx is -1, so columns 63 and 0 are mixed half and half.
    const float fx = std::floor(px);
    const float fy = std::floor(py);
    const int32_t x0 = SaturatingCast<int32_t>(fx);
    const int32_t y0 = SaturatingCast<int32_t>(fy);
    const auto at = [&tex](int32_t x, int32_t y) {
        return GetPixel(tex, Repeat(x, tex.width), Repeat(y, tex.height));
    };
    const Engine::Color bottom = Mix(at(x0, y0), at(x0 + 1, y0), px - fx);
    const Engine::Color top = Mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), px - fx);
    return Mix(bottom, top, py - fy);
}

void CheckReadable(const Engine::Texture& tex) {
    // Rules out a zero size, by which Repeat would divide, and a buffer too short for OffsetOf.
    // Callers check before they create a texture, so a throw leaves no half-made one behind.
    if (tex.width <= 0 || tex.height <= 0 ||
        tex.pixels.size() != static_cast<size_t>(tex.width) * static_cast<size_t>(tex.height) *
                                 Engine::Texture::kBytesPerPixel)
        throw std::invalid_argument("The texture " + tex.Name() + " has no pixels to read.");
}

}  // namespace

Engine::Texture& NewTex(Engine::Color color, bool /*mipmap*/) {
    Engine::Texture& tex = NewTexture(kNewTexSide, kNewTexSide, Engine::TextureFormat::Argb32);
    tex.SetName("new Tex");
    for (int32_t y = 0; y < kNewTexSide; ++y) {
        for (int32_t x = 0; x < kNewTexSide; ++x)
            SetPixel(tex, x, y, color);
    }
    return tex;
}

Engine::Texture& CSTex(const Engine::Texture& tex) {
    CheckReadable(tex);
    Engine::Texture& framed = NewTexture(tex.width, tex.height, tex.format);
    framed.pixels = tex.pixels;
    for (int32_t y = 0; y < tex.height; ++y) {
        for (int32_t x = 0; x < tex.width; ++x) {
            // A texture at most 4 pixels wide or high comes out wholly green, since the two
            // borders meet.
            if (x < kFrameWidth || y < kFrameWidth || x >= tex.width - kFrameWidth ||
                y >= tex.height - kFrameWidth)
                SetPixel(framed, x, y, kFrameColor);
        }
    }
    return framed;
}

Engine::Texture& CJTex(const Engine::Texture& tex1, const Engine::Texture& tex2) {
    CheckReadable(tex1);
    CheckReadable(tex2);
    const int32_t width = std::max(tex1.width, tex2.width);
    const int32_t height = std::max(tex1.height, tex2.height);
    Engine::Texture& joined = NewTexture(width, 2 * height, tex1.format);
    const auto fill = [&joined, width, height](const Engine::Texture& source, int32_t firstRow) {
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                // Dividing by the source's own size makes u pass 1 when the source is narrower.
                // With a source 32 wide and x = 40, u is 1.25 and px is 39.5, so columns 39 and 40
                // are read as 7 and 8.
                const float u = static_cast<float>(x) / static_cast<float>(source.width);
                const float v = static_cast<float>(y) / static_cast<float>(source.height);
                SetPixel(joined, x, firstRow + y, SampleBilinear(source, u, v));
            }
        }
    };
    // Rows count from the bottom, so the source filled from row 0 is the lower one.
    fill(tex2, 0);
    fill(tex1, height);
    return joined;
}

Engine::Texture& RotateTex(const Engine::Texture& texture, float eulerAngles) {
    CheckReadable(texture);
    const int32_t width = texture.width;
    const int32_t height = texture.height;
    const float s = MathX::Sin(eulerAngles / kDegreesPerRadian);
    const float c = MathX::Cos(eulerAngles / kDegreesPerRadian);
    Engine::Texture& rotated = NewTexture(width, height, texture.format);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // Works backwards: for each target pixel it finds the source pixel that lands there,
            // so the result has no gaps. At 90 degrees s is 1 and c about 0, so the target one
            // step right of the centre reads the source one step below it, a counterclockwise
            // turn.
            const auto gx = static_cast<float>(x - width / 2);
            const auto gy = static_cast<float>(y - height / 2);
            const int32_t row = SaturatingCast<int32_t>(c * gy - s * gx + static_cast<float>(height / 2));
            const int32_t column = SaturatingCast<int32_t>(s * gy + c * gx + static_cast<float>(width / 2));
            const bool inside = row >= 0 && row < height && column >= 0 && column < width;
            SetPixel(rotated, x, y, inside ? GetPixel(texture, column, row) : kTransparent);
        }
    }
    return rotated;
}

Engine::Color GetAvgColor(const Engine::Texture& tex) {
    CheckReadable(tex);
    double sums[4] = {};
    for (size_t i = 0; i < tex.pixels.size(); ++i)
        sums[i % 4] += tex.pixels[i];
    // Divides by the pixel count and by 255 at once: red bytes 0 and 255 in two pixels sum to 255,
    // and 255 / (2 × 255) is 0.5.
    const double count = static_cast<double>(tex.pixels.size() / 4) * static_cast<double>(kByteMax);
    return {static_cast<float>(sums[0] / count), static_cast<float>(sums[1] / count),
            static_cast<float>(sums[2] / count), static_cast<float>(sums[3] / count)};
}

Engine::Color GetAvgColor(std::span<const Engine::Color> colors) {
    Engine::Color sum{0, 0, 0, 0};
    for (const Engine::Color& color : colors) {
        sum.r += color.r;
        sum.g += color.g;
        sum.b += color.b;
        sum.a += color.a;
    }
    const auto count = static_cast<float>(colors.size());
    return {sum.r / count, sum.g / count, sum.b / count, sum.a / count};
}

Engine::Color BlendColor(std::span<const Engine::Color> colors, std::span<const float> weights) {
    // Surplus weights are ignored. Too few would make the loop read past the end of `weights`.
    if (weights.size() < colors.size())
        throw std::out_of_range("BlendColor has fewer weights than colours.");
    Engine::Color sum{0, 0, 0, 0};
    for (size_t i = 0; i < colors.size(); ++i) {
        sum.r += colors[i].r * weights[i];
        sum.g += colors[i].g * weights[i];
        sum.b += colors[i].b * weights[i];
        sum.a += colors[i].a * weights[i];
    }
    return sum;
}

// c × 0.5 × 10, rounded, then / 10 × 2: steps of 0.2.
Engine::Color RoundColor(Engine::Color color, float /*p*/) {
    // A channel of 0.5 gives 2.5, the half goes to the even 2, and the result is 0.4; 0.75 gives
    // 3.75, then 4, then 0.8.
    const auto round = [](float channel) { return MathX::Round(channel * 0.5f * 10) / 10 * 2; };
    return {round(color.r), round(color.g), round(color.b), 1};
}

}  // namespace Zorlo::XUtils
