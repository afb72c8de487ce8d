// The catch moves: the receiver of a pass plays a catch animation whose
// contact marker (event 7) falls on the ball's arrival, slides onto the
// meeting point in the first sixth of a second, and takes the ball at the
// contact when it is within reach of the hands.
#pragma once

#include <cstdint>

#include "Game/anim/AnimTypes.h"
#include "Game/moves/CatchAnimRecord.h"
#include "Game/moves/Moves.h"
#include "Platform/ee/ee_memory.h"

struct SimEntity;

// CatchAnimRecord flags: catch styles, then the receiver's height classes.
constexpr uint32_t kCatchStyle1 = 0x1;
constexpr uint32_t kCatchStyle2 = 0x2;
constexpr uint32_t kCatchShort = 0x4;
constexpr uint32_t kCatchMedium = 0x8;
constexpr uint32_t kCatchTall = 0x10;

constexpr int kCatchAnimRows = 79;
extern CatchAnimRecord g_CatchAnims[kCatchAnimRows];

// The catch move's words of the parameter block.
struct CatchParams {
    Ptr32<const CatchAnimRecord> record;
    uint32_t facing;
    float slideX;                // first the meeting point, then the offset still to travel
    float slideZ;
    float slideClock;            // first the arrival time
    float slideDuration;
    float slideWeight;
    float animTime;
    int32_t feetInBounds;
    float deadline;              // +infinity until the contact succeeds
    float runScale;              // how much of a running catch's run in he covers
};
static_assert(sizeof(CatchParams) <= sizeof(MoveParamBlock));

const CatchAnimRecord* Mvs_ChooseCatchAnim(SimEntity* receiver, int32_t style, int32_t facing, int32_t ballBearing,
                                           const float* catchPoint);
int Mvs_StartCatch(SimEntity* receiver, const CatchAnimRecord* record, int32_t facing, float arrival, float x,
                   float z);
void Mvs_CatchStartFunction(SimEntity* entity);
void Mvs_CatchUpdateFunction(SimEntity* entity);
void Mvs_CatchAnimationOverFunction(SimEntity* entity, AnimRef ref, int first, int last);
// Event 7 of a catch animation.
void Mvs_CatchContact(SimEntity* entity);
int Mvs_IsCatching(const MoveState* move);
int Mvs_AcceptCatchRequest(SimEntity* entity, int32_t code, MoveRequestQueueEntry* entry);
// The playback rate that puts the contact on an arrival `remaining` seconds
// away (at least one frame); under scene sequence 13 a rate of 100 or more
// either way is 0.
float Mvs_GetCatchRate(float catchTime, float remaining);
// A catch already under way meets a ball now due at `arrival` (simulation
// seconds): its animation plays on at the rate that puts the contact there.
// 1 when the rate changed; 0 outside the catch or past its contact.
int Mvs_RetimeCatch(SimEntity* entity, float arrival);
// Squared horizontal distance from the receiver to the way his catch covers
// on to the point (x, z) at `facing`: the point itself for a standing catch,
// for a running catch the stretch its run in ends on.
float Mvs_GetCatchWayGap(const SimEntity* receiver, const CatchAnimRecord* record, int32_t facing, float x, float z);
