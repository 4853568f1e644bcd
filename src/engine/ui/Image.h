/// A sprite shown in the interface. It describes what it draws as quads in its rectangle's local space, for
/// the drawing back end to turn into triangles: the whole sprite stretched over the rectangle, the sprite cut
/// into nine pieces whose edges keep their size, or a part of the sprite cut off by a fill amount.
#pragma once

#include <vector>

#include "engine/base/Enum.h"
#include "engine/ui/Graphic.h"

namespace Zorlo::Engine {

struct Material;
struct Sprite;

ZORLO_ENUM(ImageType, Simple, Sliced, Filled);
ZORLO_ENUM(FillMethod, Horizontal, Vertical);

/// One corner of a drawn quad.
struct UiVertex {
    /// In the rectangle's local space, where the pivot is the origin.
    glm::vec2 position{0};
    /// Fractions of the texture's width and height; v counts down from the top row, as the pixels do.
    glm::vec2 uv{0};
    Color color;

    bool operator==(const UiVertex&) const = default;
};

struct Image : Graphic {
    /// Where a filled image starts: the left or bottom edge, or the right or top edge.
    static constexpr int32_t kFillFromStart = 0;
    static constexpr int32_t kFillFromEnd = 1;

    void VisitFields(FieldVisitor& visit) override;

    /// Four vertices to a quad: bottom left, top left, top right, bottom right. Nothing when the rectangle
    /// or the fill is empty.
    std::vector<UiVertex> BuildQuads() const;
    /// The same, added to the end of a list that the caller keeps.
    void AppendQuads(std::vector<UiVertex>& quads) const;

    /// Sizes the rectangle to the sprite's pixels, one canvas unit to a pixel. Nothing without a sprite.
    void SetNativeSize();

    Handle<Sprite> sprite;
    Handle<Material> material;
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// The drawn share of a filled image, from 0 to 1.
    float fillAmount = 1;
    int32_t fillOrigin = kFillFromStart;
};

}  // namespace Zorlo::Engine
