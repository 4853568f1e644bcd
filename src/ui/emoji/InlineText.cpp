#include "ui/emoji/InlineText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/ScopeExit.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/log/XLog.h"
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

/// Where the text passes the units given, on a character's border.
size_t CutAfterUnits(std::string_view utf8, int32_t units) {
    int32_t counted = 0;
    for (size_t at = 0; at < utf8.size(); ++at) {
        const auto byte = static_cast<unsigned char>(utf8[at]);
        if ((byte & 0xC0) == 0x80)
            continue;
        counted += (byte & 0xF8) == 0xF0 ? 2 : 1;
        if (counted > units)
            return at;
    }
    return utf8.size();
}

/// A link's coordinate; a run of digits too long for a float reads as infinity, the way a float's parse has
/// it.
float ReadCoordinate(std::string_view digits) { return std::strtof(std::string(digits).c_str(), nullptr); }

struct TagMatch {
    size_t start = 0;
    Regex::Groups groups;
    bool isLink = false;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

size_t DigitsEnd(std::string_view text, size_t at) {
    while (at < text.size() && IsDigit(text[at]))
        ++at;
    return at;
}

/// Every pair of digit runs joined by a comma, left to right, none overlapping: the leftmost-longest
/// matches of "([0-9]+),([0-9]+)" found in one walk. A run that is not followed by a comma and a digit can
/// start no pair anywhere inside it, so no place is looked at twice, however long the run.
std::vector<Regex::Groups> CoordinatePairs(std::string_view text) {
    std::vector<Regex::Groups> pairs;
    size_t at = 0;
    while (at < text.size()) {
        if (!IsDigit(text[at])) {
            ++at;
            continue;
        }
        const size_t xEnd = DigitsEnd(text, at);
        if (xEnd + 1 >= text.size() || text[xEnd] != ',' || !IsDigit(text[xEnd + 1])) {
            at = xEnd;
            continue;
        }
        const size_t yEnd = DigitsEnd(text, xEnd + 1);
        pairs.push_back(
            {text.substr(at, yEnd - at), text.substr(at, xEnd - at), text.substr(xEnd + 1, yEnd - xEnd - 1)});
        at = yEnd;
    }
    return pairs;
}

/// Keeps the UTF-16 length of a builder that only grows, counting each appended piece once.
class UnitCount {
public:
    void Append(std::string& builder, std::string_view piece) {
        builder += piece;
        m_units += Utf16Length(piece);
    }
    void Append(std::string& builder, char c) {
        builder += c;
        ++m_units;
    }
    int32_t Units() const { return m_units; }

private:
    int32_t m_units = 0;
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

std::vector<Regex::Groups> InlineText::CoordinateLinks(std::string_view value) {
    return CoordinatePairs(value);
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
    // A parser may set this text and convert it while a pass runs: that waits for the pass to end, and
    // then the text as it stands converts in a pass of its own.
    if (m_isConverting) {
        m_convertAgain = true;
        return;
    }
    m_isConverting = true;
    const ScopeExit done([this] { m_isConverting = false; });
    for (int32_t pass = 1;; ++pass) {
        m_convertAgain = false;
        ConvertOnce();
        if (!m_convertAgain)
            return;
        if (pass == kMaxConversionPasses) {
            XLog::LogWarning(
                fmt::format("A rich text set itself again in each of {0} conversions: it is shown "
                            "as written",
                            kMaxConversionPasses));
            ShowAsSet();
            return;
        }
    }
}

void InlineText::ConvertOnce() {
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
    // What the pass converts, however a parser changes the text meanwhile.
    const std::string source = text;
    // Counting units needs well-formed text, which the player's may not be.
    const std::string repaired = Utf::Repair(source);
    const size_t cut = CutAfterUnits(repaired, kMaxConvertedUnits);
    if (cut < repaired.size()) {
        XLog::LogWarning(
            fmt::format("A rich text of {0} bytes shows all after its first {1} units as written",
                        repaired.size(), kMaxConvertedUnits));
    }
    const std::string converted = GetOutputText(std::string_view(repaired).substr(0, cut));
    // A builder of this pass's own: a parser may convert another text meanwhile.
    std::string builder;
    ParserTransmit::mIns().DoParse(*this, builder, converted);
    builder += std::string_view(repaired).substr(cut);
    _outputText = std::move(builder);
    // Only a conversion that came through is kept from being done again.
    _lasttext = source;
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
    const std::vector<Regex::Groups> links = CoordinateLinks(value);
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
    for (Regex::Groups& groups : CoordinateLinks(s))
        matches.push_back({static_cast<size_t>(groups[0].data() - s.data()), std::move(groups), true});
    for (Regex::Groups& groups : InputTagRegex().Matches(s))
        matches.push_back({static_cast<size_t>(groups[0].data() - s.data()), std::move(groups), false});
    std::ranges::stable_sort(matches, {}, &TagMatch::start);

    // The builder's length in UTF-16 units, kept as it grows rather than counted again for every link.
    UnitCount written;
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
        written.Append(builder, s.substr(last, match.start - last));
        if (match.isLink) {
            written.Append(builder, kLinkColorOpen);
            const int32_t a = written.Units();
            written.Append(builder, '(');
            written.Append(builder, whole);
            written.Append(builder, ')');
            const int32_t b = written.Units();
            written.Append(builder, kLinkColorClose);
            HrefInfo& info = m_HrefInfos.emplace_back();
            info.startIndex = (a - shrink) * 4;
            info.endIndex = (b - shrink) * 4 - 2;
            info.pos = Vector2(ReadCoordinate(match.groups[1]), ReadCoordinate(match.groups[2]));
            ++linkCount;
        } else {
            const std::string line =
                InputTagRegex().Replace(s.substr(lineStart, match.start - lineStart),
                                        [&](const Regex::Groups&) { return placeholders; });
            const float lineWidth = LineWidthWithBrackets(line, linkCount);
            const float emojiWidth = MeasureWidth(placeholders);
            if (GameConst::ChatMaxWidth < emojiWidth + std::fmod(lineWidth, GameConst::ChatMaxWidth)) {
                written.Append(builder, '\n');
                lineStart = match.start;
                ++SelfChangeLine;
            }
            written.Append(builder, whole);
            shrink += Utf16Length(whole) - EmojiParser::PlaceholdersOf(*this, whole);
        }
        last = match.start + whole.size();
    }
    lineSpacing = 1;
    builder += s.substr(last);
    return builder;
}

float InlineText::LineWidthWithBrackets(std::string_view line, int32_t pairs) {
    const Engine::TextGenerationSettings settings = GetGenerationSettings(Vector2(0));
    float width = s_measureGen.GetPreferredWidth(line, settings);
    if (pairs > 0) {
        // The brackets go at the end of the last line, where they also count the spaces before them. Advances
        // are whole 64ths of a pixel, so the sum comes out as it would if the brackets were laid out.
        const std::vector<Engine::TextCharacter>& characters = s_measureGen.Characters();
        const std::vector<Engine::TextLine>& lines = s_measureGen.Lines();
        const float lastLine =
            lines.empty() || characters.empty()
                ? 0
                : characters.back().cursorPos.x -
                      characters[static_cast<size_t>(lines.back().startCharIdx)].cursorPos.x;
        const float brackets = s_measureGen.GetPreferredWidth("()", settings);
        width = std::max(width, lastLine + static_cast<float>(pairs) * brackets);
    }
    return width / settings.scaleFactor;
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
