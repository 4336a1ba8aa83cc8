/*
 * Starts a child process that serves HTTP to a test, and lets a test wait for background work. One
 * end of a socket pair becomes the child's standard input and output. The child reports its base
 * URL there as one line, which the constructor waits for, and the destructor closes the other end
 * and waits for the child to exit.
 */
#pragma once

#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "TestSettings.h"
#include "engine/base/Worker.h"

namespace kestar::test {

// Runs http_peer.py, which lists the options and the routes, for as long as it lives.
class HttpPeer {
public:
    explicit HttpPeer(std::vector<std::string> options = {}) {
        options.insert(options.begin(), {"python3", KESTAR_TEST_SUPPORT_FOLDER "/http_peer.py"});
        // These pointers lead into the strings of options, which must not be moved or changed
        // until the spawn is done.
        std::vector<char*> arguments;
        for (std::string& option : options) arguments.push_back(option.data());
        arguments.push_back(nullptr);

        int ends[2];
        // Close-on-exec keeps both ends out of the child, except for the copies on its standard
        // streams, as dup2 clears the flag.
        socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        for (const int stream : {STDIN_FILENO, STDOUT_FILENO})
            posix_spawn_file_actions_adddup2(&actions, ends[1], stream);
        posix_spawnp(&process_, arguments[0], &actions, nullptr, arguments.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // Were this end still open here, the read below would block for good if the child died
        // without writing its line.
        close(ends[1]);
        channel_ = ends[0];
        for (char letter = 0; read(channel_, &letter, 1) == 1 && letter != '\n';) url_ += letter;
        if (url_.empty()) throw std::runtime_error("The HTTP peer did not start");
    }
    HttpPeer(const HttpPeer&) = delete;
    HttpPeer& operator=(const HttpPeer&) = delete;
    ~HttpPeer() {
        // The close comes first, so that the child meets the end of its input before the wait
        // blocks on its exit.
        close(channel_);
        waitpid(process_, nullptr, 0);
    }

    std::string url(const std::string& path) const { return url_ + path; }

private:
    pid_t process_ = 0;
    int channel_ = -1;
    std::string url_;
};

// Plays the frame thread for background work. False when the condition has not come true within a minute.
inline bool runPostedTasksUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        vantor2d::runPostedTasks();
    }
    return true;
}

}  // namespace kestar::test
