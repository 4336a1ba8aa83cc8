#pragma once

#include <functional>
#include <list>
#include <thread>

namespace vantor2dpython {

// Runs tasks on threads of their own, one at a time, while the caller waits and lends its OpenGL context. Process-wide.
class thread_group {
public:
    static thread_group* getInstance();
    static void destroyInstance();

    // Returns when the task has ended, and passes on what it threw. The task may destroy the group, but add no thread.
    static void add_thread(const std::function<void()>& task);

private:
    std::list<std::thread::id> finished_;
};

}  // namespace vantor2dpython
