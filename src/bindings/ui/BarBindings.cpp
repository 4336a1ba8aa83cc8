// The slider and the loading bar.

#include "bindings/ui/Listener.h"
#include "bindings/ui/WidgetWrapper.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Slider.h"
#include "host/binding/Bind.h"

namespace vantor2dpython {
namespace {

using ui::LoadingBar;
using ui::Slider;
using OptionalType = std::optional<ui::TextureResType>;

// Names is a pack that does not come last, so it cannot be deduced: a binding spells out one
// std::string for each name that its loader takes. With three of them the function accepts a bar,
// three names and a type. An omitted type counts as Local.
template <class Bar, auto kLoad, class... Names>
void loadImages(Bar& bar, const Names&... names, OptionalType type) {
    (bar.*kLoad)(names..., type.value_or(ui::TextureResType::Local));
}

}  // namespace

using __SliderWrapper = WidgetWrapper<Slider, CPyUISlider>;

struct CPyUISlider : WrappedRecord<__SliderWrapper> {
    static constexpr auto kCastError = "Failed to cast internal object to type Slider*";

    static constexpr auto getter_Percent = &Slider::getPercent;
    // The engine takes an int here, and a plain cast of a float such as 1e20 would be undefined,
    // so the value goes through saturate.
    static void setter_Percent(Slider& slider, float percent) { slider.setPercent(saturate<int>(percent)); }
    // This hides Node's property.
    static constexpr auto getter_Scale = &Slider::getZoomScale;
    // Assigning Scale on a slider therefore changes its zoom scale and not the scale of the node.
    static constexpr auto setter_Scale = &Slider::setZoomScale;
    static constexpr auto getter_Scale9Enabled = &Slider::isScale9Enabled;
    static constexpr auto setter_Scale9Enabled = &Slider::setScale9Enabled;

    static constexpr auto loadBarTexture_Callable = &loadImages<Slider, &Slider::loadBarTexture, std::string>;
    static constexpr auto loadProgressBarTexture_Callable =
        &loadImages<Slider, &Slider::loadProgressBarTexture, std::string>;
    static constexpr auto loadSlidBallTextures_Callable =
        &loadImages<Slider, &Slider::loadSlidBallTextures, std::string, std::string, std::string>;

    // Takes This rather than the slider alone because makeListener needs the Python record as
    // well. The lambda captures by reference, so it has to run before this method returns.
    static void addEventListener_Callable(This<Slider> self, const PyRef& callback) {
        printFailure("Failed to cast internal object to type UISlider addEventListener",
                     [&] { self->addEventListener(makeListener(self.record, callback)); });
    }
};

KESTAR_BIND(CPyUISlider) {
    KESTAR_PROPERTIES(Percent, Scale, Scale9Enabled);
    KESTAR_METHODS(loadBarTexture, loadProgressBarTexture, loadSlidBallTextures, addEventListener);
}

using __LoadingBarWrapper = WidgetWrapper<LoadingBar, CPyLoadingBar>;

struct CPyLoadingBar : WrappedRecord<__LoadingBarWrapper> {
    static constexpr auto kCastError = "Failed to cast internal object to type LoadingBar*";

    static constexpr MemberOptions kInitOptions{.keywords = {"fileName", "texType"}};
    // Goes through the script's own loadTexture, so an omitted type gets the same default in both
    // places. Without a name, or with an empty one, nothing is loaded and the type is ignored.
    static void __init__(LoadingBar& bar, const std::optional<std::string>& name, OptionalType type) {
        if (name && !name->empty()) loadTexture_Callable(bar, *name, type);
    }

    static constexpr auto getter_Percent = &LoadingBar::getPercent;
    static constexpr auto setter_Percent = &LoadingBar::setPercent;
    // Can be set but not read, whereas the slider offers both.
    static constexpr auto setter_Scale9Enabled = &LoadingBar::setScale9Enabled;

    static constexpr auto loadTexture_Callable = &loadImages<LoadingBar, &LoadingBar::loadTexture, std::string>;
};

KESTAR_BIND(CPyLoadingBar) {
    KESTAR_PROPERTIES(Percent, Scale9Enabled);
    KESTAR_METHODS(loadTexture);
}

}  // namespace vantor2dpython
