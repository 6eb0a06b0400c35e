/*
 * Tests the INI store in memory and on disk. Given a name and text, an IniStore is read, changed
 * and turned back into bytes with Serialize, so the rules for names, numbers, line ends and
 * encodings need no files. Given only a path, it loads the file; a write then changes the store in
 * memory, and the disk follows at Commit, which throws IniWriteError when it fails. Those tests
 * work in a temporary folder and provoke failures with absent folders, size limits, file modes and
 * links. Two tests call WriteFileAtomically and ReadWholeFile directly.
 */
#include "definition/IniStore.h"

#include "definition/SafeFile.h"
#include "tests/definition/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <grp.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace keyloom::definition {
namespace {

using testkit::TempFolder;

// Shared by the read cases and the write test, whose expected text repeats it line by line: a line
// changed here must be changed there too. One key stands twice and two sections differ only in
// case, to settle which of them counts.
constexpr std::string_view kSample = "; written by hand\r\n"
                                     "stray=before any section\r\n"
                                     "[Global]\r\n"
                                     "Name = spaced value \t\r\n"
                                     "Empty=\r\n"
                                     "Equation=a=b=c\r\n"
                                     "Dup=first\r\n"
                                     "Dup=second\r\n"
                                     ";Commented=yes\r\n"
                                     "\r\n"
                                     "[global]\r\n"
                                     "Other=in the second section of the same name\r\n"
                                     "[  Spaced Section  ]\r\n"
                                     "  Indented  =  x\r\n";

struct ReadCase {
    std::string_view section;
    std::string_view key;
    std::string_view expected;
};
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.section << '/' << c.key;
}

class IniReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniReads, FollowTheNameAndValueRules) {
    const IniStore store("sample.ini", kSample);
    const ReadCase& c = GetParam();
    // The default is a text no case holds as a value, so a key that is present but empty can be
    // told from one that is not found.
    EXPECT_EQ(store.ReadString(c.section, c.key, "<default>"), c.expected);
}

// Names match in any case and without the blanks around them. A value runs from the first equals
// sign on, so a=b=c comes back whole. A key above the first section cannot be reached, not even
// with an empty section name.
INSTANTIATE_TEST_SUITE_P(
    IniStore, IniReads,
    ::testing::Values(ReadCase{"Global", "Name", "spaced value"}, ReadCase{"GLOBAL", "nAmE", "spaced value"},
                      ReadCase{"Global", "Empty", ""}, ReadCase{"Global", "Equation", "a=b=c"},
                      ReadCase{"Global", "Dup", "first"}, ReadCase{"Global", "Missing", "<default>"},
                      ReadCase{"Nowhere", "Name", "<default>"}, ReadCase{"", "stray", "<default>"},
                      ReadCase{"Global", ";Commented", "<default>"},
                      // The first section of a name is the one that counts.
                      ReadCase{"global", "Other", "<default>"}, ReadCase{"spaced section", "indented", "x"}));

TEST(IniStore, CutsLongValuesAt2047Characters) {
    // The second value below has 2046 letters and two é, which is 2048 characters in 2050 bytes.
    // Cut at 2047 characters it keeps one é and is 2048 bytes long; a cut at 2047 bytes would
    // leave half of that é.
    const std::string value(3000, 'v');
    const IniStore store("long.ini",
                         "[S]\nK=" + value + "\nU=" + std::string(2046, 'v') + "\xC3\xA9\xC3\xA9\n");
    EXPECT_EQ(store.ReadString("S", "K", ""), value.substr(0, 2047));
    // Characters, not bytes: a character is never split.
    EXPECT_EQ(store.ReadString("S", "U", ""), std::string(2046, 'v') + "\xC3\xA9");
}

struct IntegerCase {
    std::string_view text;
    std::int32_t expected;
};
void PrintTo(const IntegerCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class IniIntegers : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IniIntegers, AreDecimalOrPrefixedHex) {
    const IniStore store("n.ini", "[S]\r\nK=" + std::string(GetParam().text) + "\r\n");
    // No valid case has the value -77, so getting it back means the text was refused.
    EXPECT_EQ(store.ReadInteger("S", "K", -77), GetParam().expected);
}

// Decimal text must fit a signed 32-bit number: 2147483648 is one too many. Hex may use all 32
// bits and is then read as signed, so 0xFFFFFFFF is -1, while 0x100000000 needs a 33rd bit and is
// refused. A sign is allowed once, directly before decimal digits. An empty value gives the
// default here, although ReadString returns it as empty text.
INSTANTIATE_TEST_SUITE_P(
    IniStore, IniIntegers,
    ::testing::Values(IntegerCase{"12", 12}, IntegerCase{" 42\t", 42}, IntegerCase{"+7", 7},
                      IntegerCase{"-5", -5}, IntegerCase{"0x1F", 31}, IntegerCase{"0X10", 16},
                      IntegerCase{"$ff", 255}, IntegerCase{"0xFFFFFFFF", -1},
                      IntegerCase{"2147483647", 2147483647}, IntegerCase{"-2147483648", INT32_MIN},
                      IntegerCase{"2147483648", -77}, IntegerCase{"0x100000000", -77},
                      IntegerCase{"12abc", -77}, IntegerCase{"1.5", -77}, IntegerCase{"abc", -77},
                      IntegerCase{"", -77}, IntegerCase{"0x", -77}, IntegerCase{"$", -77},
                      IntegerCase{"+-5", -77}, IntegerCase{"0x-1", -77}, IntegerCase{"- 5", -77}));

TEST(IniStore, WritesReplaceInPlaceAppendToTheSectionAndAddSectionsAtTheEnd) {
    IniStore store("w.ini", kSample);
    store.WriteString("GLOBAL", "dup", "new"); // the first of two, keeping the file's spelling
    store.WriteString("global", "Added", "1"); // after the section's last line, before its blank
    store.WriteInteger("Fresh", "Count", -12); // a new section at the end
    store.WriteString("Spaced Section", "Line", "a\r\n[Global]\r\nName=forged"); // stays one line

    // Lines nobody wrote to keep their blanks and spelling. In the forged value each CR and each
    // LF has become a blank, so two stand where a line end was.
    EXPECT_EQ(store.Serialize(), "; written by hand\r\n"
                                 "stray=before any section\r\n"
                                 "[Global]\r\n"
                                 "Name = spaced value \t\r\n"
                                 "Empty=\r\n"
                                 "Equation=a=b=c\r\n"
                                 "Dup=new\r\n"
                                 "Dup=second\r\n"
                                 ";Commented=yes\r\n"
                                 "Added=1\r\n"
                                 "\r\n"
                                 "[global]\r\n"
                                 "Other=in the second section of the same name\r\n"
                                 "[  Spaced Section  ]\r\n"
                                 "  Indented  =  x\r\n"
                                 "Line=a  [Global]  Name=forged\r\n"
                                 "[Fresh]\r\n"
                                 "Count=-12\r\n");
    EXPECT_EQ(store.ReadInteger("fresh", "count", 0), -12);
    EXPECT_EQ(store.ReadString("Global", "Added", ""), "1");
    // Still the real value: the forged text did not become a section or key of its own.
    EXPECT_EQ(store.ReadString("Global", "Name", ""), "spaced value");
}

TEST(IniStore, ReadsLfAloneAndWritesCrLf) {
    IniStore store("lf.ini", "[A]\nK=1\n\n[B]\nL=2");
    EXPECT_EQ(store.ReadInteger("A", "K", 0), 1);
    EXPECT_EQ(store.ReadInteger("B", "L", 0), 2);
    // The output has one kind of line end throughout, and the last line gets one although it came
    // without.
    EXPECT_EQ(store.Serialize(), "[A]\r\nK=1\r\n\r\n[B]\r\nL=2\r\n");
}

struct EncodingCase {
    const char* name;
    std::string fileBytes;
    TextEncoding encoding;
    std::string nameRead;  // UTF-8
    std::string writtenAs; // the bytes of "é€" in the file's encoding
};
void PrintTo(const EncodingCase& c, std::ostream* os) {
    *os << c.name;
}

class IniEncodings : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(IniEncodings, AreReadAsUtf8AndKeptOnWrite) {
    const EncodingCase& c = GetParam();
    IniStore store("e.ini", c.fileBytes);
    EXPECT_EQ(store.encoding(), c.encoding);
    EXPECT_EQ(store.ReadString("K", "Name", ""), c.nameRead);
    EXPECT_EQ(store.Serialize(), c.fileBytes) << "untouched lines come out byte for byte";

    store.WriteString("K", "New", "\xC3\xA9\xE2\x82\xAC");
    // The new key lands at the very end only because [K] is the single section in these files. In
    // Windows-1252 the two characters take the bytes E9 80, in UTF-8 five bytes.
    EXPECT_EQ(store.Serialize(), c.fileBytes + "New=" + c.writtenAs + "\r\n");

    // A character the code page cannot hold makes the whole file UTF-8 rather than a '?'.
    const std::string wide = "\xE6\x97\xA5";
    store.WriteString("K", "Wide", wide);
    // The change to UTF-8 does not add a byte-order mark; only a file that came with one has it.
    const bool bom = c.encoding == TextEncoding::Utf8WithBom;
    const std::string written = store.Serialize();
    // Lines written earlier are converted along with the new one: the E9 in the Windows-1252 name
    // is now C3 A9. Mixed encodings in one file would make it unreadable as either.
    EXPECT_EQ(written, std::string(bom ? "\xEF\xBB\xBF" : "") + "[K]\r\nName=" + c.nameRead +
                           "\r\nNew=\xC3\xA9\xE2\x82\xAC\r\nWide=" + wide + "\r\n");
    // The second store knows only the bytes, so it has to recognise the encoding from them again.
    const IniStore back("e.ini", written);
    EXPECT_EQ(back.encoding(), bom ? TextEncoding::Utf8WithBom : TextEncoding::Utf8);
    EXPECT_EQ(back.ReadString("K", "Name", ""), c.nameRead);
    EXPECT_EQ(back.ReadString("K", "Wide", ""), wide);
}

// An E9 followed by a blank is not valid UTF-8, so the first file is taken as Windows-1252. There
// 80 is the euro sign, while 81 has no character; it is read as U+0081, which lets it go back out
// as 81.
INSTANTIATE_TEST_SUITE_P(
    IniStore, IniEncodings,
    ::testing::Values(EncodingCase{"Windows1252", "[K]\r\nName=caf\xE9 \x80\x81\r\n",
                                   TextEncoding::Windows1252, "caf\xC3\xA9 \xE2\x82\xAC\xC2\x81", "\xE9\x80"},
                      EncodingCase{"Utf8", "[K]\r\nName=caf\xC3\xA9\r\n", TextEncoding::Utf8, "caf\xC3\xA9",
                                   "\xC3\xA9\xE2\x82\xAC"},
                      EncodingCase{"Utf8WithBom", "\xEF\xBB\xBF[K]\r\nName=caf\xC3\xA9\r\n",
                                   TextEncoding::Utf8WithBom, "caf\xC3\xA9", "\xC3\xA9\xE2\x82\xAC"},
                      // Plain ASCII, as the editor writes it, stays in the editor's code page.
                      EncodingCase{"Ascii", "[K]\r\nName=cafe\r\n", TextEncoding::Windows1252, "cafe",
                                   "\xE9\x80"}),
    [](const auto& p) { return std::string(p.param.name); });

// A byte-order mark goes whatever follows it, so the first section is found; the mark stays on write.
TEST(IniStore, ByteOrderMarkBeforeBytesThatAreNoUtf8) {
    // An E9 and a C3 without the bytes that must follow them, and a valid é before an FF, which
    // UTF-8 never uses.
    for (const std::string& rest : {std::string("Name=caf\xE9\r\n"), std::string("Name=\xC3\r\n"),
                                    std::string("Name=\xC3\xA9 \xFF\r\n")}) {
        const std::string file = "\xEF\xBB\xBF[GLOBAL_PARAMETERS]\r\nNumber_Of_Keys=24\r\n" + rest;
        IniStore store("b.ckd", file);
        EXPECT_EQ(store.ReadInteger("GLOBAL_PARAMETERS", "Number_Of_Keys", 48), 24) << rest;
        EXPECT_EQ(store.Serialize(), file) << "untouched, it comes out byte for byte";
        store.WriteInteger("GLOBAL_PARAMETERS", "Number_Of_Keys", 48);
        // The changed line is written anew, while the bytes that are no UTF-8 pass through as they
        // came, neither replaced nor converted.
        EXPECT_EQ(store.Serialize(), "\xEF\xBB\xBF[GLOBAL_PARAMETERS]\r\nNumber_Of_Keys=48\r\n" + rest);
    }
}

class IniFiles : public TempFolder {};

TEST_F(IniFiles, FixtureFilesInBothEncodingsRoundTrip) {
    for (const char* name : {"cp1252-name.ckd", "utf8-bom.ckd"}) {
        const auto source = testkit::DataFile(name);
        const auto copy = Path(name);
        // The test saves over its file, so it works on a copy and leaves the fixture as it is.
        std::filesystem::copy_file(source, copy);
        IniStore store(copy);
        EXPECT_EQ(store.ReadString("KEY0", "Level_1_Name", ""), "Caf\xC3\xA9 cr\xC3\xA8me") << name;
        // Two more é, which the save has to write in the file's own encoding: one byte each in
        // Windows-1252, two in UTF-8.
        store.WriteString("KEY0", "Level_2_Name", "\xC3\xA9t\xC3\xA9");
        store.Commit();
        const IniStore again(copy);
        EXPECT_EQ(again.encoding(), store.encoding()) << name;
        EXPECT_EQ(again.ReadString("KEY0", "Level_1_Name", ""), "Caf\xC3\xA9 cr\xC3\xA8me") << name;
        EXPECT_EQ(again.ReadString("KEY0", "Level_2_Name", ""), "\xC3\xA9t\xC3\xA9") << name;
    }
}

TEST_F(IniFiles, NewFileIsWindows1252WithCrLf) {
    IniStore store(Path("new.ini"));
    // A file that does not exist yet is no read error: the store starts empty, and Commit creates
    // the file.
    EXPECT_FALSE(store.exists());
    store.WriteString("S", "Name", "\xC3\xA9");
    store.Commit();
    EXPECT_EQ(ReadBytes(Path("new.ini")), "[S]\r\nName=\xE9\r\n");
}

TEST_F(IniFiles, CommitWritesOnlyWhenSomethingWasWrittenOrForced) {
    const auto path = Path("a.ini");
    IniStore missing(path);
    // Without a write there is nothing to save, so no file appears; forced, the empty store
    // becomes an empty file.
    missing.Commit();
    EXPECT_FALSE(std::filesystem::exists(path));
    missing.Commit(true);
    EXPECT_EQ(ReadBytes(path), "");

    WriteBytes(path, "[A]\nK=1\n");
    IniStore store(path);
    store.Commit();
    EXPECT_EQ(ReadBytes(path), "[A]\nK=1\n") << "an unchanged file is not rewritten";
    // Writing the value that is already there still counts as a change. The save then writes the
    // whole file with CR LF, also the lines that were not touched.
    store.WriteInteger("A", "K", 1);
    EXPECT_TRUE(store.modified());
    store.Commit();
    EXPECT_FALSE(store.modified());
    EXPECT_EQ(ReadBytes(path), "[A]\r\nK=1\r\n");
    // Only a.ini is left in the folder, so the saves leave no temporary file behind.
    EXPECT_EQ(EntryCount(), 1u);
}

// Where the save cannot go, nothing is written and the message names the file.
TEST_F(IniFiles, RefusedWriteThrowsTheExactText) {
    WriteBytes(Path("plain-file"), "x");
    // One parent folder is absent and the other is a plain file. Neither keeps the store from
    // being made or written to; the error comes at Commit.
    for (const auto& path : {Path("missing-folder") / "a.ini", Path("plain-file") / "a.ini"}) {
        IniStore store(path);
        store.WriteString("S", "K", "V");
        try {
            store.Commit();
            // Notes the failure without ending the test, so the second path is tried as well.
            ADD_FAILURE() << "no error for " << path;
        } catch (const IniWriteError& error) {
            // The message gives the path and no cause; the cause is kept apart in reason().
            EXPECT_EQ(std::string(error.what()), "Unable to write to " + path.string());
            EXPECT_EQ(error.path(), path);
        }
    }
    EXPECT_EQ(ReadBytes(Path("plain-file")), "x");
}

TEST_F(IniFiles, FileThatCannotBeReadIsNeverReplaced) {
    const auto path = Path("folder.ini");
    // A folder under the file's name is there but cannot be read as a file. The store must tell
    // this from a file that does not exist, which Commit may create.
    std::filesystem::create_directory(path);
    WriteBytes(path / "inside", "kept");
    IniStore store(path);
    EXPECT_TRUE(store.exists());
    EXPECT_TRUE(store.readError());
    EXPECT_EQ(store.ReadInteger("S", "K", 5), 5);
    store.Commit(); // nothing written: nothing to refuse
    store.WriteInteger("S", "K", 1);
    // The store never saw what is under that name, so a save would replace content unknown to it.
    EXPECT_THROW(store.Commit(), IniWriteError);
    EXPECT_EQ(ReadBytes(path / "inside"), "kept");
}

// A file size limit stands in for a full disk: it stops the write halfway, even for root.
TEST_F(IniFiles, WriteStoppedHalfwayLeavesTheOldFileWhole) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "WebAssembly has no file size limit (setrlimit) to stop a write halfway";
#endif
    const auto path = Path("full.ini");
    const std::string old = "[A]\r\nK=old\r\n";
    WriteBytes(path, old);
    IniStore store(path);
    // Far more than the 4096 bytes allowed below, so the write fails after it has begun.
    store.WriteString("A", "K", std::string(100000, 'n'));

    // By default this signal ends the process. Ignored, it lets the write fail with an error code,
    // which Commit can turn into an exception.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit goes down. The hard limit stays where it was, so the soft one can be
    // raised again without special rights.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // An EXPECT check goes on after a failure and so reaches the next line, which restores the
    // limit. The limit holds for the whole process and would otherwise break later tests that
    // write files.
    EXPECT_THROW(store.Commit(), IniWriteError);
    ::setrlimit(RLIMIT_FSIZE, &saved);

    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(EntryCount(), 1u) << "the temporary file is removed";
}

// Runs attempt as the user nobody, owner of the given files, when the tests run as root (who may
// write any file); true when it returned true.
bool AsUnprivilegedUser(const std::vector<std::filesystem::path>& owned,
                        const std::function<bool()>& attempt) {
    // File modes already bind any user but root, so the attempt can run in this process.
    if (::geteuid() != 0) return attempt();
    constexpr uid_t kNobody = 65534;
    for (const auto& path : owned) {
        // The files change hands so that their owner bits are the ones that decide what the
        // attempt may do.
        if (::chown(path.c_str(), kNobody, kNobody) != 0) return false;
    }
    // Root rights given up with setuid cannot be taken back. A child gives them up, and the test
    // process stays root for the tests that follow.
    const pid_t child = ::fork();
    if (child == 0) {
        // The order matters: once setuid has run, the process may no longer change its groups. The
        // attempt runs only if all three steps worked.
        const bool ok =
            ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 && attempt();
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    // The child has its own copy of the memory, so its result comes back as an exit status. A
    // failed fork or a crash counts as false, like a failed attempt.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

TEST_F(IniFiles, ReadOnlyFileIsNotReplaced) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "WebAssembly cannot run code as another user (no fork, no setuid)";
#endif
    const auto path = Path("ro.ini");
    WriteBytes(path, "[A]\r\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    // The folder is handed over along with the file. Replacing a file by a rename needs write
    // access to the folder only, so the save would succeed here unless it looks at the mode of the
    // file itself.
    const bool refused = AsUnprivilegedUser({Path(""), path}, [&] {
        IniStore store(path);
        store.WriteInteger("A", "K", 1);
        try {
            store.Commit();
        } catch (const IniWriteError&) {
            return true;
        }
        return false;
    });
    EXPECT_TRUE(refused) << "the read-only file was written";
    EXPECT_EQ(ReadBytes(path), "[A]\r\n");
}

TEST_F(IniFiles, SaveKeepsPermissionsAndLinks) {
    const auto real = Path("real.ini");
    const auto link = Path("link.ini");
    WriteBytes(real, "[A]\r\n");
    // Mode 0640, which whatever replaces the file has to take over.
    std::filesystem::permissions(real, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
    std::filesystem::create_symlink(real, link);

    // The store is opened through the link, but the save must reach the file behind it. A rename
    // onto the link's own name would put a plain file in its place and leave real.ini unchanged.
    IniStore store(link);
    store.WriteInteger("A", "K", 1);
    store.Commit();

    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(real), "[A]\r\nK=1\r\n");
    EXPECT_EQ(std::filesystem::status(real).permissions(), std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::owner_write |
                                                               std::filesystem::perms::group_read);
}

// A hostile file far larger than any definition is refused before it is parsed, and never replaced.
TEST_F(IniFiles, FileLargerThanAnyDefinitionIsRefused) {
    const auto path = Path("huge.ckd");
    // The section line is 7 bytes long, so the file is 7 bytes over the limit.
    WriteBytes(path, "[KEY0]\n" + std::string(IniStore::kMaxFileSize, '\n'));
    IniStore store(path);
    EXPECT_TRUE(store.readError());
    EXPECT_TRUE(store.tooLarge());
    EXPECT_EQ(store.ReadString("KEY0", "Level_1_Codes", "none"), "none");
    store.WriteString("KEY0", "Level_1_Codes", "1c");
    try {
        store.Commit();
        ADD_FAILURE() << "committed over a file it could not read";
    } catch (const IniWriteError& error) {
        EXPECT_EQ(error.reason(), "the file is too large");
    }
    // The file still has its full size, so the refused save did not shorten it.
    EXPECT_EQ(std::filesystem::file_size(path), IniStore::kMaxFileSize + 7);

    // At the limit it is read.
    WriteBytes(path, "[KEY0]\n" + std::string(IniStore::kMaxFileSize - 7, '\n'));
    // 7 bytes of section line and kMaxFileSize - 7 line feeds make exactly kMaxFileSize: the limit
    // itself still passes.
    EXPECT_FALSE(IniStore(path).readError());
}

// A file of millions of empty lines is held compactly; every line still comes out as it went in.
TEST(IniStore, RunsOfEmptyLinesComeOutAsTheyWent) {
    // 70000 is more than 16 bits can count (65535), so a run length kept in a field that small
    // would lose lines here.
    const std::string blanks(70000, '\n');
    IniStore store("f.ini", "top\n" + blanks + "[A]\nk=1\n\n\n[B]\n" + blanks);
    // The new line goes right after k=1, so the two empty lines behind it have to move down and
    // stay before [B].
    store.WriteString("A", "n", "2");
    const std::string crlf = [&] {
        std::string out;
        for (std::size_t i = 0; i < blanks.size(); ++i)
            out += "\r\n";
        return out;
    }();
    EXPECT_EQ(store.Serialize(), "top\r\n" + crlf + "[A]\r\nk=1\r\nn=2\r\n\r\n\r\n[B]\r\n" + crlf);
}

// Saved as root over another user's file, the file stays that user's.
TEST_F(IniFiles, SaveKeepsTheOwnerAndGroupWhereItMay) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file away";
    const auto path = Path("theirs.ini");
    WriteBytes(path, "[A]\r\n");
    // chown takes bare numbers, so no account with these ids has to exist.
    ASSERT_EQ(::chown(path.c_str(), 4321, 8765), 0);
    IniStore store(path);
    store.WriteInteger("A", "K", 1);
    store.Commit();
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // A new file belongs to whoever creates it, here root. These ids therefore hold only if the
    // save hands the owner and group on.
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 8765u);
}

// A save that was killed leaves its hidden temporary file; the next save of that file removes ours
// whose writer is gone, and nothing else: not another target's, not a name only shaped like ours.
TEST_F(IniFiles, NextSaveRemovesStaleTemporaryFiles) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "WebAssembly cannot start a process (no fork) to leave a writer that is gone";
#endif
    pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    // Waiting also removes the ended child from the process table; until then its id would still
    // count as in use, and the file as one with a live writer.
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    // Puts the process id into a name as eight hex digits: with the id 42 the stale name is
    // .a.ini.0000002a1234abcd0.tmp, where 1234abcd is a second group of eight digits and the last
    // 0 is the counter.
    const auto named = [](const char* format, pid_t pid) {
        char name[96];
        std::snprintf(name, sizeof name, format, static_cast<unsigned>(pid));
        return std::string(name);
    };
    const std::string stale = named(".a.ini.%08x1234abcd0.tmp", gone);
    // Near misses of the stale name. A file may go only if the target's name, the full shape and a
    // dead writer all match, so a looser pattern would delete one of these.
    const std::vector<std::string> kept{
        named(".a.ini.%08x1234abcd0.tmp", ::getppid()), // its writer runs
        named(".b.ini.%08x1234abcd0.tmp", gone),        // another file's
        named(".notes.%08xaaaaaaaa1.tmp", gone),
        named(".report.odt.%08x89abcdef0123cdef.tmp", gone),
        named(".a.ini.%08x1234abcd.tmp", gone),          // no counter
        named(".a.ini.%08x1234ABCD0.tmp", gone),         // our writer writes lower case
        named(".a.ini.%08x1234abcd012345678.tmp", gone), // a counter longer than ours
        named(".a.ini.x%08x1234abcd0.tmp", gone),
        named("a.ini.%08x1234abcd0.tmp", gone),
        ".a.ini.1234.tmp",
        ".notes.tmp",
    };
    WriteBytes(Path(stale), "half");
    for (const std::string& name : kept)
        WriteBytes(Path(name), "x");

    IniStore store(Path("a.ini"));
    // Commit saves only a changed store, so a write is needed to set off the save that removes the
    // stale file.
    store.WriteInteger("A", "K", 1);
    store.Commit();
    EXPECT_FALSE(std::filesystem::exists(Path(stale)));
    for (const std::string& name : kept)
        EXPECT_TRUE(std::filesystem::exists(Path(name))) << name;
}

// A link planted by another user in a folder others may write is not followed: the file it names stays
// as it was. Links of this user or of root, and links in folders only their owner writes, are followed.
TEST_F(IniFiles, ForeignLinksInSharedFoldersAreNotFollowed) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP()
        << "WebAssembly's lchown changes the file a link names, not the link: no link here is another user's";
#endif
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make another user's link";
    constexpr uid_t kOther = 4321;
    // A link is refused when group or others may write to its folder and its owner is neither this
    // user nor root. User 4321's link is refused in folders of mode 1777, 770 and 702 but followed
    // in one of mode 740, where only the owner can write. In a folder of mode 777 a link of this
    // user or of root is followed.
    const struct {
        std::filesystem::perms folderMode;
        uid_t linkOwner;
        bool followed;
    } cases[] = {
        {std::filesystem::perms::all | std::filesystem::perms::sticky_bit, kOther, false},
        {std::filesystem::perms::owner_all | std::filesystem::perms::group_all, kOther, false},
        {std::filesystem::perms::owner_all | std::filesystem::perms::others_write, kOther, false},
        {std::filesystem::perms::all, ::geteuid(), true},
        {std::filesystem::perms::all, 0, true},
        {std::filesystem::perms::owner_all | std::filesystem::perms::group_read, kOther, true},
    };
    const auto victim = Path("victim");
    for (const auto& c : cases) {
        // Written again in each round, because a link that was followed has left "image" in it.
        WriteBytes(victim, "precious");
        const auto shared = Path("shared");
        std::filesystem::remove_all(shared);
        std::filesystem::create_directory(shared);
        std::filesystem::create_symlink(victim, shared / "X.bin");
        // lchown changes the owner of the link itself; chown would follow it and give the victim
        // away instead.
        ASSERT_EQ(::lchown((shared / "X.bin").c_str(), c.linkOwner, c.linkOwner), 0);
        // The mode given to a new folder is cut by the process's umask, so the exact bits are set
        // afterwards.
        std::filesystem::permissions(shared, c.folderMode);

        std::string reason;
        EXPECT_EQ(WriteFileAtomically(shared / "X.bin", "image", &reason), c.followed) << reason;
        EXPECT_EQ(ReadBytes(victim), c.followed ? "image" : "precious");
        // The link itself stays in both outcomes: when followed, the file behind it is replaced,
        // and when refused, nothing is.
        EXPECT_TRUE(std::filesystem::is_symlink(shared / "X.bin"));
        if (!c.followed) {
            EXPECT_EQ(reason, kForeignLinkReason);
        }
    }
}

TEST_F(IniFiles, ReadWholeFileRefusesFolders) {
    // Starts with old content, so the empty check at the end shows that a failed read does not
    // leave it for the caller to take as the file's.
    std::string bytes = "stale";
    // POSIX lets a folder be opened for reading, so a successful open alone does not prove that
    // there is a file.
    EXPECT_FALSE(ReadWholeFile(folder_, bytes));
    EXPECT_FALSE(ReadWholeFile(Path("missing"), bytes));
    EXPECT_TRUE(bytes.empty());
}

} // namespace
} // namespace keyloom::definition
