#pragma once

#include "engine/base/Ref.h"
#include "engine/net/TransferQueue.h"

namespace vantor2d {

struct DownloadTask {
    std::string identifier;
    std::string storagePath;  // empty for a data task
};

// Fetches http and https addresses into files or memory, six at a time. Its unfinished tasks keep it alive.
class Downloader : public Ref {
public:
    Downloader();

    void createDownloadFileTask(std::string url, std::string storagePath, std::string identifier);
    void createDownloadDataTask(std::string url, std::string identifier);

    std::function<void(const DownloadTask&, TransferError error, int detail, const std::string& text)> onTaskError;
    std::function<void(const DownloadTask&)> onFileTaskSuccess;
    std::function<void(const DownloadTask&, const std::string& data)> onDataTaskSuccess;
    std::function<void(const DownloadTask&, uint64_t step, TransferProgress total)> onTaskProgress;

private:
    void start(std::string url, const DownloadTask& task);
    void report(const DownloadTask& task, const TransferResult& result) const;

    TransferQueue queue_{6};
};

}  // namespace vantor2d
