/*
 * Gives each of the ten starters in the bench seats his part in the pre-game scenes: idling,
 * walking, turning, posing or going through the tunnel. Bhv_StartStarterAction takes a mode
 * number, which selects both the behaviour to push and the row of g_StarterAnimLists to draw an
 * animation from. Bhv_InitStarterAnimLists has to run before that, since the counts are 0 and the
 * playlists null until it fills them. The chosen animation and the playlist are left in the
 * entity's move state, where a later idle can pick them up.
 */
#include "Game/behaviours/StarterActions.h"

#include "Game/anim/Anim.h"
#include "Game/behaviours/SpotBehaviours.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkrandom.h"
#include "Game/moves/Moves.h"
#include "Game/sim/Emotions.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimSequences.h"

namespace {

constexpr int kStartersPerTeam = 5;
constexpr int32_t kPoseMoodLoss = -2;
constexpr int32_t kHappyMoodGain = 3;

// The lengths of these lists are repeated by hand in Bhv_InitStarterAnimLists, so a list and its
// count must be changed together; the longest may have kPlaylistSlots entries.
constexpr int32_t kMode1[] = {456, 1285, 1599, 1600, 80, 361, 2095, 2024, 2015, 2016, 2131};
constexpr int32_t kMode2[] = {595, 596, 586, 587, 1315};
constexpr int32_t kMode3[] = {1921, 1077, 2246, 2247};
constexpr int32_t kMode5[] = {1644, 1645, 595, 2207, 969, 596, 586, 587, 1935, 1315, 1040, 2121, 502, 2442, 1250};
constexpr int32_t kMode6[] = {43, 1285, 2095, 1512, 1513, 1174, 1175, 1058, 1220, 796, 2131, 2059, 942, 961, 1103};
constexpr int32_t kMode7[] = {1890, 837, 2419};
constexpr int32_t kMode8[] = {63, 1390, 1921, 1077, 920};

// The playlists the animation loop reads, filled at start-up.
constexpr int kPlaylistSlots = 16;
AnimRef s_playlists[kStarterModes + 1][kPlaylistSlots] = {};

// The walking modes play one chosen animation of their list on the way.
template <int32_t Count>
struct Singles {
    MoveAnimList entries[Count];
};
// Each result is a list of one that points into ids, so the array must have static storage. The
// index drawn for a mode is used on these tables too, so their sizes must match the mode's count.
template <int32_t Count>
constexpr Singles<Count> MakeSingles(const int32_t (&ids)[Count])
{
    Singles<Count> s{};
    for (int32_t k = 0; k < Count; ++k)
        s.entries[k] = MoveAnimList{1, &ids[k]};
    return s;
}
constexpr Singles<4> kWalkSingles = MakeSingles(kMode3);
constexpr Singles<3> kTunnelSingles = MakeSingles(kMode7);
constexpr Singles<5> kHappyTunnelSingles = MakeSingles(kMode8);

// An empty range gives 0 instead of a division by zero; otherwise the result lies in 0 to n - 1.
int32_t Draw(int32_t n) { return n > 0 ? int32_t(ZkRandom_Next(&g_GameRandom) % uint64_t(n)) : 0; }

// The walk's k-th animation becomes the target animation and starts.
void StartWalkAnimation(SimEntity* e, const MoveAnimList* single, int32_t mode, int32_t k)
{
    // The random start gets a list with a single entry, so it can only play the animation already
    // drawn, and playlistIndex agrees with what is seen.
    MoveState* m = e->move;
    m->target.anim = single;
    m->playlistMode = mode;
    m->playlistIndex = k;
    Mvs_StartRandomAnimation(e, single);
}

// A pose starts with the first animation of its list, not a drawn one. The playlist stored at the
// end is what the idle mode later loops through.
void StartPose(SimEntity* e, int32_t mode)
{
    Bhv_StopEntityMotion(e);
    Bhv_PushModeAnimationAt(e, mode, &g_BhvStandDesc, 0);
    if (mode == kStarterModeUnhappyPose)
        Sim_ApplyMoodChange(Mvs_AsPlayer(e), kPoseMoodLoss);
    e->move->playlist = g_StarterAnimLists[mode].playlist;
    e->move->playlistCount = g_StarterAnimLists[mode].count;
}

void StartTunnelWalk(SimEntity* e, int32_t team, bool happy)
{
    Bhv_ResetEntityBehaviour(e);
    Bhv_Push(e, &g_BhvFollowPathDesc);
    Sim_ApplyMoodChange(Mvs_AsPlayer(e), happy ? kHappyMoodGain : kPoseMoodLoss);
    // The draw uses the row of the real mode, 3 or 5 entries, although the mode recorded below is
    // the same for both walks.
    const int32_t mode = happy ? kStarterModeHappyTunnel : kStarterModeTunnel;
    const int32_t k = Draw(g_StarterAnimLists[mode].count);
    // Both tunnel walks record the happy walk's mode.
    StartWalkAnimation(e, happy ? &kHappyTunnelSingles.entries[k] : &kTunnelSingles.entries[k],
                       kStarterModeHappyTunnel, k);
    MoveBehaviourTarget& t = e->move->target;
    t.pathIndex = 0;
    t.pathCount = Anim_GetTunnelPointCount();
    // The happy walk leaves the path points as they stand; the plain one fills them in for its
    // team, in x and z only.
    if (happy)
        return;
    for (int i = 0; i < kMoveTargetPathPoints; ++i) {
        float p[3];
        Anim_GetTunnelPoint(p, team, i);
        t.path[i][0] = p[0];
        t.path[i][2] = p[2];
    }
}

} // namespace

BhvStarterAnimList g_StarterAnimLists[kStarterModes + 1] = {
    {0, nullptr, nullptr}, {0, kMode1, nullptr}, {0, kMode2, nullptr}, {0, kMode3, nullptr}, {0, nullptr, nullptr},
    {0, kMode5, nullptr},  {0, kMode6, nullptr}, {0, kMode7, nullptr}, {0, kMode8, nullptr},
};

void Bhv_InitStarterAnimLists()
{
    const int32_t counts[kStarterModes + 1] = {0, 11, 5, 4, 0, 15, 15, 3, 5};
    for (int32_t mode = 0; mode <= kStarterModes; ++mode) {
        BhvStarterAnimList& l = g_StarterAnimLists[mode];
        l.count = counts[mode];
        // Slots past the count are set to null, and a mode without animations gets a null
        // playlist.
        for (int32_t k = 0; k < kPlaylistSlots; ++k)
            s_playlists[mode][k] = l.ids && k < l.count ? Anim_Ref(l.ids[k]) : nullptr;
        l.playlist = l.count > 0 ? s_playlists[mode] : nullptr;
    }
}

// A mode out of range is ignored, but k is passed on unchecked, so the caller must keep it below
// the mode's count.
void Bhv_PushModeAnimationAt(SimEntity* entity, int32_t mode, const BehaviorDescriptor* descriptor, int32_t k)
{
    if (mode < 1 || mode > kStarterModes)
        return;
    const BhvStarterAnimList& l = g_StarterAnimLists[mode];
    Bhv_PushListAnimation(entity, descriptor, l.ids, l.count, k, mode);
}

void Bhv_PushModeAnimation(SimEntity* entity, int32_t mode, const BehaviorDescriptor* descriptor)
{
    // An empty list stops here, so a mode without animations pushes nothing.
    if (mode < 1 || mode > kStarterModes || g_StarterAnimLists[mode].count <= 0)
        return;
    Bhv_PushModeAnimationAt(entity, mode, descriptor, Draw(g_StarterAnimLists[mode].count));
}

void Bhv_StartStarterAction(int32_t team, int32_t slot, int32_t mode)
{
    if (team < 0 || team > 1 || slot < 0 || slot >= kStartersPerTeam || mode < 1 || mode > kStarterModes)
        return;
    // Seats are stored team by team: team 1, slot 2 is entry 1 * 5 + 2 = 7.
    SimEntity* e = g_BenchSeats.entries[team * kStartersPerTeam + slot];
    if (!e || !e->ai || !e->move || !e->control)
        return;
    MoveState* m = e->move;
    switch (mode) {
    case kStarterModeIdle:
        Bhv_ResetEntityBehaviour(e);
        // The loop idles through the poses the sequence gave him, else
        // through the idle list itself.
        if (!m->playlist || m->playlistCount <= 0) {
            m->playlist = g_StarterAnimLists[mode].playlist;
            m->playlistCount = g_StarterAnimLists[mode].count;
        }
        Bhv_PushModeAnimation(e, mode, &g_BhvAnimationLoopDesc);
        Emo_PositiveReaction(Mvs_AsPlayer(e));
        break;
    case kStarterModeOneAnimation:
        Bhv_StopEntityMotion(e);
        Bhv_PushModeAnimation(e, mode, &g_BhvPlayAnimationDesc);
        Emo_PositiveReaction(Mvs_AsPlayer(e));
        break;
    case kStarterModeWalk: {
        Bhv_ResetEntityBehaviour(e);
        Bhv_Push(e, &g_BhvGotoSpotDesc);
        const int32_t k = Draw(g_StarterAnimLists[mode].count);
        // The arrived bit is cleared along with setting the walking bit, so an arrival left from
        // an earlier walk does not count for this one. The turn below treats its two bits
        // likewise.
        m->target.progress = (m->target.progress & ~kTargetProgressArrived) | kTargetProgressWalking;
        StartWalkAnimation(e, &kWalkSingles.entries[k], mode, k);
        break;
    }
    case kStarterModeTurn:
        Bhv_ResetEntityBehaviour(e);
        Bhv_Push(e, &g_BhvFaceHeadingDesc);
        m->target.progress = (m->target.progress & ~kTargetProgressFacing) | kTargetProgressTurning;
        break;
    case kStarterModePose:
    case kStarterModeUnhappyPose:
        StartPose(e, mode);
        break;
    // The modes left over are the tunnel walks; anything but the happy one takes the plain walk.
    default:
        StartTunnelWalk(e, team, mode == kStarterModeHappyTunnel);
        break;
    }
}
