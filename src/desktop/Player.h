#pragma once

#include "desktop/Options.h"

namespace kestar {

// Plays the game until the director ends, the frames asked for have run, or SIGINT or SIGTERM arrives.
// Throws std::runtime_error when it cannot start or cannot save the screenshot.
void play(const Options& options);

}  // namespace kestar
