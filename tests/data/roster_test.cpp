/*
 * Exercises the roster module from its stored byte format up to its lookups, with every block but
 * the last test's built in memory. Fixture::Build fills a writer description, RosterWriter turns
 * it into a block and then a chunk, and the Roster test class writes that as a package in a
 * temporary disc folder and loads it. A load publishes the block through g_RosterData with its
 * offsets turned into pointers, and an unload turns them back. Tests can change the description
 * before the block is built, or patch the finished bytes to imitate damage. The module's state is
 * global, so SetUp starts the libraries in order for each test and TearDown stops them and checks
 * the heap.
 */
#include <gtest/gtest.h>

#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "lib/zkhostdir.h"
#include "Game/core/zklib.h"
#include "Game/core/zkres.h"
#include "Game/core/zkstring.h"
#include "Game/data/RosterData.h"
#include "Platform/host/host.h"
#include "lib/roster_writer.h"

#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Backing store of the main heap. SetUp creates the heap over this same array for each test, so
// nothing allocated in one test may be used in the next.
alignas(128) uint8_t s_heap[24u << 20];

// Widens char by char into 16-bit units, which is right for ASCII texts and does no decoding of
// multi-byte characters.
std::u16string W(const std::string& s) { return std::u16string(s.begin(), s.end()); }
// A null text becomes a visible marker, so a comparison against it fails with a readable message
// instead of dereferencing null.
std::u16string Str(const ZkWChar* s) { return s ? std::u16string(s) : u"<null>"; }

// Goes through memcpy because the byte vector gives no promise about type or alignment at the
// given offset. The value is read in the host's byte order, and the caller must keep at + 4 within
// the vector.
uint32_t Rd32(const std::vector<uint8_t>& b, uint32_t at)
{
    uint32_t v;
    std::memcpy(&v, &b[at], 4);
    return v;
}
void Wr32(std::vector<uint8_t>& b, uint32_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); }
uint16_t Rd16(const std::vector<uint8_t>& b, uint32_t at)
{
    uint16_t v;
    std::memcpy(&v, &b[at], 2);
    return v;
}
// The block offset a stored pointer field designates.
uint32_t Target(const std::vector<uint8_t>& b, uint32_t field) { return field + Rd32(b, field) - 1; }

// A small roster: team i has id i, players i*perTeam.., arena i % arenas;
// two created slots (ids 5500, 5501) without names follow the team players.
struct Fixture {
    // The defaults give 6 * 12 = 72 team players plus the 2 created slots, so 74 players. The
    // damage table and many expected indexes below rely on these numbers.
    int teams = 6;
    int perTeam = 12;
    int arenas = 3;
    // Suffix put on team names, arena names and last names, so that a test loading several blocks
    // can tell which one a text came from.
    std::string tag = "";

    // Returns the editable description rather than bytes. A test that needs one odd field changes
    // it here and then calls RosterWriter_BuildBlock itself; the others take Block().
    RosterWriterContent Build() const
    {
        RosterWriterContent c;
        for (int a = 0; a < arenas; ++a) {
            RosterWriterArena r;
            r.record.id = uint16_t(200 + a);
            r.record.venueType = uint32_t(a % 3);
            r.record.available = 1;
            r.record.lightLevel = 320.0f + float(a);
            r.name = W("Arena " + std::to_string(a) + tag);
            r.subtitle = W("Sub " + std::to_string(a));
            r.stadiumPackage = "s" + std::to_string(200 + a);
            c.arenas.push_back(r);
        }
        for (int t = 0; t < 4; ++t) {
            RosterWriterText x;
            x.word0 = uint32_t(t);
            x.text1 = W("Town " + std::to_string(t));
            x.text2 = W("School " + std::to_string(t));
            c.texts.push_back(x);
        }
        for (int t = 0; t < teams; ++t) {
            RosterWriterTeam team;
            team.record.id = t;
            team.record.conference = uint8_t(t % 4);
            team.record.offenseWeight = 50;
            team.name = W("Team " + std::to_string(t) + tag);
            team.selectName = W("Select " + std::to_string(t));
            team.name2 = W("Nick " + std::to_string(t));
            team.arena = t % arenas;
            team.playbookFile = "pb0" + std::to_string(t) + ".iff";
            team.shortName = "T" + std::to_string(t);
            team.coachFirstName = "Coach";
            team.coachLastName = "Number" + std::to_string(t);
            for (int k = 0; k < perTeam; ++k) {
                // Player ids run on across the teams and equal the player's index: team 2 with 12
                // per team holds ids 24 to 35. The created slots below break this rule, with
                // indexes 72 and 73 but ids 5500 and 5501.
                int id = t * perTeam + k;
                RosterWriterPlayer p;
                p.record.id = uint16_t(id);
                p.record.height = uint16_t(70 + k);
                p.record.weight = uint16_t(180 + k);
                p.record.jersey = uint8_t(k);
                p.record.position = int8_t(k % 5);
                p.record.salaryTier = uint8_t(k);
                // The modulo keeps the index within the four text records made above; an index of
                // 4 is one of the damages tested below.
                p.record.textIndex = uint16_t(id % 4);
                p.record.ratings[kRatingSpeed] = int8_t(40 + k);
                p.record.careerStats.counters[PlayerStatLine::kPoints] = uint16_t(id);
                p.firstName = W("First" + std::to_string(id));
                p.lastName = W("Last" + std::to_string(id) + tag);
                c.players.push_back(p);
                team.roster.push_back(id);
            }
            // The saved roster and saved lineups start equal to the current ones. Loading copies
            // the lineups over the saved ones, so the byte comparison after an unload can match
            // only if they were equal in the stored block.
            team.savedRoster = team.roster;
            // Lineup l starts at the team's player l and takes the following ones, wrapping at
            // perTeam. For team 1, lineup 3, place 2 this gives 12 + (3 + 2) % 12 = 17.
            for (int l = 0; l < kRosterLineupCount; ++l)
                for (int s = 0; s < kRosterLineupSize; ++s)
                    team.record.lineups[l][s] = team.record.savedLineups[l][s] =
                        uint16_t(t * perTeam + (l + s) % perTeam);
            c.teams.push_back(team);
        }
        for (int k = 0; k < 2; ++k) {
            RosterWriterPlayer p;
            // Only the id is set. The missing names are stored as null offsets, which the load
            // replaces with the module's own name buffers.
            p.record.id = uint16_t(kRosterCreatedFirstId + k);
            c.players.push_back(p);
        }
        for (int k = 0; k < 2; ++k) {
            RosterWriterPlayer p;
            p.record.position = int8_t(k);
            p.record.height = uint16_t(80 - k);
            c.templates.push_back(p);
        }
        c.dates.push_back({1, 2, 3, 1, 4, 3, {0, 0}});
        c.dates.push_back({0, 5, 6, 2, 28, 0, {0, 0}});
        // These are player indexes, not ids or offsets. The two lists differ in length and content
        // so that a mix-up of current and saved shows.
        c.poolCurrent = {1, 3};
        c.poolSaved = {2, 4, 6};
        return c;
    }
    // The block alone, without the chunk header that WriteChunk or RosterWriter_BuildChunk puts in
    // front of it.
    std::vector<uint8_t> Block() const { return RosterWriter_BuildBlock(Build()); }
};

// Offsets of the arrays inside a stored block.
uint32_t PlayersAt(const std::vector<uint8_t>& b) { return Target(b, offsetof(RosterBlock, players)); }
uint32_t TeamsAt(const std::vector<uint8_t>& b) { return Target(b, offsetof(RosterBlock, teams)); }
uint32_t ArenasAt(const std::vector<uint8_t>& b) { return Target(b, offsetof(RosterBlock, arenas)); }
// The strides 228 and 448 here and in TeamAt are the stored record sizes; the first layout test
// holds sizeof of the records to the same numbers.
uint32_t PlayerAt(const std::vector<uint8_t>& b, int i) { return PlayersAt(b) + uint32_t(i) * 228; }
uint32_t TeamAt(const std::vector<uint8_t>& b, int i) { return TeamsAt(b) + uint32_t(i) * 448; }

class Roster : public ::testing::Test {
protected:
    // The steps build on each other: the disc folder is set before the file layer starts, and the
    // heap exists before the resource and roster modules are initialised. The free byte count is
    // taken last, so it is the level that TearDown must find again.
    void SetUp() override
    {
        std::string tmpl = (fs::temp_directory_path() / "roster_test.XXXXXX").string();
        // mkdtemp replaces the six X characters in place and creates the folder, so tmpl holds the
        // real path afterwards and has to be writable.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        base = tmpl;
        // The host options are global to the process; the old folder is kept so TearDown can put
        // it back for tests outside this class.
        savedDisc = Host_GetOptions().discDir;
        UseDisc(base);

        ZkLib_InitFrameCallbacks();
        ZkFile_Init();
        ZkHostDir_RegisterDevices();
        ZkHeap_Create(ZkLib_GetMainHeap(), s_heap, sizeof s_heap);
        ZkRes_Init();
        Roster_Init();
        heapFree = ZkHeap_GetFreeBytes(ZkLib_GetMainHeap());
    }
    // Undoes SetUp from the top layer down. The heap is measured after both the roster and the
    // resource modules have shut down, because until then they may still hold memory from it.
    void TearDown() override
    {
        Roster_Shutdown();
        ZkRes_Shutdown();
        // The chunk buffer went back to the heap.
        EXPECT_EQ(ZkHeap_GetFreeBytes(ZkLib_GetMainHeap()), heapFree);
        ZkHostDir_UnregisterDevices();
        ZkFile_Shutdown();
        ZkLib_InitFrameCallbacks();
        // A test may stop halfway with this global set, so it is cleared here as well as in the
        // test.
        g_AllTeamsSelectable = 0;
        UseDisc(savedDisc);
        fs::remove_all(base);
    }

    // Parsing no arguments drops the folders resolved so far.
    static void UseDisc(const std::string& dir)
    {
        // The folder is set on both sides of the parse, so that it is in place while the options
        // are parsed and also afterwards, whatever the parse does to it.
        Host_GetOptions().discDir = dir;
        char name[] = "test";
        // argv needs writable strings and a null entry after the last one, hence the local array
        // instead of a literal.
        char* argv[] = {name, nullptr};
        Host_ParseArgs(1, argv);
        Host_GetOptions().discDir = dir;
    }

    // The ASSERT macros return from the function they stand in, which is why this helper returns
    // void. A failure here marks the test as failed without ending the test body itself.
    void WriteChunk(const std::vector<uint8_t>& block, const std::string& file = "roster.iff")
    {
        ASSERT_FALSE(block.empty());
        ASSERT_TRUE(RosterWriter_WriteBytes(base + "/" + file, RosterWriter_BuildChunk(block)));
    }

    // Reports success by g_RosterData and not by the request alone: a package can be accepted for
    // loading and its roster chunk still be refused. The wait is needed because the result is not
    // settled when the request returns.
    bool Load(const std::string& file = "roster.iff")
    {
        if (!ZkRes_LoadPackage("ROSTER", file.c_str(), Roster_GetLoadState(), nullptr, nullptr))
            return false;
        ZkRes_WaitForLoads();
        return g_RosterData != nullptr;
    }
    // Overwrites roster.iff in the temporary folder. A test that loads twice unloads first, since
    // each load uses the same package name.
    bool LoadBlock(const std::vector<uint8_t>& block)
    {
        WriteChunk(block);
        return Load();
    }
    void Unload() { ZkRes_UnloadPackage("ROSTER"); }

    std::string base, savedDisc;
    uint32_t heapFree = 0;
};

// ---------------------------------------------------------------------------
// Layout

TEST(RosterRecords, SizesAndHeaderLayout)
{
    EXPECT_EQ(sizeof(PlayerRecord), 228u);
    EXPECT_EQ(sizeof(TeamRecord), 448u);
    EXPECT_EQ(sizeof(ArenaRecord), 40u);
    EXPECT_EQ(sizeof(PlayerTextRecord), 12u);
    EXPECT_EQ(sizeof(SeasonDateRecord), 8u);
    EXPECT_EQ(sizeof(PlayerStatLine), 34u);
    EXPECT_EQ(sizeof(TeamStatLine), 36u);
    // The size follows from the pool: 80 bytes precede the current list, and two lists of 2500
    // four-byte entries follow, so 80 + 10000 = 10080 and 10080 + 10000 = 20080.
    EXPECT_EQ(sizeof(RosterBlock), 20080u);
    EXPECT_EQ(offsetof(RosterBlock, pool) + offsetof(PlayerPool, current), 80u);
    EXPECT_EQ(offsetof(RosterBlock, pool) + offsetof(PlayerPool, saved), 10080u);
}

// The writer puts each field at the byte offset the stored format gives.
TEST(RosterRecords, StoredFieldsSitAtTheirOffsets)
{
    // Expected positions are written as plain numbers instead of offsetof, so a member moved in
    // the headers fails here even when the writer and loader still agree with each other. The
    // marker values differ per field, which makes a swap visible.
    RosterWriterContent c = Fixture{}.Build();
    c.players[3].record.height = 0x1234;
    c.players[3].record.injuryType = 7;
    c.players[3].record.ratings[kRatingShotClose] = 11;
    c.players[3].record.ratings[kRatingDefenseAwareness] = 22;
    c.players[3].record.appearance[kAppearanceSkinColour] = 3;
    c.players[3].record.thirdStats.counters[16] = 0xBEEF;
    c.teams[1].record.conference = 9;
    c.teams[1].record.offenseWeight = 0x5A5A;
    c.teams[1].record.seasonStats.counters[TeamStatLine::kFouls] = 0x4321;
    c.arenas[2].record.available = 0x77;
    c.arenas[2].record.lightLevel = 1.5f;
    std::vector<uint8_t> b = RosterWriter_BuildBlock(c);
    ASSERT_FALSE(b.empty());

    EXPECT_EQ(Rd32(b, 0), uint32_t(c.players.size()));
    EXPECT_EQ(Rd32(b, 16), uint32_t(c.teams.size()));
    // The fixture's 3 arenas, followed by its 4 text records.
    EXPECT_EQ(Rd32(b, 56), 3u);
    EXPECT_EQ(Rd32(b, 64), 4u);
    EXPECT_EQ(Rd32(b, 72), 2u);
    EXPECT_EQ(Rd32(b, 80 + 4), 3u);          // current list, second entry: index 3
    EXPECT_EQ(Rd32(b, 10080 + 8), 6u);       // saved list, third entry

    uint32_t p = PlayerAt(b, 3);
    EXPECT_EQ(Rd16(b, p + 16), 3u);
    EXPECT_EQ(Rd16(b, p + 48), 0x1234u);
    EXPECT_EQ(b[p + 53], 7u);
    EXPECT_EQ(b[p + 55], 11u);
    EXPECT_EQ(b[p + 80], 22u);
    EXPECT_EQ(b[p + 90], 3u);
    // Counter 16 of two bytes each lies 32 bytes into the line at 194. That is byte 226, the last
    // two bytes of the 228-byte player record.
    EXPECT_EQ(Rd16(b, p + 194 + 32), 0xBEEFu);
    EXPECT_EQ(Rd16(b, p + 126 + 32), 3u);    // career points = id
    // The last name of player 3 is a wide text "Last3".
    uint32_t name = Target(b, p + 20);
    EXPECT_EQ(Rd16(b, name), u'L');
    // Wide characters take two bytes, so the fifth one, at index 4, is at byte 8.
    EXPECT_EQ(Rd16(b, name + 8), u'3');

    uint32_t t = TeamAt(b, 1);
    EXPECT_EQ(Rd32(b, t), 1u);
    EXPECT_EQ(b[t + 192], 9u);
    EXPECT_EQ(Rd16(b, t + 438), 0x5A5Au);
    // The fouls counter sits 34 bytes into the line, in the last two of the 36 bytes of a
    // TeamStatLine.
    EXPECT_EQ(Rd16(b, t + 388 + 34), 0x4321u);
    EXPECT_EQ(Rd16(b, t + 20), 12u);
    // Team 1 uses arena 1 % 3 = 1, one 40-byte record past the start of the array.
    EXPECT_EQ(Target(b, t + 16), ArenasAt(b) + 40);       // arena 1
    EXPECT_EQ(Target(b, t + 44), PlayerAt(b, 12));        // first roster player
    // The saved roster starts at 116, directly after the 18 four-byte places that start at 44. Its
    // place 11 on team 1 is player 12 + 11 = 23.
    EXPECT_EQ(Target(b, t + 116 + 4 * 11), PlayerAt(b, 23));
    // With 12 players on the team, place 12 is the first free one, and a free place is stored as
    // 0.
    EXPECT_EQ(Rd32(b, t + 44 + 4 * 12), 0u);              // unused roster places

    // Arena 2 starts 2 * 40 = 80 bytes into the array and carries id 200 + 2.
    uint32_t a = ArenasAt(b) + 80;
    EXPECT_EQ(Rd16(b, a + 28), 202u);
    EXPECT_EQ(b[a + 34], 0x77u);
    float level;
    std::memcpy(&level, &b[a + 36], 4);
    EXPECT_EQ(level, 1.5f);
}

// ---------------------------------------------------------------------------
// Loading and relocation

TEST_F(Roster, LoadTurnsOffsetsIntoPointers)
{
    // Checks one pointer of each kind: wide text, byte text, arena, player and pool entry. Team 2
    // is used because its players start at 2 * 12 = 24, so a wrong base does not go unnoticed as
    // it could with team 0.
    ASSERT_TRUE(LoadBlock(Fixture{}.Block()));
    RosterBlock* r = g_RosterData;
    ASSERT_EQ(r->playerCount, 74u);
    ASSERT_EQ(r->teamCount, 6u);
    EXPECT_EQ(Str(r->players[5].firstName), u"First5");
    EXPECT_EQ(Str(r->players[5].lastName), u"Last5");
    EXPECT_EQ(Str(r->teams[2].name), u"Team 2");
    EXPECT_EQ(Str(r->teams[2].selectName), u"Select 2");
    EXPECT_STREQ(r->teams[2].playbookFile.Get(), "pb02.iff");
    EXPECT_STREQ(r->teams[2].coachLastName.Get(), "Number2");
    EXPECT_EQ(r->teams[2].arena.Get(), &r->arenas[2]);
    EXPECT_EQ(r->teams[2].roster[0].Get(), &r->players[24]);
    EXPECT_EQ(r->teams[2].savedRoster[11].Get(), &r->players[35]);
    EXPECT_EQ(r->teams[2].roster[12].Get(), nullptr);
    EXPECT_EQ(Str(r->arenas[1].name), u"Arena 1");
    EXPECT_STREQ(r->arenas[1].stadiumPackage.Get(), "s201");
    EXPECT_EQ(Str(r->texts[3].text1), u"Town 3");
    EXPECT_EQ(r->dates[1].day, 28);
    EXPECT_EQ(r->templates[1].height, 79);
    // Pool entries are stored as player indexes, unlike the other references, which are offsets
    // counted from their own field. After the load both kinds are pointers.
    EXPECT_EQ(r->pool.count, 2u);
    EXPECT_EQ(r->pool.current[1].Get(), &r->players[3]);
    EXPECT_EQ(r->pool.saved[2].Get(), &r->players[6]);
    // Unused pool entries hold index 0.
    EXPECT_EQ(r->pool.current[2].Get(), &r->players[0]);
    // Stored 0 stays a null pointer.
    EXPECT_EQ(r->players[5].pointer28.Get(), nullptr);
    // The created slots' names are the module's own buffers.
    EXPECT_EQ(r->players[72].firstName.Get(), g_RosterCreatedFirstNames[0]);
    EXPECT_EQ(r->players[73].lastName.Get(), g_RosterCreatedLastNames[1]);
    EXPECT_EQ(r->players[72].firstName.Get()[0], 0);
}

TEST_F(Roster, LoadSavesTheLineups)
{
    RosterWriterContent c = Fixture{}.Build();
    // 999 is planted in the saved copy alone. The current value there is 17, so the two can be
    // equal afterwards only if the load copied the current lineups over the saved ones.
    c.teams[1].record.savedLineups[3][2] = 999;
    std::vector<uint8_t> b = RosterWriter_BuildBlock(c);
    ASSERT_TRUE(LoadBlock(b));
    EXPECT_EQ(g_RosterData->teams[1].savedLineups[3][2], g_RosterData->teams[1].lineups[3][2]);
}

TEST_F(Roster, OffsetOnePointsAtTheFieldItself)
{
    std::vector<uint8_t> b = Fixture{}.Block();
    // A stored offset is the distance from the field plus one, which frees 0 to mean null. Hence 1
    // is distance zero, the field's own address, and must not be taken for null.
    Wr32(b, PlayerAt(b, 2) + offsetof(PlayerRecord, pointer28), 1);
    ASSERT_TRUE(LoadBlock(b));
    PlayerRecord* p = &g_RosterData->players[2];
    EXPECT_EQ(p->pointer28.Get(), static_cast<void*>(&p->pointer28));
}

// Load then unload gives back every stored byte, the created players' name
// pointers (null in the file) included.
TEST_F(Roster, UnloadGivesBackTheStoredBlock)
{
    std::vector<uint8_t> b = Fixture{}.Block();
    // Adds the self-pointing offset to the round trip, since turning it back must give 1 and not
    // 0.
    Wr32(b, PlayerAt(b, 2) + offsetof(PlayerRecord, pointer28), 1);
    ASSERT_TRUE(LoadBlock(b));
    // The address is taken before the unload because g_RosterData is null afterwards, while the
    // bytes to compare are still read at that place.
    auto* loaded = reinterpret_cast<const uint8_t*>(g_RosterData);
    Unload();
    EXPECT_EQ(g_RosterData, nullptr);
    EXPECT_EQ(std::memcmp(loaded, b.data(), b.size()), 0);

    // And the next load of the same package relocates it again.
    ASSERT_TRUE(Load());
    EXPECT_EQ(Str(g_RosterData->teams[5].name2), u"Nick 5");
}

TEST_F(Roster, CreatedNamesAreDroppedOnUnload)
{
    std::vector<uint8_t> b = Fixture{}.Block();
    ASSERT_TRUE(LoadBlock(b));
    auto* loaded = reinterpret_cast<const uint8_t*>(g_RosterData);
    // Writes into the module's buffer, not into the block; player 72 shows the text because its
    // name pointer leads there.
    ZkWString_Copy(g_RosterCreatedFirstNames[0], u"Made");
    EXPECT_EQ(Str(g_RosterData->players[72].firstName), u"Made");
    Unload();
    // The offsets in b stay valid for finding the field, because the unloaded bytes have the
    // stored layout again. The 0 shows that no address of the module's buffer is left in the
    // block.
    EXPECT_EQ(Rd32(std::vector<uint8_t>(loaded, loaded + b.size()),
                   PlayerAt(b, 72) + offsetof(PlayerRecord, firstName)),
              0u);
}

// Custom teams stay relocatable while no block is loaded and come back with
// the next load.
TEST_F(Roster, CustomTeamsFollowTheBlock)
{
    ASSERT_TRUE(LoadBlock(Fixture{}.Block()));
    // Custom teams live in a global array outside the block. Their pointers change form with the
    // load and unload, so they may be followed only while a roster is loaded.
    TeamRecord& slot = g_RosterCustomTeams[9];
    slot.id = 809;
    slot.selectName = g_RosterCustomTeamNames[9];
    ZkWString_Copy(g_RosterCustomTeamNames[9], u"Mine");
    // Each custom team owns 18 consecutive custom players, so slot 9 starts at 9 * 18 = 162.
    slot.roster[0] = &g_RosterCustomPlayers[9 * 18];
    slot.rosterCount = 1;
    EXPECT_EQ(Roster_GetTeamCount(), 7);

    Unload();
    // While nothing is loaded the pointer is held in its relocatable form, so Get() must not give
    // the real address. The team count drops to 0 too, even though the slot is still filled.
    EXPECT_NE(slot.selectName.Get(), g_RosterCustomTeamNames[9]);
    EXPECT_EQ(Roster_GetTeamCount(), 0);

    ASSERT_TRUE(Load());
    EXPECT_EQ(slot.selectName.Get(), g_RosterCustomTeamNames[9]);
    EXPECT_EQ(slot.roster[0].Get(), &g_RosterCustomPlayers[9 * 18]);
    EXPECT_EQ(Roster_GetTeam(6), &slot);
}

// ---------------------------------------------------------------------------
// The chunk buffer is sized by the first roster chunk; a larger later chunk
// gets a larger buffer instead of a read past its end.

TEST_F(Roster, ALargerLaterChunkGetsALargerBuffer)
{
    ASSERT_TRUE(LoadBlock(Fixture{2, 12, 2, ""}.Block()));
    Unload();
    // Has 40 * 18 = 720 team players, so the last one has id 719. Checking the last player and the
    // last arena shows that the far end of the larger chunk arrived too.
    Fixture big{40, 18, 30, "-big"};
    ASSERT_TRUE(LoadBlock(big.Block()));
    ASSERT_EQ(g_RosterData->teamCount, 40u);
    EXPECT_EQ(Str(g_RosterData->players[40 * 18 - 1].lastName), u"Last719-big");
    EXPECT_EQ(Str(g_RosterData->arenas[29].name), u"Arena 29-big");
    Unload();
    // A smaller one reuses the larger buffer.
    ASSERT_TRUE(LoadBlock(Fixture{3, 12, 2, "-small"}.Block()));
    EXPECT_EQ(Str(g_RosterData->teams[2].name), u"Team 2-small");
}

TEST_F(Roster, AChunkTooLargeForTheHeapIsRefused)
{
    // Rebuilds the heap with 400 KB over the same array. The modules are started again on it, and
    // heapFree is taken anew so that TearDown compares against this smaller heap.
    ZkRes_Shutdown();
    ZkHeap_Create(ZkLib_GetMainHeap(), s_heap, 400u << 10);
    ZkRes_Init();
    Roster_Init();
    heapFree = ZkHeap_GetFreeBytes(ZkLib_GetMainHeap());
    ASSERT_TRUE(LoadBlock(Fixture{2, 12, 2, ""}.Block()));
    Unload();
    // About 700 KB: no room, the chunk is skipped and nothing is loaded.
    EXPECT_FALSE(LoadBlock(Fixture{150, 18, 4, ""}.Block()));
    EXPECT_EQ(g_RosterData, nullptr);
    // The package is unloaded even though its chunk was refused, so the next load under the same
    // name starts afresh.
    Unload();
    ASSERT_TRUE(LoadBlock(Fixture{3, 12, 2, "-again"}.Block()));
    EXPECT_EQ(Str(g_RosterData->teams[1].name), u"Team 1-again");
}

// ---------------------------------------------------------------------------
// Damaged blocks, whether loaded from a package or installed from a download.

struct Damage {
    // Shown by SCOPED_TRACE when a case fails, as the loops over the table would otherwise not
    // tell which entry it was.
    const char* what;
    // Patches a finished block in place. A plain function pointer is enough because the lambdas
    // below capture nothing.
    void (*apply)(std::vector<uint8_t>& b);
};

// Each entry breaks one rule of a default Fixture block, and many do so by the smallest step: 74
// is the first index past its 74 players, 4 the first past its 4 texts, 19 one more than the 18
// roster places, and 2501 one more than a pool list holds. Changing the fixture's defaults means
// revisiting these numbers.
const Damage kDamages[] = {
    {"player count past the block",
     [](std::vector<uint8_t>& b) { Wr32(b, offsetof(RosterBlock, playerCount), 0x01000000); }},
    {"team count past the block",
     [](std::vector<uint8_t>& b) { Wr32(b, offsetof(RosterBlock, teamCount), 5000); }},
    {"player array out of the block",
     [](std::vector<uint8_t>& b) { Wr32(b, offsetof(RosterBlock, players), 0x7FFFFFF0); }},
    {"player array inside the header",
     [](std::vector<uint8_t>& b) { Wr32(b, offsetof(RosterBlock, players), 100); }},
    {"team array over the player array",
     [](std::vector<uint8_t>& b) {
         // The target is inside the block and aligned, so bounds checks alone would pass it; what
         // is wrong is that two arrays share the same bytes.
         RosterWriter_PutOffset(b, offsetof(RosterBlock, teams), PlayersAt(b));
     }},
    {"misaligned arena array",
     [](std::vector<uint8_t>& b) {
         // Two bytes off leaves the array within the block but no longer on a four-byte boundary.
         RosterWriter_PutOffset(b, offsetof(RosterBlock, arenas), ArenasAt(b) + 2);
     }},
    {"roster pointer between two players",
     [](std::vector<uint8_t>& b) {
         // Eight bytes in is the third roster place. The target is within the player array, but 20
         // bytes into a record, so it names no player.
         RosterWriter_PutOffset(b, TeamAt(b, 1) + offsetof(TeamRecord, roster) + 8,
                                PlayerAt(b, 3) + 20);
     }},
    {"roster pointer at a team",
     [](std::vector<uint8_t>& b) {
         // The target is the start of a real record, but of the wrong array.
         RosterWriter_PutOffset(b, TeamAt(b, 1) + offsetof(TeamRecord, savedRoster), TeamAt(b, 0));
     }},
    {"arena pointer past the arenas",
     [](std::vector<uint8_t>& b) {
         // With arenas 0 to 2 in the fixture, three records on is the address just past the last
         // one.
         RosterWriter_PutOffset(b, TeamAt(b, 0) + offsetof(TeamRecord, arena), ArenasAt(b) + 3 * 40);
     }},
    {"roster count of 19",
     [](std::vector<uint8_t>& b) { b[TeamAt(b, 2) + offsetof(TeamRecord, rosterCount)] = 19; }},
    {"name pointing before the block",
     [](std::vector<uint8_t>& b) {
         // Added in 32 bits, this value steps 65536 bytes back instead of forward.
         Wr32(b, PlayerAt(b, 4) + offsetof(PlayerRecord, lastName), 0xFFFF0000u);
     }},
    {"name inside a relocated record",
     [](std::vector<uint8_t>& b) {
         // The target is in the block and even, so it fails only because a text may not share
         // bytes with a record.
         RosterWriter_PutOffset(b, PlayerAt(b, 4) + offsetof(PlayerRecord, firstName),
                                TeamAt(b, 0) + offsetof(TeamRecord, lineups));
     }},
    {"name without a terminator",
     [](std::vector<uint8_t>& b) {
         // Fills the last four bytes of the block and points a byte text at them, so a search for
         // its end would run out of the block.
         uint32_t at = uint32_t(b.size()) - 4;
         b[at] = b[at + 1] = b[at + 2] = b[at + 3] = 'x';
         RosterWriter_PutOffset(b, TeamAt(b, 3) + offsetof(TeamRecord, shortName), at);
     }},
    {"odd wide text",
     [](std::vector<uint8_t>& b) {
         // Wide characters are two bytes and must start at an even address; one byte further is
         // still inside the text.
         uint32_t name = Target(b, PlayerAt(b, 1) + offsetof(PlayerRecord, lastName));
         RosterWriter_PutOffset(b, PlayerAt(b, 1) + offsetof(PlayerRecord, lastName), name + 1);
     }},
    {"pool count above 2500",
     [](std::vector<uint8_t>& b) { Wr32(b, offsetof(RosterBlock, pool), 2501); }},
    {"pool index past the players",
     [](std::vector<uint8_t>& b) { Wr32(b, 80 + 4, 74); }},
    {"unused pool entry past the players",
     [](std::vector<uint8_t>& b) { Wr32(b, 10080 + 4 * 2000, 9999); }},
    {"text index past the text records",
     [](std::vector<uint8_t>& b) { b[PlayerAt(b, 0) + offsetof(PlayerRecord, textIndex)] = 4; }},
    {"opaque pointer out of the block",
     [](std::vector<uint8_t>& b) {
         // The meaning of this pointer does not matter to the check: its target lies over 15
         // million bytes ahead, far outside the block.
         Wr32(b, TeamAt(b, 0) + offsetof(TeamRecord, pointer208), 0x00F00000u);
     }},
};

TEST_F(Roster, ADamagedPackageIsNotLoaded)
{
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.what);
        // A fresh block for each case keeps the damages from adding up, so a refusal can be put
        // down to the one that was applied.
        std::vector<uint8_t> b = Fixture{}.Block();
        d.apply(b);
        EXPECT_FALSE(LoadBlock(b));
        EXPECT_EQ(g_RosterData, nullptr);
        // Called after the refused load too, because the next round uses the same package name.
        Unload();
    }
    // The module is still fine for a sound package.
    EXPECT_TRUE(LoadBlock(Fixture{}.Block()));
}

TEST_F(Roster, ValidateBlockAcceptsTheWritersBlocks)
{
    std::vector<uint8_t> b = Fixture{}.Block();
    EXPECT_EQ(Roster_ValidateBlock(b.data(), uint32_t(b.size())), 1);
    // Four bytes less always cut into the last text (the block is padded to 4).
    EXPECT_EQ(Roster_ValidateBlock(b.data(), uint32_t(b.size()) - 4), 0);
    // One byte less than the fixed header of 20080, so even the counts and pool lists would not be
    // complete.
    EXPECT_EQ(Roster_ValidateBlock(b.data(), 20079), 0);
    EXPECT_EQ(Roster_ValidateBlock(nullptr, 100000), 0);
}

// Starts each test with the six-team roster loaded and keeps a copy of its bytes. Installing
// replaces the content of the loaded block, so a roster has to be there first.
class RosterInstall : public Roster {
protected:
    void SetUp() override
    {
        Roster::SetUp();
        loadedBlock = Fixture{6, 12, 3, ""}.Block();
        ASSERT_TRUE(LoadBlock(loadedBlock));
        Snapshot(before);
    }
    // Copies the block in its loaded form, with pointers instead of offsets. Equal snapshots
    // therefore mean that a refused record changed neither the data nor the relocation.
    void Snapshot(std::vector<uint8_t>& out)
    {
        auto* p = reinterpret_cast<const uint8_t*>(g_RosterData);
        out.assign(p, p + loadedBlock.size());
    }
    std::vector<uint8_t> loadedBlock, before;
};

TEST_F(RosterInstall, InstallsAGoodRecord)
{
    // Installing takes a whole chunk, header included. Five teams are fewer than the six loaded,
    // so the new block fits the buffer that the load sized.
    std::vector<uint8_t> record = RosterWriter_BuildChunk(Fixture{5, 12, 2, "-new"}.Block());
    ASSERT_EQ(Roster_InstallBlock(record.data(), uint32_t(record.size())), 1);
    EXPECT_EQ(g_RosterData->teamCount, 5u);
    EXPECT_EQ(Str(g_RosterData->teams[4].name), u"Team 4-new");
    EXPECT_EQ(g_RosterData->teams[4].roster[0].Get(), &g_RosterData->players[48]);
    // Five teams of 12 take players 0 to 59, so the first created slot is now 60 and its name must
    // lead to the module's buffer again.
    EXPECT_EQ(g_RosterData->players[60].firstName.Get(), g_RosterCreatedFirstNames[0]);
    EXPECT_EQ(g_RosterData->pool.saved[1].Get(), &g_RosterData->players[4]);
    // The installed block unloads like a loaded one.
    Unload();
    EXPECT_EQ(g_RosterData, nullptr);
}

// The record's stated size is untrusted: a size beyond the record is cut to
// the bytes the record holds.
TEST_F(RosterInstall, StatedSizeIsBoundedByTheRecord)
{
    std::vector<uint8_t> record = RosterWriter_BuildChunk(Fixture{5, 12, 2, "-new"}.Block());
    // The word at byte 4 of the record is its stated size, here close to the 32-bit limit so that
    // sums with it could wrap round.
    Wr32(record, 4, 0xFFFFFFF0u);
    ASSERT_EQ(Roster_InstallBlock(record.data(), uint32_t(record.size())), 1);
    EXPECT_EQ(Str(g_RosterData->teams[0].name), u"Team 0-new");
}

TEST_F(RosterInstall, BadRecordsLeaveTheRosterAsItWas)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> record;
        uint32_t size;
    };
    std::vector<Case> cases;
    std::vector<uint8_t> good = RosterWriter_BuildChunk(Fixture{5, 12, 2, "-new"}.Block());

    std::vector<uint8_t> r = good;
    // The word at byte 36 tells where the block starts, counted from the word itself; 0 means
    // there is none. The next cases move it past the end, back into the header and round the
    // 32-bit range.
    Wr32(r, 36, 0);
    cases.push_back({"no block", r, uint32_t(r.size())});
    r = good;
    Wr32(r, 36, uint32_t(good.size()) + 100);
    cases.push_back({"block past the record", r, uint32_t(r.size())});
    r = good;
    Wr32(r, 36, uint32_t(-20));
    cases.push_back({"block starting inside the header", r, uint32_t(r.size())});
    r = good;
    Wr32(r, 36, 0x80000000u);
    cases.push_back({"offset wrapping round", r, uint32_t(r.size())});
    // The vector still holds all the bytes; only the size handed over is 64 less, and it is this
    // size that must be obeyed.
    cases.push_back({"record cut short", good, uint32_t(good.size()) - 64});
    cases.push_back({"record shorter than a header", good, 20});
    // A block larger than the loaded buffer would overrun it: cut to the
    // buffer, it no longer checks out.
    std::vector<uint8_t> huge = RosterWriter_BuildChunk(Fixture{12, 12, 3, ""}.Block());
    cases.push_back({"block larger than the loaded buffer", huge, uint32_t(huge.size())});
    // The damage table is written for the six-team fixture.
    for (const Damage& d : kDamages) {
        std::vector<uint8_t> block = Fixture{}.Block();
        d.apply(block);
        std::vector<uint8_t> record = RosterWriter_BuildChunk(block);
        cases.push_back({d.what, record, uint32_t(record.size())});
    }

    // All cases run against the same loaded roster without a reload, so each refusal has to leave
    // it intact for the next. The name check also follows a pointer, on top of comparing the
    // bytes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Roster_InstallBlock(c.record.data(), c.size), 0);
        std::vector<uint8_t> after;
        Snapshot(after);
        EXPECT_EQ(after, before);
        EXPECT_EQ(Str(g_RosterData->teams[0].name), u"Team 0");
    }
    EXPECT_EQ(Roster_InstallBlock(nullptr, 1000), 0);
}

TEST_F(Roster, InstallNeedsALoadedRoster)
{
    // The record itself is good; it is refused because no roster is loaded for it to replace.
    std::vector<uint8_t> record = RosterWriter_BuildChunk(Fixture{}.Block());
    EXPECT_EQ(Roster_InstallBlock(record.data(), uint32_t(record.size())), 0);
    EXPECT_EQ(g_RosterData, nullptr);
}

// ---------------------------------------------------------------------------
// Lookups

TEST_F(Roster, FindsTeamsPlayersAndArenasById)
{
    ASSERT_TRUE(LoadBlock(Fixture{}.Block()));
    RosterBlock* r = g_RosterData;
    EXPECT_EQ(Roster_FindPlayerById(30), &r->players[30]);
    // The created slot has index 73 but id 5501, so the search has to go by the id and cannot use
    // it as an index.
    EXPECT_EQ(Roster_FindPlayerById(5501), &r->players[73]);
    EXPECT_EQ(Roster_FindPlayerById(4000), nullptr);
    EXPECT_EQ(Roster_FindTeamById(4), &r->teams[4]);
    EXPECT_EQ(Roster_FindTeamById(40), nullptr);
    EXPECT_EQ(Roster_FindArenaById(201), &r->arenas[1]);
    // An unknown arena id gives the first arena, not null as for players and teams. Callers that
    // need a certain arena have to compare its id afterwards.
    EXPECT_EQ(Roster_FindArenaById(999), &r->arenas[0]);
    // Player 30 is on team 30 / 12 = 2. The created player below is on no roster and so has no
    // team.
    EXPECT_EQ(Roster_FindPlayerTeam(&r->players[30]), &r->teams[2]);
    EXPECT_EQ(Roster_FindPlayerTeam(&r->players[72]), nullptr);
    EXPECT_EQ(Roster_FindPlayerTeam(nullptr), nullptr);
    EXPECT_EQ(Roster_GetTeam(-1), nullptr);
    EXPECT_EQ(Roster_GetTeam(6), nullptr);
    EXPECT_EQ(Roster_GetTeamIndex(&r->teams[3]), 3);
    // A copy of a block team (as a game keeps) goes by its id.
    TeamRecord copy = r->teams[5];
    EXPECT_EQ(Roster_GetTeamIndex(&copy), 5);
}

TEST_F(Roster, LookupsWithoutARosterAnswerNothing)
{
    EXPECT_EQ(Roster_GetTeamCount(), 0);
    EXPECT_EQ(Roster_GetTeam(0), nullptr);
    EXPECT_EQ(Roster_FindPlayerById(0), nullptr);
    EXPECT_EQ(Roster_FindTeamById(0), nullptr);
    EXPECT_EQ(Roster_FindArenaById(0), nullptr);
    EXPECT_EQ(Roster_NextTeamInConference(nullptr, 0), nullptr);
    EXPECT_EQ(Roster_GetNextSelectableTeam(nullptr), nullptr);
    // Without teams the playbook list still has its general entry, so its count is 1 and not 0.
    Playbook_BuildList();
    ASSERT_EQ(Playbook_GetListCount(), 1);
    EXPECT_STREQ(Playbook_GetEntryFile(Playbook_GetEntry(0)), "pbGen.iff");
}

TEST_F(Roster, CustomSlotsComeAfterTheBlockTeamsInSlotOrder)
{
    ASSERT_TRUE(LoadBlock(Fixture{}.Block()));
    // A slot counts as used here once it has an id and a select name.
    auto use = [](int slot, int id) {
        g_RosterCustomTeams[slot].id = id;
        g_RosterCustomTeams[slot].selectName = g_RosterCustomTeamNames[slot];
    };
    use(9, 809);
    EXPECT_EQ(Roster_GetTeamCount(), 7);
    EXPECT_EQ(Roster_GetTeam(6), &g_RosterCustomTeams[9]);
    EXPECT_EQ(Roster_GetTeamIndex(&g_RosterCustomTeams[9]), 6);
    // Filling a lower slot moves the later ones up: slot 9 goes from index 6 to 7. The index of a
    // custom team is therefore not a lasting handle; its id is.
    use(2, 802);
    EXPECT_EQ(Roster_GetTeam(6), &g_RosterCustomTeams[2]);
    EXPECT_EQ(Roster_GetTeam(7), &g_RosterCustomTeams[9]);
    EXPECT_EQ(Roster_GetTeamIndex(&g_RosterCustomTeams[9]), 7);
    EXPECT_EQ(Roster_FindTeamById(809), &g_RosterCustomTeams[9]);
    // A record that is none of the slots gives the block team count.
    TeamRecord other{};
    other.id = 850;
    EXPECT_EQ(Roster_GetTeamIndex(&other), 6);
    // Playbook indexes keep 340 places for block teams however many are loaded, so the two custom
    // teams come at 340 and 341 and places 6 to 339 give null here.
    EXPECT_EQ(Roster_GetPlaybookTeamCount(), 342);
    EXPECT_EQ(Roster_GetPlaybookTeam(340), &g_RosterCustomTeams[2]);
    EXPECT_EQ(Roster_GetPlaybookTeam(10), nullptr);   // the fixture has 6 block teams
}

// ---------------------------------------------------------------------------
// Team stepping

// 340 teams without players: the listed teams of the order table carry their
// conference, teams 29..40 conference 3, all others conference 0; none is in
// conference 31.
std::vector<uint8_t> ConferenceBlock()
{
    // Only the membership in these lists reaches the block. Their order is written here for the
    // reader, while the walking order that the tests expect has to come from the module itself.
    const std::pair<int, std::vector<int>> listed[] = {
        {5, {61, 55, 56, 57, 58, 59, 60, 62}},
        {9, {98, 99, 100, 101, 102, 103, 96, 95, 97, 104}},
        {13, {141, 138, 139, 142, 143, 144, 140}},
        {15, {153, 154, 162, 155, 157, 158, 156, 159, 160, 161}},
        {18, {184, 185, 186, 187, 190, 191, 192, 193, 194, 188, 189}},
        {19, {195, 196, 197, 199, 198, 200, 201, 202, 203, 204}},
        {21, {221, 213, 214, 215, 216, 217, 218, 222, 219, 220, 223, 224}},
        {27, {279, 276, 277, 278, 280, 281, 282, 283, 284, 285, 286}},
        {28, {287, 288, 290, 294, 292, 289, 293, 291, 295, 296}},
    };
    RosterWriterContent c;
    for (int t = 0; t < kRosterTeamSlots; ++t) {
        RosterWriterTeam team;
        team.record.id = t;
        team.record.conference = t >= 29 && t <= 40 ? 3 : 0;
        c.teams.push_back(team);
    }
    // Runs after the loop above has given every team its default and overwrites that for the
    // listed ones. The listed indexes start at 55, so they do not touch teams 29 to 40.
    for (const auto& [conference, teams] : listed)
        for (int t : teams)
            c.teams[t].record.conference = uint8_t(conference);
    return RosterWriter_BuildBlock(c);
}

class RosterSteps : public Roster {
protected:
    void SetUp() override
    {
        Roster::SetUp();
        ASSERT_TRUE(LoadBlock(ConferenceBlock()));
    }
    TeamRecord* T(int i) { return &g_RosterData->teams[i]; }
    // Gives -1 for null, so that a missing team is not mistaken for the team at index 0.
    int Index(const TeamRecord* t) { return t ? Roster_GetTeamIndex(t) : -1; }
};

TEST_F(RosterSteps, SelectableStepsCoverTheFirst326Teams)
{
    // The cycle covers indexes 0 to 325. Teams 326 to 339 are loaded but not part of it, so a step
    // from 330 starts at 0 again.
    EXPECT_EQ(Index(Roster_GetNextSelectableTeam(T(325))), 0);
    EXPECT_EQ(Index(Roster_GetPrevSelectableTeam(T(0))), 325);
    EXPECT_EQ(Index(Roster_GetNextSelectableTeam(T(330))), 0);
    EXPECT_EQ(Index(Roster_GetNextSelectableTeam(T(10))), 11);

    // Both 0 and -1 make a team unavailable, so the step from 10 passes over 11 and 12. The global
    // switch below overrides the flags without changing them.
    g_RosterTeamAvailable[11] = 0;
    g_RosterTeamAvailable[12] = -1;
    EXPECT_EQ(Index(Roster_GetNextSelectableTeam(T(10))), 13);
    EXPECT_EQ(Index(Roster_GetPrevSelectableTeam(T(13))), 10);
    EXPECT_EQ(Roster_IsTeamSelectable(12), 0);
    g_AllTeamsSelectable = 1;
    EXPECT_EQ(Index(Roster_GetNextSelectableTeam(T(10))), 11);
    g_AllTeamsSelectable = 0;

    // From a custom team (past the covered indexes) a step back starts at the
    // last covered team, forward at the first.
    g_RosterCustomTeams[0].id = 800;
    g_RosterCustomTeams[0].selectName = g_RosterCustomTeamNames[0];
    // The block fills all 340 team places, so the first custom team follows at index 340.
    ASSERT_EQ(Index(&g_RosterCustomTeams[0]), 340);
    EXPECT_EQ(Index(Roster_GetPrevSelectableTeam(&g_RosterCustomTeams[0])), 325);
    EXPECT_EQ(Index(Roster_GetNextSelectableTeam(&g_RosterCustomTeams[0])), 0);
    // Empties the slot so that the rest of the test runs with the block teams alone.
    g_RosterCustomTeams[0] = {};

    // Only team 7 selectable: stepping from it comes back to it, and from any
    // other team ends on it.
    for (int i = 0; i < kRosterTeamFlagCount; ++i)
        g_RosterTeamAvailable[i] = i == 7 ? 1 : 0;
    EXPECT_EQ(Index(Roster_GetNextSelectableTeam(T(7))), 7);
    EXPECT_EQ(Index(Roster_GetPrevSelectableTeam(T(7))), 7);
    EXPECT_EQ(Index(Roster_GetNextSelectableTeam(T(200))), 7);
    // With nothing selectable the last candidate, the team itself, comes back.
    g_RosterTeamAvailable[7] = 0;
    EXPECT_EQ(Index(Roster_GetNextSelectableTeam(T(100))), 100);
}

TEST_F(RosterSteps, ConferencesWithAnOrderWalkTheirList)
{
    // Starting from no team gives the first of the list, which is 61 and not the lowest index. The
    // list is a ring: after its last team, 62, comes 61 again.
    EXPECT_EQ(Index(Roster_NextTeamInConference(nullptr, 5)), 61);
    EXPECT_EQ(Index(Roster_NextTeamInConference(T(61), 5)), 55);
    EXPECT_EQ(Index(Roster_NextTeamInConference(T(62), 5)), 61);
    EXPECT_EQ(Index(Roster_PrevTeamInConference(T(61), 5)), 62);
    EXPECT_EQ(Index(Roster_NextTeamInConference(T(96), 9)), 95);
    EXPECT_EQ(Index(Roster_PrevTeamInConference(T(95), 9)), 96);
    // A team outside the list starts at the list's first team.
    EXPECT_EQ(Index(Roster_NextTeamInConference(T(3), 21)), 221);

    // Works on team numbers instead of records; the last argument is 1 for forward and 0 for back.
    // A number outside the list goes to its first team, and a conference without a list gives the
    // number back unchanged.
    EXPECT_EQ(Roster_StepConferenceOrder(100, 9, 1), 101);
    EXPECT_EQ(Roster_StepConferenceOrder(104, 9, 1), 98);
    EXPECT_EQ(Roster_StepConferenceOrder(98, 9, 0), 104);
    EXPECT_EQ(Roster_StepConferenceOrder(7, 9, 1), 98);
    EXPECT_EQ(Roster_StepConferenceOrder(7, 3, 1), 7);
}

TEST_F(RosterSteps, OtherConferencesWalkTheSelectableTeamsInIndexOrder)
{
    EXPECT_EQ(Index(Roster_NextTeamInConference(nullptr, 3)), 29);
    EXPECT_EQ(Index(Roster_NextTeamInConference(T(29), 3)), 30);
    EXPECT_EQ(Index(Roster_NextTeamInConference(T(40), 3)), 29);
    EXPECT_EQ(Index(Roster_PrevTeamInConference(T(29), 3)), 40);
    // Conferences without a list skip unavailable teams, so the step from 29 lands on 31.
    g_RosterTeamAvailable[30] = 0;
    EXPECT_EQ(Index(Roster_NextTeamInConference(T(29), 3)), 31);
    // No order entry and no team: none after the team count's steps.
    EXPECT_EQ(Roster_NextTeamInConference(nullptr, 31), nullptr);
    EXPECT_EQ(Roster_PrevTeamInConference(T(3), 31), nullptr);
}

TEST_F(RosterSteps, ConferencesWithTeams)
{
    EXPECT_EQ(Roster_NextConferenceWithTeams(0), 3);
    EXPECT_EQ(Roster_NextConferenceWithTeams(3), 5);
    // The search wraps after the last conference and also takes in 0, which holds all the teams
    // not assigned elsewhere.
    EXPECT_EQ(Roster_NextConferenceWithTeams(28), 0);    // 29..31 have none
    EXPECT_EQ(Roster_PrevConferenceWithTeams(0), 28);
    EXPECT_EQ(Roster_PrevConferenceWithTeams(5), 3);
    EXPECT_EQ(Roster_GetConferenceCount(), 32);
}

TEST(RosterConferences, NamesByNumber)
{
    // Needs no roster, since the names are looked up by number alone. Numbers outside 0 to 31,
    // negative ones included, give the fallback name.
    EXPECT_STREQ(Roster_GetConferenceName(0), "America East");
    EXPECT_STREQ(Roster_GetConferenceName(3), "Atlantic 10");
    EXPECT_STREQ(Roster_GetConferenceName(18), "Mid-Eastern Athletic");
    EXPECT_STREQ(Roster_GetConferenceName(31), "Western Athletic");
    EXPECT_STREQ(Roster_GetConferenceName(32), "ICBL");
    EXPECT_STREQ(Roster_GetConferenceName(40), "ICBL");
    EXPECT_STREQ(Roster_GetConferenceName(-1), "ICBL");
}

// ---------------------------------------------------------------------------
// Player texts, salaries, dates and the playbook list

TEST(RosterPlayers, JerseyPortraitAndInjuryTexts)
{
    PlayerRecord p{};
    ZkWChar buffer[8];
    // 100 stands for the jersey "00", which as a plain number could not be told from 0.
    p.jersey = 100;
    EXPECT_EQ(Str(Player_GetJerseyText(&p)), u"#00");
    // Writes into the caller's buffer, so this text outlives later calls, unlike the one from
    // Player_GetJerseyText.
    EXPECT_EQ(Str(Player_FormatJerseyText(&p, buffer)), u"#00");
    EXPECT_EQ(Str(Player_GetJerseyNumber(&p, buffer)), u"00");
    p.jersey = 7;
    EXPECT_EQ(Str(Player_GetJerseyText(&p)), u"#7");
    EXPECT_EQ(Str(Player_FormatJerseyText(&p, buffer)), u"#7");
    EXPECT_EQ(Str(Player_GetJerseyNumber(&p, buffer)), u"7");
    const ZkWChar* shared = Player_GetJerseyText(&p);
    p.jersey = 42;
    Player_GetJerseyText(&p);
    EXPECT_EQ(Str(shared), u"#42");   // one static buffer

    p.id = 1234;
    // The portrait is stored one higher than its number, so 42 means 41 and 0 is free to mean
    // none; the player's id is then used instead.
    p.portrait = 42;
    EXPECT_EQ(Player_GetPortraitId(&p), 41);
    p.portrait = 0;
    EXPECT_EQ(Player_GetPortraitId(&p), 1234);

    p.injuryType = 0;
    EXPECT_EQ(Str(Player_GetInjuryName(&p)), u"no injuries");
    p.injuryType = 21;
    EXPECT_EQ(Str(Player_GetInjuryName(&p)), u"a pulled hamstring");
    p.injuryType = 36;
    EXPECT_EQ(Str(Player_GetInjuryName(&p)), u"shin splints");
    // One past the last named injury checked above gives an empty text, not null.
    p.injuryType = 37;
    EXPECT_EQ(Str(Player_GetInjuryName(&p)), u"");
}

TEST(RosterPlayers, SalaryTiers)
{
    // Amounts of 0 or less give tier 0 and amounts above 350 stay at tier 63. A tier covers a
    // range: 1 and 6 both give tier 1, and 7 starts tier 2.
    const std::pair<int, int> cases[] = {{0, 0}, {-5, 0}, {1, 1}, {6, 1}, {7, 2}, {47, 22},
                                         {350, 63}, {351, 63}, {100000, 63}};
    for (auto [amount, tier] : cases)
        EXPECT_EQ(Salary_GetTier(amount), tier) << amount;
    PlayerRecord p{};
    p.salaryTier = 22;
    // The way back is not exact: 47 falls in tier 22, but tier 22 pays 50.
    EXPECT_EQ(Player_GetSalary(&p), 50);
    p.salaryTier = 63;
    EXPECT_EQ(Player_GetSalary(&p), 350);
    p.salaryTier = 200;   // out of range: the top tier, not a read past the table
    EXPECT_EQ(Player_GetSalary(&p), 350);

    TeamRecord t{};
    PlayerRecord a{}, b{};
    a.salaryTier = 1;
    b.salaryTier = 2;
    t.roster[0] = &a;
    t.roster[1] = &b;
    t.rosterCount = 2;
    Team_UpdatePayroll(&t);
    EXPECT_EQ(t.payroll, 14u);
    // The two places still point at players, so a payroll of 0 shows that the count bounds the sum
    // and that the total is worked out anew on each call.
    t.rosterCount = 0;
    Team_UpdatePayroll(&t);
    EXPECT_EQ(t.payroll, 0u);
}

// Years are stored as two digits: 2003 becomes 3 and 1999 becomes 99.
SeasonDateRecord Date(int year, int month, int day)
{
    SeasonDateRecord d{};
    d.year = uint8_t(year >= 2000 ? year - 2000 : year - 1900);
    d.month = uint8_t(month);
    d.day = uint8_t(day);
    return d;
}

TEST(RosterDates, CalendarWeeks)
{
    struct Case {
        SeasonDateRecord a, b;
        int expected;
    };
    // A week runs from Sunday to Saturday, so the distance in days does not decide alone: Saturday
    // the 4th and Sunday the 5th are one day apart but in different weeks, while Wednesday the 1st
    // and Saturday the 4th share one.
    const Case cases[] = {
        {Date(2003, 1, 5), Date(2003, 1, 4), 1},     // Sunday after Saturday
        {Date(2003, 1, 7), Date(2003, 1, 6), 0},     // Tuesday after Monday
        {Date(2003, 1, 4), Date(2003, 1, 5), 1},     // order does not matter
        {Date(2003, 1, 13), Date(2003, 1, 6), 1},    // seven days apart
        {Date(2003, 1, 6), Date(2003, 1, 6), 0},
        {Date(2003, 1, 8), Date(2003, 1, 8), 0},
        {Date(2003, 1, 8), Date(2003, 1, 4), 1},     // Wednesday after Saturday
        {Date(2003, 1, 4), Date(2003, 1, 1), 0},     // Saturday after Wednesday
        {Date(2003, 1, 1), Date(2002, 12, 28), 1},   // across the year: Wed after Sat
        // 29 February 2000 counts: Saturday to Saturday and Monday to Monday
        // are seven days apart across it (six without it).
        {Date(2000, 3, 4), Date(2000, 2, 26), 1},
        {Date(2000, 3, 6), Date(2000, 2, 28), 1},
        {Date(2000, 3, 1), Date(2000, 2, 28), 0},    // Wed after Mon
        {Date(1999, 12, 31), Date(2000, 1, 1), 0},   // year 99 is 1999: Fri, Sat
    };
    // The int casts in the message are needed because the byte-sized fields would be printed as
    // characters.
    for (const Case& c : cases)
        EXPECT_EQ(Date_InDifferentWeeks(&c.a, &c.b), c.expected)
            << int(c.a.year) << "/" << int(c.a.month) << "/" << int(c.a.day) << " vs "
            << int(c.b.year) << "/" << int(c.b.month) << "/" << int(c.b.day);
    // Day and year are equal, so had both months been clamped to the same one, the answer would be
    // 0. The expected 1 shows that they end up at different months.
    SeasonDateRecord bad = Date(2003, 0, 1), bad2 = Date(2003, 200, 1);
    EXPECT_EQ(Date_InDifferentWeeks(&bad, &bad2), 1);   // clamped months, no overrun
}

TEST_F(Roster, PlaybookList)
{
    ASSERT_TRUE(LoadBlock(Fixture{}.Block()));
    g_RosterCustomTeams[4].id = 804;
    g_RosterCustomTeams[4].selectName = g_RosterCustomTeamNames[4];
    ZkWString_Copy(g_RosterCustomTeamNames[4], u"Custom");
    Playbook_BuildList();
    // Six block teams, one custom team and "General".
    ASSERT_EQ(Playbook_GetListCount(), 8);
    PlaybookListEntry* first = Playbook_GetEntry(0);
    PlaybookListEntry* general = Playbook_GetEntry(7);
    EXPECT_EQ(Str(Playbook_GetEntryName(first)), u"Select 0");
    EXPECT_STREQ(Playbook_GetEntryFile(first), "pb00.iff");
    EXPECT_EQ(Str(Playbook_GetEntryName(Playbook_GetEntry(6))), u"Custom");
    EXPECT_EQ(Str(Playbook_GetEntryName(general)), u"General");
    EXPECT_STREQ(Playbook_GetEntryFile(general), "pbGen.iff");
    // The general entry has no team, so code that walks the list must check for null before using
    // it.
    EXPECT_EQ(general->team.Get(), nullptr);
    EXPECT_EQ(Playbook_GetEntry(8), nullptr);

    // The list is a ring in both directions. Starting from null gives the first entry going
    // forward and the last going back.
    EXPECT_EQ(Playbook_PrevEntry(first), general);
    EXPECT_EQ(Playbook_NextEntry(general), first);
    EXPECT_EQ(Playbook_NextEntry(nullptr), first);
    EXPECT_EQ(Playbook_PrevEntry(nullptr), general);
    EXPECT_EQ(Playbook_NextEntry(first), Playbook_GetEntry(1));

    TeamRecord copy = g_RosterData->teams[3];
    // The copy lies outside the block, so its entry has to be found by id. An id that no listed
    // team has leads to the general entry.
    EXPECT_EQ(Playbook_FindTeamEntry(&copy), Playbook_GetEntry(3));
    copy.id = 77;
    EXPECT_EQ(Playbook_FindTeamEntry(&copy), general);
}

// ---------------------------------------------------------------------------
// The default data set

std::string DefaultDisc()
{
    // The environment variable takes precedence over the default folder; set but empty counts as
    // not set.
    if (const char* env = std::getenv("ZK_TEST_DISC"); env && *env)
        return env;
    // Takes the folder next to the one holding the test program, found through the Linux /proc
    // link, so the result does not depend on the working directory.
    return (fs::canonical("/proc/self/exe").parent_path().parent_path() / "disc").string();
}

TEST_F(Roster, DefaultRosterLoadsWithTheFullCounts)
{
    std::string disc = DefaultDisc();
    ASSERT_TRUE(fs::exists(disc + "/roster.iff")) << disc;
    // Switches from the temporary folder to the real data. This has to come before Load, as the
    // package is looked up in the current disc folder.
    UseDisc(disc);
    ASSERT_TRUE(Load());
    RosterBlock* r = g_RosterData;
    // 340 teams of 12 take indexes 0 to 4079 and the 1420 pool players 4080 to 5499. That leaves
    // 22 from index 5500 on, where the created slots begin.
    EXPECT_EQ(r->playerCount, 5522u);
    EXPECT_EQ(r->teamCount, 340u);
    EXPECT_EQ(r->templateCount, 10u);
    EXPECT_EQ(r->arenaCount, 336u);
    EXPECT_GT(r->dateCount, 20u);
    EXPECT_GT(r->textCount, 100u);
    EXPECT_EQ(r->pool.savedCount, 1420u);
    EXPECT_EQ(r->pool.count, 1420u);
    EXPECT_EQ(r->pool.saved[0].Get(), &r->players[4080]);

    // Ids equal indexes in this data set, created slots included, which is why the loop further
    // down can use kRosterCreatedFirstId as an index.
    for (uint32_t i = 0; i < r->playerCount; ++i)
        ASSERT_EQ(r->players[i].id, i);
    for (int t = 0; t < kRosterTeamSlots; ++t) {
        SCOPED_TRACE(t);
        TeamRecord& team = r->teams[t];
        EXPECT_EQ(team.id, t);
        ASSERT_EQ(team.rosterCount, 12);
        EXPECT_TRUE(team.name && team.selectName && team.name2 && team.shortName);
        EXPECT_TRUE(team.arena);
        EXPECT_LT(team.conference, 32);
        // A set drops duplicates, so a size of 12 at the end means that no two players of the team
        // share a number.
        std::set<int> jerseys;
        for (int k = 0; k < 12; ++k) {
            PlayerRecord* p = team.roster[k];
            ASSERT_EQ(p, &r->players[t * 12 + k]);
            EXPECT_TRUE(p->firstName && p->lastName && p->firstName.Get()[0]);
            EXPECT_GE(p->position, 0);
            EXPECT_LE(p->position, 4);
            EXPECT_GE(p->height, 70);
            EXPECT_LE(p->height, 87);
            jerseys.insert(p->jersey);
            for (int8_t rating : p->ratings)
                EXPECT_TRUE(rating >= 0 && rating <= 99);
        }
        EXPECT_EQ(jerseys.size(), 12u);
        // Each college team plays in the arena with its own number; the teams after them may share
        // one, as team 330 does with arena 340.
        if (t < kRosterCollegeTeams) {
            EXPECT_EQ(team.arena->id, t);
        }
    }
    for (int k = 0; k < kRosterCreatedCount; ++k) {
        PlayerRecord& p = r->players[kRosterCreatedFirstId + k];
        EXPECT_EQ(p.firstName.Get(), g_RosterCreatedFirstNames[k]);
        EXPECT_EQ(p.firstName.Get()[0], 0);
    }
    // Every conference has teams, and the ordered ones list their own teams.
    for (int c = 0; c < kRosterConferenceCount; ++c) {
        TeamRecord* t = Roster_NextTeamInConference(nullptr, c);
        ASSERT_NE(t, nullptr) << c;
        EXPECT_EQ(t->conference, c);
    }
    EXPECT_EQ(Roster_NextTeamInConference(nullptr, 5), &r->teams[61]);
    EXPECT_EQ(Roster_NextTeamInConference(&r->teams[62], 5), &r->teams[61]);
    // Every street-court setting 0..8 has its court, offered only as one.
    for (int court = 0; court < 9; ++court) {
        SCOPED_TRACE(court);
        ArenaRecord* a = Roster_FindArenaById(600 + court);
        // Comparing the id is essential: an unknown id gives the first arena, so a missing court
        // would still return a valid pointer.
        ASSERT_EQ(a->id, 600 + court);
        EXPECT_EQ(a->available, 0);
        EXPECT_EQ(a->venueFlag, 1);
    }
    EXPECT_EQ(Roster_FindArenaById(340)->id, 340);
    EXPECT_EQ(Roster_FindArenaById(340)->available, 1);
    EXPECT_EQ(r->teams[20].arena->available, 1);
    EXPECT_EQ(r->teams[330].arena->id, 340);
    EXPECT_STREQ(r->teams[7].playbookFile.Get(), "pb07.iff");
    EXPECT_STREQ(r->teams[123].playbookFile.Get(), "pb123.iff");

    // And it goes back to its stored form whole.
    std::vector<uint8_t> file;
    {
        // Opened as binary and read through stream buffer iterators, so that no byte is changed or
        // skipped as white space.
        std::ifstream in(disc + "/roster.iff", std::ios::binary);
        file.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The block runs from here to the end of the file, so the rest of the file's length is the
    // length to compare.
    const uint32_t blockAt = RosterWriter_BlockOffsetInChunk(file);
    // r still holds the address of the block after the unload, when g_RosterData no longer does.
    auto* loaded = reinterpret_cast<const uint8_t*>(r);
    Unload();
    EXPECT_EQ(std::memcmp(loaded, file.data() + blockAt, file.size() - blockAt), 0);
    UseDisc(base);
}

} // namespace
