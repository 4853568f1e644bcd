/*
 * Packs the arguments of the window hooks that take any into std::any arrays and forwards them
 * under the hooks' indices. Only OnCreated looks at Forward's result: on false it runs the base's
 * version with the same arguments.
 */
#include "hotfix/adaptors/WindowBaseAdaptor.h"

namespace Zorlo {

void WindowBaseAdaptor::Adaptor::OnCreated(Handle<Engine::SceneObject> go,
                                           const std::string& windowClassName) {
    const std::any args[] = {go, windowClassName};
    if (!Forward(m_indexOnCreated, args))
        WindowBase::OnCreated(go, windowClassName);
}

void WindowBaseAdaptor::Adaptor::OnParams(const std::any& openParam) {
    const std::any args[] = {openParam};
    Forward(m_indexOnParams, args);
}

void WindowBaseAdaptor::Adaptor::OnVisible(bool bVisible) {
    const std::any args[] = {bVisible};
    Forward(m_indexOnVisible, args);
}

void WindowBaseAdaptor::Adaptor::OnButtonClick(Handle<Engine::SceneObject> go) {
    const std::any args[] = {go};
    Forward(m_indexOnButtonClick, args);
}

}  // namespace Zorlo
