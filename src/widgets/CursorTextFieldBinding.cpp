#include "bindings/ui/Listener.h"
#include "bindings/ui/WidgetWrapper.h"
#include "host/binding/Bind.h"
#include "widgets/UICursorTextField.h"

namespace vantor2dpython {
namespace {

constexpr int kDefaultFontSize = 24;
constexpr Color3B kWhite{255, 255, 255};
constexpr auto kRegistrationError = "Failed to cast internal object to type UICursorTextField addCallFuncEvent";

}  // namespace

using __UICursorTextFieldWrapper = WidgetWrapper<UICursorTextField, CPyUICursorTextField>;

struct CPyUICursorTextField : WrappedRecord<__UICursorTextFieldWrapper> {
    static constexpr const char* kCastError = nullptr;
    static constexpr MemberOptions kInitOptions{.form = "ObOO|siiObsii"};

    static void __init__(UICursorTextField& widget, Arguments arguments) {
        PyObject *parent = nullptr, *size = nullptr, *position = nullptr, *color = Py_None;
        const char *placeholder = "", *passwordStyle = "*";
        uint8_t oneLine = 0, password = 0;
        int fontSize = kDefaultFontSize, maxLength = 0, hAlign = 0, vAlign = 0;
        arguments.parse(&parent, &oneLine, &size, &position, &placeholder, &fontSize, &maxLength, &color, &password,
                        &passwordStyle, &hAlign, &vAlign);
        widget.init_obj(unwrap<Node>(parent).get(), oneLine != 0, valueOf<Size>(size).value_or(Size()),
                        valueOf<Vec2>(position).value_or(Vec2()), placeholder, fontSize, maxLength,
                        valueOf<Color3B>(color).value_or(kWhite), password != 0, passwordStyle,
                        static_cast<TextHAlignment>(hAlign), static_cast<TextVAlignment>(vAlign));
    }

    static constexpr auto setText_Callable = &UICursorTextField::setText;
    static constexpr auto setPlaceHolder_Callable = &UICursorTextField::setPlaceHolder;
    static constexpr auto getStringValue_Callable = &UICursorTextField::getStringValue;
    static constexpr auto setMaxLength_Callable = &UICursorTextField::setMaxLength;
    static void setMaxLengthEnable_Callable(UICursorTextField& widget, uint8_t flag) {
        widget.setMaxLengthEnable(flag != 0);
    }
    static void createCursor_Callable(UICursorTextField& widget, const char* file, int height,
                                      ui::TextureResType type) {
        widget.initMember(file, static_cast<float>(height), type);
    }

    static void addAttachWithIMEEvent_Callable(This<UICursorTextField> self, const PyRef& callback) {
        printFailure(kRegistrationError, [&] { self->addAttachWithIMEEvent(makeListener(self.record, callback)); });
    }
    static void addDetachWithIMEEvent_Callable(This<UICursorTextField> self, const PyRef& callback) {
        printFailure(kRegistrationError, [&] { self->addDetachWithIMEEvent(makeListener(self.record, callback)); });
    }
    static void addLengthMaxTipsEvent_Callable(UICursorTextField& widget, const PyRef& callback) {
        holdForever(callback);
        printFailure(kRegistrationError, [&] { widget.addLengthMaxTipsEvent([callback] { call(callback); }); });
    }
    static void addCurCharNumEvent_Callable(UICursorTextField& widget, const PyRef& callback) {
        holdForever(callback);
        printFailure(kRegistrationError,
                     [&] { widget.addCurCharNumEvent([callback](int count) { call(callback, Long{count}); }); });
    }
};

KESTAR_BIND(CPyUICursorTextField) {
    KESTAR_METHODS(setText, setPlaceHolder, getStringValue, createCursor, setMaxLengthEnable, setMaxLength,
                   addAttachWithIMEEvent, addDetachWithIMEEvent, addLengthMaxTipsEvent, addCurCharNumEvent);
}

}  // namespace vantor2dpython
