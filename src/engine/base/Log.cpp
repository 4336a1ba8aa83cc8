/*
 * Builds each entry as one string and writes it under one lock, which also covers the observer, so
 * entries from different threads do not mix and the observer sees them in the order written. log
 * formats its text first, logTagged takes it finished, and both end in write.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "engine/base/Shutdown.h"

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace vantor2d {
namespace {

struct Output {
    std::mutex mutex;
    std::function<void(std::string_view)> observer;
};

void write([[maybe_unused]] LogPriority priority, const char* tag, std::string_view text) {
    const std::string entry = tag ? std::string(tag).append(": ").append(text) : std::string(text);
    Output& output = immortal<Output>();
    const std::lock_guard lock(output.mutex);
#ifdef __ANDROID__
    // Android takes the tag apart from the text, while the observer gets both joined in entry.
    __android_log_print(priority == LogPriority::Error ? ANDROID_LOG_ERROR : ANDROID_LOG_DEBUG, tag ? tag : "kestar",
                        "%.*s", static_cast<int>(text.size()), text.data());
#else
    std::fwrite(entry.data(), 1, entry.size(), stdout);
    if (!entry.ends_with('\n')) std::fputc('\n', stdout);
    std::fflush(stdout);
#endif
    // The lock is still held here, so an observer must not call setLogObserver either.
    if (output.observer) output.observer(entry);
}

}  // namespace

void log(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    char* text = nullptr;
    const int length = vasprintf(&text, format, arguments);
    va_end(arguments);
    // After a failure there is no text to write or free.
    if (length < 0) return;
    write(LogPriority::Debug, nullptr, {text, static_cast<size_t>(length)});
    std::free(text);
}

void logTagged(LogPriority priority, const char* tag, std::string_view text) {
    write(priority, tag, text);
}

void setLogObserver(std::function<void(std::string_view)> observer) {
    Output& output = immortal<Output>();
    const std::lock_guard lock(output.mutex);
    output.observer = std::move(observer);
}

}  // namespace vantor2d
