/*
 * Chooses the play a team runs next and starts it. Tac_CallPlay turns the defence's set or the
 * matchup ratings into temporary weights per play type, turns clock and score into a situation
 * mask, then makes a series of requests through CallSetPlay until one starts. Tac_PickPlay draws
 * by weight among the entries Eligible admits, and StartPlay settles the mirroring. The playbook
 * is shared state: weights added for a call must be taken off again afterwards. Scrimmage practice
 * goes through Tac_ResetOffense instead, while Tac_UpdatePlayPreferences shifts weight lastingly,
 * using the call counts and success rates stored per side in each play.
 */
#include "Game/teamai/PlayCalling.h"

#include <cmath>
#include <cstring>

#include "Game/core/GameLifecycle.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/data/PlayData.h"
#include "Game/data/Playbook.h"
#include "Game/data/RosterData.h"
#include "Game/physics/Physics.h"
#include "Game/sim/Court.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/AiHelpers.h"
#include "Game/teamai/HeuristicHelpers.h"
#include "Game/teamai/SetPlays.h"
#include "Game/teamai/Tactics.h"

// Read by Tac_ResetOffense, which maps 2, 3, 4 and 5 to play types 3, 1, 4 and 2. Any other value,
// including this initial 0, leaves the type open.
int32_t g_PracticeRunKind = 0;

namespace {

// An advantage must exceed these strictly: exactly 20 fails the first pass in Tac_CallPlay and can
// only be taken by the second.
constexpr float kBigAdvantage = 20.0f;
constexpr float kSmallAdvantage = 5.0f;
// Pairs of team rating and the chance of passing a mismatch over, not of taking it: at rating 70 a
// big advantage is skipped with chance 0.3, at 100 with chance 0.
constexpr float kTakeBig[4][2] = {{50, 0.4f}, {70, 0.3f}, {85, 0.1f}, {100, 0.0f}};
constexpr float kTakeSmall[4][2] = {{50, 0.8f}, {70, 0.6f}, {85, 0.3f}, {100, 0.1f}};
constexpr float kHeightValue[6][2] = {{65, 50}, {70, 60}, {75, 70}, {80, 80}, {85, 90}, {88, 100}};
constexpr float kWeightValue[8][2] = {{210, 50}, {240, 60}, {260, 70}, {280, 75},
                                      {290, 85}, {300, 90}, {315, 95}, {320, 100}};
constexpr uint32_t kSituationBits = 0x1F;
// Plays with any of these flags keep their weight in Tac_UpdatePlayPreferences. Bit 0x1 is left
// out, so a play carrying only that one still takes part.
constexpr uint32_t kPreferenceSkip = 0x2 | 0x4 | 0x8 | 0x10;

// Anything but the away team, null included, counts as side 0. The same number indexes the
// per-side play statistics and the strategy settings.
int SideOf(const SimTeam* team) { return team == &g_AwayTeam ? 1 : 0; }

PlaybookChunk* PlaybookOf(const SimTeam* team) { return team && team->playState ? team->playState->playbook : nullptr; }

int32_t EntryCount(const PlaybookChunk* book) { return book && book->count > 0 ? book->count : 0; }

// Positive when this team leads. Incomplete data reads as a tie, so the tests for trailing or
// leading then fail.
int32_t ScoreDifference(const SimTeam* team)
{
    if (!team || !team->gameState || !team->opponent || !team->opponent->gameState)
        return 0;
    return team->gameState->Score - team->opponent->gameState->Score;
}

// A shot clock above its full length counts as not running, so the late-clock tests that ask here
// ignore it.
bool ShotClockRunning() { return g_GameSettings.RuleShotClock && g_ShotClock <= REF_GetShotClockLength(); }
bool IsStreetGame() { return g_GameSettings.GameType == kGameTypeRidOva; }
bool IsUserTeam(const SimTeam* team) { return team && team->tactics && team->tactics->userControlled; }
float ClockFraction() { return g_PeriodLength > 0.0f ? g_GameClock / g_PeriodLength : 0.0f; }

float Direction(const SimTeam* team) { return team && team->gameState ? float(team->gameState->Direction) : 1.0f; }

const TeamRecord* RecordOf(const SimTeam* team) { return SideOf(team) ? Game_GetAwayTeam() : Game_GetHomeTeam(); }

// Called with sign 1 before a play is chosen and with -1 afterwards, using the same d, to bring
// the weights back. A negative shift can rule a play out for that call: 0.2 with -0.3 becomes
// -0.1, which Eligible refuses. The book is sorted after both calls because the shifts can change
// the order.
void AddTypeWeights(PlaybookChunk* book, const float* d, float sign)
{
    PlayEntry* e = book ? Playbook_GetEntries(book) : nullptr;
    for (int32_t i = 0; i < EntryCount(book); ++i) {
        const int32_t type = Play_GetType(e[i].play.Get());
        if (type >= 1 && type <= 4)
            e[i].weight += sign * d[type];
    }
    if (book)
        Playbook_SortByWeight(book);
}

bool Eligible(const PlayDefinition* play, float weight, int32_t type, uint32_t mask, int32_t role)
{
    if (!play)
        return false;
    const uint32_t flags = Play_GetFlags(play);
    // The type by itself excludes nothing; plays of other types still pass. Only when a role is
    // given too must a play of that type feature that role. The preference for the type comes from
    // the weights set by AddTypeWeights.
    if (type && role && Play_GetType(play) == type && Play_GetFeaturedRole(play) != role)
        return false;
    // A situation request admits only plays flagged for some situation. The kPlayCallThree part
    // must agree both ways, and a kPlayCallProtectLead play needs that bit in the request.
    if (mask & kSituationBits) {
        if (!(flags & kSituationBits))
            return false;
        if ((flags & kPlayCallThree) != (mask & kPlayCallThree))
            return false;
        if ((flags & kPlayCallProtectLead) && !(mask & kPlayCallProtectLead))
            return false;
    } else if (mask != 0 && (flags & 0x1E)) {
        // A mask without situation bits keeps plays with any of bits 0x2 to 0x10 out, but
        // tolerates 0x1. A mask of 0 skips the flag tests altogether, leaving role and weight to
        // decide.
        return false;
    }
    // One shared bit is enough: a request of 4 | 1 accepts a play flagged only 4 or only 1.
    if (mask != 0 && !(flags & mask))
        return false;
    return weight > 0.0f;
}

int StartPlay(SimTeam* team, PlayDefinition* play)
{
    return play ? Ply_StartPlay(play, team, Tac_ChooseMirror(team, play, Direction(team))) : 0;
}

int CallSetPlay(SimTeam* team, int32_t type, uint32_t mask, int32_t role);

// The three raters' common walk: the best attacker (a later player wins
// ties), his nearest defender and the advantage at his role.
template <typename Candidate, typename Score, typename DefenderScore>
void Rate(const SimTeam* team, float* advantage, int32_t* bestRole, float* bestScore, Candidate candidate,
          Score score, DefenderScore defenderScore)
{
    SimPlayer* best = nullptr;
    // Starts below zero so that a candidate scoring 0 can still be chosen.
    float top = -1.0f;
    for (SimPlayer* p = team ? team->firstPlayer : nullptr; p; p = p->nextTeammate) {
        if (!candidate(p))
            continue;
        const float s = score(p);
        if (s >= top) {
            top = s;
            best = p;
        }
    }
    // With no candidate the outputs stay untouched, so the caller must have cleared them; role 0
    // then means nobody was found.
    if (!best)
        return;
    SimPlayer* defender = nullptr;
    Tac_FindNearestDefenders(best, &defender, nullptr);
    if (best->slot >= 1 && best->slot <= 5)
        advantage[best->slot] = defender ? top - defenderScore(defender) : 0.0f;
    *bestRole = best->slot;
    *bestScore = top;
}

float Rating(const SimPlayer* p, int32_t n) { return float(n == kRstSpeed ? Tac_GetSpeedRating(p) : Tac_GetRating(p, n)); }

float HeightValue(const SimPlayer* p) { return std::trunc(Hur_EvalCurve(kHeightValue, p->record ? float(p->record->height) : 0.0f)); }
float WeightValue(const SimPlayer* p) { return std::trunc(Hur_EvalCurve(kWeightValue, p->record ? float(p->record->weight) : 0.0f)); }

float Energy(const SimPlayer* p)
{
    const PlayerGameRecord* g = p->record ? Rst_GetGameRecord(p->record) : nullptr;
    return g ? g->Energy : 0.0f;
}

// Sums how far the players in the play's key roles stand from their scripted spots, with the
// spot's x multiplied by mirror. A player, body or script spot that is missing adds nothing to the
// sum.
float SpotError(const SimTeam* team, const PlayDefinition* play, float direction, float mirror)
{
    int32_t a = 0, b = 0;
    Ply_FindKeyRoles(team, play, 1, &a, &b, direction);
    if (!a && !b) {
        a = 1;
        b = 5;
    }
    float sum = 0.0f;
    // Walking the five roles and filtering counts a player once even if both key roles are the
    // same.
    for (int32_t role = 1; role <= 5; ++role) {
        if (role != a && role != b)
            continue;
        SimPlayer* p = Sim_FindPlayerBySlot(team, role);
        float spot[4] = {0, 0, 0, 0};
        if (!p || !p->ent.body || !Ply_ScanScript(play, role, 1, spot, direction))
            continue;
        const float dx = p->ent.body->position[0] - spot[0] * mirror;
        const float dz = p->ent.body->position[2] - spot[2];
        sum += std::sqrt(dx * dx + dz * dz);
    }
    return sum;
}

} // namespace

uint16_t Play_GetCallCount(const PlayDefinition* play, int side)
{
    return play && (side == 0 || side == 1) ? play->uses16[side] : 0;
}

void Play_SetCallCount(PlayDefinition* play, int side, uint16_t count)
{
    if (play && (side == 0 || side == 1))
        play->uses16[side] = count;
}

// The float's bits are kept in uses32, so they are copied rather than converted; converting 0.6 to
// an integer would leave 0. Play_SetSuccessRate writes them the same way.
float Play_GetSuccessRate(const PlayDefinition* play, int side)
{
    float v = 0.0f;
    if (play && (side == 0 || side == 1))
        std::memcpy(&v, &play->uses32[side], sizeof v);
    return v;
}

void Play_SetSuccessRate(PlayDefinition* play, int side, float rate)
{
    if (play && (side == 0 || side == 1))
        std::memcpy(&play->uses32[side], &rate, sizeof rate);
}

// ---------------------------------------------------------------------------
// Situation tests

int Tac_WantsSetPlay(const SimTeam* team)
{
    if (IsStreetGame() || IsUserTeam(team) || g_SimPeriod <= 1)
        return 0;
    return ClockFraction() < 0.25f && Tac_GetTimeToShoot() > 3.0f && ScoreDifference(team) >= 10 ? 1 : 0;
}

int Tac_IsCloseLate(const SimTeam* team)
{
    if ((ShotClockRunning() && Tac_GetTimeToShoot() < 5.0f) || g_SimPeriod <= 1)
        return 0;
    const int32_t d = ScoreDifference(team);
    return g_GameClock >= 35.0f && g_GameClock <= 50.0f && d > -5 && d < 5 ? 1 : 0;
}

int Tac_NeedsQuickShot(const SimTeam* team)
{
    if (ShotClockRunning() && Tac_GetTimeToShoot() <= 5.0f)
        return 1;
    const int32_t trail = -ScoreDifference(team);
    return ClockFraction() <= 0.4f && g_SimPeriod >= 2 && trail >= 1 && trail <= 10 ? 1 : 0;
}

int Tac_NeedsThree(const SimTeam* team)
{
    const int32_t trail = -ScoreDifference(team);
    if (trail <= 0 || g_SimPeriod < 2 || g_GameClock > 26.0f)
        return 0;
    if (SideOf(team) == 0)
        return trail >= 3 ? 1 : 0;
    // The away side tosses a coin on whether a deficit of 2 is enough, while the home side needs
    // 3. A deficit of 3 or more asks for a three on either side.
    if (ZkRandom_Next(&g_GameRandom) & 1)
        return trail >= 2 ? 1 : 0;
    return trail >= 3 ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Mismatches

void Tac_RateDrivers(const SimTeam* team, TacMatchupReport* r)
{
    Rate(
        team, r->driveAdvantage, &r->driveBestRole, &r->driveBestScore,
        [](const SimPlayer* p) { return Rating(p, kRstHandleBall) >= 75.0f; },
        [](const SimPlayer* p) {
            return (Rating(p, kRstHandleBall) * 40 + Rating(p, kRstSpeed) * 40 + Rating(p, kRstLayup) * 20) * 0.01f;
        },
        [](const SimPlayer* d) {
            return (Rating(d, kRstDefense) * 40 + Rating(d, kRstSpeed) * 40 + Rating(d, kRstDefense) * 20) * 0.01f;
        });
}

// A height value of 80, low post 80 and weight value 85 give 20 + 40 + 21.25, cut to 81. Unlike
// the drivers' limit, the entry limit of 75 is exclusive.
void Tac_RatePostPlayers(const SimTeam* team, TacMatchupReport* r)
{
    Rate(
        team, r->postAdvantage, &r->postBestRole, &r->postBestScore,
        [](const SimPlayer* p) { return Rating(p, kRstLowPost) > 75.0f; },
        [](const SimPlayer* p) {
            return std::trunc((HeightValue(p) * 25 + Rating(p, kRstLowPost) * 50 + WeightValue(p) * 25) * 0.01f);
        },
        [](const SimPlayer* d) {
            return (HeightValue(d) * 25 + Rating(d, kRstLowPostDef) * 50 + WeightValue(d) * 25) * 0.01f;
        });
}

void Tac_RateShooters(const SimTeam* team, TacMatchupReport* r)
{
    Rate(
        team, r->shotAdvantage, &r->shotBestRole, &r->shotBestScore,
        [](const SimPlayer* p) {
            // The cut comes before the comparison, so an average of 60.5 becomes 60 and fails. The
            // three-point rating counts only for this entry test, not for the score below.
            return std::trunc((Rating(p, kRstShotMedium) * 50 + Rating(p, kRstThree) * 50) * 0.01f) > 60.0f;
        },
        [](const SimPlayer* p) {
            return std::trunc((Rating(p, kRstShotMedium) * 50 + Rating(p, kRstSpeed) * 40 + Energy(p) * 10) * 0.01f);
        },
        [](const SimPlayer* d) {
            return (Rating(d, kRstDefense) * 50 + Rating(d, kRstSpeed) * 40 + Energy(d) * 10) * 0.01f;
        });
}

void Tac_AnalyseMatchups(const SimTeam* team, TacMatchupReport* r)
{
    if (!r)
        return;
    // Must come before the raters, since Rate writes nothing when it finds no candidate.
    ZkMem_Set(r, 0, sizeof *r);
    Tac_RateDrivers(team, r);
    Tac_RatePostPlayers(team, r);
    Tac_RateShooters(team, r);
    struct Analysis {
        int32_t type;
        int32_t role;
        float score;
        float advantage;
    };
    // Guards the index: role 0, meaning no candidate, gives advantage 0.
    auto advantageOf = [](const float* a, int32_t role) { return role >= 1 && role <= 5 ? a[role] : 0.0f; };
    // The first number is the play type that suits the mismatch: 4 for drivers, 1 for post
    // players, 2 for shooters. Scores of 72, 81 and 72 in this order end up as types 1, 2, 4. The
    // order matters because Tac_CallPlay takes the first candidate that qualifies, even if a later
    // one has a larger advantage.
    Analysis list[3] = {
        {4, r->driveBestRole, r->driveBestScore, advantageOf(r->driveAdvantage, r->driveBestRole)},
        {1, r->postBestRole, r->postBestScore, advantageOf(r->postAdvantage, r->postBestRole)},
        {2, r->shotBestRole, r->shotBestScore, advantageOf(r->shotAdvantage, r->shotBestRole)},
    };
    // Highest best score first; on a tie the later analysis goes first.
    for (int i = 1; i < 3; ++i)
        for (int j = i; j > 0 && list[j].score >= list[j - 1].score; --j) {
            const Analysis t = list[j];
            list[j] = list[j - 1];
            list[j - 1] = t;
        }
    for (int i = 0; i < 3; ++i) {
        r->candidateType[i] = list[i].type;
        r->candidateRole[i] = list[i].role;
        r->candidateAdvantage[i] = list[i].advantage;
    }
}

// ---------------------------------------------------------------------------
// Choosing and calling

PlayDefinition* Tac_PickPlay(PlaybookChunk* book, int32_t type, uint32_t mask, int32_t role)
{
    PlayEntry* e = book ? Playbook_GetEntries(book) : nullptr;
    const int32_t n = EntryCount(book);
    float total = 0.0f;
    for (int32_t i = 0; i < n; ++i) {
        // word8 is a scratch mark for the second loop. It is cleared on every entry so that marks
        // from an earlier request don't count.
        e[i].word8 = 0;
        if (Eligible(e[i].play.Get(), e[i].weight, type, mask, role)) {
            e[i].word8 = 1;
            total += e[i].weight;
        }
    }
    if (!(total > 0.0f))
        return nullptr;
    const float r = ZkRandom_NextFloat(&g_GameRandom);
    float sum = 0.0f;
    for (int32_t i = 0; i < n; ++i) {
        if (!e[i].word8)
            continue;
        sum += e[i].weight / total;
        if (r <= sum)
            return e[i].play.Get();
    }
    return nullptr;
}

float Tac_KeyRoleSpotError(const SimTeam* team, const PlayDefinition* play, float direction, float mirror)
{
    return team && play ? SpotError(team, play, direction, mirror) : 0.0f;
}

// Returns 1 to run the play as scripted or -1 to flip it across x. Outside live play, or without a
// ball, it is a coin toss.
float Tac_ChooseMirror(const SimTeam* team, const PlayDefinition* play, float direction)
{
    if (g_SimGameState != kGameStateLive || !g_SimBall || !g_SimBall->physics)
        return (ZkRandom_Next(&g_GameRandom) & 1) ? 1.0f : -1.0f;
    const float* ball = g_SimBall->physics->position;
    if (Court_IsInBackcourt(ball, int32_t(direction))) {
        float start[4] = {0, 0, 0, 0};
        Ply_ScanScript(play, Ply_GetStarterSlot(team, play), 1, start, direction);
        // Puts the starter's spot on the ball's side: with the ball at x -100 and the spot at x
        // 300 the signs differ, so -1 moves the spot to -300.
        return (ball[0] < 0.0f) == (start[0] < 0.0f) ? 1.0f : -1.0f;
    }
    // In the frontcourt the version whose key players have less ground to cover wins; equal sums
    // give -1.
    return Tac_KeyRoleSpotError(team, play, direction, 1.0f) < Tac_KeyRoleSpotError(team, play, direction, -1.0f)
               ? 1.0f
               : -1.0f;
}

void Tac_CallSetPlay(SimTeam* team, int32_t type, uint32_t mask, int32_t role) { CallSetPlay(team, type, mask, role); }

namespace {

// 1 when a play started.
int CallSetPlay(SimTeam* team, int32_t type, uint32_t mask, int32_t role)
{
    if (!team)
        return 0;
    if (Game_IsScrimmagePractice()) {
        Tac_ResetOffense(team);
        // Reports success so that Tac_CallPlay makes no further attempt.
        return 1;
    }
    PlayDefinition* play = Tac_PickPlay(PlaybookOf(team), type, mask, role);
    if (!play)
        return 0;
    const TeamTactics* t = team->tactics;
    const int32_t setting = g_SideStrategySettings.ints[4][SideOf(team)];
    // The user's call replaces the drawn play only after the draw has found one, and only under
    // setting 2 or 3.
    if (t && t->userControlled && (setting == 2 || setting == 3) && t->userPlayCall)
        play = t->userPlayCall.Get();
    return StartPlay(team, play);
}

} // namespace

void Tac_CallPlay(SimTeam* team)
{
    if (!team)
        return;
    // Shifts to the play weights, held only for the duration of this call. Street games leave them
    // at zero.
    float d[5] = {0, 0, 0, 0, 0};   // by play type 1..4
    int32_t type = 0, role = 0;
    if (!IsStreetGame()) {
        const TeamTactics* defence = g_DefenseTeam ? g_DefenseTeam->tactics : nullptr;
        // Without a defending team or its tactics this is -1, which leads to the matchup analysis
        // below.
        const int32_t set = defence ? defence->defense.regionSet : -1;
        auto setAll = [&d](float a, float b, float c, float e) {
            d[1] = a;
            d[2] = b;
            d[3] = c;
            d[4] = e;
        };
        if (set == 0 || set == 3 || set == 4 || set == 6)
            setAll(-0.3f, 0.3f, 0.1f, 0.1f);
        else if (set == 1)
            setAll(0.3f, -0.3f, 0.1f, 0.1f);
        else if (set == 2)
            setAll(0.3f, 0.1f, 0.1f, -0.3f);
        else if (set == 5)
            setAll(0.1f, 0.1f, 0.3f, -0.3f);
        else if (set == -1) {
            TacMatchupReport report;
            Tac_AnalyseMatchups(team, &report);
            const TeamRecord* rec = RecordOf(team);
            const float rating = rec ? float(rec->playCallValue) : 0.0f;
            // Tries the candidates in order and takes the first that has a role, beats the
            // threshold and survives the draw. Its type gains amount and the others lose it, so
            // 0.25 opens a gap of 0.5 between them.
            auto pass = [&](float threshold, float chance, float amount) {
                for (int i = 0; i < 3; ++i) {
                    if (!report.candidateRole[i] || !(report.candidateAdvantage[i] > threshold))
                        continue;
                    if (!(ZkRandom_NextFloat(&g_GameRandom) >= chance))
                        continue;
                    type = report.candidateType[i];
                    role = report.candidateRole[i];
                    setAll(-amount, -amount, -amount, -amount);
                    if (type >= 1 && type <= 4)
                        d[type] = amount;
                    return true;
                }
                return false;
            };
            // The second pass runs only if the first took nobody. It looks at all three again with
            // new draws, so a big mismatch skipped before can still be taken, at the smaller
            // shift.
            if (!pass(kBigAdvantage, Hur_EvalCurve(kTakeBig, rating), 0.25f) &&
                !pass(kSmallAdvantage, Hur_EvalCurve(kTakeSmall, rating), 0.1f))
                type = 0;
        }
    }

    // The first of 16, 8 and 4 that applies is used; bits 1 and 2 are added independently. At 20
    // on the game clock, 2 behind in period 2 with time left to shoot, 4 applies, and 1 joins it
    // if the clock is within 0.4 of the period.
    uint32_t mask = 0;
    if (Tac_WantsSetPlay(team))
        mask = 16;
    else if (Tac_IsCloseLate(team))
        mask = 8;
    else if (!(ShotClockRunning() && Tac_GetTimeToShoot() <= 5.0f) && g_GameClock >= 7.0f && g_GameClock <= 26.0f &&
             std::abs(ScoreDifference(team)) < 4)
        mask = 4;
    if (Tac_NeedsQuickShot(team))
        mask |= 1;
    if (Tac_NeedsThree(team))
        mask |= 2;

    PlaybookChunk* book = PlaybookOf(team);
    AddTypeWeights(book, d, 1.0f);
    bool started = false;
    // Once a play has started the remaining attempts do nothing, so their order is the order of
    // preference: situation first, then ordinary plays, and last any play with positive weight.
    auto attempt = [&](int32_t t, uint32_t m, int32_t r) {
        if (!started)
            started = CallSetPlay(team, t, m, r) != 0;
    };
    if (mask) {
        attempt(type, mask, role);
        attempt(0, mask, role);
    } else {
        attempt(type, kPlayMaskOrdinary, role);
    }
    attempt(type, kPlayMaskOrdinary, role);
    attempt(0, kPlayMaskOrdinary, role);
    attempt(type, 0, 0);
    attempt(0, 0, 0);
    // Has to run whether or not a play started, or the shifts would pile up from call to call.
    AddTypeWeights(book, d, -1.0f);
}

void Tac_ResetOffense(SimTeam* team)
{
    PlaybookChunk* book = PlaybookOf(team);
    const int32_t n = EntryCount(book);
    if (!n)
        return;
    int32_t type = 0;
    switch (g_PracticeRunKind) {
    case 2: type = 3; break;
    case 3: type = 1; break;
    case 4: type = 4; break;
    case 5: type = 2; break;
    default: break;
    }
    PlayEntry* e = Playbook_GetEntries(book);
    PlayDefinition* chosen = nullptr;
    uint64_t seen = 0;
    for (int32_t i = 0; i < n; ++i) {
        const PlayDefinition* play = e[i].play.Get();
        // Plays flagged 0x4 or 0x10 are not practised. Weights play no part here.
        if (!play || (type && Play_GetType(play) != type) || (Play_GetFlags(play) & (0x4 | 0x10)))
            continue;
        ++seen;
        // Picks evenly in one walk without knowing the total: the first match is always taken, the
        // second replaces it with chance 1/2, the third with 1/3. Of three matches each ends up
        // with about a third.
        if (ZkRandom_Next(&g_GameRandom) % seen == 0)
            chosen = e[i].play.Get();
    }
    // Nothing matched the type and flags, so the first entry of the book is run whatever its kind.
    if (!chosen)
        chosen = e[0].play.Get();
    StartPlay(team, chosen);
}

// Moves the whole weight of the least successful play (rate under 0.35) to the most successful
// (over 0.55) for this side. Weights of 0.2 and 0.1 become 0.3 and 0, keeping the book's total.
// Nothing changes unless both are found.
void Tac_UpdatePlayPreferences(SimTeam* team)
{
    PlaybookChunk* book = PlaybookOf(team);
    PlayEntry* e = book ? Playbook_GetEntries(book) : nullptr;
    const int side = SideOf(team);
    PlayEntry* best = nullptr;
    PlayEntry* worst = nullptr;
    for (int32_t i = 0; i < EntryCount(book); ++i) {
        const PlayDefinition* play = e[i].play.Get();
        // Read before the null test below, which works because Play_GetCallCount returns 0 for a
        // null play.
        const uint16_t calls = Play_GetCallCount(play, side);
        if (!play || calls < 2 || e[i].weight <= 0.0f || (Play_GetFlags(play) & kPreferenceSkip))
            continue;
        const float rate = Play_GetSuccessRate(play, side);
        // A play of few calls takes over only from one with no more calls.
        auto mayReplace = [&](const PlayEntry* current) {
            return !current || calls >= 4 || calls >= Play_GetCallCount(current->play.Get(), side);
        };
        if (rate > 0.55f && (!best || rate > Play_GetSuccessRate(best->play.Get(), side)) && mayReplace(best))
            best = &e[i];
        if (rate < 0.35f && (!worst || rate < Play_GetSuccessRate(worst->play.Get(), side)) && mayReplace(worst))
            worst = &e[i];
    }
    if (!best || !worst || best == worst)
        return;
    best->weight += worst->weight;
    worst->weight = 0.0f;
    Playbook_SortByWeight(book);
}

// Null when the team, its play state or a current play is absent, so callers must check.
PlayDefinition* Tac_GetCurrentPlay(const SimTeam* team)
{
    return team && team->playState ? team->playState->play : nullptr;
}
