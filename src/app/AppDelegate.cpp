#include "app/AppDelegate.h"

#include "BuildSettings.h"
#include "app/GameUpgrade.h"
#include "engine/base/Log.h"
#include "engine/base/Shutdown.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/TextureArchive.h"
#include "engine/scene/Director.h"

namespace vantor2dpython {
namespace {

using namespace vantor2d;

constexpr Size kDesignSize = {1136, 640};
constexpr Size kSmallestStretchedFrame = {1900, 1000};
constexpr const char* kResourceFolders[] = {"bin", "font", "audio", "ui", "audio", "images"};

GLView& provideView(Director& director) {
    if (!director.getOpenGLView()) {
        const auto view = makeRef<GLView>("kestar");
        director.setOpenGLView(view.get());
        view->setFrameSize(kDesignSize.width, kDesignSize.height);
        view->setFrameZoomFactor(1);
    }
    return *director.getOpenGLView();
}

void setSearchPaths(FileUtils& files) {
    const std::string writable = files.getWritablePath();
    // An update stores "ui/public/public.plist" under that same name, and has to win over the package's root.
    files.addSearchPath(writable, true);
    for (const char* folder : kResourceFolders) files.addSearchPath(folder);
    for (const char* folder : kResourceFolders) files.addSearchPath(writable + folder, true);
}

void setDesignResolution(GLView& view) {
    const Size frame = view.getFrameSize();
    const bool stretches =
        frame.width >= kSmallestStretchedFrame.width && frame.height >= kSmallestStretchedFrame.height;
    view.setDesignResolutionSize(kDesignSize.width, kDesignSize.height,
                                 stretches ? ResolutionPolicy::ExactFit : ResolutionPolicy::ShowAll);
}

}  // namespace

bool AppDelegate::applicationDidFinishLaunching() {
    Director& director = Director::getInstance();
    GLView& view = provideView(director);
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0f / 60);
    setSearchPaths(FileUtils::getInstance());
    const auto& key = kestar::settings::kTextureKey;
    ZipUtils::setPvrEncryptionKey(key[0], key[1], key[2], key[3]);
    setDesignResolution(view);
    director.runWithScene(GameUpgrade::createUpgradeScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    Director& director = Director::getInstance();
    director.stopAnimation();
    if (const RefPtr scene = director.getRunningScene()) scene->enterBackground();
}

void AppDelegate::applicationWillEnterForeground() {
    Director& director = Director::getInstance();
    director.startAnimation();
    if (const RefPtr scene = director.getRunningScene()) scene->enterForeground();
}

void AppDelegate::initGLContextAttrs() {
    GLView::setGLContextAttrs({.redBits = 8,
                               .greenBits = 8,
                               .blueBits = 8,
                               .alphaBits = 8,
                               .depthBits = 24,
                               .stencilBits = 8,
                               .multisamplingCount = 0});
}

void nativeStartHook() {
    if (Application::getInstance()) return;
    logTagged(LogPriority::Debug, "main", __func__);
    immortal<AppDelegate>();
}

}  // namespace vantor2dpython
