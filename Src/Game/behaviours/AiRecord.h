// The AI record every acting entity owns: its behaviour stack, the
// scheduling words of the behaviour section, the saved control input, and the
// memory that behaviours, steering, the collision step, the team AI and the
// face animation keep between frames; its creation for a game and the face
// expression it animates.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/behaviours/BhvServices.h"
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

// The record's snapshot to and from the control record's input words.
void Bhv_SaveControlSnapshot(SimEntity* entity);
void Bhv_RestoreControlSnapshot(SimEntity* entity);
