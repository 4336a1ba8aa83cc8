#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace vantor2d {

// Queues a task for the frame thread. Any thread may call it. Reference counts are not atomic, so a task made on
// another thread carries plain data, and finds its engine objects and callbacks by an id once it runs.
void postToFrameThread(std::function<void()> task);

// Runs the tasks posted so far. The director calls it once a frame.
void runPostedTasks();

// One background thread that runs jobs in order. It starts with the first job.
class Worker {
public:
    ~Worker() { stop(); }

    void submit(std::function<void()> job);

    // Waits for the running job and drops the others.
    void stop();

private:
    void run(const std::stop_token& stop);

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<std::function<void()>> jobs_;
    std::jthread thread_;
};

}  // namespace vantor2d
