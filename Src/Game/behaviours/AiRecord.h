// The AI record every acting entity owns: its behaviour stack, the
// scheduling words of the behaviour section, the saved control input, and the
// memory that behaviours, steering, the collision step, the team AI and the
// face animation keep between frames; its creation for a game and the face
// expression it animates.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/behaviours/BhvStack.h"
#include "Game/behaviours/BhvTypes.h"
#include "Game/sim/SimEntities.h"

struct SimEntity;
struct SimPlayer;

// "No expression showing" in the first face id.
constexpr int32_t kFaceNone = 6;

// Every entity of the largest game type: ten players, fourteen bench players,
// three referees, two coaches and eight cheerleaders.
constexpr int kAiRecordPool = 37;

// Creates every entity's record for a new game and resets the behaviour
// system; an entity beyond the pool gets none.
void Bhv_InitAiRecords();
// The on-court players' records from the pool index; the next index.
int Bhv_InitPlayerAiRecords(int first);
void Bhv_Shutdown();
int Bhv_GetAiFlagBit0(const AiRecord* ai);
void Bhv_SetAiFlagBit0(AiRecord* ai, int on);
// No loose-ball chase before now + seconds.
void Bhv_SetChaseLockout(AiRecord* ai, float seconds);
// Clears AI flags 0x1, 0x2 and 0x4, the last passer, and the saved input
// flags and request, so the next restore of the snapshot requests nothing.
void Bhv_ClearAiActionState(SimEntity* entity);
void Bhv_QueueFaceExpression(AiRecord* ai, int32_t id1, int32_t id2, int32_t id3, int32_t animated,
                             float duration, float targetLevel, float weight1, float weight2, float weight3);
// The showing expression fades out within the next frames.
void Bhv_CutFaceExpression(AiRecord* ai);
void Bhv_UpdateFaceExpression(SimPlayer* player);

// The reach the body extent follows: a radius of `radius` x the size scale,
// offset (0, 0, that - 35 x the size scale). The moves set it as they start
// and end (51.816 most of them).
void Bhv_SetReachTarget(SimEntity* entity, float radius);

// The record's snapshot to and from the control record's input words.
void Bhv_SaveControlSnapshot(SimEntity* entity);
void Bhv_RestoreControlSnapshot(SimEntity* entity);
