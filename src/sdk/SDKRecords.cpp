/*
 * Writes each record as one compact JSON object. Every ToJSON starts from an empty object, adds
 * its keys one by one and ends in Written. The JSON type is the ordered one, so the keys appear in
 * the text in the order of the assignments, and moving a line changes the output. Optional texts
 * pass through TextOrNull; numbers and flags are written directly, so they appear even at their
 * defaults.
 */
#include "sdk/SDKRecords.h"

#include <nlohmann/json.hpp>

namespace Zorlo {

namespace {

using Json = nlohmann::ordered_json;

// Unset and empty stay apart: an unset text gives null, a text set to "" gives "".
Json TextOrNull(const SDKText& text) { return text ? Json(*text) : Json(nullptr); }

// A text cut in the middle of a character still makes a record: the broken bytes become U+FFFD.
std::string Written(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

std::string SDKPayParams::ToJSON() const {
    Json json = Json::object();
    // Key spelling is part of the format and differs between records: this one writes roleId and
    // serverId, the game data roleID and serverID.
    json["productId"] = TextOrNull(productId);
    json["productName"] = TextOrNull(productName);
    json["productDesc"] = TextOrNull(productDesc);
    json["price"] = price;
    json["buyNum"] = buyNum;
    json["coinNum"] = coinNum;
    json["serverId"] = TextOrNull(serverId);
    json["serverName"] = TextOrNull(serverName);
    json["roleId"] = TextOrNull(roleId);
    json["roleName"] = TextOrNull(roleName);
    json["roleLevel"] = roleLevel;
    json["vip"] = TextOrNull(vip);
    json["orderID"] = TextOrNull(orderID);
    json["extension"] = TextOrNull(extension);
    json["payWay"] = TextOrNull(payWay);
    return Written(json);
}

std::string SDKExtraGameData::ToJSON() const {
    Json json = Json::object();
    // Written as it stands: a record whose type was never set carries 0, which matches none of the
    // TYPE_ constants.
    json["dataType"] = dataType;
    json["roleID"] = TextOrNull(roleID);
    json["roleName"] = TextOrNull(roleName);
    json["roleLevel"] = TextOrNull(roleLevel);
    // A number here, whereas the pay record's serverId is a text or null.
    json["serverID"] = serverID;
    json["serverName"] = TextOrNull(serverName);
    json["moneyNum"] = moneyNum;
    json["createTime"] = createTime;
    return Written(json);
}

std::string SDKShareParams::ToJSON() const {
    Json json = Json::object();
    json["title"] = TextOrNull(title);
    json["titleUrl"] = TextOrNull(titleUrl);
    json["sourceName"] = TextOrNull(sourceName);
    json["sourceUrl"] = TextOrNull(sourceUrl);
    json["content"] = TextOrNull(content);
    json["url"] = TextOrNull(url);
    json["imgUrl"] = TextOrNull(imgUrl);
    json["notifyIcon"] = notifyIcon;
    json["notifyIconText"] = TextOrNull(notifyIconText);
    json["comment"] = TextOrNull(comment);
    return Written(json);
}

std::string SDKLoginResult::ToJSON() const {
    Json json = Json::object();
    json["isSwitchAccount"] = isSwitchAccount;
    json["userID"] = TextOrNull(userID);
    json["sdkUserID"] = TextOrNull(sdkUserID);
    json["username"] = TextOrNull(username);
    json["sdkUsername"] = TextOrNull(sdkUsername);
    json["token"] = TextOrNull(token);
    return Written(json);
}

}  // namespace Zorlo
