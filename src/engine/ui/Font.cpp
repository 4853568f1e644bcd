#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

#include "engine/base/Files.h"
#include "engine/platform/Log.h"

namespace Zorlo::Engine {

namespace {

constexpr float kUnitsPerPixel = 64;  // FreeType's sizes are in 26.6 fixed point
constexpr int32_t kGlyphGap = 1;      // empty pixels around a glyph, so that sampling never bleeds

}  // namespace

struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // FreeType reads the face from this memory for as long as the face lives.
    Bytes data;
    int32_t selectedSize = 0;

    ~Face() {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

std::unique_ptr<Font> Font::FromBytes(Bytes data) {
    auto face = std::make_unique<Face>();
    face->data = std::move(data);
    if (FT_Init_FreeType(&face->library) != 0) {
        Log::Write(LogKind::Error, "Font: the glyph library would not start");
        return nullptr;
    }
    if (face->data.empty() ||
        FT_New_Memory_Face(face->library, face->data.data(), static_cast<FT_Long>(face->data.size()), 0,
                           &face->face) != 0) {
        face->face = nullptr;
        Log::Write(LogKind::Error, fmt::format("Font: {} bytes that hold no font", face->data.size()));
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face->face)) {
        Log::Write(LogKind::Error, "Font: the face has no outlines to draw at any size");
        return nullptr;
    }
    return std::unique_ptr<Font>(new Font(std::move(face)));
}

std::unique_ptr<Font> Font::FromFile(const std::string& path) {
    Bytes data;
    try {
        data = Files::Read(path);
    } catch (const std::exception& error) {
        Log::Write(LogKind::Error, fmt::format("Font: {}", error.what()));
        return nullptr;
    }
    auto font = FromBytes(std::move(data));
    if (!font)
        Log::Write(LogKind::Error, fmt::format("Font: {} is not a font", path));
    return font;
}

Font::Font(std::unique_ptr<Face> face) : m_face(std::move(face)) {
    m_atlas.width = kAtlasWidth;
    m_atlas.height = kFirstAtlasHeight;
    m_atlas.format = TextureFormat::Alpha8;
    m_atlas.pixels.assign(static_cast<size_t>(kAtlasWidth) * kFirstAtlasHeight * Texture::kBytesPerPixel, 0);
    for (size_t i = 0; i < m_atlas.pixels.size(); i += Texture::kBytesPerPixel)
        std::memset(&m_atlas.pixels[i], 0xff, 3);
}

Font::~Font() = default;

int32_t Font::ClampSize(int32_t pixelSize) { return std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize); }

bool Font::SelectSize(int32_t pixelSize) {
    if (m_face->selectedSize == pixelSize)
        return true;
    if (FT_Set_Pixel_Sizes(m_face->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        Log::Write(LogKind::Error, fmt::format("Font: size {} cannot be set", pixelSize));
        m_face->selectedSize = 0;
        return false;
    }
    m_face->selectedSize = pixelSize;
    return true;
}

LineMetrics Font::Metrics(int32_t pixelSize) {
    pixelSize = ClampSize(pixelSize);
    if (!SelectSize(pixelSize))
        return {};
    const FT_Size_Metrics& metrics = m_face->face->size->metrics;
    return {static_cast<float>(metrics.ascender) / kUnitsPerPixel,
            static_cast<float>(-metrics.descender) / kUnitsPerPixel};
}

bool Font::HasGlyph(char32_t codePoint) const { return FT_Get_Char_Index(m_face->face, codePoint) != 0; }

bool Font::Reserve(int32_t width, int32_t height, int32_t& x, int32_t& y) {
    const int32_t needWidth = width + kGlyphGap;
    const int32_t needHeight = height + kGlyphGap;
    if (needWidth > m_atlas.width)
        return false;
    if (m_shelfX + needWidth > m_atlas.width) {
        m_shelfY += m_shelfHeight;
        m_shelfX = 0;
        m_shelfHeight = 0;
    }
    while (m_shelfY + needHeight > m_atlas.height) {
        if (m_atlas.height >= kMaxAtlasHeight)
            return false;
        // Rows run from the top, so the pixels already drawn stay where they are.
        const size_t oldSize = m_atlas.pixels.size();
        m_atlas.height *= 2;
        m_atlas.pixels.resize(oldSize * 2, 0);
        for (size_t i = oldSize; i < m_atlas.pixels.size(); i += Texture::kBytesPerPixel)
            std::memset(&m_atlas.pixels[i], 0xff, 3);
        ++m_atlasVersion;
        ++m_atlas.revision;
    }
    x = m_shelfX + kGlyphGap;
    y = m_shelfY + kGlyphGap;
    m_shelfX += needWidth;
    m_shelfHeight = std::max(m_shelfHeight, needHeight);
    return true;
}

const Glyph& Font::GetGlyph(char32_t codePoint, int32_t pixelSize) {
    pixelSize = ClampSize(pixelSize);
    const auto key = std::make_pair(codePoint, pixelSize);
    if (auto found = m_glyphs.find(key); found != m_glyphs.end())
        return found->second;

    Glyph& glyph = m_glyphs[key];
    if (!SelectSize(pixelSize) || FT_Load_Char(m_face->face, codePoint, FT_LOAD_RENDER) != 0)
        return glyph;
    const FT_GlyphSlot slot = m_face->face->glyph;
    glyph.advance = static_cast<float>(slot->advance.x) / kUnitsPerPixel;
    glyph.left = static_cast<float>(slot->bitmap_left);
    glyph.top = static_cast<float>(slot->bitmap_top);

    const FT_Bitmap& bitmap = slot->bitmap;
    const bool gray = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY;
    if ((!gray && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) || bitmap.width == 0 || bitmap.rows == 0)
        return glyph;
    const auto width = static_cast<int32_t>(bitmap.width);
    const auto height = static_cast<int32_t>(bitmap.rows);
    int32_t x = 0;
    int32_t y = 0;
    if (!Reserve(width, height, x, y)) {
        if (!m_atlasFullReported)
            Log::Write(LogKind::Warning, "Font: the glyph atlas is full; further glyphs are left blank");
        m_atlasFullReported = true;
        return glyph;
    }
    glyph.width = width;
    glyph.height = height;
    glyph.atlasX = x;
    glyph.atlasY = y;
    glyph.inAtlas = true;
    const int32_t pitch = bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch;
    for (int32_t row = 0; row < height; ++row) {
        // A negative pitch stores the rows from the bottom up.
        const int32_t sourceRow = bitmap.pitch < 0 ? height - 1 - row : row;
        const unsigned char* source = bitmap.buffer + static_cast<ptrdiff_t>(sourceRow) * pitch;
        uint8_t* target =
            &m_atlas.pixels[(static_cast<size_t>(y + row) * m_atlas.width + x) * Texture::kBytesPerPixel];
        for (int32_t column = 0; column < width; ++column) {
            const uint8_t coverage = gray                                                  ? source[column]
                                     : ((source[column / 8] >> (7 - column % 8)) & 1) != 0 ? 0xff
                                                                                           : 0;
            target[column * Texture::kBytesPerPixel + 3] = coverage;
        }
    }
    ++m_atlas.revision;
    return glyph;
}

}  // namespace Zorlo::Engine
