/*
 * Compares the JSON text that the SDK's records write with exact strings, and reads authentication
 * answers back into SDKLoginResult through SDKCallback::parseAuthResult. Writing covers the order
 * of the keys, unset texts, escapes and broken UTF-8. Reading covers the forms that a value may
 * take and the two ways of refusing one, an empty result or an exception.
 */
#include <gmock/gmock.h>

#include "sdk/SDKCallback.h"
#include "sdk/SDKRecords.h"

namespace Zorlo {
namespace {

TEST(SDKRecordsTest, ThePayRecordWritesItsNumbersAsNumbersAndAnUnsetTextAsNull) {
    SDKPayParams pay;
    pay.productId = "gem.60";
    pay.productName = "60 \"gems\"";
    pay.productDesc = "";
    pay.price = 600;
    pay.buyNum = 1;
    pay.coinNum = 60;
    pay.serverId = "3";
    pay.roleLevel = 17;
    // The whole text is compared, so the order of the keys counts, and not the order of the
    // assignments above. The description was set to an empty text and is written as "", while
    // texts that were never set become null.
    EXPECT_EQ(pay.ToJSON(),
              R"({"productId":"gem.60","productName":"60 \"gems\"","productDesc":"","price":600,"buyNum":1,)"
              R"("coinNum":60,"serverId":"3","serverName":null,"roleId":null,"roleName":null,"roleLevel":17,)"
              R"("vip":null,"orderID":null,"extension":null,"payWay":null})");
}

TEST(SDKRecordsTest, TheRoleDataPutsTheMoneyBeforeTheCreationTime) {
    SDKExtraGameData role;
    role.dataType = SDKExtraGameData::TYPE_LEVEL_UP;
    // Here the role's level is a text and the server's number an integer. In the pay record it is
    // the other way round.
    role.roleID = "77";
    role.roleName = "Kim";
    role.roleLevel = "12";
    role.serverID = 3;
    role.serverName = "North";
    role.createTime = 1700000000;
    role.moneyNum = 250;
    // The type constant is written as its number, 4. The creation time was assigned before the
    // money and still comes after it.
    EXPECT_EQ(role.ToJSON(), R"({"dataType":4,"roleID":"77","roleName":"Kim","roleLevel":"12","serverID":3,)"
                             R"("serverName":"North","moneyNum":250,"createTime":1700000000})");
}

TEST(SDKRecordsTest, TheShareAndLoginRecordsKeepTheirKeysInOrder) {
    SDKShareParams share;
    share.title = "Victory";
    share.url = "https://example.org/r?id=1&x=2";
    share.notifyIcon = 2;
    // The slashes, the ampersand and the equals signs of the address are written unescaped.
    EXPECT_EQ(share.ToJSON(),
              R"({"title":"Victory","titleUrl":null,"sourceName":null,"sourceUrl":null,"content":null,)"
              R"("url":"https://example.org/r?id=1&x=2","imgUrl":null,"notifyIcon":2,"notifyIconText":null,)"
              R"("comment":null})");

    SDKLoginResult login;
    login.isSwitchAccount = true;
    login.userID = "9";
    EXPECT_EQ(login.ToJSON(),
              R"({"isSwitchAccount":true,"userID":"9","sdkUserID":null,"username":null,"sdkUsername":null,)"
              R"("token":null})");
}

TEST(SDKRecordsTest, ATextCutInTheMiddleOfACharacterIsWrittenWithAReplacement) {
    const std::string cut =
        std::string("Kim\xE9\x87") + "!";  // The first two bytes of a three-byte character.
    SDKPayParams pay;
    pay.roleName = cut;
    SDKExtraGameData role;
    role.roleName = cut;
    SDKShareParams share;
    share.content = cut;
    SDKLoginResult login;
    login.username = cut;
    // The two stray bytes together become one replacement character, EF BF BD, and the "!" after
    // them is kept. The result stays valid UTF-8 in each of the four records.
    for (const std::string& json : {pay.ToJSON(), role.ToJSON(), share.ToJSON(), login.ToJSON()})
        EXPECT_THAT(json, testing::HasSubstr("\"Kim\xEF\xBF\xBD!\"")) << json;
}

TEST(SDKRecordsTest, AnAuthenticationAnswerIsReadKeyByKeyFromItsTextForms) {
    // A numeric userID becomes the text "12345", the switch flag may be a text in any case such as
    // "TRUE", and the unknown key "x" is ignored. A null and a missing key both leave the field
    // unset.
    const std::optional<SDKLoginResult> read = SDKCallback::parseAuthResult(
        R"({"userID":12345,"sdkUserID":"s-1","username":null,"token":"t0k","isSwitchAccount":"TRUE","x":1})");
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->isSwitchAccount);
    EXPECT_EQ(read->userID, "12345");
    EXPECT_EQ(read->sdkUserID, "s-1");
    EXPECT_EQ(read->username, std::nullopt);
    EXPECT_EQ(read->sdkUsername, std::nullopt);
    EXPECT_EQ(read->token, "t0k");

    const std::optional<SDKLoginResult> bare = SDKCallback::parseAuthResult(R"({"isSwitchAccount":false})");
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->isSwitchAccount);
    // Without the key the flag is false, and an object with no keys at all is still a valid
    // answer.
    EXPECT_FALSE(SDKCallback::parseAuthResult("{}")->isSwitchAccount);
}

TEST(SDKRecordsTest, OnlyAJsonObjectIsAnAuthenticationAndOnlyTrueOrFalseASwitch) {
    // Covers empty and cut-off texts as well as valid JSON that is not an object. These give an
    // empty result and do not throw.
    for (const char* notAnObject : {"", "not json", "[1,2]", "\"text\"", "42", "null", "{\"userID\":"})
        EXPECT_EQ(SDKCallback::parseAuthResult(notAnObject), std::nullopt) << notAnObject;
    // An object with an unusable flag throws instead, so a caller can tell it from rubbish. The
    // number 1 is not taken as true.
    EXPECT_THROW(SDKCallback::parseAuthResult(R"({"isSwitchAccount":"yes"})"), std::invalid_argument);
    EXPECT_THROW(SDKCallback::parseAuthResult(R"({"isSwitchAccount":1})"), std::invalid_argument);
}

}  // namespace
}  // namespace Zorlo
