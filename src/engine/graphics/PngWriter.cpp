/*
 * Encodes pixels as a PNG in memory through stb_image_write, after checking that their number fits
 * the size.
 */
#include "engine/graphics/PngWriter.h"

#include <stb_image_write.h>

#include <stdexcept>

#include "engine/graphics/Texture.h"

namespace Zorlo::Engine {

Bytes WritePng(int32_t width, int32_t height, ByteSpan pixels) {
    // The product is taken in 64 bits, so a huge size cannot wrap round to a matching length.
    if (width <= 0 || height <= 0 || std::ssize(pixels) != int64_t{width} * height * Texture::kBytesPerPixel)
        throw std::invalid_argument("The pixels do not make a picture of that size.");
    // Captures nothing, so that it converts to the plain function pointer that stb takes; the
    // target arrives through `file`.
    const auto store = [](void* file, void* data, int size) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        static_cast<Bytes*>(file)->assign(bytes, bytes + size);
    };
    Bytes file;
    // A stride of 0 means rows without gaps.
    if (!stbi_write_png_to_func(store, &file, width, height, Texture::kBytesPerPixel, pixels.data(), 0))
        throw std::bad_alloc();
    return file;
}

}  // namespace Zorlo::Engine
