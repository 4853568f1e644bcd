/*
 * Lays out and animates one popup over a unit: a number or word from SetNum, or an icon from
 * SetEffect. Either call picks a FlyAffect, shows the parts it needs and sets the age to 0;
 * OnLateUpdate then ages the popup and drives pulse, rise and fade by that FlyAffect. Popups are
 * used again, so each call also hides the other kind's parts and turns what it shows white again.
 * The end of life only triggers the callback here; Destroy is what hands the popup back.
 */
#include "battle/view/model/FlyText.h"

#include <string>

#include "battle/view/field/BattleObjectExt.h"
#include "config/CfgBattleSysParamsExtend.h"
#include "config/Decimals.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Renderers.h"
#include "engine/graphics/TextMesh.h"
#include "engine/platform/Time.h"
#include "engine/tween/Tweens.h"
#include "math/MathX.h"
#include "ui/TextMgr.h"
#include "ui/UIExtend.h"

namespace Zorlo {

namespace {

using Engine::Vector3;

constexpr Engine::Color kWhite{1, 1, 1, 1};

// Num and Affect are looked up from the popup itself, Text and the three words from Num, and the
// two marks from Affect.
constexpr std::string_view kNumNode = "Num";
constexpr std::string_view kTextNode = "Text";
constexpr std::string_view kCritNode = "Crit";
constexpr std::string_view kDodgeNode = "Dodge";
constexpr std::string_view kBlockNode = "Block";
constexpr std::string_view kAffectNode = "Affect";
constexpr std::string_view kHelpfulMark = "zengyi";
constexpr std::string_view kHarmfulMark = "jianyi";

// Shares of the life at which the animations of each kind begin to rise or fade.
constexpr float kNumFadeFrom = 0.8f;
constexpr float kPulseStepShare = 0.12f;
constexpr float kAffectPulseShare = 0.2f;
constexpr float kLateShare = 0.7f;
constexpr float kCritPulseStepShare = 0.06f;
// Scales of the pulses.
constexpr float kSkillPulseScale = 2.9f;
constexpr float kAffectScale = 1.7f;
constexpr float kCritPulseHigh = 1.8f;
constexpr float kCritPulseLow = 1.5f;
// The random spread of a number around its anchor, in metres: x in [-0.35, 0.35), y in [-0.2, 0).
constexpr float kSpreadX = 0.35f;
constexpr float kSpreadBelow = 0.2f;

Handle<Engine::SpriteRenderer> SpriteOf(const Handle<Engine::Transform>& node) {
    return node ? node->Owner().GetComponent<Engine::SpriteRenderer>() : Handle<Engine::SpriteRenderer>();
}

void Show(const Handle<Engine::Transform>& node, bool shown) {
    if (node)
        node->Owner().SetActive(shown);
}

template <class Part>
void ShowPart(const Handle<Part>& part, bool shown) {
    if (part)
        part->Owner().SetActive(shown);
}

// Being no template, this overload is preferred for scene object handles, which are switched
// directly and not through an owner.
void ShowPart(const Handle<Engine::SceneObject>& node, bool shown) {
    if (node)
        node->SetActive(shown);
}

/// Each character of the decimal text moved by the shift into another digit style of the font.
std::string Shifted(int32_t num, int32_t shift) {
    // With a shift of 17, '0' (48) becomes 'A' (65), so 120 turns into "BCA". A minus sign would
    // be shifted as well.
    std::string text = std::to_string(num);
    for (char& c : text)
        c = static_cast<char>(c + shift);
    return text;
}

}  // namespace

// Takes the main camera's rotation so that the text faces the view. This happens only on enabling;
// a camera that turns later is not followed.
void FlyText::OnEnable() {
    if (const Handle<Engine::Camera> camera = Engine::Camera::Main())
        GetTransform().SetRotation(camera->GetTransform().Rotation());
}

void FlyText::FindParts() {
    Engine::Transform& popup = GetTransform();
    // Each half is guarded by its own node handle, so a node that was not found is looked for
    // again at the next use. The two heights are read here too, which is why SetEffect calls this
    // before it works out its position.
    if (!m_transAffect) {
        namespace Params = Config::CfgBattleSysParamsExtend;
        m_initPosY = Config::PBData::Value(Params::FlyTextInitDiffY().valuefloat());
        m_sameDiffY = Config::PBData::Value(Params::FlyTextDiffY().valuefloat());
        m_transAffect = popup.Find(kAffectNode);
        if (m_transAffect) {
            if (const auto mark = m_transAffect->Find(kHelpfulMark))
                m_goAffectZengyi = mark->Owner();
            if (const auto mark = m_transAffect->Find(kHarmfulMark))
                m_goAffectJianyi = mark->Owner();
        }
    }
    if (!m_transFont) {
        m_transFont = popup.Find(kNumNode);
        if (!m_transFont)
            return;
        if (const auto text = m_transFont->Find(kTextNode))
            m_lbltext = text->Owner().GetComponent<Engine::TextMesh>();
        m_spriteCrit = SpriteOf(m_transFont->Find(kCritNode));
        m_spriteDodge = SpriteOf(m_transFont->Find(kDodgeNode));
        m_spriteBlock = SpriteOf(m_transFont->Find(kBlockNode));
        // The number draws over the critical mark.
        if (m_lbltext && m_spriteCrit)
            m_lbltext->sortingOrder = m_spriteCrit->sortingOrder + 1;
    }
}

void FlyText::SetNum(FlyTextType type, int32_t num, Vector3 pos, float moveSpeed, float time) {
    // A pooled text that last showed a buff must not call back the view that showed it.
    m_onDestroy = nullptr;
    // The plain animation, which both normal sides keep; the cases below replace it where a kind
    // moves differently.
    m_affectType = FlyAffect::Num;
    FindParts();
    Show(m_transAffect, false);
    Show(m_transFont, true);
    ShowPart(m_spriteCrit, false);
    ShowPart(m_spriteDodge, false);
    ShowPart(m_spriteBlock, false);
    ShowPart(m_lbltext, false);

    // The switch only chooses; the parts, all hidden by now, are shown after it. A critical hit
    // shows both its number and its word, dodge and block the word alone.
    std::string text;
    bool textShown = true;
    Handle<Engine::SpriteRenderer> word;
    switch (type) {
        case FlyTextType::NorASide: text = Shifted(num, Num2a); break;
        case FlyTextType::NorBSide: text = std::to_string(num); break;
        case FlyTextType::Skill:
            text = Shifted(num, Num2k);
            m_affectType = FlyAffect::Skill;
            break;
        case FlyTextType::Crit:
            text = Shifted(num, Num2K);
            word = m_spriteCrit;
            m_affectType = FlyAffect::CritNum;
            break;
        case FlyTextType::Cure:
            // The plus goes in front after the shift and so stays a real plus: a cure of 25 reads
            // "+CF".
            text = "+" + Shifted(num, Num2A);
            m_affectType = FlyAffect::Cure;
            break;
        case FlyTextType::Dodge:
            textShown = false;
            word = m_spriteDodge;
            m_affectType = FlyAffect::Dodge;
            break;
        case FlyTextType::Block:
            textShown = false;
            word = m_spriteBlock;
            m_affectType = FlyAffect::Block;
            break;
        // An unknown type shows neither number nor word, but still gets a position and a life.
        default: textShown = false; break;
    }
    // Only the skill, cure, critical, dodge and block popups pulse.
    m_doScaleMove = m_affectType != FlyAffect::Num && m_affectType != FlyAffect::Skill;
    if (m_lbltext) {
        ShowPart(m_lbltext, textShown);
        if (textShown)
            m_lbltext->color = kWhite;
        m_lbltext->text = text;
    }
    if (word) {
        ShowPart(word, true);
        // Undoes the fade of an earlier life, which left the sprite partly or wholly transparent.
        word->color = kWhite;
    }
    m_existTime = time;
    m_time = 0;
    m_moveSpeed = moveSpeed;
    // Drawn one after the other: the order of a call's arguments is not fixed.
    const float spreadX = MathX::Random(-kSpreadX, kSpreadX);
    const float spreadY = MathX::Random(-kSpreadBelow, 0.0f);
    // The spread is part of the stored origin, unlike in SetEffect, which stores the bare anchor.
    m_orignPos = pos + Vector3(spreadX, spreadY, 0);
    GetTransform().SetPosition(m_orignPos);
}

void FlyText::SetEffect(int32_t resId, Vector3 pos, float time, int32_t count, FlyTextEffect effectTpye,
                        DestroyCallback onDestroy) {
    m_onDestroy = std::move(onDestroy);
    m_affectType = FlyAffect::Affect;
    FindParts();
    Show(m_transAffect, true);
    ShowPart(m_goAffectZengyi, false);
    ShowPart(m_goAffectJianyi, false);
    Show(m_transFont, false);
    // Looked up on the first icon and kept for later ones.
    if (!m_spriteAffect)
        m_spriteAffect = SpriteOf(m_transAffect);
    UI::UIExtend::SetFullUISprite(m_spriteAffect, TextMgr::GetLanguageResPath(resId));
    if (effectTpye == FlyTextEffect::Unhelpful)
        ShowPart(m_goAffectJianyi, true);
    else if (effectTpye == FlyTextEffect::Helpful)
        ShowPart(m_goAffectZengyi, true);
    if (m_spriteAffect)
        m_spriteAffect->color = kWhite;
    m_existTime = time;
    m_orignPos = pos;
    m_doScaleMove = true;
    m_time = 0;
    // With a step of 0.3 and a base height of 1, an icon with count 2 lands 1.6 above pos, and one
    // of kind None lands 1 above it whatever the count.
    const float offset = effectTpye != FlyTextEffect::None ? m_sameDiffY * static_cast<float>(count) : 0;
    GetTransform().SetPosition(pos + Vector3(0, offset + m_initPosY, 0));
}

void FlyText::Destroy() {
    // m_onDestroy is not called from here, so a callback may itself call Destroy without being
    // entered again.
    m_sequence = nullptr;
    BattleObjectExt::Destroy(Owner(), 0);
}

// Animation.

void FlyText::StartPulse(std::initializer_list<float> scales, float stepSeconds) {
    // The steps run one after the other and each takes stepSeconds, so four scales at 0.06 seconds
    // last 0.24 seconds. They scale the whole popup, not a single part.
    Engine::Sequence& pulse = Engine::NewSequence();
    for (const float scale : scales)
        pulse.Append(Engine::ScaleTo(GetTransform(), scale, stepSeconds));
    m_sequence = pulse;
}

void FlyText::Rise(float dt) {
    Engine::Transform& popup = GetTransform();
    // Scaled by the frame time, so the height gained does not depend on the frame rate: at 0.5
    // metres a second, a frame of 0.02 seconds adds 0.01.
    popup.SetPosition(popup.Position() + Vector3(0, m_moveSpeed * dt, 0));
}

// White, and more transparent by the fade speed each second, without a floor: the pool takes the popup
// away at the end of its life whatever its alpha.
void FlyText::Fade(Engine::Color& color, float dt, float speed) { color = {1, 1, 1, color.a - dt * speed}; }

void FlyText::FadeText(float dt) {
    if (!m_lbltext)
        return;
    // The fade speed is per second and not a share of the life: at 2, full white is gone after
    // half a second. A life of 1 second that fades from 0.8 therefore ends at an alpha of about
    // 0.6.
    Fade(m_lbltext->color, dt, m_doFadeSpeed);
    // Copies the number's colour instead of fading by itself, which keeps the two at the same
    // alpha.
    if (m_spriteCrit)
        m_spriteCrit->color = m_lbltext->color;
}

void FlyText::FadeSprite(Handle<Engine::SpriteRenderer> sprite, float dt) {
    if (sprite)
        Fade(sprite->color, dt, m_doFadeSpeed);
}

void FlyText::OnLateUpdate() {
    const float dt = Engine::Time::DeltaSeconds();
    const float life = m_existTime;
    m_time += dt;
    // Numbers never get here with a callback, since SetNum clears it; their age just runs on past
    // the life.
    if (m_time >= life && m_onDestroy)
        m_onDestroy(*this);
    switch (m_affectType) {
        case FlyAffect::Num:
            // Rises from the first frame and fades only near the end: with a life of 1.5 seconds,
            // after 1.2.
            if (m_time > kNumFadeFrom * life)
                FadeText(dt);
            Rise(dt);
            break;
        case FlyAffect::Skill:
        case FlyAffect::Cure:
            // The exchange lowers the flag as it reads it, so a pulse starts once per layout, in
            // the first late update after it.
            if (std::exchange(m_doScaleMove, false))
                StartPulse({kSkillPulseScale, 1}, kPulseStepShare * life);
            // One step of the pulse, not its end: in a life of 1 second a cure grows until 0.12
            // and shrinks until 0.24, already rising and fading meanwhile.
            if (m_time > kPulseStepShare * life) {
                Rise(dt);
                FadeText(dt);
            }
            break;
        case FlyAffect::Affect:
            // A single step with no way back, so the icon keeps the larger scale.
            if (std::exchange(m_doScaleMove, false))
                StartPulse({kAffectScale}, kAffectPulseShare * life);
            // The icon fades where it stands, without a rise: in a life of 2 seconds from 1.4 on.
            if (m_time > kLateShare * life)
                FadeSprite(m_spriteAffect, dt);
            break;
        case FlyAffect::CritNum:
        case FlyAffect::Dodge:
        case FlyAffect::Block:
            // Four steps of 0.06 take 0.24 of the life, so the pulse is over well before the rise
            // and fade begin at 0.7.
            if (std::exchange(m_doScaleMove, false))
                StartPulse({kCritPulseHigh, 1, kCritPulseLow, 1}, kCritPulseStepShare * life);
            if (m_time > kLateShare * life) {
                Rise(dt);
                // Dodge and block hide the number, so their own word has to fade; a critical hit
                // fades number and word together through FadeText.
                if (m_affectType == FlyAffect::Dodge)
                    FadeSprite(m_spriteDodge, dt);
                else if (m_affectType == FlyAffect::Block)
                    FadeSprite(m_spriteBlock, dt);
                else
                    FadeText(dt);
            }
            break;
        // None, the state before the first layout: the popup ages but does not move.
        default: break;
    }
}

}  // namespace Zorlo
