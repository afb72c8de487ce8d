// STAND-INS (see TeamAiStandIns.h): the least each behaviour, heuristic and
// coach unit does until its own module is built: the queries answer "no";
// the coach units do nothing.
#include "Game/teamai/TeamAiStandIns.h"

#include "Game/anim/AnimServices.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Physics.h"
#include "Game/sim/Emotions.h"
#include "Game/sim/GameRecords.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/CoachAI.h"
#include "Game/teamai/SetPlays.h"
#include "Game/teamai/Tactics.h"

int Sub_IsWalkStarting() { return 0; }
int Camera_IsHomeSubstitutionFlagSet() { return 0; }
void Camera_FlagHomeSubstitution() {}

void Sim_SwapWithSpareEntity(SimPlayer* player, PlayerRecord* incoming)
{
    if (!player || !incoming || player->record == incoming)
        return;
    PlayerRecord* outgoing = player->record;
    Model_SwapPlayerModels(outgoing, incoming);
    player->record = incoming;
    Rec_SetStatsEntity(incoming, &player->ent);
    Rec_SetStatsOnCourt(incoming, 1);
    if (outgoing) {
        Rec_SetStatsEntity(outgoing, nullptr);
        Rec_SetStatsOnCourt(outgoing, 0);
    }
    EmoQueue_Clear(&player->emotions);
    Sim_UpdatePlayerScale(player);
}

