/*
 * Runs the coaching side of a game for both teams. Each frame, Cch_Update tidies the tactics
 * records, lets timeouts and substitutions go through, and then calls the one handler that
 * g_CchStateHandlers holds for the current game state. The handlers for inbounds and jump balls
 * work in steps over several frames, so they keep their progress in globals such as
 * g_TacInboundReady and g_JumpBallTossed. Cch_Init has to run before the first update because it
 * fills g_CoachState and both tactics records. The hooks at the end are entered from events
 * instead of the frame and feed play statistics and user settings back into the same records.
 */
#include "Game/teamai/CoachAI.h"

#include <cstring>
#include <iterator>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/behaviours/BallHandlerActions.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvTypes.h"
#include "Game/behaviours/FreeThrows.h"
#include "Game/behaviours/Inbound.h"
#include "Game/behaviours/InjuryAndPractice.h"
#include "Game/behaviours/LooseBall.h"
#include "Game/behaviours/RefereeBehaviours.h"
#include "Game/behaviours/Stoppages.h"
#include "Game/core/GameServices.h"
#include "Game/core/GameTypes.h"
#include "Game/core/zkmem.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/PlayData.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterLineups.h"
#include "Game/moves/AnimMoves.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/moves/PassMoves.h"
#include "Game/physics/Ball.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/GameRecords.h"
#include "Game/sim/PlayerMessages.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/CoachData.h"
#include "Game/teamai/DefensiveCoaching.h"
#include "Game/teamai/Heuristics.h"
#include "Game/teamai/OffensiveCoaching.h"
#include "Game/teamai/PlayCalling.h"
#include "Game/teamai/Substitutions.h"
#include "Game/teamai/Tactics.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiStandIns.h"
#include "Game/teamai/TeamAiTypes.h"
#include "Game/teamai/Timeouts.h"
#include "Game/teamai/UserControl.h"
#include "Game/teamai/ZoneDefence.h"

CoachState g_CoachState = {};
int32_t g_TimeoutKind = 0;
float g_HomeMomentum = 0.0f;
float g_AwayMomentum = 0.0f;
// Both arrays are indexed by side, home 0 and away 1. They reach a team's tactics only through
// Cch_ApplyUserSettings, so a new value has no effect until that runs.
int32_t g_CoachSetPressSet[2] = {};
int32_t g_CoachSetPressMode[2] = {};

namespace {

// What the initialiser fills a record with before it sets the fields.
constexpr int kFillByte = 0x4E;
// The look-back is measured on the game clock. Cch_GetScoringRun shortens it to the period length
// when that is smaller.
constexpr float kMomentumWindow = 240.0f;
constexpr uint32_t kControlFlagReleased = 0x20;
constexpr uint32_t kControlFlagJumpBall = 0x2;
constexpr uint32_t kMoveStateBit20 = 1u << 20;
constexpr int32_t kMsgTypeJumpA = 3;
constexpr int32_t kMsgTypeJumpB = 5;

// The side's coach settings in g_SideStrategySettings.
enum { kSettingOffensePlaycall = 4, kSettingDefensePlaySet = 5 };
constexpr uint32_t kControlFlagInboundWait = 0x200;
// The animation that makes a defender drop the ball at an inbound.
constexpr int32_t kInboundReleaseAnim = 303;
enum { kSettingGameTempo = 0, kSettingFastBreak = 1, kSettingCrashBoards = 2 };

// The play of each side's last shot (home, away), for the shot-release hook.
PlayDefinition* s_lastShotPlay[2] = {};

// Any pointer other than &g_AwayTeam counts as home, null included, so a caller that must tell "no
// team" apart has to test for it first.
int SideOf(const SimTeam* team) { return team == &g_AwayTeam ? 1 : 0; }

// The next link is read after fn returns, so fn must not take the player out of the list or relink
// him. A null team simply gives no calls.
template <typename Fn>
void ForEachPlayer(const SimTeam* team, Fn fn)
{
    for (SimPlayer* p = team ? team->firstPlayer : nullptr; p; p = p->nextTeammate)
        fn(p);
}

template <typename Fn>
void ForEachOnCourt(Fn fn)
{
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        fn(p);
}

bool HasPort(const SimPlayer* p) { return p->ent.control && p->ent.control->port >= 0; }

// The ball can also be held by a referee, as at a jump ball, so the entity type is tested before
// the cast. The cast itself relies on the entity being the first part of SimPlayer.
SimPlayer* HolderPlayer()
{
    SimEntity* h = g_SimBall ? g_SimBall->holder : nullptr;
    return h && h->type == kSimEntityPlayer ? reinterpret_cast<SimPlayer*>(h) : nullptr;
}

// Reads one of the two floats that end the record: index 0 lies 8 bytes before the end and index 1
// lies 4 bytes before it. No other index is valid. A null team gives 0.
float TeamRecordFloat(const TeamRecord* team, int index)
{
    float v = 0.0f;
    if (team)
        std::memcpy(&v, reinterpret_cast<const uint8_t*>(team) + sizeof(TeamRecord) - 8 + 4 * index, sizeof v);
    return v;
}

// The jump-ball jumper of the team: slot 5 with five a side, else the
// tallest (largest scale; the first found on ties).
SimPlayer* JumperOf(const SimTeam* team)
{
    if (g_GameSettings.PlayersPerSide == 5)
        return Sim_FindPlayerBySlot(team, 5);
    SimPlayer* best = nullptr;
    ForEachPlayer(team, [&best](SimPlayer* p) {
        if (!best || p->ent.scale > best->ent.scale)
            best = p;
    });
    return best;
}

// Replaces the whole normal frame in practice without rules: Cch_Update returns straight after it,
// so no state handler runs and no substitution request is served there.
void RunPracticeFrame()
{
    if (g_SimGameState == kGameStateFreeThrows)
        return;
    // A whistle stops nothing here. Play is put back to live at once and the players are released
    // in the same frame.
    if (g_SimGameState == kGameStateWhistle) {
        g_SimGameState = kGameStateLive;
        Bhv_ReleasePlayersAfterStoppage();
    }
    Sub_PerformPracticeSubstitutions();
    const bool freeThrows = g_GameSettings.OptPracticeKind == 2;
    ForEachPlayer(g_OffenseTeam, [freeThrows](SimPlayer* p) {
        // With practice kind 2 the attackers get no practice behaviour and the defenders are left
        // alone, but the flag and the thresholds below are still written.
        if (!freeThrows)
            Bhv_StartPracticeOffense(p);
        Bhv_SetAiFlagBit0(p->ent.ai, 1);
        for (int slot : {5, 6, 18, 8, 19, 21})
            Hur_SetThreshold(p->heuristics, slot, -1.0f);
    });
    if (!freeThrows)
        ForEachPlayer(g_DefenseTeam, [](SimPlayer* p) {
            Bhv_StartPracticeDefense(p);
            Bhv_SetAiFlagBit0(p->ent.ai, 0);
        });
}

} // namespace

// The position in the table is the game state's value, so the order must follow the state
// numbering. A null entry means the state needs no work, and Cch_Update tests for it.
const CchStateHandler g_CchStateHandlers[kCchStateCount] = {
    Cch_NoAction,            // 0
    nullptr,                 // 1
    Cch_IntroductionsUpdate, // 2
    nullptr,                 // 3
    nullptr,                 // 4
    Cch_JumpBallUpdate,      // 5
    Cch_InboundUpdate,       // 6
    Cch_LivePlayUpdate,      // 7
    Cch_PeriodEndUpdate,     // 8
    Cch_FreeThrowsUpdate,    // 9
    Cch_InjuryUpdate,        // 10
    Cch_TimeoutUpdate,       // 11
    Cch_WhistleUpdate,       // 12
    nullptr,                 // 13
};

// ---------------------------------------------------------------------------
// Initialisation

void Cch_Init()
{
    // The fill leaves 0x4E4E4E4E in any field not assigned below: non-zero as an integer and about
    // 8.65e8 as a float. A field added to CoachState therefore needs its own start value here.
    ZkMem_Set(&g_CoachState, kFillByte, sizeof g_CoachState);
    g_CoachState.scenePartner = 1;
    g_CoachState.sceneType = 5;
    g_CoachState.timeoutClock = 0.0f;
    g_CoachState.phaseDeadline = 0.0f;
    g_CoachState.reactionGiven = 0;
    g_CoachState.ballTaken = 0;
    g_CoachState.word7 = 0;
    g_CoachState.word8 = 0;
    g_CoachState.narrowMargin = 0.15f;
    g_CoachState.wideMargin = 0.25f;
    g_TimeoutKind = 0;
    s_lastShotPlay[0] = s_lastShotPlay[1] = nullptr;

    const TeamRecord* home = Game_GetHomeTeam();
    const TeamRecord* away = Game_GetAwayTeam();
    Cch_InitTeamTactics(&g_HomeTactics, home);
    Cch_InitTeamTactics(&g_AwayTactics, away);
    Sub_InitState();
    Tac_ResetState();

    // This needs the margins set above, and it must follow the two Cch_InitTeamTactics calls
    // because they put underdogLevel back to 0.
    if (home && away)
        Cch_SetUnderdogLevels(Team_GetStrength(home), Team_GetStrength(away));
    // Comes last because Cch_InitTeamTactics clears userControlled and writes its own tempo,
    // rebound and press values, which the user's settings must replace.
    Cch_RefreshUserSettings();
}

void Cch_SetUnderdogLevels(float h, float a)
{
    // Only one team is ever marked, the weaker by the wider margin first.
    const float wide = g_CoachState.wideMargin, narrow = g_CoachState.narrowMargin;
    // With the margins 0.25 and 0.15 and a home strength of 0.80, an away strength of 0.60 fails
    // the wide test (0.55) but passes the narrow one (0.65), giving away level 1; 0.50 would give
    // level 2. Teams closer than the narrow margin keep the levels they had, which is why these
    // are zeroed beforehand.
    if (a <= h - wide)
        g_AwayTactics.underdogLevel = 2;
    else if (h <= a - wide)
        g_HomeTactics.underdogLevel = 2;
    else if (a <= h - narrow)
        g_AwayTactics.underdogLevel = 1;
    else if (h <= a - narrow)
        g_HomeTactics.underdogLevel = 1;
}

void Cch_InitTeamTactics(TeamTactics* t, const TeamRecord* team)
{
    if (!t)
        return;
    // As in Cch_Init, whatever is not assigned afterwards keeps the fill pattern, so each new
    // field needs a start value in this function.
    ZkMem_Set(t, kFillByte, sizeof *t);
    t->teamFloats[0] = TeamRecordFloat(team, 0);
    t->teamFloats[1] = TeamRecordFloat(team, 1);
    t->defensivePressure = 0.1f;
    t->gameTempo = 0.0f;
    t->crashBoards = 0.0f;
    t->word68 = 10;
    for (int32_t& w : t->words69to72)
        w = 0;
    t->word67 = 2;
    t->word73 = 0.5f;
    t->pressNow = 0;
    t->pressSet = 0;

    const int32_t set = g_GameSettings.PlayersPerSide == 5 ? kDefSet212Zone : kDefSetManToMan;
    // The current, previous and default set start equal.
    t->defensiveSet = t->previousSet = t->defaultSet = set;
    t->word65 = -1;
    t->word64 = -1;
    t->furtherSets[0] = t->furtherSets[1] = 0;
    t->teamMode = 0;
    t->designatedFouler = t->doubleTeamer = t->doubleTeamTarget = nullptr;
    t->doubleTeamTime = 0.0f;
    t->requestTime = 0.0f;
    t->flags = 0;
    t->requests = 0;
    t->pendingCount = 0;
    t->performedCount = 0;
    t->listRequest = 0;
    t->userPlayCall = nullptr;
    t->teamStyle = t->word37 = t->word38 = 0;
    t->underdogLevel = 0;
    t->lastCoachTimeout = t->lastPlacementTime = t->lastRequestTime = 0.0f;
    t->timeoutRequested = 0;

    // Words no step below sets would keep the fill: the safety mask, the
    // performed pairs and the user flag start empty, and the fields the
    // coach file gives start at their defaults (a row replaces them).
    t->safetyMask = 0;
    for (TacSubstitutionPair& pair : t->performed)
        pair = {nullptr, nullptr};
    t->userControlled = 0;
    Cch_SetCoachDataDefaults(t);

    // Any record other than g_AwayTactics is treated as the home side.
    const int side = t == &g_AwayTactics ? 1 : 0;
    Cch_LoadCoachData(t, side, team ? uint32_t(team->id) : kCoachDataRowCount);

    t->help = {};
    ZkMem_Set(&t->defense, 0, sizeof t->defense);
    // Zone sets are numbered from 8, so set 8 becomes zone 0 and set 10 becomes zone 2. Lower
    // sets, or fewer than five a side, give -1 for no zone. The set is read after the coach data
    // is loaded, so that a set given there would count.
    const int32_t zone = g_GameSettings.PlayersPerSide == 5 && t->defensiveSet >= 8 ? t->defensiveSet - 8 : -1;
    Zone_InitDefenseState(&t->defense, side ? &g_AwayTeam : &g_HomeTeam, zone, nullptr);
    t->postUpWatchActive = 0;
    t->postUpWatchElapsed = 0.0f;
    t->postUpWatchLimit = 0.0f;
    for (int i = 0; i < 5; ++i) {
        t->pendingSubstitutes[i] = nullptr;
        // Matchups are one-based: entry 0 holds 1 and entry 4 holds 5.
        t->baseMatchups[i] = i + 1;
        t->matchupOverrides[i] = 0;
    }
}

int32_t Cch_GetSideSetting(const SimTeam* team, int setting)
{
    // A missing team or an index outside the table gives 0, which the caller cannot tell from a
    // stored 0.
    if (!team || setting < 0 || setting >= int(std::size(g_SideStrategySettings.ints)))
        return 0;
    return g_SideStrategySettings.ints[setting][SideOf(team)];
}

// One player with a controller on a valid port is enough to make the whole team user controlled.
int Cch_IsTeamUserControlled(const SimTeam* team)
{
    for (SimPlayer* p = team ? team->firstPlayer : nullptr; p; p = p->nextTeammate)
        if (HasPort(p))
            return 1;
    return 0;
}

// The caller must pass the index that belongs to the team, 0 for home and 1 for away, since the
// two are not checked against each other.
void Cch_ApplyUserSettings(SimTeam* team, int index)
{
    TeamTactics* t = team ? team->tactics : nullptr;
    if (!t || index < 0 || index > 1)
        return;
    // These are copies. A later change in g_SideStrategySettings reaches the tactics only when
    // this runs again.
    t->gameTempo = g_SideStrategySettings.floats[kSettingGameTempo][index];
    t->crashBoards = g_SideStrategySettings.floats[kSettingCrashBoards][index];
    t->fastBreak = g_SideStrategySettings.floats[kSettingFastBreak][index];
    t->pressSet = g_CoachSetPressSet[index];
    t->pressMode = g_CoachSetPressMode[index];
}

void Cch_RefreshUserSettings()
{
    SimTeam* teams[2] = {&g_HomeTeam, &g_AwayTeam};
    for (SimTeam* team : teams)
        if (team->tactics)
            team->tactics->userControlled = Cch_IsTeamUserControlled(team);
    // Only teams with a user take the settings. A team without one keeps the values its tactics
    // already hold.
    for (int i = 0; i < 2; ++i)
        if (teams[i]->tactics && teams[i]->tactics->userControlled)
            Cch_ApplyUserSettings(teams[i], i);
}

void Cch_Shutdown() {}

void Cch_ReleaseAllPlayers()
{
    Sim_ClearPlayersControlFlags(kControlFlagReleased);
    ForEachOnCourt([](SimPlayer* p) { Bhv_Clear(&p->ent); });
}

void Cch_ResetForRestart()
{
    SimTeam* o = g_OffenseTeam;
    Tac_ResetOffense(o);
    // The first player in the offence's list gets the ball. Any holder is detached first, so the
    // ball goes over from a dead state. With no offence or no ball this is skipped, but the
    // defenders are still matched up again.
    if (o && o->firstPlayer && g_SimBall) {
        if (g_SimBall->holder)
            Sim_DetachBall(g_SimBall, kBallStateDead);
        Sim_AttachBall(g_SimBall, o->firstPlayer);
    }
    ForEachPlayer(g_DefenseTeam, [](SimPlayer* p) {
        Cch_RefreshMatchup(p);
        Bhv_SetAiFlagBit0(p->ent.ai, 1);
    });
}

// The end of the pre-game sequence: the lineups the coaches chose come in.
void Cch_ResetRotation() { Sub_PerformBothNow(); }

int Cch_IsBallHandlerFlag10()
{
    const SimPlayer* h = HolderPlayer();
    return h && h->ent.anim && (h->ent.anim->properties & (1u << 10)) ? 1 : 0;
}

float Cch_GetDefenderConstant() { return 0.4f; }
void Cch_SetBallTaken(int32_t value) { g_CoachState.ballTaken = value; }

// The shooter is looked for in three steps: the player on the given port, then the first player
// with any port, then the first in the list.
void Cch_SetupFreeThrowPractice(int controller)
{
    Sim_SetPlayersControlFlags(kControlFlagReleased);
    SimPlayer* shooter = Con_FindPlayerByPort(controller);
    for (SimPlayer* p = g_SimPlayerList; p && !shooter; p = p->nextPlayer)
        if (HasPort(p))
            shooter = p;
    if (!shooter)
        shooter = g_SimPlayerList;
    if (!shooter || !g_SimBall)
        return;
    if (g_SimBall->holder && g_SimBall->holder != &shooter->ent)
        Sim_DetachBall(g_SimBall, kBallStateDead);
    // A shooter who already has the ball is not attached a second time; only a ball left without a
    // holder is handed over.
    if (!g_SimBall->holder)
        Sim_AttachBall(g_SimBall, shooter);
    Bhv_StartFTShooter(shooter);
    g_FreeThrowShooter = shooter;
    SimPlayer* tallest = nullptr;
    ForEachOnCourt([&](SimPlayer* p) {
        // The tallest player other than the shooter fetches the rebounds, and the first one found
        // wins a tie. A player without a record has no height to compare, so he can only be sent
        // to half court.
        if (p != shooter && p->record && (!tallest || p->record->height > tallest->record->height))
            tallest = p;
    });
    ForEachOnCourt([&](SimPlayer* p) {
        if (p == tallest)
            Bhv_StartFTRetriever(p);
        else if (p != shooter)
            Bhv_StartFTHalfCourt(p);
    });
}

// ---------------------------------------------------------------------------
// The frame

void Cch_Update()
{
    if (Game_IsRulelessPractice()) {
        RunPracticeFrame();
        return;
    }
    // Zeroed in each frame that is not live, so the time Cch_LivePlayUpdate adds up is that of the
    // current stretch of play.
    if (g_SimGameState != kGameStateLive)
        g_TacLivePlayTime = 0.0f;
    // A timeout kind still set outside the timeout state means the timeout has just ended.
    // Clearing it makes the stoppage end once instead of every frame.
    if (g_TimeoutKind != 0 && g_SimGameState != kGameStateTimeout) {
        Bhv_EndStoppage();
        g_TimeoutKind = 0;
    }
    for (SimTeam* team : {g_OffenseTeam, g_DefenseTeam}) {
        if (!team || !team->tactics)
            continue;
        // Team mode 1 is what keeps fast-break runs going; in any other mode they are ended here
        // each frame.
        if (team->tactics->teamMode != 1)
            Tac_EndFastBreakRuns(team);
        team->tactics->safetyMask = 0;
    }
    // Mode 6 does the same for the press break. Cch_InboundUpdate sets it when the defence
    // presses.
    for (SimTeam* team : {g_OffenseTeam, g_DefenseTeam})
        if (team && team->tactics && team->tactics->teamMode != 6)
            Tac_EndPressBreakRuns(team);
    Cch_CheckComputerTimeout();
    // Automatic substitutions are queued before Sub_ServeRequests, so they can be served in the
    // same frame.
    if (REF_IsStoppageWindowOpen()) {
        Sub_QueueAutoSubstitutions(g_OffenseTeam);
        Sub_QueueAutoSubstitutions(g_DefenseTeam);
    }
    Sub_ServeRequests();
    // A state outside the table has no handler.
    const int32_t state = g_SimGameState;
    // The state is read only after the timeout and substitution calls, so if one of them changes
    // it, the new state's handler runs in this frame.
    if (state >= 0 && state < kCchStateCount && g_CchStateHandlers[state])
        g_CchStateHandlers[state]();
}

void Cch_NoAction() {}
void Cch_IntroductionsUpdate() {}
void Cch_FreeThrowsUpdate() {}

void Cch_JumpBallUpdate()
{
    SimTeam* teams[2] = {&g_HomeTeam, &g_AwayTeam};
    SimPlayer* jumpers[2] = {JumperOf(teams[0]), JumperOf(teams[1])};
    for (int i = 0; i < 2; ++i) {
        SimPlayer* j = jumpers[i];
        // When the jumper has no user, the first user found on his team is given control of him. A
        // jumper who is already controlled is left alone.
        if (!j || HasPort(j))
            continue;
        for (SimPlayer* u = Con_FirstUserPlayer(); u; u = Con_NextUserPlayer(u))
            if (u->team == teams[i]) {
                Con_SwapControl(u->ent.control, j->ent.control);
                break;
            }
    }
    if (!g_SimBall)
        return;
    SimReferee* main = REF_GetMainReferee();
    SimEntity* holder = g_SimBall->holder;
    // Anyone but the main referee holding the ball loses it, and the set-up waits for a later
    // frame, when the ball has no holder.
    if (holder && (!main || holder != &main->ent)) {
        Sim_DetachBall(g_SimBall, kBallStateDead);
        return;
    }
    // Here the holder can only be the main referee, so the set-up has been done and the toss is
    // still to come.
    if (holder)
        return;
    const int32_t s = g_SimBall->state;
    // A ball without a holder starts the set-up when it is free, rolling or dead, or when
    // g_JumpBallTossed is set whatever the ball's state.
    if (!(s == kBallStateFree || s == kBallStateRolling || s == kBallStateDead) && !g_JumpBallTossed)
        return;
    g_JumpBallTossed = 0;
    ForEachOnCourt([&jumpers](SimPlayer* p) {
        if (p == jumpers[0] || p == jumpers[1])
            Bhv_StartJumpBallJumper(p);
        else
            Bhv_StartJumpBallSpot(p);
        // The bit is widened before it is inverted. An inverted 32-bit mask would be zero-extended
        // and would also clear any flags above bit 31.
        if (p->ent.move && (p->ent.move->stateFlags & kMoveStateBit20))
            p->ent.move->stateFlags &= ~uint64_t(kMoveStateBit20);
    });
    Msg_ClearTypeForAll(kMsgTypeJumpA);
    Msg_ClearTypeForAll(kMsgTypeJumpB);
    Sim_SetPlayersControlFlags(kControlFlagJumpBall);
    if (main) {
        Sim_GiveBall(g_SimBall, &main->ent);
        Bhv_StartRefereePositioning(&main->ent, -1, 0, g_SimBall);
        Bhv_StartRefereeJumpBall(main);
    }
}

// Turns the recent scoring margin into a value from 0 to 1 for the leading side, while the other
// side stays at 0. A margin below 3 leaves both at 0, 8 points give (8 - 3) * 0.1 = 0.5, and 13 or
// more give 1.0.
void Cch_UpdateMomentum()
{
    float pair[2] = {0.0f, 0.0f};
    float window = kMomentumWindow;
    Cch_GetScoringRun(0, pair, &window);
    const float h = pair[0], a = pair[1];
    const float d = h > a ? h - a : a - h;
    g_HomeMomentum = g_AwayMomentum = 0.0f;
    if (d < 3.0f)
        return;
    float m = ((d < 13.0f ? d : 13.0f) - 3.0f) * 0.1f;
    if (m > 1.0f)
        m = 1.0f;
    (h > a ? g_HomeMomentum : g_AwayMomentum) = m;
}

// One player in a marked animation or a locked shot is enough. Cch_InboundUpdate uses this to hold
// back its scene and set-up until such actions are over.
int Cch_IsAnyPlayerBusy()
{
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer) {
        if (p->ent.anim && (p->ent.anim->properties & 0x2000F000u))
            return 1;
        if (p->ent.move && (p->ent.move->stateFlags & kStateShotLock))
            return 1;
    }
    return 0;
}

// Runs every frame of an inbound. It first starts a pair scene, then does the set-up once and
// raises g_TacInboundReady, and from then on keeps the players' inbound behaviours going. If the
// ball has not reached the inbounder in time, it is put in his hands.
void Cch_InboundUpdate()
{
    SimTeam* o = g_OffenseTeam;
    SimTeam* d = g_DefenseTeam;
    if (!o || !d || !o->tactics || !d->tactics || !g_SimBall)
        return;
    SimPlayer* inbounder = Bhv_GetInbounder();
    if (g_TacInboundReady && Mvs_IsRestartFlagSet())
        Bhv_ReleasePlayersAfterStoppage();
    // An inbounder still walking to his spot after 4.0 of move time has the players released, so
    // that a long walk cannot hold up the restart.
    if (inbounder && Mvs_IsWalkingToRestartSpot(&inbounder->ent) && inbounder->ent.move &&
        inbounder->ent.move->moveTime > 4.0f)
        Bhv_ReleasePlayersAfterStoppage();

    // A defender who picked the ball up is first made to release it, then
    // it is taken from him once his move is unlocked.
    SimPlayer* holder = HolderPlayer();
    if (holder && holder->team == d) {
        // ballTaken records that the drop animation has been started for this pick-up. It is not
        // cleared here; Cch_SetBallTaken or Cch_Init must put it back to 0 before the next pick-up
        // can begin with the animation again.
        if (g_CoachState.ballTaken == 0 || Mvs_IsLocked(holder->ent.move)) {
            Mvs_StartPaceMatchedAnim(&holder->ent, Anim_Ref(kInboundReleaseAnim));
            g_CoachState.ballTaken = 1;
        } else {
            Sim_DetachBall(g_SimBall, kBallStateLoose);
            Phy_StopBall(g_SimBall);
        }
    }
    // Read again because the ball may just have been taken from the defender.
    holder = HolderPlayer();
    // Applies to a user's player who has the ball without being the inbounder. Setting the flag
    // makes controlFlags non-zero, so the wait is not started again in the next frame.
    if (g_TacInboundReady && holder && holder->team == o && holder != inbounder && holder->ent.control &&
        holder->ent.control->port >= 0 && holder->ent.control->controlFlags == 0) {
        holder->ent.control->controlFlags |= kControlFlagInboundWait;
        Bhv_StartInboundWait(&holder->ent);
    }

    const bool blocked = Bhv_IsInboundBallBusy() || Bhv_IsOffenseInBallReachJump() || Bhv_IsAnyRefereeSignalling();
    const bool busy = Cch_IsAnyPlayerBusy() != 0;
    const bool sceneIdle = Anim_IsPairSceneDone() != 0;
    if (!blocked && !busy && !g_TacInboundReady && sceneIdle && g_TacInboundSceneFlag == 0) {
        int index = 0;
        SimPlayer* partner = g_SimPlayerList;
        // Counts along the player list, so a partner index of 1 picks the second player. A shorter
        // list ends with a null partner.
        while (partner && index < g_CoachState.scenePartner) {
            partner = partner->nextPlayer;
            ++index;
        }
        Anim_StartPairScene(g_CoachState.sceneType, Sim_PlayerEntity(g_SimPlayerList), Sim_PlayerEntity(partner));
        g_TacInboundSceneFlag = 1;
    }

    // A busy player holds this back only while an inbound is already in progress; signals,
    // substitutions and pending requests hold it back in any case.
    const bool canSetUp = !blocked && !Bhv_IsLeadRefereeSignalling() && !Sub_IsSubstitutionRunning() &&
                          !Sub_IsRequestPending() && !(busy && Bhv_IsInboundInProgress()) && sceneIdle &&
                          g_TacInboundSceneFlag != 0;
    // Done once per inbound, guarded by g_TacInboundReady. The old play calls go before
    // Tac_SetupInbound, and both team modes are zeroed before the press is decided so that mode 6
    // can be set afterwards.
    if (canSetUp && !g_TacInboundReady) {
        Cch_UpdateMomentum();
        Tac_ClearPlayCall(o);
        Tac_ClearPlayCall(d);
        Tac_SetupInbound(o);
        Cch_ChooseDefensiveSet(d, 0);
        // The flag notes whether the pressure was moved away from 0.1 since it was last reset, so
        // the test must come before the reset below. The exact comparison works because the same
        // constant is stored.
        if (d->tactics->defensivePressure == 0.1f)
            d->tactics->flags &= ~kTacFlagPressureChanged;
        else
            d->tactics->flags |= kTacFlagPressureChanged;
        d->tactics->defensivePressure = 0.1f;
        o->tactics->teamMode = 0;
        d->tactics->teamMode = 0;
        Cch_DecidePress(d);
        if (d->tactics->pressNow) {
            Tac_StartPressBreak();
            // Without mode 6, Cch_Update would end the press-break runs again in the next frame.
            o->tactics->teamMode = 6;
        }
        Sim_SwitchUserToReceiverDefender();
        Bhv_ReleasePlayersAfterStoppage();
        // The scoring-based choice of zone is made only with five a side and a defensive setting
        // of 0 or 1; a higher setting keeps it out.
        if (g_GameSettings.PlayersPerSide == 5 && g_SideStrategySettings.ints[kSettingDefensePlaySet][SideOf(d)] <= 1)
            Zone_ChooseZoneByScoring(o, d->tactics);
        g_TacInboundReady = 1;
        g_TacInboundTime = 0.0f;
        if (Game_IsScrimmagePractice()) {
            Sim_SetScrimmageInboundFlag();
            return;
        }
    }
    // Apart from scrimmage practice, the frame that did the set-up goes straight on to here. The
    // time advances only in frames that pass canSetUp, so interruptions do not count towards the
    // limit below.
    if (canSetUp) {
        g_TacInboundTime += g_SimFrameDt;
        ForEachPlayer(d, [](SimPlayer* p) {
            Bhv_StopChaseLooseBall(&p->ent);
            Cch_RefreshMatchup(p);
            Bhv_StartInboundDefense(p);
            Bhv_UpdateInboundPlayer(&p->ent);
        });
        ForEachPlayer(o, [inbounder](SimPlayer* p) {
            if (p != inbounder)
                Bhv_UpdateInboundPlayer(&p->ent);
        });
        // The catch of a ball handed back to the inbounder continues him from
        // its own end, where he still counts as receiving it and so gets
        // neither inbound behaviour: holding the ball with nothing to do, he
        // stood out of bounds for ever. He gets his task here instead (not
        // once he has asked for his pass or throws it).
        if (inbounder && g_SimBall && g_SimBall->holder == &inbounder->ent && inbounder->ent.ai &&
            !Bhv_Find(inbounder->ent.ai, &g_BhvInbounderApproachDesc) &&
            !Bhv_Find(inbounder->ent.ai, &g_BhvInbounderPassDesc) && !Bhv_IsReceivingPass(inbounder->ent.ai) &&
            !Bhv_GetInboundPassTarget(&inbounder->ent) && !Mvs_IsPassing(&inbounder->ent))
            Bhv_UpdateInboundPlayer(&inbounder->ent);
    } else if (!g_TacInboundReady) {
        // Until the set-up is done, everyone is kept waiting. Once it is done, an interrupted
        // frame leaves the behaviours as they are.
        Bhv_StartInboundWaitAll();
    }

    o->tactics->flags &= ~kTacFlagFastBreak;
    d->tactics->doubleTeamTarget = nullptr;
    d->tactics->doubleTeamer = nullptr;

    if (g_TacInboundReady) {
        if (inbounder && inbounder->ent.ai && !Mvs_IsInCollisionReaction(&inbounder->ent))
            inbounder->ent.ai->flags &= ~kAiFlagFrozen;
        // The time allowed is 4.0 when the inbounder belongs to the defending team, else 8.0.
        const float limit = inbounder && inbounder->team == d ? 4.0f : 8.0f;
        if (inbounder && g_TacInboundTime > limit && g_SimBall->holder != &inbounder->ent) {
            // The move is unlocked and any other holder detached before the ball is attached, and
            // only then is the inbounder given his task, since he needs the ball for it.
            Mvs_SetLocked(inbounder->ent.move, false);
            if (g_SimBall->holder)
                Sim_DetachBall(g_SimBall, kBallStateLoose);
            Sim_AttachBall(g_SimBall, inbounder);
            Bhv_UpdateInboundPlayer(&inbounder->ent);
        }
    }
    if (d->tactics->defense.regionSet != -1)
        Zone_UpdateDefense();
}

void Cch_LivePlayUpdate()
{
    // The clock is advanced and the dead-ball flag cleared before the updates, so both work with
    // this frame's values. The offence goes before the defence.
    g_TacLivePlayTime += g_SimFrameDt;
    g_TacDeadBallSetDone = 0;
    Cch_OffenseUpdate();
    Cch_DefenseUpdate();
}

void Cch_PeriodEndUpdate()
{
    if (REF_IsShotOrPeriodEndPending())
        Bhv_StartStoppageWaitAll();
}

void Cch_WhistleUpdate() { Bhv_StartStoppageWaitAll(); }

void Cch_InjuryUpdate()
{
    ForEachOnCourt([](SimPlayer* p) {
        if (p != g_InjuryInfo.Player)
            Bhv_StartInjuryGathering(p);
    });
    for (SimTeam* team : {&g_HomeTeam, &g_AwayTeam})
        if (team->tactics)
            team->tactics->flags &= ~kTacFlagFastBreak;
}

// Adds up each side's made baskets within the window before the current clock. Returns 0 when home
// scored more, 1 for away and -1 for a tie. The window goes in and out: the caller gets back the
// length really used, cut to the period length.
int Cch_GetScoringRun(int, float* outPair, float* window)
{
    float w = window ? *window : kMomentumWindow;
    if (g_PeriodLength < w)
        w = g_PeriodLength;
    if (window)
        *window = w;
    const float now = g_GameClock;
    float points[2] = {0.0f, 0.0f};
    const SimTeam* teams[2] = {&g_HomeTeam, &g_AwayTeam};
    for (int i = 0; i < 2; ++i) {
        const StatHistoryRing* ring = teams[i]->gameRecord ? &teams[i]->gameRecord->PossessionHistory : nullptr;
        for (const uint32_t* e = Sim_HistoryLatest(ring); e; e = Sim_HistoryPrev(ring, e)) {
            // A miss is passed over and does not end the run.
            if (!(*e & kRecEntryMade))
                continue;
            const int32_t period = int32_t((*e & kRecEntryBlockMask) >> kRecEntryBlockShift);
            const float clock = float(*e & kRecEntryClockMask);
            // The clock counts down and the walk goes from newest to oldest, so the first entry
            // outside the window ends it. With the clock at 300 and a window of 240, a basket at
            // 500 counts (200) and one at 545 stops the walk (245). An entry from another period
            // stops it too.
            if (period != g_SimPeriod || !(clock - now < w))
                break;
            // The entry's kind field is added as it stands, as the points of the basket.
            if (clock <= now + w)
                points[i] += float((*e & kRecEntryKindMask) >> kRecEntryKindShift);
        }
    }
    if (outPair) {
        outPair[0] = points[0];
        outPair[1] = points[1];
    }
    if (points[1] > points[0])
        return 1;
    return points[0] > points[1] ? 0 : -1;
}

// ---------------------------------------------------------------------------
// Event hooks

void Cch_OnShotInitiated(SimPlayer* shooter)
{
    // The play is noted when the shot starts, so that the result is credited to it even if the
    // team's current play has changed by the release.
    if (shooter && shooter->team)
        s_lastShotPlay[SideOf(shooter->team)] = Tac_GetCurrentPlay(shooter->team);
}

void Cch_OnShotReleased(SimPlayer* shooter, float value)
{
    if (!shooter || !shooter->team)
        return;
    const int side = SideOf(shooter->team);
    PlayDefinition* play = s_lastShotPlay[side];
    if (!play)
        return;
    const uint16_t n = Play_GetCallCount(play, side);
    const float v = Play_GetSuccessRate(play, side);
    // A running mean, so the old count and rate must both be read before either is written. With 3
    // calls at 0.5 and a new value of 1.0 the rate becomes (3 * 0.5 + 1.0) / 4 = 0.625, and the
    // count 4.
    Play_SetSuccessRate(play, side, (float(n) * v + value) / float(n + 1));
    Play_SetCallCount(play, side, uint16_t(n + 1));
}

void Cch_ClearTeamPlayCall(SimTeam* team) { Tac_ClearPlayCall(team); }

void Cch_OnTimeout(SimTeam*)
{
    // Both teams are updated, whichever one the caller names.
    Tac_UpdatePlayPreferences(&g_HomeTeam);
    Tac_UpdatePlayPreferences(&g_AwayTeam);
}

void Cch_OnPlayReset()
{
    for (SimTeam* team : {&g_HomeTeam, &g_AwayTeam})
        if (team->tactics)
            team->tactics->timeoutRequested = 0;
    Tac_UpdatePlayPreferences(&g_HomeTeam);
    Tac_UpdatePlayPreferences(&g_AwayTeam);
}

void Cch_OnBallHandlerEvent(SimPlayer* player)
{
    // Outside live play the event is ignored, and Tac_ShouldShoot is not even asked.
    if (player && g_SimGameState == kGameStateLive && Tac_ShouldShoot(player))
        Bhv_StartBallHandlerAiAction(&player->ent, 1);
}

// A change of controller can give a team its first user or take away its last, so the flags are
// worked out again for both teams.
void Cch_OnControlChange() { Cch_RefreshUserSettings(); }
void Cch_OnTeamEvent() {}
