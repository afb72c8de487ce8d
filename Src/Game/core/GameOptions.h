// Small routines of the game layer that the game-setup and match-up screens
// call: the Arena option, the match-up rating bars, the street-court arena,
// two per-game records and a few hooks that do nothing.
#pragma once

#include <cstdint>

#include "Game/core/zkstring.h"

struct ArenaRecord;
struct TeamRecord;

// An option of the game-setup table: label, help key and its callbacks.
struct SetupOptionEntry {
    const ZkWChar* label;
    const ZkWChar* helpKey;
    int (*next)();
    int (*prev)();
    const ZkWChar* (*text)();
};

extern const SetupOptionEntry g_SetupArenaOption;

int Setup_NextArena();
int Setup_PrevArena();
// A static buffer that the next call overwrites.
const ZkWChar* Setup_GetArenaText();

float Matchup_GetHomeOffense();
float Matchup_GetHomeDefense();
float Matchup_GetHomeOverall();
float Matchup_GetAwayOffense();
float Matchup_GetAwayDefense();
float Matchup_GetAwayOverall();

ArenaRecord* Matchup_GetStreetArena();

constexpr uint32_t kGameRecordSize = 280;
extern uint8_t g_GameRecordA[kGameRecordSize];
extern uint8_t g_GameRecordB[kGameRecordSize];

void Game_ClearRecordA();
void Game_ClearRecordB();
void Game_ReleaseRecordA();
void Game_ReleaseRecordB();

void Game_Nop();
void Game_NopFloat(float seconds);
void Game_NopTeam(void* record, int32_t teamId, int32_t setting, int32_t flag);
int Game_AlwaysTrue(TeamRecord* team);
