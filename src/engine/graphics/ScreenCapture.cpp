/*
 * Copies a rectangle of the drawn screen into a picture of exactly the requested size. The picture
 * starts as opaque black, and only the part that overlaps the screen is fetched from the installed
 * source and copied over it. Without a source or an overlap, the black picture is returned as it
 * is.
 */
#include "engine/graphics/ScreenCapture.h"

#include <algorithm>
#include <cstring>

#include "engine/base/ProcessWide.h"
#include "engine/platform/Screen.h"

namespace Zorlo::Engine {

namespace {

struct Source {
    ScreenSource* current = nullptr;
};

constexpr int32_t kBytesPerPixel = 4;

}  // namespace

void SetScreenSource(ScreenSource* source) { ProcessWide<Source>().current = source; }

Bytes ReadScreenPixels(int32_t x, int32_t y, int32_t width, int32_t height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    Bytes picture(static_cast<size_t>(width) * height * kBytesPerPixel, 0);
    for (size_t alpha = 3; alpha < picture.size(); alpha += kBytesPerPixel)
        picture[alpha] = 255;

    ScreenSource* source = ProcessWide<Source>().current;
    const ScreenSize screen = Screen();
    const int32_t left = std::max(x, 0), bottom = std::max(y, 0);
    const int32_t right = std::min(x + width, screen.width), top = std::min(y + height, screen.height);
    if (!source || left >= right || bottom >= top)
        return picture;

    const Bytes inside = source->ReadPixels(left, bottom, right - left, top - bottom);
    const size_t insideRow = static_cast<size_t>(right - left) * kBytesPerPixel;
    for (int32_t row = 0; row < top - bottom; ++row) {
        // Both are stored from the top; row 0 of the inside is the screen's row top - 1.
        const int32_t pictureRow = (y + height - 1) - (top - 1 - row);
        // With y = 90, height = 20 and a screen 100 high, top is 100 and row 0 lands in picture
        // row 109 - 99 = 10, leaving the ten rows above the screen black.
        std::memcpy(&picture[(static_cast<size_t>(pictureRow) * width + (left - x)) * kBytesPerPixel],
                    &inside[row * insideRow], insideRow);
    }
    return picture;
}

}  // namespace Zorlo::Engine
