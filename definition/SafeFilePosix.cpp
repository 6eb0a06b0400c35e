#include "definition/SafeFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include <fcntl.h>
#include <signal.h>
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

constexpr std::size_t kPidDigits = 8;
constexpr std::size_t kSeedDigits = 8;
constexpr std::size_t kMaxCounterDigits = 8;
constexpr std::string_view kTemporaryEnd = ".tmp";

// The part of a temporary name that names its target; long names are cut so that the temporary name
// stays within the file system's limit.
std::string TemporaryStem(const fs::path& target) {
    return "." + target.filename().string().substr(0, 200) + ".";
}

// A name no other writer in the folder uses: a hidden file beside the target,
// ".NAME.<pid><seed><counter>.tmp", the process ID and the seed in 8 hex digits each.
std::string TemporaryName(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = std::random_device{}();
    char suffix[40];
    std::snprintf(suffix, sizeof suffix, "%08x%08x%x.tmp", static_cast<unsigned>(::getpid()), seed,
                  counter.fetch_add(1));
    return TemporaryStem(target) + suffix;
}

// The writer's process ID when the name is exactly one our writer makes for this target. Any other
// name, however like ours, belongs to someone else.
std::optional<pid_t> WriterOf(std::string_view name, const fs::path& target) {
    const std::string stem = TemporaryStem(target);
    if (!name.starts_with(stem) || !name.ends_with(kTemporaryEnd)) return std::nullopt;
    const std::string_view hex = name.substr(stem.size(), name.size() - stem.size() - kTemporaryEnd.size());
    if (hex.size() <= kPidDigits + kSeedDigits || hex.size() > kPidDigits + kSeedDigits + kMaxCounterDigits ||
        hex.find_first_not_of("0123456789abcdef") != std::string_view::npos)
        return std::nullopt;
    const unsigned long pid = std::stoul(std::string(hex.substr(0, kPidDigits)), nullptr, 16);
    if (pid == 0 || pid > static_cast<unsigned long>(std::numeric_limits<pid_t>::max())) return std::nullopt;
    return static_cast<pid_t>(pid);
}

// A save that was killed leaves its temporary file behind; the next save of the same target removes
// those whose writer is gone and that belong to this user.
void RemoveStaleTemporaries(const fs::path& folder, const fs::path& target) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const auto writer = WriterOf(it->path().filename().string(), target);
        if (!writer || *writer == ::getpid()) continue;
        if (::kill(*writer, 0) == 0 || errno != ESRCH) continue;
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        ::unlink(it->path().c_str());
    }
}

// In a folder others may write, a link one of them planted would make us overwrite whatever it names:
// follow only links of this user or of root there, as the kernel's protected_symlinks does in sticky
// folders.
bool MayFollow(const fs::path& link, const struct stat& linkStat) {
    if (linkStat.st_uid == ::geteuid() || linkStat.st_uid == 0) return true;
    fs::path folder = link.parent_path();
    if (folder.empty()) folder = ".";
    struct stat folderStat {};
    return ::stat(folder.c_str(), &folderStat) == 0 && (folderStat.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

bool WriteFileAtomically(const fs::path& target, std::string_view bytes, std::string* error) {
    // Write through a link to the file it names, so the link stays a link.
    fs::path real = target;
    struct stat linkStat {};
    if (::lstat(target.c_str(), &linkStat) == 0 && S_ISLNK(linkStat.st_mode)) {
        if (!MayFollow(target, linkStat)) return Fail(error, kForeignLinkReason);
        std::error_code ec;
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

    // The replacement keeps the permissions of the file it replaces, and its owner and group as far as
    // we may give them (root saving another user's file); the mode goes last, as chown may clear bits.
    if (existed && ::fchown(fd, st.st_uid, st.st_gid) != 0)
        (void)::fchown(fd, static_cast<uid_t>(-1), st.st_gid);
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
    RemoveStaleTemporaries(folder, real);
    return true;
}

ReadStatus ReadFile(const fs::path& path, std::string& bytes, std::size_t maxBytes) {
    bytes.clear();
    // Non-blocking, so that a named pipe is refused rather than waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return ReadStatus::Unreadable;
    struct stat st {};
    ReadStatus status =
        ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? ReadStatus::Read : ReadStatus::Unreadable;
    if (status == ReadStatus::Read && static_cast<std::uintmax_t>(st.st_size) > maxBytes)
        status = ReadStatus::TooLarge;
    if (status == ReadStatus::Read) bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    while (status == ReadStatus::Read) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n < 0) status = ReadStatus::Unreadable;
            break;
        }
        // The file may grow while it is read.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes)
            status = ReadStatus::TooLarge;
        else
            bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (status != ReadStatus::Read) bytes.clear();
    return status;
}

bool ReadWholeFile(const fs::path& path, std::string& bytes) {
    return ReadFile(path, bytes) == ReadStatus::Read;
}

bool IsSameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec) && !ec;
}

} // namespace keyloom::definition
