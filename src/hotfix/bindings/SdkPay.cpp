// The signing of pay orders and the player identity, as the hot-update layer calls them.
#include <any>
#include <string_view>

#include "engine/base/Errors.h"
#include "engine/scene/Component.h"
#include "framework/core/buffers/ReadOnlyMemoryStream.h"
#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bindings/Bindings.h"
#include "sdk/ColdDKMgr.h"
#include "sdk/GameCenterMgr.h"
#include "sdk/SignMD5.h"
#include "sdk/SignUrlUtil.h"

namespace Zorlo::Bindings {

namespace {

struct SignUrlUtilFacade {};
struct SignMD5Facade {};

std::string UrlEncodeForJava(const std::string& text) { return SignUrlUtil::UrlEncodeForJava(text); }
std::string MD5(const std::string& text) { return SignMD5::MD5(text); }

/// `SignMD5.CalculateMD5(bytes[, bufferSize])`: the digest of a string's bytes, read in blocks.
std::string CalculateMD5(std::string_view bytes, const std::any& bufferSize) {
    IO::ReadOnlyMemoryStream stream(AsBytes(bytes));
    if (!bufferSize.has_value())
        return SignMD5::CalculateMD5(stream);
    if (const auto* size = std::any_cast<int32_t>(&bufferSize))
        return SignMD5::CalculateMD5(stream, *size);
    throw CastError("CalculateMD5: a whole number or nil is expected for the block size");
}
GameCenterMgr& TheGameCenterMgr() { return GameCenterMgr::GetInstance(); }

/// A nil user id signs as an empty one.
std::string GenerateSign(const ColdDKMgr& sdk, const std::any& userID, const SDKPayParams& data,
                         const std::string& appkey) {
    if (!userID.has_value())
        return sdk.generateSign(std::nullopt, data, appkey);
    if (const auto* text = std::any_cast<std::string>(&userID))
        return sdk.generateSign(*text, data, appkey);
    throw CastError("generateSign: a text or nil is expected for the user id");
}

}  // namespace

void BindSdkPay(lua_State* L) {
    using HotBind::ClassBinder;
    // Adds to the front end's class that BindSdk has declared.
    ClassBinder<ColdDKMgr>(L, "ColdDKMgr")
        .Method<&ColdDKMgr::ReqOrder>("ReqOrder")
        .Static<&GenerateSign>("generateSign");
    ClassBinder<SignUrlUtilFacade>(L, "SignUrlUtil").Static<&UrlEncodeForJava>("UrlEncodeForJava");
    ClassBinder<SignMD5Facade>(L, "SignMD5").Static<&MD5>("MD5").Static<&CalculateMD5>("CalculateMD5");
    ClassBinder<GameCenterMgr>(L, "GameCenterMgr")
        .Base<Engine::Component>()
        .Static<&TheGameCenterMgr>("GetInstance")
        .Method<&GameCenterMgr::Authenticate>("Authenticate")
        .Method<&GameCenterMgr::IOSGameGameCenterVerifySuccess>("IOSGameGameCenterVerifySuccess")
        .Method<&GameCenterMgr::IOSGameGameCenterVerifyFail>("IOSGameGameCenterVerifyFail");
}

}  // namespace Zorlo::Bindings
