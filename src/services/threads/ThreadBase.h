#pragma once

#include <atomic>
#include <thread>

namespace vantor2dpython {

// A worker that repeats one step on a thread of its own. It never waits for that thread unasked: a derived class makes
// sure that the loop has ended, by join_thread() or by means of its own, before it is destroyed.
class CThreadBase {
public:
    virtual ~CThreadBase();

    bool create_thread();
    // Ends the loop before its next step. Any thread may call it.
    void quit_thread() { stopping_ = true; }

    // Both run on_init(), the loop and on_destroy() on the calling thread.
    static void entry(CThreadBase* worker);
    void thread_entry_func();

protected:
    virtual void on_init() {}
    // One step; false ends the loop.
    virtual bool run() = 0;
    virtual void on_destroy() {}

    void join_thread();

private:
    std::thread thread_;
    std::atomic<bool> stopping_ = false;
};

}  // namespace vantor2dpython
