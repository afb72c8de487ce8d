/*
 * Follows created players through their life: set up in their slots, placed on a team, written to
 * a save block and read back, and carried over a reload of the roster. Most tests run on a static
 * array of records that is built anew and installed as the live roster each time. A placed player
 * exists twice, in his created slot and in the roster record he took over, while the placement
 * store keeps the displaced player for his return. One test does the same with the default roster
 * loaded from disc, and the last tests cover a list of player pointers.
 */
#include <gtest/gtest.h>

#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkres.h"
#include "Game/core/zksprintf.h"
#include "Game/core/zkstring.h"
#include "Game/data/NameGen.h"
#include "Game/data/RosterCreated.h"
#include "Game/data/RosterData.h"
#include "Game/screens/FrontEnd.h"
#include "Platform/host/host.h"
#include "lib/zkhostdir.h"
#include "support/live_roster_fixture.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Ids are array indexes here: 0 to 5499 are roster players, and 5500 to 5521 are the 22 created
// slots.
constexpr int kPlayers = kRosterCreatedFirstId + kRosterCreatedCount;   // 5522

// These 4 MB are handed to the main heap again in each SetUp.
alignas(128) uint8_t s_heap[4u << 20];
LiveRoster s_live;
PlayerRecord s_players[kPlayers];
PlayerRecord s_pristine[kPlayers];   // the roster as "loaded", for reloads

// Shows a null name as "<null>", so that it differs from an empty one and can be printed when a
// check fails.
std::u16string Str(const ZkWChar* s) { return s ? std::u16string(s) : u"<null>"; }

// Copies the word out with memcpy, so the offset needs no alignment. The value is read in the byte
// order of the host.
uint32_t Rd32(const void* base, uint32_t at)
{
    uint32_t v;
    std::memcpy(&v, static_cast<const uint8_t*>(base) + at, 4);
    return v;
}

// Name fields of the save block are 17 bytes wide. The length is cut there, so a field without a
// terminator does not run into the next one.
std::string Narrow(const void* base, uint32_t at)
{
    const char* p = static_cast<const char*>(base) + at;
    return std::string(p, strnlen(p, 17));
}

// The small live roster with a full player array: player i has id i, team
// players 0..59 have pool names "F<i>" / "L<i>", the created slots point at
// their (empty) name buffers as after a load, and the store is empty.
class Created : public ::testing::Test {
protected:
    // Tests change records, names and the placement store freely, so all of them are set again
    // here, and the pristine copy is taken only when everything else is in place.
    void SetUp() override
    {
        ZkHeap_Create(ZkLib_GetMainHeap(), s_heap, sizeof s_heap);
        Names_AllocTables();
        s_live.Install();
        std::memset(s_players, 0, sizeof s_players);
        for (int i = 0; i < kPlayers; ++i) {
            s_players[i].id = uint16_t(i);
            // Jersey, height and speed depend on the id, so that neighbouring records can be told
            // apart: player 25 has jersey 25, height 70 + 10 = 80 and speed 25.
            s_players[i].jersey = uint8_t(i % 100);
            s_players[i].height = uint16_t(70 + i % 15);
            s_players[i].ratings[kRatingSpeed] = int8_t(i % 90);
        }
        // Replaces the player array that came with the installed block, because the tests use ids
        // up to 5521 as indexes.
        s_live.block.players = s_players;
        s_live.block.playerCount = kPlayers;
        // Empties a placement store that an earlier test may have left filled. This comes before
        // the name pointers are set, since clearing makes the pointers of created slots null.
        FrontEnd_ClearCreatedPlayers(0);
        std::memset(g_RosterCreatedFirstNames, 0, sizeof g_RosterCreatedFirstNames);
        std::memset(g_RosterCreatedLastNames, 0, sizeof g_RosterCreatedLastNames);
        for (int k = 0; k < kRosterCreatedCount; ++k) {
            Slot(k)->firstName = g_RosterCreatedFirstNames[k];
            Slot(k)->lastName = g_RosterCreatedLastNames[k];
        }
        for (int i = 0; i < 60; ++i) {
            ZkWChar text[17];
            ZkWString_Printf(text, u"F%d", i);
            // The records were zeroed above, so it is this call that gives player i a name
            // pointer.
            Names_SetFirstName(text, i);
            ZkWString_Printf(text, u"L%d", i);
            Names_SetLastName(text, i);
        }
        // Taken last so that the copy includes the name pointers. Reload brings them back from
        // here.
        std::memcpy(s_pristine, s_players, sizeof s_players);
    }
    void TearDown() override
    {
        // These calls must also cope without a roster, since one test removes it before it ends.
        Roster_FreeCreatedPlayersBlock();
        FrontEnd_ClearCreatedPlayers(0);
        s_live.Remove();
    }

    // k runs from 0 to 21 and is the id less 5500.
    static PlayerRecord* Slot(int k) { return &s_players[kRosterCreatedFirstId + k]; }

    // A created player with his defaults, names and a few marks of his own.
    static PlayerRecord* Make(int k, const ZkWChar* first, const ZkWChar* last)
    {
        PlayerRecord* p = Slot(k);
        // Must come first, because it writes the whole record, names included, and would undo the
        // marks set below.
        Roster_InitCreatedPlayer(p);
        Roster_SetCreatedFirstName(p, first);
        Roster_SetCreatedLastName(p, last);
        p->jersey = uint8_t(40 + k);
        p->ratings[kRatingSpeed] = int8_t(90 - k);
        // The marks depend on k, so a record can be traced to its slot: slot 3 has jersey 43,
        // speed 87 and 103 points.
        p->seasonStats.counters[PlayerStatLine::kPoints] = uint16_t(100 + k);
        return p;
    }

    // Takes twelve records as one team, so id 25 is on team 2 and id 40 on team 3. The result is 1
    // when the player was placed and 0 when he was refused.
    static int Place(int k, int rosterId)
    {
        return FrontEnd_PlaceCreatedPlayer(rosterId / 12, &s_players[rosterId], Slot(k));
    }

    // What a roster reload does to the block: the loaded records come back
    // and the created players' name buffers are empty.
    static void Reload()
    {
        // Only records and name buffers are reset. The placement store is not touched here.
        std::memcpy(s_players, s_pristine, sizeof s_players);
        std::memset(g_RosterCreatedFirstNames, 0, sizeof g_RosterCreatedFirstNames);
        std::memset(g_RosterCreatedLastNames, 0, sizeof g_RosterCreatedLastNames);
    }
};

// ---------------------------------------------------------------------------
// Backup and restore. Kept first: no earlier backup may exist in the process.

TEST_F(Created, RestoreWithoutABackupKeepsTheCreatedPlayers)
{
    Make(0, u"Kept", u"Here");
    // With nothing backed up, this must not write empty records over the slots.
    Roster_RestoreCreatedPlayers();
    EXPECT_EQ(Str(Slot(0)->firstName), u"Kept");
    EXPECT_EQ(Slot(0)->id, kRosterCreatedFirstId);
    EXPECT_EQ(Roster_CountCreatedPlayers(), 1);
}

TEST_F(Created, BackupAndRestoreAroundAReloadGiveTheSameRoster)
{
    Make(0, u"Alpha", u"One");
    Make(3, u"Beta", u"Two");
    Make(4, u"Gamma", u"Three");
    ASSERT_EQ(Place(3, 25), 1);
    std::vector<PlayerRecord> before(s_players, s_players + kPlayers);
    // The 22 buffers of 17 units lie one after the other, so a single range of 374 units covers
    // them all.
    std::vector<ZkWChar> firstBefore(&g_RosterCreatedFirstNames[0][0],
                                     &g_RosterCreatedFirstNames[0][0] + 22 * 17);

    Roster_BackupCreatedPlayers();
    Reload();
    // Makes sure that the reload really took the created players away; otherwise the comparison
    // after the restore would prove nothing.
    EXPECT_EQ(Roster_CountCreatedPlayers(), 0);
    EXPECT_EQ(s_players[25].jersey, 25);
    Roster_RestoreCreatedPlayers();

    // Compares whole records, so ids and name addresses have to come back too, not only the
    // visible values.
    for (int i = 0; i < kPlayers; ++i)
        ASSERT_EQ(std::memcmp(&s_players[i], &before[i], sizeof(PlayerRecord)), 0) << i;
    EXPECT_EQ(std::memcmp(g_RosterCreatedFirstNames, firstBefore.data(), firstBefore.size() * 2),
              0);
    EXPECT_EQ(Str(Slot(4)->lastName), u"Three");
    EXPECT_EQ(Slot(4)->lastName.Get(), g_RosterCreatedLastNames[4]);
    // The placed player stands on the team again under the slot's own id.
    EXPECT_EQ(s_players[25].id, 25);
    EXPECT_EQ(Str(s_players[25].firstName), u"Beta");
    EXPECT_EQ(s_players[25].jersey, 43);
    EXPECT_EQ(FrontEnd_GetPlacedPlayerCount(), 1);
}

// What a placed player gathers on the team goes with the created player.
TEST_F(Created, BackupTakesTheEditsMadeWhereThePlayerStands)
{
    Make(2, u"Delta", u"Four");
    ASSERT_EQ(Place(2, 30), 1);
    // The edits go to roster record 30 and its name. Slot 2 itself still has its 102 points at
    // this time.
    s_players[30].seasonStats.counters[PlayerStatLine::kPoints] = 31;
    s_players[30].injuryType = 4;
    Names_SetFirstName(u"Renamed", 30);

    Roster_BackupCreatedPlayers();
    // The backup has already copied record 30 into slot 2, before any reload. The slot keeps its
    // own id 5502 and its own name buffer, and only the text of the name is taken over.
    EXPECT_EQ(Slot(2)->id, kRosterCreatedFirstId + 2);
    EXPECT_EQ(Slot(2)->firstName.Get(), g_RosterCreatedFirstNames[2]);
    EXPECT_EQ(Str(Slot(2)->firstName), u"Renamed");
    EXPECT_EQ(Slot(2)->seasonStats.counters[PlayerStatLine::kPoints], 31);

    Reload();
    Roster_RestoreCreatedPlayers();
    EXPECT_EQ(Slot(2)->seasonStats.counters[PlayerStatLine::kPoints], 31);
    EXPECT_EQ(Slot(2)->injuryType, 4);
    // The restore fills both places again, the created slot above and the team record here, which
    // goes by its own id 30.
    EXPECT_EQ(s_players[30].seasonStats.counters[PlayerStatLine::kPoints], 31);
    EXPECT_EQ(s_players[30].id, 30);
    EXPECT_EQ(Str(s_players[30].firstName), u"Renamed");
}

// The reloaded block's own addresses stay; the backup's belong to the old one.
TEST_F(Created, RestoreKeepsTheLiveSlotsAddresses)
{
    Make(1, u"Eps", u"Five");
    Slot(1)->pointer28 = &s_players[1];
    Roster_BackupCreatedPlayers();
    Reload();
    // The two addresses stand for the old and the new block, so the one found after the restore
    // tells whose pointer was kept.
    Slot(1)->pointer28 = &s_players[2];
    Roster_RestoreCreatedPlayers();
    EXPECT_EQ(Slot(1)->pointer28.Get(), &s_players[2]);
    EXPECT_EQ(Str(Slot(1)->firstName), u"Eps");
}

// A block with fewer created slots than 22 is copied only as far as it goes.
TEST_F(Created, BackupStopsAtTheEndOfTheBlock)
{
    Make(0, u"Zeta", u"Six");
    // Only slots 0 and 1 lie within the block now. A loop over all 22 would go past its stated
    // end.
    s_live.block.playerCount = kRosterCreatedFirstId + 2;
    Roster_BackupCreatedPlayers();
    // Changed after the backup, so that the return to 40 proves that the slots inside the block
    // were copied.
    Slot(0)->jersey = 7;
    Roster_RestoreCreatedPlayers();
    EXPECT_EQ(Slot(0)->jersey, 40);
    EXPECT_EQ(Str(Slot(0)->firstName), u"Zeta");
}

// ---------------------------------------------------------------------------
// Finding and counting

TEST_F(Created, FindCountAndGet)
{
    EXPECT_EQ(Roster_FindFreeCreatedPlayer(), Slot(0));
    EXPECT_EQ(Roster_CountCreatedPlayers(), 0);
    EXPECT_EQ(Roster_GetCreatedPlayer(0), nullptr);

    // The index given to Roster_GetCreatedPlayer counts slots in use and not slot numbers: with 0,
    // 3 and 7 taken, index 1 is slot 3 and index 2 is slot 7. The first free slot is then 1, the
    // lowest gap.
    for (int k : {0, 3, 7})
        Make(k, u"X", u"Y");
    EXPECT_EQ(Roster_CountCreatedPlayers(), 3);
    EXPECT_EQ(Roster_GetCreatedPlayer(0), Slot(0));
    EXPECT_EQ(Roster_GetCreatedPlayer(1), Slot(3));
    EXPECT_EQ(Roster_GetCreatedPlayer(2), Slot(7));
    EXPECT_EQ(Roster_GetCreatedPlayer(3), nullptr);
    EXPECT_EQ(Roster_GetCreatedPlayer(-1), nullptr);
    EXPECT_EQ(Roster_FindFreeCreatedPlayer(), Slot(1));

    // An empty first name frees the slot; a null one too.
    g_RosterCreatedFirstNames[3][0] = 0;
    Slot(7)->firstName = nullptr;
    // Slots 3 and 7 have dropped out, so slot 0 is the only one counted and index 1 names nobody.
    EXPECT_EQ(Roster_CountCreatedPlayers(), 1);
    EXPECT_EQ(Roster_GetCreatedPlayer(1), nullptr);

    for (int k = 0; k < kRosterCreatedCount; ++k)
        Make(k, u"X", u"Y");
    EXPECT_EQ(Roster_FindFreeCreatedPlayer(), nullptr);
    EXPECT_EQ(Roster_CountCreatedPlayers(), 22);
    EXPECT_EQ(Roster_GetCreatedPlayer(21), Slot(21));
}

TEST_F(Created, NothingWithoutARoster)
{
    s_live.Remove();
    EXPECT_EQ(Roster_FindFreeCreatedPlayer(), nullptr);
    EXPECT_EQ(Roster_CountCreatedPlayers(), 0);
    EXPECT_EQ(Roster_GetCreatedPlayer(0), nullptr);
    uint32_t size = 1;
    // Without a roster there is still a block, with no slot marked as in use. Reading it, the
    // backup and the restore have nothing to work on and only need to return.
    CreatedPlayerBlock* b = Roster_WriteCreatedPlayersBlock(&size);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->inUse[0], 0);
    Roster_ReadCreatedPlayersBlock(b);
    Roster_BackupCreatedPlayers();
    Roster_RestoreCreatedPlayers();
}

// ---------------------------------------------------------------------------
// Defaults and names

TEST_F(Created, InitGivesTheDefaults)
{
    PlayerRecord* p = Slot(4);
    // The fill makes a byte that is not set show up. It also turns the id into 0xABAB, so the slot
    // has to be recognised by its address and not by its id.
    std::memset(p, 0xAB, sizeof *p);
    Roster_InitCreatedPlayer(p);

    EXPECT_EQ(p->firstName.Get(), g_RosterCreatedFirstNames[4]);
    EXPECT_EQ(p->lastName.Get(), g_RosterCreatedLastNames[4]);
    EXPECT_EQ(Str(p->firstName), u"A");
    EXPECT_EQ(Str(p->lastName), u"Player1");

    // Every byte by its record offset: the pointers at 20 and 24, and these.
    uint8_t expect[228] = {};
    expect[0] = 1;                               // class year
    // The id is stored low byte first: 5504 is 0x1580, which puts 0x80 at 16 and 0x15 at 17.
    expect[16] = 5504 & 0xFF;                    // id
    expect[17] = 5504 >> 8;
    expect[41] = 1;                              // best hand
    expect[46] = 1;                              // created
    expect[48] = 72;                             // height
    // One byte for each rating, in bytes 55 to 80 of the record.
    const int ratings[26] = {80, 65, 20, 70, 65, 60, 10, 60, 70, 60, 0, 65, 70,
                             70, 65, 70, 60, 0, 60, 65, 70, 80, 5, 75, 65, 70};
    for (int r = 0; r < 26; ++r)
        expect[55 + r] = uint8_t(ratings[r]);
    expect[83] = 1;
    expect[93] = 1;
    for (int at : {86, 87, 88, 102, 104, 109})
        expect[at] = 255;
    const auto* bytes = reinterpret_cast<const uint8_t*>(p);
    for (int at = 0; at < 228; ++at) {
        // Skips the two name addresses, which vary between runs and were checked as pointers
        // above.
        if (at >= 20 && at < 28)
            continue;
        EXPECT_EQ(bytes[at], expect[at]) << "byte " << at;
    }
}

TEST_F(Created, InitLeavesOtherRecordsAlone)
{
    PlayerRecord before = s_players[10];
    Roster_InitCreatedPlayer(&s_players[10]);
    EXPECT_EQ(std::memcmp(&before, &s_players[10], sizeof before), 0);

    PlayerRecord outside{};
    // The id alone does not make a created player. This record lies outside the array and must
    // stay zero.
    outside.id = 5500;
    Roster_InitCreatedPlayer(&outside);
    EXPECT_EQ(outside.height, 0);
    Roster_InitCreatedPlayer(nullptr);
    // Buffer 0 would hold a name if the record with id 5500 or the null pointer had been taken for
    // slot 0.
    EXPECT_EQ(g_RosterCreatedFirstNames[0][0], 0);
}

// "Player<n>" fills the gaps, without regard to case, skipping slots without
// a last-name pointer and the slot itself.
TEST_F(Created, DefaultLastNamesFillTheGaps)
{
    Make(0, u"X", u"player1");
    Make(1, u"X", u"Player3");
    // Numbers 1 and 3 are taken, so slot 2 gets 2. Slot 5 then finds 1, 2 and 3 in use and gets 4.
    Roster_InitCreatedPlayer(Slot(2));
    EXPECT_EQ(Str(Slot(2)->lastName), u"Player2");
    Roster_InitCreatedPlayer(Slot(5));
    EXPECT_EQ(Str(Slot(5)->lastName), u"Player4");

    // The buffer holds the name but its slot does not point to it, so number 5 still counts as
    // free.
    ZkWString_Copy(g_RosterCreatedLastNames[6], u"Player5");
    Slot(6)->lastName = nullptr;
    Roster_InitCreatedPlayer(Slot(7));
    EXPECT_EQ(Str(Slot(7)->lastName), u"Player5");

    // Slot 2 gets its old number back. If its own name were counted, 1 to 5 would all be taken and
    // it would become Player6.
    Roster_InitCreatedPlayer(Slot(2));
    EXPECT_EQ(Str(Slot(2)->lastName), u"Player2");

    // With 21 numbers taken the last slot gets 22.
    for (int k = 0; k < 21; ++k) {
        ZkWChar text[17];
        ZkWString_Printf(text, u"PLAYER%d", k + 1);
        Make(k, u"X", text);
    }
    Roster_InitCreatedPlayer(Slot(21));
    EXPECT_EQ(Str(Slot(21)->lastName), u"Player22");
}

TEST_F(Created, SetNameCopiesIntoTheSlotsOwnBuffer)
{
    // With a null pointer in the record, the text can reach buffer 9 only if the buffer is chosen
    // by the slot.
    Slot(9)->firstName = nullptr;
    Roster_SetCreatedFirstName(Slot(9), u"Abcdefghijklmnopqrst");
    // The 20 letters are cut to 16, which leaves the last of the 17 units for the terminator.
    EXPECT_EQ(Str(g_RosterCreatedFirstNames[9]), u"Abcdefghijklmnop");
    Roster_SetCreatedLastName(Slot(9), u"Last");
    EXPECT_EQ(Str(g_RosterCreatedLastNames[9]), u"Last");

    // Not a created player: nothing is written.
    Roster_SetCreatedFirstName(&s_players[12], u"Nope");
    PlayerRecord odd{};
    // One past the last created id, 5521.
    odd.id = 5522;
    Roster_SetCreatedFirstName(&odd, u"Nope");
    Roster_SetCreatedFirstName(Slot(0), nullptr);
    for (int k = 0; k < kRosterCreatedCount; ++k) {
        if (k != 9) {
            EXPECT_EQ(g_RosterCreatedFirstNames[k][0], 0) << k;
        }
    }
    EXPECT_EQ(Str(s_players[12].firstName), u"F12");
}

// ---------------------------------------------------------------------------
// The placed-player store

TEST_F(Created, PlacingPutsTheCreatedPlayerOnTheTeam)
{
    Make(5, u"Placed", u"Man");
    const PlayerRecord displaced = s_players[40];
    ASSERT_EQ(Place(5, 40), 1);
    // The record takes over the created player's data but not his id: a record's id stays equal to
    // its place in the array.
    EXPECT_EQ(s_players[40].id, 40);
    EXPECT_EQ(s_players[40].jersey, 45);
    EXPECT_EQ(Str(s_players[40].firstName), u"Placed");
    EXPECT_EQ(Str(s_players[40].lastName), u"Man");
    // The pool slot of player 40, not the created player's buffer.
    EXPECT_NE(s_players[40].firstName.Get(), g_RosterCreatedFirstNames[5]);

    const PlacedPlayerEntry* e = FrontEnd_FindPlacedPlayer(Slot(5));
    ASSERT_NE(e, nullptr);
    // 40 / 12 = 3, the team passed by Place.
    EXPECT_EQ(e->teamIndex, 3);
    EXPECT_EQ(e->rosterSlotId, 40);
    EXPECT_EQ(e->createdId, 5505);
    EXPECT_EQ(e->displaced.jersey, displaced.jersey);
    // The entry keeps the displaced names as text of its own, because the pool slot that held them
    // now contains the new player's name.
    EXPECT_EQ(Str(e->firstName), u"F40");
    EXPECT_EQ(Str(e->lastName), u"L40");
    EXPECT_EQ(FrontEnd_FindPlacedPlayer(Slot(6)), nullptr);
    EXPECT_EQ(FrontEnd_FindPlacedPlayer(nullptr), nullptr);
}

TEST_F(Created, TheStoreHoldsTwentyFourEntries)
{
    // The same created player may be placed again and again, so one slot is enough to fill the
    // store.
    Make(0, u"Many", u"Times");
    for (int i = 0; i < kPlacedPlayerCapacity; ++i)
        ASSERT_EQ(Place(0, i), 1) << i;
    const PlayerRecord before = s_players[50];
    // The 25th placement has to be refused before record 50 is written to, which the comparison
    // below checks.
    EXPECT_EQ(Place(0, 50), 0);
    EXPECT_EQ(std::memcmp(&before, &s_players[50], sizeof before), 0);
    EXPECT_EQ(FrontEnd_GetPlacedPlayerCount(), 24);
}

// Ids that name no roster slot or no created player are refused, and the
// store and the records stay as they were.
TEST_F(Created, APlacementMustNameARosterSlotAndACreatedPlayer)
{
    Make(0, u"Good", u"Ids");
    struct Case {
        const char* what;
        int slotId, createdId;
    } cases[] = {
        {"a created id as the slot", kRosterCreatedFirstId + 1, kRosterCreatedFirstId},
        {"a slot past the array", kPlayers + 3, kRosterCreatedFirstId},
        {"a slot id past 65535's half", 40000, kRosterCreatedFirstId},
        {"a created id below the created players", 30, kRosterCreatedFirstId - 1},
        {"a created id past them", 30, kRosterCreatedFirstId + kRosterCreatedCount},
        {"a roster player as the created one", 30, 31},
    };
    for (const Case& c : cases) {
        // Works on copies with altered ids, so the live array stays intact and any write to the
        // passed record can be seen.
        PlayerRecord slot = s_players[30];
        PlayerRecord created = *Slot(0);
        // Ids are unsigned 16-bit values: 40000 has to be refused as too large, and would be
        // -25536 if it were read as signed.
        slot.id = uint16_t(c.slotId);
        created.id = uint16_t(c.createdId);
        const PlayerRecord before = slot;
        EXPECT_EQ(FrontEnd_PlaceCreatedPlayer(2, &slot, &created), 0) << c.what;
        EXPECT_EQ(std::memcmp(&before, &slot, sizeof before), 0) << c.what;
        EXPECT_EQ(FrontEnd_GetPlacedPlayerCount(), 0) << c.what;
    }
    // The edges that are ids of the block.
    EXPECT_EQ(Place(0, 0), 1);
    PlayerRecord* last = Make(kRosterCreatedCount - 1, u"Last", u"Slot");
    EXPECT_EQ(FrontEnd_PlaceCreatedPlayer(0, &s_players[1], last), 1);
    EXPECT_EQ(FrontEnd_GetPlacedPlayerCount(), 2);
}

// Removing a placed created player deletes him and gives his slot its own
// record and names back; one not placed only loses his names.
TEST_F(Created, RemovingACreatedPlayerGivesHisSlotBack)
{
    Make(0, u"Placed", u"One");
    PlayerRecord* loose = Make(1, u"Loose", u"Two");
    const PlayerRecord own = s_players[20];
    ASSERT_EQ(Place(0, 20), 1);
    EXPECT_EQ(FrontEnd_GetCreatedPlayerInSlot(&s_players[20]), Slot(0));
    EXPECT_EQ(FrontEnd_IsCreatedPlayerPlaced(Slot(0)), 1);
    // 20 / 12 = 1. The team is found from the roster record as well as from the created slot, and
    // -1 means that there is no placement.
    EXPECT_EQ(FrontEnd_GetPlacementTeam(&s_players[20]), 1);
    EXPECT_EQ(FrontEnd_GetPlacementTeam(Slot(0)), 1);
    EXPECT_EQ(FrontEnd_GetPlacementTeam(&s_players[21]), -1);
    EXPECT_EQ(FrontEnd_GetReplacedPlayer(&s_players[20])->jersey, own.jersey);

    FrontEnd_RemoveCreatedPlayer(loose);
    // Deleting makes the pointer null and empties the buffer, so the slot counts as free.
    EXPECT_EQ(loose->firstName.Get(), nullptr);
    EXPECT_EQ(g_RosterCreatedFirstNames[1][0], 0);
    EXPECT_EQ(FrontEnd_GetPlacementCount(), 1) << "the store is unchanged";

    // Only the created slot is passed. The store has to lead from it to record 20, whose player
    // comes back.
    FrontEnd_RemoveCreatedPlayer(Slot(0));
    EXPECT_EQ(FrontEnd_GetPlacementCount(), 0);
    EXPECT_EQ(Str(s_players[20].firstName), u"F20");
    EXPECT_EQ(Str(s_players[20].lastName), u"L20");
    EXPECT_EQ(s_players[20].jersey, own.jersey);
    EXPECT_EQ(Slot(0)->firstName.Get(), nullptr);
    EXPECT_EQ(FrontEnd_GetCreatedPlayerInSlot(&s_players[20]), nullptr);
}

TEST_F(Created, ReleasingASlotDeletesWhoeverStandsInIt)
{
    Make(0, u"Gone", u"Soon");
    ASSERT_EQ(Place(0, 33), 1);
    FrontEnd_ReleaseSlot(&s_players[34]);
    EXPECT_EQ(FrontEnd_GetPlacementCount(), 1) << "nobody stands in 34";
    // This goes by the roster slot, where FrontEnd_RemoveCreatedPlayer goes by the created player,
    // with the same outcome for both.
    FrontEnd_ReleaseSlot(&s_players[33]);
    EXPECT_EQ(FrontEnd_GetPlacementCount(), 0);
    EXPECT_EQ(Slot(0)->firstName.Get(), nullptr) << "the created player is deleted, not only unplaced";
    EXPECT_EQ(Str(s_players[33].firstName), u"F33");
}

// Entries after a removed one move down with their names' copies.
TEST_F(Created, RestoringTheMiddleSlotKeepsTheOthersInOrder)
{
    for (int k = 0; k < 3; ++k)
        Make(k, u"C", u"Three");
    for (int k = 0; k < 3; ++k)
        ASSERT_EQ(Place(k, 40 + k), 1);
    // The entries are 40, 41 and 42. With 41 gone, 42 moves from index 2 to 1, and index 2 is past
    // the end and gives null.
    FrontEnd_RestoreReplacedPlayer(&s_players[41]);
    ASSERT_EQ(FrontEnd_GetPlacementCount(), 2);
    EXPECT_EQ(FrontEnd_GetPlacementSlot(0), &s_players[40]);
    EXPECT_EQ(FrontEnd_GetPlacementSlot(1), &s_players[42]);
    EXPECT_EQ(FrontEnd_GetPlacementPlayer(1), Slot(2));
    EXPECT_EQ(FrontEnd_GetPlacementSlot(2), nullptr);
    // F41 here would mean that the entry moved without its copy of the names.
    EXPECT_EQ(Str(FrontEnd_FindPlacedPlayer(Slot(2))->firstName), u"F42");
    EXPECT_EQ(Str(s_players[41].firstName), u"F41");
    EXPECT_EQ(Str(Slot(1)->firstName), u"C") << "a restored slot keeps its created player";
}

TEST_F(Created, CommittingDerivesTheWeightAndUpdatesTheSlot)
{
    PlayerRecord* p = Make(0, u"Tall", u"Guy");
    ASSERT_EQ(Place(0, 50), 1);
    for (const auto& c : {std::pair{54, 49}, std::pair{78, 212}, std::pair{90, 294}}) {
        p->height = uint16_t(c.first);
        // The height is changed in the created slot only. Committing works out the weight from it
        // and carries it to record 50, so a change made without this call would not reach the
        // team.
        FrontEnd_CommitCreatedPlayer(p);
        EXPECT_EQ(p->weight, c.second) << c.first;
        EXPECT_EQ(s_players[50].weight, c.second);
        EXPECT_EQ(s_players[50].id, 50);
    }
}

TEST_F(Created, ClearingWithDiscardPutsTheDisplacedPlayersBack)
{
    Make(0, u"One", u"A");
    Make(1, u"Two", u"B");
    const PlayerRecord p20 = s_players[20];
    ASSERT_EQ(Place(0, 20), 1);
    ASSERT_EQ(Place(1, 21), 1);

    // The argument 1 asks for the displaced players to be put back before the store is emptied.
    FrontEnd_ClearCreatedPlayers(1);
    EXPECT_EQ(FrontEnd_GetPlacedPlayerCount(), 0);
    // The comparison includes the name pointers, so record 20 must point to its pool names again.
    EXPECT_EQ(std::memcmp(&p20, &s_players[20], sizeof p20), 0);
    EXPECT_EQ(Str(s_players[21].firstName), u"F21");
    EXPECT_EQ(Str(s_players[21].lastName), u"L21");
    EXPECT_EQ(Slot(0)->firstName.Get(), nullptr);
    EXPECT_EQ(Slot(0)->lastName.Get(), nullptr);
    EXPECT_EQ(g_RosterCreatedFirstNames[0][0], 0);
    EXPECT_EQ(g_RosterCreatedLastNames[1][0], 0);
    EXPECT_EQ(Roster_FindFreeCreatedPlayer(), Slot(0));
}

TEST_F(Created, ClearingWithoutDiscardLeavesTheTeams)
{
    Make(0, u"One", u"A");
    ASSERT_EQ(Place(0, 20), 1);
    // With 0 the store is dropped while the team record stays as it is. The created slot loses its
    // names, and no entry remains to bring the displaced player back.
    FrontEnd_ClearCreatedPlayers(0);
    EXPECT_EQ(FrontEnd_GetPlacedPlayerCount(), 0);
    EXPECT_EQ(Str(s_players[20].firstName), u"One");
    EXPECT_EQ(Roster_CountCreatedPlayers(), 0);
}

// ---------------------------------------------------------------------------
// The save block

TEST_F(Created, WriteLaysOutTheBlock)
{
    Make(0, u"Abcdefghijklmnop", u"Own");    // 16 characters
    Make(1, u"Stand", u"In");
    Make(2, u"Gone", u"Empty");
    // The first name alone decides whether a slot is in use.
    g_RosterCreatedFirstNames[2][0] = 0;     // not in use, last name kept
    ASSERT_EQ(Place(1, 33), 1);
    const PlayerRecord own = *Slot(0);
    const PlayerRecord displaced = FrontEnd_FindPlacedPlayer(Slot(1))->displaced;

    uint32_t size = 0;
    const CreatedPlayerBlock* b = Roster_WriteCreatedPlayersBlock(&size);
    ASSERT_NE(b, nullptr);
    // The parts follow each other without gaps: a leading word, 22 id words from 4, 22 records of
    // 228 bytes from 92, four name tables of 22 * 17 = 374 bytes from 5108, and 22 flags from
    // 6604, so the end is 6604 + 88 = 6692.
    ASSERT_EQ(size, 6692u);
    EXPECT_EQ(Rd32(b, 0), 1u);

    struct Case {
        int k;
        int32_t id;
        uint32_t flag;
        const char* first;
        const char* last;
        const char* dispFirst;
        const char* dispLast;
    };
    // An id of -1 marks a slot that is not placed. Slot 2 has no first name, so its flag is 0, yet
    // its last name is still written. Slot 21 checks the last element of the tables.
    const Case cases[] = {
        {0, -1, 1, "Abcdefghijklmnop", "Own", "", ""},
        {1, 33, 1, "Stand", "In", "F33", "L33"},
        {2, -1, 0, "", "Empty", "", ""},
        {3, -1, 0, "", "", "", ""},
        {21, -1, 0, "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        const uint32_t k = uint32_t(c.k);
        EXPECT_EQ(int32_t(Rd32(b, 4 + 4 * k)), c.id);
        EXPECT_EQ(Rd32(b, 6604 + 4 * k), c.flag);
        EXPECT_EQ(Narrow(b, 5108 + 17 * k), c.first);
        EXPECT_EQ(Narrow(b, 5482 + 17 * k), c.last);
        EXPECT_EQ(Narrow(b, 5856 + 17 * k), c.dispFirst);
        EXPECT_EQ(Narrow(b, 6230 + 17 * k), c.dispLast);
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(b);
    // Sixteen characters fill the field up to its last byte, which has to stay zero as the
    // terminator.
    EXPECT_EQ(bytes[5108 + 16], 0);
    EXPECT_EQ(std::memcmp(bytes + 92, &own, 228), 0);
    // For a placed player the block holds the record of the man he displaced. His own data stands
    // in the roster record, which is not part of this block.
    EXPECT_EQ(std::memcmp(bytes + 92 + 228, &displaced, 228), 0);
    // Unused slots carry no record.
    for (uint32_t at = 92 + 2 * 228; at < 92 + 22 * 228; ++at)
        ASSERT_EQ(bytes[at], 0) << at;
    Roster_FreeCreatedPlayersBlock();
}

TEST_F(Created, WriteAndFreeBalanceTheHeap)
{
    const uint32_t free0 = ZkHeap_GetFreeBytes(ZkLib_GetMainHeap());
    uint32_t size = 0;
    ASSERT_NE(Roster_WriteCreatedPlayersBlock(&size), nullptr);
    EXPECT_LT(ZkHeap_GetFreeBytes(ZkLib_GetMainHeap()), free0);
    // A second write without a free does not lose the first block.
    ASSERT_NE(Roster_WriteCreatedPlayersBlock(&size), nullptr);
    // One call returns the memory of both writes, so the free size is back at its first value.
    Roster_FreeCreatedPlayersBlock();
    EXPECT_EQ(ZkHeap_GetFreeBytes(ZkLib_GetMainHeap()), free0);
    // Freeing again with no block left must not change the heap.
    Roster_FreeCreatedPlayersBlock();
    EXPECT_EQ(ZkHeap_GetFreeBytes(ZkLib_GetMainHeap()), free0);
}

TEST_F(Created, WriteWithoutRoomReportsSizeZero)
{
    // A block needs 6692 bytes, so an allocation from these 4096 must fail.
    alignas(128) static uint8_t small[4096];
    ZkHeap_Create(ZkLib_GetMainHeap(), small, sizeof small);
    // A value other than 0, to show that the size is also set on failure.
    uint32_t size = 99;
    EXPECT_EQ(Roster_WriteCreatedPlayersBlock(&size), nullptr);
    EXPECT_EQ(size, 0u);
    Roster_FreeCreatedPlayersBlock();
    // Gives the main heap its usual memory back, as the small array was only meant for the failed
    // write.
    ZkHeap_Create(ZkLib_GetMainHeap(), s_heap, sizeof s_heap);
}

// Saving and loading: the roster players come back from the save as they
// were (the placed player on his team), the created slots are emptied.
class CreatedSave : public Created {
protected:
    // Copies the block before it is freed, so the image can be changed and loaded after the heap
    // memory is gone.
    std::vector<uint8_t> Save()
    {
        uint32_t size = 0;
        const CreatedPlayerBlock* b = Roster_WriteCreatedPlayersBlock(&size);
        EXPECT_EQ(size, 6692u);
        std::vector<uint8_t> copy(reinterpret_cast<const uint8_t*>(b),
                                  reinterpret_cast<const uint8_t*>(b) + size);
        Roster_FreeCreatedPlayersBlock();
        return copy;
    }
    static void EmptyCreatedSlots()
    {
        // The argument 0 leaves the team records alone, so a placed player is still in his roster
        // slot when the block is read.
        FrontEnd_ClearCreatedPlayers(0);
        for (int k = 0; k < kRosterCreatedCount; ++k) {
            // Fills the slots with a pattern, so that a value the load fails to set is noticed.
            // The addresses are then made null, as the pattern is no valid address, and the id is
            // set to one outside the array.
            std::memset(Slot(k), 0x5A, sizeof(PlayerRecord));
            Slot(k)->firstName = nullptr;
            Slot(k)->lastName = nullptr;
            Slot(k)->pointer28 = nullptr;
            Slot(k)->pointer32 = nullptr;
            Slot(k)->gameRecord = nullptr;
            Slot(k)->id = 0xFFFF;
        }
        std::memset(g_RosterCreatedFirstNames, 0, sizeof g_RosterCreatedFirstNames);
        std::memset(g_RosterCreatedLastNames, 0, sizeof g_RosterCreatedLastNames);
    }
    static void Load(const std::vector<uint8_t>& image)
    {
        Roster_ReadCreatedPlayersBlock(reinterpret_cast<const CreatedPlayerBlock*>(image.data()));
    }
};

TEST_F(CreatedSave, CreatedPlayersSurviveASaveAndLoad)
{
    Make(0, u"Own", u"Player");
    Make(1, u"Stand", u"In");
    Make(2, u"Unused", u"Slot");
    g_RosterCreatedFirstNames[2][0] = 0;
    ASSERT_EQ(Place(1, 33), 1);
    // Changed on the team only. Slot 1 still has 101 points, so 77 found there after the load must
    // have come from record 33.
    s_players[33].seasonStats.counters[PlayerStatLine::kPoints] = 77;
    const PlayerRecord own = *Slot(0);
    const PlayerRecord onTeam = s_players[33];
    const PlayerRecord displaced = FrontEnd_FindPlacedPlayer(Slot(1))->displaced;

    const std::vector<uint8_t> image = Save();
    EmptyCreatedSlots();
    Load(image);

    // Even the name addresses match, since they lead to the same static buffers as before the
    // save.
    EXPECT_EQ(std::memcmp(Slot(0), &own, sizeof own), 0);
    EXPECT_EQ(Str(Slot(0)->firstName), u"Own");
    EXPECT_EQ(Str(Slot(0)->lastName), u"Player");

    // The placed player: his record on the team under the slot's own id,
    // the created slot a copy of it, the store the displaced player.
    EXPECT_EQ(s_players[33].id, 33);
    EXPECT_EQ(s_players[33].seasonStats.counters[PlayerStatLine::kPoints], 77);
    EXPECT_EQ(s_players[33].jersey, onTeam.jersey);
    EXPECT_EQ(Str(s_players[33].firstName), u"Stand");
    // The load copies record 33 into the slot but gives it back its own id, 5500 + 1.
    EXPECT_EQ(Slot(1)->id, 5501);
    EXPECT_EQ(Slot(1)->seasonStats.counters[PlayerStatLine::kPoints], 77);
    EXPECT_EQ(Slot(1)->firstName.Get(), g_RosterCreatedFirstNames[1]);
    EXPECT_EQ(Str(Slot(1)->lastName), u"In");
    ASSERT_EQ(FrontEnd_GetPlacedPlayerCount(), 1);
    const PlacedPlayerEntry* e = FrontEnd_FindPlacedPlayer(Slot(1));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->rosterSlotId, 33);
    EXPECT_EQ(e->displaced.id, 33);
    EXPECT_EQ(e->displaced.jersey, displaced.jersey);
    EXPECT_EQ(e->displaced.height, displaced.height);
    EXPECT_EQ(Str(e->firstName), u"F33");
    EXPECT_EQ(Str(e->lastName), u"L33");

    // The unused slots have no names but their ids.
    for (int k = 2; k < kRosterCreatedCount; ++k) {
        SCOPED_TRACE(k);
        // EmptyCreatedSlots had set these ids to 0xFFFF, so the load writes ids for unused slots
        // too.
        EXPECT_EQ(Slot(k)->id, kRosterCreatedFirstId + k);
        EXPECT_EQ(Slot(k)->firstName.Get(), nullptr);
        EXPECT_EQ(Slot(k)->lastName.Get(), nullptr);
    }
    EXPECT_EQ(Roster_CountCreatedPlayers(), 2);

    // Taking him off the team gives the displaced player back.
    FrontEnd_ClearCreatedPlayers(1);
    // Shows that the store entry rebuilt by the load is complete enough to bring the displaced
    // player back.
    EXPECT_EQ(Str(s_players[33].firstName), u"F33");
    EXPECT_EQ(s_players[33].jersey, displaced.jersey);
}

// Reading empties the created players in use that it finds before anything.
TEST_F(CreatedSave, ReadReplacesTheCreatedPlayersPresent)
{
    // Taken before any player is made, so loading it has to leave all the slots unused.
    const std::vector<uint8_t> empty = Save();
    Make(0, u"Old", u"One");
    Make(4, u"Old", u"Four");
    Load(empty);
    EXPECT_EQ(Roster_CountCreatedPlayers(), 0);
    EXPECT_EQ(Slot(4)->id, 5504);
    EXPECT_EQ(g_RosterCreatedFirstNames[4][0], 0);
    EXPECT_EQ(g_RosterCreatedLastNames[4][0], 0);
}

// The block comes from a memory card: damaged fields are bounded or refused.
TEST_F(CreatedSave, DamagedBlocksAreReadSafely)
{
    Make(0, u"Own", u"Player");
    Make(1, u"Stand", u"In");
    ASSERT_EQ(Place(1, 33), 1);
    const std::vector<uint8_t> good = Save();

    struct Case {
        const char* what;
        int32_t placedId;   // slot 1's id word
        bool placed;        // slot 1 ends on the team
    };
    // The array ends at 5521, so 9999 lies past it. 5505 lies inside but is a created slot, and a
    // placement must name a roster player.
    const Case cases[] = {
        {"good", 33, true},
        {"beyond the block", 9999, false},
        {"a created slot", 5505, false},
        {"negative", -7, false},
        {"huge", 0x7FFFFFFF, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> image = good;
        // The id words start at offset 4, so the one for slot 1 is at 4 + 4 = 8.
        std::memcpy(&image[4 + 4], &c.placedId, 4);
        // Slot 0: unterminated names and a record with foreign addresses and id.
        std::memset(&image[5108], 'x', 17);
        std::memset(&image[5482], 'y', 17);
        std::memset(&image[92 + 8], 0xEE, 4);        // game record
        // Gives the stored id 0x0707 = 1799, an existing roster player. The load must take the id
        // from the slot, 5500, instead.
        std::memset(&image[92 + 16], 0x07, 2);       // id
        std::memset(&image[92 + 20], 0xEE, 16);      // names, pointers 28 and 32
        EmptyCreatedSlots();
        Load(image);

        EXPECT_EQ(Slot(0)->id, 5500);
        // Of the 17 characters 16 are kept, and the last unit becomes the terminator.
        EXPECT_EQ(Str(Slot(0)->firstName), u"xxxxxxxxxxxxxxxx");
        EXPECT_EQ(Str(Slot(0)->lastName), u"yyyyyyyyyyyyyyyy");
        EXPECT_EQ(Slot(0)->gameRecord.Get(), nullptr);
        EXPECT_EQ(Slot(0)->pointer28.Get(), nullptr);
        EXPECT_EQ(Slot(0)->jersey, 40);
        EXPECT_EQ(Slot(1)->id, 5501);
        // A refused id costs only slot 1 its player. Slot 0, checked above, is read in each case.
        EXPECT_EQ(FrontEnd_GetPlacedPlayerCount(), c.placed ? 1 : 0);
        if (!c.placed) {
            EXPECT_EQ(Slot(1)->firstName.Get(), nullptr);
        }
    }
    Roster_ReadCreatedPlayersBlock(nullptr);
}

// ---------------------------------------------------------------------------
// The default data set: the created players outlive a real roster reload.

std::string DefaultDisc()
{
    // A variable that is set but empty counts as not set. Otherwise the folder is found from the
    // program's own path: a program at build/bin/test leads to build/disc.
    if (const char* env = std::getenv("ZK_TEST_DISC"); env && *env)
        return env;
    return (fs::canonical("/proc/self/exe").parent_path().parent_path() / "disc").string();
}

alignas(128) uint8_t s_bigHeap[24u << 20];

// Sets the folder before and after the arguments are parsed, so it holds whatever the parsing does
// to the options.
void UseDisc(const std::string& dir)
{
    Host_GetOptions().discDir = dir;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    Host_ParseArgs(1, argv);
    Host_GetOptions().discDir = dir;
}

// A successful call only means that the load was started. It has to be waited for, and the roster
// counts as loaded once g_RosterData is set.
bool LoadRoster()
{
    if (!ZkRes_LoadPackage("ROSTER", "roster.iff", Roster_GetLoadState(), nullptr, nullptr))
        return false;
    ZkRes_WaitForLoads();
    return g_RosterData != nullptr;
}

TEST(CreatedDefaultRoster, CreatedPlayersOutliveAReload)
{
    const std::string disc = DefaultDisc();
    ASSERT_TRUE(fs::exists(disc + "/roster.iff")) << disc;
    const std::string savedDisc = Host_GetOptions().discDir;
    UseDisc(disc);
    ZkLib_InitFrameCallbacks();
    ZkFile_Init();
    ZkHostDir_RegisterDevices();
    ZkHeap_Create(ZkLib_GetMainHeap(), s_bigHeap, sizeof s_bigHeap);
    Names_AllocTables();
    ZkRes_Init();
    Roster_Init();
    ASSERT_TRUE(LoadRoster());
    // Drops placements left by earlier tests, since the store is shared by the whole process.
    FrontEnd_ClearCreatedPlayers(0);

    PlayerRecord* a = Roster_FindFreeCreatedPlayer();
    ASSERT_EQ(a, &g_RosterData->players[5500]);
    Roster_InitCreatedPlayer(a);
    Roster_SetCreatedFirstName(a, u"Created");
    a->jersey = 12;
    PlayerRecord* b = Roster_FindFreeCreatedPlayer();
    ASSERT_EQ(b, &g_RosterData->players[5501]);
    Roster_InitCreatedPlayer(b);
    // Only the first name of slot 5500 was changed, so it still holds Player1 and the next free
    // number is 2.
    EXPECT_EQ(Str(b->lastName), u"Player2");
    Roster_SetCreatedFirstName(b, u"Placed");
    PlayerRecord* standIn = &g_RosterData->players[100];
    // Copied as text, because the placement replaces the name and the reload replaces the block
    // that holds the record.
    const std::u16string displacedFirst = Str(standIn->firstName);
    const uint8_t displacedJersey = standIn->jersey;
    ASSERT_EQ(FrontEnd_PlaceCreatedPlayer(100 / 12, standIn, b), 1);
    EXPECT_EQ(Roster_CountCreatedPlayers(), 2);

    // As around a game: the rosters are shut down and loaded again.
    Roster_BackupCreatedPlayers();
    Roster_Shutdown();
    Roster_Init();
    ASSERT_TRUE(LoadRoster());
    // Read again after the reload. The pointers a, b and standIn belong to the block that was shut
    // down and must not be used from here on.
    RosterBlock* r = g_RosterData;
    EXPECT_EQ(Roster_CountCreatedPlayers(), 0);
    EXPECT_EQ(r->players[100].jersey, displacedJersey);
    // Noted between the reload and the restore, to check that the new block's own link is kept.
    const uint32_t link28 = r->players[5500].pointer28.Raw();
    Names_RelinkAllPlayers();
    Roster_RestoreCreatedPlayers();

    EXPECT_EQ(Roster_CountCreatedPlayers(), 2);
    EXPECT_EQ(Str(r->players[5500].firstName), u"Created");
    EXPECT_EQ(Str(r->players[5500].lastName), u"Player1");
    EXPECT_EQ(r->players[5500].jersey, 12);
    EXPECT_EQ(r->players[5500].pointer28.Raw(), link28);
    EXPECT_EQ(r->players[5501].id, 5501);
    EXPECT_EQ(r->players[100].id, 100);
    EXPECT_EQ(Str(r->players[100].firstName), u"Placed");
    ASSERT_NE(FrontEnd_FindPlacedPlayer(&r->players[5501]), nullptr);
    // The store entry has come through the reload and still knows the name of the displaced
    // player.
    EXPECT_EQ(Str(FrontEnd_FindPlacedPlayer(&r->players[5501])->firstName), displacedFirst);

    FrontEnd_ClearCreatedPlayers(1);
    EXPECT_EQ(r->players[100].jersey, displacedJersey);
    // Shuts down in the reverse order of the start, and then gives the options the folder they had
    // before.
    Roster_Shutdown();
    ZkRes_Shutdown();
    ZkHostDir_UnregisterDevices();
    ZkFile_Shutdown();
    ZkLib_InitFrameCallbacks();
    UseDisc(savedDisc);
}

// ---------------------------------------------------------------------------
// The player pool

class Pool : public ::testing::Test {
protected:
    // The pool is static and shared by these tests, so each one has to start by clearing it.
    void SetUp() override { std::memset(&pool, 0, sizeof pool); }
    // Names players by their index in the array; the same index may appear more than once.
    void Fill(std::initializer_list<int> ids)
    {
        for (int i : ids)
            ASSERT_EQ(PlayerPool_Add(&pool, &players[i]), 1);
    }
    // Subtracting the start of the array turns the stored pointers back into indexes, so that the
    // order can be compared as a plain list of numbers.
    std::vector<int> Ids() const
    {
        std::vector<int> v;
        for (int i = 0; i < PlayerPool_GetCount(&pool); ++i)
            v.push_back(int(PlayerPool_Get(&pool, i) - players));
        return v;
    }
    static PlayerPool pool;
    static PlayerRecord players[8];
};
PlayerPool Pool::pool;
PlayerRecord Pool::players[8];

TEST_F(Pool, RemoveKeepsTheOrder)
{
    // Player 2 is in the pool twice. Removing him by pointer takes out the first entry only, and
    // the later ones move down by one.
    Fill({1, 2, 3, 2, 4});
    EXPECT_EQ(PlayerPool_Remove(&pool, &players[2]), 1);
    EXPECT_EQ(Ids(), (std::vector<int>{1, 3, 2, 4}));
    EXPECT_EQ(PlayerPool_RemoveAt(&pool, 0), 1);
    EXPECT_EQ(Ids(), (std::vector<int>{3, 2, 4}));
    // Index 2 is the last entry here, so nothing has to move.
    EXPECT_EQ(PlayerPool_RemoveAt(&pool, 2), 1);
    EXPECT_EQ(Ids(), (std::vector<int>{3, 2}));
}

TEST_F(Pool, NothingToRemoveChangesNothing)
{
    EXPECT_EQ(PlayerPool_Remove(&pool, &players[1]), 0);
    Fill({5});
    EXPECT_EQ(PlayerPool_Remove(&pool, &players[1]), 0);
    EXPECT_EQ(Ids(), (std::vector<int>{5}));
    // With one entry, index 1 is already past the end, although the array has room there.
    for (int i : {-1, 1, 2500})
        EXPECT_EQ(PlayerPool_RemoveAt(&pool, i), 0) << i;
    EXPECT_EQ(PlayerPool_Remove(&pool, &players[5]), 1);
    EXPECT_EQ(PlayerPool_GetCount(&pool), 0);
    EXPECT_EQ(PlayerPool_RemoveAt(&pool, 0), 0);
    EXPECT_EQ(PlayerPool_Remove(nullptr, &players[5]), 0);
    EXPECT_EQ(PlayerPool_RemoveAt(nullptr, 0), 0);
}

TEST_F(Pool, GetChecksPoolAndIndex)
{
    Fill({6, 7});
    EXPECT_EQ(PlayerPool_Get(&pool, 1), &players[7]);
    // 2 is the first index past the count, and 2499 is the last place in the array, which holds no
    // player yet.
    for (int i : {-1, 2, 2499})
        EXPECT_EQ(PlayerPool_Get(&pool, i), nullptr) << i;
    EXPECT_EQ(PlayerPool_Get(nullptr, 0), nullptr);
    EXPECT_EQ(PlayerPool_GetCount(nullptr), 0);
}

TEST_F(Pool, HoldsTwentyFiveHundred)
{
    // Adding does not look for duplicates, so eight records are enough to fill the pool.
    for (int i = 0; i < kPlayerPoolCapacity; ++i)
        ASSERT_EQ(PlayerPool_Add(&pool, &players[i % 8]), 1) << i;
    EXPECT_EQ(PlayerPool_Add(&pool, &players[0]), 0);
    EXPECT_EQ(PlayerPool_GetCount(&pool), 2500);
    // 2499 = 312 * 8 + 3, so the last entry is player 3.
    EXPECT_EQ(PlayerPool_Get(&pool, 2499), &players[2499 % 8]);
    // Taking out the last entry frees exactly one place, which the next player gets.
    EXPECT_EQ(PlayerPool_RemoveAt(&pool, 2499), 1);
    EXPECT_EQ(PlayerPool_Add(&pool, &players[1]), 1);
    EXPECT_EQ(PlayerPool_Get(&pool, 2499), &players[1]);
}

// A count beyond the lists (a damaged pool) reaches no further than them.
TEST_F(Pool, ACountBeyondTheListsIsBounded)
{
    pool.count = 4000;
    // Index 3000 is below the count but past the 2500 places, so a check against the count alone
    // would let it through.
    EXPECT_EQ(PlayerPool_Get(&pool, 3000), nullptr);
    EXPECT_EQ(PlayerPool_RemoveAt(&pool, 3000), 0);
    EXPECT_EQ(PlayerPool_Remove(&pool, &players[3]), 0);
    EXPECT_EQ(PlayerPool_Add(&pool, &players[3]), 0);
}

TEST_F(Pool, ResetReturnsToTheSavedList)
{
    // Fills the saved list by hand. A reset copies it over the working list, together with its
    // count.
    pool.saved[0] = &players[3];
    pool.saved[1] = &players[4];
    pool.savedCount = 2;
    PlayerPool_Reset(&pool);
    // Adding and removing change the working list only. It goes from 3, 4, 5 to 4, 5, and the
    // second reset still finds 3, 4.
    Fill({5});
    EXPECT_EQ(PlayerPool_Remove(&pool, &players[3]), 1);
    EXPECT_EQ(Ids(), (std::vector<int>{4, 5}));
    PlayerPool_Reset(&pool);
    EXPECT_EQ(Ids(), (std::vector<int>{3, 4}));
}

} // namespace
