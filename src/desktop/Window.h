#pragma once

#include <SDL.h>

#include <memory>

#include "app/Runtime.h"
#include "desktop/Screen.h"

namespace kestar {

// The player's resizable window. The mouse is a finger, minimising goes to the background, closing ends the director.
class Window final : public Screen {
public:
    // Throws std::runtime_error when there is no display or no fitting context.
    explicit Window(FrameSize size);

    FrameSize getFrameSize() const override;
    void deliverInput() override;
    bool isInBackground() const override { return minimized_; }
    void present() override;

    static void showKeyboard(bool shown, const vantor2d::KeyboardOptions& options = {});

private:
    struct Video {
        Video();
        ~Video();
    };

    void handle(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void setMinimized(bool minimized);
    void touch(TouchPhase phase, int x, int y);

    Video video_;
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window_{nullptr, SDL_DestroyWindow};
    std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)> context_{nullptr, SDL_GL_DeleteContext};
    TouchPoint finger_;
    bool fingerDown_ = false;
    bool minimized_ = false;
};

}  // namespace kestar
