#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/base/Ref.h"

namespace vantor2d {

enum class InputMode : int32_t { Any, EmailAddress, Numeric, PhoneNumber, Url, Decimal, SingleLine };

enum class InputFlag : int32_t {
    Password,
    Sensitive,
    InitialCapsWord,
    InitialCapsSentence,
    InitialCapsAllCharacters,
    LowercaseAllCharacters,
    None
};

enum class KeyboardReturnType : int32_t { Default, Done, Send, Search, Go, Next };

// The kind of keyboard that a receiver would like. A host with only one kind ignores it.
struct KeyboardOptions {
    InputMode mode = InputMode::Any;
    InputFlag flag = InputFlag::None;
    KeyboardReturnType returnType = KeyboardReturnType::Default;
};

// The base of an engine object that receives typed text. At most one is attached at a time.
class InputMethodDelegate {
public:
    InputMethodDelegate(const InputMethodDelegate&) = delete;
    InputMethodDelegate& operator=(const InputMethodDelegate&) = delete;

    // Takes the input from whoever has it and shows the keyboard. False when either side refuses.
    bool attachWithIME();
    // False when this one is not attached, or refuses.
    bool detachWithIME();
    bool isAttachedWithIME() const;

    virtual void insertText(const char* text, size_t length) = 0;
    virtual void deleteBackward() = 0;

protected:
    // `self` is the object that this is a base of: it is held while it is called.
    explicit InputMethodDelegate(Ref& self) : self_(self) {}
    virtual ~InputMethodDelegate();

    virtual bool canAttachWithIME() { return true; }
    virtual bool canDetachWithIME() { return true; }
    virtual void didAttachWithIME() {}
    virtual void didDetachWithIME() {}
    virtual KeyboardOptions getKeyboardOptions() const { return {}; }

private:
    friend class InputMethod;

    Ref& self_;
};

// Carries typed text from the host to the attached delegate. Frame thread only.
class InputMethod {
public:
    // Shows or hides the host's keyboard. It may be asked to show one that is already showing.
    using KeyboardHandler = std::function<void(bool visible, const KeyboardOptions& options)>;

    static InputMethod& getInstance();

    void setKeyboardHandler(KeyboardHandler handler) { keyboardHandler_ = std::move(handler); }
    bool isActive() const { return delegate_ != nullptr; }

    // Committed UTF-8 text. The return key is "\n".
    void insertText(std::string_view text);
    void deleteBackward();
    // The user has put the keyboard away.
    void close();

private:
    friend class InputMethodDelegate;

    void updateKeyboard() const;

    InputMethodDelegate* delegate_ = nullptr;
    KeyboardHandler keyboardHandler_;
};

}  // namespace vantor2d
