/// The view of a window: the part of a window that finds and holds its controls. The view of a window whose
/// class is N is the class N followed by "View".
#pragma once

#include "ui/UIBase.h"

namespace Zorlo {

/// What a window's view offers besides its hooks.
class IWindowView {
public:
    virtual ~IWindowView() = default;

    virtual Handle<Engine::SceneObject> sceneObject() const = 0;
    virtual Handle<Engine::Transform> sceneNode() const = 0;
    virtual void StartTask(Task task) = 0;
    virtual void DoDestroy() = 0;
    virtual void DoInit(Handle<Engine::SceneObject> go, const WindowPtr& win, bool addToMaster) = 0;
};

class WindowView : public UIBase, public IWindowView {
public:
    Handle<Engine::SceneObject> sceneObject() const override { return UIBase::sceneObject(); }
    Handle<Engine::Transform> sceneNode() const override { return UIBase::sceneNode(); }
    void StartTask(Task task) override { UIBase::StartTask(std::move(task)); }
    void DoDestroy() override { UIBase::DoDestroy(); }
    void DoInit(Handle<Engine::SceneObject> go, const WindowPtr& win, bool addToMaster) override {
        UIBase::DoInit(go, win, addToMaster);
    }

    /// Runs OnInitCtrl.
    void OnInitting() override { OnInitCtrl(); }
    /// Finds the controls.
    virtual void OnInitCtrl() {}
};

}  // namespace Zorlo
