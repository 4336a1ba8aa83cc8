#pragma once

#include <jni.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <variant>

namespace vantor2d {

// Calls static Java methods on the calling thread. The JNI signature follows from the arguments and the result.
// There is no answer when there is no Java VM, when the method does not exist and when it throws; no Java exception
// is left pending, and no argument is logged.
class JniHelper {
public:
    // A text is UTF-8.
    using Argument = std::variant<bool, int, float, const char*>;
    using Arguments = std::initializer_list<Argument>;

    JniHelper() = delete;

    static void setJavaVM(JavaVM* machine);

    // True on a thread that is inside one of the calls below, from the class's lookup to the method's return.
    static bool isCallingJava();

    // False when it did not run to its end.
    static bool callStaticVoid(const char* className, const char* method, Arguments arguments = {});
    static std::optional<bool> callStaticBool(const char* className, const char* method, Arguments arguments = {});
    static std::optional<int> callStaticInt(const char* className, const char* method, Arguments arguments = {});
    static std::optional<std::string> callStaticString(const char* className, const char* method,
                                                       Arguments arguments = {});

    // Standard UTF-8, not JNI's modified form. A null string gives an empty text.
    static std::string toText(JNIEnv* env, jstring string);
};

}  // namespace vantor2d
