// Game-situation variables: the shot and its shooter, the score, leads and
// runs, the clocks and the kind of game, the moves before the shot, fouls,
// violations and free throws, passes, steals, blocks and rebounds, the
// players of the cue and substitutions.
#include <cmath>

#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/presentation/SitVarCommon.h"
#include "Game/presentation/SitVars.h"
#include "Game/sim/Court.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"

using namespace sitvar;

namespace {

// These three are values of the five-bit kind that FoulKind reads from a foul event. Violations
// share that event type with personal fouls, so a foul event alone does not mean contact.
constexpr uint32_t kFoulEightSeconds = 5;
constexpr uint32_t kFoulBackcourt = 9;
constexpr uint32_t kFoulOutOfBounds = 10;
constexpr float kLooseBallCourtMargin = 60.96f;

// The teams whose opening tip has a line of its own.
constexpr int32_t kUniqueTipOffLineTeams[] = {
    212, 257, 240, 234, 209, 45, 73, 90, 318, 40, 52, 51, 10, 15, 86, 42, 46, 211,
    210, 235, 239, 13, 11, 255, 169, 252, 256, 97, 196, 72, 116, 92, 237, 202, 236,
};

// A missing event gives kNoValue, which keeps "nothing happened" apart from a field that holds 0.
// Most of the simple getters below rest on this.
int32_t Field(const GameEvent* e, int shift, uint32_t mask) { return e ? int32_t(Bits(e, shift, mask)) : kNoValue; }
int32_t Word(const GameEvent* e) { return e ? int32_t(e->flags) : kNoValue; }
int32_t FieldOfNewest(const GameEvent* cue, int32_t type, int shift, uint32_t mask) { return Field(Newest(cue, type), shift, mask); }
int32_t WordOfNewest(const GameEvent* cue, int32_t type) { return Word(Newest(cue, type)); }

// Both events must exist, so callers check for null first. Equal times are not earlier.
bool Earlier(const GameEvent* a, const GameEvent* b) { return a->time < b->time; }

bool HomeOffence(const GameEvent* cue) { return HomeHasBall(Play(cue)); }

// The four bits at 14 are read only when the newest shot has the type asked for. A dunk query
// after a layup gives kNoValue, not the layup's subtype.
int32_t ShotSubType(const GameEvent* cue, uint32_t shotType)
{
    const GameEvent* s = Newest(cue, kEvtShoot);
    if (!s || Bits(s, 0, 0xFu) != shotType)
        return kNoValue;
    return int32_t(Bits(s, 14, 0xFu));
}

// A cue that names no such player gives kNoValue, so callers can pass the result of a lookup
// unchecked.
int32_t LevelOf(const PlayerRecord* p, int rating, int32_t a, int32_t b)
{
    return p ? Level(Rating(p, rating), a, b) : kNoValue;
}

// The comparison is strict, so the limits 5 and 29 used by the callers mean 6 or more in height
// and 30 or more in weight. These are the same steps as in SitVar_ShotMismatch.
int32_t HeightOrWeightEdge(const GameEvent* cue, bool height, int32_t above)
{
    const GameEvent* s = Newest(cue, kEvtShoot);
    const PlayerRecord* shooter = Actor(s);
    const PlayerRecord* defender = Other(s);
    if (!shooter || !defender)
        return kNoValue;
    const int32_t d = height ? int32_t(shooter->height) - int32_t(defender->height)
                             : int32_t(shooter->weight) - int32_t(defender->weight);
    return FromFlag(d > above);
}

// A signed difference seen from one side, built on the score at the cue. Leads, deficits and the
// largest leads all go through it.
int32_t Lead(const GameEvent* cue, bool home)
{
    const int32_t h = SitVar_HomeScore(cue);
    const int32_t a = SitVar_AwayScore(cue);
    return home ? h - a : a - h;
}

// The possession record holds the run as it stood at the start; points scored by that side since
// are added. A home run of 6 followed by a made three reads 9. Scoring by one side does not clear
// the other's stored run here.
int32_t Run(const GameEvent* cue, bool home)
{
    const PossessionPlay* play = Play(cue);
    if (!play)
        return kNoValue;
    return home ? play->homeRunPoints + (SitVar_HomeScore(cue) - play->homeScoreAtStart)
                : play->awayRunPoints + (SitVar_AwayScore(cue) - play->awayScoreAtStart);
}

float RunTime(const GameEvent* cue, bool home)
{
    const PossessionPlay* play = Play(cue);
    if (!play)
        return kMissingFloat;
    const int32_t points = home ? play->homeRunPoints : play->awayRunPoints;
    // Judged by the run at the start of the possession. A run that begins within the cue's
    // possession therefore still reports 0 seconds.
    if (points < 1)
        return 0.0f;
    return cue->time - (home ? play->homeRunStartTime : play->awayRunStartTime);
}

// Counts the stored clock down by the time since the change of possession, which is logged in the
// previous possession. With 300 s at the start, a change at time 1000 and a cue at 1012.5, the
// result is 287.5. If no change is logged, the starting clock is returned as it is.
float TimeLeftAtCue(const GameEvent* cue)
{
    // Without a cue the live clock is used, cut to whole seconds.
    if (!cue)
        return float(int32_t(g_GameClock));
    const PossessionPlay* play = Play(cue);
    if (!play)
        return kMissingFloat;
    const GameEvent* change = NewestInPrevious(cue, kEvtChangeOfPossession);
    return change ? play->gameClockAtStart - (cue->time - change->time) : play->gameClockAtStart;
}

bool IsUniqueTipOffTeam(const TeamRecord* team)
{
    if (!team)
        return false;
    for (int32_t id : kUniqueTipOffLineTeams)
        if (team->id == id)
            return true;
    return false;
}

const GameEvent* CueCatch(const GameEvent* cue) { return Newest(cue, kEvtBallCaught); }

// A crossover followed by an explode decision of the kind: 1 when the cue
// lies within 6 s of it and the catch came before it.
int32_t ExplodeUsed(const GameEvent* cue, uint32_t kind)
{
    const GameEvent* x = Newest(cue, kEvtCrossover);
    // Bit 0 marks the crossovers that lead to an explode decision. For any other crossover the
    // question does not apply, so the answer is kNoValue and not 0.
    if (!x || !(x->flags & 1u))
        return kNoValue;
    const GameEvent* e = Newest(cue, kEvtCrossoverExplodeTypeDecided);
    if (!e)
        return kNoValue;
    // Callers ask for kind 1 as a drive and kind 2 as a fake; SitVar_CrossoverUsed accepts kind 0.
    if (Bits(e, 0, 3u) != kind)
        return 0;
    const GameEvent* c = CueCatch(cue);
    if (!c)
        return kNoValue;
    return FromFlag(!(x->time + 6.0f < cue->time) && Earlier(c, x));
}

// Connects the foul to the shot through the last catch: a foul later than the catch belongs to the
// same play. An older foul in the possession, or no catch, gives 0.
int32_t FoulOnShot(const GameEvent* cue, int32_t resultType)
{
    if (!Newest(cue, resultType))
        return kNoValue;
    const GameEvent* f = Newest(cue, kEvtFoul);
    const GameEvent* c = CueCatch(cue);
    if (!f || !c)
        return 0;
    return FromFlag(Earlier(c, f));
}

uint32_t FoulKind(const GameEvent* foul) { return Bits(foul, 0, 0x1Fu); }

// The block is the one being played now, so a cue from an earlier period still gets the current
// count.
int32_t TeamFoulsOf(bool away)
{
    const TeamGameRecord* r = (away ? g_AwayTeam : g_HomeTeam).gameRecord;
    return r ? r->TeamFouls[CurrentBlock()] : 0;
}

// Returns the free throw's whole flag word, or kNoValue if the throw cannot be tied to a foul.
int32_t FreeThrowMade(const GameEvent* cue, int32_t type)
{
    const GameEvent* t = Newest(cue, type);
    if (!t)
        return kNoValue;
    const GameEvent* f = Newest(cue, kEvtFoul);
    bool otherPossession = false;
    // The foul may have been logged in the possession before. Possession 0 has none before it, so
    // the search is skipped there.
    if (!f && Possession(cue) > 0) {
        f = NewestInPrevious(cue, kEvtFoul);
        otherPossession = f != nullptr;
    }
    if (!f)
        return kNoValue;
    // In the same possession, a free throw older than the newest foul belongs to an earlier one.
    // With a throw at 60 and a foul at 50 the throw counts; once another foul comes at 80, it no
    // longer does. A foul from the previous possession needs no such check.
    if (otherPossession || !Earlier(t, f))
        return int32_t(t->flags);
    return kNoValue;
}

int32_t PassBit(const GameEvent* cue, int bit) { return FieldOfNewest(cue, kEvtPass, bit, 1u); }

// Points in the paint against all points: a majority is 70 % or more.
int32_t MajorityInPaint(float paint, float total, int32_t minimum)
{
    const int32_t pip = int32_t(paint);
    const int32_t points = int32_t(total);
    // Below the minimum a share would mean little, so there is no value. With 20 points, 14 in the
    // paint give 1 and 13 give 0.
    if (points < minimum)
        return kNoValue;
    return FromFlag(float(points) * 0.7f <= float(pip));
}

// Needs the minimum number of attempts of both kinds. That also keeps the attempts above zero, as
// the callers ask for 3 and 5. For 4 of 10 twos and 3 of 7 threes the products are 28 and 30, so
// the result is 1; equal percentages give 0.
int32_t BetterFromThree(float twoMade, float twoAttempted, float threeMade, float threeAttempted, int32_t minimum)
{
    const int32_t m2 = int32_t(twoMade);
    const int32_t a2 = int32_t(twoAttempted);
    const int32_t m3 = int32_t(threeMade);
    const int32_t a3 = int32_t(threeAttempted);
    if (a3 < minimum || a2 < minimum)
        return kNoValue;
    // m2 / a2 < m3 / a3, both attempts positive.
    return FromFlag(int64_t(m2) * a3 < int64_t(m3) * a2);
}

// Tests the cue itself, not the newest event of the type, and accepts a missing cue as 0.
int32_t EventOfTypeCue(const GameEvent* cue, int32_t type) { return cue && cue->type == type ? 1 : 0; }

PlayerRecord* ActorOfNewest(const GameEvent* cue, int32_t type) { return Actor(Newest(cue, type)); }

// This reader and the next three are handed to PeriodFigureOf, which needs one signature for
// picking a figure out of a given block.
uint32_t FastBreakOf(const GameStatBlock* s, int block) { return U(s->Shooting[block].FastBreakPoints); }
uint32_t AssistsOf(const GameStatBlock* s, int block) { return U(s->Other[block].Assists); }
uint32_t BlocksOf(const GameStatBlock* s, int block) { return U(s->Other[block].Blocks); }
uint32_t StealsOf(const GameStatBlock* s, int block) { return U(s->Other[block].Steals); }

} // namespace

// ---------------------------------------------------------------------------
// Shot

int32_t SitVar_WasShotOffInbound(const GameEvent* cue)
{
    const GameEvent* si = Newest(cue, kEvtShotInitiated);
    const GameEvent* in = Newest(cue, kEvtInbound);
    if (!si || !in)
        return kNoValue;
    // The 2 s limit is the same one by which SitVar_MadeShotWasAssisted rules out shots straight
    // off an inbound.
    return FromFlag(si->time < in->time + 2.0f);
}

int32_t SitVar_ShotFancyness(const GameEvent* cue) { return Newest(cue, kEvtShoot) ? 3 : kNoValue; }
int32_t SitVar_ShotType(const GameEvent* cue) { return FieldOfNewest(cue, kEvtShoot, 0, 0xFu); }
// The type codes are 3 for a dunk, 4 for a layup, 5 for a jump shot and 0 for an alley-oop.
// SitVar_DunkedOnReaction also relies on 3.
int32_t SitVar_DunkType(const GameEvent* cue) { return ShotSubType(cue, 3); }
int32_t SitVar_LayupType(const GameEvent* cue) { return ShotSubType(cue, 4); }
int32_t SitVar_JumpshotType(const GameEvent* cue) { return ShotSubType(cue, 5); }
int32_t SitVar_AlleyOopType(const GameEvent* cue) { return ShotSubType(cue, 0); }
int32_t SitVar_ShotLocation(const GameEvent* cue) { return FieldOfNewest(cue, kEvtShotInitiated, 0, 0x1Fu); }

int32_t SitVar_ShotLocationIsInside(const GameEvent* cue)
{
    const int32_t location = SitVar_ShotLocation(cue);
    // Passes kNoValue on, so an unknown location does not read as outside.
    return location == kNoValue ? kNoValue : FromFlag(location == 1);
}

int32_t SitVar_ShotPointValue(const GameEvent* cue) { return FieldOfNewest(cue, kEvtShoot, 20, 3u); }

// Goes back through the possession's shots until one is worth 2 or more, which steps over free
// throws. After a two, a foul and two free throws the result is 2.
int32_t SitVar_LastNonFTPointValue(const GameEvent* cue)
{
    for (const GameEvent* s = Newest(cue, kEvtShoot); s; s = Before(cue, kEvtShoot, s))
        if (Bits(s, 20, 3u) >= 2u)
            return int32_t(Bits(s, 20, 3u));
    return kNoValue;
}

int32_t SitVar_ShotDefense(const GameEvent* cue) { return FieldOfNewest(cue, kEvtShoot, 4, 3u); }
int32_t SitVar_ShooterWasOpen(const GameEvent* cue) { return FieldOfNewest(cue, kEvtShoot, 24, 1u); }

// A two-bit field, so the result is 0 to 3 and not a percentage. It is a float, and so has its own
// marker for a missing value.
float SitVar_ShotChance(const GameEvent* cue)
{
    const GameEvent* s = Newest(cue, kEvtShoot);
    return s ? float(Bits(s, 18, 3u)) : kMissingFloat;
}

int32_t SitVar_MakeLowPost(const GameEvent* cue) { return FieldOfNewest(cue, kEvtShoot, 11, 7u); }

// The made shot is passed along because its time, not the shot's, decides whether the clock had
// run out for codes 4 and 9.
int32_t SitVar_MakeGameSituation(const GameEvent* cue)
{
    const GameEvent* m = Newest(cue, kEvtMadeShot);
    return m ? SitVar_ShotGameSituation(cue, m) : kNoValue;
}

// A miss is judged by what it would have done to the score had it gone in.
int32_t SitVar_MissedGameSituation(const GameEvent* cue)
{
    const GameEvent* m = Newest(cue, kEvtMissedShot);
    return m ? SitVar_ShotGameSituation(cue, m) : kNoValue;
}

int32_t SitVar_MismatchLowPost(const GameEvent* cue) { return SitVar_ShotMismatch(cue, 1); }

// Folds the mismatch codes into three: 0 favours the shooter, 1 the defender, 2 neither. Code 6
// has to be caught first, since it is even and would otherwise count for the shooter.
int32_t SitVar_MismatchLowPostBasic(const GameEvent* cue)
{
    const int32_t code = SitVar_ShotMismatch(cue, 1);
    if (code == kNoValue)
        return kNoValue;
    if (code == 6)
        return 2;
    return code % 2 == 0 ? 0 : 1;
}

int32_t SitVar_MismatchOutside(const GameEvent* cue) { return SitVar_ShotMismatch(cue, 0); }
int32_t SitVar_ShooterHasHeightAdvantage(const GameEvent* cue) { return HeightOrWeightEdge(cue, true, 5); }
int32_t SitVar_ShooterHasWeightAdvantage(const GameEvent* cue) { return HeightOrWeightEdge(cue, false, 29); }

// Both figures are whole-game points and the percentage is cut, not rounded. 12 of the team's 48
// points give 25, and 5 of 48 give 10.
int32_t SitVar_ShooterPercentageOfTotalTeamPoints(const GameEvent* cue)
{
    const PlayerRecord* shooter = SitVar_GetShooter(cue);
    if (!shooter)
        return kNoValue;
    const float team = SitVar_TeamStatOffenseTotalPoints(cue);
    // An offence without points yet has no share to give.
    if (team == 0.0f)
        return kNoValue;
    return int32_t(float(Points(Stats(shooter), 0)) / team * 100.0f);
}

// Looks for an offensive rebound within the cue's possession, since a rebound by the offence keeps
// the possession going.
int32_t SitVar_ShotWasAfterOffensiveRebound(const GameEvent* cue)
{
    if (!Newest(cue, kEvtShoot))
        return kNoValue;
    return FromFlag(Newest(cue, kEvtOffenseRebound) != nullptr);
}

int32_t SitVar_ShooterBackDownDefender(const GameEvent* cue)
{
    const GameEvent* s = Newest(cue, kEvtShoot);
    if (!s)
        return kNoValue;
    const GameEvent* b = Newest(cue, kEvtBackDownStart);
    // The back-down must have been started by the shooter himself; a team-mate's gives 0.
    if (!b || Actor(b) != Actor(s))
        return 0;
    // The age of the back-down is measured at the cue, not at the shot.
    return FromFlag(cue->time < b->time + 5.0f);
}

// ---------------------------------------------------------------------------
// Ratings in three levels

int32_t SitVar_Shooter3ptAttrib(const GameEvent* c) { return LevelOf(SitVar_GetShooter(c), kRatingShotThreePoint, 20, 30); }
int32_t SitVar_ShooterMidAttrib(const GameEvent* c) { return LevelOf(SitVar_GetShooter(c), kRatingShotMedium, 65, 80); }
int32_t SitVar_ShooterCloseAttrib(const GameEvent* c) { return LevelOf(SitVar_GetShooter(c), kRatingShotClose, 77, 84); }
int32_t SitVar_ShooterDunkAttrib(const GameEvent* c) { return LevelOf(SitVar_GetShooter(c), kRatingShotDunk, 70, 90); }
int32_t SitVar_ShooterLowPostAttrib(const GameEvent* c) { return LevelOf(SitVar_GetShooter(c), kRatingLowPost, 70, 85); }
int32_t SitVar_ShooterLayupAttrib(const GameEvent* c) { return LevelOf(SitVar_GetShooter(c), kRatingShotLayup, 70, 90); }
// The defender is the other player named by the shot event, the same one the mismatch tests use.
int32_t SitVar_ShotDefenderAttrib(const GameEvent* c) { return LevelOf(Other(Newest(c, kEvtShoot)), kRatingDefense, 65, 85); }
// Takes the player of the cue itself, so it suits cues whose actor made the spin. The crossover
// level instead looks up the newest crossover.
int32_t SitVar_SpinAttrib(const GameEvent* c) { return LevelOf(Actor(c), kRatingHandleBall, 70, 85); }
int32_t SitVar_CrossoverAttrib(const GameEvent* c) { return LevelOf(ActorOfNewest(c, kEvtCrossover), kRatingHandleBall, 70, 85); }
int32_t SitVar_PlayerBlockAttrib(const GameEvent* c) { return LevelOf(SitVar_GetBlocker(c), kRatingBlock, 65, 80); }
int32_t SitVar_PlayerStealAttrib(const GameEvent* c) { return LevelOf(SitVar_GetBlocker(c), kRatingSteal, 51, 70); }
int32_t SitVar_PlayerFTAttribute(const GameEvent* c) { return LevelOf(SitVar_GetFreeThrowShooter(c), kRatingShotFreeThrow, 70, 80); }
int32_t SitVar_DefensiveRebounderDefensiveReboundAttribute(const GameEvent* c)
{
    return LevelOf(SitVar_GetDefensiveRebounder(c), kRatingReboundDefense, 60, 75);
}

// ---------------------------------------------------------------------------
// Score, leads and runs

int32_t SitVar_HomeLead(const GameEvent* c) { return Lead(c, true); }
// A deficit is the other side's lead with its sign kept, so it is negative while away is ahead.
// The home deficit works the same way.
int32_t SitVar_AwayDeficit(const GameEvent* c) { return Lead(c, true); }
int32_t SitVar_AwayLead(const GameEvent* c) { return Lead(c, false); }
int32_t SitVar_HomeDeficit(const GameEvent* c) { return Lead(c, false); }

// Uses the live score with the same fallback as CurrentScore: a team with no game state attached
// is read from the global array.
int32_t SitVar_HomeLeadNow()
{
    const int32_t h = g_HomeTeam.gameState ? g_HomeTeam.gameState->Score : g_TeamGameStates[0].Score;
    const int32_t a = g_AwayTeam.gameState ? g_AwayTeam.gameState->Score : g_TeamGameStates[1].Score;
    return h - a;
}

// In a tie it does not matter which side is taken as the leader, as both leads are 0.
int32_t SitVar_WinningTeamLead(const GameEvent* c) { return Lead(c, SitVar_GetLeadingTeamSlot(c) == HomeSlot()); }
int32_t SitVar_TotalPointsScored(const GameEvent* c) { return SitVar_HomeScore(c) + SitVar_AwayScore(c); }
int32_t SitVar_ScoreTie(const GameEvent* c) { return FromFlag(SitVar_HomeScore(c) == SitVar_AwayScore(c)); }

int32_t SitVar_LargestLeadHome(const GameEvent* c)
{
    const PossessionPlay* play = Play(c);
    if (!play)
        return kNoValue;
    const int32_t lead = Lead(c, true);
    // The stored maximum dates from before the cue's possession, so the lead at the cue is
    // compared with it. A stored 8 and a lead of 10 give 10. If home has not led, the result is
    // whatever the record started with or the current lead, whichever is larger.
    return play->largestHomeLead > lead ? play->largestHomeLead : lead;
}

int32_t SitVar_LargestLeadAway(const GameEvent* c)
{
    const PossessionPlay* play = Play(c);
    if (!play)
        return kNoValue;
    const int32_t lead = Lead(c, false);
    return play->largestAwayLead > lead ? play->largestAwayLead : lead;
}

// One side's largest deficit is the other side's largest lead, hence the crossed names here and
// below.
int32_t SitVar_LargestDeficitHome(const GameEvent* c) { return SitVar_LargestLeadAway(c); }
int32_t SitVar_LargestDeficitAway(const GameEvent* c) { return SitVar_LargestLeadHome(c); }
// A missing cue gives 0 before the side with the ball is looked up. The defence and the two
// deficits follow the same rule.
int32_t SitVar_OffenseLead(const GameEvent* c) { return c ? Lead(c, HomeOffence(c)) : 0; }
int32_t SitVar_DefenseLead(const GameEvent* c) { return c ? Lead(c, !HomeOffence(c)) : 0; }
int32_t SitVar_OffenseDeficit(const GameEvent* c) { return -SitVar_OffenseLead(c); }
int32_t SitVar_DefenseDeficit(const GameEvent* c) { return -SitVar_DefenseLead(c); }
int32_t SitVar_OffenseScore(const GameEvent* c) { return HomeOffence(c) ? SitVar_HomeScore(c) : SitVar_AwayScore(c); }
int32_t SitVar_DefenseScore(const GameEvent* c) { return HomeOffence(c) ? SitVar_AwayScore(c) : SitVar_HomeScore(c); }
int32_t SitVar_HomeScoreAtMidPeriod1() { return Rec_GetBlockScore(0, 1); }
int32_t SitVar_HomeScoreAtMidPeriod2() { return Rec_GetBlockScore(0, 2); }
int32_t SitVar_AwayScoreAtMidPeriod1() { return Rec_GetBlockScore(1, 1); }
int32_t SitVar_AwayScoreAtMidPeriod2() { return Rec_GetBlockScore(1, 2); }
int32_t SitVar_HomeLeadAtEndOfQ1() { return SitVar_HomeMarginInPeriod(1); }
int32_t SitVar_HomeLeadAtEndOfQ2() { return SitVar_HomeMarginInPeriod(2); }
int32_t SitVar_HomeLeadAtEndOfQ3() { return SitVar_HomeMarginInPeriod(3); }
int32_t SitVar_PointsHomeLeadExtendedSinceEndOfQ1() { return SitVar_HomeLeadOutsidePeriod(1); }
int32_t SitVar_PointsHomeLeadExtendedSinceEndOfQ2() { return SitVar_HomeLeadOutsidePeriod(2); }
int32_t SitVar_PointsHomeLeadExtendedSinceEndOfQ3() { return SitVar_HomeLeadOutsidePeriod(3); }
int32_t SitVar_WinningTeamLeadInQ1Only() { return SitVar_LeaderMarginInPeriod(1); }
int32_t SitVar_WinningTeamLeadInQ2Only() { return SitVar_LeaderMarginInPeriod(2); }
int32_t SitVar_WinningTeamLeadInQ3Only() { return SitVar_LeaderMarginInPeriod(3); }

int32_t SitVar_ScoreBackForth(const GameEvent* c)
{
    const PossessionPlay* play = Play(c);
    // Needs a streak of six or more lead changes; five are not enough.
    return play ? FromFlag(play->leadChangeStreak > 5) : kNoValue;
}

int32_t SitVar_NumLeadChanges(const GameEvent* c)
{
    const PossessionPlay* play = Play(c);
    return play ? play->leadChanges : kNoValue;
}

float SitVar_HomeTimeBehind(const GameEvent* c) { return TimeBehind(c, true); }
float SitVar_AwayTimeBehind(const GameEvent* c) { return TimeBehind(c, false); }

int32_t SitVar_TimeSinceLeadChanged(const GameEvent* c)
{
    const PossessionPlay* play = Play(c);
    if (!play)
        return kNoValue;
    return int32_t(play->awayBehindSince > play->homeBehindSince ? play->awayBehindSince : play->homeBehindSince);
}

int32_t SitVar_HomeRun(const GameEvent* c) { return Run(c, true); }
int32_t SitVar_AwayRun(const GameEvent* c) { return Run(c, false); }
float SitVar_HomeRunTime(const GameEvent* c) { return RunTime(c, true); }
float SitVar_AwayRunTime(const GameEvent* c) { return RunTime(c, false); }
int32_t SitVar_OffenseRun(const GameEvent* c) { return Run(c, HomeOffence(c)); }
float SitVar_OffenseRunTime(const GameEvent* c) { return RunTime(c, HomeOffence(c)); }
int32_t SitVar_DefenseRun(const GameEvent* c) { return Run(c, !HomeOffence(c)); }
float SitVar_DefenseRunTime(const GameEvent* c) { return RunTime(c, !HomeOffence(c)); }
int32_t SitVar_WinningTeam(const GameEvent*) { return 1; }

// ---------------------------------------------------------------------------
// Clock, period and kind of game

int32_t SitVar_Quarter(const GameEvent* c)
{
    const PossessionPlay* play = Play(c);
    return play ? play->period : kNoValue;
}

// Splits each period in two to number quarters. Period 1 gives 1 with more than half the clock
// left and 2 after that; period 2 gives 3 and 4. Exactly half left belongs to the second part, and
// so does an unset period length, since the share is then 0.
int32_t SitVar_QuarterNow()
{
    const float share = g_PeriodLength > 0.0f ? g_GameClock / g_PeriodLength * 100.0f : 0.0f;
    return share > 50.0f ? g_SimPeriod * 2 - 1 : g_SimPeriod * 2;
}

int32_t SitVar_PeriodNow() { return g_SimPeriod; }
float SitVar_TimeLeftQuarter(const GameEvent* c) { return TimeLeftAtCue(c); }
float SitVar_TimeLeftQuarterNow() { return g_GameClock; }

float SitVar_TimeLeftQuarterPct(const GameEvent* c)
{
    // An unset period length gives the missing-value marker, not a division by zero.
    return g_PeriodLength > 0.0f ? TimeLeftAtCue(c) / g_PeriodLength * 100.0f : kNoValueFloat;
}

// Gives 0 for a jump ball in period 1 and 1 for any later one. A cue without a possession also
// gives 1.
int32_t SitVar_JumpballReason(const GameEvent* c)
{
    const PossessionPlay* play = Play(c);
    return FromFlag(!play || play->period != 1);
}

int32_t SitVar_QuarterThatEnded(const GameEvent* c) { return WordOfNewest(c, kEvtQuarterEnd); }
int32_t SitVar_QuarterThatStarted(const GameEvent* c) { return WordOfNewest(c, kEvtQuarterStart); }

int32_t SitVar_ShotClockSecondsLeft()
{
    const float s = g_ShotClock;
    // Rounds up, so 0.2 s left still shows as 1 and 23.1 s shows as 24. At zero or below the value
    // is cut instead.
    return s > 0.0f ? int32_t(std::ceil(s)) : int32_t(s);
}

int32_t SitVar_FreethrowType() { return g_OneAndOneAwarded; }
int32_t SitVar_StatOverlaysEnabled() { return FromFlag(g_GameSettings.OptStatOverlays > 0); }
int32_t SitVar_ICBLGameType() { return Settings_GetGameOccasion(); }
int32_t SitVar_Region() { return Settings_GetOccasionRound(); }

int32_t SitVar_Conference()
{
    const TeamRecord* home = HomeSlot();
    return home ? int32_t(home->conference) : kNoValue;
}

// The same three game types that SitVar_SeriesOver accepts; keep the two lists in step.
int32_t SitVar_GameTypeIsSeason()
{
    const int32_t t = g_GameSettings.GameType;
    return FromFlag(t == kGameTypeSeason || t == kGameTypePlayoff || t == kGameTypeSeasonPlayoff);
}

int32_t SitVar_GameTypeIsStreet() { return FromFlag(g_GameSettings.GameType == kGameTypeRidOva); }

// The schedule byte counts from 0 and the result from 1, so a stored 2 is the third game. Outside
// the season types there is no series to count in.
int32_t SitVar_GameInSeries()
{
    if (!SitVar_GameTypeIsSeason())
        return kNoValue;
    const uint8_t* entry = CurrentScheduleEntry();
    return entry ? int32_t(entry[4]) + 1 : kNoValue;
}

// Team 1 is the side that won the opening jump ball and team 2 its opponent. Any answer from the
// log other than 1 is taken as won by home.
int32_t SitVar_Team1HasUniqueTipOffLine(const GameEvent*)
{
    const bool away = EvtLog_GetJumpBallWonByAway() == 1;
    return FromFlag(IsUniqueTipOffTeam(away ? AwaySlot() : HomeSlot()));
}

int32_t SitVar_Team2HasUniqueTipOffLine(const GameEvent*)
{
    const bool away = EvtLog_GetJumpBallWonByAway() == 1;
    return FromFlag(IsUniqueTipOffTeam(away ? HomeSlot() : AwaySlot()));
}

// ---------------------------------------------------------------------------
// Moves before the shot

int32_t SitVar_SpinUsed(const GameEvent* cue)
{
    const GameEvent* sp = Newest(cue, kEvtSpin);
    const GameEvent* sh = Newest(cue, kEvtShoot);
    if (!sp || !sh)
        return 0;
    const GameEvent* c = CueCatch(cue);
    if (!c)
        return kNoValue;
    if (sp->time + 4.0f < sh->time)
        return 0;
    return FromFlag(Earlier(c, sp));
}

int32_t SitVar_CrossoverUsed(const GameEvent* cue)
{
    const GameEvent* x = Newest(cue, kEvtCrossover);
    if (!x || x->time + 6.0f < cue->time)
        return 0;
    // For a crossover with bit 0 set, only decision 0 counts as a plain crossover. Fakes and
    // drives are left to ExplodeUsed, and an undecided move has no value yet.
    if (x->flags & 1u) {
        const GameEvent* e = Newest(cue, kEvtCrossoverExplodeTypeDecided);
        if (!e)
            return kNoValue;
        if (Bits(e, 0, 3u) != 0)
            return 0;
    }
    const GameEvent* c = Before(cue, kEvtBallCaught, cue);
    if (!c)
        return kNoValue;
    return FromFlag(Earlier(c, x));
}

int32_t SitVar_CrossoverDirection(const GameEvent* cue)
{
    const GameEvent* x = Newest(cue, kEvtCrossover);
    if (!x)
        return kNoValue;
    // The direction is stored in two places. A crossover without an explode decision holds it in
    // its own word from bit 1; otherwise it is in the decision event from bit 2.
    if (!(x->flags & 1u))
        return int32_t(Bits(x, 1, 3u));
    return FieldOfNewest(cue, kEvtCrossoverExplodeTypeDecided, 2, 3u);
}

int32_t SitVar_CrossoverFakeUsed(const GameEvent* c) { return ExplodeUsed(c, 2); }
int32_t SitVar_DriveUsed(const GameEvent* c) { return ExplodeUsed(c, 1); }
// Reads the same field as SitVar_DriveDirection and does not check the kind of decision. Callers
// have to ask SitVar_CrossoverFakeUsed or SitVar_DriveUsed to know which move it describes.
int32_t SitVar_CrossoverFakeDirection(const GameEvent* c) { return FieldOfNewest(c, kEvtCrossoverExplodeTypeDecided, 2, 3u); }
int32_t SitVar_DriveDirection(const GameEvent* c) { return FieldOfNewest(c, kEvtCrossoverExplodeTypeDecided, 2, 3u); }

// The bite stays valid for less than 2 s before the cue; with a bite at 10.0, a cue at 11.9 gives
// 1 and one at 12.0 gives 0.
int32_t SitVar_CrossoverFakeBite(const GameEvent* cue)
{
    const GameEvent* b = Newest(cue, kEvtCrossoverBite);
    return b ? FromFlag(cue->time < b->time + 2.0f) : 0;
}

int32_t SitVar_StealUsed(const GameEvent* cue)
{
    const GameEvent* b = NewestInPrevious(cue, kEvtCrossoverBite);
    return b ? FromFlag(cue->time < b->time + 8.0f) : 0;
}

int32_t SitVar_PumpFakeUsed(const GameEvent* cue)
{
    const GameEvent* p = Newest(cue, kEvtPumpfake);
    return p ? FromFlag(cue->time < p->time + 5.0f) : 0;
}

int32_t SitVar_PumpFakeWasEffective(const GameEvent* cue)
{
    // This test also proves that the pump fake exists, because only then does SitVar_PumpFakeUsed
    // give 1. The fake's time can therefore be read below without a check.
    if (SitVar_PumpFakeUsed(cue) != 1)
        return kNoValue;
    const GameEvent* p = Newest(cue, kEvtPumpfake);
    const GameEvent* j = Newest(cue, kEvtJumpBlockStart);
    return FromFlag(j && j->time < p->time + 1.5f);
}

// Needs both the start and the end of the move. The start may be at most 6 s before the cue, and
// the move must have lasted at least 0.2 s, so a step broken off at once gives 0.
int32_t SitVar_DropStepUsed(const GameEvent* cue)
{
    const GameEvent* d = Newest(cue, kEvtDropStep);
    const GameEvent* e = Newest(cue, kEvtDropStepEnd);
    if (!d || !e || d->time + 6.0f < cue->time)
        return 0;
    const GameEvent* c = CueCatch(cue);
    if (!c)
        return kNoValue;
    if (e->time < d->time + 0.2f)
        return 0;
    // The catch is compared with the end of the move, so a catch during the drop step still
    // counts.
    return FromFlag(Earlier(c, e));
}

int32_t SitVar_PickUsed(const GameEvent* cue)
{
    const GameEvent* p = Newest(cue, kEvtPickCollision);
    // A pick counts only if the collision was less than 0.5 s before the cue, far shorter than the
    // windows for the other moves.
    return p ? FromFlag(cue->time - p->time < 0.5f) : 0;
}

int32_t SitVar_PickEffectiveness(const GameEvent* c) { return WordOfNewest(c, kEvtPickCollision); }

int32_t SitVar_MakeCollision(const GameEvent* cue)
{
    // The collision matters only when the cue is the made shot itself. Other cues get kNoValue,
    // even if a shot was made earlier in the possession.
    if (!EventOfTypeCue(cue, kEvtMadeShot))
        return kNoValue;
    const GameEvent* b = Newest(cue, kEvtBhBangedIntoDefender);
    return b ? FromFlag(cue->time - b->time < 5.0f) : 0;
}

int32_t SitVar_CollisionType(const GameEvent* c) { return FieldOfNewest(c, kEvtBhBangedIntoDefender, 2, 1u); }

int32_t SitVar_DunkedOnReaction(const GameEvent* c)
{
    // Since both parts are compared with exact codes, a missing collision or shot gives 0 and not
    // kNoValue.
    return FromFlag(SitVar_MakeCollision(c) == 1 && SitVar_ShotType(c) == 3);
}

int32_t SitVar_LowPostAskForBall(const GameEvent* cue)
{
    const GameEvent* k = Newest(cue, kEvtPlayerAskForBall);
    return k ? FromFlag(cue->time < k->time + 4.0f) : 0;
}

// Needs two calls for the ball less than 4 s apart, the newer one less than 4 s before the cue.
// Calls at 10 and 13 with a cue at 15 give 1; calls at 10 and 15 do not.
int32_t SitVar_LowPostAskForBallAgain(const GameEvent* cue)
{
    const GameEvent* k1 = Newest(cue, kEvtPlayerAskForBall);
    const GameEvent* k0 = Before(cue, kEvtPlayerAskForBall, k1);
    if (!k1 || !k0 || !(cue->time < k1->time + 4.0f))
        return 0;
    return FromFlag(k1->time < k0->time + 4.0f);
}

int32_t SitVar_PlayerStartBehaviorType(const GameEvent* c) { return WordOfNewest(c, kEvtPlayerStartBehavior); }

// ---------------------------------------------------------------------------
// Fouls, violations and free throws

int32_t SitVar_FoulCalled(const GameEvent* cue)
{
    const GameEvent* f = Newest(cue, kEvtFoul);
    return f ? FromFlag(cue->time < f->time + 4.0f) : 0;
}

int32_t SitVar_FoulOnMadeShot(const GameEvent* c) { return FoulOnShot(c, kEvtMadeShot); }
int32_t SitVar_FoulOnMissedShot(const GameEvent* c) { return FoulOnShot(c, kEvtMissedShot); }
int32_t SitVar_FoulType(const GameEvent* c) { return FieldOfNewest(c, kEvtFoul, 0, 0x1Fu); }

// Kind 0 is an ordinary foul and any other kind a violation, except that out of bounds depends on
// who touched the ball last.
int32_t SitVar_FoulTypeIsViolation(const GameEvent* cue)
{
    const GameEvent* f = Newest(cue, kEvtFoul);
    if (!f)
        return kNoValue;
    const uint32_t kind = FoulKind(f);
    if (kind == 0u)
        return 0;
    if (kind != kFoulOutOfBounds)
        return 1;
    // Code 2 means that a pass was the last thing logged, and such a ball out of bounds is not
    // reported as a violation.
    return FromFlag(SitVar_OOBType(cue) != 2);
}

// Finds what happened last to the ball by comparing the newest event of each listed type. If none
// is found, the kind of the first row, 2, is returned.
int32_t SitVar_OOBType(const GameEvent* cue)
{
    struct Pair {
        int32_t type;
        int32_t kind;
    };
    // The row order settles close calls, because a later row wins when times are equal.
    static constexpr Pair kPairs[] = {
        {kEvtPass, 2}, {kEvtBallCaught, 1}, {kEvtLooseBall, 3}, {kEvtBallDeflected, 3},
        {kEvtBallSlapped, 3}, {kEvtShoot, 0}, {kEvtBlock, 4},
    };
    int32_t best = 0;
    int32_t kind = kPairs[0].kind;
    for (const Pair& p : kPairs) {
        const GameEvent* e = Newest(cue, p.type);
        if (e && e->time >= float(best)) {
            // The best time is kept in whole seconds. A pass at 41.8 is stored as 41, so a catch
            // at 41.2 in the next row still replaces it.
            best = int32_t(e->time);
            kind = p.kind;
        }
    }
    return kind;
}

int32_t SitVar_TeamToGetBallAfterOOB(const GameEvent* cue)
{
    const GameEvent* f = Newest(cue, kEvtFoul);
    if (!f || FoulKind(f) != kFoulOutOfBounds)
        return kNoValue;
    // Bit 6 of the foul word is read inverted: clear gives 1, set gives 0.
    return FromFlag(!(f->flags & 0x40u));
}

// Goes from the violating player's record to the entity on court and asks whether it faces an
// opponent. The entity's present state is used, so the answer holds only around the moment of the
// call. A record without a live player entity gives kNoValue.
int32_t SitVar_Violation8SecondsHow(const GameEvent* cue)
{
    const GameEvent* f = Newest(cue, kEvtFoul);
    if (!f || FoulKind(f) != kFoulEightSeconds)
        return kNoValue;
    const PlayerGameRecord* r = GameBlock(Actor(f));
    const SimEntity* e = r ? r->Entity.Get() : nullptr;
    if (!e || e->type != kSimEntityPlayer)
        return kNoValue;
    return FromFlag(SitVar_FindFacedOpponent(e) != nullptr);
}

int32_t SitVar_ViolationBackcourtHow(const GameEvent* cue)
{
    const GameEvent* f = Newest(cue, kEvtFoul);
    if (!f || FoulKind(f) != kFoulBackcourt)
        return kNoValue;
    return int32_t(Bits(f, 5, 1u));
}

int32_t SitVar_BallhandlerWasFouled(const GameEvent* cue)
{
    const PlayerRecord* catcher = SitVar_GetCatcher(cue);
    const PlayerRecord* fouler = SitVar_GetFouler(cue);
    if (!catcher || !fouler)
        return kNoValue;
    return FromFlag(catcher == fouler);
}

int32_t SitVar_FoulingTeam(const GameEvent* cue)
{
    const PlayerRecord* a = Actor(Newest(cue, kEvtFoul));
    // Gives 0 when the fouler plays for home and 1 for away.
    return a ? FromFlag(a->side != 0) : kNoValue;
}

int32_t SitVar_FoulingTeamFoulsThisQuarter(const GameEvent* cue)
{
    // Here the cue's own actor stands for the fouling side, unlike SitVar_FoulingTeam, which looks
    // up the newest foul. The next function takes the opposite side of the same actor, so both are
    // meant for foul cues.
    const PlayerRecord* a = Actor(cue);
    return a ? TeamFoulsOf(a->side != 0) : kNoValue;
}

int32_t SitVar_FouledTeamFoulsThisQuarter(const GameEvent* cue)
{
    const PlayerRecord* a = Actor(cue);
    return a ? TeamFoulsOf(a->side == 0) : kNoValue;
}

int32_t SitVar_PlayerFouls(const GameEvent* cue)
{
    const GameStatBlock* s = Stats(SitVar_GetFouler(cue));
    return s ? s->Other[0].Fouls : 0;
}

// Foul kind 1 gives 3 whatever else happened. Otherwise a block attempt is looked for: the foul
// must be stamped before 3.5 s after the block, and the block's word then chooses between 1 and 2.
int32_t SitVar_FoulingPlayerAction(const GameEvent* cue)
{
    const GameEvent* f = Newest(cue, kEvtFoul);
    if (!f)
        return kNoValue;
    if (FoulKind(f) == 1u)
        return 3;
    const GameEvent* b = Newest(cue, kEvtBlock);
    if (!b || !(f->time < b->time + 3.5f))
        return 0;
    return b->flags ? 2 : 1;
}

// The cue itself must be the injury; earlier ones in the possession are not looked up.
int32_t SitVar_InjuryType(const GameEvent* cue) { return EventOfTypeCue(cue, kEvtInjury) ? int32_t(cue->flags) : kNoValue; }

int32_t SitVar_CallingTeamTimeOutsLeft(const GameEvent* cue)
{
    // The count sits in three bits above bit 0 of the timeout event, so it ranges from 0 to 7.
    return EventOfTypeCue(cue, kEvtTimeout) ? int32_t(Bits(cue, 1, 7u)) : kNoValue;
}

// Gives the number of the throw about to be taken, from the throws already logged. The second is
// tested before the first because both are present by the time the third is due. The throws are
// searched in the current possession, while the start event is searched from the cue.
int32_t SitVar_CurrentFreeThrow(const GameEvent* cue)
{
    if (!Newest(cue, kEvtFreeThrowStart))
        return kNoValue;
    if (EvtLog_FindLastOfTypeInCurrent(kEvtFT2))
        return 3;
    return EvtLog_FindLastOfTypeInCurrent(kEvtFT1) ? 2 : 1;
}

int32_t SitVar_NumberOfFTAwarded(const GameEvent* c) { return WordOfNewest(c, kEvtFreeThrowStart); }
// The result is the word of the throw's event, and kNoValue if that throw has not been taken or
// belongs to an older foul.
int32_t SitVar_MadeFirstFreeThrow(const GameEvent* c) { return FreeThrowMade(c, kEvtFT1); }
int32_t SitVar_MadeSecondFreeThrow(const GameEvent* c) { return FreeThrowMade(c, kEvtFT2); }
int32_t SitVar_MadeThirdFreeThrow(const GameEvent* c) { return FreeThrowMade(c, kEvtFT3); }

// ---------------------------------------------------------------------------
// Passes, steals, blocks and rebounds

int32_t SitVar_EntryPass(const GameEvent* c) { return PassBit(c, 3); }
int32_t SitVar_PassTargetLocation(const GameEvent* c) { return FieldOfNewest(c, kEvtPass, 0, 7u); }
// The same bit 4 makes SitVar_BadPassType return 3 when the pass is stolen.
int32_t SitVar_PassWasOutOfShot(const GameEvent* c) { return PassBit(c, 4); }
// A single bit, so the result separates two classes of pass and is not a length.
int32_t SitVar_PassDistance(const GameEvent* c) { return PassBit(c, 5); }
int32_t SitVar_PassWasAlleyoopPass(const GameEvent* c) { return PassBit(c, 6); }

// True for a quick return pass: the receiver of the earlier pass throws back to its passer within
// 2 s.
int32_t SitVar_PassPassedBack(const GameEvent* cue)
{
    const GameEvent* p1 = Newest(cue, kEvtPass);
    const GameEvent* p0 = Before(cue, kEvtPass, p1);
    if (!p1 || !p0)
        return 0;
    if (Actor(p1) != Other(p0) || Other(p1) != Actor(p0))
        return 0;
    if (p1->time - p0->time > 2.0f)
        return 0;
    const GameEvent* in = EvtLog_FindLastOfTypeInCurrent(kEvtInbound);
    // A return pass within 0.1 s of the inbound is taken to be the inbound itself and does not
    // count.
    if (in && p1->time < in->time + 0.1f)
        return 0;
    const GameEvent* pm = Before(cue, kEvtPass, p0);
    if (!pm)
        return 1;
    // Only the first return of a series counts. For A to B, then B to A, the result is 1. If B had
    // already passed to A before that, the pass before the pair came from B and the result is 0.
    return FromFlag(Actor(pm) != Other(p0));
}

int32_t SitVar_HalfcourtPassAmount(const GameEvent* cue)
{
    const PossessionPlay* play = Play(cue);
    if (!play)
        return kNoValue;
    const int32_t id = Possession(cue);
    int32_t count = 0;
    // Counts over the whole possession, including passes logged after the cue. Multiplying z by
    // the attack direction makes the attacking half positive at either end; a pass from exactly
    // midcourt is not counted.
    for (const GameEvent* p = EvtLog_FindFirstOfType(id, kEvtPass); p; p = EvtLog_FindNextOfType(id, kEvtPass, p))
        if (p->position[2] * float(play->attackDirection) > 0.0f)
            ++count;
    return count;
}

// An assist event alone is not enough: the shot must also have started at least 2 s after the
// inbound. If either of those two events is missing the answer is 0.
int32_t SitVar_MadeShotWasAssisted(const GameEvent* cue)
{
    if (!Newest(cue, kEvtMadeShot))
        return kNoValue;
    if (!Newest(cue, kEvtAssist))
        return 0;
    const GameEvent* si = Newest(cue, kEvtShotInitiated);
    const GameEvent* in = Newest(cue, kEvtInbound);
    return FromFlag(si && in && !(si->time < in->time + 2.0f));
}

int32_t SitVar_AssistOutDoubleTeam(const GameEvent* cue)
{
    const GameEvent* m = Newest(cue, kEvtMadeShot);
    if (!m)
        return kNoValue;
    const GameEvent* d = Newest(cue, kEvtDoubleTeam);
    if (!d || !Newest(cue, kEvtAssist))
        return 0;
    // The basket may come up to and including 5 s after the double team.
    return FromFlag(!(m->time > d->time + 5.0f));
}

int32_t SitVar_StolenPassMoveType(const GameEvent* cue)
{
    const GameEvent* st = Newest(cue, kEvtSteal);
    if (!st || Bits(st, 0, 3u) == 0)
        return kNoValue;
    const GameEvent* p = Newest(cue, kEvtPass);
    if (!p)
        return kNoValue;
    // Bit 3 is the entry-pass bit and takes precedence with code 3. Otherwise the steal's own kind
    // is returned, which cannot be 0 here because that was ruled out above.
    return (p->flags & 8u) ? 3 : int32_t(Bits(st, 0, 3u));
}

// Looks at the steal that ended the previous possession. Kind 0 gives 1; the kinds that
// SitVar_BadPassType handles give 0.
int32_t SitVar_BasicStealSituationToMakeBasket(const GameEvent* cue)
{
    const GameEvent* st = NewestInPrevious(cue, kEvtSteal);
    return st ? FromFlag(Bits(st, 0, 3u) == 0) : kNoValue;
}

int32_t SitVar_SwatBlock(const GameEvent* c) { return WordOfNewest(c, kEvtBlock); }
int32_t SitVar_BlockerWasAssignedManOnDefender(const GameEvent* c) { return FieldOfNewest(c, kEvtBlock, 1, 1u); }

int32_t SitVar_ReboundWasContested(const GameEvent* cue)
{
    const GameEvent* o = Newest(cue, kEvtOffenseRebound);
    const GameEvent* d = Newest(cue, kEvtDefenseRebound);
    if (!o && !d)
        return kNoValue;
    // Takes the newer of the two rebounds. If they share a time the defensive one is used, and one
    // that exists alone is taken as it is.
    const GameEvent* r = (d && (!o || !(d->time < o->time))) ? d : o;
    return int32_t(Bits(r, 0, 1u));
}

// A catch with an empty flag word cannot be a recovery, so the question does not apply and
// kNoValue is returned.
int32_t SitVar_DidCatcherRecoverLooseBall(const GameEvent* cue)
{
    const GameEvent* c = Newest(cue, kEvtBallCaught);
    if (!c || c->flags == 0u)
        return kNoValue;
    if (!Court_IsPointInBounds(c->position, kLooseBallCourtMargin))
        return 0;
    const GameEvent* loose = Newest(cue, kEvtLooseBall);
    const GameEvent* c0 = Before(cue, kEvtBallCaught, c);
    if (!loose || !c0)
        return 0;
    // The ball must have come loose after the catch before this one. An older loose ball was
    // already settled by that catch.
    return FromFlag(Earlier(c0, loose));
}

// A ball picked up shortly after a basket is not a recovery. If the previous possession ended in a
// made shot, 4 s must have passed since then. Without such a shot, or in possession 0, any pickup
// counts.
int32_t SitVar_IsBallRecovered(const GameEvent* cue)
{
    if (!Newest(cue, kEvtPlayerPickupBall))
        return 0;
    if (Possession(cue) == 0)
        return 1;
    const GameEvent* m = NewestInPrevious(cue, kEvtMadeShot);
    if (!m)
        return 1;
    // Measured against the log's present time, not the cue's, so the same cue can change from 0 to
    // 1 as time goes on.
    return FromFlag(!(EvtLog_GetTime() < m->time + 4.0f));
}

float SitVar_BallHandlerTimeWithBall(const GameEvent* cue)
{
    const GameEvent* c = Newest(cue, kEvtBallCaught);
    // The cue's time is read only once a catch has been found.
    return c ? cue->time - c->time : kMissingFloat;
}

// ---------------------------------------------------------------------------
// Players and substitutions

int32_t SitVar_CurrentOffenseHomeAway(const GameEvent* cue)
{
    const PossessionPlay* play = Play(cue);
    return play ? FromFlag(!HomeHasBall(play)) : kNoValue;
}

int32_t SitVar_TeamBallPossession(const GameEvent* c) { return SitVar_CurrentOffenseHomeAway(c); }
// Compares pointers, so with no team on offence the result is 1, the same as for away.
int32_t SitVar_TeamBallPossessionNow() { return FromFlag(g_OffenseTeam != &g_HomeTeam); }

int32_t SitVar_PrimaryPlayerID(const GameEvent* cue)
{
    const PlayerRecord* a = Actor(cue);
    return a ? int32_t(a->id) : kNoValue;
}

int32_t SitVar_PrimaryPlayerPosition(const GameEvent* cue)
{
    const PlayerRecord* a = Actor(cue);
    return a ? int32_t(a->position) : kNoValue;
}

int32_t SitVar_PlayerYearsInLeague(const GameEvent* cue)
{
    const PlayerRecord* a = Actor(cue);
    return a ? int32_t(a->classYear) : kNoValue;
}

int32_t SitVar_LeavingPlayerIsFatigued(const GameEvent* cue)
{
    const PlayerGameRecord* r = GameBlock(Actor(Newest(cue, kEvtSinglePlayerSubstitution)));
    // Energy of exactly a quarter still counts as tired.
    return r ? FromFlag(double(r->Energy) <= 0.25) : kNoValue;
}

int32_t SitVar_LeavingPlayerFouls(const GameEvent* cue)
{
    const PlayerRecord* out = Actor(Newest(cue, kEvtSinglePlayerSubstitution));
    // No substitution, or one that names no leaving player, gives kNoValue. A known player without
    // statistics gives 0 fouls.
    if (!out)
        return kNoValue;
    const GameStatBlock* s = Stats(out);
    return s ? s->Other[0].Fouls : 0;
}

int32_t SitVar_NumberOfPlayersSubbed(const GameEvent* c) { return WordOfNewest(c, kEvtSubstitutionDone); }

int32_t SitVar_DefenseHasMoreTurnoversThanInH1(const GameEvent* cue)
{
    const PossessionPlay* play = Play(cue);
    if (!play)
        return kNoValue;
    const SimTeam* o = play->teamWithPossession.Get();
    // The possession names the team with the ball, and the defence is reached through its opponent
    // link. A missing team is passed on as null, which the called function answers with kNoValue.
    return SitVar_OvertimeTurnoversAboveHalves(o ? o->opponent : nullptr);
}

int32_t SitVar_OffenseHasMoreTurnoversThanInH1(const GameEvent* cue)
{
    const PossessionPlay* play = Play(cue);
    if (!play)
        return kNoValue;
    return SitVar_OvertimeTurnoversAboveHalves(play->teamWithPossession.Get());
}

int32_t SitVar_OffenseThreePointShotsMadeThisQuarter(const GameEvent* cue)
{
    const PossessionPlay* play = Play(cue);
    if (!play)
        return kNoValue;
    const TeamGameRecord* r = RecordOf(play->teamWithPossession.Get());
    // The team comes from the cue's possession but the block is the one being played now.
    return r ? r->Totals.Stats.Shooting[CurrentBlock()].ThreePointMade : 0;
}

// ---------------------------------------------------------------------------
// Per-period figures of the players the cue names

int32_t SitVar_ShooterAvgFastBreakPointsPerQuarter(const GameEvent* c)
{
    // The last argument separates the two groups: true asks PeriodFigureOf for the average per
    // period, false for the current one. The player comes from the newest event of the matching
    // type.
    return PeriodFigureOf(c, ActorOfNewest(c, kEvtShoot), FastBreakOf, true);
}
int32_t SitVar_AssisterAvgAssistsPerQuarter(const GameEvent* c) { return PeriodFigureOf(c, ActorOfNewest(c, kEvtAssist), AssistsOf, true); }
int32_t SitVar_BlockerAvgBlocksPerQuarter(const GameEvent* c) { return PeriodFigureOf(c, ActorOfNewest(c, kEvtBlock), BlocksOf, true); }
int32_t SitVar_StealerAvgStealsPerQuarter(const GameEvent* c) { return PeriodFigureOf(c, ActorOfNewest(c, kEvtSteal), StealsOf, true); }
int32_t SitVar_ShooterFastBreakPointsCurrentQuarter(const GameEvent* c)
{
    return PeriodFigureOf(c, ActorOfNewest(c, kEvtShoot), FastBreakOf, false);
}
int32_t SitVar_AssisterAssistsCurrentQuarter(const GameEvent* c) { return PeriodFigureOf(c, ActorOfNewest(c, kEvtAssist), AssistsOf, false); }
int32_t SitVar_BlockerBlocksCurrentQuarter(const GameEvent* c) { return PeriodFigureOf(c, ActorOfNewest(c, kEvtBlock), BlocksOf, false); }
int32_t SitVar_StealerStealsCurrentQuarter(const GameEvent* c) { return PeriodFigureOf(c, ActorOfNewest(c, kEvtSteal), StealsOf, false); }

// ---------------------------------------------------------------------------
// Shares of the box score

int32_t SitVar_PlayerMajorityPointsInPaint(const GameEvent* c)
{
    // The player needs at least 11 points before a share is given; the team version asks for 21.
    return MajorityInPaint(SitVar_PlayerStatPointsInPaint(c), SitVar_PlayerStatTotalPoints(c), 11);
}

int32_t SitVar_OffenseMajorityPointsInPaint(const GameEvent* c)
{
    return MajorityInPaint(SitVar_TeamStatOffensePointsInPaint(c), SitVar_TeamStatOffenseTotalPoints(c), 21);
}

int32_t SitVar_PlayerHasBetterThreePointPercentage(const GameEvent* c)
{
    // Three attempts of each kind are required for a player and five for a team; with fewer the
    // result is kNoValue.
    return BetterFromThree(SitVar_PlayerStatTwoPointShotsMade(c), SitVar_PlayerStatTwoPointShotsAttempted(c),
                           SitVar_PlayerStatThreePointShotsMade(c), SitVar_PlayerStatThreePointShotsAttempted(c), 3);
}

int32_t SitVar_OffenseHasBetterThreePointPercentage(const GameEvent* c)
{
    return BetterFromThree(SitVar_TeamStatOffenseTwoPointShotsMade(c), SitVar_TeamStatOffenseTwoPointShotsAttempted(c),
                           SitVar_TeamStatOffenseThreePointShotsMade(c), SitVar_TeamStatOffenseThreePointShotsAttempted(c), 5);
}

// ---------------------------------------------------------------------------
// Without a value whatever the cue: the situations they would tell are not
// recorded by the game.

int32_t SitVar_StudderStepUsed(const GameEvent*) { return kNoValue; }
int32_t SitVar_MakeCollisionState(const GameEvent*) { return kNoValue; }
int32_t SitVar_FatiguedPlayer(const GameEvent*) { return kNoValue; }
int32_t SitVar_FastBreakOffPlayers(const GameEvent*) { return kNoValue; }
int32_t SitVar_FastBreakDefPlayers(const GameEvent*) { return kNoValue; }
int32_t SitVar_EnteringPlayerRole(const GameEvent*) { return kNoValue; }
int32_t SitVar_IsTheAIBurningClock(const GameEvent*) { return kNoValue; }
int32_t SitVar_FoulCollision(const GameEvent*) { return kNoValue; }
int32_t SitVar_TeamToGetPossession(const GameEvent*) { return kNoValue; }
int32_t SitVar_ManDefPressureOnBall(const GameEvent*) { return kNoValue; }
int32_t SitVar_TeamDefPressureOnBall(const GameEvent*) { return kNoValue; }
int32_t SitVar_OffensivePlayType(const GameEvent*) { return kNoValue; }
int32_t SitVar_DefensivePlayType(const GameEvent*) { return kNoValue; }
int32_t SitVar_IsoClearOut(const GameEvent*) { return kNoValue; }
int32_t SitVar_FastBreakCrashBoardsEven(const GameEvent*) { return kNoValue; }
int32_t SitVar_JabStepUsed(const GameEvent*) { return kNoValue; }
int32_t SitVar_SeasonAwardType(const GameEvent*) { return kNoValue; }
int32_t SitVar_OnFastBreak(const GameEvent*) { return kNoValue; }
int32_t SitVar_CareerHighPoints(const GameEvent*) { return kNoValue; }
int32_t SitVar_CareerHighAssists(const GameEvent*) { return kNoValue; }
int32_t SitVar_CareerHigh3PtMade(const GameEvent*) { return kNoValue; }
int32_t SitVar_CareerHighRebounds(const GameEvent*) { return kNoValue; }
// Unlike the getters above it, this gives 0, so a test for kNoValue does not catch it.
int32_t SitVar_BiorhythmStreak(const GameEvent*) { return 0; }

// ---------------------------------------------------------------------------
// For the replay viewer

int32_t SitVar_GetAttackDirection(const DirectorEvent* event)
{
    const PossessionPlay* play = event ? EvtLog_GetPossession(event->possession) : nullptr;
    return play ? play->attackDirection : 1;
}
