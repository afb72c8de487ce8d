// Reaction sequences after fouls and baskets (requested codes 87-90): up to
// five animations of a row drawn from the move's table, played in order.
// The celebration pickers (MoveModules.h) live here too.
#pragma once

#include <cstdint>

#include "Game/anim/AnimTypes.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/Moves.h"

struct SimEntity;

constexpr int kReactionSlots = 5;
struct ReactionRow {
    int32_t anims[kReactionSlots];   // animation numbers; 0 ends the row
};

struct ReactionStepParams {
    int32_t step;                    // the slot playing
    Ptr32<const ReactionRow> row;
};

extern const ReactionRow g_FoulReactionRows[9];
extern const ReactionRow g_QuickReactionRows[2];
extern const ReactionRow g_SingleReactionRows[1];
extern const ReactionRow g_BasketReactionRows[9];

void Mvs_FoulReactionStartFunction(SimEntity* entity);
void Mvs_QuickReactionStartFunction(SimEntity* entity);
void Mvs_SingleReactionStartFunction(SimEntity* entity);
void Mvs_BasketReactionStartFunction(SimEntity* entity);
void Mvs_ReactionUpdateFunction(SimEntity* entity);
void Mvs_UserReactionUpdateFunction(SimEntity* entity);
void Mvs_ReactionEndFunction(SimEntity* entity, AnimRef ref, int first, int second);
