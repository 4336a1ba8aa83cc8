#pragma once

#include <functional>

// The border between a host and the library, which no exception crosses.
namespace kestar {

// Runs the step and logs what it throws. True when it ran to its end.
bool attempt(const std::function<void()>& step) noexcept;

// The same, but only between prepare and shutdown.
bool runGuarded(const std::function<void()>& step) noexcept;

}  // namespace kestar
