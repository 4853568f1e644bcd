/// A window as the window manager drives it. The manager calls only the Do... steps, Show and Hide.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Handle.h"

namespace Zorlo {

namespace Engine {
class SceneObject;
}

class UIBase;

class IWindowBase {
public:
    IWindowBase() = default;
    IWindowBase(const IWindowBase&) = delete;
    IWindowBase& operator=(const IWindowBase&) = delete;
    virtual ~IWindowBase() = default;

    virtual int32_t windowId() const = 0;
    virtual void AddUiBase(std::shared_ptr<UIBase> uiBase) = 0;
    /// False when the window does not own it.
    virtual bool RemoveUiBase(const std::shared_ptr<UIBase>& uiBase) = 0;
    virtual void DoInitWindow(Handle<Engine::SceneObject> go, const std::string& className,
                              int32_t winId) = 0;
    virtual void DoParams(const std::any& openParam) = 0;
    virtual void DoOpen() = 0;
    virtual void DoUpdate() = 0;
    virtual void DoClose() = 0;
    virtual void DoDestroyOnlyFromWindowMgr() = 0;
    virtual void DoVisible(bool bVisible) = 0;
    virtual void DoDisable() = 0;
    virtual void DoEnable() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsDestroyed() const = 0;
    /// Empty once the window is destroyed.
    virtual Handle<Engine::SceneObject> GetWindowSceneObject() const = 0;
};

using WindowPtr = std::shared_ptr<IWindowBase>;

}  // namespace Zorlo
