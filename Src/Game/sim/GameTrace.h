// The game trace (--trace FILE): every frame of a game in progress (its
// clock, state, score, the ball, the players and the referees) and every shot
// the box score counts, written through the host as a compact little-endian
// binary for the developers' tools. A run of one seed writes the same bytes.
//
// The file: the 8-byte header ("CBTR", u16 version, u16 zero), then records,
// each a kind byte and a body of the kind's fixed layout:
//   'G' a game starts: u16 home team id, u16 away team id, then u32 colours
//       0x00RRGGBB: home, home alternate, away, away alternate.
//   'F' a frame: u32 frame (counted from 0 over the whole trace), f32 game
//       clock (seconds left in the period), u8 period, u8 game state, u8
//       camera state (the broadcast camera's, 0..33), u16 home score, u16 away
//       score, u8 ball flags (bit 0: a ball is on the court),
//       f32 ball x, y, z; u8 player count (at most 10), each: u8 side (0 home,
//       1 away), u8 lineup slot, u8 jersey (100 is "00"), u8 flags (bit 0:
//       holds the ball), f32 x, f32 z; u8 referee count (at most 3), each: u8
//       number, f32 x, f32 z.
//   'S' a shot counted: u32 frame, f32 game clock, u8 period, u8 side, u8
//       jersey, u8 points (1 free throw, 2, 3), u8 made (0/1), i8 the side's
//       attack direction (+1/-1, the sign of z of its basket), f32 x, f32 z
//       where the shooter let go.
//   'D' a director script started: u32 frame (the frame being played), u8
//       the director event id it was started for (1-99), u16 its script.
//   'C' the crowd after a frame, right after its 'F': u32 frame, f32
//       excitement input, f32 stomp volume (0..1), f32 run excitement, u8
//       crowd mode (0 quiet, 1 scripted, 2 live).
//   'R' a broadcast replay covered the screen: u32 frame (the next frame
//       record's), f32 the replay time it opened at (s into the recorded
//       play), u8 the replay camera (0..47).
// Positions are in cm on the floor: x across the court, z along it.
#pragma once

#include <cstdint>
#include <cstring>

constexpr char kGameTraceMagic[4] = {'C', 'B', 'T', 'R'};
constexpr uint16_t kGameTraceVersion = 4;
constexpr int kGameTraceHeaderSize = 8;

constexpr uint8_t kGameTraceGame = 'G';
constexpr uint8_t kGameTraceFrame = 'F';
constexpr uint8_t kGameTraceShot = 'S';
constexpr uint8_t kGameTraceDirector = 'D';
constexpr uint8_t kGameTraceCrowd = 'C';
constexpr uint8_t kGameTraceReplay = 'R';

constexpr int kGameTraceGameSize = 20;                 // body bytes after the kind
constexpr int kGameTraceFrameFixedSize = 29;           // up to the player count, inclusive
constexpr int kGameTracePlayerSize = 12;
constexpr int kGameTraceRefereeSize = 9;
constexpr int kGameTraceShotSize = 22;
constexpr int kGameTraceDirectorSize = 7;
constexpr int kGameTraceCrowdSize = 17;
constexpr int kGameTraceReplaySize = 9;
constexpr int kGameTraceReplayCameras = 48;
constexpr int kGameTraceMaxPlayers = 10;
constexpr int kGameTraceMaxReferees = 3;
constexpr int kGameTraceCameraStates = 34;

constexpr uint8_t kGameTraceBallOnCourt = 1u << 0;
constexpr uint8_t kGameTracePlayerHoldsBall = 1u << 0;

constexpr int kGameTraceLongestRecord = 1 + kGameTraceFrameFixedSize + kGameTraceMaxPlayers * kGameTracePlayerSize + 1 +
                                        kGameTraceMaxReferees * kGameTraceRefereeSize;

// A record being put together, little-endian whatever the host.
struct GameTraceRecord {
    uint8_t bytes[kGameTraceLongestRecord];
    uint32_t used;

    void U8(uint32_t v) { bytes[used++] = uint8_t(v); }
    void U16(uint32_t v)
    {
        U8(v);
        U8(v >> 8);
    }
    void U32(uint32_t v)
    {
        U16(v);
        U16(v >> 16);
    }
    void F32(float f)
    {
        uint32_t v;
        static_assert(sizeof v == sizeof f);
        std::memcpy(&v, &f, sizeof v);
        U32(v);
    }
};

// A game was set up: opens the trace on the first game of the run (nothing
// when none was asked for) and writes its game record.
void GameTrace_StartGame();
// After the frame's simulation step: the frame record (with the camera state
// the step chose), and a shot record for each shot the box score counted
// since the frame before.
void GameTrace_WriteFrame(int32_t cameraState);
// A director script started for an event.
void GameTrace_WriteDirectorStart(uint32_t eventId, uint32_t script);
// A broadcast replay covered the screen.
void GameTrace_WriteReplay(float replayTime, uint32_t camera);
// The crowd of the frame just written.
void GameTrace_WriteCrowd(float input, float stomp, float runExcitement, int32_t mode);
// Closes the trace; the next game opens it anew.
void GameTrace_Stop();
