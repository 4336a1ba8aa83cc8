#pragma once

#include <mutex>

namespace vantor2dpython {

// A mutex to derive from. One thread may not lock it twice.
class CLockObject {
public:
    virtual ~CLockObject() = default;

    void lock() { mutex_.lock(); }
    void unlock() { mutex_.unlock(); }

private:
    std::mutex mutex_;
};

}  // namespace vantor2dpython
