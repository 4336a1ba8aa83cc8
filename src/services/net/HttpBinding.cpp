#include "engine/net/HttpClient.h"
#include "host/binding/Bind.h"

namespace vantor2dpython {
namespace {

// Unlike most text properties, a request's raise the conversion's error.
std::string bytesOf(PyObject* value) {
    char* bytes = nullptr;
    Py_ssize_t length = 0;
    if (PyString_AsStringAndSize(value, &bytes, &length) < 0) throw PythonError{};
    return {bytes, static_cast<size_t>(length)};
}

std::string textOf(PyObject* value) {
    const std::string bytes = bytesOf(value);
    return bytes.substr(0, bytes.find('\0'));
}

}  // namespace

// Every member acts on the engine's one client, whatever the record holds.
struct CPyHttpClient : EngineRecord<HttpClient> {
    static constexpr auto kCastError = "Not a valid HttpRequest";

    static HttpClient& client() { return HttpClient::getInstance(); }

    static void __init__(CPyHttpClient& self) { self.setObject(&client()); }

    template <auto Send>
    static void sendWith(CPyHttpClient&, PyObject* argument) {
        const auto request = unwrap<HttpRequest, CPyHttpRequest>(argument);
        if (!request) throwPythonError(PyExc_ValueError, kCastError);
        (client().*Send)(request.get());
    }

    static constexpr auto send_Callable = &sendWith<&HttpClient::send>;
    static constexpr auto sendImmediate_Callable = &sendWith<&HttpClient::sendImmediate>;

    static int getter_TimeoutForConnect() { return client().getTimeoutForConnect(); }
    static void setter_TimeoutForConnect(CPyHttpClient&, int seconds) { client().setTimeoutForConnect(seconds); }
    static int getter_TimeoutForRead() { return client().getTimeoutForRead(); }
    static void setter_TimeoutForRead(CPyHttpClient&, int seconds) { client().setTimeoutForRead(seconds); }
};

KESTAR_BIND(CPyHttpClient) {
    KESTAR_METHODS(send, sendImmediate);
    KESTAR_PROPERTIES(TimeoutForConnect, TimeoutForRead);
}

struct CPyHttpRequest : EngineRecord<HttpRequest> {
    static constexpr auto kCastError = "Failed to cast internal object to type HttpRequest *";

    static void __init__(CPyHttpRequest& self) {
        const auto request = makeRef<HttpRequest>();
        retainForScript(*request);
        self.setObject(request.get());
    }

    static constexpr auto getter_RequestType = &HttpRequest::getRequestType;
    static constexpr auto setter_RequestType = &HttpRequest::setRequestType;
    static constexpr auto getter_Url = &HttpRequest::getUrl;
    static void setter_Url(HttpRequest& request, PyObject* value) { request.setUrl(textOf(value)); }
    static constexpr auto getter_Tag = &HttpRequest::getTag;
    static void setter_Tag(HttpRequest& request, PyObject* value) { request.setTag(textOf(value)); }

    static PyRef getter_RequestData(HttpRequest& request) {
        return request.getRequestData().empty() ? PyRef::none() : toPython(request.getRequestData());
    }
    static void setter_RequestData(HttpRequest& request, PyObject* value) { request.setRequestData(bytesOf(value)); }

    static PyRef getter_Headers(HttpRequest& request) {
        return PyRef::checked(PyList_AsTuple(makeList(std::vector(request.getHeaders())).get()));
    }

    static void setter_Headers(HttpRequest& request, PyObject* value) {
        if (!PySequence_Check(value)) throwPythonError(PyExc_ValueError, "A tuple of strings is expected");
        std::vector<std::string> lines;
        for (const PyRef& item : itemsOf(value)) {
            if (!PyString_Check(item.get()) || !HttpRequest::isValidHeader(lines.emplace_back(bytesOf(item.get())))) {
                throwPythonError(PyExc_ValueError, "Invalid string");
            }
        }
        request.setHeaders(std::move(lines));
    }

    static void setter_ResponseCallback(HttpRequest& request, const PyRef& callable) {
        request.setResponseCallback([callable](HttpClient*, HttpResponse* response) {
            if (!isInterpreterFinalized()) call(callable, Loan(bare<CPyHttpResponse>(response)));
        });
    }
};

KESTAR_BIND(CPyHttpRequest) {
    KESTAR_PROPERTIES(RequestType, Url, RequestData, Tag, ResponseCallback);
    KESTAR_PROPERTY(Headers, .error = "Not a HttpRequest object");
}

struct CPyHttpResponse : EngineRecord<HttpResponse> {
    static PyRef getter_HttpRequest(HttpResponse& response) { return bare<CPyHttpRequest>(response.getHttpRequest()); }
    static constexpr auto getter_Succeed = &HttpResponse::isSucceed;
    static constexpr auto getter_ResponseData = &HttpResponse::getResponseData;
    static constexpr auto getter_ResponseHeader = &HttpResponse::getResponseHeader;
    static constexpr auto getter_ResponseCode = &HttpResponse::getResponseCode;
    static constexpr auto getter_ErrorBuffer = &HttpResponse::getErrorBuffer;
};

KESTAR_BIND(CPyHttpResponse) {
    KESTAR_PROPERTIES(HttpRequest, Succeed, ResponseData, ResponseHeader, ResponseCode, ErrorBuffer);
}

}  // namespace vantor2dpython
