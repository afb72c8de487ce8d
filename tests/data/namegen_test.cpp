/*
 * Tests the loading of a name file into two weighted lists, the drawing of name pairs for roster
 * players, and names typed by hand. The fixture serves a scratch folder as the disc and points the
 * roster global at static records; a test writes NAMES.TXT, loads it and reads the outcome from
 * the global lists, the index accessors and the players' text pointers. An index names a list
 * entry, or a custom pool slot from 15000 for first names and 20000 for last names; a negative one
 * means no name, and the jersey number is shown. Linking turns indexes into pointers, so tests
 * that set indexes directly link before they read text. Lists, pools and the random generator are
 * globals, so tests load or seed them before use.
 */
#include <gtest/gtest.h>

#include "Game/data/DataFile.h"
#include "Game/ai/Legacy/NameFile.h"
#include "Game/core/zkarchive.h"
#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkstring.h"
#include "Game/data/NameGen.h"
#include "Game/data/RosterData.h"
#include "Platform/host/host.h"
#include "lib/zkhostdir.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// SetUp builds the heap over this array again for each test, so tables left in it by the test
// before need no freeing.
alignas(128) uint8_t s_heap[4u << 20];

// Indexes are kept for players 0 to 4079 and for the created players 5500 to 5521. Those between,
// 4080 to 5499, have none, and several tests probe these edges.
constexpr int kPlayers = 5522;
PlayerRecord s_players[kPlayers];
RosterBlock s_block;

// Widens byte by byte, which is right for plain ASCII text.
std::u16string W(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Shows a pointer that was never linked as "<null>" instead of reading through it.
std::u16string Text(const ZkWChar* p) { return p ? std::u16string(p) : std::u16string(u"<null>"); }

// The fields stand in the order of the file's columns. The numbers are plain ints, so a test can
// also write a weight of 0.
struct Line {
    int weight;
    std::string name;
    int speech;
    std::string group;
};

// {3, "Brask", 17, "W"} gives "3,Brask,17,W," and CR LF; the comma after the group closes the last
// field.
std::string LineText(const Line& l)
{
    return std::to_string(l.weight) + "," + l.name + "," + std::to_string(l.speech) + "," +
           l.group + ",\r\n";
}

// Last names come first in the file. A line that starts with a comma ends them and begins the
// first names.
std::string NameFile(const std::vector<Line>& lasts, const std::vector<Line>& firsts)
{
    std::string s;
    for (const Line& l : lasts)
        s += LineText(l);
    s += ",\r\n";
    for (const Line& l : firsts)
        s += LineText(l);
    return s;
}

// n generic names "<prefix>0", "<prefix>1", ... of weight 1 and speech id base + i.
std::vector<Line> Generic(const std::string& prefix, int n, int speechBase = 0)
{
    std::vector<Line> v;
    for (int i = 0; i < n; ++i)
        v.push_back({1, prefix + std::to_string(i), speechBase + i, "A"});
    return v;
}

std::string DefaultDisc()
{
    // A variable that is set but empty counts as unset. The fallback is a "disc" folder beside the
    // folder of the test program: /out/bin/test looks in /out/disc.
    if (const char* env = std::getenv("ZK_TEST_DISC"); env && *env)
        return env;
    return (fs::canonical("/proc/self/exe").parent_path().parent_path() / "disc").string();
}

// A scratch disc folder served as "CD:" (the default device), a heap, the
// name tables and a roster of 5522 players: player i wears jersey i mod 100
// and is of name group i mod 5.
class Names : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string tmpl = (fs::temp_directory_path() / "namegen_test.XXXXXX").string();
        // mkdtemp writes the real name over the XXXXXX in place, so base can be taken from tmpl
        // only after the call.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        base = tmpl;
        savedDisc = Host_GetOptions().discDir;
        UseDisc(base);

        ZkLib_InitFrameCallbacks();
        ZkFile_Init();
        ZkHostDir_RegisterDevices();
        ZkHeap_Create(ZkLib_GetMainHeap(), s_heap, sizeof s_heap);
        Names_AllocTables();

        // Leaves the name pointers at raw 0, by which later tests tell that a player was never
        // linked.
        std::memset(s_players, 0, sizeof s_players);
        for (int i = 0; i < kPlayers; ++i) {
            s_players[i].id = uint16_t(i);
            s_players[i].jersey = uint8_t(i % 100);
            // The name group is read from the skin colour in the appearance bytes; the generation
            // test relies on this i mod 5.
            s_players[i].appearance[kAppearanceSkinColour] = uint8_t(i % 5);
        }
        std::memset(&s_block, 0, sizeof s_block);
        s_block.playerCount = kPlayers;
        s_block.players = s_players;
        g_RosterData = &s_block;
    }
    void TearDown() override
    {
        // The roster global is cleared first, and the old disc folder is set again before the
        // scratch one is deleted.
        g_RosterData = nullptr;
        ZkHostDir_UnregisterDevices();
        ZkFile_Shutdown();
        ZkLib_InitFrameCallbacks();
        UseDisc(savedDisc);
        fs::remove_all(base);
    }

    // The folder is set before the parse and once more after it, so it holds whatever the parse
    // does to the option. The argument list has just a program name and the closing null.
    static void UseDisc(const std::string& dir)
    {
        Host_GetOptions().discDir = dir;
        char name[] = "test";
        char* argv[] = {name, nullptr};
        Host_ParseArgs(1, argv);
        Host_GetOptions().discDir = dir;
    }

    void Put(const std::string& name, const std::string& bytes)
    {
        // Binary mode and a write by length keep CR LF and NUL bytes as given. The stream closes
        // at the end of the function, so the file is complete before a loader opens it.
        std::ofstream f(base + "/" + name, std::ios::binary);
        f.write(bytes.data(), std::streamsize(bytes.size()));
    }

    void PutNames(const std::string& bytes) { Put("NAMES.TXT", bytes); }

    // Loads the given file with the standard lists of 40 last and 30 first
    // names, no names drawn.
    void LoadStandard(int generate = 0)
    {
        // The speech ids tell the lists apart: Last39 has 139 and First2 has 502.
        PutNames(NameFile(Generic("Last", 40, 100), Generic("First", 30, 500)));
        Names_LoadAndGenerate(generate);
        ASSERT_EQ(g_LastNameList.count, 40);
        ASSERT_EQ(g_FirstNameList.count, 30);
    }

    static std::u16string FirstOf(int player) { return Text(s_players[player].firstName); }
    static std::u16string LastOf(int player) { return Text(s_players[player].lastName); }

    std::string base;
    std::string savedDisc;
};

// ---- Whole-file loader ---------------------------------------------------------

TEST_F(Names, WholeFileLoaderAnswersTheBytesOrNothing)
{
    // The length is given because a string built from the literal alone would end at the NUL after
    // "abc".
    Put("data.bin", std::string("abc\0def", 7));
    Put("empty.bin", "");
    // Compared at the end: the failed loads must leave nothing allocated.
    const uint32_t freeBefore = ZkHeap_GetFreeBytes(ZkLib_GetMainHeap());

    // A pointer that isn't null, so the checks show that the loader itself stores the result, and
    // stores null when it fails.
    void* buffer = reinterpret_cast<void*>(1);
    ASSERT_EQ(Data_LoadWholeFile(&buffer, "data.bin"), 7);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(std::memcmp(buffer, "abc\0def", 7), 0);
    // The buffer belongs to the caller, who gives it back to the heap.
    ZkHeap_Free(buffer);

    // An empty file fails just like a missing one or an unknown device, so 0 never comes with a
    // buffer.
    for (const char* path : {"missing.bin", "empty.bin", "NOSUCH:data.bin"}) {
        buffer = reinterpret_cast<void*>(1);
        EXPECT_EQ(Data_LoadWholeFile(&buffer, path), 0) << path;
        EXPECT_EQ(buffer, nullptr) << path;
    }
    EXPECT_EQ(ZkHeap_GetFreeBytes(ZkLib_GetMainHeap()), freeBefore);
}

// ---- The name file ----------------------------------------------------------------

TEST_F(Names, SectionsFillTheListsWithTheirFields)
{
    // 65535 is the largest speech id 16 bits can hold and must come through whole.
    PutNames(NameFile({{3, "Brask", 17, "W"}, {0, "Corley", 9, "Hx"}, {12, "Dunmore", 65535, "A"}},
                      {{5, "Alvo", 2, "B"}, {1, "Teo", 3, ""}}));
    ASSERT_EQ(Names_ReadNameFile("NAMES.TXT"), 1);

    ASSERT_EQ(g_LastNameList.count, 3);
    ASSERT_EQ(g_FirstNameList.count, 2);
    EXPECT_EQ(g_LastNameList.weightSum, 3u + 1u + 12u);   // a weight of 0 counts as 1
    EXPECT_EQ(g_FirstNameList.weightSum, 6u);

    const NameEntry& c = g_LastNameList.entries[1];
    EXPECT_EQ(Text(c.name), u"Corley");
    EXPECT_EQ(c.weight, 1);
    EXPECT_EQ(c.speechId, 9);
    EXPECT_EQ(c.group, 'H');   // the first character of the field
    EXPECT_EQ(g_LastNameList.entries[2].speechId, 65535);
    EXPECT_EQ(Text(g_FirstNameList.entries[0].name), u"Alvo");
    EXPECT_EQ(g_FirstNameList.entries[0].group, 'B');
    // An empty group field is stored as 0, which suits players of every group.
    EXPECT_EQ(g_FirstNameList.entries[1].group, 0);
}

TEST_F(Names, LineFormsAndSectionEnds)
{
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::u16string> lasts;
        std::vector<std::u16string> firsts;
    };
    // Each case lists the names expected per section. In "missing trailing fields" the line "5"
    // has a weight and no name, yet it makes an entry with an empty name; blank lines make none.
    const std::vector<Case> cases = {
        {"LF only", "1,Ab,1,A,\n2,Cd,2,A,\n,\n3,Ef,3,A,\n", {u"Ab", u"Cd"}, {u"Ef"}},
        {"CR only", "1,Ab,1,A,\r2,Cd,2,A,\r,\r3,Ef,3,A,", {u"Ab", u"Cd"}, {u"Ef"}},
        {"blank lines", "\r\n\r\n1,Ab,1,A,\r\n\r\n,\r\n\n3,Ef,3,A,\r\n\r\n", {u"Ab"}, {u"Ef"}},
        {"leading comma: no last names", ",\r\n1,Ab,1,A,\r\n", {}, {u"Ab"}},
        {"no separator: last names only", "1,Ab,1,A,\r\n2,Cd,2,A,\r\n", {u"Ab", u"Cd"}, {}},
        {"a second comma line ends the first names", "1,Ab,1,A,\n,\n2,Cd,2,A,\n,\n3,Ef,3,A,\n",
         {u"Ab"}, {u"Cd"}},
        {"20 characters keep 16", "1,ABCDEFGHIJKLMNOPQRST,1,A,\n", {u"ABCDEFGHIJKLMNOP"}, {}},
        {"missing trailing fields", "4,Ab\n,\n5\n", {u"Ab"}, {u""}},
        {"empty file", "", {}, {}},
    };
    for (const Case& c : cases) {
        // Every case overwrites the same file, so a case that expects an empty list also shows
        // that the names of the case before are gone.
        PutNames(c.file);
        // Only the empty file answers 0, since the whole-file loader treats it as a failed load.
        ASSERT_EQ(Names_ReadNameFile("NAMES.TXT"), c.file.empty() ? 0 : 1) << c.what;
        std::vector<std::u16string> lasts, firsts;
        for (int i = 0; i < g_LastNameList.count; ++i)
            lasts.push_back(Text(g_LastNameList.entries[i].name));
        for (int i = 0; i < g_FirstNameList.count; ++i)
            firsts.push_back(Text(g_FirstNameList.entries[i].name));
        EXPECT_EQ(lasts, c.lasts) << c.what;
        EXPECT_EQ(firsts, c.firsts) << c.what;
    }
}

TEST_F(Names, ListsTakeTheirCapacitiesAndSkipTheRest)
{
    // 100 names more than each list can hold.
    PutNames(NameFile(Generic("L", 1600), Generic("F", 1100)));
    ASSERT_EQ(Names_ReadNameFile("NAMES.TXT"), 1);
    EXPECT_EQ(g_LastNameList.count, 1500);
    EXPECT_EQ(g_FirstNameList.count, 1000);
    // Each name weighs 1, so the sum shows that skipped names add nothing. If they did, a draw
    // could go beyond the total of the kept entries.
    EXPECT_EQ(g_LastNameList.weightSum, 1500u);
    EXPECT_EQ(Text(g_LastNameList.entries[1499].name), u"L1499");
    // The skipped last names did not spill into the first-name list.
    EXPECT_EQ(Text(g_FirstNameList.entries[0].name), u"F0");
    EXPECT_EQ(Text(g_FirstNameList.entries[999].name), u"F999");
}

TEST_F(Names, AMissingFileLeavesBothListsEmpty)
{
    // The lists are filled first, so the zeros below come from the failed read and not from a
    // fresh start.
    PutNames(NameFile(Generic("L", 5), Generic("F", 5)));
    ASSERT_EQ(Names_ReadNameFile("NAMES.TXT"), 1);
    fs::remove(base + "/NAMES.TXT");
    EXPECT_EQ(Names_ReadNameFile("NAMES.TXT"), 0);
    EXPECT_EQ(g_LastNameList.count, 0);
    EXPECT_EQ(g_FirstNameList.count, 0);
    EXPECT_EQ(g_LastNameList.weightSum, 0u);
    EXPECT_EQ(g_LastNameList.entries[0].name[0], 0);
}

TEST_F(Names, HostileFilesGiveBoundedListsAndSafeGeneration)
{
    std::vector<std::pair<std::string, std::string>> files = {
        {"one endless line", std::string(200000, 'x')},
        {"commas only", std::string(5000, ',')},
        {"huge numbers", "99999999999999999999,Ab,4294967296,A,\n,\n-7,Cd,-1,W,\n"},
        {"NUL bytes", std::string("1,A\0b,1,A,\n,\n1,\0\0\0,2,\0,\n", 24)},
        {"line ends only", std::string(10000, '\n')},
        {"one pair", "1,Same,1,A,\n,\n1,Other,2,A,\n"},
        {"equal names only", "1,Same,1,A,\n,\n1,Same,2,A,\n"},
    };
    // A fixed seed gives the same bytes on every run. The sizes go from 1000 to 46000, and the
    // alphabet repeats the comma so that many fields and section ends appear.
    std::mt19937 rng(7);
    const char alphabet[] = "0123456789,,,,\r\n\n ABCxyz\xff";
    for (int k = 0; k < 6; ++k) {
        std::string s(size_t(1000 + 9000 * k), ' ');
        // The minus 1 leaves the alphabet's own terminator out of the choice.
        for (char& ch : s)
            ch = alphabet[rng() % (sizeof alphabet - 1)];
        files.push_back({"random " + std::to_string(k), s});
    }
    for (const auto& [what, bytes] : files) {
        PutNames(bytes);
        Names_LoadAndGenerate(1);
        for (const NameList* list : {&g_LastNameList, &g_FirstNameList}) {
            ASSERT_LE(list->count, list->capacity) << what;
            // weightSum is the range a draw is taken from, so it has to equal the sum of the
            // stored weights.
            uint32_t sum = 0;
            for (int i = 0; i < list->count; ++i) {
                const NameEntry& e = list->entries[i];
                EXPECT_GE(e.weight, 1) << what;
                EXPECT_EQ(e.name[kNamesMaxLength], 0) << what;
                sum += e.weight;
            }
            EXPECT_EQ(sum, list->weightSum) << what;
        }
        for (int p = 0; p < kNamesPlayerSlots; ++p) {
            const int f = Names_GetFirstIndex(p);
            const int l = Names_GetLastIndex(p);
            // A player has both indexes or neither; a half-drawn pair may not occur.
            ASSERT_TRUE((f < 0 && l < 0) || (f < g_FirstNameList.count && l < g_LastNameList.count))
                << what << " player " << p;
            // Every slot must be linked to some text, also when the file gave no names and the
            // number is shown.
            ASSERT_NE(s_players[p].firstName.Raw(), 0u) << what;
            ASSERT_NE(s_players[p].lastName.Raw(), 0u) << what;
        }
    }
    // With one pair to give, one player is named and the rest show numbers.
    PutNames("1,Same,1,A,\n,\n1,Other,2,A,\n");
    // Player 0 takes the single pair. It is then marked as used, so the draw for player 1 fails
    // and his indexes stay at -1.
    Names_LoadAndGenerate(1);
    EXPECT_EQ(FirstOf(0), u"Other");
    EXPECT_EQ(LastOf(0), u"Same");
    EXPECT_EQ(Names_GetFirstIndex(1), -1);
    EXPECT_EQ(FirstOf(1), u" ");
    EXPECT_EQ(LastOf(1), u"#1");
}

// ---- Drawing a pair -----------------------------------------------------------------

struct TestList {
    // Builds a list in memory without the file. Weights are taken as they are, so a 0 stays 0 here
    // while the file reader would make it 1.
    std::vector<NameEntry> entries;
    NameList list{};

    TestList(std::vector<std::tuple<int, std::string, char>> items)
    {
        for (const auto& [weight, name, group] : items) {
            NameEntry e{};
            e.weight = uint16_t(weight);
            e.group = uint8_t(group);
            // Cut to the longest allowed name; the zeroed entry supplies the terminator.
            for (size_t i = 0; i < name.size() && i < size_t(kNamesMaxLength); ++i)
                e.name[i] = ZkWChar(uint8_t(name[i]));
            entries.push_back(e);
            list.weightSum += uint32_t(weight);
        }
        // Taken after the last push_back, since a growing vector moves its entries. A copied
        // TestList would still point at the entries of the first, so the tests use each one in
        // place.
        list.entries = entries.data();
        list.capacity = list.count = int(entries.size());
    }
};

TEST_F(Names, GroupLettersFilterTheDrawnEntry)
{
    // Entry 0 carries the whole weight, so it is always the drawn one; when
    // its letter does not suit the group the scan moves on to entry 1.
    struct Case {
        char letter;
        int group;
        int16_t expected;
    };
    const Case cases[] = {
        {'B', 2, 1}, {'B', 3, 0}, {'I', 2, 1}, {'I', 4, 0}, {'D', 3, 1}, {'D', 4, 0},
        {'H', 1, 1}, {'H', 2, 0}, {'H', 3, 1}, {'W', 0, 0}, {'W', 1, 0}, {'W', 2, 1},
        {'A', 4, 0}, {'Z', 2, 0}, {'b', 0, 0}, {0, 3, 0},
    };
    TestList last({{1, "Zed", 'A'}});
    ZkRandom_Seed(&g_NameGenRng, 99);
    for (const Case& c : cases) {
        TestList first({{65535, "Drawn", c.letter}, {0, "Next", 'A'}});
        first.list.weightSum = 65535;
        // Repeated because each call draws a new number, and the result must not depend on it.
        for (int n = 0; n < 8; ++n) {
            // Values no draw can give, so a result that was not written would show.
            int16_t f = -5, l = -5;
            ASSERT_EQ(Names_PickRandomPair(&f, &l, nullptr, &first.list, &last.list, c.group), 1);
            EXPECT_EQ(f, c.expected) << c.letter << " group " << c.group;
            EXPECT_EQ(l, 0);
        }
    }
}

TEST_F(Names, TheScanWrapsAndKeepsTheDrawWhenNothingSuits)
{
    TestList last({{1, "Zed", 'A'}});
    // H suits group 2 alone, so for group 0 the scan goes round without a match.
    TestList onlyH({{1, "H0", 'H'}, {1, "H1", 'H'}, {1, "H2", 'H'}});
    TestList wraps({{1, "Any", 'A'}, {1, "W1", 'W'}, {1, "W2", 'W'}});
    ZkRandom_Seed(&g_NameGenRng, 5);
    std::set<int> drawn;
    for (int n = 0; n < 200; ++n) {
        int16_t f, l;
        // Without a usage table pairs may repeat, which lets 200 draws come from three pairs.
        ASSERT_EQ(Names_PickRandomPair(&f, &l, nullptr, &onlyH.list, &last.list, 0), 1);
        drawn.insert(f);
        ASSERT_EQ(Names_PickRandomPair(&f, &l, nullptr, &wraps.list, &last.list, 3), 1);
        EXPECT_EQ(f, 0);   // from 1 or 2 the scan wraps round to 0
    }
    EXPECT_GT(drawn.size(), 1u);   // the drawn entry stood each time
}

TEST_F(Names, TheWalkStopsWhereTheWeightSumReachesTheDraw)
{
    // Running sums 2, 5, 10: r in 0..2 gives entry 0, 3..5 entry 1, 6..9 entry 2.
    TestList first({{2, "A", 'A'}, {3, "B", 'A'}, {5, "C", 'A'}});
    TestList last({{4, "X", 'A'}, {4, "Y", 'A'}});   // sums 4, 8: r 0..4 -> 0
    // A second generator with the same seed foretells each draw. It stays in step only if a pair
    // takes exactly two numbers, the first name's before the last name's.
    ZkRandom twin;
    ZkRandom_Seed(&g_NameGenRng, 1234);
    ZkRandom_Seed(&twin, 1234);
    for (int n = 0; n < 300; ++n) {
        const uint64_t rf = ZkRandom_Next(&twin) % 10;
        const uint64_t rl = ZkRandom_Next(&twin) % 8;
        int16_t f, l;
        ASSERT_EQ(Names_PickRandomPair(&f, &l, nullptr, &first.list, &last.list, 0), 1);
        // The walk stops once the running sum is at least r, so r = 2 still gives entry 0. Entry 0
        // thus gets 3 of the 10 values and entry 2 gets 4, though their weights are 2 and 5.
        EXPECT_EQ(f, rf <= 2 ? 0 : rf <= 5 ? 1 : 2) << "r " << rf;
        EXPECT_EQ(l, rl <= 4 ? 0 : 1) << "r " << rl;
    }
}

TEST_F(Names, EqualNamesAndUsedPairsAreRefused)
{
    ZkRandom_Seed(&g_NameGenRng, 77);
    std::vector<uint8_t> used(kNamesUsageBytes, 0);
    TestList same({{1, "Marlo", 'A'}});
    TestList other({{1, "MARLO", 'A'}});   // compared with case
    // Markers that show a refused draw leaves both outputs alone.
    int16_t f = -7, l = -7;
    EXPECT_EQ(Names_PickRandomPair(&f, &l, used.data(), &same.list, &same.list, 0), 0);
    EXPECT_EQ(f, -7);
    EXPECT_EQ(l, -7);
    // A refused draw marks no pair in the table either.
    EXPECT_EQ(std::count(used.begin(), used.end(), 0), std::ptrdiff_t(used.size()));

    ASSERT_EQ(Names_PickRandomPair(&f, &l, used.data(), &same.list, &other.list, 0), 1);
    // First name 0 and last name 0 are row 0, column 0: the lowest bit of the first byte.
    EXPECT_EQ(used[0], 1);
    // The one pair there is has been used, so the call gives up and answers 0 instead of searching
    // on.
    EXPECT_EQ(Names_PickRandomPair(&f, &l, used.data(), &same.list, &other.list, 0), 0);

    // The bit of a pair sits in the first name's row at the last name's column.
    std::vector<std::tuple<int, std::string, char>> many;
    // The running sum stays 0 until entry 12 lifts it to 60000, so any draw but 0 lands on 12.
    for (int i = 0; i < 13; ++i)
        many.push_back({i == 12 ? 60000 : 0, "N" + std::to_string(i), 'A'});
    TestList firsts(many), lasts(many);
    firsts.list.weightSum = lasts.list.weightSum = 60000;
    // Both lists were built from the same names, and equal names are refused; the new first letter
    // makes "F12" differ from "N12".
    for (auto& e : firsts.entries)
        e.name[0] = 'F';
    ASSERT_EQ(Names_PickRandomPair(&f, &l, used.data(), &firsts.list, &lasts.list, 0), 1);
    EXPECT_EQ(f, 12);
    EXPECT_EQ(l, 12);
    // Column 12 is bit 4 of the row's byte 1: 12 / 8 = 1, remainder 4.
    EXPECT_EQ(used[12 * kNamesUsageRowBytes + 1], 1u << 4);

    // An empty list has a weight sum of 0 and nothing to draw, so the call answers 0.
    TestList empty({});
    EXPECT_EQ(Names_PickRandomPair(&f, &l, used.data(), &empty.list, &other.list, 0), 0);
}

TEST_F(Names, DrawsRepeatForTheSameSeed)
{
    TestList first({{3, "F0", 'A'}, {1, "F1", 'B'}, {5, "F2", 'H'}, {2, "F3", 'W'}, {4, "F4", 'A'}});
    TestList last({{2, "L0", 'D'}, {2, "L1", 'A'}, {7, "L2", 'I'}, {1, "L3", 'A'}});
    // Each run starts from its seed and an empty usage table, so nothing carries over from the run
    // before.
    auto run = [&](uint32_t seed) {
        ZkRandom_Seed(&g_NameGenRng, seed);
        std::vector<uint8_t> used(kNamesUsageBytes, 0);
        std::vector<int> out;
        for (int n = 0; n < 60; ++n) {
            int16_t f = -1, l = -1;
            int ok = Names_PickRandomPair(&f, &l, used.data(), &first.list, &last.list, n % 5);
            // f * 10 + l is unique because there are 4 last names. 5 by 4 names make 20 pairs, so
            // at least 40 of the 60 draws are refused, and the refusals must repeat as well.
            out.push_back(ok ? f * 10 + l : -1);
        }
        return out;
    };
    EXPECT_EQ(run(42), run(42));
    EXPECT_NE(run(42), run(43));
}

// ---- Loading and generating -----------------------------------------------------------

TEST_F(Names, GenerationNamesEverySlotWithDistinctSuitablePairs)
{
    // Two restricted names at the front of each list besides generic ones.
    std::vector<Line> lasts = {{9, "Hollin", 1, "H"}, {9, "Wexley", 2, "W"}};
    // Weight 9 against the generic 1 makes the restricted names come up often: 18 of the first
    // names' total of 88. The group filter thus has work to do.
    std::vector<Line> firsts = {{9, "Dario", 1, "D"}, {9, "Bram", 2, "B"}};
    for (const Line& l : Generic("Last", 90, 10))
        lasts.push_back(l);
    for (const Line& l : Generic("First", 70, 10))
        firsts.push_back(l);
    // 72 first and 92 last names make 6624 pairs, enough for every player slot to get its own.
    PutNames(NameFile(lasts, firsts));
    // Cleared by hand so that the 1 below must come from this load.
    g_NamesLoaded = 0;
    Names_LoadAndGenerate(1);
    EXPECT_EQ(g_NamesLoaded, 1);

    // The letter rule written out a second time, so the drawn names are checked against something
    // other than the code that drew them.
    auto suits = [](uint8_t letter, int group) {
        switch (letter) {
        case 'B': case 'I': return group >= 3;
        case 'D': return group >= 4;
        case 'H': return group == 2;
        case 'W': return group <= 1;
        default: return true;
        }
    };
    std::set<std::pair<int, int>> pairs;
    for (int p = 0; p < kNamesPlayerSlots; ++p) {
        const int f = Names_GetFirstIndex(p);
        const int l = Names_GetLastIndex(p);
        ASSERT_GE(f, 0) << p;
        ASSERT_GE(l, 0) << p;
        ASSERT_LT(f, g_FirstNameList.count);
        ASSERT_LT(l, g_LastNameList.count);
        // insert answers false for a pair already in the set, which names the first player who
        // repeats one.
        EXPECT_TRUE(pairs.insert({f, l}).second) << "pair repeated at " << p;
        const int group = p % 5;
        EXPECT_TRUE(suits(g_FirstNameList.entries[f].group, group)) << p;
        EXPECT_TRUE(suits(g_LastNameList.entries[l].group, group)) << p;
        // Compares addresses, not text: the record points straight into the list entry, so the
        // entries must stay in place as long as players show them.
        EXPECT_EQ(s_players[p].firstName.Get(), g_FirstNameList.entries[f].name);
        EXPECT_EQ(s_players[p].lastName.Get(), g_LastNameList.entries[l].name);
    }
    // Created players and the rest of the block get no drawn names.
    EXPECT_EQ(Names_GetFirstIndex(5500), -1);
    // Still 0 from SetUp, so generation did not link a player without an index slot.
    EXPECT_EQ(s_players[4080].firstName.Raw(), 0u);

    // The generated copy brings the drawn names back.
    const int f0 = Names_GetFirstIndex(0);
    // Two kinds of change to undo: an index set directly, and a typed name that takes a pool slot.
    Names_SetFirstIndex(0, 3);
    Names_SetLastName(u"Custom", 0);
    ASSERT_EQ(g_LastNamePool.count, 1);
    // Copies the generated indexes back, links the players again and empties the pool.
    Names_RestoreGenerated();
    EXPECT_EQ(Names_GetFirstIndex(0), f0);
    EXPECT_EQ(FirstOf(0), Text(g_FirstNameList.entries[f0].name));
    EXPECT_EQ(g_LastNamePool.count, 0);
}

TEST_F(Names, LoadingWithoutGeneratingLeavesPlayersNumbered)
{
    // Names are drawn first, so the second load has indexes and a pool slot to clear.
    LoadStandard(1);
    Names_SetFirstName(u"Typed", 3);
    ASSERT_EQ(g_FirstNamePool.count, 1);

    Names_LoadAndGenerate(0);
    EXPECT_EQ(g_FirstNamePool.count, 0);
    EXPECT_EQ(g_FirstNamePool.slots[0][0], 0);   // the pools are zeroed
    EXPECT_EQ(g_FirstNameList.count, 30);
    // Includes 4079, the last player with an index slot in this range; he wears 79 and shows
    // "#79".
    for (int p : {0, 3, 42, 4079}) {
        EXPECT_EQ(Names_GetFirstIndex(p), -1);
        EXPECT_EQ(Names_GetLastIndex(p), -1);
        EXPECT_EQ(FirstOf(p), u" ");
        EXPECT_EQ(LastOf(p), W("#" + std::to_string(p % 100)));
    }
}

TEST_F(Names, WithoutANameFileNoNamesAreDrawn)
{
    // No NAMES.TXT was written to the scratch folder, so the load fails and the lists stay empty.
    Names_LoadAndGenerate(1);
    EXPECT_EQ(g_FirstNameList.count, 0);
    EXPECT_EQ(Names_GetFirstIndex(10), -1);
    EXPECT_EQ(FirstOf(10), u" ");
    EXPECT_EQ(LastOf(10), u"#10");
    // Without a list name the speech id is 9000 plus the jersey number, here 10.
    EXPECT_EQ(Names_GetLastNameSpeechId(10), 9010);
}

// ---- Linking --------------------------------------------------------------------------------

TEST_F(Names, LinkingFollowsTheIndexes)
{
    // No names are drawn, so all indexes start at -1 and each case sets its own.
    LoadStandard();
    Names_SetFirstName(u"Pooled", 7);   // first-name pool slot 0
    struct Case {
        int player;
        int first;
        int last;
        std::u16string firstText;
        std::u16string lastText;
    };
    // Names_LinkPlayer shows names when both indexes lead to a text, and the number otherwise.
    // Player 9 has the valid pool code 15000, but 20003 isn't in use, so his first name is dropped
    // too. Valid list indexes end at 29 and 39.
    const Case cases[] = {
        {5, 2, 4, u"First2", u"Last4"},
        {6, -1, 4, u" ", u"#6"},                 // one negative index: numbered
        {8, 2, -1, u" ", u"#8"},
        {9, 15000, 20000 + 3, u" ", u"#9"},      // last-name pool slot 3 is not in use
        {11, 15000, 39, u"Pooled", u"Last39"},
        {12, 30, 40, u" ", u"#12"},              // past the loaded lists
        {13, 20000, 15000, u" ", u"#13"},        // the other list's pool codes
    };
    for (const Case& c : cases) {
        Names_SetFirstIndex(c.player, c.first);
        Names_SetLastIndex(c.player, c.last);
        Names_LinkPlayer(c.player);
        EXPECT_EQ(FirstOf(c.player), c.firstText) << c.player;
        EXPECT_EQ(LastOf(c.player), c.lastText) << c.player;
    }
    // Jersey texts: "#0".."#99", and code 100 ("00") as "#0".
    const std::vector<std::pair<int, std::u16string>> jerseys = {
        {0, u"#0"}, {9, u"#9"}, {10, u"#10"}, {99, u"#99"}, {100, u"#0"}};
    for (const auto& [jersey, text] : jerseys) {
        s_players[20].jersey = uint8_t(jersey);
        // A negative index forces the number text, which is rebuilt from the new jersey on each
        // link.
        Names_SetFirstIndex(20, -1);
        Names_LinkPlayer(20);
        EXPECT_EQ(LastOf(20), text);
    }
}

TEST_F(Names, NumbersOnlyKeepsTheIndexesForTheNextRelink)
{
    LoadStandard();
    Names_SetFirstIndex(1, 4);
    Names_SetLastIndex(1, 5);
    Names_RelinkAllPlayers();
    ASSERT_EQ(FirstOf(1), u"First4");

    // Changes the text pointers and not the indexes, so the relink below can bring the names back
    // without a new draw.
    Names_ShowNumbersOnly();
    EXPECT_EQ(FirstOf(1), u" ");
    EXPECT_EQ(LastOf(1), u"#1");
    EXPECT_EQ(Names_GetFirstIndex(1), 4);

    Names_RelinkAllPlayers();
    EXPECT_EQ(FirstOf(1), u"First4");
    EXPECT_EQ(LastOf(1), u"Last5");
}

// ---- Typed names and the custom pools --------------------------------------------------

TEST_F(Names, TypedNamesFindListEntriesOrTakePoolSlots)
{
    LoadStandard();
    // The search ignores case, so the list entry is used and no pool slot is taken.
    Names_SetFirstName(u"fIRST7", 0);
    EXPECT_EQ(Names_GetFirstIndex(0), 7);
    EXPECT_EQ(s_players[0].firstName.Get(), g_FirstNameList.entries[7].name);

    Names_SetFirstName(u"Quennel", 1);
    Names_SetFirstName(u"Abrin", 2);
    Names_SetLastName(u"Varrow", 1);
    // A pool index is the pool's base plus the slot: the second custom first name is in slot 1,
    // hence 15001. The two pools count separately.
    EXPECT_EQ(Names_GetFirstIndex(1), 15000);
    EXPECT_EQ(Names_GetFirstIndex(2), 15001);
    EXPECT_EQ(Names_GetLastIndex(1), 20000);
    EXPECT_EQ(g_FirstNamePool.count, 2);
    EXPECT_EQ(g_LastNamePool.count, 1);
    EXPECT_EQ(FirstOf(1), u"Quennel");
    EXPECT_EQ(s_players[1].lastName.Get(), g_LastNamePool.slots[0]);

    // A new custom name for a player with a pool name overwrites his slot,
    // also when the text is the player's own present name.
    Names_SetFirstName(u"Ostrand", 1);
    EXPECT_EQ(g_FirstNamePool.count, 2);
    EXPECT_EQ(Names_GetFirstIndex(1), 15000);
    EXPECT_EQ(FirstOf(1), u"Ostrand");
    // Source and target are the same slot here, so the copy must not clear the slot before it
    // reads the text.
    Names_SetFirstName(s_players[1].firstName, 1);
    EXPECT_EQ(FirstOf(1), u"Ostrand");
    EXPECT_EQ(g_FirstNamePool.count, 2);

    // Going back to a list name leaves the slot behind.
    Names_SetFirstName(u"First3", 1);
    // Slots aren't handed back one at a time; loading the names or Names_RestoreGenerated sets the
    // count to 0.
    EXPECT_EQ(Names_GetFirstIndex(1), 3);
    EXPECT_EQ(g_FirstNamePool.count, 2);

    // A long text keeps 16 characters.
    Names_SetLastName(u"Abcdefghijklmnopqrst", 4);
    EXPECT_EQ(LastOf(4), u"Abcdefghijklmnop");

    // Players with no index slot are left alone.
    Names_SetFirstName(u"Nobody", 4500);
    Names_SetFirstName(u"Nobody", -1);
    EXPECT_EQ(g_FirstNamePool.count, 2);
    EXPECT_EQ(s_players[4500].firstName.Raw(), 0u);
}

TEST_F(Names, AFullPoolLeavesTheNameAsItWas)
{
    LoadStandard();
    // Every name goes to another player, since a second custom name for the same player would
    // overwrite his slot and the pool would never fill. Player i gets slot i.
    for (int i = 0; i < kNamesPoolCapacity; ++i)
        Names_SetFirstName(W("Custom" + std::to_string(i)).c_str(), i % kNamesPlayerSlots);
    ASSERT_EQ(g_FirstNamePool.count, kNamesPoolCapacity);
    // The setter links the first name by itself: this player has no last-name index, so
    // Names_LinkPlayer would show his number.
    EXPECT_EQ(FirstOf(1175), u"Custom1175");

    Names_SetFirstIndex(2000, 5);
    // Linking needs both indexes, so a last name is set as well to make "First5" visible.
    Names_SetLastIndex(2000, 0);
    Names_LinkPlayer(2000);
    Names_SetFirstName(u"OneTooMany", 2000);
    EXPECT_EQ(Names_GetFirstIndex(2000), 5);
    EXPECT_EQ(FirstOf(2000), u"First5");
    EXPECT_EQ(g_FirstNamePool.count, kNamesPoolCapacity);

    // Nor may a player who owns a slot change it while the pool is full.
    Names_SetFirstName(u"Renamed", 1175);
    EXPECT_EQ(FirstOf(1175), u"Custom1175");
    EXPECT_EQ(Names_GetFirstIndex(1175), 15000 + 1175);
    // A list name is still found.
    Names_SetFirstName(u"first4", 1175);
    // The list is searched before a slot is needed, so a full pool doesn't stand in the way.
    EXPECT_EQ(Names_GetFirstIndex(1175), 4);
}

TEST_F(Names, CreatedPlayersKeepTheirTextInTheirOwnBuffers)
{
    LoadStandard();
    // These buffers are globals that SetUp doesn't clear, so text from another test could still be
    // in them.
    std::memset(g_RosterCreatedFirstNames, 0, sizeof g_RosterCreatedFirstNames);
    std::memset(g_RosterCreatedLastNames, 0, sizeof g_RosterCreatedLastNames);
    s_players[5503].jersey = 12;

    Names_SetFirstName(u"first9", 5503);
    Names_SetLastName(u"Invented", 5503);
    // Buffer 3 belongs to player 5503, as created players begin at 5500. The text stays as typed,
    // in small letters, and the matching list entry 9 is kept as his index.
    EXPECT_EQ(Text(g_RosterCreatedFirstNames[3]), u"first9");
    EXPECT_EQ(Text(g_RosterCreatedLastNames[3]), u"Invented");
    EXPECT_EQ(Names_GetFirstIndex(5503), 9);
    EXPECT_EQ(Names_GetLastIndex(5503), -1);
    EXPECT_EQ(g_FirstNamePool.count, 0);
    EXPECT_EQ(g_LastNamePool.count, 0);
    // Entry 9 of the first names has id 500 + 9. "Invented" is in no list, so the last name falls
    // back to 9000 plus jersey 12.
    EXPECT_EQ(Names_GetFirstNameSpeechId(5503), 509);
    EXPECT_EQ(Names_GetLastNameSpeechId(5503), 9012);

    // The text may be the buffer itself.
    Names_SetLastName(g_RosterCreatedLastNames[3], 5503);
    EXPECT_EQ(Text(g_RosterCreatedLastNames[3]), u"Invented");
    // Relinking the roster leaves created players alone.
    s_players[5503].firstName = g_RosterCreatedFirstNames[3];
    // He has first-name index 9, so a relink that took in created players would point him at the
    // list's "First9".
    Names_RelinkAllPlayers();
    EXPECT_EQ(s_players[5503].firstName.Get(), g_RosterCreatedFirstNames[3]);
}

TEST_F(Names, IndexAccessorsAndTheGeneratedCopy)
{
    LoadStandard();
    Names_SetFirstIndex(10, 4);
    Names_SetLastIndex(10, 20001);
    EXPECT_EQ(Names_GetFirstIndex(10), 4);
    EXPECT_EQ(Names_GetLastIndex(10), 20001);

    Names_InitGeneratedFirstIndex(10, 6);
    Names_InitGeneratedFirstIndex(10, 8);   // already set: stays 6
    Names_SetGeneratedLastIndex(10, 2);
    // Unlike the call for the first index, this one overwrites: 1 replaces 2.
    Names_SetGeneratedLastIndex(10, 1);
    // Gives the created player a generated 0 that the restore must not use, as his 3 has to stay.
    Names_InitGeneratedFirstIndex(5521, 0);
    Names_SetFirstIndex(5521, 3);
    Names_RestoreGenerated();
    EXPECT_EQ(Names_GetFirstIndex(10), 6);
    EXPECT_EQ(Names_GetLastIndex(10), 1);
    EXPECT_EQ(Names_GetFirstIndex(5521), 3);   // created players keep theirs

    // Both ends of the range without indexes, and numbers before the first and past the last
    // player. A write is ignored and a read gives -1.
    for (int p : {-1, 4080, 5499, 5522, 70000}) {
        Names_SetFirstIndex(p, 3);
        EXPECT_EQ(Names_GetFirstIndex(p), -1) << p;
    }
}

// ---- Speech ids ------------------------------------------------------------------------------

TEST_F(Names, SpeechIdsComeFromTheListOrTheJersey)
{
    LoadStandard();
    Names_SetFirstIndex(1, 2);
    Names_SetLastIndex(1, 39);
    Names_SetFirstName(u"Pooled", 2);
    struct Case {
        int player;
        int first;
        int last;
    };
    // A pool name has no recorded id, so player 2 gets 9000 plus his jersey for both names.
    // Numbers outside the roster have no jersey and give plain 9000.
    const Case cases[] = {
        {-1, 9000, 9000},
        {-400, 9000, 9000},
        {1, 502, 139},           // list entries
        {2, 9002, 9002},         // a pool name and none
        {77, 9077, 9077},        // no names
        {4500, 9000, 9000},      // no index slot: jersey 4500 mod 100 = 0
        {kPlayers + 5, 9000, 9000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Names_GetFirstNameSpeechId(c.player), c.first) << c.player;
        EXPECT_EQ(Names_GetLastNameSpeechId(c.player), c.last) << c.player;
    }
    s_players[77].jersey = 100;
    // The jersey code is added whole, though the shown text for 100 is "#0".
    EXPECT_EQ(Names_GetFirstNameSpeechId(77), 9100);

    // Indexes that outlive a smaller list fall back too.
    PutNames(NameFile(Generic("Last", 3), Generic("First", 2)));
    // Reading a file replaces the lists and leaves the players' indexes. Player 1 keeps 2 and 39,
    // which now lie past the 2 first and 3 last names.
    Names_ReadNameFile("NAMES.TXT");
    EXPECT_EQ(Names_GetFirstNameSpeechId(1), 9001);
    EXPECT_EQ(Names_GetLastNameSpeechId(1), 9001);
}

// ---- The default data set -----------------------------------------------------------------

TEST_F(Names, TheDefaultDataSetsNameFileIsReadFromGameDat)
{
    const std::string disc = DefaultDisc();
    ASSERT_TRUE(fs::exists(disc + "/game.dat")) << disc;
    ASSERT_TRUE(fs::exists(disc + "/NAMES.TXT")) << disc;
    UseDisc(disc);
    // The archive device must be up before game.dat is mounted, and the mounted archive becomes
    // the default device, where paths without a device name are looked up.
    ZkLib_InitMemoryRange();
    ZkArchive_InitDevice();
    ZkFileDevice dat{};
    ASSERT_TRUE(ZkArchive_Mount(&dat, "game.dat"));
    ZkFile_SetDefaultDevice(&dat);

    Names_LoadAndGenerate(1);
    // The counts are kept in locals and checked after the unmount. A fatal check before it would
    // return with dat, a local, still mounted.
    const int lasts = g_LastNameList.count;
    const int firsts = g_FirstNameList.count;
    ZkArchive_Unmount(&dat);
    ZkArchive_ShutdownDevice();
    ZkLib_ClearMemoryRange();

    EXPECT_GE(lasts, 300);
    EXPECT_GE(firsts, 300);
    std::set<std::u16string> names;
    for (int i = 0; i < firsts; ++i) {
        const NameEntry& e = g_FirstNameList.entries[i];
        EXPECT_NE(e.name[0], 0);
        EXPECT_LT(e.speechId, kNamesDefaultSpeechId);
        names.insert(Text(e.name));
    }
    // The set drops repeats, so equal sizes mean that no first name occurs twice.
    EXPECT_EQ(int(names.size()), firsts);   // no first name twice
    std::set<std::pair<int, int>> pairs;
    for (int p = 0; p < kNamesPlayerSlots; ++p) {
        ASSERT_GE(Names_GetFirstIndex(p), 0) << p;
        ASSERT_GE(Names_GetLastIndex(p), 0) << p;
        pairs.insert({Names_GetFirstIndex(p), Names_GetLastIndex(p)});
    }
    // One distinct pair for each slot, so no two players share a full name pair.
    EXPECT_EQ(int(pairs.size()), kNamesPlayerSlots);
}

} // namespace
