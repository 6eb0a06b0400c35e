// The Qt platform pieces that hold rules of their own: the single-instance lock, the dialog filters
// and where a program finds its resources.
#include "platform/LocateProgramFolders.h"
#include "platform/QtDocumentFolders.h"
#include "platform/QtFileDialogs.h"
#include "platform/QtMessageBoxes.h"
#include "platform/SingleInstanceLock.h"
#include "platform/services/HomeFolders.h"
#include "platform/services/PlatformWords.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/types.h>

namespace keyloom::platform {
namespace {

TEST(SingleInstanceLock, SecondHolderIsRefusedUntilTheFirstEnds) {
    QTemporaryDir folder;
    auto first = std::make_unique<SingleInstanceLock>(QStringLiteral("KeyloomRKxx"), folder.path());
    SingleInstanceLock second(QStringLiteral("KeyloomRKxx"), folder.path());
    EXPECT_TRUE(first->TryAcquire());
    EXPECT_TRUE(first->TryAcquire()) << "asking again keeps the lock";
    EXPECT_FALSE(second.TryAcquire());
    first.reset();
    EXPECT_TRUE(second.TryAcquire());
}

TEST(SingleInstanceLock, LockOfAnEndedProcessDoesNotBlock) {
    QTemporaryDir folder;
    SingleInstanceLock lock(QStringLiteral("KeyloomRKxx"), folder.path());
    // A process id that no process has now.
    qint64 pid = 4000000;
    while (::kill(static_cast<pid_t>(pid), 0) == 0)
        ++pid;
    QFile stale(lock.fileName());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write(QByteArray::number(pid) + "\nKeyloomRKxx\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    stale.close();
    EXPECT_TRUE(lock.TryAcquire());
}

TEST(FileDialogs, FiltersMatchAnyCaseAndShowTheProgramsDescription) {
    struct Case {
        const char* filter;
        QStringList expected;
    };
    const Case cases[] = {
        {"Custom Keypad Definition Files |*.ckd",
         {QStringLiteral("Custom Keypad Definition Files (*.[cC][kK][dD])")}},
        // The dialog hides the last parenthesis: the user sees "CKD Files (*.CKD)" once.
        {"CKD Files (*.CKD)|*.CKD|All Files (*.*)|*.*",
         {QStringLiteral("CKD Files (*.CKD) (*.[cC][kK][dD])"), QStringLiteral("All Files (*.*) (*)")}},
        {"Text|*.txt;*.log", {QStringLiteral("Text (*.[tT][xX][tT] *.[lL][oO][gG])")}},
        {"Images|*.b1_?", {QStringLiteral("Images (*.[bB]1_?)")}},
        {"", {}},
        {"no pattern", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameFiltersFrom(c.filter), c.expected) << c.filter;
}

TEST(MessageBoxes, CarriageReturnsBreakTheLine) {
    EXPECT_EQ(ShownText("a\r\nb\rc\nd"), QStringLiteral("a\nb\nc\nd"));
}

TEST(ProgramFolders, ResourcesBesideTheProgramOrInstalled) {
    QTemporaryDir root;
    const QDir top(root.path());
    ASSERT_TRUE(top.mkpath(QStringLiteral("build/bin")));
    QFile(top.filePath(QStringLiteral("build/bin/Location.ini"))).open(QIODevice::WriteOnly);
    auto folders = LocateProgramFolders(top.filePath(QStringLiteral("build/bin")));
    EXPECT_EQ(folders.resourceFolder, folders.programFolder);

    ASSERT_TRUE(top.mkpath(QStringLiteral("usr/bin")));
    ASSERT_TRUE(top.mkpath(QStringLiteral("usr/share/keyloom")));
    folders = LocateProgramFolders(top.filePath(QStringLiteral("usr/bin")));
    EXPECT_EQ(folders.resourceFolder,
              std::filesystem::path(top.filePath(QStringLiteral("usr/share/keyloom")).toStdString()));
    EXPECT_EQ(folders.Program("Keyferry"), folders.programFolder / "Keyferry");
}

// One rule for the home in every program: HOME only when it is absolute, else the password database's
// home, else none; never the current folder.
TEST(HomeFolder, IsAbsoluteOrNone) {
    const struct {
        const char* home;
        const char* database;
        const char* expected;
    } cases[] = {
        {"/home/ann", "/home/db", "/home/ann"},
        {nullptr, "/home/db", "/home/db"},
        {"", "/home/db", "/home/db"},
        {".", "/home/db", "/home/db"},
        {"ann", "/home/db", "/home/db"},
        {"./x", nullptr, ""},
        {nullptr, "relative", ""},
        {nullptr, nullptr, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HomeFolderFrom(c.home, c.database), std::filesystem::path(c.expected))
            << (c.home ? c.home : "unset") << " / " << (c.database ? c.database : "none");
}

// The windows' documents and desktop follow that rule too: with HOME relative or unset, Qt alone would
// give the current folder's "Documents" or "//Documents".
TEST(QtDocumentFolders, FollowTheHomesRule) {
    const char* const saved = std::getenv("HOME");
    const std::string home = saved ? saved : "";
    ::unsetenv("XDG_CONFIG_HOME");
    for (const char* value : {static_cast<const char*>(nullptr), "", ".", "work"}) {
        if (value) {
            ::setenv("HOME", value, 1);
        } else {
            ::unsetenv("HOME");
        }
        const QtDocumentFolders qt;
        const HomeDocumentFolders rule;
        for (const std::filesystem::path& folder : {qt.UserDocuments(), qt.Desktop()}) {
            EXPECT_TRUE(folder.empty() || folder.is_absolute()) << folder;
            EXPECT_FALSE(folder.string().starts_with("//")) << folder;
        }
        EXPECT_EQ(qt.UserDocuments(), rule.UserDocuments());
        EXPECT_EQ(qt.Desktop(), rule.Desktop());
    }
    if (saved) {
        ::setenv("HOME", home.c_str(), 1);
    } else {
        ::unsetenv("HOME");
    }
}

// The table of words chosen for this build is the one of the system it builds for.
TEST(PlatformWords, NameWhatThisSystemHas) {
    const std::string suffix = KEYLOOM_EXECUTABLE_SUFFIX;
    EXPECT_EQ(ProgramFileName("Keyferry"), "Keyferry" + suffix);
    EXPECT_EQ(LocateProgramFolders(QDir::tempPath()).Program("Scanscope").filename().string(),
              "Scanscope" + suffix);
    // Only Windows has a Start menu.
    EXPECT_EQ(Words().hotKeyPlaces.find("Start menu") != std::string_view::npos, suffix == ".exe");
}

} // namespace
} // namespace keyloom::platform
