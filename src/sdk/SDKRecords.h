/// The records that travel between the game and the platform's login and payment SDK, each as one JSON
/// object. A text that was never set is written as JSON null, not as an empty string.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Zorlo {

using SDKText = std::optional<std::string>;

/// A purchase handed to the SDK. The pay-order request fills `orderID` and `extension` in place.
struct SDKPayParams {
    SDKText productId;
    SDKText productName;
    SDKText productDesc;
    int32_t price = 0;
    int32_t buyNum = 0;
    int32_t coinNum = 0;
    SDKText serverId;
    SDKText serverName;
    SDKText roleId;
    SDKText roleName;
    int32_t roleLevel = 0;
    SDKText vip;
    SDKText orderID;
    SDKText extension;
    SDKText payWay;

    std::string ToJSON() const;
};

/// The role's data, submitted to the SDK at the moments that `dataType` names.
struct SDKExtraGameData {
    static constexpr int32_t TYPE_SELECT_SERVER = 1;
    static constexpr int32_t TYPE_CREATE_ROLE = 2;
    static constexpr int32_t TYPE_ENTER_GAME = 3;
    static constexpr int32_t TYPE_LEVEL_UP = 4;
    static constexpr int32_t TYPE_EXIT_GAME = 5;

    int32_t dataType = 0;
    SDKText roleID;
    SDKText roleName;
    SDKText roleLevel;  ///< A level as text, unlike the pay record's.
    int32_t serverID = 0;
    SDKText serverName;
    int32_t createTime = 0;
    int32_t moneyNum = 0;

    /// Money before creation time, unlike the order of the fields.
    std::string ToJSON() const;
};

struct SDKShareParams {
    SDKText title;
    SDKText titleUrl;
    SDKText sourceName;
    SDKText sourceUrl;
    SDKText content;
    SDKText url;
    SDKText imgUrl;
    int32_t notifyIcon = 0;
    SDKText notifyIconText;
    SDKText comment;

    std::string ToJSON() const;
};

/// What an authentication answered.
struct SDKLoginResult {
    bool isSwitchAccount = false;
    SDKText userID;
    SDKText sdkUserID;
    SDKText username;
    SDKText sdkUsername;
    SDKText token;

    std::string ToJSON() const;
};

}  // namespace Zorlo
