#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Action.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "engine/update/AssetsManager.h"

namespace vantor2d {

class Label;
class ProgressTimer;

namespace ui {
class Button;
}

// The layer of the first scene: installs the package, brings it up to date and starts the scripts. Each step arms the
// next as a delayed action. Its scene owns it, and it owns the nodes that it points to.
class GameUpgrade : public Layer {
public:
    enum DelayedAction : int32_t {
        kNoAction = 0,
        kPrepareFolder = 1,
        kCheckVersion = 2,
        kDownload = 3,
        kStartGame = 4,
        kPreloadMusic = 5,
    };

    // Autoreleased.
    static Scene* createUpgradeScene();

    // The steps: GameUpgrade.cpp

    bool init() override;
    void update(float delta) override;
    void setDelayInfo(int action, bool active, int milliseconds);
    AssetsManager* getUpdateManager();
    static bool verifyFile(const std::string& path, int64_t expectedSize);
    void onAssetsEvent(const AssetsEvent& event);
    void callback_event(Ref* sender, ui::Widget::TouchEventType type);
    void updateVersion();
    static void exit_game();

    // The writable folder: GameUpgradeInstall.cpp

    void copyFileToWritePath();
    static void writePackFiles(const std::vector<std::string>& names);
    static std::string getManifestPath();
    static std::string getCurVersion();

    // What the scene shows: GameUpgradeDisplay.cpp

    static std::string getXmlConfigValue(const std::string& key);
    void setTipsPanelVisible(bool visible);
    void showProgressFileLbl(bool visible);
    void showProgressLbl(bool visible);
    void updateProgressLbl(float percentage, double total, double fileReceived, double received);
    void updateProgressFileLbl();
    void updateTipsInfo();
    void preLoadMusic();

protected:
    ~GameUpgrade() override;

private:
    static constexpr int kPause = 300;

    void arm(DelayedAction action, int milliseconds = 0) { setDelayInfo(action, true, milliseconds); }
    void run(int action);
    void checkVersion();
    void decideOnVersion();
    void showFailure(AssetsEvent::Code code);
    void onOk();
    void clearFlags() { m_bUpdateFailed = m_bBigVersion = m_bResUpdate = false; }
    void showBar(bool visible);
    void startGame();

    void finishInterruptedUpdate();

    void buildScene();
    void buildProgressBar(Vec2 position);
    void buildTipsPanel(Vec2 centre);
    ui::Button* addButton(const char* frame, float offset);
    static void reloadResources();

    bool m_bUpdateFailed = false;
    bool m_bBigVersion = false;
    bool m_bResUpdate = false;

    Node* m_pBarBackground = nullptr;
    Node* m_pBarSprite = nullptr;
    ProgressTimer* m_pProgressTimer = nullptr;
    Label* m_pPercentLabel = nullptr;
    Label* m_pSizeLabel = nullptr;
    Label* m_pDotsLabel = nullptr;
    Node* m_pTipsPanel = nullptr;
    Label* m_pTipsLabel = nullptr;
    Label* m_pFileCountLabel = nullptr;
    Label* m_pSpeedLabel = nullptr;
    ui::Button* m_pCancelButton = nullptr;
    ui::Button* m_pOkButton = nullptr;
    Node* m_pPanelBackground = nullptr;
    Node* m_pPanelInner = nullptr;
    Node* m_pPanelTitle = nullptr;
    Node* m_pLoadingIcon = nullptr;
    Label* m_pStatusLabel = nullptr;

    bool m_bDelayActive = false;
    int32_t m_nDelayTime = 0;
    int32_t m_nElapsedTime = 0;
    int32_t m_nDelayAction = kNoAction;
    RefPtr<Action> m_pRotateAction;

    RefPtr<AssetsManager> manager_;
    RefPtr<EventListener> assetsListener_;
    // The server's version that the flags were set for.
    std::string decidedVersion_;
    // Files have been replaced since the scene loaded its own.
    bool cachesAreStale_ = false;
    // The records of an update cannot say which version is installed.
    bool mustReinstall_ = false;
};

}  // namespace vantor2d
