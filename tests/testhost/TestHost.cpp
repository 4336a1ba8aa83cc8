// Runs one Python 2.7 file inside libkestar.so, off screen. The module `testhost` lets it step frames, inject input and
// read pixels and the log; tests/support/harness.py wraps that module.

#include <GLES2/gl2.h>
#include <dlfcn.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

#include "app/Runtime.h"
#include "desktop/DesktopViews.h"
#include "desktop/OffscreenSurface.h"
#include "engine/base/Log.h"
#include "engine/ui/InnerPanel.h"
#include "host/binding/PyRef.h"
#include "host/binding/Reference.h"

namespace {

namespace fs = std::filesystem;

// A module in the writable folder is found before the game archive's.
constexpr const char* kGameModule =
    "import sys, testhost\n"
    "sys.dont_write_bytecode = True\n"
    "sys.path.append(testhost.support_dir)\n"
    "from runner import __GameMain__\n";

// Points at a local of main, which sets it before any script runs and keeps it alive until after
// shutdown.
kestar::OffscreenSurface* surface = nullptr;
// The absolute path of the file to run, then the remaining command line. initTestHost copies it
// into the module, so it has to be filled before the interpreter imports testhost.
std::vector<std::string> arguments;
// Guards logEntries, which the log observer fills and take_log empties.
std::mutex logMutex;
std::vector<std::string> logEntries;
bool keyboardShown = false;

PyObject* toList(const std::vector<std::string>& texts) {
    PyObject* list = PyList_New(std::ssize(texts));
    for (Py_ssize_t i = 0; i < std::ssize(texts); ++i) {
        // SET_ITEM takes over the reference to the new string, so nothing is released here. The
        // explicit length keeps zero bytes within a text.
        PyList_SET_ITEM(list, i, PyString_FromStringAndSize(texts[i].data(), std::ssize(texts[i])));
    }
    return list;
}

PyObject* step(PyObject*, PyObject* args) {
    int frames = 1;
    float seconds = 1.0f / 60;
    if (!PyArg_ParseTuple(args, "|if", &frames, &seconds)) return nullptr;
    bool running = true;
    // The result is that of the last frame alone. With zero frames nothing is stepped and the
    // answer is True.
    for (int i = 0; i < frames; ++i) running = kestar::frame(seconds);
    return PyBool_FromLong(running);
}

PyObject* touches(PyObject*, PyObject* args) {
    int phase = 0;
    PyObject* fingers = nullptr;
    if (!PyArg_ParseTuple(args, "iO!", &phase, &PyList_Type, &fingers)) return nullptr;
    std::vector<kestar::TouchPoint> points(PyList_GET_SIZE(fingers));
    for (Py_ssize_t i = 0; i < std::ssize(points); ++i) {
        // Each finger is an id and two floats. A malformed one returns with Python's error set
        // before the engine has heard of any, so a call passes on all its fingers or none.
        if (!PyArg_Parse(PyList_GET_ITEM(fingers, i), "(iff)", &points[i].id, &points[i].x, &points[i].y))
            return nullptr;
    }
    kestar::touches(static_cast<kestar::TouchPhase>(phase), points);
    Py_RETURN_NONE;
}

PyObject* key(PyObject*, PyObject* args) {
    int code = 0;
    int pressed = 0;
    if (!PyArg_ParseTuple(args, "ii", &code, &pressed)) return nullptr;
    kestar::key(code, pressed != 0);
    Py_RETURN_NONE;
}

PyObject* insertText(PyObject*, PyObject* args) {
    const char* text = nullptr;
    Py_ssize_t length = 0;
    if (!PyArg_ParseTuple(args, "s#", &text, &length)) return nullptr;
    // The text belongs to the Python argument and is borrowed for this call. Its length comes from
    // the argument too, so a zero byte does not end it.
    kestar::insertText({text, static_cast<size_t>(length)});
    Py_RETURN_NONE;
}

PyObject* accelerate(PyObject*, PyObject* args) {
    double x = 0, y = 0, z = 0, timestamp = 0;
    if (!PyArg_ParseTuple(args, "dddd", &x, &y, &z, &timestamp)) return nullptr;
    kestar::accelerate(x, y, z, timestamp);
    Py_RETURN_NONE;
}

PyObject* resize(PyObject*, PyObject* args) {
    int width = 0, height = 0;
    if (!PyArg_ParseTuple(args, "ii", &width, &height)) return nullptr;
    // The surface gets its new size before the engine is told, so that the engine does not work
    // with a size that its surface lacks.
    surface->resize(width, height);
    kestar::resize(width, height);
    Py_RETURN_NONE;
}

PyObject* readPixels(PyObject*, PyObject* args) {
    int x = 0, y = 0;
    short width = 0, height = 0;
    // The format h makes Python raise an error for a side above 32767.
    if (!PyArg_ParseTuple(args, "iihh", &x, &y, &width, &height)) return nullptr;
    // The 4 is a Py_ssize_t so that the product is not computed as an int, which 4 * 32767 * 32767
    // would overflow. A 2 by 3 area takes 24 bytes. The string starts out uninitialized and is
    // filled in place, and as a row of RGBA pixels is a multiple of four bytes long, GL's default
    // alignment adds no padding.
    PyObject* bytes = PyString_FromStringAndSize(nullptr, Py_ssize_t{4} * width * height);
    if (bytes) glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, PyString_AS_STRING(bytes));
    return bytes;
}

PyObject* screenshot(PyObject*, PyObject* args) {
    const char* path = nullptr;
    return PyArg_ParseTuple(args, "s", &path) ? PyBool_FromLong(kestar::saveScreenshot(path)) : nullptr;
}

PyObject* takeLog(PyObject*, PyObject*) {
    std::unique_lock lock(logMutex);
    const std::vector<std::string> entries = std::exchange(logEntries, {});
    // The entries are moved out under the lock, but the list is built without it. Making Python
    // objects can set off a garbage collection, and a destructor that logged would then wait for a
    // mutex that its own thread holds.
    lock.unlock();
    return toList(entries);
}

PyObject* statistics(PyObject*, PyObject*) {
    const kestar::Statistics counts = kestar::statistics();
    // Each n reads a Py_ssize_t from the variable arguments, so a field added here must have that
    // width.
    return Py_BuildValue("{snsnsnsnsn}", "engine_objects", counts.engineObjects, "gl_objects", counts.glObjects,
                         "draw_calls", counts.drawCalls, "vertices", counts.vertices, "visits", counts.visits);
}

// A sanitizer brings its own allocator, of which the C library knows nothing. Without one, engine objects live in a
// heap of their own.
PyObject* heapBytes(PyObject*, PyObject*) {
    // The lookup finds the function only in a process that has a sanitizer's runtime, and gives
    // null otherwise.
    const auto ask = reinterpret_cast<size_t (*)()>(dlsym(RTLD_DEFAULT, "__sanitizer_get_current_allocated_bytes"));
    const auto heap = mallinfo2();
    // uordblks covers what malloc has handed out from its arenas. Large blocks that it maps one by
    // one are counted apart, in hblkhd.
    return PyInt_FromSize_t(ask ? ask() : heap.uordblks + heap.hblkhd + kestar::statistics().objectHeapBytes);
}

// Gives a plain function the signature that Python calls. The function is a template argument, so
// each one gets a wrapper of its own that needs no state, and any result is dropped.
template <auto Function>
PyObject* withoutArguments(PyObject*, PyObject*) {
    Function();
    Py_RETURN_NONE;
}

void initTestHost() {
    // Static, because the function objects that Python makes keep pointers into this table for as
    // long as they live.
    static PyMethodDef functions[] = {
        {"step", step, METH_VARARGS, "step(frames=1, seconds=1/60.) -> False once the director has ended"},
        {"touches", touches, METH_VARARGS, "touches(phase, [(id, x, y)]), in frame pixels from the top left"},
        {"key", key, METH_VARARGS, "key(code, pressed)"},
        {"insert_text", insertText, METH_VARARGS, "insert_text(utf8)"},
        {"delete_backward", withoutArguments<kestar::deleteBackward>, METH_NOARGS},
        {"keyboard_shown", [](PyObject*, PyObject*) { return PyBool_FromLong(keyboardShown); }, METH_NOARGS},
        {"accelerate", accelerate, METH_VARARGS, "accelerate(x, y, z, timestamp)"},
        {"enter_background", withoutArguments<kestar::enterBackground>, METH_NOARGS},
        {"enter_foreground", withoutArguments<kestar::enterForeground>, METH_NOARGS},
        {"resize", resize, METH_VARARGS, "resize(width, height)"},
        {"finish", withoutArguments<glFinish>, METH_NOARGS, "Waits until all drawing is done."},
        {"read_pixels", readPixels, METH_VARARGS, "read_pixels(x, y, width, height) -> RGBA rows from the bottom"},
        {"screenshot", screenshot, METH_VARARGS, "screenshot(path)"},
        {"take_log", takeLog, METH_NOARGS, "The log's entries since the last call."},
        {"statistics", statistics, METH_NOARGS},
        {"set_scroll_culling",
         [](PyObject*, PyObject* enabled) {
             vantor2d::ui::setScrollCullingEnabled(PyObject_IsTrue(enabled) == 1);
             Py_RETURN_NONE;
         },
         METH_O, "set_scroll_culling(enabled): off, every scroll view draws all its children"},
        {"heap_bytes", heapBytes, METH_NOARGS, "What is allocated now, apart from small Python objects."},
        {"binding_reference", [](PyObject*, PyObject*) { return kestar::bindingReference(); }, METH_NOARGS,
         "Every bound class and the facts of its members, for tools/reference."},
        {}};
    PyObject* module = Py_InitModule("testhost", functions);
    // The module takes over the reference to the new list.
    PyModule_AddObject(module, "arguments", toList(arguments));
    PyModule_AddStringConstant(module, "support_dir", KESTAR_TEST_SUPPORT_DIR);
    PyModule_AddStringConstant(module, "python3", KESTAR_PYTHON3);
}

}  // namespace

// Sets up a temporary folder, the log, the module and the surface, and then prepares the engine
// and runs the scripts. The exit code is 2 when the arguments or the folder are at fault, 1 when
// preparing or the scripts failed, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE.py [test name or argument...]\n", argv[0]);
        return 2;
    }
    arguments.assign(argv + 1, argv + argc);
    // Made absolute before the chdir below, after which a relative path would be looked up in the
    // temporary folder.
    arguments[0] = fs::absolute(arguments[0]);

    std::string writable = fs::temp_directory_path() / "kestar-test-XXXXXX";
    const fs::path package = fs::read_symlink("/proc/self/exe").parent_path() / "package";
    // mkdtemp replaces the six X in the string itself, so from here on writable holds the real
    // name.
    if (!mkdtemp(writable.data()) || chdir(writable.c_str()) != 0) return 2;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // well before the scripts import it as game.
    std::ofstream("game.py") << kGameModule;

    // Installed before the engine is prepared, so that messages from its start are kept as well.
    // The entry is only a view and is copied.
    vantor2d::setLogObserver([](std::string_view entry) {
        const std::lock_guard lock(logMutex);
        logEntries.emplace_back(entry);
    });
    // Python reads this table when it is initialized, so the module must be added before the
    // interpreter starts.
    PyImport_AppendInittab("testhost", initTestHost);

    const kestar::Environment environment{.packageDir = package, .writableDir = writable, .sound = false};
    // Made before prepare and destroyed after shutdown, as a local of main, so that a GL context
    // is there for all that the engine creates and releases.
    kestar::OffscreenSurface offscreen(environment.frameWidth, environment.frameHeight);
    surface = &offscreen;
    // A video sounds into a file, which a test can read.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    // The name is relative, so the file lands in the temporary folder, which is the current one by
    // now, and is removed along with it.
    setenv("SDL_DISKAUDIOFILE", "video-sound.raw", 1);
    kestar::installDesktopViews(true);
    bool passed = kestar::prepare(environment);
    kestar::setKeyboardHandler([](bool shown, const auto&) { keyboardShown = shown; });
    // Scripts start only if the engine was prepared, while the shutdown and the removal of the
    // folder below happen in either case.
    passed = passed && kestar::startScripts("game");
    kestar::shutdown();
    fs::remove_all(writable);
    return passed ? 0 : 1;
}
