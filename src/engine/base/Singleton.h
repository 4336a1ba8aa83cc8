#pragma once

#include <memory>

namespace vantor2dpython {

// A process-wide T, created on first use and destroyed at exit. Frame thread only.
template <class T>
class Singleton {
public:
    static T& instance() {
        if (!_instance) _instance.reset(new T);
        return *_instance;
    }

    // Null while there is none.
    static T* find() { return _instance.get(); }

    static void destroy() { _instance.reset(); }

private:
    static inline std::unique_ptr<T> _instance;
};

}  // namespace vantor2dpython
