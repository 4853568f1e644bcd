#include <gmock/gmock.h>

#include <map>
#include <string>

#include "framework/core/buffers/ReadOnlyMemoryStream.h"
#include "sdk/PayOrder.h"
#include "sdk/SignMD5.h"
#include "sdk/SignUrlUtil.h"
#include "server/PayOrders.h"

namespace Zorlo {
namespace {

constexpr std::string_view kDragon = "\xF0\x9F\x90\x89";  // U+1F409, beyond the basic plane.
constexpr std::string_view kEscapedDragon = "%EF%BF%BD%EF%BF%BD";

TEST(SignUrlUtilTest, EscapesOneUtf16UnitAtATimeWithUpperCaseDigits) {
    const struct {
        std::string text;
        std::string escaped;
    } cases[] = {
        {"", ""},
        {"Az09()*-._~", "Az09()*-._~"},
        {"a b", "a+b"},
        {"@&;:<>=?\"'/\\!#%+$,{}|^[]`",
         "%40%26%3B%3A%3C%3E%3D%3F%22%27%2F%5C%21%23%25%2B%24%2C%7B%7D%7C%5E%5B%5D%60"},
        {"\t\n\x7F", "%09%0A%7F"},
        {"\xC3\xA9", "%C3%A9"},                              // é: two bytes.
        {"\xE9\xBE\x99\xE7\x8E\x8B", "%E9%BE%99%E7%8E%8B"},  // 龙王: three bytes each.
        // A pair of surrogates is two units, each escaped as the replacement character.
        {std::string(kDragon), std::string(kEscapedDragon)},
        // What is no UTF-8 is repaired into the replacement character first.
        {"a\xFF", "a%EF%BF%BD"},
    };
    for (const auto& [text, escaped] : cases)
        EXPECT_EQ(SignUrlUtil::UrlEncodeForJava(text), escaped) << text;
}

TEST(SignMD5Test, DigestsInLowerCaseHexadecimalWhateverTheBlockSize) {
    EXPECT_EQ(SignMD5::MD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(SignMD5::MD5("abc"), "900150983cd24fb0d6963f7d28e17f72");

    // Longer than one default block, so that the blocks join.
    const std::string long_(SignMD5::kDefaultBufferSize * 2 + 17, 'x');
    const std::string digest = SignMD5::MD5(long_);
    for (const int32_t bufferSize : {1, 7, 65536}) {
        IO::ReadOnlyMemoryStream stream(AsBytes(long_));
        EXPECT_EQ(SignMD5::CalculateMD5(stream, bufferSize), digest) << bufferSize;
    }
    IO::ReadOnlyMemoryStream whole(AsBytes(long_));
    EXPECT_EQ(SignMD5::CalculateMD5(whole), digest);
    IO::ReadOnlyMemoryStream empty(ByteSpan{});
    EXPECT_EQ(SignMD5::CalculateMD5(empty), SignMD5::MD5(""));
    EXPECT_THROW(SignMD5::CalculateMD5(empty, 0), std::out_of_range);
}

/// An order with Chinese text, an emoji and a space in the role name, and an empty description.
SDKPayParams Order() {
    SDKPayParams order;
    order.productId = "gem.60";
    order.productName = "60 Gems";
    order.productDesc = "";
    order.price = 600;
    order.roleId = "r7";
    order.roleName = "\xE9\xBE\x99\xE7\x8E\x8B " + std::string(kDragon);
    order.serverId = "s1";
    order.serverName = "One";
    order.extension = "";
    order.buyNum = 3;  // Neither these nor the order's own number are signed.
    order.vip = "9";
    order.orderID = "old";
    return order;
}

TEST(PayOrderSignTest, SignsTheEscapedFieldsWithTheKeyAppendedDirectly) {
    // Worked out apart from the client: the escaped text is
    // "userID%3Du42%26productID%3Dgem.60%26...%26roleName%3D%E9%BE%99%E7%8E%8B+%EF%BF%BD%EF%BF%BD%26...
    // %26extension%3Dk3y", with the key straight after the empty extension, and its MD5 from Python's
    // hashlib.
    EXPECT_EQ(PayOrder::GenerateSign("u42", Order(), "k3y"), "f6ff5b8c2aad11320a33420711ed39b2");

    // An unset text signs as an empty one.
    SDKPayParams unset = Order();
    unset.productDesc.reset();
    EXPECT_EQ(PayOrder::GenerateSign("u42", unset, "k3y"), "f6ff5b8c2aad11320a33420711ed39b2");
    EXPECT_NE(PayOrder::GenerateSign("u42", Order(), "k3z"), "f6ff5b8c2aad11320a33420711ed39b2");
}

TEST(PayOrderSignTest, TheSampleOrderServerComputesTheSameSignatureOnItsOwn) {
    const SDKPayParams order = Order();
    const std::multimap<std::string, std::string> form{{"userID", "u42"},
                                                       {"productID", *order.productId},
                                                       {"productName", *order.productName},
                                                       {"productDesc", ""},
                                                       {"money", "600"},
                                                       {"roleID", *order.roleId},
                                                       {"roleName", *order.roleName},
                                                       {"serverID", *order.serverId},
                                                       {"serverName", *order.serverName},
                                                       {"extension", ""}};
    EXPECT_EQ(SampleServer::PayOrders::Signature(form, "k3y"), PayOrder::GenerateSign("u42", order, "k3y"));
}

}  // namespace
}  // namespace Zorlo
