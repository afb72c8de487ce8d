// The ball reach jump: a short grab, the last sixth of a second of a reaching
// animation, for a free ball passing close below head height. The
// animation whose hands will be nearest the ball is picked (a random one
// among the near-best); the player turns and slides so that his hands meet
// it, and takes it at the contact marker when they are close enough.
#pragma once

#include <cstdint>

#include "Game/anim/AnimTypes.h"
#include "Game/moves/MoveQueries.h"
#include "Game/moves/Moves.h"
#include "Platform/ee/ee_memory.h"

struct SimEntity;

struct BallReachRecord {
    Ptr32<const uint32_t> anim;   // AnimRef
    uint32_t restricted;          // bit 0: only in an inbound or with a dead ball
    float tStart;
    int32_t rootHeading;
    float tContact;
    float contactPoint[3];        // the ball at contact from the root at tStart
    float ballPoint[3];           // the ball in the animation at contact
};

constexpr int kBallReachRecords = 41;
extern BallReachRecord g_BallReachRecords[kBallReachRecords];
extern const MoveDescriptor g_BallReachMove;

void Mvs_InitBallReach();
void Mvs_BallReachStartFunction(SimEntity* entity);
void Mvs_BallReachUpdateFunction(SimEntity* entity);
void Mvs_BallReachEndFunction(SimEntity* entity, AnimRef ref, int first, int second);
void Mvs_OnBallReachContact(SimEntity* entity);
// The pace factor 1..2 of the reach radius.
float Mvs_GetBallReachPace(const SimEntity* entity);
