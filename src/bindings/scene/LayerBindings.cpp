#include "bindings/scene/LayerWrapper.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/LayerMultiplex.h"
#include "host/binding/Bind.h"

namespace vantor2dpython {

using __LayerWrapper = LayerWrapper<Layer, CPyLayer>;
using __LayerColorWrapper = LayerWrapper<LayerColor, CPyLayerColor>;
using __LayerGradientWrapper = LayerWrapper<LayerGradient, CPyLayerGradient>;
using __LayerMultiplexWrapper = LayerWrapper<LayerMultiplex, CPyLayerMultiplex>;

struct CPyLayer : WrappedRecord<__LayerWrapper> {
    static constexpr auto kCastError = "Failed to cast internal object to type Layer *";
    static constexpr auto kOnDelete = OnDelete::ByKind;

    static constexpr auto getter_SwallowsTouches = &Layer::isSwallowsTouches;
    static constexpr auto setter_SwallowsTouches = &Layer::setSwallowsTouches;
    static constexpr auto getter_TouchMode = &Layer::getTouchMode;
    static constexpr auto setter_TouchMode = &Layer::setTouchMode;
    static constexpr auto getter_AccelerometerEnabled = &Layer::isAccelerometerEnabled;
    static constexpr auto setter_AccelerometerEnabled = &Layer::setAccelerometerEnabled;
    static constexpr auto getter_KeypadEnabled = &Layer::isKeypadEnabled;
    static constexpr auto setter_KeypadEnabled = &Layer::setKeypadEnabled;
    static constexpr auto setter_AccelerometerInterval = &Layer::setAccelerometerInterval;
};

KESTAR_BIND(CPyLayer) {
    KESTAR_PROPERTIES(SwallowsTouches, TouchMode, AccelerometerEnabled, KeypadEnabled, AccelerometerInterval);
}

// Each of the two types has these methods for itself, with its own class check.
template <class AnyWrapper>
struct ColoredLayerRecord : WrappedRecord<AnyWrapper> {
    static constexpr auto changeWidth_Callable = &LayerColor::changeWidth;
    static constexpr auto changeHeight_Callable = &LayerColor::changeHeight;
    static constexpr auto changeWidthAndHeight_Callable = &LayerColor::changeWidthAndHeight;
};

struct CPyLayerColor : ColoredLayerRecord<__LayerColorWrapper> {
    static constexpr auto kCastError = "Failed to cast internal object to type LayerColor *";
    static constexpr MemberOptions kInitOptions{.keywords = {"color", "width", "height"}};

    static void __init__(LayerColor& layer, std::optional<Color4B> color, std::optional<float> width,
                         std::optional<float> height) {
        if (!color) return;
        if (width >= 0.0f && height >= 0.0f) {
            layer.initWithColor(*color, *width, *height);
        } else {
            layer.initWithColor(*color);
        }
        layer.setTouchEnabled(true);
    }
};

KESTAR_BIND(CPyLayerColor) {
    KESTAR_METHODS(changeWidth, changeHeight, changeWidthAndHeight);
}

struct CPyLayerGradient : ColoredLayerRecord<__LayerGradientWrapper> {
    static constexpr auto kCastError = "Failed to cast internal object to type LayerGradient *";
    static constexpr auto kOnDelete = OnDelete::ByKind;
    static constexpr MemberOptions kInitOptions{.keywords = {"start", "end", "v"}};

    static void __init__(LayerGradient& layer, std::optional<Color4B> start, std::optional<Color4B> end,
                         std::optional<Vec2> vector) {
        if (start && end && vector) layer.initWithColor(*start, *end, *vector);
    }

    static constexpr auto getter_StartColor = &LayerGradient::getStartColor;
    static constexpr auto setter_StartColor = &LayerGradient::setStartColor;
    static constexpr auto getter_EndColor = &LayerGradient::getEndColor;
    static constexpr auto setter_EndColor = &LayerGradient::setEndColor;
    static constexpr auto getter_StartOpacity = &LayerGradient::getStartOpacity;
    static void setter_StartOpacity(LayerGradient& layer, unsigned opacity) { layer.setStartOpacity(opacity & 0xFF); }
    static constexpr auto getter_EndOpacity = &LayerGradient::getEndOpacity;
    static void setter_EndOpacity(LayerGradient& layer, unsigned opacity) { layer.setEndOpacity(opacity & 0xFF); }
    static constexpr auto getter_Vector = &LayerGradient::getVector;
    static constexpr auto setter_Vector = &LayerGradient::setVector;
    static constexpr auto getter_CompressedInterpolation = &LayerGradient::isCompressedInterpolation;
    static constexpr auto setter_CompressedInterpolation = &LayerGradient::setCompressedInterpolation;
};

KESTAR_BIND(CPyLayerGradient) {
    KESTAR_METHODS(changeWidth, changeHeight, changeWidthAndHeight);
    KESTAR_PROPERTIES(StartColor, EndColor, StartOpacity, EndOpacity, Vector, CompressedInterpolation);
}

struct CPyLayerMultiplex : WrappedRecord<__LayerMultiplexWrapper> {
    static constexpr auto kCastError = "Failed to cast internal object to type LayerMultiplex *";
    static constexpr MemberOptions kInitOptions{.keywords = {"O"}};

    static void __init__(LayerMultiplex& multiplex, std::optional<PyObject*> sequence) {
        if (!sequence) return;
        std::vector<RefPtr<Layer>> layers;
        for (const PyRef& item : itemsOf(*sequence)) {
            if (RefPtr<Layer> layer = unwrap<Layer>(item.get())) layers.push_back(std::move(layer));
        }
        multiplex.initWithArray(layers);
    }

    static constexpr auto addLayer_Callable = &LayerMultiplex::addLayer;
    static constexpr auto switchTo_Callable = &LayerMultiplex::switchTo;
    static constexpr auto switchToAndReleaseMe_Callable = &LayerMultiplex::switchToAndReleaseMe;
};

KESTAR_BIND(CPyLayerMultiplex) {
    KESTAR_METHODS(addLayer, switchTo, switchToAndReleaseMe);
}

}  // namespace vantor2dpython
