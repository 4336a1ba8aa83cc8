#include "app/JavaBorder.h"

#include <atomic>
#include <deque>
#include <thread>
#include <utility>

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

// Every report in the order that it came, until it is delivered.
struct Reports {
    std::deque<std::function<void()>> waiting;
    bool delivering = false;
};

Reports& reports() {
    return vantor2d::immortal<Reports>();
}

bool isStarted() {
    return libraryThread.load() != std::thread::id();
}

// Inside a call into Java, or under a delivery that will reach what comes meanwhile, nothing may be delivered.
bool mustWait() {
    return JniHelper::isCallingJava() || reports().delivering;
}

// Delivers what waits, and what comes while it runs, first come first delivered.
void deliverWaiting() {
    Reports& all = reports();
    if (mustWait()) return;
    all.delivering = true;
    while (!all.waiting.empty()) {
        const std::function<void()> step = std::move(all.waiting.front());
        all.waiting.pop_front();
        runGuarded(step);
    }
    all.delivering = false;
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
    holdBack(std::move(step));
    deliverWaiting();
}

bool ask(const char* method, const std::function<bool()>& step) {
    if (!isStarted() || !onLibraryThread(method)) return false;
    if (mustWait()) {
        log("%s came while the library was calling Java, and the script cannot answer there: it answers false", method);
        return false;
    }
    bool answer = false;
    holdBack([&] { answer = step(); });
    deliverWaiting();
    return answer;
}

void holdBack(std::function<void()> step) {
    reports().waiting.push_back(std::move(step));
}

bool startFrame(const char* method) {
    if (JniHelper::isCallingJava()) {
        log("%s came while the library was calling Java: that frame is skipped", method);
        return false;
    }
    deliverWaiting();
    return true;
}

}  // namespace kestar::java
