#pragma once

#include <exception>

#include "engine/base/Log.h"

namespace vantor2d {

// Runs one callback of many. What it throws is logged, so that the others still get their turn; false in that case.
template <class Callback>
bool runGuarded(Callback&& callback) {
    try {
        callback();
        return true;
    } catch (const std::exception& error) {
        log("A callback failed: %s", error.what());
        return false;
    }
}

// Keeps a flag set while a scope lasts, to tell a call from inside its own callbacks.
class ScopedFlag {
public:
    explicit ScopedFlag(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
    ~ScopedFlag() { flag_ = before_; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool& flag_;
    bool before_;
};

}  // namespace vantor2d
