#pragma once

#include "desktop/Options.h"

namespace kestar {

// Plays the game until the director ends, the frames asked for have run, or SIGINT or SIGTERM arrives; off screen, also
// until the game's start fails. Throws std::runtime_error when the game cannot start, or its start failed, or the
// screenshot cannot be saved.
void play(const Options& options);

}  // namespace kestar
