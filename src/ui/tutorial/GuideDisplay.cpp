/*
 * Passes the tutorial scripts' requests on to the managers that carry them out, and adds no state
 * of its own. Guidance goes to the GuideMgr singleton, where ShowHand and ShowImage open the guide
 * window and the other guidance calls have empty bodies. Window requests go to ColdWindow by id,
 * and positions come from a search of the scene by name.
 */
#include "ui/tutorial/GuideDisplay.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "framework/scene/MusicMgr.h"
#include "ui/ColdWindow.h"
#include "ui/tutorial/GuideMgr.h"

namespace Zorlo {

namespace {

GuideMgr& Guide() { return GuideMgr::instance(); }

}  // namespace

// False for every path, even that of a visible object, because GuideMgr does not look the path up.
bool GuideDisplay::IsSceneObjectActive(std::string_view path) { return Guide().IsSceneObjectActive(path); }
void GuideDisplay::ShowHand(std::string_view path, bool showMask) { Guide().ShowHand(path, showMask); }
void GuideDisplay::ShowHandReset() { Guide().ShowHandReset(); }
// A battle object has no scene object that the interface could point at.
void GuideDisplay::ShowHandWithObj(const std::shared_ptr<LScriptObject>& /*obj*/, bool showMask) {
    Guide().ShowHandWithObj({}, showMask);
}
void GuideDisplay::ShowHandInPos(const Float3& position, bool showMask) {
    Guide().ShowHandInPos(position, showMask);
}
// Leaves the guide window open, as CloseImage does; CloseWindow with that window's id closes it.
void GuideDisplay::CloseHand() { Guide().CloseHand(); }
void GuideDisplay::ShowCircle(std::string_view path, bool showMask, const Float3& offset) {
    Guide().ShowCircle(path, showMask, offset);
}
void GuideDisplay::CloseCircle() { Guide().CloseCircle(); }
void GuideDisplay::ShowDialog(std::string_view headIcon, std::string_view name, std::string_view msg,
                              bool typewriter) {
    Guide().ShowDialog(headIcon, name, msg, typewriter);
}
void GuideDisplay::CloseDialog(bool maskActive) { Guide().CloseDialog(maskActive); }
void GuideDisplay::SetUIVisible(std::string_view path, bool visible) { Guide().SetUIVisible(path, visible); }
void GuideDisplay::CloseMask() { Guide().CloseMask(); }
void GuideDisplay::CloseBg() { Guide().CloseBg(); }
void GuideDisplay::GuideMoveHand(const Float3& targetPos) { Guide().GuideMoveHand(targetPos); }
void GuideDisplay::ShowImage(std::string_view imgName) { Guide().ShowImage(imgName); }
void GuideDisplay::CloseImage() { Guide().CloseImage(); }

void GuideDisplay::OpenWindow(int32_t winId) { ColdWindow::OpenWindow(winId); }
void GuideDisplay::CloseWindow(int32_t winId) { ColdWindow::CloseWindow(winId, CloseFlag::Destroy); }
bool GuideDisplay::IsWindowOpen(int32_t winId) { return ColdWindow::FindWindow(winId) != nullptr; }

// An empty result keeps a missing object apart from one that stands at (0, 0, 0).
std::optional<Float3> GuideDisplay::FindSceneObjectPos(std::string_view name) {
    const Handle<Engine::SceneObject> found = Engine::Scene::Find(name);
    if (!found)
        return std::nullopt;
    // The position at the time of the call; the result does not follow an object that moves later.
    return Float3(found->GetTransform().Position());
}

void GuideDisplay::PlaySound(int32_t soundId, float delaySeconds) {
    GUInterface::MusicMgr().Play(soundId, delaySeconds, true);
}

}  // namespace Zorlo
