#include "engine/scene/Node.h"
#include "host/binding/Bind.h"

namespace vantor2dpython {

// A base without an engine object of its own: its properties act on the node that inherits them.
struct CPyRGBAProtocol : __CPyClassBase {
    static constexpr auto getter_Opacity = &Node::getOpacity;
    static constexpr auto setter_Opacity = &Node::setOpacity;
    static constexpr auto getter_DisplayedOpacity = &Node::getDisplayedOpacity;
    static constexpr auto setter_DisplayedOpacity = &Node::updateDisplayedOpacity;
    static constexpr auto getter_CascadeOpacityEnabled = &Node::isCascadeOpacityEnabled;
    static void setter_CascadeOpacityEnabled(Node& node, NonZero on) { node.setCascadeOpacityEnabled(on); }
    static constexpr auto getter_Color = &Node::getColor;
    static constexpr auto setter_Color = &Node::setColor;
    static constexpr auto getter_DisplayedColor = &Node::getDisplayedColor;
    static constexpr auto setter_DisplayedColor = &Node::updateDisplayedColor;
    static constexpr auto getter_CascadeColorEnabled = &Node::isCascadeColorEnabled;
    static void setter_CascadeColorEnabled(Node& node, NonZero on) { node.setCascadeColorEnabled(on); }
    static constexpr auto getter_OpacityModifyRGB = &Node::isOpacityModifyRGB;
    static void setter_OpacityModifyRGB(Node& node, NonZero on) { node.setOpacityModifyRGB(on); }
};

KESTAR_BIND(CPyRGBAProtocol) {
    KESTAR_PROPERTIES(Opacity, DisplayedOpacity, CascadeOpacityEnabled, Color, DisplayedColor, CascadeColorEnabled,
                      OpacityModifyRGB);
}

}  // namespace vantor2dpython
