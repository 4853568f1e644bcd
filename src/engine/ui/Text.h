/// A text shown in the interface, laid out in its rectangle by a text generator. The font belongs to
/// whoever loaded it and must outlive the texts that show it.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextGenerator.h"

namespace Zorlo::Engine {

class Font;

struct Text : Graphic {
    void VisitFields(FieldVisitor& visit) override;

    /// Screen pixels per interface unit: the scale of the canvas above, 1 outside any canvas.
    float PixelsPerUnit() const;
    /// For a rectangle of the given size in interface units, at the canvas's scale, with the pivot of the
    /// text's own rectangle.
    TextGenerationSettings GetGenerationSettings(Vector2 extents) const;
    /// Lays the text out in its rectangle (in pixels; a text without a rectangle lays out unbounded).
    const TextGenerator& Layout();
    /// The last layout while the text, its settings, its rectangle and its font's atlas stay the same; else
    /// a new one. What draws the text every frame reads this.
    const TextGenerator& CurrentLayout();
    /// In interface units. A text that lays out something other than `text` measures that instead.
    virtual float PreferredWidth();
    virtual float PreferredHeight();

    /// UTF-8.
    std::string text;
    Font* font = nullptr;
    int32_t fontSize = 14;
    float lineSpacing = 1;
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

private:
    Vector2 RectSize() const;

    TextGenerator m_generator;
    // What the current layout was made from.
    bool m_isLaidOut = false;
    std::string m_laidOutText;
    TextGenerationSettings m_laidOutSettings;
    int32_t m_laidOutAtlasVersion = 0;
};

}  // namespace Zorlo::Engine
