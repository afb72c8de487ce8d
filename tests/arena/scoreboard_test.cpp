// The arena scoreboard and the stat boards: the digit materials show the
// scores and the clock by the digit rules, the boards' cells come from their
// markers and show each on-court player's jersey, fouls and points; and the
// free-throw arrows. Fixture stadiums for the rules, a loaded game on the
// default data set for what the game shows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Game/arena/ArenaServices.h"
#include "Game/arena/FtArrow.h"
#include "Game/arena/Jumbotron.h"
#include "Game/arena/Octree.h"
#include "Game/arena/Positions.h"
#include "Game/arena/Scoreboard.h"
#include "Game/arena/Stadium.h"
#include "Game/arena/StadiumParts.h"
#include "Game/core/zkres.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zkview.h"
#include "Game/sim/GameRecords.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "lib/package_writer.h"
#include "lib/scene_writer.h"
#include "support/loaded_game_fixture.h"
#include "support/package_fixture.h"

namespace {

constexpr uint32_t kScne = ZkRes_FourCC("SCNE");

// The position in this table is the slot number that the tests use directly: 0 to 2 are the home
// score from hundreds to ones, 3 to 5 the guest score, 6 to 10 the clock, 11 and 12 the under
// digits and 13 the dot. Reordering the names would break those raw indices.
const char* const kSlotNames[kScoreboardDigitSlots] = {
    "scr_home_d1", "scr_home_d2", "scr_home_d3", "scr_guest_d1", "scr_guest_d2", "scr_guest_d3", "time_d1",
    "time_d2",     "time_d3",     "time_d4",     "time_d5",      "scr_under_1",  "scr_under_0",  "time_dot"};

SceneMarker Marker(const std::string& name, float x, float y, float z)
{
    SceneMarker m;
    m.name = name;
    m.typeName = "spot";
    m.words[0] = x, m.words[1] = y, m.words[2] = z;
    return m;
}

// An arena of one node whose materials are the scoreboard's digits (upper
// case, as an artist may name them) and the given markers.
SceneDesc Arena(std::vector<SceneMarker> markers)
{
    SceneDesc s;
    s.name = "arena";
    SceneMesh m;
    m.name = "board_mesh";
    m.kind = kZkMeshUnlit;
    m.sphere[3] = 100.0f;
    m.joints.push_back({"board_root", -1, {0, 0, 0}, {0, 0, 0}});
    s.meshes.push_back(m);
    SceneNode n;
    n.name = "board";
    // The node refers to its mesh by name, so this string must stay equal to the name given to the
    // mesh above.
    n.meshName = "board_mesh";
    s.nodes.push_back(n);
    for (const char* name : kSlotNames) {
        SceneMaterial mat;
        // The first material ends up as "ARENA_SCR_HOME_D1", so a slot is filled only if the
        // lookup accepts both a prefix and a different letter case.
        mat.name = std::string("Arena_") + name;
        // The cast to unsigned char matters because toupper is undefined for negative values,
        // which a plain char may hold.
        for (char& c : mat.name)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        s.materials.push_back(mat);
    }
    s.markers = std::move(markers);
    return s;
}

// A slot without a material counts as not hidden. A false result therefore does not prove that the
// digit exists; the tests that need this check the slot pointer themselves.
bool Hidden(int slot)
{
    const ZkMaterial* m = Stadium_GetState()->digitSlots[slot].Get();
    return m && (m->flags & kZkMaterialHidden) != 0;
}

// Reads the glyph index the scoreboard recorded for the slot, not the texture window of the
// material.
int Glyph(int slot) { return g_Scoreboard.glyphs[slot]; }

class ScoreboardFixture : public PackageFixture {
protected:
    void Register() override
    {
        ASSERT_EQ(ZkScene_ChunkRegister(), 1);
        ASSERT_EQ(Data_RegisterChunkTypes(), 1);
        g_GameSettings.GameType = kGameTypeExhibition;
        Settings_SetArena(nullptr);
        // The list is a global that an earlier test may have filled. Clearing it means the updates
        // in these tests find no on-court players.
        g_SimPlayerList = nullptr;
    }
    void Unregister() override
    {
        // The stadium goes first, while the chunk types are still registered; the rest is undone
        // in the reverse order of Register.
        Stadium_Unload();
        Data_UnregisterChunkTypes();
        ZkScene_ChunkUnregister();
    }
    void LoadArena(std::vector<SceneMarker> markers = {})
    {
        PackageWriter w;
        std::string error;
        // A failed ASSERT returns from this helper alone: the package and stadium loads are
        // skipped, but the calling test carries on and fails at its own checks.
        ASSERT_TRUE(SceneWriter_AddScene(&w, kScne, Arena(std::move(markers)), &error)) << error;
        EXPECT_EQ(Load("STADIUM", w.bytes), "");
        // Must follow the package load, since the digit slots and the stat board markers are taken
        // from the scene in that package.
        Stadium_Load();
    }
    // Writes the game's own globals, with team 0 as home and the clock in seconds, then runs one
    // update so that the digits can be read at once.
    void Show(int home, int away, float clock)
    {
        g_TeamGameStates[0].Score = home;
        g_TeamGameStates[1].Score = away;
        g_GameClock = clock;
        Scoreboard_Update();
    }
};

} // namespace

TEST_F(ScoreboardFixture, EveryDigitMaterialIsFoundAndLitByItsRole)
{
    LoadArena();
    for (int slot = 0; slot < kScoreboardDigitSlots; ++slot) {
        const ZkMaterial* m = Stadium_GetState()->digitSlots[slot].Get();
        ASSERT_NE(m, nullptr) << kSlotNames[slot];
        EXPECT_EQ(ZkMaterial_GetBlendMode(m), kZkBlendAdditive) << slot;
    }
    // The unlit background digit shows an 8 from the load on.
    EXPECT_EQ(Glyph(12), 8);
}

TEST_F(ScoreboardFixture, ScoresShowThreeDigitsWithLeadingOnesHidden)
{
    LoadArena();
    // A tens value of -1 marks a hidden digit whose glyph is not compared. The row for 100 shows
    // that a zero in the tens stays lit once the hundreds are shown, and the row for 0 that the
    // ones digit is shown even for an empty score.
    struct Case {
        int score;
        bool hundredsHidden, tensHidden;
        int tens, ones;
    } cases[] = {
        {7, true, true, -1, 7}, {42, true, false, 4, 2}, {100, false, false, 0, 0}, {0, true, true, -1, 0},
        {119, false, false, 1, 9},
    };
    for (const Case& c : cases) {
        Show(c.score, c.score, 600.0f);
        // Both teams get the same score, so one row checks both: 0 and 3 are the hundreds slots,
        // followed by the tens and the ones.
        for (int first : {0, 3}) {
            EXPECT_EQ(Hidden(first), c.hundredsHidden) << c.score;
            EXPECT_EQ(Hidden(first + 1), c.tensHidden) << c.score;
            if (!c.tensHidden) {
                EXPECT_EQ(Glyph(first + 1), c.tens) << c.score;
            }
            EXPECT_FALSE(Hidden(first + 2)) << c.score;
            EXPECT_EQ(Glyph(first + 2), c.ones) << c.score;
        }
    }
}

TEST_F(ScoreboardFixture, TheClockShowsMinutesAndSecondsThenTenthsInTheLastMinute)
{
    LoadArena();
    // Slots 6 to 10 are tens of minutes, minutes, tens of seconds, seconds and tenths. 754.3 is 12
    // minutes and 34.3 seconds, giving 1 2 3 4 with the tenths hidden. 45.67 gives 4 5 6, so
    // tenths are cut off, not rounded to 7. Exactly 60.0 still counts as having minutes and shows
    // 1 0 0.
    struct Case {
        float clock;
        int glyphs[5];     // slots 6..10, -1 where hidden
    } cases[] = {
        {754.3f, {1, 2, 3, 4, -1}},
        {45.67f, {-1, -1, 4, 5, 6}},
        {5.2f, {-1, -1, -1, 5, 2}},
        {600.0f, {1, 0, 0, 0, -1}},   // with minutes the tens of seconds show
        {60.0f, {-1, 1, 0, 0, -1}},
    };
    for (const Case& c : cases) {
        Show(0, 0, c.clock);
        for (int i = 0; i < 5; ++i) {
            const int slot = 6 + i;
            if (c.glyphs[i] < 0) {
                EXPECT_TRUE(Hidden(slot)) << c.clock << " slot " << slot;
            } else {
                EXPECT_FALSE(Hidden(slot)) << c.clock << " slot " << slot;
                EXPECT_EQ(Glyph(slot), c.glyphs[i]) << c.clock << " slot " << slot;
            }
        }
    }
}

TEST_F(ScoreboardFixture, ADigitMovesItsTextureWindowToTheGlyphsCell)
{
    LoadArena();
    // A value of 0 gives glyph 10 when blankZero is set and glyph 0 when it is not; for 3 the flag
    // makes no difference. Values outside the range are clamped, so 15 becomes 10 and -4 becomes
    // 0.
    struct Case {
        int slot, value, blankZero, glyph;
    } cases[] = {
        {12, 8, 0, 8}, {2, 0, 1, 10}, {2, 0, 0, 0}, {2, 3, 1, 3}, {7, 15, 0, 10}, {7, -4, 0, 0},
    };
    for (const Case& c : cases) {
        Scoreboard_SetDigit(c.slot, c.value, c.blankZero);
        EXPECT_EQ(Glyph(c.slot), c.glyph) << c.slot << " " << c.value;
    }
    // Slots outside the table or without a material are skipped.
    Scoreboard_SetDigit(-1, 3, 0);
    // The slot count itself is the first index past the table. Neither of these two calls has an
    // expectation after it; the test needs them to return normally.
    Scoreboard_SetDigit(kScoreboardDigitSlots, 3, 0);
}

TEST_F(ScoreboardFixture, StatBoardsTakeTheirCornersFromTheMarkers)
{
    std::vector<SceneMarker> markers;
    // Home board 2 by four corners; an away board whose marker names carry
    // "SHAPE" (its number at character 21); names that give no board.
    const char* corners[4] = {"TL", "TR", "BR", "BL"};
    // The board stands in the plane x = 0, 200 wide along z and 100 high along y, listed in the
    // order top left, top right, bottom right, bottom left. The cell checks below are fractions of
    // these two lengths.
    const float at[4][3] = {{0, 200, -100}, {0, 200, 100}, {0, 100, 100}, {0, 100, -100}};
    for (int c = 0; c < 4; ++c) {
        // In this lower-case form the board number is character 16, counting from 0, against 21 in
        // the SHAPE form. The away board is shifted by 5 in x so that its centre can be told from
        // the home one.
        markers.push_back(Marker(std::string("h_player_stat_no2_") + corners[c], at[c][0], at[c][1], at[c][2]));
        markers.push_back(Marker(std::string("A_PLAYER_STATSHAPE_xx4_") + corners[c], at[c][0] + 5, at[c][1],
                                 at[c][2]));
    }
    markers.push_back(Marker("H_PLAYER_STAT_NO5_TL", 1, 1, 1));   // no board 5
    markers.push_back(Marker("H_PLAYER_STAT_NOx_TL", 2, 2, 2));   // no number
    LoadArena(markers);

    const ScoreboardState& s = g_Scoreboard;
    // The count covers the whole table even though just two boards have markers. A centre is the
    // mean of the four corners: y is (200 + 200 + 100 + 100) / 4 = 150.
    EXPECT_EQ(s.centreCount, kStatBoards);
    // Home board 2 is board id 1; away board 4 is id 7; the others have no
    // markers and stay at the origin.
    EXPECT_EQ(s.centres[1][1], 150.0f);
    EXPECT_EQ(s.centres[1][2], 0.0f);
    EXPECT_EQ(s.centres[7][0], 5.0f);
    // Home board n has id n - 1 and away board n has id n + 3. A home board 5 let through by that
    // sum would land on id 4, the first away board, and its marker at 1, 1, 1 would show up here.
    for (int b : {0, 2, 3, 4, 5, 6})
        EXPECT_TRUE(s.centres[b][0] == 0.0f && s.centres[b][1] == 0.0f && s.centres[b][2] == 0.0f) << b;

    // Five rows of three pairs: row 0 from the top, 5/29 high; the pairs
    // 1/14 of the board apart.
    const StatBoardCell* first = StatBoard_Cell(0, 1, 0, 0);
    // Corner 0 is the top left of the cell and corner 2 its bottom right. A cell is 2/14 of the
    // width, so the first one runs in z from -100 to about -71.4.
    EXPECT_FLOAT_EQ(first->corners[0][1], 200.0f);
    EXPECT_FLOAT_EQ(first->corners[0][2], -100.0f);
    EXPECT_FLOAT_EQ(first->corners[2][1], 200.0f - 100.0f * 5.0f / 29.0f);
    EXPECT_FLOAT_EQ(first->corners[2][2], -100.0f + 200.0f / 7.0f);
    const StatBoardCell* fouls = StatBoard_Cell(0, 1, 4, 2);
    // Two cells of 2/14 and a gap of 1/14 put the third column at 5/14. Rows are 5/29 high with
    // gaps of 1/29, so row 4 starts at 4 * 6/29 = 24/29 from the top.
    EXPECT_FLOAT_EQ(fouls->corners[0][2], -100.0f + 200.0f * 5.0f / 14.0f);
    EXPECT_FLOAT_EQ(fouls->corners[0][1], 200.0f - 100.0f * 24.0f / 29.0f);
    EXPECT_EQ(first->colour, 0x580090f0u);
    EXPECT_EQ(fouls->colour, 0x5800d000u);
    // The arguments are side, board, row and column, all counted from 0, so side 1 and board 3
    // mean away board 4. Columns 0 and 1 are the jersey, 2 and 3 the fouls, 4 and 5 the points,
    // with one colour for each pair.
    EXPECT_EQ(StatBoard_Cell(1, 3, 2, 5)->colour, 0x5800c0c0u);
    EXPECT_EQ(StatBoard_Cell(1, 3, 2, 5)->boardId, 7);
    EXPECT_EQ(StatBoard_Cell(1, 3, 2, 5)->glyph, 5);   // the column until the first update
}

TEST_F(ScoreboardFixture, OnlyBoardsInViewAreVisibleAndNoneAtTheOrigin)
{
    std::vector<SceneMarker> markers;
    const char* corners[4] = {"TL", "TR", "BR", "BL"};
    for (int c = 0; c < 4; ++c) {
        // The corners make a board 100 by 100 centred on (2000, 250, 0), straight ahead of the
        // first view and directly behind the second.
        const float z = (c == 0 || c == 3) ? -50.0f : 50.0f, y = c < 2 ? 300.0f : 200.0f;
        markers.push_back(Marker(std::string("H_PLAYER_STAT_NO1_") + corners[c], 2000.0f, y, z));
    }
    LoadArena(markers);
    ZkView v;
    ZkView_InitPerspective(&v);
    const float eye[3] = {0, 250, 0}, toward[3] = {2000, 250, 0}, away[3] = {-2000, 250, 0};
    ZkView_LookAt(&v, eye, toward);
    *ZkView_GetCurrent() = v;
    // The current view has to be set before this draw, and the visibility test comes after it; the
    // second half repeats the same order for the turned view.
    Stadium_Draw();
    EXPECT_EQ(StatBoards_TestVisible(), 1);
    EXPECT_EQ(g_Scoreboard.visible[0], 1);
    EXPECT_EQ(g_Scoreboard.visible[1], 0);   // no markers: at the origin
    ZkView_LookAt(&v, eye, away);
    *ZkView_GetCurrent() = v;
    Stadium_Draw();
    EXPECT_EQ(StatBoards_TestVisible(), 0);
}

// ---- The free-throw arrows ----

TEST(FtArrow, TheArrowsScrollTwiceASecondWhileShown)
{
    FtArrow_Init();
    Arena_SetArrowState(1);
    // The scroll gains 2 a second and wraps at 1. Steps of 0.3 seconds add 0.6 each: 0.6, then 1.2
    // wrapped to 0.2, then 0.8.
    const float expected[] = {0.6f, 0.2f, 0.8f};
    for (float e : expected) {
        FtArrow_Update(0.3f);
        EXPECT_NEAR(g_FtArrow.scroll, e, 1e-5f);
    }
    // Any state but 1 hides them and stops the scroll.
    for (int state : {0, 2, -1}) {
        Arena_SetArrowState(state);
        const float before = g_FtArrow.scroll;
        FtArrow_Update(0.3f);
        EXPECT_EQ(g_FtArrow.scroll, before) << state;
    }
}

TEST(FtArrow, APlacementKeepsItsHeadingHalfATurnRound)
{
    FtArrow_Init();
    const float at[3] = {0.0f, 0.0f, -853.44f};
    // A full turn is 65536 units, so half a turn adds 32768: heading 0 is stored as 32768 and
    // heading 1000 as 33768.
    EXPECT_EQ(FtArrow_SetFirst(at, 0, 0.9f, 90.0f, 0.0f, 0.4f), 1);
    EXPECT_EQ(FtArrow_SetSecond(at, 1000, 0.9f, 90.0f, 0.0f, 0.4f), 1);
    EXPECT_EQ(Arena_GetArrow(0)->angle, 32768);
    EXPECT_EQ(Arena_GetArrow(1)->angle, 33768);
    EXPECT_EQ(Arena_GetArrow(0)->point[2], -853.44f);
    EXPECT_EQ(Arena_GetArrow(2), nullptr);
    // Clearing stores a plain 0 as the angle, without the half turn that a placement adds, and
    // sets the state to 0, which hides the arrows.
    FtArrow_Clear();
    EXPECT_EQ(Arena_GetArrowState(), 0);
    EXPECT_EQ(Arena_GetArrow(0)->angle, 0);
}

// ---- The default data set in a game ----

class ScoreboardInGame : public LoadedGame {
protected:
    // The stadium package is loaded before the game, as the loading screen
    // does.
    static void SetUpTestSuite()
    {
        LoadedGame::SetUpTestSuite();
        ZkScene_ChunkRegister();
        Octree_RegisterChunks();
        Stadium_RegisterPositionChunks();
        Jumbotron_RegisterChunkType();
    }
    static void TearDownTestSuite()
    {
        // Undoes the registrations in reverse order, before the base class takes down what it set
        // up first.
        Jumbotron_UnregisterChunkType();
        Stadium_UnregisterPositionChunks();
        Octree_UnregisterChunks();
        ZkScene_ChunkUnregister();
        LoadedGame::TearDownTestSuite();
    }
    void SetUp() override
    {
        LoadedGame::SetUp();
        ZkRes_LoadPackage("STADIUM", "s340.iff", &package, nullptr, nullptr);
        ZkRes_LoadPackage("jumbo_video", "JumboVideo.iff", &jumbo, nullptr, nullptr);
        // The load calls above may return before their data is in, so the wait makes both packages
        // complete before a test body starts its game.
        ZkRes_WaitForLoads();
    }
    void TearDown() override
    {
        // The base class goes first, while both packages are still loaded.
        LoadedGame::TearDown();
        ZkRes_UnloadPackage("jumbo_video");
        ZkRes_UnloadPackage("STADIUM");
    }
    // The loader is given the addresses of these two members, so they must live until TearDown
    // unloads the packages. Each test has a fixture object of its own, and with it a fresh pair.
    ZkResPackage package{};
    ZkResPackage jumbo{};
};

TEST_F(ScoreboardInGame, TheBoardShowsTheGamesScoreClockAndPlayers)
{
    StartGame(kGameTypeExhibition);
    const StadiumState* s = Stadium_GetState();
    Frames(2);
    // Slots 11 and 12, the under digits, are left out here, so this test does not require the
    // default stadium to have them.
    for (int slot = 0; slot <= 10; ++slot)
        ASSERT_NE(s->digitSlots[slot].Get(), nullptr) << kSlotNames[slot];
    ASSERT_NE(s->digitSlots[13].Get(), nullptr);
    for (int b = 0; b < kStatBoards; ++b)
        EXPECT_FALSE(g_Scoreboard.centres[b][0] == 0.0f && g_Scoreboard.centres[b][2] == 0.0f) << b;
    ASSERT_NE(g_FtArrow.scene, nullptr);
    // The jumbotron's screen has its dot display.
    ASSERT_NE(s->monitor.Get(), nullptr);
    ASSERT_EQ(g_Jumbo.displayCount, 1);
    EXPECT_EQ(g_Jumbo.displays[0].screen, s->monitor.Get());

    // The first player's box score, as the game keeps it, reaches his row.
    SimPlayer* first = g_SimPlayerList;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->record, nullptr);
    PlayerGameStats* stats = Sim_GetPlayerGameStats(first->record);
    ASSERT_NE(stats, nullptr);
    const uint8_t savedJersey = first->record->jersey;
    // Dividing 100 by 10 gives glyph 10 for the first digit and the remainder gives 0 for the
    // second, which sets "00" apart from a plain 0.
    first->record->jersey = 100;   // "00"
    // Two threes add 6 points, and the next line adds three fouls, so the first row has numbers to
    // show even if he does nothing in the game.
    stats->Stats.Shooting[0].ThreePointMade += 2;
    stats->Stats.Other[0].Fouls += 3;

    // Through a stretch of play the digits follow the score and the clock
    // of every frame and each row its player.
    for (int n = 0; n < 40; ++n) {
        Frames(45);
        const int home = g_TeamGameStates[0].Score, away = g_TeamGameStates[1].Score;
        const float t = g_GameClock;
        EXPECT_EQ(Glyph(2), home % 10);
        EXPECT_EQ(Hidden(1), home < 10);
        EXPECT_EQ(Glyph(5), away % 10);
        // The factor is 1/60 and both casts cut off: at 125.9 seconds this gives 2 minutes and 5
        // seconds.
        const int minutes = int(t * 0.01666667f), seconds = int(t) % 60;
        EXPECT_EQ(Glyph(9), seconds % 10) << t;
        // Slot 9 holds the ones of the seconds in both forms of the clock, so it is checked every
        // time. The minutes digit and the hidden tenths hold only while a minute or more is left.
        if (minutes > 0) {
            EXPECT_EQ(Glyph(7), minutes % 10) << t;
            EXPECT_TRUE(Hidden(10)) << t;
        }
        int i = 0;
        for (SimPlayer* p = g_SimPlayerList; p && i < 10; p = p->nextPlayer, ++i) {
            const PlayerGameStats* ps = Sim_GetPlayerGameStats(p->record);
            const GameStatShooting& g = ps->Stats.Shooting[0];
            const int points = 3 * g.ThreePointMade + 2 * g.TwoPointMade + g.FreeThrowsMade;
            const int fouls = ps->Stats.Other[0].Fouls;
            const int jersey = p->record->jersey;
            for (int board = 0; board < kStatBoardsPerSide; ++board) {
                // The list holds the home five first, then the away five: the player at index 7 is
                // on side 1, row 2. Every board of a side repeats the same five rows.
                const int side = i / 5, row = i % 5;
                EXPECT_EQ(StatBoard_Cell(side, board, row, 0)->glyph, jersey / 10 > 10 ? 10 : jersey / 10);
                EXPECT_EQ(StatBoard_Cell(side, board, row, 1)->glyph, jersey % 10);
                EXPECT_EQ(StatBoard_Cell(side, board, row, 3)->glyph, fouls % 10);
                // The tens glyph stops at 10, so 123 points would give 10 and 3.
                EXPECT_EQ(StatBoard_Cell(side, board, row, 4)->glyph, points / 10 > 10 ? 10 : points / 10);
                EXPECT_EQ(StatBoard_Cell(side, board, row, 5)->glyph, points % 10);
            }
        }
    }
    EXPECT_EQ(StatBoard_Cell(0, 0, 0, 0)->glyph, 10);   // the "00" jersey
    EXPECT_EQ(StatBoard_Cell(0, 0, 0, 1)->glyph, 0);
    // The jersey belongs to the loaded player record, not to this game's state, so the saved
    // number is put back for whatever uses the record next.
    first->record->jersey = savedJersey;
}
