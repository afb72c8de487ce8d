// Team tactics: the home and away tactics blocks and the set-play records.
#pragma once

#include <cstdint>

struct SimTeam;

struct TeamTactics {
    int32_t userControlled;       // 1 when a pad drives a player of the team
    int32_t playCall;
};

struct PlayState {
    int32_t state;
};

extern TeamTactics g_HomeTactics;
extern TeamTactics g_AwayTactics;

void Tac_ClearPlayCall(SimTeam* team);
