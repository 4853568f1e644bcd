/*
 * Follows SDK operations from a Lua probe through ColdDKMgr to a DesktopActivity, and the
 * activity's answers back through SDKCallback to the Lua handlers. The probe's Listen initialises
 * the manager and sets handlers that note what they hear in Trace, and its other functions each
 * start an operation or a query. Answers to operations arrive when a frame is stepped, so tests
 * usually call the probe, step a frame and then compare the trace. Some tests send messages to the
 * receiver object by name, to try answers that the desktop activity would not give, and they also
 * check the log and the stored login result.
 */
#include <gmock/gmock.h>

#include "engine/platform/Device.h"
#include "engine/scene/ObjectMessages.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/facades/XObject.h"
#include "hotfix/HotfixFixture.h"
#include "sdk/ColdDKMgr.h"
#include "sdk/DesktopActivity.h"
#include "sdk/SDKCallback.h"

namespace Zorlo {
namespace {

using namespace testing;

// The hot-update layer's side: it listens to every answer, and pays and shares.
constexpr std::string_view kProbe = R"lua(
Trace = {}
local S = class("ZHotfix.SdkProbe")
local function note(text) Trace[#Trace + 1] = text end
function S.Listen()
    local sdk = ColdDKMgr.Instance()
    sdk:Init()
    sdk.onLoginSucc = function(data) note("login " .. data) end
    sdk.onLoginFail = function() note("login failed") end
    sdk.onAuthSucc = function(result)
        note("auth " .. result.userID .. " " .. result.username .. " " .. tostring(result.isSwitchAccount))
    end
    sdk.onAuthFail = function() note("auth failed") end
    sdk.onSwitchLogin = function(result) note("switch " .. result.userID .. " " .. tostring(result.isSwitchAccount)) end
    sdk.onUserLogout = function() note("logout") end
    sdk.onPaySucc = function() note("paid") end
    sdk.onPayFail = function() note("pay failed") end
end
function S.Login() ColdDKMgr.Instance():Login() end
function S.Switch() ColdDKMgr.Instance():SwitchAccount() end
function S.Logout() ColdDKMgr.Instance():Logout() end
function S.Pay()
    local pay = SDKPayParams.New()
    pay.productId = "gem.60"
    pay.price = 600
    pay.roleName = "Kim"
    ColdDKMgr.Instance():Pay(pay)
end
function S.PayCut()
    local pay = SDKPayParams.New()
    pay.roleName = string.sub("Kim\u{91D1}", 1, 5)
    ColdDKMgr.Instance():Pay(pay)
end
function S.Receiver()
    local receiver = SDKCallback.instance()
    receiver:Init()
    note(tostring(receiver == SDKCallback.instance()) .. " " .. receiver:GetSceneObject():GetName())
    local read = SDKCallback.parseAuthResult('{"userID":42,"isSwitchAccount":"true"}')
    note(read.userID .. " " .. tostring(read.isSwitchAccount) .. " " .. tostring(SDKCallback.parseAuthResult("[1]")))
    note(tostring(pcall(SDKCallback.parseAuthResult, '{"isSwitchAccount":"maybe"}')))
end
function S.Digests()
    note(SignMD5.CalculateMD5("abc") .. " " .. SignMD5.CalculateMD5("abc", 1) .. " " .. SignMD5.CalculateMD5("", 2))
    note(tostring(SignMD5.CalculateMD5(string.rep("z", 70000), 3) == SignMD5.MD5(string.rep("z", 70000))))
    note(tostring(pcall(SignMD5.CalculateMD5, "abc", 0)) .. " " .. tostring(pcall(SignMD5.CalculateMD5, "abc", "x")))
end
function S.Share()
    local share = SDKShareParams.New()
    share.title = "Victory"
    share.notifyIcon = 2
    share.title = share.title .. "!"
    ColdDKMgr.Instance():Share(share)
end
function S.Stored()
    local result = ColdDKMgr.Instance().LoginResult
    note(result and (result.userID .. " " .. tostring(result.isSwitchAccount)) or "none")
end
function S.Queries()
    local sdk = ColdDKMgr.Instance()
    note(sdk:GetChannelID() .. " " .. sdk:GetChannelName() .. " " .. tostring(sdk:IsSupportLogout()))
    note(sdk:GetSystemLanguage() .. " " .. sdk:GetWifiStrength() .. " " .. tostring(sdk:CallAndroidFunc("isNotificationEnabled")))
    local json = ColdDKMgr.DeserializeJson('{"a":[1,"two",true],"b":null}')
    note(json.a[1] .. json.a[2] .. tostring(json.a[3]) .. tostring(json.b))
end
)lua";

class SdkFrontTest : public Testing::HotfixTest {
protected:
    SdkFrontTest() {
        // Set before the probe is loaded and called, so that everything the manager asks for lands
        // in this activity and can be inspected. The member is already built, as initialisers run
        // before the constructor's body.
        Activity::SetCurrent(m_activity);
        Load(kProbe);
    }

    // Names one of the probe's functions, which take no arguments. Results come back through Trace
    // rather than as a return value.
    void Call(const char* method) { m_impl.Invoke("ZHotfix.SdkProbe", method, {}, {}); }

    /// The methods that the activity was asked for, in order.
    std::vector<std::string> Asked() const {
        std::vector<std::string> methods;
        for (const DesktopActivity::MethodCall& call : m_activity->Calls())
            methods.push_back(call.method);
        return methods;
    }

    std::shared_ptr<DesktopActivity> m_activity = std::make_shared<DesktopActivity>();
};

TEST_F(SdkFrontTest, ALoginAndItsAuthenticationReachTheLayerInALaterFrame) {
    Call("Listen");
    Call("Login");
    // Nothing may be heard inside the call itself: the answer waits for a frame, so handlers never
    // run in the middle of the script's own Login.
    EXPECT_THAT(Trace(), IsEmpty());
    StepFrames();
    // One frame is enough for both steps, the SDK's login and the authentication that follows from
    // it.
    EXPECT_THAT(Trace(), ElementsAre("login {\"userID\":\"10001\"}", "auth 10001 desktop false"));
    Call("Stored");
    // Only the new note is listed, because reading the trace also empties it. Other tests call
    // Trace() just to drop earlier notes.
    EXPECT_THAT(Trace(), ElementsAre("10001 false"));
    // The "initSDK" comes from the probe's Listen, which calls Init before it sets the handlers.
    EXPECT_THAT(Asked(), ElementsAre("initSDK", "login"));
    m_log.TakeOthers();
}

TEST_F(SdkFrontTest, AFailedLoginAndAFailedAuthenticationReachTheirOwnHandlers) {
    Call("Listen");
    m_activity->GetSettings().login = DesktopActivity::LoginAnswer::FailLogin;
    Call("Login");
    StepFrames();
    EXPECT_THAT(Trace(), ElementsAre("login failed"));

    m_activity->GetSettings().login = DesktopActivity::LoginAnswer::FailAuthentication;
    Call("Login");
    StepFrames();
    // The login itself succeeded and was announced before its authentication failed, so both
    // handlers are heard, in that order.
    EXPECT_THAT(Trace(), ElementsAre(StartsWith("login "), "auth failed"));
    Call("Stored");
    // Only a successful authentication stores a result. The data of the login that came first is
    // not enough.
    EXPECT_THAT(Trace(), ElementsAre("none"));
}

TEST_F(SdkFrontTest, ASwitchReplacesTheLoginResultAndALogoutIsHeard) {
    Call("Listen");
    Call("Login");
    StepFrames();
    Trace();
    Call("Switch");
    Call("Logout");
    StepFrames();
    // Both were asked for before the frame, and the answers come in the order of the requests.
    EXPECT_THAT(Trace(), ElementsAre("switch 10002 true", "logout"));
    Call("Stored");
    // The logout is only announced. The stored result remains that of the switched account.
    EXPECT_THAT(Trace(), ElementsAre("10002 true"));

    // An authentication that says it is a switch goes to the switch's handler alone.
    Engine::ObjectMessages::Send("(sdk_callback)", "OnSDKAuthSucc",
                                 R"({"isSwitchAccount":"True","userID":7})");
    StepFrames();
    EXPECT_THAT(Trace(), ElementsAre("switch 7 true"));
    m_log.TakeOthers();
}

TEST_F(SdkFrontTest, APaymentSucceedsOrFailsAsTheSdkAnswers) {
    Call("Listen");
    Call("Pay");
    StepFrames();
    EXPECT_THAT(Trace(), ElementsAre("paid"));
    // The activity consults its settings for each payment, so a change takes effect from the next
    // one.
    m_activity->GetSettings().paySucceeds = false;
    Call("Pay");
    StepFrames();
    EXPECT_THAT(Trace(), ElementsAre("pay failed"));

    const std::vector<DesktopActivity::MethodCall> calls = m_activity->Calls();
    ASSERT_EQ(calls.back().method, "pay");
    // The payment reaches the activity as one JSON text. std::get throws if the argument is of
    // another type, which also fails the test.
    EXPECT_THAT(std::get<std::string>(calls.back().args.at(0)),
                AllOf(StartsWith(R"({"productId":"gem.60","productName":null,)"),
                      HasSubstr(R"("price":600,)"), HasSubstr(R"("roleName":"Kim",)")));
    m_log.TakeOthers();
}

TEST_F(SdkFrontTest, APaymentWithATextCutMidCharacterStillReachesTheSdk) {
    Call("Listen");
    // Lua's string.sub counts bytes: five of them are the three letters of "Kim" and the first two
    // bytes of a three-byte character.
    Call("PayCut");
    const std::vector<DesktopActivity::MethodCall> calls = m_activity->Calls();
    ASSERT_EQ(calls.back().method, "pay");
    EXPECT_THAT(std::get<std::string>(calls.back().args.at(0)),
                HasSubstr("\"roleName\":\"Kim\xEF\xBF\xBD\""));
    EXPECT_THAT(m_log.TakeErrors(), IsEmpty());
    StepFrames();
    EXPECT_THAT(Trace(), ElementsAre("paid"));
    m_log.TakeOthers();
}

TEST_F(SdkFrontTest, TheLayerReachesTheReceiverAndItsAuthenticationReader) {
    Call("Receiver");
    // Asking for the receiver twice gives the same object in Lua. A list instead of an object is
    // read as nil, while a flag of "maybe" raises an error that pcall catches, hence the "false".
    EXPECT_THAT(Trace(), ElementsAre("true (sdk_callback)", "42 true nil", "false"));
}

TEST_F(SdkFrontTest, TheLayerDigestsAStringInBlocksOfAnySize) {
    Call("Digests");
    // The digest does not depend on the block size: "abc" gives the same with the default and with
    // blocks of one byte. The long text is 70000 = 3 * 23333 + 1 bytes, so its last block is a
    // partial one. A size of 0 and a size that is not a number raise errors.
    EXPECT_THAT(Trace(), ElementsAre("900150983cd24fb0d6963f7d28e17f72 900150983cd24fb0d6963f7d28e17f72 "
                                     "d41d8cd98f00b204e9800998ecf8427e",
                                     "true", "false false"));
}

TEST_F(SdkFrontTest, AShareReachesTheActivityWithItsJsonEvenBeforeInit) {
    Call("Share");
    const std::vector<DesktopActivity::MethodCall> calls = m_activity->Calls();
    // A single call also shows that sharing did not trigger an initialisation of its own.
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].method, "share");
    ASSERT_EQ(calls[0].args.size(), 1);
    EXPECT_EQ(std::get<std::string>(calls[0].args[0]),
              R"({"title":"Victory!","titleUrl":null,"sourceName":null,"sourceUrl":null,"content":null,)"
              R"("url":null,"imgUrl":null,"notifyIcon":2,"notifyIconText":null,"comment":null})");

    // The SDK's own operations need Init.
    Call("Login");
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("before ColdDKMgr.Init")));
    // The refused login was logged but not passed on, so the share is still the only thing the
    // activity has seen.
    EXPECT_THAT(Asked(), ElementsAre("share"));
}

TEST_F(SdkFrontTest, TheDesktopAnswersQueriesAtOnce) {
    Engine::Device().systemLanguage = "zh-CN";
    Call("Listen");
    Call("Queries");
    // These values are returned directly, with no frame in between. The last note joins the parts
    // of the parsed JSON without separators: 1, "two", true and a null that became nil.
    EXPECT_THAT(Trace(), ElementsAre("0 desktop true", "zh-CN -50 true", "1twotruenil"));
    m_log.TakeOthers();
}

TEST_F(SdkFrontTest, TheDesktopKeepsOnlyItsLastCalls) {
    // Makes ten calls more than are kept, each with its index as argument, so the survivors can be
    // recognised.
    for (size_t i = 0; i < DesktopActivity::kKeptCalls + 10; ++i)
        m_activity->Call(i % 2 ? "getIMEI" : "openService", {std::to_string(i)});
    const std::vector<DesktopActivity::MethodCall> calls = m_activity->Calls();
    ASSERT_EQ(calls.size(), DesktopActivity::kKeptCalls);
    // Indexes 0 to 9 were dropped as the oldest, so the first one left is 10 and the last is
    // kKeptCalls + 9.
    EXPECT_EQ(std::get<std::string>(calls.front().args.at(0)), "10");
    EXPECT_EQ(std::get<std::string>(calls.back().args.at(0)),
              std::to_string(DesktopActivity::kKeptCalls + 9));
}

TEST_F(SdkFrontTest, TheAuthenticationIsLoggedWithoutItsTokenAndRubbishIsNotEchoed) {
    Call("Listen");
    Engine::ObjectMessages::Send("(sdk_callback)", "OnSDKAuthSucc",
                                 R"({"userID":"5","username":"u","token":"s3cret-token"})");
    // Neither of these two is a JSON object, so there are no fields whose token could be masked,
    // and their text must stay out of the log altogether.
    Engine::ObjectMessages::Send("(sdk_callback)", "OnSDKSwitchLogin", R"(not json s3cret-token)");
    Engine::ObjectMessages::Send("(sdk_callback)", "OnSDKAuthSucc", R"(["s3cret-token"])");
    StepFrames();
    EXPECT_THAT(Trace(), ElementsAre("auth 5 u false"));
    Call("Stored");
    // The two unreadable answers did not replace the result that the first one had stored.
    EXPECT_THAT(Trace(), ElementsAre("5 false"));

    const std::vector<std::string> lines = m_log.TakeOthers();
    // Just the token's value is masked. The other fields stay readable in the log.
    EXPECT_THAT(
        lines, Contains(HasSubstr(R"(sdk callback->OnAuthSuc:{"userID":"5","username":"u","token":"***"})")));
    EXPECT_THAT(lines, Contains(HasSubstr("sdk callback->OnSDKSwitchLogin")));
    EXPECT_THAT(lines, Each(Not(HasSubstr("s3cret"))));
}

TEST_F(SdkFrontTest, ASwitchFlagThatIsNeitherTrueNorFalseChangesNothing) {
    Call("Listen");
    Call("Login");
    StepFrames();
    // Drops the notes of the login, so that the empty trace below speaks for the bad answer alone.
    Trace();
    Engine::ObjectMessages::Send("(sdk_callback)", "OnSDKAuthSucc",
                                 R"({"isSwitchAccount":"maybe","userID":"6"})");
    StepFrames();
    EXPECT_THAT(Trace(), IsEmpty());
    Call("Stored");
    // The answer is refused as a whole: its userID of 6 is not taken over either, and the earlier
    // login stays.
    EXPECT_THAT(Trace(), ElementsAre("10001 false"));
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("neither true nor false")));
    m_log.TakeOthers();
}

TEST_F(SdkFrontTest, EachAnswerWritesItsOwnLineEvenWithNobodyListening) {
    // A switch writes two lines, since it goes on through the handling of an authentication, and a
    // push token writes none. The texts and their prefixes differ from one answer to another, so
    // each is listed in full.
    const struct {
        const char* answer;
        std::string argument;
        std::vector<std::string> lines;
    } cases[] = {
        {"OnSDKInitSucc", "", {"sdk callback->OnInitSuc"}},
        {"OnSDKInitFail", "", {"sdk callback->OnSDKInitFail"}},
        {"OnSDKLoginSucc", "x", {"$$sdk callback->OnSDKLoginSuc ->"}},
        {"OnSDKLoginFail", "", {"$$sdk callback->OnSDKLoginFail ->"}},
        {"OnSDKAuthSucc", R"({"userID":"3"})", {R"(sdk callback->OnAuthSuc:{"userID":"3"})"}},
        {"OnSDKAuthFail", "", {"$$sdk callback->OnSDKAuthFail ->"}},
        {"OnSDKSwitchLogin",
         R"({"userID":"4"})",
         {"sdk callback->OnSDKSwitchLogin", R"(sdk callback->OnAuthSuc:{"userID":"4"})"}},
        {"OnSDKLogout", "", {"sdk callback->OnSDKLogout"}},
        {"OnSDKPaySucc", "", {"sdk callback->OnSDKPaySucc"}},
        {"OnSDKPayFail", "", {"sdk callback->OnSDKPayFail"}},
        {"OnPush", "token", {}},
        {"OnSDKCallback", "custom", {"sdk custom callback:custom"}},
    };
    for (const auto& [answer, argument, lines] : cases) {
        // Calls the receiver directly, so no frame is needed. The probe's Listen has not run, so
        // no handlers are set.
        SDKCallback::instance().OnMessage(answer, argument);
        std::vector<Matcher<std::string>> expected;
        // The bracket that closes the log's prefix is part of the match, so the line must be the
        // whole message and not merely its end. An empty list demands that nothing was logged.
        for (const std::string& line : lines)
            expected.push_back(EndsWith("] " + line));
        EXPECT_THAT(m_log.TakeOthers(), ElementsAreArray(expected)) << answer;
    }
    EXPECT_THAT(m_log.TakeErrors(), IsEmpty());
}

TEST_F(SdkFrontTest, TheReceiverIsFoundOnceAndMadeAnewAfterItsObjectIsDestroyed) {
    SDKCallback& first = SDKCallback::instance();
    EXPECT_EQ(&SDKCallback::instance(), &first);
    // The receiver has to survive a change of scene, or later answers would find no object to go
    // to.
    EXPECT_TRUE(XObject::IsDontDestroyOnLoad(first.Owner()));
    // Copied now, because the reference "first" must not be used once its object has been
    // destroyed.
    const Engine::ObjectId firstId = first.Owner().Id();
    XObject::DestroyImmediate(first.Owner());
    SDKCallback& second = SDKCallback::instance();
    // Compares ids and not addresses, since a new object may be given the memory of the old one.
    EXPECT_NE(second.Owner().Id(), firstId);
    // The name has to be the same again, because messages to the receiver are addressed by it.
    EXPECT_EQ(second.Owner().Name(), "(sdk_callback)");
}

}  // namespace
}  // namespace Zorlo
