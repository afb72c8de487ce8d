// Stand-ins for the arena modules not built yet, under the names their own
// modules will give them: the cheerleaders' and coaches' looks, the
// modules the stadium manager runs and the coaches' reactions. Each section
// is what the rest of the game needs of that module until it exists.
#include "Game/anim/Anim.h"
#include "Game/anim/Model.h"
#include "Game/anim/PlayerModels.h"
#include "Game/arena/Arena.h"
#include "Game/arena/ArenaFont.h"
#include "Game/arena/Cheer.h"
#include "Game/arena/Coach.h"
#include "Game/arena/CoachReactions.h"
#include "Game/arena/Jumbotron.h"
#include "Game/arena/StadiumParts.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"
#include "Game/gfx/zkclut.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zkview.h"
#include "Game/gfx/zktexture.h"
#include "Game/core/zkres.h"
#include "Game/moves/CoachMoves.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Ball.h"
#include "Game/sim/Court.h"
#include "Game/sim/EndGame.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"

void Scene_SetLightFadeTime(float) {}

// ---------------------------------------------------------------------------
// StadiumParts
// The arena modules the stadium manager runs that are not built yet: each
// has nothing to set up, step or draw.

// No sideline coach reaction keeps the timeout camera off its coach.
int Arena_GetCoachFlag(int) { return 0; }

// ---------------------------------------------------------------------------
// CoachReactionStandIns
// The coach reaction logic's side of the coach moves. The reaction machine
// (its behaviours, stance flags and timers) is not built yet: the returns at
// the end of a reaction or a stance put the coach back into his stand move.

namespace {

constexpr int32_t kStanceCone = 8192;

AnimRef s_reactionAnim[2] = {nullptr, nullptr};

const SimCoach* AsCoach(const SimEntity* e)
{
    return e && e->type == kSimEntityCoach ? reinterpret_cast<const SimCoach*>(e) : nullptr;
}

int Side(const SimEntity* e)
{
    const SimCoach* c = AsCoach(e);
    return c && c->teamIndex == 1 ? 1 : 0;
}

bool HaltedState()
{
    return g_SimGameState == kGameStatePeriodEnd || g_SimGameState == kGameStateTimeout ||
           g_SimGameState == kGameStateTimeoutCalled;
}

void BackToStand(SimEntity* coach)
{
    if (!coach || HaltedState())
        return;
    Mvs_ClearTransientFlags(coach->move);
    Mvs_ForceCoachStand(coach);
}

} // namespace

AnimRef Arena_GetCoachReactionAnim(const SimEntity* coach) { return s_reactionAnim[Side(coach)]; }

void Arena_SetCoachReactionAnim(int side, AnimRef animation) { s_reactionAnim[side == 1 ? 1 : 0] = animation; }

int Arena_IsCoachTeamOnOffense(const SimEntity* coach)
{
    const SimCoach* c = AsCoach(coach);
    return c && c->team && c->team == g_OffenseTeam ? 1 : 0;
}

int Arena_ShouldCoachLeaveStance(const SimEntity* coach)
{
    if (g_EndGameSeqState == kEndGameRunning || HaltedState())
        return 1;
    if (!coach || !g_SimBall || !g_SimBall->physics)
        return 0;
    const int32_t d = ZkMath_Signed16(Sim_GetAngleToPoint(coach, g_SimBall->physics->position) -
                                      int32_t(Anim_GetFacing(coach)));
    return d < -kStanceCone || d > kStanceCone ? 1 : 0;
}

void Arena_CoachEndReaction(SimEntity* coach) { BackToStand(coach); }
void Arena_CoachEndStance(SimEntity* coach) { BackToStand(coach); }

