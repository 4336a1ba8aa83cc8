#include "widgets/UIVXCursorTextField.h"

#include <algorithm>
#include <vector>

#include "engine/base/Utf8.h"
#include "engine/render/RenderScopes.h"
#include "engine/text/FontLibrary.h"
#include "widgets/TextRows.h"
#include "widgets/UICursorTextField.h"

namespace vantor2dpython {

using namespace vantor2d;

UIVXCursorTextField* UIVXCursorTextField::create(const std::string& placeholder, const std::string& fontName,
                                                 float fontSize) {
    auto field = makeRef<UIVXCursorTextField>();
    return field->initWithPlaceHolder(placeholder, fontName, fontSize) ? std::move(field).autorelease() : nullptr;
}

// What a callback does to the text is not reported to it: setting a text from there would call it again for each
// character, without end.
template <class... Args>
void UIVXCursorTextField::report(std::function<void(Args...)> event, Args... args) {
    if (!event || std::exchange(reporting_, true)) return;
    event(args...);
    reporting_ = false;
}

void UIVXCursorTextField::insertText(const char* text, size_t len) {
    const RefPtr<Node> self(this);
    const std::string_view typed(text, len);
    if (typed.empty() || (isOneLine() && typed[0] == '\n')) return;
    if (isAtMaxLength()) {
        report(m_lengthMaxTipsEvent);
        return;
    }

    RowFitter fitter(getRules(), getString());
    std::string newText = getString();
    for (std::string_view rest = typed; !rest.empty();) fit(fitter, utf8::takeFirst(rest), newText);
    if (newText.size() == getString().size()) return;

    CountCurCharNum(true, newText.c_str());
    setString(newText);
    showText();
}

void UIVXCursorTextField::deleteBackward() {
    const RefPtr<Node> self(this);
    if (getString().empty()) return;
    const std::string newText(utf8::withoutLast(getString()));
    if (newText.empty()) {
        clearText();
        return;
    }

    CountCurCharNum(false, newText.c_str());
    setString(newText);
    m_bFull = false;
    showText();
}

// Each character that goes in is reported as it would be when typed, before the text changes. Each that the maximum
// length turns away is reported once the text is set, so that, as when typing, the field then holds its maximum.
void UIVXCursorTextField::setText(std::string_view text) {
    const RefPtr<Node> self(this);
    m_bFull = false;
    RowFitter fitter(getRules(), "");
    std::string newText;
    std::vector<int> counts;
    size_t refusals = 0;
    for (std::string_view rest = text; !rest.empty();) {
        const std::string_view character = utf8::takeFirst(rest);
        const int count = counts.empty() ? 0 : counts.back();
        if (isAtMaxLength(count)) {
            ++refusals;
            continue;
        }
        const size_t before = newText.size();
        fit(fitter, character, newText);
        if (newText.size() > before) {
            counts.push_back(count + static_cast<int>(utf8::countCharacters(std::string_view(newText).substr(before))));
        }
    }

    for (const int count : counts) report(m_curCharNumEvent, count);
    setString(newText);
    showText();
    for (size_t i = 0; i < refusals; ++i) report(m_lengthMaxTipsEvent);
}

void UIVXCursorTextField::clearText() {
    const RefPtr<Node> self(this);
    CountCurCharNum(false, "");
    setString("");
    m_bFull = false;
    showText();
}

void UIVXCursorTextField::setPasswordText(const char* text) {
    const std::string mask = maskOf(text);
    showInstead(mask.empty() ? getPlaceHolder() : mask);
    moveCursor(cursorAfter(mask));
}

void UIVXCursorTextField::refit() {
    m_bFull = false;
    showText();
}

void UIVXCursorTextField::CountCurCharNum(bool increasing, const char* text) {
    const int count = _calcCharCount(text);
    if (increasing ? count > getCharCount() : count < getCharCount()) report(m_curCharNumEvent, count);
}

bool UIVXCursorTextField::onTextFieldAttachWithIME(TextFieldTTF*) {
    m_bAttachWithIME = true;
    return false;
}

bool UIVXCursorTextField::onTextFieldDetachWithIME(TextFieldTTF*) {
    m_bDetachWithIME = true;
    return false;
}

bool UIVXCursorTextField::onTextFieldInsertText(TextFieldTTF*, const char* text, size_t len) {
    if (std::string_view(text, len) == "\n") return false;
    m_bInsertText = true;
    return isAtMaxLength();
}

bool UIVXCursorTextField::onTextFieldDeleteBackward(TextFieldTTF*, const char*, size_t) {
    m_bDeleteBackward = true;
    return false;
}

void UIVXCursorTextField::setPasswordStyleText(std::string_view style) {
    if (style.size() == 1 && style[0] >= '!' && style[0] <= '~') m_sPasswordStyleText = style;
}

void UIVXCursorTextField::setWidget(UICursorTextField* widget) {
    m_pWidget = widget;
}

int UIVXCursorTextField::getRowHeight() const {
    return std::max(saturate<int>(getFontSize()), 1);
}

// Rows aligned to the middle or the bottom grow upwards as well, so each row above the last takes the cursor down by
// half a row, or not at all.
Vec2 UIVXCursorTextField::getEndOf(const std::string& text) const {
    const auto rowsAbove = static_cast<float>(_calcCharCount(text.c_str(), '\n'));
    auto rowStep = static_cast<float>(getRowHeight());
    if (getStyle().verticalAlignment == TextVAlignment::Center) rowStep /= 2;
    if (getStyle().verticalAlignment == TextVAlignment::Bottom) rowStep = 0;
    return {static_cast<float>(_calc_char_end_row(text.c_str(), getFontName(), getRowHeight())),
            m_fCursorAlignInc - rowStep * rowsAbove};
}

KeyboardOptions UIVXCursorTextField::getKeyboardOptions() const {
    return {isOneLine() ? InputMode::SingleLine : InputMode::Any,
            m_bPasswordEnable ? InputFlag::Password : InputFlag::None};
}

bool UIVXCursorTextField::isOneLine() const {
    return m_pWidget && m_pWidget.get()->isOneLine();
}

RowFitter::Rules UIVXCursorTextField::getRules() const {
    const int rowHeight = getRowHeight();
    const auto [width, height] = getDimensions();
    return {.font = Font(FontLibrary::getInstance().find(getFontName()), static_cast<float>(rowHeight)),
            .width = width,
            .maxRows = saturate<int>(height / static_cast<float>(rowHeight)),
            .oneLine = isOneLine(),
            .mask = m_bPasswordEnable ? m_sPasswordStyleText[0] : '\0'};
}

// The text field itself holds no more than a bounded number of bytes; a wrap may add one.
void UIVXCursorTextField::fit(RowFitter& fitter, std::string_view character, std::string& text) {
    if (m_bFull) return;
    const size_t needed = text.size() + character.size() + 1;
    const bool hasRoom = needed <= getString().size() || hasRoomFor(needed - getString().size());
    if (!hasRoom || fitter.take(character, text) == RowFitter::Fit::Full) {
        m_bFull = true;
    }
}

// Line breaks stay, so that the mask has the rows of the text.
std::string UIVXCursorTextField::maskOf(std::string_view text) const {
    std::string mask(text);
    for (char& byte : mask) byte = byte == '\n' ? byte : m_sPasswordStyleText[0];
    return mask;
}

std::string UIVXCursorTextField::shownOf(std::string_view text) const {
    return m_bPasswordEnable ? maskOf(text) : std::string(text);
}

// An empty text shows the placeholder, in password mode too.
void UIVXCursorTextField::showText() {
    if (m_bPasswordEnable && !getString().empty()) showInstead(maskOf(getString()));
    slideLine();
    moveCursor(getCursorEnd());
}

Vec2 UIVXCursorTextField::getCursorEnd() const {
    return cursorAfter(shownOf(getString()));
}

// One line ends where the label lays out what it shows, which is where it has slid to.
Vec2 UIVXCursorTextField::cursorAfter(const std::string& shown) const {
    Vec2 end = getEndOf(shown);
    if (isOneLine() && !shown.empty()) end.x = getPositionX() - getAnchorPointInPoints().x + getTextEnd().origin.x;
    return end;
}

// The cursor stands after the text, and inside the field.
float UIVXCursorTextField::getLineRoom() const {
    const Node* cursor = m_pWidget ? m_pWidget.get()->getCursor() : nullptr;
    const float cursorWidth = cursor ? cursor->getContentSize().width * std::abs(cursor->getScaleX()) : 0;
    return std::max(getDimensions().width - cursorWidth, 0.0f);
}

// One line may be wider than the field, and is cut at its edges.
void UIVXCursorTextField::visitContent(Renderer& renderer, const Mat4& transform) {
    const UICursorTextField* widget = m_pWidget.get();
    if (!widget || !isOneLine() || !(widget->getContentSize().width > 0)) {
        return TextFieldTTF::visitContent(renderer, transform);
    }
    const Vec2 origin = getPosition() - getAnchorPointInPoints();
    const auto rowHeight = static_cast<float>(getRowHeight());
    // Only the sides: glyphs may reach above and below a row of the field's height.
    const Rect box{{-origin.x, -rowHeight}, {widget->getContentSize().width, getContentSize().height + 2 * rowHeight}};
    const ScissorScope clip(renderer, box, transform);
    TextFieldTTF::visitContent(renderer, transform);
}

// One line whose end, as laid out from the left, would leave no room for the cursor slides left until it leaves just
// that room, and grows to the left from there. What decides is the width that the label measures, so a line slides
// exactly when it has to, whatever its characters.
void UIVXCursorTextField::slideLine() {
    const float room = getLineRoom();
    const float end = getTextEnd().origin.x;
    const bool slides = isOneLine() && !getString().empty() && end > room;
    setAnchorPoint({slides ? 1.0f : 0.0f, getAnchorPoint().y});
    setPositionX(slides ? room + getContentSize().width - end : 0);
}

void UIVXCursorTextField::moveCursor(Vec2 position) const {
    if (Node* cursor = m_pWidget ? m_pWidget.get()->getCursor() : nullptr) cursor->setPosition(position);
}

}  // namespace vantor2dpython
