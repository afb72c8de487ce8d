// Team colours: 'CTBL' tables loaded from packages, the packing of their
// entries, the per-team layout and the white answer of every failure.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkres.h"
#include "Game/data/TeamColors.h"
#include "lib/package_writer.h"
#include "lib/teamcolors_writer.h"
#include "support/temp_disc_fixture.h"

namespace {

// Backs the heap of each fixture test: SetUp hands the same 4 MiB to disc.Start every time, so no
// test may keep a pointer into it past TearDown.
alignas(128) uint8_t s_heap[4u << 20];

constexpr uint32_t kCtbl = ZkRes_FourCC("CTBL");

// Entry i: alpha 255, red i mod 256, green i / 256, blue 7.
std::vector<ColorTableEntry> Numbered(int n)
{
    // The index is spread over red and green, so a lookup that lands on the wrong entry shows up
    // as a wrong colour.
    std::vector<ColorTableEntry> v;
    for (int i = 0; i < n; ++i)
        v.push_back({255, uint8_t(i & 0xFF), uint8_t(i >> 8), 7});
    return v;
}

// The packed form expected for Numbered's entry i: 0x80 on top for alpha 255, then blue 7, green,
// and red in the lowest byte. Entry 55 gives 0x80070037.
uint32_t NumberedColor(int i) { return 0x80070000u | uint32_t(i >> 8) << 8 | uint32_t(i & 0xFF); }

class TeamColors : public ::testing::Test {
protected:
    void SetUp() override
    {
        disc.Start(s_heap, sizeof s_heap);
        TeamColors_RegisterChunkHandler();
        // Taken after the handler is registered, so that nothing registration itself allocates
        // counts as a leak in TearDown.
        heapFree = ZkHeap_GetFreeBytes(ZkLib_GetMainHeap());
    }
    void TearDown() override
    {
        // Runs also after tests that have already unloaded COLORS or never loaded it, so unloading
        // an absent package has to be harmless.
        ZkRes_UnloadPackage("COLORS");
        TeamColors_LoadColorTable();
        // Compared before the handler is unregistered, in the same state as the measurement in
        // SetUp. It covers refused tables too: memory kept for a bad chunk fails the test here.
        EXPECT_EQ(ZkHeap_GetFreeBytes(ZkLib_GetMainHeap()), heapFree);
        TeamColors_UnregisterChunkHandler();
        disc.Stop();
    }

    // Loads a package of one 'CTBL' item with the given body.
    void LoadTable(const char* name, const std::vector<uint8_t>& body)
    {
        PackageWriter w;
        PackageWriter_AddItem(&w, kCtbl, name, body.data(), uint32_t(body.size()));
        disc.Put("colors.iff", w.bytes);
        // A result of 1 does not mean the item was accepted: it is expected for refused tables
        // too, and only ZkRes_FindItem tells them apart. The record is a fixture member, so it
        // outlives this helper while the package stays loaded.
        ASSERT_EQ(ZkRes_LoadPackage("COLORS", "colors.iff", &package, nullptr, nullptr), 1);
        ZkRes_WaitForLoads();
    }

    void LoadTeamTable(const std::vector<ColorTableEntry>& entries)
    {
        std::vector<uint8_t> body;
        // An ASSERT in a helper leaves only the helper. The calling test goes on and is stopped by
        // its own ASSERT on the table.
        ASSERT_TRUE(ColorTableWriter_Build(entries, &body));
        LoadTable("teamcolors", body);
    }

    TempDisc disc;
    ZkResPackage package{};
    uint32_t heapFree = 0;
};

TEST_F(TeamColors, EntriesPackRedGreenBlueAndHalfTheAlpha)
{
    // Alpha is halved and rounded up, (a + 1) / 2: 255 gives 0x80, 254 gives 0x7F, 1 stays 1 and 0
    // stays 0. A plain a / 2 would fail on 255 and on 1.
    LoadTeamTable({{255, 10, 20, 30}, {0, 1, 2, 3}, {1, 0, 0, 0}, {254, 0, 0, 0}});
    const auto* table = static_cast<const ColorTable*>(ZkRes_FindItem(nullptr, kCtbl, "teamcolors"));
    ASSERT_NE(table, nullptr);
    // Blue 30 is 0x1E, green 20 is 0x14 and red 10 is 0x0A, so the byte order is the reverse of
    // the order in the entry.
    EXPECT_EQ(TeamColors_GetTableColor(table, 0), 0x801E140Au);
    EXPECT_EQ(TeamColors_GetTableColor(table, 1), 0x00030201u);
    EXPECT_EQ(TeamColors_GetTableColor(table, 2), 0x01000000u);
    EXPECT_EQ(TeamColors_GetTableColor(table, 3), 0x7F000000u);
    // Past the count, before it and without a table: white.
    EXPECT_EQ(TeamColors_GetTableColor(table, 4), kTeamColorWhite);
    EXPECT_EQ(TeamColors_GetTableColor(table, -1), kTeamColorWhite);
    EXPECT_EQ(TeamColors_GetTableColor(nullptr, 0), kTeamColorWhite);
}

TEST_F(TeamColors, TheTeamLayoutFindsTypeColourAndVariant)
{
    LoadTeamTable(Numbered(3 * kTeamColorEntriesPerTeam));
    ASSERT_EQ(TeamColors_LoadColorTable(), 1);
    // The expected entry is team * 42, plus the start of the type, plus 2 * k, plus 1 for the
    // alternate. Types 0, 2, 4, 5 and 6 start at 0, 10, 22, 30 and 34 within a team.
    struct Case {
        int team, type, k, alternate, entry;
    } cases[] = {
        {1, 2, 1, 1, 42 + 4 + 6 + 2 + 1},   // 55
        {0, 0, 0, 0, 0},
        {0, 0, 1, 1, 3},
        {2, 6, 3, 1, 84 + 34 + 6 + 1},      // the last entry of the table
        {1, 4, 2, 0, 42 + 22 + 4},
        {0, 5, 1, 7, 30 + 2 + 1},           // any non-zero alternate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(TeamColors_GetColor(c.team, c.type, c.k, c.alternate), NumberedColor(c.entry));
    }
}

TEST_F(TeamColors, OutOfRangeLookupsGiveWhite)
{
    LoadTeamTable(Numbered(2 * kTeamColorEntriesPerTeam));
    ASSERT_EQ(TeamColors_LoadColorTable(), 1);
    // The bound on k must be checked per type: {0, 0, 2} would otherwise land on entry 4, which
    // belongs to type 1 and is not white. The huge team guards the multiplication: wrapped to 32
    // bits, 0x7FFFFFFF * 42 is -42, and adding 34 + 6 gives entry -2.
    const int bad[][3] = {
        {0, 0, 2},    // type 0 holds two colours
        {0, 5, 2},
        {0, 4, 4},
        {0, 1, -1},
        {0, 7, 0},    // no such type
        {0, -1, 0},
        {2, 0, 0},    // a team the table does not reach
        {-1, 0, 0},
        {0x7FFFFFFF, 6, 3},
    };
    for (const auto& b : bad)
        EXPECT_EQ(TeamColors_GetColor(b[0], b[1], b[2], 0), kTeamColorWhite) << b[0] << " " << b[1] << " " << b[2];
    // The last valid entry of two teams, 42 + 34 + 6 + 1 = 83, shows that the checks do not cut
    // off too early.
    EXPECT_EQ(TeamColors_GetColor(1, 6, 3, 1), NumberedColor(83));
}

TEST_F(TeamColors, WithoutTheTableEveryColourIsWhite)
{
    // Written by hand, without ColorTableWriter: a two-byte count, low byte first, then alpha,
    // red, green and blue of the single entry.
    LoadTable("profilecolors", {1, 0, 255, 1, 2, 3});
    EXPECT_EQ(TeamColors_LoadColorTable(), 0);
    EXPECT_EQ(TeamColors_GetColor(0, 0, 0, 0), kTeamColorWhite);
    // The other tables are still found through the same lookup.
    const auto* other = static_cast<const ColorTable*>(ZkRes_FindItem(nullptr, kCtbl, "profilecolors"));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(TeamColors_GetTableColor(other, 0), 0x80030201u);
}

TEST_F(TeamColors, ATableWhoseCountRunsPastItsChunkIsRefused)
{
    // A valid table of 4 entries whose count is then overwritten: 0x0FA0 is 4000, low byte first.
    // The handler has to compare the count with the chunk size before it reads entries.
    std::vector<uint8_t> body;
    ASSERT_TRUE(ColorTableWriter_Build(Numbered(4), &body));
    // Claims 4000 entries in 16 bytes.
    body[0] = 0xA0;
    body[1] = 0x0F;
    LoadTable("teamcolors", body);
    EXPECT_EQ(ZkRes_FindItem(nullptr, kCtbl, "teamcolors"), nullptr);
    EXPECT_EQ(TeamColors_LoadColorTable(), 0);
    // A body too short for its count.
    ZkRes_UnloadPackage("COLORS");
    // One byte cannot even hold the two-byte count, so the size must be checked before the count
    // is read.
    LoadTable("teamcolors", {7});
    EXPECT_EQ(ZkRes_FindItem(nullptr, kCtbl, "teamcolors"), nullptr);
}

TEST_F(TeamColors, UnloadingThePackageForgetsTheTable)
{
    LoadTeamTable(Numbered(kTeamColorEntriesPerTeam));
    ASSERT_EQ(TeamColors_LoadColorTable(), 1);
    // Makes sure the lookup works first; otherwise the white answer after the unload would prove
    // nothing.
    ASSERT_NE(TeamColors_GetColor(0, 1, 0, 0), kTeamColorWhite);
    // TeamColors_LoadColorTable is not called again after this, so the unload itself has to drop
    // the table that TeamColors_GetColor uses.
    ZkRes_UnloadPackage("COLORS");
    EXPECT_EQ(TeamColors_GetColor(0, 1, 0, 0), kTeamColorWhite);
}

TEST_F(TeamColors, TheDefaultDataSetColoursEveryTeam)
{
    namespace fs = std::filesystem;
    // An unset or empty variable falls back to the disc directory beside the one that holds the
    // test binary.
    const char* env = std::getenv("ZK_TEST_DISC");
    const fs::path discDir = env && *env ? fs::path(env)
                                          : fs::canonical("/proc/self/exe").parent_path().parent_path() / "disc";
    std::ifstream in(discDir / "global.iff", std::ios::binary);
    ASSERT_TRUE(in) << discDir;
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    disc.Put("global.iff", bytes);
    ZkResPackage global{};
    ASSERT_EQ(ZkRes_LoadPackage("GLOBAL", "global.iff", &global, nullptr, nullptr), 1);
    ZkRes_WaitForLoads();
    ASSERT_EQ(TeamColors_LoadColorTable(), 1);
    // Only the first colour of each type is checked, and only its alpha: 0x80 is what a fully
    // opaque entry packs to.
    for (int team = 0; team < 340; ++team)
        for (int type = 0; type < kTeamColorTypes; ++type) {
            const uint32_t c = TeamColors_GetColor(team, type, 0, 0);
            EXPECT_EQ(c >> 24, 0x80u) << team << " " << type;
        }
    // The Crimson Wrens wear crimson.
    EXPECT_EQ(TeamColors_GetColor(11, 0, 0, 0), 0x801A0099u);
    // Teams count from 0, so 340 is the first one past the table.
    EXPECT_EQ(TeamColors_GetColor(340, 0, 0, 0), kTeamColorWhite);
    // TearDown unloads only COLORS; without this line the package would still hold heap memory
    // when the free bytes are compared.
    ZkRes_UnloadPackage("GLOBAL");
}

// Needs neither disc nor heap, so it does not use the fixture.
TEST(TeamColorsWriter, ATeamGetsFortyTwoOpaqueEntriesLedByTheColourItsNameSays)
{
    const std::vector<PaletteColor> palette = {
        {"crimson", 153, 0, 26}, {"white", 248, 248, 248}, {"navy", 0, 33, 71}, {"gold", 255, 184, 28}};
    const auto entries = TeamColorsWriter_TeamEntries(11, "North Embgate", "Crimson Wrens", palette);
    // Must be an ASSERT, since the lines below index into the entries.
    ASSERT_EQ(entries.size(), size_t(kTeamColorEntriesPerTeam));
    for (const ColorTableEntry& e : entries)
        EXPECT_EQ(e.alpha, 255);
    EXPECT_EQ(entries[0].red, 153);
    EXPECT_EQ(entries[0].blue, 26);
    // Its alternate is a darker shade of it.
    EXPECT_LT(entries[1].red, entries[0].red);
    // The same team always gets the same colours.
    const auto again = TeamColorsWriter_TeamEntries(11, "North Embgate", "Crimson Wrens", palette);
    // Joins the three channels into one number per entry, so one comparison covers them all.
    for (size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i].red | entries[i].green << 8 | entries[i].blue << 16,
                  again[i].red | again[i].green << 8 | again[i].blue << 16);
}

} // namespace
