/*
 * Has SDL_image draw the SVG text into a surface and encodes the surface's pixels as a PNG; input
 * that fails a check throws before the encoding.
 */
#include "pack/Svg.h"

#include <SDL_image.h>

#include <memory>
#include <stdexcept>

#include "engine/graphics/PngWriter.h"
#include "engine/graphics/Texture.h"

namespace Zorlo::Pack {

Bytes SvgToPng(ByteSpan svg) {
    // The library draws whatever it is given as far as it gets, and never complains.
    if (AsText(svg).find("</svg>") == std::string_view::npos)
        throw std::invalid_argument("not a whole SVG drawing");

    // SDL_TRUE lets the loader close the stream, and the pointer frees the surface even when a
    // check below throws.
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> picture(
        IMG_LoadTyped_RW(SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size())), SDL_TRUE, "SVG"),
        &SDL_FreeSurface);
    if (!picture || picture->w <= 0 || picture->h <= 0 || picture->format->format != SDL_PIXELFORMAT_RGBA32)
        throw std::invalid_argument("not an SVG drawing with a usable width and height");
    if (picture->w > Engine::Texture::kMaxSide || picture->h > Engine::Texture::kMaxSide)
        throw std::invalid_argument("the drawing is too large");

    // Four bytes a pixel: 100 by 50 with unpadded rows gives 400 * 50 = 20,000 bytes.
    const ByteSpan pixels(static_cast<const uint8_t*>(picture->pixels), picture->pitch * picture->h);
    return Engine::WritePng(picture->w, picture->h, pixels);
}

}  // namespace Zorlo::Pack
