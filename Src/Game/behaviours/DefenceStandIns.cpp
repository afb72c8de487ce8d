// STAND-INS for the modules the defence asks of but that are not built yet;
// see DefenceStandIns.h.
#include "Game/behaviours/DefenceStandIns.h"

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/behaviours/BhvInternal.h"
#include "Game/moves/CollisionMoves.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/Moves.h"
#include "Game/moves/ShotMoves.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"

// Holds the numbers of the steal reach and answers two queries by reading a player's current move
// and animation, changing nothing.
float g_StealReachContactTime = 0.25f;
float g_StealReachHandOffset[3] = {0.0f, 100.0f, 60.0f};
float g_DribbleReach = 60.96f;

float Mvs_GetCrossoverTimeLeft(const SimEntity* player)
{
    if (!player || !player->anim || !Mvs_IsCrossoverMove(player))
        return 0.0f;
    const AnimChannel& a = player->anim->chanA;
    // An event at or before the channel's time counts as no time left, so event time 0.8 read at
    // 0.5 gives 0.3, and read at 0.9 gives 0.
    const float t = Anim_FindEventTime(a.anim.Get(), 26, a.time);
    return t > a.time ? t - a.time : 0.0f;
}

int Mvs_IsJumpShotFlag40(const SimEntity* player) { return Mvs_IsJumpShotAirborne(player); }

