// The signing of pay orders and the player identity, as the hot-update layer calls them.
#include "engine/scene/Component.h"
#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bindings/Bindings.h"
#include "sdk/GameCenterMgr.h"
#include "sdk/SignMD5.h"
#include "sdk/SignUrlUtil.h"

namespace Zorlo::Bindings {

namespace {

struct SignUrlUtilFacade {};
struct SignMD5Facade {};

std::string UrlEncodeForJava(const std::string& text) { return SignUrlUtil::UrlEncodeForJava(text); }
std::string MD5(const std::string& text) { return SignMD5::MD5(text); }
GameCenterMgr& TheGameCenterMgr() { return GameCenterMgr::GetInstance(); }

}  // namespace

void BindSdkPay(lua_State* L) {
    using HotBind::ClassBinder;
    ClassBinder<SignUrlUtilFacade>(L, "SignUrlUtil").Static<&UrlEncodeForJava>("UrlEncodeForJava");
    ClassBinder<SignMD5Facade>(L, "SignMD5").Static<&MD5>("MD5");
    ClassBinder<GameCenterMgr>(L, "GameCenterMgr")
        .Base<Engine::Component>()
        .Static<&TheGameCenterMgr>("GetInstance")
        .Method<&GameCenterMgr::Authenticate>("Authenticate")
        .Method<&GameCenterMgr::IOSGameGameCenterVerifySuccess>("IOSGameGameCenterVerifySuccess")
        .Method<&GameCenterMgr::IOSGameGameCenterVerifyFail>("IOSGameGameCenterVerifyFail")
        .Method<&GameCenterMgr::HasPendingLogin>("HasPendingLogin");
}

}  // namespace Zorlo::Bindings
