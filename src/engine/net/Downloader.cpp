#include "engine/net/Downloader.h"

#include <cerrno>

#include "engine/base/Shutdown.h"
#include "engine/base/Worker.h"
#include "engine/platform/FileUtils.h"

namespace vantor2d {
namespace {

// Takes a copy, because a callback may replace itself.
template <class... Parameters, class... Args>
void notify(std::function<void(Parameters...)> callback, const Args&... args) {
    if (callback) callback(args...);
}

}  // namespace

Downloader::Downloader() {
    atShutdown([weak = WeakPtr(this)] {
        if (const auto self = weak.lock()) self->queue_.cancelAll();
    });
}

void Downloader::createDownloadFileTask(std::string url, std::string storagePath, std::string identifier) {
    const DownloadTask task{std::move(identifier), std::move(storagePath)};
    if (!task.storagePath.empty()) return start(std::move(url), task);
    postToFrameThread([self = RefPtr(this), task] {
        self->report(task, {TransferError::File, ENOENT, "Cannot write the file: it has no name"});
    });
}

void Downloader::createDownloadDataTask(std::string url, std::string identifier) {
    start(std::move(url), {std::move(identifier)});
}

void Downloader::start(std::string url, const DownloadTask& task) {
    queue_.add(
        {.url = std::move(url), .destination = FileUtils::getInstance().fullPathForWriting(task.storagePath)},
        [self = RefPtr(this), task](const TransferResult& result) { self->report(task, result); },
        [this, task, reported = uint64_t{0}](TransferProgress progress) mutable {
            notify(onTaskProgress, task, progress.received - std::exchange(reported, progress.received), progress);
        });
}

void Downloader::report(const DownloadTask& task, const TransferResult& result) const {
    if (!result.succeeded()) {
        notify(onTaskError, task, result.error, result.detail, result.errorText);
    } else if (task.storagePath.empty()) {
        notify(onDataTaskSuccess, task, result.body);
    } else {
        notify(onFileTaskSuccess, task);
    }
}

}  // namespace vantor2d
