/*
 * Takes the court out of play when the game is over and walks a short sequence to the post-game
 * scene and back to the front end. EndGame_Start settles winner and loser, freezes both teams and
 * sets the first step; EndGame_Update then advances one step a call, and EndGame_Finish gives the
 * controls back and raises the pending action. g_EndGameSeqState gates all three, so Start has no
 * effect while the sequence runs, and Update and Finish have none while it is idle. Winner and
 * loser stay readable after the finish, until EndGame_Init or the next start.
 */
#include "Game/sim/EndGame.h"

#include "Game/anim/AnimServices.h"
#include "Game/arena/ArenaServices.h"
#include "Game/behaviours/BhvTypes.h"
#include "Game/core/GameServices.h"
#include "Game/core/GameTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/physics/PhysicsServices.h"
#include "Game/sim/PlayerMessages.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiServices.h"

EndGameSeqState g_EndGameSeqState = kEndGameIdle;
EndGameStep g_EndGameStep = kEndGameStepNone;
SimTeam* g_EndGameLoser = nullptr;
SimTeam* g_EndGameWinner = nullptr;
float g_EndGameSkipTimer = 0.0f;
int32_t g_EndGameSkipArmed = 0;

namespace {

constexpr uint32_t kControlsHold = 0x80;
constexpr int32_t kPendingActionGameOver = 3;
constexpr int32_t kSceneModeEnd = 10;
constexpr int32_t kSceneModeScriptDone = 7;
constexpr int32_t kCoachReactGameOver = 1;
constexpr double kSkipAfterSeconds = 2.5;
// Far outside the court, where the referees wait out the post-game scene.
constexpr float kRefereesOffCourt = 14999.0f;

// Stops the first PlayersPerSide players in the team list; the count ends the walk even when the
// list is longer. Body, AI record and message queue are each optional.
void FreezeTeam(const SimTeam& team)
{
    int n = 0;
    for (SimPlayer* p = team.firstPlayer; p && n < g_GameSettings.PlayersPerSide; p = p->nextTeammate, ++n) {
        if (p->ent.body)
            Phy_ResetLimits(p->ent.body);
        if (p->ent.ai)
            p->ent.ai->flags &= ~1u;
        // Its messages are no longer processed.
        if (p->ent.messages)
            p->ent.messages->Flags |= 1u;
    }
}

} // namespace

void EndGame_Init()
{
    g_EndGameSeqState = kEndGameIdle;
    g_EndGameStep = kEndGameStepNone;
    g_EndGameLoser = nullptr;
    g_EndGameWinner = nullptr;
    g_EndGameSkipTimer = 0.0f;
    g_EndGameSkipArmed = 0;
}

void EndGame_Start()
{
    if (g_EndGameSeqState != kEndGameIdle)
        return;
    // A ball held by anything but a player is left as it is.
    if (g_SimBall && g_SimBall->holder && g_SimBall->holder->type == kSimEntityPlayer)
        Sim_DetachBall(g_SimBall, kBallStateDead);
    Tac_ClearPlayCall(&g_HomeTeam);
    Tac_ClearPlayCall(&g_AwayTeam);
    // A tie (the score challenge can end one) goes to the visitors.
    const bool homeWins = g_TeamGameStates[0].Score > g_TeamGameStates[1].Score;
    g_EndGameWinner = homeWins ? &g_HomeTeam : &g_AwayTeam;
    g_EndGameLoser = homeWins ? &g_AwayTeam : &g_HomeTeam;
    FreezeTeam(g_HomeTeam);
    FreezeTeam(g_AwayTeam);
    Sim_SetPlayersControlFlags(kControlsHold);
    Arena_CoachReact(0, kCoachReactGameOver);
    Arena_CoachReact(1, kCoachReactGameOver);
    if (g_HomeCoach)
        g_HomeCoach->reactionState = 1;
    if (g_AwayCoach)
        g_AwayCoach->reactionState = 1;
    for (SimReferee* r = g_SimRefereeList; r; r = r->nextReferee)
        Anim_SetEntityPosition(&r->ent, kRefereesOffCourt, kRefereesOffCourt);
    g_EndGameStep = kEndGameStepStartScene;
    g_EndGameSeqState = kEndGameRunning;
    Anim_SetSceneSequenceMode(kSceneModeEnd);
}

void EndGame_Update()
{
    if (g_EndGameSeqState != kEndGameRunning)
        return;
    // Read before the switch, so a scene that has already ended finishes the sequence in this same
    // call.
    const bool sceneDone = Anim_GetSceneSequenceMode() == kSceneModeScriptDone;
    uint32_t held = 0;
    for (int c = 0; c < kInputControllers; ++c)
        held |= Input_GetHeld(c, 0);
    g_EndGameSkipTimer += g_SimFrameDt;

    bool skip = false;
    // Tests held buttons, not fresh presses: keeping cross down counts the same as pressing it
    // again later. After EndGame_ArmSkip the first press no longer zeroes the timer.
    if (held & kPadCross) {
        // The first press only starts the count.
        if (!g_EndGameSkipArmed) {
            g_EndGameSkipTimer = 0.0f;
            g_EndGameSkipArmed = 1;
        } else {
            skip = double(g_EndGameSkipTimer) > kSkipAfterSeconds;
        }
    }
    // Overrides whatever step was due, so the switch below goes straight to EndGame_Finish.
    if (skip || sceneDone) {
        g_EndGameStep = kEndGameStepFinish;
        Arena_IntroHook3(1.0f);
        Arena_IntroHook1(1.0f);
        Arena_IntroHook2(1.0f);
    }
    // Without a skip the sequence takes three calls: start the scene, update it once, finish.
    switch (g_EndGameStep) {
    case kEndGameStepStartScene:
        Anim_StartPostGameScene();
        g_EndGameStep = kEndGameStepSceneStarted;
        break;
    case kEndGameStepSceneStarted:
        Anim_UpdatePostGameScene();
        g_EndGameStep = kEndGameStepFinish;
        break;
    case kEndGameStepFinish:
        EndGame_Finish();
        break;
    default:
        break;
    }
}

void EndGame_Finish()
{
    // Keeps the pending action from being raised twice, since both the last step and
    // EndGame_Shutdown come here.
    if (g_EndGameSeqState != kEndGameRunning)
        return;
    g_EndGameSeqState = kEndGameIdle;
    Sim_ClearPlayersControlFlags(kControlsHold);
    Settings_SetPendingAction(kPendingActionGameOver);
}

void EndGame_Shutdown() { EndGame_Finish(); }

SimTeam* EndGame_GetWinner() { return g_EndGameWinner; }
SimTeam* EndGame_GetLoser() { return g_EndGameLoser; }
// Compares against the home team, so before a winner is set this returns 1, as does
// EndGame_IsLoserAway.
int EndGame_IsWinnerAway() { return g_EndGameWinner != &g_HomeTeam ? 1 : 0; }
int EndGame_IsLoserAway() { return g_EndGameLoser != &g_HomeTeam ? 1 : 0; }
void EndGame_ArmSkip() { g_EndGameSkipArmed = 1; }
