/*
 * Loads the interpreter's extension modules at start, in the order of one list. Each entry of the
 * list becomes an exported function, and registerBuiltinModules calls them one after the other. A
 * module linked into the interpreter is imported in the usual way, and another is loaded by hand
 * from its shared library. One that cannot be set up does not stop the rest, since its Python
 * error is cleared before the next.
 */
#include "host/BuiltinModules.h"

#include <dlfcn.h>

#include <string>

#include "engine/base/Export.h"
#include "engine/base/Log.h"
#include "host/binding/PyRef.h"

// zlib comes first: the archives cannot be read without it.
#define KESTAR_BUILTIN_MODULES(X)  \
    X(ZLib, "zlib")                \
    X(Thread, "thread")            \
    X(Symtable, "_symtable")       \
    X(Strop, "strop")              \
    X(Socket, "_socket")           \
    X(Signal, "signal")            \
    X(Sha, "_sha")                 \
    X(Sha256, "_sha256")           \
    X(Sha512, "_sha512")           \
    X(Select, "select")            \
    X(Parser, "parser")            \
    X(Operator, "operator")        \
    X(MD5, "_md5")                 \
    X(Math, "math")                \
    X(Itertools, "itertools")      \
    X(GC, "gc")                    \
    X(Fcntl, "fcntl")              \
    X(WeakRef, "_weakref")         \
    X(Struct, "_struct")           \
    X(Random, "_random")           \
    X(Locale, "_locale")           \
    X(Json, "_json")               \
    X(FuncTools, "_functools")     \
    X(Re, "_sre")                  \
    X(Time, "time")                \
    X(Errno, "errno")              \
    X(Datetime, "datetime")        \
    X(CSV, "_csv")                 \
    X(cStringIO, "cStringIO")      \
    X(CPickle, "cPickle")          \
    X(Collections, "_collections") \
    X(Codec, "_codecs")            \
    X(CMath, "cmath")              \
    X(Bisect, "_bisect")           \
    X(Binascii, "binascii")        \
    X(Array, "array")              \
    X(Posix, "posix")

namespace vantor2dpython {
namespace {

bool isCompiledIn(const std::string& name) {
    for (const _inittab* entry = PyImport_Inittab; entry->name; ++entry) {
        if (name == entry->name) return true;
    }
    return false;
}

// Takes a copy of the name, because _PyImport_FixupExtension wants writable text. For "math" it
// opens math.so in the dynload folder and calls initmath, as Python 2 names it.
void initializeSharedModule(std::string name) {
    std::string path = KESTAR_PYTHON_DYNLOAD_DIR "/" + name + ".so";
    // The handle stays open, because the module's code is in use for as long as the interpreter
    // runs.
    void* library = dlopen(path.c_str(), RTLD_NOW);
    void* initialize = library ? dlsym(library, ("init" + name).c_str()) : nullptr;
    if (!initialize) {
        log("The built-in module %s is missing: %s", name.c_str(), dlerror());
        return;
    }
    reinterpret_cast<void (*)()>(initialize)();
    // Records the module under its path, so that a later import of the same file reuses it instead
    // of initialising it again.
    if (!PyErr_Occurred()) _PyImport_FixupExtension(name.data(), path.data());
}

void registerModule(const char* name) {
    if (isCompiledIn(name)) {
        // The reference is dropped at once, as sys.modules keeps the module.
        PyRef::steal(PyImport_ImportModule(name));
    } else {
        initializeSharedModule(name);
    }
    // Some import from the system archive. Without one, the game's failed import tells that.
    PyErr_Clear();
}

}  // namespace

// X(Sha, "_sha") becomes Register_Module_Sha, which calls registerModule("_sha").
#define KESTAR_DEFINE_ENTRY(Name, module)                 \
    extern "C" KESTAR_API void Register_Module_##Name() { \
        registerModule(module);                           \
    }
KESTAR_BUILTIN_MODULES(KESTAR_DEFINE_ENTRY)

void registerBuiltinModules() {
#define KESTAR_CALL_ENTRY(Name, module) Register_Module_##Name();
    KESTAR_BUILTIN_MODULES(KESTAR_CALL_ENTRY)
}

}  // namespace vantor2dpython
