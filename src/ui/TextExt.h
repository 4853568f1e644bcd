/// The interface's text component with what the game adds: a text shown by id, a grey state, the shared
/// game font, and a cut-off that ends in an ellipsis.
#pragma once

#include <optional>
#include <string_view>

#include "engine/ui/Text.h"

namespace Zorlo::UI {

struct TextExt : Engine::Text {
    static constexpr std::string_view kFontPath = "uisystem/Font/MSYH.ttf";

    void VisitFields(Engine::FieldVisitor& visit) override;

    /// The font that every TextExt shares; null until ChangeFont has loaded it.
    static Engine::Font* GlobalFont();

    /// Grey keeps the brightness and drops the colour, of the text and of its shadow; off restores both.
    void SetGray(bool gray);
    /// Takes the shared font, loading it first if need be.
    void ChangeFont();
    /// The value whole when it fits the rectangle; otherwise as much as fits, the last unit of it given up
    /// for "…".
    void SetTextWithEllipsis(std::string_view value);
    /// Texts follow a change of language by being made anew.
    void ChangeLanguage() {}

    /// The interface text shown from the start; 0 for none.
    int32_t ContentId = 0;

protected:
    void OnCreate() override;

private:
    std::optional<Engine::Color> m_color;
    std::optional<Engine::Color> m_shadowColor;
    bool m_alreadyGray = false;
};

/// How many of a text's UTF-16 units its rectangle shows, as the text's own settings lay it out.
int32_t VisibleUnits(Engine::Text& text, std::u16string_view value);

/// The first `count` units of a text, or one fewer where the last would split a character beyond U+FFFF.
std::string FirstUnits(std::u16string_view units, int32_t count);

}  // namespace Zorlo::UI
