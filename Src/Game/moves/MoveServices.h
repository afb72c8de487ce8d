// The services of the move system that the rest of the game calls: the
// move starts and resets, and the queries of what a move is doing (shooting,
// blocking, collision reactions, post play, screens and free throws).
#pragma once

#include <cstdint>

#include "Game/anim/AnimTypes.h"
#include "Game/moves/MoveTypes.h"

struct ShotAnimRecord;
struct SimEntity;

// ---------------------------------------------------------------------------
// The shot block

int Mvs_IsPostBlockLeftAnim(const MoveState* move);
int Mvs_IsPostBlockRightAnim(const MoveState* move);
int Mvs_IsPostBlockCentredAnim(const MoveState* move);
int Mvs_IsPostBlock(const MoveState* move);
int Mvs_GetBlockHandSide(const SimEntity* entity);
int Mvs_IsStrongBlockAnim(int32_t recordIndex);
int Mvs_IsStrongBlock(const SimEntity* entity);
// The block foul chance of the skill level at the player's Fouling rating.
float Mvs_GetBlockFoulChance(const SimEntity* entity);
float Mvs_GetBlockFoulChanceFor(int32_t skillLevel, int32_t fouling);

// ---------------------------------------------------------------------------
// What the collision step starts in the move modules and asks of them

// The rebound's secure-ball move runs.
int Mvs_IsSecuringBall(const SimEntity* entity);
// Setting a screen (held by one is Mvs_IsHeldByScreen, Moves.h).
int Mvs_IsSettingScreen(const SimEntity* entity);
// Post play: a live drop step, the defender's answer or post-defence stance,
// the defender's side of a back-down; the drop step's contact of two players.
int Mvs_IsLiveDropStep(const SimEntity* entity);
int Mvs_IsDefendingPost(const SimEntity* entity);
int Mvs_IsDefendingBackDown(const SimEntity* entity);
void Mvs_OnPostContact(SimEntity* a, SimEntity* b);
// The user crossover runs; with a selected standing animation; the automatic
// crossover runs; a standing crossover is past its forced side step.
int Mvs_IsCrossoverMove(const SimEntity* entity);
int Mvs_HasCrossoverAnim(const SimEntity* entity);
int Mvs_GetCrossoverAutoFlag(const SimEntity* entity);
int Mvs_IsXOverPastSideStep(const SimEntity* entity);
// A pass move plays.
int Mvs_IsPassing(const SimEntity* entity);
// The spin move's state of its last choice and the beaten-by-spin start.
float Mvs_GetSpinStartTime();
int32_t Mvs_GetSpinTurnAngle();
void Mvs_StartBeatenBySpin(SimEntity* spinner, SimEntity* defender);
// The body-contact animation of a against b: 2512 for the clearly bigger
// player, else 450; bit 16 of the entity's animation flags.
int32_t Mvs_PickBodyContactAnim(const SimEntity* a, const SimEntity* b);
int Mvs_HasAnimFlag16(const SimEntity* entity);
// The layup is a standing one.
int Mvs_IsStandingLayup(const SimEntity* entity);

// Times a standing crossover repeated (0 outside one).
int32_t Mvs_GetCrossoverRepeatCount(const SimEntity* entity);
// The push move runs (its words: 0 active, 1 left hand, 2 right hand).
int Mvs_IsInPushMove(const SimEntity* entity);
// The defender reach move runs inside the active window of its reach.
int Mvs_IsReachInWindow(const SimEntity* entity);

// ---------------------------------------------------------------------------
// The collision reaction moves

// Entry points of the collision step. The hit direction is the bearing of
// the push (16-bit angle). Every start but the dribble stumble does nothing
// while the player already reacts.
// Knocked down: a fall in the air when airborne, else on the ground; may injure.
void Mvs_StartCollisionHit(SimEntity* entity, int32_t hitDirection);
// Shoved off the ball, only on the ground and with no move requested.
void Mvs_StartCollisionShove(SimEntity* entity, int32_t hitDirection);

// A dribbler runs into a defender; always starts.
void Mvs_StartDribbleStumble(SimEntity* entity);

// Mvs_IsInCollisionReaction (Moves.h): 1 while any reaction or follow-up
// runs, or the animation marks one.
int Mvs_IsDribbleStumbling(const SimEntity* entity);

// ---------------------------------------------------------------------------
// The defence's moves and the ball holder's answer to them

// Mvs_GetGuardedAttacker and Mvs_IsDefenderClose: MoveModules.h.
int32_t Mvs_PickBodyContactAnim(const SimEntity* a, const SimEntity* b);
int Mvs_IsGuardingNotBodying(const SimEntity* entity);
void Mvs_RandomStanceIdle(SimEntity* entity);

void Mvs_DefenderReachStartFunction(SimEntity* entity);
void Mvs_DefenderReachUpdateFunction(SimEntity* entity);
void Mvs_DefenderReachEndFunction(SimEntity* entity, AnimRef ref, int first, int second);
int Mvs_IsReachInWindow(const SimEntity* entity);
int Mvs_HasAnimFlag16(const SimEntity* entity);

void Mvs_PushStartFunction(SimEntity* entity);
void Mvs_PushUpdateFunction(SimEntity* entity);
int Mvs_IsInPushMove(const SimEntity* entity);

// ---------------------------------------------------------------------------
// The dribble moves

// Queries (Mvs_IsCrossoverMove, Mvs_HasCrossoverAnim, Mvs_GetCrossoverAutoFlag
// and Mvs_IsXOverPastSideStep are declared with the collision's in
// CollisionMoves.h).
int Mvs_GetCrossoverRepeatCount(const SimEntity* entity);
float Mvs_GetXOverTimeToDecision(const SimEntity* entity);
int Mvs_IsXOverPastDecision(const SimEntity* entity);
int Mvs_IsXOverEnding(const SimEntity* entity);

// Chooses the spin for the spinner and keeps it as the shared spin state;
// the target point when asked for.
int32_t Mvs_ChooseSpinAnim(SimEntity* spinner, float* outPoint);
int Mvs_StartSpin(SimEntity* spinner);
void Mvs_StartBeatenBySpin(SimEntity* spinner, SimEntity* defender);
float Mvs_GetSpinStartTime();
int32_t Mvs_GetSpinTurnAngle();
int32_t Mvs_GetSpinEliteRating();
int32_t Mvs_GetSpinAnim();
float Mvs_GetSpinRate();

// ---------------------------------------------------------------------------
// The free-throw moves

void Mvs_StartFreeThrowSequence(SimEntity* entity);
void Mvs_UnlockFreeThrowMove(SimEntity* entity);
int Mvs_IsFreeThrowSetup(const SimEntity* entity);
int Mvs_IsFreeThrowShot(const SimEntity* entity);
int Mvs_IsFreeThrowMove(const SimEntity* entity);
void Mvs_OnFreeThrowRelease(SimEntity* entity);
float Mvs_GetFreeThrowTimeLeft();
// The countdown (seconds) of the timed move now running: the shot-clock
// display shows it while a move has taken the display over.
float Mvs_GetMoveCountdown();

// ---------------------------------------------------------------------------
// Head and eye look-at

// The head and eye step of the coaches and cheerleaders alone.
void Mvs_ApplySideFigureHeadLookAt();
void Mvs_UpdateHeadLookAt(SimEntity* entity);

// ---------------------------------------------------------------------------
// The jump ball

// Seconds the jumper still needs to reach the top of his jump; +infinity
// while he is not in the tip move.
float Mvs_GetJumpBallTimeToTip(const SimEntity* entity);

// ---------------------------------------------------------------------------
// The move modules the move system reaches by name

// The pass requests and the one-touch passer.
int Mvs_PreparePassRequest(SimEntity* entity, int32_t code, MoveRequestQueueEntry* entry);
int Mvs_QueuePassRequest(SimEntity* entity, int32_t code);
int Mvs_IsPassInterruptibleMove(const SimEntity* entity);

// ---------------------------------------------------------------------------
// Move queries and starts the behaviour core calls, where the move system does not have them yet

// 1 in the reach of a rebound jump: from its re-aim to the end of the reach
// (Rebound.cpp).
int Mvs_IsReachPhase(const SimEntity* entity);
int Mvs_IsInBallReachJump(const SimEntity* entity);

// 1 while the entity sets a screen.
int Mvs_IsSettingScreen(const SimEntity* entity);

// ---------------------------------------------------------------------------
// Player moves

extern const MoveAnimList g_WalkOutAnimLists[kMoveWalkOutLists];
extern const MoveAnimList g_ShootAroundAnimLists[2];

void Mvs_Init();
void Mvs_ResetShotGlobals();
// The "MVS" section.
void Mvs_UpdateFrame();
void Mvs_UpdatePlayers();

// Ends the current move early: its end function for each layer, then unlocks.
void Mvs_FinishMove(SimEntity* entity);

// Players only: unlocked, in the default move and its standing clip.
void Mvs_ResetToIdle(SimEntity* entity);
void Mvs_ResetAllToIdle();
void Mvs_ClearTransientFlags(MoveState* move);
// 1 when written; 0 when the word already held a code.
int Mvs_RequestState(SimEntity* entity, int32_t code);
void Mvs_SetHoldDeadline(MoveState* move, float seconds);
float Mvs_GetHoldDeadline(const MoveState* move);
int Mvs_IsHoldDeadlinePassed(const MoveState* move);
// The reach values most move starts set for an on-court player.
void Mvs_SetDefaultReach(SimEntity* entity);
void Mvs_Shutdown();
void Mvs_BuildJointMatrices();
void Mvs_AfterDraw();

// The control record's desired speed (0 without one).
float Mvs_GetDesiredSpeed(const SimEntity* entity);
inline bool Mvs_IsLocked(const MoveState* move) { return move && (move->moveFlags & kMoveFlagLocked); }
inline void Mvs_SetLocked(MoveState* move, bool on)
{
    if (move)
        move->moveFlags = on ? (move->moveFlags | kMoveFlagLocked) : (move->moveFlags & ~kMoveFlagLocked);
}

void Mvs_SetDribbleLive(SimEntity* entity, const char* caller, int line);
void Mvs_KillDribble(SimEntity* entity, const char* caller, int line);
void Mvs_ResetDribbleState(SimEntity* entity, const char* caller, int line);

// 1 while a collision reaction or its follow-up runs, or the animation marks one.
int Mvs_IsInCollisionReaction(const SimEntity* entity);
// Knocks the entity into a hit reaction from the hit direction (the bearing
// of the push); nothing while he already reacts.
void Mvs_StartCollisionReaction(SimEntity* entity, int32_t hitDirection, int32_t injuryAllowed);

// 1 while the entity reaches for a ball in flight.
int Mvs_IsLungingForBall(const SimEntity* entity);
// 1 while the entity holds a caught ball in the move a pass may interrupt.
int Mvs_IsPassInterruptibleMove(const SimEntity* entity);
// 1 while the entity finishes an alley-oop.
int Mvs_IsAlleyOopFinish(const SimEntity* entity);
int Mvs_IsStealAttempt(const SimEntity* entity);

// 1 while a screen holds the entity.
int Mvs_IsHeldByScreen(const SimEntity* entity);
int Mvs_IsPostUpBackDown(const SimEntity* entity);
int Mvs_IsInBackDown(const SimEntity* entity);

// 1 while the move is the jump shot or its follow-on.
int Mvs_IsShooting(const MoveState* move);
// The block-attempt move and its animations.
int Mvs_IsBlockArmed(const MoveState* move);
int Mvs_IsBlockAnimGroupA(const MoveState* move);
int Mvs_IsBlockAnimGroupB(const MoveState* move);
int Mvs_IsBlockAnimOfId(const MoveState* move);
int Mvs_IsBlockAnimFlagged(const SimEntity* entity);
// The jump shot's style.
int Mvs_HasJumpShotStyle(const SimEntity* entity);
int Mvs_IsJumpShotTurnNeg(const SimEntity* entity);
int Mvs_IsJumpShotSquare(const SimEntity* entity);
int Mvs_IsJumpShotTurnPos(const SimEntity* entity);
int Mvs_IsRimFinishTagged(const SimEntity* entity);
int Mvs_IsRimFinishDunkTagged(const SimEntity* entity);
// 1 while the entity plays a reaction move (ReactionMoves.h).
int Mvs_IsInEmoteMove(const SimEntity* entity);
// 1 while the entity stands in the take-charge stance.
int Mvs_IsInTakeChargeStance(const SimEntity* entity);
// Unless it already runs, starts the move that plays a random animation of
// the list, and remembers the list.
void Mvs_StartRandomAnimation(SimEntity* entity, const MoveAnimList* list);

// What a player does when play stops, until the restart mode ends: the
// whistle reaction of his situation and of the side's mood (-1, 0, +1),
// then an idle where he stands (SceneMoves). Non-zero when it started; the
// hold flag (he runs the hold-ball behaviour) adds nothing to what the
// reaction reads from the ball itself.
int Mvs_StartWalkToRestartSpot(SimEntity* player, int32_t side, int hold);
int Mvs_IsWalkingToRestartSpot(const SimEntity* entity);
void Mvs_ResetWalkOutState();
// Variant 0-7, or -1 for a random one.
void Mvs_SetIdleVariant(SimEntity* player, int variant);
// The current move's progress 0..1 while it runs, else 0.
float Mvs_GetMoveProgress(const SimEntity* entity);
// 1 when a dunk finish is open to the entity from where it is; the starts
// answer 1 when the rim finish started (RimFinish.h has the rest).
int Mvs_CanDunk(const SimEntity* entity);
int Mvs_StartLayupOrDunk(SimEntity* entity);
int Mvs_StartDunkAttempt(SimEntity* entity);

// ---------------------------------------------------------------------------
// The pass moves

int Mvs_IsPassing(const SimEntity* entity);

// ---------------------------------------------------------------------------
// Post play

int Mvs_CanStartBackDown(SimEntity* a, SimEntity* b);
void Mvs_StartBackDownStep(SimEntity* a, SimEntity* b);

int Mvs_IsBackingDown(const SimEntity* entity);
int Mvs_IsDefendingBackDown(const SimEntity* entity);
// Either side (Mvs_IsInBackDown in Moves.h is the same answer).
int Mvs_IsBackDownPairMember(const SimEntity* entity);
int Mvs_IsBackDownDefensePhase1(const SimEntity* entity);
int Mvs_GetBackDownSeconds(const SimEntity* entity);

// 1 when the contact dislodges the post player (one draw when it may).
int Mvs_RollPostDislodge(SimEntity* post, SimEntity* defender, float factor);
void Mvs_OnPostContact(SimEntity* a, SimEntity* b);
void Mvs_OnDropStepRateEvent(SimEntity* entity);
void Mvs_OnDropStepContactEvent(SimEntity* entity);
int Mvs_GetDropStepTarget(const SimEntity* entity, float* out);
int Mvs_ShouldLeaveDropStepDefense(SimEntity* defender);
void Mvs_DropStepExtraStep(SimEntity* entity, float time);

int Mvs_IsLiveDropStep(const SimEntity* entity);
int Mvs_IsHoldDropStep(const SimEntity* entity);
int Mvs_IsDefendingDropStep(const SimEntity* entity);
int Mvs_IsDefendingPost(const SimEntity* entity);
int Mvs_IsPostDefenseLeft(const SimEntity* entity);
int Mvs_IsPostDefenseCentred(const SimEntity* entity);
int Mvs_IsPostDefenseRight(const SimEntity* entity);
SimEntity* Mvs_GetDropStepPartner(const SimEntity* entity);
int Mvs_IsDropStepEnding(const SimEntity* entity);
float Mvs_GetDropStepProgress(const SimEntity* entity);
int Mvs_IsDropStepPastMarker(const SimEntity* entity);
int Mvs_IsInDropStepWindow(const SimEntity* entity);

// ---------------------------------------------------------------------------
// Reaction sequences after fouls and baskets (requested codes 87-90)

// 1 while the entity plays one of the four reaction moves.
int Mvs_IsInReactionMove(const SimEntity* entity);

// ---------------------------------------------------------------------------
// The rebound moves

int Mvs_IsReboundJump(const MoveState* move);
int Mvs_IsSecuringBall(const SimEntity* entity);
int Mvs_IsInReboundStance(const SimEntity* entity);
int Mvs_CanReachBall(SimEntity* player);

// ---------------------------------------------------------------------------
// The finishes at the rim

int Mvs_CanLayupOrDunk(const SimEntity* entity);
int Mvs_CanLayup(const SimEntity* entity);
int Mvs_CanDunk(const SimEntity* entity);
int Mvs_StartLayupOrDunk(SimEntity* entity);
int Mvs_StartDunkAttempt(SimEntity* entity);
void Mvs_StartPostFinish(SimEntity* entity);

// Predicates.
int Mvs_IsFinishPastRelease(const SimEntity* entity);
int Mvs_IsRimFinishLayup(const SimEntity* entity);
int Mvs_IsStandingLayup(const SimEntity* entity);
int Mvs_IsStandingDunk(const SimEntity* entity);
int Mvs_IsRimFinish(const SimEntity* entity);

// ---------------------------------------------------------------------------
// The small moves of stoppages and two-actor scenes

// 1 in the idle or the wait variation (not the second idle family).
int Mvs_IsInIdleVariation(const SimEntity* entity);
void Mvs_StartIdleVariationB(SimEntity* entity, int32_t index);
void Mvs_ResetIdleVariationClaims();
void Mvs_ResetIdleVariationClaimsB();

// ---------------------------------------------------------------------------
// Screens

// Setting a screen (also in MoveQueries.h and CollisionMoves.h).
int Mvs_IsSettingScreen(const SimEntity* entity);
// In the screen move and standing or past 0.7 of the arrival animation.
int Mvs_IsScreenSet(const SimEntity* entity);
// As Mvs_IsScreenSet, and 1 outside the screen move.
int Mvs_IsScreenSetOrNone(const SimEntity* entity);

// 1 when both players started the contact, else 0 and nothing changed.
int Mvs_StartScreenContact(SimEntity* defender, SimEntity* screener);
int Mvs_ReleaseFromScreen(SimEntity* entity);
void Mvs_OnScreenReleaseEvent(SimEntity* entity, AnimRef animation);
void Mvs_ScreenContactUpdate(SimEntity* entity);
void Mvs_ScreenContactEnd(SimEntity* entity, AnimRef ref, int first, int second);
SimEntity* Mvs_GetScreenPartner(const SimEntity* entity);
int Mvs_IsLevelScreenContact(const SimEntity* entity);

// ---------------------------------------------------------------------------
// The jump shot and its satellites (pump-fake landing, long heave)

inline ShotParams* Mvs_GetShotParams(MoveState* m) { return reinterpret_cast<ShotParams*>(m->params.words); }
inline const ShotParams* Mvs_GetShotParams(const MoveState* m)
{
    return reinterpret_cast<const ShotParams*>(m->params.words);
}

void Mvs_InitShotAnimRecords();
const ShotAnimRecord* Mvs_FindShotAnimRecord(AnimRef anim);

void Mvs_JumpshotStartFunction(SimEntity* entity);
void Mvs_JumpshotUpdateFunction(SimEntity* entity);
void Mvs_JumpshotEndFunction(SimEntity* entity, AnimRef ref, int first, int second);
void Mvs_ShotFamilyEnd(SimEntity* entity, AnimRef ref, int first, int second);
void Mvs_JumpshotTakeOff(SimEntity* entity, AnimRef ref);
void Mvs_JumpshotRelease(SimEntity* entity);
void Mvs_JumpshotReleaseBall(SimEntity* shooter, float factor);
void Mvs_JumpshotTurnToBasket(SimEntity* entity);
void Mvs_HeaveRelease(SimEntity* entity);

// The release quality of a timing t (1 is perfect), the factor it gives at a
// skill level, and the rating shown for it.
float Mvs_GetReleaseQuality(float t);
float Mvs_GetReleaseFactor(float quality, int32_t skillLevel);
const char* Mvs_GetReleaseRatingText(float t);

int Mvs_IsOnPostShotList(const SimEntity* entity);
float Mvs_GetReleaseTiming(const MoveState* move);
int Mvs_CountDefendersInFront(const SimEntity* player, float* outNearest);
float Mvs_PredictShotRelease(float* outSetPoint, float* outAimPoint, const SimEntity* shooter, float distance);

// Predicates (0 when the move is not the one named).
int Mvs_IsJumpShotAirborne(const SimEntity* entity);
int Mvs_IsPumpFaking(const SimEntity* entity);
int Mvs_IsRunningJumpShot(const MoveState* move);
int Mvs_IsPostJumpShot(const SimEntity* entity);
int Mvs_IsPostShotGathering(const SimEntity* entity);
int Mvs_WasRecentShooter(const SimEntity* entity);

// ---------------------------------------------------------------------------
// The steal (requested code 43)

// The markers: 19 the late correction, 7 the contact moment, 20 the recovery.
void Mvs_StealCorrectReach(SimEntity* entity, AnimRef ref, float time);
void Mvs_StealContactEvent(SimEntity* entity, AnimRef ref, float time);
void Mvs_StealRecover(SimEntity* entity, AnimRef ref, float time);
int Mvs_IsStealAttempt(const SimEntity* entity);
