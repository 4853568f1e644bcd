#include "ui/emoji/InlineText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/resources/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/text/Regex.h"
#include "framework/core/text/Utf.h"
#include "ui/emoji/EmojiParser.h"
#include "ui/emoji/EmojiTools.h"
#include "ui/emoji/InlineManager.h"
#include "ui/emoji/ParserTransmit.h"
#include "ui/emoji/Pools.h"

namespace Zorlo::EmojiUI {

namespace {

using Engine::TextVertex;
using Engine::UiVertex;

// Shared by every rich text: the main thread converts one text at a time.
std::string _textBuilder;
std::string s_TextBuilder;
std::string s_changeBuilder;
Engine::TextGenerator s_measureGen;

/// Hands a click over a rich text to it: the text is a graphic, and a graphic cannot take the pointer. A text
/// without links leaves the click to the objects above it, such as a button that it labels.
class InlineTextClick final : public Engine::PointerHandler {
public:
    bool Handles(Engine::PointerEventKind kind) const override {
        const Handle<InlineText> text = Owner().GetComponent<InlineText>();
        return kind == Engine::PointerEventKind::Click && text && !text->HrefInfos().empty();
    }
    void OnPointer(Engine::PointerEventKind /*kind*/, const Engine::PointerEvent& event) override {
        if (const Handle<InlineText> text = Owner().GetComponent<InlineText>())
            text->OnPointerClick(event.position);
    }
};

/// A link's coordinate; a run of digits too long for a float reads as the largest one.
float ReadCoordinate(std::string_view digits) { return std::strtof(std::string(digits).c_str(), nullptr); }

struct TagMatch {
    size_t start = 0;
    Regex::Groups groups;
    bool isLink = false;
};

}  // namespace

void HrefClickEvent::RemoveListener(const Listener& listener) {
    const auto found = std::ranges::find(m_listeners, listener);
    if (found != m_listeners.end())
        m_listeners.erase(found);
}

void HrefClickEvent::Invoke(Vector2 position) const {
    const std::vector<Listener> listeners = m_listeners;
    for (const Listener& listener : listeners)
        listener(position);
}

/// The last geometry, and what it was made from.
struct InlineText::Geometry {
    bool isValid = false;
    std::string outputText;
    Engine::TextGenerationSettings settings;
    int32_t atlasVersion = 0;
    glm::mat4 toWorld{1};
    Engine::TextGenerator generator;
    std::vector<UiVertex> quads;
};

const Regex& InlineText::InputTagRegex() { return ParserTransmit::mIns().TagRegex(); }

const Regex& InlineText::HrefRegex() {
    static const Regex regex("([0-9]+),([0-9]+)");
    return regex;
}

InlineText::InlineText() : m_geometry(std::make_unique<Geometry>()) {}

InlineText::~InlineText() = default;

void InlineText::VisitFields(Engine::FieldVisitor& visit) {
    TextExt::VisitFields(visit);
    visit("underLineWidth", underLineWidth);
    visit("underLineOffset", underLineOffset);
}

void InlineText::OnCreate() {
    TextExt::OnCreate();
    m_geometry = std::make_unique<Geometry>();
    Owner().GetOrAddComponent<InlineTextClick>();
}

void InlineText::OnDestroy() {
    if (_renderTagList)
        ListPool<std::shared_ptr<IFillData>>::Release(std::move(_renderTagList));
    if (const Handle<InlineManager> manager = _InlineManager)
        manager->UnRegister(*this);
}

InlineManager* InlineText::Manager() {
    if (_InlineManager)
        return _InlineManager.Get();
    if (!HasOwner())
        return nullptr;
    const Handle<Engine::Canvas> canvas = Engine::Canvas::Of(GetTransform());
    if (!canvas)
        return nullptr;
    for (Handle<Engine::Transform> node = GetTransform(); node; node = node->Parent()) {
        if (const Handle<InlineManager> found = node->Owner().GetComponent<InlineManager>()) {
            _InlineManager = found;
            return found.Get();
        }
    }
    _InlineManager = canvas->Owner().AddComponent<InlineManager>();
    return _InlineManager.Get();
}

const std::vector<std::shared_ptr<IFillData>>& InlineText::PopEmojiData() const {
    static const std::vector<std::shared_ptr<IFillData>> kNone;
    return _renderTagList ? *_renderTagList : kNone;
}

void InlineText::AddFillData(std::shared_ptr<IFillData> data) {
    if (!_renderTagList)
        _renderTagList = ListPool<std::shared_ptr<IFillData>>::Get(0);
    _renderTagList->push_back(std::move(data));
}

void InlineText::RemoveFillData(const std::shared_ptr<IFillData>& data) {
    if (_renderTagList)
        std::erase(*_renderTagList, data);
}

void InlineText::ClearFillData() {
    if (_renderTagList)
        _renderTagList->clear();
}

void InlineText::SetVerticesDirty() {
    m_seenText = text;
    m_isStale = false;
    if (m_geometry)
        m_geometry->isValid = false;
    InlineManager* manager = HasOwner() && IsActiveAndEnabled() ? Manager() : nullptr;
    m_waitsForManager = manager && !manager->HasInit();
    if (manager && manager->HasInit())
        Convert();
    else if (!manager)
        ShowAsSet();
}

void InlineText::OnEnable() {
    TextExt::OnEnable();
    // What was set while the text was off was shown as written: it converts before it is next drawn. An
    // empty text has nothing to convert, and needs no manager.
    m_isStale = !text.empty() || !_outputText.empty();
}

void InlineText::ShowAsSet() {
    _outputText = text;
    // This output is no conversion: the next chance converts again, even the same text.
    _lasttext.clear();
    ClearFillData();
    m_HrefInfos.clear();
}

void InlineText::OnUpdate() {
    // A manager on a canvas that was not yet active starts with it.
    if (!m_waitsForManager)
        return;
    InlineManager* manager = Manager();
    if (!manager) {
        m_waitsForManager = false;
        ShowAsSet();
    } else if (manager->HasInit()) {
        m_waitsForManager = false;
        Convert();
        if (m_geometry)
            m_geometry->isValid = false;
    }
}

void InlineText::Convert() {
    if (text == _lasttext)
        return;
    ClearFillData();
    // The links of the last text go with it: an emptied text takes no taps.
    m_HrefInfos.clear();
    _lasttext.clear();
    if (text.empty()) {
        _outputText.clear();
        return;
    }
    // Counting units needs well-formed text, which the player's may not be.
    const std::string converted = GetOutputText(Utf::Repair(text));
    _textBuilder.clear();
    ParserTransmit::mIns().DoParse(*this, _textBuilder, converted);
    _outputText = _textBuilder;
    _textBuilder.clear();
    // Only a conversion that came through is kept from being done again.
    _lasttext = text;
}

float InlineText::MeasureWidth(std::string_view value) {
    const Engine::TextGenerationSettings settings = GetGenerationSettings(Vector2(0));
    return s_measureGen.GetPreferredWidth(value, settings) / settings.scaleFactor;
}

std::string InlineText::GetOutputText(std::string_view value) {
    std::string& builder = s_TextBuilder;
    builder.clear();
    SelfChangeLine = 0;
    m_HrefInfos.clear();
    InlineManager* manager = Manager();
    const int32_t fill = std::max(manager ? manager->Calculate(*this) : 0, 0);
    const std::string placeholders(static_cast<size_t>(fill), EmojiParser::palceholder[0]);

    // Every link gets the location emoji in front of it.
    std::string& change = s_changeBuilder;
    change.clear();
    const std::vector<Regex::Groups> links = HrefRegex().Matches(value);
    size_t last = 0;
    for (const Regex::Groups& link : links) {
        const auto start = static_cast<size_t>(link[0].data() - value.data());
        change += value.substr(last, start - last);
        change += kLinkEmoji;
        change += link[0];
        last = start + link[0].size();
    }
    std::string working;
    if (links.empty()) {
        working = value;
    } else {
        raycastTarget = true;
        working = change;
        working += value.substr(last);
    }
    const std::string_view s = working;

    std::vector<TagMatch> matches;
    for (Regex::Groups& groups : HrefRegex().Matches(s))
        matches.push_back({static_cast<size_t>(groups[0].data() - s.data()), std::move(groups), true});
    for (Regex::Groups& groups : InputTagRegex().Matches(s))
        matches.push_back({static_cast<size_t>(groups[0].data() - s.data()), std::move(groups), false});
    std::ranges::stable_sort(matches, {}, &TagMatch::start);

    last = 0;
    size_t lineStart = 0;
    int32_t linkCount = 0;
    // What the emoji tags written so far will shrink by when they become placeholders, or vanish.
    int32_t shrink = 0;
    for (const TagMatch& match : matches) {
        // A pair inside an emoji tag, or a tag around a pair, is taken once: as the first that starts.
        if (match.start < last)
            continue;
        const std::string_view whole = match.groups[0];
        builder += s.substr(last, match.start - last);
        if (match.isLink) {
            builder += kLinkColorOpen;
            const int32_t a = Utf16Length(builder);
            builder += '(';
            builder += whole;
            builder += ')';
            const int32_t b = Utf16Length(builder);
            builder += kLinkColorClose;
            HrefInfo& info = m_HrefInfos.emplace_back();
            info.startIndex = (a - shrink) * 4;
            info.endIndex = (b - shrink) * 4 - 2;
            info.pos = Vector2(ReadCoordinate(match.groups[1]), ReadCoordinate(match.groups[2]));
            ++linkCount;
        } else {
            std::string line = InputTagRegex().Replace(s.substr(lineStart, match.start - lineStart),
                                                       [&](const Regex::Groups&) { return placeholders; });
            for (int32_t i = 0; i < linkCount; ++i)
                line += "()";
            const float lineWidth = MeasureWidth(line);
            const float emojiWidth = MeasureWidth(placeholders);
            if (GameConst::ChatMaxWidth < emojiWidth + std::fmod(lineWidth, GameConst::ChatMaxWidth)) {
                builder += '\n';
                lineStart = match.start;
                ++SelfChangeLine;
            }
            builder += whole;
            shrink += Utf16Length(whole) - EmojiParser::PlaceholdersOf(*this, whole);
        }
        last = match.start + whole.size();
    }
    lineSpacing = 1;
    builder += s.substr(last);
    return builder;
}

float InlineText::PreferredWidth() {
    if (text != m_seenText || m_isStale)
        SetVerticesDirty();
    return MeasureWidth(_outputText);
}

float InlineText::PreferredHeight() {
    if (OneLineHeight != 0)
        return OneLineHeight;
    const float width = PreferredWidth();
    const Engine::TextGenerationSettings settings = GetGenerationSettings(Vector2(width, 0));
    return s_measureGen.GetPreferredHeight(_outputText, settings) / settings.scaleFactor;
}

const Engine::Texture* InlineText::QuadTexture() const { return font ? &font->Atlas() : nullptr; }

bool InlineText::IsGeometryCurrent() const {
    const Geometry& geometry = *m_geometry;
    const auto* rect = dynamic_cast<const Engine::RectTransform*>(&GetTransform());
    const Vector2 size = rect ? rect->GetRect().size : Vector2(0);
    return geometry.isValid && geometry.outputText == _outputText &&
           geometry.settings == GetGenerationSettings(size) &&
           geometry.atlasVersion == font->AtlasVersion() && geometry.toWorld == GetTransform().LocalToWorld();
}

const std::vector<UiVertex>& InlineText::CurrentQuads() {
    if (!m_geometry)
        m_geometry = std::make_unique<Geometry>();
    if (text != m_seenText || m_isStale)
        SetVerticesDirty();
    if (!font) {
        m_geometry->quads.clear();
        return m_geometry->quads;
    }
    if (!IsGeometryCurrent())
        RebuildGeometry();
    return m_geometry->quads;
}

void InlineText::RebuildGeometry() {
    Geometry& geometry = *m_geometry;
    const auto* rect = dynamic_cast<const Engine::RectTransform*>(&GetTransform());
    geometry.settings = GetGenerationSettings(rect ? rect->GetRect().size : Vector2(0));
    const int32_t atlasVersion = font->AtlasVersion();
    geometry.generator.Populate(_outputText, geometry.settings);
    // Laying out may draw new glyphs and grow the atlas, which moves every glyph's coordinates: lay out
    // again rather than let the atlas tell every text of it.
    if (font->AtlasVersion() != atlasVersion)
        geometry.generator.Populate(_outputText, geometry.settings);
    geometry.outputText = _outputText;
    geometry.atlasVersion = font->AtlasVersion();
    geometry.toWorld = GetTransform().LocalToWorld();
    geometry.isValid = true;
    geometry.quads.clear();

    std::vector<Vector3> positions;
    BuildTextQuads(positions);
    AddLinkUnderlines(positions);
    if (safeMode)
        HideEmojiOutside();
}

void InlineText::BuildTextQuads(std::vector<Vector3>& positions) {
    Geometry& geometry = *m_geometry;
    const std::vector<TextVertex>& verts = geometry.generator.Verts();
    const float unitsPerPixel = 1 / geometry.settings.scaleFactor;
    // The text lands on whole pixels, as its first vertex does.
    Vector2 rounding(0);
    if (!verts.empty()) {
        const Vector2 first = verts[0].position * unitsPerPixel;
        rounding = Engine::PixelAdjustPoint(GetTransform(), first) - first;
    }

    const std::vector<std::shared_ptr<IFillData>>& fills = PopEmojiData();
    int32_t next = -1;
    int32_t start = -1;
    size_t index = 0;
    if (!fills.empty()) {
        next = fills[0]->GetPositionIdx();
        start = next - fills[0]->GetFillCnt() * 4 + 1;
        if (InlineManager* manager = Manager())
            manager->Register(*this);
    } else if (const Handle<InlineManager> manager = _InlineManager) {
        manager->UnRegister(*this);
    }

    std::array<UiVertex, 4> quad;
    std::array<Vector3, 2> tagVerts{};
    const int32_t count = static_cast<int32_t>(verts.size());
    positions.reserve(verts.size());
    for (int32_t i = 0; i + 4 < count; ++i) {
        const TextVertex& vertex = verts[i];
        const Vector2 position = vertex.position * unitsPerPixel + rounding;
        quad[i % 4] = {position, vertex.uv, vertex.color};
        positions.emplace_back(position, 0);
        if (start >= 0 && i == start)
            tagVerts[0] = positions.back();
        if (next >= 0 && i == next - 1)
            tagVerts[1] = positions.back();
        if (i % 4 != 3)
            continue;
        // Placeholders draw nothing: the sprite goes over them.
        if (i < start || i > next)
            geometry.quads.insert(geometry.quads.end(), quad.begin(), quad.end());
        if (next >= 0 && i >= next) {
            fills[index]->Fill(tagVerts[0], tagVerts[1]);
            ++index;
            if (index < fills.size()) {
                next = fills[index]->GetPositionIdx();
                start = next - fills[index]->GetFillCnt() * 4 + 1;
            } else {
                next = start = -1;
            }
        }
    }
}

void InlineText::AddLinkUnderlines(const std::vector<Vector3>& positions) {
    if (m_HrefInfos.empty())
        return;
    Geometry& geometry = *m_geometry;
    const auto vertexCount = static_cast<int32_t>(positions.size());
    for (HrefInfo& info : m_HrefInfos) {
        info.boxes.clear();
        if (info.startIndex < 0 || info.startIndex >= vertexCount)
            continue;
        Vector2 low(positions[info.startIndex]);
        Vector2 high = low;
        for (int32_t i = info.startIndex; i < info.endIndex && i < vertexCount; ++i) {
            const Vector2 point(positions[i]);
            // Back to the left: the link goes on in the next line.
            if (point.x < low.x) {
                info.boxes.push_back({low, high - low});
                low = high = point;
                continue;
            }
            low = glm::min(low, point);
            high = glm::max(high, point);
        }
        info.boxes.push_back({low, high - low});
    }

    // The underline samples the middle of the "_" glyph, which is solid.
    Engine::TextGenerator underline;
    underline.Populate(std::string_view("_"), geometry.settings);
    std::vector<TextVertex> glyph = underline.Verts();
    if (glyph.size() < 4)
        return;
    Vector2 uvSum(0);
    int32_t uvCount = 0;
    for (const TextVertex& vertex : glyph) {
        if (vertex.uv != Vector2(0)) {
            uvSum += vertex.uv;
            ++uvCount;
        }
    }
    if (uvCount > 0) {
        for (TextVertex& vertex : glyph) {
            if (vertex.uv != Vector2(0)) {
                vertex.uv = uvSum / static_cast<float>(uvCount);
                vertex.color = {1, 1, 1, 1};
            }
        }
    }
    const float thickness = underLineWidth * static_cast<float>(fontSize);
    for (const HrefInfo& info : m_HrefInfos) {
        for (const Engine::Rect& box : info.boxes) {
            const Vector2 corner = box.min;
            const std::array<Vector2, 4> corners = {corner + Vector2(0, thickness),
                                                    corner + Vector2(box.size.x, thickness),
                                                    corner + Vector2(box.size.x, 0), corner};
            for (size_t i = 0; i < 4; ++i) {
                Engine::Color color = s_HrefColor;
                color.a *= this->color.a;
                geometry.quads.push_back({corners[i] + Vector2(0, underLineOffset), glyph[i].uv, color});
            }
        }
    }
}

void InlineText::HideEmojiOutside() {
    const auto* rect = dynamic_cast<const Engine::RectTransform*>(&GetTransform());
    if (!rect || !_renderTagList)
        return;
    const Engine::Rect bounds = rect->GetRect();
    for (auto fill = _renderTagList->rbegin(); fill != _renderTagList->rend(); ++fill) {
        const QuadPositions& corners = (*fill)->pos();
        (*fill)->SetIgnore(!bounds.Contains(Vector2(corners[1])) || !bounds.Contains(Vector2(corners[3])));
    }
}

void InlineText::OnPointerClick(Vector2 screenPoint) {
    const Handle<Engine::Canvas> canvas = Engine::Canvas::Of(GetTransform());
    if (!canvas)
        return;
    const Vector2 local = canvas->ScreenToLocal(GetTransform(), screenPoint);
    for (const HrefInfo& info : m_HrefInfos) {
        for (const Engine::Rect& box : info.boxes) {
            if (box.Contains(local)) {
                m_OnHrefClick.Invoke(info.pos);
                return;
            }
        }
    }
}

}  // namespace Zorlo::EmojiUI
