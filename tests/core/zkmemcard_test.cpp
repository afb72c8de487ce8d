/*
 * Drives the memory card layer through the general file, port and device calls, against an
 * emulated card whose contents sit in a temporary host directory. The timer is manual, so requests
 * and card detection advance just when a test pumps the service routine: a request is started,
 * polls are run until its busy field clears, and then its status is read. Results are checked from
 * two sides, through the file calls and by reading the host directory directly. Host switches make
 * writes, renames or the card itself fail, to show which status reaches the caller and what stays
 * on the card. Polling state, the icon table and the icon description are shared by the whole
 * module, so the fixture sets them up again for each test.
 */
#include <gtest/gtest.h>

#include "Game/core/zkfile.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmemcard.h"
#include "Game/core/zkmultitap.h"
#include "Game/core/zkport.h"
#include "Game/core/zkstring.h"
#include "Game/core/zktime.h"
#include "Platform/ee/ee_timer.h"
#include "Platform/mc/mc.h"
#include "Platform/pad/pad.h"

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Prefix of the directory name of each save: "P0:SAVE1" becomes the directory ZOVIVO-24680SAVE1,
// and the data file inside it carries that same full name.
constexpr char kDir[] = "ZOVIVO-24680";
constexpr uint64_t kPollTicks = kEeTimerHz / 50; // 0.02 s: every pass may poll
// Just under two 1024-byte clusters, so one icon costs 2 clusters in the space sums below.
constexpr uint32_t kIconSize = 2000;
uint8_t g_icons[3][kIconSize];

std::string Bytes(const void* p, size_t n) { return std::string(static_cast<const char*>(p), n); }

// Fixture that gives each test a fresh formatted card in port 0, slot 0 and a newly initialised
// module. No poll has run when a test body starts, so the card has no device until the test pumps
// some.
class MemCard : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string tmpl = (fs::temp_directory_path() / "zkmemcard_test.XXXXXX").string();
        // mkdtemp overwrites the X characters in place, hence the writable data() pointer; the
        // finished path is copied to base only afterwards.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        base = tmpl;
        McHost_SetRoot(base + "/memcards");
        ASSERT_TRUE(McHost_InsertCard(0, 0));

        // From here time moves only through Ee_AdvanceTimer, which makes the number of polls in a
        // test exact and independent of the speed of the host.
        Ee_SetManualTimer(true);
        ZkTime_Init();
        ZkLib_InitFrameCallbacks();
        ZkFile_Init();
        ZkPort_Init();
        Pad_ResetHost();
        ZkMultitap_Init();

        // A different letter per icon ('a', 'b', 'c') lets a test notice icons written under each
        // other's names.
        for (int i = 0; i < 3; ++i)
            std::memset(g_icons[i], 'a' + i, kIconSize);
        ZkMemCard_SetSaveDirectory(kDir);
        ASSERT_EQ(ZkMemCard_SetGameTitle("ICBL CB Q77"), 1);
        ZkMemCard_SetIconFile(0, "MemCardIcon0.ico", g_icons[0], kIconSize);
        ZkMemCard_SetIconFile(1, "MemCardIcon1.ico", g_icons[1], kIconSize);
        ZkMemCard_SetIconFile(2, "MemCardIcon2.ico", g_icons[2], kIconSize);
        ASSERT_EQ(ZkMemCard_Init(), 1);
    }
    void TearDown() override
    {
        ZkMemCard_Shutdown();
        ZkMultitap_Shutdown();
        Pad_ResetHost();
        ZkFile_Shutdown();
        ZkLib_InitFrameCallbacks();
        Ee_SetManualTimer(false);
        // The card host lets go of its root before the directory beneath it is deleted.
        McHost_Reset();
        fs::remove_all(base);
    }

    // Passes of the service pump, with time enough between them to poll.
    void Polls(int n)
    {
        // The timer has to move before the service call: a pass with no time gone by does not
        // poll. One step is 0.02 s, above the 0.015 s minimum between polls.
        for (int i = 0; i < n; ++i) {
            Ee_AdvanceTimer(kPollTicks);
            ZkLib_Service();
        }
    }

    void Wait(const ZkFile& file)
    {
        // At most 200 passes, 4 s of timer time, so a request that hangs fails the test instead of
        // looping forever. The ASSERT below leaves only this helper; the calling test carries on
        // and reads whatever status is there.
        for (int i = 0; i < 200 && file.busy; ++i)
            Polls(1);
        ASSERT_EQ(file.busy, 0u) << "the request never ended";
    }

    std::vector<std::string> Devices()
    {
        std::vector<std::string> names;
        // Names come in list order, which puts the device attached last in front. The expectations
        // rely on this, for example P1: before P0: when the second card arrives later.
        for (ZkFileDevice* d = ZkFile_GetFirstDevice(); d; d = ZkFile_GetNextDevice(d))
            names.push_back(d->name);
        return names;
    }

    std::vector<int> MemCardPorts()
    {
        std::vector<int> ports;
        for (ZkPortDevice* d = ZkPort_FindFirst(kZkPortTypeMemCard); d; d = ZkPort_FindNext(d, kZkPortTypeMemCard))
            ports.push_back(ZkPort_GetPort(d));
        return ports;
    }

    // Creates a save through the file system and writes its data; the file's
    // final status.
    uint32_t Save(const char* path, const std::string& data, void* appearance = nullptr)
    {
        ZkFile f{};
        // 1000 is this helper's own answer for a request that was refused outright, to keep it
        // apart from a status the request ended with.
        if (!ZkFile_OpenAsync(&f, path, uint32_t(data.size()), appearance, nullptr, nullptr))
            return 1000;
        // The open is what creates the directory, icon.sys and the icons, so it has to finish
        // before the data is written.
        Wait(f);
        if (f.status != kZkFileOk)
            return f.status;
        ZkFile_WriteAsync(&f, data.data(), uint32_t(data.size()), nullptr, nullptr);
        Wait(f);
        uint32_t status = f.status;
        // A close can fail after a write that succeeded, because the new data is put in place at
        // the close. Its status counts only if the write was OK, so the first failure is the one
        // returned.
        if (!ZkFile_Close(&f) && status == kZkFileOk)
            status = f.status;
        return status;
    }

    // Opens a save and reads it whole; "<status N>" when that fails.
    std::string Load(const char* path)
    {
        ZkFile f{};
        if (!ZkFile_Open(&f, path))
            return "<open " + std::to_string(int32_t(f.status)) + ">";
        // The size is known once the open has succeeded, and the buffer is sized from it. An empty
        // save gives "", which differs from the bracketed failure texts.
        std::string data(size_t(f.size), '\0');
        ZkFile_ReadAsync(&f, data.data(), uint32_t(data.size()), nullptr, nullptr);
        Wait(f);
        uint32_t status = f.status;
        ZkFile_Close(&f);
        return status == kZkFileOk ? data : "<status " + std::to_string(status) + ">";
    }

    std::vector<std::string> Saves(const char* device)
    {
        std::vector<std::string> names;
        ZkFileDirEntry e{};
        // The entry is filled by the first call and handed on to the next ones, so the same
        // variable has to serve the whole walk.
        for (int ok = ZkFile_FindFirst(device, &e); ok; ok = ZkFile_FindNext(device, &e))
            names.push_back(e.name);
        return names;
    }

    std::string OnCard(const std::string& rel, int port = 0, int slot = 0)
    {
        // Reads the host file behind the card layer's back. "<missing>" separates an absent file
        // from an empty one, a difference the failure tests depend on.
        std::ifstream in(McHost_GetCardDir(port, slot) + "/" + rel, std::ios::binary);
        if (!in)
            return "<missing>";
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    std::string base;
};

// ---- Detection -------------------------------------------------------------------------

TEST_F(MemCard, CardsComeAndGoAsThePollSeesThem)
{
    Polls(4);
    EXPECT_TRUE(Devices().empty()) << "the first four polls only count the cursor up";
    Polls(2);
    EXPECT_EQ(Devices(), std::vector<std::string>{"P0:"});
    EXPECT_EQ(MemCardPorts(), std::vector<int>{0});
    // The device object can be fetched by slot index whether or not a card is in; its attachment
    // is what changes.
    ZkFileDevice* dev = ZkMemCard_GetDevice(0);
    EXPECT_EQ(ZkWString_CompareSensitive(dev->displayName, u"memory card (PS2) in MEMORY CARD slot 1"), 0);
    EXPECT_EQ(ZkWString_CompareSensitive(dev->description, u"MEMORY CARD slot 1"), 0);
    EXPECT_EQ(ZkFile_IsRemovableDevice(dev), 1);
    EXPECT_EQ(ZkFile_QueryDevice(dev), 0);
    EXPECT_EQ(ZkFile_GetDeviceStatus(dev), 1u) << "formatted";
    EXPECT_EQ(ZkFile_GetBlockSize("P0:"), 1024);
    EXPECT_EQ(ZkFile_GetMaxNameLength("P0:"), 8);
    EXPECT_EQ(dev->ops->getCapacity(dev), 8000);
    EXPECT_EQ(ZkFile_GetFreeSpace("P0:"), kMcCardClusters - 2);
    EXPECT_TRUE(ZkMemCard_GetSlot(0)->flags & kZkMemCardChanged) << "a new card";

    // With detection past its start-up count, three polls are enough here to notice a card coming
    // or going.
    ASSERT_TRUE(McHost_InsertCard(1, 0));
    Polls(3);
    EXPECT_EQ(Devices(), (std::vector<std::string>{"P1:", "P0:"}));

    McHost_RemoveCard(0, 0);
    Polls(3);
    EXPECT_EQ(Devices(), std::vector<std::string>{"P1:"});
    EXPECT_EQ(MemCardPorts(), std::vector<int>{1});

    ASSERT_TRUE(McHost_InsertCard(0, 0));
    ASSERT_TRUE(McHost_UnformatCard(0, 0));
    Polls(3);
    // P0: now leads the list because it was attached again after P1:.
    ASSERT_EQ(Devices(), (std::vector<std::string>{"P0:", "P1:"})) << "an unformatted card is a device too";
    EXPECT_EQ(ZkFile_GetDeviceStatus(ZkMemCard_GetDevice(0)), 0u);
    // The flag was set by the first card in this slot, so this also shows that it does not survive
    // the change of card.
    EXPECT_FALSE(ZkMemCard_GetSlot(0)->flags & kZkMemCardChanged) << "only a formatted new card sets it";
}

TEST_F(MemCard, AMultitapSwapsThePlainSlotForItsFour)
{
    ASSERT_TRUE(McHost_InsertCard(0, 1));
    Polls(6);
    // The card in slot 1 of the port stays unseen: without a multitap only the port's plain slot
    // is looked at.
    EXPECT_EQ(Devices(), std::vector<std::string>{"P0:"});

    Pad_SetMultitap(0, true);
    // The answer changes at once, before any poll; the device list follows over the next polls.
    ASSERT_EQ(ZkMemCard_IsMultitapConnected(0), 1);
    EXPECT_EQ(ZkMemCard_IsMultitapConnected(1), 0);
    Polls(12);
    EXPECT_EQ(Devices(), (std::vector<std::string>{"P0B:", "P0A:"}));
    // Thirty further polls, checked one by one, so that even a brief return of P0: would be
    // caught.
    for (int i = 0; i < 30; ++i) {
        Polls(1);
        ASSERT_FALSE(ZkPort_IsAttached(ZkMemCard_GetPortDevice(0))) << "P0: is never probed behind a multitap";
    }

    Pad_SetMultitap(0, false);
    Polls(6);
    EXPECT_EQ(Devices(), std::vector<std::string>{"P0:"});
    EXPECT_EQ(MemCardPorts(), std::vector<int>{0});
}

TEST_F(MemCard, AJobWaitingForItsSlotEndsWhenAMultitapTakesTheSlotAway)
{
    // A save's or a delete's job starts at its slot's next probe, which never
    // comes once a multitap stands in the port.
    Polls(6);
    ASSERT_EQ(Save("P0:KEPT", "data"), kZkFileOk);
    for (bool deleting : {false, true}) {
        SCOPED_TRACE(deleting ? "delete" : "save");
        // Takes out the multitap the previous pass left in, so that both passes start from the
        // plain P0: device.
        Pad_SetMultitap(0, false);
        Polls(12);
        ASSERT_EQ(Devices(), std::vector<std::string>{"P0:"});
        // No probe in flight: the slot's next probe is one still to come.
        ZkMemCard_OnOperationDone(1);
        ZkFile f{};
        if (deleting)
            ASSERT_EQ(ZkFile_DeleteAsync(&f, "P0:KEPT", nullptr, nullptr), 1);
        else
            ASSERT_EQ(ZkFile_OpenAsync(&f, "P0:LATE", 10, nullptr, nullptr, nullptr), 1);
        // The job must still be pending here. If it had already run, plugging in the multitap
        // would not test the waiting case.
        ASSERT_EQ(f.busy, 1u);
        Pad_SetMultitap(0, true);
        Wait(f);
        EXPECT_EQ(f.status, kZkMemCardFailed);
        // The failed job did nothing on the card: no directory for LATE, and KEPT still has its
        // data even though the second pass asked for its deletion.
        EXPECT_EQ(OnCard(std::string(kDir) + "LATE/icon.sys"), "<missing>");
        EXPECT_EQ(OnCard(std::string(kDir) + "KEPT/" + kDir + "KEPT"), "data");
        Polls(12);
        EXPECT_EQ(Devices(), std::vector<std::string>{"P0A:"});
    }
}

TEST_F(MemCard, OnlyTheConsolesOwnCardsGetDevices)
{
    // The older card goes into port 1 while the normal one stays in port 0, so P0: appearing
    // proves that detection ran during these polls.
    ASSERT_TRUE(McHost_InsertCard(1, 0, kMcTypeOlderCard));
    Polls(12);
    EXPECT_EQ(Devices(), std::vector<std::string>{"P0:"});
}

TEST_F(MemCard, SuspendedPollingRemovesEveryCard)
{
    Polls(6);
    ASSERT_EQ(Devices().size(), 1u);
    // The devices go inside this call, without waiting for a poll. After resuming, three polls
    // bring the card back, fewer than the six used after initialisation.
    ZkMemCard_SuspendPolling();
    EXPECT_TRUE(Devices().empty());
    Polls(10);
    EXPECT_TRUE(Devices().empty());
    ZkMemCard_ResumePolling();
    Polls(3);
    EXPECT_EQ(Devices(), std::vector<std::string>{"P0:"});
}

TEST_F(MemCard, PollsComeAtMostEveryFifteenMilliseconds)
{
    // Steps of 0.01 s are shorter than the 0.015 s limit, so a poll is due on every second pass at
    // best: about 20 polls in 40 passes, well over the six that detection needs.
    for (int i = 0; i < 40; ++i) {
        Ee_AdvanceTimer(kEeTimerHz / 100); // 0.01 s
        ZkLib_Service();
    }
    // 0.4 s, each poll at least 0.015 s after the previous one.
    EXPECT_EQ(Devices(), std::vector<std::string>{"P0:"});
    ZkMemCard_Init();
    for (int i = 0; i < 100; ++i)
        ZkLib_Service();
    EXPECT_TRUE(Devices().empty()) << "no time passed, no poll";
}

// ---- Saves ---------------------------------------------------------------------------------

TEST_F(MemCard, ASaveIsItsDirectoryIconsAndDataAndReadsBack)
{
    Polls(6);
    // 4716 bytes are four full clusters (4096) and 620 bytes more, so the data takes 5 clusters.
    const std::string data(4716, 's');
    ASSERT_EQ(Save("P0:SAVE1", data), kZkFileOk);

    const std::string dir = std::string(kDir) + "SAVE1/";
    EXPECT_EQ(OnCard(dir + kDir + "SAVE1"), data);
    EXPECT_EQ(OnCard(dir + "MemCardIcon0.ico"), Bytes(g_icons[0], kIconSize));
    EXPECT_EQ(OnCard(dir + "MemCardIcon2.ico"), Bytes(g_icons[2], kIconSize));
    std::string iconSys = OnCard(dir + "icon.sys");
    ASSERT_EQ(iconSys.size(), 964u);
    EXPECT_EQ(iconSys, Bytes(ZkMemCard_GetIconSys(), 964));
    EXPECT_EQ(iconSys.substr(0, 4), "PS2D");
    // The three icon names sit 64 bytes apart in the record, each ended by a zero byte, which is
    // what lets std::string stop at the right place.
    EXPECT_EQ(std::string(iconSys.data() + 260), "MemCardIcon0.ico");
    EXPECT_EQ(std::string(iconSys.data() + 324), "MemCardIcon1.ico");
    EXPECT_EQ(std::string(iconSys.data() + 388), "MemCardIcon2.ico");

    EXPECT_EQ(Load("P0:SAVE1"), data);
    EXPECT_EQ(ZkFile_GetSize("P0:SAVE1"), 4716);
    // . .. icon.sys, three icons and the data: 7 entries in 4 clusters.
    EXPECT_EQ(ZkFile_GetDirectorySize("P0:SAVE1"), 1024u * (1 + 3 * 2 + 5 + 4));
    // For a save that does not exist both size queries answer 0, the same as for an empty one;
    // only the open tells them apart.
    EXPECT_EQ(ZkFile_GetSize("P0:NOSAVE"), 0);
    EXPECT_EQ(ZkFile_GetDirectorySize("P0:NOSAVE"), 0u);
    EXPECT_EQ(Load("P0:NOSAVE"), "<open " + std::to_string(kMcNotFound) + ">");
}

TEST_F(MemCard, TheSaveListShowsTheGamesSavesOnly)
{
    Polls(6);
    ASSERT_EQ(Save("P0:B", "bb"), kZkFileOk);
    ASSERT_EQ(Save("P0:A", "a"), kZkFileOk);
    // Made directly on the host without the game's prefix, so the listing has to leave it out. The
    // list is ordered by name, since B was saved before A.
    fs::create_directory(McHost_GetCardDir(0, 0) + "/OTHERGAME");
    EXPECT_EQ(Saves("P0:"), (std::vector<std::string>{"A", "B"}));

    // More saves than the listing's window holds.
    for (int i = 0; i < 40; ++i)
        fs::create_directory(McHost_GetCardDir(0, 0) + "/" + kDir + "N" + std::to_string(100 + i));
    // The 2 saves from before and 40 new ones give 42, with N100 at index 2 and N139 at index 41;
    // a wrong step between windows would lose or repeat names.
    std::vector<std::string> all = Saves("P0:");
    ASSERT_EQ(all.size(), 42u);
    EXPECT_EQ(all[2], "N100");
    EXPECT_EQ(all[41], "N139");
    EXPECT_EQ(ZkFile_GetSize("P0:B"), 2) << "found again after the window moved on";
}

TEST_F(MemCard, ANewSaveThatDoesNotFitEndsAtOnce)
{
    Polls(6);
    const int needed = ZkFile_GetRequiredSpace("P0:", 4716, 0);
    // 17 clusters: icon.sys 1, three icons 6, data 5, then 3 for the entries of those five files
    // at two to a cluster, and a constant 2.
    EXPECT_EQ(needed, 1 + 3 * 2 + 5 + 3 + 2);
    const int before = ZkFile_GetFreeSpace("P0:");
    ASSERT_EQ(Save("P0:FITS", std::string(4716, 'x')), kZkFileOk);
    // The free space comes from a probe of the card, so polls are needed before the new figure can
    // be read.
    Polls(3);
    EXPECT_LE(before - ZkFile_GetFreeSpace("P0:"), needed) << "the estimate covers what the save takes";

    McHost_SetFull(0, 0, true);
    Polls(3);
    EXPECT_EQ(ZkFile_GetFreeSpace("P0:"), 0);
    ZkFile f{};
    // The request is accepted (1) although it fails: the lack of space is reported in the status,
    // and busy is already clear on return.
    ASSERT_EQ(ZkFile_OpenAsync(&f, "P0:FULL", 4716, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(f.busy, 0u) << "completed inside the request";
    EXPECT_EQ(f.status, kZkFileNoSpace);
    EXPECT_EQ(OnCard(std::string(kDir) + "FULL/icon.sys"), "<missing>");

    // Both forms of an empty icon are tried, a null pointer and a valid pointer with size 0. What
    // is left is icon.sys 1, one icon 2, data 5, 2 for three entries and the same constant 2, so
    // 12.
    ZkMemCard_SetIconFile(1, "MemCardIcon1.ico", nullptr, 0);
    ZkMemCard_SetIconFile(2, "MemCardIcon2.ico", g_icons[2], 0);
    EXPECT_EQ(ZkFile_GetRequiredSpace("P0:", 4716, 0), 1 + 2 + 5 + 2 + 2) << "icons without data count nothing";
}

TEST_F(MemCard, IconsWithoutDataAreNotWritten)
{
    // The pointer stays valid and the size alone is 0, so it is the size that decides; the icons
    // before and after it are still written.
    ZkMemCard_SetIconFile(1, "MemCardIcon1.ico", g_icons[1], 0);
    Polls(6);
    ASSERT_EQ(Save("P0:S", "data"), kZkFileOk);
    const std::string dir = std::string(kDir) + "S/";
    EXPECT_EQ(OnCard(dir + "MemCardIcon0.ico").size(), kIconSize);
    EXPECT_EQ(OnCard(dir + "MemCardIcon1.ico"), "<missing>");
    EXPECT_EQ(OnCard(dir + "MemCardIcon2.ico").size(), kIconSize);
}

TEST_F(MemCard, DeletingASaveRemovesItsDirectory)
{
    Polls(6);
    ASSERT_EQ(Save("P0:GONE", "data"), kZkFileOk);
    ASSERT_EQ(Save("P0:KEPT", "data"), kZkFileOk);
    ZkFile f{};
    ASSERT_EQ(ZkFile_DeleteAsync(&f, "P0:GONE", nullptr, nullptr), 1);
    Wait(f);
    EXPECT_EQ(f.status, kZkFileOk);
    EXPECT_FALSE(fs::exists(McHost_GetCardDir(0, 0) + "/" + kDir + "GONE"));
    EXPECT_EQ(Saves("P0:"), std::vector<std::string>{"KEPT"});

    // Deleting a missing save is accepted as a request too and fails through its status. The
    // ZkFile may be reused because the earlier request has ended.
    ASSERT_EQ(ZkFile_DeleteAsync(&f, "P0:GONE", nullptr, nullptr), 1);
    Wait(f);
    EXPECT_EQ(f.status, kZkMemCardNoSuchSave);

    ZkFileDevice* dev = ZkMemCard_GetDevice(0);
    // The device's own delete finishes inside the call and returns 1 or 0, so no polls follow it.
    // The second call finds nothing left to remove.
    EXPECT_EQ(dev->ops->deleteDirectory(dev, "KEPT"), 1);
    EXPECT_TRUE(Saves("P0:").empty());
    EXPECT_EQ(dev->ops->deleteDirectory(dev, "KEPT"), 0);
}

TEST_F(MemCard, ASaveNamedWithBackslashColonAndPercentSavesListsLoadsAndDeletes)
{
    Polls(6);
    // The on-screen keyboard types all three; the name reaches no host path
    // or format as they are.
    const char* path = "P0:A\\B:%d%s";
    // The first colon ends the device name and the later one belongs to the save. The name is
    // exactly 8 characters long, the maximum, so the limit applies to the name as typed and not to
    // its longer host form.
    ASSERT_EQ(Save(path, "named"), kZkFileOk);
    EXPECT_EQ(Saves("P0:"), std::vector<std::string>{"A\\B:%d%s"});
    EXPECT_EQ(Load(path), "named");
    // On the host each of the three characters becomes a percent sign and its hex code: backslash
    // %5C, colon %3A, percent %25. The listing turns them back.
    EXPECT_TRUE(fs::is_directory(McHost_GetCardDir(0, 0) + "/" + kDir + "A%5CB%3A%25d%25s"));
    ZkFile f{};
    ASSERT_EQ(ZkFile_DeleteAsync(&f, path, nullptr, nullptr), 1);
    Wait(f);
    EXPECT_EQ(f.status, kZkFileOk);
    EXPECT_TRUE(Saves("P0:").empty());
}

TEST_F(MemCard, ASaveNameWithASlashOrWildcardIsRefusedAndLeavesTheOtherSavesWhole)
{
    Polls(6);
    ASSERT_EQ(Save("P0:A", "kept"), kZkFileOk);
    const std::string folder = McHost_GetCardDir(0, 0) + "/" + kDir + "A";
    // Counts the files in the folder of A. A slash taken as a path separator would add something
    // here for "P0:A/B".
    const auto entries = [&] { return std::distance(fs::directory_iterator(folder), fs::directory_iterator()); };
    const auto before = entries();
    // A wildcard let through could match the existing save A, and "A/" could resolve to its
    // folder, which is why each case sits so close to that name.
    for (const char* path : {"P0:A/B", "P0:A/", "P0:A*", "P0:A?"}) {
        EXPECT_EQ(Save(path, "other"), kZkFileCreateFailed) << path;
        EXPECT_EQ(Load(path).rfind("<open ", 0), 0u) << path;
        ZkFile f{};
        // A delete may be refused at once or accepted and fail later. Both are fine as long as the
        // status does not say OK.
        if (ZkFile_DeleteAsync(&f, path, nullptr, nullptr) == 1)
            Wait(f);
        EXPECT_NE(f.status, kZkFileOk) << path;
    }
    EXPECT_EQ(entries(), before) << "nothing was made inside the other save's folder";
    EXPECT_EQ(Load("P0:A"), "kept");
    EXPECT_EQ(Saves("P0:"), std::vector<std::string>{"A"});
    ZkFile f{};
    ASSERT_EQ(ZkFile_DeleteAsync(&f, "P0:A", nullptr, nullptr), 1);
    Wait(f);
    EXPECT_EQ(f.status, kZkFileOk) << "the save is still deleted whole";
    EXPECT_TRUE(Saves("P0:").empty());
}

TEST_F(MemCard, FormatAndUnformat)
{
    ASSERT_TRUE(McHost_UnformatCard(0, 0));
    Polls(6);
    ZkFileDevice* dev = ZkMemCard_GetDevice(0);
    ASSERT_EQ(Devices(), std::vector<std::string>{"P0:"});
    EXPECT_EQ(ZkFile_GetDeviceStatus(dev), 0u);
    EXPECT_EQ(ZkFile_GetFreeSpace("P0:"), 0);

    int done = 0;
    // The callback is a plain function pointer, so the lambda captures nothing and reaches the
    // local flag through the user argument. The flag has to outlive the request, which the loop
    // below waits for.
    ASSERT_EQ(ZkFile_FormatAsync("P0:", 1, 0x1234, 0,
                                 [](ZkFile*, void*, uint32_t, void* user) { *static_cast<int*>(user) = 1; }, &done),
              1);
    for (int i = 0; i < 50 && !done; ++i)
        Polls(1);
    ASSERT_EQ(done, 1);
    EXPECT_EQ(dev->status, kZkFileOk);
    EXPECT_EQ(ZkFile_GetDeviceStatus(dev), 1u) << "the card was probed again before the request ended";
    EXPECT_EQ(ZkFile_GetFreeSpace("P0:"), kMcCardClusters - 2);
    ASSERT_EQ(Save("P0:NEW", "x"), kZkFileOk);

    // Unformatting finishes in the call, but the reported state changes after the card is probed
    // again, hence the polls.
    EXPECT_EQ(dev->ops->unformat(dev), 1);
    Polls(4);
    EXPECT_EQ(ZkFile_GetDeviceStatus(dev), 0u);
    EXPECT_TRUE(Saves("P0:").empty());
    EXPECT_EQ(Save("P0:NEW", "x"), kZkFileNoSpace) << "an unformatted card has no free space";
}

// ---- Errors --------------------------------------------------------------------------------

TEST_F(MemCard, EveryNegativeResultIsAnError)
{
    const int commands[] = {kMcCmdGetInfo, kMcCmdOpen,   kMcCmdClose,  kMcCmdRead,    kMcCmdWrite,
                            kMcCmdMkdir,   kMcCmdGetDir, kMcCmdDelete, kMcCmdFormat, kMcCmdUnformat};
    // Covers each command with -1 to -12, so a code without an entry of its own must still map to
    // a failure.
    for (int cmd : commands) {
        for (int result = -1; result >= -12; --result)
            EXPECT_NE(ZkMemCard_MapError(cmd, result), kZkFileOk) << "command " << cmd << " result " << result;
        EXPECT_EQ(ZkMemCard_MapError(cmd, 0), kZkFileOk) << cmd;
    }
    // A positive result is a byte count for a read and therefore a success.
    EXPECT_EQ(ZkMemCard_MapError(kMcCmdRead, 4716), kZkFileOk);
    EXPECT_NE(ZkMemCard_MapError(kMcCmdMkdir, 1), kZkFileOk) << "a make-directory answer other than 0 fails";

    struct Case {
        int cmd, result;
        uint32_t status;
    };
    // The same result can map differently by command: -3 gives 19 for an open, a write and a
    // make-directory, but 23 for a read. The command must be passed along with the result.
    const Case named[] = {
        {kMcCmdOpen, -2, 18},   {kMcCmdOpen, -3, 19},   {kMcCmdOpen, -4, 15},    {kMcCmdOpen, -5, 29},
        {kMcCmdOpen, -7, 25},   {kMcCmdOpen, -10, 16},  {kMcCmdRead, -2, 18},    {kMcCmdRead, -3, 23},
        {kMcCmdRead, -4, 28},   {kMcCmdRead, -5, 29},   {kMcCmdRead, -11, 16},   {kMcCmdWrite, -2, 18},
        {kMcCmdWrite, -3, 19},  {kMcCmdWrite, -4, 28},  {kMcCmdWrite, -5, 29},   {kMcCmdWrite, -8, 7},
        {kMcCmdWrite, -10, 16}, {kMcCmdMkdir, -2, 18},  {kMcCmdMkdir, -3, 19},   {kMcCmdMkdir, -4, 13},
        {kMcCmdMkdir, -10, 16}, {kMcCmdFormat, -1, 16}, {kMcCmdUnformat, -10, 16},
    };
    for (const Case& c : named)
        EXPECT_EQ(ZkMemCard_MapError(c.cmd, c.result), c.status) << c.cmd << " " << c.result;
}

TEST_F(MemCard, AWriteThatFailsIsNeverReportedSaved)
{
    struct Case {
        const char* what;
        void (*arrange)();
    };
    const Case cases[] = {
        {"short write", [] { McHost_FailWritesAfter(0, 0, 100); }},
        {"failed write (-1)", [] { McHost_FailWritesAfter(0, 0, 0); }},
        {"card full", [] { McHost_SetFull(0, 0, true); }},
        {"card pulled", [] { McHost_RemoveCard(0, 0); }},
    };
    Polls(6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        McHost_FailWritesAfter(0, 0, -1);
        McHost_SetFull(0, 0, false);
        ZkFile f{};
        // The create runs with nothing failing. It writes icon.sys and the icons itself, so a
        // failure armed earlier would hit the create and not the data write.
        ASSERT_EQ(ZkFile_OpenAsync(&f, "P0:W", 3000, nullptr, nullptr, nullptr), 1);
        Wait(f);
        ASSERT_EQ(f.status, kZkFileOk);
        c.arrange();
        const std::string data(3000, 'w');
        // A value no outcome produces, so finding 0 later proves that the callback ran and
        // reported no bytes.
        uint32_t result = 12345;
        ZkFile_WriteAsync(&f, data.data(), uint32_t(data.size()),
                          [](ZkFile*, void*, uint32_t r, void* user) { *static_cast<uint32_t*>(user) = r; }, &result);
        Wait(f);
        EXPECT_NE(f.status, kZkFileOk);
        EXPECT_EQ(result, 0u);
        ZkFile_Close(&f);
        // Puts the card back for the pulled case. Its host directory survived the removal, so the
        // half-made save can be examined.
        McHost_InsertCard(0, 0);
        McHost_FailWritesAfter(0, 0, -1);
        McHost_SetFull(0, 0, false);
        Polls(3);
        // The save's directory, icon.sys and icons, and an empty data file.
        ASSERT_EQ(ZkFile_GetFreeSpace("P0:"), kMcCardClusters - 2 - (1 + 4 + 1 + 6));
        EXPECT_EQ(Load("P0:W"), "") << "nothing of the failed write is on the card";
        ZkFileDevice* dev = ZkMemCard_GetDevice(0);
        // The save must go before the next case, because creating W again while its directory
        // exists would end with kZkMemCardExists.
        ASSERT_EQ(dev->ops->deleteDirectory(dev, "W"), 1);
    }
}

TEST_F(MemCard, AFailedOverwriteLeavesTheOldDataAndTheCloseSaysSo)
{
    Polls(6);
    ASSERT_EQ(Save("P0:KEEP", "the good save"), kZkFileOk);

    ZkFile f{};
    ASSERT_EQ(ZkFile_Open(&f, "P0:KEEP"), 1);
    // Set after the open, so that the failure strikes when the new content replaces the old file.
    McHost_FailAtRename(0, 0, true);
    ZkFile_WriteAsync(&f, "XXXX", 4, nullptr, nullptr);
    Wait(f);
    // The write reports OK even though the card will not take the change. A caller that skips the
    // result of the close would believe the save was made.
    EXPECT_EQ(f.status, kZkFileOk);
    EXPECT_EQ(ZkFile_Close(&f), 0) << "the change could not be put on the card";
    // The status holds the card library's signed result here and not a mapped one, hence the cast.
    EXPECT_EQ(int32_t(f.status), kMcFailed);
    McHost_FailAtRename(0, 0, false);
    EXPECT_EQ(Load("P0:KEEP"), "the good save");
}

TEST_F(MemCard, ACreateThatFailsPartWayEndsWithTheMappedStatus)
{
    Polls(6);
    // A budget of 1064 bytes: icon.sys uses 964, and the remaining 100 are too few for a 2000-byte
    // icon, so that write comes up short.
    McHost_FailWritesAfter(0, 0, 964 + 100); // icon.sys, then part of the first icon
    ZkFile f{};
    ASSERT_EQ(ZkFile_OpenAsync(&f, "P0:HALF", 10, nullptr, nullptr, nullptr), 1);
    Wait(f);
    EXPECT_EQ(f.status, kZkFileTransferFailed);
    EXPECT_EQ(int32_t(f.driverData), -1) << "no data file is handed out";
    const std::string dir = std::string(kDir) + "HALF/";
    EXPECT_EQ(OnCard(dir + "icon.sys").size(), 964u);
    EXPECT_EQ(OnCard(dir + "MemCardIcon0.ico"), "") << "the icon stays as it was created, empty";

    McHost_FailWritesAfter(0, 0, -1);
    ZkFile g{};
    ASSERT_EQ(ZkFile_OpenAsync(&g, "P0:HALF", 10, nullptr, nullptr, nullptr), 1);
    Wait(g);
    // A failed create does not clean up after itself. The save has to be deleted before the name
    // can be used again.
    EXPECT_EQ(g.status, kZkMemCardExists) << "the directory is still there";
}

// ---- icon.sys ------------------------------------------------------------------------------

TEST_F(MemCard, TheIconDescriptionCarriesTitleNameAndTemplate)
{
    ZkMemCard_BuildIconSys("SAVE1");
    const ZkMemCardIconSys* t = ZkMemCard_GetIconSys();
    uint8_t expected[80] = {};
    // Each character turns into two bytes. The buffer is larger than the title field and zeroed,
    // so the comparison below also checks that the rest of the field is zero.
    ZkString_AsciiToSjis("ICBL CB Q77SAVE1", expected);
    EXPECT_EQ(Bytes(t->title, sizeof t->title), Bytes(expected, sizeof t->title));
    // The second line begins after the 11 characters of the game title, 11 x 2 = 22 bytes.
    EXPECT_EQ(t->secondLineOffset, 22);
    EXPECT_EQ(std::string(t->magic, 4), "PS2D");
    EXPECT_EQ(t->backgroundAlpha, 96u);
    const uint32_t colours[4][4] = {{255, 255, 255, 0}, {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 0}};
    EXPECT_EQ(std::memcmp(t->background, colours, sizeof colours), 0);
    EXPECT_EQ(t->lightDirection[1][1], -1.0f);
    EXPECT_EQ(t->lightDirection[2][3], 1.0f);
    EXPECT_EQ(t->lightColour[2][2], 1.0f);
    EXPECT_EQ(t->ambient[0], 0.4f);
    EXPECT_EQ(t->ambient[3], 0.0f);
    for (uint8_t b : t->reserved2)
        ASSERT_EQ(b, 0);

    // 16 characters are one too many, as the next test sets 15. A refused title leaves the
    // previous one in force.
    EXPECT_EQ(ZkMemCard_SetGameTitle("SIXTEEN CHARS XX"), 0);
    EXPECT_STREQ(ZkMemCard_GetGameTitle(), "ICBL CB Q77");
}

TEST_F(MemCard, ALongTitleAndNameAreCutAtACharacterInsideTheField)
{
    ASSERT_EQ(ZkMemCard_SetGameTitle("ABCDEFGHIJKLMNO"), 1);
    // 15 + 32 characters need 94 bytes, while the title field has 68. 33 characters take 66 bytes
    // and the last two stay zero as the terminator.
    const std::string name(32, 'n');
    ZkMemCard_BuildIconSys(name.c_str());
    // The pointer leads to the module's one record, so it shows the result of each later build
    // without being fetched again.
    const ZkMemCardIconSys* t = ZkMemCard_GetIconSys();
    uint8_t expected[100] = {};
    ZkString_AsciiToSjis(("ABCDEFGHIJKLMNO" + name).c_str(), expected);
    EXPECT_EQ(Bytes(t->title, 66), Bytes(expected, 66)) << "33 whole characters";
    EXPECT_EQ(t->title[66], 0);
    EXPECT_EQ(t->title[67], 0);
    EXPECT_EQ(t->secondLineOffset, 30);
    EXPECT_EQ(t->listIcon[0], 0) << "the field after the title is untouched";

    ZkMemCard_BuildIconSys(std::string(500, 'z').c_str());
    EXPECT_EQ(t->title[67], 0);
    EXPECT_EQ(t->listIcon[0], 0);

    ASSERT_EQ(ZkMemCard_SetGameTitle("A_B"), 1);
    ZkMemCard_BuildIconSys("C");
    // Three characters would take 6 bytes, but the converted title has only 4. The offset must
    // come from the converted text, not from the length of the title that was set.
    EXPECT_EQ(t->secondLineOffset, 4) << "the second line starts after what the title became";
}

TEST_F(MemCard, TheAppearanceRecordColoursTheIcon)
{
    Polls(6);
    // Background values are scaled by 255, cut to whole numbers and limited to 0 to 255: 0.5 gives
    // 127.5 and so 127, 2.0 gives 255, and -1.0 and NaN give 0. The light values pass through as
    // floats.
    ZkMemCardAppearance a{};
    a.background[0][0] = 1.0f;
    a.background[0][1] = 0.5f;
    a.background[1][2] = 2.0f;
    a.background[2][0] = -1.0f;
    a.background[3][3] = std::nanf("");
    a.lightDirection[0][2] = 0.25f;
    a.lightColour[1][1] = 0.75f;
    a.ambient[3] = 0.125f;
    ASSERT_EQ(Save("P0:LOOK", "x", &a), kZkFileOk);
    std::string raw = OnCard(std::string(kDir) + "LOOK/icon.sys");
    // The size is checked first because the copy below reads a full record from the string.
    ASSERT_EQ(raw.size(), sizeof(ZkMemCardIconSys));
    ZkMemCardIconSys t;
    std::memcpy(&t, raw.data(), sizeof t);
    EXPECT_EQ(t.background[0][0], 255u);
    EXPECT_EQ(t.background[0][1], 127u);
    EXPECT_EQ(t.background[1][2], 255u);
    EXPECT_EQ(t.background[2][0], 0u);
    EXPECT_EQ(t.background[3][3], 0u);
    EXPECT_EQ(t.lightDirection[0][2], 0.25f);
    EXPECT_EQ(t.lightColour[1][1], 0.75f);
    EXPECT_EQ(t.ambient[3], 0.125f);
}

TEST_F(MemCard, SaveNames)
{
    // No poll has run, so checking a name needs no card in the slot.
    ZkFileDevice* dev = ZkMemCard_GetDevice(0);
    // Accepted are up to 8 printable characters, space to tilde, without slash, star or question
    // mark. The empty name counts as valid, nine characters do not, and tab and 0x7f lie just
    // outside the printable range.
    const std::pair<const char*, int> cases[] = {
        {"", 1}, {"ABCDEFGH", 1}, {"a b~!", 1}, {"ABCDEFGHI", 0}, {"A*", 0}, {"A?", 0}, {"A/B", 0}, {"A\tB", 0}, {"\x7f", 0},
    };
    for (const auto& [name, valid] : cases)
        EXPECT_EQ(ZkMemCard_IsValidName(dev, name), valid) << name;
}

} // namespace
