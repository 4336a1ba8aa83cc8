#include <algorithm>
#include <cstdio>

#include "app/GameUpgrade.h"
#include "engine/actions/Composites.h"
#include "engine/actions/Tweens.h"
#include "engine/audio/AudioEngine.h"
#include "engine/drawing/ProgressTimer.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "engine/scene/Director.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/sprites/TextureCache.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace vantor2d {
namespace {

constexpr const char* kFont = "fonts/Font.ttf";
constexpr const char* kSheets[] = {"ui/public/layer", "ui/public/public", "ui/login/login_2"};
constexpr const char* kMusic[] = {"audio/new_music/City_mainmusic.mp3", "audio/new_music/Field_mainmusic.mp3",
                                  "audio/new_music/Battle_music.mp3"};
constexpr Color4B kBarOutline = {210, 60, 20, 255};
constexpr int kFront = 5;
constexpr float kButtonOffset = 90;

void loadSheets() {
    for (const std::string sheet : kSheets) {
        SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet + ".plist", sheet + ".pvr.ccz");
    }
}

void loadMusic() {
    const FileUtils& files = FileUtils::getInstance();
    for (const char* name : kMusic) {
        const std::string updated = files.getWritablePath() + name;
        AudioEngine::getInstance().preload(files.isFileExist(updated) ? updated : name);
    }
}

// A picture that an update has broken must not keep the next update from mending it.
RefPtr<Sprite> orBlank(RefPtr<Sprite> sprite) {
    return sprite ? std::move(sprite) : makeRef<Sprite>();
}

template <class T>
T* place(Node& parent, const RefPtr<T>& node, Vec2 position, int zOrder = kFront) {
    node->setPosition(position);
    parent.addChild(node, zOrder);
    return node.get();
}

Label* addLabel(Node& parent, const std::string& text, float size, Vec2 position) {
    return place(parent, Label::create(text, kFont, size), position);
}

Node* addFrame(Node& parent, const char* frame, Size size, Vec2 position) {
    const auto image = makeRef<ui::ImageView>();
    image->loadTexture(frame, ui::TextureResType::Plist);
    image->setScale9Enabled(true);
    image->setContentSize(size);
    return place(parent, image, position);
}

Vec2 centreOf(Size size) {
    return {size.width * 0.5f, size.height * 0.5f};
}

std::string formatWhole(double number, const char* unit) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f%s", number, unit);
    return text;
}

std::string formatSize(double bytes) {
    const double kilobytes = bytes / 1024;
    return kilobytes < 1024 ? formatWhole(kilobytes, "KB") : formatWhole(kilobytes / 1024, "M");
}

}  // namespace

void GameUpgrade::buildScene() {
    loadSheets();
    const Size visible = Director::getInstance().getVisibleSize();
    const Vec2 centre = centreOf(visible);
    place(*this, orBlank(Sprite::createWithSpriteFrameName("ui/login/img_bg.png")), centre, 0)->setScale(10.0f / 9);

    m_pLoadingIcon = place(*this, orBlank(Sprite::create("ui/loading/ImgLoad.png")), centre - Vec2{0, 60}, 0);
    m_pRotateAction = makeRef<RepeatForever>(makeRef<RotateBy>(0.5f, Vec2{30, 30}));
    m_pLoadingIcon->runAction(m_pRotateAction);
    m_pStatusLabel = addLabel(*this, getXmlConfigValue("loadMuisc"), 22, m_pLoadingIcon->getPosition() - Vec2{0, 70});
    m_pStatusLabel->enableOutline({129, 72, 194, 255}, 1);

    buildProgressBar(centre - Vec2{0, 200});
    addLabel(*this, getCurVersion(), 20, {visible.width - 50, 50})->setColor({0, 0, 0});
    buildTipsPanel(centre);
}

void GameUpgrade::buildProgressBar(Vec2 position) {
    m_pBarBackground = place(*this, orBlank(Sprite::create("ui/loading/ImgBgLoading.png")), position, 1);
    m_pProgressTimer =
        place(*this, ProgressTimer::create(orBlank(Sprite::create("ui/loading/ImgLoadingBar.png"))), position, 2);
    m_pBarSprite = m_pProgressTimer->getSprite();
    m_pProgressTimer->setType(ProgressTimer::Type::Bar);
    m_pProgressTimer->setBarChangeRate({1, 0});
    m_pProgressTimer->setMidpoint({0, 1});

    const Size bar = m_pProgressTimer->getContentSize();
    const Vec2 centre = centreOf(bar);
    m_pPercentLabel = addLabel(*m_pProgressTimer, "0%", 20, centre - Vec2{50, 0});
    m_pSizeLabel = addLabel(*m_pProgressTimer, "", 20, centre + Vec2{25, 0});
    const Size status = m_pSizeLabel->getContentSize();
    m_pDotsLabel = addLabel(*m_pSizeLabel, ". . .", 30, {status.width + 15, status.height * 0.5f});
    m_pDotsLabel->setAnchorPoint({0, 0.5f});
    m_pFileCountLabel = addLabel(*m_pProgressTimer, "", 20, {bar.width - 70, centre.y});
    m_pSpeedLabel = addLabel(*m_pProgressTimer, "", 20, {centre.x, -15});

    for (Label* label : {m_pPercentLabel, m_pSizeLabel, m_pDotsLabel}) label->enableOutline(kBarOutline, 1);
    for (Label* label : {m_pPercentLabel, m_pSizeLabel, m_pFileCountLabel, m_pSpeedLabel}) label->setVisible(false);
    showProgressFileLbl(false);
}

void GameUpgrade::buildTipsPanel(Vec2 centre) {
    const auto panel = makeRef<ui::Layout>();
    panel->setBackGroundColorType(ui::Layout::BackGroundColorType::Solid);
    panel->setBackGroundColor({0, 0, 0});
    panel->setBackGroundColorOpacity(150);
    panel->setContentSize(Director::getInstance().getWinSize());
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setVisible(false);
    m_pTipsPanel = place(*this, panel, centre);

    constexpr Size kPanel = {505, 340};
    constexpr Size kInner = {450, 175};
    m_pPanelBackground = addFrame(*panel, "ui/layer/layer_bg_1.png", kPanel, centre);
    m_pOkButton = addButton("ui/public/Btn_5.png", kButtonOffset);
    m_pCancelButton = addButton("ui/public/Btn_6.png", -kButtonOffset);
    m_pPanelInner = addFrame(*m_pPanelBackground, "ui/layer/layer_bg_3.png", kInner, centreOf(kPanel) + Vec2{0, 35});
    m_pPanelTitle =
        addFrame(*m_pPanelBackground, "ui/layer/title_img2.png", {550, 35}, {kPanel.width * 0.5f, kPanel.height});
    m_pTipsLabel = addLabel(*m_pPanelInner, "", 20, centreOf(kInner));
    m_pTipsLabel->setColor({65, 40, 20});
}

ui::Button* GameUpgrade::addButton(const char* frame, float offset) {
    const auto button = makeRef<ui::Button>();
    button->loadTextures(frame, frame, frame, ui::TextureResType::Plist);
    button->setTitleFontName(kFont);
    button->setTitleText("");
    button->setTitleFontSize(22);
    button->getTitleLabel()->enableOutline({175, 105, 45, 255}, 2);
    button->setTouchEnabled(true);
    button->addTouchEventListener(std::bind_front(&GameUpgrade::callback_event, this));
    return place(*m_pPanelBackground, button, {m_pPanelBackground->getContentSize().width * 0.5f + offset, 65});
}

std::string GameUpgrade::getXmlConfigValue(const std::string& key) {
    try {
        return parsePropertyList(FileUtils::getInstance().getDataFromFile("config/config.xml"))[key].asString();
    } catch (const std::runtime_error&) {
        return {};
    }
}

void GameUpgrade::setTipsPanelVisible(bool visible) {
    m_pTipsPanel->setVisible(visible);
    if (visible) updateTipsInfo();
}

void GameUpgrade::showProgressFileLbl(bool visible) {
    m_pProgressTimer->setVisible(visible);
    m_pBarBackground->setVisible(visible);
}

void GameUpgrade::showProgressLbl(bool visible) {
    if (m_pFileCountLabel->isVisible() == visible || m_pPercentLabel->isVisible() == visible) return;
    m_pPercentLabel->setVisible(visible);
    m_pSizeLabel->setString(getXmlConfigValue("loadInfo"));
    m_pSizeLabel->setVisible(visible);
    const Size status = m_pSizeLabel->getContentSize();
    m_pDotsLabel->setPosition({status.width + 10, status.height * 0.5f + 7});
}

void GameUpgrade::updateProgressLbl(float percentage, double total, double fileReceived, double received) {
    if (!m_pPercentLabel->isVisible()) return;
    m_pProgressTimer->setPercentage(percentage);
    m_pPercentLabel->setString(formatWhole(percentage, "%"));
    if (percentage >= 100) m_pSizeLabel->setString(getXmlConfigValue("unZipResource"));
    if (total > 0) {
        m_pSpeedLabel->setString(formatSize(received) + "/" + formatSize(total) + " (" +
                                 formatSize(fileReceived == 0 ? 1024 : fileReceived) + "/s)");
    }
}

void GameUpgrade::updateProgressFileLbl() {
    if (!m_pFileCountLabel->isVisible()) return;
    const size_t total = getUpdateManager()->getTotalToDownload();
    const size_t afterCurrent = std::max<size_t>(getUpdateManager()->getTotalWaitToDownload(), 1) - 1;
    m_pFileCountLabel->setString(std::to_string(total - afterCurrent) + "/" + std::to_string(total));
}

void GameUpgrade::updateTipsInfo() {
    const char* question = m_bBigVersion ? "packInfo" : "resInfo";
    m_pTipsLabel->setString(getXmlConfigValue(m_bUpdateFailed ? "updateFailInfo" : question));
    m_pOkButton->setTitleText(getXmlConfigValue("Ok"));
    m_pCancelButton->setTitleText(getXmlConfigValue("Cancel"));
    m_pCancelButton->setVisible(!m_bBigVersion);
    m_pOkButton->setPositionX(m_pPanelBackground->getContentSize().width * 0.5f + (m_bBigVersion ? 0 : kButtonOffset));
}

void GameUpgrade::preLoadMusic() {
    m_pStatusLabel->setString(getXmlConfigValue("loadMuisc"));
    loadMusic();
    arm(kCheckVersion, kPause);
}

// The scripts find in the caches what they would after any other start, but made from the files as they are now.
void GameUpgrade::reloadResources() {
    SpriteFrameCache::getInstance().removeSpriteFrames();
    TextureCache::getInstance().removeAllTextures();
    AudioEngine::getInstance().uncacheAll();
    loadSheets();
    loadMusic();
}

}  // namespace vantor2d
