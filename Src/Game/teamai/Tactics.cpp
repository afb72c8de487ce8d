/*
 * Answers questions about the ball for the rest of the AI: who is open, who is in the way, whether
 * to shoot, pass, push or post up, and what the ball handler does next. Small helpers read
 * position, clock, score and play flags; the public queries turn those into curve inputs and
 * compare the results with fixed thresholds. Most queries leave the game state alone, but the ball
 * handler's decision goes through a static option table that is scored, sorted and then searched,
 * with the time left shared through a static context. Some answers draw from the shared game
 * random generator, so repeated calls can differ.
 */
#include "Game/teamai/Tactics.h"

#include <cmath>
#include <limits>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/behaviours/AiRecord.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvTypes.h"
#include "Game/behaviours/DriveTheLane.h"
#include "Game/behaviours/PostUp.h"
#include "Game/behaviours/SetPlayBehaviours.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/data/PlayData.h"
#include "Game/data/Playbook.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Court.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/AiHelpers.h"
#include "Game/teamai/CoachAI.h"
#include "Game/teamai/DefensiveCoaching.h"
#include "Game/teamai/DefensivePositioning.h"
#include "Game/teamai/HeuristicHelpers.h"
#include "Game/teamai/Heuristics.h"
#include "Game/teamai/PassLanes.h"
#include "Game/teamai/ShotChance.h"
#include "Game/teamai/Substitutions.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiStandIns.h"
#include "Game/teamai/ZoneDefence.h"

TeamTactics g_HomeTactics = {};
TeamTactics g_AwayTactics = {};

// Leaves the team with no running play. The queries below read play flags through the same
// pointer, so protect-lead, three-point and tempo restrictions are looked up on a null play from
// then on.
void Tac_ClearPlayCall(SimTeam* team)
{
    if (team && team->playState)
        team->playState->play = nullptr;
}

// A user's call: the team's zone state starts over with the zone (or none).
void Tac_SetZone(TeamTactics* tactics, SimTeam* team, int32_t zone, int32_t)
{
    // A zone outside 0 to 6 becomes -1, so a call with 7 leaves the zone instead of indexing an
    // unknown set.
    if (tactics)
        Zone_InitDefenseState(&tactics->defense, team, zone >= 0 && zone <= 6 ? zone : -1, nullptr);
}

int Ball_IsHolderInShotMotion()
{
    constexpr uint32_t kAnimShotMotion = 1u << 10;
    // The holder is a general entity, so its type is checked before the animation bit is trusted
    // to mean a player's shot. A loose ball gives 0.
    const SimEntity* h = g_SimBall ? g_SimBall->holder : nullptr;
    return h && h->type == kSimEntityPlayer && h->anim && (h->anim->properties & kAnimShotMotion) ? 1 : 0;
}

// The new defence chooses its set and press again; every player's spot state
// starts over.
void Tac_OnPossessionSwitch(SimTeam* defence)
{
    Cch_ChooseDefensiveSet(defence, 1);
    Cch_DecidePress(defence);
    Tac_ClearTeamSpotStates(defence);
    Tac_ClearTeamSpotStates(defence ? defence->opponent : nullptr);
}
void Tac_ResetForRestart(SimTeam* team) { Sub_PerformNow(team); }

// Clears only the help-defence fields of the AI record; the matchup, the drive cooldown and the
// rest keep their values. A player without an AI record is left alone.
void Tac_ResetDefenderState(SimPlayer* player)
{
    AiRecord* a = player ? player->ent.ai : nullptr;
    if (!a)
        return;
    a->helpFlagA = 0;
    a->helpFlagB = 0;
    a->helpTime = 0.0f;
    a->helpValue = 0.0f;
}

// No team AI overrides an injury yet.
int Tac_GetInjuryOverride() { return 0; }

// ---------------------------------------------------------------------------
// Tactics for behaviours

namespace {

constexpr float kDeepPost = 792.48f;
// Longest time to shoot reported when the shot clock doesn't apply. It matches the last time point
// of the shooting curves below, so a long game clock reads as a full possession.
constexpr float kTimeCap = 35.0f;
// Plays that sit on the ball let go at this many seconds, and a pass is no longer preferred over
// the handler's own shot from here on.
constexpr float kLateClock = 5.0f;
// A third of a full turn, with angles counted as 65536 units to the turn, as the 16-bit wrap in
// Tac_ScorePassTo shows.
constexpr int32_t kViewCone = 21845;
constexpr uint64_t kAirborneForShot = kStateShotLock;

// Urgency: the clock and score factors by half, and the tempo cap.
constexpr float kClockFirstHalf[5][2] = {{5, 1.5f}, {12, 1.3f}, {25, 1.25f}, {60, 1.0f}, {120, 1.0f}};
// Each pair is an input and its output. From the second period on the clock pushes harder: at 5
// seconds the factor is 2.0 here against 1.5 in the first.
constexpr float kClockLater[5][2] = {{5, 2.0f}, {12, 1.75f}, {25, 1.5f}, {60, 1.25f}, {120, 1.0f}};
constexpr float kScoreFirstHalf[7][2] = {{-10, 1.25f}, {-5, 1.15f}, {-2, 1.05f}, {0, 1.0f},
                                         {4, 1.0f},    {5, 0.9f},   {10, 0.95f}};
// The input is own score minus the opponent's, so negative means trailing and raises urgency,
// while a lead lowers it below 1.
constexpr float kScoreLater[7][2] = {{-10, 1.4f}, {-5, 1.25f}, {-2, 1.125f}, {0, 1.0f},
                                     {2, 0.95f},  {5, 0.93f},  {15, 0.9f}};
// Indexed by the running playbook's tempo, not by the team's own tempo setting. A slow playbook
// holds urgency down however late or close the game is.
constexpr float kTempoCap[5][2] = {{0, 0.5f}, {0.25f, 0.75f}, {0.5f, 0.8f}, {0.75f, 1.0f}, {1.0f, 1.0f}};
constexpr float kUrgencyScale[5][2] = {{0, 0.25f}, {0.25f, 0.75f}, {0.5f, 1.0f}, {0.75f, 1.25f}, {1.0f, 1.5f}};

// The half-angle of the path cones by distance.
constexpr float kNarrowCone[7][2] = {{0, 16384},       {60.96f, 8192},  {91.44f, 5461}, {152.4f, 3640},
                                     {243.84f, 2730},  {365.76f, 1820}, {609.6f, 182}};
// Wider than the narrow cone close to the attacker, and equal to it from 365.76 outwards. The
// angle shrinks with distance because a far defender must stand almost on the line to the basket
// to be in the way.
constexpr float kWideCone[6][2] = {{0, 18204},      {91.44f, 14563},  {152.4f, 12743},
                                   {243.84f, 4551}, {365.76f, 1820}, {609.6f, 182}};

// The pass score's factors.
constexpr float kPassByDefenders[6][2] = {{0, 2.5f}, {1, 0.5f}, {2, 0.25f}, {3, 0.1f}, {4, 0.05f}, {5, 0.01f}};
// The input is how far the receiver lies off the passer's facing, from 0 straight ahead to 32768
// directly behind, so a pass backwards keeps a tenth of its score against 1.5 times ahead.
constexpr float kPassByFacing[10][2] = {{0, 1.5f},     {4551, 1.2f},  {8192, 1.1f},  {12743, 0.8f},
                                        {16384, 0.6f}, {18204, 0.5f}, {20935, 0.4f}, {24576, 0.3f},
                                        {29127, 0.2f}, {32768, 0.1f}};
constexpr float kPassByDefenderGap[8][2] = {{0, 0.1f},      {60.96f, 0.5f}, {121.92f, 0.7f}, {182.88f, 1.0f},
                                            {243.84f, 1.1f}, {304.8f, 1.2f}, {457.2f, 1.5f},  {609.6f, 2.0f}};
constexpr float kPassByDistance[10][2] = {{0, 0.1f},       {60.96f, 0.4f}, {121.92f, 1.0f}, {182.88f, 1.0f},
                                          {243.84f, 1.0f}, {304.8f, 1.0f}, {457.2f, 0.95f}, {609.6f, 0.75f},
                                          {914.4f, 0.5f},  {1219.2f, 0.2f}};
// Openness a receiver must exceed, by distance. A long pass stays in the air past more defenders,
// so 0.15 is enough at 152.4 but 0.8 is needed at 914.4.
constexpr float kReceiverNeed[6][2] = {{0, 0.1f},      {152.4f, 0.15f}, {304.8f, 0.2f},
                                       {609.6f, 0.5f}, {914.4f, 0.8f},  {1219.2f, 0.9f}};

// Shooting and pushing.
constexpr float kShootOrPassAdjust[5][2] = {{0, -0.2f}, {25, -0.15f}, {50, -0.1f}, {65, 0.02f}, {100, 0.05f}};
// The input is the time left to shoot and the output is the chance required. The bar falls as time
// runs out, from 0.5 at 35 seconds to 0.24 at 4, so worse shots are taken late.
constexpr float kShootBeyondArc[7][2] = {{0, 0.15f},  {4, 0.24f},  {8, 0.38f}, {12, 0.4f},
                                         {15, 0.42f}, {25, 0.45f}, {35, 0.5f}};
constexpr float kShootInLane[6][2] = {{0, 0.01f}, {4, 0.1f}, {8, 0.3f}, {10, 0.4f}, {20, 0.45f}, {35, 0.5f}};
// One curve per skill level (Starter, All Conference, All American).
constexpr float kShootBySkill[3][6][2] = {
    {{0, 0.2f}, {3, 0.35f}, {8, 0.55f}, {15, 0.6f}, {25, 0.65f}, {35, 0.68f}},
    {{0, 0.2f}, {3, 0.35f}, {8, 0.55f}, {15, 0.6f}, {25, 0.65f}, {35, 0.68f}},
    {{0, 0.2f}, {3, 0.35f}, {8, 0.55f}, {15, 0.6f}, {25, 0.65f}, {35, 0.68f}},
};
constexpr float kPushBySkill[7][2] = {{40, -0.3f}, {60, -0.2f}, {65, -0.1f}, {70, 0.0f},
                                      {80, 0.05f}, {90, 0.1f},  {100, 0.15f}};
constexpr float kPushByTempo[6][2] = {{0, -0.2f}, {0.25f, -0.1f}, {0.5f, 0.0f},
                                      {0.7f, 0.05f}, {0.85f, 0.1f}, {1.0f, 0.15f}};

// The ball handler's style by his lineup slot.
constexpr float kStyleGuards[6][2] = {{0, 0}, {50, 0}, {65, 0.5f}, {70, 1.0f}, {85, 1.0f}, {100, 1.0f}};
constexpr float kStyleForward[6][2] = {{0, 0}, {50, 0}, {65, 0.65f}, {70, 0.95f}, {85, 1.0f}, {100, 1.0f}};
constexpr float kStyleBigs[5][2] = {{0, 0}, {75, 0.5f}, {80, 1.0f}, {85, 1.0f}, {100, 1.0f}};

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

const float* Pos(const SimPlayer* p) { return p && p->ent.body ? p->ent.body->position : nullptr; }

float Dist2D(const float* a, const float* b)
{
    const float dx = a[0] - b[0];
    const float dz = a[2] - b[2];
    return std::sqrt(dx * dx + dz * dz);
}

float Dist(const SimPlayer* a, const SimPlayer* b) { return Sim_GetDistToEntity(&a->ent, &b->ent); }

int32_t Direction(const SimTeam* team) { return team && team->gameState ? team->gameState->Direction : 1; }

// Position along the court's length, signed by the team's direction so that one threshold such as
// kDeepPost serves both ends. A player without a body gives 0, which is short of the deep post.
float Along(const SimPlayer* p)
{
    const float* at = Pos(p);
    return at ? at[2] * float(Direction(p->team)) : 0.0f;
}

// Positive when the team leads. A missing opponent or game state reads as a tied game, which keeps
// the score factor of urgency at 1.0.
int32_t ScoreDifference(const SimTeam* team)
{
    if (!team || !team->gameState || !team->opponent || !team->opponent->gameState)
        return 0;
    return team->gameState->Score - team->opponent->gameState->Score;
}

bool IsAirborneForShot(const SimPlayer* p) { return p->ent.move && (p->ent.move->stateFlags & kAirborneForShot); }
bool IsDribbleDead(const SimPlayer* p) { return p->ent.move && (p->ent.move->stateFlags & kStateDribbleDead); }
bool InBounds(const SimPlayer* p) { return !Bhv_IsEntityOutOfBounds(&p->ent, 0.0f); }

bool IsScrimmage()
{
    return g_GameSettings.GameType == kGameTypePractice && Game_IsScrimmagePractice();
}

const PlayDefinition* RunningPlay(const SimTeam* team)
{
    return team && team->playState ? team->playState->play : nullptr;
}

bool PlayHas(const SimTeam* team, uint32_t mask) { return Play_GetFlags(RunningPlay(team)) & mask; }

// Plays that keep the ball until late (protect a lead, close game late)
// while more than five seconds remain.
bool HoldsTheBall(const SimTeam* team, float t)
{
    // The time test releases the ball at exactly 5 seconds, so the late shot of Tac_ShouldShoot at
    // 3 seconds is not blocked by these two flags.
    return PlayHas(team, kPlayCallProtectLead | kPlayCallCloseLate) && t > kLateClock;
}

// The option table's "play flags forbid" test.
bool PlayForbidsAttack(const SimTeam* team, float t) { return HoldsTheBall(team, t) || PlayHas(team, kPlayCallThree); }

bool BeyondArc(const SimPlayer* p)
{
    const float* at = Pos(p);
    return at && Court_IsBeyondThreePointLine(at, 0.0f);
}

// A tuning adjustment randomised toward zero: a bonus by a draw r, a
// penalty by 1 - r.
float Randomise(float adj)
{
    // One draw is taken even for an adjustment of 0. With r at 0.25, a bonus of 0.05 becomes
    // 0.0125 and a penalty of -0.2 becomes -0.15, so a high draw helps the player in both cases.
    const float r = ZkRandom_NextFloat(&g_GameRandom);
    return adj >= 0.0f ? adj * r : adj * (1.0f - r);
}

float ShotChance(const SimPlayer* p) { return Hur_EvalShotChance(p, 0, 0, nullptr); }

// Start of the loops over the other team. Any missing link gives null, so those loops run zero
// times and their callers return the neutral answer.
SimPlayer* FirstOpponent(const SimPlayer* p)
{
    return p && p->team && p->team->opponent ? p->team->opponent->firstPlayer : nullptr;
}

float Truncate(float v) { return float(int32_t(v)); }

// The ball handler's option table.
struct TacOption {
    uint32_t action;
    int32_t (*score)(SimPlayer* player);
    int (*available)(SimPlayer* player);
    int32_t value;
};

// Time to shoot for the decision in progress. Tac_ChooseBallHandlerAction fills it before any
// availability function runs; a call from elsewhere would read the time of the previous decision.
struct OptionContext {
    float t;
};
OptionContext s_option = {};

bool NoDefenderInPath(SimPlayer* p) { return Tac_CountDefendersInPath(p) == 0; }

int32_t ScoreDrive(SimPlayer* p)
{
    // Starts from the medium shot rating, then adds 2 for an empty path or takes 10 per defender
    // in it, and adds or takes 1 for ball handling. With a shot of 70 and handling of 80 that is
    // 73 with nobody in the way and 61 with one defender.
    int32_t s = Tac_GetRating(p, kRstShotMedium);
    const int32_t n = Tac_CountDefendersInPath(p);
    s += n == 0 ? 2 : -10 * n;
    s += Tac_GetRating(p, kRstHandleBall) >= 76 ? 1 : -1;
    return s;
}

int AvailableDrive(SimPlayer* p)
{
    if (PlayForbidsAttack(p->team, s_option.t))
        return 0;
    AiRecord* ai = p->ent.ai;
    if (!ai)
        return Bhv_CanStartDriveTheLane(&p->ent, 0);
    // The cooldown is lifted for the test so that a chosen drive isn't refused because of a recent
    // one. It is put back when the drive can't start; on success it stays at 0, so the behaviour
    // that starts the drive sees no cooldown either.
    const float saved = ai->driveCooldown;
    ai->driveCooldown = 0.0f;
    const int ok = Bhv_CanStartDriveTheLane(&p->ent, 0);
    if (!ok)
        ai->driveCooldown = saved;
    return ok;
}

// Scores 0 for a player who can post up, which leaves that ground to ScorePostUp; the two use
// opposite sides of the same test.
int32_t ScoreJumper(SimPlayer* p) { return Tac_CanPostUp(p) ? 0 : Tac_GetRating(p, kRstShotMedium); }

int AvailableJumper(SimPlayer* p) { return HoldsTheBall(p->team, s_option.t) ? 0 : 1; }

int32_t ScorePostUp(SimPlayer* p)
{
    if (!Tac_CanPostUp(p))
        return 0;
    const int32_t a = Tac_GetRating(p, kRstLowPost);
    // The extra 1 puts the post-up above a plain medium shot of the same rating. With a low post
    // of 66 and a medium shot of 70 the score is 71.
    const int32_t b = Tac_GetRating(p, kRstShotMedium) + 1;
    return a > b ? a : b;
}

// The nearest of the defenders in the player's path (wide cone, airborne
// skipped), or a negative distance when none.
float NearestDefenderInPath(const SimPlayer* p)
{
    float best = -1.0f;
    for (SimPlayer* d = FirstOpponent(p); d; d = d->nextTeammate)
        if (Tac_IsDefenderInPath(p, d, 0, 1)) {
            const float dist = Dist(p, d);
            if (best < 0.0f || dist < best)
                best = dist;
        }
    return best;
}

int AvailablePostUp(SimPlayer* p)
{
    // A player already posting up is refused, so the choice isn't made again on top of the running
    // behaviour.
    if (PlayForbidsAttack(p->team, s_option.t) || Bhv_IsPostingUp(p->ent.ai))
        return 0;
    // The referee clocks are indexed by lineup slot, so the slot is range-checked first. With the
    // three-second rule on, a running clock under 1.0 leaves too little time to start a post-up.
    if (p->slot >= 1 && p->slot < kRefClockCount) {
        const AnimTimer& lane = g_RefClocks[p->slot];
        const bool laneRunning = !(lane.flags & (kAnimTimerPaused | kAnimTimerAncestorPaused));
        if (g_GameSettings.Rule3SecInKey && laneRunning && lane.time < 1.0f)
            return 0;
    }
    if (Bhv_CheckPostUpContinue(p, 2, 0, g_SimTime + 1.0f))
        return 0;
    if (Along(p) <= kDeepPost)
        return 0;
    // Needs a defender to back down: with nobody in the path the distance is -1 and the post-up is
    // refused, as it is when the nearest one is farther than 182.88.
    const float nearest = NearestDefenderInPath(p);
    return nearest >= 0.0f && nearest <= 182.88f ? 1 : 0;
}

// Never below the medium shot plus 1, so a dunk or layup ranks above the jumper even for a player
// rated poorly at it. With a medium shot of 70 and a dunk of 55 the score is 71, still under an
// unobstructed drive's 73 for a good ball handler.
int32_t BestOf(SimPlayer* p, int32_t rating)
{
    const int32_t a = Tac_GetRating(p, rating);
    const int32_t b = Tac_GetRating(p, kRstShotMedium) + 1;
    return a > b ? a : b;
}

int32_t ScoreDunk(SimPlayer* p) { return BestOf(p, kRstDunk); }
int32_t ScoreLayup(SimPlayer* p) { return BestOf(p, kRstLayup); }

bool InWideLane(SimPlayer* p) { return Court_IsInLane(p, 60.96f); }

int AvailableDunk(SimPlayer* p)
{
    return !PlayForbidsAttack(p->team, s_option.t) && InWideLane(p) && NoDefenderInPath(p) ? 1 : 0;
}

int AvailableLayup(SimPlayer* p)
{
    // Differs from the dunk test by the rim check: a layup is refused while the rim is blocked.
    return !PlayForbidsAttack(p->team, s_option.t) && !Bhv_IsRimBlocked(&p->ent) && InWideLane(p) &&
                   NoDefenderInPath(p)
               ? 1
               : 0;
}

constexpr int kOptionCount = 5;
// Static, never reset: rows of equal score keep the order the last decision
// left them in.
TacOption s_options[kOptionCount] = {
    {kTacActionDrive, ScoreDrive, AvailableDrive, 0},
    {kTacActionFinish, ScoreJumper, AvailableJumper, 0},
    {kTacActionPostUp, ScorePostUp, AvailablePostUp, 0},
    {kTacActionDunkDrive, ScoreDunk, AvailableDunk, 0},
    {kTacActionLayupDrive, ScoreLayup, AvailableLayup, 0},
};

void SortOptions()
{
    // Shell sort with gaps 2 and 1, highest score first. Equal rows aren't swapped with each other
    // directly, but the gap-2 pass can carry one past the other: scores 70a, 70b, 73 come out as
    // 73, 70b, 70a.
    for (int gap = 2; gap >= 1; --gap)
        for (int i = gap; i < kOptionCount; ++i)
            for (int j = i - gap; j >= 0 && s_options[j].value < s_options[j + gap].value; j -= gap) {
                const TacOption t = s_options[j];
                s_options[j] = s_options[j + gap];
                s_options[j + gap] = t;
            }
}

} // namespace

// Returns the rating in effect, made from the roster byte and the player's game record. The
// thresholds in this code, such as 76 for handling or 64 for the low post, are compared with this
// value and not with the raw byte.
int32_t Tac_GetRating(const SimPlayer* player, int32_t rating)
{
    const PlayerRecord* record = player ? player->record : nullptr;
    return Sim_GetEffectiveRating(Rst_GetGameRecord(record), rating, Rst_GetRatingByte(record, rating));
}

float Tac_GetTimeToShoot()
{
    // With the shot clock rule on, the nearer of the two clocks counts: 12 on the shot clock and 7
    // in the game gives 7. A shot clock above its full length is taken as not in force, and the
    // capped game clock is used.
    if (g_GameSettings.RuleShotClock && g_ShotClock <= REF_GetShotClockLength())
        return g_ShotClock < g_GameClock ? g_ShotClock : g_GameClock;
    return g_GameClock < kTimeCap ? g_GameClock : kTimeCap;
}

int Tac_PlayCallHasFlags(const SimTeam* team, uint32_t mask) { return PlayHas(team, mask) ? 1 : 0; }

float Tac_GetTeamUrgency(const SimTeam* team, float* outTempo)
{
    const float g = team && team->tactics ? team->tactics->gameTempo : 0.0f;
    const PlaybookChunk* book = team && team->playState ? team->playState->playbook : nullptr;
    const float p = book ? book->gameTempo : 0.0f;
    // The caller receives the team's own tempo setting, while the cap below uses the playbook's.
    // It is written before the play-call overrides, so those never change it.
    if (outTempo)
        *outTempo = g;
    const bool first = g_SimPeriod <= 1;
    const float diff = float(ScoreDifference(team));
    const float c = first ? Hur_EvalCurve(kClockFirstHalf, g_GameClock) : Hur_EvalCurve(kClockLater, g_GameClock);
    const float s = first ? Hur_EvalCurve(kScoreFirstHalf, diff) : Hur_EvalCurve(kScoreLater, diff);
    const float cap = Hur_EvalCurve(kTempoCap, p);
    // The product of clock and score, held under the playbook's cap. In the second period at 5
    // seconds and 10 points down it is 2.0 x 1.4 = 2.8, which a playbook tempo of 0.5 cuts to 0.8.
    float urgency = c * s < cap ? c * s : cap;
    if (urgency < 0.0f)
        urgency = 0.0f;
    // A tempo play replaces the computed urgency altogether, even above the playbook's cap. Fast
    // is tested first and wins if a play carries both flags.
    if (PlayHas(team, kPlayCallFastTempo))
        return 1.0f;
    if (PlayHas(team, kPlayCallSlowTempo))
        return 0.35f;
    return urgency;
}

float Tac_ScaleByUrgency(const SimPlayer* player, float value)
{
    const float k = Hur_EvalCurve(kUrgencyScale, Tac_GetTeamUrgency(player ? player->team : nullptr, nullptr));
    // Only the top is limited. Urgency 1.0 scales by 1.5, so 0.4 becomes 0.6 and 0.8 becomes 1
    // rather than 1.2; a negative value stays negative.
    const float v = value * k;
    return v < 1.0f ? v : 1.0f;
}

// On equal distances the first in team order wins. The excluded player lets
// Tac_FindNearestDefenders ask for the next nearest after one it has already found.
SimPlayer* Tac_FindNearestOpponent(const SimPlayer* player, const SimPlayer* excluded)
{
    if (!Pos(player))
        return nullptr;
    SimPlayer* best = nullptr;
    float bestDist = 0.0f;
    for (SimPlayer* o = FirstOpponent(player); o; o = o->nextTeammate) {
        if (o == excluded || !o->ent.body)
            continue;
        const float d = Dist(player, o);
        if (!best || d < bestDist) {
            best = o;
            bestDist = d;
        }
    }
    return best;
}

int Tac_CountGuardingDefenders(const SimPlayer* player)
{
    if (!Pos(player))
        return 0;
    int count = 0;
    for (SimPlayer* o = FirstOpponent(player); o; o = o->nextTeammate)
        if (o->ent.body && REF_IsGuardingClosely(o, &player->ent))
            ++count;
    return count;
}

// Finds the nearest and second nearest defenders who are guarding this player, not just standing
// near him. Returns 0, 1 or 2, so a result of 2 means double-teamed even if more share the
// matchup. Either output may be null when only the count is wanted.
int Tac_FindNearestDefenders(const SimPlayer* player, SimPlayer** nearest, SimPlayer** second)
{
    SimPlayer* first = nullptr;
    SimPlayer* next = nullptr;
    float firstDist = 0.0f, nextDist = 0.0f;
    int count = 0;
    const SimTeam* opponents = player && player->team ? player->team->opponent : nullptr;
    if (opponents && Pos(player)) {
        const bool regions = opponents->tactics && opponents->tactics->defense.regionSet != -1;
        SimPlayer* lastFound = nullptr;
        for (SimPlayer* o = opponents->firstPlayer; o; o = o->nextTeammate) {
            if (!o->ent.body)
                continue;
            const SimEntity* man = Bhv_GetDefenderMatchup(&o->ent);
            // A defender with a matchup guards only that man. In a zone, one without a matchup
            // counts when he is the nearest opponent once the last defender found is left out.
            bool guarding = man == &player->ent;
            if (!man && regions)
                guarding = Tac_FindNearestOpponent(player, lastFound) == o;
            if (!guarding)
                continue;
            const float d = Dist(player, o);
            // A new nearest pushes the old one down to second, so both places are kept in one pass
            // without sorting.
            if (!first || d < firstDist) {
                next = first;
                nextDist = firstDist;
                first = o;
                firstDist = d;
            } else if (!next || d < nextDist) {
                next = o;
                nextDist = d;
            }
            lastFound = count == 0 ? first : next;
            ++count;
        }
    }
    if (nearest)
        *nearest = first;
    if (second)
        *second = next;
    return (first ? 1 : 0) + (next ? 1 : 0);
}

SimPlayer* Tac_FindAssignedDefender(const SimPlayer* player)
{
    for (SimPlayer* o = FirstOpponent(player); o; o = o->nextTeammate) {
        const TeamTactics* t = o->team ? o->team->tactics : nullptr;
        // Reads the coach's base assignment and not the current matchup that
        // Tac_FindNearestDefenders uses. The array is indexed by the defender's slot less one and
        // holds the attacker's slot: a 1 in entry 2 means the slot 3 defender has the slot 1
        // attacker.
        if (t && o->slot >= 1 && o->slot <= 5 && t->baseMatchups[o->slot - 1] == player->slot)
            return o;
    }
    return nullptr;
}

int Tac_IsDefenderInPath(const SimPlayer* attacker, const SimPlayer* defender, int narrow, int skipAirborne)
{
    if (!Pos(attacker) || !Pos(defender))
        return 0;
    // A defender already in the air for a shot block or shot can't step into the path, so callers
    // may leave him out.
    if (skipAirborne && IsAirborneForShot(defender))
        return 0;
    const int32_t a = Sim_GetAngleOffBasketLine(&defender->ent, &attacker->ent);
    float ahead[3];
    Hur_PredictPosition(ahead, &defender->ent, 0.15f);
    const float now = Dist2D(Pos(attacker), Pos(defender));
    const float later = Dist2D(Pos(attacker), ahead);
    // The smaller of the present distance and the one predicted 0.15 seconds ahead. A defender
    // closing in is judged by where he will be, and so against a wider cone; one moving away is
    // still judged by where he is.
    const float d = now < later ? now : later;
    const float allowed = Truncate(narrow ? Hur_EvalCurve(kNarrowCone, d) : Hur_EvalCurve(kWideCone, d));
    // The distance limit keeps out defenders well beyond the basket: with the attacker 300 from
    // it, one farther than 600 doesn't count, whatever his angle.
    return float(a) <= allowed && d <= 2.0f * Sim_GetDistToOffenseBasket(&attacker->ent) ? 1 : 0;
}

int Tac_CountDefendersInPath(const SimPlayer* attacker)
{
    int n = 0;
    for (SimPlayer* d = FirstOpponent(attacker); d; d = d->nextTeammate)
        n += Tac_IsDefenderInPath(attacker, d, 0, 1);
    return n;
}

float Tac_GetPassOpenness(const SimPlayer* player)
{
    if (!player || !InBounds(player))
        return 0.0f;
    // The pass lane starts at the holder. While a pass is in flight the coming receiver stands in
    // for him, so openness is already measured for the next pass.
    const SimPlayer* holder = nullptr;
    if (g_SimBall) {
        SimEntity* h = g_SimBall->holder;
        if (h && h->type == kSimEntityPlayer)
            holder = reinterpret_cast<const SimPlayer*>(h);
        else if (g_SimBall->state == kBallStatePass)
            holder = g_SimBall->passReceiver;
    }
    return 1.0f - Hur_GetPassLaneBlocking(holder, player);
}

// An out-of-bounds player fails even with a negative threshold, which is why bounds are tested
// here as well as inside the openness query.
int Tac_IsOpenForPass(int, const SimPlayer* player, float threshold)
{
    return player && InBounds(player) && Tac_GetPassOpenness(player) > threshold ? 1 : 0;
}

int Tac_AnyTeammateOpen(const SimPlayer* player)
{
    for (SimPlayer* m = player && player->team ? player->team->firstPlayer : nullptr; m; m = m->nextTeammate)
        if (m != player && InBounds(m) && Tac_GetPassOpenness(m) > 0.3f)
            return 1;
    return 0;
}

// Considers only teammates in the passer's view cone, and returns the best of them however low his
// openness. The caller gets null only when none is in view, in bounds and on the court.
SimPlayer* Tac_FindMostOpenTeammate(const SimPlayer* passer)
{
    SimPlayer* best = nullptr;
    float bestOpen = -100.0f;
    for (SimPlayer* m = passer && passer->team ? passer->team->firstPlayer : nullptr; m; m = m->nextTeammate) {
        if (m == passer || !InBounds(m) || !Pos(m) || !Sim_IsPointInViewCone(&passer->ent, Pos(m), kViewCone))
            continue;
        const float o = Tac_GetPassOpenness(m);
        if (o > bestOpen) {
            best = m;
            bestOpen = o;
        }
    }
    return best;
}

// Multiplies openness by factors for facing, guarding defenders, their gap and pass length, so one
// bad factor spoils the whole pass. Openness 0.8 straight ahead (1.5), one defender (0.5) at a gap
// of 182.88 (1.0) over 304.8 (1.0) scores 0.6.
float Tac_ScorePassTo(const SimPlayer* passer, const SimPlayer* receiver)
{
    if (!Pos(passer) || !Pos(receiver))
        return 0.0f;
    SimPlayer* d1 = nullptr;
    SimPlayer* d2 = nullptr;
    const int n = Tac_FindNearestDefenders(receiver, &d1, &d2);
    const float fN = Hur_EvalCurve(kPassByDefenders, float(n));
    float open = 1.0f - Hur_GetPassLaneBlocking(passer, receiver);
    // An unguarded receiver keeps at least a quarter of the openness even when the lane is
    // blocked, so his 2.5 defender factor has something to work on.
    if (n == 0 && open < 0.25f)
        open = 0.25f;
    const int32_t facing = Anim_GetFacing(&passer->ent);
    const int32_t bearing = Sim_GetAngleToEntity(&passer->ent, &receiver->ent);
    // The 16-bit cast wraps the difference to the short way round before the sign is dropped:
    // 59000 becomes -6536 and then 6536. Taking the absolute value as 32 bits keeps a half turn at
    // 32768.
    const int32_t off = std::abs(int32_t(int16_t(uint16_t(uint32_t(facing - bearing)))));
    const float fFace = Hur_EvalCurve(kPassByFacing, float(off));
    float gap = std::numeric_limits<float>::infinity();
    for (SimPlayer* d : {d1, d2})
        if (d) {
            const float g = Dist(receiver, d);
            gap = g < gap ? g : gap;
        }
    const float fDef = Hur_EvalCurve(kPassByDefenderGap, gap);
    const float fDist = Hur_EvalCurve(kPassByDistance, Dist(passer, receiver));
    return open * fFace * (fN * fDef) * fDist;
}

// Keeps two winners, one among teammates nearer than 609.6 and one among all. A near one is taken
// whenever there is one, even at 0.2 against 0.9 farther off. With no candidate the result is null
// and the score 0.
SimPlayer* Tac_FindBestPassTarget(const SimPlayer* passer, float* outScore)
{
    SimPlayer* bestNear = nullptr;
    SimPlayer* bestAll = nullptr;
    float nearScore = -std::numeric_limits<float>::infinity();
    float allScore = nearScore;
    for (SimPlayer* m = passer && passer->team ? passer->team->firstPlayer : nullptr; m; m = m->nextTeammate) {
        if (m == passer || !InBounds(m) || !Pos(m))
            continue;
        const float s = Tac_ScorePassTo(passer, m);
        if (s > allScore) {
            allScore = s;
            bestAll = m;
        }
        if (Dist(passer, m) < 609.6f && s > nearScore) {
            nearScore = s;
            bestNear = m;
        }
    }
    SimPlayer* best = bestNear ? bestNear : bestAll;
    if (outScore)
        *outScore = best ? (bestNear ? nearScore : allScore) : 0.0f;
    return best;
}

// Picks two candidates, the most open teammate in view and the open enough one with the best shot,
// then chooses between them by the shooter's chance. The second search has no view test, so the
// shooter may be outside the passer's view.
SimPlayer* Tac_ChoosePassReceiver(const SimPlayer* passer)
{
    if (!Pos(passer))
        return nullptr;
    auto skipped = [passer](const SimPlayer* m) {
        return m == passer || !Pos(m) || !InBounds(m) || Mvs_IsInCollisionReaction(&m->ent) || IsAirborneForShot(m);
    };
    SimPlayer* open = nullptr;
    float bestOpen = -100.0f;
    for (SimPlayer* m = passer->team ? passer->team->firstPlayer : nullptr; m; m = m->nextTeammate) {
        if (skipped(m) || !Sim_IsPointInViewCone(&passer->ent, Pos(m), kViewCone))
            continue;
        const float o = Tac_GetPassOpenness(m);
        float need = Hur_EvalCurve(kReceiverNeed, Dist(passer, m));
        // A pass across the court's centre line, where x changes sign, needs 0.3 more openness: at
        // 609.6 the bar rises from 0.5 to 0.8.
        if ((Pos(passer)[0] < 0.0f) != (Pos(m)[0] < 0.0f))
            need += 0.3f;
        if (o > need && o > bestOpen) {
            open = m;
            bestOpen = o;
        }
    }
    SimPlayer* shooter = nullptr;
    float bestChance = -100.0f;
    for (SimPlayer* m = passer->team ? passer->team->firstPlayer : nullptr; m; m = m->nextTeammate) {
        if (skipped(m))
            continue;
        const float o = Tac_GetPassOpenness(m);
        // Open enough means above 0.4, or at least half as open as the best receiver found. With a
        // best of 0.6 a teammate at 0.3 still qualifies.
        if (!(o > 0.4f || (open && o >= 0.5f * bestOpen)))
            continue;
        const float c = ShotChance(m);
        if (c > bestChance) {
            shooter = m;
            bestChance = c;
        }
    }
    if (!shooter)
        return open;
    // At 0.7 or better the shooter gets the ball, from 0.55 up to that a coin is tossed, and below
    // it the most open man does. The random draw happens only in the middle band, and only when
    // both candidates exist.
    if (!open || bestChance >= 0.7f)
        return shooter;
    if (bestChance >= 0.55f)
        return ZkRandom_NextFloat(&g_GameRandom) < 0.5f ? shooter : open;
    return open;
}

int Tac_ShouldPassTo(const SimPlayer* passer, const SimPlayer* receiver)
{
    if (!receiver || !passer)
        return 0;
    // This team mode accepts every receiver before openness or shot chance is looked at, and comes
    // ahead of the scrimmage refusal.
    if (g_OffenseTeam && g_OffenseTeam->tactics && g_OffenseTeam->tactics->teamMode == 1)
        return 1;
    if (IsScrimmage())
        return 0;
    const bool p = Bhv_IsRunningSetGroupA(&passer->ent) && !Bhv_IsRunningSetGroupB(&receiver->ent);
    const bool driving = Bhv_IsDrivingTheLane(&receiver->ent);
    const bool inLane = Court_IsInLane(receiver, 0.0f);
    const float open = 1.0f - Hur_GetPassLaneBlocking(passer, receiver);
    // The lane is crowded, so a receiver there needs 0.75, or 0.63 while he is driving. Elsewhere,
    // or when the set-play groups match, 0.51 is enough.
    float need = 0.51f;
    if (!p && inLane)
        need = driving ? 0.63f : 0.75f;
    if (open <= need)
        return 0;
    // For a driver in one of these animations the answer depends only on timing: the pass waits
    // until his move has run 0.2 seconds. The shot chance and play-call tests below are not
    // reached.
    if (!p && driving) {
        const uint32_t props = receiver->ent.anim ? receiver->ent.anim->properties : 0;
        if (props & (7u << 7))
            return receiver->ent.move && receiver->ent.move->moveTime >= 0.2f ? 1 : 0;
    }
    const float c = ShotChance(receiver);
    // Beyond being open, the receiver must have a very good shot, and at least as good a one as
    // the passer.
    if (c < (g_GameSettings.GameType == kGameTypeRidOva ? 0.9f : 0.8f))
        return 0;
    if (ShotChance(passer) > c)
        return 0;
    const SimTeam* team = passer->team;
    if (HoldsTheBall(team, Tac_GetTimeToShoot()))
        return 0;
    if (PlayHas(team, kPlayCallThree) && !BeyondArc(receiver))
        return 0;
    return 1;
}

int Tac_ShouldShoot(const SimPlayer* player)
{
    if (!Pos(player))
        return 0;
    float chance = ShotChance(player);
    if (IsAirborneForShot(player) || g_SimGameState != GAMESTATE_LIVE || IsScrimmage())
        return 0;
    const float t = Tac_GetTimeToShoot();
    const bool beyond = BeyondArc(player);
    const bool inLane = !beyond && Court_IsInLane(player, 45.72f);
    const SimTeam* team = player->team;
    // Play restrictions come before the clock, so a three-point play refuses a shot inside the arc
    // even in the last 3 seconds.
    if (HoldsTheBall(team, t) || (PlayHas(team, kPlayCallThree) && !beyond))
        return 0;
    if (t <= 3.0f)
        return 1;
    // The player's shoot-or-pass leaning shifts his chance outside the lane only; close to the
    // basket the shot is judged as it stands.
    if (!inLane)
        chance = Clamp01(chance + Randomise(Hur_EvalCurve(kShootOrPassAdjust, float(Tac_GetRating(player, kRstShootOrPass)))));
    float threshold;
    if (beyond)
        threshold = Hur_EvalCurve(kShootBeyondArc, t);
    else if (inLane)
        threshold = Hur_EvalCurve(kShootInLane, t);
    else {
        const int32_t level = g_GameSettings.SkillLevel;
        // A skill level outside 0 to 2 uses the middle row, which keeps the index inside the
        // table.
        threshold = Hur_EvalCurve(kShootBySkill[level >= 0 && level <= 2 ? level : 1], t);
    }
    return threshold <= chance ? 1 : 0;
}

int Tac_ShouldPushTheBall(const SimPlayer* player)
{
    if (!Pos(player) || IsScrimmage() || IsAirborneForShot(player) || g_SimGameState != GAMESTATE_LIVE)
        return 0;
    const SimTeam* team = player->team;
    if (PlayForbidsAttack(team, Tac_GetTimeToShoot()) || IsDribbleDead(player))
        return 0;
    // Takes the value already reported for slot 8; -1 marks one not yet there, and it is evaluated
    // on the spot.
    float v = Hur_GetReportedValue(player, player, 8);
    // Evaluating a slot only fills the player's own heuristic record.
    if (v == -1.0f)
        v = Hur_EvalSlot(const_cast<SimPlayer*>(player), 8);
    if (Court_IsFootBehind(player, 0.0f)) {
        // Ahead is measured in the attacking team's direction, so the comparison works at both
        // ends of the court.
        const float dir = float(g_OffenseTeam ? Direction(g_OffenseTeam) : Direction(team));
        const float mine = Pos(player)[2] * dir;
        int mates = 0, opponents = 0;
        for (SimPlayer* m = team ? team->firstPlayer : nullptr; m; m = m->nextTeammate)
            if (m != player && Pos(m) && Pos(m)[2] * dir > mine)
                ++mates;
        for (SimPlayer* o = FirstOpponent(player); o; o = o->nextTeammate)
            if (Pos(o) && Pos(o)[2] * dir > mine)
                ++opponents;
        // Here the numbers must favour the break by at least two: three teammates ahead against
        // one opponent will do, two against one won't.
        return mates > opponents + 1 && v >= 0.8f ? 1 : 0;
    }
    const float x = float(Tac_GetRating(player, kRstHandleBall) + Tac_GetSpeedRating(player)) * 0.5f;
    // The mean of ball handling and speed shifts the value by a random share, then tempo shifts it
    // in full. Each step is clamped, so a surplus above 1 is lost before a slow tempo takes its
    // part.
    v = Clamp01(v + Randomise(Hur_EvalCurve(kPushBySkill, x)));
    const float tempo = team && team->tactics ? team->tactics->gameTempo : 0.0f;
    v = Clamp01(v + Hur_EvalCurve(kPushByTempo, tempo));
    return v >= 0.8f ? 1 : 0;
}

// Wants a deep position, a low post rating of at least 64 and fewer than two guarding defenders. A
// rating of 85 or more allows it from twice as wide a margin around the lane, 182.88 instead of
// 91.44.
int Tac_CanPostUp(const SimPlayer* player)
{
    if (!Pos(player))
        return 0;
    const bool deep = Along(player) >= kDeepPost;
    const int32_t r = Tac_GetRating(player, kRstLowPost);
    if (!deep || r < 64 || Tac_FindNearestDefenders(player, nullptr, nullptr) >= 2)
        return 0;
    return Court_IsInLane(player, r >= 85 ? 182.88f : 91.44f) ? 1 : 0;
}

// With a dead dribble away from the basket the answer is a pass or a finish. Otherwise the option
// table decides, and since it has no pass row, a pass is answered only with the dribble dead. The
// sort reorders the static table, so each decision starts from the order left by the last.
int32_t Tac_ChooseBallHandlerAction(SimPlayer* player, SimPlayer** outTarget, int allowDrive)
{
    if (outTarget)
        *outTarget = nullptr;
    if (!Pos(player))
        return kTacActionFinish;
    const bool close = Sim_GetDistToOffenseBasket(&player->ent) < 457.2f;
    const float t = Tac_GetTimeToShoot();
    const bool dead = IsDribbleDead(player);
    const float mine = ShotChance(player);
    SimPlayer* best = nullptr;
    float bestChance = -std::numeric_limits<float>::infinity();
    for (SimPlayer* m = player->team ? player->team->firstPlayer : nullptr; m; m = m->nextTeammate) {
        if (m == player || !Pos(m) || !InBounds(m))
            continue;
        const float c = ShotChance(m);
        if (c > bestChance) {
            best = m;
            bestChance = c;
        }
    }
    // The target is the teammate with the best shot, given whatever action is returned, so it
    // doesn't by itself mean a pass.
    if (outTarget)
        *outTarget = best;
    const float m = best ? bestChance : 0.0f;
    // The teammate must be clearly better, not just ahead. At 0.4 for the handler the bar is 0.54,
    // so 0.55 qualifies and 0.5 doesn't; from 0.45 up the handler is never told to give way by
    // this test.
    const bool passBetter = t > kLateClock && mine < 0.45f && best && m >= 0.3f && m > 1.35f * mine;
    if (dead && !close)
        return passBetter ? kTacActionPass : kTacActionFinish;
    if (dead && close) {
        // Two guarding defenders force the pass even without a better shooter, and the target may
        // be null if no teammate was eligible.
        if (Tac_FindNearestDefenders(player, nullptr, nullptr) == 2)
            return kTacActionPass;
        if (Tac_GetRating(player, kRstShootOrPass) < 70 && passBetter)
            return kTacActionPass;
    }
    // The time must be set before the availability tests read it, and all rows must be scored
    // before the sort, since it moves whole rows with their values.
    s_option.t = t;
    for (TacOption& o : s_options)
        o.value = o.score(player);
    SortOptions();
    for (const TacOption& o : s_options) {
        // The drive row stays in the table and in the sort when drives are not allowed; it is just
        // passed over, so the next best row gets its turn.
        if (o.action == kTacActionDrive && !allowDrive)
            continue;
        if (o.available(player))
            return int32_t(o.action);
    }
    // Also the answer when every row refuses, as while a play holds the ball, because each
    // availability test then says no.
    return kTacActionFinish;
}

// Writes one action id per row, so the caller's array needs room for all five. The order is the
// one left by the last decision, or the initial one before the first.
void Tac_GetOptionOrder(int32_t* outActions)
{
    for (int i = 0; i < kOptionCount; ++i)
        outActions[i] = int32_t(s_options[i].action);
}

// Better handling makes style 9 more likely, and big men need more of it: at 75 a player in slot 4
// or 5 gets 9 about half the time, while a guard gets there at 65. A null player is rated with the
// guards' curve.
int32_t Tac_RollBallHandlerStyle(const SimPlayer* player)
{
    const float h = float(Tac_GetRating(player, kRstHandleBall));
    const int32_t slot = player ? player->slot : 0;
    float p;
    if (slot == 3)
        p = Hur_EvalCurve(kStyleForward, h);
    else if (slot == 4 || slot == 5)
        p = Hur_EvalCurve(kStyleBigs, h);
    else
        p = Hur_EvalCurve(kStyleGuards, h);
    return ZkRandom_NextFloat(&g_GameRandom) < p ? 9 : 8;
}
