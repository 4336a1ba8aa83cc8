#pragma once

namespace vantor2d {

// The program's side of the engine: the host calls these hooks on the frame thread. Making one registers it.
class Application {
public:
    Application() { instance_ = this; }
    virtual ~Application() {
        if (instance_ == this) instance_ = nullptr;
    }
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Null until one is made.
    static Application* getInstance() { return instance_; }

    // False gives up the launch.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // Called before the GL context is made.
    virtual void initGLContextAttrs() {}

private:
    static inline Application* instance_ = nullptr;
};

}  // namespace vantor2d
