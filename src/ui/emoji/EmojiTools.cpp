/*
 * Measures texts in UTF-16 units and shows memory figures in a text component. On each update the
 * overlay asks Report for its line, which joins the heap in use with the sum from EmojiMemory,
 * both put into words by FormatBytes. That sum is found by walking all live engine objects, so it
 * is only worked out while show is set.
 */
#include "ui/emoji/EmojiTools.h"

#include <fmt/format.h>
#include <malloc.h>

#include <array>
#include <cmath>

#include "engine/resources/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "ui/emoji/InlineManager.h"
#include "ui/emoji/InlineText.h"
#include "ui/emoji/SpriteGraphic.h"

namespace Zorlo::EmojiUI {

namespace {

constexpr std::array<std::string_view, 6> kUnits = {"B", "KB", "MB", "GB", "TB", "PB"};
constexpr Engine::Color kRed{1, 0, 0, 1};

/// Up to two decimals, halves rounded away from zero, none that are zero at the end.
std::string ShortNumber(double value) {
    // 1.5 becomes "1.50" and then "1.5"; 100 becomes "100.00" and then "100", because the zeros
    // are only removed as far as the point.
    std::string text = fmt::format("{:.2f}", std::round(value * 100) / 100);
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

}  // namespace

int32_t Utf16Length(std::string_view utf8) {
    int32_t units = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes of the form 10xxxxxx continue a character whose lead byte has been counted, so a
        // three-byte character adds one unit in total.
        if ((byte & 0xC0) == 0x80)
            continue;
        // A lead byte of four stands for a character beyond U+FFFF: a surrogate pair.
        units += (byte & 0xF8) == 0xF0 ? 2 : 1;
    }
    return units;
}

int64_t EmojiTools::EmojiMemory() {
    int64_t bytes = 0;
    for (Engine::Object* object : Engine::Object::All()) {
        if (dynamic_cast<InlineManager*>(object))
            bytes += sizeof(InlineManager);
        else if (auto* text = dynamic_cast<InlineText*>(object))
            bytes += static_cast<int64_t>(sizeof(InlineText) + text->text.capacity() +
                                          text->OutputText().capacity());
        else if (dynamic_cast<SpriteGraphic*>(object))
            bytes += sizeof(SpriteGraphic);
    }
    return bytes;
}

std::string EmojiTools::FormatBytes(double bytes) {
    size_t unit = 0;
    // 1536 bytes are divided once and give "1.5 KB". The second test stops at the last unit, so
    // larger values stay in PB and the index stays inside kUnits.
    while (bytes >= 1024 && unit + 1 < kUnits.size()) {
        bytes /= 1024;
        ++unit;
    }
    return ShortNumber(bytes) + " " + std::string(kUnits[unit]);
}

std::string EmojiTools::Report() {
    // The fields of mallinfo2 are size_t, so a heap beyond 2 GB does not overflow as it would in
    // the int fields of mallinfo.
    const struct mallinfo2 heap = mallinfo2();
    return FormatBytes(static_cast<double>(heap.uordblks)) + " " +
           FormatBytes(static_cast<double>(EmojiMemory()));
}

void EmojiTools::VisitFields(Engine::FieldVisitor& visit) { visit("show", show); }

void EmojiTools::OnUpdate() {
    const Handle<Engine::Text> line = Owner().GetComponent<Engine::Text>();
    if (!line)
        return;
    // While show is off the line is emptied at each update, so other text put there does not last.
    line->text = show ? Report() : std::string();
    line->color = kRed;
}

}  // namespace Zorlo::EmojiUI
