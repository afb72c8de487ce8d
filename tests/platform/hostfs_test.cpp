/*
 * Builds a small folder tree in the temp directory and drives the HostFs_ calls against it,
 * covering name matching, links, creation, reading and listing. The fixture makes a fresh tree
 * before each test and deletes it afterwards, so a test may add, empty or link files freely.
 * Checks on contents mostly go through Slurp, which folds open, read and close into one string,
 * while std::filesystem looks at the disk directly to show what was or wasn't created. Several
 * tests need a host file system that tells upper from lower case.
 */
#include <gtest/gtest.h>

#include "Platform/hostfs/hostfs.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A scratch tree: <tmp>/root is the served folder, <tmp>/outside lies beside it.
class HostFs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the six X characters, so the template has to be a
        // string of our own that can be changed in place.
        std::string tmpl = (fs::temp_directory_path() / "hostfs_test.XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        base = tmpl;
        root = base + "/root";
        fs::create_directories(root + "/Data/Sub");
        fs::create_directories(base + "/outside");
        Put("root/Data/Sub/File.Bin", "0123456789");
        Put("root/Data/Roster.iff", "roster");
        Put("outside/secret.txt", "secret");
    }
    void TearDown() override { fs::remove_all(base); }

    // The path is relative to base, not root, so one helper can plant files inside and beside the
    // served folder. The folder must already exist, and an existing file is replaced. The
    // temporary stream closes at the end of the statement, so the text is on disk when Put
    // returns.
    void Put(const std::string& rel, const std::string& text)
    {
        std::ofstream(base + "/" + rel, std::ios::binary) << text;
    }

    std::string Slurp(const char* path)
    {
        int fd = HostFs_Open(root, path, kHostFsRead);
        if (fd < 0)
            return "<none>";
        char buf[64];
        int64_t n = HostFs_Read(fd, buf, sizeof buf);
        HostFs_Close(fd);
        return n < 0 ? "<error>" : std::string(buf, static_cast<size_t>(n));
    }

    std::string base, root;
};

TEST_F(HostFs, NamesMatchTheWayTheDiscFindsThem)
{
    struct Case {
        const char* path;
        const char* content;   // "<none>" when the path must not open
    };
    // The matching rows pin down that case is ignored, both slashes separate, empty and "." parts
    // are skipped, and a ";1" ending is dropped. So "DATA\\SUB\\FILE.BIN;1" reaches
    // Data/Sub/File.Bin, while ";2" finds nothing.
    const Case cases[] = {
        {"Data/Sub/File.Bin", "0123456789"},
        {"data/sub/file.bin", "0123456789"},
        {"DATA\\SUB\\FILE.BIN;1", "0123456789"},
        {"\\DATA\\SUB\\FILE.BIN;1", "0123456789"},   // a leading separator is the root
        {"./data//sub/./FILE.bin", "0123456789"},
        {"data/roster.IFF;1", "roster"},
        {"data/sub/file.bin;2", "<none>"},
        {"data/sub/file.bi", "<none>"},
        {"data/sub", "<none>"},                      // a folder does not open
        {"", "<none>"},
        // Leaving the root is refused, even on the way back in.
        {"../outside/secret.txt", "<none>"},
        {"data/../data/roster.iff", "<none>"},
        {"data\\..\\..\\outside\\secret.txt", "<none>"},
        {"data/..;1/data/roster.iff", "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Slurp(c.path), c.content);
    }
}

TEST_F(HostFs, AnExactNameWinsOverOtherCases)
{
    // Three files whose names differ only in case can stand side by side only on a case-sensitive
    // host. In byte order capitals come before small letters, giving ABC.TXT, Abc.Txt, abc.txt,
    // which is why "aBC.txt" falls to "upper".
    Put("root/abc.txt", "lower");
    Put("root/ABC.TXT", "upper");
    Put("root/Abc.Txt", "mixed");
    EXPECT_EQ(Slurp("abc.txt"), "lower");
    EXPECT_EQ(Slurp("Abc.Txt"), "mixed");
    // No exact match: the first in byte order, whatever order the folder lists.
    EXPECT_EQ(Slurp("aBC.txt"), "upper");
}

TEST_F(HostFs, LinksMayNotLeadOutOfTheRoot)
{
    fs::create_directory_symlink(base + "/outside", root + "/Out");
    fs::create_symlink(base + "/outside/secret.txt", root + "/secret.txt");
    // This link stays inside the root and must keep working, so refusing every link would fail the
    // test.
    fs::create_symlink(root + "/Data/Roster.iff", root + "/alias.iff");
    fs::create_symlink(base + "/outside/missing.txt", root + "/dangling.txt");

    EXPECT_EQ(Slurp("out/secret.txt"), "<none>");
    EXPECT_EQ(Slurp("SECRET.TXT"), "<none>");
    EXPECT_EQ(Slurp("alias.iff"), "roster");
    HostFsStat st;
    EXPECT_FALSE(HostFs_Stat(root, "out", &st));
    std::vector<HostFsEntry> list;
    EXPECT_FALSE(HostFs_List(root, "out", &list));

    // Creating through a link is refused too.
    EXPECT_LT(HostFs_Open(root, "out/new.txt", kHostFsWrite | kHostFsCreate), 0);
    // The link's target doesn't exist, so a plain creating open would follow it and make
    // missing.txt outside the root. The exists checks below look for such a file, as a negative
    // result alone wouldn't rule it out.
    EXPECT_LT(HostFs_Open(root, "dangling.txt", kHostFsWrite | kHostFsCreate), 0);
    EXPECT_FALSE(fs::exists(base + "/outside/new.txt"));
    EXPECT_FALSE(fs::exists(base + "/outside/missing.txt"));
}

TEST_F(HostFs, CreateAndTruncateOnlyWhenAsked)
{
    // Read-only opens never make or empty a file.
    EXPECT_LT(HostFs_Open(root, "data/new.txt", kHostFsRead), 0);
    EXPECT_FALSE(fs::exists(root + "/Data/new.txt"));
    // Truncating needs write access as well, and an open with neither read nor write is refused.
    // The size check shows that the refused calls left the six bytes alone.
    EXPECT_LT(HostFs_Open(root, "data/roster.iff", kHostFsRead | kHostFsTruncate), 0);
    EXPECT_LT(HostFs_Open(root, "data/roster.iff", 0), 0);
    EXPECT_EQ(fs::file_size(root + "/Data/Roster.iff"), 6u);

    // A new file goes into the folder the path found, under the name written.
    int fd = HostFs_Open(root, "DATA/New.txt;1", kHostFsWrite | kHostFsCreate);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(HostFs_Write(fd, "hello", 5), 5);
    HostFs_Close(fd);
    EXPECT_TRUE(fs::exists(root + "/Data/New.txt"));
    EXPECT_EQ(Slurp("data/new.txt"), "hello");

    // An existing file is matched, then emptied.
    fd = HostFs_Open(root, "data/ROSTER.IFF", kHostFsRead | kHostFsWrite | kHostFsCreate | kHostFsTruncate);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(HostFs_Size(fd), 0);
    HostFs_Close(fd);
    // Had the open created a second file under the spelling it was given, it would show up here.
    EXPECT_FALSE(fs::exists(root + "/Data/ROSTER.IFF"));
    EXPECT_EQ(fs::file_size(root + "/Data/Roster.iff"), 0u);

    // The folders on the way must exist.
    EXPECT_LT(HostFs_Open(root, "nofolder/x.txt", kHostFsWrite | kHostFsCreate), 0);
    EXPECT_LT(HostFs_Open(root, "data/sub", kHostFsWrite | kHostFsCreate), 0);
    EXPECT_LT(HostFs_Open(root, "../escape.txt", kHostFsWrite | kHostFsCreate), 0);
    EXPECT_FALSE(fs::exists(base + "/escape.txt"));
}

TEST_F(HostFs, ReadSeekAndSize)
{
    int fd = HostFs_Open(root, "data/sub/file.bin", kHostFsRead);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(HostFs_Size(fd), 10);
    char buf[16] = {};
    EXPECT_EQ(HostFs_Seek(fd, 3, 0), 3);
    EXPECT_EQ(HostFs_Read(fd, buf, 4), 4);
    EXPECT_EQ(std::string(buf, 4), "3456");
    // The read of four bytes from 3 left the position at 7, so one step on from there is 8 and two
    // of the ten bytes remain.
    EXPECT_EQ(HostFs_Seek(fd, 1, 1), 8);
    EXPECT_EQ(HostFs_Read(fd, buf, 16), 2);   // short at the end
    EXPECT_EQ(HostFs_Read(fd, buf, 16), 0);
    EXPECT_EQ(HostFs_Seek(fd, -4, 2), 6);
    // Origins are 0 for the start, 1 for the current position and 2 for the end. Any other origin,
    // or a target before the start, gives -1.
    EXPECT_EQ(HostFs_Seek(fd, 0, 7), -1);
    EXPECT_EQ(HostFs_Seek(fd, -1, 0), -1);
    EXPECT_EQ(HostFs_Write(fd, "x", 1), -1);  // opened for reading only
    HostFs_Close(fd);
}

TEST_F(HostFs, StatAndList)
{
    HostFsStat st{};
    ASSERT_TRUE(HostFs_Stat(root, "DATA/SUB/FILE.BIN;1", &st));
    EXPECT_FALSE(st.isDirectory);
    EXPECT_EQ(st.size, 10u);
    ASSERT_TRUE(HostFs_Stat(root, "data\\sub", &st));
    EXPECT_TRUE(st.isDirectory);
    // An empty path names the root itself for a stat, though it can't be opened as a file.
    ASSERT_TRUE(HostFs_Stat(root, "", &st));
    EXPECT_TRUE(st.isDirectory);
    EXPECT_FALSE(HostFs_Stat(root, "data/none", &st));
    EXPECT_FALSE(HostFs_Stat(root, "..", &st));
    EXPECT_FALSE(HostFs_Stat(base + "/missing-root", "data", &st));

    Put("root/Data/a.txt", "abc");
    std::vector<HostFsEntry> list;
    ASSERT_TRUE(HostFs_List(root, "data", &list));
    // Entries come sorted by byte value, not alphabetically without case: 'R' and 'S' sort before
    // 'a', so a.txt is last although it was added last too.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, "Roster.iff");
    EXPECT_EQ(list[0].size, 6u);
    EXPECT_EQ(list[1].name, "Sub");
    EXPECT_TRUE(list[1].isDirectory);
    EXPECT_EQ(list[2].name, "a.txt");
    EXPECT_EQ(list[2].size, 3u);
    // The list still holds three entries from the call before, so this also shows that a failed
    // listing clears it.
    EXPECT_FALSE(HostFs_List(root, "data/roster.iff", &list));
    EXPECT_TRUE(list.empty());
}

} // namespace
