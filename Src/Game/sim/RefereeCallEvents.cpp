// The referee-call events: a rule break found on the court becomes a call.
// They whistle, start the referees' signals, place the inbound, schedule the
// call's resolution, log the call, count the foul or turnover and register
// the players of the after-whistle scene.
#include <cstdint>

#include "Game/anim/AnimTypes.h"
#include "Game/arena/ArenaServices.h"
#include "Game/audio/AudioServices.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvTypes.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkrandom.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/presentation/PresentationServices.h"
#include "Game/sim/Court.h"
#include "Game/sim/Emotions.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/GameRecords.h"
#include "Game/sim/PlayerMessages.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"

// Turns a rule break seen on the court into a whistle and a pending call. The handlers for
// violations and fouls start a referee signal and log the call; those that stop play themselves
// also pass a test, a resolver and a few parameter words to the single pending-call slot and put
// the game into the whistle state. The resolver later restarts play from the inbound spot or
// free-throw count that the handler left in shared globals. Several handlers act only in live
// play, so a further break during the whistle is ignored.
int32_t g_LastFoulKind = 0;
int32_t g_ChargeCalled = 0;
// A positive value makes the blocking chance 1 and a negative one makes it 0; at 0 the skill table
// decides. Only the chance changes, so the defender's contact bits must still be set for a call.
float g_DebugForceFouls = 0.0f;

namespace {

// Added to g_SimTime to give the due time of a call: a violation at 100.0 comes due after 102.3,
// and then only once REF_IsCallDue finds the players settled.
constexpr float kCallDelay = 2.3f;
constexpr float kOutOfBoundsDelay = 1.1f;
// Longest wait for the offender to land. When REF_IsGoaltendCallDue sees him down, it replaces
// this deadline with one second after the landing.
constexpr float kGoaltendWait = 4.0f;
constexpr float kChargeStanceBlend = 0.16f;
constexpr float kComplainChance = 0.33f;
// Both bits must be present in the same set of contact flags: EVT_PlayerContact compares the
// masked value with the whole mask.
constexpr uint32_t kStanceBits = 0x80000u | 0x4000000u;
constexpr uint32_t kAnimChargeStance = 1u << 4;
constexpr uint32_t kAnimDunk = 1u << 14;
constexpr uint32_t kAnimJumpShot = 1u << 15;
constexpr uint64_t kMoveFlagShooting = 1ull << 14;
// As a bit pattern, -5 has each bit set but the one worth 4, so it passes the test for the bit
// worth 2 in EVT_PostCrowdReaction.
constexpr int32_t kCrowdFlags = -5;
constexpr int32_t kDirectorTimeoutEnd = 98;

// Signals of the calls.
enum : int32_t {
    // This signal also serves the five-second and three-second calls, and a push whose kind is not
    // 1.
    kSignalShootingFoul = 1,
    kSignalTraveling = 2,
    kSignalBlocking = 4,
    kSignalGoaltending = 5,
    kSignalBackcourt = 6,
    kSignalOutOfBounds = 8,
    kSignalShotClock = 9,
    kSignalCharging = 12,
    kSignalTimeout = 13,
    kSignalPushing = 14,
    kSignalReaching = 15,
    kSignalCloselyGuarded = 16,
    kSignalOneAndOne = 17,
    kSignalTenSeconds = 18,
};

// The crowd events the cues post.
enum : int32_t {
    CE_PENALTY_RECEIVED = 20,
    CE_HACKED_HARD = 22,
    CE_AND_ONE_ATTEMPT = 25,
    CE_AND_ONE_COMPLETION = 26,
    CE_PLAYER_FALLDOWN = 27,
    // Base of a range: cue 5 posts this value plus the caller's parameter, so a parameter of 2
    // gives 46.
    CE_PR_1 = 44,
    CE_PR_COACH = 49,
    CE_OOB_ON = 61,
};

struct CrowdCue {
    int32_t cue;
    int32_t crowdEvent;
};

// Searched from the top until a cue matches. The -1 pair ends the search, so new pairs must go
// before it.
constexpr CrowdCue kCrowdCues[] = {
    {7, CE_AND_ONE_ATTEMPT}, {8, CE_AND_ONE_COMPLETION}, {9, CE_HACKED_HARD}, {1, CE_PENALTY_RECEIVED},
    {2, CE_OOB_ON},          {3, CE_OOB_ON},             {4, CE_PLAYER_FALLDOWN}, {5, CE_PR_1},
    {6, CE_PR_COACH},        {-1, -1},
};

// Blocking-foul chance by skill level: in a dunk or shot animation, otherwise.
constexpr float kBlockingChance[3][2] = {{0.1f, 0.25f}, {0.25f, 0.5f}, {0.5f, 0.75f}};

// Gives null for no entity and for one that is not a player. The cast needs ent to stay the first
// member of SimPlayer.
SimPlayer* OnCourtPlayer(SimEntity* e)
{
    return e && e->type == kSimEntityPlayer ? reinterpret_cast<SimPlayer*>(e) : nullptr;
}

SimPlayer* HolderPlayer() { return OnCourtPlayer(g_SimBall ? g_SimBall->holder : nullptr); }
SimPlayer* LastHolderPlayer() { return OnCourtPlayer(g_SimBall ? g_SimBall->lastHolder : nullptr); }


// Zero counts as negative, so a ball at exactly x 0 is sent to the negative sideline.
float Sign(float v) { return v > 0.0f ? 1.0f : -1.0f; }
float Clamp(float v, float limit) { return v < -limit ? -limit : (v > limit ? limit : v); }

int32_t Direction(const SimTeam* team)
{
    return team && team->gameState ? team->gameState->Direction : 1;
}

SimEntity* Ent(SimPlayer* p) { return p ? &p->ent : nullptr; }
uint32_t AnimFlags(const SimPlayer* p) { return p && p->ent.anim ? p->ent.anim->properties : 0; }
bool MoveShooting(const SimPlayer* p) { return p && p->ent.move && (p->ent.move->stateFlags & kMoveFlagShooting); }
// The player must not be null here. A missing control record and a negative port both mean that no
// user steers him.
bool ComputerControlled(const SimPlayer* p) { return !p->ent.control || p->ent.control->port < 0; }

// The pad of the user who controls the player shakes (nothing for the AI's).
void Shake(void (*level)(ControlRecord*), const SimPlayer* p)
{
    if (p)
        level(p->ent.control);
}
bool IsLive() { return g_SimGameState == kGameStateLive; }

// An AI player with a hot temper (Emotion rating bit 2 or 3).
bool HotTempered(const SimPlayer* p)
{
    // The mask accepts a rating with the bit worth 4 or 8 set: 4 and 9 pass, 3 and 16 do not.
    return ComputerControlled(p) && p->record && (p->record->ratings[kRatingEmotion] & 0x0C);
}

// Draws come from the shared g_GameRandom stream, so adding, dropping or reordering one changes
// the results that follow. This matters where a draw stands behind another condition and may be
// skipped.
float Draw() { return ZkRandom_NextFloat(&g_GameRandom); }

int32_t SideOf(const SimPlayer* p) { return p && p->team == &g_AwayTeam ? 1 : 0; }

// The fouled side's mood rises, the fouler's falls.
void SwingTeamMoods(const SimPlayer* winner, const SimPlayer* loser)
{
    Emo_TeamMoodSwing(SideOf(winner), 2);
    Emo_TeamMoodSwing(SideOf(loser), -2);
}

// Without an offended player, the one registered earlier stays in place.
void RegisterScene(SimPlayer* offending, SimPlayer* offended)
{
    Bhv_SetOffendingPlayer(Ent(offending));
    if (offended)
        Bhv_SetOffendedPlayer(Ent(offended));
}

uint32_t PlayerWord(SimPlayer* p) { return p ? REF_ParamOf(p) : 0u; }

void Schedule(int (*test)(), void (*resolve)(), float due, SimPlayer* a, SimPlayer* b = nullptr,
              SimPlayer* c = nullptr)
{
    // Word 0 holds the due time, words 1 to 3 the players, and the rest are zero. Tests and
    // resolvers read by position, so a, b and c must fit the resolver: REF_ResolveCharging, for
    // one, takes the fouler from word 2 and the fouled player from word 3.
    const uint32_t params[kRefCallParams] = {REF_ParamOfFloat(due), PlayerWord(a), PlayerWord(b), PlayerWord(c)};
    REF_ScheduleCall(test, resolve, params);
    // From here on, handlers that ask IsLive do nothing until the state becomes live again. It is
    // set even when REF_ScheduleCall kept an earlier call and dropped this one.
    g_SimGameState = kGameStateWhistle;
}

// The inbound spot for a ball (or a foot) over a line.
void SetOutOfBoundsSpot(const float* at, int afterShot, int32_t attackSign)
{
    const float o = kRefInboundOffset;
    // After a shot the baseline comes from attackSign, whichever line the ball crossed. Only its x
    // is kept, held inside the sidelines by the offset.
    if (afterShot) {
        g_InboundSpotX = Clamp(at[0], kCourtHalfWidth - o);
        g_InboundSpotZ = Sign(float(attackSign)) * (kCourtHalfLength + o);
    } else if (at[0] > kCourtHalfWidth || at[0] < -kCourtHalfWidth) {
        // The sideline is tested first, so a ball past both lines at a corner goes in from the
        // side, with z held short of the baseline.
        g_InboundSpotX = Sign(at[0]) * (kCourtHalfWidth + o);
        g_InboundSpotZ = Clamp(at[2], kCourtHalfLength - o);
    } else {
        float x = Clamp(at[0], kCourtHalfWidth - o);
        // A baseline spot must not lie between the two values of kRefBaselineInboundX, around the
        // basket. An x between them moves out to the limit on its own side, and an x of 0 goes to
        // the negative one.
        if (x > -kRefBaselineInboundX && x < kRefBaselineInboundX)
            x = Sign(x) * kRefBaselineInboundX;
        g_InboundSpotX = x;
        g_InboundSpotZ = Sign(at[2]) * (kCourtHalfLength + o);
    }
}

// Backcourt and ten seconds: the other team inbounds at the centre line.
void CallHalfCourtViolation(int32_t kind, int32_t signal, bool registerFirst)
{
    SimPlayer* v = HolderPlayer();
    Snd_PlayRefWhistle();
    Bhv_StartRefereeSignals(signal);
    g_InboundSpotX = Sign(Sim_GetBallPosition()[0]) * kRefInboundSideX;
    g_InboundSpotZ = 0.0f;
    Schedule(REF_IsCallDue, REF_ResolveTurnover, g_SimTime + kCallDelay, v);
    Rec_OnViolation(v);
    EvtLog_RecordRefCall(kind, v, nullptr);
    // Ten seconds registers the offender before the mood change and backcourt after it; the flag
    // keeps the order each caller needs.
    if (registerFirst)
        Bhv_SetOffendingPlayer(Ent(v));
    Sim_ApplyMoodChange(v, -2);
    if (!registerFirst)
        Bhv_SetOffendingPlayer(Ent(v));
}

// The violations whose restart the referees' update sets itself.
void CallViolation(int32_t kind, int32_t signal, SimPlayer* v)
{
    // Unlike CallHalfCourtViolation, this schedules nothing and leaves g_SimGameState as it was.
    Snd_PlayRefWhistle();
    Bhv_StartRefereeSignals(signal);
    Rec_OnViolation(v);
    EvtLog_RecordRefCall(kind, v, nullptr);
    Sim_ApplyMoodChange(v, -2);
    Bhv_SetOffendingPlayer(Ent(v));
}

// A goaltend in live play: the basket counts and the team scored on
// inbounds behind its baseline once the offender is back on the floor.
void CallGoaltending(SimPlayer* offender, SimPlayer* shooter)
{
    g_LastFoulKind = 3;
    Snd_PlayRefWhistle();
    Bhv_StartRefereeSignals(kSignalGoaltending);
    // The shot messages are cleared for all players before the call is scheduled, so that no
    // queued step of the shot carries on after the whistle.
    for (int32_t type : {kMsgShotReleased, kMsgShotStarted, kMsgShotGather})
        Msg_ClearTypeForAll(type);
    REF_JumpBallSlotClear(1);
    EvtLog_RecordRefCall(kRefCallGoaltending, offender, shooter);
    // The points go in now, not in the resolver. They depend on g_ShotIsThree and
    // g_ShotIsFreeThrow as the attempt left them.
    REF_AwardShotPoints(shooter);
    Rec_OnGoaltendingBasket(offender, shooter);
    g_InboundSpotX = -kRefBaselineInboundX;
    g_InboundSpotZ = kRefBaselineInboundZ * float(Direction(g_OffenseTeam));
    // The layout differs from that of Schedule: word 0 is a landed flag that starts at 0, word 1
    // the deadline, word 2 the offender and word 3 the team on offence. REF_IsGoaltendCallDue
    // rewrites words 0 and 1 while it waits.
    const uint32_t params[kRefCallParams] = {0u, REF_ParamOfFloat(g_SimTime + kGoaltendWait), PlayerWord(offender),
                                             g_OffenseTeam ? REF_ParamOf(g_OffenseTeam) : 0u};
    REF_ScheduleCall(REF_IsGoaltendCallDue, REF_ResolveGoaltending, params);
    g_SimGameState = kGameStateWhistle;
    // The basket is already paid for. Clearing this keeps REF_OnBasketMade from scoring the same
    // ball again if it drops in, provided no free throws are owed.
    g_ShotCounts = 0;
}

} // namespace

void EVT_PostCrowdReaction(int32_t flags, int32_t cue, int32_t parameter, const SimEntity* entity)
{
    if (!(flags & 2))
        return;
    int32_t crowdEvent = -1;
    for (const CrowdCue& c : kCrowdCues) {
        if (c.cue == -1)
            break;
        if (c.cue == cue) {
            crowdEvent = c.crowdEvent == CE_PR_1 ? CE_PR_1 + parameter : c.crowdEvent;
            break;
        }
    }
    int32_t side = 0;
    if (entity && entity->type == kSimEntityPlayer)
        side = reinterpret_cast<const SimPlayer*>(entity)->team != &g_HomeTeam ? 1 : 0;
    // A cue missing from the table is still posted, as event -1. The side is 0 for the home team
    // and also when the entity is null or not a player.
    Snd_PostCrowdEvent(crowdEvent, side);
}

// ---------------------------------------------------------------------------
// Violations

void EVT_BackcourtViolation() { CallHalfCourtViolation(kRefCallBackcourt, kSignalBackcourt, false); }
void EVT_TenSecondViolation() { CallHalfCourtViolation(kRefCallTenSeconds, kSignalTenSeconds, true); }

void EVT_ShotClockViolation()
{
    SimPlayer* v = HolderPlayer();
    // The clock can run out with nobody holding the ball, so the violation then goes to the last
    // holder. If he is not a player either, v stays null.
    if (!v)
        v = LastHolderPlayer();
    // A shot still in the air stops counting, so REF_OnBasketMade gives nothing for it unless free
    // throws are owed.
    g_ShotCounts = 0;
    Bhv_SetOffendingPlayer(Ent(v));
    if (g_GameSettings.GameType != kGameTypeRidOva)
        Snd_PlayRefWhistle();
    Bhv_StartRefereeSignals(kSignalShotClock);
    Rec_OnViolation(v);
    EvtLog_RecordRefCall(kRefCallShotClock, v, nullptr);
    Sim_ApplyMoodChange(v, -2);
    Bhv_SetOffendingPlayer(Ent(v));
}

void EVT_FiveSecondViolation(SimPlayer* inbounder)
{
    Tac_ResetInboundSetup();
    CallViolation(kRefCallFiveSeconds, kSignalShootingFoul, inbounder);
}

void EVT_ThreeSecondViolation(SimPlayer* player)
{
    Emo_OnThreeSeconds(player);
    CallViolation(kRefCallThreeSeconds, kSignalShootingFoul, player);
}

void EVT_CloselyGuardedViolation(SimPlayer* player)
{
    CallViolation(kRefCallCloselyGuarded, kSignalCloselyGuarded, player);
}

void EVT_Traveling(SimPlayer* player)
{
    // Registered ahead of the checks, so the offender is set even when the rule is off or play is
    // not live.
    Bhv_SetOffendingPlayer(Ent(player));
    if (!g_GameSettings.RuleTraveling || Game_IsRulelessPractice() || !IsLive())
        return;
    Snd_PlayRefWhistle();
    Bhv_StartBasketSideSignals(kSignalTraveling, Direction(g_DefenseTeam));
    const float* ball = Sim_GetBallPosition();
    g_InboundSpotX = Sign(ball[0]) * kRefInboundSideX;
    // z is kept when the ball lies beyond a free-throw line and is otherwise moved out to the line
    // on its half, so the spot never falls between the two lines. A ball at z 0 goes to the
    // negative half.
    g_InboundSpotZ = ball[2] > kRefFreeThrowLineZ || ball[2] < -kRefFreeThrowLineZ ? ball[2]
                                                                                  : Sign(ball[2]) * kRefFreeThrowLineZ;
    Schedule(REF_IsCallDue, REF_ResolveTraveling, g_SimTime + kCallDelay, player);
    Rec_OnViolation(player);
    EvtLog_RecordRefCall(kRefCallTraveling, player, nullptr);
    Sim_ApplyMoodChange(player, -1);
    Bhv_SetOffendingPlayer(Ent(player));
    Emo_OnTraveling(player);
}

void EVT_PlayerOutOfBounds(SimPlayer* player)
{
    if (!player || !g_GameSettings.RuleOutOfBounds || Game_IsRulelessPractice() || !IsLive())
        return;
    Bhv_ClearLiveInbound();
    // Where the foot left the court: the player's position moved out to the
    // foot on each axis it crossed.
    float at[3] = {0.0f, 0.0f, 0.0f};
    if (player->ent.body)
        for (int i = 0; i < 3; ++i)
            at[i] = player->ent.body->position[i];
    float over[3];
    Court_AreFeetInBounds(&player->ent, over, 0.0f);
    // A foot can be out while the body is still in. Each crossed axis gets the line plus the
    // signed overshoot, which puts the point past that line and lets SetOutOfBoundsSpot choose
    // between sideline and baseline.
    if (over[0] != 0.0f)
        at[0] = Sign(over[0]) * kCourtHalfWidth + over[0];
    if (over[2] != 0.0f)
        at[2] = Sign(over[2]) * kCourtHalfLength + over[2];
    SetOutOfBoundsSpot(at, 0, 0);
    EVT_PostCrowdReaction(kCrowdFlags, 2, 0, &player->ent);
    Rec_OnPlayerOutOfBounds(player);
    EvtLog_RecordRefCall(kRefCallOutOfBounds, player, nullptr);
    Sim_ApplyMoodChange(player, -1);
    Snd_PlayRefWhistle();
    Schedule(REF_IsCallDue, REF_ResolveOutOfBounds, g_SimTime + kOutOfBoundsDelay, player);
    Bhv_StartBasketSideSignals(kSignalOutOfBounds, Direction(g_DefenseTeam));
}

void EVT_BallOutOfBounds(SimBall* ball, int afterShot, int32_t attackSign)
{
    // Only the game ball in live play counts. The whistle state set by Schedule below keeps the
    // same ball from being called again on later updates.
    if (!ball || ball != g_SimBall || !g_GameSettings.RuleOutOfBounds || Game_IsRulelessPractice() || !IsLive())
        return;
    Bhv_ClearLiveInbound();
    Emo_OnBallOutOfBounds(ball);
    SetOutOfBoundsSpot(Sim_GetBallPosition(), afterShot, attackSign);
    // The holder is used only when no last holder is recorded. p may end up null, and
    // REF_ResolveOutOfBounds then switches possession.
    SimEntity* last = ball->lastHolder ? ball->lastHolder : ball->holder;
    SimPlayer* p = OnCourtPlayer(last);
    EVT_PostCrowdReaction(kCrowdFlags, 3, 0, last);
    EvtLog_RecordRefCall(kRefCallOutOfBounds, p, nullptr);
    // A counting shot that nobody has touched since it missed (an air ball
    // off the floor) is a missed shot, not the shooter's turnover: the floor
    // check cannot tell, the pending rebound can.
    Rec_OnBallOutOfBounds(afterShot || g_ReboundPending ? 1 : 0);
    g_ShotCounts = 0;
    Snd_PlayRefWhistle();
    Schedule(REF_IsCallDue, REF_ResolveOutOfBounds, g_SimTime + kOutOfBoundsDelay, p);
    // Cleared only now, because Rec_OnBallOutOfBounds above still needed it.
    g_ReboundPending = 0;
    SimPlayer* lastHolder = LastHolderPlayer();
    // The signal gets the direction of the team that will have the ball: the offence when a
    // defender touched it last, otherwise the defence. This agrees with the choice made in
    // REF_ResolveOutOfBounds.
    const bool defenceTouchedLast = lastHolder && lastHolder->team != g_OffenseTeam;
    Bhv_StartBasketSideSignals(kSignalOutOfBounds,
                                  Direction(defenceTouchedLast ? g_OffenseTeam : g_DefenseTeam));
}

// ---------------------------------------------------------------------------
// Contact and fouls

// The ball handler's contact outcomes reach the defence's hooks.
void EVT_ContactStopped(SimPlayer* player) { Bhv_OnContactStopped(Ent(player)); }
void EVT_ContactSlide(SimPlayer* player, SimEntity* other, int32_t headingA, int32_t headingB)
{
    Bhv_OnContactSlide(Ent(player), other, headingA, headingB);
}
void EVT_ContactEnded(SimPlayer* player) { Bhv_OnContactEnded(Ent(player)); }

void EVT_PlayerKnockedDown(SimPlayer* player)
{
    if (!player)
        return;
    EVT_PostCrowdReaction(2, 4, 0, &player->ent);
    Snd_PlayGruntEffortRandomA(&player->ent);
}

void EVT_PlayerContact(SimPlayer* handler, SimPlayer* defender, int32_t extraFlag, uint32_t handlerContactFlags,
                       uint32_t defenderContactFlags)
{
    // The rule-level roll comes before the log entry, so a contact that fails it is not even
    // logged.
    if (!handler || !defender || !REF_RollCallByRuleLevel(g_GameSettings.RuleChargingBlocking))
        return;
    EvtLog_RecordBhBangedIntoDefender(handler, defender, extraFlag);
    if (!(MoveShooting(defender) || Sim_IsInFrontOf(&handler->ent, &defender->ent)) || !IsLive())
        return;
    const bool stance = Mvs_IsInTakeChargeStance(&defender->ent) != 0;
    if (!ComputerControlled(defender) && !stance) {
        // A user's defender: the referees look at the contact a moment later.
        const uint32_t params[kRefCallParams] = {MoveShooting(handler) ? 0u : 1u, REF_ParamOfFloat(g_SimTime),
                                                 REF_ParamOf(handler), REF_ParamOf(defender),
                                                 defenderContactFlags, handlerContactFlags};
        // Words 4 and 5 hold the defender's flags first and the handler's second, the order in
        // which REF_ResolveContactCall reads them. This way of scheduling begins no stoppage, as
        // the later look may find no foul.
        REF_ScheduleContactCall(REF_IsContactCallDue, REF_ResolveContactCall, params);
        // Play is held here until REF_ResolveContactCall sets it back to live, which it does
        // before it decides.
        g_SimGameState = kGameStateWhistle;
        return;
    }
    const AnimState* a = defender->ent.anim;
    const bool braced = a && (a->properties & kAnimChargeStance) && a->chanA.time > kChargeStanceBlend;
    const bool stanceSet = (handlerContactFlags & kStanceBits) == kStanceBits ||
                           (defenderContactFlags & kStanceBits) == kStanceBits;
    if ((braced || stance) && ((handlerContactFlags & kRefContactMask) || stanceSet) && stance) {
        EVT_ChargingFoul(defender, handler);
        Snd_PlayRefWhistle();
        return;
    }
    int skill = g_GameSettings.SkillLevel;
    skill = skill < 0 ? 0 : (skill > 2 ? 2 : skill);
    // The level was clamped to the three rows of the table. At level 1 a handler in a dunk or jump
    // shot gives a chance of 0.25, and one in another animation 0.5.
    float chance = kBlockingChance[skill][(AnimFlags(handler) & (kAnimDunk | kAnimJumpShot)) ? 0 : 1];
    if (g_DebugForceFouls > 0.0f)
        chance = 1.0f;
    else if (g_DebugForceFouls < 0.0f)
        chance = 0.0f;
    // The draw is made before the contact bits are looked at, so the random stream advances here
    // either way.
    if (!(Draw() < chance) || !(defenderContactFlags & kRefContactMask))
        return;
    Snd_PlayRefWhistle();
    if (MoveShooting(handler)) {
        EVT_ShootingFoul(defender, handler);
        return;
    }
    EVT_BlockingFoul(defender, handler);
    if (AnimFlags(handler) & kAnimJumpShot) {
        g_ShotIsThree = 0;
        EVT_ShootingFoul(defender, handler);
    }
}

void EVT_ChargingFoul(SimPlayer* defender, SimPlayer* attacker)
{
    Bhv_StartRefereeSignals(kSignalCharging);
    // The 0 keeps an offensive foul out of the team count: the attacker gets a personal foul, but
    // his team comes no closer to the bonus.
    REF_ChargeFoul(attacker, 0);
    g_ShotCounts = 0;
    EvtLog_RecordRefCall(kRefCallCharging, attacker, defender);
    if (attacker && !Mvs_IsInEmoteMove(&attacker->ent)) {
        RegisterScene(attacker, defender);
        // The control test stands first, so a user's player costs no random draw.
        if (ComputerControlled(attacker) && Draw() < kComplainChance)
            Bhv_StartDelayedReaction(&attacker->ent, 0.4f * Draw(), kReactionComplaint);
    }
    Sim_ApplyMoodChange(attacker, -2);
    Sim_ApplyMoodChange(defender, 1);
    SwingTeamMoods(defender, attacker);
    g_LastFoulKind = 1;
    g_ChargeCalled = 1;
    Arena_CoachesOnPlayEvent();
    Emo_OnCharge(attacker, defender);
    Rec_OnFoul(attacker, defender, 0, 1);
    Cwd_OnFoul(attacker);
    // The plain g_SimTime is right here because REF_IsFoulCallDue adds its own three seconds. Word
    // 2 is the fouler and word 3 the fouled player for the resolver.
    Schedule(REF_IsFoulCallDue, REF_ResolveCharging, g_SimTime, attacker, attacker, defender);
}

void EVT_BlockingFoul(SimPlayer* defender, SimPlayer* attacker)
{
    Bhv_StartRefereeSignals(kSignalBlocking);
    REF_ChargeFoul(defender, 1);
    // Two free throws are set without looking at the team foul count. In the RidOva game type
    // REF_ResolveShootingFoul later drops them.
    g_FreeThrowsLeft = 2;
    EvtLog_RecordRefCall(kRefCallBlocking, defender, attacker);
    SwingTeamMoods(attacker, defender);
    Emo_WinnerLoserReaction(attacker, defender);
    g_LastFoulKind = 2;
    Shake(Con_RumbleSoft, defender);
    Shake(Con_RumbleSoft, attacker);
    Arena_CoachesOnPlayEvent();
    Rec_OnFoul(defender, attacker, 0, 0);
    Cwd_OnFoul(defender);
    // Word 1 must be the attacker, since REF_ResolveShootingFoul sends that player to the line.
    Schedule(REF_IsFoulCallDue, REF_ResolveShootingFoul, g_SimTime, attacker, defender, attacker);
}

void EVT_ShootingFoul(SimPlayer* defender, SimPlayer* shooter)
{
    if (Game_IsRulelessPractice() || !IsLive())
        return;
    Bhv_StartRefereeSignals(kSignalShootingFoul);
    REF_ChargeFoul(defender, 1);
    const bool holds = shooter && g_SimBall && g_SimBall->holder == &shooter->ent;
    // While the shooter still holds the ball his feet decide the value. Otherwise it is the value
    // that REF_RecordShotAttempt stored in g_ShotIsThree.
    const bool three = holds ? REF_AreFeetBehindThreePointLine(shooter) != 0 : g_ShotIsThree != 0;
    g_FreeThrowsLeft = three ? 3 : 2;
    EvtLog_RecordRefCall(kRefCallShootingFoul, defender, shooter);
    Sim_ApplyMoodChange(shooter, 1);
    Sim_ApplyMoodChange(defender, -2);
    SwingTeamMoods(shooter, defender);
    if (defender && !Mvs_IsInEmoteMove(&defender->ent)) {
        RegisterScene(defender, shooter);
        if (HotTempered(defender))
            Bhv_StartDelayedReaction(&defender->ent, 0.7f + 0.4f * Draw(), kReactionComplaint);
        Emo_OnShootingFoul(defender, shooter);
    }
    g_LastFoulKind = 2;
    Shake(Con_RumbleSoft, defender);
    Shake(Con_RumbleSoft, shooter);
    Rec_OnFoul(defender, shooter, 1, 0);
    Cwd_OnShootingFoul(shooter);
    Emo_OnShootingFoul(defender, shooter);
    Schedule(REF_IsFoulCallDue, REF_ResolveShootingFoul, g_SimTime, shooter, defender);
}

void EVT_PushingFoul(SimPlayer* pusher, SimPlayer* victim, int32_t kind)
{
    // The scene is registered even when play is dead and no foul is counted.
    if (pusher && !Mvs_IsInEmoteMove(&pusher->ent))
        RegisterScene(pusher, victim);
    if (IsLive()) {
        Bhv_StartRefereeSignals(kind == 1 ? kSignalPushing : kSignalShootingFoul);
        REF_ChargeFoul(pusher, 1);
        EvtLog_RecordRefCall(kRefCallPushing, pusher, victim);
        SwingTeamMoods(victim, pusher);
        Emo_WinnerLoserReaction(victim, pusher);
        Emo_OnFoulTrouble(pusher);
        Rec_OnFoul(pusher, victim, 0, 0);
        Cwd_OnFoul(pusher);
        // REF_IsCallDue expects a finished due time, so the delay is added here, unlike for the
        // fouls tested by REF_IsFoulCallDue.
        Schedule(REF_IsCallDue, REF_ResolvePushing, g_SimTime + kCallDelay, pusher, victim);
    }
    Shake(Con_RumbleLight, pusher);
    Shake(Con_RumbleSoft, victim);
    Arena_CoachesOnPlayEvent();
}

void EVT_ReachingFoul(SimPlayer* fouler, SimPlayer* victim)
{
    if (Game_IsRulelessPractice() || !IsLive())
        return;
    Bhv_StartRefereeSignals(kSignalReaching);
    REF_ChargeFoul(fouler, 1);
    EvtLog_RecordRefCall(kRefCallReaching, fouler, victim);
    Sim_ApplyMoodChange(victim, 1);
    Sim_ApplyMoodChange(fouler, -2);
    SwingTeamMoods(victim, fouler);
    Emo_OnFoulTrouble(fouler);
    // Unlike in EVT_ShootingFoul, the scene is registered only when the fouler complains, which
    // takes a hot-tempered AI player and a draw below 0.33.
    if (fouler && HotTempered(fouler) && Draw() < kComplainChance) {
        Bhv_StartDelayedReaction(&fouler->ent, 0.7f + 0.4f * Draw(), kReactionComplaint);
        RegisterScene(fouler, victim);
    }
    Shake(Con_RumbleSoft, victim);
    Shake(Con_RumbleLight, fouler);
    Rec_OnFoul(fouler, victim, 0, 0);
    Cwd_OnFoul(fouler);
    // REF_ResolveReachingFoul takes the fouler from word 2 and the fouled player from word 3.
    Schedule(REF_IsFoulCallDue, REF_ResolveReachingFoul, g_SimTime, victim, fouler, victim);
}

void EVT_Goaltending(SimPlayer* offender, SimPlayer* shooter)
{
    RegisterScene(offender, shooter);
    if (!g_GameSettings.RuleGoaltending)
        return;
    // In dead play or ruleless practice no call is made, yet the reaction below still happens.
    // With the rule switched off, only the scene is registered.
    if (!Game_IsRulelessPractice() && IsLive())
        CallGoaltending(offender, shooter);
    Emo_WinnerLoserReaction(shooter, offender);
}

// ---------------------------------------------------------------------------
// Stoppages

void EVT_Timeout(SimTeam* team, int32_t kind)
{
    Snd_PlayTimeoutCue(team == &g_AwayTeam ? 1 : 0);
    Cwd_OnTimeout();
    Rst_OnTimeout();
    Bhv_StartBasketSideSignals(kSignalTimeout, Direction(team));
    if (!Game_IsRulelessPractice())
        Rec_RebuildAllTeamTotals();
    // REF_CallTimeout passes the number of timeouts left as kind.
    EvtLog_RecordTimeout(team, kind);
    Cch_OnTimeout(team);
    Snd_PlayRefWhistle();
    // This needs the state from before the timeout, so REF_CallTimeout may change g_SimGameState
    // only after this event.
    if (g_SimPeriod >= 2 && g_GameClock < 60.0f && g_SimGameState == kGameStateInbound &&
        !Bhv_IsInboundInProgress()) {
        g_InboundSpotX = kRefInboundSideX;
        g_InboundSpotZ = 0.0f;
    }
    Bhv_StartTimeoutBehaviour(team);
}

void EVT_TimeoutEnd() { Director_FireEvent(kDirectorTimeoutEnd); }

void EVT_Injury(SimPlayer* player)
{
    REF_BeginInjuryStoppage();
    Sim_ApplyMoodChange(player, -3);
    // REF_DecideInjury must have filled g_InjuryInfo before this event, as the kind is read from
    // there.
    EvtLog_RecordInjury(player, uint32_t(g_InjuryInfo.Kind));
}

void EVT_InjuryRecovered(SimPlayer* player)
{
    REF_EndInjuryStoppage(player);
    Sim_StopFaceExpression(player);
}

void EVT_FreeThrowsAwarded()
{
    EvtLog_RecordFreeThrowStart();
    // g_FreeThrowOneAndOne must be set before this event, as REF_AwardFoul does.
    if (g_FreeThrowOneAndOne == 1)
        Bhv_StartRefereeSignals(kSignalOneAndOne);
    Arena_FreeThrowReaction(g_DefenseTeam == &g_HomeTeam ? 0 : 3);
}

// 1 stands for charging, 2 for blocking and shooting fouls, and 3 for goaltending. Pushing and
// reaching fouls leave the earlier value in place.
int32_t EVT_GetLastFoulKind() { return g_LastFoulKind; }
int32_t EVT_WasChargeCalled() { return g_ChargeCalled; }
