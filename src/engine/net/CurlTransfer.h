#pragma once

#include <curl/curl.h>

#include <functional>
#include <memory>
#include <optional>

#include "engine/net/PartialFile.h"
#include "engine/net/Transfer.h"

namespace vantor2d {

// One request as a libcurl handle, and where its answer goes. It lives on the transfer thread.
class CurlTransfer {
public:
    // Told of each piece of the body; false stops the transfer.
    using Observer = std::function<bool(TransferProgress)>;

    CurlTransfer(TransferRequest request, Observer observer);

    // False when the transfer has failed before its start.
    bool prepare(const std::string& certificateFile);
    CURL* getHandle() const { return handle_.get(); }
    TransferResult finish(CURLcode code);

private:
    template <class T>
    void set(CURLoption option, T value) {
        curl_easy_setopt(handle_.get(), option, value);
    }
    template <class T>
    T get(CURLINFO info) const {
        T value{};
        curl_easy_getinfo(handle_.get(), info, &value);
        return value;
    }

    void setMessage();
    void setCallbacks();
    bool fail(TransferError error, int detail, std::string text);
    bool guarded(const std::function<void()>& step);
    bool checkAddress(const std::string& url);
    bool checkRedirect(std::string_view line);

    bool onConnected();
    bool onHeader(std::string_view line);
    bool onBody(std::string_view bytes);
    bool onTick(curl_off_t bytesMoved);

    TransferRequest request_;
    Observer observer_;
    TransferResult result_;
    std::optional<PartialFile> file_;
    uint64_t received_ = 0;
    curl_off_t bytesMoved_ = 0;
    std::optional<std::chrono::steady_clock::time_point> lastHeard_;  // unset while connecting
    std::chrono::steady_clock::time_point floorStart_;
    curl_off_t floorStartBytes_ = 0;
    char curlError_[CURL_ERROR_SIZE] = {};
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers_{nullptr, curl_slist_free_all};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle_{curl_easy_init(), curl_easy_cleanup};
};

}  // namespace vantor2d
