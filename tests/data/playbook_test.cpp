/*
 * Checks playbook loading, binding, hot keys, game slots and file naming against packages written
 * to a temporary disc. A test describes plays and a playbook as plain source structs, the writers
 * turn them into package bytes, and the resource loader reads them back through the registered
 * chunk handler. Loading alone leaves the entries in file order; the first request for a side's
 * plays sorts them and binds them to the play data. The settings, hot keys and game setup are
 * globals, so the fixture resets the first two before a test and clears the team pointers after
 * it. It also compares free heap before and after, so a test that leaves playbook memory behind
 * fails in its teardown.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Game/core/GameLifecycle.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkres.h"
#include "Game/data/GameSettings.h"
#include "Game/data/PlayData.h"
#include "Game/data/Playbook.h"
#include "Game/data/RosterData.h"
#include "lib/package_writer.h"
#include "lib/playbook_writer.h"
#include "support/temp_disc_fixture.h"

namespace {

// Backing store for the main heap, 8 * 1,048,576 = 8,388,608 bytes. It is static because that is
// too much for a typical stack, and each fixture hands it to the disc helper again.
alignas(128) uint8_t s_heap[8u << 20];

// Building a std::string from a null pointer is undefined, so a null name becomes readable text
// and the comparison fails with a message instead of crashing.
std::string Str(const char* s) { return s ? s : "<null>"; }

// Fills three roles with different text, so a test can tell which role it reads: the script, the
// script with one more "0", and a fixed short one. Roles from index 3 on are left unset, which the
// binding test expects to read back as null.
PlaySource Play(const std::string& name, const std::string& script)
{
    PlaySource p;
    p.name = name;
    p.header[0] = 2;
    p.roles = {script, script + "0", "0104"};
    return p;
}

// The writers get all four plays, while the play data on the disc holds just the first two. Flex
// and Weave can therefore be built from the play data, and Stack and Zig have to fall back on the
// records inside the playbook.
const std::vector<PlaySource> kPlays = {Play("Flex", "01060010200000204"), Play("Weave", "01060020200000204"),
                                         Play("Stack", "01060030200000204"), Play("Zig", "01060040200000204")};

// The three tuning values differ from one another, so a mix-up between fields shows, and they are
// exact in binary floating point. Tests that care about order choose it through the entries, which
// stay as given here.
PlaybookSource Book(const std::string& name, std::vector<PlaybookEntrySource> entries)
{
    PlaybookSource b;
    b.name = name;
    b.crashBoards = 0.25f;
    b.gameTempo = 0.75f;
    b.fastBreak = 0.125f;
    b.entries = std::move(entries);
    return b;
}

// Wraps a finished body in a package without going through the playbook writer, so bytes changed
// by a test reach the loader exactly as they are.
std::vector<uint8_t> PlayPackage(const std::vector<uint8_t>& body)
{
    PackageWriter w;
    PackageWriter_AddItem(&w, kPlaybookChunkType, kPlaybookItemName, body.data(), uint32_t(body.size()));
    return w.bytes;
}

// Writes the low byte first: 0x00200000 becomes 00 00 20 00. The vector must already hold four
// bytes from the given position, as nothing here grows it or checks the range.
void PutU32(std::vector<uint8_t>& v, size_t at, uint32_t x)
{
    for (int i = 0; i < 4; ++i)
        v[at + size_t(i)] = uint8_t(x >> (8 * i));
}

// The reverse of PutU32. Each byte is widened to uint32_t before its shift, so a top byte of 0x80
// or more does not shift into the sign bit of an int.
uint32_t GetU32(const std::vector<uint8_t>& v, size_t at)
{
    return uint32_t(v[at]) | uint32_t(v[at + 1]) << 8 | uint32_t(v[at + 2]) << 16 | uint32_t(v[at + 3]) << 24;
}

class Playbooks : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The heap has to exist before its free space can be measured below, and the disc has to
        // be running before a file is put on it.
        disc.Start(s_heap, sizeof s_heap);
        Playbook_RegisterChunkHandler();
        // Tests change the game settings and hot keys freely; resetting both here keeps the result
        // of one test from depending on those that ran before it.
        Settings_ResetGameSettings();
        Playbook_ResetAllHotkeys();
        // The baseline for the leak check, taken before any playbook is loaded. Anything a test
        // allocates from the main heap after this point must be returned by the end of TearDown.
        heapFree = ZkHeap_GetFreeBytes(ZkLib_GetMainHeap());
        // Only Flex and Weave are in the play data.
        disc.Put("PlimPB.iff", PlayWriter_BuildPackage({kPlays[0], kPlays[1]}));
    }
    void TearDown() override
    {
        // The packages go first because the two checks below measure what unloading gives back.
        // These calls run for every test, including those that loaded nothing or have already
        // unloaded their side.
        ZkRes_UnloadPackage("PLYBOOKHOME");
        ZkRes_UnloadPackage("PLYBOOKAWAY");
        Playbook_UnloadDiagrams();
        // A test may point these at TeamRecord locals, which are gone by now, so they must not
        // stay set for the next test.
        g_GameSetup.HomeTeam = nullptr;
        g_GameSetup.AwayTeam = nullptr;
        EXPECT_EQ(Playbook_GetBuiltPlayCount(), 0);
        EXPECT_EQ(ZkHeap_GetFreeBytes(ZkLib_GetMainHeap()), heapFree) << "every playbook went back to the heap";
        Playbook_UnregisterChunkHandler();
        disc.Stop();
    }

    // Writes the book to the disc, loads it under the side's package name and returns its chunk,
    // or null when the loader kept no such item. The chunk is neither sorted nor bound yet; that
    // is left to Playbook_GetSidePlays. A test that loads the same side twice unloads it in
    // between.
    PlaybookChunk* LoadSide(const char* package, const std::string& file, const PlaybookSource& book)
    {
        disc.Put(file, PlaybookWriter_BuildPackage(book, kPlays));
        // The package stays loaded after this function returns, so its record cannot be a local.
        // The strcmp picks record 1 for "PLYBOOKAWAY" and record 0 for any other name, which lets
        // both sides be loaded at once.
        static ZkResPackage records[2];
        ZkRes_LoadPackage(package, file.c_str(), &records[std::strcmp(package, "PLYBOOKAWAY") == 0], nullptr,
                          nullptr);
        // Loading may still be under way when the load call returns, so the lookup has to wait for
        // it.
        ZkRes_WaitForLoads();
        return static_cast<PlaybookChunk*>(ZkRes_FindItem(package, kPlaybookChunkType, kPlaybookItemName));
    }

    TempDisc disc;
    uint32_t heapFree = 0;
};

// ---------------------------------------------------------------------------
// Chunks and binding

TEST_F(Playbooks, ASidesPlaybookIsBoundToThePlayDataAndSortedByWeight)
{
    // The file order is Zig 10, Weave Fast 30, Flex 20, Stack 30. Sorting from heavy to light
    // gives Weave, Stack, Flex, Zig: the two at 30 stay in file order. "Weave Fast" is no known
    // play itself but begins with "Weave".
    PlaybookChunk* loaded = LoadSide("PLYBOOKHOME", "pbtest.iff",
                                     Book("Test", {{"Zig", 10}, {"Weave Fast", 30}, {"Flex", 20}, {"Stack", 30}}));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Str(loaded->name), "Test");
    EXPECT_FLOAT_EQ(loaded->gameTempo, 0.75f);
    EXPECT_FLOAT_EQ(loaded->crashBoards, 0.25f);
    EXPECT_FLOAT_EQ(loaded->fastBreak, 0.125f);
    ASSERT_EQ(loaded->count, 4);

    // This first request does the sorting and binding in place, so it returns the same chunk the
    // loader found rather than a copy.
    PlaybookChunk* chunk = Playbook_GetSidePlays(0);
    ASSERT_EQ(chunk, loaded);
    PlayEntry* e = Playbook_GetEntries(chunk);
    // Equal weights keep their order.
    EXPECT_EQ(Str(e[0].name), "Weave") << "a name that begins with a known play takes its name";
    EXPECT_EQ(Str(e[1].name), "Stack");
    EXPECT_EQ(Str(e[2].name), "Flex");
    EXPECT_EQ(Str(e[3].name), "Zig");
    EXPECT_FLOAT_EQ(e[0].weight, 30.0f);
    EXPECT_FLOAT_EQ(e[3].weight, 10.0f);
    // Known plays in the play data are built from it; the others keep the
    // playbook's own records.
    EXPECT_NE(Play_IsValid(e[0].play), nullptr);
    // Play_IsValid tells the two kinds of play apart: it is non-null for a play built from the
    // play data and null for a playbook's own record. A null result therefore does not mean the
    // entry has no play, as Stack shows below.
    EXPECT_NE(Play_IsValid(e[2].play), nullptr);
    EXPECT_EQ(Str(e[0].play->roles[0]), "01060020200000204");
    EXPECT_EQ(Play_IsValid(e[1].play), nullptr);
    ASSERT_NE(e[1].play.Get(), nullptr);
    EXPECT_EQ(Str(e[1].play->name), "Stack");
    EXPECT_EQ(Str(e[1].play->roles[1]), "010600302000002040");
    EXPECT_EQ(e[1].play->roles[3].Get(), nullptr);
    EXPECT_EQ(e[1].play->header[0], 2u);
    ASSERT_NE(e[3].diagram.Get(), nullptr);
    EXPECT_EQ(e[3].diagram.Get()[0], 1);
    // Flex and Weave were built; Stack and Zig use records inside the chunk and do not count.
    EXPECT_EQ(Playbook_GetBuiltPlayCount(), 2);
    EXPECT_EQ(ZkRes_FindItem("PLIMPLAYS", ZkRes_FourCC("DATA"), "plays"), nullptr) << "the play data is let go";

    // Bound once per load.
    EXPECT_EQ(Playbook_GetSidePlays(0), chunk);
    EXPECT_EQ(Playbook_GetBuiltPlayCount(), 2);
    EXPECT_EQ(Playbook_FindPlay(chunk, "Flex"), e[2].play.Get());
    // The lookup is case-sensitive.
    EXPECT_EQ(Playbook_FindPlay(chunk, "flex"), nullptr);
    // Side 1 is valid but has nothing loaded, and side 2 does not exist; both give null.
    EXPECT_EQ(Playbook_GetSidePlays(1), nullptr);
    EXPECT_EQ(Playbook_GetSidePlays(2), nullptr);

    // One counter is set on a built play and one on a playbook's own record, in different arrays,
    // to show that clearing reaches both kinds of play and both sizes of counter.
    e[0].play->uses16[1] = 4;
    e[1].play->uses32[0] = 9;
    Playbook_ClearPlayStats(chunk);
    EXPECT_EQ(e[0].play->uses16[1], 0u);
    EXPECT_EQ(e[1].play->uses32[0], 0u);

    // Unloading the package also frees the plays built for it, so the count drops from 2 to 0
    // without a separate call.
    ZkRes_UnloadPackage("PLYBOOKHOME");
    EXPECT_EQ(Playbook_GetSidePlays(0), nullptr);
    EXPECT_EQ(Playbook_GetBuiltPlayCount(), 0);
}

// Freeing the built plays with one playbook leaves no other playbook
// pointing at them; its side binds again.
TEST_F(Playbooks, ThePlaysOfAPlaybookStillLoadedAreNotLeftDangling)
{
    LoadSide("PLYBOOKHOME", "pbhome.iff", Book("Home", {{"Flex", 10}}));
    LoadSide("PLYBOOKAWAY", "pbaway.iff", Book("Away", {{"Weave", 10}}));
    // Binding home builds Flex and binding away then builds Weave, which makes the two counted
    // below. Unloading away frees both, so home's entry must become null even though home's own
    // package is still loaded.
    PlaybookChunk* home = Playbook_GetSidePlays(0);
    ASSERT_NE(Playbook_GetSidePlays(1), nullptr);
    ASSERT_EQ(Playbook_GetBuiltPlayCount(), 2);
    ZkRes_UnloadPackage("PLYBOOKAWAY");
    EXPECT_EQ(Playbook_GetEntries(home)[0].play.Get(), nullptr);
    // The chunk is the same, but its binding was dropped, so this request has to bind it anew.
    // Code that keeps a play pointer across the unloading of either side has to ask for the side's
    // plays again.
    EXPECT_EQ(Playbook_GetSidePlays(0), home);
    EXPECT_NE(Play_IsValid(Playbook_GetEntries(home)[0].play), nullptr) << "bound again";
}

// Each case starts from a fresh copy of one good body and breaks a single field. The loader must
// then keep no item, the side must have no plays, and the heap must return to its starting level.
TEST_F(Playbooks, APlaybookWhoseReferencesLeaveItIsNotLoaded)
{
    const std::vector<uint8_t> good =
        PlaybookWriter_BuildBody(Book("Test", {{"Flex", 10}, {"Zig", 5}}), kPlays);
    // The entry table follows the PlaybookChunk header directly, and with two entries the first
    // play record comes right after the table. The offsets come from sizeof, so they follow those
    // structs if they change size, but the field offsets in the cases (24 for the count, 12 for an
    // entry's play, 16 for its diagram) are written out and do not.
    const size_t entry0 = sizeof(PlaybookChunk);
    const size_t entry1 = entry0 + sizeof(PlayEntry);
    const size_t record0 = entry0 + 2 * sizeof(PlayEntry);
    struct Case {
        const char* what;
        // The lambdas capture nothing, which is what lets them convert to this plain function
        // pointer. For the case of too many entries, an entry is at least 20 bytes and the table
        // starts at least 28 bytes in, so size / 20 entries must run past the end of the body.
        void (*damage)(std::vector<uint8_t>& body, size_t entry0, size_t entry1, size_t record0);
    } cases[] = {
        {"a negative count", [](std::vector<uint8_t>& b, size_t, size_t, size_t) { PutU32(b, 24, 0xFFFFFFFFu); }},
        {"more entries than the body holds",
         [](std::vector<uint8_t>& b, size_t, size_t, size_t) { PutU32(b, 24, uint32_t(b.size() / 20)); }},
        {"a name outside the chunk",
         [](std::vector<uint8_t>& b, size_t, size_t, size_t) { PutU32(b, 0, 0x00100000u); }},
        {"a name reaching back before the chunk",
         [](std::vector<uint8_t>& b, size_t e0, size_t, size_t) { PutU32(b, e0, uint32_t(-100000)); }},
        {"a play record past the end",
         [](std::vector<uint8_t>& b, size_t, size_t e1, size_t) {
             // A reference is stored as the distance from its own field plus one, so target =
             // field + value - 1. This value puts the target 8 bytes before the end of the body:
             // the start of the record is inside, but the rest of it is not.
             PutU32(b, e1 + 12, uint32_t(b.size() - (e1 + 12) - 8 + 1));
         }},
        {"two entries on one play record",
         [](std::vector<uint8_t>& b, size_t e0, size_t e1, size_t) {
             // Decodes the first entry's reference to an absolute offset, then encodes that offset
             // again relative to the second entry's field. Copying the raw value would not do,
             // since the same number read from a different field leads to a different place.
             const uint32_t target = uint32_t(e0 + 12 + GetU32(b, e0 + 12) - 1);
             PutU32(b, e1 + 12, uint32_t(target - (e1 + 12) + 1));
         }},
        {"a play record over the entry table",
         [](std::vector<uint8_t>& b, size_t, size_t e1, size_t) { PutU32(b, e1 + 12, uint32_t(-8 + 1)); }},
        {"two play records one over the other",
         [](std::vector<uint8_t>& b, size_t e0, size_t e1, size_t) {
             // As in the shared-record case, but 4 bytes further on, so the records overlap
             // without starting at the same place. A check for equal offsets alone would miss it.
             const uint32_t target = uint32_t(e0 + 12 + GetU32(b, e0 + 12) - 1) + 4;
             PutU32(b, e1 + 12, uint32_t(target - (e1 + 12) + 1));
         }},
        {"a name inside a play record, where the fix writes",
         [](std::vector<uint8_t>& b, size_t e0, size_t, size_t r0) {
             // The target is the record's first role reference, at offset 24. It lies inside the
             // chunk, so a plain range check accepts it; the body has to be refused because the
             // name overlaps a field of the record.
             PutU32(b, e0, uint32_t(r0 + 24 - e0 + 1));
         }},
        {"a role script outside the chunk",
         [](std::vector<uint8_t>& b, size_t, size_t, size_t r0) { PutU32(b, r0 + 24, 0x7FFFFFF0u); }},
        {"a diagram outside the chunk",
         [](std::vector<uint8_t>& b, size_t e0, size_t, size_t) { PutU32(b, e0 + 16, 0x00200000u); }},
    };
    // The package record is a local of the loop, so the package is unloaded before the record goes
    // out of scope. That unload also has to come before the heap comparison.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> body = good;
        c.damage(body, entry0, entry1, record0);
        disc.Put("pbbad.iff", PlayPackage(body));
        ZkResPackage package;
        ZkRes_LoadPackage("PLYBOOKHOME", "pbbad.iff", &package, nullptr, nullptr);
        ZkRes_WaitForLoads();
        EXPECT_EQ(ZkRes_FindItem("PLYBOOKHOME", kPlaybookChunkType, kPlaybookItemName), nullptr);
        EXPECT_EQ(Playbook_GetSidePlays(0), nullptr);
        ZkRes_UnloadPackage("PLYBOOKHOME");
        EXPECT_EQ(ZkHeap_GetFreeBytes(ZkLib_GetMainHeap()), heapFree);
    }
    // The same body undamaged loads.
    disc.Put("pbbad.iff", PlayPackage(good));
    // The control case: since the unchanged body loads, the refusals above come from the changed
    // fields and not from the way the body or package was put together.
    ZkResPackage package;
    ZkRes_LoadPackage("PLYBOOKHOME", "pbbad.iff", &package, nullptr, nullptr);
    ZkRes_WaitForLoads();
    EXPECT_NE(ZkRes_FindItem("PLYBOOKHOME", kPlaybookChunkType, kPlaybookItemName), nullptr);
    ZkRes_UnloadPackage("PLYBOOKHOME");
}

// ---------------------------------------------------------------------------
// Hot keys

TEST_F(Playbooks, EveryPlaybookHasHotKeysFromTheStart)
{
    // These are the values straight after Playbook_ResetAllHotkeys in SetUp, with no playbook
    // loaded. The general and street records start with named plays.
    const PlaybookHotkeys& general = g_PlaybookHotkeys[kPlaybookGeneral];
    EXPECT_STREQ(general.playbook, "GEN");
    EXPECT_STREQ(general.offense[0], "Rotation 4");
    EXPECT_STREQ(general.offense[3], "Pick & Roll Lo SF");
    EXPECT_STREQ(general.defense[0], "2-1-2 Zone");
    EXPECT_STREQ(general.defense[3], "1-2-2 Zone");
    const PlaybookHotkeys& street = g_PlaybookHotkeys[kPlaybookStreetFirst + 1];
    EXPECT_STREQ(street.playbook, "3on3");
    EXPECT_STREQ(street.offense[1], "3on3 Pick & Roll 1");
    EXPECT_STREQ(street.defense[0], "Man To Man");
    EXPECT_STREQ(street.defense[1], "Triangle-2 Zone");
    // A team's record starts with empty plays, to be filled later from its playbook, but its
    // defensive sets are already in place.
    const PlaybookHotkeys& team = g_PlaybookHotkeys[7];
    EXPECT_STREQ(team.playbook, Playbook_GetDefaultName(7));
    EXPECT_STREQ(team.offense[0], "");
    EXPECT_STREQ(team.defense[1], "2-3 Zone");
    // kPlaybookCount is one past the last index, so it has no name.
    EXPECT_EQ(Playbook_GetDefaultName(kPlaybookCount), nullptr);
    EXPECT_EQ(std::u16string(Playbook_GetDefaultWideName(kPlaybookGeneral)), u"GEN");
}

TEST_F(Playbooks, HotKeysAreFoundByThePlaybooksExactName)
{
    // Valid slots run from 0 to 3. The getters answer a wrong name, a null name or a slot out of
    // range with "--" rather than null, so their result can be shown as it is; the setters return
    // null and change nothing.
    EXPECT_STREQ(Playbook_GetOffensePlayName("GEN", 1), "Motion 2 C");
    EXPECT_STREQ(Playbook_GetDefenseSetName("GEN", 2), "1-3-1 Zone");
    EXPECT_STREQ(Playbook_GetOffensePlayName("gen", 1), "--");
    EXPECT_STREQ(Playbook_GetOffensePlayName("GEN", 4), "--");
    EXPECT_STREQ(Playbook_GetDefenseSetName(nullptr, 0), "--");
    EXPECT_EQ(Playbook_SetOffensePlayName("Nope", 0, "Flex"), nullptr);
    EXPECT_EQ(Playbook_SetDefenseSetName("GEN", -1, "Flex"), nullptr);

    // A name keeps at most 31 characters and its terminator.
    const std::string forty(40, 'x');
    // The setter returns the slot inside the global record, not a copy. Of the 40 characters 31
    // are kept, which with the terminator fills 32 bytes.
    char* slot = Playbook_SetOffensePlayName("GEN", 2, forty.c_str());
    ASSERT_EQ(slot, g_PlaybookHotkeys[kPlaybookGeneral].offense[2]);
    EXPECT_EQ(std::string(slot), std::string(31, 'x'));
    EXPECT_EQ(Playbook_SetDefenseSetName("GEN", 3, "Box-1 Zone"), g_PlaybookHotkeys[kPlaybookGeneral].defense[3]);
    EXPECT_STREQ(Playbook_GetDefenseSetName("GEN", 3), "Box-1 Zone");
}

TEST_F(Playbooks, TheIndexRuleChoosesTheStreetPlaybookInStreetGamesOnly)
{
    // In a kGameTypeRidOva game, modes 0 to 2 choose playbook 327 + mode and 2 + mode players:
    // mode 1 gives 328 and 3. Mode 3 and the other game types keep the team's own playbook and
    // five players. Team numbers 330 and -1 have no playbook of their own there and fall back to
    // 0.
    struct Case {
        int type;
        int mode;
        int team;
        int index;
        int perSide;
    } cases[] = {
        {kGameTypeRidOva, 0, 7, 327, 2},  {kGameTypeRidOva, 1, 7, 328, 3}, {kGameTypeRidOva, 2, 330, 329, 4},
        {kGameTypeRidOva, 3, 7, 7, 5},    {kGameTypeExhibition, 0, 7, 7, 5},
        {kGameTypeExhibition, 0, 330, 0, 5}, {kGameTypeSeason, 1, -1, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.mode) + "/" + std::to_string(c.team));
        g_GameSettings.GameType = c.type;
        g_GameSettings.OptStreetMode = c.mode;
        // Asking for the name also writes PlayersPerSide, so it is set back to 5 before each case;
        // otherwise a value left by the previous row could pass for the result of this one.
        g_GameSettings.PlayersPerSide = 5;
        EXPECT_STREQ(Playbook_GetTeamPlaybookName(c.team), Playbook_GetDefaultName(c.index));
        EXPECT_EQ(g_GameSettings.PlayersPerSide, c.perSide);
    }
}

TEST_F(Playbooks, ResettingATeamsHotKeysTakesThePlaybooksFirstPlays)
{
    // The chunk goes straight from the loader to the reset without being sorted, so the hot keys
    // follow the file order: Zig comes first although it has the lowest weight.
    PlaybookChunk* chunk = LoadSide("PLYBOOKHOME", "pbtest.iff",
                                    Book("Test", {{"Zig", 10}, {"Flex", 20}, {"Stack", 30}}));
    ASSERT_NE(chunk, nullptr);
    // A changed defensive set, to show below that a reset restores the defence as well as the
    // plays.
    std::strcpy(g_PlaybookHotkeys[7].defense[0], "Box-1 Zone");
    Playbook_ResetTeamHotkeys(7, chunk);
    const PlaybookHotkeys& r = g_PlaybookHotkeys[7];
    EXPECT_STREQ(r.playbook, Playbook_GetDefaultName(7));
    EXPECT_STREQ(r.offense[0], "Zig");
    EXPECT_STREQ(r.offense[2], "Stack");
    EXPECT_STREQ(r.offense[3], "") << "a playbook of three plays";
    EXPECT_STREQ(r.defense[0], "2-1-2 Zone");
    // The defaults were copied: they outlive the playbook.
    ZkRes_UnloadPackage("PLYBOOKHOME");
    // With no playbook given, the reset uses the plays remembered from the last one, so Flex is
    // still in slot 1 after the package has gone.
    Playbook_ResetTeamHotkeys(7, nullptr);
    EXPECT_STREQ(g_PlaybookHotkeys[7].offense[1], "Flex");

    // Filling only fills an empty record, and only its plays.
    std::strcpy(g_PlaybookHotkeys[8].defense[0], "Box-1 Zone");
    // Record 8 has no plays yet, so it takes Weave and keeps its changed defensive set. Record 7
    // already has plays, so the same call leaves Zig where it is.
    chunk = LoadSide("PLYBOOKHOME", "pbtest.iff", Book("Test", {{"Weave", 10}}));
    Playbook_InitTeamHotkeys(8, chunk);
    EXPECT_STREQ(g_PlaybookHotkeys[8].offense[0], "Weave");
    EXPECT_STREQ(g_PlaybookHotkeys[8].defense[0], "Box-1 Zone");
    Playbook_InitTeamHotkeys(7, chunk);
    EXPECT_STREQ(g_PlaybookHotkeys[7].offense[0], "Zig");
}

TEST_F(Playbooks, GameSlotsAndTheirDefensiveSets)
{
    // Side 1 is away and other numbers, such as 7 and -2, share the home slots. The setter returns
    // the stored slot, and long names are cut to 31 characters as hot keys are.
    EXPECT_EQ(Playbook_SetGameOffenseSlot(1, 0, "Flex"), Playbook_GetGameOffenseSlot(1, 0));
    Playbook_SetGameOffenseSlot(0, 0, "Weave");
    Playbook_SetGameOffenseSlot(7, 1, std::string(40, 'y').c_str());
    EXPECT_STREQ(Playbook_GetGameOffenseSlot(1, 0), "Flex");
    EXPECT_STREQ(Playbook_GetGameOffenseSlot(0, 0), "Weave");
    EXPECT_EQ(std::string(Playbook_GetGameOffenseSlot(-2, 1)), std::string(31, 'y')) << "any side but 1 is home";
    // A game slot out of range reads as an empty string, unlike the hot key getters, which answer
    // "--".
    EXPECT_EQ(Playbook_SetGameDefenseSlot(0, 4, "Zone"), nullptr);
    EXPECT_STREQ(Playbook_GetGameDefenseSlot(0, -1), "");

    // Names are matched whole and without regard to case: "full court man to man" gives 76, but
    // the shorter "Full Court Man" matches nothing. Unmatched and empty names give 72, the same
    // code as "Man To Man", so a caller cannot tell a miss from that set.
    struct Case {
        const char* name;
        int code;
    } cases[] = {
        {"Man To Man", 72},          {"Full Court Man To Man", 76}, {"Full Court Man to Man", 76},
        {"full court man to man", 76}, {"Full Court Man", 72},       {"2-3 Zone", 64},
        {"Triangle-2 Zone", 70},     {"Intentional Foul", 79},      {"None", 72},
        {"", 72},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Playbook_SetGameDefenseSlot(1, 2, c.name);
        EXPECT_EQ(Playbook_GetGameDefenseCode(1, 2), c.code);
    }
    EXPECT_EQ(Playbook_GetDefenseSetCount(), 15);
    EXPECT_STREQ(Playbook_GetDefenseSetListName(4), "Full Court Man To Man");
    EXPECT_STREQ(Playbook_GetDefenseSetListName(14), "Triangle-2 Zone");
    EXPECT_EQ(Playbook_GetDefenseSetListName(15), nullptr);
    // A set bound from the list on one screen is the set the game plays.
    const int codes[15] = {72, 73, 74, 75, 76, 77, 78, 79, 64, 65, 66, 67, 68, 69, 70};
    for (int i = 0; i < Playbook_GetDefenseSetCount(); ++i) {
        Playbook_SetGameDefenseSlot(0, 1, Playbook_GetDefenseSetListName(i));
        EXPECT_EQ(Playbook_GetGameDefenseCode(0, 1), codes[i]) << i;
    }
}

TEST_F(Playbooks, PlaybookFileNames)
{
    // Numbers are padded to two digits, not three, and a negative index is treated as 0.
    EXPECT_STREQ(Playbook_GetFileName(7), "pb07.iff");
    EXPECT_STREQ(Playbook_GetFileName(123), "pb123.iff");
    EXPECT_STREQ(Playbook_GetFileName(-3), "pb00.iff");
    g_GameSettings.PlayersPerSide = 5;
    g_GameSettings.OptStreetMode = 1;
    // For a street index the file follows the street mode, and the call sets PlayersPerSide to
    // match. In mode 3 there is no street file, so 329 gives pb00.iff and PlayersPerSide stays at
    // 5.
    EXPECT_STREQ(Playbook_GetFileName(326), "pb3on3.iff");
    EXPECT_EQ(g_GameSettings.PlayersPerSide, 3);
    g_GameSettings.OptStreetMode = 3;
    g_GameSettings.PlayersPerSide = 5;
    EXPECT_STREQ(Playbook_GetFileName(329), "pb00.iff");
    EXPECT_EQ(g_GameSettings.PlayersPerSide, 5);

    char file[] = "pb123.iff";
    TeamRecord team{};
    // The id and the file name differ on purpose: the index has to come from the digits in
    // "pb123.iff", not from the id 40. A name without digits, such as pbGen.iff, gives 0.
    team.id = 40;
    team.playbookFile = file;
    EXPECT_STREQ(Playbook_GetTeamFileName(&team), "pb123.iff");
    g_GameSettings.OptStreetMode = 0;
    // Finding a team's playbook leaves the players per side alone.
    EXPECT_EQ(Playbook_FindTeamPlaybookIndex(&team), 123);
    EXPECT_EQ(g_GameSettings.PlayersPerSide, 5);
    char general[] = "pbGen.iff";
    team.playbookFile = general;
    EXPECT_EQ(Playbook_FindTeamPlaybookIndex(&team), 0);
    // This team id takes precedence over the record's own file name, which is still pbGen.iff.
    team.id = 330;
    EXPECT_STREQ(Playbook_GetTeamFileName(&team), "pb2on2.iff");
    EXPECT_EQ(Playbook_GetTeamFileName(nullptr), nullptr);

    // The player count is read from the playbook's name: "4on4" gives 4. Another name, or no
    // playbook, gives the full five.
    PlaybookChunk chunk{};
    chunk.name = "4on4";
    EXPECT_EQ(Playbook_GetPlayersForPlaybook(&chunk), 4);
    chunk.name = "GEN";
    EXPECT_EQ(Playbook_GetPlayersForPlaybook(&chunk), 5);
    EXPECT_EQ(Playbook_GetPlayersForPlaybook(nullptr), 5);
}

TEST_F(Playbooks, AGamesSlotsComeFromTheHotKeysOfBothPlaybooks)
{
    // These arrays and both team records must outlive the calls below, since the game setup and
    // the records hold pointers to them. TearDown clears the global ones.
    char homeFile[] = "pb07.iff";
    char awayFile[] = "pb123.iff";
    TeamRecord home{}, away{};
    home.id = 7;
    home.playbookFile = homeFile;
    away.id = 123;
    away.playbookFile = awayFile;
    g_GameSetup.HomeTeam = &home;
    g_GameSetup.AwayTeam = &away;

    // Without playbooks every slot is empty.
    Playbook_SetupGameSlots();
    EXPECT_STREQ(Playbook_GetGameOffenseSlot(0, 0), "--");
    EXPECT_STREQ(Playbook_GetGameDefenseSlot(1, 3), "--");

    // Sorted by weight this becomes Flex 40, Weave 30, Stack 20, Zig 10, which is why slot 0 is
    // Flex and slot 3 is Zig. The book carries the default name of record 7, the name by which the
    // hot keys are looked up.
    LoadSide("PLYBOOKHOME", "pb07.iff",
             Book(Playbook_GetDefaultName(7), {{"Zig", 10}, {"Flex", 40}, {"Stack", 20}, {"Weave", 30}}));
    // The away team's own file is pb123.iff, but the playbook loaded for it is named "GEN". The
    // slots follow the loaded playbook's name and so read the general record, while the plays are
    // stored in record 123, found from the team's file name.
    LoadSide("PLYBOOKAWAY", "pbGen.iff", Book("GEN", {{"Flex", 10}}));
    Playbook_SetupGameSlots();
    // The home team's hot keys are reset from its playbook, sorted by weight.
    EXPECT_STREQ(Playbook_GetGameOffenseSlot(0, 0), "Flex");
    EXPECT_STREQ(Playbook_GetGameOffenseSlot(0, 1), "Weave");
    EXPECT_STREQ(Playbook_GetGameOffenseSlot(0, 3), "Zig");
    EXPECT_STREQ(Playbook_GetGameDefenseSlot(0, 1), "2-3 Zone");
    // The away side plays the general playbook: its record's hot keys.
    EXPECT_STREQ(Playbook_GetGameOffenseSlot(1, 0), "Rotation 4");
    EXPECT_STREQ(g_PlaybookHotkeys[123].offense[0], "Flex") << "the away team's record took the playbook's plays";
    // The first index picks the setting: 0 is game tempo, 1 is fast break and 2 is crash boards.
    // Both books carry the same three values, so these checks do not tell the sides apart.
    EXPECT_FLOAT_EQ(g_SideStrategySettings.floats[0][0], 0.75f);
    EXPECT_FLOAT_EQ(g_SideStrategySettings.floats[1][1], 0.125f);
    EXPECT_FLOAT_EQ(g_SideStrategySettings.floats[2][1], 0.25f);
}

TEST_F(Playbooks, ATeamsPlaybookIsLoadedForItsDiagrams)
{
    disc.Put("pb09.iff", PlaybookWriter_BuildPackage(Book("Nine", {{"Flex", 1}}), kPlays));
    PlaybookChunk* chunk = Playbook_LoadTeamDiagrams(9);
    ASSERT_NE(chunk, nullptr);
    EXPECT_STREQ(chunk->name, "Nine");
    EXPECT_EQ(Playbook_GetDiagramTeam(), 9);
    // A failed load does not leave the previous team's playbook in place: the old package is
    // already gone, so pointers into its chunk are no longer valid. Loading team 9 afterwards
    // works again.
    EXPECT_EQ(Playbook_LoadTeamDiagrams(10), nullptr) << "no pb10.iff";
    EXPECT_EQ(ZkRes_FindItem("PLAYBOOK", kPlaybookChunkType, kPlaybookItemName), nullptr);
    EXPECT_NE(Playbook_LoadTeamDiagrams(9), nullptr);
    Playbook_UnloadDiagrams();
    EXPECT_EQ(ZkRes_FindItem("PLAYBOOK", kPlaybookChunkType, kPlaybookItemName), nullptr);
}

// The default data set: every team's playbook binds its plays to the play
// archive; the street playbooks keep their own.
TEST_F(Playbooks, TheDefaultPlaybooksBindToTheDefaultPlayData)
{
    // Replaces the small test disc with the default data, so both the playbooks and the play data
    // now come from there.
    TempDisc::UseDisc(DefaultDiscDir());
    for (const char* file : {"pb07.iff", "pb123.iff", "pb325.iff", "pbGen.iff"}) {
        SCOPED_TRACE(file);
        ZkResPackage package;
        ASSERT_EQ(ZkRes_LoadPackage("PLYBOOKHOME", file, &package, nullptr, nullptr), 1);
        ZkRes_WaitForLoads();
        PlaybookChunk* chunk = Playbook_GetSidePlays(0);
        // ASSERT_NE leaves the test at once, which matters here because the loop below would
        // otherwise read through a null chunk. TearDown still runs and unloads the side.
        ASSERT_NE(chunk, nullptr);
        EXPECT_GE(chunk->count, 4);
        for (int i = 0; i < chunk->count; ++i) {
            const PlayEntry& e = Playbook_GetEntries(chunk)[i];
            EXPECT_NE(Play_IsValid(e.play), nullptr) << e.name.Get();
            // Index 4 is the fifth role, so a full team playbook must script all five players, not
            // just the three that the small test plays use.
            EXPECT_NE(e.play->roles[4].Get(), nullptr);
        }
        ZkRes_UnloadPackage("PLYBOOKHOME");
    }
    ZkResPackage package;
    ASSERT_EQ(ZkRes_LoadPackage("PLYBOOKHOME", "pb2on2.iff", &package, nullptr, nullptr), 1);
    ZkRes_WaitForLoads();
    PlaybookChunk* street = Playbook_GetSidePlays(0);
    ASSERT_NE(street, nullptr);
    EXPECT_EQ(Playbook_GetPlayersForPlaybook(street), 2);
    EXPECT_STREQ(Playbook_GetEntries(street)[0].name, "2on2 Iso 1");
    // The street play has no match in the play archive, so it stays on the playbook's own record,
    // which Play_IsValid reports as null. The record is still usable, as its role 1 shows; two
    // roles are what a playbook for two players needs.
    EXPECT_EQ(Play_IsValid(Playbook_GetEntries(street)[0].play), nullptr);
    EXPECT_NE(Playbook_GetEntries(street)[0].play->roles[1].Get(), nullptr);
    EXPECT_STREQ(street->name, "2on2");
    ZkRes_UnloadPackage("PLYBOOKHOME");
}

} // namespace
