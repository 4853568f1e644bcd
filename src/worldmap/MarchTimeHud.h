/// The remaining time over a marching army: a background, an icon in the relation's colour and six digit
/// sprites "hh:mm:ss" between two separators.
#pragma once

#include <array>
#include <cstdint>

#include "engine/base/Handle.h"

namespace Zorlo {

namespace Config {
enum ECRelationShip : int;
}
namespace Engine {
class Transform;
struct SpriteRenderer;
}  // namespace Engine

class MarchTimeHud {
public:
    /// Finds its renderers below `transform`.
    explicit MarchTimeHud(Engine::Transform& transform);

    /// Rewrites the digits only when the whole seconds change. Hours above 99 show their tens as one
    /// sprite named by the number.
    void SetTime(int64_t seconds);
    void SetColor(Config::ECRelationShip relation);
    /// The background at `order`, the icon one above, the digits and separators two above.
    void SetOrder(int32_t order);

    Handle<Engine::Transform> m_cacheTrans;

private:
    void InitComponent();

    Handle<Engine::SpriteRenderer> m_srBg;
    Handle<Engine::SpriteRenderer> m_srIcon;
    /// h1, h2, m1, m2, s1, s2.
    std::array<Handle<Engine::SpriteRenderer>, 6> m_digits;
    Handle<Engine::SpriteRenderer> m_srSplit;
    Handle<Engine::SpriteRenderer> m_srSplit2;
    /// Below 0 until the first SetTime, so that it always writes.
    int64_t m_lastTime = -1;
};

}  // namespace Zorlo
