#include "widgets/UICursorTextField.h"

#include "engine/actions/Composites.h"
#include "engine/actions/Tweens.h"
#include "widgets/TextRows.h"

namespace vantor2dpython {

using namespace vantor2d;

namespace {

constexpr float kBlinkSeconds = 0.5f;

}  // namespace

RefPtr<UICursorTextField> UICursorTextField::create(Node* parent, bool oneLine, Size size, Vec2 position,
                                                    const std::string& placeholder, int fontSize, int maxLength,
                                                    Color3B color, bool password, const std::string& passwordStyle,
                                                    TextHAlignment hAlign, TextVAlignment vAlign) {
    auto widget = makeInitialized<UICursorTextField>();
    if (widget) {
        widget->init_obj(parent, oneLine, size, position, placeholder, fontSize, maxLength, color, password,
                         passwordStyle, hAlign, vAlign);
    }
    return widget;
}

// The tree is asked first, so that a refused change leaves the widget as it was.
void UICursorTextField::init_obj(Node* parent, bool oneLine, Size size, Vec2 position, const std::string& placeholder,
                                 int fontSize, int maxLength, Color3B color, bool password,
                                 const std::string& passwordStyle, TextHAlignment hAlign, TextVAlignment vAlign) {
    if (parent) parent->checkCanChangeBelow({this});
    initNodes();
    scheduleUpdate();
    ignoreContentAdaptWithSize(false);
    setTouchEnabled(true);
    setTouchSize(size);
    setOneLine(oneLine);
    setTextFieldAnchorPoint({0, 1});
    setTextFieldPositon(position);
    setPlaceHolder(placeholder);
    setFontSize(fontSize);
    if (maxLength >= 1) {
        setMaxLengthEnable(true);
        setMaxLength(maxLength);
    }
    setColor(color);
    setPasswordEnable(password);
    if (password) setPasswordStyleText(passwordStyle);
    setTextHorizontalAlignment(hAlign);
    setTextVerticalAlignment(vAlign);
    if (parent) parent->addChild(this);
}

void UICursorTextField::initMember(const char* file, float height, ui::TextureResType sourceType) {
    const auto cursor = makeRef<ui::ImageView>();
    cursor->loadTexture(file, sourceType);
    cursor->setAnchorPoint({0, 1});
    if (const float ownHeight = cursor->getContentSize().height; ownHeight > 0) cursor->setScaleY(height / ownHeight);
    cursor->setOpacity(0);
    addChild(cursor);
    // An earlier cursor stays a child, and nothing would ever stop or hide it again.
    showCursor(false);
    m_pCursor = cursor.get();
    // One line leaves room for the cursor after it.
    forward(&Field::showText);
    m_pCursorAction = makeRef<RepeatForever>(makeRef<Blink>(kBlinkSeconds, 1));
}

void UICursorTextField::initNodes() {
    const RefPtr<Field> field = Field::create("input words here", "Thonburi", 20);
    checkCanChangeBelow({field.get()});
    didNotSelectSelf();
    removeChild(m_pTextField.get());
    field->setWidget(this);
    addChild(field);
    m_pTextField = field.get();
}

void UICursorTextField::setTextFieldAnchorPoint(const Vec2& anchor) {
    setAnchorPoint(anchor);
    forward(&Field::setAnchorPoint, anchor);
}

void UICursorTextField::setTextFieldPositon(const Vec2& position) {
    setPosition(position);
    const Vec2 anchor = forward(&Field::getAnchorPoint);
    forward(&Field::setPosition, Vec2{anchor.x * getContentSize().width, anchor.y * getContentSize().height});
}

// Each flag is lowered first, so that a callback can raise it again.
void UICursorTextField::update(float) {
    if (getDetachWithIME()) {
        setDetachWithIME(false);
        detachWithIMEEvent();
    }
    if (getAttachWithIME()) {
        setAttachWithIME(false);
        attachWithIMEEvent();
    }
    if (getInsertText()) {
        setInsertText(false);
        insertTextEvent();
    }
    if (getDeleteBackward()) {
        setDeleteBackward(false);
        deleteBackwardEvent();
    }
}

bool UICursorTextField::onTouchBegan(Touch* touch) {
    const bool hit = Layout::onTouchBegan(touch);
    // A touch listener may have taken the widget out of the scene.
    const bool selected = hit && isRunning();
    if (selected) {
        forward(&Field::openIME);
        resetCursorPosition();
    } else {
        didNotSelectSelf();
    }
    showCursor(selected);
    return hit;
}

// Leaving a scene stops the update, which a widget that comes back needs again.
void UICursorTextField::onEnter() {
    if (m_pTextField) scheduleUpdate();
    Layout::onEnter();
}

// The text field never counts as running, so it does not hear that it leaves.
void UICursorTextField::onExit() {
    didNotSelectSelf();
    showCursor(false);
    Layout::onExit();
}

void UICursorTextField::setText(const char* text) {
    if (text) forward(&Field::setText, std::string_view(text));
}

void UICursorTextField::setTouchSize(Size size) {
    m_touchSize = size;
    setContentSize(size);
    forward(&Field::setDimensions, size);
    forward(&Field::refit);
}

void UICursorTextField::setOneLine(bool oneLine) {
    m_bOneLine = oneLine;
    forward(&Field::setWrapEnabled, !oneLine);
    forward(&Field::refit);
}

// The cursor and the row limit take a row to be as high as the font is large.
void UICursorTextField::setFontSize(int size) {
    forward(&Field::setFontSize, static_cast<float>(size));
    forward(&Field::setLineHeight, static_cast<float>(size));
    forward(&Field::refit);
}

void UICursorTextField::setTextVerticalAlignment(TextVAlignment v) {
    const float height = getContentSize().height;
    const float fontSize = forward(&Field::getFontSize);
    const float cursorHeight = m_pCursor ? getCursor()->getContentSize().height : 0;
    float firstRowTop = fontSize;
    if (v == TextVAlignment::Top) firstRowTop = height;
    if (v == TextVAlignment::Center)
        firstRowTop = height - (m_touchSize.height - cursorHeight) * 0.5f + fontSize * 0.5f;
    forward(&Field::setCursorAlignInc, firstRowTop);
    forward(&Field::setVerticalAlignment, v);
}

void UICursorTextField::resetCursorPosition() {
    if (m_pCursor) forward(&Field::showText);
}

void UICursorTextField::setCursorAction(bool on) {
    if (!m_pCursor) m_bCursorRunning = false;
    if (!m_pCursorAction || !m_pCursor || std::exchange(m_bCursorRunning, on) == on) return;
    if (on) {
        getCursor()->runAction(m_pCursorAction);
    } else {
        getCursor()->stopAction(m_pCursorAction.get());
    }
}

void UICursorTextField::setCursorPosition(Vec2 point) {
    const Field* field = m_pTextField.get();
    if (!field) return;
    const int rowHeight = field->getRowHeight();
    const float depth = getPositionY() - point.y;
    const float rowBottom =
        depth - static_cast<float>(saturate<int>(depth) % rowHeight) + static_cast<float>(rowHeight);
    const int x = _calc_cursor_x(field->getString().c_str(), saturate<int>(point.x - getPositionX()), rowHeight / 2,
                                 saturate<int>(rowBottom / static_cast<float>(rowHeight)), m_nCursorPosInString);
    if (x != -1 && m_pCursor) getCursor()->setPosition({static_cast<float>(x), -rowBottom});
}

void UICursorTextField::addInsertTextEvent(Ref* target, Handler handler) {
    m_pInsertTextTarget = target;
    m_pfnInsertText = handler;
}

void UICursorTextField::addDeleteBackwardEvent(Ref* target, Handler handler) {
    m_pDeleteBackwardTarget = target;
    m_pfnDeleteBackward = handler;
}

void UICursorTextField::attachWithIMEEvent() {
    showCursor(true);
    notify(m_attachWithIMEEvent);
}

void UICursorTextField::detachWithIMEEvent() {
    showCursor(false);
    notify(m_detachWithIMEEvent);
}

void UICursorTextField::showCursor(bool shown) {
    if (m_pCursor) getCursor()->setOpacity(shown ? 255 : 0);
    setCursorAction(shown);
}

void UICursorTextField::callHandler(const RefPtr<Ref>& target, Handler handler) {
    const RefPtr<Node> self(this);
    if (target && handler) (target.get()->*handler)(this);
}

}  // namespace vantor2dpython
