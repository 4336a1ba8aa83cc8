#include "services/threads/ThreadBase.h"

namespace vantor2dpython {

CThreadBase::~CThreadBase() {
    if (thread_.joinable()) thread_.detach();
}

bool CThreadBase::create_thread() {
    if (thread_.joinable()) thread_.detach();
    thread_ = std::thread(entry, this);
    return true;
}

void CThreadBase::entry(CThreadBase* worker) {
    if (worker) worker->thread_entry_func();
}

void CThreadBase::thread_entry_func() {
    on_init();
    while (!stopping_ && run()) {
    }
    on_destroy();
}

void CThreadBase::join_thread() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace vantor2dpython
