#include "app/JavaBorder.h"

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

#include "app/Guarded.h"
#include "engine/base/Log.h"
#include "engine/base/Shutdown.h"
#include "engine/platform/JniHelper.h"

using vantor2d::JniHelper;
using vantor2d::log;

namespace kestar::java {
namespace {

// Set once, and read by whatever thread calls in.
std::atomic<std::thread::id> libraryThread;

std::vector<std::function<void()>>& held() {
    return vantor2d::immortal<std::vector<std::function<void()>>>();
}

bool isStarted() {
    return libraryThread.load() != std::thread::id();
}

// Outside the library's calls. What these run may hold back more, which waits for the next turn.
void deliverHeld() {
    for (const auto& step : std::exchange(held(), {})) runGuarded(step);
}

}  // namespace

bool claimThread() {
    std::thread::id none;
    return libraryThread.compare_exchange_strong(none, std::this_thread::get_id()) ||
           none == std::this_thread::get_id();
}

bool onLibraryThread(const char* method) {
    const std::thread::id owner = libraryThread.load();
    if (owner == std::thread::id() || owner == std::this_thread::get_id()) return true;
    log("%s was called on a thread that is not the library's: the call is dropped", method);
    return false;
}

void report(const char* method, std::function<void()> step) {
    if (!isStarted() || !onLibraryThread(method)) return;
    if (JniHelper::isCallingJava()) return holdBack(std::move(step));
    // The scripts hear the reports in the order that they came.
    deliverHeld();
    if (!held().empty()) return holdBack(std::move(step));
    runGuarded(step);
}

bool ask(const char* method, const std::function<bool()>& step) {
    if (!isStarted() || !onLibraryThread(method)) return false;
    if (JniHelper::isCallingJava()) {
        log("%s came while the library was calling Java, and the script cannot answer there: it answers false", method);
        return false;
    }
    deliverHeld();
    bool answer = false;
    runGuarded([&] { answer = step(); });
    return answer;
}

void holdBack(std::function<void()> step) {
    held().push_back(std::move(step));
}

bool startFrame(const char* method) {
    if (JniHelper::isCallingJava()) {
        log("%s came while the library was calling Java: that frame is skipped", method);
        return false;
    }
    deliverHeld();
    return true;
}

}  // namespace kestar::java
