#include "engine/render/Texture2D.h"
#include "engine/scene/Protocols.h"
#include "host/binding/Bind.h"

// Bases without an engine object of their own. Their properties act on the object that inherits them.
namespace vantor2dpython {

struct CPyBlendProtocol : __CPyClassBase {
    static constexpr auto getter_BlendFunc = &BlendProtocol::getBlendFunc;
    static constexpr auto setter_BlendFunc = &BlendProtocol::setBlendFunc;
};

KESTAR_BIND(CPyBlendProtocol) {
    KESTAR_PROPERTIES(BlendFunc);
}

struct CPyTextureProtocol : __CPyClassBase {
    static PyRef getter_Texture(TextureProtocol& owner) { return bareOrNone<CPyTexture2D>(owner.getTexture()); }
    static void setter_Texture(TextureProtocol& owner, const Instance<CPyTexture2D, Texture2D>& texture) {
        owner.setTexture(texture.get());
    }
};

KESTAR_BIND(CPyTextureProtocol) {
    KESTAR_PROPERTIES(Texture);
}

// No module holds this type.
struct CPyLabelProtocol : __CPyClassBase {
    static const char* getter_String(LabelProtocol& label) { return label.getString().c_str(); }
    static void setter_String(LabelProtocol& label, PyObject* value) {
        label.setString(PyString_AsString(PyRef::checked(PyObject_Str(value)).get()));
    }
};

KESTAR_BIND(CPyLabelProtocol) {
    KESTAR_PROPERTIES(String);
}

// The delegates give every layer the event methods that a script may override.

struct CPyTouchDelegate : __CPyClassBase {
    static constexpr auto onTouchBegan_Callable = &doNothing;
    static constexpr auto onTouchMoved_Callable = &doNothing;
    static constexpr auto onTouchEnded_Callable = &doNothing;
    static constexpr auto onTouchCancelled_Callable = &doNothing;
    static constexpr auto onTouchesBegan_Callable = &doNothing;
    static constexpr auto onTouchesMoved_Callable = &doNothing;
    static constexpr auto onTouchesEnded_Callable = &doNothing;
    static constexpr auto onTouchesCancelled_Callable = &doNothing;
};

KESTAR_BIND(CPyTouchDelegate) {
    KESTAR_METHODS(onTouchBegan, onTouchMoved, onTouchEnded, onTouchCancelled, onTouchesBegan, onTouchesMoved,
                   onTouchesEnded, onTouchesCancelled);
}

struct CPyAccelerometerDelegate : __CPyClassBase {
    static constexpr auto onAcceleration_Callable = &doNothing;
};

KESTAR_BIND(CPyAccelerometerDelegate) {
    KESTAR_METHODS(onAcceleration);
}

struct CPyKeypadDelegate : __CPyClassBase {
    static constexpr auto onKeyPressed_Callable = &doNothing;
    static constexpr auto onKeyReleased_Callable = &doNothing;
    static constexpr auto onKeyBackClicked_Callable = &doNothing;
};

KESTAR_BIND(CPyKeypadDelegate) {
    KESTAR_METHODS(onKeyPressed, onKeyReleased, onKeyBackClicked);
}

}  // namespace vantor2dpython
