// The shot block: a defender's jump at the ball (requested code 44). One of
// fifteen block animations is picked, the blocker turns to the ball until he
// takes off, and the take-off aims the jump at where the ball will be when the
// hand arrives. While the move runs, a hand on a held ball high enough knocks
// it loose, and a hand on a ball in flight deflects it.
#pragma once

#include <cstdint>

#include "Game/anim/AnimTypes.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/Moves.h"

struct SimBall;
struct SimEntity;

struct BlockAnimRecord {
    AnimRef animation;
    int32_t useHand27;            // blocks with joint 27, chosen when that hand is nearer the ball
    int32_t useHand20;            // blocks with joint 20, chosen when that hand is at least as near
    int32_t fromBehind;
    int32_t strongBlock;          // chosen with control input bit 0; a wider jump
    int32_t besideOnly;           // only from the holder's sector 3 or 5
    float startTime;              // s: marker 17 (0 when missing)
    float takeOffTime;            // marker 19
    float contactTime;            // marker 6
    float landTime;               // marker 20
    float takeOffRoot;            // root curve at take-off
    float peakReach;              // highest hand above the root at the peak, plus the root there
    float peakRoot;
    float landRoot;
    float handTime;               // marker 14, else the peak time
    float contactPoint[3];        // the hand at contact from the body at take-off
    float event29Time;
    float event30Time;
    float spare;
    float peakTime;               // marker 22
    int32_t contactBearing;
    float rawContactPoint[3];
};

constexpr int kBlockAnimRecords = 15;
extern BlockAnimRecord g_BlockAnimRecords[kBlockAnimRecords];
extern const MoveDescriptor g_BlockMoveDesc;

// The block's words in the move parameter block.
enum : int {
    kBlockWordAnimIndex = 0,
    kBlockWordHandA = 2,
    kBlockWordPostBlock = 3,
    kBlockWordClock = 6,
    kBlockWordPeakRoot = 7,
    kBlockWordHandPoint = 14,     // 14-16
    kBlockWordCorrection = 17,    // 17-19: x, vertical rate, z
    kBlockWordBall = 20,
    kBlockWordStanding = 23,
    kBlockWordBlocked = 24,
    kBlockWordTurnStep = 25,
    kBlockWordBallBearing = 26,
};

void Mvs_InitBlocks();
void Mvs_InitBlockTable();
void Mvs_BlockStart(SimEntity* entity);
void Mvs_BlockUpdate(SimEntity* entity);
void Mvs_BlockEnd(SimEntity* entity, AnimRef ref, int first, int second);
// The held-ball contact callback: a hand on a held ball at least 243.84 cm
// up knocks it loose.
void Mvs_OnBlockContact(SimEntity* blocker, SimBall* ball, uint32_t mask, float* scratch);
// The animation's markers: take-off aims the jump, the reach ends the drift,
// the landing gives the body back.
void Mvs_OnBlockTakeoff(SimEntity* entity, AnimRef ref);
void Mvs_OnBlockReachEvent(SimEntity* entity);
void Mvs_OnBlockLandEvent(SimEntity* entity, AnimRef ref, float time);
void Mvs_OnBlockEvent29(SimEntity* entity);

// The ball speed factor of a block by the jump's horizontal correction (cm).
float Mvs_GetBlockSpeedFactor(float correction);
// The knocked ball's vertical speed by the ball's height over the hand (cm).
float Mvs_GetBlockVerticalSpeed(float above);
