#include "definition/SafeFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace keyloom::definition {

namespace fs = std::filesystem;

namespace {

bool Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return false;
}

std::string ErrnoText(int code) {
    return std::strerror(code);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A name no other writer in the folder uses: a hidden file beside the target.
std::string TemporaryName(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = std::random_device{}();
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%x%x%x.tmp", static_cast<unsigned>(::getpid()), seed,
                  counter.fetch_add(1));
    // Cut long names so that the temporary name stays within the file system's limit.
    return "." + target.filename().string().substr(0, 200) + suffix;
}

} // namespace

bool WriteFileAtomically(const fs::path& target, std::string_view bytes, std::string* error) {
    // Write through a link to the file it names, so the link stays a link.
    fs::path real = target;
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        const fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec) real = resolved;
    }

    mode_t mode = 0666; // narrowed by the umask for a new file
    bool existed = false;
    struct stat st {};
    if (::stat(real.c_str(), &st) == 0) {
        existed = true;
        if (!S_ISREG(st.st_mode)) return Fail(error, "not a regular file");
        // A read-only file stays as it is, though its folder would let a rename replace it.
        if (::access(real.c_str(), W_OK) != 0) return Fail(error, ErrnoText(errno));
        mode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        return Fail(error, ErrnoText(errno));
    }

    fs::path folder = real.parent_path();
    if (folder.empty()) folder = ".";
    fs::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = folder / TemporaryName(real);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return Fail(error, ErrnoText(errno));

    // The replacement keeps the permissions of the file it replaces.
    bool ok = !existed || ::fchmod(fd, mode) == 0;
    ok = ok && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int code = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        code = errno;
    }
    if (ok && ::rename(temporary.c_str(), real.c_str()) != 0) {
        ok = false;
        code = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return Fail(error, ErrnoText(code));
    }
    return true;
}

bool ReadWholeFile(const fs::path& path, std::string& bytes) {
    bytes.clear();
    // Non-blocking, so that a named pipe is refused rather than waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (!ok) bytes.clear();
    return ok;
}

} // namespace keyloom::definition
