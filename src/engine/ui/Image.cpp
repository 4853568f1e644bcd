#include "engine/ui/Image.h"

#include <algorithm>
#include <array>

#include "engine/graphics/Material.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/ui/RectTransform.h"

namespace Zorlo::Engine {
namespace {

/// A span of the rectangle and the span of the texture drawn over it, on one axis.
struct Span {
    float from = 0;
    float to = 0;
    float uvFrom = 0;
    float uvTo = 0;
};

/// The sprite's rectangle as texture fractions: left, top, right, bottom. The whole texture without a
/// sprite or a texture of known size.
glm::vec4 SpriteUv(const Sprite* sprite, const Texture* texture) {
    if (!sprite || !texture || texture->width <= 0 || texture->height <= 0)
        return {0, 0, 1, 1};
    const auto width = static_cast<float>(texture->width);
    const auto height = static_cast<float>(texture->height);
    const glm::vec4 rect = sprite->rect;
    return {rect.x / width, rect.y / height, (rect.x + rect.z) / width, (rect.y + rect.w) / height};
}

void AddQuad(std::vector<UiVertex>& quads, const Span& x, const Span& y, Color color) {
    if (x.to <= x.from || y.to <= y.from)
        return;
    quads.push_back({{x.from, y.from}, {x.uvFrom, y.uvFrom}, color});
    quads.push_back({{x.from, y.to}, {x.uvFrom, y.uvTo}, color});
    quads.push_back({{x.to, y.to}, {x.uvTo, y.uvTo}, color});
    quads.push_back({{x.to, y.from}, {x.uvTo, y.uvFrom}, color});
}

/// Cuts one axis into its leading edge, middle and trailing edge. Edges wider together than the rectangle
/// shrink in proportion, so the pieces never overlap.
std::array<Span, 3> SliceAxis(const Span& whole, float lead, float trail, float uvPerPixel) {
    const float length = whole.to - whole.from;
    const float edges = lead + trail;
    const float shrink = edges > length && edges > 0 ? length / edges : 1;
    const float leadEnd = whole.from + lead * shrink;
    const float trailStart = whole.to - trail * shrink;
    const float uvLeadEnd = whole.uvFrom + lead * uvPerPixel;
    const float uvTrailStart = whole.uvTo - trail * uvPerPixel;
    return {Span{whole.from, leadEnd, whole.uvFrom, uvLeadEnd},
            Span{leadEnd, trailStart, uvLeadEnd, uvTrailStart},
            Span{trailStart, whole.to, uvTrailStart, whole.uvTo}};
}

/// Keeps the share of the span that a fill amount draws, from its start or its end.
Span CutSpan(Span span, float amount, bool fromEnd) {
    const float to = span.from + (span.to - span.from) * amount;
    const float uvTo = span.uvFrom + (span.uvTo - span.uvFrom) * amount;
    const float from = span.to - (span.to - span.from) * amount;
    const float uvFrom = span.uvTo - (span.uvTo - span.uvFrom) * amount;
    if (fromEnd)
        return {from, span.to, uvFrom, span.uvTo};
    return {span.from, to, span.uvFrom, uvTo};
}

}  // namespace

void Image::VisitFields(FieldVisitor& visit) {
    Graphic::VisitFields(visit);
    visit("sprite", sprite);
    visit("material", material);
    visit("imageType", imageType);
    visit("fillMethod", fillMethod);
    visit("fillAmount", fillAmount);
    visit("fillOrigin", fillOrigin);
}

std::vector<UiVertex> Image::BuildQuads() const {
    std::vector<UiVertex> quads;
    AppendQuads(quads);
    return quads;
}

void Image::AppendQuads(std::vector<UiVertex>& quads) const {
    const auto* rectTransform = dynamic_cast<const RectTransform*>(&GetTransform());
    if (!rectTransform)
        return;
    const Rect rect = rectTransform->GetRect();
    const Sprite* shown = sprite.Get();
    const Texture* texture = shown ? shown->texture.Get() : nullptr;
    const glm::vec4 uv = SpriteUv(shown, texture);
    // The bottom of the rectangle shows the sprite's bottom row, the one furthest from the texture's top.
    const Span x{rect.min.x, rect.Max().x, uv.x, uv.z};
    const Span y{rect.min.y, rect.Max().y, uv.w, uv.y};

    switch (imageType) {
        case ImageType::Simple: AddQuad(quads, x, y, color); break;
        case ImageType::Sliced: {
            const glm::vec4 border = shown ? shown->border : glm::vec4(0);
            const bool sized = texture && texture->width > 0 && texture->height > 0;
            const float uPerPixel = sized ? 1.0f / static_cast<float>(texture->width) : 0;
            const float vPerPixel = sized ? 1.0f / static_cast<float>(texture->height) : 0;
            // v runs downward, so a step up the rectangle is a step back in v.
            const auto columns = SliceAxis(x, border.x, border.z, uPerPixel);
            const auto rows = SliceAxis(y, border.y, border.w, -vPerPixel);
            for (const Span& row : rows) {
                for (const Span& column : columns)
                    AddQuad(quads, column, row, color);
            }
            break;
        }
        case ImageType::Filled: {
            const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
            const bool fromEnd = fillOrigin == kFillFromEnd;
            if (fillMethod == FillMethod::Horizontal)
                AddQuad(quads, CutSpan(x, amount, fromEnd), y, color);
            else
                AddQuad(quads, x, CutSpan(y, amount, fromEnd), color);
            break;
        }
    }
}

void Image::SetNativeSize() {
    const Sprite* shown = sprite.Get();
    auto* rectTransform = dynamic_cast<RectTransform*>(&GetTransform());
    if (!shown || !rectTransform)
        return;
    // Whatever part of the size comes from stretching between the anchors stays; the rest makes up the gap.
    const Vector2 native{shown->rect.z, shown->rect.w};
    rectTransform->SetSizeDelta(rectTransform->SizeDelta() + native - rectTransform->GetRect().size);
}

}  // namespace Zorlo::Engine
