/*
 * Copies a texture and paints the green frame over the edge of the copy, so the source keeps its
 * pixels. A missing source gives a blank square without a frame.
 */
#include "ui/TextureE.h"

#include "engine/graphics/Texture.h"

namespace Zorlo::UI::TextureE {

namespace {

constexpr uint8_t kGreen[Engine::Texture::kBytesPerPixel] = {0, 255, 0, 255};

// For a side of 10 this holds at 0, 1, 8 and 9; a side of 4 or less is border throughout.
bool OnBorder(int32_t at, int32_t side) { return at < kBorderPixels || at >= side - kBorderPixels; }

}  // namespace

Engine::Texture& HightLight(Handle<Engine::Texture> tex) {
    Engine::Texture& copy = Engine::Object::Create<Engine::Texture>();
    const Engine::Texture* source = tex.Get();
    if (!source) {
        copy.width = copy.height = kBlankSide;
        copy.pixels.assign(static_cast<size_t>(kBlankSide * kBlankSide * Engine::Texture::kBytesPerPixel), 0);
        return copy;
    }
    copy.width = source->width;
    copy.height = source->height;
    copy.format = source->format;
    copy.pixels = source->pixels;
    // Makes the buffer match the dimensions, since the loop writes by position; bytes that the
    // source lacked become 0.
    copy.pixels.resize(static_cast<size_t>(copy.width) * static_cast<size_t>(copy.height) *
                       Engine::Texture::kBytesPerPixel);
    for (int32_t y = 0; y < copy.height; ++y) {
        for (int32_t x = 0; x < copy.width; ++x) {
            if (!OnBorder(x, copy.width) && !OnBorder(y, copy.height))
                continue;
            // Rows lie one after another: at width 10, x 3 and y 1 make pixel 13. Widening before
            // the product keeps large textures from overflowing 32 bits.
            const size_t at =
                (static_cast<size_t>(y) * static_cast<size_t>(copy.width) + static_cast<size_t>(x)) *
                Engine::Texture::kBytesPerPixel;
            std::copy(std::begin(kGreen), std::end(kGreen), copy.pixels.begin() + static_cast<ptrdiff_t>(at));
        }
    }
    return copy;
}

}  // namespace Zorlo::UI::TextureE
