/*
 * Routes typed text to at most one delegate and moves the input between delegates, asking both
 * sides first. The singleton's delegate_ pointer is the only record of who is attached, and
 * updateKeyboard follows each change to it. Callbacks may release the delegate or move the input
 * again, so it is held during them and the attachment is checked afresh.
 */
#include "engine/platform/InputMethod.h"

#include "engine/base/Shutdown.h"

namespace vantor2d {

InputMethodDelegate::~InputMethodDelegate() {
    if (!isAttachedWithIME()) return;
    InputMethod& method = InputMethod::getInstance();
    // The derived part is already gone, so no callback is made. Clearing the pointer first keeps
    // updateKeyboard from asking this object for its options.
    method.delegate_ = nullptr;
    method.updateKeyboard();
}

bool InputMethodDelegate::attachWithIME() {
    InputMethod& method = InputMethod::getInstance();
    if (isAttachedWithIME()) {
        method.updateKeyboard();
        return true;
    }

    const RefPtr<Ref> held = &self_;
    if (!canAttachWithIME()) return false;
    // Read only now, since canAttachWithIME may itself have moved the input.
    InputMethodDelegate* previous = method.delegate_;
    const RefPtr<Ref> heldPrevious = previous ? &previous->self_ : nullptr;
    if (previous && !previous->canDetachWithIME()) return false;

    // The keyboard stays up while the input changes hands.
    method.delegate_ = this;
    method.updateKeyboard();
    if (previous) previous->didDetachWithIME();
    // The keyboard handler or didDetachWithIME may have passed the input on, and then this
    // delegate must not be told that it is attached.
    if (isAttachedWithIME()) didAttachWithIME();
    return isAttachedWithIME();
}

bool InputMethodDelegate::detachWithIME() {
    if (!isAttachedWithIME()) return false;
    const RefPtr<Ref> held = &self_;
    if (!canDetachWithIME()) return false;

    InputMethod& method = InputMethod::getInstance();
    method.delegate_ = nullptr;
    method.updateKeyboard();
    didDetachWithIME();
    return true;
}

bool InputMethodDelegate::isAttachedWithIME() const {
    return InputMethod::getInstance().delegate_ == this;
}

InputMethod& InputMethod::getInstance() {
    return immortal<InputMethod>();
}

void InputMethod::insertText(std::string_view text) {
    // Scripts read texts as C strings.
    text = text.substr(0, text.find('\0'));
    if (!delegate_ || text.empty()) return;
    const RefPtr<Ref> held = &delegate_->self_;
    delegate_->insertText(text.data(), text.size());
}

void InputMethod::deleteBackward() {
    if (!delegate_) return;
    const RefPtr<Ref> held = &delegate_->self_;
    delegate_->deleteBackward();
}

void InputMethod::close() {
    if (delegate_) delegate_->detachWithIME();
}

void InputMethod::updateKeyboard() const {
    if (keyboardHandler_) keyboardHandler_(isActive(), delegate_ ? delegate_->getKeyboardOptions() : KeyboardOptions{});
}

}  // namespace vantor2d
