/*
 * Navigates in two stages: a load only records what is wanted, and update later asks the client,
 * fetches, and enters the page in the history. A newer request or a stop replaces the recorded one
 * and raises generation_, by which update drops a visit overtaken during shouldStartLoading.
 */
#include "desktop/PlainWebView.h"

#include <utility>

namespace kestar {

void PlainWebView::loadHTMLString(const std::string& /*html*/, const std::string& baseURL) {
    request({{baseURL.empty() ? "about:blank" : baseURL, true}});
}

void PlainWebView::stopLoading() {
    ++generation_;
    requested_.reset();
    client_.cancelFetch();
}

// A call to the script leaves the page, and a load under way, as they are.
void PlainWebView::request(Visit visit) {
    // Until a scheme is set the prefix is empty, and every address would start with it.
    if (!scriptPrefix_.empty() && visit.page.url.starts_with(scriptPrefix_)) {
        scriptCalls_.push_back(std::move(visit.page.url));
        return;
    }
    stopLoading();
    requested_ = std::move(visit);
}

void PlainWebView::revisit(int step) {
    const ptrdiff_t place = current_ + step;
    if (place >= 0 && place < std::ssize(history_)) request({history_[place], place});
}

void PlainWebView::update() {
    // The list is emptied before the calls, so a script call added by a callback waits for the
    // next update.
    for (const std::string& url : std::exchange(scriptCalls_, {})) client_.didCallScript(url);
    if (!requested_) return;

    Visit visit = *std::exchange(requested_, std::nullopt);
    const uint64_t generation = generation_;
    if (!client_.shouldStartLoading(visit.page.url) || generation != generation_) return;
    if (visit.page.givenAsText) return arrive(visit);
    client_.fetch(visit.page.url, [this, visit](const std::optional<std::string>& url) {
        if (!url) return client_.didFailLoading(visit.page.url);
        // The script has its say on where a redirect has led, too.
        const uint64_t generation = generation_;
        if (*url != visit.page.url && (!client_.shouldStartLoading(*url) || generation != generation_)) return;
        arrive({{*url}, visit.placeInHistory});
    });
}

void PlainWebView::arrive(const Visit& visit) {
    current_ = visit.placeInHistory.value_or(current_ + 1);
    // A new page drops everything ahead of it: in A, B, C at A, loading D makes current_ 1, cuts
    // the list to 2 and leaves A, D.
    if (!visit.placeInHistory) history_.resize(current_ + 1);
    history_[current_] = visit.page;
    client_.didFinishLoading(visit.page.url);
}

}  // namespace kestar
