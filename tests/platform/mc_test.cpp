/*
 * Exercises the memory card library through its sceMc commands and uses the McHost_ calls to
 * insert, remove or break cards behind its back. A command is first issued and then completed by
 * sceMcSync; Finish joins the two steps, and the short wrappers, List and the fixture's helpers
 * are built on it. Cards are folders on the host, so many tests compare what the library reports
 * with what std::filesystem sees in them. The later tests break off writes by injected faults or
 * by killing a forked child, then check that the earlier save still reads.
 */
#include <gtest/gtest.h>

#include "Platform/mc/mc.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs an issued command to its end: its result, or a marker when the
// library refused it.
constexpr int kRefusedMarker = -1000;
// The argument is the return value of the issuing call, so the command has already started when
// this runs. The marker is negative, so a test that only asks for a result below zero also accepts
// a refusal.
int Finish(int issued)
{
    // A refused command leaves nothing to wait for, and a sync would then report idle instead of
    // done.
    if (issued != 0)
        return kRefusedMarker;
    int cmd = 0;
    int result = 0;
    EXPECT_EQ(sceMcSync(kMcSyncWait, &cmd, &result), kMcSyncDone);
    return result;
}

// The command's result together with the three values it writes through pointers.
struct Info {
    int result, type, free, format;
};

// The pointers handed to the command refer to the local i, so the command has to be complete
// before i is returned. Finish sees to that. Starting from zero keeps the fields defined when the
// command is refused.
Info GetInfo(int port, int slot)
{
    Info i{};
    i.result = Finish(sceMcGetInfo(port, slot, &i.type, &i.free, &i.format));
    return i;
}

int Open(const char* name, int mode, int port = 0, int slot = 0) { return Finish(sceMcOpen(port, slot, name, mode)); }
int Close(int fd) { return Finish(sceMcClose(fd)); }
int Write(int fd, const std::string& s) { return Finish(sceMcWrite(fd, s.data(), int(s.size()))); }
int Mkdir(const char* name, int port = 0, int slot = 0) { return Finish(sceMcMkdir(port, slot, name)); }
int Delete(const char* name, int port = 0, int slot = 0) { return Finish(sceMcDelete(port, slot, name)); }

// A 32-character name may fill the field with no terminating zero, so the length is bounded by the
// field size.
std::string EntryName(const McDirEntry& e) { return std::string(e.name, strnlen(e.name, sizeof e.name)); }

// "name:size" for files, "name/" for directories, in listing order.
std::vector<std::string> List(const char* pattern, int window = 64, int port = 0, int slot = 0)
{
    // Mode 0 starts a listing with the pattern, and mode 1 with a null pattern carries on where
    // the last window ended. A full window means there may be more, a short one ends the loop.
    // Five entries with a window of 2 arrive as 2, 2 and 1. A negative result is added as a final
    // "error N" entry, so a failure can't pass for an empty card.
    std::vector<std::string> out;
    std::vector<McDirEntry> table(static_cast<size_t>(window));
    int n = Finish(sceMcGetDir(port, slot, pattern, 0, window, table.data()));
    while (n > 0) {
        for (int i = 0; i < n; ++i) {
            const McDirEntry& e = table[static_cast<size_t>(i)];
            out.push_back(EntryName(e) + (e.attributes & kMcAttrDirectory ? "/" : ":" + std::to_string(e.size)));
        }
        if (n < window)
            break;
        n = Finish(sceMcGetDir(port, slot, nullptr, 1, window, table.data()));
    }
    if (n < 0)
        out.push_back("error " + std::to_string(n));
    return out;
}

// Gives each test its own memory-card root in a fresh temp folder. The root path is handed to the
// library but not created, because the first-start test depends on it being absent. Tests that
// need a card folder on disk must insert a card or make a directory first.
class McCard : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string tmpl = (fs::temp_directory_path() / "mc_test.XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        base = tmpl;
        root = base + "/memcards";
        McHost_SetRoot(root);
    }
    void TearDown() override
    {
        McHost_Reset();
        fs::remove_all(base);
    }

    // A card in port 0 slot 0 holding DIR/FILE with the given text.
    void MakeSave(const char* dir, const char* file, const std::string& text)
    {
        // The directory must be new, since making an existing one fails. These assertions only
        // leave the helper: the calling test is marked as failed but carries on.
        ASSERT_EQ(Mkdir(dir), kMcOk);
        std::string path = std::string(dir) + "/" + file;
        int fd = Open(path.c_str(), kMcOpenCreate | kMcOpenReadWrite);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(Write(fd, text), int(text.size()));
        ASSERT_EQ(Close(fd), kMcOk);
    }

    // Tells a refused open from a failed read by the text it returns, which lets tests check at
    // which step an error appears. It reads at most 256 bytes, so longer files need a read of
    // their own.
    std::string ReadBack(const char* path)
    {
        int fd = Open(path, kMcOpenRead);
        if (fd < 0)
            return "<open " + std::to_string(fd) + ">";
        char buf[256];
        int n = Finish(sceMcRead(fd, buf, sizeof buf));
        Close(fd);
        return n < 0 ? "<read " + std::to_string(n) + ">" : std::string(buf, size_t(n));
    }

    // Reads the host file directly, without the library, to check what has really landed. A
    // missing file gives an empty string.
    std::string OnDisk(const std::string& rel)
    {
        std::ifstream in(McHost_GetCardDir(0, 0) + "/" + rel, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    std::string base, root;
};

// ---- Detection ----------------------------------------------------------------------

TEST_F(McCard, FirstStartHasOneFormattedCardAndTouchesNothingUntilItChanges)
{
    // The first query of a card reports it as new, and later ones report kMcOk until the card
    // changes. Tests that query twice rely on this.
    Info a = GetInfo(0, 0);
    EXPECT_EQ(a.result, kMcNewFormattedCard);
    EXPECT_EQ(a.type, kMcTypeCard);
    EXPECT_EQ(a.format, 1);
    EXPECT_EQ(a.free, kMcCardClusters);
    EXPECT_EQ(GetInfo(0, 0).result, kMcOk) << "the same card the second time";
    EXPECT_EQ(List("*"), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(root)) << "queries and listings create nothing";

    Info empty = GetInfo(1, 0);
    EXPECT_EQ(empty.result, kMcNoCard);
    EXPECT_EQ(empty.type, kMcTypeNone);

    fs::create_directories(root);
    EXPECT_EQ(GetInfo(0, 0).type, kMcTypeCard) << "an empty memory-card folder is no different";
    ASSERT_EQ(Mkdir("SAVE"), kMcOk);
    EXPECT_TRUE(fs::is_directory(McHost_GetCardDir(0, 0) + "/SAVE"));
}

TEST_F(McCard, InsertRemoveAndUnformatAreSeenByTheNextQuery)
{
    // Inserting a card makes its folder, and with it the root. From then on port 0 slot 0 no
    // longer has its implicit card, which is why it turns up empty below.
    ASSERT_TRUE(McHost_InsertCard(1, 2));
    EXPECT_EQ(GetInfo(1, 2).result, kMcNewFormattedCard);
    EXPECT_EQ(GetInfo(1, 2).result, kMcOk);
    EXPECT_EQ(GetInfo(0, 0).result, kMcNoCard) << "once the folder exists, only card folders hold cards";

    McHost_RemoveCard(1, 2);
    Info gone = GetInfo(1, 2);
    EXPECT_EQ(gone.result, kMcNoCard);
    EXPECT_EQ(gone.type, kMcTypeNone);
    EXPECT_EQ(Mkdir("X", 1, 2), kMcNoCard);

    // The card is put back first, as there must be a card to unformat. An unformatted card still
    // counts as present, so commands fail with kMcUnformatted and not with kMcNoCard.
    ASSERT_TRUE(McHost_InsertCard(1, 2));
    ASSERT_TRUE(McHost_UnformatCard(1, 2));
    Info raw = GetInfo(1, 2);
    EXPECT_EQ(raw.result, kMcNewUnformattedCard);
    EXPECT_EQ(raw.format, 0);
    EXPECT_EQ(raw.free, 0);
    EXPECT_EQ(Mkdir("X", 1, 2), kMcUnformatted);
    EXPECT_EQ(Open("X", kMcOpenCreate | kMcOpenWrite, 1, 2), kMcUnformatted);
    EXPECT_EQ(List("*", 8, 1, 2), std::vector<std::string>{"error -2"});

    ASSERT_TRUE(McHost_InsertCard(0, 3, kMcTypeOlderCard));
    EXPECT_EQ(GetInfo(0, 3).type, kMcTypeOlderCard);
}

// A long-unchanged memory-card folder: the first slot's card is the implicit
// one until a card folder appears anywhere.
TEST_F(McCard, CardFoldersMadeOrGoneAreSeenByTheNextQueryHoweverOldTheFolderLooks)
{
    // Sets the root's access and modification times back by an hour, so the folder looks long
    // settled. An answer remembered on the strength of an old timestamp must still give way when a
    // card folder comes or goes.
    auto age = [&] {
        const timespec times[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, root.c_str(), times, 0), 0);
    };
    const std::string other = McHost_GetCardDir(1, 0);
    fs::create_directories(root);
    age();
    // The type is compared here, not the result, because the result changes from new card to kMcOk
    // between the two queries. Asking twice gives the library a chance to reuse its first answer.
    EXPECT_EQ(GetInfo(0, 0).type, kMcTypeCard);
    EXPECT_EQ(GetInfo(0, 0).type, kMcTypeCard);
    fs::create_directory(other);
    EXPECT_EQ(GetInfo(0, 0).result, kMcNoCard) << "a card folder was made";
    age();
    EXPECT_EQ(GetInfo(0, 0).result, kMcNoCard);
    fs::remove(other);
    EXPECT_EQ(GetInfo(0, 0).type, kMcTypeCard) << "the only card folder went";

    // A card folder that is a link goes when its target does.
    const std::string target = base + "/elsewhere";
    fs::create_directory(target);
    fs::create_directory_symlink(target, other);
    age();
    EXPECT_EQ(GetInfo(0, 0).result, kMcNoCard);
    EXPECT_EQ(GetInfo(0, 0).result, kMcNoCard);
    // Removing the target changes the folder that held it, not the root, so the root's own
    // timestamp stays old. Only looking through the link again can show that the card has gone.
    fs::remove(target);
    EXPECT_EQ(GetInfo(0, 0).type, kMcTypeCard) << "the link's target went";
}

// ---- The command channel ------------------------------------------------------------------

TEST_F(McCard, OneCommandAtATime)
{
    int cmd = 0, result = 0;
    EXPECT_EQ(sceMcSync(kMcSyncNoWait, &cmd, &result), kMcSyncIdle);
    int type, free, format;
    // With a latency of 2 the command reports running for two polls and done on the third. The
    // refused Mkdir in between must not disturb it: the command number collected is still that of
    // GetInfo.
    McHost_SetLatency(2);
    ASSERT_EQ(sceMcGetInfo(0, 0, &type, &free, &format), 0);
    EXPECT_EQ(sceMcMkdir(0, 0, "A"), -1) << "refused while the first runs";
    EXPECT_EQ(sceMcSync(kMcSyncNoWait, &cmd, &result), kMcSyncRunning);
    EXPECT_EQ(sceMcSync(kMcSyncNoWait, &cmd, &result), kMcSyncRunning);
    EXPECT_EQ(sceMcSync(kMcSyncNoWait, &cmd, &result), kMcSyncDone);
    EXPECT_EQ(cmd, kMcCmdGetInfo);
    EXPECT_EQ(result, kMcNewFormattedCard);
    // A result can be collected once. After that the channel is idle, even for a waiting sync.
    EXPECT_EQ(sceMcSync(kMcSyncWait, &cmd, &result), kMcSyncIdle);

    ASSERT_EQ(sceMcMkdir(0, 0, "A"), 0);
    EXPECT_EQ(sceMcSync(kMcSyncWait, &cmd, &result), kMcSyncDone) << "a waiting sync ends it at once";
    EXPECT_EQ(cmd, kMcCmdMkdir);
    EXPECT_EQ(result, kMcOk);

    // Bad arguments are refused when the command is issued, so no sync follows them. Ports run
    // from 0 to 1 and slots from 0 to 3, making 2 and 4 the first values out of range.
    EXPECT_EQ(sceMcGetInfo(2, 0, &type, &free, &format), -1);
    EXPECT_EQ(sceMcGetInfo(0, 4, &type, &free, &format), -1);
    EXPECT_EQ(sceMcOpen(0, 0, nullptr, kMcOpenRead), -1);
    EXPECT_EQ(sceMcRead(0, nullptr, 4), -1);
}

// ---- Paths ----------------------------------------------------------------------------------

TEST_F(McCard, PathsThatACardCannotNameAreRefusedAndNothingLeavesTheCard)
{
    // The insert creates the card folder on the host, which the link and the file below are placed
    // in directly.
    ASSERT_TRUE(McHost_InsertCard(0, 0));
    fs::create_directories(base + "/outside");
    std::ofstream(base + "/outside/secret") << "secret";
    fs::create_directory_symlink(base + "/outside", McHost_GetCardDir(0, 0) + "/LINK");
    std::ofstream(McHost_GetCardDir(0, 0) + "/FILE") << "x";

    const std::string longName(33, 'a');
    // Covers empty names and parts, dot names, wildcards, a control character, a path through a
    // link, a path through a plain file, and a name of 33 characters, one over the limit.
    const char* bad[] = {"",   "/FILE",    "../outside/secret", "A/../FILE", "A//B", ".",     "..",
                         "F*", "F?",       "A/",        "\x01", "LINK/secret",
                         "FILE/x", longName.c_str()};
    for (const char* name : bad) {
        // Opening with the create flag matters: without it, most of these names would fail simply
        // because no such file exists.
        EXPECT_LT(Open(name, kMcOpenCreate | kMcOpenReadWrite), 0) << name;
        EXPECT_LT(Mkdir(name), 0) << name;
        EXPECT_LT(Delete(name), 0) << name;
    }
    EXPECT_EQ(Open("LINK", kMcOpenRead), kMcDenied) << "a link is no file of the card";
    EXPECT_EQ(List("*"), std::vector<std::string>{"FILE:1"}) << "links are not shown";
    EXPECT_TRUE(fs::exists(base + "/outside/secret"));
    // Counting the entries catches anything created in the outside folder under whatever name,
    // with only the secret file expected.
    EXPECT_EQ(std::distance(fs::directory_iterator(base + "/outside"), fs::directory_iterator()), 1);

    const std::string longest(32, 'b');
    EXPECT_EQ(Mkdir(longest.c_str()), kMcOk) << "32 characters are a card name";
    std::vector<std::string> names = List("b*");
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], longest + "/");
}

TEST_F(McCard, SaveNamesWithBackslashColonAndPercentAreKeptEncodedOnTheHost)
{
    ASSERT_TRUE(McHost_InsertCard(0, 0));
    const std::string card = McHost_GetCardDir(0, 0);
    // Each name is made, written, listed and deleted by its card name; the
    // host holds it escaped, and never as a path or an escape of its own.
    const struct {
        const char* name;
        // The backslash becomes %5C, the colon %3A and the percent sign %25. Escaping the percent
        // sign keeps names apart: the card name "%" is held as "%25", so the card name "%25" has
        // to be held as "%2525".
        const char* host;
    } cases[] = {{"A\\B", "A%5CB"}, {"C:\\X", "C%3A%5CX"}, {"100%", "100%25"}, {"%25", "%2525"}, {"..\\..", "..%5C.."}};
    for (const auto& c : cases) {
        const std::string file = std::string(c.name) + "/data";
        MakeSave(c.name, "data", c.name);
        EXPECT_TRUE(fs::is_regular_file(card + "/" + c.host + "/data")) << c.name;
        EXPECT_EQ(ReadBack(file.c_str()), c.name);
        EXPECT_EQ(List(c.name), std::vector<std::string>{std::string(c.name) + "/"});
        EXPECT_EQ(Delete(file.c_str()), kMcOk) << c.name;
        EXPECT_EQ(Delete(c.name), kMcOk) << c.name;
        EXPECT_FALSE(fs::exists(card + "/" + c.host)) << c.name;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(card), fs::directory_iterator()), 0) << "nothing left on the host";

    // A 32-character name of backslashes is still a card name; its host name
    // is longer and stays the card's.
    const std::string longest(32, '\\');
    // Each backslash takes three characters on the host, so this name is 96 characters long there.
    // The limit of 32 applies to the card name, not to the encoded one.
    ASSERT_EQ(Mkdir(longest.c_str()), kMcOk);
    EXPECT_EQ(List("*"), std::vector<std::string>{longest + "/"});
    EXPECT_EQ(Delete(longest.c_str()), kMcOk);

    // Host entries no card name is written as are not the card's.
    for (const char* host : {"RAW\\SLASH", "RAW:COLON", "BAD%", "BAD%2", "BAD%5c", "BAD%41", "%2E"})
        std::ofstream(card + "/" + host) << "x";
    // This is the one entry in the form the library itself writes, so it alone is listed. The
    // others hold a raw backslash or colon, an escape cut short, lower-case hex digits, or an
    // escape for a character that is stored plainly. Accepting those would let two host files
    // claim one card name.
    std::ofstream(card + "/OK%3AFILE") << "x";
    EXPECT_EQ(List("*"), std::vector<std::string>{"OK:FILE:1"});
}

// ---- Files --------------------------------------------------------------------------------

TEST_F(McCard, CreateWriteReadBackAndList)
{
    ASSERT_EQ(Mkdir("GAME-NAME"), kMcOk);
    EXPECT_EQ(Mkdir("GAME-NAME"), kMcNotFound) << "it exists";
    EXPECT_EQ(Open("GAME-NAME/data", kMcOpenRead), kMcNotFound);
    EXPECT_EQ(Open("GAME-NAME", kMcOpenRead), kMcDenied);
    EXPECT_EQ(Open("NOPE/data", kMcOpenCreate | kMcOpenWrite), kMcNotFound);

    int fd = Open("GAME-NAME/data", kMcOpenCreate | kMcOpenReadWrite);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(List("GAME-NAME/*"), (std::vector<std::string>{"./", "../", "data:0"}))
        << "a new file is on the card at once";
    EXPECT_EQ(Write(fd, "hello "), 6);
    EXPECT_EQ(Write(fd, "world"), 5);
    // Origin 2 counts from the end, so this returns the size after both writes, 6 + 5 = 11. Going
    // back to 6 then leaves five bytes to read, fewer than the buffer holds.
    EXPECT_EQ(Finish(sceMcSeek(fd, 0, 2)), 11);
    EXPECT_EQ(Finish(sceMcSeek(fd, 6, 0)), 6);
    char buf[16] = {};
    EXPECT_EQ(Finish(sceMcRead(fd, buf, sizeof buf)), 5) << "reads see the file's own writes";
    EXPECT_EQ(std::string(buf, 5), "world");
    EXPECT_EQ(Finish(sceMcSeek(fd, -1, 0)), kMcNotFound);
    EXPECT_EQ(Close(fd), kMcOk);
    EXPECT_EQ(Close(fd), kMcNotFound) << "the descriptor is free";

    EXPECT_EQ(ReadBack("GAME-NAME/data"), "hello world");
    EXPECT_EQ(OnDisk("GAME-NAME/data"), "hello world");

    int ro = Open("GAME-NAME/data", kMcOpenRead);
    // Access is checked for each command against the mode the file was opened with, so the open
    // succeeds and the write is what gets denied.
    EXPECT_EQ(Write(ro, "x"), kMcDenied);
    EXPECT_EQ(Close(ro), kMcOk);
    int wo = Open("GAME-NAME/data", kMcOpenWrite);
    EXPECT_EQ(Finish(sceMcRead(wo, buf, 4)), kMcDenied);
    EXPECT_EQ(Open("GAME-NAME/data", kMcOpenWrite), kMcDenied) << "one writer at a time";
    EXPECT_EQ(Close(wo), kMcOk);

    std::vector<int> fds;
    // All earlier descriptors are closed by now, so the loop can take every one there is and the
    // next open must fail. Readers may share a file, which lets one file serve for all of them.
    for (int i = 0; i < kMcMaxOpenFiles; ++i)
        fds.push_back(Open("GAME-NAME/data", kMcOpenRead));
    EXPECT_EQ(Open("GAME-NAME/data", kMcOpenRead), kMcTooManyOpen);
    for (int f : fds)
        EXPECT_EQ(Close(f), kMcOk);
}

TEST_F(McCard, ListingsMatchTheLastComponentAndContinueInWindows)
{
    ASSERT_EQ(Mkdir("ZZ-SAVE1"), kMcOk);
    ASSERT_EQ(Mkdir("ZZ-SAVE2"), kMcOk);
    ASSERT_EQ(Mkdir("OTHER"), kMcOk);
    // The files are made out of order, b before a, to show that a listing is sorted and doesn't
    // follow creation.
    for (const char* f : {"ZZ-SAVE1/b", "ZZ-SAVE1/a", "ZZ-SAVE1/c.ico"}) {
        int fd = Open(f, kMcOpenCreate | kMcOpenWrite);
        ASSERT_GE(fd, 0);
        Write(fd, std::string(1500, 'x'));
        Close(fd);
    }
    EXPECT_EQ(List("ZZ-*"), (std::vector<std::string>{"ZZ-SAVE1/", "ZZ-SAVE2/"})) << "the root has no . or ..";
    EXPECT_EQ(List("ZZ-SAVE?"), (std::vector<std::string>{"ZZ-SAVE1/", "ZZ-SAVE2/"}));
    // A window of 2 splits the five entries over three calls, so an entry lost or repeated at a
    // window's edge would show here.
    EXPECT_EQ(List("ZZ-SAVE1/*", 2),
              (std::vector<std::string>{"./", "../", "a:1500", "b:1500", "c.ico:1500"}));
    EXPECT_EQ(List("ZZ-SAVE1/*.ico"), std::vector<std::string>{"c.ico:1500"});
    EXPECT_EQ(List("ZZ-SAVE1/a"), std::vector<std::string>{"a:1500"});
    EXPECT_EQ(List("NONE/*"), std::vector<std::string>{"error -4"});

    McDirEntry table[4];
    EXPECT_EQ(Finish(sceMcGetDir(0, 0, nullptr, 1, 4, table)), 0) << "a finished listing has no more";
}

TEST_F(McCard, DeleteTakesFilesAndEmptyDirectories)
{
    MakeSave("SAVE", "data", "abc");
    EXPECT_EQ(Delete("SAVE"), kMcDenied) << "not empty";
    // An open file can't be deleted even when it is only being read. It has to be closed before
    // the delete below can succeed.
    int fd = Open("SAVE/data", kMcOpenRead);
    EXPECT_EQ(Delete("SAVE/data"), kMcDenied) << "in use";
    Close(fd);
    EXPECT_EQ(Delete("SAVE/data"), kMcOk);
    EXPECT_EQ(Delete("SAVE/data"), kMcNotFound);
    EXPECT_EQ(Delete("SAVE"), kMcOk);
    EXPECT_EQ(List("*"), std::vector<std::string>{});
}

TEST_F(McCard, FormatErasesTheCardAndUnformatLeavesItUnusable)
{
    MakeSave("SAVE", "data", "abc");
    // Left open across the format on purpose. Formatting makes the descriptor stale, and both the
    // write and the close must say so instead of touching the new, empty card.
    int fd = Open("SAVE/data", kMcOpenReadWrite);
    ASSERT_EQ(Finish(sceMcFormat(0, 0)), kMcOk);
    EXPECT_EQ(Write(fd, "x"), kMcNoCard) << "files open before the format are gone";
    EXPECT_EQ(Close(fd), kMcNoCard);
    EXPECT_EQ(List("*"), std::vector<std::string>{});
    EXPECT_EQ(GetInfo(0, 0).free, kMcCardClusters);

    // The directory can be made again under the same name only because the format removed the
    // first one.
    MakeSave("SAVE", "data", "abc");
    ASSERT_EQ(Finish(sceMcUnformat(0, 0)), kMcOk);
    Info raw = GetInfo(0, 0);
    EXPECT_EQ(raw.format, 0);
    EXPECT_EQ(Open("SAVE/data", kMcOpenRead), kMcUnformatted);
    ASSERT_EQ(Finish(sceMcFormat(0, 0)), kMcOk);
    EXPECT_EQ(GetInfo(0, 0).format, 1);
    EXPECT_EQ(List("*"), std::vector<std::string>{});

    McHost_RemoveCard(0, 0);
    EXPECT_EQ(Finish(sceMcFormat(0, 0)), kMcNoCard);
}

// ---- Space ---------------------------------------------------------------------------------

TEST_F(McCard, FreeSpaceCountsFilesAndDirectoryEntriesInClusters)
{
    // Counts in clusters of 1024 bytes. File data is rounded up to whole clusters, and each
    // directory, the root included, takes one cluster for every two entries begun. A directory
    // other than the root starts with two entries, its "." and "..".
    auto freeNow = [] { return GetInfo(0, 0).free; };
    ASSERT_EQ(freeNow(), 8000);
    ASSERT_EQ(Mkdir("S1"), kMcOk);
    EXPECT_EQ(freeNow(), 8000 - 1 - 1) << "a root entry and the directory's . and ..";
    ASSERT_EQ(Mkdir("S2"), kMcOk);
    EXPECT_EQ(freeNow(), 8000 - 1 - 2) << "two root entries share a cluster";

    int fd = Open("S1/f", kMcOpenCreate | kMcOpenWrite);
    EXPECT_EQ(freeNow(), 8000 - 1 - 3) << "., .. and f need a second cluster";
    EXPECT_EQ(Write(fd, std::string(1, 'x')), 1);
    EXPECT_EQ(freeNow(), 8000 - 1 - 3 - 1) << "a byte takes a cluster, counted while the file is open";
    // The file is now 1025 bytes, one more than a cluster holds, so it takes two.
    EXPECT_EQ(Write(fd, std::string(1024, 'x')), 1024);
    EXPECT_EQ(freeNow(), 8000 - 1 - 3 - 2);
    ASSERT_EQ(Close(fd), kMcOk);
    EXPECT_EQ(freeNow(), 8000 - 1 - 3 - 2);

    // Fill the card to the last cluster; then nothing more fits.
    int big = Open("S2/big", kMcOpenCreate | kMcOpenWrite);
    // Measured after the create, because big is S2's third entry and has already taken a second
    // cluster for that directory. All that is left can therefore go to file data.
    int left = freeNow();
    ASSERT_GT(left, 10);
    EXPECT_EQ(Write(big, std::string(size_t(left) * 1024 + 1, 'y')), kMcNoSpace);
    EXPECT_EQ(freeNow(), left) << "a write that does not fit writes nothing";
    EXPECT_EQ(Close(big), kMcFailed) << "and the file keeps none of its changes";

    // No create flag is needed: the failed close dropped the data but kept the empty file made by
    // the first open.
    big = Open("S2/big", kMcOpenWrite);
    EXPECT_EQ(Write(big, std::string(size_t(left) * 1024, 'y')), left * 1024);
    EXPECT_EQ(freeNow(), 0);
    ASSERT_EQ(Close(big), kMcOk);
    EXPECT_EQ(freeNow(), 0);
    EXPECT_EQ(Mkdir("S3"), kMcNoSpace);
    int g = Open("S1/g", kMcOpenCreate | kMcOpenWrite);
    EXPECT_GE(g, 0) << "., .., f and g share S1's two clusters";
    EXPECT_EQ(Close(g), kMcOk);
    EXPECT_EQ(Open("S1/h", kMcOpenCreate | kMcOpenWrite), kMcNoSpace) << "a fifth entry needs a third cluster";
    // This gives back the data clusters and also the second cluster of S2, whose entries drop from
    // three to two. That is the extra one in the next check.
    EXPECT_EQ(Delete("S2/big"), kMcOk);
    EXPECT_EQ(freeNow(), left + 1) << "S2 is back to one cluster";
}

TEST_F(McCard, AFullCardRefusesWhatNeedsAClusterButRewritesInPlace)
{
    MakeSave("SAVE", "data", std::string(100, 'a'));
    // Makes the card report no free clusters without having to fill it, so only writes that stay
    // within clusters already held can succeed.
    McHost_SetFull(0, 0, true);
    EXPECT_EQ(GetInfo(0, 0).free, 0);
    EXPECT_EQ(Mkdir("MORE"), kMcNoSpace);
    int fd = Open("SAVE/data", kMcOpenReadWrite);
    EXPECT_EQ(Write(fd, std::string(100, 'b')), 100) << "the same clusters";
    // The position is at 100 after the first write, so this would make the file 2100 bytes, three
    // clusters where it has one.
    EXPECT_EQ(Write(fd, std::string(2000, 'c')), kMcNoSpace);
    EXPECT_EQ(Close(fd), kMcFailed) << "a failed write spoils the file's changes";
    // The first write of 'b' had succeeded, yet it is gone too. Changes reach the card's file as a
    // whole at close or not at all.
    EXPECT_EQ(ReadBack("SAVE/data"), std::string(100, 'a'));
}

// ---- Atomic writes ------------------------------------------------------------------------------

TEST_F(McCard, AFailedWriteLeavesTheOldSaveIntact)
{
    // Each case sets up one fault by a plain function, called after the file is open and before
    // the write. closeResult is what the close must report, as that is where a program learns that
    // its save hasn't landed.
    struct Case {
        const char* what;
        void (*arrange)();
        int closeResult;
    };
    const Case cases[] = {
        {"short write", [] { McHost_FailWritesAfter(0, 0, 4); }, kMcFailed},
        {"failure at rename", [] { McHost_FailAtRename(0, 0, true); }, kMcFailed},
        {"card pulled", [] { McHost_RemoveCard(0, 0); }, kMcNoCard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        McHost_Reset();
        McHost_InsertCard(0, 0);
        // Formatting clears what the previous case left. Without it MakeSave would fail, because
        // SAVE would already exist.
        Finish(sceMcFormat(0, 0));
        MakeSave("SAVE", "data", "the good save");
        int fd = Open("SAVE/data", kMcOpenReadWrite);
        ASSERT_GE(fd, 0);
        c.arrange();
        int written = Write(fd, "a new save that will not land");
        // Only this case checks the write's own result, the four bytes let through before the
        // fault. In the others the close is what has to report the failure.
        if (std::string(c.what) == "short write") {
            EXPECT_EQ(written, 4);
        }
        EXPECT_EQ(Close(fd), c.closeResult);
        // Clears the injected fault and brings a pulled card back with its contents, so the checks
        // below see what is really stored. The size 13 is the length of the old text.
        McHost_Reset();
        EXPECT_EQ(ReadBack("SAVE/data"), "the good save");
        EXPECT_EQ(List("SAVE/*"), (std::vector<std::string>{"./", "../", "data:13"})) << "no copy is shown";
    }
}

TEST_F(McCard, AProcessKilledMidWriteLeavesTheOldSaveAndNoDebris)
{
    MakeSave("SAVE", "data", "the good save");
    const int before = GetInfo(0, 0).free;
    // The child gets its own copy of the library's state. What it does to the card's files is seen
    // by the parent, but its open descriptor isn't.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int fd = Finish(sceMcOpen(0, 0, "SAVE/data", kMcOpenReadWrite));
        std::string junk(3000, 'j');
        Finish(sceMcWrite(fd, junk.data(), int(junk.size())));
        // SIGKILL can't be caught, so neither the close nor any cleanup runs. The write is left
        // half done just as if the program had been stopped from outside.
        kill(getpid(), SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    // Looks at the host file before the parent issues another command, so the old contents must
    // have stayed in place and not been restored by a later clean-up.
    EXPECT_EQ(OnDisk("SAVE/data"), "the good save");
    EXPECT_EQ(ReadBack("SAVE/data"), "the good save");
    EXPECT_EQ(List("SAVE/*"), (std::vector<std::string>{"./", "../", "data:13"}));
    EXPECT_EQ(GetInfo(0, 0).free, before) << "the dead copy takes no space";

    int fd = Open("SAVE/data", kMcOpenReadWrite);
    EXPECT_EQ(Write(fd, "next"), 4);
    EXPECT_EQ(Close(fd), kMcOk);
    // The open doesn't truncate, so "next" replaces just the first four bytes, "the ", and the
    // rest of the old text stays.
    EXPECT_EQ(ReadBack("SAVE/data"), "nextgood save");
    // The directory can be deleted only if it counts as empty, so leftovers of the killed write
    // must not stand in the way.
    EXPECT_EQ(Delete("SAVE/data"), kMcOk);
    EXPECT_EQ(Delete("SAVE"), kMcOk);
}

// ---- The error-detecting code ---------------------------------------------------

// A file the program wrote and something else changed afterwards reads as a
// card error: its code no longer matches. Size changes are caught without
// reading the contents.
TEST_F(McCard, AFileChangedOutsideTheProgramReadsAsACardError)
{
    const std::string good = "settings: skill 2, quarter 5 minutes";
    struct Case {
        const char* what;
        void (*change)(const std::string& path);
    };
    const Case cases[] = {
        {"a bit flipped",
         [](const std::string& path) {
             // Opened for both reading and writing, the stream keeps the other bytes. Byte 9 is
             // the space after the colon, which the XOR turns from 0x20 into 0x24. The second seek
             // returns to that byte after the read and is also required between reading and
             // writing on one stream.
             std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
             f.seekg(9);
             char c = 0;
             f.get(c);
             f.seekp(9);
             f.put(char(c ^ 0x04));
         }},
        {"a byte added", [](const std::string& path) { std::ofstream(path, std::ios::app | std::ios::binary) << 'x'; }},
        {"cut short", [](const std::string& path) { fs::resize_file(path, 10); }},
        {"replaced whole", [](const std::string& path) { std::ofstream(path, std::ios::binary) << "settings: skill 3, quarter 5 minutes"; }},
    };
    // The flipped bit and the whole replacement keep the length of 36 bytes, so only a check of
    // the contents can find them. The added byte makes 37 and the cut leaves 10, which the size
    // alone gives away.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        McHost_Reset();
        McHost_InsertCard(0, 0);
        Finish(sceMcFormat(0, 0));
        MakeSave("SAVE", "data", good);
        ASSERT_EQ(ReadBack("SAVE/data"), good);
        c.change(McHost_GetCardDir(0, 0) + "/SAVE/data");
        // The text begins with "<read", not "<open": a damaged file still opens, and the read is
        // what reports the fault. That is what allows the program to open it again and write over
        // it.
        EXPECT_EQ(ReadBack("SAVE/data"), "<read " + std::to_string(kMcReadFault) + ">");
        // Written again by the program, it reads again.
        int fd = Open("SAVE/data", kMcOpenReadWrite);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(Write(fd, good), int(good.size()));
        ASSERT_EQ(Close(fd), kMcOk);
        // Only the start is compared, because writing doesn't shorten a file. After the added
        // byte, the rewrite covers 36 bytes and the stray 'x' stays at the end.
        EXPECT_EQ(ReadBack("SAVE/data").substr(0, good.size()), good);
    }
}

// Files the program never wrote (copied into the card folder by hand) have
// no code and read as they are; their codes never show in a listing.
TEST_F(McCard, FilesWithoutACodeReadAsTheyAre)
{
    MakeSave("SAVE", "data", "written by the program");
    const std::string dir = McHost_GetCardDir(0, 0) + "/SAVE";
    // Written straight to the host folder, so the library had no chance to record a code for it.
    std::ofstream(dir + "/copied", std::ios::binary) << "copied in by hand";
    EXPECT_EQ(ReadBack("SAVE/copied"), "copied in by hand");
    EXPECT_EQ(List("SAVE/*"), (std::vector<std::string>{"./", "../", "copied:17", "data:22"}));
    EXPECT_EQ(Delete("SAVE/copied"), kMcOk);
    EXPECT_EQ(Delete("SAVE/data"), kMcOk);
    EXPECT_EQ(Delete("SAVE"), kMcOk) << "the codes go with their files";
    // Asks the host and not the library, as a listing wouldn't show a code that had been left
    // behind.
    EXPECT_FALSE(fs::exists(dir));
}

// A process killed anywhere while it rewrites a file leaves the old or the
// new contents, each with a code it matches: never a file that reads as
// damaged.
TEST_F(McCard, AKillDuringAnyRewriteLeavesContentsThatMatchTheirCode)
{
    // The texts differ in both letter and length, so a mixture or a wrong size can be told from a
    // finished write. Writing b over a gives 2000 'b' followed by 1000 'a', and writing a again
    // restores 3000 'a'.
    const std::string a(3000, 'a'), b(2000, 'b');
    MakeSave("SAVE", "data", a);
    for (int run = 0; run < 60; ++run) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The loop has no end, so the child never returns into the test code and runs until
            // the parent kills it. The file carries over between runs, so a run may start from
            // either of the two contents.
            for (int i = 0;; ++i) {
                const std::string& text = i % 2 ? a : b;
                int fd = Finish(sceMcOpen(0, 0, "SAVE/data", kMcOpenReadWrite));
                Finish(sceMcWrite(fd, text.data(), int(text.size())));
                Finish(sceMcClose(fd));
            }
        }
        // Waits between 300 and 2799 microseconds, with a different delay in each of the 60 runs:
        // 300 for run 0, 697 for run 1, 579 for run 7. This spreads the kills over the steps of a
        // rewrite.
        usleep(useconds_t(300 + (run * 397) % 2500));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        McHost_Reset();
        int fd = Open("SAVE/data", kMcOpenRead);
        ASSERT_GE(fd, 0);
        // ReadBack stops at 256 bytes, so the file is read here into 4000, more than the 3000 it
        // can hold.
        std::string buf(4000, '\0');
        const int n = Finish(sceMcRead(fd, buf.data(), int(buf.size())));
        Close(fd);
        // A negative result would mean that contents and code no longer match, which is the damage
        // this test looks for.
        ASSERT_GE(n, 0) << "run " << run;
        buf.resize(size_t(n));
        // A shorter write over a longer file keeps the longer file's tail.
        EXPECT_TRUE(buf == a || buf == b + a.substr(b.size())) << "run " << run << ": " << n << " bytes";
    }
}

} // namespace
