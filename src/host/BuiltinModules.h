#pragma once

namespace vantor2dpython {

// Enters the interpreter's own extension modules in its module table, so that they need no entry on sys.path.
void registerBuiltinModules();

}  // namespace vantor2dpython
