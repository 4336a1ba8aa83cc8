#pragma once

#include <functional>
#include <string_view>

#include "engine/base/Export.h"

namespace vantor2d {

enum class LogPriority { Debug, Error };

// Writes one entry, whole whatever its length, to standard output (on Android, to its log). Any thread may call it.
[[gnu::format(printf, 1, 2)]] void log(const char* format, ...);

// The same under a tag of the caller's choice.
void logTagged(LogPriority priority, const char* tag, std::string_view text);

// Lets a host see each entry too. The observer runs on the logging thread and must not log.
KESTAR_API void setLogObserver(std::function<void(std::string_view entry)> observer);

}  // namespace vantor2d
