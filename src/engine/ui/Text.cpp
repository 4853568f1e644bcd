/*
 * Builds the settings for a text's layout and reuses the generator's result until something it was
 * made from changes. Layout, CurrentLayout and both measuring methods share one generator, so each
 * overwrites what the others left in it. m_isLaidOut tells whether the generator still holds the
 * layout that CurrentLayout recorded, and any method that fills the generator for another purpose
 * has to clear it.
 */
#include "engine/ui/Text.h"

#include "engine/resources/FieldVisitor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

namespace Zorlo::Engine {

void Text::VisitFields(FieldVisitor& visit) {
    Graphic::VisitFields(visit);
    visit("text", text);
    visit("fontSize", fontSize);
    visit("lineSpacing", lineSpacing);
    visit("richText", richText);
    visit("alignment", alignment);
    visit("horizontalOverflow", horizontalOverflow);
    visit("verticalOverflow", verticalOverflow);
}

float Text::PixelsPerUnit() const {
    const Handle<Canvas> canvas = Canvas::Of(GetTransform());
    return canvas ? canvas->ScaleFactor() : 1;
}

Vector2 Text::RectSize() const {
    const auto* rect = dynamic_cast<const RectTransform*>(&GetTransform());
    return rect ? rect->GetRect().size : Vector2(0);
}

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
    TextGenerationSettings settings;
    settings.font = font;
    settings.fontSize = fontSize;
    settings.scaleFactor = PixelsPerUnit();
    settings.lineSpacing = lineSpacing;
    settings.richText = richText;
    settings.alignment = alignment;
    settings.horizontalOverflow = horizontalOverflow;
    settings.verticalOverflow = verticalOverflow;
    // The generator works in pixels: 200 units at a scale of 1.5 become 300. The font size above
    // stays unscaled because the generator multiplies it by scaleFactor itself.
    settings.generationExtents = extents * settings.scaleFactor;
    if (const auto* rect = dynamic_cast<const RectTransform*>(&GetTransform()))
        settings.pivot = rect->Pivot();
    settings.color = color;
    return settings;
}

const TextGenerator& Text::Layout() {
    // This layout is not recorded with its inputs, so the next CurrentLayout has to populate
    // again.
    m_isLaidOut = false;
    m_generator.Populate(text, GetGenerationSettings(RectSize()));
    return m_generator;
}

const TextGenerator& Text::CurrentLayout() {
    const TextGenerationSettings settings = GetGenerationSettings(RectSize());
    // Read before laying out, so that the comparison after Populate shows whether that call itself
    // changed the atlas.
    const int32_t atlasVersion = font ? font->AtlasVersion() : 0;
    if (m_isLaidOut && m_laidOutText == text && m_laidOutSettings == settings &&
        m_laidOutAtlasVersion == atlasVersion)
        return m_generator;
    m_generator.Populate(text, settings);
    m_isLaidOut = true;
    m_laidOutText = text;
    m_laidOutSettings = settings;
    // Laying out may draw new glyphs and grow the atlas, which moves every glyph's coordinates.
    m_laidOutAtlasVersion = font ? font->AtlasVersion() : 0;
    // If this second pass changed the atlas once more, the version recorded above would no longer
    // match and the next call would lay out again.
    if (m_laidOutAtlasVersion != atlasVersion)
        m_generator.Populate(text, settings);
    return m_generator;
}

float Text::PreferredWidth() {
    const TextGenerationSettings settings = GetGenerationSettings(Vector2(0));
    // Measuring lays the text out afresh in the same generator.
    m_isLaidOut = false;
    // The generator measures in pixels; dividing by the scale gives interface units back.
    return m_generator.GetPreferredWidth(text, settings) / settings.scaleFactor;
}

float Text::PreferredHeight() {
    const TextGenerationSettings settings = GetGenerationSettings(Vector2(PreferredWidth(), 0));
    m_isLaidOut = false;
    return m_generator.GetPreferredHeight(text, settings) / settings.scaleFactor;
}

}  // namespace Zorlo::Engine
