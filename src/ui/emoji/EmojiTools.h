/// Small helpers of the rich texts, and a developer overlay of what their objects take in memory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace Zorlo::EmojiUI {

/// UTF-16 units of well-formed UTF-8.
int32_t Utf16Length(std::string_view utf8);

/// Shows, while `show` is set, one red line in the text beside it: the heap in use and what the live
/// managers, rich texts and sprite graphics take.
class EmojiTools final : public Engine::Component {
public:
    /// Bytes of the live InlineManager, InlineText and SpriteGraphic objects.
    static int64_t EmojiMemory();
    /// "{0:0.##} {1}" in B, KB, MB, GB, TB or PB, dividing by 1024 while the value is at least 1024.
    static std::string FormatBytes(double bytes);
    /// The overlay's line.
    static std::string Report();

    void VisitFields(Engine::FieldVisitor& visit) override;

    bool show = false;

private:
    void OnUpdate() override;
};

}  // namespace Zorlo::EmojiUI
