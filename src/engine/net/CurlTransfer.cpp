/*
 * Carries out one request on a libcurl easy handle. prepare checks the request and sets the
 * options; during the transfer libcurl calls onConnected, onHeader, onBody and onTick, and finish
 * turns its code into the result. A callback stops the transfer by returning false, with the cause
 * usually noted through fail, which keeps the first one. The body goes to memory or, when a
 * destination is given, to a file that is committed only on success.
 */
#include "engine/net/CurlTransfer.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <system_error>
#include <utility>

#include "engine/net/Address.h"

namespace vantor2d {
namespace {

using Clock = std::chrono::steady_clock;

// 512 MiB. It caps the byte limit of a request without a destination file.
constexpr uint64_t kMaxBodyInMemory = uint64_t{512} << 20;
// 1 MiB for the headers of one answer, since onConnected clears them before each request.
constexpr size_t kMaxHeaderBytes = size_t{1} << 20;
constexpr long kMaxRedirects = 10;
constexpr long kMaxConnectSeconds = 86400;
constexpr long kSeeOther = 303;
constexpr long kNotModified = 304;

bool isErrorStatus(long status) {
    // Status 0 means that no HTTP status has arrived, as with a file. Otherwise whole division
    // keeps the 200s: 204 / 100 is 2, while 304 and 404 count as errors.
    return status != 0 && status / 100 != 2;
}

CurlTransfer& asTransfer(void* self) {
    return *static_cast<CurlTransfer*>(self);
}

}  // namespace

CurlTransfer::CurlTransfer(TransferRequest request, Observer observer)
    : request_(std::move(request)), observer_(std::move(observer)) {
    // The limit is only ever lowered here, so a smaller one set by the caller stays.
    if (request_.destination.empty()) request_.byteLimit = std::min(request_.byteLimit, kMaxBodyInMemory);
}

bool CurlTransfer::prepare(const std::string& certificateFile) {
    if (!handle_) return fail(TransferError::Network, CURLE_FAILED_INIT, curl_easy_strerror(CURLE_FAILED_INIT));
    // A cast can give the enum a value outside its list, and setMessage would not recognise it.
    if (request_.method < HttpMethod::Get || request_.method > HttpMethod::Delete) {
        return fail(TransferError::Refused, 0, "Unknown request type");
    }
    // The address is judged before the destination is opened, so a refused request does not touch
    // the file.
    if (!checkAddress(request_.url)) return false;
    if (!request_.destination.empty() && !guarded([&] { file_.emplace(request_.destination); })) return false;

    set(CURLOPT_URL, request_.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, request_.policy == AddressPolicy::SecureOrFile ? "http,https,file" : "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, kMaxRedirects);
    set(CURLOPT_CONNECTTIMEOUT, std::clamp<long>(request_.connectTimeout.count(), 0, kMaxConnectSeconds));
    set(CURLOPT_NOSIGNAL, 1L);
    // Giving a transfer up must not wait for a name lookup that hangs.
    set(CURLOPT_QUICK_EXIT, 1L);
    set(CURLOPT_ERRORBUFFER, curlError_);
    // Without a certificate file libcurl keeps its default certificate store.
    if (!certificateFile.empty()) set(CURLOPT_CAINFO, certificateFile.c_str());
    // Plain http to this machine is trusted only because it never leaves it.
    if (Address(request_.url).isLoopback()) set(CURLOPT_PROXY, "");
    setMessage();
    setCallbacks();
    return true;
}

void CurlTransfer::setMessage() {
    const HttpMethod method = request_.method;
    // libcurl does not copy these bytes, so request_.body must stay as it is until the transfer
    // ends. A DELETE takes this path only when it has a body.
    if (method == HttpMethod::Post || method == HttpMethod::Put ||
        (method == HttpMethod::Delete && !request_.body.empty())) {
        set(CURLOPT_POSTFIELDS, request_.body.data());
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
    }
    // A custom request changes only the method's name, so a PUT is sent the way a POST is, with
    // the same body handling.
    if (method == HttpMethod::Put || method == HttpMethod::Delete) {
        set(CURLOPT_CUSTOMREQUEST, method == HttpMethod::Put ? "PUT" : "DELETE");
        // libcurl would repeat the method without the body, and an empty PUT wipes what it reaches.
        set(CURLOPT_POSTREDIR, long{CURL_REDIR_POST_301 | CURL_REDIR_POST_302});
    }

    // Without this a large body waits a second for a go-ahead that many servers never send.
    headers_.reset(curl_slist_append(nullptr, "Expect:"));
    // Appending to a null list would start a new one that headers_ does not own.
    if (!headers_) return;
    // Appending to a list that has an entry keeps its head, so headers_ goes on owning the whole
    // list.
    for (const std::string& line : request_.headers) curl_slist_append(headers_.get(), line.c_str());
    set(CURLOPT_HTTPHEADER, headers_.get());
}

void CurlTransfer::setCallbacks() {
    // libcurl keeps this pointer for its callbacks, so the object must not move or die while the
    // transfer runs.
    for (const CURLoption option : {CURLOPT_PREREQDATA, CURLOPT_HEADERDATA, CURLOPT_WRITEDATA, CURLOPT_XFERINFODATA}) {
        set(option, this);
    }
    set<curl_prereq_callback>(CURLOPT_PREREQFUNCTION, [](void* self, char*, char*, int, int) {
        return asTransfer(self).onConnected() ? CURL_PREREQFUNC_OK : CURL_PREREQFUNC_ABORT;
    });
    // libcurl always passes 1 as the size, so count is the length in bytes. Returning a different
    // number makes it stop with a write error.
    set<curl_write_callback>(CURLOPT_HEADERFUNCTION, [](char* bytes, size_t, size_t count, void* self) {
        return asTransfer(self).onHeader({bytes, count}) ? count : 0;
    });
    set<curl_write_callback>(CURLOPT_WRITEFUNCTION, [](char* bytes, size_t, size_t count, void* self) {
        return asTransfer(self).onBody({bytes, count}) ? count : 0;
    });
    set<curl_xferinfo_callback>(CURLOPT_XFERINFOFUNCTION,
                                [](void* self, curl_off_t, curl_off_t down, curl_off_t, curl_off_t up) {
                                    // Here it is the other way round: 0 goes on and anything else
                                    // stops the transfer.
                                    return asTransfer(self).onTick(down + up) ? 0 : 1;
                                });
    set(CURLOPT_NOPROGRESS, 0L);
}

// The first failure is the cause; libcurl then reports that we stopped it.
bool CurlTransfer::fail(TransferError error, int detail, std::string text) {
    // It returns false in either case, so that a caller can note the failure and stop in one
    // statement.
    if (result_.succeeded()) {
        result_.error = error;
        result_.detail = detail;
        result_.errorText = std::move(text);
    }
    return false;
}

// Runs a step that may throw from file or memory work and turns those two kinds of exception into
// a noted failure, since the callbacks are entered from libcurl's C code.
bool CurlTransfer::guarded(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const std::system_error& error) {
        return fail(TransferError::File, error.code().value(), "Cannot write the file: " + error.code().message());
    } catch (const std::bad_alloc&) {
        return fail(TransferError::TooLarge, 0, "Out of memory");
    }
}

// Only the scheme and the host are told, since the rest of an address may hold a secret.
bool CurlTransfer::checkAddress(const std::string& url) {
    const std::string why = whyRefused(url, request_.policy);
    if (why.empty()) return true;
    const Address address(url);
    const std::string shown = address.host.empty() ? "an address" : address.scheme + "://" + address.host;
    return fail(TransferError::Refused, 0, "Refused " + shown + ": " + why);
}

// Runs before each request is sent, so also after every redirect, whose address onHeader has checked already.
bool CurlTransfer::onConnected() {
    // Both clocks start here, so the time spent on connecting does not count against the read
    // timeout or the speed floor of the first request.
    lastHeard_ = floorStart_ = Clock::now();
    floorStartBytes_ = bytesMoved_;
    // Headers of an earlier redirect are dropped, so the result ends up with those of the last
    // answer.
    result_.headers.clear();
    return checkAddress(get<const char*>(CURLINFO_EFFECTIVE_URL));
}

// A redirect is judged where it is announced, so that a refused address is never connected to.
bool CurlTransfer::checkRedirect(std::string_view line) {
    constexpr std::string_view kLocation = "location:";
    const long status = get<long>(CURLINFO_RESPONSE_CODE);
    // A 304 carries no redirect. The length is tested first because a string_view need not end in
    // a null character, and the name is compared without regard to case.
    if (status / 100 != 3 || status == kNotModified || line.size() < kLocation.size() ||
        strncasecmp(line.data(), kLocation.data(), kLocation.size()) != 0) {
        return true;
    }
    std::string target(line.substr(kLocation.size()));
    const auto isBlank = [](unsigned char letter) { return std::isspace(letter); };
    // Blanks go from both ends, including the line break that ends a header: "Location: /new" with
    // its line break leaves "/new".
    target.erase(target.begin(), std::ranges::find_if_not(target, isBlank));
    target.erase(std::ranges::find_if_not(target.rbegin(), target.rend(), isBlank).base(), target.end());
    // The target may be relative, so it is resolved against the address that sent it before the
    // policy is applied.
    return checkAddress(resolveAddress(get<const char*>(CURLINFO_EFFECTIVE_URL), target));
}

bool CurlTransfer::onHeader(std::string_view line) {
    // Each header line shows that the server is alive and restarts the read timeout.
    lastHeard_ = Clock::now();
    // It points at the outcome, which is to be fetched and not overwritten or deleted in its turn.
    if (get<long>(CURLINFO_RESPONSE_CODE) == kSeeOther) set<const char*>(CURLOPT_CUSTOMREQUEST, nullptr);
    if (!checkRedirect(line)) return false;
    // Tested before the line is added, so the stored headers never exceed the limit.
    if (result_.headers.size() + line.size() > kMaxHeaderBytes) {
        return fail(TransferError::TooLarge, 0, "The headers are too large");
    }
    return guarded([&] { result_.headers += line; });
}

bool CurlTransfer::onBody(std::string_view bytes) {
    const bool isErrorPage = isErrorStatus(get<long>(CURLINFO_RESPONSE_CODE));
    // An error page must not end up in the destination file. Stopping here makes libcurl report a
    // write error, which finish turns into a status failure.
    if (isErrorPage && file_) return false;
    received_ += bytes.size();
    if (received_ > request_.byteLimit) {
        // An error page that is too long is cut off without a cause of its own, so that the
        // server's status is what gets reported.
        return isErrorPage ? false : fail(TransferError::TooLarge, 0, "The answer is larger than allowed");
    }
    // Without a file an error page is kept in the result's body, up to the byte limit.
    if (!guarded([&] { file_ ? file_->write(bytes) : void(result_.body += bytes); })) return false;
    // libcurl gives -1 for an unknown length, which the observer sees as 0.
    const auto expected = std::max<curl_off_t>(get<curl_off_t>(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T), 0);
    // The observer hears nothing of error pages. For other answers, its returning false stops the
    // transfer.
    return isErrorPage || observer_({received_, static_cast<uint64_t>(expected)});
}

// libcurl's own low-speed limit averages over several seconds, which would stretch a short timeout.
bool CurlTransfer::onTick(curl_off_t bytesMoved) {
    // The exchange stores the new total and compares it with the old one, so bytes moving in
    // either direction restart the read timeout.
    if (std::exchange(bytesMoved_, bytesMoved) != bytesMoved && lastHeard_) lastHeard_ = Clock::now();
    // Empty until the first request is about to be sent; until then the connect timeout alone
    // applies.
    if (!lastHeard_) return true;
    const Clock::time_point now = Clock::now();
    if (request_.readTimeout.count() > 0 && now - *lastHeard_ >= request_.readTimeout) {
        return fail(TransferError::Network, CURLE_OPERATION_TIMEDOUT, "Timed out waiting for the server");
    }
    // The floor is judged once per window. With 1000 bytes in 10 s, the first tick at least 10 s
    // after floorStart_ fails the transfer if fewer than 1000 bytes have moved since; otherwise a
    // new window starts.
    if (request_.floorBytes == 0 || request_.floorWindow.count() <= 0 || now - floorStart_ < request_.floorWindow) {
        return true;
    }
    if (static_cast<uint64_t>(bytesMoved - floorStartBytes_) < request_.floorBytes) {
        return fail(TransferError::Network, CURLE_OPERATION_TIMEDOUT,
                    "Slower than " + std::to_string(request_.floorBytes) + " bytes in " +
                        std::to_string(request_.floorWindow.count()) + " s");
    }
    // The next window starts from this tick's time and total, so a fast stretch earns no credit
    // for a later slow one.
    floorStart_ = now;
    floorStartBytes_ = bytesMoved;
    return true;
}

// Called once, after the transfer has ended, since it moves the result out.
TransferResult CurlTransfer::finish(CURLcode code) {
    result_.status = static_cast<int>(get<long>(CURLINFO_RESPONSE_CODE));
    if (const auto* url = get<const char*>(CURLINFO_EFFECTIVE_URL)) result_.url = url;
    // A write error is accepted here because onBody stops an error page that way. This comes
    // before the general case below, as the first cause noted is the one that stays.
    if (isErrorStatus(result_.status) && (code == CURLE_OK || code == CURLE_WRITE_ERROR)) {
        fail(TransferError::Status, result_.status, "The server answered " + std::to_string(result_.status));
    }
    // The error buffer holds the more exact text when libcurl has filled it; otherwise the code's
    // general description serves.
    if (code != CURLE_OK) fail(TransferError::Network, code, curlError_[0] ? curlError_ : curl_easy_strerror(code));
    // Committing can fail too, and guarded then turns the success into a file error.
    if (file_ && result_.succeeded()) guarded([&] { file_->commit(); });
    file_.reset();
    return std::move(result_);
}

}  // namespace vantor2d
