#include "tests/support/ModelessFileSystem.h"

#include <atomic>

#include <dlfcn.h>
#include <sys/stat.h>

namespace {

std::atomic<int> refusal{0};
std::atomic<int> refusedCalls{0};

} // namespace

#ifndef __EMSCRIPTEN__
// Stands in for the C library's fchmod in the test program, so that the code under test meets the
// refusal where it calls the system. WebAssembly links no C library to stand in for.
extern "C" int fchmod(int fd, mode_t mode) noexcept {
    if (const int error = refusal.load()) {
        ++refusedCalls;
        errno = error;
        return -1;
    }
    using Fchmod = int (*)(int, mode_t);
    static const auto real = reinterpret_cast<Fchmod>(::dlsym(RTLD_NEXT, "fchmod"));
    return real(fd, mode);
}
#endif

namespace keyloom::testkit {

ModelessFileSystem::ModelessFileSystem(int error) {
    refusedCalls = 0;
    refusal = error;
}

ModelessFileSystem::~ModelessFileSystem() {
    refusal = 0;
}

int ModelessFileSystem::refused() const {
    return refusedCalls.load();
}

} // namespace keyloom::testkit
