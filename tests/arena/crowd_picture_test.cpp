// The crowd of the default data set on screen: the stadium loaded from its
// package with the crowd's sprites and palettes, the spectators animated,
// a card stunt up and the free-throw boards swaying, seen from a fixed view
// and compared with the golden pictures in golden/ pixel for pixel (as the
// game's golden pictures are). A missing golden is written from the run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/arena/CardStunt.h"
#include "Game/arena/Crowd.h"
#include "Game/arena/Octree.h"
#include "Game/arena/Positions.h"
#include "Game/arena/Stadium.h"
#include "Game/core/zkrandom.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/TeamColors.h"
#include "Game/gfx/zkprim.h"
#include "Game/gfx/zktexture.h"
#include "Game/screens/ScreenServices.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimTimer.h"
#include "gfx/golden_picture.h"
#include "gfx/mesh_machine.h"
#include "support/disc_file.h"

namespace {

// Renders the loaded stadium from a fixed eye point and compares the result with a stored picture.
// SetUp loads the packages and palettes, sets the team, game and random seed, and loads the
// stadium last, because the crowd and cards are built from what is set before it. A test then
// advances crowd and cards with Play, sends a crowd event, raises cards with Lift and hands the
// result of Draw to ExpectGolden. Fixed time steps and the fixed seed are what make an exact
// comparison possible.
std::string ArenaGoldenDir()
{
    const std::string here = __FILE__;
    // The folder is found from the path this source was compiled under, so the pictures are read
    // and written beside the source and not in the build folder.
    return here.substr(0, here.rfind('/')) + "/golden/";
}

class CrowdPicture : public meshtest::Scenes {
protected:
    void Register() override
    {
        // The base class registers first and unregisters last; the handlers in between leave in
        // the reverse of their order here.
        meshtest::Scenes::Register();
        ASSERT_EQ(ZkTexture_ChunkRegister(), 1);
        ASSERT_EQ(Data_RegisterChunkTypes(), 1);
        TeamColors_RegisterChunkHandler();
        Octree_RegisterChunks();
        Stadium_RegisterPositionChunks();
        Crowd_RegisterCtex();
        Crowd_RegisterCwds();
        Cards_RegisterCard();
        ZkPrim_InitModule();
    }
    void Unregister() override
    {
        // The stadium goes while the handlers for its chunks are still registered.
        Stadium_Unload();
        Cards_UnregisterCard();
        Crowd_UnregisterCwds();
        Crowd_UnregisterCtex();
        Stadium_UnregisterPositionChunks();
        Octree_UnregisterChunks();
        TeamColors_UnregisterChunkHandler();
        Data_UnregisterChunkTypes();
        ZkTexture_ChunkUnregister();
        meshtest::Scenes::Unregister();
    }
    void SetUp() override
    {
        meshtest::Scenes::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so the failure has
        // to be asked for here before anything is loaded.
        if (HasFatalFailure())
            return;
        for (const auto& [package, file] : {std::pair{"GLOBAL", "global.iff"}, std::pair{"STADIUM", "s340.iff"},
                                            std::pair{"CROWDANIM", "crowdAnims.iff"}}) {
            const std::vector<uint8_t> bytes = ReadDiscFile(file);
            ASSERT_FALSE(bytes.empty()) << file;
            ASSERT_EQ(Load(package, bytes), "") << file;
        }
        const std::vector<uint8_t> palettes = ReadDiscFile("CrowdAnims.Pal");
        ASSERT_EQ(palettes.size(), 4096u);
        // Crowd_LoadPaletteFile takes the file from the test's own disc, so it is put there first;
        // the sprite textures are built after the palettes are in.
        disc.Put("CrowdAnims.Pal", palettes);
        Crowd_LoadPaletteFile();
        Crowd_BuildSpriteTextures();
        ASSERT_EQ(TeamColors_LoadColorTable(), 1);
        static ZkWChar name[] = {'W', 'Y', 'R', 'L', 'E', 'A', 0};
        static TeamRecord home{};
        home.id = 7;
        home.name = name;
        Settings_SetHomeTeam(&home);
        g_GameSettings.GameType = kGameTypeExhibition;
        FrontEnd_SetSpecialGame(0);
        Settings_SetArena(nullptr);
        g_SimPeriod = 1;
        g_GameClock = 30.0f;
        ZkRandom_SeedGlobal(5);
        // This fills g_Cards too: no test here calls Cards_Load, so the home name and game type
        // above must already be set.
        Stadium_Load();
    }
    void TearDown() override
    {
        Stadium_Unload();
        meshtest::Scenes::TearDown();
    }

    // Every card of the kind lifts from the lap at once.
    static void Lift(int kind)
    {
        // Skips the stunt's random choice and its 25 s in the lap: with 0.1 s left on the timers
        // the cards rise almost at once, and together.
        for (int i = 0; i < g_Cards.cardCount; ++i)
            if (g_Cards.cards[i].kind == kind) {
                g_Cards.cards[i].state = kCardLap;
                g_Cards.cards[i].timer = 0.1f;
            }
    }
    static int CountIn(int kind, int state)
    {
        int n = 0;
        for (int i = 0; i < g_Cards.cardCount; ++i)
            n += g_Cards.cards[i].kind == kind && g_Cards.cards[i].state == state;
        return n;
    }
    // The crowd and the cards for `seconds` at 60 frames a second.
    static void Play(float seconds)
    {
        // The number of steps is cut to a whole one: 1.5 s gives 90 steps and 2.5 s gives 150.
        for (int i = 0; i < int(seconds * 60.0f); ++i) {
            Crowd_Update(1.0f / 60.0f);
            Cards_Update(1.0f / 60.0f);
        }
    }

    GsPicture Draw(const float eye[3], const float target[3])
    {
        ZkView view;
        ZkView_InitPerspective(&view);
        ZkView_LookAt(&view, eye, target);
        // The display is read back after the frame has been drawn, so the picture holds the
        // finished stadium.
        Frame(&view, [] { Stadium_Draw(); });
        GsPicture pic;
        Gs_ReadDisplay(&pic);
        return pic;
    }

    void ExpectGolden(const GsPicture& pic, const std::string& name)
    {
        const std::string golden = ArenaGoldenDir() + name, out = testing::TempDir() + name;
        std::string error;
        // The run's picture is written before the comparison, so it is there to look at when the
        // test fails.
        ASSERT_TRUE(Gs_WritePng(pic, out, &error)) << error;
        std::vector<uint8_t> want;
        // A golden that cannot be read is replaced by this run's picture and the test counts as
        // skipped, not passed; the next run compares against it.
        if (!goldentest::ReadPngPixels(golden, &want)) {
            ASSERT_TRUE(Gs_WritePng(pic, golden, &error)) << error;
            GTEST_SKIP() << "wrote the golden picture " << golden;
        }
        ASSERT_EQ(want.size(), pic.rgb.size());
        size_t off = 0;
        // Three bytes make a pixel, and a pixel counts once however many of its channels differ.
        // The size check above keeps both indexes in range.
        for (size_t i = 0; i < want.size(); i += 3)
            off += want[i] != pic.rgb[i] || want[i + 1] != pic.rgb[i + 1] || want[i + 2] != pic.rgb[i + 2];
        EXPECT_EQ(off, 0u) << "pixels differ from " << golden << " (the run's picture is " << out << ")";
    }
};

TEST_F(CrowdPicture, TheBrandStuntRisesOverTheCheeringCrowd)
{
    ASSERT_GT(g_Cards.cardCount, 0);
    ASSERT_NE(g_Crowd.crowdTexture.Get(), nullptr);
    Play(1.0f);
    // A three-pointer for the home team: the crowd jumps up.
    Crowd_OnCrowdEvent(5, 0);
    // The brand text's cards go up.
    Lift(kCardKindBrand);
    Play(1.5f);
    // Seven rows of 17 cards, one row for each line of the letters, make 119.
    EXPECT_EQ(CountIn(kCardKindBrand, kCardWaving), 7 * 17);
    const float eye[3] = {-400, 450, 0}, target[3] = {1500, 700, 0};
    ExpectGolden(Draw(eye, target), "crowd_brand_stunt.png");
}

TEST_F(CrowdPicture, TheHomeNameAndTheBrickBoardsBehindTheHomeBasket)
{
    Play(0.5f);
    g_SimPeriod = 2;   // set B, behind the home basket
    // The period is set before the event because it decides which set of boards sways. The event
    // itself starts the boards; the test makes no direct call for them.
    Crowd_OnCrowdEvent(kCrowdEventFreeThrowStand, 1);
    Lift(kCardKindHome);
    // Long enough for both movements: the boards are swaying and the lifted name is waving when
    // the picture is taken.
    Play(2.5f);
    EXPECT_EQ(CountIn(kCardKindSetB, kCardSwaying), 3 * 10);
    EXPECT_EQ(CountIn(kCardKindHome, kCardWaving), 7 * 17);
    const float eye[3] = {0, 400, -300}, target[3] = {0, 650, -2200};
    ExpectGolden(Draw(eye, target), "crowd_home_name.png");
}

} // namespace
