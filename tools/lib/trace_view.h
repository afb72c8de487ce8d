// The game trace read back and drawn: the reader checks every record of a
// trace file (written by the game's --trace) and the drawers paint a frame's
// court seen from above, or each team's shot chart, into a picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Game/sim/GameTrace.h"
#include "Platform/gs/gs_display.h"

struct TraceGame {
    uint16_t teamId[2];        // home, away
    uint32_t colour[2][2];     // [side][alternate] as 0x00RRGGBB
};

struct TracePlayer {
    uint8_t side, slot, jersey, flags;
    float x, z;
};

struct TraceReferee {
    uint8_t number;
    float x, z;
};

struct TraceFrame {
    uint32_t frame;
    int game;                  // index into Trace::games
    float clock;
    uint8_t period, state;
    uint8_t camera;            // the broadcast camera's state
    uint16_t score[2];
    uint8_t ballFlags;
    float ball[3];
    int playerCount;
    TracePlayer players[kGameTraceMaxPlayers];
    int refereeCount;
    TraceReferee referees[kGameTraceMaxReferees];
    // The crowd after the frame, when its record followed.
    bool hasCrowd;
    float crowdInput, crowdStomp, crowdRun;
    uint8_t crowdMode;
};

struct TraceShot {
    uint32_t frame;
    int game;
    float clock;
    uint8_t period, side, jersey, points, made;
    int8_t direction;
    float x, z;
};

struct TraceDirectorStart {
    uint32_t frame;
    int game;
    uint8_t event;
    uint16_t script;
};

struct TraceReplay {
    uint32_t frame;
    int game;
    float replayTime;
    uint8_t camera;
};

struct Trace {
    std::vector<TraceGame> games;
    std::vector<TraceFrame> frames;   // frame numbers rise one by one
    std::vector<TraceShot> shots;
    std::vector<TraceDirectorStart> directorStarts;
    std::vector<TraceReplay> replays;
};

// False with "byte N: what is wrong" in *error for anything but a whole,
// well-formed trace: another file, a later version, a record cut short or of
// an unknown kind, counts, sides, points or positions out of range, frames
// out of order, a frame or shot before its game.
bool Trace_Read(const uint8_t* bytes, size_t size, Trace* out, std::string* error);
bool Trace_ReadFile(const std::string& path, Trace* out, std::string* error);

// The frame numbered `frame`, or null.
const TraceFrame* Trace_FindFrame(const Trace& trace, uint32_t frame);

// The court seen from above at the frame: floor and lines, the players as
// discs in their team's colour with their jersey number, the referees, the
// ball; the clock, period and score along the top.
constexpr int kTraceCourtWidth = 1200;
constexpr int kTraceCourtHeight = 800;
GsPicture Trace_DrawCourt(const Trace& trace, const TraceFrame& frame);

// The game's shots, home on the left and away on the right, each on a half
// court with its basket at the top: a made shot a disc in the team's colour,
// a missed one a cross; free throws are left out. A band in the team's
// colour heads each half.
constexpr int kTraceChartWidth = 1000;
constexpr int kTraceChartHeight = 560;
GsPicture Trace_DrawShotChart(const Trace& trace, int game);

// Where the drawers put a court point (cm): the court view's pixel, and a
// shot's pixel in its side's half of the chart (folded to the top basket).
void Trace_CourtPixel(float x, float z, int* px, int* py);
void Trace_ChartPixel(int side, int8_t direction, float x, float z, int* px, int* py);
