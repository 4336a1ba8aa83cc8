/*
 * Runs work on other threads than the one that asked for it. Tasks handed to postToFrameThread
 * wait in one shared queue until runPostedTasks is called, while a Worker keeps its own queue and
 * a thread that the first submit starts. Both take one entry at a time and let go of the lock
 * while it runs, so that running work may queue more.
 */
#include "engine/base/Worker.h"

#include "engine/base/Log.h"
#include "engine/base/Shutdown.h"

namespace vantor2d {
namespace {

struct Posted {
    std::mutex mutex;
    std::deque<std::function<void()>> tasks;
};

std::function<void()> takeFirst(std::deque<std::function<void()>>& queue) {
    std::function<void()> first = std::move(queue.front());
    queue.pop_front();
    return first;
}

}  // namespace

void postToFrameThread(std::function<void()> task) {
    Posted& posted = immortal<Posted>();
    const std::lock_guard lock(posted.mutex);
    posted.tasks.push_back(std::move(task));
}

void runPostedTasks() {
    Posted& posted = immortal<Posted>();
    std::unique_lock lock(posted.mutex);
    // The count is fixed on entry: if 3 tasks are due and one of them posts a fourth, the fourth
    // waits for the next call.
    for (size_t due = posted.tasks.size(); due > 0 && !posted.tasks.empty(); --due) {
        {
            // The inner scope destroys the task before the lock is taken again, so whatever its
            // captures do on destruction may post too.
            const auto task = takeFirst(posted.tasks);
            lock.unlock();
            task();
        }
        lock.lock();
    }
}

void Worker::submit(std::function<void()> job) {
    const std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    if (!thread_.joinable()) thread_ = std::jthread([this](const std::stop_token& stop) { run(stop); });
    wake_.notify_one();
}

void Worker::stop() {
    // Assigning an empty jthread requests the stop and joins, so no worker thread reads jobs_ when
    // it is cleared.
    thread_ = {};
    jobs_.clear();
}

void Worker::run(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    // On a stop request wait still returns true if jobs remain, so the second test keeps them from
    // starting.
    while (wake_.wait(lock, stop, [this] { return !jobs_.empty(); }) && !stop.stop_requested()) {
        const auto job = takeFirst(jobs_);
        lock.unlock();
        try {
            job();
        } catch (const std::exception& error) {
            log("A background job failed: %s", error.what());
        }
        lock.lock();
    }
}

}  // namespace vantor2d
