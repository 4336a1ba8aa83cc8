#pragma once

#include "engine/base/Ref.h"
#include "engine/net/TransferQueue.h"

namespace vantor2d {

class HttpClient;
class HttpResponse;

// What to ask of a server and whom to tell. Sending takes a copy of the message and holds the request until its answer.
class HttpRequest : public Ref {
public:
    using Callback = std::function<void(HttpClient* client, HttpResponse* response)>;

    HttpMethod getRequestType() const { return type_; }
    void setRequestType(HttpMethod type) { type_ = type; }
    const std::string& getUrl() const { return url_; }
    void setUrl(std::string url) { url_ = std::move(url); }
    const std::string& getRequestData() const { return body_; }
    void setRequestData(std::string body) { body_ = std::move(body); }
    const std::string& getTag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    const std::vector<std::string>& getHeaders() const { return headers_; }
    // Throws std::invalid_argument unless every line is valid.
    void setHeaders(std::vector<std::string> lines);
    const Callback& getResponseCallback() const { return callback_; }
    void setResponseCallback(Callback callback) { callback_ = std::move(callback); }

    // A line break would let the text of a header add headers, or a request, of its own.
    static bool isValidHeader(std::string_view line) { return line.find_first_of("\r\n") == std::string_view::npos; }

private:
    HttpMethod type_ = HttpMethod::Unknown;
    std::string url_;
    std::string body_;
    std::string tag_;
    std::vector<std::string> headers_;
    Callback callback_;
};

// The outcome of one request. The client owns it for the length of the request's callback.
class HttpResponse : public Ref {
public:
    HttpResponse(RefPtr<HttpRequest> request, TransferResult result)
        : request_(std::move(request)), result_(std::move(result)) {}

    HttpRequest* getHttpRequest() const { return request_.get(); }
    bool isSucceed() const { return result_.succeeded(); }
    const std::string& getResponseData() const { return result_.body; }
    const std::string& getResponseHeader() const { return result_.headers; }
    int getResponseCode() const { return result_.status; }
    const std::string& getErrorBuffer() const { return result_.errorText; }

private:
    RefPtr<HttpRequest> request_;
    TransferResult result_;
};

// The process-wide sender of HTTP requests. Timeouts are in seconds.
class HttpClient : public Ref {
public:
    static HttpClient& getInstance();
    HttpClient();

    // One request after the other.
    void send(HttpRequest* request) { add(inOrder_, request); }
    // Without waiting for the requests given to send().
    void sendImmediate(HttpRequest* request) { add(immediate_, request); }

    int getTimeoutForConnect() const { return connectTimeout_; }
    void setTimeoutForConnect(int seconds) { connectTimeout_ = seconds; }
    int getTimeoutForRead() const { return readTimeout_; }
    void setTimeoutForRead(int seconds) { readTimeout_ = seconds; }

private:
    void add(TransferQueue& queue, const RefPtr<HttpRequest>& request);

    TransferQueue inOrder_{1};
    TransferQueue immediate_{64};
    int connectTimeout_ = 30;
    int readTimeout_ = 60;
};

}  // namespace vantor2d
