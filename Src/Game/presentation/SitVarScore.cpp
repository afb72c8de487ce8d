// Score, lead and shot variables: the score at the cue, how a shot went and
// what it meant, moves that beat their defender, lost passes and steals, foul
// trouble, street game point, the kind of game and series, the player of the
// game; and the shared judgements other variables build on.
#include <cmath>
#include <cstdlib>

#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterRatings.h"
#include "Game/presentation/SitVarCommon.h"
#include "Game/presentation/SitVars.h"
#include "Game/sim/Court.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"

using namespace sitvar;

namespace {

// Measured from the newest rim contact to the made shot. SitVar_ShotPhysics returns 7 when the gap
// is longer than this, so a make 0.9 s after the contact qualifies and one 0.5 s after it does
// not.
constexpr float kRollAroundSeconds = 0.7f;
// A squared distance on the floor plan, so SitVar_BadPassType can compare it without taking a
// root. The root is about 1828.8 in the units of event positions.
constexpr double kLongStealSquared = 3344509.5;

// A two-bit field, so the value lies between 0 and 3. SitVar_ShotGameSituation treats 1 as a free
// throw and leaves it out of its opening-basket case.
uint32_t ShotValue(const GameEvent* shoot) { return Bits(shoot, 20, 3u); }
uint32_t ShotKind(const GameEvent* shoot) { return Bits(shoot, 0, 0xFu); }

// Side 0 is home and any other value is away. A team with no game state attached falls back to the
// global state array, which is indexed by side, so callers must pass exactly 0 or 1.
int32_t CurrentScore(int side)
{
    const SimTeam& t = side ? g_AwayTeam : g_HomeTeam;
    return t.gameState ? t.gameState->Score : g_TeamGameStates[side].Score;
}

// The points the team with the ball has scored in the cue's possession so
// far, the made shots logged after the cue included. A made shot's flag word
// holds its points (1 for a free throw).
int32_t PossessionPoints(const GameEvent* cue)
{
    const int32_t id = Possession(cue);
    int32_t points = 0;
    // The walk covers the whole possession and does not stop at the cue. The mask keeps the two
    // low bits, so one event adds at most 3.
    for (const GameEvent* m = EvtLog_FindFirstOfType(id, kEvtMadeShot); m; m = EvtLog_FindNextOfType(id, kEvtMadeShot, m))
        points += int32_t(m->flags & 3u);
    return points;
}

// Without a cue this is the live score. With one, it is the score stored when the possession
// began, and only the side with the ball gets the possession's points on top. If home starts at 40
// and makes a two and a free throw, home reads 43 and away keeps its starting score.
int32_t ScoreAtCue(const GameEvent* cue, int side)
{
    if (!cue)
        return CurrentScore(side);
    const PossessionPlay* play = Play(cue);
    // A cue whose possession record cannot be found gives 0, not the live score.
    if (!play)
        return 0;
    const int32_t start = side ? play->awayScoreAtStart : play->homeScoreAtStart;
    const bool hasBall = HomeHasBall(play) == (side == 0);
    return hasBall ? start + PossessionPoints(cue) : start;
}

// The rim zone of a rim contact: 3 and 4 the sides, 5 the front, 6 the back.
int32_t RimZone(const GameEvent* rim)
{
    const float z = rim->position[2];
    // The x axis is flipped for the basket at negative z, so left and right mean the same at both
    // ends of the court.
    const float x = z >= 0.0f ? rim->position[0] : -rim->position[0];
    // The cast cuts toward zero, so a contact less than one unit in front of or behind the basket
    // centre gives 0. The test below then fails for any x, and the contact counts as a side hit.
    // Only a negative dz, nearer midcourt than the centre, can therefore produce 5.
    const int32_t dz = int32_t(std::fabs(z) - kBasketZ);
    if (std::fabs(x) < float(std::abs(dz)))
        return dz < 1 ? 5 : 6;
    return x > 0.0f ? 3 : 4;
}

float MirroredX(const GameEvent* e) { return e->position[2] >= 0.0f ? e->position[0] : -e->position[0]; }

// A missing first event gives false, so callers can pass the result of a search directly. The
// second event must exist. Equal times count as not earlier.
bool NotEarlier(const GameEvent* a, const GameEvent* b) { return a && !(a->time < b->time); }

int32_t FoulCount(const PlayerRecord* p)
{
    const GameStatBlock* s = Stats(p);
    return s ? s->Other[0].Fouls : 0;
}

// Adds up the points of both sides over the blocks from firstBlock to lastBlock and compares
// offence with defence; a tie is not a lead. Callers set minPeriod one past lastBlock, so the
// summed periods are over before an answer is given. Without a possession record the period check
// is skipped.
int32_t WasAheadInBlocks(const GameEvent* cue, int firstBlock, int lastBlock, int32_t minPeriod)
{
    const PossessionPlay* play = Play(cue);
    if (play && play->period < minPeriod)
        return kNoValue;
    const bool home = HomeHasBall(play);
    uint32_t o = 0;
    uint32_t d = 0;
    for (int b = firstBlock; b <= lastBlock; ++b) {
        o += uint32_t(RecordPoints(RecordOfSide(home ? 0 : 1), b));
        d += uint32_t(RecordPoints(RecordOfSide(home ? 1 : 0), b));
    }
    return FromFlag(o > d);
}

// Works from the live clock, not from the cue's time. A period length of zero gives false before
// the division is reached. With a length of 720 s, 360 s left is exactly 50 % and still true.
bool HalfOfPeriodLeft()
{
    return g_PeriodLength > 0.0f && g_GameClock / g_PeriodLength * 100.0f >= 50.0f;
}

int32_t WasAheadAtMidPeriod(const GameEvent* cue, int32_t period)
{
    const PossessionPlay* play = Play(cue);
    if (play) {
        if (play->period < period)
            return kNoValue;
        if (play->period == period && !HalfOfPeriodLeft())
            return kNoValue;
    }
    const int o = HomeHasBall(play) ? 0 : 1;
    return FromFlag(Rec_GetBlockScore(o, period) > Rec_GetBlockScore(1 - o, period));
}

// Goes back from the newest history entry and asks whether the last three made field goals all
// came from the wanted area. Misses and entries of kind 1 are passed over, so they do not break
// the series. Inside, miss, inside, inside gives 1 for the lane; inside then outside gives 0 at
// the second make.
int32_t MadeSeveral(const GameEvent* cue, bool inLane)
{
    const PlayerRecord* actor = Actor(cue);
    if (!actor)
        return kNoValue;
    const PlayerGameRecord* r = GameBlock(actor);
    // A player with no game record has no makes to count, which is an answer of 0; a cue without
    // an actor is no answer at all.
    if (!r)
        return 0;
    const StatHistoryRing* ring = &r->Stats.ShotHistory;
    int matches = 0;
    for (const uint32_t* e = Sim_HistoryLatest(ring); e; e = Sim_HistoryPrev(ring, e)) {
        const bool madeFieldGoal = (*e & kRecEntryMade) && ((*e & kRecEntryKindMask) >> kRecEntryKindShift) != 1u;
        if (!madeFieldGoal)
            continue;
        if (((*e & kRecEntryLane) != 0) != inLane)
            return 0;
        if (++matches == 3)
            return 1;
    }
    return 0;
}

// The better of a team's players by game rating; the first of equals stays.
const PlayerRecord* BestRated(bool away, int32_t* rating)
{
    const PlayerRecord* best = nullptr;
    // Starting at -1 with a strict comparison means a player without statistics, who rates -1, is
    // not picked. A player with statistics and a rating of 0 can be. If nobody has statistics the
    // result is null and the rating stays -1.
    int32_t bestRating = -1;
    for (const PlayerRecord* p = FirstOfSlot(away); p; p = NextOfSlot(away, p)) {
        const int32_t r = Game_GetPlayerGameRating(p);
        if (r > bestRating) {
            best = p;
            bestRating = r;
        }
    }
    *rating = bestRating;
    return best;
}

int32_t TeamPointsInBlock(int away, int block) { return RecordPoints(RecordOfSide(away), block); }

} // namespace

// ---------------------------------------------------------------------------
// Scores

int32_t SitVar_HomeScore(const GameEvent* cue) { return ScoreAtCue(cue, 0); }
int32_t SitVar_AwayScore(const GameEvent* cue) { return ScoreAtCue(cue, 1); }

// Takes the lead at the cue from the offence's point of view and removes the basket when the cue
// is the made shot itself. If home leads 52-50 through a two that is the cue, the lead of 2
// becomes 0.
int32_t SitVar_OffenseLeadBeforeShot(const GameEvent* cue)
{
    if (!cue)
        return 0;
    const bool home = HomeHasBall(Play(cue));
    const int32_t h = SitVar_HomeScore(cue);
    const int32_t a = SitVar_AwayScore(cue);
    int32_t lead = home ? h - a : a - h;
    // The made shot's own points are not counted.
    if (cue->type == kEvtMadeShot)
        lead -= int32_t(cue->flags & 3u);
    return lead;
}

// Asks whether one more point would end the game: it must reach the target score and also give the
// required margin. With a target of 21 and a margin of 2, 20-19 is game point, while 20-20 is not,
// because 21-20 leaves a margin of 1.
int32_t SitVar_OffenseHasStreetGamePoint(const GameEvent* cue)
{
    if (g_GameSettings.GameType != kGameTypeRidOva)
        return kNoValue;
    const bool home = HomeHasBall(Play(cue));
    const int32_t h = SitVar_HomeScore(cue);
    const int32_t a = SitVar_AwayScore(cue);
    const int32_t o = home ? h : a;
    const int32_t d = home ? a : h;
    return FromFlag(o + 1 >= g_GameSettings.OptStreetGamePoint && o + 1 - d >= g_GameSettings.OptStreetWinBy);
}

// ---------------------------------------------------------------------------
// Shots

int32_t SitVar_ShotDistance(const GameEvent* cue)
{
    const PossessionPlay* play = Play(cue);
    const GameEvent* si = Newest(cue, kEvtShotInitiated);
    if (!play || !si)
        return kNoValue;
    // The place comes from the start of the shot, not from the shoot event, and the distance is
    // cut to whole feet.
    return int32_t(FeetToBasket(si->position, play->attackDirection));
}

int32_t SitVar_ReboundDistance(const GameEvent* cue)
{
    // The cue itself must be the rebound; an earlier rebound in the possession is not looked up.
    if (!cue || (cue->type != kEvtOffenseRebound && cue->type != kEvtDefenseRebound))
        return kNoValue;
    const PossessionPlay* play = Play(cue);
    if (!play)
        return kNoValue;
    return int32_t(FeetToBasket(cue->position, play->attackDirection));
}

float SitVar_BallFeetFromHoopNow()
{
    // With no offence, or an offence without a game state, the direction defaults to 1 so that
    // there is still a basket to measure to.
    const int32_t direction = g_OffenseTeam && g_OffenseTeam->gameState ? g_OffenseTeam->gameState->Direction : 1;
    return float(FeetToBasket(Sim_GetBallPosition(), direction));
}

// Compares the cue's shot with the last shot of the possession before it. The two shooters must be
// on opposite sides and the earlier possession must hold a made shot. The answer is then 1 when
// both shots are of the same kind.
int32_t SitVar_ShotAnswered(const GameEvent* cue)
{
    const GameEvent* s = Newest(cue, kEvtShoot);
    if (!s)
        return kNoValue;
    // An earlier shot in the same possession means this one was not the direct reply.
    if (Before(cue, kEvtShoot, s))
        return 0;
    const GameEvent* p = NewestInPrevious(cue, kEvtShoot);
    if (!p || !Actor(s) || !Actor(p))
        return kNoValue;
    if ((Actor(s)->side != 0) == (Actor(p)->side != 0))
        return kNoValue;
    if (!NewestInPrevious(cue, kEvtMadeShot))
        return kNoValue;
    return FromFlag(ShotKind(s) == ShotKind(p));
}

// Classifies the flight of the newest shot by its contacts; the first matching case wins. Makes
// are tested first (9 and 7), then rim contacts (8, 1 and 2, or a rim zone), then backboard alone
// (10), then a slap or deflection (11). A make that fits neither 9 nor 7 goes on to the contact
// cases, so those codes do not tell whether the shot went in.
int32_t SitVar_ShotPhysics(const GameEvent* cue)
{
    const GameEvent* s = Newest(cue, kEvtShoot);
    if (!s)
        return kNoValue;
    const GameEvent* r1 = Newest(cue, kEvtBallHitRim);
    const GameEvent* r2 = Before(cue, kEvtBallHitRim, r1);
    const GameEvent* r3 = Before(cue, kEvtBallHitRim, r2);
    const GameEvent* b = Newest(cue, kEvtBallHitBackboard);
    const GameEvent* m = Newest(cue, kEvtMadeShot);
    if (m && s->time <= m->time) {
        // Neither rim nor backboard was touched since the shot. Contacts from an earlier shot of
        // the same possession are older than s and are ignored.
        if (!NotEarlier(r1, s) && !NotEarlier(b, s))
            return 9;
        if (r1 && r1->time + kRollAroundSeconds < m->time)
            return 7;
    }
    if (r1) {
        // Each of the three newest contacts must lie in a different zone from its neighbour in
        // time. Zones 3, 4, 3 qualify; 3, 3, 4 do not.
        if (r2 && r3 && RimZone(r1) != RimZone(r2) && RimZone(r2) != RimZone(r3))
            return 8;
        const PossessionPlay* newestPlay = EvtLog_GetPossession(EvtLog_GetPossessionOfEvent(EvtLog_GetNewestEvent()));
        if (s->time < r1->time && newestPlay) {
            const float sx = s->position[0];
            const float df = std::fabs(s->position[2]) - kBasketZ;
            // The shot came from further to the side than in depth, measured from the basket. The
            // result then says whether the ball met the rim on the shooter's side (1) or the
            // opposite one (2). Shots from nearer the middle report the rim zone.
            if (std::fabs(df) < std::fabs(sx)) {
                const bool sideA = float(newestPlay->attackDirection) * sx > 0.0f;
                const bool positive = MirroredX(r1) > 0.0f;
                return sideA == positive ? 1 : 2;
            }
            return RimZone(r1);
        }
    }
    if (b && s->time < b->time)
        return 10;
    if (NotEarlier(Newest(cue, kEvtBallSlapped), s) || NotEarlier(Newest(cue, kEvtBallDeflected), s))
        return 11;
    return 0;
}

int32_t SitVar_IsShooterTheStar(const GameEvent* cue)
{
    const PlayerRecord* shooter = Actor(Newest(cue, kEvtShoot));
    if (!shooter)
        return kNoValue;
    const bool away = shooter->side != 0;
    // Overall ratings are fractions of 1: kept whole, a truncated best would
    // let every later player with any rating take the star's place.
    const PlayerRecord* star = nullptr;
    // Below any rating from 0 to 1, so a player rated 0 can still be the star. The strict
    // comparison keeps the first of equals, and a shooter who ties with an earlier player gets 0.
    float best = -1.0f;
    for (const PlayerRecord* p = FirstOfSlot(away); p; p = NextOfSlot(away, p)) {
        const float r = Player_GetOverallRating(p);
        if (r > best) {
            star = p;
            best = r;
        }
    }
    return FromFlag(star == shooter);
}

int32_t SitVar_MakeSeveralInside(const GameEvent* cue) { return MadeSeveral(cue, true); }
int32_t SitVar_MakeSeveralOutside(const GameEvent* cue) { return MadeSeveral(cue, false); }

// Judges what the shot meant by adding its value to the score at the start of the possession,
// whether or not it went in; the misses use this too. The cases are tried in order: opening
// basket, tie, lead taken, then late or quiet moments. A shot that ties the game at the end of the
// shot clock therefore reports the tie, not the clock.
int32_t SitVar_ShotGameSituation(const GameEvent* cue, const GameEvent* result)
{
    const PossessionPlay* play = Play(cue);
    if (!play || !result)
        return kNoValue;
    const GameEvent* s = Newest(cue, kEvtShoot);
    const uint32_t v = s ? ShotValue(s) : uint32_t(kNoValue);
    const bool homeBall = HomeHasBall(play);
    // Only the side with the ball gets a value, so a nonzero hv or av also tells the later cases
    // which team is shooting.
    const int32_t hv = homeBall ? int32_t(v) : 0;
    const int32_t av = homeBall ? 0 : int32_t(v);
    if (play->homeScoreAtStart < 2 && play->awayScoreAtStart < 2 && v != 1u)
        return 1;
    if (!s)
        return kNoValue;
    float c = 99.0f;
    // The reset may have been logged in the possession before. Its flag word is the number of
    // seconds set. A reset to 24 followed by a shot 23.5 s later leaves 0.5, which falls in case
    // 3. If no reset is found, 99 keeps the case from matching.
    const GameEvent* sr = Newest(cue, kEvtShotclockReset);
    if (!sr)
        sr = NewestInPrevious(cue, kEvtShotclockReset);
    if (sr)
        c = float(sr->flags) - (s->time - sr->time);
    if (g_GameSettings.RuleShotClock == 0)
        c = 9999.0f;
    // g is the game clock at the shot and r the clock at its result, both counted down from the
    // start of the possession. r is filled in only from period 4 on, so the last-second codes 4
    // and 9 cannot appear earlier.
    float g = 9999.0f;
    float r = 9999.0f;
    if (const GameEvent* change = NewestInPrevious(cue, kEvtChangeOfPossession)) {
        g = play->gameClockAtStart - (s->time - change->time);
        if (play->period >= 4)
            r = play->gameClockAtStart - (result->time - change->time);
    }
    const int32_t hs = play->homeScoreAtStart;
    const int32_t as = play->awayScoreAtStart;
    const int32_t h = hs + hv;
    const int32_t w = as + av;
    if (h == w)
        return r <= 0.0f ? 4 : 8;
    // The shooting team was level or behind at the start and would be ahead with this shot. Home
    // behind 70-71 with a two reaches 72, giving 7, or 9 if the clock has run out at the result.
    if ((hv != 0 && !(as < hs) && as < h) || (av != 0 && !(hs < as) && hs < w))
        return r <= 0.0f ? 9 : 7;
    if (g <= 0.0f)
        return 2;
    if (c <= 1.0f)
        return 3;
    // The shot answers a run by the other team. A run of 7 points or more takes precedence over
    // one that has merely lasted 120 s.
    if ((hv != 0 && play->awayRunPoints >= 7) || (av != 0 && play->homeRunPoints >= 7))
        return 6;
    if ((hv != 0 && play->awayRunPoints != 0 && cue->time - play->awayRunStartTime >= 120.0f) ||
        (av != 0 && play->homeRunPoints != 0 && cue->time - play->homeRunStartTime >= 120.0f))
        return 5;
    return 0;
}

// Looks for the first clear difference between shooter and defender: weight in the low post, then
// height, then speed. Codes 2, 0 and 4 favour the shooter, 3, 1 and 5 the defender, and 6 means no
// mismatch. A shooter 30 heavier but 6 shorter gets 2 in the low post and 1 elsewhere.
int32_t SitVar_ShotMismatch(const GameEvent* cue, int lowPost)
{
    const GameEvent* s = Newest(cue, kEvtShoot);
    const PlayerRecord* shooter = Actor(s);
    const PlayerRecord* defender = Other(s);
    if (!shooter || !defender)
        return kNoValue;
    const int32_t dw = int32_t(shooter->weight) - int32_t(defender->weight);
    const int32_t dh = int32_t(shooter->height) - int32_t(defender->height);
    const int32_t ds = Rating(shooter, kRatingSpeed) - Rating(defender, kRatingSpeed);
    if (lowPost && dw >= 30)
        return 2;
    if (lowPost && dw <= -30)
        return 3;
    if (dh >= 6)
        return 0;
    if (dh <= -6)
        return 1;
    if (ds >= 10)
        return 4;
    if (ds <= -10)
        return 5;
    return 6;
}

// ---------------------------------------------------------------------------
// Moves that beat the defender

int32_t SitVar_SpinWasEffective(const GameEvent* cue)
{
    const GameEvent* sp = Newest(cue, kEvtSpin);
    const GameEvent* sh = Newest(cue, kEvtShoot);
    if (!sp || !sh)
        return kNoValue;
    const GameEvent* c = Newest(cue, kEvtBallCaught);
    // When a catch is known, it must come before the spin and the shot must follow the spin within
    // 4 s; otherwise the spin does not belong to this shot. With a spin at 100, a catch at 98 and
    // a shot at 103 pass, while a shot at 105 does not. Without a catch neither test is made.
    if (c && !(!(sp->time + 4.0f < sh->time) && c->time < sp->time))
        return kNoValue;
    const GameEvent* d = Newest(cue, kEvtDefenderBeatenBySpinMove);
    if (!d)
        return 0;
    return FromFlag(!(d->time < sp->time));
}

int32_t SitVar_CrossoverWasEffective(const GameEvent* cue)
{
    const GameEvent* x = Newest(cue, kEvtCrossover);
    if (!x || x->time + 6.0f < cue->time)
        return kNoValue;
    bool counts = false;
    bool decided = false;
    // Bit 0 marks a crossover with an explode decision to follow. If the decision is not logged,
    // the move counts without looking at the catch. A decision other than 0 is a fake or a drive,
    // which ExplodeUsed reports.
    if (x->flags & 1u) {
        const GameEvent* e = Newest(cue, kEvtCrossoverExplodeTypeDecided);
        if (!e) {
            counts = true;
            decided = true;
        } else if (Bits(e, 0, 3u) != 0) {
            return kNoValue;
        }
    }
    if (!decided) {
        const GameEvent* c = Before(cue, kEvtBallCaught, cue);
        counts = !c || c->time < x->time;
    }
    if (!counts)
        return kNoValue;
    if (!(x->flags & 8u))
        return 0;
    // A stumble after the crossover cancels the success; one from before it is ignored.
    const GameEvent* d = Newest(cue, kEvtDribbleStumble);
    if (!d)
        return 1;
    return FromFlag(!(d->time > x->time));
}

// ---------------------------------------------------------------------------
// Lost passes and steals

int32_t SitVar_BadPassType(const GameEvent* cue)
{
    const GameEvent* p = Newest(cue, kEvtPass);
    const GameEvent* st = Newest(cue, kEvtSteal);
    if (!p || !st)
        return kNoValue;
    if (Bits(st, 0, 3u) == 0 || st->time < p->time)
        return kNoValue;
    const GameEvent* d = Newest(cue, kEvtDoubleTeam);
    if (d && p->time < d->time + 4.0f)
        return 2;
    if (p->flags & 0x10u)
        return 3;
    const double dx = double(p->position[0]) - double(st->position[0]);
    const double dz = double(p->position[2]) - double(st->position[2]);
    // Distance on the floor between where the pass was thrown and where it was stolen. Differences
    // of 1500 and 1100 give 3460000, above the limit, so the result is 5.
    if (float(dx * dx + dz * dz) > float(kLongStealSquared))
        return 5;
    switch (Bits(p, 0, 7u)) {
    case 2:
    case 5: return 1;
    case 1: return 6;
    case 4: return 4;
    default: return 0;
    }
}

// A steal with a nonzero kind gives 7 at once; BadPassType looks at those in detail. For the
// others, a double team less than 5 s old counts first, if the place field is 1 or 2. Then come
// the ball handler's recent moves, and last the place alone.
int32_t SitVar_StealSituation(const GameEvent* cue)
{
    const GameEvent* st = Newest(cue, kEvtSteal);
    if (!st)
        return kNoValue;
    if (Bits(st, 0, 3u) != 0)
        return 7;
    const uint32_t place = Bits(st, 2, 3u);
    const GameEvent* d = Newest(cue, kEvtDoubleTeam);
    if (d && st->time < d->time + 5.0f) {
        if (place == 2)
            return 3;
        if (place == 1)
            return 4;
    }
    // The move must be strictly before the steal and less than 2.5 s old. The calls are ordered,
    // so a recent crossover hides a recent spin or pump fake.
    const auto shortlyAfter = [st](const GameEvent* e) { return e && st->time < e->time + 2.5f && e->time < st->time; };
    if (shortlyAfter(Newest(cue, kEvtCrossover)))
        return 1;
    if (shortlyAfter(Newest(cue, kEvtSpin)))
        return 2;
    if (shortlyAfter(Newest(cue, kEvtPumpfake)))
        return 6;
    return place == 1 ? 5 : 0;
}

// ---------------------------------------------------------------------------
// Leads by period and time behind

int32_t SitVar_WasOffenseAheadAfterQ1(const GameEvent* cue) { return WasAheadInBlocks(cue, 1, 1, 2); }
int32_t SitVar_WasOffenseAheadAfterQ2(const GameEvent* cue) { return WasAheadInBlocks(cue, 1, 2, 3); }
int32_t SitVar_WasOffenseAheadAfterHalfOfHalf1(const GameEvent* cue) { return WasAheadAtMidPeriod(cue, 1); }
int32_t SitVar_WasOffenseAheadAfterHalfOfHalf2(const GameEvent* cue) { return WasAheadAtMidPeriod(cue, 2); }
float SitVar_OffenseTimeBehind(const GameEvent* cue) { return TimeBehind(cue, HomeHasBall(Play(cue))); }
float SitVar_DefenseTimeBehind(const GameEvent* cue) { return TimeBehind(cue, !HomeHasBall(Play(cue))); }

// Without an away record the home points are returned unreduced. The result is negative when away
// won the period.
int32_t SitVar_HomeMarginInPeriod(int32_t period)
{
    const int block = BlockOf(period);
    if (!RecordOfSide(1))
        return TeamPointsInBlock(0, block);
    return TeamPointsInBlock(0, block) - TeamPointsInBlock(1, block);
}

// The whole-game margin, from block 0, less the margin of the one period; the periods before it
// stay in. At 80-75 overall with 20-22 in the period, the result is 5 - (-2) = 7.
int32_t SitVar_HomeLeadOutsidePeriod(int32_t period)
{
    if (!RecordOfSide(1))
        return TeamPointsInBlock(0, 0) - TeamPointsInBlock(0, BlockOf(period));
    return TeamPointsInBlock(0, 0) - TeamPointsInBlock(1, 0) - SitVar_HomeMarginInPeriod(period);
}

int32_t SitVar_LeaderMarginInPeriod(int32_t period)
{
    const int block = BlockOf(period);
    if (!RecordOfSide(1))
        return TeamPointsInBlock(0, block);
    // The leader is taken from the live score. A tie counts as away leading, so the margin is then
    // seen from the away side. A home leader who lost the period 18-24 gets -6.
    const bool homeLeads = CurrentScore(1) < CurrentScore(0);
    const int32_t margin = TeamPointsInBlock(0, block) - TeamPointsInBlock(1, block);
    return homeLeads ? margin : -margin;
}

// True when block 3 holds more turnovers than the average of blocks 1 and 2, kept in whole numbers
// by doubling. With 5 and 4 earlier, 5 in block 3 gives 9 < 10 and so 1.
int32_t SitVar_OvertimeTurnoversAboveHalves(const SimTeam* team)
{
    if (!team)
        return kNoValue;
    const TeamGameRecord* r = RecordOf(team);
    if (!r)
        return 0;
    const GameStatOther* o = r->Totals.Stats.Other;
    return FromFlag(U(o[1].Turnovers) + U(o[2].Turnovers) < 2u * U(o[3].Turnovers));
}

// ---------------------------------------------------------------------------
// Players

int32_t SitVar_FoulTrouble(const GameEvent* cue)
{
    const TeamRecord* slot = SitVar_GetOffenseTeamSlot(cue);
    if (!slot)
        return kNoValue;
    const bool away = SlotIsAway(slot);
    // Keeps the three highest foul counts in descending order. A count that displaces an entry
    // pushes the old one down to the next place. Starting at -1 means a team with fewer than three
    // players cannot meet the test.
    int32_t top[3] = {-1, -1, -1};
    for (const PlayerRecord* p = FirstOfSlot(away); p; p = NextOfSlot(away, p)) {
        int32_t f = FoulCount(p);
        for (int32_t& t : top)
            if (f > t) {
                const int32_t keep = t;
                t = f;
                f = keep;
            }
    }
    return FromFlag(top[0] >= 3 && top[1] >= 2 && top[2] >= 2);
}

// The substitution event names the leaving player as actor and the entering one as other. The
// result is 0 for a player who has hardly played, then 1 to 3 with rising energy. If no entering
// player is named, 3 is returned.
int32_t SitVar_EnteringPlayerRest(const GameEvent* cue)
{
    const GameEvent* s = Newest(cue, kEvtSinglePlayerSubstitution);
    if (!s)
        return kNoValue;
    const PlayerRecord* in = Other(s);
    if (!in)
        return 3;
    const PlayerGameRecord* r = GameBlock(in);
    if (!r)
        return kNoValue;
    if (r->Stats.PlayingTime.time < 0.5f)
        return 0;
    const double e = double(r->Energy);
    if (e <= 0.75)
        return 1;
    // Energy is widened to double before the test. A float holding 0.9 is slightly smaller than
    // the double 0.9, so it still gives 2.
    return e < 0.9 ? 2 : 3;
}

// Free throws count as attempts alongside both kinds of field goal. Below five attempts the sample
// is too small and the answer is 0. One make in five is 20 % and gives 1; two in five give 0.
int32_t SitVar_LeavingPlayerIsSucking(const GameEvent* cue)
{
    const GameStatBlock* s = Stats(Actor(Newest(cue, kEvtSinglePlayerSubstitution)));
    if (!s)
        return kNoValue;
    const GameStatShooting& g = s->Shooting[0];
    const uint32_t attempts = U(g.FreeThrowsAttempted) + U(g.TwoPointAttempted) + U(g.ThreePointAttempted);
    const uint32_t makes = U(g.FreeThrowsMade) + U(g.TwoPointMade) + U(g.ThreePointMade);
    if (attempts < 5u)
        return 0;
    return FromFlag(double(makes) < 0.3 * double(attempts));
}

int32_t SitVar_FouledOut(const GameEvent* cue)
{
    const uint32_t limit = U(g_GameSettings.RuleFoulOut);
    // A limit of 0 switches fouling out off, and that is checked before a fouler is looked for.
    if (limit == 0u)
        return 0;
    const PlayerRecord* fouler = Actor(Newest(cue, kEvtFoul));
    if (!fouler)
        return kNoValue;
    const GameStatBlock* s = Stats(fouler);
    return FromFlag(s && U(s->Other[0].Fouls) >= limit);
}

// A weighted sum of the whole-game figures, cut to an integer; -1 means no statistics. For 20
// points, 5 defensive and 2 offensive rebounds, 1 steal, 4 assists and 1 block it is 20 + 5 + 4 +
// 3 + 6 + 3 = 41.
int32_t Game_GetPlayerGameRating(const PlayerRecord* player)
{
    const GameStatBlock* s = Stats(player);
    if (!s)
        return -1;
    const double v = double(Points(s, 0)) + double(U(s->Rebounds[0].DefensiveRebounds)) +
                     2.0 * double(U(s->Rebounds[0].OffensiveRebounds)) + 3.0 * double(U(s->Other[0].Steals)) +
                     1.5 * double(U(s->Other[0].Assists)) + 3.0 * double(U(s->Other[0].Blocks));
    return int32_t(v);
}

// Picks between the best player of each team after cutting the losing side's rating by a quarter.
// If home won with a best of 30, an away 36 drops to 27 and loses, but an away 41 drops to 30.75,
// is cut to 30, and wins the tie. A level score is handled as an away win.
PlayerRecord* Game_GetPlayerOfTheGame()
{
    int32_t homeRating = -1;
    int32_t awayRating = -1;
    const PlayerRecord* home = BestRated(false, &homeRating);
    const PlayerRecord* away = BestRated(true, &awayRating);
    const bool homeWon = CurrentScore(1) < CurrentScore(0);
    double h = homeRating;
    double a = awayRating;
    if (homeWon)
        a *= 0.75;
    else
        h *= 0.75;
    const PlayerRecord* chosen = int32_t(a) < int32_t(h) ? home : away;
    return const_cast<PlayerRecord*>(chosen);
}

PlayerRecord* Potg_GetBestHomePlayer()
{
    int32_t rating = -1;
    return const_cast<PlayerRecord*>(BestRated(false, &rating));
}

PlayerRecord* Potg_GetBestAwayPlayer()
{
    int32_t rating = -1;
    return const_cast<PlayerRecord*>(BestRated(true, &rating));
}

int32_t SitVar_PlayerOfTheGame(const GameEvent*)
{
    const PlayerRecord* best = nullptr;
    int32_t bestScore = 0;
    for (const PlayerRecord* p = FirstOfSlot(true); p; p = NextOfSlot(true, p)) {
        const GameStatBlock* s = Stats(p);
        if (!s)
            continue;
        // Both parts are whole numbers: 20 points add 6. Since bestScore starts at 0, a score of 0
        // or less is not chosen.
        const int32_t score = int32_t(PerformancePoints(s)) + Points(s, 0) / 3;
        if (score > bestScore) {
            best = p;
            bestScore = score;
        }
    }
    // Until an away player has a score nobody is chosen.
    return best ? int32_t(best->id) : kNoValue;
}

SimEntity* SitVar_FindFacedOpponent(const SimEntity* entity) { return Sim_FindFacedOpponent(entity); }

// ---------------------------------------------------------------------------
// Kind of game and series

int32_t SitVar_GameType()
{
    const int32_t type = g_GameSettings.GameType;
    if (type == kGameTypeExhibition)
        return 1;
    if (type == kGameTypeRidOva)
        return 9;
    const int mode = Mode_GetType();
    const bool tournament = mode == 3 || mode == 8;
    // Tested before the stage is worked out, so this day gives 8 whatever the last day is.
    if (tournament && Mode_GetCurrentDay() == 28)
        return 8;
    if (!tournament)
        return type == kGameTypeSeason ? 0 : 1;
    // Counts from the fourth day before the last one. If the last day is 30, day 27 is stage 1,
    // which gives 3 or 6; from two days after the start of that count onward there is no further
    // code. Without a home team, conference 0 is assumed.
    const int stage = Mode_GetCurrentDay() - Mode_GetLastDay() + 4;
    const TeamRecord* home = HomeSlot();
    const int conference = home ? home->conference : 0;
    const int tier = conference < 2 ? 1 : (conference < 4 ? 0 : 2);
    switch (stage) {
    case 0: return tier == 1 ? 2 : 5;
    case 1: return tier == 1 ? 3 : 6;
    case 2: return tier == 1 ? 4 : 7;
    default: return kNoValue;
    }
}

namespace sitvar {
// The result can be null, and callers test it before reading bytes. SitVar_SeriesOver uses bytes 1
// and 2 as the two teams, and SitVar_GameInSeries uses byte 4 as the game's index.
const uint8_t* CurrentScheduleEntry() { return Mode_GetScheduleGame(Mode_GetCurrentDay(), Mode_GetCurrentGame()); }
} // namespace sitvar

int32_t SitVar_SeriesOver(const GameEvent* cue)
{
    const int32_t type = g_GameSettings.GameType;
    if (type != kGameTypeSeason && type != kGameTypePlayoff && type != kGameTypeSeasonPlayoff)
        return kNoValue;
    const int day = Mode_GetCurrentDay();
    const uint8_t* entry = CurrentScheduleEntry();
    if (!entry)
        return kNoValue;
    // The game at the cue is credited to the side that leads, with a level score going to away. A
    // home team with 3 recorded wins that is ahead reaches 4, and the series is over.
    const bool homeWin = SitVar_AwayScore(cue) < SitVar_HomeScore(cue);
    const int homeWins = (homeWin ? 1 : 0) + Mode_CountDayWins(entry[1], day);
    const int awayWins = (homeWin ? 0 : 1) + Mode_CountDayWins(entry[2], day);
    return FromFlag(homeWins == 4 || awayWins == 4);
}
