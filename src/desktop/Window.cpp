/*
 * Opens an SDL window with an OpenGL ES 2 context and turns SDL's events into calls to the
 * library. deliverInput empties the event queue through handle, which sorts out window events,
 * touches, keys and text. fingerDown_ and minimized_ keep those calls paired: a touch that began
 * is ended or cancelled once, and background and foreground alternate. Video starts SDL and so
 * must be built before the window, and it quits SDL after the context and the window are gone.
 */
#include "desktop/Window.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include "desktop/Keys.h"

namespace kestar {
namespace {

// It quotes SDL's last error, so it has to follow the failed call before another SDL call can
// replace the text.
void require(bool succeeded) {
    if (!succeeded) {
        throw std::runtime_error(std::string("cannot open a window (") + SDL_GetError() + "); try --headless");
    }
}

// SDL applies these when the window and its context are created, so they must be set before both.
void requestContext(const vantor2d::GLContextAttrs& attributes) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attributes.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attributes.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attributes.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attributes.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attributes.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attributes.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, attributes.multisamplingCount);
}

void handleKey(const SDL_KeyboardEvent& event) {
    const bool pressed = event.state == SDL_PRESSED;
    const SDL_Keycode symbol = event.keysym.sym;
    // SDL reports no text for the two editing keys.
    if (pressed && symbol == SDLK_BACKSPACE) deleteBackward();
    if (pressed && (symbol == SDLK_RETURN || symbol == SDLK_KP_ENTER)) insertText("\n");
    // A held key repeats its edits above, but key gets only the first press and the release.
    if (const auto code = translateKey(symbol); code && !event.repeat) key(*code, pressed);
}

}  // namespace

Window::Video::Video() {
    // SIGINT and SIGTERM are then not turned into SDL_QUIT events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // As on a device, and the only kind of context that the library can lend to another thread.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    require(SDL_Init(SDL_INIT_VIDEO) == 0);
    // Without a display SDL falls back on a driver that shows nothing, unless the user has asked for just that.
    if (SDL_GetCurrentVideoDriver() == std::string_view("offscreen") && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        // The destructor does not run when the constructor throws, so SDL is shut down here. The
        // message is set afterwards, so that the shutdown cannot replace it.
        SDL_Quit();
        SDL_SetError("there is no display");
        require(false);
    }
}

Window::Video::~Video() {
    SDL_Quit();
}

Window::Window(FrameSize size) {
    requestContext(contextAttributes());
    window_.reset(SDL_CreateWindow("kestar", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    require(window_ != nullptr);
    // context_ is declared after window_, so it is deleted while its window still exists.
    context_.reset(SDL_GL_CreateContext(window_.get()));
    require(context_ != nullptr);
    // The player keeps its own pace.
    SDL_GL_SetSwapInterval(0);
    // On desktops SDL turns text input on by itself when video starts.
    showKeyboard(false);
}

FrameSize Window::getFrameSize() const {
    FrameSize size;
    SDL_GL_GetDrawableSize(window_.get(), &size.width, &size.height);
    return size;
}

void Window::deliverInput() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
}

void Window::present() {
    SDL_GL_SwapWindow(window_.get());
}

void Window::showKeyboard(bool shown, const vantor2d::KeyboardOptions& /*options*/) {
    shown ? SDL_StartTextInput() : SDL_StopTextInput();
}

void Window::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            // A minimised window is first brought back to the foreground, so that enterForeground
            // comes before end.
            setMinimized(false);
            end();
            break;
        case SDL_WINDOWEVENT: handleWindowEvent(event.window); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Comparing with fingerDown_ also drops the release that follows a touch cancelled by
            // minimising.
            if (const bool down = event.button.state == SDL_PRESSED;
                event.button.button == SDL_BUTTON_LEFT && down != fingerDown_) {
                fingerDown_ = down;
                touch(down ? TouchPhase::Began : TouchPhase::Ended, event.button.x, event.button.y);
            }
            break;
        case SDL_MOUSEMOTION:
            if (fingerDown_) touch(TouchPhase::Moved, event.motion.x, event.motion.y);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: handleKey(event.key); break;
        case SDL_TEXTINPUT: insertText(event.text.text); break;
        default: break;
    }
}

void Window::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            const FrameSize size = getFrameSize();
            resize(size.width, size.height);
            break;
        }
        case SDL_WINDOWEVENT_MINIMIZED: setMinimized(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: setMinimized(false); break;
        default: break;
    }
}

void Window::setMinimized(bool minimized) {
    // SDL also reports a restore when a maximised window shrinks back, and enterForeground must
    // not be called for that.
    if (minimized == minimized_) return;
    minimized_ = minimized;
    if (fingerDown_) {
        fingerDown_ = false;
        touches(TouchPhase::Cancelled, {&finger_, 1});
    }
    minimized ? enterBackground() : enterForeground();
}

// On a dense display the frame has more pixels than the window has points.
void Window::touch(TouchPhase phase, int x, int y) {
    FrameSize points;
    SDL_GetWindowSize(window_.get(), &points.width, &points.height);
    const FrameSize pixels = getFrameSize();
    // With 800 points shown on 1600 pixels, an x of 100 becomes 100 * 1600 / 800 = 200.
    finger_.x = static_cast<float>(x * pixels.width) / static_cast<float>(points.width);
    finger_.y = static_cast<float>(y * pixels.height) / static_cast<float>(points.height);
    touches(phase, {&finger_, 1});
}

}  // namespace kestar
