/*
 * Decides whether a screen point hits the image by reading the alpha of the texture under it.
 * OnEnable looks up the image and must run before points can be tested, since Accepts takes every
 * point while there is none. Accepts turns the point into a fraction of the image, then into a
 * texture pixel, and SampleAlpha blends the alpha there. IsRaycastLocationValid wraps this and
 * turns an exception into a logged error and an accepted point.
 */
#include "ui/ImageRaycastFilter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/log/XLog.h"

namespace Zorlo::UI {

namespace {

constexpr float kFullChannel = 255.0f;

float AlphaAt(const Engine::Texture& texture, int32_t x, int32_t y) {
    // Clamping repeats the border pixels, which SampleAlpha relies on: at x = 0 it asks for column
    // -1 and gets column 0.
    x = std::clamp(x, 0, texture.width - 1);
    y = std::clamp(y, 0, texture.height - 1);
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(texture.width) + static_cast<size_t>(x)) *
                          Engine::Texture::kBytesPerPixel +
                      3;
    return static_cast<float>(texture.pixels[at]) / kFullChannel;
}

/// Bilinear, between the centres of the four nearest pixels; `x` and `y` in pixels from the top left.
float SampleAlpha(const Engine::Texture& texture, float x, float y) {
    // Negative sizes count as 0 here, so that the conversion to size_t cannot wrap to a huge
    // number.
    const size_t needed = static_cast<size_t>(std::max(texture.width, 0)) *
                          static_cast<size_t>(std::max(texture.height, 0)) * Engine::Texture::kBytesPerPixel;
    if (texture.width <= 0 || texture.height <= 0 || texture.pixels.size() < needed)
        throw std::runtime_error("the texture \"" + texture.Name() + "\" has no pixels to read");
    // Pixel centres lie at half units. For x = 2.25, left is 1 and fx 0.75, so column 1 weighs
    // 0.25 and column 2 weighs 0.75.
    const float left = std::floor(x - 0.5f);
    const float top = std::floor(y - 0.5f);
    const float fx = x - 0.5f - left;
    const float fy = y - 0.5f - top;
    const auto x0 = static_cast<int32_t>(left);
    const auto y0 = static_cast<int32_t>(top);
    const float upper = AlphaAt(texture, x0, y0) * (1 - fx) + AlphaAt(texture, x0 + 1, y0) * fx;
    const float lower = AlphaAt(texture, x0, y0 + 1) * (1 - fx) + AlphaAt(texture, x0 + 1, y0 + 1) * fx;
    return upper * (1 - fy) + lower * fy;
}

}  // namespace

void ImageRaycastFilter::VisitFields(Engine::FieldVisitor& visit) {
    visit("reversed", reversed);
    visit("alpahThreshold", alpahThreshold);
}

void ImageRaycastFilter::OnEnable() {
    image = Owner().GetComponent<Engine::Image>();
    if (Engine::Image* target = image.Get())
        target->imageType = Engine::ImageType::Simple;
}

bool ImageRaycastFilter::IsRaycastLocationValid(glm::vec2 screenPoint, const Engine::Canvas& canvas) const {
    try {
        return Accepts(screenPoint, canvas);
    } catch (const std::exception& error) {
        XLog::LogError("ImageRaycastFilter.exception", error);
        return true;
    }
}

bool ImageRaycastFilter::Accepts(glm::vec2 screenPoint, const Engine::Canvas& canvas) const {
    const Engine::Image* target = image.Get();
    const Engine::Sprite* sprite = target ? target->sprite.Get() : nullptr;
    const Engine::Texture* texture = sprite ? sprite->texture.Get() : nullptr;
    // A texture implies an image and a sprite, so both pointers can be used without a check from
    // here on.
    if (!IsEnabled() || !texture)
        return true;
    const auto* rect = dynamic_cast<const Engine::RectTransform*>(&target->GetTransform());
    if (!rect)
        return true;

    const glm::vec2 size = rect->GetRect().size;
    // The local point counts from the pivot; this moves the origin to the bottom left corner. With
    // size 100 by 50 and a central pivot, (-50, -25) becomes (0, 0).
    const glm::vec2 local = canvas.ScreenToLocal(*rect, screenPoint) + rect->Pivot() * size;
    const float u = local.x / size.x;
    const float v = local.y / size.y;
    // Written as a negation so that NaN, which a size of 0 can give, is refused too.
    if (!(u >= 0 && u <= 1 && v >= 0 && v <= 1))
        return false;

    // The sprite's rectangle counts from the texture's top left, v from the image's bottom.
    const float x = sprite->rect.x + u * sprite->rect.z;
    const float y = sprite->rect.y + (1 - v) * sprite->rect.w;
    const float alpha = SampleAlpha(*texture, x, y);
    // Reversed ignores the threshold and wants exactly 0, so one slightly opaque pixel in the
    // blend refuses the point.
    return reversed ? alpha == 0 : alpha >= alpahThreshold;
}

}  // namespace Zorlo::UI
