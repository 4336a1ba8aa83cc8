#pragma once

#include <curl/curl.h>

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "engine/net/CurlTransfer.h"

namespace vantor2d {

// Both functions run on the transfer thread.
struct TransferJob {
    TransferRequest request;
    std::function<void(TransferProgress)> onProgress;
    std::function<void(TransferResult)> onDone;
};

// Jobs that start in order, a limited number at a time. All but the flag belongs to the transfer thread.
struct TransferLane {
    size_t vacancies = 0;
    std::deque<TransferJob> waiting;
    std::atomic<bool> cancelled = false;
};

// The one thread that moves all transfers, through libcurl's multi interface. It starts with the first job.
class TransferThread {
public:
    static TransferThread& getInstance();

    void submit(std::shared_ptr<TransferLane> lane, TransferJob job);
    void cancel(TransferLane& lane);
    void setCertificateFile(std::string path);

private:
    struct Running {
        std::shared_ptr<TransferLane> lane;
        std::unique_ptr<CurlTransfer> transfer;
        std::function<void(TransferResult)> onDone;
    };

    void start();
    void stop();
    void run(const std::stop_token& stop);
    void admitSubmitted();
    void fillVacancies(const std::shared_ptr<TransferLane>& lane);
    void reportFinished();
    void dropIf(bool (*condition)(const TransferLane&));

    std::mutex mutex_;  // guards the next two
    std::vector<std::pair<std::shared_ptr<TransferLane>, TransferJob>> submitted_;
    std::string certificateFile_;
    CURLM* multi_ = nullptr;
    std::map<CURL*, Running> running_;
    std::jthread thread_;
};

}  // namespace vantor2d
