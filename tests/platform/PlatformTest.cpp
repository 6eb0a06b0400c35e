// The Qt platform pieces that hold rules of their own: the single-instance lock, the dialog filters
// and where a program finds its resources.
#include "platform/LocateProgramFolders.h"
#include "platform/QtFileDialogs.h"
#include "platform/SingleInstanceLock.h"
#include "platform/words/PlatformWords.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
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

TEST(FileDialogs, FiltersBecomeQtNameFilters) {
    EXPECT_EQ(NameFiltersFrom("Custom Keypad Definition Files |*.ckd"),
              QStringList{QStringLiteral("Custom Keypad Definition Files (*.ckd)")});
    EXPECT_EQ(
        NameFiltersFrom("CKD Files (*.CKD)|*.CKD|All Files (*.*)|*.*"),
        (QStringList{QStringLiteral("CKD Files (*.CKD) (*.CKD)"), QStringLiteral("All Files (*.*) (*.*)")}));
    EXPECT_EQ(NameFiltersFrom("Text|*.txt;*.log"), QStringList{QStringLiteral("Text (*.txt *.log)")});
    EXPECT_TRUE(NameFiltersFrom("").isEmpty());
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
