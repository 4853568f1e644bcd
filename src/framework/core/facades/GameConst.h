/// The client's settings: it has no configuration file. The fixed ones are constants; the others are the
/// members of Current(), which a program fills from its options and the game changes as it runs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Zorlo {

class VersionInfo;

struct GameConst {
    using Text = std::string_view;

    static GameConst& Current();

    // The application.
    static constexpr Text AppName = "Zorlo";
    static constexpr Text AppPrefix = "Zorlo_";
    static constexpr Text DefaultEncoding = "utf-8";
    static constexpr Text FontName = "MSYH";
    static constexpr int32_t MinFrameRate = 30;
    static constexpr int32_t MaxFrameRate = 60;
    static constexpr int32_t ConfigFloatRatio = 100;
    static constexpr int32_t Horizon = 50;
    static constexpr float ChatMaxWidth = 562.8f;
    static constexpr Text GrayColorFormat = "<color=#663a2e>{0}</color>";
    static constexpr Text STR_REGEXPATTERN = "<color=#663a2e>(.*)</color>";

    // Data files.
    static constexpr Text ZORLO_PBDATA_PATH = "zorlo_pbdata.bytes";
    static constexpr Text ZHOTFIX_PBDATA_PATH = "zhotfix_pbdata.bytes";
    static constexpr Text DEFAULT_LANGUAGE = "en_database";
    static constexpr Text JsonsBytesName = "jsonbin.bytes";
    static constexpr Text MapCellBytesName = "newmapcell.bytes";
    static constexpr Text MapTileset200x100 = "tileset200x100.bytes";
    static constexpr Text MapTileset600x400 = "tileset600x400.bytes";
    static constexpr Text ZHotfixDllName = "zhotfix.dll";
    static constexpr Text ZHotfixBytesName = "zhotfix.bytes";
    static constexpr Text ZHotfixPdbName = "zhotfix.pdb";
    static constexpr Text MagicTemplateName = "magic.bytes";
    static constexpr Text SensitiveWords = "sensitiveWords.bytes";
    static constexpr Text UserProtocol = "UserProtocol.bytes";
    static constexpr Text ShaderVariantCollectionPath = "globalVariants.shadervariants";

    // Versions and bundles.
    static constexpr Text CHECK_VERSION_NAME = "version.txt";
    static constexpr Text VERSION_PATH = "Version.txt";
    static constexpr Text ASSET_CFG = "_versions.bytes";
    static constexpr Text ASSET_DEBUG_CFG = "_versions_debug.bytes";
    static constexpr Text LOCAL_ASSET_CFG = "local_versions.bytes";
    static constexpr Text SERVER_ASSET_CFG = "server_versions.bytes";
    static constexpr Text ASSETS_NAME = "Assets";
    static constexpr Text DATA_NAME = "DataFile";
    static constexpr Text BundlePathName = "bundle";
    static constexpr Text AssetDirName = "StreamingAssets";
    static constexpr Text FIRST_PACKAGE_PATH = "Assets/bundle/first/";
    static constexpr Text SECOND_PACKAGE_PATH = "Assets/bundle/second/";
    static constexpr int32_t BUNDLE_PATH_DEEP = 3;
    static constexpr Text EXT_BYTES = ".bytes";
    static constexpr Text EXT_ASSET = ".asset";
    static constexpr Text EXT_SCENE = ".scene";
    static constexpr Text ExtName = EXT_ASSET;

    // Preference keys that take no prefix.
    static constexpr Text GameMusic = "gameMusic";
    static constexpr Text GameSound = "gameSound";
    static constexpr Text GameLessElectricity = "gameLessElectricity";
    static constexpr Text GameLanguage = "Language";
    static constexpr Text KeyLoaclPBData = "KeyLoaclPBData";
    static constexpr Text KeyLoaclJsonBin = "KeyLoaclJsonBin";
    static constexpr Text KeyLocalVersion = "KeyLoaclVersion";
    static constexpr Text KeyLowMemoryDevice = "KeyLowMemoryDevice";

    // Servers. Every host is a deployment setting, and this machine unless it is set.
    static constexpr Text kLocalHost = "127.0.0.1";
    static constexpr int32_t kDefaultPort = 8001;
    std::string LOGIN_SERVER_IP{kLocalHost};
    std::string GAME_SERVER_IP{kLocalHost};
    std::string CHAT_SERVER_IP{kLocalHost};
    int32_t LOGIN_SERVER_PORT = kDefaultPort;
    int32_t GAME_SERVER_PORT = kDefaultPort;
    int32_t CHAT_SERVER_PORT = kDefaultPort;
    int32_t LOGIN_SERVER_AREA_Id = 0;
    std::string testLoginHost{kLocalHost};

    std::string reportHost{kLocalHost};
    std::string APP_UPLOAD_URL() const { return "https://" + reportHost + "/api/reports"; }
    /// The certificate authorities (a PEM file) that the web services' certificates are checked against;
    /// empty trusts the system's. Set it before any web request starts.
    std::string webCertificateFile;

    /// The login-verification service that checks a player's platform identity, as HOST or HOST:PORT.
    std::string loginVerifyHost{kLocalHost};
    std::string LOGIN_VERIFY_URL() const { return "https://" + loginVerifyHost + "/apple/login"; }
    /// The SDK server that takes forwarded signed texts, as HOST:PORT (its port is 8081).
    std::string sdkServerHost{std::string(kLocalHost) + ":8081"};
    std::string SDK_CALLBACK_URL() const { return "http://" + sdkServerHost + "/api/send/callback"; }

    std::string DOMAIN{kLocalHost};
    std::string HTTPS_DOMAIN() const { return "https://" + DOMAIN + "/"; }
    std::string WEB_CLIENT_URL() const { return HTTPS_DOMAIN() + "web/"; }
    std::string HTTPS_UPDATE_SERVER() const { return HTTPS_DOMAIN() + "OnRun/"; }
    std::string WebUrl;

    std::string ftpHost{kLocalHost};
    std::string FTP_DOMAIN() const { return "ftp://" + ftpHost + "/"; }
    std::string FTP_VIDEO_SERVER() const { return FTP_DOMAIN() + "Video/"; }
    std::string FTP_VIDEO_DIFF_SERVER() const { return FTP_DOMAIN() + "Video_Diff/"; }
    static constexpr Text FTP_ACCOUNT = "XLog";
    std::string FTP_PWD;

    // The installation, as the updater and the start-up find it.
    std::string ResUrl;
    std::shared_ptr<const VersionInfo> GameVersion;
    bool IsFullPackage = true;
    bool UpdateMode = true;
    std::string PBDataMd5;
    std::string JsonMd5;
    std::string BattleConfigMd5;

    std::string Language;  ///< The language file's name.
    /// The language's name that the command line chose, such as "cn_database"; empty leaves the choice to
    /// the player's preference and the system's language.
    std::string commandLineLanguage;
    std::string LANGUAGE_RES_PATH;  ///< The folder of that language's interface assets.
    std::string InternationalLng;

    /// The pattern of a voice message's file; "{0}" stands for its name.
    static std::string VOICEPATH();

    // Switches.
    bool EnterMainUI = false;     ///< The hot-update layer has entered the main interface.
    bool IsStartPvpJudge = true;  ///< The peer's digests are compared with ours.
    bool IsShowRangeGizmos = false;
    bool GmTest = false;
    bool GmLogin2Battle = false;
};

}  // namespace Zorlo
