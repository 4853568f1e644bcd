/*
 * Turns a WAV file into an AudioClip: it finds the format chunk, checks it, then copies the
 * samples of the data chunk. Reads at an offset go through Slice, so a file that ends too early
 * gives a ResourceError instead of a read past its end.
 */
#include "engine/audio/WaveReader.h"

#include "engine/audio/AudioClip.h"

namespace Zorlo::Engine {

namespace {

constexpr size_t kFileHeaderSize = 12;
constexpr size_t kChunkHeaderSize = 8;

ByteSpan Slice(ByteSpan bytes, size_t offset, size_t size) {
    if (offset + size > bytes.size())
        throw ResourceError("the sound is cut short");
    return bytes.subspan(offset, size);
}

// The lowest byte comes first: 0x10 0x02 gives 0x0210. The size may be at most 4, since the result
// has 32 bits.
uint32_t NumberAt(ByteSpan bytes, size_t offset, size_t size) {
    uint32_t number = 0;
    int shift = 0;
    for (const uint32_t byte : Slice(bytes, offset, size))
        number |= byte << std::exchange(shift, shift + 8);
    return number;
}

ByteSpan FindChunk(ByteSpan file, std::string_view name) {
    // The loop needs no end test: when no chunk has the name, a read past the last one throws.
    for (size_t offset = kFileHeaderSize;;) {
        const size_t size = NumberAt(file, offset + 4, 4);
        if (AsText(Slice(file, offset, 4)) == name)
            return Slice(file, offset + kChunkHeaderSize, size);
        // Chunks start at even offsets, so a size of 5 moves on by 8 + 5 + 1 = 14.
        offset += kChunkHeaderSize + size + size % 2;
    }
}

}  // namespace

void ReadWave(AssetFile& file) {
    constexpr uint32_t kPlainSamples = 1;
    if (!AsText(file.content).starts_with("RIFF") || AsText(Slice(file.content, 8, 4)) != "WAVE")
        throw ResourceError("not a WAV sound");

    const ByteSpan format = FindChunk(file.content, "fmt ");
    const uint32_t encoding = NumberAt(format, 0, 2);
    const auto channels = static_cast<int32_t>(NumberAt(format, 2, 2));
    const auto frequency = static_cast<int32_t>(NumberAt(format, 4, 4));
    const uint32_t bitsPerSample = NumberAt(format, 14, 2);
    if (encoding != kPlainSamples || bitsPerSample != 16 || channels < 1 || channels > 2 || frequency <= 0)
        throw ResourceError("expected plain 16-bit samples, mono or stereo");

    const ByteSpan data = FindChunk(file.content, "data");
    auto& clip = file.Add<AudioClip>();
    clip.channels = channels;
    clip.frequency = frequency;
    // Two bytes make a sample; an odd last byte is left out.
    clip.data.resize(data.size() / 2);
    for (size_t i = 0; i < clip.data.size(); ++i)
        clip.data[i] = static_cast<int16_t>(NumberAt(data, 2 * i, 2));
}

}  // namespace Zorlo::Engine
