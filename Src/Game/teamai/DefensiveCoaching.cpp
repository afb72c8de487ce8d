// Defensive coaching.
#include "Game/teamai/DefensiveCoaching.h"

#include <cmath>
#include <cstdlib>

#include "Game/anim/Anim.h"
#include "Game/behaviours/AiRecord.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/core/GameLifecycle.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/moves/AiMoveQueries.h"
#include "Game/moves/Moves.h"
#include "Game/moves/ScreenMoves.h"
#include "Game/physics/Physics.h"
#include "Game/sim/Court.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/AiHelpers.h"
#include "Game/teamai/CoachAI.h"
#include "Game/teamai/DefenceCommon.h"
#include "Game/teamai/HeuristicHelpers.h"
#include "Game/teamai/Heuristics.h"
#include "Game/teamai/PlayCalling.h"
#include "Game/teamai/PlayPassing.h"
#include "Game/teamai/Tactics.h"
#include "Game/teamai/UserControl.h"
#include "Game/teamai/ZoneDefence.h"

// Rows are indexed by the defensive set number, so their order must follow the kDefSet values.
// Both set-called events take their text from here.
const char g_DefensiveSetNames[kDefSetCount][kDefSetNameLength] = {
    "Man to Man",       "Half Court Trap",  "Full Court Trap", "Full Court Press", "Full Court Man to Man",
    "2-2-1 Zone Press", "2-1-2 Zone Press", "Intentional Foul", "2-3 Zone",        "3-2 Zone",
    "1-3-1 Zone",       "2-1-2 Zone",       "1-2-2 Zone",      "Box-1 Zone",       "Triangle-2 Zone",
};

// The sign forces Cch_DecidePress's answer: above 0 always presses, below 0 never does, and 0
// leaves the decision to the press mode.
int32_t g_PressOverride = 0;

namespace {

using namespace defence_ai;

// The per-side settings of g_SideStrategySettings this coach reads.
enum { kSettingDefensePlaySet = 5, kSettingLateGameFoul = 6 };
// The words of a side entry (Game_GetSideEntry).
enum { kEntryPressure = 0, kEntryMatchup = 1, kEntryDoubleTeam = 2 };
// The values are those stored in a side entry's double-team word. DoubleTeamSetting range-checks
// against the first and last of them, so a new value must go between the two.
enum { kDoubleTeamAuto = 0, kDoubleTeamNever = 1, kDoubleTeamInPaint = 2, kDoubleTeamAlways = 3 };

// Single bits, so one table row can cover several periods and be tested with one mask.
constexpr uint32_t kPeriodFirstHalf = 1, kPeriodSecondHalf = 2, kPeriodOvertime = 4;

// One late-game rule. It fits when the period bit is set, the clock is at or below the limit and
// the deficit lies within both bounds, ends included.
struct LateGameRow {
    uint32_t periods;
    float clock;        // at most
    // Points behind, counted positive when the defending side trails.
    int32_t deficitFrom, deficitTo;
    int32_t set;
};
constexpr uint32_t kLate = kPeriodSecondHalf | kPeriodOvertime;
constexpr uint32_t kHalves = kPeriodFirstHalf | kPeriodSecondHalf;
// The first row that fits and is allowed wins, so the foul rows must stay above the full-court
// ones. In the second half with 20 s left, 5 down takes the first row, 7 down the second, and 10
// down falls through to the 4 to 12 row. Overtime matches the two foul rows alone.
constexpr LateGameRow kLateGameSets[] = {
    {kLate, 24.0f, 1, 6, kDefSetIntentionalFoul},
    {kLate, 48.0f, 5, 9, kDefSetIntentionalFoul},
    {kHalves, 24.0f, 4, 12, kDefSetFullCourtManToMan},
    {kHalves, 72.0f, 6, 14, kDefSetFullCourtManToMan},
    {kHalves, 120.0f, 8, 16, kDefSetFullCourtManToMan},
    {kHalves, 168.0f, 10, 18, kDefSetFullCourtManToMan},
    {kHalves, 216.0f, 12, 20, kDefSetFullCourtManToMan},
    {kHalves, 264.0f, 14, 22, kDefSetFullCourtManToMan},
    {kHalves, 312.0f, 16, 24, kDefSetFullCourtManToMan},
};

// The longest double team by the double-teamer's Defense, per skill level.
constexpr float kDoubleTeamTime[3][10][2] = {
    {{50, 1.5f}, {55, 1.45f}, {60, 1.25f}, {70, 1.1f}, {75, 0.95f},
     {80, 0.85f}, {85, 0.75f}, {90, 0.65f}, {95, 0.55f}, {100, 0.5f}},
    {{50, 1.0f}, {55, 0.75f}, {60, 0.6f}, {70, 0.55f}, {75, 0.5f},
     {80, 0.45f}, {85, 0.4f}, {90, 0.35f}, {95, 0.3f}, {100, 0.05f}},
    {{50, 0.5f}, {55, 0.45f}, {60, 0.4f}, {70, 0.35f}, {75, 0.3f},
     {80, 0.25f}, {85, 0.2f}, {90, 0.15f}, {95, 0.1f}, {100, 0.05f}},
};

// How long a post-up may last before a double team is wanted: timeNear when it begins within
// distance of the basket, otherwise timeFar.
struct PostUpWatch {
    float distance, timeNear, timeFar;
};
constexpr PostUpWatch kPostUpWatch[3] = {{152.4f, 3.0f, 5.0f}, {152.4f, 1.0f, 3.0f}, {152.4f, 0.0f, 2.0f}};

// Rows run from the highest rating down and the first one reached is taken, so each skill level
// must end with a row for rating 0.
struct HelpDelayRow {
    int32_t lowestRating;
    float delay;
};
constexpr HelpDelayRow kHelpDelay[3][4] = {
    {{90, 0.2f}, {70, 0.4f}, {50, 0.8f}, {0, 1.0f}},
    {{90, 0.05f}, {70, 0.2f}, {50, 0.35f}, {0, 0.75f}},
    {{90, 0.0f}, {70, 0.1f}, {50, 0.2f}, {0, 0.5f}},
};
// Seconds by which the ball handler's position is projected ahead before helpers are compared. At
// 541.79 cm/s, 0.2 s moves the start about 108 cm toward the basket.
constexpr float kHelpLookAhead[3] = {0.4f, 0.2f, 0.1f};

constexpr float kMatchupPressure[3] = {0.1f, 0.6f, 1.0f};   // "Loose", "Regular", "Tight"
constexpr float kHelpSpeed = 541.79f;
constexpr float kHelpReach = 762.0f;
constexpr float kHelpCloser = 3.048f;
constexpr int kHelpRounds = 8;
constexpr float kGuardClockSeconds = 3.0f;
constexpr float kRequestSeconds = 4.0f;
constexpr float kPressBehindBaseline = -1272.54f;
constexpr float kPressLeftAt = 670.56f;
constexpr float kBasketHeight = 304.8f;
constexpr float kCloseToBasket = 304.8f;
constexpr float kPaintMargin = 91.44f;
constexpr float kSwitchLaneMargin = 121.92f;
constexpr float kPressureOn = 1.0f, kPressureNormal = 0.1f;
// Heuristic slots the coach reads.
constexpr int kSlotDangerous = 1, kSlotOpenShot = 2, kSlotSwitch = 20;

// Indexed by side (0 home, 1 away), then by slot minus one. Go through Cch_GetGuardClock, which
// checks the slot first.
CchGuardClock s_guardClocks[2][5] = {};

// Whatever is not the away team, null included, counts as side 0.
int SideOf(const SimTeam* team) { return team == &g_AwayTeam ? 1 : 0; }

// Finds the side that owns a tactics record by comparing pointers. The null test keeps a null
// argument from matching a side whose tactics pointer is also null.
SimTeam* TeamOf(const TeamTactics* t)
{
    if (t && g_HomeTeam.tactics == t)
        return &g_HomeTeam;
    if (t && g_AwayTeam.tactics == t)
        return &g_AwayTeam;
    return nullptr;
}

// Levels outside 0..2 read as 1, so the result can index the three-row tables directly.
int32_t Skill()
{
    const int32_t s = g_GameSettings.SkillLevel;
    return s >= 0 && s <= 2 ? s : 1;
}

bool FivePerSide() { return g_GameSettings.PlayersPerSide == 5; }

int32_t SideSetting(const SimTeam* team, int which) { return g_SideStrategySettings.ints[which][SideOf(team)]; }
bool IsAutomatic(int32_t setting) { return setting == 0 || setting == 1; }

// Positive when the side trails: 82 against 88 gives 6, and a 5-point lead gives -5. It is 0 when
// either side has no game state.
int32_t Deficit(const SimTeam* team)
{
    const TeamGameState* own = team ? team->gameState : nullptr;
    const TeamGameState* opp = team && team->opponent ? team->opponent->gameState : nullptr;
    return own && opp ? opp->Score - own->Score : 0;
}

// The basket under attack, on the court's centre line. Its z takes its sign from the offence's
// direction, so it changes ends with possession.
void Basket(float* out)
{
    out[0] = 0.0f;
    out[1] = kBasketHeight;
    out[2] = OffenceDirection() * kCourtBasketZ;
}

// The ball holder, or the receiver of a pass in flight.
SimPlayer* BallHandler()
{
    if (!g_SimBall)
        return nullptr;
    if (SimPlayer* h = AsPlayer(g_SimBall->holder))
        return h;
    return g_SimBall->state == kBallStatePass ? g_SimBall->passReceiver : nullptr;
}

// Walks the nextTeammate chain in list order; a null team visits nobody. The searches below that
// keep their first hit therefore depend on that order.
template <typename Fn>
void ForEachPlayer(const SimTeam* team, Fn fn)
{
    for (SimPlayer* p = team ? team->firstPlayer : nullptr; p; p = p->nextTeammate)
        fn(p);
}

int32_t* SideEntry(const SimPlayer* defender)
{
    return defender && defender->team ? Game_GetSideEntry(SideOf(defender->team), defender->slot) : nullptr;
}

bool ValidSlot(int32_t slot) { return slot >= 1 && slot <= 5; }

// The opponent slot the defender is told to guard: his override, else his
// base matchup.
int32_t AssignedSlot(const TeamTactics* t, const SimPlayer* d)
{
    if (!t || !d || !ValidSlot(d->slot))
        return 0;
    // An override of 0 means none, which is why clearing the overrides restores the base matchups.
    const int32_t o = t->matchupOverrides[d->slot - 1];
    return o ? o : t->baseMatchups[d->slot - 1];
}

void SetOverride(TeamTactics* t, const SimPlayer* d, int32_t slot)
{
    if (t && d && ValidSlot(d->slot))
        t->matchupOverrides[d->slot - 1] = slot;
}

// The "Double Team" setting the defending side gives the attacker: that of
// the defender whose base matchup he is ("Auto" when nobody's).
int32_t DoubleTeamSetting(const SimTeam* defence, const SimPlayer* attacker)
{
    const TeamTactics* t = defence ? defence->tactics : nullptr;
    if (!t || !attacker)
        return kDoubleTeamAuto;
    for (int32_t slot = 1; slot <= 5; ++slot) {
        if (t->baseMatchups[slot - 1] != attacker->slot)
            continue;
        const int32_t* e = Game_GetSideEntry(SideOf(defence), slot);
        const int32_t v = e ? e[kEntryDoubleTeam] : kDoubleTeamAuto;
        // A stored word outside the four settings is treated as automatic.
        return v >= kDoubleTeamAuto && v <= kDoubleTeamAlways ? v : kDoubleTeamAuto;
    }
    return kDoubleTeamAuto;
}

void StartGuardClock(const SimPlayer* d)
{
    // Starts the clock at 3 s and marked paused, for a defender who has just been given a new man.
    // Without a valid side and slot nothing happens.
    if (CchGuardClock* c = Cch_GetGuardClock(d)) {
        c->time = kGuardClockSeconds;
        c->paused = 1;
    }
}

bool HasFootInBackcourt(const SimPlayer* p) { return REF_IsFootDownInBackcourt(p) != 0; }

void EndDoubleTeam(TeamTactics* t)
{
    t->doubleTeamTarget = nullptr;
    t->doubleTeamer = nullptr;
    t->doubleTeamTime = 0.0f;
}

float DefenseRating(const SimPlayer* p) { return float(Tac_GetRating(p, kRstDefense)); }

// Either ages a running double team and perhaps ends it, or decides whether to start one on the
// ball handler. The target being set is what tells the two cases apart, and a running one returns
// before the start logic.
void UpdateDoubleTeam(SimTeam* d, TeamTactics* t, SimPlayer* h)
{
    const float dt = g_SimFrameDt;
    // A request ages while a double team is running and lapses after 4 s. Until then it prevents
    // every timed ending below.
    if (t->doubleTeamTarget && (t->flags & kTacFlagDoubleTeam)) {
        t->requestTime += dt;
        if (t->requestTime > kRequestSeconds)
            t->flags &= ~kTacFlagDoubleTeam;
    }
    const bool requested = (t->flags & kTacFlagDoubleTeam) != 0;
    const int32_t set = t->defensiveSet;
    const bool live = g_SimGameState == kGameStateLive;

    if (SimPlayer* target = t->doubleTeamTarget.Get()) {
        SimPlayer* teamer = t->doubleTeamer.Get();
        // With the double-teamer gone the limit is -1, so the time test passes at the first
        // counted frame.
        const float limit = teamer ? Cch_GetDoubleTeamLimit(g_GameSettings.SkillLevel, DefenseRating(teamer)) : -1.0f;
        // The ball has left the target, play is stopped or the set no longer doubles. The time
        // adds up over such frames and is not reset when the condition passes, so separate spells
        // count together toward the limit.
        if (h != target || !live || set == kDefSetFullCourtManToMan) {
            t->doubleTeamTime += dt;
            if (t->doubleTeamTime >= limit && !requested)
                EndDoubleTeam(t);
        } else if (set == kDefSetFullCourtTrap || set == kDefSetFullCourtPress || set == kDefSet221ZonePress ||
                   set == kDefSet212ZonePress) {
            // In the full-court trap and press sets time also runs while the target has the ball,
            // but the double team ends only while nobody holds it, as when a pass is on its way to
            // him.
            t->doubleTeamTime += dt;
            if (t->doubleTeamTime >= limit && !requested && !g_SimBall->holder)
                EndDoubleTeam(t);
        } else {
            const int32_t setting = DoubleTeamSetting(d, target);
            const float open = Hur_GetReportedValue(target, target, kSlotOpenShot);
            const bool paintOut = setting == kDoubleTeamInPaint && !Court_IsInLane(target, kPaintMargin);
            // On automatic, time runs while the target is neither dangerous (above 0.85) nor open
            // (above 0.8). An open value of exactly -1 does not count as calm.
            const bool autoCalm = setting == kDoubleTeamAuto &&
                                  Hur_GetReportedValue(target, target, kSlotDangerous) <= 0.85f && open <= 0.8f &&
                                  open != -1.0f;
            if (paintOut || autoCalm) {
                t->doubleTeamTime += dt;
                if (t->doubleTeamTime >= limit && !requested) {
                    EndDoubleTeam(t);
                    // Puts back to -1 the open-shot threshold that was set to 0 when the double
                    // team began.
                    Hur_SetThreshold(target->heuristics, kSlotOpenShot, -1.0f);
                }
            }
        }
        return;
    }

    // The post-up watch: a post move near the basket is doubled after a
    // while, anything else near it at once.
    const float dist = h ? Sim_GetDistToOffenseBasket(&h->ent) : 0.0f;
    // With no handler the distance is 0 and this holds; the handler test further down is what
    // stops a double team then.
    const bool close = dist < kCloseToBasket;
    const bool posting = h && h->ent.move && (h->ent.move->stateFlags & kStateProtectedDribble);
    const int32_t level = g_GameSettings.SkillLevel;
    const PostUpWatch& watch = kPostUpWatch[level == 0 || level == 1 ? level : 2];
    if (close && posting) {
        if (!t->postUpWatchActive) {
            t->postUpWatchActive = 1;
            t->postUpWatchElapsed = 0.0f;
            // The limit is fixed by where the post-up begins and does not change as he moves. At
            // level 1, starting 100 cm out allows 1 s and starting 250 cm out allows 3 s.
            t->postUpWatchLimit = dist <= watch.distance ? watch.timeNear : watch.timeFar;
        } else {
            t->postUpWatchElapsed += dt;
        }
    } else {
        // Leaving the area or ending the post move stops the watch, so the next post-up starts
        // again from zero.
        t->postUpWatchActive = 0;
    }
    const bool wanted = requested || (close && !t->postUpWatchActive) ||
                        (close && t->postUpWatchElapsed > t->postUpWatchLimit);

    t->doubleTeamTime = 0.0f;
    // Help defence and a double team exclude each other: an active help record blocks the start
    // here, and Cch_UpdateHelp drops its record once a target is set.
    if (set == kDefSetFullCourtManToMan || !h || !live || t->help.active)
        return;
    const int32_t setting = DoubleTeamSetting(d, h);
    if (setting == kDoubleTeamNever)
        return;
    // One reason is enough: a dangerous handler, a fouling or trapping set, the side's setting for
    // this attacker, or a request or post-up. The half-court trap waits until the handler has no
    // foot down in the backcourt.
    const bool go = Hur_GetReportedValue(h, h, kSlotDangerous) >= 0.85f || set == kDefSetIntentionalFoul ||
                    set == kDefSetFullCourtTrap || (set == kDefSetHalfCourtTrap && !HasFootInBackcourt(h)) ||
                    setting == kDoubleTeamAlways || (setting == kDoubleTeamInPaint && Court_IsInLane(h, 0.0f)) ||
                    wanted;
    if (!go)
        return;
    // The target is stored only after a double-teamer is found, so a failed choice leaves no
    // double team running and is tried again at the next update.
    SimPlayer* teamer = Tac_ChooseDoubleTeamer(h);
    t->doubleTeamer = teamer;
    if (!teamer)
        return;
    t->requestTime = 0.0f;
    t->doubleTeamTarget = h;
    Hur_SetThreshold(h->heuristics, kSlotOpenShot, 0.0f);
    if (teamer->ent.ai)
        teamer->ent.ai->flags |= kAiFlagRunNextFrame;
}

// The screener whose screen holds the defender, or null.
SimPlayer* ScreenHolder(const SimPlayer* d)
{
    return d && Mvs_IsHeldByScreen(&d->ent) ? AsPlayer(Mvs_GetScreenPartner(&d->ent)) : nullptr;
}

// The screen blocks the player: the two are in one screen contact.
bool ScreenBlocks(const SimPlayer* screener, const SimPlayer* player)
{
    // Checks the contact from the screener's side as well, so that a screener already tied up with
    // somebody else does not count.
    return screener && player && Mvs_IsHeldByScreen(&screener->ent) &&
           Mvs_GetScreenPartner(&screener->ent) == &player->ent;
}

// Trades defenders between attackers when a screen or a drive calls for it, by writing matchup
// overrides. The Cch_ApplyMatchup pass after it carries them to the players.
void UpdateSwitches(SimTeam* d, TeamTactics* t, SimPlayer* h)
{
    SimPlayer* screener = nullptr;
    ForEachPlayer(d, [&screener](SimPlayer* p) {
        SimPlayer* s = ScreenHolder(p);
        // The first mutual screen contact in list order is kept; the rest are ignored.
        if (!screener && s && ScreenBlocks(s, p))
            screener = s;
    });
    const SimTeam* o = d->opponent;
    const bool backcourt = Court_IsInBackcourt(BallPos(), int32_t(OffenceDirection())) != 0;
    const bool handlerInLane = h && Court_IsInLane(h, kSwitchLaneMargin);
    ForEachPlayer(o, [&](SimPlayer* a) {
        const bool driving = Bhv_IsDrivingTheLane(&a->ent) != 0;
        const float hv = Hur_EvalSlot(a, kSlotSwitch);
        // A driving attacker needs 0.75 and must be computer-run, while one not driving needs 0.5
        // whoever runs him. The screener qualifies at any value.
        const bool wanted = (IsComputer(a) && driving && hv >= 0.75f) || a == screener || (!driving && hv >= 0.5f);
        // The double-teamed man is left alone, and there are no switches at all while the handler
        // is in or near the lane.
        if (!wanted || a == t->doubleTeamTarget.Get() || handlerInLane)
            return;
        bool screened = false;
        ForEachPlayer(o, [&](SimPlayer* m) {
            // Another teammate, apart from the screener found above, is setting a screen for this
            // attacker, so his matchup is left as it is for now.
            if (m != a && m != screener && Bhv_GetScreenedTeammate(&m->ent) == &a->ent)
                screened = true;
        });
        if (screened || (t->help.active && t->help.ballHolder.Get() == a))
            return;
        // With the ball in the backcourt, only a handler already running the drive-finish
        // behaviour can cause a switch.
        if (backcourt && (a != h || !(a->ent.ai && Bhv_Find(a->ent.ai, &g_BhvDriveFinish))))
            return;
        SimPlayer* s = Tac_ChooseSwitchDefender(a);
        SimPlayer* c = nullptr;
        ForEachPlayer(d, [&](SimPlayer* p) {
            // Finds the defender now assigned to this attacker, overrides included, so a switch
            // made earlier in this loop is already taken into account.
            if (!c && AssignedSlot(t, p) == a->slot)
                c = p;
        });
        if (!s || !c || c == s)
            return;
        // The old guard must take the new one's man before that assignment is overwritten. If c
        // has slot 3 and s slot 5, c gets 5 and then s gets 3; in the reverse order both would end
        // up on slot 3.
        SetOverride(t, c, AssignedSlot(t, s));
        SetOverride(t, s, a->slot);
        StartGuardClock(c);
        StartGuardClock(s);
        EVT_DefendingPlayerSwitch(s, c);
    });
}

} // namespace

CchGuardClock* Cch_GetGuardClock(const SimPlayer* defender)
{
    // Returns null for a missing defender or team or a slot outside 1..5, so callers must test the
    // result.
    if (!defender || !defender->team || !ValidSlot(defender->slot))
        return nullptr;
    return &s_guardClocks[SideOf(defender->team)][defender->slot - 1];
}

float Cch_GetDoubleTeamLimit(int32_t skillLevel, float defenseRating)
{
    const int32_t level = skillLevel >= 0 && skillLevel <= 2 ? skillLevel : 1;
    return Hur_EvalCurve(kDoubleTeamTime[level], defenseRating);
}

// ---------------------------------------------------------------------------
// Sets and the press

void Cch_ChooseDefensiveSet(SimTeam* team, int)
{
    TeamTactics* t = team ? team->tactics : nullptr;
    if (!t)
        return;
    const bool computer = !Cch_IsTeamUserControlled(team);
    // A new choice of set starts clean: the double-team request, the fouler, the help record and
    // all matchup overrides are dropped, which puts the defenders back on their base men.
    t->flags &= ~kTacFlagDoubleTeam;
    t->designatedFouler = nullptr;
    t->help = {};
    for (int32_t& o : t->matchupOverrides)
        o = 0;

    const uint32_t period = g_SimPeriod >= 3 ? kPeriodOvertime : (g_SimPeriod == 2 ? kPeriodSecondHalf : kPeriodFirstHalf);
    const float clock = g_GameClock;
    const int32_t deficit = Deficit(team);
    const int32_t playSet = SideSetting(team, kSettingDefensePlaySet);
    const int32_t lateFoul = SideSetting(team, kSettingLateGameFoul);
    // Games that are not five a side start from man-to-man whatever the default set, though a
    // late-game row can still replace it.
    int32_t s = FivePerSide() ? t->defaultSet : kDefSetManToMan;
    bool matched = false;
    for (const LateGameRow& row : kLateGameSets) {
        if (!(row.periods & period) || clock > row.clock || deficit < row.deficitFrom || deficit > row.deficitTo)
            continue;
        // A computer side may use any row. A user's side needs the late-game foul setting on
        // automatic for the foul rows and the play-set setting on automatic for the others, so a
        // refused foul row can still give way to a full-court one.
        const bool allowed =
            computer || (row.set == kDefSetIntentionalFoul ? IsAutomatic(lateFoul) : IsAutomatic(playSet));
        if (allowed) {
            s = row.set;
            matched = true;
            break;
        }
    }
    // A user who picks his own sets keeps the current one. Intentional fouling is the exception:
    // once no row calls for it, the set before it returns.
    if (!matched && !computer && !IsAutomatic(playSet))
        s = t->defensiveSet == kDefSetIntentionalFoul ? t->previousSet : t->defensiveSet;
    // A set word outside the table (a damaged record) plays man-to-man.
    if (s < 0 || s >= kDefSetCount)
        s = kDefSetManToMan;
    // Updated on a real change only. Choosing intentional foul twice in a row would otherwise
    // overwrite the set to go back to.
    if (s != t->defensiveSet)
        t->previousSet = t->defensiveSet;
    t->defensiveSet = s;

    if (s == kDefSetIntentionalFoul)
        EVT_IntentionalFoulCalled(team, g_DefensiveSetNames[s]);
    else if (s != kDefSetManToMan)
        EVT_DefenseSetCalled(team, g_DefensiveSetNames[s]);
}

void Cch_DecidePress(SimTeam* team)
{
    TeamTactics* t = team ? team->tactics : nullptr;
    if (!t)
        return;
    t->pressNow = 0;
    // The press is considered for an inbound from the end away from the basket under attack. With
    // direction -1 and a spot at z 1300 the product is -1300, which is below -1272.54 and
    // qualifies.
    if (FivePerSide() && g_SimGameState == kGameStateInbound &&
        g_InboundSpotZ * OffenceDirection() < kPressBehindBaseline) {
        // Drawn before the mode is looked at, so each qualifying inbound uses exactly one number
        // of the shared game sequence here.
        const float r = ZkRandom_NextFloat(&g_GameRandom);
        float p = 0.0f;
        bool window = true;
        if (!Cch_IsTeamUserControlled(team)) {
            const int32_t deficit = Deficit(team);
            const int32_t* w = g_SimPeriod <= 1 ? t->firstHalfPressWindow : t->latePressWindow;
            // The window is a range of deficits with both ends included, chosen by period. A side
            // under user control skips this test.
            window = deficit >= w[0] && deficit <= w[1];
        }
        if (window) {
            const int32_t ball = g_SimBall ? g_SimBall->state : kBallStateHeld;
            switch (t->pressMode) {
            case kPressModeAfterMadeShots:
                p = ball == kBallStateThroughNet || ball == kBallStateShot ? 1.0f : 0.0f;
                break;
            case kPressModeAlways:
                p = 1.0f;
                break;
            case kPressModeAtRandom:
                p = t->pressProbability;
                break;
            default:
                break;
            }
        }
        // A probability of 0.3 presses when the draw is below 0.3. Outside the window p stays 0.
        t->pressNow = r < p ? 1 : 0;
    }
    // Applied last and outside the inbound test, so the override also holds where the press would
    // not have been considered.
    if (g_PressOverride > 0)
        t->pressNow = 1;
    else if (g_PressOverride < 0)
        t->pressNow = 0;
}

// ---------------------------------------------------------------------------
// Matchups

void Cch_RefreshMatchup(SimPlayer* defender)
{
    if (!defender || !defender->team || !defender->team->tactics)
        return;
    // Runs before the assignment is made, so Cch_ApplyMatchup below has the last word on whom he
    // guards.
    Bhv_StartDefender(&defender->ent);
    // A guarded slot outside 1..5 (a damaged setting) keeps the base as it was.
    const int32_t* e = SideEntry(defender);
    if (e && ValidSlot(defender->slot) && ValidSlot(e[kEntryMatchup]))
        defender->team->tactics->baseMatchups[defender->slot - 1] = e[kEntryMatchup];
    Cch_ApplyMatchup(defender);
}

void Cch_ApplyMatchup(SimPlayer* defender)
{
    TeamTactics* t = defender && defender->team ? defender->team->tactics : nullptr;
    if (!t)
        return;
    SimPlayer* man = nullptr;
    const TacHelpRecord& help = t->help;
    // A double team comes first, then help, then the assigned slot. The helper keeps his own man
    // until takeoverTime, which is how his reaction delay takes effect.
    if (t->doubleTeamer.Get() == defender && t->doubleTeamTarget)
        man = t->doubleTeamTarget.Get();
    else if (help.active && g_SimTime >= help.takeoverTime && help.helper.Get() == defender)
        man = help.ballHolder.Get();
    else
        man = Sim_FindPlayerBySlot(defender->team->opponent, AssignedSlot(t, defender));
    const int32_t* e = SideEntry(defender);
    const int32_t level = e ? e[kEntryPressure] : -1;
    // A missing entry or a level outside 0..2 gives the loosest pressure, 0.1.
    const float pressure = level >= 0 && level <= 2 ? kMatchupPressure[level] : kMatchupPressure[0];
    Bhv_SetDefenderAssignment(&defender->ent, man ? &man->ent : nullptr, pressure);
}

// ---------------------------------------------------------------------------
// Help defence

int Cch_IsBetweenBasket(const SimPlayer* a, const SimPlayer* b, float lateral, float margin)
{
    if (!a || !b)
        return 0;
    float basket[3];
    Basket(basket);
    const float* pa = PosOf(&a->ent);
    const float* pb = PosOf(&b->ent);
    // b must be nearer the basket than a by more than the margin. With a 600 cm out and a margin
    // of 30, b has to be inside 570.
    if (!(FloorDist(pb, basket) < FloorDist(pa, basket) - margin))
        return 0;
    return Court_DistPointToLine(pb, basket, pa) < lateral ? 1 : 0;
}

float Cch_GetHelpReactionDelay(const SimPlayer* player)
{
    const PlayerRecord* r = player ? player->record : nullptr;
    // Without a player or a record the rating is 0 and the slowest delay applies. At level 1 a
    // rating of 75 misses the 90 row and takes 0.2 s from the 70 row.
    const int32_t rating =
        r ? Sim_GetEffectiveRating(Rst_GetGameRecord(r), kRstDefAwareness, Rst_GetRatingByte(r, kRstDefense)) : 0;
    for (const HelpDelayRow& row : kHelpDelay[Skill()])
        if (row.lowestRating <= rating)
            return row.delay;
    return kHelpDelay[Skill()][3].delay;
}

// Looks for a handler within 762 cm of the basket whose own defender is farther from it than he
// is: 500 against 520 counts as beaten. The outputs are written on success only, and either may be
// null.
int Cch_FindBeatenDefender(TeamTactics* tactics, SimPlayer** outHolder, SimPlayer** outBeaten)
{
    SimTeam* d = TeamOf(tactics);
    SimPlayer* h = BallHandler();
    if (!d || !h)
        return 0;
    float basket[3];
    Basket(basket);
    const float hd = FloorDist(PosOf(&h->ent), basket);
    if (!(hd < kHelpReach))
        return 0;
    SimPlayer* beaten = nullptr;
    ForEachPlayer(d, [&](SimPlayer* p) {
        if (!beaten && Bhv_GetDefenderMatchup(p) == h)
            beaten = p;
    });
    if (!beaten || !(FloorDist(PosOf(&beaten->ent), basket) > hd))
        return 0;
    if (outHolder)
        *outHolder = h;
    if (outBeaten)
        *outBeaten = beaten;
    return 1;
}

// Picks the defender who can soonest meet the handler on his straight run to the basket, and
// activates the help record. It expects ballHolder and beatenDefender to be filled in already.
int Cch_ChooseHelper(TeamTactics* tactics)
{
    SimTeam* d = TeamOf(tactics);
    if (!d)
        return 0;
    TacHelpRecord& help = tactics->help;
    help.startTime = g_SimTime;
    SimPlayer* h = help.ballHolder.Get();
    SimPlayer* beaten = help.beatenDefender.Get();
    if (!h) {
        help.active = 0;
        return 0;
    }
    float basket[3];
    Basket(basket);
    const float* hp = PosOf(&h->ent);
    const float hd = FloorDist(hp, basket);
    float v[3] = {0.0f, 0.0f, 0.0f};
    // At the basket itself the velocity stays zero, which avoids dividing by zero.
    if (hd > 0.0f) {
        v[0] = (basket[0] - hp[0]) / hd * kHelpSpeed;
        v[2] = (basket[2] - hp[2]) / hd * kHelpSpeed;
    }
    const float look = kHelpLookAhead[Skill()];
    const float start[3] = {hp[0] + v[0] * look, 0.0f, hp[2] + v[2] * look};
    SimPlayer* winner = nullptr;
    // Each round lets the helpers run a quarter faster, from 1.0 up to 2.75 times the base speed,
    // and the search stops at the first round with a candidate. Somebody who can arrive at normal
    // speed thus beats one who would need more.
    for (int round = 0; round < kHelpRounds && !winner; ++round) {
        const float speed = (1.0f + 0.25f * float(round)) * kHelpSpeed;
        float best = 0.0f;
        ForEachPlayer(d, [&](SimPlayer* c) {
            // Leaves out the beaten man and those not at least about 3 cm nearer the basket than
            // the handler, since they could not get in front of him.
            if (c == beaten || !(FloorDist(PosOf(&c->ent), basket) < hd - kHelpCloser))
                return;
            float meet[3], time = 0.0f;
            if (!Tac_SolveIntercept(start, v, PosOf(&c->ent), meet, &time, speed))
                return;
            const int32_t bearing = Hur_GetPointBearing(PosOf(&c->ent), meet);
            // Angles are 16-bit, 65536 to a full turn. Wrapping the difference to signed takes the
            // shorter way round, so facing directly away is 32768 and adds 0.5 to the cost in
            // seconds.
            const float turn = float(std::abs(ZkMath_Signed16(bearing - int32_t(Anim_GetFacing(&c->ent)))));
            const float cost = time + turn / 65536.0f;
            if (!winner || cost < best) {
                winner = c;
                best = cost;
            }
        });
    }
    if (!winner) {
        help.active = 0;
        return 0;
    }
    help.helper = winner;
    // The winner is known now but does not take the handler until this moment; see
    // Cch_ApplyMatchup.
    help.takeoverTime = g_SimTime + Cch_GetHelpReactionDelay(winner);
    help.active = 1;
    EVT_DefendingPlayerSwitch(winner, beaten);
    return 1;
}

// Follows an active help record to its end: cancelled when it no longer applies, or turned into a
// lasting trade of men once the helper is in front of the handler.
void Cch_UpdateHelpRecord(TeamTactics* tactics)
{
    SimTeam* d = TeamOf(tactics);
    if (!d)
        return;
    TacHelpRecord& help = tactics->help;
    SimPlayer* h = BallHandler();
    SimPlayer* beaten = help.beatenDefender.Get();
    SimPlayer* helper = help.helper.Get();
    // Help ends when the ball is with somebody else, a player in the record is gone, or the beaten
    // defender is back between his man and the basket. No overrides are written then.
    if (!h || h != help.ballHolder.Get() || !beaten || !helper || Cch_IsBetweenBasket(h, beaten, 50.0f, 30.0f)) {
        help.active = 0;
        return;
    }
    if (!Cch_IsBetweenBasket(h, helper, 50.0f, 30.0f))
        return;
    // The helper has cut him off: the two trade men.
    const int32_t helperSlot = AssignedSlot(tactics, helper);
    // The helper's slot has been read before his override changes below; reading it later would
    // give the handler's slot.
    SimPlayer* helperMan = Sim_FindPlayerBySlot(d->opponent, helperSlot);
    bool guarded = false;
    ForEachPlayer(d, [&](SimPlayer* p) {
        if (p != helper && p != beaten && helperMan && Bhv_GetDefenderMatchup(p) == helperMan)
            guarded = true;
    });
    // If a third defender already has the helper's man, the beaten one is not sent there too and
    // his assignment stays unchanged.
    if (!guarded)
        SetOverride(tactics, beaten, helperSlot);
    SetOverride(tactics, helper, h->slot);
    StartGuardClock(beaten);
    StartGuardClock(helper);
    help.active = 0;
}

void Cch_UpdateHelp(TeamTactics* tactics)
{
    if (!tactics)
        return;
    TacHelpRecord& help = tactics->help;
    if (tactics->doubleTeamTarget) {
        Cch_FindBeatenDefender(tactics, nullptr, nullptr);
        help.active = 0;
        return;
    }
    SimPlayer* holder = nullptr;
    SimPlayer* beaten = nullptr;
    // A record made here is also checked by the update below in the same call, so a helper already
    // in position trades men at once.
    if (!help.active && Cch_FindBeatenDefender(tactics, &holder, &beaten)) {
        help.ballHolder = holder;
        help.beatenDefender = beaten;
        Cch_ChooseHelper(tactics);
    }
    if (help.active)
        Cch_UpdateHelpRecord(tactics);
}

// ---------------------------------------------------------------------------
// Live play

void Cch_DefenseUpdate()
{
    SimTeam* d = g_DefenseTeam;
    TeamTactics* t = d ? d->tactics : nullptr;
    if (!t || !g_SimBall)
        return;
    const int32_t deficit = Deficit(d);
    SimPlayer* h = BallHandler();
    const float dir = OffenceDirection();

    const int32_t ball = g_SimBall->state;
    if (ball == kBallStateFree || ball == kBallStateRolling || ball == kBallStateLoose)
        ForEachPlayer(d, [](SimPlayer* p) { Bhv_StartChaseLooseBall(&p->ent, kChaseCoordinate | kChaseTakeOverIfNearer); });

    // Back from a press once the ball is well into the frontcourt.
    const float ballZ = h ? PosOf(&h->ent)[2] : dir * kCourtBasketZ;
    if (IsAutomatic(SideSetting(d, kSettingDefensePlaySet)) && t->defensiveSet != kDefSetIntentionalFoul &&
        t->defensiveSet != kDefSetManToMan && ballZ * dir > kPressLeftAt) {
        const int32_t old = t->defensiveSet;
        if (FivePerSide()) {
            if (t->defaultSet != old)
                t->previousSet = old;
            t->defensiveSet = t->defaultSet;
        } else {
            t->previousSet = old;
            t->defensiveSet = kDefSetManToMan;
        }
    }

    const bool zone = t->defense.regionSet != -1;
    const int32_t set = t->defensiveSet;
    // Full pressure applies in a close last minute of a period (from 5 ahead to 10 behind), to a
    // zone once the ball is out of the backcourt or the press is on, and to the full-court sets.
    // That last test is a range, so it relies on those sets having consecutive numbers.
    const bool extended =
        (deficit >= -5 && deficit <= 10 && g_GameClock <= 60.0f) ||
        (zone && (!Court_IsInBackcourt(BallPos(), int32_t(dir)) || t->pressNow)) ||
        (!zone && ((set >= kDefSetFullCourtTrap && set <= kDefSet212ZonePress) ||
                   (set == kDefSetHalfCourtTrap && h && HasFootInBackcourt(h))));
    const float pressure = extended ? kPressureOn : kPressureNormal;
    // The flag stays up only for the update in which the pressure changes, because the value is
    // stored right after the comparison.
    if (pressure != t->defensivePressure)
        t->flags |= kTacFlagPressureChanged;
    else
        t->flags &= ~kTacFlagPressureChanged;
    t->defensivePressure = pressure;

    t->teamMode = 0;
    if (Tac_GetCurrentPlay(d))
        Tac_ClearPlayCall(d);
    if (!g_SimBall->holder) {
        t->designatedFouler = nullptr;
        t->flags &= ~kTacFlagFastBreak;
    }

    ForEachPlayer(d, Cch_RefreshMatchup);
    // A zone takes over here: help, double teams, switches and the safety choice below are
    // skipped.
    if (zone) {
        Zone_UpdateDefense();
        t->doubleTeamTime = 0.0f;
        return;
    }
    Cch_UpdateHelp(t);
    ForEachPlayer(d, Cch_ApplyMatchup);
    UpdateDoubleTeam(d, t, h);
    ForEachPlayer(d, Cch_ApplyMatchup);
    UpdateSwitches(d, t, h);
    ForEachPlayer(d, Cch_ApplyMatchup);

    // A safety stays back against the fast break.
    t->safetyMask = 0;
    const TeamTactics* ot = g_OffenseTeam ? g_OffenseTeam->tactics : nullptr;
    if (ot && ot->teamMode == 1 && h) {
        SimPlayer* back = nullptr;
        float best = 0.0f;
        // The safety is the defender nearest the basket under attack, leaving out whoever guards
        // the handler. He is stored as one bit per slot, so slot 3 gives a mask of 4.
        ForEachPlayer(d, [&](SimPlayer* p) {
            if (Bhv_GetDefenderMatchup(p) == h)
                return;
            const float dist = Sim_GetDistToOffenseBasket(&p->ent);
            if (!back || dist < best) {
                back = p;
                best = dist;
            }
        });
        if (back && ValidSlot(back->slot))
            t->safetyMask = 1u << (back->slot - 1);
    }
}

// ---------------------------------------------------------------------------
// The designated fouler

int Cch_ClaimFoul(SimEntity* defender)
{
    SimPlayer* p = AsPlayer(defender);
    TeamTactics* t = p && p->team ? p->team->tactics : nullptr;
    if (!t)
        return 0;
    SimPlayer* fouler = t->designatedFouler.Get();
    if (!fouler) {
        t->designatedFouler = p;
        return 1;
    }
    SimEntity* holder = g_SimBall ? g_SimBall->holder : nullptr;
    // The role passes to a defender who is strictly nearer the holder, unless the present fouler
    // is in an emote move.
    if (holder && fouler != p && Sim_GetDistToEntity(defender, holder) < Sim_GetDistToEntity(&fouler->ent, holder) &&
        !Mvs_IsInEmoteMove(&fouler->ent)) {
        t->designatedFouler = p;
        return 1;
    }
    // For those not given the role, the set decides: under intentional foul they may foul too,
    // otherwise not.
    return t->defensiveSet == kDefSetIntentionalFoul ? 1 : 0;
}
