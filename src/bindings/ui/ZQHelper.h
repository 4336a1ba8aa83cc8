#pragma once

#include "engine/screens/ScreenReader.h"

namespace vantor2dpython {

// The two loads of "Helper". The widget is autoreleased, or null when the file does not load.
struct ZQHelper {
    static vantor2d::ui::Widget* widgetFromJsonFile(const std::string& name) {
        return vantor2d::loadWidgetScreen(name, vantor2d::ScreenEncoding::Json).autorelease();
    }

    static vantor2d::ui::Widget* widgetFromBinaryFile(const std::string& name) {
        return vantor2d::loadWidgetScreen(name, vantor2d::ScreenEncoding::Cbor).autorelease();
    }
};

}  // namespace vantor2dpython
