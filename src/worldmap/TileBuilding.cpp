/*
 * Draws a building and its name plate, and keeps the name and level that the plate was made from.
 * SetName and SetNameAndLv each build two strings, one with colour tags to show and one without to
 * measure, and pass both to ShowName, which sets the text, fits the plate and turns it to the
 * viewer. Relation and level are read at that moment, so SetColor and SetBuildSr or SetLv come
 * before the name; a later change does not redraw the text.
 */
#include "worldmap/TileBuilding.h"

#include <algorithm>

#include "config/proto/Map.pb.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TextMesh.h"
#include "engine/ui/FontAsset.h"
#include "framework/core/text/Utf.h"
#include "worldmap/MapUtil.h"
#include "worldmap/TileParts.h"

namespace Zorlo {

namespace {

constexpr std::string_view kLevelTag = "<color=#f8cc63>Lv.";
constexpr std::string_view kCloseTag = "</color>";
/// A plate with a level is as wide for every level.
constexpr std::string_view kLevelSizedFor = "Lv.8 ";
/// Glyph advances over this give the plate's width in character sizes.
constexpr float kAdvancePerWidth = 6;
// The number follows directly: 2 gives the sprite name tiaokan2.
constexpr std::string_view kFallPrefix = "tiaokan";

// An empty result means that the relation has no colour, and ConvertColorName then adds no closing
// tag either.
std::string_view OpeningTag(Config::ECRelationShip relation) {
    switch (relation) {
        case Config::Ally: return "<color=#49b8fe>";
        case Config::Enemy:
        case Config::AllyFriend:
        case Config::AllyEnemy: return "<color=#ff252a>";
        case Config::Master: return "<color=#e56cff>";
        case Config::Slave: return "<color=#ffe477>";
        default: return {};
    }
}

void SetActive(const Handle<Engine::SceneObject>& go, bool active) {
    if (Engine::SceneObject* object = go.Get())
        object->SetActive(active);
}

// A missing renderer gives an empty handle, which SetActive ignores, so callers need no check of
// their own.
Handle<Engine::SceneObject> ObjectOf(const Handle<Engine::SpriteRenderer>& renderer) {
    const Engine::SpriteRenderer* shown = renderer.Get();
    return shown ? Handle<Engine::SceneObject>(shown->Owner()) : Handle<Engine::SceneObject>();
}

}  // namespace

TileBuilding::TileBuilding(Handle<Engine::SceneObject> go, bool specific)
    : TileBase(go), m_specific(specific) {
    m_nameGo = TileParts::ObjectAt(Node(), "NameNode");
    m_nameIcon = TileParts::SpriteAt(Node(), "NameNode/NameIcon");
    m_nameBg = TileParts::SpriteAt(Node(), "NameNode/NameBg");
    m_nameText = TileParts::ComponentAt<Engine::TextMesh>(Node(), "NameNode/TMName");
    m_goBuild = TileParts::ObjectAt(Node(), "SrRes");
    m_srBuild = TileParts::SpriteAt(Node(), "SrRes");
}

void TileBuilding::ClearDisplay() {
    if (!m_specific) {
        if (Engine::SpriteRenderer* build = m_srBuild.Get())
            build->sprite = {};
        SetName({});
    }
    TileBase::ClearDisplay();
}

void TileBuilding::SetRotation() {
    if (IsReleased())
        return;
    if (Engine::SceneObject* build = m_goBuild.Get())
        build->GetTransform().SetRotation(MapUtil::LookRotation);
    Engine::SceneObject* name = m_nameGo.Get();
    // A hidden plate is not turned. ShowName therefore activates it first and calls this method
    // last.
    if (!name || !name->IsActiveSelf())
        return;
    Engine::Transform& node = name->GetTransform();
    node.SetRotation(MapUtil::LookRotation);
    // Back to the parent's origin before the plate is raised by its own up direction. Without this
    // reset, each further call would lift it higher.
    node.SetLocalPosition(Engine::Vector3(0));
    node.SetPosition(node.Position() + node.Up());
}

void TileBuilding::SetBuildSr(const Config::CfgMapLand* cfgMapLand) {
    if (IsReleased())
        return;
    if (!cfgMapLand) {
        SetActive(m_goBuild, false);
        return;
    }
    // Taken before the early returns below, so SetNameAndLv has the right level for a specific
    // view or a missing sprite too. A null row leaves the earlier level in place.
    landLv = cfgMapLand->level();
    if (m_specific)
        return;
    const Handle<Engine::Sprite> sprite = GetByName(cfgMapLand->image());
    Engine::SpriteRenderer* build = m_srBuild.Get();
    if (!sprite || !build) {
        SetActive(m_goBuild, false);
        return;
    }
    build->sprite = sprite;
    SetActive(m_goBuild, true);
    // The row gives the scale in hundredths: 150 makes the building 1.5 times its size.
    build->Owner().GetTransform().SetLocalScale(
        Engine::Vector3(static_cast<float>(cfgMapLand->scale()) / 100));
}

void TileBuilding::SetName(std::string_view buildName) {
    ShowName(buildName, ConvertColorName(RelationShip, buildName), buildName);
}

void TileBuilding::SetNameAndLv(std::string_view buildName) {
    std::string text = std::string(kLevelTag) + std::to_string(landLv) + std::string(kCloseTag) + " ";
    text += ConvertColorName(RelationShip, buildName);
    // Measured without the colour tags, whose characters would otherwise widen the plate though
    // they are not drawn.
    ShowName(buildName, text, std::string(kLevelSizedFor) + std::string(buildName));
}

void TileBuilding::ShowName(std::string_view buildName, const std::string& text, std::string_view sizedFor) {
    if (IsReleased())
        return;
    // Stored before the check for an empty name, so landName is emptied when the plate is hidden.
    landName = std::string(buildName);
    if (buildName.empty()) {
        SetActive(m_nameGo, false);
        return;
    }
    SetActive(m_nameGo, true);
    if (Engine::TextMesh* label = m_nameText.Get())
        label->text = text;
    handleLength(sizedFor, kPlateOffset);
    SetRotation();
}

std::string TileBuilding::ConvertColorName(Config::ECRelationShip relation, std::string_view name) {
    const std::string_view tag = OpeningTag(relation);
    if (tag.empty())
        return std::string(name);
    return std::string(tag) + std::string(name) + std::string(kCloseTag);
}

// Sums the glyph advances at the label's font size and scales them to the plate. With advances of
// 60, a character size of 0.1 and an offset of 0.33 the width is 60 * 0.1 / 6 + 0.33 = 1.33;
// advances of 30 give 0.83, which is raised to 1.2. Without a font the sum is 0 and only the
// offset and the minimum count.
float TileBuilding::PlateWidth(const Engine::TextMesh& text, std::string_view src, float offset) {
    float advances = 0;
    if (Engine::FontAsset* asset = text.font.Get(); asset && asset->font) {
        const std::u16string units = Utf::ToUtf16(src);
        for (size_t i = 0; i < units.size(); ++i) {
            char32_t codePoint = units[i];
            if (Utf::IsLeadSurrogate(units[i]) && i + 1 < units.size() &&
                Utf::IsTrailSurrogate(units[i + 1])) {
                // Joins a surrogate pair into one character, so it is measured as one glyph: D83D
                // and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600. A surrogate without its
                // partner is looked up as it stands.
                codePoint =
                    0x10000 + ((char32_t{units[i]} - 0xD800) << 10) + (char32_t{units[i + 1]} - 0xDC00);
                ++i;
            }
            advances += asset->font->GetGlyph(codePoint, text.fontSize).advance;
        }
    }
    return std::max(advances * text.characterSize / kAdvancePerWidth + offset, kMinPlateWidth);
}

void TileBuilding::handleLength(std::string_view src, float offset) {
    const Engine::TextMesh* label = m_nameText.Get();
    if (!label)
        return;
    const float width = PlateWidth(*label, src, offset);
    if (Engine::SpriteRenderer* bg = m_nameBg.Get()) {
        bg->size = {width, 1};
        Engine::Transform& node = bg->Owner().GetTransform();
        Engine::Vector3 scale = node.LocalScale();
        // The width is carried by the size alone; another x scale would multiply it.
        scale.x = 1;
        node.SetLocalScale(scale);
    }
    if (Engine::SpriteRenderer* icon = m_nameIcon.Get()) {
        Engine::Transform& node = icon->Owner().GetTransform();
        Engine::Vector3 position = node.LocalPosition();
        // Half the width to the left, where a centred plate has its edge: a width of 1.2 puts the
        // icon at -0.6. Height and depth stay as the template has them.
        position.x = -width / 2;
        node.SetLocalPosition(position);
    }
}

TileCastle::TileCastle(Handle<Engine::SceneObject> go, bool specific) : TileBuilding(go, specific) {
    FallIndex = TileParts::SpriteAt(Node(), "FallIndex");
    FallIcon = TileParts::SpriteAt(Node(), "NameNode/NameIcon/FallIcon");
}

void TileCastle::SetFallImageIndex(int32_t index) {
    if (IsReleased())
        return;
    // Both 0 and a number whose sprite is not found end with no sprite, and the marker is then
    // hidden instead of keeping its earlier picture.
    const Handle<Engine::Sprite> sprite =
        index == 0 ? Handle<Engine::Sprite>() : GetByName(std::string(kFallPrefix) + std::to_string(index));
    Engine::SpriteRenderer* marker = FallIndex.Get();
    if (marker && sprite)
        marker->sprite = sprite;
    SetActive(ObjectOf(FallIndex), marker && sprite);
}

void TileCastle::SetFallIcon(bool fall) {
    if (!IsReleased())
        SetActive(ObjectOf(FallIcon), fall);
}

TileFortressType::TileFortressType(Handle<Engine::SceneObject> go, bool specific)
    : TileBuilding(go, specific) {
    // Templates place the red dot in one of two ways: below the icon if the icon has children,
    // otherwise directly below the name node. The base constructor has already found m_nameIcon by
    // now.
    const Engine::SpriteRenderer* icon = m_nameIcon.Get();
    const bool iconHasChildren = icon && icon->Owner().GetTransform().ChildCount() > 0;
    const std::string_view under = iconHasChildren ? "NameNode/NameIcon/" : "NameNode/";
    m_redDotGo = TileParts::ObjectAt(Node(), std::string(under) + "RedDot");
    m_redDotNum = TileParts::ComponentAt<Engine::TextMesh>(Node(), std::string(under) + "RedDot/RedDotNum");
}

void TileFortressType::SetRedDotNum(int32_t num, bool showNum) {
    if (IsReleased())
        return;
    if (num <= 0) {
        SetActive(m_redDotGo, false);
        return;
    }
    SetActive(m_redDotGo, true);
    // Without showNum the text is emptied, so a count from an earlier call does not stay on the
    // dot.
    if (Engine::TextMesh* label = m_redDotNum.Get())
        label->text = showNum ? std::to_string(num) : std::string();
}

}  // namespace Zorlo
