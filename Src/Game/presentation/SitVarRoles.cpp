// The cue roles, the team-slot roles and the variables that only name the
// player of a role or read the cue event itself.
#include "Game/audio/AudioServices.h"
#include "Game/audio/Commentary.h"
#include "Game/camera/CameraServices.h"
#include "Game/data/RosterRatings.h"
#include "Game/presentation/Director.h"
#include "Game/presentation/SitVarCommon.h"
#include "Game/presentation/SitVars.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/SimEntities.h"

using namespace sitvar;

namespace {

constexpr int32_t kReplayChannel = 3;
// Depths 0 to 4 are accepted by SitVar_GetSubstitutionPlayer; anything outside that range gives no
// player.
constexpr int kMaxSubstitutionDepth = 5;

// The result of Newest goes to Actor unchecked, so the roles built on this helper rely on Actor
// accepting null when no such event exists.
PlayerRecord* ActorOfNewest(const GameEvent* cue, int32_t type) { return Actor(Newest(cue, type)); }

// Role lookups may find nobody, so -1 stands for "no player" in the ID variables below.
int32_t IdOr(const PlayerRecord* p) { return p ? int32_t(p->id) : -1; }

// Walks one team slot and keeps the highest game rating. The comparison is strict, so on equal
// ratings the player met first stays; an empty slot gives null.
PlayerRecord* BestOf(bool away)
{
    PlayerRecord* best = nullptr;
    // Starting below zero lets a player rated 0 still be chosen.
    int32_t bestRating = -1;
    for (PlayerRecord* p = FirstOfSlot(away); p; p = NextOfSlot(away, p)) {
        const int32_t r = Game_GetPlayerGameRating(p);
        if (r > bestRating) {
            best = p;
            bestRating = r;
        }
    }
    return best;
}

// Turns a team slot into its game record, where side 1 is away and side 0 is home. A null team
// gives null, which callers use as their own null check.
const TeamGameRecord* RecordOfSlot(const TeamRecord* team)
{
    if (!team)
        return nullptr;
    return RecordOfSide(SlotIsAway(team) ? 1 : 0);
}

} // namespace

// ---------------------------------------------------------------------------
// Player roles

PlayerRecord* SitVar_GetShooter(const GameEvent* cue) { return ActorOfNewest(cue, kEvtShoot); }
PlayerRecord* SitVar_GetSubOutPlayer(const GameEvent* cue) { return ActorOfNewest(cue, kEvtSinglePlayerSubstitution); }
// One substitution event carries both players: the actor goes out and the other player comes in.
// Fouls follow the same pattern, with the fouler as actor and the fouled player as other.
PlayerRecord* SitVar_GetSubInPlayer(const GameEvent* cue) { return Other(Newest(cue, kEvtSinglePlayerSubstitution)); }
PlayerRecord* SitVar_GetFouler(const GameEvent* cue) { return ActorOfNewest(cue, kEvtFoul); }
PlayerRecord* SitVar_GetFouledPlayer(const GameEvent* cue) { return Other(Newest(cue, kEvtFoul)); }
PlayerRecord* SitVar_GetInjuredPlayer(const GameEvent* cue) { return ActorOfNewest(cue, kEvtInjury); }
PlayerRecord* SitVar_GetDefensiveRebounder(const GameEvent* cue) { return ActorOfNewest(cue, kEvtDefenseRebound); }

// Offensive and defensive rebounds are separate event types, so the newest of each is fetched and
// the one with the greater time wins. Equal times go to the defensive rebound.
PlayerRecord* SitVar_GetRebounder(const GameEvent* cue)
{
    const GameEvent* o = Newest(cue, kEvtOffenseRebound);
    const GameEvent* d = Newest(cue, kEvtDefenseRebound);
    if (o && d)
        return Actor(d->time < o->time ? o : d);
    // At most one of the two exists here, so no times need comparing; with neither, null is passed
    // on.
    return Actor(o ? o : d);
}

PlayerRecord* SitVar_GetFreeThrowShooter(const GameEvent* cue) { return ActorOfNewest(cue, kEvtFreeThrowStart); }
PlayerRecord* SitVar_GetBlocker(const GameEvent* cue) { return ActorOfNewest(cue, kEvtBlock); }
PlayerRecord* SitVar_GetStealer(const GameEvent* cue) { return ActorOfNewest(cue, kEvtSteal); }
PlayerRecord* SitVar_GetPasser(const GameEvent* cue) { return ActorOfNewest(cue, kEvtPass); }
PlayerRecord* SitVar_GetCatcher(const GameEvent* cue) { return ActorOfNewest(cue, kEvtBallCaught); }

// Goes from the catcher's record through its game block to the live entity, then asks which
// opponent that entity faces. A break anywhere in this chain gives null.
PlayerRecord* SitVar_GetCatcherDefender(const GameEvent* cue)
{
    const PlayerGameRecord* block = GameBlock(SitVar_GetCatcher(cue));
    const SimEntity* e = block ? block->Entity.Get() : nullptr;
    // The entity handle may be empty or refer to something other than a player, so both are ruled
    // out before the facing search.
    if (!e || e->type != kSimEntityPlayer)
        return nullptr;
    const SimEntity* faced = SitVar_FindFacedOpponent(e);
    // The record is reached through a cast, which holds only while the search returns player
    // entities.
    return faced ? reinterpret_cast<const SimPlayer*>(faced)->record : nullptr;
}

PlayerRecord* SitVar_GetInbounder(const GameEvent* cue) { return ActorOfNewest(cue, kEvtInbound); }
PlayerRecord* SitVar_GetAssister(const GameEvent* cue) { return ActorOfNewest(cue, kEvtAssist); }
PlayerRecord* SitVar_GetBallAsker(const GameEvent* cue) { return ActorOfNewest(cue, kEvtPlayerAskForBall); }
PlayerRecord* SitVar_GetSwitchingDefender(const GameEvent* cue) { return ActorOfNewest(cue, kEvtDefendingPlayerSwitch); }

// Counts back from the newest substitution: n = 0 is the newest, n = 2 is two steps earlier. A
// nonzero incoming picks the player coming in, otherwise the one going out.
PlayerRecord* SitVar_GetSubstitutionPlayer(const GameEvent* cue, int n, int incoming)
{
    if (n < 0 || n >= kMaxSubstitutionDepth)
        return nullptr;
    const GameEvent* e = Newest(cue, kEvtSinglePlayerSubstitution);
    // The loop stops as soon as the history runs out, leaving e null, so asking for more
    // substitutions than took place finds nobody.
    for (int i = 0; e && i < n; ++i)
        e = Before(cue, kEvtSinglePlayerSubstitution, e);
    return incoming ? Other(e) : Actor(e);
}

// With a team, n indexes that team's own points leaders. Without one, both lists are merged into a
// single ranking, which is why n may reach twice the list length.
PlayerRecord* SitVar_GetTopScorer(const GameEvent*, const TeamRecord* team, int n)
{
    if (n < 0 || n >= 2 * kRecLeaders)
        return nullptr;
    if (team) {
        const TeamGameRecord* r = RecordOfSlot(team);
        // The wider range check above suits the merged ranking, so a single team needs its own
        // limit here.
        return r && n < kRecLeaders ? r->PointsLeaders[n].Get() : nullptr;
    }
    const TeamGameRecord* home = RecordOfSide(0);
    const TeamGameRecord* away = RecordOfSide(1);
    if (!home || !away)
        return nullptr;
    int h = 0;
    int a = 0;
    PlayerRecord* taken = nullptr;
    // Each pass takes the higher of the two list heads. With home 20, 12 and away 18, 15, n = 2
    // takes 20, 18, then 15. Ties go to home.
    for (int i = 0; i <= n; ++i) {
        // Each list holds five: once one runs out the other goes on.
        const bool takeAway = h >= kRecLeaders || (a < kRecLeaders && home->PointsLeaderValue[h] < away->PointsLeaderValue[a]);
        taken = takeAway ? away->PointsLeaders[a++].Get() : home->PointsLeaders[h++].Get();
    }
    return taken;
}

// Unlike the scorer lookup there is no merged ranking, so a null team gives null.
PlayerRecord* SitVar_GetTopRebounder(const GameEvent*, const TeamRecord* team, int n)
{
    const TeamGameRecord* r = RecordOfSlot(team);
    if (!r || n < 0 || n >= kRecLeaders)
        return nullptr;
    return r->ReboundsLeaders[n].Get();
}

PlayerRecord* SitVar_GetBestHomePlayer() { return BestOf(false); }
PlayerRecord* SitVar_GetBestAwayPlayer() { return BestOf(true); }

// ---------------------------------------------------------------------------
// Team-slot roles

TeamRecord* SitVar_GetOffenseTeamSlot(const GameEvent* cue) { return SlotOfTeam(Offence(cue)); }
TeamRecord* SitVar_GetDefenseTeamSlot(const GameEvent* cue) { return SlotOfTeam(Defence(cue)); }
TeamRecord* SitVar_GetFoulingTeamSlot(const GameEvent* cue) { return SlotOfPlayer(SitVar_GetFouler(cue)); }
TeamRecord* SitVar_GetSubstitutingTeamSlot(const GameEvent* cue) { return SlotOfPlayer(SitVar_GetSubOutPlayer(cue)); }
TeamRecord* SitVar_GetFreeThrowTeamSlot(const GameEvent* cue) { return SlotOfPlayer(SitVar_GetFreeThrowShooter(cue)); }
// Looks for the newest made shot instead of using the shooter role, since the newest shot need not
// have gone in.
TeamRecord* SitVar_GetScoringTeamSlot(const GameEvent* cue) { return SlotOfPlayer(ActorOfNewest(cue, kEvtMadeShot)); }
TeamRecord* SitVar_GetReboundingTeamSlot(const GameEvent* cue) { return SlotOfPlayer(SitVar_GetRebounder(cue)); }

// A tied score counts as home leading, so this does not tell a tie from a home lead.
TeamRecord* SitVar_GetLeadingTeamSlot(const GameEvent* cue)
{
    return SitVar_HomeScore(cue) - SitVar_AwayScore(cue) >= 0 ? HomeSlot() : AwaySlot();
}

TeamRecord* SitVar_GetHomeTeamSlot() { return HomeSlot(); }
TeamRecord* SitVar_GetAwayTeamSlot() { return AwaySlot(); }

TeamRecord* SitVar_GetTimeoutTeamSlot(const GameEvent* cue)
{
    const GameEvent* t = Newest(cue, kEvtTimeout);
    if (!t)
        return nullptr;
    // The lowest flag bit of a timeout event tells the side: set for away, clear for home.
    return (t->flags & 1u) ? AwaySlot() : HomeSlot();
}

// ---------------------------------------------------------------------------
// Variables of the director's own state and of the cue event

float SitVar_SecondsSinceOverlay() { return Director_GetSecondsSinceOverlay(); }
int32_t SitVar_PlimOverlayIndex() { return Director_GetOverlayIndex(); }
int32_t SitVar_ReplayPending(const GameEvent*) { return FromFlag(Director_IsChannelBusy(kReplayChannel) != 0); }
int32_t SitVar_ReplayCoolnessThreshold() { return Replay_GetCoolnessThreshold(); }
int32_t SitVar_ShooterPlayerID(const GameEvent* cue) { return IdOr(SitVar_GetShooter(cue)); }
int32_t SitVar_RebounderPlayerID(const GameEvent* cue) { return IdOr(SitVar_GetRebounder(cue)); }
int32_t SitVar_BlockerPlayerID(const GameEvent* cue) { return IdOr(SitVar_GetBlocker(cue)); }
int32_t SitVar_AssisterPlayerID(const GameEvent* cue) { return IdOr(SitVar_GetAssister(cue)); }
int32_t SitVar_StealerPlayerID(const GameEvent* cue) { return IdOr(SitVar_GetStealer(cue)); }
// Milestone cues pack two numbers into flags: the type above bit 15 and the value in the low 16
// bits. Flags of 0x0003000A give type 3 and value 10.
int32_t SitVar_MilestoneType(const GameEvent* cue) { return cue ? int32_t(cue->flags >> 16) : kNoValue; }
int32_t SitVar_MilestoneValue(const GameEvent* cue) { return cue ? int32_t(cue->flags & 0xFFFFu) : kNoValue; }
int32_t SitVar_ScriptType() { return Director_GetScriptType(); }
int32_t SitVar_OffenseTeamHasTrades(const GameEvent*) { return 0; }
float SitVar_MadeShotClockComment() { return Director_GetScriptTimer(); }
int32_t SitVar_CurrentCommentaryPriorityLimit() { return Commentary_GetPriority(); }

float SitVar_IntroPlayerRating(const GameEvent* cue)
{
    // The event type is tested as well as the actor, because other events carry actors too and
    // must not be rated as introductions.
    if (cue && cue->type == kEvtPlayerIntroduced && cue->actor)
        return Player_GetOverallRating(cue->actor.Get());
    return kMissingFloat;
}

// Reads the whole flags word as the animation number. The cue type is not checked, so the result
// has meaning only for cues that store an animation there.
int32_t SitVar_Animation(const GameEvent* cue) { return cue ? int32_t(cue->flags) : kNoValue; }

int32_t SitVar_AnimationIsACoolContactJumper(const GameEvent* cue)
{
    if (!cue)
        return kNoValue;
    return FromFlag(cue->flags == 35u || cue->flags == 36u || cue->flags == 37u);
}

// Gives a true flag for a nonzero side, which is away, and a false one for home. Any cue other
// than an introduction with a player gives kNoValue.
int32_t SitVar_IntroPlayerTeam(const GameEvent* cue)
{
    if (!cue || cue->type != kEvtPlayerIntroduced || !cue->actor)
        return kNoValue;
    return FromFlag(cue->actor->side != 0);
}
