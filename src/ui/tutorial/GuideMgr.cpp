/*
 * Wraps each request in a shared payload and opens the same window with it; the payload's type
 * tells a hand from an image.
 */
#include "ui/tutorial/GuideMgr.h"

#include <memory>

#include "ui/ColdWindow.h"
#include "ui/tutorial/GuideData.h"

namespace Zorlo {

void GuideMgr::ShowHand(std::string_view strPath, bool bShowMask) {
    // The payload owns a copy of the path, since it can outlive the caller's view.
    ColdWindow::OpenWindow(kGuideWindow, std::make_shared<GuideHandData>(true, std::string(strPath),
                                                                         bShowMask, Engine::Vector3{}));
}

void GuideMgr::ShowImage(std::string_view imgName) {
    ColdWindow::OpenWindow(kGuideWindow, std::make_shared<GuideImageData>(std::string(imgName)));
}

}  // namespace Zorlo
