#include <deque>

#include "bindings/ui/WidgetWrapper.h"
#include "engine/base/Shutdown.h"
#include "engine/ui/EditBox.h"
#include "host/binding/Bind.h"
#include "host/binding/HoldForever.h"

namespace vantor2dpython {
namespace {

// A delegate's method gets a new Python object over the box, never the box's own.
struct FreshBox {
    ui::EditBox* box;
};

PyRef toPython(FreshBox argument) {
    return bare<CPyUIEditBox>(argument.box);
}

}  // namespace

// Edit boxes point at it without owning it, so it and its Python object last as long as the process.
class __EditBoxDelegateWrapper : public ui::EditBoxDelegate {
public:
    explicit __EditBoxDelegateWrapper(PyObject* peer) : peer_(PyRef::borrow(peer)) {}

    const PyRef& getPeer() const { return peer_; }

    void editBoxEditingDidBegin(ui::EditBox* box) override { forward("editBoxEditingDidBegin", box); }
    void editBoxEditingDidEnd(ui::EditBox* box) override { forward("editBoxEditingDidEnd", box); }
    void editBoxTextChanged(ui::EditBox* box, const std::string& text) override {
        forward("editBoxTextChanged", box, text);
    }
    void editBoxReturn(ui::EditBox* box) override { forward("editBoxReturn", box); }

private:
    template <class... Args>
    void forward(const char* method, ui::EditBox* box, const Args&... args) {
        call(findMethod(peer_.get(), method), FreshBox{box}, args...);
    }

    PyRef peer_;
};

struct CPyEditBoxDelegate : __CPyClassBase {
    static constexpr const char* kCastError = nullptr;

    static void __new__(CPyEditBoxDelegate& self) {
        self.m_pObject = &immortal<std::deque<__EditBoxDelegateWrapper>>().emplace_back(&self);
    }

    __EditBoxDelegateWrapper* m_pObject;
};

KESTAR_BIND(CPyEditBoxDelegate) {}

using __UIEditBoxWrapper = WidgetWrapper<ui::EditBox, CPyUIEditBox>;

struct CPyUIEditBox : WrappedRecord<__UIEditBoxWrapper> {
    static constexpr const char* kCastError = nullptr;

    static constexpr MemberOptions kInitOptions{.keywords = {"size", "pNormal9SpriteBg", "texType", "callBack"}};
    static void __init__(This<ui::EditBox> self, Size size, const std::string& background,
                         std::optional<ui::TextureResType> type, const std::optional<PyRef>& callback) {
        self->initWithSizeAndBackgroundSprite(size, background, type.value_or(ui::TextureResType::Local));
        if (!callback || *callback == Py_None) return;
        holdForever(*callback);
        self->addTouchEventListener(
            [callback = *callback, peer = PyRef::borrow(&self.record)](ui::Widget*, ui::Widget::TouchEventType event) {
                if (PyCallable_Check(callback.get())) call(callback, peer, event);
            });
    }

    static constexpr auto setter_FontName = &ui::EditBox::setFontName;
    static constexpr auto setter_FontSize = &ui::EditBox::setFontSize;
    static constexpr auto setter_FontColor = &ui::EditBox::setFontColor;
    static constexpr auto setter_PlaceholderFontName = &ui::EditBox::setPlaceholderFontName;
    static constexpr auto setter_PlaceholderFontSize = &ui::EditBox::setPlaceholderFontSize;
    static constexpr auto setter_PlaceholderFontColor = &ui::EditBox::setPlaceholderFontColor;
    static constexpr auto setter_InputMode = &ui::EditBox::setInputMode;
    static constexpr auto setter_InputFlag = &ui::EditBox::setInputFlag;
    static constexpr auto setter_ReturnType = &ui::EditBox::setReturnType;
    static constexpr auto setter_TextHorizontalAlignment = &ui::EditBox::setTextHorizontalAlignment;
    static constexpr auto getter_Text = &ui::EditBox::getText;
    static constexpr auto setter_Text = &ui::EditBox::setText;
    static constexpr auto getter_PlaceHolder = &ui::EditBox::getPlaceHolder;
    static constexpr auto setter_PlaceHolder = &ui::EditBox::setPlaceHolder;
    static constexpr auto getter_MaxLength = &ui::EditBox::getMaxLength;
    static constexpr auto setter_MaxLength = &ui::EditBox::setMaxLength;

    static PyRef getter_Delegate(ui::EditBox& box) {
        const auto* delegate = dynamic_cast<__EditBoxDelegateWrapper*>(box.getDelegate());
        return delegate ? delegate->getPeer() : PyRef::none();
    }
    static void setter_Delegate(ui::EditBox& box, PyObject* value) {
        if (isInstance<CPyEditBoxDelegate>(value)) box.setDelegate(static_cast<CPyEditBoxDelegate*>(value)->m_pObject);
    }
};

KESTAR_BIND(CPyUIEditBox) {
    KESTAR_PROPERTIES(FontName, FontSize, FontColor, PlaceholderFontName, PlaceholderFontSize, PlaceholderFontColor,
                      InputMode, InputFlag, ReturnType, TextHorizontalAlignment, Text, PlaceHolder, MaxLength,
                      Delegate);
}

}  // namespace vantor2dpython
