#include "ui/WindowBehaviour.h"

#include "assets/ABMgr.h"
#include "config/PBData.h"
#include "config/proto/Presentation.pb.h"
#include "engine/resources/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/core/facades/XInterface.h"
#include "ui/ColdWindow.h"
#include "ui/RectLayout.h"

namespace Zorlo {

namespace {

constexpr float kFullAlpha = 255;

}  // namespace

void WindowBehaviour::OnUpdate() {
    if (const WindowPtr window = MasterWindow())
        window->DoUpdate();
}

void WindowBehaviour::OnEnable() {
    if (const WindowPtr window = MasterWindow())
        window->DoEnable();
}

void WindowBehaviour::OnDisable() {
    if (const WindowPtr window = MasterWindow())
        window->DoDisable();
}

void WindowBehaviour::OnBecameVisible() {
    if (const WindowPtr window = MasterWindow())
        window->DoVisible(true);
}

void WindowBehaviour::OnBecameInvisible() {
    if (const WindowPtr window = MasterWindow())
        window->DoVisible(false);
}

void WindowBehaviour::Init() {
    if (MasterWindow())
        XInterface::StartTask(InitMask(*this));
}

// One step, which runs to its end as it starts.
Task WindowBehaviour::InitMask(Handle<WindowBehaviour> self) {
    if (!self)
        co_return;
    const WindowPtr window = self->MasterWindow();
    if (!window)
        co_return;
    const int32_t winId = window->windowId();
    const auto row = Config::PBData::WindowDataDic().TryGetValue(winId);
    if (!row || row->masktype() == Config::ECMaskType::MaskTypePass)
        co_return;

    ABMgr& assets = ABMgr::instance();
    const Handle<Engine::SceneObject> original =
        assets.LoadAsset<Engine::SceneObject>(std::string(kMaskTemplate));
    if (!original)
        co_return;
    Engine::SceneObject& mask = Engine::Instantiate(*original, self->GetTransform());
    assets.RequireAsset(kMaskTemplate, mask);
    Engine::Transform& node = mask.GetTransform();
    node.SetLocalPosition(Engine::Vector3(0));
    node.SetLocalScale(Engine::Vector3(1));
    node.SetLocalRotation(Engine::kNoRotation);
    RectLayout::Stretch(node);
    // Behind the window's content.
    node.SetSiblingIndex(0);

    if (const Handle<Engine::Image> image = mask.GetComponent<Engine::Image>())
        image->color = {1, 1, 1, static_cast<float>(row->maskalpha()) / kFullAlpha};
    if (row->enablemaskclick() == kMaskClickCloses) {
        if (const Handle<Engine::Button> button = mask.GetComponent<Engine::Button>()) {
            button->RemoveAllClickListeners();
            button->AddClickListener([winId] { ColdWindow::CloseWindow(winId, CloseFlag::Destroy); });
        }
    }
}

}  // namespace Zorlo
