#pragma once

#include "engine/screens/ActionTimeline.h"
#include "engine/screens/ScreenDocument.h"
#include "engine/ui/Widget.h"

// Screen files, which docs/formats.md describes. A failure gives null and one log line with the file and the place.
namespace vantor2d {

RefPtr<Node> loadScreen(const std::string& name, ScreenEncoding encoding = ScreenEncoding::Either);
// The root must be a widget.
RefPtr<ui::Widget> loadWidgetScreen(const std::string& name, ScreenEncoding encoding);
RefPtr<ActionTimeline> loadTimeline(const std::string& name);

// The same from a document's top. They throw.
RefPtr<Node> readScreen(const ScreenField& document);
RefPtr<ActionTimeline> readTimeline(const ScreenField& document);

}  // namespace vantor2d
