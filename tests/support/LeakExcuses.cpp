// What the leak check lets pass. It is linked into the programs, so that it holds however they are started.
//
// The interpreter never frees its types, its caches or the objects that survive its end. A suppression by its name
// would match any frame of a stack, and so hide all that the engine leaks under a script's call. Instead, only what the
// interpreter allocates itself is excused, with whatever that still points at.

#include <dlfcn.h>
#include <link.h>
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>

#include <cstdint>
#include <string_view>

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*));

namespace {

uintptr_t interpreterStart = 0;
size_t interpreterSize = 0;

bool isInInterpreter(const void* code) {
    return reinterpret_cast<uintptr_t>(code) - interpreterStart < interpreterSize;
}

int findInterpreter(dl_phdr_info* library, size_t, void*) {
    if (std::string_view(library->dlpi_name).find("libpython2.7.so") == std::string_view::npos) return 0;
    for (int i = 0; i < library->dlpi_phnum; ++i) {
        const auto& segment = library->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X)) continue;
        interpreterStart = library->dlpi_addr + segment.p_vaddr;
        interpreterSize = segment.p_memsz;
    }
    return 1;
}

void onAllocation(const volatile void* block, size_t) {
    void* address = const_cast<void*>(block);
    void* stack[2] = {};
    __asan_get_alloc_stack(address, stack, 2, nullptr);
    if (isInInterpreter(stack[1])) __lsan_ignore_object(address);
}

[[gnu::constructor]] void install() {
    dl_iterate_phdr(findInterpreter, nullptr);
    __sanitizer_install_malloc_and_free_hooks(onAllocation, [](const volatile void*) {});
}

}  // namespace

#pragma GCC visibility push(default)

// The interpreter keeps its small objects in arenas that it maps, where the leak check would not look for pointers.
extern "C" void* mmap64(void* address, size_t size, int protection, int flags, int file, off64_t offset) {
    static const auto map = reinterpret_cast<decltype(&mmap64)>(dlsym(RTLD_NEXT, "mmap64"));
    void* region = map(address, size, protection, flags, file, offset);
    if (isInInterpreter(__builtin_return_address(0))) __lsan_register_root_region(region, size);
    return region;
}

// This runtime takes a block of thread-local storage that a library loaded later allocates at 16 bytes into a page for
// one of an older C library, and reads its bounds from the 16 bytes before it. Where the heap puts the block there,
// which depends on no more than the environment's size, the leak check scans those bounds and crashes at exit. The
// blocks come from the heap and are found through it without the runtime's record of them.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

// Fontconfig stores some pointers as offsets, which the leak check cannot follow.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

#pragma GCC visibility pop
