#include "engine/net/TransferQueue.h"

#include <utility>

#include "engine/base/Worker.h"
#include "engine/net/TransferThread.h"

namespace vantor2d {
namespace {

// The latest progress of one transfer, so that a stopped frame loop does not pile up reports.
class ProgressMailbox {
public:
    // True when the mailbox was empty.
    bool put(TransferProgress progress) {
        const std::lock_guard lock(mutex_);
        return !std::exchange(latest_, progress);
    }

    TransferProgress take() {
        const std::lock_guard lock(mutex_);
        return std::exchange(latest_, std::nullopt).value_or(TransferProgress{});
    }

private:
    std::mutex mutex_;
    std::optional<TransferProgress> latest_;
};

}  // namespace

// The callbacks never leave the frame thread: the transfer thread holds only a weak pointer to them, and an id.
struct TransferQueue::Pending {
    struct Callbacks {
        DoneCallback onDone;
        ProgressCallback onProgress;
    };

    static void reportProgress(const std::weak_ptr<Pending>& weak, uint64_t id, TransferProgress progress) {
        const auto self = weak.lock();
        if (!self || self->lane->cancelled) return;
        if (const ProgressCallback& onProgress = self->callbacks.at(id).onProgress) onProgress(progress);
    }

    static void reportDone(const std::weak_ptr<Pending>& weak, uint64_t id, TransferResult& result) {
        const auto self = weak.lock();
        if (!self || self->lane->cancelled) return;
        const auto entry = self->callbacks.extract(id);
        if (entry.mapped().onDone) entry.mapped().onDone(result);
    }

    std::shared_ptr<TransferLane> lane = std::make_shared<TransferLane>();
    std::map<uint64_t, Callbacks> callbacks;
    uint64_t nextId = 0;
};

void TransferQueue::add(TransferRequest request, DoneCallback onDone, ProgressCallback onProgress) {
    if (!pending_) {
        pending_ = std::make_shared<Pending>();
        pending_->lane->vacancies = atOnce_;
    }
    const uint64_t id = pending_->nextId++;
    const std::weak_ptr<Pending> weak = pending_;

    TransferJob job{std::move(request)};
    job.onProgress = [weak, id, mailbox = std::make_shared<ProgressMailbox>()](TransferProgress progress) {
        if (mailbox->put(progress)) postToFrameThread([=] { Pending::reportProgress(weak, id, mailbox->take()); });
    };
    job.onDone = [weak, id](TransferResult result) {
        postToFrameThread([weak, id, result = std::move(result)]() mutable { Pending::reportDone(weak, id, result); });
    };
    TransferThread::getInstance().submit(pending_->lane, std::move(job));
    pending_->callbacks[id] = {std::move(onDone), std::move(onProgress)};
}

void TransferQueue::cancelAll() {
    if (const auto pending = std::exchange(pending_, nullptr)) TransferThread::getInstance().cancel(*pending->lane);
}

size_t TransferQueue::getPendingCount() const {
    return pending_ ? pending_->callbacks.size() : 0;
}

}  // namespace vantor2d
