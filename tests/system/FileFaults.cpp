// Preloaded into the player, to stop it at an exact step of its work on the disk. Each rename and unlink is a step.
// At step KILL_AT the process is killed; from step DISK_FULL_AT on, every rename fails for want of space.

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<int> step;

bool hasReached(const char* variable) {
    const char* value = std::getenv(variable);
    return value && step >= std::atoi(value);
}

void takeStep() {
    ++step;
    if (hasReached("KILL_AT")) std::raise(SIGKILL);
}

}  // namespace

extern "C" [[gnu::visibility("default")]] int rename(const char* from, const char* to) noexcept {
    takeStep();
    if (!hasReached("DISK_FULL_AT")) return renameat(AT_FDCWD, from, AT_FDCWD, to);
    errno = ENOSPC;
    return -1;
}

extern "C" [[gnu::visibility("default")]] int unlink(const char* path) noexcept {
    takeStep();
    return unlinkat(AT_FDCWD, path, 0);
}
