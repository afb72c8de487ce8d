/*
 * Runs a simulated game from set-up to teardown and draws it. Sim_InitGame builds the pools, the
 * balls and the rule, AI, animation and physics units, and Sim_UpdateFrame then steps those units
 * in a fixed order and returns what the referees decided. A scrimmage restart is only requested
 * through a flag: the next Sim_UpdateFrame sees it and calls Sim_ResetGame, which tears the units
 * down and builds them again around the same players. Sim_ShutdownGame shares that teardown and
 * can free the pools as well. Sim_DrawGame reads the state the last step left and works through
 * the global entity lists.
 */
#include "Game/sim/SimDriver.h"

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/arena/ArenaServices.h"
#include "Game/audio/AudioServices.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/camera/CameraServices.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkres.h"
#include "Game/core/zksprintf.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/physics/PhysicsServices.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/presentation/PresentationServices.h"
#include "Game/screens/ScreenServices.h"
#include "Game/sim/Emotions.h"
#include "Game/sim/EndGame.h"
#include "Game/sim/EventLog.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/GameRecords.h"
#include "Game/sim/PlayerMessages.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimSequences.h"
#include "Game/sim/SimTimer.h"
#include "Game/sim/SimView.h"
#include "Game/sim/UserStats.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"

// Rows: game types 0-8 by their code, then the scrimmage practice.
const int32_t g_SimEntityCounts[kSimCountRows][kSimCountColumns] = {
    {-1, 7, -1, 7, 2, 3, 8, 0, 1}, // exhibition
    {-1, 7, -1, 7, 2, 3, 8, 0, 1}, // season
    {-1, 7, -1, 7, 2, 3, 8, 0, 1}, // playoff
    {-1, 7, -1, 7, 2, 3, 8, 0, 1}, // season playoff
    {5, 7, 5, 0, 0, 0, 8, 0, 1},   // practice, Standard or Free Throw
    {-1, 7, -1, 7, 2, 3, 8, 0, 1}, // demo
    {-1, 7, -1, 7, 2, 3, 8, 0, 1}, // tournament
    {-1, 7, -1, 7, 2, 3, 8, 0, 1}, // franchise
    {-1, 7, -1, 7, 2, 3, 8, 0, 1}, // gym rat
    {-1, 7, -1, 0, 0, 3, 8, 0, 1}, // practice, Scrimmage
};

ZkProfiler g_SimProfiler = {};
SimUpdateMode g_SimUpdateMode = kSimModeNormal;
int32_t g_SimTicksUnseen = 0;
int32_t g_ScrimmageRestartPending = 0;
int32_t g_ScrimmageInboundMarked = 0;
int32_t g_IndicatorsEnabled = 0;
float g_IndicatorBlinkRate = 4.5f;
int32_t g_ProfilerShown = 0;
int32_t g_NoSidelineReactions = 0;
// Copy of the game clock, taken by Sim_ResetGame and Sim_ShutdownGame before the units are shut
// down.
float g_SavedGameClock = 0.0f;
float g_BallPrevPos[3] = {};
float g_BallPrevPos2[3] = {};
// 0 until Sim_UpdateBallVelocity has taken its first position; a velocity needs two.
int32_t g_BallVelocityValid = 0;
float g_BallSoundVelocity[3] = {};
int32_t g_JumpBallTossed = 0;

struct ZkFont;

namespace {

constexpr int32_t kPracticeKindScrimmage = 1;
constexpr int32_t kPracticeKindFreeThrow = 2;
constexpr int32_t kDirectorBetweenQuarters = 66;

bool IsPractice() { return g_GameSettings.GameType == kGameTypePractice; }

// Runs one unit step inside a profiler section.
void Section(const char* label, void (*step)())
{
    // The index returned here must go back to the matching Stop. Steps that take an argument or
    // return a value don't fit this signature, so Sim_UpdateFrame brackets those by hand.
    const int index = ZkProfiler_Start(&g_SimProfiler, label, kSimSectionColor);
    step();
    ZkProfiler_Stop(&g_SimProfiler, index);
}

// Keeps each player's face clip in step with the emotion queue. A changed clip starts at time 0
// and first advances on the next frame; an unchanged one loops.
void UpdateFaceClips(float dt)
{
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer) {
        MoveState* move = p->ent.move;
        if (!move)
            continue;
        const int32_t clip = EmoQueue_GetCurrent(&p->emotions);
        if (clip != move->faceClip) {
            move->faceClip = clip;
            move->clipTime = 0.0f;
            continue;
        }
        move->clipTime += dt;
        const float length = Model_GetEmotionClipLength(clip);
        // Subtracting the length instead of zeroing keeps the overshoot, so the loop doesn't
        // drift: with a 2.0 s clip, 1.99 + 0.03 gives 2.02 and wraps to 0.02.
        if (move->clipTime > length)
            move->clipTime -= length;
    }
}

// Scale applied to the frame time. Settings other than 0 and 2 take the default, so a 0.02 s frame
// becomes 0.0172, 0.022 or 0.0208 s.
float GameSpeedFactor()
{
    switch (Settings_GetGameSpeed()) {
    case 0:
        return 0.86f;
    case 2:
        return 1.1f;
    default:
        return 1.04f;
    }
}

// Teardown common to the scrimmage reset and the full shutdown. Both callers run it while
// g_SimBall and the balls still exist, and shut the root timer and the profiler down only
// afterwards.
void UnitShutdown()
{
    Sim_EndPregameSequence();
    EndGame_Shutdown();
    Sim_ResetHook();
    Replay_CaptureShutdown();
    Cwd_Shutdown();
    Camera_ShutdownState();
    EvtLog_Shutdown();
    Rec_UnlinkTimers();
    Ply_Shutdown();
    Cch_Shutdown();
    Rst_Shutdown();
    REF_Shutdown();
    Msg_Shutdown();
    Bhv_Shutdown();
    Col_Shutdown();
    Phy_Shutdown();
    Anim_Shutdown();
    Mvs_Shutdown();
    Con_Shutdown();
    Hur_Shutdown();
}

// Resolves a court entry of the count table: -1 means "use the players-per-side setting", held
// between 0 and the per-side maximum, while other values pass unchanged. An entry of 5 stays 5
// whatever the setting; -1 with a setting of -2 gives 0.
int32_t CourtCount(int32_t count)
{
    if (count != -1)
        return count;
    const int32_t perSide = g_GameSettings.PlayersPerSide;
    return perSide < 0 ? 0 : (perSide > kSimMaxPlayersPerSide ? kSimMaxPlayersPerSide : perSide);
}

// ---------------------------------------------------------------------------
// Drawing

void DrawPlayer(SimPlayer* p, int index)
{
    SimEntity& e = p->ent;
    MoveState* move = e.move;
    const KAnimHeader* header = KAnim_GetHeader(e.anim ? e.anim->chanA.anim.Get() : nullptr, 0);
    const int visible = Camera_IsEntityVisible(&e);
    // The full-screen effect leaves the camera's subjects unshaded.
    const int shaded = (g_SimView.fullScreenEffectShown && !Camera_IsFocusSubject(&e)) || !visible;
    // Neutral pair used for both the look-at and the hand poses when the entity has no move.
    const int32_t zero[2] = {0, 0};
    const int32_t* lookAt = move ? move->lookAt : zero;
    // The blend words last only while the animation carries them.
    if (move && !(header && (header->flags & kKAnimFlagBlendWords))) {
        move->blend[0] = 0;
        move->blend[1] = 0;
    }
    // The hands take the poses the animation events set (left, then right).
    const int32_t* hands = move ? move->handPose : zero;
    Model_SubmitPlayer(p->record, e.joints, visible, 0, lookAt[0], lookAt[1], hands[0], hands[1],
                       move ? move->faceClip : 0, shaded, move ? move->clipTime : 0.0f);

    const int controller = e.control ? e.control->port : -1;
    const int highlight =
        (Bhv_IsDrivingTheLane(&e) && p->heuristics && p->heuristics->values[kHurSlotAlleyOop] >= 1.0f) ||
        Mvs_IsAlleyOopFinish(&e);
    const int ring = Model_DrawPlayerRing(&e, index, highlight, g_SimTime, 1.0f);
    // An indicator is drawn for a player with a controller port, an attached entity or a ring; the
    // end-game and pregame sequences suppress it.
    const bool wanted = controller >= 0 || e.attached || ring;
    if (!wanted || g_EndGameSeqState == kEndGameRunning || g_PregameSeqActive)
        return;
    bool shown = true;
    // Until blinkUntil has passed, the indicator shows only in odd half-cycles. At a rate of 4.5
    // there are 9 half-cycles a second: time 1.0 gives 9, shown; time 1.2 gives 10.8, cut to 10,
    // hidden.
    if (!(g_SimTime > p->blinkUntil))
        shown = (int32_t(g_SimTime * g_IndicatorBlinkRate * 2.0f) & 1) != 0;
    if (!shown || !e.joints)
        return;
    const float* a = e.joints[kSimJointFootA].m;
    const float* b = e.joints[kSimJointFootB].m;
    // Elements 12 and 14 are the x and z of a joint's position. The midpoint between the feet with
    // y forced to 0 keeps the indicator on the floor when the player jumps.
    const float floor[3] = {(a[12] + b[12]) * 0.5f, 0.0f, (a[14] + b[14]) * 0.5f};
    // Stays 0 unless input flag bit 0 is set and the ball is being inbounded or is live.
    float stamina = 0.0f;
    if (e.control && (e.control->inputFlags & 1u) &&
        (g_SimGameState == kGameStateInbound || g_SimGameState == kGameStateLive))
        stamina = Rst_GetStamina(p->record);
    if (FrontEnd_IsDemoModeActive())
        return;
    Model_DrawPlayerIndicator(controller, floor, p->heldBall != nullptr, p->record, p->slot, stamina);
}

} // namespace

// ---------------------------------------------------------------------------
// Life of a game

int Sim_GetEntityCountRow()
{
    // The scrimmage has to be tested first: it shares the practice game type and would otherwise
    // pick the row of the other practice kinds.
    const int32_t type = g_GameSettings.GameType;
    if (type == kGameTypePractice && g_GameSettings.OptPracticeKind == kPracticeKindScrimmage)
        return kSimCountScrimmageRow;
    // A game type from outside the known codes plays as an exhibition.
    return type >= kGameTypeExhibition && type <= kGameTypeRidOva ? int(type) : 0;
}

// True for the practice kinds other than scrimmage. It and Game_IsScrimmagePractice are never both
// true, and both return 0 outside practice.
int Game_IsRulelessPractice()
{
    return IsPractice() && g_GameSettings.OptPracticeKind != kPracticeKindScrimmage;
}

int Game_IsScrimmagePractice()
{
    return IsPractice() && g_GameSettings.OptPracticeKind == kPracticeKindScrimmage;
}

// Ties the game state to the inbound phase. In live play a call is refused until the phase is back
// to none, so a state already live with the pass still marked as thrown returns 0; during an
// inbound it is allowed only once the inbounder is at the spot or has thrown.
int Sim_IsPlayCallAllowed()
{
    const int32_t phase = REF_GetInboundPhase();
    if (g_SimGameState == kGameStateLive)
        return phase == kInboundNone ? 1 : 0;
    if (g_SimGameState == kGameStateInbound)
        return phase == kInboundAtSpot || phase == kInboundPassThrown ? 1 : 0;
    return 0;
}

// With fullInit set, creates the people and the teams too; with 0 it expects them to exist from an
// earlier full init, which is how Sim_ResetGame calls it.
void Sim_InitGame(int fullInit)
{
    g_IndicatorBlinkRate = 4.5f;
    g_ScrimmageRestartPending = 0;
    g_ScrimmageInboundMarked = 0;
    g_NoSidelineReactions = 0;

    ZkProfiler_Init(&g_SimProfiler,
                    static_cast<ZkFont*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("FONT"), "help")));
    Anim_TimerInitRoot();

    const int32_t* counts = g_SimEntityCounts[Sim_GetEntityCountRow()];
    const int32_t homeCourt = CourtCount(counts[kSimCountHomeCourt]);
    const int32_t awayCourt = CourtCount(counts[kSimCountAwayCourt]);
    if (fullInit) {
        Sim_CreatePlayerPool(homeCourt + awayCourt);
        Sim_CreateBenchPool(counts[kSimCountHomeBench] + counts[kSimCountAwayBench]);
        Sim_CreateCoaches(counts[kSimCountCoaches]);
        Sim_CreateReferees(counts[kSimCountReferees]);
        Sim_CreateCheerleaders(counts[kSimCountCheerleaders]);
        Sim_CreateExtraPool(counts[kSimCountExtra]);
        Sim_SetupTeams(homeCourt, counts[kSimCountHomeBench], awayCourt, counts[kSimCountAwayBench]);
    }
    // Outside the fullInit block because both the reset and the shutdown free the balls, even when
    // the pools are kept.
    Sim_CreateBalls(counts[kSimCountBalls]);
    g_SimBall = g_SimBallList;
    g_IndicatorsEnabled = 1;

    Hur_Init();
    Con_Init();
    Anim_Init();
    Mvs_Init();
    Mvs_ResetIdleVariationClaims();
    Mvs_ResetShotGlobals();
    Phy_Init();
    Col_Init();
    Bhv_InitAiRecords();
    Msg_Init();
    REF_InitReferees();
    Rst_Init();
    Rec_InitGameRecords();
    Cch_Init();
    EvtLog_Init();
    UserStats_Init();
    Camera_InitState();
    Cwd_Init();
    Replay_CaptureInit();
    // Recording starts switched off; Sim_ResetGame turns it back on once its restart is complete.
    Replay_DisableRecording();
    Ply_Init(fullInit);
    Cwd_ClearCues();
    Bhv_ResetBenchState();
    Anim_InitPairScenes();
    Bhv_InitBenchTuning();
    Bhv_InitStarterAnimLists();
    Bhv_ClearInboundSignalTime();
    Sim_InitStageTable();
    Sim_InitPregameSequence();
    EndGame_Init();
    Emo_SetGainingSide(nullptr);
    Sim_PlaceForGameStart();
    Bhv_InitDribbleMoveTimes();
    Emo_Init();

    if (IsPractice() && g_GameSettings.OptPracticeKind == kPracticeKindFreeThrow)
        Sim_StartFreeThrowPractice(0);

    if (g_SimBall && g_SimBall->physics)
        g_SimBall->physics->active = 1;
}

SimFrameResult Sim_UpdateFrame(SimUpdateMode mode, float dt)
{
    // Caps a long frame before anything uses it: a 0.2 s hitch moves the game on by 0.05 s, times
    // the speed factor.
    if (double(dt) > 0.05)
        dt = 0.05f;
    // The reset takes up the whole frame. Doing it here, before any unit has stepped, means no
    // unit is torn down halfway through its own update.
    if (g_ScrimmageRestartPending && Game_IsScrimmagePractice()) {
        Sim_ResetGame();
        return SimFrameResult(mode);
    }
    g_SimUpdateMode = mode;
    if (mode == kSimModePeriodBreak)
        Director_FireEvent(kDirectorBetweenQuarters);

    // Runs before the early returns and the speed scaling, so faces keep moving in the no-step
    // mode and ignore the game speed setting.
    UpdateFaceClips(dt);

    if (mode == kSimModeNoStep)
        return kSimFramePlaying;
    // A zero step must not go further: Sim_UpdateBallVelocity divides by dt. The early returns
    // also all come before the profiler frame opens, so no section is left running.
    if (!(dt > 0.0f))
        return kSimFramePlaying;

    ZkProfiler_BeginFrame(&g_SimProfiler);
    const int total = ZkProfiler_Start(&g_SimProfiler, "Total", kSimSectionColor);

    dt *= GameSpeedFactor();

    // The steps run through Section get no dt, so the root timer has to move before them.
    Anim_TimerAdvanceRoot(dt);
    Replay_CaptureFrame();
    Phy_SavePreviousTransforms();
    Sim_UpdateBenchFlags();
    Sim_UpdatePregameSequence();
    EndGame_Update();
    Sim_UpdateBallVelocity(dt);

    Section("HUR", Hur_Update);
    Section("CON", Con_Update);
    Section("CCH", Cch_Update);
    Section("PLY SYS", Ply_Update);
    Section("PRC", Msg_Update);
    const int behaviours = ZkProfiler_Start(&g_SimProfiler, "BHV", kSimSectionColor);
    Bhv_UpdateFrame(behaviours);
    ZkProfiler_Stop(&g_SimProfiler, behaviours);
    Section("MVS", Mvs_UpdateFrame);
    Section("ANM", Anim_Update);
    Section("PHY", Phy_Update);
    Section("RST", Rst_Update);
    Section("COL", Col_Update);
    const int ref = ZkProfiler_Start(&g_SimProfiler, "REF", kSimSectionColor);
    // The result is held to the end of the function: the crowd, camera, records and joint matrices
    // still update on the frame in which a period or the game ends.
    const SimFrameResult result = REF_UpdateReferees();
    ZkProfiler_Stop(&g_SimProfiler, ref);
    const int crowd = ZkProfiler_Start(&g_SimProfiler, "CWD", kSimSectionColor);
    Cwd_Update(dt);
    ZkProfiler_Stop(&g_SimProfiler, crowd);

    Camera_UpdateState();
    Rec_Update();

    const int head = ZkProfiler_Start(&g_SimProfiler, "Head", kSimSectionColor);
    // The look-at targets are set before the joint matrices are built, so the matrices can use
    // this frame's targets. The lap splits the timing of the two.
    Bhv_UpdateLookAtTargets();
    ZkProfiler_Lap(&g_SimProfiler, head, kSimHeadLapColor);
    Mvs_BuildJointMatrices();
    ZkProfiler_Stop(&g_SimProfiler, head);

    Emo_Update(dt);
    Cwd_PostUpdate();
    EvtLog_Update(dt);

    ZkProfiler_Stop(&g_SimProfiler, total);
    return result;
}

// Derives the ball's velocity from its last two sampled positions. The caller must pass a dt above
// zero.
void Sim_UpdateBallVelocity(float dt)
{
    if (!g_SimBall || !g_SimBall->physics)
        return;
    for (int i = 0; i < 3; ++i) {
        g_BallPrevPos2[i] = g_BallPrevPos[i];
        g_BallPrevPos[i] = g_SimBall->physics->position[i];
    }
    // On the first sample the older position is still the initial zero, and the difference would
    // look like a leap from the origin, so the velocity is set to 0 instead.
    if (!g_BallVelocityValid) {
        g_BallVelocityValid = 1;
        for (float& v : g_BallSoundVelocity)
            v = 0.0f;
        return;
    }
    const float inv = 1.0f / dt;
    // A ball that went from x = 100 to 110 with dt 0.02 gives 10 * 50 = 500 units per second.
    for (int i = 0; i < 3; ++i)
        g_BallSoundVelocity[i] = (g_BallPrevPos[i] - g_BallPrevPos2[i]) * inv;
}

// Restarts a scrimmage without freeing players, bench, coaches or teams. The ball leaves its
// holder and the players go idle first, while the units that handle this are still up; scrimmage
// play starts only after Sim_InitGame has rebuilt them.
void Sim_ResetGame()
{
    g_ScrimmageRestartPending = 0;
    if (g_SimBall && g_SimBall->holder)
        Sim_DetachBall(g_SimBall, kBallStateDead);
    Cch_ReleaseAllPlayers();
    Mvs_ResetAllToIdle();
    g_SavedGameClock = g_GameClock;
    Sim_EndPregameSequence();
    UnitShutdown();
    g_SimBall = nullptr;
    Sim_FreeBalls();
    Anim_TimerShutdownRoot();
    ZkProfiler_Shutdown(&g_SimProfiler);
    Sim_InitGame(0);
    REF_StartScrimmage();
    Cch_ResetForRestart();
    Con_AssignControllers();
    EvtLog_ChangePossession(&g_AwayTeam, &g_HomeTeam);
    // Drops the frames captured before the restart, then undoes the switch-off done in
    // Sim_InitGame.
    Replay_ClearBuffer();
    Replay_EnableRecording();
    // Falls back to direction 1 when there is no offence team or it has no game state.
    Camera_SetDirection(g_OffenseTeam && g_OffenseTeam->gameState
                                  ? g_OffenseTeam->gameState->Direction
                                  : 1);
}

// A full shutdown also frees the sound banks and all pools, so the next Sim_InitGame must be a
// full one. Otherwise only the units, the balls, the root timer and the profiler go.
void Sim_ShutdownGame(int full)
{
    g_SavedGameClock = g_GameClock;
    UnitShutdown();
    if (full)
        Audio_UnloadGameBanks();
    g_SimBall = nullptr;
    Sim_FreeBalls();
    if (full) {
        Sim_FreeTeams();
        Sim_FreeReferees();
        Sim_FreePlayerPool();
        Sim_FreeBenchPool();
        Sim_FreeExtraPool();
        Sim_FreeCoaches();
        Sim_FreeCheerleaders();
    }
    Anim_TimerShutdownRoot();
    ZkProfiler_Shutdown(&g_SimProfiler);
}

void Sim_DrawGame()
{
    if (Phy_PoseSideFigures())
        Mvs_ApplySideFigureHeadLookAt();
    int index = 0;
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer, ++index)
        DrawPlayer(p, index);

    // A scrimmage hides the referees here, although Sim_InitGame still creates the number its
    // table row gives.
    if (!Game_IsScrimmagePractice())
        for (SimReferee* r = g_SimRefereeList; r; r = r->nextReferee) {
            Phy_BuildJointsRead(&r->ent, kPhyAllJoints);
            Model_DrawReferee(r->number, r->ent.joints);
        }
    const int32_t zero[2] = {0, 0};
    // Only the bench players the bench shows are drawn.
    for (SimBench* b = g_SimBenchList; b; b = b->nextBench)
        if (b->flags & kBenchFlagActive)
            Model_SubmitPlayer(b->record, b->ent.joints, 1, 0, zero[0], zero[1], zero[0], zero[1], 0, 0,
                               0.0f);
    for (SimCoach* c = g_SimCoachList; c; c = c->nextCoach)
        Arena_DrawCoach(c->teamIndex, c->ent.joints);
    for (SimCheerleader* c = g_SimCheerleaderList; c; c = c->nextCheerleader)
        Cheer_DrawCheerleader(c->index, c->ent.joints);
    for (SimBall* b = g_SimBallList; b; b = b->nextBall) {
        if (!b->physics)
            continue;
        ZkMatrix m;
        // The quaternion fills the rotation; elements 12 to 14 then take the position, which
        // completes the transform.
        ZkMath_QuatsToMatrices(m.m, b->physics->orientation, 1);
        for (int k = 0; k < 3; ++k)
            m.m[12 + k] = b->physics->position[k];
        Model_DrawBall(&m, 0);
    }

    Mvs_AfterDraw();
    // Has to come before Model_EndIndicatorPass, since it adds pass icons to that pass.
    Sim_DrawTeammateIndicators();
    Model_EndIndicatorPass();
    if (g_ProfilerShown)
        ZkProfiler_Show(&g_SimProfiler);
    else
        ZkProfiler_Hide(&g_SimProfiler);
    ZkProfiler_Draw(&g_SimProfiler);
}

// Draws a pass icon over each teammate of the player whose user has input flag bit 2 or 3 set.
void Sim_DrawTeammateIndicators()
{
    SimPlayer* owner = nullptr;
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer) {
        const ControlRecord* c = p->ent.control;
        if (c && c->port >= 0 && (c->inputFlags & ((1u << 2) | (1u << 3))))
            owner = p;
    }
    if (!owner || !g_IndicatorsEnabled || !g_TipoffDone)
        return;
    Con_SetSelfSlot(owner->slot);
    for (SimPlayer* t = owner->team ? owner->team->firstPlayer : nullptr; t; t = t->nextTeammate) {
        if (t == owner || !t->ent.joints)
            continue;
        const float* head = t->ent.joints[kSimJointHead].m;
        // Elements 4 to 6 are the head's own up axis and 12 to 14 its position. The 15.24 offset
        // follows the tilt of the head, while 45.72 is added straight up: an upright head at
        // height 190 puts the icon at 250.96.
        const float at[3] = {head[12] + 15.24f * head[4], head[13] + 15.24f * head[5] + 45.72f,
                             head[14] + 15.24f * head[6]};
        Model_DrawPassIcon(at, t->slot, owner->ent.control->port);
    }
}

void Sim_SetIndicatorsEnabled(int on) { g_IndicatorsEnabled = on; }

// Only raises the flag, so it can be called from inside a unit's update.
void Sim_RequestScrimmageRestart() { g_ScrimmageRestartPending = 1; }

// A scrimmage plays no inbound: once the team AI has set one up it is marked,
// and the scrimmage starts again from its own positions on the next frame.
void Sim_SetScrimmageInboundFlag()
{
    if (!Game_IsScrimmagePractice())
        return;
    g_ScrimmageInboundMarked = 1;
    Sim_RequestScrimmageRestart();
}

// Puts the game straight into the free-throw state, with replay recording off.
void Sim_StartFreeThrowPractice(int controller)
{
    g_SimGameState = kGameStateFreeThrows;
    Cch_SetupFreeThrowPractice(controller);
    Replay_DisableRecording();
    // The holder is a plain entity pointer; the type test must pass before the cast to SimPlayer
    // is valid. It is read after the practice set-up, so the stats cleared belong to whoever holds
    // the ball then.
    if (g_SimBall && g_SimBall->holder && g_SimBall->holder->type == kSimEntityPlayer)
        Rec_ClearPlayerStats(reinterpret_cast<SimPlayer*>(g_SimBall->holder)->record);
}

void Sim_EmptyHook() {}
void Sim_SceneEmptyHook() {}
void Sim_ResetHook() {}

void Sim_PlaySoundEvent(int32_t soundEvent, float volume) { Snd_PlayEvent(soundEvent, volume); }

// Silent in every kind of practice, scrimmage included; Sim_PlaySoundEvent has no such test.
void Sim_PlayRefereeSound(int32_t soundEvent, float volume)
{
    if (!IsPractice())
        Snd_PlayEvent(soundEvent, volume);
}
