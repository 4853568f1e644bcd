/*
 * Checks signed pay orders posted as forms and answers them in JSON. `AddTo` hooks the route into
 * an HTTP server, `Answer` compares the order's signature with the one that `Signature` computes,
 * and an order that matches gets the next number. The requests share only the key, which does not
 * change, and an atomic counter, so they may run on several threads.
 */
#include "server/PayOrders.h"

#include <fmt/format.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <utf8.h>

#include <array>
#include <iterator>

#include "server/ServerLog.h"

namespace Zorlo::SampleServer {

namespace {

using Json = nlohmann::ordered_json;
using Form = std::multimap<std::string, std::string>;

// The fields that the signature covers, in its order.
constexpr std::array<const char*, 10> kSignedFields{"userID",     "productID", "productName", "productDesc",
                                                    "money",      "roleID",    "roleName",    "serverID",
                                                    "serverName", "extension"};
constexpr int kBadRequest = 400;

// Null when the field is missing. The pointer leads into `form` and is valid only as long as the
// form is.
const std::string* FieldOf(const Form& form, const std::string& name) {
    const auto found = form.find(name);
    return found == form.end() ? nullptr : &found->second;
}

/// The escaping of the signed text. It works on UTF-16 units, as the order server always has: half of a
/// surrogate pair stands for U+FFFD on its own.
std::string EscapeByUnits(const std::string& text) {
    std::u16string units;
    // Throws on malformed UTF-8, so the text must be checked before, as `Signature` does.
    utf8::utf8to16(text.begin(), text.end(), std::back_inserter(units));
    std::string escaped;
    for (const char16_t unit : units) {
        // U+1F600 is the two units D83D and DE00, and so becomes `%EF%BF%BD%EF%BF%BD` rather than
        // the escape of its four bytes.
        const bool isHalf = unit >= 0xD800 && unit <= 0xDFFF;
        std::string bytes;
        utf8::append(static_cast<char32_t>(isHalf ? 0xFFFD : unit), std::back_inserter(bytes));
        for (const char letter : bytes) {
            const auto byte = static_cast<unsigned char>(letter);
            // Only these bytes stay as they are: `a b&é` becomes `a+b%26%C3%A9`. A plus sign turns
            // into `%2B`, which keeps it apart from a space.
            const bool keeps = (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
                               (byte >= 'a' && byte <= 'z') ||
                               std::string_view("()*-._~").find(letter) != std::string_view::npos;
            if (keeps)
                escaped += letter;
            else if (byte == ' ')
                escaped += '+';
            else
                escaped += fmt::format("%{:02X}", byte);
        }
    }
    return escaped;
}

std::string Md5Hex(const std::string& text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (!EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_md5(), nullptr))
        throw std::runtime_error("order server: no MD5");
    // MD5 gives 16 bytes, hence 32 digits. They are in lower case, and `Answer` compares them
    // exactly.
    std::string hex;
    for (unsigned int index = 0; index < size; ++index)
        hex += fmt::format("{:02x}", digest[index]);
    return hex;
}

std::string Refusal(std::string_view reason) {
    return Json{{"state", 0}, {"data", {{"reason", reason}}}}.dump();
}

}  // namespace

std::optional<std::string> PayOrders::Signature(const Form& form, const std::string& appKey) {
    std::string text;
    // Builds `userID=1&productID=2&...&extension=x`. The order of the fields is part of the
    // signature, and an empty value still counts as present.
    for (const char* name : kSignedFields) {
        const std::string* value = FieldOf(form, name);
        if (!value)
            return std::nullopt;
        text += fmt::format("{}{}={}", text.empty() ? "" : "&", name, *value);
    }
    // The key follows the last value with no separator.
    text += appKey;
    if (!utf8::is_valid(text.begin(), text.end()))
        return std::nullopt;
    return Md5Hex(EscapeByUnits(text));
}

std::string PayOrders::Answer(const Form& form) {
    if (m_appKey.empty())
        return Refusal("no application key");
    const std::string* signType = FieldOf(form, "signType");
    const std::string* sign = FieldOf(form, "sign");
    // Also tells whether the order is complete, since there is no signature when one of the signed
    // fields is missing.
    const std::optional<std::string> expected = Signature(form, m_appKey);
    if (!signType || *signType != "md5" || !sign || !expected)
        return Refusal("incomplete order");
    if (*sign != *expected)
        return Refusal("bad signature");
    // One atomic step, so two orders at the same time cannot get the same number. The first is 1,
    // written `SO000001`; numbers above six digits just grow longer.
    const int64_t order = ++m_lastOrder;
    LogLine(fmt::format("order server: order {} accepted", order));
    // `productID` and `money` are signed fields, so they are known to be present by now.
    return Json{
        {"state", 1},
        {"data",
         {{"orderID", fmt::format("SO{:06}", order)},
          {"extension", {{"productID", *FieldOf(form, "productID")}, {"money", *FieldOf(form, "money")}}}}}}
        .dump();
}

void PayOrders::AddTo(httplib::Server& server) {
    // The handler keeps `this`, so the orders must outlive the server's threads.
    server.Post(kPath, [this](const httplib::Request& request, httplib::Response& response) {
        // Compares only the start, so a charset may follow the type.
        if (request.get_header_value("Content-Type").find("application/x-www-form-urlencoded") != 0) {
            response.status = kBadRequest;
            return;
        }
        // A refused order also goes out as an ordinary answer; only its "state" tells.
        response.set_content(Answer(Form(request.params.begin(), request.params.end())), "application/json");
    });
}

}  // namespace Zorlo::SampleServer
