#pragma once

#include "engine/scene/Node.h"
#include "engine/screens/ScreenDocument.h"

namespace vantor2d {

// The node that a screen document describes, with all below it.
RefPtr<Node> buildScreenNode(const ScreenField& description);

}  // namespace vantor2d
