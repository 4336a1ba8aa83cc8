#pragma once

namespace kestar {

struct FrameSize {
    int width = 0;
    int height = 0;
};

// Where the player draws and takes its input from. Its GL context is current for as long as it lives.
class Screen {
public:
    virtual ~Screen() = default;

    virtual FrameSize getFrameSize() const = 0;
    // Hands the input that has arrived to the library.
    virtual void deliverInput() {}
    virtual bool isInBackground() const { return false; }
    // Ends a frame.
    virtual void present() = 0;
};

}  // namespace kestar
