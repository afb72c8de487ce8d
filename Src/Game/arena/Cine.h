// The championship cinematics: after the game that decides a championship
// of a franchise-style career, a short scene with the champion's logo plays
// through its own camera with its own music, and a skip button ends it.
#pragma once

#include <cstdint>

struct CineServices;
struct ZkScene;
struct ZkTexture;

constexpr float kCineStartDelay = 2.0f;
constexpr uint32_t kCineNoVoices = 0xFFFFFFFFu;
// Cross or start, on any controller.
constexpr uint32_t kCineSkipButtons = 0x4008;
constexpr int kCineControllers = 16;
// The audio tuning slot that scales the cinematics' music.
constexpr int kCineMusicTuningSlot = 2;
constexpr int kCineNationalDay = 28;
constexpr int kCineRegionalDay = 27;
// The regional scenes' logo materials are numbered from 0; this many are
// looked for.
constexpr int kCineMaxLogos = 8;

enum CineKind : int32_t {
    kCineNone = 0,
    kCineNational = 1,
    kCineEast = 2,
    kCineWest = 3,
};

// The cinematic being played, and what the last game's end played (kept
// until the next game ends).
struct CineState {
    int32_t kind;                // CineKind of the last cinematic asked for
    int32_t champion;            // its team id
    int32_t played;              // the scene was found and played
    int32_t skipped;             // a skip button ended it
    int32_t frames;              // frames the scene player ran
    int32_t logoShown;           // the logo texture reached the logo materials
    uint32_t voiceGroup;         // the music's voices while it plays
    float clock;                 // seconds since the start, less the start delay
    ZkTexture* logo;             // the champion's logo once it has streamed in
    ZkScene* scene;              // while it plays
    char logoName[12];           // the team id in three digits
};

// After every game: plays the national or regional cinematic when the game
// decided a championship of a franchise-style mode.
void Cine_PlayChampionship();
// Load, play and unload one cinematic for the champion's team id.
void Cine_PlayNational(int championId);
void Cine_PlayRegional(int championId, int east);
// The scene player's frame: 1 ends the cinematic.
int Cine_OnFrame(float dt);
const CineState* Cine_GetState();
// The services above the arena the cinematics call (a record of
// ArenaTypes.h); null takes them away, and then no cinematic plays.
void Cine_SetServices(const CineServices* services);
