// The pre-game sequence: the phases that run the scripted introductions and
// walk-out before the opening tip.
#include "Game/anim/AnimServices.h"
#include "Game/arena/ArenaServices.h"
#include "Game/audio/AudioServices.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/core/GameServices.h"
#include "Game/core/GameTypes.h"
#include "Game/core/zkmem.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/moves/MoveTypes.h"
#include "Game/presentation/PresentationServices.h"
#include "Game/screens/ScreenServices.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimSequences.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"

// Raised by Sim_InitPregameSequence once the stage table is filled and cleared by
// Sim_EndPregameSequence. While it is 0, no phase is stepped.
int32_t g_PregameSeqActive = 0;
SimPregamePhase g_PregameSeqPhase = kPregamePhaseNone;
// Counts on even with no sequence active, because the update adds the frame time before it tests
// the active flag.
float g_PregameElapsed = 0.0f;
// The cross button at the last update, taken over all controllers. A skip needs it to go from up
// to down, so a button kept held counts once.
int32_t g_PregameSkipHeld = 0;

namespace {

constexpr int32_t kSceneModeStart = 5;
constexpr int32_t kSceneModeEnd = 10;
constexpr int kStageHomeBench = 10;
constexpr int kStageAwayBench = 20;
// Keeps the two bench blocks of the table apart: the home bench has entries 10 to 19, the away
// bench 20 to 29.
constexpr int kStageBenchPerTeam = 10;

int32_t s_sequenceWork[6];   // the sequence's work block

// A null arena gives false, so a missing arena record does not by itself turn the introductions
// off.
bool NoIntroductionArena(const ArenaRecord* arena)
{
    if (!arena)
        return false;
    if (arena->venueFlag)
        return true;
    const int id = arena->id;
    return id == 502 || id == 605 || id == 607 || id == 608;
}

// Follows the team's own record order, not the order of the player list. Every slot of the side is
// written, null where no player is found, so no pointer from an earlier game is left in it.
void FillStarters(SimTeam* team, int first)
{
    PlayerRecord* record = team->firstPlayerOf ? team->firstPlayerOf() : nullptr;
    for (int i = 0; i < kSimMaxPlayersPerSide; ++i) {
        SimPlayer* p = Sim_FindPlayerByRecord(team, record);
        g_BenchSeats.entries[first + i] = p ? &p->ent : nullptr;
        record = record && team->nextPlayerOf ? team->nextPlayerOf(record) : nullptr;
    }
}

// Stops after ten men even if the list is longer, so the home bench cannot run into the away
// block.
void FillBench(const SimTeam* team, int first)
{
    int i = 0;
    for (SimBench* b = team->firstBench; b && i < kStageBenchPerTeam; b = b->nextTeamBench, ++i)
        g_BenchSeats.entries[first + i] = &b->ent;
}

// Besides the behaviours, the scene flag and a still pending move request have to go, or the next
// scene would start with a move asked for by the last one.
void ReleaseActor(SimEntity* e)
{
    Bhv_ResetForScene(e);
    Bhv_Clear(e);
    Bhv_ClearAiActionState(e);
    if (e->move) {
        e->move->stateFlags &= ~kMoveFlagScene;
        e->move->requestedMove = 0;
    }
}

// Runs one phase per call. A phase that names its successor leaves it to the next update, so the
// phases are at least a frame apart.
void StepPhase()
{
    switch (g_PregameSeqPhase) {
    case kPregamePhasePlaceTeams:
        Sim_PlaceForGameStart();
        Sim_ResetActorsForSequence();
        g_PregameSeqPhase = kPregamePhaseStartIntroductions;
        break;
    case kPregamePhaseStartIntroductions:
        Sim_StartIntroductions();
        g_PregameSeqPhase = kPregamePhaseIntroductions;
        break;
    // This phase does not end itself: Sim_UpdatePregameSequence moves it on, after a press or when
    // the scene mode reaches 6 or 7.
    case kPregamePhaseIntroductions:
        Sim_UpdateIntroductions();
        break;
    // Also reached when the skip came before Sim_StartIntroductions. Sim_EndIntroductions then
    // returns at once, because the scene mode is not yet that of the shoot-around.
    case kPregamePhaseEndIntroductions:
        Rim_Reset(0);
        Rim_Reset(1);
        Sim_EndIntroductions();
        ShMatchupIntro_Close();
        g_PregameSeqPhase = kPregamePhaseStartWalkOut;
        Scene_SetLightFadeTime(1.0f);
        // The cut from the introductions to the walk-out goes under the wipe.
        Wipe_Start(1.0f);
        break;
    // The reset clears behaviours, so it has to come before Sim_StartWalkOut, which pushes the
    // idle behaviour each walk-out actor runs on.
    case kPregamePhaseStartWalkOut:
        Sim_ResetActorsForSequence();
        Sim_StartWalkOut();
        g_PregameSeqPhase = kPregamePhaseWalkOut;
        break;
    case kPregamePhaseWalkOut:
        if (!Sim_UpdateWalkOut())
            g_PregameSeqPhase = kPregamePhaseFinishWalkOut;
        break;
    case kPregamePhaseFinishWalkOut:
        Sim_FinishWalkOut();
        g_PregameSeqPhase = kPregamePhaseAwaitBarrier;
        break;
    case kPregamePhaseAwaitBarrier:
        // Polled once per update. Sim_EndPregameSequence sets the phase back to none, so this
        // block runs a single time.
        if (Input_IsLockstepBarrierReached()) {
            Sim_EndPregameSequence();
            Speech_StopCommentary();
            Speech_FlushPaQueue();
            Cwd_SetIntroDone();
            PA_Stop_Music(-1);
            Present_EndIntroductions();
            g_FastForwardTicks = 0;
        }
        break;
    default:
        break;
    }
}

} // namespace

void Sim_InitPregameSequence()
{
    g_PregameSeqActive = 0;
    g_PregameSeqPhase = kPregamePhaseNone;
    // Practice leaves before the music and the fast-forward count are touched; the other games
    // without introductions reset both.
    if (g_GameSettings.GameType == kGameTypePractice)
        return;
    if (!g_GameSettings.OptPlayerIntros || NoIntroductionArena(Settings_GetArena()) ||
        g_GameSettings.GameType == kGameTypeDemo || g_GameFastForward) {
        PA_Stop_Music(-1);
        g_FastForwardTicks = 0;
        return;
    }
    ZkMem_Set(s_sequenceWork, 0, sizeof s_sequenceWork);
    // The seats must be filled before the first phase runs: the introductions and
    // Sim_ReleaseStarters find their men through g_BenchSeats.
    FillStarters(&g_HomeTeam, 0);
    FillStarters(&g_AwayTeam, kSimMaxPlayersPerSide);
    FillBench(&g_HomeTeam, kStageHomeBench);
    FillBench(&g_AwayTeam, kStageAwayBench);
    // The hold is lifted by Sim_StartWalkOut, or by Sim_EndPregameSequence when the walk-out was
    // skipped before it started.
    Sim_SetPlayersControlFlags(kConFlagSequenceHold);
    g_PregameSeqPhase = kPregamePhasePlaceTeams;
    g_PregameSeqActive = 1;
    Anim_SetSceneSequenceMode(kSceneModeStart);
    g_PregameElapsed = 0.0f;
    g_FastForwardTicks = 0;
    g_JumpBallTossed = 0;
}

void Sim_UpdatePregameSequence()
{
    g_PregameElapsed += g_SimFrameDt;
    if (!g_PregameSeqActive)
        return;
    // For this game type the phase is overwritten on each update, so the scripted phases do not
    // run, a press changes nothing, and only the barrier is waited for.
    const bool gymRat = g_GameSettings.GameType == kGameTypeRidOva;
    if (gymRat)
        g_PregameSeqPhase = kPregamePhaseAwaitBarrier;

    uint32_t held = 0;
    for (int c = 0; c < kInputControllers; ++c)
        held |= Input_GetHeld(c, 0);
    const int cross = (held & kPadCross) ? 1 : 0;
    const bool pressed = cross && !g_PregameSkipHeld;
    g_PregameSkipHeld = cross;
    const int32_t mode = Anim_GetSceneSequenceMode();
    const SimPregamePhase phase = g_PregameSeqPhase;
    const bool autoSkip = (phase == kPregamePhaseIntroductions || phase == kPregamePhaseWalkOut) &&
                          (mode == 6 || mode == 7 || gymRat);
    // A press during the introductions goes to their end phase, which StepPhase runs in this same
    // update, so the clean-up is not skipped. The walk-out then plays unless cross is released and
    // pressed again. While the teams are being placed a press has no effect.
    if (pressed || autoSkip) {
        if (phase == kPregamePhaseStartIntroductions || phase == kPregamePhaseIntroductions)
            g_PregameSeqPhase = kPregamePhaseEndIntroductions;
        else if (phase == kPregamePhaseStartWalkOut || phase == kPregamePhaseWalkOut)
            g_PregameSeqPhase = kPregamePhaseFinishWalkOut;
    }
    StepPhase();
}

void Sim_EndPregameSequence()
{
    // A second call would otherwise force the game state back to the jump ball.
    if (!g_PregameSeqActive)
        return;
    Arena_EndIntroLights();
    g_PregameSeqActive = 0;
    g_PregameSeqPhase = kPregamePhaseNone;
    Sim_ClearPlayersControlFlags(kConFlagSequenceHold);
    Cch_ResetRotation();
    g_SimGameState = kGameStateJumpBall;
    Sim_ReleaseStarters();
    Anim_RearmSceneFlags();
    Arena_CoachReact(0, 2);
    Arena_CoachReact(1, 2);
    Anim_SetSceneSequenceMode(kSceneModeEnd);
}

void Sim_ReleaseStarters()
{
    for (int i = 0; i < kStageStarters; ++i)
        if (SimEntity* e = g_BenchSeats.entries[i])
            ReleaseActor(e);
}

// Works from the live lists and not from the stage table, so it reaches men who have no seat in
// it. Bench men and cheerleaders get a lighter reset than players: their scene flag is left as it
// is.
void Sim_ResetActorsForSequence()
{
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        ReleaseActor(&p->ent);
    for (SimBench* b = g_SimBenchList; b; b = b->nextBench) {
        Bhv_Clear(&b->ent);
        Bhv_ClearAiActionState(&b->ent);
        if (b->ent.move)
            b->ent.move->requestedMove = 0;
    }
    for (SimCheerleader* c = g_SimCheerleaderList; c; c = c->nextCheerleader) {
        Bhv_Clear(&c->ent);
        if (c->ent.move)
            c->ent.move->requestedMove = 0;
    }
    Bhv_StartTeamReaction(0, 7);
    Bhv_StartTeamReaction(1, 7);
}

// Clears behaviours before placing, so that no old behaviour goes on moving a man who has just
// been seated.
void Sim_ResetBenchForSequence()
{
    for (int i = kStageStarters; i < kStageEntries; ++i)
        if (SimEntity* e = g_BenchSeats.entries[i])
            Bhv_Clear(e);
    Sim_PlaceBench();
}

void Sim_DimArenaLights()
{
    for (int channel = 0; channel < 4; ++channel)
        Arena_SetLightFade(channel, 1.0f, 0.25f, 2.0f);
}
