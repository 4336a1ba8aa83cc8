/*
 * Splits, resolves and judges addresses with libcurl's URL parser. Address keeps the scheme and
 * host, and whyRefused weighs them against a policy, returning an empty text for an allowed
 * address and the reason otherwise.
 */
#include "engine/net/Address.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <strings.h>

#include <memory>

#include "engine/net/Transfer.h"

namespace vantor2d {
namespace {

std::string getPart(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK) return {};
    // libcurl hands the text over to the caller, so owner frees it after it has been copied into
    // the returned string.
    const std::unique_ptr<char, decltype(&curl_free)> owner(text, curl_free);
    return text;
}

}  // namespace

Address::Address(const std::string& url) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    // c_str() would end at an embedded null character, and the parser would judge a shorter
    // address than the one given.
    if (!parsed || url.find('\0') != std::string::npos) return;
    // With this flag an address without a scheme still parses, and the scheme that libcurl guesses
    // is then judged like a written one.
    if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), CURLU_GUESS_SCHEME) != CURLUE_OK) return;
    scheme = getPart(parsed.get(), CURLUPART_SCHEME);
    host = getPart(parsed.get(), CURLUPART_HOST);
}

bool Address::isLoopback() const {
    in_addr number{};
    // The top byte of the number decides, so all of 127.x.x.x counts and not just 127.0.0.1.
    if (inet_pton(AF_INET, host.c_str(), &number) == 1) return ntohl(number.s_addr) >> 24 == IN_LOOPBACKNET;
    // The parser keeps the brackets around an IPv6 host, so they belong to the comparison.
    return host == "[::1]" || strcasecmp(host.c_str(), "localhost") == 0;
}

std::string resolveAddress(const std::string& base, const std::string& reference) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    if (!parsed || base.find('\0') != std::string::npos || reference.find('\0') != std::string::npos) return {};
    // Setting a second URL on the same handle resolves it against the first: the path /a/b with
    // the reference c leads to /a/c.
    if (curl_url_set(parsed.get(), CURLUPART_URL, base.c_str(), 0) != CURLUE_OK ||
        curl_url_set(parsed.get(), CURLUPART_URL, reference.c_str(), 0) != CURLUE_OK) {
        return {};
    }
    return getPart(parsed.get(), CURLUPART_URL);
}

std::string whyRefused(const std::string& url, AddressPolicy policy) {
    const Address address(url);
    if (address.scheme.empty()) return "the address is malformed";
    if (address.scheme == "http") {
        return policy == AddressPolicy::Web || address.isLoopback() ? "" : "plain http is allowed only to this machine";
    }
    if (address.scheme == "file") return policy == AddressPolicy::SecureOrFile ? "" : "a file is not allowed here";
    return address.scheme == "https" ? "" : address.scheme + " is not allowed";
}

bool isAddressAllowed(const std::string& url, AddressPolicy policy) {
    return whyRefused(url, policy).empty();
}

}  // namespace vantor2d
