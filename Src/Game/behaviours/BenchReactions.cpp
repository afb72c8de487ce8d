/*
 * Runs the bench's reactions as behaviours on each bench entity's stack, with a seated behaviour
 * at the bottom for ordinary members and a looping playlist for the leader. A reaction number
 * selects both the behaviour to push and the list from which a random animation is played. The
 * update functions wait for that animation to end, then pop, chain to another behaviour or play
 * again. The number is also kept as the playlist mode, which later requests read to decide whether
 * they may interrupt. Bhv_InitBenchReactions has to fill the shared lists first, because playing
 * from an empty list does nothing.
 */
#include "Game/behaviours/BenchReactions.h"

#include "Game/anim/AnimServices.h"
#include "Game/arena/ArenaServices.h"
#include "Game/behaviours/AiRecord.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvStack.h"
#include "Game/behaviours/SpotBehaviours.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkrandom.h"
#include "Game/moves/AnimMoves.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Physics.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/teamai/TeamAiTypes.h"

namespace {

constexpr int32_t kBenchHeading = -16384;
constexpr float kSeatedStandChance = 0.01f;   // per frame
constexpr int32_t kSceneModeNoLeader = 13;

// The extra slot stays value-initialised after the N filled ones. Code here goes by the separate
// count and does not look for an end mark.
template <size_t N>
struct List {
    AnimRef refs[N + 1];
};
template <size_t N>
List<N> Refs(const int32_t (&ids)[N])
{
    List<N> l = {};
    for (size_t i = 0; i < N; ++i)
        l.refs[i] = Anim_Ref(ids[i]);
    return l;
}

constexpr int32_t kCheer[] = {1680, 52};
constexpr int32_t kStand[] = {1427, 355, 515};
constexpr int32_t kCelebrate[] = {456, 260, 1599, 1600, 796, 361, 2095, 2024, 2016,
                                  2015, 260, 979, 978, 1174, 1175, 31, 1741, 1742};
constexpr int32_t kSitDown[] = {1970, 1817};
constexpr int32_t kBigCheer[] = {2235, 507, 1581, 1582};
// Repeated ids weight the draw, since PlayFrom picks an index and not a distinct animation: 48
// comes up about 3 times in 13, 1605 once.
constexpr int32_t kStandUp[] = {1605, 1606, 1209, 1210, 1209, 1210, 1017, 1018, 1017, 1018, 48, 48, 48};
constexpr int32_t kLeader[] = {1884, 782, 382, 1391, 1408};

// These lists are filled during static initialisation, so Anim_Ref must work before any start-up
// call has run. The reaction table and the leader's playlist keep pointers into them.
const List<2> s_cheer = Refs(kCheer);
const List<3> s_stand = Refs(kStand);
const List<18> s_celebrate = Refs(kCelebrate);
const List<2> s_sitDown = Refs(kSitDown);
const List<4> s_bigCheer = Refs(kBigCheer);
const List<13> s_standUp = Refs(kStandUp);
const List<5> s_leader = Refs(kLeader);

SimBench* AsBench(SimEntity* e) { return e && e->type == kSimEntityBench ? reinterpret_cast<SimBench*>(e) : nullptr; }

int TeamIndex(const SimBench* b) { return b && b->team == &g_AwayTeam ? 1 : 0; }

// An entity without a move state counts as not playing, so the waiting updates finish instead of
// hanging on it.
bool Playing(const SimEntity* e) { return e->move && (e->move->stateFlags & kStateScripted); }

void SetFree(SimBench* b, bool free)
{
    b->reactionFlags = free ? (b->reactionFlags | kBenchFree) : (b->reactionFlags & ~kBenchFree);
}

// A seat of (0, 0) means none was set, and the entity is then left where it stands.
void KeepOnSeat(SimEntity* e)
{
    const MoveState* m = e->move;
    if (m && (m->benchSeat[0] != 0.0f || m->benchSeat[1] != 0.0f))
        Anim_SetEntityPosition(e, m->benchSeat[0], m->benchSeat[1]);
}

// Plays a random animation of reaction list r and records it.
void PlayFrom(SimEntity* e, int32_t r)
{
    const BenchReactionData& d = g_BenchReactionData;
    // The count check also guards the modulo below against zero. On any of these failures the old
    // mode stays, since it is recorded only after an animation has been started.
    if (r < 0 || r >= kBenchReactionLists || d.counts[r] <= 0 || !d.lists[r] || !e->move)
        return;
    const int32_t k = int32_t(ZkRandom_Next(&g_GameRandom) % uint64_t(d.counts[r]));
    // The speed varies between about 0.9 and 1.1, so members given the same animation do not move
    // in step.
    Mvs_StartPlayAnimation(e, d.lists[r][k], 1.0f + 0.2f * ZkRandom_NextFloat(&g_GameRandom) - 0.1f);
    e->move->playlistIndex = k;
    e->move->playlistMode = r;
}

int32_t Mode(const SimEntity* e) { return e->move ? e->move->playlistMode : 0; }

void SetMode(SimEntity* e, int32_t mode)
{
    if (e->move)
        e->move->playlistMode = mode;
}

uint32_t SeatedUpdate(SimEntity* e, BhvWord*)
{
    SimBench* b = AsBench(e);
    // Setting the mode back to 1 on each update is what reopens the member to reactions 2, 4, 5
    // and 8 after a one-shot has popped.
    if (e->move) {
        e->move->stateFlags |= kStateBenchReaction;
        e->move->playlistMode = 1;
    }
    // Every seated member makes this roll, so ten of them give roughly one stand in ten frames
    // until the team's limit is reached. The member who stands is drawn from the whole team and
    // need not be this one.
    if (b && g_BenchReactionData.standing[TeamIndex(b)] < kBenchMaxStanding &&
        ZkRandom_NextFloat(&g_GameRandom) < kSeatedStandChance)
        Bhv_StartRandomBenchStand(b->team);
    KeepOnSeat(e);
    return 0;
}

uint32_t StandUpUpdate(SimEntity* e, BhvWord*)
{
    if (Playing(e))
        return 0;
    // Gives back the place taken in the standing count by Bhv_StartRandomBenchStand. The check
    // keeps the count from going negative if it was reset while the member was up.
    if (SimBench* b = AsBench(e)) {
        SetFree(b, true);
        int32_t& n = g_BenchReactionData.standing[TeamIndex(b)];
        if (n > 0)
            --n;
    }
    return kBhvPop;
}

uint32_t OneShotUpdate(SimEntity* e, BhvWord*)
{
    if (Playing(e))
        return 0;
    if (SimBench* b = AsBench(e))
        SetFree(b, true);
    return kBhvPop;
}

uint32_t BackToSeatUpdate(SimEntity* e, BhvWord*)
{
    if (Playing(e))
        return 0;
    KeepOnSeat(e);
    if (SimBench* b = AsBench(e))
        SetFree(b, true);
    return kBhvPop;
}

uint32_t SeatReturnUpdate(SimEntity* e, BhvWord*)
{
    if (Playing(e))
        return 0;
    // Replaces itself with the sit-down stage, popping first so that the new entry lands on the
    // one below. It returns 0 because its own entry is already gone and kBhvPop would ask for a
    // second pop.
    Bhv_Pop(e);
    if (SimBench* b = AsBench(e))
        SetFree(b, false);
    Bhv_Push(e, &g_BhvBenchBackToSeatDesc);
    PlayFrom(e, 9);
    return 0;
}

// Never pops itself: a new celebration is drawn whenever one ends, until something else clears or
// covers the entry.
uint32_t CelebrateUpdate(SimEntity* e, BhvWord*)
{
    if (!Playing(e))
        PlayFrom(e, 6);
    return 0;
}

uint32_t ListLoopUpdate(SimEntity* e, BhvWord*)
{
    MoveState* m = e->move;
    if (!m || Playing(e))
        return 0;
    const int32_t n = m->playlistCount;
    if (n > 0 && m->playlist) {
        // Plays the list in order and wraps round, so with five entries index 3 is followed by 4
        // and then 0.
        m->playlistIndex = m->playlistIndex + 1 >= n ? 0 : m->playlistIndex + 1;
        Mvs_StartPlayAnimation(e, m->playlist[m->playlistIndex], 1.0f);
    }
    KeepOnSeat(e);
    return 0;
}

} // namespace

BenchReactionData g_BenchReactionData = {};

const BehaviorDescriptor g_BhvBenchSeatedDesc = {SeatedUpdate, nullptr, 0};
const BehaviorDescriptor g_BhvBenchStandUpDesc = {StandUpUpdate, nullptr, 0};
const BehaviorDescriptor g_BhvBenchOneShotDesc = {OneShotUpdate, nullptr, 0};
const BehaviorDescriptor g_BhvBenchBackToSeatDesc = {BackToSeatUpdate, nullptr, 0};
const BehaviorDescriptor g_BhvBenchSeatReturnDesc = {SeatReturnUpdate, nullptr, 0};
const BehaviorDescriptor g_BhvBenchCelebrateDesc = {CelebrateUpdate, nullptr, 0};
const BehaviorDescriptor g_BhvBenchListLoopDesc = {ListLoopUpdate, nullptr, 0};

void Bhv_InitBenchReactions()
{
    // Leaving here keeps the table zeroed, so every later PlayFrom finds an empty list and does
    // nothing.
    if (g_NoSidelineReactions)
        return;
    BenchReactionData& d = g_BenchReactionData;
    struct Row {
        int32_t r;
        int32_t count;
        const AnimRef* list;
    };
    // Each row gives a reaction number, its count and its list. Several numbers share a list but
    // differ in how they start or end, as 7 and 9 do with sitting down.
    const Row rows[] = {{2, 2, s_cheer.refs},    {3, 2, s_cheer.refs},     {4, 3, s_stand.refs},
                        {5, 3, s_stand.refs},    {6, 18, s_celebrate.refs}, {7, 2, s_sitDown.refs},
                        {8, 4, s_bigCheer.refs}, {9, 2, s_sitDown.refs},    {10, 13, s_standUp.refs},
                        {11, 5, s_leader.refs}};
    for (const Row& row : rows) {
        d.counts[row.r] = row.count;
        d.lists[row.r] = row.list;
    }
    d.bigCheerChance = 0.7f;
    d.standChance = 0.5f;
    // The lists must be in place by now, because the leader started here reads list 11 at once.
    Bhv_StartTeamReaction(0, 1);
    Bhv_StartTeamReaction(1, 1);
    // Reaction 1 clears the stacks, and a stand-up dropped that way never reaches its own
    // decrement, so the counts start again from zero.
    d.standing[0] = 0;
    d.standing[1] = 0;
}

// Team 1 is the away team and any other value the home team. The first bench member gets the
// leader's reaction 11 whatever was asked, except in scene mode 13, where he reacts like the rest.
void Bhv_StartTeamReaction(int team, int reaction)
{
    SimTeam* t = team == 1 ? &g_AwayTeam : &g_HomeTeam;
    bool first = true;
    for (SimBench* b = t->firstBench; b; b = b->nextTeamBench) {
        const bool leads = first && Anim_GetSceneSequenceMode() != kSceneModeNoLeader;
        Bhv_StartBenchReaction(b, t, leads ? 11 : reaction);
        first = false;
    }
}

void Bhv_StartBenchReaction(SimBench* bench, SimTeam* team, int32_t reaction)
{
    SimEntity* e = bench ? &bench->ent : nullptr;
    if (!e || !e->move)
        return;
    BenchReactionData& d = g_BenchReactionData;
    MoveState* m = e->move;
    // Facing, the free flag and the wanted speeds are reset before the reaction is looked at, so
    // they change even when the switch below turns the request down.
    Anim_SetFacing(e, kBenchHeading);
    SetFree(bench, false);
    if (ControlRecord* c = e->control) {
        c->requestedState = 0;
        c->desiredSpeed = 0.0f;
        c->desiredHeading = 0;
    }
    if (e->ai && e->ai->snapshot)
        e->ai->snapshot->desiredSpeed = 0.0f;
    const int32_t mode = Mode(e);
    // Modes 8 and 9 are the big cheer and the sit-down after it, which reactions 2, 3, 4, 5 and 8
    // may not cut short.
    const bool inBigCheer = mode == 8 || mode == 9;
    switch (reaction) {
    case 1:
        Bhv_Clear(e);
        Bhv_StopEntityMotion(e);
        Bhv_Push(e, &g_BhvBenchSeatedDesc);
        SetMode(e, 1);
        break;
    case 2:
    case 4:
    case 5:
    case 8:
        if (inBigCheer)
            break;
        // Only a seated member takes up these reactions; one busy with something else just has his
        // motion stopped.
        if (mode != 1) {
            Bhv_StopEntityMotion(e);
            break;
        }
        if (ZkRandom_NextFloat(&g_GameRandom) < d.standChance) {
            Bhv_Push(e, &g_BhvBenchOneShotDesc);
            PlayFrom(e, reaction);
        }
        break;
    case 3:
        if (inBigCheer)
            break;
        // Unlike the group above, this reaction also goes ahead over a member who is not seated.
        // At a chance of 0.7 it becomes the big cheer with its return to the seat, otherwise a
        // single cheer.
        if (mode != 1)
            Bhv_StopEntityMotion(e);
        SetFree(bench, false);
        if (ZkRandom_NextFloat(&g_GameRandom) < d.bigCheerChance) {
            Bhv_Push(e, &g_BhvBenchSeatReturnDesc);
            PlayFrom(e, 8);
        } else {
            Bhv_Push(e, &g_BhvBenchOneShotDesc);
            PlayFrom(e, 3);
        }
        break;
    case 6:
        Bhv_StopEntityMotion(e);
        Bhv_Push(e, &g_BhvBenchCelebrateDesc);
        PlayFrom(e, 6);
        break;
    case 7:
        Bhv_Clear(e);
        Bhv_StopEntityMotion(e);
        // The seated behaviour goes in first, so that when the sit-down one-shot pops it is what
        // remains.
        Bhv_Push(e, &g_BhvBenchSeatedDesc);
        Bhv_Push(e, &g_BhvBenchOneShotDesc);
        PlayFrom(e, 7);
        break;
    case 11: {
        // A leader already in his loop is left alone, as starting again would jump the playlist
        // back to its first animation.
        if (e->ai && Bhv_IsTop(e->ai, &g_BhvBenchListLoopDesc))
            break;
        const int side = team == &g_AwayTeam ? 1 : 0;
        d.leaders[side] = bench;
        float spot[3] = {0.0f, 0.0f, 0.0f};
        if (side)
            Stadium_CopyAwaySpot(0, spot);
        else
            Stadium_CopyHomeSpot(0, spot);
        // Storing the spot as his seat lets KeepOnSeat bring him back to it after each animation
        // of the loop. The seat holds x and z, hence elements 0 and 2.
        m->benchSeat[0] = spot[0];
        m->benchSeat[1] = spot[2];
        Anim_SetEntityPosition(e, spot[0], spot[2]);
        Bhv_StopEntityMotion(e);
        Bhv_Push(e, &g_BhvBenchListLoopDesc);
        m->playlist = d.lists[11];
        m->playlistCount = d.counts[11];
        m->playlistMode = 11;
        m->playlistIndex = 0;
        m->playlistQueued = nullptr;
        if (m->playlist)
            Mvs_StartPlayAnimation(e, m->playlist[0], 1.0f);
        break;
    }
    default:
        break;
    }
}

void Bhv_StartRandomBenchStand(SimTeam* team)
{
    if (!team)
        return;
    SimBench* chosen = nullptr;
    int i = 0;
    for (SimBench* b = team->firstBench; b; b = b->nextTeamBench) {
        if (!b->ent.move || Mvs_IsLocked(b->ent.move))
            continue;
        ++i;
        // Picks evenly in one pass without counting first: the i-th candidate replaces the choice
        // with chance 1/i. Of three, the last is taken with 1/3 and the second survives with 1/2
        // times 2/3, also 1/3.
        if (ZkRandom_NextFloat(&g_GameRandom) <= 1.0f / float(i))
            chosen = b;
    }
    if (!chosen)
        return;
    SimEntity* e = &chosen->ent;
    SetFree(chosen, false);
    const int32_t mode = Mode(e);
    if (mode == 8 || mode == 9)
        return;
    Bhv_StopEntityMotion(e);
    Bhv_Push(e, &g_BhvBenchStandUpDesc);
    PlayFrom(e, 10);
    // Counted only once the stand-up entry is pushed, since that entry's update is what takes the
    // count down again.
    g_BenchReactionData.standing[TeamIndex(chosen)] += 1;
}
