/// What the guide window is opened with: where to point the hand, or which operation image to show.
#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Zorlo {

struct GuideHandData {
    GuideHandData(bool hand, std::string path, bool showMask, Engine::Vector3 offset)
        : bHand(hand), goPath(std::move(path)), bShowMask(showMask), vecOff(offset) {}

    bool bHand = false;
    std::string goPath;        ///< Of the interface element to point at.
    bool bShowMask = false;    ///< Darkens the rest of the screen.
    Engine::Vector3 vecOff{};  ///< From the element.
    Handle<Engine::SceneObject> goParent;
    Handle<Engine::SceneObject> go;
};

struct GuideImageData {
    explicit GuideImageData(std::string imgName) : m_imgName(std::move(imgName)) {}

    std::string m_imgName;
};

}  // namespace Zorlo
