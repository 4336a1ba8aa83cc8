// What ThreadSanitizer lets pass. It is linked into the programs, so that it holds however they are started.

// The software renderer and the sound server's client are not instrumented, so the atomics by which their threads hand
// over fences and locks go unseen.
extern "C" [[gnu::visibility("default")]] const char* __tsan_default_suppressions() {
    return "race:swrast_dri.so\nrace:libpulsecommon\n";
}
