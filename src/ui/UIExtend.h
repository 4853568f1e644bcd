/// Helpers for the interface: greying through one shared material, colours from 0-255 components, sprites by
/// atlas folder and name (each image registered as a user of its sprite's asset), big textures with a
/// .png/.jpg fallback, buttons that click with the click sound, text measuring and ellipses, and rich-text
/// tag stripping. Every helper that takes a missing or destroyed target does nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Delegate.h"
#include "engine/base/Handle.h"

namespace Zorlo::Engine {
class Button;
class SceneObject;
struct Image;
struct Material;
struct SpriteRenderer;
struct Text;
}  // namespace Zorlo::Engine

namespace Zorlo::UI::UIExtend {

inline constexpr std::string_view kGrayMaterialPath = "Shaders/UI_Gray.mat";
inline constexpr std::string_view kAtlasSpritePath = "uisystem/{0}/atlas/{1}.png";
inline constexpr std::string_view kBigTexturePng = "uisystem/BigTexture/{0}.png";
inline constexpr std::string_view kBigTextureJpg = "uisystem/BigTexture/{0}.jpg";
inline constexpr std::string_view kFullPathPng = "{0}.png";
inline constexpr std::string_view kEllipsis = "...";

/// Loaded at first use and kept for the whole process.
Handle<Engine::Material> uiGray();

void SetGray(Handle<Engine::Image> img, bool gray);
/// Every graphic on the node or below it, inactive branches left out: TextExt greys itself, an image takes
/// the grey material.
void SetGrayFromNode(Handle<Engine::SceneObject> node, bool gray);
/// The first image on the button or below it; with `isClickAssociated` a grey button also takes no clicks.
void SetButtonGray(Handle<Engine::Button> button, bool gray, bool isClickAssociated);

/// Components from 0 to 255.
void SetColor(Handle<Engine::Image> img, int32_t r, int32_t g, int32_t b, int32_t a);
void SetColor(Handle<Engine::Text> text, int32_t r, int32_t g, int32_t b, int32_t a);
void SetAlpha(Handle<Engine::Image> img, int32_t a);
/// The text's outline takes the text's colour.
void SetOutlineColor(Handle<Engine::Text> text);
/// The first text on the button or below it.
void SetBtnText(Handle<Engine::Button> button, std::string_view content);

/// A sprite that fails to load is set all the same, as none, and the image still counts as its user.
void SetUISprite(Handle<Engine::Image> img, std::string_view folderName, std::string_view spriteName,
                 bool bNativeSize);
/// The .png of the name, else its .jpg, else the .png of `otherName`.
void SetBigUISprite(Handle<Engine::Image> img, std::string_view spriteName, bool bNativeSize,
                    std::string_view otherName);
/// `fullPath` without its ".png".
void SetFullUISprite(Handle<Engine::Image> img, std::string_view fullPath, bool bNativeSize);
void SetFullUISprite(Handle<Engine::SpriteRenderer> spriteTarget, std::string_view fullPath);
void SetSprite(Handle<Engine::SpriteRenderer> spriteTarget, std::string_view folderName,
               std::string_view spriteName);

/// Replaces the button's click listeners by one that plays the click sound and then runs `action`. Without
/// an action the button stays as it is.
void ClickSound(Handle<Engine::Button> btn, Action action);
template <class T>
void ClickSound(Handle<Engine::Button> btn, Delegate<void(T)> action, T para) {
    if (!action)
        return;
    ClickSound(btn, Action([action = std::move(action), para = std::move(para)] { action(para); }));
}

/// The value when it fits the text's rectangle, else as many units as fit but one, and "...".
void WrapWithEllipsis(Handle<Engine::Text> text, std::string_view value);
/// Without anything in angle brackets.
std::string filterTextRich(std::string_view str);
/// The advance of the text's characters at its font size, in pixels, rich tags left out.
int32_t CalculateLengthOfText(Handle<Engine::Text> tex, std::string_view message);
int32_t CalculateLengthOfText(Handle<Engine::Text> tex);

}  // namespace Zorlo::UI::UIExtend
