#include "desktop/DesktopViews.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>

#include "desktop/PlainWebView.h"

namespace kestar {
namespace {

using vantor2d::NativeVideo;
using OpenVideo = NativeVideo* (*)(const char* location, bool sound);

// FFmpeg takes tens of megabytes just to load, so it sits in a module of its own until a video plays.
OpenVideo loadVideoModule() {
    const auto path = std::filesystem::read_symlink("/proc/self/exe").replace_filename("libkestar_video.so");
    void* module = dlopen(path.c_str(), RTLD_NOW);
    if (!module) std::fprintf(stderr, "kestar: %s\n", dlerror());
    return reinterpret_cast<OpenVideo>(module ? dlsym(module, "kestarOpenVideo") : nullptr);
}

}  // namespace

void installDesktopViews(bool sound) {
    vantor2d::getNativeViews() = {
        .makeWebView = [](auto& client) { return std::make_unique<PlainWebView>(client); },
        .openVideo =
            [sound](const std::string& location) {
                static const OpenVideo open = loadVideoModule();
                return std::unique_ptr<NativeVideo>(open ? open(location.c_str(), sound) : nullptr);
            }};
}

}  // namespace kestar
