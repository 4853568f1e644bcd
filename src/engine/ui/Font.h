/// A typeface read from a font file, and the atlas that its glyphs are drawn into as text asks for them.
/// Sizes are whole pixels. The atlas is white with the glyphs' coverage in alpha, laid out from the top
/// left; it only grows, so a glyph keeps its pixels once drawn, but its texture coordinates change when
/// the atlas grows: `AtlasVersion` tells a holder of coordinates to lay its text out again.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/base/Bytes.h"
#include "engine/graphics/Texture.h"

namespace Zorlo::Engine {

struct Glyph {
    /// Pen movement to the next glyph, in pixels.
    float advance = 0;
    /// From the pen on the baseline to the bitmap's top-left corner, y up.
    float left = 0;
    float top = 0;
    int32_t width = 0;
    int32_t height = 0;
    /// The bitmap's top-left pixel in the atlas; meaningless when `inAtlas` is false.
    int32_t atlasX = 0;
    int32_t atlasY = 0;
    /// False for a glyph without pixels (a space) or one that no longer fitted the atlas.
    bool inAtlas = false;
};

struct LineMetrics {
    /// Above the baseline, positive.
    float ascent = 0;
    /// Below the baseline, positive.
    float descent = 0;
    float Height() const { return ascent + descent; }
};

class Font {
public:
    static constexpr int32_t kMinPixelSize = 1;
    static constexpr int32_t kMaxPixelSize = 256;
    /// Wide enough for the largest glyph; the atlas grows downwards only.
    static constexpr int32_t kAtlasWidth = 1024;
    static constexpr int32_t kFirstAtlasHeight = 256;
    static constexpr int32_t kMaxAtlasHeight = 2048;

    /// Null, with the fault logged, for data that is no font. The first face of a collection is taken.
    static std::unique_ptr<Font> FromBytes(Bytes data);
    static std::unique_ptr<Font> FromFile(const std::string& path);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Sizes outside kMinPixelSize..kMaxPixelSize are clamped to it, as everywhere below.
    LineMetrics Metrics(int32_t pixelSize);
    /// Draws the glyph into the atlas on first use. A code point the font lacks gets its missing-glyph
    /// shape.
    const Glyph& GetGlyph(char32_t codePoint, int32_t pixelSize);
    bool HasGlyph(char32_t codePoint) const;

    const Texture& Atlas() const { return m_atlas; }
    int32_t AtlasVersion() const { return m_atlasVersion; }

    static int32_t ClampSize(int32_t pixelSize);

private:
    struct Face;
    explicit Font(std::unique_ptr<Face> face);

    bool SelectSize(int32_t pixelSize);
    bool Reserve(int32_t width, int32_t height, int32_t& x, int32_t& y);

    std::unique_ptr<Face> m_face;
    std::map<std::pair<char32_t, int32_t>, Glyph> m_glyphs;
    Texture m_atlas;
    int32_t m_atlasVersion = 0;
    // Shelf packing: glyphs go left to right along the current shelf, whose height is its tallest glyph.
    int32_t m_shelfX = 0;
    int32_t m_shelfY = 0;
    int32_t m_shelfHeight = 0;
    bool m_atlasFullReported = false;
};

}  // namespace Zorlo::Engine
