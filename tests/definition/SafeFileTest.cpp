// The safe writer against links that another user planted: checked one part of the path at a time,
// a folder of the path and every link of a chain included, with the save run as a user of its own.
#include "definition/SafeFile.h"
#include "tests/support/ModelessFileSystem.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace keyloom::definition {
namespace {

namespace fs = std::filesystem;

// A user and group number that this machine gives to nobody, from first on.
uid_t UnusedId(uid_t first) {
    uid_t id = first;
    while (::getpwuid(id) != nullptr || ::getgrgid(static_cast<gid_t>(id)) != nullptr)
        ++id;
    return id;
}

struct SaveResult {
    int status;
    std::string err;
};

// setpriv --reuid=USER --regid=USER --clear-groups safe-write TARGET TEXT
SaveResult SaveAs(uid_t user, const fs::path& target, const std::string& text) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {-1, "pipe"};
    const std::string id = std::to_string(user);
    const std::string reuid = "--reuid=" + id, regid = "--regid=" + id, file = target.string();
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeFds[1], STDERR_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        ::execlp("setpriv", "setpriv", reuid.c_str(), regid.c_str(), "--clear-groups", KEYLOOM_SAFE_WRITE,
                 file.c_str(), text.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    std::string err;
    char buffer[256];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        err.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, err};
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

enum class Owner { User, Planter, Root };

struct Link {
    const char* path;   // below the test's folder
    const char* target; // as the link holds it; a leading "@/" stands for the test's folder
    Owner owner;
};

struct PlantedCase {
    const char* name;
    std::vector<Link> links;
    const char* saved; // the path the user saves to
    bool written;      // the user's file got the image
    const char* reason;
};

// The user's home holds file.bin; shared/ is a folder everyone may write (sticky, as /tmp), planters/
// one that only the planter writes.
const PlantedCase kPlanted[] = {
    {"planted link to the file",
     {{"shared/Office.bin", "../home/file.bin", Owner::Planter}},
     "shared/Office.bin",
     false,
     kForeignLinkReason},
    {"planted absolute link",
     {{"shared/Office.bin", "@/home/file.bin", Owner::Planter}},
     "shared/Office.bin",
     false,
     kForeignLinkReason},
    {"planted link as a folder of the path",
     {{"shared/Korvell", "../home", Owner::Planter}},
     "shared/Korvell/file.bin",
     false,
     kForeignLinkReason},
    {"planted second link of a chain",
     {{"home/current.bin", "../shared/Office.bin", Owner::User},
      {"shared/Office.bin", "../home/file.bin", Owner::Planter}},
     "home/current.bin",
     false,
     kForeignLinkReason},
    {"planted folder link reached through the user's own",
     {{"home/work", "../shared/Korvell", Owner::User}, {"shared/Korvell", "@/home", Owner::Planter}},
     "home/work/file.bin",
     false,
     kForeignLinkReason},
    {"planted link after a way back up",
     {{"home/up", "../shared/Korvell/../Korvell", Owner::User},
      {"shared/Korvell", "../home", Owner::Planter}},
     "home/up/file.bin",
     false,
     kForeignLinkReason},
    {"the user's own link in the shared folder",
     {{"shared/Mine.bin", "../home/file.bin", Owner::User}},
     "shared/Mine.bin",
     true,
     ""},
    {"root's link in the shared folder",
     {{"shared/Root.bin", "../home/file.bin", Owner::Root}},
     "shared/Root.bin",
     true,
     ""},
    {"the user's own chain",
     {{"home/a.bin", "b.bin", Owner::User}, {"home/b.bin", "@/home/file.bin", Owner::User}},
     "home/a.bin",
     true,
     ""},
    {"the planter's link in a folder only the planter writes",
     {{"planters/Office.bin", "../home/file.bin", Owner::Planter}},
     "planters/Office.bin",
     true,
     ""},
    {"a loop of links",
     {{"home/a.bin", "b.bin", Owner::User}, {"home/b.bin", "a.bin", Owner::User}},
     "home/a.bin",
     false,
     "Too many levels of symbolic links"},
};

// As CI runs: as root, the save runs as an unused user number through setpriv, and the links are made
// another's with lchown.
TEST(PlantedLinks, AreCheckedWhereverTheyAreMet) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "WebAssembly cannot run code as another user (no fork, no setuid)";
#endif
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to save as one user and plant links as another";
    const uid_t user = UnusedId(61000);
    const uid_t planter = UnusedId(user + 1);
    std::string pattern = (fs::temp_directory_path() / "keyloom-planted-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    ASSERT_EQ(::chmod(root.c_str(), 0755), 0);
    const auto ownerId = [&](Owner owner) {
        return owner == Owner::User ? user : owner == Owner::Planter ? planter : 0;
    };

    for (const PlantedCase& c : kPlanted) {
        SCOPED_TRACE(c.name);
        for (const char* folder : {"home", "shared", "planters"})
            fs::remove_all(root / folder);
        fs::create_directory(root / "home");
        fs::create_directory(root / "shared");
        fs::create_directory(root / "planters");
        ASSERT_EQ(::chown((root / "home").c_str(), user, user), 0);
        ASSERT_EQ(::chmod((root / "shared").c_str(), 01777), 0);
        ASSERT_EQ(::chown((root / "planters").c_str(), planter, planter), 0);
        ASSERT_EQ(::chmod((root / "planters").c_str(), 0755), 0);
        const fs::path file = root / "home" / "file.bin";
        { std::ofstream(file) << "precious"; }
        ASSERT_EQ(::chown(file.c_str(), user, user), 0);
        for (const Link& link : c.links) {
            std::string target = link.target;
            if (target.starts_with("@/")) target = (root / target.substr(2)).string();
            fs::create_symlink(target, root / link.path);
            ASSERT_EQ(::lchown((root / link.path).c_str(), ownerId(link.owner), ownerId(link.owner)), 0);
        }

        const SaveResult run = SaveAs(user, root / c.saved, "image");
        EXPECT_EQ(run.status, c.written ? 0 : 1) << run.err;
        EXPECT_EQ(Read(file), c.written ? "image" : "precious");
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        for (const Link& link : c.links)
            EXPECT_TRUE(fs::is_symlink(root / link.path)) << link.path;
        std::size_t entries = 0;
        for (const char* folder : {"home", "shared", "planters"})
            entries += static_cast<std::size_t>(std::distance(fs::directory_iterator(root / folder), {}));
        EXPECT_EQ(entries, c.links.size() + 1) << "a temporary file was left";
    }
    fs::remove_all(root);
}

// On a file system without modes (the keypad's FAT drive) the copy itself works: keeping the old mode
// is what it can be, and the new file is never opener than the old one.
TEST(SafeWriter, ReplacesAFileWhereModesCannotBeSet) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "WebAssembly links no C library whose fchmod a test could refuse";
#endif
    std::string pattern = (fs::temp_directory_path() / "keyloom-modeless-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path file = fs::path(pattern) / "pad.bin";
    for (const int error : {ENOSYS, EPERM}) {
        { std::ofstream(file) << "old"; }
        ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
        testkit::ModelessFileSystem fat(error);
        std::string reason;
        EXPECT_TRUE(WriteFileAtomically(file, "image", &reason)) << reason;
        EXPECT_EQ(Read(file), "image");
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777 & ~0640u, 0u);
        EXPECT_GT(fat.refused(), 0) << "the refusal was met";
    }
    fs::remove_all(pattern);
}

// The user's own paths come to the file the system would open: relative to the current folder, through
// folders and links of any kind, ".." taken after the link before it; what is no file is refused.
TEST(SafeWriter, ReachesTheFileTheSystemWouldOpen) {
    std::string pattern = (fs::temp_directory_path() / "keyloom-walk-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    fs::create_directories(root / "sub" / "deep");
    fs::create_directory_symlink("sub/deep", root / "deep-link");
    fs::create_symlink("../file.bin", root / "sub" / "up.bin");
    fs::create_symlink("sub/made.bin", root / "new.bin");
    { std::ofstream(root / "file.bin") << "old"; }
    const fs::path before = fs::current_path();
    fs::current_path(root);
    const struct {
        const char* saved;
        const char* written; // the file that gets the image; nullptr: refused
    } cases[] = {
        {"file.bin", "file.bin"},
        {"./sub/../file.bin", "file.bin"},
        {"sub/up.bin", "file.bin"},
        {"deep-link/../up.bin", "file.bin"}, // ".." of sub/deep (sub/up.bin), not of the link's folder
        {"new.bin", "sub/made.bin"},         // a dangling link makes the file it names
        {"sub", nullptr},
        {"deep-link", nullptr},
        {"file.bin/x", nullptr},
        {"sub/", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        std::string reason;
        const bool saved = WriteFileAtomically(c.saved, "image", &reason);
        EXPECT_EQ(saved, c.written != nullptr) << c.saved << ": " << reason;
        if (c.written) {
            EXPECT_EQ(Read(root / c.written), "image") << c.saved;
            fs::remove(root / c.written);
            { std::ofstream(root / "file.bin") << "old"; }
        } else {
            EXPECT_FALSE(reason.empty()) << c.saved;
        }
    }
    EXPECT_TRUE(fs::is_symlink(root / "new.bin"));
    EXPECT_TRUE(fs::is_symlink(root / "sub" / "up.bin"));
    EXPECT_FALSE(fs::exists(root / "up.bin"));
    fs::current_path(before);
    fs::remove_all(root);
}

} // namespace
} // namespace keyloom::definition
