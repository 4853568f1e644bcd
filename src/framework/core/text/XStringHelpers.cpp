#include "framework/core/text/XStringHelpers.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "framework/core/text/Utf.h"

namespace Zorlo::XStringHelpers {

namespace {

/// In bytes; in units it is less.
constexpr size_t kLongestCharacter = 4;
/// Stands for the length of a character that the input ends in the middle of.
constexpr size_t kUnfinished = 0;

/// Leaves out an odd byte at the end.
std::u16string UnitsOf(std::string_view littleEndian) {
    std::u16string units;
    for (ByteSpan rest = AsBytes(littleEndian); rest.size() >= 2; rest = rest.subspan(2))
        units += static_cast<char16_t>(rest[0] | rest[1] << 8);
    return units;
}

std::u16string Decode(Encoding encoding, std::string_view bytes) {
    if (encoding == Encoding::Utf8)
        return Utf::ToUtf16(bytes);
    return Utf::Repair(UnitsOf(bytes)).append(bytes.size() % 2, Utf::kReplacement);
}

std::string Encode(Encoding encoding, std::u16string_view chars) {
    if (encoding == Encoding::Utf8)
        return Utf::ToUtf8(chars);
    std::string bytes;
    for (const char16_t unit : Utf::Repair(chars))
        bytes += {static_cast<char>(unit), static_cast<char>(unit >> 8)};
    return bytes;
}

size_t FirstCharacterLength(std::u16string_view units) {
    if (units.empty() || (units.size() == 1 && Utf::IsLeadSurrogate(units[0])))
        return kUnfinished;
    return Utf::IsLeadSurrogate(units[0]) && Utf::IsTrailSurrogate(units[1]) ? 2 : 1;
}

size_t FirstCharacterLength(Encoding encoding, std::string_view bytes) {
    if (encoding != Encoding::Utf8)
        return 2 * FirstCharacterLength(UnitsOf(bytes));

    // A first byte starts with as many ones as the character has bytes, and each further byte with one.
    const auto leadingOnes = [&](size_t i) {
        return static_cast<size_t>(std::countl_one(AsBytes(bytes)[i]));
    };
    const size_t announced = leadingOnes(0) > kLongestCharacter ? 1 : leadingOnes(0);
    size_t length = 1;
    for (; length < announced; ++length) {
        if (length == bytes.size())
            return kUnfinished;
        if (leadingOnes(length) != 1)
            break;
    }
    return length;
}

template <class Text, class Unit>
int32_t CopyOut(const Text& text, std::span<Unit> output) {
    if (text.size() > output.size())
        throw std::length_error("The output has too little room");
    std::ranges::copy(text, output.begin());
    return static_cast<int32_t>(text.size());
}

struct Progress {
    int32_t read = 0;
    int32_t written = 0;
    bool completed = false;
};

/// Converts `pending` and then `input`, a character at a time.
template <class In, class Out>
Progress Transcode(std::basic_string<In>& pending, std::basic_string_view<In> input, std::span<Out> output,
                   bool flush, auto firstCharacterLength, auto convert) {
    Progress progress;
    const auto consume = [&](size_t length) {
        const size_t fromInput = length - std::min(length, pending.size());
        pending.erase(0, length);
        input.remove_prefix(fromInput);
        progress.read += static_cast<int32_t>(fromInput);
    };

    while (!pending.empty() || !input.empty()) {
        std::basic_string<In> character = pending;
        character += input.substr(0, kLongestCharacter);
        if (const size_t length = firstCharacterLength(character); length != kUnfinished) {
            character.resize(length);
        } else if (!flush) {
            consume(character.size());
            pending = character;
            break;
        }

        const auto converted = convert(character);
        const std::span<Out> room = output.subspan(static_cast<size_t>(progress.written));
        if (converted.size() > room.size() && progress.written > 0)
            return progress;
        progress.written += CopyOut(converted, room);
        consume(character.size());
    }
    progress.completed = true;
    return progress;
}

}  // namespace

std::string AsString(std::u16string_view chars) { return Utf::ToUtf8(chars); }

std::string GetString(Encoding encoding, ByteSpan bytes) { return AsString(Decode(encoding, AsText(bytes))); }

int32_t GetCharCount(Encoding encoding, ByteSpan bytes) {
    return static_cast<int32_t>(Decode(encoding, AsText(bytes)).size());
}

int32_t GetCharCount(const Decoder& decoder, ByteSpan bytes, bool flush) {
    Decoder trial = decoder;
    // No byte makes more than one unit.
    std::u16string chars(decoder.pending.size() + bytes.size(), 0);
    return Convert(trial, bytes, chars, flush).charsUsed;
}

int32_t GetChars(Encoding encoding, ByteSpan bytes, std::span<char16_t> chars) {
    return CopyOut(Decode(encoding, AsText(bytes)), chars);
}

int32_t GetBytes(Encoding encoding, std::u16string_view chars, std::span<uint8_t> bytes) {
    return CopyOut(Encode(encoding, chars), bytes);
}

ConvertResult Convert(Decoder& decoder, ByteSpan bytes, std::span<char16_t> chars, bool flush) {
    const Progress progress = Transcode(
        decoder.pending, AsText(bytes), chars, flush,
        [&](std::string_view input) { return FirstCharacterLength(decoder.encoding, input); },
        [&](std::string_view character) { return Decode(decoder.encoding, character); });
    return {.bytesUsed = progress.read, .charsUsed = progress.written, .completed = progress.completed};
}

ConvertResult Convert(Encoder& encoder, std::u16string_view chars, std::span<uint8_t> bytes, bool flush) {
    const Progress progress = Transcode(
        encoder.pending, chars, bytes, flush,
        [](std::u16string_view input) { return FirstCharacterLength(input); },
        [&](std::u16string_view character) { return Encode(encoder.encoding, character); });
    return {.bytesUsed = progress.written, .charsUsed = progress.read, .completed = progress.completed};
}

}  // namespace Zorlo::XStringHelpers
