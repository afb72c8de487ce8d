// The movie player: its transitions' numbers and refusals, bad movie data,
// and the intro movie of the default data set with each ending transition.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zktime.h"
#include "Game/gfx/Movie.h"
#include "gfx/golden_picture.h"
#include "gfx/render_machine.h"
#include "Platform/gs/gif.h"
#include "Platform/iop/iop.h"
#include "Platform/sif/sif.h"
#include "Platform/spu2/spu2.h"

namespace {

// The directory comes from ZK_TEST_DISC, or "disc" under the working directory when that is unset.
// A file that can't be opened gives an empty vector rather than an error, because the stream
// iterator then equals the end iterator at once. Tests that need the movie therefore check for
// emptiness first.
std::vector<uint8_t> ReadIntro()
{
    const char* disc = std::getenv("ZK_TEST_DISC");
    std::ifstream in(std::string(disc ? disc : "disc") + "/intro.m2v", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the player on a started display with its own heap. A test starts the intro, calls Frame()
// to advance by one picture, asks for transitions and reads the results from the global
// g_MovieState. That state outlives a stop, so tests can still read counters and sound fields
// after the movie has ended. TearDown checks that each movie gave back its memory and closed its
// GIF packet.
class MovieTest : public rendertest::Machine {
protected:
    void SetUp() override
    {
        rendertest::Machine::SetUp();
        // The buffer is static to keep 6 MiB off the stack, and it is shared by all the tests.
        // Creating the heap over it again gives each test a fresh one.
        alignas(128) static uint8_t heap[6u << 20];
        ZkHeap_Create(ZkLib_GetMainHeap(), heap, sizeof heap);
        ZkTime_Init();
        Movie_InitModule();
        intro = ReadIntro();
        // The baseline is taken after Movie_InitModule, so only what a movie allocates later
        // counts as left behind. The intro's bytes sit in a std::vector, outside this heap.
        heapFree = ZkHeap_GetFreeBytes(ZkLib_GetMainHeap());
    }
    void TearDown() override
    {
        // Some tests end with the movie still playing, such as the zoom test and the one for modes
        // above five. It has to stop here, before the heap and packet checks and before the base
        // class shuts the display down.
        if (Movie_IsPlaying())
            Movie_SetTransition(kMovieStop);
        EXPECT_EQ(ZkHeap_GetFreeBytes(ZkLib_GetMainHeap()), heapFree) << "the movie left memory behind";
        EXPECT_FALSE(Gif_InPacket(kGifPath3)) << "a GIF packet was left open";
        rendertest::Machine::TearDown();
    }
    void StartIntro(uint32_t transitions = 1)
    {
        ASSERT_FALSE(intro.empty()) << "no intro movie in the default data set";
        ASSERT_EQ(Movie_Start(intro.data(), uint32_t(intro.size())), 1);
        // Written straight into the state once the movie has started. With 0 here, a request for a
        // fade ends the movie instead of starting the transition.
        g_MovieState.transitionsEnabled = transitions;
    }
    // One frame as the player runs it: the next picture, then the frame.
    static void Frame()
    {
        Movie_DecodeNext();
        Movie_Update();
    }

    std::vector<uint8_t> intro;
    uint32_t heapFree = 0;
};

TEST_F(MovieTest, TheDefaultsAreSetAtStartUp)
{
    const MovieState& s = g_MovieState;
    EXPECT_EQ(s.playing, 0u);
    EXPECT_FLOAT_EQ(s.tuning[0], 16.0f);
    EXPECT_FLOAT_EQ(s.tuning[1], 32.0f);
    EXPECT_FLOAT_EQ(s.tuning[2], 112.0f);
    EXPECT_FLOAT_EQ(s.tuning[3], 200.0f);
    EXPECT_EQ(s.gravity, 0u);
    EXPECT_EQ(s.fadeFrames[0], 14u);
    EXPECT_EQ(s.fadeFrames[1], 28u);
    // The durations are indexed by transition mode and counted in frames. The step values expected
    // further down derive from them as 65536 / duration, rounded down: 1092 for 60 frames, 2184
    // for 30 and 6553 for 10.
    EXPECT_EQ(s.durations[kMovieShatter], 360u);
    EXPECT_EQ(s.durations[kMovieSwitchOff], 10u);
    EXPECT_EQ(s.durations[kMovieZoom], 30u);
    EXPECT_EQ(s.durations[kMovieFade], 60u);
}

TEST_F(MovieTest, ARequestWithoutAMovieChangesNothing)
{
    Movie_SetTransition(kMovieFade);
    EXPECT_EQ(g_MovieState.transitionMode, 0u);
    EXPECT_EQ(g_MovieState.endFrame, 0u);
    EXPECT_EQ(Movie_IsPlaying(), 0u);
}

TEST_F(MovieTest, WithTransitionsDisabledAFadeStopsAtOnce)
{
    StartIntro(0);
    Frame();
    Movie_SetTransition(kMovieFade);
    EXPECT_EQ(Movie_IsPlaying(), 0u);
}

TEST_F(MovieTest, ARequestDuringATransitionIsIgnoredButAStopIsNot)
{
    StartIntro();
    Frame();
    Movie_SetTransition(kMovieZoom);
    // Kept to show that the refused fade doesn't move the end of the running zoom. A fade lasts 60
    // frames against the zoom's 30, so a restart would show up here.
    const uint32_t end = g_MovieState.endFrame;
    Movie_SetTransition(kMovieFade);
    EXPECT_EQ(g_MovieState.transitionMode, uint32_t(kMovieZoom));
    EXPECT_EQ(g_MovieState.endFrame, end);
    // An unknown mode is refused during a transition as well. The next test covers the same
    // refusal with no transition running.
    Movie_SetTransition(7);
    EXPECT_EQ(g_MovieState.transitionMode, uint32_t(kMovieZoom));
    Movie_SetTransition(kMovieStop);
    EXPECT_EQ(Movie_IsPlaying(), 0u);
}

TEST_F(MovieTest, ModesAboveFiveAreIgnored)
{
    StartIntro();
    Movie_SetTransition(6);
    EXPECT_EQ(g_MovieState.transitionMode, 0u);
    EXPECT_EQ(Movie_IsPlaying(), 1u);
}

// Stopped before its first frame, the movie has drawn nothing and sends
// nothing.
TEST_F(MovieTest, AStopBeforeTheFirstFrameSendsNoPackets)
{
    StartIntro();
    Movie_SetTransition(kMovieStop);
    EXPECT_EQ(Movie_IsPlaying(), 0u);
    EXPECT_FALSE(Gif_InPacket(kGifPath3));
}

TEST_F(MovieTest, ASixtyFrameFadeFallsFrom127To2AndStopsAtItsEnd)
{
    StartIntro();
    Frame();
    Frame();
    // The end is counted from the frame at which the request arrives, not from the start of the
    // movie, so the counter is read just before the request.
    const uint32_t f = g_MovieState.frameCounter;
    Movie_SetTransition(kMovieFade);
    EXPECT_EQ(g_MovieState.endFrame, f + 60);
    // 65536 / 60 = 1092.27, cut to 1092. This is the 16.16 share of the fade that one remaining
    // frame stands for.
    EXPECT_EQ(g_MovieState.step, 1092u);
    std::vector<uint32_t> levels;
    std::vector<int32_t> volumes;
    while (Movie_IsPlaying()) {
        Frame();
        // The frame that ends the movie records nothing, so 60 levels come from 61 calls of
        // Frame().
        if (Movie_IsPlaying()) {
            levels.push_back(g_MovieState.colourLevel);
            volumes.push_back(g_MovieState.lastVolume);
        }
    }
    ASSERT_EQ(levels.size(), 60u);
    EXPECT_EQ(levels.front(), 127u);
    EXPECT_EQ(levels.back(), 2u);
    // With 60 frames left the volume is 32767 x 60 x 1092 >> 16 = 32759, just short of full scale
    // because the step was rounded down. With one frame left it is 32767 x 1092 >> 16 = 545.
    EXPECT_EQ(volumes.front(), int32_t((60ll * 32767 * 1092) >> 16));
    EXPECT_EQ(volumes.back(), 545);
    for (size_t i = 1; i < levels.size(); ++i)
        EXPECT_LE(levels[i], levels[i - 1]);
}

// The sound fades through the hooks and gets its own level back at the end.
std::vector<uint32_t> g_volumesSet;
// A level above 32767 lets the test tell scaling from the sound's own level apart from scaling
// from full scale.
uint32_t FakeGetVolume() { return 40000; }
void FakeSetVolume(uint32_t v) { g_volumesSet.push_back(v); }

TEST_F(MovieTest, TheSoundFadesWithThePictureAndItsLevelComesBack)
{
    const MovieSoundHooks hooks = {FakeGetVolume, FakeSetVolume};
    Movie_SetSoundHooks(&hooks);
    g_volumesSet.clear();
    StartIntro();
    Frame();
    Movie_SetTransition(kMovieFade);
    while (Movie_IsPlaying())
        Frame();
    // The hooks come off only after the movie has ended, because the end itself calls the set hook
    // to restore the level.
    Movie_SetSoundHooks(nullptr);
    // Sixty fade levels and then the restored one. Index 59 is the last step of the fade, 545 x
    // 40000 / 32767 = 665, and the entry after it is the 40000 the get hook reported.
    ASSERT_EQ(g_volumesSet.size(), 61u);
    // From the level the sound had (40000), not from full scale.
    EXPECT_EQ(g_volumesSet.front(), uint32_t(uint64_t((60ll * 32767 * 1092) >> 16) * 40000 / 32767));
    EXPECT_EQ(g_volumesSet[59], 545u * 40000 / 32767);
    EXPECT_EQ(g_volumesSet.back(), 40000u);
}

// The sound track plays in order on core 0's sound-data input, refilled
// frame by frame past the IOP ring's length, and stops with the movie,
// whose stop mutes the sound before the level comes back.
TEST_F(MovieTest, TheSoundTrackPlaysInOrderAndStopsWithTheMovie)
{
    Spu2_Reset();
    iop::sceSdSetParam(iop::kSdMixSwitches | 0, 0x0CC0);
    iop::sceSdSetParam(iop::kSdMixSwitches | 1, 0x000C);
    // The low bit of the register number picks the core, so these inputs and the master volumes
    // below belong to core 1. Core 0's sound passes through them on its way out.
    for (uint16_t reg : {iop::kSdInputAVolumeLeft, iop::kSdInputAVolumeRight})
        iop::sceSdSetParam(uint16_t(reg | 1), 0x7FFF);
    for (uint16_t reg : {iop::kSdMasterVolumeLeft, iop::kSdMasterVolumeRight})
        iop::sceSdSetParam(uint16_t(reg | 1), 0x2000);
    // A marker value on core 0's input B. The player sets this volume to 0x7FFF while the track
    // runs and must put the marker back when it stops.
    iop::sceSdSetParam(iop::kSdInputBVolumeLeft, 0x1234);
    // Each unit u: left 100 + u, right -(100 + u), for longer than the ring.
    constexpr uint32_t kUnits = 3 * kMovieSoundRingBytes / kMovieSoundUnitBytes + 7;
    // The 300 extra bytes are less than a unit, and soundBytes must leave them out.
    std::vector<uint8_t> pcm(kUnits * kMovieSoundUnitBytes + 300);
    for (uint32_t u = 0; u < kUnits; ++u)
        for (uint32_t i = 0; i < 256; ++i) {
            // Samples are 16-bit little endian, with 256 left samples in the first 512 bytes of a
            // unit and 256 right ones in the next 512. Each unit has its own value, so a skipped,
            // repeated or swapped unit shows in the mix.
            const auto l = uint16_t(100 + u), r = uint16_t(-int(100 + u));
            uint8_t* unit = pcm.data() + u * kMovieSoundUnitBytes;
            unit[2 * i] = uint8_t(l), unit[2 * i + 1] = uint8_t(l >> 8);
            unit[512 + 2 * i] = uint8_t(r), unit[512 + 2 * i + 1] = uint8_t(r >> 8);
        }
    g_volumesSet.clear();
    const MovieSoundHooks hooks = {FakeGetVolume, FakeSetVolume};
    Movie_SetSoundHooks(&hooks);
    // Read before the track starts, so that the comparison at the end covers the ring allocated on
    // the IOP.
    const int iopFree = iop::QueryTotalFreeMemSize();
    StartIntro();
    ASSERT_EQ(Movie_StartSound(pcm.data(), uint32_t(pcm.size())), 1);
    EXPECT_EQ(g_MovieState.soundBytes, kUnits * kMovieSoundUnitBytes) << "the part unit is left out";
    EXPECT_EQ(Movie_StartSound(pcm.data(), uint32_t(pcm.size())), 0) << "a second track while one plays";
    // Through input B (full), core 1's input A (full) and master (a half).
    auto heard = [](int32_t v) { return ((((v * 0x7FFF) >> 15) * 0x7FFF >> 15) * 0x2000) >> 14; };
    std::vector<int16_t> mix(800 * 2);
    uint32_t played = 0; // frames of the track mixed
    bool inOrder = true;
    // Four units past the end are mixed as well, and they must be silent rather than a repeat of
    // old ring contents. Each pass mixes 800 frames, a sixtieth of a second at 48 kHz, which uses
    // up just over three units.
    while (played < (kUnits + 4) * 256) {
        Movie_FeedSound();
        Frame();
        Spu2_Mix(mix.data(), 800);
        for (uint32_t f = 0; f < 800; ++f, ++played) {
            const uint32_t u = played / 256;
            const int32_t l = u < kUnits ? heard(int32_t(100 + u)) : 0;
            // The shifts round down, so left and right are not mirror images. A sample of 100 goes
            // 99, 98, 49, while -100 stays at -100 through both inputs and comes out as -50.
            const int32_t r = u < kUnits ? heard(-int32_t(100 + u)) : 0;
            inOrder = inOrder && mix[2 * f] == l && mix[2 * f + 1] == r;
        }
        ASSERT_TRUE(inOrder) << "frame " << played << " of the track";
    }
    EXPECT_EQ(iop::sceSdGetParam(iop::kSdInputBVolumeLeft), 0x7FFF);
    Movie_SetTransition(kMovieStop);
    Movie_SetSoundHooks(nullptr);
    EXPECT_EQ(iop::sceSdBlockTransStatus(0, 0), -1) << "the input still runs";
    EXPECT_EQ(iop::sceSdGetParam(iop::kSdInputBVolumeLeft), 0x1234);
    ASSERT_EQ(g_volumesSet.size(), 2u);
    // The stop calls the set hook exactly twice. The 0 has to come first, since the other order
    // would leave the sound muted.
    EXPECT_EQ(g_volumesSet[0], 0u);
    EXPECT_EQ(g_volumesSet[1], 40000u);
    EXPECT_EQ(g_MovieState.streamIopBlock, 0u);
    EXPECT_EQ(iop::QueryTotalFreeMemSize(), iopFree) << "the ring was not given back";
}

TEST_F(MovieTest, TheSwitchOffCollapsesToALineThenAPoint)
{
    StartIntro();
    Frame();
    Movie_SetTransition(kMovieSwitchOff);
    EXPECT_EQ(g_MovieState.step, 6553u);
    struct Seen {
        int32_t halfWidth, halfHeight;
    };
    std::vector<Seen> seen;
    while (Movie_IsPlaying()) {
        Frame();
        // screenHalf is in sixteenths of a pixel, so the shift by 4 gives whole pixels.
        if (Movie_IsPlaying())
            seen.push_back({g_MovieState.screenHalf[0] >> 4, g_MovieState.screenHalf[1] >> 4});
    }
    ASSERT_EQ(seen.size(), 10u);
    // r = 10: p = 99, the full width and (112 x 10 x 6553) >> 16 lines.
    EXPECT_EQ(seen[0].halfWidth, 320);
    // This comes to 111, one short of the full 112 lines, as the step 6553 is 65536 / 10 rounded
    // down.
    EXPECT_EQ(seen[0].halfHeight, (112 * 10 * 6553) >> 16);
    // r = 5: p = 49, a line one pixel high narrowing: (640 x 5 x 6553) >> 16.
    EXPECT_EQ(seen[5].halfHeight, 1);
    // The narrowing starts from 640 at half time, so the line begins almost as wide as the
    // picture: 319 at r = 5. It is down to 63 at r = 1.
    EXPECT_EQ(seen[5].halfWidth, (640 * 5 * 6553) >> 16);
    EXPECT_EQ(seen[9].halfWidth, (640 * 1 * 6553) >> 16);
}

TEST_F(MovieTest, TheZoomShrinksTheTextureRectangleNotTheScreen)
{
    StartIntro();
    Frame();
    Movie_SetTransition(kMovieZoom);
    Frame();
    EXPECT_EQ(g_MovieState.screenHalf[0], 320 * 16);
    EXPECT_EQ(g_MovieState.screenHalf[1], 224 * 16);
    // The screen rectangle keeps its full half sizes of 5120 and 3584 sixteenths. On the first of
    // 30 frames the texture's are already scaled by 30 x 2184 / 65536, to 5118 and 3583.
    EXPECT_EQ(g_MovieState.textureHalf[0], int32_t((int64_t(320 * 16) * 30 * 2184) >> 16));
    EXPECT_EQ(g_MovieState.textureHalf[1], int32_t((int64_t(224 * 16) * 30 * 2184) >> 16));
}

TEST_F(MovieTest, TheShatterFliesItsPiecesAwayAndStopsEarly)
{
    StartIntro();
    Frame();
    Movie_SetTransition(kMovieShatter);
    const uint32_t start = g_MovieState.frameCounter;
    EXPECT_EQ(g_MovieState.shatterRequested, 1u);
    EXPECT_EQ(g_MovieState.startFrame, start);
    // The request only marks the shatter as wanted. The pieces are set up by the first frame that
    // follows.
    Frame();
    EXPECT_EQ(g_MovieState.shatterSetUp, 1u);
    EXPECT_EQ(g_MovieState.pieceCount, 512u);
    int frames = 1;
    // The limit of 400 is above the shatter's full 360 frames, so a shatter that never ends fails
    // the checks below instead of hanging the test.
    while (Movie_IsPlaying() && frames < 400) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(Movie_IsPlaying(), 0u);
    EXPECT_LT(frames, 360) << "dropping pieces brings the end forward";
}

TEST_F(MovieTest, FixedPointHelpers)
{
    int64_t id[9], m[9], out[9];
    MovieFx_Identity(id);
    // 512 stands for 1.0, so the first row is (1, 2, 0).
    const int64_t a[9] = {512, 1024, 0, 0, 512, 0, 256, 0, 512};
    MovieFx_MatMul(m, a, id);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(m[i], a[i]);
    const int64_t v[3] = {512, 512, 1024};
    // Each output is a row of the matrix times the vector (1, 1, 2). The third row gives 0.5 x 1 +
    // 1 x 2 = 2.5, which is 1280.
    MovieFx_Transform(a, 1, v, out);
    EXPECT_EQ(out[0], 512 + 1024);
    EXPECT_EQ(out[1], 512);
    EXPECT_EQ(out[2], 256 + 1024);
    int64_t n[3] = {3 * 512, 0, 4 * 512};
    // Returns the old length and scales the vector in place. 3/5 of 512 is 307.2 and 4/5 is 409.6,
    // both cut to whole numbers.
    EXPECT_EQ(MovieFx_Normalize(n), 5 * 512);
    EXPECT_EQ(n[0], 307);
    EXPECT_EQ(n[2], 409);
}

// Bad and truncated movie data is refused before the player takes the
// display, and leaves nothing behind.
TEST_F(MovieTest, BadMovieDataIsRefused)
{
    ASSERT_FALSE(intro.empty());
    std::vector<uint8_t> zeros(4096, 0), text(4096, 'x');
    // Twelve bytes hold the start code and the fixed fields of an MPEG sequence header, with no
    // picture after them.
    std::vector<uint8_t> headerOnly(intro.begin(), intro.begin() + 12);
    struct Case {
        const char* name;
        const uint8_t* data;
        uint32_t bytes;
    } cases[] = {
        {"nothing", nullptr, 0},
        {"zeros", zeros.data(), uint32_t(zeros.size())},
        {"text", text.data(), uint32_t(text.size())},
        {"a sequence header alone", headerOnly.data(), uint32_t(headerOnly.size())},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Movie_PlayData(c.data, c.bytes, kMovieFade), 0) << c.name;
        EXPECT_EQ(Movie_IsPlaying(), 0u) << c.name;
        EXPECT_EQ(ZkHeap_GetFreeBytes(ZkLib_GetMainHeap()), heapFree) << c.name;
    }
    EXPECT_EQ(Movie_Play("no such movie.m2v", kMovieFade), 0);
}

// A movie too large for the picture is refused; one cut short or damaged
// plays what it can and ends.
TEST_F(MovieTest, OversizedTruncatedAndDamagedMoviesEndCleanly)
{
    ASSERT_GE(intro.size(), 64u);
    // The sequence header's 12-bit sizes made 4095 x 4095.
    std::vector<uint8_t> big = intro;
    // Makes sure that the file opens with a sequence header, since the bytes patched next are its
    // sizes only in that case.
    ASSERT_EQ(big[3], 0xB3);
    big[4] = 0xFF;
    big[5] = 0xFF;
    big[6] = 0xFF;
    EXPECT_EQ(Movie_PlayData(big.data(), uint32_t(big.size()), kMovieFade), 0);

    std::vector<uint8_t> half(intro.begin(), intro.begin() + intro.size() / 2);
    EXPECT_EQ(Movie_PlayData(half.data(), uint32_t(half.size()), kMovieStop), 1);
    EXPECT_EQ(Movie_IsPlaying(), 0u);

    std::vector<uint8_t> damaged = intro;
    // Damage starts at byte 2000, which leaves the sequence header intact so that the movie is
    // accepted. The fixed stride makes every run damage the same bytes.
    for (size_t i = 2000; i < damaged.size(); i += 997)
        damaged[i] ^= 0x5A;
    EXPECT_EQ(Movie_PlayData(damaged.data(), uint32_t(damaged.size()), kMovieStop), 1);
    EXPECT_EQ(Movie_IsPlaying(), 0u);
}

// The intro with each ending: a picture of the transition's middle, then
// the movie stops and the renderer has the display again.
struct Ending {
    // One of the kMovie transition modes, passed to Movie_SetTransition as it is.
    uint32_t mode;
    const char* name;
    uint32_t framesIn;   // frames into the transition for its picture
};
// Lets GoogleTest print the ending's name in its messages instead of the bytes of the struct.
void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

class MovieEndingTest : public MovieTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(MovieEndingTest, TheIntroPlaysWithTheEndingTransition)
{
    const Ending& e = GetParam();
    StartIntro();
    // Ten pictures in, the ending starts.
    for (int i = 0; i < 10; ++i)
        Frame();
    Movie_SetTransition(e.mode);
    for (uint32_t i = 0; i < e.framesIn && Movie_IsPlaying(); ++i)
        Frame();
    // The picture is only worth reading while the transition still runs, so framesIn must stay
    // below the number of frames the mode lasts: 6 of 10 for the switch-off, for instance.
    ASSERT_EQ(Movie_IsPlaying(), 1u);
    GsPicture mid;
    // Read now, because the frames that follow finish the transition and change the display. The
    // comparison waits until after the checks on the ending.
    Gs_ReadDisplay(&mid);
    int guard = 0;
    while (Movie_IsPlaying() && ++guard < 500)
        Frame();
    EXPECT_EQ(Movie_IsPlaying(), 0u);
    EXPECT_TRUE(ZkRender_IsRunning());
    EXPECT_GOLDEN_PICTURE(mid, std::string("movie_") + e.name + ".png");
}

// The name serves both as the test's suffix, which GoogleTest limits to letters, digits and
// underscores, and as part of the golden picture's file name.
INSTANTIATE_TEST_SUITE_P(Endings, MovieEndingTest,
                         ::testing::Values(Ending{kMovieFade, "fade", 30}, Ending{kMovieSwitchOff, "switchoff", 6},
                                           Ending{kMovieZoom, "zoom", 15}, Ending{kMovieShatter, "shatter", 40}),
                         [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

TEST_F(MovieTest, PlayingTheIntroToItsEndLeavesTheRendererRunning)
{
    ASSERT_FALSE(intro.empty());
    // Movie_PlayData runs the whole movie, ending included, before it returns, so no Frame() calls
    // are needed here.
    EXPECT_EQ(Movie_PlayData(intro.data(), uint32_t(intro.size()), kMovieFade), 1);
    EXPECT_EQ(Movie_IsPlaying(), 0u);
    EXPECT_GE(g_MovieState.frameCounter, 60u);
    EXPECT_TRUE(ZkRender_IsRunning());
    // The renderer draws again.
    const uint32_t frames = ZkRender_GetFrameCount();
    for (int i = 0; i < 3; ++i) {
        EmptyFrame();
        Vblank();
        Vblank();
    }
    EXPECT_GT(ZkRender_GetFrameCount(), frames);
}

} // namespace
