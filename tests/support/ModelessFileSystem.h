#pragma once

#include <cerrno>

namespace keyloom::testkit {

// While one lives, this program's files behave as on a file system without modes (the keypad's FAT
// drive): fchmod fails with the given error, as vfat (EPERM) or a FUSE driver (ENOSYS) refuse it.
class ModelessFileSystem {
public:
    explicit ModelessFileSystem(int error = ENOSYS);
    ~ModelessFileSystem();
    ModelessFileSystem(const ModelessFileSystem&) = delete;
    ModelessFileSystem& operator=(const ModelessFileSystem&) = delete;

    // How many fchmod calls were refused meanwhile.
    int refused() const;
};

} // namespace keyloom::testkit
