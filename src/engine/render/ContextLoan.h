#pragma once

#include <functional>

namespace vantor2d {

// Takes the OpenGL context from the calling thread and gives it back at its end. Meanwhile that thread only waits, and
// another may draw and make textures. Without a current EGL context there is nothing to lend.
class ContextLoan {
public:
    ContextLoan();
    ContextLoan(const ContextLoan&) = delete;
    ContextLoan& operator=(const ContextLoan&) = delete;
    ~ContextLoan();

    // For the borrowing thread: runs the task with the context.
    void runWithContext(const std::function<void()>& task) const;

private:
    void take() const;
    void letGo() const;

    void* display_;
    void* drawSurface_;
    void* readSurface_;
    void* context_;
};

}  // namespace vantor2d
