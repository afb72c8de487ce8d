// The lunge for a ball in flight (requested code 40): the reach animation
// whose hand, turned to the ball's predicted point, comes closest to it at
// the contact moment; the body slides by the rest of the miss until then.
// Tip rows bat the ball away at their release marker; hold rows keep it in
// the hold move, from which the pass is a one-touch pass. Four short
// recovery moves follow some rows.
#pragma once

#include <cstdint>

#include "Game/anim/AnimTypes.h"
#include "Game/moves/Moves.h"
#include "Platform/ee/ee_memory.h"

struct SimEntity;

struct ReachRecord {
    Ptr32<const uint32_t> animation;     // AnimRef
    Ptr32<const MoveDescriptor> afterMove;
    Ptr32<const MoveDescriptor> followOn;
    float contactTime;            // marker 21, else 7, else 1.0
    float maxReach;               // cm: the longest slide
    int32_t inPlace;
    int32_t tipFlag;
    int32_t leftHand;             // joint 27
    int32_t rightHand;            // joint 20
    int32_t interceptFlag;        // for balls inside the play region
    int32_t reservedFlag;
    int32_t relaxRetry;
    float handPoint[3];           // the reaching hand at contact, from the start
    float event31Time;
    float event32Time;
    int32_t tipAngle;             // 16-bit, from the facing
    float rootHeight;             // at time 0
    int32_t handBearing;
};
static_assert(sizeof(ReachRecord) == 80);

constexpr int kReachRecords = 30;
extern ReachRecord g_ReachRecords[kReachRecords];
extern int32_t g_ReachRelaxed;

extern const MoveDescriptor g_LungeMove;
extern const MoveDescriptor g_HoldBallMove;
extern const MoveDescriptor g_ReachRecoverMoveA;
extern const MoveDescriptor g_ReachRecoverMoveB;
extern const MoveDescriptor g_ReachRecoverMoveC;
extern const MoveDescriptor g_ReachRecoverMoveD;

void Mvs_InitLunge();
void Mvs_InitReachRecords();
void Mvs_LungeStartFunction(SimEntity* entity);
void Mvs_LungeUpdateFunction(SimEntity* entity);
void Mvs_LungeEndFunction(SimEntity* entity, AnimRef ref, int first, int second);
void Mvs_HoldBallStartFunction(SimEntity* entity);
void Mvs_HoldBallUpdateFunction(SimEntity* entity);
void Mvs_HoldBallEndFunction(SimEntity* entity, AnimRef ref, int first, int second);
void Mvs_ReachRecoverStartA(SimEntity* entity);
void Mvs_ReachRecoverStartB(SimEntity* entity);
void Mvs_ReachRecoverStartC(SimEntity* entity);
void Mvs_ReachRecoverStartD(SimEntity* entity);
void Mvs_ReachRecoverUpdateFunction(SimEntity* entity);
void Mvs_ReachRecoverEndFunction(SimEntity* entity, AnimRef ref, int first, int second);
// Marker 7: the hands take a free ball within reach. Marker 4: a tip row
// bats the held ball away.
void Mvs_LungeContact(SimEntity* entity);
void Mvs_LungeRelease(SimEntity* entity);

// The row whose hand meets the ball best (-1 none); the vertical limit 0
// takes any miss. The horizontal miss of the row goes out when asked.
int Mvs_ChooseReachRecord(SimEntity* entity, float* outHorizontalMiss, float verticalLimit);
// The facing that points the row's hand at the ball's point at the row's
// contact moment; the points, the miss and the turn from the facing go out.
int32_t Mvs_EvalReachRecord(const SimEntity* entity, int row, float* outBall, float* outHand, float* outMiss,
                            int32_t* outTurn);
// The ball point lies in the play region that the intercept rows serve.
int Mvs_IsInPlayRegion(const float* point);
