// The crowd's mood during a game. A home crowd: every simulation frame the
// game situation (margin against time), scoring runs, the swell around an
// away team's free throws and the home offence's pressure near its basket
// make one excitement input, which sets how hard the crowd stomps and, with
// the director's cheer impulses, how lively the sideline figures are. The
// game's happenings reach the crowd bed as crowd events, and the arena
// ambience (the crowd bed and the stomping loop) starts, runs and stops here.
#pragma once

#include <cstdint>

#include "Game/audio/AudioServices.h"
#include "Game/audio/SndCrowd.h"
#include "Game/audio/StreamPlayer.h"

struct SimPlayer;
struct SoundEventEntry;

// The crowd events and the crowd bed's services are the crowd bed's own
// (Game/audio/SndCrowd.h).

// ---------------------------------------------------------------------------
// Records

// A fixed piecewise-linear curve: count (x, y) pairs, flat outside them.
struct CwdCurve {
    int32_t count;
    const float* points;
};

struct CwdRunTracker {
    int32_t state;            // 0 no run, 1 a run in progress
    int32_t recent[3][2];     // [k][team]: points in the latest stretch the opponent held to k
    int32_t runPoints[2];
    int32_t runTeam;          // 0 home, 1 away
    float runExcitement;      // points of excitement (x 0.01 into the input)
    int32_t basketMade;       // consumed by the next change of possession
};

enum CwdMode : int32_t { kCwdModeQuiet = 0, kCwdModeScripted = 1, kCwdModeLive = 2 };

struct CwdState {
    int32_t mode;             // CwdMode
    float input;
    float cheerTime;
    const CwdCurve* cheerCurve;
    float cheerScale;
    float flashTimer;
    float stomp;              // 0..1
};

enum CwdSwellMode : int32_t { kCwdSwellNone = 0, kCwdSwellRamp = 1, kCwdSwellHold = 2, kCwdSwellShoot = 3 };

struct CwdSwell {
    int32_t mode;             // CwdSwellMode
    float time;
    const CwdCurve* reaction;
    float reactionTime;
    int32_t active;
    float bonus;
    float value;
};

struct CwdPressure {
    int32_t active;
    float level;              // 0..slot 86
    int32_t homeThree;
};

struct AmbientSound {
    int32_t eventId;
    int32_t playing;
    float baseVolume;
    float currentVolume;
    float time;
    SndTrackedSound tracked;
};

struct AmbientSet {
    int32_t ducking;
    float duckScale;
    AmbientSound* records;
    int32_t count;
};

extern CwdRunTracker g_CwdRuns;
extern CwdState g_CwdState;
extern CwdSwell g_CwdSwell;
extern CwdPressure g_CwdPressure;
extern AmbientSet g_AmbientSet;

extern const CwdCurve g_CwdCheerCurve;
extern const CwdCurve g_CwdFlashLightCurve;
extern const CwdCurve g_CwdSwellCurves[4];
extern const CwdCurve g_CwdMadeFreeThrowReaction;
extern const CwdCurve g_CwdMissedFreeThrowReaction;

float Cwd_EvalCurve(const CwdCurve* curve, float x);

// What the crowd tells the rest of the game; tests swap it for a recorder.
struct CwdOutputs {
    void (*postCrowdEvent)(int32_t crowdEvent, int32_t team);
    void (*playEvent)(int32_t soundEvent, float level);
    void (*setLightLevel)(float level);
};
extern CwdOutputs g_CwdOutputs;
extern const CwdOutputs kCwdDefaultOutputs;

// ---------------------------------------------------------------------------
// Set-up and per frame

void Cwd_ResetRuns();
void Cwd_InitGame();
void Cwd_ClearSwell();
void Cwd_ClearPressure();
void Cwd_UpdateSwell(float dt);
void Cwd_UpdatePressure(float dt);
void Cwd_SetCrowdLive();
// 0 home (or no player), 1 away.
int32_t Cwd_TeamOfEntity(const SimPlayer* player);
// The mode's level: 0, 0.5 or the input clamped to 0..1.
float Cwd_GetModeLevel();
float Cwd_GetSwell();
int Cwd_IsStompTime();
void Cwd_NoteHomeThree(const SimPlayer* shooter);
void Cwd_AddFreeThrowBonus();
void Cwd_OnFreeThrowMissed();

// ---------------------------------------------------------------------------
// Ambience

void Ambience_Start();
void Ambience_Stop();
void Ambience_Update(float dt);
void Ambience_SetStompVolume(float level);

void Ambient_StartAll(AmbientSound* records, int32_t count);
void Ambient_StopAll();
void Ambient_UpdateAll(float dt);
AmbientSound* Ambient_GetRecord(int32_t index);
void Ambient_SetDuckScale(float scale);
float Ambient_GetDuckScale();
void Ambient_SetDucking(int32_t flag);
int32_t Ambient_IsDucking();
