// What ThreadSanitizer lets pass. It is linked into the programs, so that it holds however they are started.

// The software renderer is not instrumented, so the atomic counts by which its threads hand over fences go unseen.
extern "C" [[gnu::visibility("default")]] const char* __tsan_default_suppressions() {
    return "race:swrast_dri.so\n";
}
