#pragma once

#include "engine/platform/NativeViews.h"

namespace kestar {

// A web view that navigates: it fetches addresses and keeps a history. It lays out no page and runs no JavaScript.
class PlainWebView : public vantor2d::NativeWebView {
public:
    explicit PlainWebView(Client& client) : client_(client) {}

    void loadURL(const std::string& url) override { request({{url}}); }
    void loadHTMLString(const std::string& html, const std::string& baseURL) override;
    void reload() override { revisit(0); }
    void goBack() override { revisit(-1); }
    void goForward() override { revisit(1); }
    void stopLoading() override;
    bool canGoBack() const override { return current_ > 0; }
    bool canGoForward() const override { return current_ + 1 < std::ssize(history_); }
    std::string getURL() const override { return current_ < 0 ? "" : history_[current_].url; }

    void setJavascriptInterfaceScheme(const std::string& scheme) override { scriptPrefix_ = scheme + ":"; }
    bool evaluateJS(const std::string& /*source*/) override { return false; }
    void setScalesPageToFit(bool /*scales*/) override {}

    void update() override;

private:
    struct Page {
        std::string url;
        bool givenAsText = false;
    };

    struct Visit {
        Page page;
        std::optional<ptrdiff_t> placeInHistory;
    };

    void request(Visit visit);
    void revisit(int step);
    void arrive(const Visit& visit);

    Client& client_;
    std::vector<Page> history_;
    ptrdiff_t current_ = -1;
    std::optional<Visit> requested_;
    // Counts requests and stops, so that a visit can tell that a callback has overtaken it.
    uint64_t generation_ = 0;
    std::string scriptPrefix_;
    std::vector<std::string> scriptCalls_;
};

}  // namespace kestar
