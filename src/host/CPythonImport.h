#pragma once

#include <string>
#include <string_view>

#include "engine/base/Singleton.h"
#include "host/binding/PyRef.h"

namespace vantor2dpython {

// Owns the interpreter, from the first Singleton<CPythonImport>::instance() until shutdown.
class CPythonImport {
public:
    CPythonImport() { Initialize(); }
    virtual ~CPythonImport();

    // Imports the module and runs its __GameMain__. True when that ran without raising. An error that it raised is
    // reported and stays set.
    bool load(const char* moduleName);

    // Once load has failed: the error that the start raised and where, or what it lacked, in one line. Empty until
    // then.
    const std::string& getStartFailure() const { return startFailure_; }

    // Hands a result of the Java side to the game's __OnInterfaceResult__, if it has one, with the whole text. An error
    // that the callback raises stays set.
    void onInterfaceResult(int code, std::string_view text);

    // Whether the interpreter's start installs its signal handlers, which also ignore broken pipes and oversized files
    // for the whole process. Asked before the start; yes unless a host says otherwise.
    static void setInstallsSignalHandlers(bool installs);

    // Logs the pending error with its traceback, and leaves it set.
    static void print_python_error();

private:
    void Initialize();

    PyRef gameModule_;
    PyRef resultCallback_;
    std::string startFailure_;
};

}  // namespace vantor2dpython
