/// A number or a buff icon that pops up over a unit for a short life: a scale pulse, a rise and a fade,
/// each at its own share of the life. Digit styles are characters of one font, chosen by shifting each
/// character of the number into another range.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "battle/flow/events/FlyText.h"
#include "engine/graphics/Color.h"
#include "engine/scene/Transform.h"
#include "framework/core/facades/XBehaviour.h"

namespace Zorlo {

namespace Engine {
class Sequence;
class RectTransform;
struct SpriteRenderer;
struct TextMesh;
}  // namespace Engine

class FlyText final : public XBehaviour {
public:
    /// How a popup animates.
    enum class FlyAffect : int32_t {
        None = 0,
        Num = 1,
        Skill = 2,
        Cure = 3,
        CritNum = 4,
        Affect = 5,
        Dodge = 6,
        Block = 7
    };
    using DestroyCallback = std::function<void(FlyText&)>;

    /// Character shifts of the digit styles: cure, side A, skill and critical.
    static constexpr int32_t Num2A = 17;
    static constexpr int32_t Num2a = 49;
    static constexpr int32_t Num2k = 59;
    static constexpr int32_t Num2K = 27;

    /// Lays out a number of that kind at pos (metres) with a small random offset; it rises moveSpeed metres
    /// a second and lives time seconds.
    void SetNum(FlyTextType type, int32_t num, Engine::Vector3 pos, float moveSpeed, float time);
    /// Lays out a buff icon (a language resource id) at pos, stacked count steps high unless effectTpye is
    /// None; onDestroy is called from the frame its life is over until it is taken away.
    void SetEffect(int32_t resId, Engine::Vector3 pos, float time, int32_t count, FlyTextEffect effectTpye,
                   DestroyCallback onDestroy);
    /// Hands the popup back to the battle's pool at once.
    void Destroy();

    // Read by views and tests.

    FlyAffect AffectType() const { return m_affectType; }
    float Age() const { return m_time; }
    float ExistTime() const { return m_existTime; }
    float MoveSpeed() const { return m_moveSpeed; }
    Engine::Vector3 OrignPos() const { return m_orignPos; }
    float InitPosY() const { return m_initPosY; }
    float SameDiffY() const { return m_sameDiffY; }
    Handle<Engine::TextMesh> Label() const { return m_lbltext; }

private:
    void OnEnable() override;
    void OnLateUpdate() override;

    /// The look-ups that the first use makes.
    void FindParts();
    void StartPulse(std::initializer_list<float> scales, float stepSeconds);
    void Rise(float dt);
    static void Fade(Engine::Color& color, float dt, float speed);
    void FadeText(float dt);
    void FadeSprite(Handle<Engine::SpriteRenderer> sprite, float dt);

    float m_initPosY = 0;
    float m_sameDiffY = 0;
    float m_moveSpeed = 0.05f;
    float m_doFadeSpeed = 2;
    float m_existTime = 0;
    float m_time = 0;
    bool m_doScaleMove = false;
    Handle<Engine::Sequence> m_sequence;
    Handle<Engine::TextMesh> m_lbltext;
    Handle<Engine::SpriteRenderer> m_spriteCrit;
    Handle<Engine::SpriteRenderer> m_spriteAffect;
    Handle<Engine::SpriteRenderer> m_spriteDodge;
    Handle<Engine::SpriteRenderer> m_spriteBlock;
    Engine::Vector3 m_orignPos{0};
    Handle<Engine::Transform> m_transFont;
    Handle<Engine::Transform> m_transAffect;
    Handle<Engine::SceneObject> m_goAffectZengyi;
    Handle<Engine::SceneObject> m_goAffectJianyi;
    FlyAffect m_affectType = FlyAffect::None;
    DestroyCallback m_onDestroy;
};

}  // namespace Zorlo
