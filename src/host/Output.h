#pragma once

namespace vantor2dpython {

// Replaces sys.stdout and sys.stderr by "Output" objects, which write to the log.
void redirectStandardStreams();

}  // namespace vantor2dpython
