/*
 * Shows a countdown as six digit sprites beside an icon and a background, through renderers that
 * the constructor looks up by child path. SetTime splits the seconds into digits and swaps
 * sprites, SetColor picks the icon, and SetOrder layers the parts; none of the three needs another
 * to be called first. A part whose renderer was not found is passed over at each write.
 */
#include "worldmap/MarchTimeHud.h"

#include "config/proto/WorldEnums.pb.h"
#include "engine/graphics/Renderers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/core/text/TimeTexts.h"
#include "worldmap/MapResMgr.h"

namespace Zorlo {

namespace {

// The position in this table is the position in m_digits, and SetTime fills its digits in the same
// order, so the two must change together.
constexpr std::array<std::string_view, 6> kDigitNames{"num/h1", "num/h2", "num/m1",
                                                      "num/m2", "num/s1", "num/s2"};

// Gives an empty handle when no node has the path; SetSprite and SetOrderOf then do nothing.
Handle<Engine::SpriteRenderer> RendererAt(const Engine::Transform& root, std::string_view path) {
    const Handle<Engine::Transform> found = root.Find(path);
    return found ? found->Owner().GetComponent<Engine::SpriteRenderer>() : Handle<Engine::SpriteRenderer>();
}

void SetSprite(const Handle<Engine::SpriteRenderer>& renderer, Handle<Engine::Sprite> sprite) {
    if (Engine::SpriteRenderer* target = renderer.Get())
        target->sprite = sprite;
}

void SetOrderOf(const Handle<Engine::SpriteRenderer>& renderer, int32_t order) {
    if (Engine::SpriteRenderer* target = renderer.Get())
        target->sortingOrder = order;
}

}  // namespace

MarchTimeHud::MarchTimeHud(Engine::Transform& transform) : m_cacheTrans(transform) { InitComponent(); }

void MarchTimeHud::InitComponent() {
    const Engine::Transform& root = *m_cacheTrans;
    m_srBg = root.Owner().GetComponent<Engine::SpriteRenderer>();
    m_srIcon = RendererAt(root, "icon");
    for (size_t i = 0; i < kDigitNames.size(); ++i)
        m_digits[i] = RendererAt(root, kDigitNames[i]);
    m_srSplit = RendererAt(root, "num/split");
    m_srSplit2 = RendererAt(root, "num/split2");
}

void MarchTimeHud::SetTime(int64_t seconds) {
    if (seconds == m_lastTime)
        return;
    int32_t hours = 0;
    int32_t minutes = 0;
    int32_t secs = 0;
    XUtils::GetHMS(seconds, hours, minutes, secs);
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, which gives 0, 1, 0, 2, 0, 5.
    const std::array<int32_t, 6> digits{hours / 10,   hours % 10, minutes / 10,
                                        minutes % 10, secs / 10,  secs % 10};
    MapResMgr& resources = MapResMgr::instance();
    for (size_t i = 0; i < digits.size(); ++i)
        SetSprite(m_digits[i], resources.GetArtNumSprite(digits[i]));
    m_lastTime = seconds;
}

void MarchTimeHud::SetColor(Config::ECRelationShip relation) {
    // The fallback for every relation other than Self and Ally.
    std::string_view key = "map_icon_state_xingjun_3";
    if (relation == Config::Self)
        key = "map_icon_state_xingjun";
    else if (relation == Config::Ally)
        key = "map_icon_state_xingjun_2";
    SetSprite(m_srIcon, MapResMgr::instance().GetSpriteByKey(key));
}

void MarchTimeHud::SetOrder(int32_t order) {
    SetOrderOf(m_srBg, order);
    SetOrderOf(m_srIcon, order + 1);
    for (const auto& digit : m_digits)
        SetOrderOf(digit, order + 2);
    SetOrderOf(m_srSplit, order + 2);
    SetOrderOf(m_srSplit2, order + 2);
}

}  // namespace Zorlo
