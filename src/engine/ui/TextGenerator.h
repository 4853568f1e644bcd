/// Lays a text out in a rectangle: lines broken at words (or between ideographs), aligned, and turned into
/// one quad per character for the renderer to draw from the font's atlas. Everything here is in pixels, y
/// up, measured from the rectangle's pivot.
///
/// A character is one UTF-16 unit of the text as given, tags included, so that indexes found in the text
/// find the character's quad at four times the index. Units that draw nothing (spaces, line breaks, colour
/// tags, the second unit of a surrogate pair, characters cut off below the rectangle) get a quad of no
/// area at the pen. One more character follows the last: where the next would go, for a caret.
#pragma once

#include <string_view>
#include <vector>

#include "engine/base/Enum.h"
#include "engine/graphics/Color.h"
#include "engine/scene/Transform.h"

namespace Zorlo::Engine {

class Font;

ZORLO_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
           LowerCenter, LowerRight);
/// Wrap breaks lines that would pass the rectangle's width; Overflow lets them run on.
ZORLO_ENUM(HorizontalWrapMode, Wrap, Overflow);
/// Truncate drops the lines that do not fit the rectangle's height whole; Overflow keeps them.
ZORLO_ENUM(VerticalWrapMode, Truncate, Overflow);

struct TextGenerationSettings {
    Font* font = nullptr;
    /// In interface units; the glyphs are drawn at fontSize × scaleFactor pixels.
    int32_t fontSize = 14;
    /// Pixels per interface unit.
    float scaleFactor = 1;
    /// Distance between baselines, in line heights.
    float lineSpacing = 1;
    /// With it, matched colour tags colour what they enclose and draw nothing themselves.
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    /// The rectangle's size in pixels. A width of 0 or less never wraps; a height of 0 or less never
    /// truncates.
    Vector2 generationExtents{0};
    /// As a fraction of the extents from the bottom left.
    Vector2 pivot{0.5f};
    Color color{1, 1, 1, 1};

    bool operator==(const TextGenerationSettings&) const = default;
};

/// Corners go top left, top right, bottom right, bottom left. Texture coordinates run from the atlas' top
/// left corner (0, 0) to its bottom right (1, 1). The colour is final: the text's colour, or a tag's with
/// its alpha multiplied by the text's.
struct TextVertex {
    Vector2 position{0};
    Vector2 uv{0};
    Color color;
};

struct TextCharacter {
    /// The pen before the character, at the top of its line.
    Vector2 cursorPos{0};
    /// The pen's movement over it.
    float charWidth = 0;
};

struct TextLine {
    int32_t startCharIdx = 0;
    float height = 0;
    /// The line's top edge.
    float topY = 0;
};

class TextGenerator {
public:
    /// False, leaving nothing, without a font.
    bool Populate(std::u16string_view text, const TextGenerationSettings& settings);
    bool Populate(std::string_view utf8, const TextGenerationSettings& settings);

    /// The widest line, unwrapped. Trailing spaces of a line do not count.
    float GetPreferredWidth(std::string_view utf8, const TextGenerationSettings& settings);
    /// The height of all lines, wrapped at the extents' width, none dropped; 0 for an empty text.
    float GetPreferredHeight(std::string_view utf8, const TextGenerationSettings& settings);

    const std::vector<TextVertex>& Verts() const { return m_verts; }
    const std::vector<TextCharacter>& Characters() const { return m_characters; }
    const std::vector<TextLine>& Lines() const { return m_lines; }
    /// Every unit of the text, and the end.
    int32_t CharacterCount() const { return static_cast<int32_t>(m_characters.size()); }
    /// The units before the first that was cut off below the rectangle.
    int32_t CharacterCountVisible() const { return m_visibleCount; }
    /// The size of the lines laid out, as for the preferred size.
    Vector2 BlockSize() const { return m_blockSize; }

private:
    std::vector<TextVertex> m_verts;
    std::vector<TextCharacter> m_characters;
    std::vector<TextLine> m_lines;
    int32_t m_visibleCount = 0;
    Vector2 m_blockSize{0};
};

/// The text's units: invalid UTF-8 becomes U+FFFD.
std::u16string ToUtf16(std::string_view utf8);

}  // namespace Zorlo::Engine
