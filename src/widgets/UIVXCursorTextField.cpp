#include "widgets/UIVXCursorTextField.h"

#include <algorithm>

#include "engine/base/Utf8.h"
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
    const bool oneLine = isOneLine();
    if (typed.empty() || (oneLine && typed[0] == '\n')) return;
    if (isAtMaxLength()) {
        report(m_lengthMaxTipsEvent);
        return;
    }

    const std::string piece = oneLine ? std::string(typed) : fitIntoRows(typed);
    if (piece.empty() || !hasRoomFor(piece.size())) return;
    const std::string newText = getString() + piece;
    Vec2 end = getEndOf(newText);
    if (oneLine) {
        const float width = getDimensions().width;
        if (end.x > width || isRowFull(typed[0])) alignToEdge(true);
        end = {getAnchorPoint().x == 1 ? width + m_fCursorAlignInc : end.x, m_fCursorAlignInc};
    }

    CountCurCharNum(true, newText.c_str());
    setString(newText);
    moveCursor(end);
    if (m_bPasswordEnable) setPasswordText(newText.c_str());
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
    Vec2 end = getEndOf(newText);
    if (isOneLine()) {
        const float width = getDimensions().width;
        if (end.x <= width) {
            alignToEdge(false);
        } else {
            end.x = m_fCursorAlignInc + width;
        }
    }
    moveCursor(end);
    if (m_bPasswordEnable) setPasswordText(newText.c_str());
}

void UIVXCursorTextField::clearText() {
    const RefPtr<Node> self(this);
    CountCurCharNum(false, "");
    resetText();
    moveCursor({0, m_fCursorAlignInc});
}

void UIVXCursorTextField::resetText() {
    setString("");
    if (isOneLine()) alignToEdge(false);
}

void UIVXCursorTextField::setPasswordText(const char* text) {
    const std::string mask(std::string_view(text).size(), m_sPasswordStyleText[0]);
    showInstead(mask);
    moveCursor(getEndOf(mask));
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

Vec2 UIVXCursorTextField::getEndOf(const std::string& text) const {
    const auto rowsAbove = static_cast<float>(_calcCharCount(text.c_str(), '\n'));
    return {static_cast<float>(_calc_char_end_row(text.c_str(), getFontName(), getRowHeight())),
            m_fCursorAlignInc - static_cast<float>(getRowHeight()) * rowsAbove};
}

KeyboardOptions UIVXCursorTextField::getKeyboardOptions() const {
    return {isOneLine() ? InputMode::SingleLine : InputMode::Any,
            m_bPasswordEnable ? InputFlag::Password : InputFlag::None};
}

bool UIVXCursorTextField::isOneLine() const {
    return m_pWidget && m_pWidget.get()->isOneLine();
}

bool UIVXCursorTextField::isRowFull(char nextByte) const {
    const float end = getEndOf(getString()).x;
    const int estimate = _is_chinese(nextByte) ? getRowHeight() : getRowHeight() / 2;
    return end <= getDimensions().width && getDimensions().width < end + static_cast<float>(estimate);
}

// The typed text with the line breaks that it needs, cut where the rows run out.
// Besides a row that is full by the estimate, a character that really passes the edge starts a new one: a row that
// grew wider than the field would never count as full again.
std::string UIVXCursorTextField::fitIntoRows(std::string_view typed) const {
    const auto rowHeight = static_cast<float>(getRowHeight());
    const auto [width, height] = getDimensions();
    const int maxRows = saturate<int>(height / rowHeight);
    const Font font(FontLibrary::getInstance().find(getFontName()), rowHeight);

    int breaks = _calcCharCount(getString().c_str(), '\n');
    std::string row(lastRow(getString()));
    std::string piece;
    for (bool full = isRowFull(typed[0]); !typed.empty(); full = false) {
        const std::string_view character = utf8::takeFirst(typed);
        const bool overflows = width > 0 && !row.empty() && font.measure(row + std::string(character)) > width;
        const bool wraps = full || overflows;
        if (maxRows != 0 && (piece.empty() || wraps) && breaks + wraps >= maxRows) break;

        if (wraps) piece += '\n';
        piece += character;
        breaks += wraps + (character == "\n");
        if (wraps || character == "\n") row.clear();
        if (character != "\n") row += character;
    }
    return piece;
}

// From the right edge the text grows to the left.
void UIVXCursorTextField::alignToEdge(bool right) {
    const float anchorX = right ? 1 : 0;
    if (getAnchorPoint().x == anchorX) return;
    setAnchorPoint({anchorX, getAnchorPoint().y});
    setPositionX(right ? getDimensions().width : 0);
}

void UIVXCursorTextField::moveCursor(Vec2 position) const {
    if (Node* cursor = m_pWidget ? m_pWidget.get()->getCursor() : nullptr) cursor->setPosition(position);
}

}  // namespace vantor2dpython
