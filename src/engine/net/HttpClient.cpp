#include "engine/net/HttpClient.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/Shutdown.h"

namespace vantor2d {

void HttpRequest::setHeaders(std::vector<std::string> lines) {
    if (!std::all_of(lines.begin(), lines.end(), isValidHeader)) throw std::invalid_argument("line break in a header");
    headers_ = std::move(lines);
}

HttpClient& HttpClient::getInstance() {
    return immortal<HttpClient>();
}

HttpClient::HttpClient() {
    atShutdown([this] {
        inOrder_.cancelAll();
        immediate_.cancelAll();
    });
}

void HttpClient::add(TransferQueue& queue, const RefPtr<HttpRequest>& request) {
    if (!request) return;
    TransferRequest transfer{.url = request->getUrl(),
                             .method = request->getRequestType(),
                             .headers = request->getHeaders(),
                             .body = request->getRequestData(),
                             .connectTimeout = std::chrono::seconds(connectTimeout_),
                             .readTimeout = std::chrono::seconds(readTimeout_)};
    queue.add(std::move(transfer), [this, request](TransferResult& result) {
        const auto response = makeRef<HttpResponse>(request, std::move(result));
        if (const HttpRequest::Callback callback = request->getResponseCallback()) callback(this, response.get());
    });
}

}  // namespace vantor2d
