// Arena set-up shared by the stadium modules.
#pragma once

#include <cstdint>

struct ZkResPackage;

void Arena_PrepareFontTextures(ZkResPackage* package);

// The sideline coach of a side (0 home, 1 away) reacts to a situation 0-43.
void Arena_CoachReact(int side, int situation);
struct PlayerRecord;
// The basket on a side (> 0 the one at +z) reacts: 0 a rim hit, 1 the ball
// through the net, 3 a dunk, 4 a rim grab.
void Arena_BasketReact(int event, int side, PlayerRecord* player, const float* velocity);
// Where a player hanging on the rim of basket 0 or 1 has his hands, and
// whether he holds the rim.
void Arena_SetRimHangPoint(int basket, const float* hand);
void Arena_SetNetHandPoint(const float* hand);
void Arena_SetRimHold(int basket, int held);
// Resets the net and rim dynamics of basket 0 or 1.
void Arena_ResetBasketNet(int basket);
// Fades an arena light channel 0-3 linearly from one level to another.
void Arena_SetLightFade(int channel, float from, float to, float seconds);
// The lights after the introductions.
void Arena_EndIntroLights();

struct SimTeam;

// The on-court arrow indicator; 0 hides it.
void Arena_SetArrowState(int state);
// The free-throw aim's two floor arrows: placed at a point (cm) with an angle
// and scale parameters, owned by a controller port.
struct ArenaFloorArrow {
    float point[3];
    int32_t angle;
    float scale[4];
};
void Arena_InitArrows();
void Arena_ClearArrows();
void Arena_SetArrowA(const float* point, int32_t angle, float a, float b, float c, float d);
void Arena_SetArrowB(const float* point, int32_t angle, float a, float b, float c, float d);
void Arena_SetArrowPort(int32_t port);
int Arena_GetArrowState();
const ArenaFloorArrow* Arena_GetArrow(int which);
// 1 (and the walk is marked finished) once the timeout coach has walked off.
int Arena_IsTimeoutWalkDone();
// The team whose sideline coach asked for a timeout, or null.
SimTeam* Arena_GetTimeoutRequestTeam();
// The sideline coaches see a foul or a play of note.
void Arena_CoachesOnPlayEvent();
// Both sideline coaches start a new game's reactions (none without sideline
// reactions).
void Arena_InitCoachReactions();
// The team (0 home, 1 away) stands on its huddle spots.
void Arena_OnTeamPlaced(int team);
// The arena's reaction to free throws: 0 the home team shoots, 3 the away team.
void Arena_FreeThrowReaction(int kind);

// Hooks at the end of the introductions and of the end-of-game sequence.
void Arena_IntroHook1(float level);
void Arena_IntroHook2(float level);
void Arena_IntroHook3(float level);
