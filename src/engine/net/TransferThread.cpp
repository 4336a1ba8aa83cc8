#include "engine/net/TransferThread.h"

#include <utility>

#include "engine/base/Shutdown.h"

namespace vantor2d {
namespace {

// While transfers run, the thread wakes this often to notice read timeouts.
constexpr int kBusyWaitMilliseconds = 200;
constexpr int kIdleWaitMilliseconds = 3'600'000;

}  // namespace

void setCertificateFile(std::string path) {
    TransferThread::getInstance().setCertificateFile(std::move(path));
}

TransferThread& TransferThread::getInstance() {
    return immortal<TransferThread>();
}

void TransferThread::submit(std::shared_ptr<TransferLane> lane, TransferJob job) {
    if (!multi_) start();
    const std::lock_guard lock(mutex_);
    submitted_.emplace_back(std::move(lane), std::move(job));
    curl_multi_wakeup(multi_);
}

void TransferThread::cancel(TransferLane& lane) {
    lane.cancelled = true;
    if (multi_) curl_multi_wakeup(multi_);
}

void TransferThread::setCertificateFile(std::string path) {
    const std::lock_guard lock(mutex_);
    certificateFile_ = std::move(path);
}

void TransferThread::start() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    if (!multi_) throw std::runtime_error("libcurl cannot start");
    thread_ = std::jthread([this](const std::stop_token& stop) { run(stop); });
    atShutdown([this] { stop(); });
}

void TransferThread::stop() {
    thread_.request_stop();
    curl_multi_wakeup(multi_);
    thread_.join();
    submitted_.clear();
    curl_multi_cleanup(std::exchange(multi_, nullptr));
}

void TransferThread::run(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
        dropIf([](const TransferLane& lane) { return lane.cancelled.load(); });
        admitSubmitted();
        int active = 0;
        curl_multi_perform(multi_, &active);
        reportFinished();
        curl_multi_poll(multi_, nullptr, 0, running_.empty() ? kIdleWaitMilliseconds : kBusyWaitMilliseconds, nullptr);
    }
    dropIf([](const TransferLane&) { return true; });
}

void TransferThread::admitSubmitted() {
    std::unique_lock lock(mutex_);
    auto submitted = std::exchange(submitted_, {});
    lock.unlock();
    for (auto& [lane, job] : submitted) {
        lane->waiting.push_back(std::move(job));
        fillVacancies(lane);
    }
}

void TransferThread::fillVacancies(const std::shared_ptr<TransferLane>& lane) {
    std::unique_lock lock(mutex_);
    const std::string certificateFile = certificateFile_;
    lock.unlock();

    for (; lane->vacancies > 0 && !lane->waiting.empty() && !lane->cancelled; lane->waiting.pop_front()) {
        TransferJob& job = lane->waiting.front();
        // A file: address is read in one go, so only this observer can interrupt it.
        auto observer = [lane, onProgress = std::move(job.onProgress)](TransferProgress progress) {
            onProgress(progress);
            return !lane->cancelled;
        };
        auto transfer = std::make_unique<CurlTransfer>(std::move(job.request), std::move(observer));
        CURL* handle = transfer->getHandle();
        if (transfer->prepare(certificateFile) && curl_multi_add_handle(multi_, handle) == CURLM_OK) {
            --lane->vacancies;
            running_[handle] = {lane, std::move(transfer), std::move(job.onDone)};
        } else {
            job.onDone(transfer->finish(CURLE_FAILED_INIT));
        }
    }
}

void TransferThread::reportFinished() {
    int remaining = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi_, &remaining)) {
        const CURLcode code = message->data.result;
        const Running done = std::move(running_.extract(message->easy_handle).mapped());
        curl_multi_remove_handle(multi_, done.transfer->getHandle());
        if (done.lane->cancelled) continue;
        done.onDone(done.transfer->finish(code));
        ++done.lane->vacancies;
        fillVacancies(done.lane);
    }
}

void TransferThread::dropIf(bool (*condition)(const TransferLane&)) {
    std::erase_if(running_, [&](const auto& entry) {
        if (!condition(*entry.second.lane)) return false;
        curl_multi_remove_handle(multi_, entry.first);
        return true;
    });
}

}  // namespace vantor2d
