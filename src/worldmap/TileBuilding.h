/// The building views: a building's sprite ("SrRes") and its name plate ("NameNode" with "NameIcon",
/// "NameBg" and the text "TMName"), coloured by the holder's relation. A specific view's template carries
/// its own building art, which the view never changes. TileCastle adds the fall markers, TileFortressType a
/// red dot with a count. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "worldmap/TileBase.h"

namespace Zorlo {

namespace Engine {
struct TextMesh;
}

class TileBuilding : public TileBase {
public:
    /// The gap that a name plate leaves beside its text.
    static constexpr float kPlateOffset = 0.33f;
    static constexpr float kMinPlateWidth = 1.2f;

    TileBuilding(Handle<Engine::SceneObject> go, bool specific);

    void SetRotation() override;
    /// Hides the building without a row; otherwise takes its level and, unless specific, its sprite.
    void SetBuildSr(const Config::CfgMapLand* cfgMapLand) override;
    /// An empty name hides the plate.
    void SetName(std::string_view buildName) override;
    void SetNameAndLv(std::string_view buildName) override;
    void SetLv(int32_t lv) override { landLv = lv; }

    /// The name in the relation's colour tag, or as it is for a relation without one.
    static std::string ConvertColorName(Config::ECRelationShip relation, std::string_view name);
    /// The plate's width for the characters of `src` in the font of `text`.
    static float PlateWidth(const Engine::TextMesh& text, std::string_view src, float offset);

    Handle<Engine::SceneObject> m_nameGo;
    Handle<Engine::SpriteRenderer> m_nameIcon;
    Handle<Engine::SpriteRenderer> m_nameBg;
    Handle<Engine::TextMesh> m_nameText;
    Handle<Engine::SpriteRenderer> m_srBuild;
    Handle<Engine::SceneObject> m_goBuild;
    std::string landName;
    int32_t landLv = 0;
    bool m_specific = false;

protected:
    void ClearDisplay() override;

private:
    void ShowName(std::string_view buildName, const std::string& text, std::string_view sizedFor);
    void handleLength(std::string_view src, float offset);
};

class TileCastle final : public TileBuilding {
public:
    TileCastle(Handle<Engine::SceneObject> go, bool specific);
    /// 0 hides the fall marker; another number shows the marker of that number.
    void SetFallImageIndex(int32_t index);
    void SetFallIcon(bool fall);

    Handle<Engine::SpriteRenderer> FallIndex;
    Handle<Engine::SpriteRenderer> FallIcon;
};

class TileFortressType final : public TileBuilding {
public:
    TileFortressType(Handle<Engine::SceneObject> go, bool specific);
    /// None hides the dot; the count shows only with `showNum`.
    void SetRedDotNum(int32_t num, bool showNum);

    Handle<Engine::SceneObject> m_redDotGo;
    Handle<Engine::TextMesh> m_redDotNum;
};

}  // namespace Zorlo
