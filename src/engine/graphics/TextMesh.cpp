#include "engine/graphics/TextMesh.h"

#include "engine/resources/FieldVisitor.h"
#include "engine/ui/FontAsset.h"

namespace Zorlo::Engine {

namespace {

int32_t RowOf(TextAnchor anchor) { return static_cast<int32_t>(anchor) / 3; }
int32_t ColumnOf(TextAnchor anchor) { return static_cast<int32_t>(anchor) % 3; }

}  // namespace

void TextMesh::VisitFields(FieldVisitor& visit) {
    Renderer::VisitFields(visit);
    visit("text", text);
    visit("font", font);
    visit("fontSize", fontSize);
    visit("characterSize", characterSize);
    visit("lineSpacing", lineSpacing);
    visit("anchor", anchor);
    visit("alignment", alignment);
    visit("richText", richText);
    visit("color", color);
}

// Laid out without bounds, a block's lines line up on x = 0 as the alignment's column says (starting there,
// centred on it or ending there), and the block stands on y = 0 as the anchor's row says.
const TextGenerator& TextMesh::CurrentLayout() const {
    TextGenerationSettings settings;
    settings.font = font && font->font ? font->font.get() : nullptr;
    settings.fontSize = fontSize;
    settings.lineSpacing = lineSpacing;
    settings.richText = richText;
    settings.alignment = static_cast<TextAnchor>(RowOf(anchor) * 3 + ColumnOf(alignment));
    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    settings.color = color;
    const int32_t atlasVersion = settings.font ? settings.font->AtlasVersion() : 0;
    if (m_isLaidOut && m_laidOutText == text && m_laidOutSettings == settings &&
        m_laidOutAtlasVersion == atlasVersion)
        return m_generator;
    m_generator.Populate(std::string_view(text), settings);
    m_isLaidOut = true;
    m_laidOutText = text;
    m_laidOutSettings = settings;
    // Laying out may draw new glyphs and grow the atlas, which moves every glyph's coordinates.
    m_laidOutAtlasVersion = settings.font ? settings.font->AtlasVersion() : 0;
    if (m_laidOutAtlasVersion != atlasVersion)
        m_generator.Populate(std::string_view(text), settings);
    return m_generator;
}

Vector2 TextMesh::AnchorShift() const {
    const float width = CurrentLayout().BlockSize().x;
    // Where the block's left edge is, and where the anchor wants it, as fractions of its width.
    const auto leftOf = [](int32_t column) { return column == 0 ? 0.0f : column == 1 ? -0.5f : -1.0f; };
    return {(leftOf(ColumnOf(anchor)) - leftOf(ColumnOf(alignment))) * width, 0};
}

}  // namespace Zorlo::Engine
