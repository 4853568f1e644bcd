#include <httplib.h>
#include <nlohmann/json.hpp>

#include <mutex>
#include <thread>

#include "assets/update/LoopbackServer.h"
#include "assets/update/TestCertificate.h"
#include "engine/scene/Scene.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/facades/XObject.h"
#include "framework/core/hotfix/HotfixMgr.h"
#include "sdk/GameCenterMgr.h"
#include "sdk/SocialPlatform.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using Json = nlohmann::ordered_json;

// A base64 signature holds "+", "/" and "=", which a query would misread unescaped.
constexpr std::string_view kSignature = "c2ln+bmF0/dXJl==";

/// The identity data that the phone's side sends.
std::string IdentityText(const std::string& playerID = "G:1&2") {
    return Json{{"salt", "s@lt"},
                {"publicKeyUrl", "https://keys.example/k?id=1&v=2"},
                {"signature", kSignature},
                {"timestamp", 1735480000123},
                {"playerID", playerID}}
        .dump();
}

/// Notes the warning boxes that the hot-update layer is asked to show.
class WarningRecorder final : public IHotfixImpl {
public:
    explicit WarningRecorder(std::vector<std::string>& shown) : m_shown(shown) {}

    std::any CreateInstance(std::string_view, HotArgs) override { return {}; }
    std::shared_ptr<void> CreateInstance(std::string_view, const HotType&) override { return nullptr; }
    std::any Invoke(std::string_view type, std::string_view method, const std::any&, HotArgs args) override {
        if (type == "ZHotfix.HotWindow" && method == "MessageBox" && !args.empty())
            m_shown.push_back(std::any_cast<std::string>(args[0]));
        return {};
    }
    void LoadHotFixAssembly() override {}
    void Destroy() override {}
    std::shared_ptr<void> Cast(const std::any&, const std::type_info&) const override { return nullptr; }

private:
    std::vector<std::string>& m_shown;
};

/// A platform whose sign-in has not answered yet.
class SilentPlatform final : public ISocialPlatform {
public:
    void AuthenticateLocalPlayer(Delegate<void(bool)>) override {}
    std::optional<LocalPlayer> GetLocalPlayer() const override { return std::nullopt; }
};

/// The login-verification service on loopback over the secure scheme, with a certificate made for the test
/// that the client trusts through its setting.
class GameCenterThreadTest : public Testing::FrameworkTest {
protected:
    GameCenterThreadTest()
        : m_certificate(Testing::MakeTestCertificate(m_folder)),
          m_server(m_certificate.certificateFile, m_certificate.keyFile) {
        GameConst::Current().loginVerifyHost = m_server.Host();
        GameConst::Current().webCertificateFile = m_certificate.certificateFile;
        HotfixMgr::SetImplFactory(
            [this] { return std::unique_ptr<IHotfixImpl>(new WarningRecorder(m_warnings)); });
        XInterface::HotfixMgr().LoadHotFixAssembly();
        SocialPlatform::Install(std::make_unique<SilentPlatform>());
    }

    ~GameCenterThreadTest() override {
        SocialPlatform::Install(nullptr);
        const std::vector<std::string> errors = m_log.TakeErrors();
        const std::vector<std::string> others = m_log.TakeOthers();
        // The identity is the player's credential: no line repeats its signature.
        EXPECT_THAT(errors, Each(Not(HasSubstr(std::string(kSignature)))));
        EXPECT_THAT(others, Each(Not(HasSubstr(std::string(kSignature)))));
    }

    /// The service answers every check with this text.
    void Answer(std::string text, int status = 200) {
        m_server.Get("/apple/login", [this, text = std::move(text), status](const httplib::Request& request,
                                                                            httplib::Response& response) {
            const std::lock_guard guard(m_lock);
            m_target = request.target;
            m_query = {request.params.begin(), request.params.end()};
            response.status = status;
            response.set_content(text, "application/json");
        });
        m_server.Start();
    }

    /// Sets a pending login that notes its answers.
    GameCenterMgr& Pending() {
        GameCenterMgr& manager = GameCenterMgr::GetInstance();
        manager.Authenticate([this](bool verified) { m_answers.push_back(verified); });
        return manager;
    }

    /// Sends the identity and waits until the login has been answered or an error logged, which it returns.
    std::vector<std::string> Verify(GameCenterMgr& manager, const std::string& identity = IdentityText()) {
        manager.IOSGameGameCenterVerifySuccess(identity);
        for (int frame = 0; frame < 3000 && m_answers.empty(); ++frame) {
            StepFrames();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (std::vector<std::string> errors = m_log.TakeErrors(); !errors.empty())
                return errors;
        }
        return {};
    }

    Testing::TempFolder m_folder;
    Testing::TestCertificate m_certificate;
    Testing::LoopbackServer m_server;
    std::vector<std::string> m_warnings;
    std::vector<bool> m_answers;
    std::mutex m_lock;  ///< The server's thread writes what follows, the test's reads it.
    std::string m_target;
    std::multimap<std::string, std::string> m_query;
};

TEST_F(GameCenterThreadTest, TheManagerIsOnePersistentObject) {
    GameCenterMgr& first = GameCenterMgr::GetInstance();
    EXPECT_EQ(&GameCenterMgr::GetInstance(), &first);
    EXPECT_EQ(first.Owner().Name(), "_GameCenterManager_");
    EXPECT_TRUE(XObject::IsDontDestroyOnLoad(first.Owner()));
}

TEST_F(GameCenterThreadTest, AVerifiedPlayerAnswersTrueOnceWithEveryValueEscaped) {
    Answer(R"({"status_code":200,"message":"ok"})");
    GameCenterMgr& manager = Pending();

    EXPECT_THAT(Verify(manager, IdentityText("G:1&2")), IsEmpty());

    EXPECT_THAT(m_answers, ElementsAre(true));
    EXPECT_FALSE(manager.HasPendingLogin());
    const std::lock_guard guard(m_lock);
    EXPECT_EQ(m_target,
              "/apple/login?salt=s%40lt&&puk=https%3A%2F%2Fkeys.example%2Fk%3Fid%3D1%26v%3D2&&"
              "sig=c2ln%2BbmF0%2FdXJl%3D%3D&&time=1735480000123&&playerid=G%3A1%262&&serverid=0");
    // The service reads back exactly what the phone's side sent.
    EXPECT_EQ(m_query.find("sig")->second, kSignature);
    EXPECT_EQ(m_query.find("playerid")->second, "G:1&2");
    EXPECT_EQ(m_query.find("serverid")->second, "0");
    EXPECT_THAT(m_warnings, IsEmpty());
}

TEST_F(GameCenterThreadTest, AStatusGivenAsDigitsCountsToo) {
    Answer(R"({"status_code":"200"})");
    GameCenterMgr& manager = Pending();
    EXPECT_THAT(Verify(manager), IsEmpty());
    EXPECT_THAT(m_answers, ElementsAre(true));
}

// A warned player keeps the login pending, to try again; an answer that warns of nothing fails it.
TEST_F(GameCenterThreadTest, WhatIsNotAVerificationWarnsOrFailsTheLogin) {
    const struct {
        std::string answer;
        std::string error;
        std::vector<std::string> warnings;
    } cases[] = {
        {R"({"status_code":403,"message":"bad player"})",
         "IOSGameGameCenterVerifySuccess php 回调结果 statusCode:403,message:bad player",
         {"bad player"}},
        {R"({"status_code":"200x"})",
         "IOSGameGameCenterVerifySuccess php 回调结果 statusCode:200x,message:",
         {""}},
        {R"({"message":"?"})", "IOSGameGameCenterVerifySuccess php 回调结果 no such key : status_code", {}},
        {"[200]", "reqPHP url Error, parse json file error ", {}},
        {"<html>", "Json Error :", {std::string(GameCenterMgr::kNetworkWarning)}},
    };
    for (const auto& [answer, error, warnings] : cases) {
        Testing::LoopbackServer server(m_certificate.certificateFile, m_certificate.keyFile);
        server.Get("/apple/login", [&answer](const httplib::Request&, httplib::Response& response) {
            response.set_content(answer, "application/json");
        });
        server.Start();
        GameConst::Current().loginVerifyHost = server.Host();
        GameCenterMgr& manager = Pending();

        EXPECT_THAT(Verify(manager), ElementsAre(HasSubstr(error))) << answer;
        const bool isWarned = !warnings.empty();
        EXPECT_EQ(manager.HasPendingLogin(), isWarned) << answer;
        EXPECT_EQ(std::exchange(m_answers, {}), isWarned ? std::vector<bool>{} : std::vector<bool>{false})
            << answer;
        EXPECT_EQ(std::exchange(m_warnings, {}), warnings) << answer;
    }
    m_server.Start();
}

// A check that never reaches the service shows nothing, so the login hears that it failed.
TEST_F(GameCenterThreadTest, AServerThatIsNotTrustedIsNotAskedAndTheLoginFails) {
    Answer(R"({"status_code":200})");
    GameConst::Current().webCertificateFile.clear();  // The system's authorities know nothing of this one.
    GameCenterMgr& manager = Pending();

    manager.IOSGameGameCenterVerifySuccess(IdentityText());
    for (int frame = 0; frame < 3000 && m_answers.empty(); ++frame) {
        StepFrames();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    EXPECT_THAT(m_answers, ElementsAre(false));
    EXPECT_FALSE(manager.HasPendingLogin());
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("] IOSGameGameCenterVerifySuccess Error :SSL")));
    EXPECT_THAT(m_warnings, IsEmpty());
    EXPECT_THAT(m_server.Statuses(), IsEmpty());
}

TEST_F(GameCenterThreadTest, IdentityDataThatCannotBeSentOnAnswersFalseAtOnce) {
    Answer(R"({"status_code":200})");
    Json missing = Json::parse(IdentityText());
    missing.erase("timestamp");
    Json withNull = Json::parse(IdentityText());
    withNull["salt"] = nullptr;
    for (const std::string& identity : {std::string("not json"), std::string("[1,2]"),
                                        std::string("\"text\""), missing.dump(), withNull.dump()}) {
        GameCenterMgr& manager = Pending();
        manager.IOSGameGameCenterVerifySuccess(identity);
        EXPECT_THAT(std::exchange(m_answers, {}), ElementsAre(false)) << identity;
        EXPECT_FALSE(manager.HasPendingLogin());
        EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("no object with all its keys"))) << identity;
    }
    StepFrames(30);
    EXPECT_THAT(m_server.Requests(), IsEmpty());
}

TEST_F(GameCenterThreadTest, AFailureOfThePhonesSideAnswersFalse) {
    GameCenterMgr& manager = Pending();
    manager.IOSGameGameCenterVerifyFail("no verification data");
    manager.IOSGameGameCenterVerifyFail("a second answer finds nobody waiting");
    EXPECT_THAT(m_answers, ElementsAre(false));
    EXPECT_THAT(m_log.TakeErrors(),
                ElementsAre(HasSubstr("no verification data"), HasSubstr("nobody waiting")));
}

TEST_F(GameCenterThreadTest, TheDesktopWithoutAPlayerRefusesTheSignInInALaterFrame) {
    SocialPlatform::Install(std::make_unique<DesktopSocialPlatform>());
    GameCenterMgr& manager = Pending();
    EXPECT_TRUE(manager.HasPendingLogin());
    StepFrames(2);
    EXPECT_THAT(m_answers, ElementsAre(false));
    EXPECT_FALSE(SocialPlatform::Current().GetLocalPlayer());
}

TEST_F(GameCenterThreadTest, APlayerSignedInOnTheDesktopIsVerifiedEndToEnd) {
    Answer(R"({"status_code":200})");
    SocialPlatform::Install(std::make_unique<DesktopSocialPlatform>(DesktopSocialPlatform::Settings{
        .player = ISocialPlatform::LocalPlayer{.name = "Ann", .id = "G:1", .underage = false},
        .identity = IdentityText()}));
    GameCenterMgr& manager = GameCenterMgr::GetInstance();

    manager.Authenticate([this](bool verified) { m_answers.push_back(verified); });
    StepFrames(2);
    EXPECT_TRUE(manager.HasPendingLogin());  // Signed in, but not yet verified.
    for (int frame = 0; frame < 3000 && m_answers.empty(); ++frame) {
        StepFrames();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    EXPECT_THAT(m_answers, ElementsAre(true));
    EXPECT_EQ(SocialPlatform::Current().GetLocalPlayer()->name, "Ann");
}

}  // namespace
}  // namespace Zorlo
