// Inbounding: the one record of the current inbound (who throws the ball in
// and who may receive it), its choice and the dead-ball set-up that places
// everybody at once, the per-frame task that keeps each player on his part,
// and the behaviours of the part: the inbounder's approach to the spot and
// his choice of receiver, the receivers' short cuts to get open, the return
// of the ball to the inbounder, the fetch of a loose ball and the wait for
// the team tactics' set-up.
#pragma once

#include <cstdint>

#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvStack.h"
#include "Platform/ee/ee_memory.h"

struct SimEntity;
struct SimPlayer;
struct SimReferee;

struct InboundState {
    Ptr32<SimPlayer> inbounder;
    Ptr32<SimPlayer> receiver;
    Ptr32<SimPlayer> secondReceiver;
    Ptr32<SimPlayer> thirdReceiver;
    Ptr32<SimPlayer> fourthReceiver;
    int32_t pending;              // 1 from the reset until the inbound pass is caught
    int32_t liveInbound;          // 1: a quick inbound even with the clock stopped
    int32_t approachPhase;        // kApproach...
};
static_assert(sizeof(InboundState) == 32);

// The inbounder's approach to the spot.
enum : int32_t {
    kApproachNone = 0,
    kApproachFar = 1,
    kApproachNear = 2,
    kApproachClose = 3,
    kApproachAtSpot = 4,
};

extern InboundState g_Inbound;
extern float g_BallReturnTime;      // the ball return was started; 0 after a reset
extern float g_InbounderReadyTime;  // the inbounder stood ready with the ball

// The receiver spots are four points (x, y, z): spot 0 the receiver's, 1-3
// the second, third and fourth receivers'.
constexpr int kInboundSpotCount = 4;

// (g_InboundSpotX, 0, g_InboundSpotZ).
void Bhv_GetInboundSpot(float* out);
int Bhv_IsOffenseInBallReachJump();

// 243.84 cm from the spot toward the middle of the attacked baseline.
void Bhv_GetInboundGuardSpot(const float* spot, float* out);
// Moves the referees for the inbound at the spot; the one who hands the
// ball in, or null.
SimReferee* Bhv_PlaceInboundReferee(const float* spot);
// A user's controller takes a computer-controlled inbounder.
void Bhv_GiveInbounderToUser(SimPlayer* inbounder);

// The behaviours.
extern const BehaviorDescriptor g_BhvInbounderApproachDesc;
extern const BehaviorDescriptor g_BhvInbounderPassDesc;
extern const BehaviorDescriptor g_BhvReturnBallDesc;
extern const BehaviorDescriptor g_BhvInboundReceiverDesc;
extern const BehaviorDescriptor g_BhvInboundWaitDesc;
extern const BehaviorDescriptor g_BhvFetchBallDesc;

// The approach's data words.
struct InboundApproachData {
    float target[3];              // the inbound spot, y 0
    float liveSwitchTime;         // push time + 1.0 s
    float waitLimit;              // push time + 3.0 s
};
// The receiver's data words; the latch and pause are Bhv_RunToPoint's.
struct InboundReceiverData {
    float arrivedAt;
    float pauseUntil;
    float holdTime;
    float target[3];              // y 0
};
static_assert(sizeof(InboundApproachData) <= kBhvDataWords * 4 && sizeof(InboundReceiverData) <= kBhvDataWords * 4);

void Bhv_StartInbounderApproach(SimEntity* entity);
// 1 when the wait runs or was pushed.
int Bhv_StartInboundWait(SimEntity* entity);
// 1 when a defence player stands on the path from the ball to the receiver.
int Bhv_IsPassLaneBlocked(const SimEntity* receiver);
// Inside the court shrunk by 45.72 cm.
int Bhv_IsInsideInboundCourt(const float* point);

uint32_t Bhv_InbounderApproachUpdate(SimEntity* entity, BhvWord* data);
void Bhv_InbounderApproachEnd(SimEntity* entity, BhvWord* data);
uint32_t Bhv_InbounderPassUpdate(SimEntity* entity, BhvWord* data);
uint32_t Bhv_ReturnBallToInbounderUpdate(SimEntity* entity, BhvWord* data);
uint32_t Bhv_InboundReceiverUpdate(SimEntity* entity, BhvWord* data);
uint32_t Bhv_InboundWaitUpdate(SimEntity* entity, BhvWord* data);
uint32_t Bhv_FetchBallUpdate(SimEntity* entity, BhvWord* data);
