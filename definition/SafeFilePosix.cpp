#include "definition/SafeFile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <deque>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <dirent.h>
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
std::string TemporaryStem(const std::string& target) {
    return "." + target.substr(0, 200) + ".";
}

// A name no other writer in the folder uses: a hidden file beside the target,
// ".NAME.<pid><seed><counter>.tmp", the process ID and the seed in 8 hex digits each.
std::string TemporaryName(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = std::random_device{}();
    char suffix[40];
    std::snprintf(suffix, sizeof suffix, "%08x%08x%x.tmp", static_cast<unsigned>(::getpid()), seed,
                  counter.fetch_add(1));
    return TemporaryStem(target) + suffix;
}

// The writer's process ID when the name is exactly one our writer makes for this target. Any other
// name, however like ours, belongs to someone else.
std::optional<pid_t> WriterOf(std::string_view name, const std::string& target) {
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

// An open file descriptor, closed when it goes.
class Handle {
public:
    Handle() = default;
    explicit Handle(int fd) : fd_(fd) {}
    Handle(Handle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Handle& operator=(Handle&& other) noexcept {
        if (this != &other) {
            Close();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { Close(); }

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

private:
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    int fd_ = -1;
};

// A save that was killed leaves its temporary file behind; the next save of the same target removes
// those whose writer is gone and that belong to this user.
void RemoveStaleTemporaries(int folder, const std::string& target) {
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return;
    DIR* entries = ::fdopendir(listing);
    if (entries == nullptr) {
        ::close(listing);
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        const auto writer = WriterOf(entry->d_name, target);
        if (!writer || *writer == ::getpid()) continue;
        if (::kill(*writer, 0) == 0 || errno != ESRCH) continue;
        struct stat st {};
        if (::fstatat(listing, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid())
            continue;
        ::unlinkat(listing, entry->d_name, 0);
    }
    ::closedir(entries);
}

// In a folder others may write, a link one of them planted would make us overwrite whatever it names:
// follow only links of this user or of root there, as the kernel's protected_symlinks does in sticky
// folders.
bool MayFollow(int folder, const struct stat& link) {
    if (link.st_uid == ::geteuid() || link.st_uid == 0) return true;
    struct stat folderStat {};
    return ::fstat(folder, &folderStat) == 0 && (folderStat.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The file a save replaces: its folder and its name there, and the file itself when it exists.
struct Place {
    Handle folder; // opened with O_PATH
    std::string name;
    Handle file; // O_PATH of the existing file (never a link); invalid for a new file
    struct stat fileStat {};
};

constexpr int kMaxLinks = 40; // as many as the kernel follows

// Puts the names a path walks through in front of those still to walk; "." and empty names go.
void PushNames(std::string_view path, std::deque<std::string>& names) {
    std::vector<std::string> parts;
    for (std::size_t at = 0; at <= path.size();) {
        const std::size_t end = std::min(path.find('/', at), path.size());
        if (const std::string_view part = path.substr(at, end - at); !part.empty() && part != ".")
            parts.emplace_back(part);
        at = end + 1;
    }
    names.insert(names.begin(), parts.begin(), parts.end());
}

// Walks the path one name at a time, each opened with O_NOFOLLOW below the folder opened before it, so
// that nothing can swap a part of the path between its check and its use. Every link met, a folder in
// the path and any link of a chain included, is read from the very handle that was checked, and is
// followed only where MayFollow allows.
std::optional<Place> Walk(const fs::path& target, std::string* error) {
    const std::string path = target.string();
    const auto fail = [error](std::string reason) {
        Fail(error, std::move(reason));
        return std::optional<Place>();
    };
    if (path.empty()) return fail(ErrnoText(ENOENT));
    if (path.back() == '/') return fail(ErrnoText(EISDIR));
    Handle folder(::open(path.front() == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid()) return fail(ErrnoText(errno));
    std::deque<std::string> names;
    PushNames(path, names);
    int links = 0;
    while (!names.empty()) {
        const std::string name = std::move(names.front());
        names.pop_front();
        const bool last = names.empty();
        Handle next(::openat(folder.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat st {};
        // Where a link cannot be opened itself (WebAssembly's file systems refuse it with ELOOP), it is
        // looked at and read by its name in the folder already opened.
        bool linkByName = false;
        if (!next.valid()) {
            if (errno == ENOENT && last && name != "..") return Place{std::move(folder), name, Handle(), {}};
            linkByName = errno == ELOOP &&
                         ::fstatat(folder.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                         S_ISLNK(st.st_mode);
            if (!linkByName) return fail(ErrnoText(errno));
        } else if (::fstat(next.get(), &st) != 0) {
            return fail(ErrnoText(errno));
        }
        if (S_ISLNK(st.st_mode)) {
            if (++links > kMaxLinks) return fail(ErrnoText(ELOOP));
            if (!MayFollow(folder.get(), st)) return fail(kForeignLinkReason);
            std::string to(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1, '\0');
            const ssize_t n = linkByName ? ::readlinkat(folder.get(), name.c_str(), to.data(), to.size())
                                         : ::readlinkat(next.get(), "", to.data(), to.size());
            if (n <= 0 || static_cast<std::size_t>(n) >= to.size())
                return fail(ErrnoText(n < 0 ? errno : ENOENT));
            to.resize(static_cast<std::size_t>(n));
            if (to.back() == '/' && last) return fail(ErrnoText(EISDIR));
            if (to.front() == '/') {
                folder = Handle(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
                if (!folder.valid()) return fail(ErrnoText(errno));
            }
            PushNames(to, names);
            continue;
        }
        if (last) {
            if (!S_ISREG(st.st_mode)) return fail("not a regular file");
            return Place{std::move(folder), name, std::move(next), st};
        }
        if (!S_ISDIR(st.st_mode)) return fail(ErrnoText(ENOTDIR));
        folder = std::move(next);
    }
    // The path names a folder ("..", or a link to one).
    return fail(ErrnoText(EISDIR));
}

} // namespace

bool WriteFileAtomically(const fs::path& target, std::string_view bytes, std::string* error) {
    // Write through links to the file they name, so that a link stays a link.
    std::optional<Place> place = Walk(target, error);
    if (!place) return false;
    const int folder = place->folder.get();
    const bool existed = place->file.valid();
    const struct stat& st = place->fileStat;
    mode_t mode = 0666; // narrowed by the umask for a new file
    if (existed) {
        // A read-only file stays as it is, though its folder would let a rename replace it.
        if (::faccessat(folder, place->name.c_str(), W_OK, 0) != 0) return Fail(error, ErrnoText(errno));
        mode = st.st_mode & 07777;
    }

    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = TemporaryName(place->name);
        fd = ::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return Fail(error, ErrnoText(errno));

    // The replacement keeps the permissions of the file it replaces, and its owner and group as far as
    // we may give them (root saving another user's file); the mode goes last, as chown may clear bits.
    // Both are best effort: a file system without them (the keypad's FAT drive) refuses them, and the
    // file was made with no more than the old mode anyway.
    if (existed) {
        if (::fchown(fd, st.st_uid, st.st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), st.st_gid);
        (void)::fchmod(fd, mode);
    }
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int code = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        code = errno;
    }
    if (ok && ::renameat(folder, temporary.c_str(), folder, place->name.c_str()) != 0) {
        ok = false;
        code = errno;
    }
    if (!ok) {
        ::unlinkat(folder, temporary.c_str(), 0);
        return Fail(error, ErrnoText(code));
    }
    RemoveStaleTemporaries(folder, place->name);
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
