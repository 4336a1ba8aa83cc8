/*
 * Calls static Java methods and converts strings between UTF-8 and Java's UTF-16. Each call is one
 * StaticCall object: its constructor opens a local frame, converts the arguments while building
 * the signature and looks up the method; the caller then checks isReady, invokes, and checks
 * failed before using the result. setJavaVM must come first and the thread must be attached to the
 * machine, or the call fails without a log line. JNI's own UTF functions use modified UTF-8, so
 * strings pass as UTF-16 units instead.
 */
#include "engine/platform/JniHelper.h"

#include <atomic>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"

namespace vantor2d {
namespace {

constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
constexpr char32_t kSurrogatesOfAKind = 0x400;
constexpr char32_t kBeyondBasicPlane = 0x10000;
constexpr const char* kStringType = "Ljava/lang/String;";

std::atomic<JavaVM*> javaMachine = nullptr;
// Loading a class runs its static initialiser, which may call back as well as the method itself can.
thread_local int callsUnderWay = 0;

// Keeps a count and not a flag, because Java may call back into native code that calls Java again:
// when the inner call ends, the outer one is still under way. The count is per thread.
struct CallUnderWay {
    CallUnderWay() { ++callsUnderWay; }
    ~CallUnderWay() { --callsUnderWay; }
    CallUnderWay(const CallUnderWay&) = delete;
    CallUnderWay& operator=(const CallUnderWay&) = delete;
};

bool isSurrogate(char32_t unit, char32_t kind) {
    // The subtraction is unsigned, so a unit below the range wraps to a huge number and one
    // comparison checks both ends.
    return unit - kind < kSurrogatesOfAKind;
}

void appendUtf8(std::string& text, char32_t code) {
    constexpr unsigned char kLeadBits[] = {0, 0xC0, 0xE0, 0xF0};
    // Counts the bytes after the lead byte. U+20AC passes two of the limits, so it gets lead 0xE0
    // | 0x2 = 0xE2, then 0x82 and 0xAC from six bits each.
    const int continuations = (code >= 0x80) + (code >= 0x800) + (code >= kBeyondBasicPlane);
    text += static_cast<char>(kLeadBits[continuations] | code >> (6 * continuations));
    for (int left = continuations - 1; left >= 0; --left) text += static_cast<char>(0x80 | (code >> (6 * left) & 0x3F));
}

jstring newString(JNIEnv* env, std::string_view text) {
    std::u16string units;
    while (!text.empty()) {
        const char32_t code = utf8::decode(utf8::takeFirst(text));
        if (code < kBeyondBasicPlane) {
            units += static_cast<char16_t>(code);
        } else {
            // U+1F600 leaves 0xF600, which gives 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 =
            // 0xDE00. The low half needs no subtraction, as 0x10000 is a multiple of 0x400.
            units += static_cast<char16_t>(kHighSurrogates + (code - kBeyondBasicPlane) / kSurrogatesOfAKind);
            units += static_cast<char16_t>(kLowSurrogates + code % kSurrogatesOfAKind);
        }
    }
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

// One call of a static method. Its local references go with it, however long the frame's native method runs.
class StaticCall {
public:
    StaticCall(const char* className, const char* method, JniHelper::Arguments arguments, const char* resultType)
        : className_(className), name_(method) {
        JavaVM* machine = javaMachine;
        if (!machine || machine->GetEnv(reinterpret_cast<void**>(&env_), JNI_VERSION_1_6) != JNI_OK) return;
        // Room for a string per argument, the class and an object result.
        hasFrame_ = env_->PushLocalFrame(static_cast<jint>(arguments.size()) + 2) == JNI_OK;
        if (failed()) return;

        std::string signature = "(";
        for (const JniHelper::Argument& argument : arguments) {
            // The type held by the argument picks the push overload, which stores the value and
            // returns its signature part, so the two stay in step. A bool and a text for a void
            // method give "(ZLjava/lang/String;)V".
            signature += std::visit([this](auto value) { return push(value); }, argument);
            if (failed()) return;
        }
        class_ = env_->FindClass(className);
        if (failed()) return;
        method_ = env_->GetStaticMethodID(class_, method, (signature + ")" + resultType).c_str());
        // isReady goes by method_ alone, so it has to be null after a failed lookup.
        if (failed()) method_ = nullptr;
    }

    ~StaticCall() {
        if (hasFrame_) env_->PopLocalFrame(nullptr);
    }

    StaticCall(const StaticCall&) = delete;
    StaticCall& operator=(const StaticCall&) = delete;

    bool isReady() const { return method_ != nullptr; }
    JNIEnv* getEnv() const { return env_; }

    // The caller must have seen isReady return true. The JNI functions ending in A take the
    // arguments as an array, so one form serves any number of them.
    template <class Result>
    Result invoke(Result (JNIEnv::*call)(jclass, jmethodID, const jvalue*)) const {
        return (env_->*call)(class_, method_, values_.data());
    }

    // Clears the exception without describing it: its message may quote a password.
    bool failed() const {
        if (!env_->ExceptionCheck()) return false;
        // Cleared before anything else, as most JNI functions must not be called while an
        // exception is pending.
        env_->ExceptionClear();
        log("Java method %s.%s %s", className_, name_, method_ ? "threw an exception" : "was not found");
        return true;
    }

private:
    const char* push(bool value) { return push(jvalue{.z = value}, "Z"); }
    const char* push(int value) { return push(jvalue{.i = value}, "I"); }
    const char* push(float value) { return push(jvalue{.f = value}, "F"); }
    const char* push(const char* text) { return push(jvalue{.l = newString(env_, text)}, kStringType); }
    const char* push(jvalue value, const char* type) {
        values_.push_back(value);
        return type;
    }

    // Declared first, so that it already counts while the constructor body loads the class.
    const CallUnderWay underWay_;
    const char* className_;
    const char* name_;
    JNIEnv* env_ = nullptr;
    bool hasFrame_ = false;
    jclass class_ = nullptr;
    jmethodID method_ = nullptr;
    std::vector<jvalue> values_;
};

}  // namespace

void JniHelper::setJavaVM(JavaVM* machine) {
    javaMachine = machine;
}

bool JniHelper::isCallingJava() {
    return callsUnderWay > 0;
}

bool JniHelper::callStaticVoid(const char* className, const char* method, Arguments arguments) {
    const StaticCall call(className, method, arguments, "V");
    if (!call.isReady()) return false;
    call.invoke(&JNIEnv::CallStaticVoidMethodA);
    return !call.failed();
}

std::optional<bool> JniHelper::callStaticBool(const char* className, const char* method, Arguments arguments) {
    const StaticCall call(className, method, arguments, "Z");
    if (!call.isReady()) return std::nullopt;
    // After an exception the returned value means nothing, so failed() is asked before it is
    // passed on.
    const bool result = call.invoke(&JNIEnv::CallStaticBooleanMethodA) != JNI_FALSE;
    if (call.failed()) return std::nullopt;
    return result;
}

std::optional<int> JniHelper::callStaticInt(const char* className, const char* method, Arguments arguments) {
    const StaticCall call(className, method, arguments, "I");
    if (!call.isReady()) return std::nullopt;
    const int result = call.invoke(&JNIEnv::CallStaticIntMethodA);
    if (call.failed()) return std::nullopt;
    return result;
}

std::optional<std::string> JniHelper::callStaticString(const char* className, const char* method, Arguments arguments) {
    const StaticCall call(className, method, arguments, kStringType);
    if (!call.isReady()) return std::nullopt;
    jobject result = call.invoke(&JNIEnv::CallStaticObjectMethodA);
    if (call.failed()) return std::nullopt;
    // The text is copied out while the call still exists, because its destructor pops the frame
    // that owns the result.
    return toText(call.getEnv(), static_cast<jstring>(result));
}

std::string JniHelper::toText(JNIEnv* env, jstring string) {
    // A Java null thus becomes an empty text, which callStaticString keeps apart from the nullopt
    // of a failed call.
    if (!string) return {};
    std::vector<jchar> units(env->GetStringLength(string));
    env->GetStringRegion(string, 0, static_cast<jsize>(units.size()), units.data());

    std::string text;
    for (size_t index = 0; index < units.size(); ++index) {
        char32_t code = units[index];
        const bool high = isSurrogate(code, kHighSurrogates);
        if (high && index + 1 < units.size() && isSurrogate(units[index + 1], kLowSurrogates)) {
            // Reverses the split in newString: 0xD83D and 0xDE00 give 0x10000 + 0x3D * 0x400 +
            // 0x200 = 0x1F600. The increment uses up the low half.
            code = kBeyondBasicPlane + (code - kHighSurrogates) * kSurrogatesOfAKind + units[++index] - kLowSurrogates;
        } else if (high || isSurrogate(code, kLowSurrogates)) {
            // Half a pair has no valid UTF-8 form.
            code = utf8::kReplacementCharacter;
        }
        appendUtf8(text, code);
    }
    return text;
}

}  // namespace vantor2d
