// The services of the team AI and user control that the rest of the game
// calls: the control records' modes and rumble, the tactical queries, the
// heuristic tasks, the set plays, the coach AI and substitutions.
#pragma once

#include <cstdint>

#include "Game/teamai/TeamAiTypes.h"

struct CatchAnimRecord;
struct PlayDefinition;
struct PlayerGameRecord;
struct SimEntity;
struct SimPlayer;
struct SimTeam;
struct TeamRecord;

// ---------------------------------------------------------------------------
// Small judgements the team AI, the heuristics, the coach, the behaviours, the
// fatigue set-up and the emotions share

// Where a runner at `runner` with the given speed meets an object that
// starts at `start` and moves with `velocity` (the floor plane only): 1 with
// the meeting point (y 0) and time, 0 when they never meet (then nothing is
// written).
int Tac_SolveIntercept(const float* start, const float* velocity, const float* runner, float* outPoint,
                       float* outTime, float runnerSpeed);

// Points the game record at its fitness row (index 0..35), and fills the
// row from the record's player.
void Ai_BindSlotFitnessRow(PlayerGameRecord* record, int index);
void Ai_ComputeSlotFitness(PlayerGameRecord* record);

// ---------------------------------------------------------------------------
// The coach AI of the two teams

void Cch_Init();
void Cch_InitTeamTactics(TeamTactics* tactics, const TeamRecord* team);
// The underdog level (word 39) of the weaker team by the strengths.
void Cch_SetUnderdogLevels(float homeStrength, float awayStrength);
void Cch_Update();
void Cch_Shutdown();
void Cch_RefreshUserSettings();
void Cch_ApplyUserSettings(SimTeam* team, int teamIndex);
// 1 when a pad drives any player of the team.
int Cch_IsTeamUserControlled(const SimTeam* team);
// Clears control flag 0x20 of every player and empties every on-court stack.
void Cch_ReleaseAllPlayers();
// After a simulation reset: a random play for the offence, the ball to its
// first player, the defence on its men.
void Cch_ResetForRestart();
// Picks the free-throw shooter for the controller and gives it the ball.
void Cch_SetupFreeThrowPractice(int controller);
void Cch_ResetRotation();
int Cch_IsBallHandlerFlag10();
float Cch_GetDefenderConstant();
void Cch_SetBallTaken(int32_t value);

// Event hooks.
void Cch_OnShotInitiated(SimPlayer* shooter);
void Cch_OnShotReleased(SimPlayer* shooter, float value);
void Cch_ClearTeamPlayCall(SimTeam* team);
// The coach's reaction to a timeout (the team is not read).
void Cch_OnTimeout(SimTeam* team);
void Cch_OnPlayReset();
void Cch_OnBallHandlerEvent(SimPlayer* player);
void Cch_OnControlChange();
void Cch_OnTeamEvent();

// ---------------------------------------------------------------------------
// Contact outcomes

void Hur_ClearContactMemo();
// 1 the attacker gets through, 0 the defender holds.
int Hur_DecideContactOutcome(SimPlayer* attacker, SimPlayer* defender);
// 0 when an on-court opponent holds a fresh memo entry against the attacker
// that stopped him; otherwise 1.
int Hur_AllRecentContactsAllowed(const SimPlayer* attacker);

// ---------------------------------------------------------------------------
// Dead balls, inbounds and transition runs

// The block's fields under the names the rest of the game reads them by.
extern float& g_TacLivePlayTime;
extern float& g_TacInboundTime;
extern int32_t& g_TacInboundSceneFlag;
extern int32_t& g_TacInboundReady;
extern Ptr32<float>& g_TacInboundSpots;
extern Ptr32<SimPlayer>& g_TacSceneMateA;
extern Ptr32<SimPlayer>& g_TacSceneMateB;
extern Ptr32<SimPlayer>& g_TacSceneMateC;
extern Ptr32<SimPlayer>& g_TacSceneMateD;
extern int32_t& g_TacDeadBallSetDone;

// The early offence's spots claimed this possession: 0x1 top, 0x2 left
// wing, 0x4 right wing. Cleared whenever the tactics organise a new run.
extern uint32_t g_TacSpotsTaken;

// A dead ball before free throws: a player out of the game is replaced
// first, then the dead-ball pass.
void Tac_OnDeadBall();

// The next inbound is set up anew.
void Tac_ResetInboundSetup();
void Tac_ResetState();

// The first press route (14 up) no other slot's record uses becomes the
// player's and his run restarts on it; 0 (nothing changed) when all are used.
int32_t Tac_TakeFreePressRoute(SimEntity* player);

// ---------------------------------------------------------------------------
// The defensive heuristic tasks (slot 3 a defender stepping into the ball
// handler's path, slots 4 and 7 a gamble for the ball by a block or a reach)
// and the alley-oop task (slot 19, an off-ball player's readiness for a lob),
// with the lob range and the finisher test they rest on

// The interception risk of the lob's lane between the receiver and the
// attacked basket, over every other on-court player.
float Hur_EvalLobLaneRisk(const SimPlayer* receiver);

// ---------------------------------------------------------------------------
// Defensive coaching

// 1 when this defender should commit the intentional foul now: he becomes
// the designated fouler when there is none, or takes over from a fouler
// farther from the holder who is not in an emote move; otherwise 1 exactly
// in the intentional-foul set.
int Cch_ClaimFoul(SimEntity* defender);

// ---------------------------------------------------------------------------
// Defensive positioning

// The active man of his assignment, else its area man.
SimEntity* Tac_GetDefenderMan(const SimEntity* defender);
// Computes his spot by his mode into out (may be null), stores spot and men
// in his assignment and answers the active man.
SimEntity* Tac_ComputeDefenderSpot(float* out, TeamTactics* tactics, SimEntity* defender, float ignored);
// Spot-state words 0, 1 <- 0, 2 <- now, 3 <- 0.0.
void Tac_StampSpotState(const float* spot, SimEntity* defender, TeamTactics* tactics);
void Tac_ClearDefenderSpotState(SimEntity* defender);
void Tac_ClearTeamSpotStates(SimTeam* team);

// 1 when the defender's region (his assignment's) holds the attacked basket.
int Tac_IsInDefensiveRegion(const SimEntity* defender);
// The distance bound (cm) the off-ball defender's help gap subtracts 106.68 from.
float Tac_GetDefenseDistanceLimit();

// ---------------------------------------------------------------------------
// The team AI's choices for a ball handler inside a set play

// 8 for a handler who is not trusted with the ball (Handle Ball below 65),
// else 9: the classes of the ball-handler style.
int Tac_GetHandlerSituation(const SimPlayer* player);
// The team-mate inside the court and the 120-degree view cone with the best
// openness, or null.
SimPlayer* Tac_ChooseHandoffMate(const SimPlayer* player);
// The best team-mate to pass to out of the post (the best pass score), or
// null; the score goes to out when given.
SimPlayer* Tac_FindPostPassTarget(const SimPlayer* player, float* outScore);
// 1 when the team AI wants the ball handler to drive (live play only).
int Tac_ShouldDrive(const SimPlayer* player);
// The tactics' early end of a ball advance (1 when the team's handler is
// trapped by two defenders within 6 ft and a team-mate is open) and their
// follow-up when one ends early: the handler goes on as in a play.
int Tac_ShouldStopBallAdvance(const SimTeam* team);
void Tac_AfterBallAdvance(const SimTeam* team);

// ---------------------------------------------------------------------------
// Small geometric and table helpers of the heuristics, shared with the pass and
// shot code and other subsystems

// Linear between the rows around key1 and along each row's curve at key2,
// clamped at both ends of both; 0 for no rows.
float Hur_EvalCurve2DRows(const Curve2DRow* rows, int rowCount, float key1, float key2);
// 0 for a null table; a row count beyond the table's rows reads its rows only.
template <int Rows>
float Hur_EvalCurve2D(const Curve2D<Rows>* table, float key1, float key2)
{
    if (!table)
        return 0.0f;
    const int rows = table->rowCount < Rows ? table->rowCount : Rows;
    return Hur_EvalCurve2DRows(table->rows, rows, key1, key2);
}

// A one-dimensional tuning curve of N (x, y) points, flat beyond its ends.
float Hur_EvalCurvePoints(const float* points, int count, float x);
template <int N>
float Hur_EvalCurve(const float (&points)[N][2], float x)
{
    return Hur_EvalCurvePoints(&points[0][0], N, x);
}

// The ground speed (cm/s) the entity's animation carries him at: his size
// scale x the root channel's playback rate x its animation's root speed; 0
// without an animation.
float Hur_GetGroundSpeed(const SimEntity* entity);
// The planned ground velocity: the ground speed along the heading the control
// record asks for (y 0).
void Hur_GetVelocity(float* out, const SimEntity* entity);
// The position advanced by the planned velocity for that many seconds; 0
// seconds gives the position itself.
void Hur_PredictPosition(float* out, const SimEntity* entity, float seconds);
// The floor point (y 0) of the body position advanced by the body velocity.
void Hur_PredictPhysPosition(const SimEntity* entity, float* out, float seconds);

// The offset of a frame whose heading is h (z along it) in court axes.
void Hur_TurnOffset(float* out, const float* offset, int32_t heading);

// ---------------------------------------------------------------------------
// The heuristic task scheduler

void Hur_Init();
// The section "HUR".
void Hur_Update();
void Hur_Shutdown();

// The slot's report threshold; -1.0 stops the reports of that slot. Slots
// outside 0..21 and a null record are ignored.
void Hur_SetThreshold(HurRecord* record, int slot, float threshold);

// The team's values of the slot become 0 and every report of it goes.
void Hur_ClearTeamSlot(const SimTeam* team, int slot);
// The subject's value for the slot when the reader holds a due report about
// him, else -1.0.
float Hur_GetReportedValue(const SimPlayer* reader, const SimPlayer* subject, int slot);
// The reported value of the player himself, else the slot evaluated now
// (neither stored nor checked against the row's flags).
float Hur_EvalSlot(SimPlayer* player, int slot);

// The slot evaluations of the other heuristic tasks (the ball game's own in
// BallGameTasks.h).
float Hur_EvalDriveToBasket(SimPlayer* player);
float Hur_EvalOpenForShot(SimPlayer* player);
float Hur_EvalHelpDefence(SimPlayer* player);
float Hur_EvalDefensiveGamble(SimPlayer* player);
float Hur_EvalBestOption(SimPlayer* player);
float Hur_EvalShootNow(SimPlayer* player);
float Hur_EvalCreateShot(SimPlayer* player);
float Hur_EvalAlleyOop(SimPlayer* player);
float Hur_EvalIsolationTarget(SimPlayer* player);
void Hur_ClearContactMemo();

// ---------------------------------------------------------------------------
// Pass lanes

// The lane's offset functions over a lane.
void Hur_LaneStandingOffset(float* forward, float* lateral, const SimEntity* x, const HurPassLane* lane);
void Hur_LaneReactingOffset(float* forward, float* lateral, const SimEntity* x, const HurPassLane* lane);
void Hur_LaneChaserOffset(float* forward, float* lateral, const SimEntity* x, const HurPassLane* lane);

// 1 - the product of (1 - risk) over the lane's players but the excluded;
// 0 for a lane shorter than 0.001 cm. Sets the lane's origin, direction and
// length from the two points.
float Hur_EvalLaneInterception(const float* from, const float* to, HurPassLane* lane);

// Every on-court player but the two, the passer's team (team-mates) apart.
void Hur_GetPassLists(HurPassLists* out, const SimEntity* passer, const SimEntity* receiver);

// ---------------------------------------------------------------------------
// Pass planning

// The kind (1 direct, 2 bounce, 3 lob, 5 alley-oop) for a pass between the
// two; a bounce pass gives its side in outSide (0 none, 1 side A, 2 side B).
// Mode 0 rates a pass being thrown, other modes players where they stand.
int32_t Hur_ChoosePassKind(const SimEntity* passer, const SimEntity* receiver, const HurPassLists* lists,
                           int32_t* outSide, int32_t mode);
// 1 when the lane of a pass being thrown now is safe enough for one of the
// kinds above; the kind choice itself falls back to a lob when none is.
int Hur_IsPassLaneClear(const SimEntity* passer, const SimEntity* receiver);
// Seconds of flight from `from` (the passer's hand; his position when null)
// to the target, or to the receiver 0.8 s ahead when none is given.
float Hur_GetPassFlightTime(const SimEntity* passer, const SimEntity* receiver, const float* from,
                            const float* target, int32_t kind);
// The target of a pass of the kind thrown from ballStart after `delay`
// seconds; a flight time of 0 or less is worked out. forceStatic: the ball
// goes to where the receiver stands.
void Hur_PlanPassTarget(int32_t kind, const SimEntity* receiver, const SimEntity* passer, const float* ballStart,
                        float delay, float flightTime, int forceStatic, PassCatchPlan* out);
// Refines the plan for the catch animation the pass move chose: catch point,
// heading and times; the ball leaves ballStart at `time` at ballSpeed.
void Hur_PlanCatch(int32_t mode, const CatchAnimRecord* anim, const SimEntity* receiver, const SimEntity* passer,
                   const float* ballStart, float time, float ballSpeed, PassCatchPlan* plan);

// Whether the pass move should throw off its planned target: never.
bool Hur_IsPassPairCovered(const SimEntity* passer, const SimEntity* receiver, float distance);

// ---------------------------------------------------------------------------
// Judgements for one player that the behaviours and the defensive coach ask

// The ball handler's next act inside a play: a drive or the shot first (when
// actions are allowed), then, once he has held the ball longer than
// holdTime, a pass to the best target when he cannot go on dribbling, else a
// look for the play's key players. 1 when something was started.
int Tac_RunBallHandlerInPlay(SimPlayer* handler, int allowActions, int allowPass, float holdTime);

// ---------------------------------------------------------------------------
// The set-play system

// Clears both teams' play states, links them with the teams, binds the
// playbooks and resets the scan record.
void Ply_Init(int resetStats);
// Home and away playbooks; with resetStats every play's usage counters are
// cleared.
void Ply_BindPlaybooks(int resetStats);
void Ply_ResetScan();
void Ply_Shutdown();
// The "PLY SYS" section: the offence's play.
void Ply_Update();

// The running play again from step 1 with the same mirror.
void Ply_RestartPlay(PlayState* ps);
void Ply_StopPlay(SimTeam* team);
void Ply_EndPlay(SimTeam* team);
void Ply_ForceNextStep(SimTeam* team);
void Ply_HoldStep(SimTeam* team);
void Ply_ReleaseStep(SimTeam* team);

// The player's role in his team's play, or null (no team, no play state, a
// slot outside 1..5).
PlaySlot* Ply_GetSlot(const SimPlayer* player);
int32_t Ply_GetPlayerStatus(const SimPlayer* player);
void Ply_ContinueScript(SimPlayer* player);
void Ply_ResumeRole(SimPlayer* player);
// The role's state back to running, unless it is dropped, running or ready.
void Ply_SetSlotRunning(SimPlayer* player);
void Ply_FinishPlayerRole(SimPlayer* player, int endPlay);
int Ply_IsRoleFinished(const SimPlayer* player);
int Ply_IsSlotTaken(const SimPlayer* player);
SimPlayer* Ply_GetKeyPlayerA(const SimTeam* team);
SimPlayer* Ply_GetKeyPlayerB(const SimTeam* team);

// The first position of the step in the role's script (x not mirrored):
// 1, or 0 when the step has none.
int Ply_ScanScript(const PlayDefinition* play, int role, int step, float* outSpot, float direction);
// The key roles of the step: 1 when both were found.
int Ply_FindKeyRoles(const SimTeam* team, const PlayDefinition* play, int step, int32_t* outA, int32_t* outB,
                     float direction);

// The starter pass: whether the play's starting role must get the ball
// first, and the pass that gives it to him.
int Tac_StarterNeedsBall(const SimTeam* team);
void Tac_PassToStarter(SimTeam* team);
SimPlayer* Tac_GetNextStepKeyPlayer(const SimTeam* team);

// ---------------------------------------------------------------------------
// The shot chance

// 0.01..1.0. inShot is 0 while a shot is only being considered and 1 while
// the shot move rates the shot it is taking. The second argument (the shot's
// layup attribute) is not read. outMaxContest (may be null) receives the
// largest contest of a single defender, 0..1.
float Hur_EvalShotChance(const SimPlayer* shooter, int32_t layupFlag, int32_t inShot, float* outMaxContest);

// ---------------------------------------------------------------------------
// Substitutions

// The best bench player replaces the player at once, whatever his score.
void Sub_ForceSubstitution(SimPlayer* player);

// Either team's requests word is non-zero.
int Sub_IsRequestPending();
// Substitutes are being placed (never during a timeout).
int Sub_IsSubstitutionRunning();
// A possession change: the team's timeout request and the window's latch go.
void Sub_ResetTimeoutLatch(SimTeam* team);
int Sub_IsRefSignalPending();
int Sub_IsWindowFlagSet();
// 0 when the player cannot be replaced (no substitute within the margin).
int Sub_EvaluatePlayer(const SimPlayer* player, float threshold);

// ---------------------------------------------------------------------------
// Team tactics

extern TeamTactics g_HomeTactics;
extern TeamTactics g_AwayTactics;

// No play runs for the team any more (changes of possession, dead balls).
void Tac_ClearPlayCall(SimTeam* team);

// Team AI's part of the referees' transitions.
void Tac_OnPossessionSwitch(SimTeam* defence);
// The restart after a period break: the team's pending substitutes come in.
void Tac_ResetForRestart(SimTeam* team);

// Clears the defensive help record of the player's AI record.
void Tac_ResetDefenderState(SimPlayer* player);

// Non-zero when the injury decision skips its state and clock gates.
int Tac_GetInjuryOverride();

// Rating n of the player (the effective rating with his roster byte as base).
int32_t Tac_GetRating(const SimPlayer* player, int32_t rating);

// Seconds left to shoot: the shot clock or the game clock, whichever ends
// first; without the shot-clock rule the game clock, at most 35.
float Tac_GetTimeToShoot();
// 1 when the team's current play has any of the mask bits in its flags.
int Tac_PlayCallHasFlags(const SimTeam* team, uint32_t mask);
// How urgently the team must score, 0..1; the team's Game Tempo goes to
// outTempo when given.
float Tac_GetTeamUrgency(const SimTeam* team, float* outTempo);

// The opponents guarding the player, nearest first (either out may be
// null): how many, 0..2.
int Tac_FindNearestDefenders(const SimPlayer* player, SimPlayer** nearest, SimPlayer** second);
// The opponents guarding the player closely (the closely-guarded test).
int Tac_CountGuardingDefenders(const SimPlayer* player);
// The nearest player of the other team other than the excluded one, or none.
SimPlayer* Tac_FindNearestOpponent(const SimPlayer* player, const SimPlayer* excluded);
// The opponent whose set assignment names the player's lineup slot.
SimPlayer* Tac_FindAssignedDefender(const SimPlayer* player);
// 1 when the defender stands in the attacker's path to the basket (the
// narrow or the wide cone; skipAirborne: a defender in the air for a shot
// does not count).
int Tac_IsDefenderInPath(const SimPlayer* attacker, const SimPlayer* defender, int narrow, int skipAirborne);
int Tac_CountDefendersInPath(const SimPlayer* attacker);
// How open the player is for a pass from the ball's holder, 0..1.
float Tac_GetPassOpenness(const SimPlayer* player);
// 1 when the player is in bounds and his pass openness exceeds the threshold.
int Tac_IsOpenForPass(int ignored, const SimPlayer* player, float threshold);
int Tac_AnyTeammateOpen(const SimPlayer* player);
SimPlayer* Tac_FindMostOpenTeammate(const SimPlayer* passer);
float Tac_ScorePassTo(const SimPlayer* passer, const SimPlayer* receiver);
SimPlayer* Tac_FindBestPassTarget(const SimPlayer* passer, float* outScore);
SimPlayer* Tac_ChoosePassReceiver(const SimPlayer* passer);
int Tac_ShouldPassTo(const SimPlayer* passer, const SimPlayer* receiver);
int Tac_ShouldShoot(const SimPlayer* player);
int Tac_ShouldPushTheBall(const SimPlayer* player);
int Tac_CanPostUp(const SimPlayer* player);
// The ball handler's next action; the best-placed team-mate (by shot
// chance) goes to outTarget (may be null).
int32_t Tac_ChooseBallHandlerAction(SimPlayer* player, SimPlayer** outTarget, int allowDrive);

// ---------------------------------------------------------------------------
// Behaviours, heuristics and coach units the team AI starts and asks, under the
// names their own modules give them, while those modules are built elsewhere

// ---------------------------------------------------------------------------
// User control

// Hands out the records: on-court players, bench players, referees, coaches,
// cheerleaders, extra actors; an entity beyond the pool gets none.
void Con_Init();
void Con_Update();
void Con_Shutdown();
// Keeps the ports whose players are still on their side's team and gives
// each other port of a side the team's free ball holder, else its first free
// player.
void Con_AssignControllers();
// Each pad port of side 1 (home) or 2 (away) takes the next player of that team.
void Con_AssignInitial();
// 1 when the record's user may take the player: on his side's team, free,
// not the free-throw retriever, in the lineup position his port is locked to.
int Con_CanTakeControl(const ControlRecord* record, const SimPlayer* candidate);
// Exchanges the two records' ports and input words (speeds, headings, input
// flags, force flag); each keeps its mode and requested state. A record left
// without a port stops.
void Con_SwapControl(ControlRecord* a, ControlRecord* b);
// The mode, and no request.
void Con_SetMode(ControlRecord* control, int32_t mode);
// The mode the situation gives the player (ball handler, free-throw shooter,
// offence or defence).
void Con_SetAutoMode(SimPlayer* player);
void Con_DefaultCallback(ControlRecord* record);
// Words 4-10 of the snapshot into the record; the record keeps its own input
// bits 2-4.
void Con_CopyInputState(ControlRecord* destination, const ControlSnapshot* source);
// The input words 4-10 between a record and a snapshot, either way, as they stand.
template <class To, class From>
void Con_CopyInputWords(To* to, const From* from)
{
    to->desiredSpeed = from->desiredSpeed;
    to->desiredHeading = from->desiredHeading;
    to->secondSpeed = from->secondSpeed;
    to->secondHeading = from->secondHeading;
    to->inputFlags = from->inputFlags;
    to->requestedState = from->requestedState;
    to->forceFlag = from->forceFlag;
}

// The on-court players a controller drives, in list order.
SimPlayer* Con_FirstUserPlayer();
SimPlayer* Con_NextUserPlayer(const SimPlayer* player);

// The ball handler in contact with a defender holds or goes around; once a
// frame, whoever asks first.
void Con_UpdateBallHandlerContact(SimPlayer* player);

// Ports 0..15; negative ports are refused as well as those past the last.
constexpr bool Con_IsValidPort(int32_t port) { return port >= 0 && port < kConPorts; }

// 1 while the port's configuration's post-move button is pressed or held.
int Con_IsPostMoveButtonDown(int32_t port);

// The lineup slot of the user whose team-mates the icon passes address.
void Con_SetSelfSlot(int32_t slot);
int32_t Con_GetSelfSlot();
// The post-up moves put the port's ball handler into the post-up state.
int Con_ForcePostUp(int32_t port, ControlRecord* record);

// Four levels of rising priority on the record's port; a stronger running
// one holds a weaker one back.
void Con_RumbleSoft(ControlRecord* record);
void Con_RumbleLight(ControlRecord* record);
void Con_RumbleStrong(ControlRecord* record);
void Con_RumbleHeavy(ControlRecord* record);
void Con_InitRumble();
void Con_ShutdownRumble();
void Con_UpdateRumble();

// ---------------------------------------------------------------------------
// The controller block of a game in progress

// Both locomotion style fields 2: facing away from the basket.
void Con_SetStanceStyle(ControlRecord* record);
