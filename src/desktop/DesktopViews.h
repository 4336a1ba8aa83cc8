#pragma once

namespace kestar {

// Gives the engine the desktop's web view and video player.
void installDesktopViews(bool sound);

}  // namespace kestar
