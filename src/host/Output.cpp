/*
 * Sends what scripts print to the log. redirectStandardStreams puts a CPyOutput in place of each
 * standard stream, and the interpreter then calls write on it for the pieces of text that a script
 * prints. Scripts can also call the static log and err, which a level shared by the whole class
 * filters; write disregards that level.
 */
#include "host/Output.h"

#include "engine/base/Log.h"
#include "host/binding/Bind.h"

namespace vantor2dpython {

struct CPyOutput : __CPyClassBase {
    static constexpr int kLogAndErr = 1;
    static constexpr int kErrOnly = 2;
    static inline int level = kLogAndErr;

    static void __new__(CPyOutput& self) { self.tag = "python"; }

    // A print statement writes its closing newline in a call of its own.
    static void write_Callable(CPyOutput& self, const Bytes& text) {
        if (!text.empty() && text != "\n") log("%s >>> %s", self.tag, text.c_str());
    }

    // Changes the shared level and no tag: 1 lets log and err through, 2 only err, and another
    // value silences both.
    static void setTag_Callable(int newLevel) { level = newLevel; }

    static void log_Callable(Arguments arguments) {
        if (level == kLogAndErr) log(" <<={python log}=>> %s", textOf(arguments));
    }

    static void err_Callable(Arguments arguments) {
        if (level == kLogAndErr || level == kErrOnly) log(" <<={python err}=>> %s", textOf(arguments));
    }

    static const char* textOf(Arguments arguments) {
        const char* text = nullptr;
        arguments.parse(&text);
        return text;
    }

    const char* tag;
};

KESTAR_BIND(CPyOutput) {
    KESTAR_METHODS(write);
    KESTAR_STATIC_METHOD(setTag);
    KESTAR_STATIC_METHOD(log, .form = "s");
    KESTAR_STATIC_METHOD(err, .form = "s");
}

namespace {

bool redirect(const char* stream, const char* tag) {
    // The reference is never given back, so the object survives a script that replaces the stream.
    CPyOutput* output = PyObject_New(CPyOutput, __CPyClassBase::GetType<CPyOutput>());
    if (!output) {
        log("set %s: pyOutput new fail!", stream);
        return false;
    }
    // PyObject_New runs neither __new__ nor a constructor, so the tag is indeterminate until it is
    // set here, before a script can reach the object.
    output->tag = tag;
    PySys_SetObject(const_cast<char*>(stream), output);
    log("(%s) already redirect.", stream);
    return true;
}

}  // namespace

void redirectStandardStreams() {
    if (redirect("stdout", "[python]")) redirect("stderr", "[python-error]");
}

}  // namespace vantor2dpython
