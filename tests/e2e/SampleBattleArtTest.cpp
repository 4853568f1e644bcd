// The packed sample's battle art, as the battle views look for it: what the tables name has to be in the
// bundles, in the shape that the views drive. A missing part would not stop a battle, only leave it unseen.
#include <array>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "battle/units/skills/LBaseMotion.h"
#include "battle/view/BattleViewTypes.h"
#include "battle/view/model/FlyText.h"
#include "config/CfgBattleSysParamsExtend.h"
#include "config/PBData.h"
#include "config/proto/Buffs.pb.h"
#include "config/proto/Effects.pb.h"
#include "config/proto/Language.pb.h"
#include "config/proto/Presentation.pb.h"
#include "config/proto/Skills.pb.h"
#include "config/proto/Stages.pb.h"
#include "config/proto/Units.pb.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/StateHash.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Files.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Renderers.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TextMesh.h"
#include "engine/graphics/Texture.h"
#include "engine/platform/Device.h"
#include "engine/resources/ResourceBundle.h"
#include "engine/resources/SceneLoader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontAsset.h"
#include "framework/scene/SceneComponents.h"
#include "support/Fixtures.h"
#include "ui/InterfaceTypes.h"

namespace Zorlo {
namespace {

using Engine::SceneObject;
namespace Params = Config::CfgBattleSysParamsExtend;
using namespace LBaseMotion;

/// Every bundle of the build's packed sample open, and its tables loaded.
class SampleBattleArtTest : public Testing::EngineTest {
protected:
    SampleBattleArtTest() {
        UI::RegisterInterfaceTypes();
        RegisterSceneComponents();
        RegisterBattleViewTypes();
        const std::filesystem::path content = Engine::DeviceFacts().packagedFolder;
        Config::PBData::ClearDic();
        Config::PBData::SetCfgData(Files::Read(content / "zorlo_pbdata.bytes"));
        Config::PBData::SetLngData(Files::Read(content / "en_database.bytes"));
        for (const auto& entry : std::filesystem::directory_iterator(content)) {
            const std::string path = entry.path();
            if (path.ends_with(".asset") || path.ends_with(".scene"))
                Engine::ResourceBundle::Open(path);
            // A language file "en_database.bytes" has its interface art in "uisystem/International/en/".
            const std::string file = entry.path().filename();
            if (file.ends_with(kLanguageFileEnd))
                m_languageFolders.push_back("uisystem/International/" + file.substr(0, file.find('_')) + "/");
        }
    }
    ~SampleBattleArtTest() override {
        for (const auto& bundle : Engine::ResourceBundle::AllOpen())
            bundle->Unload(true);
        Config::PBData::ClearDic();
    }

    static constexpr std::string_view kLanguageFileEnd = "_database.bytes";

    /// A file of the art by its name, as the pools load templates: the template first.
    template <class T>
    static Handle<T> Find(const std::string& name) {
        for (const auto& bundle : Engine::ResourceBundle::AllOpen()) {
            if (const Handle<T> found = bundle->Load<T>(name + ".template"))
                return found;
            if (const Handle<T> found = bundle->Load<T>(name))
                return found;
        }
        return {};
    }

    /// The folder of each language that the sample has a text file for.
    std::vector<std::string> m_languageFolders;
};

// The states that the views ask a unit's animator for, by the motions of the logic and its sub-states.
constexpr int32_t kMotions[] = {
    MOTIOIN_HASH_IDLE,      MOTIOIN_HASH_MOVE,      MOTIOIN_HASH_MOVE_1,    MOTIOIN_HASH_ATTACK,
    MOTIOIN_HASH_ATTACK_01, MOTIOIN_HASH_ATTACK_02, MOTIOIN_HASH_DEATH,     MOTIOIN_HASH_SKILL1,
    MOTIOIN_HASH_SKILL2,    MOTIOIN_HASH_SKILL2_01, MOTIOIN_HASH_SKILL2_02, MOTIOIN_HASH_SKILL3,
    MOTIOIN_HASH_SKILL4,    MOTIOIN_HASH_DEPLOY,    MOTIOIN_HASH_TURN,      MOTIOIN_HASH_MOVE_INHALL,
    MOTIOIN_HASH_WIN,
};

TEST_F(SampleBattleArtTest, EveryUnitModelIsASpriteThatPlaysEveryMotionOnBothSides) {
    std::vector<int32_t> wanted(std::begin(kMotions), std::end(kMotions));
    for (const auto& [id, state] : Config::PBData::BattleStateDic()) {
        if (!state->animation().empty())
            wanted.push_back(Engine::StateHash(state->animation()));
    }
    int32_t models = 0;
    for (const auto& [id, unit] : Config::PBData::UnitDic()) {
        if (unit->modelname().empty())
            continue;
        for (const char* variant : {"_H_A", "_H_B", "_L_A", "_L_B"}) {
            const std::string name = unit->modelname() + variant;
            const Handle<SceneObject> model = Find<SceneObject>(name);
            ASSERT_TRUE(model) << name;
            ++models;
            // A 2D model: a sprite below "models", which turns to the camera, and an animator whose first
            // parameter is the direction that the model control sets.
            const Handle<Engine::Transform> turning = model->GetTransform().Find("models");
            ASSERT_TRUE(turning) << name;
            const auto sprites = turning->Owner().GetComponentsInChildren<Engine::SpriteRenderer>(true);
            ASSERT_FALSE(sprites.empty()) << name;
            // A hero's shadow is its sprite laid flat at the model's origin: it starts at the feet only
            // when the sprite stands on its feet there.
            const Engine::SpriteRenderer& body = *sprites.front();
            EXPECT_EQ(body.GetTransform().LocalPosition(), Engine::Vector3(0)) << name;
            ASSERT_TRUE(body.sprite) << name;
            EXPECT_LT(body.sprite->pivot.y, 0.1f) << name;
            const Handle<Engine::Animator> animator = model->GetComponent<Engine::Animator>();
            ASSERT_TRUE(animator && animator->controller) << name;
            const Engine::AnimatorController& controller = *animator->controller;
            EXPECT_FALSE(controller.parameters.empty()) << name;
            // A chief plays nothing; every other unit plays what its motions ask for.
            if (unit->unittype() == Config::UtChief)
                continue;
            for (const int32_t state : wanted)
                EXPECT_GE(controller.FindState(state), 0) << name << " lacks the state " << state;
        }
    }
    EXPECT_EQ(models, 4 * 16);  // thirteen heroes of four models, the soldier and two chiefs of one
}

// A figure that crosses the edge of its frame is cut off there, and what crosses shows in the frame beside
// it.
TEST_F(SampleBattleArtTest, EveryFrameOfAUnitKeepsItsFigureWithinItself) {
    std::map<const Engine::Texture*, std::set<const Engine::Sprite*>> sheets;
    for (const auto& [id, unit] : Config::PBData::UnitDic()) {
        if (unit->modelname().empty())
            continue;
        for (const char* variant : {"_H_A", "_H_B"}) {
            const Handle<SceneObject> model = Find<SceneObject>(unit->modelname() + variant);
            ASSERT_TRUE(model) << unit->modelname();
            const Handle<Engine::Animator> animator = model->GetComponent<Engine::Animator>();
            ASSERT_TRUE(animator && animator->controller) << unit->modelname();
            for (const auto& clip : animator->controller->clips) {
                for (const auto& track : clip->sprites) {
                    for (const auto& key : track.keys)
                        sheets[key.sprite->texture.Get()].insert(key.sprite.Get());
                }
            }
        }
    }
    ASSERT_FALSE(sheets.empty());
    for (const auto& [sheet, frames] : sheets) {
        std::vector<bool> framed(static_cast<size_t>(sheet->width * sheet->height));
        for (const Engine::Sprite* frame : frames) {
            const auto [left, top, width, height] =
                std::array{frame->rect.x, frame->rect.y, frame->rect.z, frame->rect.w};
            for (int32_t y = static_cast<int32_t>(top); y < static_cast<int32_t>(top + height); ++y) {
                for (int32_t x = static_cast<int32_t>(left); x < static_cast<int32_t>(left + width); ++x)
                    framed[static_cast<size_t>(y * sheet->width + x)] = true;
            }
        }
        int32_t stray = 0;
        for (size_t pixel = 0; pixel < framed.size(); ++pixel) {
            if (!framed[pixel] && sheet->pixels[pixel * Engine::Texture::kBytesPerPixel + 3] != 0)
                ++stray;
        }
        EXPECT_EQ(stray, 0) << sheet->Name();
    }
}

TEST_F(SampleBattleArtTest, WhatSkillsBuffsAndUnitsShowIsInTheArt) {
    std::set<int32_t> effects{Params::BtleBigSkillEffectId().valueint()};
    std::set<int32_t> sounds;
    for (const auto& [id, skill] : Config::PBData::SkillDic()) {
        for (const int32_t effect : {skill->hiteffect(), skill->startposeffect(), skill->skilleffect()})
            effects.insert(effect);
        for (const auto& sound : skill->atksound())
            sounds.insert(sound.soundid());
        EXPECT_TRUE(skill->hiteffect() != 0 || skill->startposeffect() != 0)
            << "skill " << id << " shows nothing";
    }
    for (const auto& [id, buff] : Config::PBData::BattleBuffDic()) {
        ASSERT_FALSE(buff->affectshow().empty()) << "buff " << id;
        for (const auto& show : buff->affectshow())
            effects.insert(show.effectid());
        // Its icon pops up as a picture of the language's atlas, in every language.
        const auto& icon = Config::PBData::ResourceDic().TryGetValue(buff->iconid());
        ASSERT_TRUE(icon) << "buff " << id;
        ASSERT_FALSE(m_languageFolders.empty());
        for (const std::string& folder : m_languageFolders) {
            EXPECT_TRUE(Find<Engine::Sprite>(folder + "atlas/" + icon->name() + ".png"))
                << folder << " lacks " << icon->name();
        }
    }
    for (const auto& [id, unit] : Config::PBData::UnitDic()) {
        if (unit->unittype() != Config::UtChief) {
            EXPECT_NE(unit->deatheffectid(), 0) << "unit " << id;
        }
        effects.insert(unit->deatheffectid());
    }
    effects.erase(0);
    for (const int32_t id : effects) {
        const auto& row = Config::PBData::EffectDic().TryGetValue(id);
        ASSERT_TRUE(row) << "effect " << id;
        EXPECT_TRUE(Find<SceneObject>(row->templatename())) << row->templatename();
    }
    for (const int32_t id : {Params::BtleWinSoundId().valueint(), Params::BtleLoseSoundId().valueint(),
                             Params::BtleShoutSoundId().valueint(), Params::BtleSChargeSoundId().valueint()})
        sounds.insert(id);
    for (const int32_t id : sounds) {
        const auto& row = Config::PBData::SoundDic().TryGetValue(id);
        ASSERT_TRUE(row) << "sound " << id;
        const Handle<Engine::AudioClip> clip = Find<Engine::AudioClip>(row->audiopath());
        ASSERT_TRUE(clip) << row->audiopath();
        EXPECT_GT(clip->Samples(), 0) << row->audiopath();
    }
}

// A bullet turns toward where it flies and its shadow follows it only when it is drawn in 3D.
TEST_F(SampleBattleArtTest, BulletsAreMeshesWithShadows) {
    for (const auto& [id, bullet] : Config::PBData::BattleBulletDic()) {
        const Handle<SceneObject> model = Find<SceneObject>(bullet->bulletmodelname());
        ASSERT_TRUE(model) << bullet->bulletmodelname();
        EXPECT_TRUE(model->GetComponentsInChildren<Engine::SpriteRenderer>(true).empty()) << id;
        EXPECT_FALSE(model->GetComponentsInChildren<Engine::MeshRenderer>(true).empty()) << id;
        EXPECT_TRUE(Find<SceneObject>(bullet->shadowmodelname())) << id;
    }
}

TEST_F(SampleBattleArtTest, BarsPopupsAndShadowsHaveThePartsThatTheViewsFill) {
    const auto name = [](int32_t resourceId) {
        const auto& row = Config::PBData::ResourceDic().TryGetValue(resourceId);
        return row ? row->name() : std::string();
    };
    for (const int32_t id : Params::BtleHpBarNameId().valuesint()) {
        const Handle<SceneObject> bar = Find<SceneObject>(name(id));
        ASSERT_TRUE(bar) << id;
        for (const char* part : {"HpValue", "HpBg", "Anger", "ArmyIcon", "ArmyBg"}) {
            const Handle<Engine::Transform> child = bar->GetTransform().Find(part);
            ASSERT_TRUE(child) << part;
            EXPECT_TRUE(child->Owner().GetComponent<Engine::SpriteRenderer>()) << part;
        }
    }
    for (const int32_t id : {Params::InfantryIconId().valueint(), Params::CavalryIconId().valueint(),
                             Params::ArcherIconId().valueint(), Params::VehicularIconId().valueint(),
                             Params::ArmyIconBgASideId().valueint()}) {
        const auto& row = Config::PBData::ResourceDic().TryGetValue(id);
        ASSERT_TRUE(row) << id;
        EXPECT_TRUE(Find<Engine::Sprite>("uisystem/" + row->path() + "/atlas/" + row->name() + ".png")) << id;
    }
    EXPECT_TRUE(Find<SceneObject>(name(Params::SoldierShadowResId().valueint())));

    // One popup of each language serves every number: its font draws each style's digits, and the marks it
    // shows exist.
    ASSERT_FALSE(m_languageFolders.empty());
    for (const std::string& folder : m_languageFolders) {
        SCOPED_TRACE(folder);
        const Handle<SceneObject> popup =
            Find<SceneObject>(folder + name(Params::BtleFlyTextNameId().valueint()));
        ASSERT_TRUE(popup);
        EXPECT_TRUE(popup->GetComponent<FlyText>());
        for (const char* part :
             {"Num/Crit", "Num/Dodge", "Num/Block", "Affect", "Affect/zengyi", "Affect/jianyi"})
            EXPECT_TRUE(popup->GetTransform().Find(part)) << part;
        const Handle<Engine::Transform> text = popup->GetTransform().Find("Num/Text");
        ASSERT_TRUE(text);
        const Handle<Engine::TextMesh> label = text->Owner().GetComponent<Engine::TextMesh>();
        ASSERT_TRUE(label && label->font && label->font->font);
        for (const char first : {'0', 'a', 'k', 'K', 'A'}) {
            for (int digit = 0; digit < 10; ++digit)
                EXPECT_TRUE(label->font->font->HasGlyph(static_cast<char32_t>(first + digit)))
                    << first << digit;
        }
        EXPECT_TRUE(label->font->font->HasGlyph(U'+'));
    }
}

// The field hangs the scene's veil before its camera for a solo; without it a solo darkens nothing.
TEST_F(SampleBattleArtTest, TheBattleSceneHasACameraAndAHiddenSoloMask) {
    ASSERT_TRUE(Engine::SceneLoader::Load("plains"));
    EXPECT_TRUE(Engine::Camera::Main());
    const Handle<SceneObject> root = Engine::Scene::Find("SceneRoot");
    ASSERT_TRUE(root);
    const Handle<Engine::Transform> mask = root->GetTransform().Find("BattleMask");
    ASSERT_TRUE(mask);
    EXPECT_FALSE(mask->Owner().IsActiveInHierarchy());
    const Handle<Engine::SpriteRenderer> veil = mask->Owner().GetComponent<Engine::SpriteRenderer>();
    ASSERT_TRUE(veil && veil->sprite && veil->sprite->texture);
    // Seen through, or the whole field would go black.
    const Engine::Texture& picture = *veil->sprite->texture;
    ASSERT_EQ(picture.pixels.size(), picture.width * picture.height * Engine::Texture::kBytesPerPixel);
    EXPECT_LT(veil->color.a * picture.pixels[3] / 255.0f, 0.8f);
    EXPECT_GT(veil->color.a * picture.pixels[3] / 255.0f, 0.2f);
}

}  // namespace
}  // namespace Zorlo
