/*
 * Turns a field of a screen document into a tree of nodes. The type name picks a function that
 * makes the node, and then one static table of properties is run over it in the table's order,
 * whatever the order in the document. Each row tests the node's class before it sets anything, so
 * several rows may share a key and serve different classes. A key that no row takes is an error,
 * and children are built the same way by recursion.
 */
#include "engine/screens/ScreenNodes.h"

#include "engine/screens/ScreenPictures.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextField.h"

namespace vantor2d {
namespace {

using namespace ui;
using Field = const ScreenField&;

// Brings every class to the same function signature, so that the table below can hold plain
// pointers.
template <class T>
RefPtr<Node> make() {
    return makeInitialized<T>();
}

constexpr std::pair<std::string_view, RefPtr<Node> (*)()> kTypes[] = {
    {"Node", make<Node>},           {"Sprite", make<Sprite>},
    {"Widget", make<Widget>},       {"Layout", make<Layout>},
    {"Button", make<Button>},       {"ImageView", make<ImageView>},
    {"Text", make<Text>},           {"LabelAtlas", make<TextAtlas>},
    {"TextField", make<TextField>}, {"LoadingBar", make<LoadingBar>},
    {"Slider", make<Slider>},       {"ScrollView", make<ScrollView>},
    {"ListView", make<ListView>},   {"PageView", make<PageView>}};

// Sets a property, or answers false when the node is not of the class that has it.
struct Property {
    // Takes the type to read from the setter's own parameter, so a setter fits here only if
    // ScreenField::as has a specialization for that type. A setter with several overloads cannot
    // be deduced and needs a lambda.
    template <class T, class Value>
    Property(std::string_view key, void (T::*setter)(Value))
        : Property(key, std::function([setter](T& node, Field value) {
                       (node.*setter)(value.as<std::remove_cvref_t<Value>>());
                   })) {}

    // For lambdas and plain functions. Wrapping them in std::function reveals the node class from
    // their first parameter, and the constructor below, being more specialized, then takes the
    // result, so this one does not call itself.
    template <class Setter>
    Property(std::string_view key, Setter setter) : Property(key, std::function(setter)) {}

    template <class T>
    Property(std::string_view key, std::function<void(T&, Field)> setter)
        : key(key), set([setter](Node& node, Field value) {
              // The cast decides whether the row applies. A wrong class is only answered with
              // false, because a later row with the same key may still fit, whereas a wrong value
              // throws from the setter.
              T* target = refCast<T>(&node);
              if (target) setter(*target, value);
              return target != nullptr;
          }) {}

    std::string_view key;
    std::function<bool(Node&, Field)> set;
};

// The look is a template argument so that each one yields a function of the plain two-parameter
// form that a row needs.
template <Widget::Look kLook>
void setButtonImage(Button& button, Field value) {
    const auto [type, name] = PictureName(value.as<std::string>());
    button.loadTexture(kLook, name, type);
}

// In the order in which they are applied: pictures and texts come before the sizes that they would otherwise set.
std::vector<Property> listProperties() {
    // To add a property, place its row after those whose effect it must override. Among rows with
    // the same key, the first whose class fits takes the key and the rest are passed over.
    return {
        {"name", &Node::setName},
        {"tag", &Node::setTag},
        {"zOrder", &Node::setLocalZOrder},
        {"image",
         [](Node& node, Field value) {
             // This row fits every node, so a node without a main picture has to be refused here
             // and not by its class.
             if (!showPicture(node, value.as<std::string>())) value.reject("does not belong to this type");
         }},
        {"pressedImage", &setButtonImage<Widget::Look::Pressed>},
        {"disabledImage", &setButtonImage<Widget::Look::Disabled>},
        {"progressImage",
         [](Slider& slider, Field value) {
             const auto [type, name] = PictureName(value.as<std::string>());
             slider.loadProgressBarTexture(name, type);
         }},
        {"ballImage",
         [](Slider& slider, Field value) {
             const auto [type, name] = PictureName(value.as<std::string>());
             slider.loadSlidBallTextures(name, "", "", type);
         }},
        {"nineSlice", &PictureWidget::setScale9Enabled},
        {"nineSlice", &Layout::setBackGroundImageScale9Enabled},
        {"capInsets", &Button::setCapInsets},
        {"capInsets", &ImageView::setCapInsets},
        {"capInsets", &Layout::setBackGroundImageCapInsets},

        {"atlas",
         [](TextAtlas& label, Field value) {
             value.allowOnly({"image", "width", "height", "first"});
             // All four entries are required, since each is read with the operator that rejects a
             // missing key.
             label.setProperty("", value["image"].as<std::string>(), value["width"].as<int>(),
                               value["height"].as<int>(), value["first"].as<std::string>());
         }},
        {"font", &LabelWidget::setFontName},
        {"font", &Button::setTitleFontName},
        {"fontSize", &LabelWidget::setFontSize},
        {"fontSize", &Button::setTitleFontSize},
        {"maxLength",
         [](TextField& field, Field value) {
             // The limit is switched on by the presence of the key; there is no separate property
             // for it.
             field.setMaxLengthEnabled(true);
             field.setMaxLength(value.as<int>());
         }},
        {"password", &TextField::setPasswordEnabled},
        {"placeholder", &TextField::setPlaceHolder},
        {"text", &LabelWidget::setString},
        {"text", &Button::setTitleText},
        {"text", &TextAtlas::setString},
        {"textColor", &LabelWidget::setTextColor},
        {"textColor", &Button::setTitleColor},
        {"align",
         [](LabelWidget& label, Field value) {
             // The choices stand in the order of the enum's values: "right" gives 2. The same
             // holds for the other casts of choose in this table.
             label.setTextHorizontalAlignment(static_cast<TextHAlignment>(value.choose({"left", "center", "right"})));
         }},
        {"verticalAlign",
         [](LabelWidget& label, Field value) {
             label.setTextVerticalAlignment(static_cast<TextVAlignment>(value.choose({"top", "center", "bottom"})));
         }},
        {"outline",
         [](Text& text, Field value) {
             value.allowOnly({"color", "width"});
             text.enableOutline(value["color"].as<Color4B>(), value["width"].as<int>());
         }},

        {"size",
         [](Node& node, Field value) {
             // Adapting to the content is switched off before the size is set, so that the given
             // size is the one that counts. Sprites and plain nodes have no such mode.
             if (auto* widget = refCast<Widget>(&node)) widget->ignoreContentAdaptWithSize(false);
             node.setContentSize(value.as<Size>());
         }},
        {"sizePercent",
         [](Widget& widget, Field value) {
             // This row comes after "size", so when a description has both, the percentages are
             // applied last.
             widget.ignoreContentAdaptWithSize(false);
             widget.setSizeType(Widget::SizeType::Percent);
             widget.setSizePercent(value.as<Vec2>());
         }},
        {"anchor", &Node::setAnchorPoint},
        {"position", &Node::setPosition},
        {"rotation", &Node::setRotation},
        {"scale",
         [](Node& node, Field value) {
             // A single number scales both axes: 2 gives 2 and 2, while [2, 1] stretches only the
             // width.
             node.setScaleX(value.asNumbers(2)[0]);
             node.setScaleY(value.asNumbers(2)[1]);
         }},
        {"flipX", &Widget::setFlippedX},
        {"flipX", &Sprite::setFlippedX},
        {"flipY", &Widget::setFlippedY},
        {"flipY", &Sprite::setFlippedY},
        {"color", &Node::setColor},
        {"opacity", &Node::setOpacity},
        {"visible", &Node::setVisible},
        {"enabled", &Widget::setEnabled},
        {"touchable", &Widget::setTouchEnabled},
        {"percent", &LoadingBar::setPercent},
        {"percent", &Slider::setPercent},

        {"background",
         [](Layout& layout, Field value) {
             // One value is read twice, once for the colour and once for its alpha. With three
             // numbers the alpha is 255, so [0, 0, 0] gives an opaque black.
             layout.setBackGroundColorType(Layout::BackGroundColorType::Solid);
             layout.setBackGroundColor(value.as<Color3B>());
             layout.setBackGroundColorOpacity(value.as<Color4B>().a);
         }},
        {"clips", &Layout::setClippingEnabled},
        {"layout",
         [](Layout& layout, Field value) {
             layout.setLayoutType(static_cast<Layout::Type>(value.choose({"absolute", "vertical", "horizontal"})));
         }},
        {"direction",
         [](ScrollView& view, Field value) {
             view.setDirection(
                 static_cast<ScrollView::Direction>(value.choose({"none", "vertical", "horizontal", "both"})));
         }},
        {"innerSize", &ScrollView::setInnerContainerSize},
        {"bounces", &ScrollView::setBounceEnabled},
        {"itemMargin", &ListView::setItemsMargin},
    };
}

}  // namespace

RefPtr<Node> buildScreenNode(const ScreenField& description) {
    // Built on the first call and shared by all later ones, including the recursive calls for
    // children.
    static const std::vector<Property> kProperties = listProperties();

    const ScreenField type = description["type"];
    const auto* row = std::ranges::find(kTypes, type.as<std::string>(), [](const auto& entry) { return entry.first; });
    if (row == std::end(kTypes)) type.reject("is unknown");
    RefPtr<Node> node = row->second();
    // Set before the properties, so that a node's "opacity" and "color" also act on what is below
    // it.
    node->setCascadeOpacityEnabled(true);
    node->setCascadeColorEnabled(true);

    // Starts with every key of the description and loses each one that is handled. What is left at
    // the end belongs to no row that fits this node.
    std::vector<std::string> unused = description.getKeys();
    std::erase(unused, "type");
    std::erase(unused, "children");
    for (const Property& property : kProperties) {
        const auto key = std::ranges::find(unused, property.key);
        // The key is erased only after a row has accepted it. That keeps it available after a
        // false answer and stops a second row from applying it again.
        if (key != unused.end() && property.set(*node, description[*key])) unused.erase(key);
    }
    if (!unused.empty()) description[unused.front()].reject("does not belong to this type");

    if (const auto children = description.find("children")) {
        // Children are added in the order of the array. Each level of nodes takes an object and an
        // array of the document, so below a top object the parser's depth limit of 128 allows at
        // most 64 levels of nodes.
        for (const ScreenField& child : children->getItems()) node->addChild(buildScreenNode(child));
    }
    return node;
}

}  // namespace vantor2d
