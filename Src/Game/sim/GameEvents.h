// Game events: the entry points through which happenings reach the
// simulation core.
#pragma once

#include <cstdint>

struct SimBall;
struct SimEntity;

extern int32_t g_TipoffDone;   // set when the opening tip is won

// The game's sounds pause and resume with the pause menu.
void EVT_GamePaused();
void EVT_GameResumed();

void EVT_BallAttached(SimBall* ball, SimEntity* entity);
void EVT_BallDetached(SimBall* ball, SimEntity* lastHolder);
// A shot ended without a basket.
void EVT_CheckPossessionChange(SimBall* ball, int32_t attackDirection);
