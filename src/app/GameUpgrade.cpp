#include "app/GameUpgrade.h"

#include <filesystem>

#include "app/Version.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "host/CPythonImport.h"

namespace vantor2d {

Scene* GameUpgrade::createUpgradeScene() {
    RefPtr<Scene> scene = makeInitialized<Scene>();
    if (const auto layer = makeInitialized<GameUpgrade>()) scene->addChild(layer);
    return std::move(scene).autorelease();
}

GameUpgrade::~GameUpgrade() {
    if (!manager_) return;
    getEventDispatcher()->removeEventListener(assetsListener_.get());
    manager_->setVerifyCallback({});
}

bool GameUpgrade::init() {
    if (!Layer::init()) return false;
    scheduleUpdate();
    finishInterruptedUpdate();
    buildScene();
    arm(kPrepareFolder, kPause);
    return true;
}

void GameUpgrade::setDelayInfo(int action, bool active, int milliseconds) {
    m_nDelayAction = action;
    m_nDelayTime = milliseconds;
    m_bDelayActive = active;
    m_nElapsedTime = 0;
}

void GameUpgrade::update(float delta) {
    Layer::update(delta);
    if (!m_bDelayActive) return;
    m_nElapsedTime = saturate<int32_t>(delta * 1000 + static_cast<float>(m_nElapsedTime));
    if (m_nElapsedTime < m_nDelayTime) return;
    const int action = m_nDelayAction;
    setDelayInfo(kNoAction, false, 0);
    run(action);
}

void GameUpgrade::run(int action) {
    switch (action) {
        case kPrepareFolder: return copyFileToWritePath();
        case kCheckVersion: return checkVersion();
        case kDownload: return getUpdateManager()->update();
        case kStartGame: return startGame();
        case kPreloadMusic: return preLoadMusic();
        default: return;
    }
}

void GameUpgrade::checkVersion() {
    m_pStatusLabel->setString(getXmlConfigValue("checkVersion"));
    getUpdateManager()->checkUpdate();
}

void GameUpgrade::startGame() {
    // The scripts can take this scene apart, and keep a button longer than the nodes that it would work on.
    for (ui::Button* button : {m_pOkButton, m_pCancelButton}) button->addTouchEventListener({});
    if (cachesAreStale_) reloadResources();
    vantor2dpython::Singleton<vantor2dpython::CPythonImport>::instance().load("game");
}

AssetsManager* GameUpgrade::getUpdateManager() {
    if (!manager_) {
        manager_ = makeRef<AssetsManager>(getManifestPath(), FileUtils::getInstance().getWritablePath());
        manager_->setVerifyCallback(verifyFile);
        assetsListener_ = manager_->createListener([this](const AssetsEvent& event) { onAssetsEvent(event); });
        getEventDispatcher()->addEventListenerWithFixedPriority(assetsListener_.get(), 1);
    }
    return manager_.get();
}

bool GameUpgrade::verifyFile(const std::string& path, int64_t expectedSize) {
    std::error_code error;
    const auto size = std::filesystem::file_size(FileUtils::getInstance().fullPathForFilename(path), error);
    return std::cmp_equal(error ? 0 : size, expectedSize);
}

void GameUpgrade::onAssetsEvent(const AssetsEvent& event) {
    using Code = AssetsEvent::Code;
    using State = AssetsManager::State;
    const State state = getUpdateManager()->getState();
    const auto showProgress = [&] {
        updateProgressLbl(event.percentByFile, event.totalBytes, event.fileBytesReceived, event.bytesReceived);
    };
    const auto retryIn = [&](State failedState, const char* message) {
        if (state != failedState) return false;
        log("%s", message);
        arm(kDownload);
        return true;
    };

    switch (event.code) {
        case Code::NoLocalManifest: showFailure(event.code); break;
        case Code::ManifestDownloadFailed:
            if (!retryIn(State::Unchecked, "download remote manifest fail!!!")) showFailure(event.code);
            break;
        case Code::ManifestParseFailed: retryIn(State::Unchecked, "resolve manifest fail!!!"); break;
        case Code::NewVersionFound:
            if (state != State::NeedUpdate) break;
            log("found new version!!!");
            decideOnVersion();
            break;
        case Code::AlreadyUpToDate:
            log("update to the latest version!!!");
            clearFlags();
            showBar(false);
            arm(kStartGame, kPause);
            break;
        case Code::Progress:
            if (state != State::Updating) break;
            if (event.assetId.empty()) {
                if (event.percent > 0) break;
                updateProgressFileLbl();
                showBar(true);
            }
            showProgress();
            break;
        case Code::AssetUpdated:
            log("one resource update!!!");
            updateProgressFileLbl();
            showProgress();
            break;
        case Code::AssetFailed: log("update error:%s!!!", event.assetId.c_str()); break;
        case Code::UpdateFinished:
            log("update complate!!!");
            clearFlags();
            showProgress();
            showProgressLbl(true);
            arm(kStartGame, kPause);
            break;
        case Code::UpdateFailed: retryIn(State::FailToUpdate, "update fail!!!"); break;
        case Code::DecompressFailed: retryIn(State::FailToUpdate, "decompress error!!!"); break;
    }
    // A failed update may be half installed, and a later attempt then completes it without a word.
    cachesAreStale_ = cachesAreStale_ || event.code == Code::UpdateFinished || event.code == Code::UpdateFailed;
}

void GameUpgrade::decideOnVersion() {
    const Manifest& local = getUpdateManager()->getLocalManifest();
    const Manifest& remote = getUpdateManager()->getRemoteManifest();
    // A decision stands, unless the server has published yet another version while the download kept failing.
    if ((m_bBigVersion || m_bResUpdate) && remote.version == decidedVersion_) return;
    if (!local.isVersionLoaded() || !remote.isVersionLoaded()) return;

    decidedVersion_ = remote.version;
    const VersionVerdict verdict = judgeVersion(local.version, remote.version);
    m_bBigVersion = verdict == VersionVerdict::NeedsNewPackage;
    m_bResUpdate = verdict == VersionVerdict::DownloadResources;
    if (m_bBigVersion) {
        setTipsPanelVisible(true);
    } else if (m_bResUpdate) {
        updateVersion();
    } else {
        arm(kStartGame, kPause);
    }
}

void GameUpgrade::updateVersion() {
    m_pLoadingIcon->setVisible(false);
    m_pStatusLabel->setVisible(false);
    setTipsPanelVisible(false);
    showBar(true);
    arm(kDownload);
}

void GameUpgrade::showFailure(AssetsEvent::Code code) {
    log("error_code=%d:update fail,exit game!", static_cast<int>(code));
    m_bUpdateFailed = true;
    setTipsPanelVisible(true);
}

void GameUpgrade::showBar(bool visible) {
    showProgressFileLbl(visible);
    showProgressLbl(visible);
}

void GameUpgrade::callback_event(Ref* sender, ui::Widget::TouchEventType type) {
    if (!sender || type != ui::Widget::TouchEventType::Ended) return;
    if (sender == m_pCancelButton) exit_game();
    if (sender == m_pOkButton) onOk();
}

void GameUpgrade::onOk() {
    setTipsPanelVisible(false);
    if (m_bUpdateFailed) {
        clearFlags();
        showBar(false);
        arm(kCheckVersion);
    } else if (m_bBigVersion) {
        if (!m_bResUpdate) exit_game();
    } else if (m_bResUpdate) {
        showBar(true);
        arm(kDownload);
    }
}

void GameUpgrade::exit_game() {
    Director::getInstance().end();
}

}  // namespace vantor2d
