// The developers' trace reader and drawers (tools/lib): a trace read back
// field for field, every malformed trace refused with where and why, and the
// court and shot chart drawn where and in the colours the trace says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "lib/trace_view.h"

namespace {

// Colours are 0xRRGGBB, the form Pixel returns. The two main colours differ so that a drawn disc
// can be traced to its team.
constexpr uint32_t kHome = 0xC02020, kHomeAlt = 0xFFFFFF, kAway = 0x2040C0, kAwayAlt = 0xFFD000;

// The trace's bytes, a record at a time.
struct Bytes {
    // Finished records collect in b, while r buffers the one being written.
    std::vector<uint8_t> b;
    GameTraceRecord r{};
    void U8(uint32_t v) { r.U8(v); }
    void U16(uint32_t v) { r.U16(v); }
    void U32(uint32_t v) { r.U32(v); }
    void F32(float f) { r.F32(f); }
    // Appends the used bytes and rewinds the buffer. Skipping it would run two records together in
    // r.
    void Flush()
    {
        b.insert(b.end(), r.bytes, r.bytes + r.used);
        r.used = 0;
    }
};

struct Player {
    uint8_t side, slot, jersey, flags;
    float x, z;
};

// The direction is the sign of z at the basket attacked, 1 or -1. It is kept apart from side
// because either team may shoot at either end.
struct Shot {
    uint8_t side, jersey, points, made;
    int8_t direction;
    float x, z;
};

// Writes traces in the reader's format but checks nothing itself, so the same calls can build good
// and broken ones. The caller is responsible for record order: header, game, then frames with
// their events.
struct TraceBuilder {
    Bytes out;
    std::vector<size_t> ends;   // where each record (and the header) ends
    uint32_t frame = 0;

    // The header is 8 bytes: four of magic, two of version and two of zero. The first record
    // therefore starts at byte 8, an offset the malformed cases rely on.
    TraceBuilder()
    {
        for (char c : kGameTraceMagic)
            out.U8(uint8_t(c));
        out.U16(kGameTraceVersion);
        out.U16(0);
        End();
    }
    // Closes a record and notes the length so far, which marks the places where a trace may be cut
    // and still be read.
    void End()
    {
        out.Flush();
        ends.push_back(out.b.size());
    }

    // A game record takes 1 + 2 + 2 + 4 * 4 = 21 bytes, so what follows it starts at byte 8 + 21 =
    // 29.
    void Game()
    {
        out.U8(kGameTraceGame);
        out.U16(7);
        out.U16(123);
        for (uint32_t c : {kHome, kHomeAlt, kAway, kAwayAlt})
            out.U32(c);
        End();
    }

    // Numbers the frame from the builder's counter and advances it. Without players and with one
    // referee the record takes 30 + 1 + 9 = 40 bytes, so the next one after a first frame starts
    // at byte 69.
    void Frame(const std::vector<Player>& players, bool ball = true, float bx = 0.0f, float bz = 0.0f,
               uint8_t referees = 1, float refereeX = -700.0f, uint8_t camera = 30)
    {
        out.U8(kGameTraceFrame);
        out.U32(frame++);
        out.F32(754.25f);
        out.U8(2);
        out.U8(7);
        out.U8(camera);
        out.U16(41);
        out.U16(38);
        // Only the flag says whether the ball is on court. The three coordinates are written
        // either way, so the layout does not shift.
        out.U8(ball ? kGameTraceBallOnCourt : 0);
        out.F32(bx);
        out.F32(120.0f);
        out.F32(bz);
        // The count is written as given, even above the reader's limit, so that a test can provoke
        // the refusal.
        out.U8(uint32_t(players.size()));
        for (const Player& p : players) {
            out.U8(p.side);
            out.U8(p.slot);
            out.U8(p.jersey);
            out.U8(p.flags);
            out.F32(p.x);
            out.F32(p.z);
        }
        out.U8(referees);
        for (uint8_t r = 0; r < referees; ++r) {
            out.U8(r + 1u);
            out.F32(refereeX);
            // Referees stand 400 apart along z, at -400, 0 and 400, and are numbered from 1.
            out.F32(-400.0f + 400.0f * float(r));
        }
        End();
    }

    // The frame is passed in rather than taken from the counter, because a director start may name
    // the frame that comes next.
    void AddDirectorStart(uint32_t at, uint8_t event, uint16_t script)
    {
        out.U8(kGameTraceDirector);
        out.U32(at);
        out.U8(event);
        out.U16(script);
        End();
    }

    void AddReplay(uint32_t at, float replayTime, uint8_t camera)
    {
        out.U8(kGameTraceReplay);
        out.U32(at);
        out.F32(replayTime);
        out.U8(camera);
        End();
    }

    // The reader attaches this to a frame it already has, so it belongs after that frame's record.
    void AddCrowd(uint32_t at, float input, float stomp, float run, uint8_t mode)
    {
        out.U8(kGameTraceCrowd);
        out.U32(at);
        out.F32(input);
        out.F32(stomp);
        out.F32(run);
        out.U8(mode);
        End();
    }

    void AddShot(const Shot& s)
    {
        out.U8(kGameTraceShot);
        // Names the frame written last, so at least one Frame call must come first or the counter
        // must be set by hand. At 0 the subtraction would wrap around.
        out.U32(frame - 1);
        out.F32(700.0f);
        out.U8(1);
        out.U8(s.side);
        out.U8(s.jersey);
        out.U8(s.points);
        out.U8(s.made);
        // A direction of -1 is stored as the byte 255.
        out.U8(uint8_t(s.direction));
        out.F32(s.x);
        out.F32(s.z);
        End();
    }
};

// A game of two frames: two players, a referee and the ball, then a shot;
// then an empty court.
TraceBuilder Sample()
{
    TraceBuilder t;
    t.Game();
    t.Frame({{0, 1, 23, kGameTracePlayerHoldsBall, 300.0f, 500.0f}, {1, 4, 100, 0, -200.0f, -900.0f}}, true, 300.0f,
            500.0f);
    // Frame has already raised the counter to 1, so this shot is recorded in frame 0.
    t.AddShot({0, 23, 3, 1, 1, 300.0f, 500.0f});
    t.AddCrowd(0, 0.625f, 0.5f, 20.0f, 2);
    // The director start and the replay name frame 1 before its record is written, which the
    // reader must accept.
    t.AddDirectorStart(1, 2, 517);
    t.AddReplay(1, 52.5f, 14);
    t.Frame({}, false, 0.0f, 0.0f, 0);
    return t;
}

bool Read(const std::vector<uint8_t>& bytes, Trace* trace, std::string* error)
{
    return Trace_Read(bytes.data(), bytes.size(), trace, error);
}

// Rows are stored without padding, three bytes to a pixel. The bytes C0 20 20 come back as
// 0xC02020, ready to compare with the team colours.
uint32_t Pixel(const GsPicture& pic, int x, int y)
{
    const uint8_t* p = &pic.rgb[(size_t(y) * size_t(pic.width) + size_t(x)) * 3];
    return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

TEST(TraceRead, AWholeTraceReadsBackFieldForField)
{
    Trace t;
    std::string error;
    ASSERT_TRUE(Read(Sample().out.b, &t, &error)) << error;
    ASSERT_EQ(t.games.size(), 1u);
    EXPECT_EQ(t.games[0].teamId[0], 7);
    EXPECT_EQ(t.games[0].teamId[1], 123);
    EXPECT_EQ(t.games[0].colour[0][0], kHome);
    EXPECT_EQ(t.games[0].colour[1][1], kAwayAlt);
    ASSERT_EQ(t.frames.size(), 2u);
    const TraceFrame& f = t.frames[0];
    EXPECT_EQ(f.game, 0);
    EXPECT_FLOAT_EQ(f.clock, 754.25f);
    EXPECT_EQ(f.period, 2);
    EXPECT_EQ(f.state, 7);
    EXPECT_EQ(f.camera, 30);
    EXPECT_EQ(f.score[0], 41);
    EXPECT_EQ(f.score[1], 38);
    EXPECT_FLOAT_EQ(f.ball[1], 120.0f);
    ASSERT_EQ(f.playerCount, 2);
    EXPECT_EQ(f.players[1].side, 1);
    EXPECT_EQ(f.players[1].slot, 4);
    EXPECT_EQ(f.players[1].jersey, 100);
    EXPECT_FLOAT_EQ(f.players[1].z, -900.0f);
    EXPECT_EQ(f.players[0].flags, kGameTracePlayerHoldsBall);
    ASSERT_EQ(f.refereeCount, 1);
    EXPECT_EQ(f.referees[0].number, 1);
    // The crowd record is folded into the frame it names. Frame 1 has none, and the flag tells
    // that apart from a crowd whose values are all zero.
    EXPECT_TRUE(f.hasCrowd);
    EXPECT_FLOAT_EQ(f.crowdInput, 0.625f);
    EXPECT_FLOAT_EQ(f.crowdStomp, 0.5f);
    EXPECT_FLOAT_EQ(f.crowdRun, 20.0f);
    EXPECT_EQ(f.crowdMode, 2);
    EXPECT_FALSE(t.frames[1].hasCrowd);
    EXPECT_EQ(t.frames[1].playerCount, 0);
    EXPECT_EQ(t.frames[1].ballFlags, 0);
    ASSERT_EQ(t.shots.size(), 1u);
    EXPECT_EQ(t.shots[0].frame, 0u);
    EXPECT_EQ(t.shots[0].points, 3);
    EXPECT_EQ(t.shots[0].made, 1);
    ASSERT_EQ(t.directorStarts.size(), 1u);
    EXPECT_EQ(t.directorStarts[0].frame, 1u);
    EXPECT_EQ(t.directorStarts[0].event, 2);
    EXPECT_EQ(t.directorStarts[0].script, 517);
    EXPECT_EQ(t.directorStarts[0].game, 0);
    ASSERT_EQ(t.replays.size(), 1u);
    EXPECT_EQ(t.replays[0].frame, 1u);
    EXPECT_FLOAT_EQ(t.replays[0].replayTime, 52.5f);
    EXPECT_EQ(t.replays[0].camera, 14);
    EXPECT_EQ(t.replays[0].game, 0);
    EXPECT_EQ(Trace_FindFrame(t, 1), &t.frames[1]);
    // Frames 0 and 1 exist, so asking for frame 2 gives null instead of the last frame.
    EXPECT_EQ(Trace_FindFrame(t, 2), nullptr);
}

TEST(TraceRead, ATraceCutAnywhereButAtARecordsEndIsRefused)
{
    const TraceBuilder t = Sample();
    // Tries each length short of the whole trace. Length 0 is not among the ends, so empty input
    // must fail, while the bare 8-byte header must pass.
    for (size_t n = 0; n < t.out.b.size(); ++n) {
        std::vector<uint8_t> cut(t.out.b.begin(), t.out.b.begin() + long(n));
        Trace trace;
        std::string error;
        // A cut after the director start or the replay counts as a good end too, although frame 1,
        // which they name, never follows.
        const bool atEnd = std::find(t.ends.begin(), t.ends.end(), n) != t.ends.end();
        EXPECT_EQ(Read(cut, &trace, &error), atEnd) << n << " bytes: " << error;
        if (!atEnd) {
            EXPECT_FALSE(error.empty());
        }
    }
}

// The error is the part of the message that must appear. Cases that give an offset expect the
// start of the offending record, not of the bad field.
struct BadCase {
    const char* what;
    std::function<void(TraceBuilder&)> build;
    const char* error;
};

TEST(TraceRead, AMalformedTraceIsRefusedWithWhereAndWhy)
{
    // NaN compares false with everything, so a range check that only looks for values too low or
    // too high would let it through.
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<BadCase> cases = {
        {"another file", [](TraceBuilder& t) { t.out.b[0] = 'X'; }, "byte 0: not a game trace"},
        {"a later version", [](TraceBuilder& t) { t.out.b[4] = 5; }, "byte 4: trace version 5"},
        {"an unknown record",
         [](TraceBuilder& t) {
             // The character Q has the code 81, the number the message must show.
             t.out.U8('Q');
             t.End();
         },
         "byte 8: unknown record kind 81"},
        {"a frame before its game", [](TraceBuilder& t) { t.Frame({}); }, "byte 8: record before the first game"},
        {"eleven players",
         [](TraceBuilder& t) {
             t.Game();
             t.Frame(std::vector<Player>(11, Player{0, 1, 5, 0, 0.0f, 0.0f}));
         },
         "byte 29: 11 players, more than 10"},
        {"a camera state past the last",
         [](TraceBuilder& t) {
             t.Game();
             // The camera is the last parameter, so the defaults before it are spelled out. The
             // referee count stays at 1 to leave the camera as the only bad value.
             t.Frame({}, true, 0.0f, 0.0f, 1, -700.0f, 34);
         },
         "byte 29: camera state 34 out of range"},
        {"four referees",
         [](TraceBuilder& t) {
             t.Game();
             t.Frame({}, true, 0.0f, 0.0f, 4);
         },
         "byte 29: 4 referees, more than 3"},
        {"a third side",
         [](TraceBuilder& t) {
             t.Game();
             t.Frame({{2, 1, 5, 0, 0.0f, 0.0f}});
         },
         "byte 29: player 0 out of range"},
        {"a player nowhere",
         [](TraceBuilder& t) {
             t.Game();
             t.Frame({{0, 1, 5, 0, nan, 0.0f}});
         },
         "byte 29: player 0 out of range"},
        {"a ball far away",
         [](TraceBuilder& t) {
             t.Game();
             t.Frame({}, true, 1.0e7f);
         },
         "byte 29: ball position out of range"},
        {"a frame skipped",
         [](TraceBuilder& t) {
             t.Game();
             // Setting the counter by hand makes the first frame record call itself frame 1.
             t.frame = 1;
             t.Frame({});
         },
         "byte 29: frame 1 where frame 0 comes next"},
        {"a shot without its frame",
         [](TraceBuilder& t) {
             t.Game();
             // With the counter at 1 the shot names frame 0, though no frame has been written.
             t.frame = 1;
             t.AddShot({0, 5, 2, 1, 1, 0.0f, 0.0f});
         },
         "byte 29: shot in frame 0 without its frame record"},
        {"a director start for no event",
         [](TraceBuilder& t) {
             t.Game();
             t.Frame({});
             // Frame 1 is the next frame and so allowed, which leaves event 0 as the reason for
             // the refusal.
             t.AddDirectorStart(1, 0, 4);
         },
         "director start out of range"},
        {"a director start two frames ahead",
         [](TraceBuilder& t) {
             t.Game();
             t.Frame({});
             // Only frame 0 has been written, so frame 1 may be named in advance but frame 2 may
             // not.
             t.AddDirectorStart(2, 9, 4);
         },
         "director start out of range"},
        {"a replay through camera 48",
         [](TraceBuilder& t) {
             t.Game();
             t.Frame({});
             t.AddReplay(1, 3.0f, 48);
         },
         "replay out of range"},
        {"a replay before the recorded play",
         [](TraceBuilder& t) {
             t.Game();
             t.Frame({});
             t.AddReplay(1, -1.0f, 0);
         },
         "replay out of range"},
        {"a replay at no time",
         [](TraceBuilder& t) {
             t.Game();
             t.Frame({});
             t.AddReplay(1, nan, 0);
         },
         "replay out of range"},
        {"a replay two frames ahead",
         [](TraceBuilder& t) {
             t.Game();
             t.Frame({});
             t.AddReplay(2, 1.0f, 0);
         },
         "replay out of range"},
        {"a crowd without its frame",
         [](TraceBuilder& t) {
             t.Game();
             t.Frame({});
             // Unlike a director start or a replay, a crowd record may not run ahead of its frame.
             t.AddCrowd(1, 0.5f, 0.0f, 0.0f, 2);
         },
         "byte 69: crowd of frame 1 without its frame record"},
        {"a frame's crowd twice",
         [](TraceBuilder& t) {
             t.Game();
             t.Frame({});
             t.AddCrowd(0, 0.5f, 0.0f, 0.0f, 2);
             // The first crowd record takes 18 bytes from byte 69, so the repeat starts at 87. It
             // gets the same message as a crowd with no frame at all.
             t.AddCrowd(0, 0.5f, 0.0f, 0.0f, 2);
         },
         "byte 87: crowd of frame 0 without its frame record"},
        {"a stomp louder than full",
         [](TraceBuilder& t) {
             t.Game();
             t.Frame({});
             t.AddCrowd(0, 0.5f, 1.5f, 0.0f, 2);
         },
         "crowd out of range"},
        {"a crowd input nowhere",
         [](TraceBuilder& t) {
             t.Game();
             t.Frame({});
             t.AddCrowd(0, nan, 0.0f, 0.0f, 2);
         },
         "crowd out of range"},
        {"a fourth crowd mode",
         [](TraceBuilder& t) {
             t.Game();
             t.Frame({});
             t.AddCrowd(0, 0.5f, 0.0f, 0.0f, 3);
         },
         "crowd out of range"},
        {"a four-point shot",
         [](TraceBuilder& t) {
             t.Game();
             t.Frame({});
             t.AddShot({0, 5, 4, 1, 1, 0.0f, 0.0f});
         },
         "shot out of range"},
        {"a shot at no basket",
         [](TraceBuilder& t) {
             t.Game();
             t.Frame({});
             // Direction 0 points at neither basket, so a shot carrying it could not be placed on
             // the chart.
             t.AddShot({0, 5, 2, 1, 0, 0.0f, 0.0f});
         },
         "shot out of range"},
    };
    for (const BadCase& c : cases) {
        // Each case starts from a new builder that already holds the header, which is why the
        // first two can overwrite its bytes directly.
        TraceBuilder t;
        c.build(t);
        Trace trace;
        std::string error;
        EXPECT_FALSE(Read(t.out.b, &trace, &error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

TEST(TraceRead, RefereesParkedOffTheCourtAfterTheGameAreRead)
{
    // After the final buzzer the game puts its referees 150 m away.
    TraceBuilder b;
    b.Game();
    b.Frame({}, true, 0.0f, 0.0f, 3, 14999.0f);
    Trace t;
    std::string error;
    ASSERT_TRUE(Read(b.out.b, &t, &error)) << error;
    ASSERT_EQ(t.frames.size(), 1u);
    EXPECT_FLOAT_EQ(t.frames[0].referees[2].x, 14999.0f);
    // These referees lie far outside the picture, so drawing them must not write beyond its
    // pixels.
    const GsPicture pic = Trace_DrawCourt(t, t.frames[0]);
    EXPECT_GT(pic.width, 0);
}

TEST(TraceRead, AMissingFileIsNamedInTheError)
{
    Trace trace;
    std::string error;
    EXPECT_FALSE(Trace_ReadFile(::testing::TempDir() + "no-such.trace", &trace, &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

TEST(TraceDraw, TheCourtShowsPlayersRefereesAndBallWhereTheFrameHasThem)
{
    Trace t;
    std::string error;
    ASSERT_TRUE(Read(Sample().out.b, &t, &error)) << error;
    const GsPicture pic = Trace_DrawCourt(t, t.frames[0]);
    ASSERT_EQ(pic.width, kTraceCourtWidth);
    ASSERT_EQ(pic.height, kTraceCourtHeight);
    ASSERT_EQ(pic.rgb.size(), size_t(pic.width) * size_t(pic.height) * 3);
    int x, y;
    // Above the jersey number, inside the disc's team colour.
    Trace_CourtPixel(-200.0f, -900.0f, &x, &y);
    // The number covers the disc's centre, so the sample is taken 11 pixels higher, where the
    // plain team colour shows.
    EXPECT_EQ(Pixel(pic, x, y - 11), kAway);
    Trace_CourtPixel(-700.0f, -400.0f, &x, &y);
    EXPECT_EQ(Pixel(pic, x, y - 11), 0xFFFFFFu) << "the referee";
    // The ball is drawn over its holder.
    Trace_CourtPixel(300.0f, 500.0f, &x, &y);
    const uint32_t ball = Pixel(pic, x, y);
    EXPECT_NE(ball, kHome);
    // The home colour 11 pixels up shows that the ball covers the middle of its holder's disc but
    // not all of it.
    EXPECT_EQ(Pixel(pic, x, y - 11), kHome);
    // A frame without them leaves the same spots to the floor.
    const GsPicture empty = Trace_DrawCourt(t, t.frames[1]);
    Trace_CourtPixel(-200.0f, -900.0f, &x, &y);
    const uint32_t floor = Pixel(empty, x, y - 11);
    EXPECT_NE(floor, kAway);
    Trace_CourtPixel(300.0f, 500.0f, &x, &y);
    // The floor colour comes from the away player's spot, so this also needs the floor to look the
    // same at both places.
    EXPECT_EQ(Pixel(empty, x, y), floor);
    EXPECT_NE(Pixel(pic, x, y), floor);
}

TEST(TraceDraw, TheShotChartFoldsEachTeamsShotsOntoItsBasket)
{
    TraceBuilder b;
    b.Game();
    // Shots need an existing frame. The counter does not move between the four calls, so they all
    // belong to frame 0.
    b.Frame({});
    b.AddShot({0, 5, 2, 1, 1, 150.0f, 1000.0f});     // home made, attacking +z
    b.AddShot({1, 7, 2, 1, -1, -150.0f, -1000.0f});  // away made, attacking -z: the same spot
    b.AddShot({1, 8, 3, 0, -1, 400.0f, -800.0f});    // away missed
    b.AddShot({0, 9, 1, 0, 1, 0.0f, 853.44f});       // a free throw: not charted
    Trace t;
    std::string error;
    ASSERT_TRUE(Read(b.out.b, &t, &error)) << error;
    const GsPicture pic = Trace_DrawShotChart(t, 0);
    ASSERT_EQ(pic.width, kTraceChartWidth);
    ASSERT_EQ(pic.height, kTraceChartHeight);

    int hx, hy, ax, ay;
    Trace_ChartPixel(0, 1, 150.0f, 1000.0f, &hx, &hy);
    // Multiplying by the direction turns (-150, -1000) into (150, 1000), the home shot's spot. The
    // away half begins half a chart width to the right, so the two pixels differ by exactly that
    // in x and not at all in y.
    Trace_ChartPixel(1, -1, -150.0f, -1000.0f, &ax, &ay);
    EXPECT_EQ(ax - hx, kTraceChartWidth / 2);
    EXPECT_EQ(ay, hy);
    EXPECT_LT(hy, kTraceChartHeight / 2) << "near the basket at the top";
    EXPECT_EQ(Pixel(pic, hx, hy), kHome);
    EXPECT_EQ(Pixel(pic, ax, ay), kAway);
    EXPECT_EQ(Pixel(pic, hx + 6, hy), kHome) << "a made shot is a disc";

    int mx, my;
    Trace_ChartPixel(1, -1, 400.0f, -800.0f, &mx, &my);
    EXPECT_EQ(Pixel(pic, mx, my), kAway) << "the cross's middle";
    // Seven pixels to the side lies between the arms of the cross, where a disc of that size would
    // show the team colour. The next check, five pixels along the diagonal, lands on an arm.
    EXPECT_NE(Pixel(pic, mx + 7, my), kAway) << "a missed shot is a cross, not a disc";
    EXPECT_EQ(Pixel(pic, mx + 5, my + 5), kAway);

    int fx, fy;
    Trace_ChartPixel(0, 1, 0.0f, 853.44f, &fx, &fy);
    EXPECT_NE(Pixel(pic, fx, fy + 3), kHome) << "free throws are not charted";
}

} // namespace
