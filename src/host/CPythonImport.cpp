#include "host/CPythonImport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "app/sdk/MobileSdk.h"
#include "app/sdk/PemuSdk.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "host/BuiltinModules.h"
#include "host/CIOUtils.h"
#include "host/CPythonImportImpl.h"
#include "host/binding/CPyModule.h"
#include "host/binding/Call.h"

// Stands in for the interpreter's own, which writes to a standard error that a device does not have.
extern "C" KESTAR_API void Py_FatalError(const char* message) {
    vantor2d::logTagged(vantor2d::LogPriority::Error, "JNI_PYTHON", std::string("Fatal Python error: ") + message);
    std::abort();
}

namespace vantor2dpython {
namespace {

constexpr const char* kGameArchive = "bin/game.ppk";
constexpr const char* kSystemArchive = "bin/system.ppk";

bool installsSignalHandlers = true;

void installMissingArchives(const std::string& writable) {
    mkdir((writable + "bin/").c_str(), 0775);
    for (const char* archive : {kGameArchive, kSystemArchive}) {
        const std::string path = writable + archive;
        if (access(path.c_str(), F_OK) != 0) Singleton<CIOUtils>::instance().CopyAssertFileToCwd(archive, path.c_str());
    }
}

// As a list, not through PySys_SetPath, which would split a path at each colon.
void setSearchPath(std::initializer_list<std::string> entries) {
    PySys_SetObject(const_cast<char*>("path"), makeList(entries).get());
}

void startInterpreter(const std::string& systemArchive) {
    // A home that does not exist keeps an installed library off the path while the interpreter starts.
    static char home[] = "/nonexistent";
    Py_SetPythonHome(home);
    Py_NoSiteFlag = 1;
    Py_IgnoreEnvironmentFlag = 1;
    Py_InitializeEx(installsSignalHandlers ? 1 : 0);
    setAfterDrainStep(&PyRef::releasePostponed);

    setSearchPath({systemArchive});
    registerBuiltinModules();
    // The start found no codecs to register, since the archive was not on the path yet.
    PyRef::steal(PyImport_ImportModule("encodings"));
    PyErr_Clear();
}

void buildModules() {
    CPyModule("tolmar", "A python wrapper for tolmar").Embed(nullptr, nullptr);
    CPyModule("tolmar.sdk", "A python wrapper for tolmar sdks").Embed("tolmar", "sdk");

    auto& registrars = Singleton<CPythonImportImpl>::instance();
    registrars.RegisterObjects();
    registrars.RegisterVxObjects();
    registrars.RegisterPlatform();
    registrars.RegisterUiObjects();
    registrars.RegisterSonaraObjects();
    registrars.RegisterExtensionObjects();
    registrars.RegisterTransitionObjects();
    Singleton<CPythonZQMobileSDKImportImpl>::instance().RegisterObjects();
    Singleton<CPythonPemuSDKImportImpl>::instance().RegisterObjects();
    PyErr_Clear();
}

// A platform result can start the interpreter before an update replaces the archives, whose listings it keeps.
void forgetArchiveListings() {
    PyRun_SimpleString(
        "__import__('zipimport')._zip_directory_cache.clear(); "
        "__import__('sys').path_importer_cache.clear()");
}

PyRef callableIn(PyObject* dictionary, const char* name) {
    PyObject* value = PyDict_GetItemString(dictionary, name);
    return value && PyCallable_Check(value) ? PyRef::borrow(value) : PyRef();
}

std::string textOf(PyObject* object) {
    const PyRef text = PyRef::steal(PyObject_Str(object));
    PyErr_Clear();
    return text ? PyString_AS_STRING(text.get()) : "<unprintable>";
}

std::string nameOf(PyObject* type) {
    const PyRef name = PyRef::steal(PyObject_GetAttrString(type, "__name__"));
    PyErr_Clear();
    return name && PyString_Check(name.get()) ? PyString_AS_STRING(name.get()) : textOf(type);
}

std::string attributeText(PyObject* object, const char* name) {
    const PyRef attribute = PyRef::steal(PyObject_GetAttrString(object, name));
    PyErr_Clear();
    return attribute && attribute.get() != Py_None ? textOf(attribute.get()) : "";
}

// A message may hold line breaks, and a reader looks for the failure in the last line alone.
std::string asOneLine(std::string text) {
    for (size_t at = text.find_first_of("\n\r"); at != std::string::npos; at = text.find_first_of("\n\r", at + 2)) {
        text.replace(at, 1, text[at] == '\n' ? "\\n" : "\\r");
    }
    return text;
}

// "Type: message (file, line n)" of the pending error, which stays set. The place is where it was raised, the innermost
// frame, or for a syntax error the line that does not compile.
std::string describePythonError() {
    PyObject* type = nullptr;
    PyObject* value = nullptr;
    PyObject* traceback = nullptr;
    PyErr_Fetch(&type, &value, &traceback);
    if (!type) return "an error without a type";
    PyErr_NormalizeException(&type, &value, &traceback);

    std::string message = value ? textOf(value) : "";
    std::string file;
    std::string line;
    for (auto* entry = reinterpret_cast<PyTracebackObject*>(traceback); entry; entry = entry->tb_next) {
        file = textOf(entry->tb_frame->f_code->co_filename);
        line = std::to_string(entry->tb_lineno);
    }
    // Its text already ends in the place, which the attributes give apart.
    if (value && PyErr_GivenExceptionMatches(type, PyExc_SyntaxError)) {
        message = attributeText(value, "msg");
        file = attributeText(value, "filename");
        line = attributeText(value, "lineno");
    }

    std::string description = nameOf(type);
    if (!message.empty()) description += ": " + message;
    if (!file.empty()) description += " (" + file + ", line " + line + ")";
    PyErr_Restore(type, value, traceback);
    return asOneLine(std::move(description));
}

}  // namespace

void CPythonImport::setInstallsSignalHandlers(bool installs) {
    installsSignalHandlers = installs;
}

void CPythonImport::Initialize() {
    log("========Initialize==========");
    // At exit the interpreter goes before the other singletons, which its finalisers may still use.
    std::atexit(Singleton<CPythonImport>::destroy);
    const std::string writable = FileUtils::getInstance().getWritablePath();
    installMissingArchives(writable);
    startInterpreter(writable + kSystemArchive);
    buildModules();

    const std::string folder = writable.empty() ? "." : writable.substr(0, writable.size() - 1);
    setSearchPath({writable + kSystemArchive, folder, writable + kGameArchive});
    PyRun_SimpleString("import sys;print sys.path");
}

CPythonImport::~CPythonImport() {
    log("Py_Finalize");
    printPythonError();
    releaseScriptReferences();
    drainAutoreleasePool();
    Py_Finalize();
    markInterpreterFinalized();
    // Finalisers may have retained more.
    releaseScriptReferences();
}

bool CPythonImport::load(const char* moduleName) {
    printPythonError();
    forgetArchiveListings();
    startFailure_.clear();
    gameModule_ = PyRef::steal(PyImport_ImportModule(moduleName));
    PyObject* names = gameModule_ ? PyModule_GetDict(gameModule_.get()) : nullptr;
    if (!names) {
        print_python_error();
        startFailure_ = describePythonError();
        DiscardPythonError();
        return false;
    }

    resultCallback_ = callableIn(names, "__OnInterfaceResult__");
    const PyRef entry = callableIn(names, "__GameMain__");
    if (!entry) {
        startFailure_ = std::string("the module ") + moduleName + " has no __GameMain__";
        return false;
    }
    if (PyRef::steal(PyObject_CallObject(entry.get(), nullptr))) return true;
    print_python_error();
    startFailure_ = describePythonError();
    return false;
}

void CPythonImport::onInterfaceResult(int code, std::string_view text) {
    if (!resultCallback_) return;
    printPythonError();
    PyRef::steal(PyObject_CallFunction(resultCallback_.get(), const_cast<char*>("is#"), code, text.data(),
                                       static_cast<Py_ssize_t>(text.size())));
}

void CPythonImport::print_python_error() {
    PyObject* type = nullptr;
    PyObject* value = nullptr;
    PyObject* traceback = nullptr;
    PyErr_Fetch(&type, &value, &traceback);
    if (type) log("Error Type:%s", textOf(type).c_str());
    if (value) log("Error Message:%s", textOf(value).c_str());
    for (auto* entry = reinterpret_cast<PyTracebackObject*>(traceback); entry; entry = entry->tb_next) {
        const PyCodeObject* code = entry->tb_frame->f_code;
        log("Error Info:%s  func: %s line: %d", textOf(code->co_filename).c_str(), textOf(code->co_name).c_str(),
            entry->tb_lineno);
    }
    PyErr_Restore(type, value, traceback);
}

}  // namespace vantor2dpython
