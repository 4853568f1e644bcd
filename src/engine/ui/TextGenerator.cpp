/*
 * Lays a text out into lines, character positions and quads of four vertices. Populate turns the
 * text into units with ReadUnits, splits them with BreakLines, drops the lines that do not fit the
 * height and places the rest by alignment and pivot. Units keep the indices of the UTF-16 text
 * throughout, so hidden tags and control characters still take a character entry and an empty
 * quad. The preferred sizes run the same layout with limits lifted, and so replace whatever the
 * generator held.
 */
#include "engine/ui/TextGenerator.h"

#include <utf8.h>

#include <cmath>
#include <optional>

#include "engine/ui/Font.h"
#include "math/SaturatingCast.h"

namespace Zorlo::Engine {

namespace {

// Shown for malformed input: ToUtf16 puts it in place of bad UTF-8, and ReadUnits in place of a
// lone surrogate.
constexpr char32_t kReplacement = 0xFFFD;
// Widths and heights that agree to a hundredth of a pixel count as equal, so that a text measured for its
// own preferred size fits it.
constexpr float kFitTolerance = 0.01f;
constexpr std::u16string_view kColorOpen = u"<color=";
constexpr std::u16string_view kColorClose = u"</color>";
constexpr size_t kLongestColor = 9;

// Hidden units have no width and draw nothing; a LineBreak belongs to the line that it ends.
enum class UnitKind : uint8_t { Glyph, Hidden, LineBreak };

// One UTF-16 code unit, at the same index as in the text. A surrogate pair keeps its glyph on the
// first unit and leaves the second hidden.
struct Unit {
    UnitKind kind = UnitKind::Hidden;
    char32_t codePoint = 0;
    float advance = 0;
    bool space = false;
    // Lines may break before and after an ideograph, as they may after a space.
    bool ideograph = false;
    Color color;
};

// The units from start up to but not including end; the width leaves out trailing spaces.
struct LineRange {
    size_t start = 0;
    size_t end = 0;
    float width = 0;
};

struct Tag {
    size_t start = 0;
    size_t end = 0;
    bool opening = false;
    Color color;
    bool matched = false;
};

// The ideographic space, 0x3000, counts here and not as an ideograph, whose range below starts at
// 0x3001. A no-break space is an ordinary glyph, so it offers no break.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// The ranges also take in kana, CJK punctuation and full-width forms. Hangul syllables, from
// 0xAC00, lie outside and wrap at spaces as Latin words do.
bool IsIdeograph(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FDF) || (c >= 0x3001 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

int32_t HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

/// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseHexColor(std::u16string_view value) {
    // These two lengths leave whole pairs of digits after the '#', which keeps the read of i + 1
    // below in range.
    if ((value.size() != 7 && value.size() != 9) || value[0] != u'#')
        return std::nullopt;
    // Alpha stays 1 unless a fourth pair replaces it: "#FF8000" gives 1, 128 / 255 = 0.502, 0 and
    // 1.
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 1, channel = 0; i < value.size(); i += 2, ++channel) {
        const int32_t high = HexDigit(value[i]);
        const int32_t low = HexDigit(value[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        channels[channel] = static_cast<float>(high * 16 + low) / 255;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<Tag> ReadTag(std::u16string_view text, size_t at) {
    const std::u16string_view rest = text.substr(at);
    if (rest.starts_with(kColorClose))
        return Tag{at, at + kColorClose.size(), false, {}, false};
    if (!rest.starts_with(kColorOpen))
        return std::nullopt;
    // The longest colour is "#RRGGBBAA": a '>' further on closes no tag, and looking for it past there
    // would read the rest of the text for every "<color=" in it.
    const size_t close = rest.substr(0, kColorOpen.size() + kLongestColor + 1).find(u'>', kColorOpen.size());
    if (close == std::u16string_view::npos)
        return std::nullopt;
    const auto color = ParseHexColor(rest.substr(kColorOpen.size(), close - kColorOpen.size()));
    if (!color)
        return std::nullopt;
    // close counts from the tag's start: in "<color=#FF8000>" it is 14, so the tag ends at + 15,
    // one past the '>'.
    return Tag{at, at + close + 1, true, *color, false};
}

/// The colour tags that have a partner; the others stay text.
std::vector<Tag> MatchedTags(std::u16string_view text) {
    std::vector<Tag> tags;
    // Indices into tags of the opening tags still without a partner. A closing tag takes the
    // latest of them, so with two opened and one closed the inner pair matches and the outer tag
    // stays visible text.
    std::vector<size_t> open;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'<')
            continue;
        auto tag = ReadTag(text, i);
        if (!tag)
            continue;
        if (tag->opening) {
            open.push_back(tags.size());
        } else if (!open.empty()) {
            tags[open.back()].matched = true;
            tag->matched = true;
            open.pop_back();
        }
        tags.push_back(*tag);
        // The loop's own increment then lands on the first character after the tag.
        i = tag->end - 1;
    }
    // The remaining tags stay in text order, which ReadUnits needs to step through them with one
    // index.
    std::erase_if(tags, [](const Tag& tag) { return !tag.matched; });
    return tags;
}

// The text's alpha fades the tagged parts too: a tag alpha of 0.5 in a text of alpha 0.5 gives
// 0.25.
Color TagColor(Color tag, const Color& text) { return {tag.r, tag.g, tag.b, tag.a * text.a}; }

std::vector<Unit> ReadUnits(std::u16string_view text, const TextGenerationSettings& settings,
                            int32_t pixelSize) {
    // Every unit starts out hidden and without width; whatever the loop skips, such as tags and
    // second surrogates, stays that way.
    std::vector<Unit> units(text.size());
    const std::vector<Tag> tags = settings.richText ? MatchedTags(text) : std::vector<Tag>{};
    // A stack of nested colours whose bottom entry, the text's own colour, is never popped.
    std::vector<Color> colors{settings.color};
    size_t nextTag = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (nextTag < tags.size() && tags[nextTag].start == i) {
            const Tag& tag = tags[nextTag++];
            if (tag.opening)
                colors.push_back(TagColor(tag.color, settings.color));
            else if (colors.size() > 1)
                colors.pop_back();
            for (size_t j = tag.start; j < tag.end; ++j)
                units[j].color = colors.back();
            i = tag.end - 1;
            continue;
        }
        Unit& unit = units[i];
        unit.color = colors.back();
        const char16_t c = text[i];
        if (c == u'\n') {
            unit.kind = UnitKind::LineBreak;
            continue;
        }
        if (c < 0x20 || c == 0x7f)
            continue;
        char32_t codePoint = c;
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // Each surrogate carries ten bits: 0xD83D and 0xDE00 give 0x10000 + (0x3D << 10) +
            // 0x200 = 0x1F600.
            codePoint = 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            units[i + 1].color = unit.color;
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            codePoint = kReplacement;
        }
        unit.kind = UnitKind::Glyph;
        unit.codePoint = codePoint;
        unit.space = IsSpace(codePoint);
        unit.ideograph = IsIdeograph(codePoint);
        // The font is not null here, as Populate returns early without one. Asking for a glyph may
        // draw it and grow the atlas, so Populate must read the atlas's size after this pass.
        unit.advance = settings.font->GetGlyph(codePoint, pixelSize).advance;
    }
    return units;
}

// Spaces count once a visible glyph follows them: advances of 5, a space of 3 and 5 give 13, while
// 5, 5 and a space of 3 give 10. A line of spaces alone has no width.
float TrimmedWidth(const std::vector<Unit>& units, size_t start, size_t end) {
    float width = 0;
    float trimmed = 0;
    for (size_t i = start; i < end; ++i) {
        width += units[i].advance;
        if (units[i].kind == UnitKind::Glyph && !units[i].space)
            trimmed = width;
    }
    return trimmed;
}

/// A word that passes the width moves to the next line whole; a word wider than a line is cut where it
/// passes.
std::vector<LineRange> BreakLines(const std::vector<Unit>& units, float maxWidth) {
    // The lines join without gaps, each starting where the one before ended; Populate relies on
    // this to give every unit one entry. lastBreak is the latest place where the current line may
    // be split, and a value not past start means there is none.
    std::vector<LineRange> lines;
    size_t start = 0;
    size_t lastBreak = 0;
    float width = 0;
    for (size_t i = 0; i < units.size(); ++i) {
        const Unit& unit = units[i];
        if (unit.kind == UnitKind::LineBreak) {
            lines.push_back({start, i + 1});
            start = lastBreak = i + 1;
            width = 0;
            continue;
        }
        // Spaces are not tested against the width, so they may hang past it at the end of a line.
        if (unit.kind == UnitKind::Glyph && !unit.space) {
            if (unit.ideograph && i > start)
                lastBreak = i;
            // A maxWidth of 0 or less turns wrapping off. Without the test for width > 0, a first
            // glyph wider than the line would leave an empty line before it.
            if (maxWidth > 0 && width > 0 && width + unit.advance > maxWidth + kFitTolerance) {
                // With advances of 10 and a width of 45, "ab cdef" passes the limit at 'd': the
                // line ends after the space, at 3, and 'c' moves down. "abcdef" has no break, so
                // it is cut at 4.
                const size_t at = lastBreak > start ? lastBreak : i;
                lines.push_back({start, at});
                start = lastBreak = at;
                width = 0;
                // The units between the break and i now belong to the new line, so their advances
                // are counted again.
                for (size_t j = at; j < i; ++j)
                    width += units[j].advance;
            }
        }
        width += unit.advance;
        if (unit.space || unit.ideograph)
            lastBreak = i + 1;
    }
    // Added even when empty: an empty text has one line, and a text that ends in a line break has
    // an empty line after it.
    lines.push_back({start, units.size()});
    for (LineRange& line : lines)
        line.width = TrimmedWidth(units, line.start, line.end);
    return lines;
}

// Glyphs come in whole pixel sizes: a font size of 14 at a scale of 1.25 is 17.5, which rounds to
// 18 before the font's clamp.
int32_t PixelSize(const TextGenerationSettings& settings) {
    return Font::ClampSize(
        SaturatingCast<int32_t>(std::round(static_cast<float>(settings.fontSize) * settings.scaleFactor)));
}

// Three lines of height 20 with a step of 30 take 20 + 2 * 30 = 80. Zero is handled apart because
// lines - 1 would wrap round in an unsigned count.
float BlockHeight(size_t lines, float lineHeight, float step) {
    return lines == 0 ? 0 : lineHeight + static_cast<float>(lines - 1) * step;
}

}  // namespace

// The bytes are repaired first because utf8to16 throws on an invalid sequence.
std::u16string ToUtf16(std::string_view utf8) {
    std::string valid;
    utf8::replace_invalid(utf8.begin(), utf8.end(), std::back_inserter(valid), kReplacement);
    std::u16string units;
    utf8::utf8to16(valid.begin(), valid.end(), std::back_inserter(units));
    return units;
}

bool TextGenerator::Populate(std::string_view utf8, const TextGenerationSettings& settings) {
    return Populate(std::u16string_view(ToUtf16(utf8)), settings);
}

bool TextGenerator::Populate(std::u16string_view text, const TextGenerationSettings& settings) {
    // Cleared before the font is checked, so a call without a font leaves an empty result and not
    // the previous text's.
    m_verts.clear();
    m_characters.clear();
    m_lines.clear();
    m_visibleCount = 0;
    m_blockSize = Vector2(0);
    Font* font = settings.font;
    if (!font)
        return false;

    const int32_t pixelSize = PixelSize(settings);
    const std::vector<Unit> units = ReadUnits(text, settings, pixelSize);
    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    // Passing 0 switches breaking off, so a wrapping text in a rectangle without width is not
    // broken either.
    const std::vector<LineRange> lines = BreakLines(units, wrap ? settings.generationExtents.x : 0);

    const LineMetrics metrics = font->Metrics(pixelSize);
    const float lineHeight = metrics.Height();
    const float step = lineHeight * settings.lineSpacing;
    const float width = settings.generationExtents.x;
    const float height = settings.generationExtents.y;
    size_t kept = lines.size();
    // Only whole lines are kept: with a line height and step of 20, a height of 50 keeps two lines
    // (40) and drops the third (60). A height of 0 counts as no limit.
    if (settings.verticalOverflow == VerticalWrapMode::Truncate && height > 0) {
        kept = 0;
        while (kept < lines.size() && BlockHeight(kept + 1, lineHeight, step) <= height + kFitTolerance)
            ++kept;
    }
    float widest = 0;
    for (size_t k = 0; k < kept; ++k)
        widest = std::max(widest, lines[k].width);
    const float blockHeight = BlockHeight(kept, lineHeight, step);
    // An empty text still has one line, whose height would otherwise be reported as its size.
    m_blockSize = text.empty() ? Vector2(0) : Vector2(widest, blockHeight);

    // The alignment is read as row * 3 + column, so the order of TextAnchor's values matters: 5
    // gives row 1, the middle, and column 2, the right.
    const auto anchor = static_cast<int32_t>(settings.alignment);
    const int32_t row = anchor / 3;
    const int32_t column = anchor % 3;
    // Positions are relative to the pivot with y pointing up: a width of 200 and a pivot of 0.5
    // put the left edge at -100.
    const float left = -settings.pivot.x * width;
    const float bottom = -settings.pivot.y * height;
    const float top = bottom + height;
    const float blockTop = row == 0   ? top
                           : row == 1 ? top - (height - blockHeight) / 2
                                      : bottom + blockHeight;

    const Texture& atlas = font->Atlas();
    const float atlasWidth = static_cast<float>(atlas.width);
    const float atlasHeight = static_cast<float>(atlas.height);
    m_verts.reserve((units.size() + 1) * 4);
    m_characters.reserve(units.size() + 1);

    // The pen's y is the baseline, one ascent below the top of the line.
    Vector2 pen{left, blockTop - metrics.ascent};
    float lineTop = blockTop;
    // Four corners on one point draw nothing but keep the count even, so the quad of unit i starts
    // at vertex 4 * i.
    auto emptyQuad = [&](const Color& color) {
        for (int32_t corner = 0; corner < 4; ++corner)
            m_verts.push_back({pen, Vector2(0), color});
    };
    for (size_t k = 0; k < kept; ++k) {
        const LineRange& line = lines[k];
        lineTop = blockTop - static_cast<float>(k) * step;
        // Negative when an unwrapped line is wider than the rectangle; a centred line then sticks
        // out equally on both sides and a right-aligned one to the left.
        const float free = width - line.width;
        pen = {left + (column == 0 ? 0 : column == 1 ? free / 2 : free), lineTop - metrics.ascent};
        m_lines.push_back({static_cast<int32_t>(line.start), lineHeight, lineTop});
        for (size_t i = line.start; i < line.end; ++i) {
            const Unit& unit = units[i];
            m_characters.push_back({{pen.x, lineTop}, unit.advance});
            const Glyph* glyph =
                unit.kind == UnitKind::Glyph ? &font->GetGlyph(unit.codePoint, pixelSize) : nullptr;
            // Such a unit still moves the pen by its advance below.
            if (!glyph || !glyph->inAtlas) {
                emptyQuad(unit.color);
            } else {
                const float x0 = pen.x + glyph->left;
                const float x1 = x0 + static_cast<float>(glyph->width);
                const float y0 = pen.y + glyph->top;
                const float y1 = y0 - static_cast<float>(glyph->height);
                const float u0 = static_cast<float>(glyph->atlasX) / atlasWidth;
                const float u1 = static_cast<float>(glyph->atlasX + glyph->width) / atlasWidth;
                const float v0 = static_cast<float>(glyph->atlasY) / atlasHeight;
                const float v1 = static_cast<float>(glyph->atlasY + glyph->height) / atlasHeight;
                // The corners go top left, top right, bottom right, bottom left. y falls from y0
                // to y1 while v rises from v0 to v1.
                m_verts.push_back({{x0, y0}, {u0, v0}, unit.color});
                m_verts.push_back({{x1, y0}, {u1, v0}, unit.color});
                m_verts.push_back({{x1, y1}, {u1, v1}, unit.color});
                m_verts.push_back({{x0, y1}, {u0, v1}, unit.color});
            }
            pen.x += unit.advance;
        }
        // Counts units up to the end of the last kept line, hidden ones included, not the glyphs
        // drawn.
        m_visibleCount = static_cast<int32_t>(line.end);
    }
    if (kept == 0)
        pen = {left, top - metrics.ascent};
    // What was cut off, and the end, wait at the pen.
    for (size_t i = static_cast<size_t>(m_visibleCount); i <= units.size(); ++i) {
        // The loop runs one past the last unit, so a text of 3 units has 4 characters and 16
        // vertices however many lines were cut.
        m_characters.push_back({{pen.x, lineTop}, 0});
        emptyQuad(i < units.size() ? units[i].color : settings.color);
    }
    return true;
}

// Line breaks in the text still apply, so this is the width of its widest line, trailing spaces
// left out. Lifting the vertical limit too lets lines below the rectangle count.
float TextGenerator::GetPreferredWidth(std::string_view utf8, const TextGenerationSettings& settings) {
    TextGenerationSettings unbounded = settings;
    unbounded.horizontalOverflow = HorizontalWrapMode::Overflow;
    unbounded.verticalOverflow = VerticalWrapMode::Overflow;
    Populate(utf8, unbounded);
    return m_blockSize.x;
}

// The horizontal mode is kept, so a wrapping text is measured with the lines that the width in the
// settings gives it.
float TextGenerator::GetPreferredHeight(std::string_view utf8, const TextGenerationSettings& settings) {
    TextGenerationSettings unbounded = settings;
    unbounded.verticalOverflow = VerticalWrapMode::Overflow;
    Populate(utf8, unbounded);
    return m_blockSize.y;
}

}  // namespace Zorlo::Engine
