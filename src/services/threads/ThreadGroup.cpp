#include "services/threads/ThreadGroup.h"

#include <future>

#include "engine/base/Singleton.h"
#include "engine/render/ContextLoan.h"

namespace vantor2dpython {

thread_group* thread_group::getInstance() {
    return &Singleton<thread_group>::instance();
}

void thread_group::destroyInstance() {
    Singleton<thread_group>::destroy();
}

void thread_group::add_thread(const std::function<void()>& task) {
    // Without the context, a picture that the task loads would be cached as a blank texture.
    const vantor2d::ContextLoan loan;
    std::packaged_task<void()> packaged([&] { loan.runWithContext(task); });
    std::thread worker(std::ref(packaged));
    const std::thread::id id = worker.get_id();
    worker.join();
    getInstance()->finished_.push_back(id);
    packaged.get_future().get();
}

}  // namespace vantor2dpython
