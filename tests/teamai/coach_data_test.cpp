// The coach data file: the row layout, the tables its indexes go through,
// what a team's row gives its tactics and its side's style record, the
// refusal of short and damaged files, and the default data set's file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Game/core/zkarchive.h"
#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "Game/teamai/CoachData.h"
#include "Game/teamai/Tactics.h"
#include "lib/coach_data_writer.h"
#include "support/temp_disc_fixture.h"

namespace {

// Memory handed to the temporary disc for each test: 1 MiB, aligned to 128 bytes. It is static
// because that is too large to put safely on every stack.
alignas(128) uint8_t s_heap[1u << 20];

// A row whose every word differs from the others.
CoachDataRow Distinct()
{
    // The career values run from -25 to 35 in steps of 10, which puts 5 in the tempo slot (index
    // 3) and 35 in the patience slot (index 6).
    CoachDataRow r{};
    for (int i = 0; i < kCoachCareerValueCount; ++i)
        r.careerValues[i] = float(i * 10 - 25);
    r.crashBoards = 0.7f;
    r.fastBreak = 0.85f;
    // No tactics field is fed from this word, but the writer and the row reader still have to
    // carry it through unchanged.
    r.unused = 0xDEADBEEFu;
    r.defaultSet = kDefSet131Zone;
    r.furtherSets[0] = kDefSetManToMan;
    r.furtherSets[1] = kDefSet23Zone;
    r.pressSet = 3;
    r.pressMode = kPressModeAtRandom;
    r.firstHalfPressWindow[0] = -4;
    r.firstHalfPressWindow[1] = 22;
    r.latePressWindow[0] = 3;
    r.latePressWindow[1] = 31;
    r.pressProbability = 0.35f;
    return r;
}

// A middle-of-the-road row, so that a file of them stands out from the one
// row a test changes.
CoachDataRow Plain()
{
    // Value-initialised, so the sets, press indexes and windows that are not assigned here are 0.
    // Tests use that 0 to recognise a plain row.
    CoachDataRow r{};
    r.crashBoards = 0.5f;
    r.fastBreak = 0.5f;
    r.pressProbability = 0.5f;
    return r;
}

// Assembles the word from single bytes, lowest first, so the check pins the file's little-endian
// layout whatever the byte order of the machine running it.
uint32_t WordAt(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint32_t Bits(float f)
{
    // Compares floats by their bit pattern, so a writer that rounded or converted a value would be
    // noticed.
    uint32_t v;
    std::memcpy(&v, &f, sizeof v);
    return v;
}

// The tactics as the coach AI leaves them before it reads the coach data:
// every byte 0x4E, the words the coach AI sets given marks of their own.
TeamTactics Initialised()
{
    TeamTactics t;
    std::memset(&t, 0x4E, sizeof t);
    // These fields have their values before the coach data is read. Giving them values other than
    // the fill lets ExpectDefaults tell a field left alone from one that was overwritten.
    t.crashBoards = 0.0f;
    t.pressSet = 0;
    t.defensiveSet = t.previousSet = t.defaultSet = kDefSet212Zone;
    t.furtherSets[0] = t.furtherSets[1] = 0;
    return t;
}

// Byte comparison is stricter than comparing the floats: a style recomputed with a tiny rounding
// difference would fail, while a plain copy passes.
void ExpectSameStyle(const CoachStyle& a, const CoachStyle& b) { EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0); }

// Checks two groups: the words that get a fixed default when no row is used, and those that must
// keep what Initialised gave them. It says nothing about the style, which callers compare
// separately because it depends on the side.
void ExpectDefaults(const TeamTactics& t)
{
    EXPECT_FLOAT_EQ(t.fastBreak, 0.5f);
    EXPECT_EQ(t.pressMode, kPressModeNever);
    EXPECT_EQ(t.firstHalfPressWindow[0], 10);
    EXPECT_EQ(t.firstHalfPressWindow[1], 30);
    EXPECT_EQ(t.latePressWindow[0], 6);
    EXPECT_EQ(t.latePressWindow[1], 25);
    EXPECT_FLOAT_EQ(t.pressProbability, 0.25f);
    // The words the coach AI set stay as it set them.
    EXPECT_EQ(t.crashBoards, 0.0f);
    EXPECT_EQ(t.pressSet, 0);
    EXPECT_EQ(t.defensiveSet, kDefSet212Zone);
    EXPECT_EQ(t.previousSet, kDefSet212Zone);
    EXPECT_EQ(t.defaultSet, kDefSet212Zone);
    EXPECT_EQ(t.furtherSets[0], 0);
    EXPECT_EQ(t.furtherSets[1], 0);
}

// Fixture with a temporary disc and the two built-in side styles. Loading a listed team changes
// g_CoachStyles for good, so the styles are reset at both ends of a test and a copy is kept to
// compare against.
class CoachData : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The disc must be running before a test puts a file on it. The styles are reset before
        // they are copied, so builtIn holds the original values and not what an earlier test
        // derived.
        disc.Start(s_heap, sizeof s_heap);
        Cch_ResetCoachStyles();
        builtIn[0] = g_CoachStyles[0];
        builtIn[1] = g_CoachStyles[1];
    }
    void TearDown() override
    {
        Cch_ResetCoachStyles();
        disc.Stop();
    }

    // A file of plain rows, one of them replaced.
    void PutFile(uint32_t team, const CoachDataRow& row)
    {
        // Builds a full-size file, since a file of any other length is refused. The team number is
        // used directly as the row index and has to be below kCoachDataRowCount.
        std::vector<CoachDataRow> rows(kCoachDataRowCount, Plain());
        rows[team] = row;
        disc.Put(kCoachDataFileName, CoachDataWriter_File(rows));
    }

    // Cch_LoadCoachData, answering what it logged.
    std::string Load(TeamTactics* t, int side, uint32_t team, int* result)
    {
        // The capture surrounds this one call, so the returned text holds no lines from preparing
        // the file. An empty string means that the load logged nothing.
        testing::internal::CaptureStderr();
        *result = Cch_LoadCoachData(t, side, team);
        return testing::internal::GetCapturedStderr();
    }

    TempDisc disc;
    // Index 0 is home and 1 is away, as in g_CoachStyles.
    CoachStyle builtIn[2];
};

// Checks the layout first in memory and then through a file. Testing raw offsets matters because a
// writer and a reader sharing the same mistake would still agree with each other.
TEST_F(CoachData, TheWriterLaysEveryWordAtItsOffsetAndTheReaderTakesItBack)
{
    const CoachDataRow r = Distinct();
    const std::vector<uint8_t> b = CoachDataWriter_Row(r);
    ASSERT_EQ(b.size(), kCoachDataRowSize);
    // Seven career values fill bytes 0 to 27. The other thirteen words follow without gaps, so the
    // row ends at byte 80.
    for (int i = 0; i < kCoachCareerValueCount; ++i)
        EXPECT_EQ(WordAt(b, size_t(4 * i)), Bits(r.careerValues[i])) << i;
    EXPECT_EQ(WordAt(b, 28), Bits(0.7f));
    EXPECT_EQ(WordAt(b, 32), Bits(0.85f));
    EXPECT_EQ(WordAt(b, 36), 0xDEADBEEFu);
    // Sets are stored as indexes: 10 for the 1-3-1 zone, 0 for man-to-man and 8 for the 2-3 zone.
    EXPECT_EQ(WordAt(b, 40), 10u);
    EXPECT_EQ(WordAt(b, 44), 0u);
    EXPECT_EQ(WordAt(b, 48), 8u);
    EXPECT_EQ(WordAt(b, 52), 3u);
    EXPECT_EQ(WordAt(b, 56), 3u);
    // A negative window bound is stored in two's complement, so -4 appears in the file as
    // 0xFFFFFFFC.
    EXPECT_EQ(WordAt(b, 60), uint32_t(-4));
    EXPECT_EQ(WordAt(b, 64), 22u);
    EXPECT_EQ(WordAt(b, 68), 3u);
    EXPECT_EQ(WordAt(b, 72), 31u);
    EXPECT_EQ(WordAt(b, 76), Bits(0.35f));

    // The first and the last listed team: bytes 0..79 and 26,000..26,079.
    for (uint32_t team : {0u, 325u}) {
        SCOPED_TRACE(team);
        PutFile(team, r);
        // 326 rows of 80 bytes make 26,080, the exact size that the reader insists on.
        EXPECT_EQ(std::filesystem::file_size(disc.dir + "/coaches.dta"), 26080u);
        CoachDataRow got;
        // Filled with a byte the row does not consist of, so a field the reader skipped would show
        // up in the comparison.
        std::memset(&got, 0xA5, sizeof got);
        ASSERT_EQ(CoachData_ReadRow(team, &got), 1);
        EXPECT_EQ(std::memcmp(&got, &r, sizeof r), 0);
        // Reads the neighbour of the special row. Getting the plain values back shows that the
        // offset is a whole number of rows and that just one row was replaced.
        ASSERT_EQ(CoachData_ReadRow(team == 0 ? 1 : 324, &got), 1);
        EXPECT_EQ(got.defaultSet, 0);
        EXPECT_FLOAT_EQ(got.fastBreak, 0.5f);
    }
    // Team 326 has no row: nothing is read, nothing logged.
    CoachDataRow none = Plain();
    // Rows run from 0 to 325, so 326 is the first number past the end. The file is present and
    // valid at this point, which makes the row number the sole reason for the 0.
    testing::internal::CaptureStderr();
    EXPECT_EQ(CoachData_ReadRow(326, &none), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(none.defaultSet, 0);
}

// An index outside a table takes the nearest end. The tables have different lengths: 13 sets, 5
// press sets and 4 press modes, so index 11 is still a set of its own while the press set has
// stopped at its last entry.
TEST_F(CoachData, TheTablesMapTheRowsIndexesAndClampThoseOutside)
{
    struct Case {
        int32_t index, set, pressSet, pressMode;
    } cases[] = {
        {-100, 0, 0, 0}, {-1, 0, 0, 0},  {0, 0, 0, 0},   {1, 1, 1, 1},     {2, 2, 2, 2},     {3, 3, 4, 3},
        {4, 4, 5, 3},    {5, 5, 5, 3},   {11, 11, 5, 3}, {12, 12, 5, 3},   {13, 12, 5, 3},   {14, 12, 5, 3},
        {1000, 12, 5, 3}, {INT32_MIN, 0, 0, 0}, {INT32_MAX, 12, 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Sets map to themselves within 0..12, but press sets skip a number: indexes 0 to 4 give
        // 0, 1, 2, 4 and 5. INT32_MIN and INT32_MAX are included because arithmetic on the index
        // before clamping could overflow there.
        EXPECT_EQ(Cch_CoachSetFromIndex(c.index), c.set);
        EXPECT_EQ(Cch_PressSetFromIndex(c.index), c.pressSet);
        EXPECT_EQ(Cch_PressModeFromIndex(c.index), c.pressMode);
    }
    // Ties the bare numbers of the table to the names: press index 3 is set 4 and index 4 is set
    // 5.
    EXPECT_EQ(Cch_PressSetFromIndex(3), kDefSetFullCourtManToMan);
    EXPECT_EQ(Cch_PressSetFromIndex(4), kDefSet221ZonePress);
}

// The expected values are straight lines through the bases. Tempo gives 0.5 - 0.006 x tempo and
// 0.004 x tempo; patience gives 0.1 + 0.002 x patience and 0.3 + 0.006 x patience. For tempo 25
// and patience -25 that is 0.35, 0.1, 0.05 and 0.15.
TEST_F(CoachData, TheStyleFollowsTheTempoAndPatienceBases)
{
    struct Case {
        float tempo, patience;
        float word0, word1, word4, word5;
    } cases[] = {
        {0.0f, 0.0f, 0.5f, 0.0f, 0.1f, 0.3f},
        {50.0f, 50.0f, 0.2f, 0.2f, 0.2f, 0.6f},
        {-50.0f, -50.0f, 0.8f, -0.2f, 0.0f, 0.0f},
        {25.0f, -25.0f, 0.35f, 0.1f, 0.05f, 0.15f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tempo);
        CoachDataRow r = Plain();
        // Among the career values, index 3 is the tempo base and index 6 the patience base. The
        // others stay 0 and have no part in this check.
        r.careerValues[3] = c.tempo;
        r.careerValues[6] = c.patience;
        // Starts from the away record because its last three words are all non-zero. In the home
        // record two of them are 0, so a derivation that cleared them would go unnoticed.
        CoachStyle s = builtIn[1];
        Cch_DeriveCoachStyle(&s, r);
        EXPECT_FLOAT_EQ(s.fromTempo[0], c.word0);
        // An absolute tolerance is needed where the expected value is 0: EXPECT_FLOAT_EQ allows a
        // few units in the last place, which near zero is smaller than ordinary rounding error.
        EXPECT_NEAR(s.fromTempo[1], c.word1, 1e-7);
        EXPECT_NEAR(s.fromPatience, c.word4, 1e-7);
        EXPECT_NEAR(s.substitutionMargin, c.word5, 1e-7);
        // The other words keep the side's values.
        EXPECT_EQ(s.word6, 11.0f);
        EXPECT_EQ(s.word7, -100);
        EXPECT_EQ(s.word8, 100);
    }
    // The built-in records.
    EXPECT_FLOAT_EQ(builtIn[0].fromTempo[0], 0.6f);
    EXPECT_EQ(builtIn[0].fromTempo[1], 0.0f);
    EXPECT_FLOAT_EQ(builtIn[1].fromTempo[1], 0.2f);
    for (const CoachStyle& s : builtIn) {
        EXPECT_FLOAT_EQ(s.fromPatience, 0.15f);
        EXPECT_FLOAT_EQ(s.substitutionMargin, 0.6f);
        EXPECT_EQ(s.word7, -100);
    }
    EXPECT_EQ(builtIn[0].word6, 0.0f);
    EXPECT_EQ(builtIn[0].word8, 0);
}

// Follows one row through the whole load for the away side: plain fields are copied, set and press
// indexes go through their tables, and the two bases become the style.
TEST_F(CoachData, AListedTeamsRowGoesIntoItsTacticsAndItsSidesStyle)
{
    CoachDataRow r = Distinct();
    // The bases are pushed to opposite ends so that swapping them would show. Tempo 50 gives 0.2
    // and 0.2, and patience -50 brings both of its words down to 0.
    r.careerValues[3] = 50.0f;    // tempo base
    r.careerValues[6] = -50.0f;   // patience base
    PutFile(57, r);
    TeamTactics t = Initialised();
    int result = 0;
    EXPECT_EQ(Load(&t, 1, 57, &result), "");
    EXPECT_EQ(result, 1);

    EXPECT_FLOAT_EQ(t.crashBoards, 0.7f);
    EXPECT_FLOAT_EQ(t.fastBreak, 0.85f);
    EXPECT_EQ(t.pressSet, kDefSetFullCourtManToMan);   // index 3
    EXPECT_EQ(t.pressMode, kPressModeAtRandom);
    EXPECT_EQ(t.firstHalfPressWindow[0], -4);
    EXPECT_EQ(t.firstHalfPressWindow[1], 22);
    EXPECT_EQ(t.latePressWindow[0], 3);
    EXPECT_EQ(t.latePressWindow[1], 31);
    EXPECT_FLOAT_EQ(t.pressProbability, 0.35f);
    // One default set from the row fills three fields, so the team begins its game already in that
    // set, with no other set recorded as the previous one.
    EXPECT_EQ(t.defensiveSet, kDefSet131Zone);
    EXPECT_EQ(t.previousSet, kDefSet131Zone);
    EXPECT_EQ(t.defaultSet, kDefSet131Zone);
    EXPECT_EQ(t.furtherSets[0], kDefSetManToMan);
    EXPECT_EQ(t.furtherSets[1], kDefSet23Zone);

    // The away record is derived and copied; home keeps its built-in values.
    EXPECT_FLOAT_EQ(g_CoachStyles[1].fromTempo[0], 0.2f);
    EXPECT_FLOAT_EQ(g_CoachStyles[1].fromTempo[1], 0.2f);
    EXPECT_NEAR(g_CoachStyles[1].fromPatience, 0.0f, 1e-7);
    EXPECT_NEAR(g_CoachStyles[1].substitutionMargin, 0.0f, 1e-7);
    EXPECT_EQ(g_CoachStyles[1].word6, 11.0f);
    // The tactics hold a copy of the side's record as it is after the derivation; a copy taken
    // before it would still show the built-in values.
    ExpectSameStyle(t.style, g_CoachStyles[1]);
    ExpectSameStyle(g_CoachStyles[0], builtIn[0]);
}

// A side's style outlives the game that derived it. Loading a listed team rewrites the record, and
// a team without a row copies whatever is there, so the result depends on which team was loaded
// earlier on that side.
TEST_F(CoachData, ATeamWithoutARowTakesItsSidesStyleAsTheLastListedTeamLeftIt)
{
    // No file at all: a custom team reads nothing.
    TeamTactics custom = Initialised();
    int result = 0;
    // Having no row is not a failure: the call answers 1 and logs nothing, even with no file on
    // the disc, because the file is not needed for such a team.
    EXPECT_EQ(Load(&custom, 0, 326, &result), "");
    EXPECT_EQ(result, 1);
    ExpectSameStyle(custom.style, builtIn[0]);
    ExpectDefaults(custom);

    // A listed team at home in an earlier game, then a created team at home.
    CoachDataRow r = Plain();
    // Tempo -50 derives 0.8 and -0.2, patience 50 derives a margin of 0.6. The first two differ
    // from the home side's built-in 0.6 and 0, so the checks can tell an inherited style from a
    // fresh one.
    r.careerValues[3] = -50.0f;
    r.careerValues[6] = 50.0f;
    PutFile(12, r);
    TeamTactics listed = Initialised();
    EXPECT_EQ(Cch_LoadCoachData(&listed, 0, 12), 1);
    TeamTactics created = Initialised();
    EXPECT_EQ(Cch_LoadCoachData(&created, 0, 5600), 1);
    EXPECT_FLOAT_EQ(created.style.fromTempo[0], 0.8f);
    EXPECT_FLOAT_EQ(created.style.fromTempo[1], -0.2f);
    EXPECT_FLOAT_EQ(created.style.substitutionMargin, 0.6f);
    ExpectSameStyle(created.style, listed.style);
    // Just the style is inherited. The press words and the fast break come from the defaults and
    // not from the listed team's row.
    ExpectDefaults(created);
    // The away side is not touched by the home side's teams.
    TeamTactics away = Initialised();
    EXPECT_EQ(Cch_LoadCoachData(&away, 1, 340), 1);
    ExpectSameStyle(away.style, builtIn[1]);

    // A side that is neither home nor away changes nothing.
    TeamTactics bad = Initialised();
    // A whole copy is kept so that the final comparison covers each byte, including fields the
    // other checks do not mention.
    const TeamTactics before = bad;
    EXPECT_EQ(Cch_LoadCoachData(&bad, 2, 12), 0);
    EXPECT_EQ(Cch_LoadCoachData(&bad, -1, 12), 0);
    // A null tactics pointer is turned away with 0 as well, before anything is written through it.
    EXPECT_EQ(Cch_LoadCoachData(nullptr, 0, 12), 0);
    EXPECT_EQ(std::memcmp(&bad, &before, sizeof bad), 0);
}

// Runs each kind of bad file for both sides. A refusal answers 0, yet the tactics must still be
// usable: defaults where the row would have gone, and the side's built-in style, because nothing
// may be derived from a row that was rejected.
TEST_F(CoachData, AShortOrDamagedFileIsRefusedWithALogLineAndTheDefaultsApply)
{
    const float nan = std::nanf("");
    const std::vector<uint8_t> good = [] {
        // Every row is filled with values unlike the defaults, so a refused load that copied even
        // one field would fail ExpectDefaults.
        std::vector<CoachDataRow> rows(kCoachDataRowCount, Distinct());
        return CoachDataWriter_File(rows);
    }();
    // The word damaged in the rows of the team at home and the one away.
    auto withWord = [&](uint32_t team, int word, float value) {
        std::vector<uint8_t> b = good;
        // The loop below loads the team itself at home and the team 100 higher away, so both rows
        // carry the damage. The byte position is row times 80 plus word times 4: word 3 of team 8
        // lies at 652.
        for (uint32_t t : {team, team + 100})
            std::memcpy(b.data() + t * kCoachDataRowSize + 4 * word, &value, 4);
        return b;
    };
    struct Case {
        const char* what;
        bool present;
        std::vector<uint8_t> bytes;
        uint32_t team;
        const char* log;
    } cases[] = {
        {"missing", false, {}, 3, "there is no \"coaches.dta\""},
        {"empty", true, {}, 4, "it holds 0 bytes, not 26080"},
        {"one byte short", true, std::vector<uint8_t>(good.begin(), good.end() - 1), 5, "it holds 26079 bytes"},
        {"a row short", true, std::vector<uint8_t>(good.begin(), good.end() - 80), 6, "it holds 26000 bytes"},
        {"a row too long", true, [&] { auto b = good; b.resize(b.size() + 80); return b; }(), 7, "it holds 26160 bytes"},
        {"a tempo base that is no number", true, withWord(8, 3, nan), 8, "word 3 of the row of team 8 is not a number"},
        {"an infinite probability", true, withWord(9, 19, INFINITY), 9, "word 19 of the row of team 9"},
        {"an infinite career value", true, withWord(10, 0, -INFINITY), 10, "word 0 of the row of team 10"},
        {"a fast break that is no number", true, withWord(11, 8, nan), 11, "word 8 of the row of team 11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.present)
            disc.Put(kCoachDataFileName, c.bytes);
        else
            disc.Drop(kCoachDataFileName);
        // Away follows home on the same file, which shows that a refusal at home does not stop the
        // away load from falling back in the same way.
        for (int side : {0, 1}) {
            TeamTactics t = Initialised();
            // Starts at the opposite of the expected answer, so the check cannot pass on a value
            // that was never assigned.
            int result = 1;
            const std::string log = Load(&t, side, c.team + uint32_t(side) * 100, &result);
            EXPECT_EQ(result, 0);
            // The expected text names the home team's number, so the wording is compared for that
            // side alone. The away load is checked by its result, its tactics and its style.
            if (side == 0) {
                EXPECT_NE(log.find(std::string("coach data: ")), std::string::npos) << log;
                EXPECT_NE(log.find(c.log), std::string::npos) << log;
            }
            ExpectDefaults(t);
            ExpectSameStyle(t.style, builtIn[side]);
            // The global record is checked too: a half-finished derivation left there would be
            // passed on to the next team without a row.
            ExpectSameStyle(g_CoachStyles[side], builtIn[side]);
        }
    }
    // Word 9 is not read, so whatever it holds does not matter; a damaged
    // row leaves the other teams' rows usable.
    disc.Put(kCoachDataFileName, withWord(20, 9, nan));
    TeamTactics t = Initialised();
    EXPECT_EQ(Cch_LoadCoachData(&t, 0, 20), 1);
    disc.Put(kCoachDataFileName, withWord(21, 3, nan));
    // Team 21 is damaged and team 22 is asked for: the check covers the requested row and not the
    // whole file.
    EXPECT_EQ(Cch_LoadCoachData(&t, 0, 22), 1);
    EXPECT_EQ(t.defaultSet, kDefSet131Zone);
}

// An index out of range is milder than a value that is no number: the row is still accepted and
// the answer stays 1, with the nearest valid index used and one log line for each index corrected.
TEST_F(CoachData, IndexesOutsideTheTablesAreClampedWithALogLine)
{
    CoachDataRow r = Distinct();
    r.defaultSet = 40;
    r.furtherSets[0] = -2;
    r.furtherSets[1] = 13;
    r.pressSet = 7;
    r.pressMode = -1;
    PutFile(200, r);
    TeamTactics t = Initialised();
    int result = 0;
    const std::string log = Load(&t, 0, 200, &result);
    EXPECT_EQ(result, 1);
    // The clamped index 12 reaches all three fields that take the default set, not just the
    // current one.
    EXPECT_EQ(t.defensiveSet, 12);
    EXPECT_EQ(t.previousSet, 12);
    EXPECT_EQ(t.defaultSet, 12);
    EXPECT_EQ(t.furtherSets[0], 0);
    EXPECT_EQ(t.furtherSets[1], 12);
    // Index 7 is clamped to 4 first and then looked up, which gives the 2-2-1 press, set number 5.
    EXPECT_EQ(t.pressSet, kDefSet221ZonePress);
    EXPECT_EQ(t.pressMode, kPressModeNever);
    // The fields that needed no correction are still taken from the row; 0.85 would be 0.5 if the
    // defaults had been used.
    EXPECT_FLOAT_EQ(t.fastBreak, 0.85f);
    // The messages quote the index found and the index used, not the set it maps to: for the press
    // set they say 4, although the tactics then hold set 5.
    for (const char* line : {"team 200 has default set index 40 outside 0..12; 12 is taken",
                             "further set index -2 outside 0..12; 0 is taken",
                             "further set index 13 outside 0..12; 12 is taken",
                             "press set index 7 outside 0..4; 4 is taken",
                             "press mode index -1 outside 0..3; 0 is taken"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
}

// Covers the text form from which rows are made. A source line has twelve fields, and a rejected
// one must come back with an error that names the field at fault.
TEST_F(CoachData, TheSourceLinesAreCheckedFieldByField)
{
    // The valid line also tests leniency: there is a blank after the first comma in the list of
    // sets, and a window may begin below zero.
    const std::vector<std::string> good = {
        "17", "Rex", "Garell", "-16 -16 40 1 -7 5 3", "0.46", "0.54", "2-3 Zone, Man to Man,1-3-1 Zone",
        "Full Court Man to Man", "at random", "-8..30", "4..27", "0.38"};
    CoachSourceLine line;
    std::string error;
    ASSERT_TRUE(CoachDataWriter_ParseLine(good, &line, &error)) << error;
    EXPECT_EQ(line.team, 17);
    EXPECT_EQ(line.firstName, "Rex");
    EXPECT_EQ(line.lastName, "Garell");
    EXPECT_EQ(line.row.careerValues[2], 40.0f);
    EXPECT_EQ(line.row.careerValues[6], 3.0f);
    EXPECT_FLOAT_EQ(line.row.crashBoards, 0.46f);
    EXPECT_FLOAT_EQ(line.row.fastBreak, 0.54f);
    // The first set listed becomes the default and the next two the further sets, so their order
    // in the text matters.
    EXPECT_EQ(line.row.defaultSet, kDefSet23Zone);
    EXPECT_EQ(line.row.furtherSets[0], kDefSetManToMan);
    EXPECT_EQ(line.row.furtherSets[1], kDefSet131Zone);
    EXPECT_EQ(line.row.pressSet, 3);
    EXPECT_EQ(line.row.pressMode, kPressModeAtRandom);
    EXPECT_EQ(line.row.firstHalfPressWindow[0], -8);
    EXPECT_EQ(line.row.latePressWindow[1], 27);
    EXPECT_FLOAT_EQ(line.row.pressProbability, 0.38f);

    // Each entry gives the field to replace, the bad text and a fragment of the expected error.
    // The four career lines fail for different causes, too few values, too many, 51 beyond the
    // limit of 50, and a fraction, but share one message.
    struct Case {
        size_t field;
        const char* value;
        const char* reason;
    } cases[] = {
        {0, "326", "team"},
        {2, " ", "name"},
        {3, "1 2 3 4 5 6", "seven"},
        {3, "1 2 3 4 5 6 7 8", "seven"},
        {3, "1 2 3 51 5 6 7", "seven"},
        {3, "1 2 3 4.5 5 6 7", "seven"},
        {4, "1.5", "crash boards"},
        {5, "-0.1", "fast break"},
        {6, "Man to Man,2-3 Zone", "two further sets"},
        {6, "Man to Man,2-3 Zone,Box-1 Zone", "not a set of the file"},
        {7, "Full Court Press", "not a press set"},
        {8, "sometimes", "not a press mode"},
        {9, "30..8", "LOW..HIGH"},
        {10, "4-27", "LOW..HIGH"},
        {11, "nan", "probability"},
    };
    for (const Case& c : cases) {
        // Copying the good line for each case leaves a single bad field, so the error can come
        // from no other.
        std::vector<std::string> fields = good;
        fields[c.field] = c.value;
        SCOPED_TRACE(c.value);
        EXPECT_FALSE(CoachDataWriter_ParseLine(fields, &line, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::vector<std::string> fewer = good;
    // Eleven fields are refused for their number; the message states the twelve that are wanted.
    fewer.pop_back();
    EXPECT_FALSE(CoachDataWriter_ParseLine(fewer, &line, &error));
    EXPECT_NE(error.find("12 fields"), std::string::npos) << error;
}

// ---- The default data set ---------------------------------------------------------------------

TEST_F(CoachData, TheDefaultDataSetHasAPlausibleCoachForEveryListedTeam)
{
    // Reads the real default files instead of the temporary disc. The two file checks come first,
    // so a missing data set is reported by its path and not as hundreds of failing rows.
    const std::string dir = DefaultDiscDir();
    ASSERT_TRUE(std::filesystem::exists(dir + "/game.dat")) << dir;
    ASSERT_EQ(std::filesystem::file_size(dir + "/coaches.dta"), 26080u) << dir;
    TempDisc::UseDisc(dir);
    // The memory range and the archive device have to be ready before the archive can be mounted,
    // and the archive becomes the default device before anything is read. The shutdown further
    // down runs in the opposite order.
    ZkLib_InitMemoryRange();
    ZkArchive_InitDevice();
    ZkFileDevice dat{};
    ASSERT_TRUE(ZkArchive_Mount(&dat, "game.dat"));
    ZkFile_SetDefaultDevice(&dat);

    std::vector<CoachDataRow> rows(kCoachDataRowCount);
    // One capture spans all the row reads and the final load, so a single warning about any team
    // makes the log check fail.
    testing::internal::CaptureStderr();
    int read = 0;
    // A successful read answers 1, so the sum equals the number of rows when none is missing.
    for (uint32_t team = 0; team < kCoachDataRowCount; ++team)
        read += CoachData_ReadRow(team, &rows[team]);
    TeamTactics last = Initialised();
    const int loaded = Cch_LoadCoachData(&last, 1, 325);
    const std::string log = testing::internal::GetCapturedStderr();
    // Everything needed has been copied into local variables by now. Closing the archive before
    // the checks keeps a failed expectation from leaving it mounted.
    ZkArchive_Unmount(&dat);
    ZkArchive_ShutdownDevice();
    ZkLib_ClearMemoryRange();

    EXPECT_EQ(read, int(kCoachDataRowCount));
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(log, "");
    // Collects the distinct values over all teams. The range checks below look at one row at a
    // time and would also pass if every coach were the same.
    std::set<int32_t> defaultSets, pressSets, pressModes;
    std::set<float> tempos;
    for (uint32_t team = 0; team < kCoachDataRowCount; ++team) {
        SCOPED_TRACE(team);
        const CoachDataRow& r = rows[team];
        for (float v : r.careerValues) {
            // Career values must be whole numbers within -50..50, the same rule the source lines
            // are checked against. With bases in that range the derived tempo word stays between
            // 0.2 and 0.8.
            EXPECT_EQ(v, std::trunc(v));
            EXPECT_GE(v, -50.0f);
            EXPECT_LE(v, 50.0f);
        }
        for (float v : {r.crashBoards, r.fastBreak, r.pressProbability}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LE(v, 1.0f);
        }
        for (int32_t s : {r.defaultSet, r.furtherSets[0], r.furtherSets[1]}) {
            EXPECT_GE(s, 0);
            EXPECT_LT(s, kCoachSetIndexCount);
        }
        EXPECT_GE(r.pressSet, 0);
        EXPECT_LT(r.pressSet, kPressSetIndexCount);
        EXPECT_GE(r.pressMode, 0);
        EXPECT_LT(r.pressMode, kPressModeIndexCount);
        // A window is stored as low and high bound, so the first must not exceed the second; equal
        // bounds are accepted.
        EXPECT_LE(r.firstHalfPressWindow[0], r.firstHalfPressWindow[1]);
        EXPECT_LE(r.latePressWindow[0], r.latePressWindow[1]);
        defaultSets.insert(r.defaultSet);
        pressSets.insert(r.pressSet);
        pressModes.insert(r.pressMode);
        tempos.insert(r.careerValues[3]);
    }
    // The coaches differ: man-to-man and zone teams, every press set and
    // mode, slow and fast tempos.
    EXPECT_TRUE(defaultSets.count(kDefSetManToMan));
    EXPECT_GE(defaultSets.size(), 4u);
    // Each value has already been checked to lie inside its table, so a set as large as the table
    // means that every index occurs at least once.
    EXPECT_EQ(pressSets.size(), size_t(kPressSetIndexCount));
    EXPECT_EQ(pressModes.size(), size_t(kPressModeIndexCount));
    // The set is sorted, so its first element is the slowest tempo base and its last the fastest.
    EXPECT_LE(*tempos.begin(), -30.0f);
    EXPECT_GE(*tempos.rbegin(), 30.0f);
    // The last listed team's row reached its tactics.
    EXPECT_EQ(last.defaultSet, rows[325].defaultSet);
    EXPECT_FLOAT_EQ(last.fastBreak, rows[325].fastBreak);
}

} // namespace
