#include "framework/scene/SceneBase.h"
#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bindings/Bindings.h"

namespace Zorlo::Bindings {

void BindFrameworkScene(lua_State* L) {
    HotBind::ClassBinder<SceneBase>(L, "SceneBase")
        .Method<&SceneBase::GetProgress>("GetProgress")
        .Method<&SceneBase::SetProgress>("SetProgress")
        .Method<&SceneBase::CheckResAsyncComplete>("CheckResAsyncComplete");
}

}  // namespace Zorlo::Bindings
