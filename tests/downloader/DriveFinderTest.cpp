/*
 * Tests the search for the keypad's mounted drive and the copying of an image file onto it. The
 * search tests build a fake tree of mount table, udev labels and block devices under the temp
 * folder and point LinuxDriveFinder at it. The copy tests skip that search: a stub finder hands a
 * plain folder to FlashDrive, which needs a successful FindQuorixDrive before CopyBin will work.
 * They check the bytes left on the drive, the reason given for a refusal, and the path LastCopy
 * offers afterwards.
 */
#include "downloader/app/DriveFinder.h"
#include "tests/downloader/support/UpgWriter.h"

#include "definition/SafeFile.h"
#include "tests/support/ModelessFileSystem.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace keyloom;
using downloader::LinuxDriveFinder;

namespace {

// A made-up /proc, /dev and /sys for the finder.
class FakeSystem : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests of this fixture do not share a tree.
        root = fs::temp_directory_path() /
               ("keyloom-drives-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what a run that ended before TearDown may have left behind; old links would make
        // create_symlink throw.
        fs::remove_all(root);
        fs::create_directories(root / "by-label");
        fs::create_directories(root / "class-block");
    }
    void TearDown() override { fs::remove_all(root); }

    // A disk with one partition, mounted; label as udev writes it (empty: no label).
    void AddDrive(const std::string& disk, const std::string& udevLabel, bool removable,
                  const std::string& mountPoint) {
        const fs::path diskDir = root / "devices" / disk;
        const std::string part = disk + "1";
        fs::create_directories(diskDir / part);
        // The flag belongs to the disk, not to the partition: it lies one directory above the
        // place the class-block link points to, as in /sys.
        fixtures::WriteTextFile(diskDir / "removable", removable ? "1\n" : "0\n");
        fs::create_directory_symlink(diskDir / part, root / "class-block" / part);
        // The link's target need not exist. With disk "sdb" it reads "../../sdb1", and its last
        // part is what ties the label to the partition.
        if (!udevLabel.empty()) fs::create_symlink("../../" + part, root / "by-label" / udevLabel);
        fs::create_directories(root / "mnt" / mountPoint);
        // Every drive gets the same ids and device number, so the lines differ only in mount point
        // and /dev name. The file system type and the device come after the lone "-", as in the
        // real mountinfo.
        mountInfo += "36 25 8:17 / " + (root / "mnt" / mountPoint).string() +
                     " rw,nosuid shared:1 - vfat /dev/" + part + " rw\n";
    }

    // The mount table is written here, from the lines gathered so far, so AddDrive must be called
    // first. The leading proc line is a mount without a drive behind it.
    LinuxDriveFinder Finder() {
        fixtures::WriteTextFile(root / "mountinfo", "21 27 0:20 / /proc rw - proc proc rw\n" + mountInfo);
        return LinuxDriveFinder({root / "mountinfo", root / "by-label", root / "class-block"});
    }

    fs::path root;
    std::string mountInfo;
};

TEST_F(FakeSystem, FindsTheRemovableDriveLabelledQuorix) {
    // Another removable drive comes first, so taking the first one found would fail.
    AddDrive("sdb", "STICK", true, "STICK");
    AddDrive("sdc", "QUORIX", true, "QUORIX");
    auto drive = Finder().FindQuorixDrive();
    ASSERT_TRUE(drive);
    EXPECT_EQ(drive->root, root / "mnt" / "QUORIX");
    EXPECT_EQ(downloader::NoDeviceText(drive), "Quorix found in Flash Drive mode at " + drive->root.string());
}

TEST_F(FakeSystem, IgnoresOtherLabelsAndFixedDisks) {
    // The label has to match whole; a mere prefix match would accept this one.
    AddDrive("sdb", "QUORIX2", true, "QUORIX2");
    // The right label on a disk whose removable flag is 0.
    AddDrive("sdc", "QUORIX", false, "data");
    AddDrive("sdd", "my\\x20QUORIX", true, "QUORIX"); // "my QUORIX", mounted under a misleading name
    EXPECT_FALSE(Finder().FindQuorixDrive());
    EXPECT_EQ(downloader::NoDeviceText(std::nullopt), "No Quorix found! Please connect your USB keypad.");
}

TEST_F(FakeSystem, WithoutUdevLabelsTheMountPointNameServes) {
    // The directory goes before AddDrive, whose empty label then makes it skip the link it could
    // no longer create.
    fs::remove_all(root / "by-label");
    AddDrive("sdb", "", true, "QUORIX");
    EXPECT_TRUE(Finder().FindQuorixDrive());
}

// Stands in for the search: any non-empty path counts as a found drive, whether or not it exists,
// and flushing always succeeds.
class FixedDrive : public downloader::DriveFinder {
public:
    explicit FixedDrive(fs::path root) : root_(std::move(root)) {}
    std::optional<downloader::QuorixDrive> FindQuorixDrive() override {
        if (root_.empty()) return std::nullopt;
        return downloader::QuorixDrive{root_, "Q:\\"};
    }
    bool Flush(const fs::path&) override { return true; }
    fs::path root_;
};

TEST_F(FakeSystem, CopyBinPutsTheFileIntoTheDrivesRootAndReplacesAnOldOne) {
    fs::create_directories(root / "drive");
    fs::create_directories(root / "work");
    fixtures::WriteTextFile(root / "work" / "pad.bin", std::string("\xE4\x01\x0C\xE5", 4));
    // 14 bytes against the new image's 4: writing over the old file without cutting it would leave
    // the size at 14.
    fixtures::WriteTextFile(root / "drive" / "pad.bin", "old and longer");
    FixedDrive finder(root / "drive");
    downloader::FlashDrive flash(finder);
    EXPECT_FALSE(flash.CopyBin(root / "work" / "pad.bin")) << "no search yet";
    ASSERT_TRUE(flash.FindQuorixDrive());
    ASSERT_TRUE(flash.CopyBin(root / "work" / "pad.bin"));
    EXPECT_EQ(flash.LastCopy(), root / "drive" / "pad.bin");
    EXPECT_EQ(fs::file_size(root / "drive" / "pad.bin"), 4u);
    EXPECT_FALSE(flash.CopyBin(root / "work" / "missing.bin"));
    EXPECT_TRUE(fs::exists(root / "drive" / "pad.bin")) << "a missing source leaves the drive alone";
}

// The keypad's drive is FAT, which has no modes: replacing the image there still works.
TEST_F(FakeSystem, CopyBinReplacesAnImageWhereModesCannotBeSet) {
    fs::create_directories(root / "drive");
    fs::create_directories(root / "work");
    fixtures::WriteTextFile(root / "work" / "pad.bin", std::string("\xE4\x01\x0C\xE5", 4));
    fixtures::WriteTextFile(root / "drive" / "pad.bin", "old and longer");
    FixedDrive finder(root / "drive");
    downloader::FlashDrive flash(finder);
    ASSERT_TRUE(flash.FindQuorixDrive());
    // Set up only after the files are written and the drive is found, so it is in force for the
    // copy alone.
    testkit::ModelessFileSystem fat;
    std::string reason;
    EXPECT_TRUE(flash.CopyBin(root / "work" / "pad.bin", &reason)) << reason;
    EXPECT_EQ(fs::file_size(root / "drive" / "pad.bin"), 4u);
    // Proves that the copy really met a refusal; with a count of 0 the test would have shown
    // nothing.
    EXPECT_GT(fat.refused(), 0);
}

// A failed copy removes nothing: not the user's only image, not the good image already on the drive.
TEST_F(FakeSystem, FailedCopyBinDestroysNothing) {
    fs::create_directories(root / "drive");
    fs::create_directories(root / "work");
    const std::string image("\xE4\x01\x0C\xE5", 4);
    fixtures::WriteTextFile(root / "drive" / "pad.bin", image);
    fixtures::WriteTextFile(root / "work" / "other.bin", "good old image");
    fixtures::WriteTextFile(root / "drive" / "other.bin", "good old image");
    FixedDrive finder(root / "drive");
    downloader::FlashDrive flash(finder);
    ASSERT_TRUE(flash.FindQuorixDrive());

    // Opening the target for writing before the source is read would empty the only image.
    EXPECT_FALSE(flash.CopyBin(root / "drive" / "pad.bin")) << "onto itself";
    // The two paths differ as text, so comparing them as written would miss that they name one
    // file.
    EXPECT_FALSE(flash.CopyBin(root / "drive" / "." / "pad.bin")) << "onto itself, spelt otherwise";
    std::string bytes;
    ASSERT_TRUE(definition::ReadWholeFile(root / "drive" / "pad.bin", bytes));
    EXPECT_EQ(bytes, image);

    fs::remove(root / "work" / "other.bin");
    // A plain open of a FIFO without a writer waits forever, so the copy must turn it down without
    // blocking.
    ASSERT_EQ(::mkfifo((root / "work" / "other.bin").c_str(), 0600), 0); // a source that cannot be read
    EXPECT_FALSE(flash.CopyBin(root / "work" / "other.bin"));
    ASSERT_TRUE(definition::ReadWholeFile(root / "drive" / "other.bin", bytes));
    EXPECT_EQ(bytes, "good old image");
    // No half-written temporary file may stay on the drive either.
    for (const auto& entry : fs::directory_iterator(root / "drive"))
        EXPECT_FALSE(entry.path().filename().string().ends_with(".tmp")) << entry.path();
    EXPECT_TRUE(flash.LastCopy().empty()) << "no copy of this run is there to remove";
}

// A refused copy says why: what no keypad image can be, and the system's reason for a failed write.
TEST_F(FakeSystem, RefusedCopyBinSaysWhy) {
    fs::create_directories(root / "drive");
    fs::create_directories(root / "work");
    // One byte over the limit is refused; the same file at exactly the limit is accepted at the
    // end of this test.
    fixtures::WriteTextFile(root / "work" / "huge.bin",
                            std::string(downloader::FlashDrive::kMaxBinSize + 1, '\xE4'));
    fixtures::WriteTextFile(root / "work" / "pad.bin", std::string("\xE4\x01\x0C\xE5", 4));
    fixtures::WriteTextFile(root / "drive" / "pad.bin", "on the drive");
    const struct {
        // The "unmounted" root is never created, yet the stub reports it as found, so that copy
        // gets as far as writing and fails with the system's own text.
        fs::path driveRoot;
        fs::path source;
        std::string reason;
    } cases[] = {
        {root / "drive", root / "work" / "huge.bin", "it is larger than 64 KB, which no keypad image is"},
        {root / "drive", root / "work" / "missing.bin", "it cannot be read"},
        {root / "drive", root / "work", "it cannot be read"},
        {root / "drive", root / "drive" / "pad.bin", "it is the file on the drive itself"},
        {root / "unmounted", root / "work" / "pad.bin", "No such file or directory"},
    };
    for (const auto& c : cases) {
        // A fresh finder and FlashDrive for each case, so no state carries over from the one
        // before.
        FixedDrive finder(c.driveRoot);
        downloader::FlashDrive flash(finder);
        ASSERT_TRUE(flash.FindQuorixDrive());
        std::string reason;
        EXPECT_FALSE(flash.CopyBin(c.source, &reason)) << c.source;
        EXPECT_EQ(reason, c.reason) << c.source;
        EXPECT_FALSE(fs::exists(c.driveRoot / "huge.bin"));
    }
    FixedDrive finder(root / "drive");
    downloader::FlashDrive flash(finder);
    ASSERT_TRUE(flash.FindQuorixDrive());
    fixtures::WriteTextFile(root / "work" / "huge.bin",
                            std::string(downloader::FlashDrive::kMaxBinSize, '\xE4'));
    EXPECT_TRUE(flash.CopyBin(root / "work" / "huge.bin")) << "the whole flash is still taken";
}

// Only the file this run wrote, unchanged since, is offered for removal: not the target of a refused
// copy, not the user's file that replaced our copy.
TEST_F(FakeSystem, OnlyOurOwnUnchangedCopyIsOfferedForRemoval) {
    fs::create_directories(root / "drive");
    fs::create_directories(root / "work");
    fixtures::WriteTextFile(root / "drive" / "Office.bin", "the user's own image");
    fixtures::WriteTextFile(root / "work" / "pad.bin", "our image");
    FixedDrive finder(root / "drive");
    downloader::FlashDrive flash(finder);
    ASSERT_TRUE(flash.FindQuorixDrive());
    EXPECT_FALSE(flash.CopyBin(root / "drive" / "Office.bin"));
    EXPECT_TRUE(flash.LastCopy().empty());

    ASSERT_TRUE(flash.CopyBin(root / "work" / "pad.bin"));
    EXPECT_FALSE(flash.CopyBin(root / "drive" / "Office.bin"));
    EXPECT_EQ(flash.LastCopy(), root / "drive" / "pad.bin") << "a refused copy keeps the last good one";
    // Written behind FlashDrive's back. No call on it comes between the two LastCopy checks, so
    // LastCopy itself must look at the file again each time.
    fixtures::WriteTextFile(root / "drive" / "pad.bin", "the user's pad image");
    EXPECT_TRUE(flash.LastCopy().empty());
}

} // namespace
