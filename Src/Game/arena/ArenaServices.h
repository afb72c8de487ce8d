// The services of the arena and sideline visuals that the rest of the game
// calls: the coaches' and baskets' reactions, the free-throw arrows, the
// stadium's spots, and the poses of coaches and cheerleaders.
#pragma once

#include <cstdint>

#include "Game/anim/AnimTypes.h"
#include "Game/arena/ArenaTypes.h"

struct ArenaFloorArrow;
struct PlayerRecord;
struct SimEntity;
struct SimTeam;
struct ZkClut;
struct ZkMatrix;
struct ZkTexture;

// ---------------------------------------------------------------------------
// Arena set-up shared by the stadium modules

// The referees arm the season score ticker at every restart after a period
// and every change of possession.
void ScoreWire_Arm();

// A usable 32-bit palette of `count` (1-256) colours, its entries from the
// main heap (none when it has no room).
void Arena_MakePalette(ZkClut* palette, const uint32_t* colours, int count);
// The record shows the source's pixels, size, format and mip levels through
// the palette.
void Arena_MakeTextureCopy(ZkTexture* texture, ZkTexture* source, ZkClut* palette);

// The sideline coach of a side (0 home, 1 away) reacts to a situation 0-43.
void Arena_CoachReact(int side, int situation);
// The sideline coach's flag of a side (0 home, 1 away): set while his
// reaction keeps the timeout camera off him.
int Arena_GetCoachFlag(int side);

// The stadium's end-of-period view (its jumbotron video and camera), when
// the stadium has one.
void Arena_ShowPeriodEndView();

// The basket on a side (> 0 the one at +z) reacts: 0 a rim hit, 1 the ball
// through the net, 3 a dunk slam, 4 a rim grab, 5 a rim release. 0 when
// refused, else 1.
int Arena_BasketReact(int event, int side, PlayerRecord* player, const float* velocity);
// A player hanging on the rim of basket 0 or 1 pulls its front toward his
// hands (world cm); 1.
int Arena_PullRimToPoint(int basket, const float* hand);
// The hand point of the dunk that holds the rim.
void Basket_SetContactPoint(const float* point);
// Sets or clears the basket's held state; on release the rim settles from
// its pose.
void Arena_SetRimHold(int basket, int held);
// Basket 0 or 1 back at rest: no hold, no settling, no deflection.
void Rim_Reset(int basket);
// Both nets snap back to rest on the next basket update or replay frame.
void Basket_RequestNetReset();
// Fades an arena light channel 0-3 linearly from one level to another.
void Arena_SetLightFade(int channel, float from, float to, float seconds);
// The lights after the introductions.
void Arena_EndIntroLights();

// The on-court arrow indicator; 0 hides it.
void Arena_SetArrowState(int state);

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

// The baskets' nets are put back at rest by their next update or replay
// frame (a replay starts or ends).
void Basket_RequestNetReset();
// The stadium markers' lights alone (the replay screen's draw).
int Markers_DrawLightsOnly();
// The crowd's photographer-flash light level 0..1, every frame.
void Markers_SetLightLevel(float level);

// ---------------------------------------------------------------------------
// The cheerleaders

// The model size of cheerleader 0-7.
float Cheer_GetModelScale(int index);
void Cheer_DrawCheerleader(int index, const ZkMatrix* joints);
// Her size on a body matrix, and her skeleton posed from its local joint
// matrices (the player skeleton).
void Cheer_ScaleMatrix(int index, ZkMatrix* matrix);
void Cheer_SetPose(int index, const ZkMatrix* pose, ZkMatrix* joints);

// ---------------------------------------------------------------------------
// The sideline coaches

// The coach model's size for a team (0 home, 1 away).
float Coach_GetModelScale(int teamIndex);
void Arena_DrawCoach(int teamIndex, const ZkMatrix* joints);
// The coach's size on a body matrix, and his skeleton posed from its local
// joint matrices (the player skeleton).
void Arena_ScaleCoachMatrix(int teamIndex, ZkMatrix* matrix);
void Arena_SetCoachPose(int teamIndex, const ZkMatrix* pose, ZkMatrix* joints);

// ---------------------------------------------------------------------------
// What the sideline coach moves ask of the coach reaction logic

// The reaction animation stored for the coach's side.
AnimRef Arena_GetCoachReactionAnim(const SimEntity* coach);
void Arena_SetCoachReactionAnim(int side, AnimRef animation);
// 1 when the coach's team is the offence.
int Arena_IsCoachTeamOnOffense(const SimEntity* coach);
// 1 during the end-of-game sequence, in game states 8, 11 and 13, and when
// the ball lies more than an eighth of a turn off the coach's facing.
int Arena_ShouldCoachLeaveStance(const SimEntity* coach);
void Arena_CoachEndReaction(SimEntity* coach);
void Arena_CoachEndStance(SimEntity* coach);

// ---------------------------------------------------------------------------
// Arena light chunks (LITE)

// The fade time of the scene lights, in seconds.
void Scene_SetLightFadeTime(float seconds);

// The transition wipe over the picture, played for `duration` seconds when
// its scene exists and no wipe runs; drawn last in the game's draw.
void Wipe_Start(float duration);
void Wipe_Draw();

// ---------------------------------------------------------------------------
// The stadium's spots

// Spot 0-8 of the home or the away bench (x, y, z, cm) from the stadium's
// markers, or null when the stadium has no such marker.
const float* Stadium_GetHomeSpot(int index);
const float* Stadium_GetAwaySpot(int index);
// The spot copied out; where the stadium has none, the seat a yard from the
// next along the positive sideline, the home bench toward -z and the away
// bench toward +z.
void Stadium_CopyHomeSpot(int index, float* out);
void Stadium_CopyAwaySpot(int index, float* out);

// ---------------------------------------------------------------------------
// Listeners of a posted crowd event (team 0 home, 1 away, 2 local)

// The crowd's sprites react.
void Crowd_OnCrowdEvent(int32_t crowdEvent, int32_t team);
// The photographers' flashes get their boost.
void Markers_OnCrowdEvent(int32_t crowdEvent);
