/*
 * Tests a file-system object built either from mount-table text or from the machine the tests run
 * on. It covers the drive list, case-insensitive path resolving and file copying with overwrite
 * control. The drive tests pass mount lines as one string and check each listed root, with its
 * trailing slash and expected type number, in ascending order. The folder tests share a fixture
 * whose temporary folder is the root of every path, create files with plain std::filesystem, and
 * compare what Resolve, FileExists, FolderExists and CopyFile report or leave on disk. Copy
 * failures surface as bb::RuntimeError carrying an error number.
 */
#include "platform/FileSystemObject.h"
#include "store/RuntimeError.h"

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using bb::DriveInfo;
using bb::FileSystemObject;

namespace {

// Binary mode writes the bytes exactly as given, so the copy test can compare carriage returns and
// high bytes without newline translation.
void WriteFile(const fs::path& p, const std::string& bytes)
{
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

// Reads the whole file in binary mode into one string; the empty braces stand for the
// end-of-stream iterator.
std::string ReadFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

// Pseudo-filesystems such as proc, tmpfs and cgroup2 are expected to drop out. The ext4 mounts
// come back as type 2, the nfs4 share as 3, and the iso9660 and udf mounts, loop images included,
// as 4.
TEST(DrivesTest, KindsAndOrderFromMountTable)
{
    // The \040 in the fifth line is the mount table's octal escape for a space, which the test
    // expects decoded into the root "/media/cd two/".
    const std::string table =
        "/dev/sda1 / ext4 rw,relatime 0 0\n"
        "proc /proc proc rw,nosuid 0 0\n"
        "tmpfs /run tmpfs rw 0 0\n"
        "/dev/sr0 /media/cdrom0 iso9660 ro 0 0\n"
        "/dev/cdrom1 /media/cd\\040two udf ro 0 0\n"
        "/dev/loop3 /mnt/image iso9660 ro,relatime 0 0\n"
        "/dev/loop4 /mnt/udfimage udf ro 0 0\n"
        "/dev/sdb1 /home ext4 rw 0 0\n"
        "server:/export /net/share nfs4 rw 0 0\n"
        "cgroup2 /sys/fs/cgroup cgroup2 rw 0 0\n";
    FileSystemObject fso(table);
    struct Want { std::string root; int type; };
    // Roots end in a slash, except "/" itself, which is not doubled. They are listed in ascending
    // string order: "/media/cd two/" comes before "/media/cdrom0/" because a space sorts before
    // 'r'.
    const std::vector<Want> want = {
        {"/", 2},               {"/home/", 2},         {"/media/cd two/", 4},
        {"/media/cdrom0/", 4},  {"/mnt/image/", 4},    {"/mnt/udfimage/", 4},
        {"/net/share/", 3}};
    const std::vector<DriveInfo> got = fso.Drives();
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].root, want[i].root) << i;
        EXPECT_EQ(got[i].type, want[i].type) << want[i].root;
    }
}

TEST(DrivesTest, RemountedPointCountsOnceWithItsLastMount)
{
    // The same mount point appears twice, and only one entry survives, with the type of the later
    // iso9660 mount. The malformed line and the blank line add nothing.
    FileSystemObject fso("/dev/sdb1 /media/disc ext4 rw 0 0\n"
                         "/dev/sr0 /media/disc iso9660 ro 0 0\n"
                         "garbage\n\n");
    const auto got = fso.Drives();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].root, "/media/disc/");
    EXPECT_EQ(got[0].type, 4);
}

TEST(DrivesTest, RealMountTableHasTheRoot)
{
    // Built without a table, the object reads the mounts of the machine the test runs on; the test
    // relies only on the root being present and first.
    FileSystemObject fso;
    const auto got = fso.Drives();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front().root, "/");
}

class FileSystemFolderTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Members initialise in declaration order, so dir must stay declared above root, whose value
    // comes from dir.path().
    fs::path root{dir.path().toStdString()};
    // Passing a table, here an empty string, picks the constructor that parses given text, so
    // these tests do not depend on the machine's mounts.
    FileSystemObject fso{std::string()};
    // Joins a relative path onto the temporary root; a trailing slash in rel is kept, as the
    // folder case below needs.
    std::string At(const std::string& rel) const { return (root / rel).string(); }
};

TEST_F(FileSystemFolderTest, ResolveFindsMixedCaseComponents)
{
    fs::create_directories(root / "Data" / "Pictures");
    WriteFile(root / "Data" / "Pictures" / "Crab Cakes.JPG", "x");
    WriteFile(root / "Data" / "Recipes.dat", "x");
    struct Case { std::string asked, want; };
    // Each component is matched on its own: the exact name wins, otherwise one that differs only
    // in case. If a folder on the way is missing, the whole path comes back as asked, even parts
    // that would have matched, as the Missing case shows.
    const std::vector<Case> cases = {
        {"Data/Recipes.dat", "Data/Recipes.dat"},                        // exact
        {"data/recipes.DAT", "Data/Recipes.dat"},                        // every component differs
        {"DATA/pictures/crab cakes.jpg", "Data/Pictures/Crab Cakes.JPG"},
        {"Data/PICTURES/", "Data/Pictures/"},                             // a folder with its slash
        {"data/Missing/crab cakes.jpg", "data/Missing/crab cakes.jpg"},  // unchanged when absent
        {"Data/New File.txt", "Data/New File.txt"}};                      // new files keep their name
    for (const Case& c : cases)
        EXPECT_EQ(fso.Resolve(At(c.asked)), At(c.want)) << c.asked;
    // FileExists and FolderExists resolve case the same way, but each answers true only for its
    // own kind of entry, and an empty path is no file.
    EXPECT_TRUE(fso.FileExists(At("data/pictures/CRAB CAKES.jpg")));
    EXPECT_FALSE(fso.FileExists(At("data/pictures")));
    EXPECT_TRUE(fso.FolderExists(At("DATA/pictures")));
    EXPECT_FALSE(fso.FolderExists(At("data/recipes.dat")));
    EXPECT_FALSE(fso.FileExists(""));
}

TEST_F(FileSystemFolderTest, ResolveRelativeToTheCurrentFolder)
{
    fs::create_directories(root / "Data");
    WriteFile(root / "Data" / "Knots.htm", "x");
    // The working folder is restored before any check runs, so later tests and the removal of the
    // temporary folder do not run with it as the working folder.
    const fs::path before = fs::current_path();
    fs::current_path(root);
    const std::string got = fso.Resolve("data/KNOTS.HTM");
    const bool exists = fso.FileExists("./DATA/knots.htm");
    fs::current_path(before);
    // A relative request stays relative, with only the case of each component corrected, and the
    // leading "./" in the FileExists call is accepted.
    EXPECT_EQ(got, "Data/Knots.htm");
    EXPECT_TRUE(exists);
}

TEST_F(FileSystemFolderTest, ResolvePrefersTheExactName)
{
    // These two entries differ only in case, and each exact spelling must resolve to itself rather
    // than to the other.
    WriteFile(root / "notes.txt", "lower");
    WriteFile(root / "NOTES.txt", "upper");
    EXPECT_EQ(fso.Resolve(At("NOTES.txt")), At("NOTES.txt"));
    EXPECT_EQ(fso.Resolve(At("notes.txt")), At("notes.txt"));
}

TEST_F(FileSystemFolderTest, CopyOverwritesOrRefuses)
{
    // The explicit length keeps all six bytes, including the carriage return, the line feed and a
    // byte above 0x7F, so the copy is checked byte for byte.
    WriteFile(root / "a.dat", std::string("new\r\n\x92", 6));
    WriteFile(root / "b.dat", "old contents");

    fso.CopyFile(At("a.dat"), At("b.dat"), true);
    EXPECT_EQ(ReadFile(root / "b.dat"), std::string("new\r\n\x92", 6));

    WriteFile(root / "b.dat", "old contents");
    try {
        // With overwrite false and the target present, CopyFile is expected to throw error number
        // 58 and, as checked below, to leave the target's contents as they were.
        fso.CopyFile(At("a.dat"), At("b.dat"), false);
        FAIL() << "copied over an existing file";
    } catch (const bb::RuntimeError& e) {
        EXPECT_EQ(e.number, 58);
    }
    EXPECT_EQ(ReadFile(root / "b.dat"), "old contents");

    fso.CopyFile(At("a.dat"), At("c.dat"), false);
    EXPECT_EQ(ReadFile(root / "c.dat"), ReadFile(root / "a.dat"));
    // No temporary files are left behind.
    int files = 0;
    // Counts every entry in the folder. a.dat, b.dat and c.dat make 3, so any file left over from
    // the copies would raise the count.
    for (const auto& e : fs::directory_iterator(root)) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 3);
}

TEST_F(FileSystemFolderTest, CopyReplacesAFileThatDiffersInCase)
{
    // The source name is resolved by case too. An existing target that differs only in case is
    // overwritten under its own spelling, with no second file created.
    WriteFile(root / "src.dat", "fresh");
    WriteFile(root / "Target.DAT", "stale");
    fso.CopyFile(At("SRC.dat"), At("target.dat"), true);
    EXPECT_EQ(ReadFile(root / "Target.DAT"), "fresh");
    EXPECT_FALSE(fs::exists(root / "target.dat"));
}

TEST_F(FileSystemFolderTest, CopyErrors)
{
    WriteFile(root / "a.dat", "x");
    struct Case { std::string src, dst; int number; };
    // A missing source is expected to give 53 and a target inside a folder that does not exist to
    // give 76; overwrite is true so that an existing target cannot be the cause.
    const std::vector<Case> cases = {
        {"missing.dat", "b.dat", 53},
        {"a.dat", "no folder/b.dat", 76}};
    for (const Case& c : cases) {
        try {
            fso.CopyFile(At(c.src), At(c.dst), true);
            ADD_FAILURE() << c.src << " -> " << c.dst << " did not fail";
        } catch (const bb::RuntimeError& e) {
            EXPECT_EQ(e.number, c.number) << c.src << " -> " << c.dst;
        }
    }
}
