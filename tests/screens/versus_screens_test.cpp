// The versus screen's presentation while a game loads, its tiles, ratings and
// finale, the matchup overlay that hands over to the score and clock overlay,
// and the game loading caption, on the default data set's screens and
// loading pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Game/core/GameFrames.h"
#include "Game/data/RosterLineups.h"
#include "Game/data/RosterRatings.h"
#include "Game/data/TeamColors.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zktexture.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/ScreenMap.h"
#include "Game/screens/ShVersus.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellMnu.h"
#include "Game/shell/ShellStack.h"
#include "Game/shell/StringTable.h"
#include "Platform/ee/ee_timer.h"
#include "support/loaded_game_fixture.h"

namespace {

// Plays the versus presentation and the matchup overlay on a hand-moved clock, so that half a
// minute of show needs no real waiting and has the same timing each run. RunToTheEnd enters the
// versus screen and runs one loading frame that lasts until the show is over; during it OnService
// moves the clock on and appends a Sample. The tests then read state changes, colours and tile
// positions out of g_samples, or ask the screens directly. The matchup test steps its overlay by
// hand from the box positions the versus screen left. SetUp registers the chunk types before it
// loads packages. Ticks rounds to the nearest timer tick.
constexpr uint64_t Ticks(double seconds) { return uint64_t(seconds * double(kEeTimerHz) + 0.5); }
// The shell's own profile and background colours, which must be back once the presentation has
// ended.
constexpr uint32_t kDefaultProfile = 0x80f5998eu;
constexpr uint32_t kDefaultBackground = 0x80da593bu;

// One sample per loading frame's service pass: the clock and the state.
struct Sample {
    float seconds;
    int state;
    uint32_t profile;
    int tile;         // the left row's first tile, and its x
    float x;
    int shadowTile;
};
// Global because the frame callback is a plain function with no argument to carry a fixture
// pointer.
std::vector<Sample> g_samples;

void OnService()
{
    // 4 ms a pass. Under the manual timer the clock would otherwise stand still and the
    // presentation would never reach its end. It moves before the sample is taken, so the sample
    // has the time of this pass.
    Ee_AdvanceTimer(Ticks(0.004));
    Sample s{ZkTime_GetSeconds(), ShVersus_GetState(), Shell_GetProfileColor(), 0, 0.0f, 0};
    ShVersus_GetTile(0, 0, 0, &s.tile, &s.x);
    // Only the shadow's tile number is wanted; its x may be left out by passing null.
    ShVersus_GetTile(0, 0, 1, &s.shadowTile, nullptr);
    g_samples.push_back(s);
}

class VersusScreens : public LoadedGame {
protected:
    void SetUp() override
    {
        LoadedGame::SetUp();
        // The types of chunk have to be registered before global.iff is loaded, since the loader
        // needs their handlers to take the contents in.
        ASSERT_TRUE(ZkFont_ChunkRegister());
        ASSERT_TRUE(ZkTexture_ChunkRegister());
        StringTable_RegisterType();
        Shell_RegisterMnuType();
        TeamColors_RegisterChunkHandler();
        ASSERT_EQ(ZkRes_LoadPackage("GLOBAL", "global.iff", &globalPackage, nullptr, nullptr), 1);
        // The load call only starts the work. The colour table and the shell assets below need the
        // package to be complete.
        ZkRes_WaitForLoads();
        TeamColors_LoadColorTable();
        // The option belongs to the host and outlives the test, so its value is kept for TearDown.
        // With pacing off, frames are not held to real time.
        savedPaced = Host_GetOptions().paced;
        Host_GetOptions().paced = false;
        // The manual timer is switched on before ZkTime_Init, so the game's time starts from the
        // clock that OnService moves. TearDown switches back in the same order.
        Ee_SetManualTimer(true);
        ZkTime_Init();
        Shell_LoadAssets(SHELL_ASSETS_GLOBAL);
        FrontEnd_Start();
        FrontEnd_EnterGameLoading();
        ASSERT_NE(Shell_FindScreen(SCREEN_VERSUS_LOADING)->layers, nullptr) << "screen 400 has its description";
        ZkLib_AddFrameCallback(OnService);
        // Drops what an earlier test recorded; the vector is shared by the whole file.
        g_samples.clear();
        FrontEnd_SetSpecialGameFlag(0);
        g_GameSettings.GameType = 0;
        ShVersus_SetHomeTeam(loaded_game::kHome);
        ShVersus_SetAwayTeam(loaded_game::kAway);
    }
    void TearDown() override
    {
        // Removed first, because the callback reads the versus tiles and moves the clock, neither
        // of which should go on while the screens are taken down.
        ZkLib_RemoveFrameCallback(OnService);
        Game_SetLoadingWaitFlag(0);
        ShellStack_EnableEvents(0);
        for (int i = 0; i < kShellStackCount; ++i)
            ShellStack_ClearStack(ShellStack_GetStack(&g_Shell->stacks, i));
        ShellStack_EnableEvents(1);
        // The pictures go after the stacks are empty, so no screen on a stack still shows them.
        ZkRes_UnloadPackage("LOADHOMEIMAG");
        ZkRes_UnloadPackage("LOADAWAYIMAG");
        Shell_UnloadAssets(SHELL_ASSETS_LOADING);
        Shell_UnloadAssets(SHELL_ASSETS_SHELL);
        FrontEnd_ResetSession();
        FrontEnd_SetSpecialGameFlag(0);
        Shell_UnloadAssets(SHELL_ASSETS_GAME);
        Shell_UnloadAssets(SHELL_ASSETS_GLOBAL);
        ZkRes_UnloadPackage("GLOBAL");
        // Loaded again now that GLOBAL is gone, so the table does not go on using colours from the
        // unloaded package.
        TeamColors_LoadColorTable();
        TeamColors_UnregisterChunkHandler();
        Shell_UnregisterMnuType();
        StringTable_UnregisterType();
        ZkTexture_ChunkUnregister();
        ZkFont_ChunkUnregister();
        Ee_SetManualTimer(false);
        ZkTime_Init();
        Host_GetOptions().paced = savedPaced;
        LoadedGame::TearDown();
    }
    // A null name leaves that side's picture out, which is how a test sets up a load whose home
    // picture never comes.
    void LoadPictures(const char* home, const char* away)
    {
        if (home) {
            ASSERT_EQ(ZkRes_LoadPackage("LOADHOMEIMAG", home, &homeImage, nullptr, nullptr), 1);
        }
        if (away) {
            ASSERT_EQ(ZkRes_LoadPackage("LOADAWAYIMAG", away, &awayImage, nullptr, nullptr), 1);
        }
        // Waits for the pictures here, so their loading takes no time from the presentation that
        // is measured later.
        ZkRes_WaitForLoads();
    }
    // The loader's last frame: it lasts until the presentation has ended.
    void RunToTheEnd()
    {
        Shell_GotoScreenNow(g_Shell, SCREEN_VERSUS_LOADING);
        // Raised for this one call only. The flag makes the loading frame wait for the
        // presentation, and it needs the screen to be on the stack already.
        Game_SetLoadingWaitFlag(1);
        Game_RunLoadingFrame();
        Game_SetLoadingWaitFlag(0);
    }
    // When each state began, in order.
    std::vector<std::pair<int, float>> States() const
    {
        // Keeps the first sample of each run of equal states. A fade of 3.5 seconds is some 875
        // samples and becomes one entry; a state that came back later would get a second one.
        std::vector<std::pair<int, float>> out;
        for (const Sample& s : g_samples)
            if (out.empty() || out.back().first != s.state)
                out.push_back({s.state, s.seconds});
        return out;
    }

    ZkResPackage globalPackage{}, homeImage{}, awayImage{};
    bool savedPaced = true;
};

TEST_F(VersusScreens, AQuickLoadStillRunsTheWholePresentation)
{
    LoadPictures("loadimg_007.iff", "loadimg_123.iff");
    const float start = ZkTime_GetSeconds();
    RunToTheEnd();
    EXPECT_EQ(ShVersus_IsFinished(), 1);
    const auto states = States();
    // Nine entries for states 0 to 8. The indexing below relies on this count.
    ASSERT_EQ(states.size(), 9u);
    // Entered in state 0; each state after the one before.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(states[size_t(i)].first, i);
    // The wait for the picture, then each fade 3.5 s and each hold 8 s, to a
    // frame's slack (16 ms).
    const float lengths[] = {0.25f, 3.5f, 8.0f, 3.5f, 3.5f, 8.0f, 3.5f};
    // Measured from before the screen was entered, so the first length takes in the whole wait in
    // state 0.
    float begun = start;
    // States 0 to 6 have fixed lengths, 30.25 seconds together. State 7 is the finale, whose
    // length depends on the bounces and is only bounded below.
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const float length = states[size_t(i + 1)].second - begun;
        EXPECT_NEAR(length, lengths[i], 0.04f);
        begun = states[size_t(i + 1)].second;
    }
    // The finale's bounces take a few seconds more.
    const float finale = ZkTime_GetSeconds() - states[7].second;
    EXPECT_GT(finale, 0.5f);
    EXPECT_LT(finale, 6.0f);
    // The boxes rest crossed; the screen's colours are its own again.
    EXPECT_LE(ShVersus_GetBoxPosition(0) - ShVersus_GetBoxPosition(1), -490.0f);
    const uint32_t home = ShVersus_GetTeamColor(0, 0), away = ShVersus_GetTeamColor(1, 0);
    EXPECT_EQ(home, FrontEnd_GetTeamColorA(loaded_game::kHome, 255));
    EXPECT_EQ(away, FrontEnd_GetTeamColorA(loaded_game::kAway, 255));
    EXPECT_EQ(ShVersus_GetTeamColor(0, 1), home);
    EXPECT_EQ(ShVersus_GetTeamColor(1, 1), away);
    // Without this difference the colour checks on the holds could pass with the default colour
    // still showing.
    EXPECT_NE(home, kDefaultProfile);
    for (const Sample& s : g_samples) {
        // Only the holds, states 2 and 5, have one steady colour to compare. The other states are
        // not checked.
        if (s.state == 2) {
            EXPECT_EQ(s.profile, home) << "the home team's hold is in its colour";
        }
        if (s.state == 5) {
            EXPECT_EQ(s.profile, away) << "the away team's hold is in its colour";
        }
    }
    EXPECT_EQ(Shell_GetBackgroundColor(), kDefaultBackground);
    EXPECT_EQ(Shell_GetProfileColor(), kDefaultProfile);
    // The away team's ratings are shown after the change of teams.
    EXPECT_GT(ShVersus_GetShownRating(1), 0.0f);
}

TEST_F(VersusScreens, WithoutAHomePictureTheLoadIsNotHeldUp)
{
    struct Case {
        const char* what;
        int special;
    };
    for (const Case c : {Case{"an ordinary game", 0}, Case{"a special game", 1}}) {
        SCOPED_TRACE(c.what);
        // Cleared for each round, because the number of samples is itself checked.
        g_samples.clear();
        FrontEnd_SetSpecialGameFlag(c.special);
        // Only the away picture: the home one never comes.
        LoadPictures(nullptr, "loadimg_123.iff");
        RunToTheEnd();
        EXPECT_EQ(ShVersus_IsFinished(), 1);
        // Fewer than 20 passes of 4 ms are under 80 ms, less than even the 0.25 seconds that the
        // full presentation spends waiting in its first state.
        EXPECT_LT(g_samples.size(), 20u) << "the screen went on to its end at once";
        for (const Sample& s : g_samples)
            EXPECT_TRUE(s.state == 0 || s.state == 8) << "nothing was presented";
        // Leaves the screen before its picture is unloaded, and lets the next round enter it
        // afresh.
        Shell_BackNow(g_Shell);
        ZkRes_UnloadPackage("LOADAWAYIMAG");
    }
}

TEST_F(VersusScreens, TilesReEnterAtTheOtherSideWithTheNextPicture)
{
    LoadPictures("loadimg_007.iff", "loadimg_123.iff");
    Shell_GotoScreenNow(g_Shell, SCREEN_VERSUS_LOADING);
    // Enter: left row 0, 2, 4 and right row 1, 3, 5, 245 pixels apart; the
    // shadows 16 pixels behind, without a picture.
    for (int i = 0; i < 3; ++i) {
        int tile = 0;
        float x = 0.0f;
        // The arguments are the row, the place in it, and 0 for the tile or 1 for its shadow.
        ASSERT_TRUE(ShVersus_GetTile(0, i, 0, &tile, &x));
        EXPECT_EQ(tile, 2 * i);
        EXPECT_EQ(x, 245.0f * float(i));
        ASSERT_TRUE(ShVersus_GetTile(1, i, 0, &tile, &x));
        EXPECT_EQ(tile, 2 * i + 1);
        ASSERT_TRUE(ShVersus_GetTile(1, i, 1, &tile, &x));
        EXPECT_EQ(tile, -1);
        EXPECT_EQ(x, 245.0f * float(i) - 16.0f);
    }
    // There are two rows of three places. Anything outside them is refused, and the null outputs
    // are then no matter.
    EXPECT_FALSE(ShVersus_GetTile(2, 0, 0, nullptr, nullptr));
    EXPECT_FALSE(ShVersus_GetTile(0, 3, 0, nullptr, nullptr));

    // The left row's first tile goes out at the left edge after (0 + 96) / 48
    // seconds of moving and comes back 736 pixels further right with the
    // next tile number (6); its shadow keeps none.
    RunToTheEnd();
    // -2 stands for not found yet; -1 would not do, as it is the number of a tile without a
    // picture.
    int wrappedTile = -2;
    float wrappedAt = 0.0f, wrappedFrom = 0.0f, wrappedWhen = 0.0f;
    // The tile moves left, so x falls from sample to sample. A rise of more than 100 pixels can
    // only be the jump back to the right.
    for (size_t i = 1; i < g_samples.size() && wrappedTile == -2; ++i)
        if (g_samples[i].x > g_samples[i - 1].x + 100.0f) {
            wrappedTile = g_samples[i].tile;
            wrappedAt = g_samples[i].x;
            wrappedFrom = g_samples[i - 1].x;
            wrappedWhen = g_samples[i].seconds - g_samples.front().seconds;
        }
    EXPECT_EQ(wrappedTile, 6);
    // A tile is 96 pixels wide and leaves once it is wholly past the edge, so the last position
    // before the jump is close to -96.
    EXPECT_LT(wrappedFrom, -95.0f);
    // The tile also moves on in the frame in which it jumps: 48 pixels a second for 16 ms is
    // 0.768, which leaves 735.232 of the 736.
    EXPECT_NEAR(wrappedAt - wrappedFrom, 736.0f - 48.0f * 0.016f, 0.1f);
    // The tiles stand still during the 0.25 second wait, then take 96 / 48 = 2 seconds to leave.
    EXPECT_NEAR(wrappedWhen, 0.25f + 2.0f, 0.05f);
    for (const Sample& s : g_samples)
        EXPECT_EQ(s.shadowTile, -1);
}

TEST_F(VersusScreens, TileRectanglesCutThePictureInFiveColumnsAndTwoRows)
{
    struct Case {
        int tile;
        float u0, v0;
    };
    // The column is tile modulo 5, 96 pixels wide, and the row is tile divided by 5, 128 high.
    // Tile 9 is column 4 of row 1, so it starts at 384, 128.
    for (const Case c : {Case{0, 0, 0}, Case{4, 384, 0}, Case{5, 0, 128}, Case{9, 384, 128}}) {
        float uv0[3], uv1[3];
        ASSERT_TRUE(ShVersus_GetTileRect(c.tile, uv0, uv1));
        EXPECT_EQ(uv0[0], c.u0);
        EXPECT_EQ(uv0[1], c.v0);
        EXPECT_EQ(uv1[0], c.u0 + 96.0f);
        EXPECT_EQ(uv1[1], c.v0 + 128.0f);
    }
    float uv0[3], uv1[3];
    EXPECT_FALSE(ShVersus_GetTileRect(-1, uv0, uv1)) << "a shadow has no picture";
    EXPECT_FALSE(ShVersus_GetTileRect(10, uv0, uv1));
}

TEST_F(VersusScreens, RatingsAreTheTeamsCategoryAveragesRescaled)
{
    const TeamRecord* team = Roster_GetTeam(loaded_game::kHome);
    ASSERT_NE(team, nullptr);
    float values[7];
    float sum = 0.0f;
    for (int c = 0; c < 7; ++c) {
        // The expected averages come from the roster functions, each scaled by its category's
        // lowest and highest player value, so the test holds for whatever ratings the data set
        // has.
        values[c] = Team_GetCategoryAverage(team, c, Player_GetCategoryMin(c), Player_GetCategoryMax(c));
        sum += values[c];
    }
    LoadPictures("loadimg_007.iff", "loadimg_123.iff");
    Shell_GotoScreenNow(g_Shell, SCREEN_VERSUS_LOADING);
    // "Overall" the plain mean; then "Blocks", "Rebounds", "ThreePoint",
    // "FreeThrows", "Shooting", "Defense", "Offense".
    EXPECT_FLOAT_EQ(ShVersus_GetShownRating(0), sum / 7.0f);
    // Gives the category behind each bar, in the order named above. Bar 0 is the overall mean and
    // has no single category; its -1 is never used, as the loop starts at 1.
    const int category[8] = {-1, 2, 3, 1, 0, 4, 5, 6};
    // Category bars run from 0.2 to 1: an average of 0.5 shows as 0.6. The overall bar is not
    // rescaled.
    for (int i = 1; i < 8; ++i)
        EXPECT_FLOAT_EQ(ShVersus_GetShownRating(i), 0.2f + 0.8f * values[category[i]]) << i;
    EXPECT_GT(ShVersus_GetShownRating(0), 0.0f);

    // A team the roster does not hold shows empty bars.
    ShVersus_SetHomeTeam(9999);
    // The screen is entered again because the ratings follow the team set at entry. The bars must
    // then be 0 and not the 0.2 that a zero average would show.
    Shell_GotoScreenNow(g_Shell, SCREEN_VERSUS_LOADING);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(ShVersus_GetShownRating(i), 0.0f);
    EXPECT_EQ(ShVersus_GetHomeTeam(), 9999);
}

TEST_F(VersusScreens, TheOverlaySlidesTheBoxesApartAndOpensTheScoreOverlay)
{
    // Type 0 is an ordinary game and 4 a practice, which differ here only in the "vs" layer.
    for (int type : {0, 4}) {
        SCOPED_TRACE(type);
        g_GameSettings.GameType = type;
        LoadPictures("loadimg_007.iff", "loadimg_123.iff");
        RunToTheEnd();
        Shell_BackNow(g_Shell);
        // Read after the versus screen is left, since the overlay has to go on from these
        // positions without a jump.
        const float home = ShVersus_GetBoxPosition(0), away = ShVersus_GetBoxPosition(1);
        // The overlay belongs on the game loading stack, so that stack is made current before the
        // screen change. It must be empty again at the end.
        ShellStack_SetCurrent(&g_Shell->stacks, SHELL_STACK_GAME_LOADING);
        Shell_GotoScreenNow(g_Shell, SCREEN_MATCHUP_LOADING);
        ShellScreen* overlay = Shell_FindScreen(SCREEN_MATCHUP_LOADING);
        ASSERT_NE(overlay, nullptr);
        ASSERT_NE(overlay->layers, nullptr) << "screen 410 has its description";
        EXPECT_EQ(overlay->showsBackground, 0);
        ShellLayer* vs = Shell_FindLayer(overlay, "vsfadein");
        ASSERT_NE(vs, nullptr);
        EXPECT_EQ(ShMatchupLoading_IsFinished(), 0);
        // From where the versus screen left them, the boxes move apart.
        ShMatchupLoading_Update(1.0f / 60.0f);
        EXPECT_GT(ShVersus_GetBoxPosition(0), home);
        EXPECT_LT(ShVersus_GetBoxPosition(1), away);
        // The layer starts at 0.9 and loses 1 per second, so one frame of 1/60 second leaves about
        // 0.883.
        EXPECT_NEAR(vs->textureAlpha, type == 4 ? 0.0f : 0.9f - 1.0f / 60.0f, 1e-5f)
            << "a practice game shows no \"vs\"";
        // Starts at 1 for the update already made above. The limit of 600 only ends the loop if
        // the overlay never finishes.
        int frames = 1;
        while (!ShMatchupLoading_IsFinished() && frames < 600) {
            ShMatchupLoading_Update(1.0f / 60.0f);
            ++frames;
        }
        ASSERT_EQ(ShMatchupLoading_IsFinished(), 1);
        // The home box has to be right off the 640 pixel wide screen, not just past its starting
        // place.
        EXPECT_GT(ShVersus_GetBoxPosition(0), 640.0f);
        EXPECT_LT(frames, 120) << "the boxes leave within two seconds";
        // The loading screens are gone; the in-game stack holds the score
        // and clock overlay alone.
        EXPECT_EQ(Shell_FindScreen(SCREEN_VERSUS_LOADING)->layers, nullptr);
        EXPECT_EQ(ShellStack_GetCurrent(&g_Shell->stacks), SHELL_STACK_IN_GAME);
        EXPECT_EQ(ShellStack_GetTop(&g_Shell->stacks), Shell_FindScreen(SCREEN_SCORE_CLOCK));
        EXPECT_EQ(ShellStack_GetStack(&g_Shell->stacks, SHELL_STACK_GAME_LOADING)->top, -1);
        // Once finished it does nothing.
        const float rest = ShVersus_GetBoxPosition(0);
        ShMatchupLoading_Update(1.0f / 60.0f);
        EXPECT_EQ(ShVersus_GetBoxPosition(0), rest);
        // The finished overlay has let the loading screens' descriptions go, so they are loaded
        // again for the next round.
        FrontEnd_EnterGameLoading();
        ZkRes_UnloadPackage("LOADHOMEIMAG");
        ZkRes_UnloadPackage("LOADAWAYIMAG");
    }
}

TEST_F(VersusScreens, TheCaptionFollowsTheGameTypeAndTheTournamentMode)
{
    struct Case {
        int mode;
        int type;
        const char* caption;
    };
    // Types 0 to 7 have captions of their own, and any other number, negative ones included, falls
    // back to "RID OVA". Tournament mode is decided before the type: type 4 alone reads
    // "PRACTICE", but in that mode "TOURNAMENT GAME".
    const Case cases[] = {
        {0, 0, "EXHIBITION GAME"}, {0, 1, "SEASON GAME"},   {0, 2, "PLAYOFF GAME"},
        {0, 3, "SEASON PLAYOFF GAME"}, {0, 4, "PRACTICE"}, {0, 5, "DEMO"},
        {0, 6, "TOURNAMENT GAME"}, {0, 7, "FRANCHISE GAME"}, {0, 8, "RID OVA"},
        {0, 9, "RID OVA"},         {0, 12, "RID OVA"},      {0, -3, "RID OVA"},
        {kFrontEndModeTournament, 0, "TOURNAMENT GAME"}, {kFrontEndModeTournament, 4, "TOURNAMENT GAME"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        FrontEnd_SetGameMode(c.mode);
        g_GameSettings.GameType = c.type;
        EXPECT_STREQ(ShGameLoading_GetCaption(), c.caption);
    }
    // Mode and type are globals, so both go back to 0 for the tests that follow.
    FrontEnd_SetGameMode(0);
    g_GameSettings.GameType = 0;
}

} // namespace
