/*
 * Shows a text by id, turns a text and its shadow grey and back, and cuts a long value to what its
 * rectangle shows. The true colours wait in the component's own optionals while it is grey,
 * whereas the font sits in one process-wide slot. SetTextWithEllipsis measures with VisibleUnits
 * and cuts with FirstUnits. Both count UTF-16 units, so the count from one can go straight into
 * the other.
 */
#include "ui/TextExt.h"

#include <algorithm>

#include "assets/ABMgr.h"
#include "engine/base/ProcessWide.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/TextGenerator.h"
#include "framework/core/text/Utf.h"
#include "ui/TextMgr.h"

namespace Zorlo::UI {

namespace {

constexpr std::u16string_view kEllipsis = u"…";

struct SharedFont {
    Handle<Engine::FontAsset> asset;
};

// The plain mean of the channels: (0.9, 0.3, 0.3) gives 0.5 in each. Alpha becomes 1 whatever it
// was.
Engine::Color Grey(Engine::Color color) {
    const float brightness = (color.r + color.g + color.b) / 3;
    return {brightness, brightness, brightness, 1};
}

}  // namespace

void TextExt::VisitFields(Engine::FieldVisitor& visit) {
    Text::VisitFields(visit);
    visit("ContentId", ContentId);
}

void TextExt::OnCreate() {
    // With 0 the text from the fields stays as it is; an id without a row leaves it empty.
    if (ContentId != 0)
        text = TextMgr::instance().GetUIText(ContentId);
}

Engine::Font* TextExt::GlobalFont() {
    const Engine::FontAsset* asset = ProcessWide<SharedFont>().asset.Get();
    return asset ? asset->font.get() : nullptr;
}

void TextExt::ChangeFont() {
    SharedFont& shared = ProcessWide<SharedFont>();
    if (!shared.asset) {
        ABMgr& assets = ABMgr::instance();
        shared.asset = assets.LoadAsset<Engine::FontAsset>(std::string(kFontPath));
        // Texts hold the font itself, so it stays loaded for as long as the process.
        if (shared.asset)
            assets.KeepAssetPersistant(kFontPath);
    }
    font = GlobalFont();
}

void TextExt::SetGray(bool gray) {
    const Handle<Engine::Shadow> shadow = Owner().GetComponent<Engine::Shadow>();
    if (gray) {
        // A second grey call must stop here, or it would save the grey as the true colour and lose
        // the original.
        if (m_alreadyGray)
            return;
        m_alreadyGray = true;
        m_color = color;
        color = Grey(color);
        if (shadow) {
            m_shadowColor = shadow->effectColor;
            shadow->effectColor = Grey(shadow->effectColor);
        }
        return;
    }
    m_alreadyGray = false;
    // Empty until the first grey call, so switching off before that changes nothing.
    if (m_color)
        color = *m_color;
    if (m_shadowColor && shadow)
        shadow->effectColor = *m_shadowColor;
}

void TextExt::SetTextWithEllipsis(std::string_view value) {
    if (value.empty()) {
        text.clear();
        return;
    }
    const std::u16string units = Utf::ToUtf16(value);
    const int32_t visible = VisibleUnits(*this, units);
    // With 5 of 8 units visible, 4 are kept and "…" follows. A count of 0 keeps the value whole.
    if (visible > 0 && visible < static_cast<int32_t>(units.size()))
        text = FirstUnits(units, visible - 1) + Utf::ToUtf8(kEllipsis);
    else
        text = std::string(value);
}

int32_t VisibleUnits(Engine::Text& text, std::u16string_view value) {
    const auto* rect = dynamic_cast<const Engine::RectTransform*>(&text.GetTransform());
    const Engine::Vector2 size = rect ? rect->GetRect().size : Engine::Vector2(0);
    Engine::TextGenerator generator;
    generator.Populate(value, text.GetGenerationSettings(size));
    return generator.CharacterCountVisible();
}

std::string FirstUnits(std::u16string_view units, int32_t count) {
    // A negative count becomes 0 and a large one the full length, which keeps the index below in
    // range.
    size_t kept = static_cast<size_t>(std::clamp<int64_t>(count, 0, static_cast<int64_t>(units.size())));
    if (kept > 0 && kept < units.size() && Utf::IsLeadSurrogate(units[kept - 1]))
        --kept;
    return Utf::ToUtf8(units.substr(0, kept));
}

}  // namespace Zorlo::UI
