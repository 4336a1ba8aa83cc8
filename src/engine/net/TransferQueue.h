#pragma once

#include <functional>
#include <memory>

#include "engine/net/Transfer.h"

namespace vantor2d {

// Runs transfers in the background, in order and a limited number at a time. It belongs to the frame thread, where
// its callbacks run too: never inside add(), and never after cancelAll() or the queue's death, so they may capture the
// queue's owner. A callback may add to, cancel or destroy the queue.
class TransferQueue {
public:
    using DoneCallback = std::function<void(TransferResult& result)>;
    // At most once a frame. The last call comes before the transfer is reported done.
    using ProgressCallback = std::function<void(TransferProgress progress)>;

    explicit TransferQueue(size_t atOnce) : atOnce_(atOnce) {}
    TransferQueue(const TransferQueue&) = delete;
    TransferQueue& operator=(const TransferQueue&) = delete;
    ~TransferQueue() { cancelAll(); }

    void add(TransferRequest request, DoneCallback onDone, ProgressCallback onProgress = {});

    // Stops all transfers and removes their partial files. The queue can be used again.
    void cancelAll();

    // The transfers added and not yet reported done.
    size_t getPendingCount() const;

private:
    struct Pending;

    size_t atOnce_;
    std::shared_ptr<Pending> pending_;
};

}  // namespace vantor2d
