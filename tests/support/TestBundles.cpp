/*
 * Makes small bundle, image and sound files in memory, as strings that can be written straight to
 * disk. The bundle and the image go through the engine's own writers, and the sound is put
 * together byte by byte from nested chunks.
 */
#include "support/TestBundles.h"

#include "engine/graphics/PngWriter.h"
#include "engine/resources/Zip.h"

namespace Zorlo::Testing {

namespace {

// Lowest byte first, and the cast drops the higher bits: 258 in two bytes is 2, then 1.
std::string LittleEndian(uint32_t number, int size) {
    std::string bytes;
    for (int i = 0; i < size; ++i)
        bytes += static_cast<char>(number >> 8 * i);
    return bytes;
}

// The size counts the content only, without the name and the size field itself.
std::string Chunk(const std::string& name, const std::string& content) {
    return name + LittleEndian(content.size(), 4) + content;
}

}  // namespace

std::string BundleOf(const BundleFiles& files) {
    std::map<std::string, Bytes> contents;
    for (const auto& [path, content] : files)
        contents[path] = ToBytes(content);
    return std::string(AsText(Engine::WriteZip(contents)));
}

std::string PngOf(int width, int height, uint32_t color) {
    Bytes pixels;
    // The shift runs 24, 16, 8, 0 over a pixel's four bytes, so 0x11223344 is stored as 11 22 33
    // 44.
    for (int i = 0; i < width * height * 4; ++i)
        pixels.push_back(static_cast<uint8_t>(color >> (24 - i % 4 * 8)));
    return std::string(AsText(Engine::WritePng(width, height, pixels)));
}

std::string WaveOf(int samples, int channels) {
    constexpr int kFrequency = 8000;
    // Uncompressed 16-bit samples, two bytes each. Two channels give 8000 * 2 * 2 = 32000 bytes a
    // second and 4 bytes for each step in time.
    const std::string format = LittleEndian(1, 2) + LittleEndian(channels, 2) + LittleEndian(kFrequency, 4) +
                               LittleEndian(kFrequency * channels * 2, 4) + LittleEndian(channels * 2, 2) +
                               LittleEndian(16, 2);
    std::string data;
    for (int i = 0; i < samples * channels; ++i)
        data += LittleEndian(258, 2);
    return Chunk("RIFF", "WAVE" + Chunk("fmt ", format) + Chunk("data", data));
}

}  // namespace Zorlo::Testing
