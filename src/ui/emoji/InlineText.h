/// A text of the interface with emoji and coordinate links in it. An emoji tag "[<atlas id>#<sprite tag>]"
/// gives way to a run of blank placeholder characters over which its manager's renderer draws the sprite;
/// every pair "x,y" becomes a link, shown in brackets in the link colour and underlined after a location
/// emoji, and a click on it reports the pair. An emoji that would cross the right edge of a chat line goes
/// to the next line.
///
/// The text as set stays in `text`; what is laid out is the converted OutputText(). Indexes into it count
/// UTF-16 units, and its laid-out vertices are four to a unit.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/PointerHandler.h"
#include "framework/core/text/Regex.h"
#include "ui/TextExt.h"
#include "ui/emoji/HrefInfo.h"
#include "ui/emoji/IFillData.h"

namespace Zorlo::EmojiUI {

class InlineManager;

/// What a click on a link reports: its x and y.
class HrefClickEvent {
public:
    using Listener = Delegate<void(Vector2)>;

    void AddListener(Listener listener) { m_listeners.push_back(std::move(listener)); }
    /// The first listener equal to this one.
    void RemoveListener(const Listener& listener);
    void RemoveAllListeners() { m_listeners.clear(); }
    /// To the listeners as they stand when it starts.
    void Invoke(Vector2 position) const;

private:
    std::vector<Listener> m_listeners;
};

class InlineText : public UI::TextExt, public Engine::MeshGraphic {
public:
    /// The text put in front of every link: the location emoji.
    static constexpr std::string_view kLinkEmoji = "[1#EmojiB_00]";
    static constexpr std::string_view kLinkColorOpen = "<color=#ffe050>";
    static constexpr std::string_view kLinkColorClose = "</color>";
    /// The colour of the links and their underlines.
    static constexpr Engine::Color s_HrefColor{1, 0.8784314f, 0.3137255f, 1};
    /// Sprites whose quad leaves the text's rectangle are hidden.
    static constexpr bool safeMode = true;

    /// The UTF-16 units of a text that are looked at for emoji and links. What follows is shown as written,
    /// and the cut is logged. Chat lines are far shorter; the cap keeps one line of another player's from
    /// costing every reader more than a short, fixed time.
    static constexpr int32_t kMaxConvertedUnits = 2048;
    /// Passes of one conversion when parsers keep setting the text they convert.
    static constexpr int32_t kMaxConversionPasses = 4;

    static const Regex& InputTagRegex();
    /// Every pair "x,y" of digit runs, left to right and none overlapping: the whole pair, then x, then y.
    static std::vector<Regex::Groups> CoordinateLinks(std::string_view value);

    InlineText();
    ~InlineText() override;

    void VisitFields(Engine::FieldVisitor& visit) override;

    /// The cached manager; else the nearest one above the text under a canvas, added to the canvas when
    /// there is none. Null outside a canvas.
    InlineManager* Manager();
    HrefClickEvent& onHrefClick() { return m_OnHrefClick; }

    /// Converts the text when it differs from the one converted last. The drawer and the preferred sizes do
    /// this themselves when `text` has changed.
    void SetVerticesDirty();
    /// The link and line-break pass: links put after their emoji and coloured, line breaks put in front of
    /// emoji that would cross the chat line's edge. Fills HrefInfos() and SelfChangeLine.
    std::string GetOutputText(std::string_view value);
    const std::string& OutputText() const { return _outputText; }
    const std::vector<HrefInfo>& HrefInfos() const { return m_HrefInfos; }

    const std::vector<std::shared_ptr<IFillData>>& PopEmojiData() const;
    void AddFillData(std::shared_ptr<IFillData> data);
    void RemoveFillData(const std::shared_ptr<IFillData>& data);
    void ClearFillData();

    // The toolkit's hooks.
    const std::vector<Engine::UiVertex>& CurrentQuads() override;
    const Engine::Texture* QuadTexture() const override;
    float PreferredWidth() override;
    float PreferredHeight() override;
    /// The first link box under the screen point reports its link's coordinates.
    void OnPointerClick(Vector2 screenPoint);

    /// Preferred height forced by the manager when an emoji is taller than a line; 0 when unset.
    float OneLineHeight = 0;
    /// Line breaks put in front of emoji by the last conversion.
    int32_t SelfChangeLine = 0;
    /// Of the font size.
    float underLineWidth = 0.1f;
    /// In interface units, upwards.
    float underLineOffset = 0;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    struct Geometry;

    void OnUpdate() override;
    void Convert();
    void ConvertOnce();
    /// Lays the text out as written, without emoji or links.
    void ShowAsSet();
    bool IsGeometryCurrent() const;
    void RebuildGeometry();
    void BuildTextQuads(std::vector<Vector3>& positions);
    void AddLinkUnderlines(const std::vector<Vector3>& positions);
    void HideEmojiOutside();
    /// Preferred width of a text with this one's settings, in interface units.
    float MeasureWidth(std::string_view value);
    /// The width of the line with that many "()" after it, as the links' brackets will add.
    float LineWidthWithBrackets(std::string_view line, int32_t pairs);

    Handle<InlineManager> _InlineManager;
    std::unique_ptr<std::vector<std::shared_ptr<IFillData>>> _renderTagList;
    std::string _lasttext;
    std::string _outputText;
    std::vector<HrefInfo> m_HrefInfos;
    HrefClickEvent m_OnHrefClick;
    /// The text as seen at the last conversion: a change of `text` starts a new one.
    std::string m_seenText;
    bool m_waitsForManager = false;
    /// Enabled since the last conversion: what was set while off has not been converted.
    bool m_isStale = false;
    bool m_isConverting = false;
    /// Raised when a parser converted this text during a pass.
    bool m_convertAgain = false;

    std::unique_ptr<Geometry> m_geometry;
};

}  // namespace Zorlo::EmojiUI
