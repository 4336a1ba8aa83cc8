#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "desktop/OffscreenSurface.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/scene/Director.h"

namespace vantor2d {

// A small screen on which a fuzzer shows what it has read, and a package folder that holds "picture.png".
class Stage {
public:
    static Stage& get() {
        static Stage stage;
        return stage;
    }
    ~Stage() { std::filesystem::remove_all(folder_); }

    void write(const std::string& name, std::string_view bytes) const { std::ofstream(folder_ + "/" + name) << bytes; }

    // Runs a few frames, one of them long.
    void show(Node* node) const {
        if (!node) return;
        scene_->addChild(node);
        for (const float seconds : {0.02f, 0.3f, 0.02f}) Director::getInstance().mainLoop(seconds);
        scene_->removeChild(node);
    }

private:
    static constexpr int kSide = 32;

    Stage() {
        if (!mkdtemp(folder_.data())) std::abort();
        FileUtils::getInstance().setPackageRoot(folder_);
        makeRef<Image>(Bitmap::allocate(kSide, kSide, true))->saveToFile(folder_ + "/picture.png");
        const auto view = makeRef<GLView>("stage");
        Director::getInstance().setOpenGLView(view.get());
        view->setFrameSize(kSide, kSide);
        Director::getInstance().runWithScene(scene_.get());
    }

    std::string folder_ = std::filesystem::temp_directory_path() / "kestar-fuzz-XXXXXX";
    kestar::OffscreenSurface surface_{kSide, kSide};
    RefPtr<Scene> scene_ = makeRef<Scene>();
};

}  // namespace vantor2d
