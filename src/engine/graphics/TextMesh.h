/// A text standing in the world, in the object's x-y plane and facing the way the object faces, drawn from
/// its font's atlas. The text is laid out without bounds, lines broken only where it breaks them, and the
/// anchor names the point of the laid-out block that stands at the object's position. One pixel of the
/// font's glyphs is `characterSize` / kPixelsPerUnit metres. Its materials, if any, give the blending and
/// the tint; without one it blends by alpha.
#pragma once

#include <string>

#include "engine/graphics/Color.h"
#include "engine/graphics/Renderers.h"
#include "engine/ui/TextGenerator.h"

namespace Zorlo::Engine {

struct FontAsset;

struct TextMesh final : Renderer {
    /// Glyph pixels per metre at a character size of 1.
    static constexpr float kPixelsPerUnit = 100;

    TextMesh() : Renderer(RendererKind::Text) {}

    void VisitFields(FieldVisitor& visit) override;

    /// The layout of the current text and settings, made again only when one of them or the font's atlas
    /// has changed. Empty without a font.
    const TextGenerator& CurrentLayout() const;
    /// Pixels to add to the current layout's positions so that the anchor stands at the origin.
    Vector2 AnchorShift() const;

    /// UTF-8.
    std::string text;
    /// Must outlive the label, as for any text.
    Handle<FontAsset> font;
    /// Pixels of the glyphs drawn into the font's atlas.
    int32_t fontSize = 32;
    float characterSize = 1;
    float lineSpacing = 1;
    TextAnchor anchor = TextAnchor::UpperLeft;
    /// How the lines of a block of several stand to each other; only left, centre or right counts.
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    /// Multiplies the glyphs' white.
    Color color{1, 1, 1, 1};

private:
    mutable TextGenerator m_generator;
    // What the current layout was made from.
    mutable bool m_isLaidOut = false;
    mutable std::string m_laidOutText;
    mutable TextGenerationSettings m_laidOutSettings;
    mutable int32_t m_laidOutAtlasVersion = 0;
};

}  // namespace Zorlo::Engine
