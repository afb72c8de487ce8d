/*
 * Owns the fixed storage for the people and balls of a game, threads the used records into lists,
 * deals players and bench out to the two teams, and puts everyone at their starting spots. The
 * pools have to be created before Sim_SetupTeams, which walks the player and bench lists and binds
 * roster records to the entities in lineup order; Sim_PlaceForGameStart comes after both, because
 * it follows the team lists. From then on the entities stay where they are in memory and in their
 * lists: a substitution exchanges the roster records they point to. Ball changes of hand run
 * through the attach and detach functions, which keep holder, state and times in step and raise
 * the matching events.
 */
#include "Game/sim/SimEntities.h"

#include <initializer_list>

#include "Game/anim/AnimServices.h"
#include "Game/arena/ArenaServices.h"
#include "Game/arena/ArenaTypes.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkmem.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/moves/MoveTypes.h"
#include "Game/physics/PhysicsServices.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/GameRecords.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"
#include "Platform/ee/ee_list.h"

// List heads are null until the matching create function runs, and each create function starts its
// list afresh. A null head is a valid empty list, so the walks need no separate check.
SimPlayer* g_SimPlayerList = nullptr;
SimBench* g_SimBenchList = nullptr;
SimReferee* g_SimRefereeList = nullptr;
SimCoach* g_SimCoachList = nullptr;
SimCheerleader* g_SimCheerleaderList = nullptr;
SimEntity* g_SimExtraList = nullptr;
SimBall* g_SimBallList = nullptr;
// Sim_CreateBalls fills g_SimBallList but leaves this pointer alone; it has to be set separately.
SimBall* g_SimBall = nullptr;
SimTeam g_HomeTeam = {};
SimTeam g_AwayTeam = {};
// Both coach pointers are set together or both are null, see Sim_CreateCoaches.
SimCoach* g_HomeCoach = nullptr;
SimCoach* g_AwayCoach = nullptr;

namespace {

// ---------------------------------------------------------------------------
// Pools

SimPlayer s_players[kSimMaxPlayers];
SimBench s_bench[kSimMaxBench];
SimReferee s_referees[kSimMaxReferees];
SimCoach s_coaches[kSimMaxCoaches];
SimCheerleader s_cheerleaders[kSimMaxCheerleaders];
SimBall s_balls[kSimMaxBalls];

// Row i belongs to record i of the pool. The create functions point each entity at its row but do
// not clear the matrices, so a joint keeps its old contents until something writes it.
ZkMatrix s_playerJoints[kSimMaxPlayers][kSimJointCount];
ZkMatrix s_benchJoints[kSimMaxBench][kSimJointCount];
ZkMatrix s_refereeJoints[kSimMaxReferees][kSimJointCount];
ZkMatrix s_coachJoints[kSimMaxCoaches][kSimJointCount];
ZkMatrix s_cheerleaderJoints[kSimMaxCheerleaders][kSimJointCount];

// Keeps a requested count inside its pool: -1 becomes 0 and 12 for a pool of 10 becomes 10. The -1
// that stands for players per side in the count table must therefore be resolved by the caller, or
// the pool comes out empty.
int Clamp(int count, int capacity) { return count < 0 ? 0 : (count > capacity ? capacity : count); }

// Each pool is listed from its last record to its first; a team lists its
// players and its bench in lineup order.
using PlayerList = ZkListLink<&SimPlayer::nextPlayer>;
using TeammateList = ZkListLink<&SimPlayer::nextTeammate>;
using BenchList = ZkListLink<&SimBench::nextBench>;
using TeamBenchList = ZkListLink<&SimBench::nextTeamBench>;
using CoachList = ZkListLink<&SimCoach::nextCoach>;
using RefereeList = ZkListLink<&SimReferee::nextReferee>;
using CheerleaderList = ZkListLink<&SimCheerleader::nextCheerleader>;
using BallList = ZkListLink<&SimBall::nextBall>;

// ---------------------------------------------------------------------------
// Start placements

constexpr uint32_t kFaceNegX = 0xC000;
// A full turn is 0x10000, so 0x4000 is 90 degrees and 0xC000 is 270.
constexpr uint32_t kFacePosX = 0x4000;

// One set of start formations. Entry i of an array goes to the i-th entity of the matching list,
// so the order of the entries matters; a null array must come with a count of 0.
struct PlacementRow {
    const SimPlacement* away;
    int awayCount;
    const SimPlacement* home;
    int homeCount;
    const SimPlacement* referees;
    int refereeCount;
    const SimPlacement* cheerleaders;
    int cheerleaderCount;
    // Nonzero runs Sim_PlaceBench, which also gives the coaches their seats.
    int placeBench;
};

// The line-up stands in a row along z at a spacing of 152.4, home on the negative side and away on
// the positive one. No player holds a ball here.
const SimPlacement kStandardHome[] = {
    {792.48f, -609.6f, kFacePosX, kConModeOffense, 0},
    {792.48f, -762.0f, kFacePosX, kConModeOffense, 0},
    {792.48f, -914.4f, kFacePosX, kConModeOffense, 0},
    {792.48f, -1066.8f, kFacePosX, kConModeOffense, 0},
    {792.48f, -1219.2f, kFacePosX, kConModeOffense, 0},
};
const SimPlacement kStandardAway[] = {
    {792.48f, 609.6f, kFacePosX, kConModeOffense, 0},
    {792.48f, 762.0f, kFacePosX, kConModeOffense, 0},
    {792.48f, 914.4f, kFacePosX, kConModeOffense, 0},
    {792.48f, 1066.8f, kFacePosX, kConModeOffense, 0},
    {792.48f, 1219.2f, kFacePosX, kConModeOffense, 0},
};
// Referees are listed from the highest number down, so with three of them the first entry goes to
// referee 3 and the last, the one with the ball, to referee 1.
const SimPlacement kStandardReferees[] = {
    {0.0f, 0.0f, 0x0000, kConModeNone, 0},
    {-792.48f, 0.0f, kFacePosX, kConModeNone, 0},
    {792.48f, 0.0f, kFaceNegX, kConModeNone, 1},
};

// The two sides face each other across the court, and the first home player starts with the ball.
const SimPlacement kPracticeHome[] = {
    {-822.96f, -609.6f, kFacePosX, kConModeBallHandler, 1},
    {-822.96f, -304.8f, kFacePosX, kConModeOffense, 0},
    {-822.96f, 0.0f, kFacePosX, kConModeOffense, 0},
    {-822.96f, 304.8f, kFacePosX, kConModeOffense, 0},
    {-822.96f, 609.6f, kFacePosX, kConModeOffense, 0},
};
const SimPlacement kPracticeAway[] = {
    {822.96f, -609.6f, kFaceNegX, kConModeDefense, 0},
    {822.96f, -304.8f, kFaceNegX, kConModeDefense, 0},
    {822.96f, 0.0f, kFaceNegX, kConModeDefense, 0},
    {822.96f, 304.8f, kFaceNegX, kConModeDefense, 0},
    {822.96f, 609.6f, kFaceNegX, kConModeDefense, 0},
};

const SimPlacement kDemoHome[] = {
    {792.48f, -609.6f, kFaceNegX, kConModeOffense, 0},
    {792.48f, -762.0f, kFaceNegX, kConModeOffense, 0},
    {792.48f, -914.4f, kFaceNegX, kConModeOffense, 0},
    {792.48f, -1066.8f, kFaceNegX, kConModeOffense, 0},
    {792.48f, -1219.2f, kFaceNegX, kConModeOffense, 0},
};
const SimPlacement kDemoAway[] = {
    {792.48f, 609.6f, kFacePosX, kConModeBallHandler, 1},
    {792.48f, 762.0f, kFacePosX, kConModeOffense, 0},
    {792.48f, 914.4f, kFacePosX, kConModeOffense, 0},
    {792.48f, 1066.8f, kFacePosX, kConModeOffense, 0},
    {792.48f, 1219.2f, kFacePosX, kConModeOffense, 0},
};
// The ball-holding entry is served after the players. The first away player of this formation also
// asks for a ball, so a referee gets one here just when a second ball exists.
const SimPlacement kDemoReferees[] = {
    {-792.48f, 0.0f, kFacePosX, kConModeNone, 0},
    {792.48f, 0.0f, kFaceNegX, kConModeNone, 1},
    {0.0f, 0.0f, 0x0000, kConModeNone, 0},
};

const SimPlacement kScrimmageHome[] = {
    {0.0f, 243.84f, kFaceNegX, kConModeBallHandler, 1},
    {365.76f, 609.6f, kFaceNegX, kConModeOffense, 0},
    {-365.76f, 609.6f, kFaceNegX, kConModeOffense, 0},
    {609.6f, 914.4f, kFaceNegX, kConModeOffense, 0},
    {-609.6f, 914.4f, kFaceNegX, kConModeOffense, 0},
};
const SimPlacement kScrimmageAway[] = {
    {0.0f, 609.6f, kFacePosX, kConModeDefense, 0},
    {274.32f, 822.96f, kFacePosX, kConModeDefense, 0},
    {-274.32f, 822.96f, kFacePosX, kConModeDefense, 0},
    {457.2f, 1005.84f, kFacePosX, kConModeDefense, 0},
    {-457.2f, 1005.84f, kFacePosX, kConModeDefense, 0},
};

// Five spots on an arc around z = -457.2, each turned inward: the facings come to about 213, 246,
// 270, 303 and 336 degrees.
const SimPlacement kPregameHome[] = {
    {731.52f, -274.32f, 0x9777, kConModeNone, 0},
    {792.48f, -335.28f, 0xAEEE, kConModeNone, 0},
    {838.2f, -457.2f, 0xC000, kConModeNone, 0},
    {792.48f, -579.12f, 0xD777, kConModeNone, 0},
    {731.52f, -640.08f, 0xEEEE, kConModeNone, 0},
};
// The same arc around z = 457.2. Both arrays run from high z to low z, which is why they can use
// the same facings in the same order.
const SimPlacement kPregameAway[] = {
    {731.52f, 640.08f, 0x9777, kConModeNone, 0},
    {792.48f, 579.12f, 0xAEEE, kConModeNone, 0},
    {838.2f, 457.2f, 0xC000, kConModeNone, 0},
    {792.48f, 335.28f, 0xD777, kConModeNone, 0},
    {731.52f, 274.32f, 0xEEEE, kConModeNone, 0},
};
const SimPlacement kPregameReferees[] = {
    {0.0f, 0.0f, 0x0000, kConModeNone, 0},
    {-792.48f, 0.0f, kFacePosX, kConModeNone, 0},
    {792.48f, 0.0f, kFaceNegX, kConModeNone, 0},
};

// The four spots at positive z face 0x8000 and the four at negative z face 0, half a turn apart,
// so the two groups look toward each other.
const SimPlacement kCheerleaderSpots[kSimMaxCheerleaders] = {
    {-701.04f, 1737.36f, 0x8000, kConModeNone, 0},
    {-335.28f, 1828.8f, 0x8000, kConModeNone, 0},
    {335.28f, 1828.8f, 0x8000, kConModeNone, 0},
    {701.04f, 1737.36f, 0x8000, kConModeNone, 0},
    {-701.04f, -1737.36f, 0x0000, kConModeNone, 0},
    {-335.28f, -1828.8f, 0x0000, kConModeNone, 0},
    {335.28f, -1828.8f, 0x0000, kConModeNone, 0},
    {701.04f, -1737.36f, 0x0000, kConModeNone, 0},
};

// Indexed by the coach's teamIndex, not by list position: 0 is home, 1 is away.
const SimPlacement kCoachSpots[2] = {
    {838.2f, -762.0f, kFaceNegX, kConModeNone, 0},
    {838.2f, 762.0f, kFaceNegX, kConModeNone, 0},
};
const SimPlacement kCoachSceneSpots[2] = {
    {609.6f, -457.2f, kFacePosX, kConModeNone, 0},
    {609.6f, 457.2f, kFacePosX, kConModeNone, 0},
};
constexpr int32_t kSceneModeWalkOut = 14;

constexpr float kBallStart[3] = {822.96f, 12.065f, 0.0f};

// Expands an array into the pointer and count pair of PlacementRow. The argument must be a real
// array, since sizeof on a pointer would give a wrong count. The rows name away before home, as
// the struct does.
#define ZK_ROW(a) a, int(sizeof a / sizeof a[0])
const PlacementRow kStandardRow = {ZK_ROW(kStandardAway), ZK_ROW(kStandardHome),
                                   ZK_ROW(kStandardReferees), ZK_ROW(kCheerleaderSpots), 1};
const PlacementRow kPracticeRow = {ZK_ROW(kPracticeAway), ZK_ROW(kPracticeHome), nullptr, 0,
                                   nullptr, 0, 0};
const PlacementRow kDemoRow = {ZK_ROW(kDemoAway), ZK_ROW(kDemoHome), ZK_ROW(kDemoReferees),
                               ZK_ROW(kCheerleaderSpots), 1};
const PlacementRow kScrimmageRow = {ZK_ROW(kScrimmageAway), ZK_ROW(kScrimmageHome), nullptr, 0,
                                    nullptr, 0, 0};
const PlacementRow kPregameRow = {ZK_ROW(kPregameAway), ZK_ROW(kPregameHome),
                                  ZK_ROW(kPregameReferees), ZK_ROW(kCheerleaderSpots), 1};
#undef ZK_ROW

// The pre-game sequence overrides the game type. Otherwise rows 4, 5 and 9 of the entity-count
// table have formations of their own and the other rows share the standard one, so a new row
// number needs a case here if it is to start differently.
const PlacementRow& CurrentPlacementRow()
{
    if (g_PregameSeqActive)
        return kPregameRow;
    switch (Sim_GetEntityCountRow()) {
    case 4:
        return kPracticeRow;
    case 5:
        return kDemoRow;
    case 9:
        return kScrimmageRow;
    default:
        return kStandardRow;
    }
}

// Uses just x, z and facing of the placement; mode and holdsBall are left to the caller. The
// facing is also written to the body, when there is one, so that both copies agree.
void Place(SimEntity* e, const SimPlacement& p)
{
    Anim_SetEntityPosition(e, p.x, p.z);
    Anim_SetFacing(e, int32_t(p.facing));
    if (e->body)
        e->body->facing = int32_t(p.facing);
}

void SetMode(SimEntity* e, int32_t mode) { Con_SetMode(e->control, mode); }

// Falls back to 1 without a team or a game state. SetupTeam clears gameState, so this fallback
// applies until the state is linked again.
int32_t TeamDirection(const SimTeam* team)
{
    return team && team->gameState ? team->gameState->Direction : 1;
}

bool IsOnCourtPlayer(const SimEntity* e) { return e && e->type == kSimEntityPlayer; }

// The cast relies on ent being the first member of SimPlayer and on type being set by
// Sim_CreatePlayerPool. Other entity kinds and null give null.
SimPlayer* AsPlayer(SimEntity* e) { return IsOnCourtPlayer(e) ? reinterpret_cast<SimPlayer*>(e) : nullptr; }

// ---------------------------------------------------------------------------
// The attachment list

void Attach(SimBall* ball, SimEntity* entity)
{
    // A ball held elsewhere leaves that list first, so both lists stay whole.
    if (ball->holder)
        Anim_LinkDetach(ball);
    Anim_LinkAttach(ball, entity);
}

// Clears the bit for all listed players on both teams, not just for the one who let the ball go.
// Players without a control record are skipped.
void ClearBallPassBits()
{
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        if (p->ent.control)
            p->ent.control->inputFlags &= ~kControlInputBallPassBit;
}

// Wipes the whole record first, which drops the player and bench lists, the fouls and the links to
// game state and play state. Anything else stored in a team has to be written after this. The
// bench centre is the average of all the stadium's bench spots for that side.
void SetupTeam(SimTeam* team, SimTeam* opponent, TeamTactics* tactics,
               void (*spot)(int, float*), PlayerRecord* (*first)(),
               PlayerRecord* (*next)(const PlayerRecord*))
{
    ZkMem_Set(team, 0, sizeof *team);
    team->tactics = tactics;
    team->opponent = opponent;
    float sum[3] = {0.0f, 0.0f, 0.0f};
    for (int i = 0; i < kStadiumBenchSpots; ++i) {
        float p[3];
        spot(i, p);
        for (int k = 0; k < 3; ++k)
            sum[k] += p[k];
    }
    for (int k = 0; k < 3; ++k)
        team->benchCentre[k] = sum[k] / float(kStadiumBenchSpots);
    team->firstPlayerOf = first;
    team->nextPlayerOf = next;
}

// The team's lineup in order: its on-court players first, then its bench.
void BindRoster(SimTeam* team)
{
    // One cursor runs through both loops, so with five players on the court the first bench player
    // gets the sixth record of the roster.
    PlayerRecord* record = team->firstPlayerOf ? team->firstPlayerOf() : nullptr;
    // Once the roster runs out the cursor stays null, and the remaining entities are bound to no
    // record.
    auto advance = [&] {
        if (record && team->nextPlayerOf)
            record = team->nextPlayerOf(record);
        else
            record = nullptr;
    };
    for (SimPlayer* p = team->firstPlayer; p; p = p->nextTeammate) {
        p->record = record;
        Sim_UpdatePlayerScale(p);
        advance();
    }
    for (SimBench* b = team->firstBench; b; b = b->nextTeamBench) {
        b->record = record;
        Sim_SetBenchScale(b);
        advance();
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Pool creation and release

void Sim_CreatePlayerPool(int count)
{
    // Clearing the records also drops their links and the pointers other units hung on them, so
    // those must be attached again after a rebuild.
    ZkMem_Set(s_players, 0, sizeof s_players);
    g_SimPlayerList = nullptr;
    count = Clamp(count, kSimMaxPlayers);
    for (int i = 0; i < count; ++i) {
        SimPlayer* p = &s_players[i];
        p->ent.joints = s_playerJoints[i];
        p->ent.type = kSimEntityPlayer;
        p->heldBall = nullptr;
        p->blinkUntil = g_SimTime;
        // Pushing to the front reverses the order: with ten players the list starts at
        // s_players[9] and ends at s_players[0].
        ZkList_PushFront<PlayerList>(g_SimPlayerList, p);
    }
}

void Sim_CreateBenchPool(int count)
{
    ZkMem_Set(s_bench, 0, sizeof s_bench);
    g_SimBenchList = nullptr;
    count = Clamp(count, kSimMaxBench);
    for (int i = 0; i < count; ++i) {
        SimBench* b = &s_bench[i];
        b->ent.joints = s_benchJoints[i];
        b->ent.type = kSimEntityBench;
        b->flags &= ~kBenchFlagActive;
        ZkList_PushFront<BenchList>(g_SimBenchList, b);
    }
}

void Sim_CreateCoaches(int count)
{
    ZkMem_Set(s_coaches, 0, sizeof s_coaches);
    g_SimCoachList = nullptr;
    count = Clamp(count, kSimMaxCoaches);
    // The team links are made for a full pair. With a single coach he is still listed, but has no
    // team and neither global points to him. This block runs before the loop because the model
    // scale below is looked up by teamIndex.
    if (count >= 2) {
        s_coaches[1].teamIndex = 1;
        s_coaches[1].team = &g_AwayTeam;
        s_coaches[1].reactionState = 1;
        g_AwayCoach = &s_coaches[1];
        s_coaches[0].teamIndex = 0;
        s_coaches[0].team = &g_HomeTeam;
        s_coaches[0].reactionState = 0;
        g_HomeCoach = &s_coaches[0];
    } else {
        g_HomeCoach = nullptr;
        g_AwayCoach = nullptr;
    }
    for (int i = 0; i < count; ++i) {
        SimCoach* c = &s_coaches[i];
        c->ent.joints = s_coachJoints[i];
        c->ent.type = kSimEntityCoach;
        c->ent.scale = Coach_GetModelScale(c->teamIndex);
        ZkList_PushFront<CoachList>(g_SimCoachList, c);
    }
}

void Sim_CreateReferees(int count)
{
    ZkMem_Set(s_referees, 0, sizeof s_referees);
    g_SimRefereeList = nullptr;
    count = Clamp(count, kSimMaxReferees);
    for (int i = 0; i < count; ++i) {
        SimReferee* r = &s_referees[i];
        r->ent.joints = s_refereeJoints[i];
        // Numbers start at 1 because the lookups REF_GetMainReferee and REF_GetRefereeBySide
        // search by them; 0 means no referee.
        r->number = 1 + i;
        r->ent.type = kSimEntityReferee;
        r->ent.scale = Model_GetRefereeSize(r->number);
        ZkList_PushFront<RefereeList>(g_SimRefereeList, r);
    }
}

void Sim_CreateCheerleaders(int count)
{
    ZkMem_Set(s_cheerleaders, 0, sizeof s_cheerleaders);
    g_SimCheerleaderList = nullptr;
    count = Clamp(count, kSimMaxCheerleaders);
    for (int i = 0; i < count; ++i) {
        SimCheerleader* c = &s_cheerleaders[i];
        c->ent.joints = s_cheerleaderJoints[i];
        c->index = i;
        c->ent.type = kSimEntityCheerleader;
        c->ent.scale = Cheer_GetModelScale(i);
        ZkList_PushFront<CheerleaderList>(g_SimCheerleaderList, c);
    }
}

// No game type uses the eighth kind: its list stays empty.
void Sim_CreateExtraPool(int) { g_SimExtraList = nullptr; }

void Sim_CreateBalls(int count)
{
    ZkMem_Set(s_balls, 0, sizeof s_balls);
    g_SimBallList = nullptr;
    count = Clamp(count, kSimMaxBalls);
    for (int i = 0; i < count; ++i) {
        SimBall* b = &s_balls[i];
        b->state = kBallStateFree;
        b->lastHolder = nullptr;
        b->word1 = 1;
        b->word2 = 0;
        ZkList_PushFront<BallList>(g_SimBallList, b);
    }
}

// Both teams are reset before any dealing, since SetupTeam would otherwise wipe the lists built
// here. The roster is bound last because BindRoster walks those lists.
void Sim_SetupTeams(int homeOnCourt, int homeBench, int awayOnCourt, int awayBench)
{
    SetupTeam(&g_HomeTeam, &g_AwayTeam, &g_HomeTactics, Stadium_CopyHomeSpot,
              Game_GetHomeFirstPlayer, Game_GetHomeNextPlayer);
    SetupTeam(&g_AwayTeam, &g_HomeTeam, &g_AwayTactics, Stadium_CopyAwaySpot,
              Game_GetAwayFirstPlayer, Game_GetAwayNextPlayer);

    // The cursor is not rewound between the sides: with five a side home takes s_players[9] to
    // s_players[5] as slots 1 to 5 and away takes s_players[4] to s_players[0]. Players beyond
    // both counts keep slot 0 and no team.
    SimPlayer* p = g_SimPlayerList;
    SimTeam* const teams[2] = {&g_HomeTeam, &g_AwayTeam};
    const int onCourt[2] = {homeOnCourt, awayOnCourt};
    for (int side = 0; side < 2; ++side) {
        SimPlayer* last = nullptr;
        for (int slot = 1; slot <= onCourt[side] && p; ++slot, p = p->nextPlayer) {
            p->slot = slot;
            p->team = teams[side];
            ZkList_PushBack<TeammateList>(teams[side]->firstPlayer, last, p);
        }
    }
    // The bench is dealt the same way, home first; seven a side gives home s_bench[13] to
    // s_bench[7].
    SimBench* b = g_SimBenchList;
    const int bench[2] = {homeBench, awayBench};
    for (int side = 0; side < 2; ++side) {
        SimBench* last = nullptr;
        for (int i = 0; i < bench[side] && b; ++i, b = b->nextBench) {
            b->team = teams[side];
            ZkList_PushBack<TeamBenchList>(teams[side]->firstBench, last, b);
        }
    }
    BindRoster(&g_HomeTeam);
    BindRoster(&g_AwayTeam);
}

// Pools are never freed: a free only clears the scales.
void Sim_FreeTeams() {}

// The list stays linked after this, so a walk still reaches the referees, now with scale 0, until
// the next create call.
void Sim_FreeReferees()
{
    for (SimReferee* r = g_SimRefereeList; r; r = r->nextReferee)
        r->ent.scale = 0.0f;
}

void Sim_FreePlayerPool()
{
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        p->ent.scale = 0.0f;
}

void Sim_FreeBenchPool()
{
    for (SimBench* b = g_SimBenchList; b; b = b->nextBench)
        b->ent.scale = 0.0f;
}

void Sim_FreeExtraPool() {}

void Sim_FreeCoaches()
{
    for (SimCoach* c = g_SimCoachList; c; c = c->nextCoach)
        c->ent.scale = 0.0f;
}

void Sim_FreeCheerleaders()
{
    for (SimCheerleader* c = g_SimCheerleaderList; c; c = c->nextCheerleader)
        c->ent.scale = 0.0f;
}

void Sim_FreeBalls() {}

// The link to the next entity is read after fn returns, so fn must not relink or clear the entity
// it is given.
void Sim_ForEachEntity(void (*fn)(SimEntity* entity))
{
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        fn(&p->ent);
    Sim_ForEachOffCourtEntity(fn);
}

// The extra-actor pool holds nobody yet, so no list links them.
SimEntity* Sim_NextExtraActor(const SimEntity*) { return nullptr; }

// ---------------------------------------------------------------------------
// Lookups

SimPlayer* Sim_FindPlayerBySlot(const SimTeam* team, int slot)
{
    // Slots belong to the entity and survive a substitution, so the same slot can lead to a
    // different record later on.
    if (!team)
        return nullptr;
    for (SimPlayer* p = team->firstPlayer; p; p = p->nextTeammate)
        if (p->slot == slot)
            return p;
    return nullptr;
}

// A null record is refused up front; it would otherwise match the first player left without a
// record when the roster ran out.
SimPlayer* Sim_FindPlayerByRecord(const SimTeam* team, const PlayerRecord* record)
{
    if (!team || !record)
        return nullptr;
    for (SimPlayer* p = team->firstPlayer; p; p = p->nextTeammate)
        if (p->record == record)
            return p;
    return nullptr;
}

// Looks at no more than the first kSimBenchSearchLimit players of the team's bench, so someone
// seated further down is not found.
SimBench* Sim_FindBenchByRecord(const SimTeam* team, const PlayerRecord* record)
{
    if (!team || !record)
        return nullptr;
    int n = 0;
    for (SimBench* b = team->firstBench; b && n < kSimBenchSearchLimit; b = b->nextTeamBench, ++n)
        if (b->record == record)
            return b;
    return nullptr;
}

PlayerRecord* Sim_GetHomeRecordBySlot(int slot)
{
    SimPlayer* p = Sim_FindPlayerBySlot(&g_HomeTeam, slot);
    return p ? p->record : nullptr;
}

PlayerRecord* Sim_GetAwayRecordBySlot(int slot)
{
    SimPlayer* p = Sim_FindPlayerBySlot(&g_AwayTeam, slot);
    return p ? p->record : nullptr;
}

SimReferee* REF_GetMainReferee()
{
    for (SimReferee* r = g_SimRefereeList; r; r = r->nextReferee)
        if (r->number == 1)
            return r;
    return nullptr;
}

// Just the sign of side counts: 0 gives referee 1, any negative value referee 2 and any positive
// value referee 3. The answer is null when fewer referees were created.
SimReferee* REF_GetRefereeBySide(int side)
{
    const int number = side == 0 ? 1 : (side < 0 ? 2 : 3);
    for (SimReferee* r = g_SimRefereeList; r; r = r->nextReferee)
        if (r->number == number)
            return r;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Ball hand-over

void Sim_AttachBall(SimBall* ball, SimPlayer* player)
{
    if (!ball || !player)
        return;
    Attach(ball, &player->ent);
    // The event goes out before state, attachTime and lastHolder change, so its handler can still
    // read how the ball was moving and who released it.
    EVT_BallAttached(ball, &player->ent);
    ball->flags &= ~kBallFlagBit4;
    // A shot caught before its state changed ends here, judged by the shooter's team. The check
    // needs the old state and lastHolder, so it has to stay above the lines that overwrite them.
    if (ball->state == kBallStateShot && IsOnCourtPlayer(ball->lastHolder))
        EVT_CheckPossessionChange(ball, TeamDirection(AsPlayer(ball->lastHolder)->team));
    player->heldBall = ball;
    ball->attachTime = g_SimTime;
    ball->state = kBallStateHeld;
    ball->lastHolder = nullptr;
}

// The hand-over for any kind of entity, used for a referee at the start. It sets no heldBall and
// makes no possession check, so a player should receive the ball through Sim_AttachBall.
void Sim_GiveBall(SimBall* ball, SimEntity* entity)
{
    if (!ball || !entity)
        return;
    Attach(ball, entity);
    EVT_BallAttached(ball, entity);
    ball->flags &= ~kBallFlagBit4;
    ball->attachTime = g_SimTime;
    ball->state = kBallStateHeld;
    ball->lastHolder = nullptr;
}

void Sim_DetachBall(SimBall* ball, int32_t newState)
{
    if (!ball)
        return;
    // Kept in a local because the holder is still needed for the detach event after the ball has
    // been unlinked.
    SimEntity* holder = ball->holder;
    ball->lastHolder = holder;
    if (SimPlayer* p = AsPlayer(holder)) {
        p->heldBall = nullptr;
        // A ball that goes straight from the hands to the off-rim state never passes through the
        // shot state, so the possession check of Sim_SetBallState would miss it.
        if (newState == kBallStateOffRim)
            EVT_CheckPossessionChange(ball, TeamDirection(p->team));
    }
    Anim_LinkDetach(ball);
    ball->state = newState;
    // Any earlier receiver is forgotten, so code that starts a pass must name its receiver after
    // this call.
    ball->passReceiver = nullptr;
    ClearBallPassBits();
    EVT_BallDetached(ball, holder);
    // Set after the event, whose handler therefore still sees the previous release time but
    // already the new state.
    ball->releaseTime = g_SimTime;
}

void Sim_SetBallState(SimBall* ball, int32_t state)
{
    if (!ball)
        return;
    // A shot that ends without going through the net may change possession. Shot to off-rim runs
    // the check, shot to through-net or to shot again does not. If the rebound is then caught,
    // Sim_AttachBall finds the off-rim state and does not check a second time.
    if (ball->state == kBallStateShot && state != kBallStateShot && state != kBallStateThroughNet &&
        IsOnCourtPlayer(ball->lastHolder))
        EVT_CheckPossessionChange(ball, TeamDirection(AsPlayer(ball->lastHolder)->team));
    ball->state = state;
}

// ---------------------------------------------------------------------------
// Substitutions

void Sim_UpdatePlayerScale(SimPlayer* player)
{
    if (player)
        player->ent.scale = Model_GetSizeScale(player->record);
}

void Sim_SetBenchScale(SimBench* bench)
{
    if (bench)
        bench->ent.scale = Model_GetSizeScale(bench->record);
}

// Exchanges who the two entities are, not where they stand: slot, team, control and any held ball
// stay with the entity. The stats link and the scale follow the record, so both are renewed.
void Sim_SwapPlayers(SimPlayer* a, SimPlayer* b)
{
    if (!a || !b)
        return;
    PlayerRecord* r = a->record;
    a->record = b->record;
    b->record = r;
    if (a->record)
        Rec_SetStatsEntity(a->record, &a->ent);
    if (b->record)
        Rec_SetStatsEntity(b->record, &b->ent);
    Sim_UpdatePlayerScale(a);
    Sim_UpdatePlayerScale(b);
    // The queued emotions belong to the person who just left this entity.
    EmoQueue_Clear(&a->emotions);
    EmoQueue_Clear(&b->emotions);
}

void Sim_SwapPlayerWithBench(SimPlayer* player, SimBench* bench)
{
    if (!player || !bench)
        return;
    // Runs while both entities still hold their old records, so the arguments are the outgoing and
    // then the incoming player.
    Model_SwapPlayerModels(player->record, bench->record);
    PlayerRecord* incoming = bench->record;
    PlayerRecord* outgoing = player->record;
    player->record = incoming;
    if (incoming)
        Rec_SetStatsEntity(incoming, &player->ent);
    Sim_SetBenchRecord(bench, outgoing);
    EmoQueue_Clear(&player->emotions);
    Sim_UpdatePlayerScale(player);
    Sim_SetBenchScale(bench);
    if (incoming)
        Rec_SetStatsOnCourt(incoming, 1);
    if (outgoing)
        Rec_SetStatsOnCourt(outgoing, 0);
    // Stays up until Sim_UpdateBenchFlags turns it into the lasting flag, so code running before
    // that can recognise a fresh substitution.
    bench->flags |= kBenchFlagSubbedThisFrame;
}

// Leaves the scale as it was; the caller follows up with Sim_SetBenchScale, as
// Sim_SwapPlayerWithBench does.
void Sim_SetBenchRecord(SimBench* bench, PlayerRecord* record)
{
    if (!bench)
        return;
    bench->record = record;
    if (record)
        Rec_SetStatsEntity(record, &bench->ent);
}

// Moves the mark from bit 1 to bit 2 and keeps the rest: flags of 3, active and just subbed,
// become 5. Players without the fresh mark are untouched.
void Sim_UpdateBenchFlags()
{
    for (SimBench* b = g_SimBenchList; b; b = b->nextBench)
        if (b->flags & kBenchFlagSubbedThisFrame)
            b->flags = (b->flags & ~kBenchFlagSubbedThisFrame) | kBenchFlagSubbed;
}

// ---------------------------------------------------------------------------
// Placement

void Sim_PlaceForGameStart()
{
    const PlacementRow& row = CurrentPlacementRow();
    // The next ball to hand out. Balls are taken in list order by home, away and then the
    // referees, so what remains from this pointer on is exactly the set nobody holds.
    SimBall* freeBall = g_SimBallList;

    struct Side {
        SimTeam* team;
        const SimPlacement* formation;
        int count;
    };
    const Side sides[2] = {{&g_HomeTeam, row.home, row.homeCount},
                           {&g_AwayTeam, row.away, row.awayCount}};
    for (const Side& side : sides) {
        int i = 0;
        // Stops at the shorter of team and formation; players beyond the formation are not moved
        // here.
        for (SimPlayer* p = side.team->firstPlayer; p && i < side.count; p = p->nextTeammate, ++i) {
            const SimPlacement& at = side.formation[i];
            Place(&p->ent, at);
            // With no ball left the player still takes the spot and the mode, just empty-handed.
            if (at.holdsBall && freeBall) {
                SimBall* ball = freeBall;
                freeBall = freeBall->nextBall;
                Sim_AttachBall(ball, p);
            }
            SetMode(&p->ent, at.mode);
        }
    }

    if (row.placeBench)
        Sim_PlaceBench();

    int i = 0;
    for (SimReferee* r = g_SimRefereeList; r && i < row.refereeCount; r = r->nextReferee, ++i) {
        const SimPlacement& at = row.referees[i];
        Place(&r->ent, at);
        if (at.holdsBall && freeBall) {
            SimBall* ball = freeBall;
            freeBall = freeBall->nextBall;
            Sim_GiveBall(ball, &r->ent);
        }
        SetMode(&r->ent, at.mode);
    }

    // The walk-out scene has its own coach spots. They are chosen by team because the coach list
    // starts with the away coach.
    const SimPlacement* coachSpots =
        Anim_GetSceneSequenceMode() == kSceneModeWalkOut ? kCoachSceneSpots : kCoachSpots;
    for (SimCoach* c = g_SimCoachList; c; c = c->nextCoach) {
        const int team = c->teamIndex == 1 ? 1 : 0;
        Place(&c->ent, coachSpots[team]);
        SetMode(&c->ent, kConModeNone);
    }

    i = 0;
    for (SimCheerleader* c = g_SimCheerleaderList; c && i < row.cheerleaderCount;
         c = c->nextCheerleader, ++i) {
        Place(&c->ent, row.cheerleaders[i]);
        SetMode(&c->ent, kConModeNone);
    }

    // Spreads the unheld balls along x: the first lies at 822.96, the second at -822.96 and the
    // third at 91.44 + 822.96 = 914.4.
    float x = kBallStart[0];
    for (SimBall* b = freeBall; b; b = b->nextBall) {
        const float at[3] = {x, kBallStart[1], kBallStart[2]};
        Phy_PlaceBall(b->physics, at);
        Sim_SetBallState(b, kBallStateFree);
        x = x <= 0.0f ? 91.44f - x : -x;
    }

    Con_AssignInitial();
    for (SimTeam* team : {&g_HomeTeam, &g_AwayTeam})
        if (team->tactics)
            team->tactics->userControlled = Cch_IsTeamUserControlled(team);

    // Practice without rules overrides the formation for players with a controller port, lining
    // them up at z = 0 around the centre: x is 0, then -91.44, 91.44, -182.88 and 182.88. Players
    // whose port is negative keep their formation spot.
    if (Game_IsRulelessPractice()) {
        float px = 0.0f;
        bool toggle = true;
        for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer) {
            if (!p->ent.control || p->ent.control->port < 0)
                continue;
            Place(&p->ent, SimPlacement{px, 0.0f, 0x8000, 0, 0});
            if (toggle)
                px += 91.44f;
            px = -px;
            toggle = !toggle;
        }
    }

    // Posing comes last, once no later step moves a player any more.
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        Phy_PosePlayer(&p->ent, p->record);
}

void Sim_PlaceBench()
{
    float spot[3];
    // A seat is stored as x and z, so elements 0 and 2 of the spot are used and the height is
    // dropped. Seats live in the move record, so entities without one get none; the records must
    // be linked before placement.
    if (g_HomeCoach && g_HomeCoach->ent.move) {
        Stadium_CopyHomeSpot(0, spot);
        g_HomeCoach->ent.move->benchSeat[0] = spot[0];
        g_HomeCoach->ent.move->benchSeat[1] = spot[2];
    }
    if (g_AwayCoach && g_AwayCoach->ent.move) {
        Stadium_CopyAwaySpot(0, spot);
        g_AwayCoach->ent.move->benchSeat[0] = spot[0];
        g_AwayCoach->ent.move->benchSeat[1] = spot[2];
    }
    int i = 0;
    for (SimBench* b = g_HomeTeam.firstBench; b && i < kStadiumBenchSpots; b = b->nextTeamBench, ++i) {
        Stadium_CopyHomeSpot(i, spot);
        Place(&b->ent, SimPlacement{spot[0], spot[2], kFaceNegX, 0, 0});
        if (b->ent.move) {
            b->ent.move->benchSeat[0] = spot[0];
            b->ent.move->benchSeat[1] = spot[2];
        }
    }
    i = 0;
    for (SimBench* b = g_AwayTeam.firstBench; b && i < kStadiumBenchSpots; b = b->nextTeamBench, ++i) {
        Stadium_CopyAwaySpot(i, spot);
        Anim_SetFacing(&b->ent, int32_t(kFaceNegX));
        if (b->ent.body)
            b->ent.body->facing = int32_t(kFaceNegX);
        if (b->ent.move) {
            b->ent.move->benchSeat[0] = spot[0];
            b->ent.move->benchSeat[1] = spot[2];
        }
    }
}

// Finds her place by list position, as the game start does, not by her index field: with eight
// listed, index 0 comes last and gets the last spot. Nothing happens for null, for one who is not
// listed, or in the practice and scrimmage rows, which have no cheerleader spots.
void Sim_PlaceCheerleader(SimCheerleader* cheerleader)
{
    const PlacementRow& row = CurrentPlacementRow();
    int i = 0;
    for (SimCheerleader* c = g_SimCheerleaderList; c && i < row.cheerleaderCount;
         c = c->nextCheerleader, ++i) {
        if (c != cheerleader)
            continue;
        Place(&c->ent, row.cheerleaders[i]);
        SetMode(&c->ent, kConModeNone);
        return;
    }
}
