/*
 * Runs the shoot-around and the walk-out, both built on g_IntroState and on the men listed in
 * g_BenchSeats. The shoot-around is a small state machine over two lines: flags and timers in the
 * stage lead from shot to rebound, pass and rotation, and start again. The walk-out reads one flat
 * script in which each actor follows his own rows, held back by the announcer's turn and by a
 * release flag. For each part the start function must run before its update; the end functions
 * also serve a skip.
 */
#include "Game/sim/SimSequences.h"

#include <cmath>
#include <vector>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/arena/ArenaServices.h"
#include "Game/audio/AudioServices.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvTypes.h"
#include "Game/camera/CameraServices.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"
#include "Game/core/zktime.h"
#include "Game/data/DataTypes.h"
#include "Game/data/RosterData.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/physics/PhysicsServices.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/screens/ScreenServices.h"
#include "Game/sim/Court.h"
#include "Game/sim/EventLog.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"

SimStageTable g_BenchSeats = {};
// Shared by both parts: the shoot-around uses the stages, the walk-out the announcing fields, and
// both set the focus.
IntroState g_IntroState = {};
float g_IntroSpotRing[kIntroRingSpots][2] = {};
WalkOutActor g_WalkOutActors[kWalkOutActors] = {};
WalkOutCamera g_WalkOutCamera = {};

// Past the ball spot, each spot lies 30.48 further out and 91.44 further back than the one before,
// the same step LineUp uses. These are the group 0 values; group 1 negates x.
const float g_IntroLineSpots[kIntroLineSpots][2] = {
    {213.36f, 792.48f},                                    // the ball spot
    {274.32f, 609.6f},  {304.8f, 518.16f}, {335.28f, 426.72f},
    {365.76f, 335.28f}, {396.24f, 243.84f}, {426.72f, 152.4f},
    {457.2f, 60.96f},   {487.68f, -30.48f}, {518.16f, -121.92f},
};

// Player actors 5 to 9 are the visitors and 0 to 4 the home team, so each coach comes after his
// own five. Steps marked with turn wait for this order.
const int32_t g_WalkOutAnnounceOrder[kWalkOutActors] = {5, 6, 7, 8, 9, 11, 0, 1, 2, 3, 4, 10};

namespace {

// Scene sequence modes.
constexpr int32_t kSceneModeAfterIntro = 7;
// Sim_EndIntroductions tests for this mode to know that there is a shoot-around to take down.
constexpr int32_t kSceneModeShootAround = 13;
constexpr int32_t kSceneModeWalkOut = 14;

constexpr int kStageAwayStarters = 5;
constexpr int kStageHomeBench = 10;
constexpr int kStageAwayBench = 20;

constexpr uint64_t kMoveFlagBusy = 1ull << 7;
constexpr uint32_t kAnimFlagShotHold = 1u << 22;
constexpr uint32_t kAnimFlagsShotWait = 0x2000F000u;
// Holds the turn bit too, so a turn lasts only as long as the shot update sets it again.
constexpr uint32_t kControlInputClear = (1u << 0) | (1u << 1) | (1u << 10) | (1u << 11);
constexpr uint32_t kControlInputTurn = 1u << 1;
constexpr uint32_t kControlInputTurnClear = (1u << 10) | (1u << 11);
constexpr uint32_t kShotEntryFlags = (1u << 0) | (1u << 1);
constexpr uint32_t kShotEntryNoBit4 = 1u << 4;
constexpr uint32_t kShotEntryDunk = 1u << 5;
constexpr int32_t kDunkRatingForDunks = 80;
constexpr float kBasketZ = 1272.54f;
constexpr float kLineStepBeside = 30.48f;
constexpr float kLineStepBehind = 91.44f;
constexpr int32_t kRingAngleStep = 1020;      // 32768 / 32 - 4: just under half a turn
// A timer at zero is stopped, so a restart needs a positive value. This one is so small that a
// frame longer than a hundredth of a second brings it below zero at the first subtraction.
constexpr float kTimerRestart = 0.01f;
constexpr float kGroup1StartTimer = 2.0f;
// Every target of a crowd reaction.
constexpr int32_t kCrowdReactionFlags = -5;
constexpr int32_t kCrowdReactionPlayer = 5;
constexpr int32_t kCrowdReactionTeam = 6;
constexpr float kWalkOutCardSeconds = 8.0f;
// A share per update, not per second: after 50 updates about 36 percent of the distance is left,
// whatever the frame time.
constexpr float kCameraApproach = 0.02f;

// The type is checked before the cast. The cast itself holds only while the entity is the first
// member of SimPlayer; AsBench needs the same of SimBench.
SimPlayer* AsPlayer(SimEntity* e)
{
    return e && e->type == kSimEntityPlayer ? reinterpret_cast<SimPlayer*>(e) : nullptr;
}

SimBench* AsBench(SimEntity* e)
{
    return e && e->type == kSimEntityBench ? reinterpret_cast<SimBench*>(e) : nullptr;
}

PlayerRecord* RecordOf(SimEntity* e)
{
    if (SimPlayer* p = AsPlayer(e))
        return p->record;
    if (SimBench* b = AsBench(e))
        return b->record;
    return nullptr;
}

void SetRecord(SimEntity* e, PlayerRecord* record)
{
    if (SimPlayer* p = AsPlayer(e))
        p->record = record;
    else if (SimBench* b = AsBench(e))
        b->record = record;
}

// Falls back to the home stage, so queries made before any stage was set up still get a valid
// pointer.
IntroStage* CurrentStage() { return g_IntroState.current ? g_IntroState.current : &g_IntroState.stages[0]; }

// Does no range check; functions that take a group or place from outside test it first.
IntroPlace& Place(int group, int place) { return CurrentStage()->groups[group][place]; }

// A place holds a starter or a bench man, not both. An empty place gives null.
SimEntity* PlaceEntity(const IntroPlace& p) { return p.starter ? &p.starter->ent : p.bench; }

SimEntity* BallHolder() { return g_SimBall ? g_SimBall->holder : nullptr; }

// Hands the ball to the shooter of the current stage: detached (loose) from
// anyone else, then attached to him.
void GiveBallToShooter(const IntroPlace& shooter)
{
    if (!g_SimBall)
        return;
    // If the shooter already has the ball, neither test fires and his hold on it is not disturbed.
    if (g_SimBall->holder && g_SimBall->holder != PlaceEntity(shooter))
        Sim_DetachBall(g_SimBall, kBallStateLoose);
    // Only a starter can be given the ball. That is enough, as place 0 of either group is filled
    // from the starters.
    if (!g_SimBall->holder && shooter.starter)
        Sim_AttachBall(g_SimBall, shooter.starter);
}

// Points at the live position, not a copy, so a later move of the body shows through it. A place
// without a body reads as the origin, which spares callers a null test.
const float* BodyPos(const IntroPlace& p)
{
    static const float kOrigin[3] = {};
    return p.body ? p.body->position : kOrigin;
}

} // namespace

// ---------------------------------------------------------------------------
// The stage table

void Sim_InitStageTable()
{
    // Wipes the seats as well, so this has to run before Sim_InitPregameSequence fills them.
    ZkMem_Set(&g_BenchSeats, 0, sizeof g_BenchSeats);
    g_BenchSeats.benchDistance = 150.0f;
    for (auto& v : g_BenchSeats.lightVectors) {
        v[0] = 0.0f;
        v[1] = 120.0f;
        v[2] = 0.0f;
    }
    g_BenchSeats.lightValues[0] = 170.0f;
    g_BenchSeats.lightValues[1] = 150.0f;
    // Two pairs that differ only in the sign of z, one for each end of the court.
    const float camera[4][3] = {
        {500.0f, 0.0f, -1500.0f},
        {10500.0f, 0.0f, -10500.0f},
        {500.0f, 0.0f, 1500.0f},
        {10500.0f, 0.0f, 10500.0f},
    };
    ZkMem_Copy(g_BenchSeats.cameraVectors, camera, sizeof camera);
}

// ---------------------------------------------------------------------------
// The shoot-around's behaviours

void Sim_IntroRoleEnd1(SimEntity* entity, BhvWord*)
{
    Mvs_FinishMove(entity);
    if (entity && entity->move)
        entity->move->stateFlags &= ~kMoveFlagScene;
}

// Does the same work as the other end callback.
void Sim_IntroRoleEnd2(SimEntity* entity, BhvWord* data) { Sim_IntroRoleEnd1(entity, data); }

// Both walks share one update. Two descriptors are needed because Bhv_Find tells them apart by
// address, which lets each group wait for its own walk.
const BehaviorDescriptor g_IntroLineUpWalkA = {Bhv_WalkToSpotUpdate, Sim_IntroRoleEnd1, 0};
const BehaviorDescriptor g_IntroLineUpWalkB = {Bhv_WalkToSpotUpdate, Sim_IntroRoleEnd2, 0};
const BehaviorDescriptor g_IntroLapJog = {Bhv_JogToSpotUpdate, nullptr, 0};
const BehaviorDescriptor g_IntroShot = {Sim_IntroShotUpdate, nullptr, 0};

// ---------------------------------------------------------------------------
// Queries

SimEntity* Sim_GetIntroFocusEntity() { return g_IntroState.focus; }

// Returns the starter at the head of the shooting line whether or not the ball is in his hands, or
// null if that place is empty.
SimPlayer* Sim_GetIntroBallHolder() { return Place(1, 0).starter; }

SimEntity* Sim_GetIntroActor(int group, int place)
{
    if (group < 0 || group >= kIntroGroups || place < 0 || place >= kIntroPlaces)
        return nullptr;
    return PlaceEntity(Place(group, place));
}

// Swings the eye along half an ellipse round the target, with 65536 angle units to a turn. At the
// start it stands at x 1600, z 1400; halfway the sines are 0 and -1, giving x 0, z -600; at the
// end it is at x -1600, z 1400. The time is not clamped, so a value past the duration carries on
// round the curve.
void Sim_SetIntroCamera(float t, float duration)
{
    // Without a duration the sweep stays at its start.
    const float share = duration > 0.0f ? t / duration : 0.0f;
    const int32_t a = int32_t(32768.0f * share) + 16384;
    const float eye[3] = {1600.0f * ZkMath_Sin(a), 400.0f, 1400.0f + 2000.0f * ZkMath_Sin(a + 16384)};
    const float target[3] = {0.0f, 50.0f, 1400.0f};
    Camera_PlacePresentation(eye, target, Camera_GetLens());
}

// ---------------------------------------------------------------------------
// Sending places about

void Sim_StartIntroRole(int group, int place, int role, float x, float z)
{
    if (group < 0 || group >= kIntroGroups || place < 0 || place >= kIntroPlaces)
        return;
    SimEntity* e = PlaceEntity(Place(group, place));
    if (!e || !e->move)
        return;
    Mvs_SetLocked(e->move, false);
    // Takes off every earlier walk or jog, with anything pushed over it, so that two targets are
    // not followed one after the other.
    while (Bhv_Find(e->ai, &g_IntroLineUpWalkA) || Bhv_Find(e->ai, &g_IntroLineUpWalkB) ||
           Bhv_Find(e->ai, &g_IntroLapJog)) {
        const int depth = e->ai ? e->ai->stackDepth : 0;
        Bhv_Pop(e);
        // Ends the loop if a pop did not make the stack shorter; otherwise it could spin for ever.
        if (!e->ai || e->ai->stackDepth >= depth)
            break;
    }
    if (role == 0)
        Bhv_Push(e, &g_IntroLineUpWalkA);
    else if (role == 1)
        Bhv_Push(e, &g_IntroLineUpWalkB);
    else if (role == 2 || role == 3)
        Bhv_Push(e, &g_IntroLapJog);

    // The head of a line and a man on his lap draw from the second list, the others from the
    // first. Restarting it at each ring spot would break the stride, hence the test for role 3.
    const MoveAnimList* list = (place == 0 || role == 2 || role == 3) ? &g_ShootAroundAnimLists[1]
                                                                      : &g_ShootAroundAnimLists[0];
    // The jog goes on from ring spot to ring spot.
    if (!(role == 3 && e->move->animList == list))
        Mvs_StartRandomAnimation(e, list);
    // The target has two components, with the court's z in the second. Calling again with role 3
    // just moves this target on.
    e->move->walkTarget[0] = x;
    e->move->walkTarget[1] = z;
}

namespace {

void LineUp(int group, int place, int spot)
{
    if (place < 0 || place >= kIntroPlaces)
        return;
    IntroPlace& p = Place(group, place);
    // A man on his lap is not called back; he joins the line when the ring is finished.
    if (p.lapFlag)
        return;
    // Stays up until Sim_UpdateIntroGroups finds that the walk has gone from his stack.
    p.lineUpFlag = 1;
    const float side = group == 0 ? 1.0f : -1.0f;
    float x, z;
    if (place == 0) {
        const int s = spot < 0 ? 0 : (spot >= kIntroLineSpots ? kIntroLineSpots - 1 : spot);
        x = g_IntroLineSpots[s][0] * side;
        z = g_IntroLineSpots[s][1];
    } else {
        const float* before = BodyPos(Place(group, place - 1));
        x = before[0] + kLineStepBeside * side;
        z = before[2] - kLineStepBehind;
    }
    // The group number doubles as the role, since roles 0 and 1 are the two line-up walks.
    Sim_StartIntroRole(group, place, group, x, z);
}

} // namespace

void Sim_LineUpIntroPlace0(int place, int spot) { LineUp(0, place, spot); }
void Sim_LineUpIntroPlace1(int place, int spot) { LineUp(1, place, spot); }

// ---------------------------------------------------------------------------
// Setting up a stage

void Sim_InitIntroActors()
{
    IntroStage* stage = CurrentStage();
    const int first = stage == &g_IntroState.stages[0] ? 1 : 0;
    g_IntroState.firstStage = first;
    const int starters = first ? 0 : kStageAwayStarters;
    const int bench = first ? kStageHomeBench : kStageAwayBench;
    for (int g = 0; g < kIntroGroups; ++g) {
        for (int i = 0; i < kIntroPlaces; ++i) {
            IntroPlace& p = stage->groups[g][i];
            p = IntroPlace{};
            p.teamIndex = first ? 0 : 1;
            // Place i of group g takes index g + 2i of its team.
            const int k = g + 2 * i;
            // The first five indices are starters, the rest bench seats. Group 0, place 2 gives k
            // = 4, the last starter; group 1, place 2 gives k = 5, the first bench seat.
            SimEntity* e = k < kStageAwayStarters ? g_BenchSeats.entries[starters + k]
                                                  : g_BenchSeats.entries[bench + k - kStageAwayStarters];
            p.starter = k < kStageAwayStarters ? AsPlayer(e) : nullptr;
            p.bench = k < kStageAwayStarters ? nullptr : e;
            p.entity = e;
            p.entity2 = e;
            p.placeNumber = i + 1;
            if (!e)
                continue;
            // The shown record travels along the line as the lines rotate. The own record stays
            // with the place, so Sim_EndIntroductions can put each man back.
            p.shownRecord = RecordOf(e);
            p.ownRecord = p.shownRecord;
            p.body = e->body;
            if (p.body)
                ZkMem_Copy(p.position, p.body->position, sizeof p.position);
            Anim_SetFacing(e, 0);
            if (p.body)
                p.body->facing = 0;
        }
    }
}

// Place i stands on spot i + 1, which leaves the ball spot free. Group 1 is mirrored in x and the
// second stage in z, at the other end of the court.
void Sim_PlaceIntroActors(int firstStage)
{
    IntroStage* stage = CurrentStage();
    for (int g = 0; g < kIntroGroups; ++g) {
        for (int i = 0; i < kIntroPlaces; ++i) {
            SimEntity* e = PlaceEntity(stage->groups[g][i]);
            if (!e)
                continue;
            Bhv_Clear(e);
            Mvs_FinishMove(e);
            const float x = g_IntroLineSpots[i + 1][0] * (g == 1 ? -1.0f : 1.0f);
            const float z = g_IntroLineSpots[i + 1][1] * (firstStage ? 1.0f : -1.0f);
            Anim_SetEntityPosition(e, x, z);
        }
    }
}

// Lays the spots on a half ellipse centred on (600, 400). Spot 0 has sine 0 and cosine 1 and lies
// at (600, 1200); spot 16, about a quarter turn on, lies near (900, 400).
void Sim_BuildIntroSpotRing()
{
    for (int k = 0; k < kIntroRingSpots; ++k) {
        const int32_t a = k * kRingAngleStep;
        g_IntroSpotRing[k][0] = 600.0f + 300.0f * ZkMath_Sin(a);
        g_IntroSpotRing[k][1] = 400.0f + 800.0f * ZkMath_Cos(a);
    }
}

void Sim_InitIntroStage(IntroStage* stage)
{
    if (!stage)
        return;
    // Comes first because the helpers called below find their places through the current stage.
    g_IntroState.current = stage;
    Sim_InitIntroActors();
    Sim_PlaceIntroActors(g_IntroState.firstStage);
    GiveBallToShooter(stage->groups[1][0]);
    stage->group0Timer = 0.0f;
    // Only the shooting line starts with a running timer. The rebound line's timer is set once the
    // first shot has been handed out.
    stage->group1Timer = kGroup1StartTimer;
    stage->giveBall = 0;
    stage->rebound = 0;
    stage->pass = 0;
    stage->rotate = 0;
    stage->shotAway = 0;
    stage->dunkAttempt = 0;
    stage->layupOrDunk = 1;
    stage->passReceiver = nullptr;
    if (!Speech_IsCommentarySpeaking())
        Commentary_SayGameIntro();
}

void Sim_StartIntroductions()
{
    Anim_SetSceneSequenceMode(kSceneModeShootAround);
    Anim_ArmSceneSpeechWait();
    g_IntroState.firstStage = 1;
    // The visitors' stage goes first because each set-up takes over the ball and the current
    // stage. After the second call both belong to the home stage.
    Sim_InitIntroStage(&g_IntroState.stages[1]);
    Sim_InitIntroStage(&g_IntroState.stages[0]);
    Sim_BuildIntroSpotRing();
    Bhv_StartTeamReaction(0, 6);
    Bhv_StartTeamReaction(1, 6);
    g_IntroState.focus = g_IntroState.stages[0].groups[1][0].entity;
}

// ---------------------------------------------------------------------------
// The layup-line drill

int Sim_IntroGiveBall()
{
    SimPlayer* h = Sim_GetIntroBallHolder();
    if (!h || !g_SimBall)
        return 0;
    if (g_SimBall->holder && g_SimBall->holder != &h->ent)
        return 0;
    if (!g_SimBall->holder)
        Sim_AttachBall(g_SimBall, h);
    // Word 0: the shot entry's flags.
    BehaviorStackEntry* entry = Bhv_Push(&h->ent, &g_IntroShot);
    // The flags may only be written to an entry on his own stack, not to the shared scratch entry.
    if (entry != &g_BhvScratchEntry) {
        uint32_t& flags = entry->data[0].u;
        flags |= kShotEntryFlags;
        flags &= ~kShotEntryNoBit4;
        const int32_t base = h->record ? h->record->ratings[kRatingShotDunk] : 0;
        // The base rating is 0 without a record. An effective rating of 80 sets the dunk bit and
        // 79 clears it.
        const int32_t dunk = Sim_GetEffectiveRating(Rst_GetGameRecord(h->record), kRstDunk, base);
        if (dunk >= kDunkRatingForDunks)
            flags |= kShotEntryDunk;
        else
            flags &= ~kShotEntryDunk;
    }
    return 1;
}

// Returns 0 while the shooter is still on his way to the basket or waiting on his animation, and 1
// when there is nothing left to steer: the ball is gone, the move is past its half, or his team is
// not on offense.
uint32_t Sim_IntroShotUpdate(SimEntity* entity, BhvWord*)
{
    if (!entity)
        return kBhvPop;
    const float progress = Mvs_GetMoveProgress(entity);
    // Speed and steering bits are cleared on each update before any test, so an early return
    // leaves him without old input.
    if (ControlRecord* c = entity->control) {
        c->desiredSpeed = 0.0f;
        c->inputFlags &= ~kControlInputClear;
    }
    SimPlayer* p = AsPlayer(entity);
    const uint32_t animFlags = entity->anim ? entity->anim->properties : 0;
    const uint64_t moveFlags = entity->move ? entity->move->stateFlags : 0;
    if (!g_SimBall || g_SimBall->holder != entity || (animFlags & kAnimFlagShotHold) ||
        (moveFlags & kMoveFlagBusy) || progress > 0.5f || !p || p->team != g_OffenseTeam)
        return 1;
    if ((animFlags & kAnimFlagsShotWait) || (moveFlags & kMoveFlagShotInProgress))
        return 0;

    const IntroStage* stage = CurrentStage();
    const int32_t direction = g_OffenseTeam && g_OffenseTeam->gameState ? g_OffenseTeam->gameState->Direction : 1;
    // The offense's direction sets the sign, so the basket is at the end his team attacks.
    const float basket[3] = {0.0f, 0.0f, float(direction) * kBasketZ};
    const int32_t bearing = Sim_GetAngleToPoint(entity, basket);
    // Angles wrap at 65536, so the difference is folded to the shorter way round. Facing 60000
    // with a bearing of 1000 gives 59000, which becomes 6536.
    int32_t d = (Anim_GetFacing(entity) - bearing) & 0xFFFF;
    if (d > 0x8000)
        d = 0x10000 - d;
    if (stage->layupOrDunk && Mvs_CanDunk(entity))
        Mvs_StartLayupOrDunk(entity);
    else if (stage->dunkAttempt)
        Mvs_StartDunkAttempt(entity);
    // Within a quarter turn of the basket he is steered to it directly. Otherwise he is first
    // turned by setting the heading, with the two conflicting bits cleared.
    if (d < 16384) {
        Bhv_SteerToward(entity, basket, 0, 1.0f);
    } else if (ControlRecord* c = entity->control) {
        c->inputFlags |= kControlInputTurn;
        c->inputFlags &= ~kControlInputTurnClear;
        c->desiredHeading = bearing;
        c->desiredSpeed = 1.0f;
    }
    return 0;
}

namespace {

// Group 1 laps on the mirrored side, except for its place 0. The shooter is about to join group 0,
// so his lap already runs on that group's side and does not jump across when the lines rotate.
void RingSpot(int group, int place, int spot, float* x, float* z)
{
    const int s = spot < 0 ? 0 : (spot >= kIntroRingSpots ? kIntroRingSpots - 1 : spot);
    *x = g_IntroSpotRing[s][0] * (group == 1 && place != 0 ? -1.0f : 1.0f);
    *z = g_IntroSpotRing[s][1];
}

} // namespace

// Moves each place on by at most one state per update. A pending role is looked at first, then a
// lap, then a line-up walk, so a man with both lap and line-up flags finishes the lap first.
void Sim_UpdateIntroGroups()
{
    IntroStage* stage = CurrentStage();
    for (int g = 0; g < kIntroGroups; ++g) {
        for (int i = 0; i < kIntroPlaces; ++i) {
            IntroPlace& p = stage->groups[g][i];
            SimEntity* e = PlaceEntity(p);
            if (p.nextRoleFlag) {
                p.nextRoleFlag = 0;
                if (p.lapSpot >= kIntroRingSpots) {
                    // The end of the ring: back to the end of his line.
                    p.lapFlag = 0;
                    p.lapSpot = 0;
                    // He goes behind the man one place ahead. For place 0 that is the last man of
                    // the line, since the front man has to go to the back.
                    const float* before = BodyPos(stage->groups[g][i == 0 ? kIntroPlaces - 1 : i - 1]);
                    const float x = before[0] + (g == 1 ? kLineStepBeside : 0.0f);
                    Sim_StartIntroRole(g, i, g, x, before[2] - kLineStepBehind);
                } else {
                    float x, z;
                    RingSpot(g, i, p.lapSpot, &x, &z);
                    // Spot 0 starts the jog and its animation; later spots only move the target.
                    Sim_StartIntroRole(g, i, p.lapSpot == 0 ? 2 : 3, x, z);
                }
            } else if (p.lapFlag) {
                // The jog leaves his stack when he arrives. The next spot is noted here and
                // started at the following update, until the count reaches the end of the ring.
                if (!e || !Bhv_Find(e->ai, &g_IntroLapJog)) {
                    p.nextRoleFlag = 1;
                    ++p.lapSpot;
                }
            } else if (p.lineUpFlag) {
                const BehaviorDescriptor* walk = g == 0 ? &g_IntroLineUpWalkA : &g_IntroLineUpWalkB;
                if (e && Bhv_Find(e->ai, walk))
                    continue;
                if (p.starter)
                    Bhv_ResetForScene(&p.starter->ent);
                Bhv_Clear(e);
                Mvs_FinishMove(e);
                p.lineUpFlag = 0;
                // The man in front has reached the ball spot, so his line is ready: group 0 to
                // rebound, group 1 to shoot.
                if (i == 0) {
                    if (g == 0)
                        stage->rebound = 1;
                    else
                        stage->giveBall = 1;
                }
                // The next man is sent only after this one has stopped, because his target is
                // worked out from this man's position. The line thus closes up man by man.
                if (i + 1 < kIntroPlaces && !stage->groups[g][i + 1].lapFlag)
                    LineUp(g, i + 1, i + 2);
            }
        }
    }
}

// Moves both lines up one place without moving an entity between places. Each entity takes over
// the record, position, facing, animation and move state of the man behind, so the players seem to
// step forward. The two front men are saved first, as the shift overwrites them, and go to the
// back of the opposite line.
void Sim_RotateIntroLines()
{
    IntroStage* stage = CurrentStage();
    struct Saved {
        int32_t lapFlag;
        int32_t lapSpot;
        PlayerRecord* shown;
        float position[3];
        float facing;
        AnimState anim;
        MoveState move;
    };
    // Saved in place: an animation state points into itself.
    auto save = [](const IntroPlace& p, Saved* s) {
        s->lapFlag = p.lapFlag;
        s->lapSpot = p.lapSpot;
        s->shown = p.shownRecord;
        ZkMem_Copy(s->position, BodyPos(p), sizeof s->position);
        SimEntity* e = PlaceEntity(p);
        s->facing = float(Anim_GetFacing(e));
        if (e && e->anim)
            Anim_CopyState(&s->anim, e->anim);
        if (e && e->move)
            s->move = *e->move;
    };
    // Each entity keeps its own back pointers in its animation and move state.
    auto takeStates = [](SimEntity* e, const AnimState* anim, const MoveState* move) {
        if (!e)
            return;
        if (e->anim && anim)
            Anim_CopyState(e->anim, anim);
        if (e->move && move) {
            SimEntity* own = e->move->entity;
            *e->move = *move;
            e->move->entity = own;
        }
    };
    Saved shooter{};
    Saved rebounder{};
    save(stage->groups[1][0], &shooter);
    save(stage->groups[0][0], &rebounder);

    for (auto& group : stage->groups) {
        // Runs from front to back, so that each place is read before it is overwritten. The bodies
        // still hold the old positions here; they are written in the last loop.
        for (int i = 0; i + 1 < kIntroPlaces; ++i) {
            IntroPlace& p = group[i];
            const IntroPlace& next = group[i + 1];
            SimEntity* from = PlaceEntity(next);
            p.lapFlag = next.lapFlag;
            // A man on his lap needs his jog started again on the entity that now shows him, so
            // the pending flag is raised for him.
            p.nextRoleFlag = next.lapFlag;
            p.lapSpot = next.lapSpot;
            p.lineUpFlag = next.lineUpFlag;
            p.shownRecord = next.shownRecord;
            ZkMem_Copy(p.position, BodyPos(next), sizeof p.position);
            p.facing = float(Anim_GetFacing(from));
            takeStates(PlaceEntity(p), from ? from->anim : nullptr, from ? from->move : nullptr);
        }
    }
    // The shooter joins the rebound line and the rebounder the shooting line,
    // each by way of his lap.
    auto takeSaved = [&](IntroPlace& p, const Saved& s) {
        p.lapFlag = 1;
        p.nextRoleFlag = 1;
        p.lineUpFlag = 0;
        // The lap goes on from the ring spot already reached, not from the beginning.
        p.lapSpot = s.lapSpot;
        p.shownRecord = s.shown;
        ZkMem_Copy(p.position, s.position, sizeof p.position);
        p.facing = s.facing;
        takeStates(PlaceEntity(p), &s.anim, &s.move);
    };
    takeSaved(stage->groups[1][kIntroPlaces - 1], rebounder);
    takeSaved(stage->groups[0][kIntroPlaces - 1], shooter);

    for (int g = 0; g < kIntroGroups; ++g) {
        for (int i = 0; i < kIntroPlaces; ++i) {
            IntroPlace& p = stage->groups[g][i];
            SimEntity* e = PlaceEntity(p);
            if (!e)
                continue;
            // Starts the walk again on the new entity. The man in front was handled earlier in
            // this loop, so his body already has its new position.
            if (p.lineUpFlag)
                LineUp(g, i, i + 1);
            if (p.body) {
                ZkMem_Copy(p.body->position, p.position, sizeof p.position);
                p.body->facing = int32_t(p.facing);
            }
            Anim_SetFacing(e, int32_t(p.facing));
            // Record and model scale have to change together, or the entity would show one man at
            // the size of another.
            e->scale = Model_GetSizeScale(p.shownRecord);
            SetRecord(e, p.shownRecord);
            if (p.starter) {
                // The pass was caught by the entity at place 1, but that man is now shown by the
                // entity at place 0. The ball is let go here and the caller gives it to the new
                // shooter.
                if (e->attached && g_SimBall && g_SimBall->holder == e)
                    Sim_DetachBall(g_SimBall, kBallStateLoose);
                if (ControlRecord* c = e->control) {
                    c->requestedState = kReqNone;
                    c->desiredSpeed = 0.0f;
                    c->desiredHeading = 0;
                }
                Bhv_ClearAiActionState(e);
            }
            Anim_SetEntityPosition(e, p.position[0], p.position[2]);
        }
    }
}

// Runs one frame of the drill. The places are updated first, since an arrival raises the flag that
// the ball logic below may act on at once. That logic takes a single branch per update, with
// handing out the shot first and rotating the lines last.
void Sim_RunIntroStage(IntroStage* stage)
{
    if (!stage)
        return;
    g_IntroState.current = stage;
    Sim_UpdateIntroGroups();

    IntroPlace& rebounder = stage->groups[0][0];
    IntroPlace& shooter = stage->groups[1][0];
    if (stage->group0Timer > 0.0f) {
        stage->group0Timer -= g_SimFrameDt;
        // The timer has run out: the rebounder walks to the ball spot, unless he is still on his
        // lap. The shooter's timer below does the same with x mirrored, but stands still while his
        // shot is in progress.
        if (stage->group0Timer < 0.0f) {
            if (!rebounder.lapFlag) {
                rebounder.lineUpFlag = 1;
                Sim_StartIntroRole(0, 0, 0, g_IntroLineSpots[0][0], g_IntroLineSpots[0][1]);
            }
            stage->group0Timer = 0.0f;
        }
    }
    SimEntity* shooterEntity = PlaceEntity(shooter);
    const bool shooterBusy = shooterEntity && shooterEntity->move &&
                             (shooterEntity->move->stateFlags & kMoveFlagShotInProgress);
    if (stage->group1Timer > 0.0f && !shooterBusy) {
        stage->group1Timer -= g_SimFrameDt;
        if (stage->group1Timer < 0.0f) {
            if (!shooter.lapFlag) {
                shooter.lineUpFlag = 1;
                Sim_StartIntroRole(1, 0, 1, -g_IntroLineSpots[0][0], g_IntroLineSpots[0][1]);
            }
            stage->group1Timer = 0.0f;
        }
    }

    SimEntity* holder = BallHolder();
    SimEntity* rebounderEntity = PlaceEntity(rebounder);
    if (stage->giveBall) {
        // If the shooter does not yet have the ball the flag stays up and the hand-out is tried
        // again. Success also starts the rebounder on his way.
        if (holder && holder == shooterEntity && Sim_IntroGiveBall()) {
            stage->giveBall = 0;
            stage->shotAway = 1;
            stage->group0Timer = kTimerRestart;
        }
    } else if (stage->rebound) {
        // The rebounder waits at the spot until nobody holds the ball, which means that the shot
        // has left the shooter's hands.
        if (!holder && rebounderEntity) {
            // He goes for the ball.
            Bhv_StartMoveToSpot(rebounderEntity, 2, nullptr);
            stage->rebound = 0;
            stage->pass = 1;
        }
    } else if (stage->shotAway) {
        if (!holder)
            stage->shotAway = 0;
    } else if (stage->pass) {
        if (holder) {
            // The pass goes to the second man of the shooting line, who becomes the shooter when
            // the lines rotate. Old behaviours are cleared first, as clearing after the pass was
            // started would take it away again.
            if (holder == rebounderEntity) {
                SimEntity* receiver = PlaceEntity(stage->groups[1][1]);
                if (receiver) {
                    Bhv_Clear(holder);
                    Bhv_Clear(receiver);
                    Bhv_StartPassTo(holder, receiver);
                    stage->passReceiver = receiver;
                    Mvs_FinishMove(holder);
                    Mvs_FinishMove(receiver);
                }
                stage->pass = 0;
                stage->rotate = 1;
            } else {
                // Someone other than the rebounder has the ball. The pass flag stays up, so the
                // drill waits for it.
                stage->rotate = 0;
                stage->passReceiver = nullptr;
            }
        } else if (!shooter.lapFlag && !shooterBusy) {
            shooter.nextRoleFlag = 1;
            shooter.lapFlag = 1;
            shooter.lapSpot = 0;
        }
    } else if (stage->rotate) {
        // Turns the lines on the catch, or at once when there is no receiver. The restarted timer
        // then sends the new shooter forward, which begins the next round.
        if (!stage->passReceiver || holder == stage->passReceiver) {
            stage->rotate = 0;
            Sim_RotateIntroLines();
            GiveBallToShooter(stage->groups[1][0]);
            stage->group1Timer = kTimerRestart;
        } else if (!holder && g_SimBall && g_SimBall->physics) {
            const float* v = g_SimBall->physics->velocity;
            if (v[0] == 0.0f && v[1] == 0.0f && v[2] == 0.0f) {
                // Nobody caught the pass and the ball lies still.
                stage->rebound = 1;
                stage->rotate = 0;
            }
        }
    }
}

// Drives the home stage alone; the visitors' stage is set up at the start but not advanced here.
void Sim_UpdateIntroductions() { Sim_RunIntroStage(&g_IntroState.stages[0]); }

void Sim_EndIntroductions()
{
    // Returns when the introductions were skipped before they began, or when they have already
    // been ended.
    if (Anim_GetSceneSequenceMode() != kSceneModeShootAround)
        return;
    Anim_SetSceneSequenceMode(kSceneModeAfterIntro);
    IntroStage* stage = CurrentStage();
    for (auto& group : stage->groups) {
        for (IntroPlace& p : group) {
            SimEntity* e = PlaceEntity(p);
            if (!e)
                continue;
            // The rotation has left entities with other men's records, so each gets his own back,
            // with the scale that belongs to it.
            SetRecord(e, p.ownRecord);
            e->scale = Model_GetSizeScale(p.ownRecord);
            if (e->move)
                Mvs_SetLocked(e->move, false);
            Bhv_Clear(e);
            if (e->body)
                Phy_ResetLimits(e->body);
            if (p.starter && e->move)
                Mvs_ClearTransientFlags(e->move);
        }
    }
    if (g_SimBall && g_SimBall->holder)
        Sim_DetachBall(g_SimBall, kBallStateDead);
    // The loop above covers only the current stage. This call and the next work on the seat table
    // and so reach the other team as well.
    Sim_ReleaseStarters();
    Sim_ResetBenchForSequence();
    PA_Stop_Music(-1);
    Speech_StopCommentary();
    EvtLog_CloseCommentaryStage();
}

// ---------------------------------------------------------------------------
// The walk-out

namespace {

const MoveAnimList* L(int i) { return &g_WalkOutAnimLists[i]; }

// One row of the script. A duration of zero does not mean an instant step: BeginStep takes it as
// the end of that actor's part.
WalkOutStep Step(float duration, int actor, const MoveAnimList* list = nullptr)
{
    WalkOutStep s{};
    s.duration = duration;
    s.actor = actor;
    s.animList = list;
    return s;
}

// The offset counts from where the previous step ended. With both offsets at zero the row is a
// plain wait of the given time.
WalkOutStep Walk(float duration, int actor, float dx, float dz)
{
    WalkOutStep s = Step(duration, actor);
    s.offsetX = dx;
    s.offsetZ = dz;
    return s;
}

// Takes and returns the row by value, so calls can be nested to set several flags.
WalkOutStep With(WalkOutStep s, int WalkOutStep::*flag)
{
    s.*flag = 1;
    return s;
}

// A target other than zero makes him walk there while he is announced; without one he stays where
// he is for the duration.
WalkOutStep Announce(float duration, int actor, float x = 0.0f, float z = 0.0f)
{
    WalkOutStep s = With(Step(duration, actor), &WalkOutStep::announce);
    s.targetX = x;
    s.targetZ = z;
    return s;
}

constexpr int kEveryActor = -1;

// Builds the one table all actors read. Rows of different actors do not wait for each other by
// their order; only the turn and release flags hold an actor back. An animation list takes effect
// when its row ends, so it serves the row after. A starter's rows are: walk on, settle, wait for
// his turn, be announced.
std::vector<WalkOutStep> BuildScript()
{
    std::vector<WalkOutStep> t;
    auto keep = [](WalkOutStep s) { return With(s, &WalkOutStep::keepTurn); };
    const float walkOn[5] = {4.0f, 4.2f, 4.1f, 4.5f, 4.8f};
    const int settle[5] = {3, 4, 5, 4, 3};
    const float awayLine[5] = {762.0f, 609.6f, 457.2f, 304.8f, 152.4f};
    const float homeLine[5] = {152.4f, 304.8f, 457.2f, 609.6f, 762.0f};

    // The visitors: their coach, the walk-on, the starters one by one.
    t.push_back(With(keep(Step(3.0f, kWalkOutAwayCoach, L(1))), &WalkOutStep::teamIntro));
    t.push_back(keep(Walk(1.0f, kWalkOutAwayCoach, 0.0f, 0.0f)));
    t.push_back(keep(Walk(1.0f, kWalkOutAwayCoach, 0.0f, -274.32f)));
    t.push_back(keep(Walk(1.0f, kWalkOutAwayCoach, 228.6f, -76.2f)));
    t.push_back(keep(Walk(1.0f, kWalkOutAwayCoach, -91.44f, 0.0f)));
    for (int i = 0; i < 5; ++i) {
        t.push_back(Step(walkOn[i], 5 + i, L(2)));
        t.push_back(Step(0.5f, 5 + i, L(settle[i])));
    }
    for (int i = 0; i < 5; ++i) {
        // The turn is asked for in the row before the announcement. The turn passes on once the
        // announcer is quiet, perhaps while this man is still walking, and a turn flag on the
        // announcing row would then stop him.
        t.push_back(With(Step(1.5f, 5 + i), &WalkOutStep::turn));
        t.push_back(Announce(1.5f, 5 + i, 304.8f, awayLine[i]));
        t.push_back(Step(3.0f, 5 + i, L(6)));
        t.push_back(Step(5.0f, 5 + i));
        t.push_back(Step(0.0f, 5 + i));
    }
    t.push_back(keep(With(Step(2.0f, kWalkOutAwayCoach, L(7)), &WalkOutStep::turn)));
    t.push_back(keep(Announce(5.0f, kWalkOutAwayCoach)));
    t.push_back(keep(With(Step(0.0f, kWalkOutAwayCoach), &WalkOutStep::release)));
    // This is the first row that applies to the home actors, who start at row 0 and pass over the
    // visitors' rows. It keeps them waiting until the visitors' coach has finished.
    t.push_back(With(Step(1.0f, kEveryActor), &WalkOutStep::waitForRelease));

    // The home team the same way.
    t.push_back(With(keep(Step(0.1f, kWalkOutHomeCoach, L(8))), &WalkOutStep::teamIntro));
    t.push_back(Step(3.0f, kWalkOutHomeCoach, L(1)));
    t.push_back(keep(Walk(1.0f, kWalkOutHomeCoach, 0.0f, 0.0f)));
    t.push_back(keep(Walk(1.0f, kWalkOutHomeCoach, 0.0f, 274.32f)));
    t.push_back(keep(Walk(1.0f, kWalkOutHomeCoach, 228.6f, 76.2f)));
    t.push_back(keep(Walk(1.0f, kWalkOutHomeCoach, -91.44f, 0.0f)));
    for (int i = 0; i < 5; ++i) {
        t.push_back(Step(walkOn[i], i, L(2)));
        t.push_back(Step(0.5f, i, L(settle[i])));
    }
    for (int i = 0; i < 5; ++i) {
        t.push_back(With(Step(0.75f, i), &WalkOutStep::turn));
        t.push_back(Announce(0.75f, i, 304.8f, homeLine[i]));
    }
    t.push_back(With(Step(2.0f, kWalkOutHomeCoach, L(7)), &WalkOutStep::turn));
    t.push_back(Announce(5.0f, kWalkOutHomeCoach));
    t.push_back(With(Step(0.0f, kWalkOutHomeCoach), &WalkOutStep::release));
    t.push_back(Step(3.0f, kEveryActor, L(6)));
    t.push_back(Step(5.0f, kEveryActor));
    t.push_back(Step(0.0f, kEveryActor));
    return t;
}

// The vector is constant, so the pointer into it that is published further down stays valid.
const std::vector<WalkOutStep> s_script = BuildScript();

int ScriptLength() { return int(s_script.size()); }

int32_t s_teamAnnouncements = 0;
// An announcing step lasts many updates; this limits it to one announcement.
int32_t s_announcedThisStep[kWalkOutActors] = {};
// Seconds each actor has been on the walk of his current step.
float s_walkSeconds[kWalkOutActors] = {};
constexpr float kWalkOutWalkLimit = 15.0f;
int32_t s_walkOutTimerOn = 0;
float s_walkOutTimer = 0.0f;

bool IsHome(int actor) { return actor < 5 || actor == kWalkOutHomeCoach; }
// Home players line up on the negative side, so a z of 152.4 becomes -152.4. The home coach is not
// mirrored here; his rows carry their sign already.
float HomeZ(int actor, float z) { return actor < 5 ? -z : z; }

bool ActorPresent(int actor)
{
    return actor >= 0 && actor < kWalkOutActors && g_WalkOutActors[actor].entity;
}

// The order passes over the actors that are not there.
void SkipMissingAnnouncements()
{
    // Without this, an absent actor would hold the turn for good, since it passes on only after an
    // announcement. The index may end at the actor count, and then it is nobody's turn.
    while (g_IntroState.announceIndex < kWalkOutActors &&
           !ActorPresent(g_WalkOutAnnounceOrder[g_IntroState.announceIndex]))
        ++g_IntroState.announceIndex;
}

bool IsTurnOf(int actor)
{
    const int i = g_IntroState.announceIndex;
    return i >= 0 && i < kWalkOutActors && g_WalkOutAnnounceOrder[i] == actor;
}

// Counts the starting row itself, so asking again from the current step gives the same step. To
// move on, callers pass the step plus one. With no row left the script length is returned.
int NextStepOf(int actor, int from)
{
    for (int i = from < 0 ? 0 : from; i < ScriptLength(); ++i)
        if (s_script[size_t(i)].actor == kEveryActor || s_script[size_t(i)].actor == actor)
            return i;
    return ScriptLength();
}

// Zero stands for no movement, so a walk to the exact centre of the court cannot be written as a
// target.
bool StepMoves(const WalkOutStep& s)
{
    return s.offsetX != 0.0f || s.offsetZ != 0.0f || s.targetX != 0.0f || s.targetZ != 0.0f;
}

// Draws again and again from whatever list the move state holds, which is how a list set at the
// end of a step becomes visible. It pops once the actor is done or is not one of the walk-out's.
uint32_t ScriptedIdleUpdate(SimEntity* e, BhvWord*)
{
    for (const WalkOutActor& a : g_WalkOutActors)
        if (a.entity.Get() == e) {
            if (a.done)
                return kBhvPop;
            if (e->move)
                Mvs_StartRandomAnimation(e, e->move->animList);
            return 0;
        }
    return kBhvPop;
}

const BehaviorDescriptor kScriptedIdle = {ScriptedIdleUpdate, nullptr, 0};
const BehaviorDescriptor kWalkOutWalk = {Bhv_WalkToSpotUpdate, nullptr, 0};

// Sets only where the camera should go, level in z with the man and the given distance to the
// side. Sim_UpdateWalkOut does the moving.
void AimCamera(const SimEntity* e, float back)
{
    if (!e || !e->body)
        return;
    const float* p = e->body->position;
    g_WalkOutCamera.nextPosition[0] = p[0] - back;
    g_WalkOutCamera.nextPosition[1] = 365.76f;
    g_WalkOutCamera.nextPosition[2] = p[2];
    ZkMem_Copy(g_WalkOutCamera.nextTarget, p, sizeof g_WalkOutCamera.nextTarget);
}

// The announcer's introduction of a team (0 home, 1 away) and its coach.
void QueueTeamIntro(int team)
{
    if (team == 1)
        Speech_QueuePaVisitorIntro();
    else
        Speech_QueuePaHomeIntro();
    Speech_QueuePaCoachIntro(team);
}

void AnnouncePlayer(WalkOutActor& a, SimPlayer* p)
{
    EvtLog_RecordPlayerIntroduced(p);
    // The slot counts from one, the reaction's index from zero.
    EVT_PostCrowdReaction(kCrowdReactionFlags, kCrowdReactionPlayer, p->slot - 1, &p->ent);
    const int side = p->team == &g_HomeTeam ? 0 : 1;
    Speech_QueuePaPlayerIntro(side, p->record, p->slot);
    Speech_QueuePaPlayerName(side, p->record);
    g_IntroState.focus = &p->ent;
    // Tells Sim_UpdateWalkOut to pass the turn on once the announcer falls silent.
    g_IntroState.announceRequest = 1;
    PlayerIntro_Show(p->record, IsHome(a.actor) ? 1 : 0);
    s_walkOutTimer = kWalkOutCardSeconds;
    // The announced value is 0 for visiting players and 1 for home players, so the pause is
    // switched on for the visitors and off for the home team.
    Cwd_SetCrowdPaused(a.announced ? 0 : 1);
}

void AnnounceTeam(SimEntity* coach)
{
    // The visitors are introduced first.
    const int team = s_teamAnnouncements++ == 0 ? 1 : 0;
    SimTeam& t = team == 1 ? g_AwayTeam : g_HomeTeam;
    if (t.firstPlayer)
        EvtLog_RecordPlayerIntroduced(t.firstPlayer);
    EVT_PostCrowdReaction(kCrowdReactionFlags, kCrowdReactionTeam, 0, coach);
    QueueTeamIntro(team);
    g_IntroState.announceRequest = 1;
    g_IntroState.focus = coach;
}

// Begins the actor's current step: the walk of a step that moves.
void BeginStep(WalkOutActor& a, SimEntity* e)
{
    const WalkOutStep& s = s_script[size_t(a.step)];
    s_announcedThisStep[a.actor] = 0;
    s_walkSeconds[a.actor] = 0.0f;
    a.walk = 0;
    if (s.duration == 0.0f) {
        a.done = 1;
        // The visitors' coach frees the home actors. The camera is set straight to its next
        // position instead of gliding there from the old one.
        if (s.release) {
            g_IntroState.release = 1;
            ZkMem_Copy(g_WalkOutCamera.position, g_WalkOutCamera.nextPosition, sizeof g_WalkOutCamera.position);
            ZkMem_Copy(g_WalkOutCamera.target, g_WalkOutCamera.nextTarget, sizeof g_WalkOutCamera.target);
        }
        return;
    }
    if (!StepMoves(s) || !e->move)
        return;
    float x, z;
    // A target wins over an offset and is a place on the court; an offset is added to the start
    // position kept from the last step.
    if (s.targetX != 0.0f || s.targetZ != 0.0f) {
        x = s.targetX;
        z = HomeZ(a.actor, s.targetZ);
    } else {
        x = a.startX + s.offsetX;
        z = a.startZ + HomeZ(a.actor, s.offsetZ);
    }
    // Goes on top of the scripted idle, which runs again when the walk has popped.
    Bhv_Push(e, &kWalkOutWalk);
    Mvs_StartRandomAnimation(e, &g_ShootAroundAnimLists[0]);
    e->move->walkTarget[0] = x;
    e->move->walkTarget[1] = z;
    a.walk = 1;
}

// Advances one actor by one frame: find his row, wait at its gates, count the time, announce if
// asked, and on expiry start the next row. While he waits for the release or his turn, no time is
// added.
void RunActor(WalkOutActor& a)
{
    SimEntity* e = a.entity.Get();
    if (!e) {
        a.done = 1;
        return;
    }
    if (a.step < ScriptLength()) {
        const WalkOutStep& cur = s_script[size_t(a.step)];
        // Row 0 is the visitors' team row, and any later row with this flag belongs to the home
        // team. The introduction is queued only while the announcer is idle.
        if (cur.teamIntro && !Speech_IsPaBusy())
            QueueTeamIntro(a.step == 0 ? 1 : 0);
    }
    a.step = NextStepOf(a.actor, a.step);
    if (a.step >= ScriptLength()) {
        a.done = 1;
        return;
    }
    const WalkOutStep& s = s_script[size_t(a.step)];
    if (s.waitForRelease && !g_IntroState.release)
        return;
    if (s.turn && !IsTurnOf(a.actor))
        return;

    a.elapsed += g_SimFrameDt;
    if (StepMoves(s)) {
        BehaviorStackEntry* walk = e->ai ? Bhv_Find(e->ai, &kWalkOutWalk) : nullptr;
        float& walked = s_walkSeconds[a.actor];
        walked = walk ? walked + g_SimFrameDt : 0.0f;
        if (walk && walked > kWalkOutWalkLimit && e->move) {
            // Held up on his way (his walk no longer runs under what was
            // pushed over it): he is placed where the walk ends, or the
            // walk-out would never end.
            Anim_SetEntityPosition(e, e->move->walkTarget[0], e->move->walkTarget[1]);
            // The walk's index in the stack is the depth to go back to, which takes off the walk
            // and whatever lay over it.
            Bhv_PopToDepth(e, int32_t(walk - e->ai->stack));
            walk = nullptr;
            walked = 0.0f;
        }
        // For a row that moves, the walk decides and the duration does not: time stays at zero on
        // the way and jumps to the full duration on arrival.
        a.elapsed = walk ? 0.0f : s.duration;
    }

    if (s.announce) {
        if (!s_announcedThisStep[a.actor]) {
            s_announcedThisStep[a.actor] = 1;
            if (a.kind == 0)
                AnnouncePlayer(a, reinterpret_cast<SimPlayer*>(e));
            else
                AnnounceTeam(e);
        }
        // Repeated on each update so that the camera follows him as he walks, from further away
        // for a coach.
        AimCamera(e, a.kind == 0 ? 365.76f : 548.64f);
    }

    if (a.elapsed < s.duration)
        return;
    // Done at the end of the row, so the idle picks up the new list for the row that follows.
    if (s.animList && e->move)
        e->move->animList = s.animList.Get();
    a.facing = float(Anim_GetFacing(e));
    if (e->body) {
        // Keeps where he has stopped, because an offset in the next row counts from here.
        a.startX = e->body->position[0];
        a.startZ = e->body->position[2];
    }
    a.elapsed = 0.0f;
    a.step = NextStepOf(a.actor, a.step + 1);
    if (a.step >= ScriptLength()) {
        a.done = 1;
        return;
    }
    BeginStep(a, e);
}

// A missing entity is marked done at once, so the walk-out does not wait for it. The list is set
// before the idle is pushed because the idle draws from it.
void SetupActor(int actor, SimEntity* e, int kind, int announced, const MoveAnimList* list)
{
    WalkOutActor& a = g_WalkOutActors[actor];
    a = WalkOutActor{};
    a.actor = actor;
    a.kind = kind;
    a.announced = announced;
    a.entity = e;
    if (!e) {
        a.done = 1;
        return;
    }
    if (e->body) {
        a.startX = e->body->position[0];
        a.startZ = e->body->position[2];
    }
    a.facing = float(Anim_GetFacing(e));
    if (e->move)
        e->move->animList = list;
    Bhv_Push(e, &kScriptedIdle);
}

void SetupTeamActors(SimTeam& team, int first, int announced)
{
    int i = 0;
    for (SimPlayer* p = team.firstPlayer; p && i < kSimMaxPlayersPerSide; p = p->nextTeammate, ++i) {
        SimEntity* e = &p->ent;
        if (e->body)
            Phy_ResetLimits(e->body);
        // Players have no controller port during the walk-out. Sim_FinishWalkOut runs the initial
        // assignment afterwards.
        if (e->control)
            e->control->port = -1;
        Mvs_ResetToIdle(e);
        SetupActor(first + i, e, 0, announced, L(0));
    }
}

// The first shot of the walk-out: from the side-line toward the visitors' bench end.
constexpr float kFirstShotPosition[3] = {-900.0f, 365.76f, -600.0f};
constexpr float kFirstShotTarget[3] = {0.0f, 100.0f, -900.0f};

} // namespace

// Defined after the script in the same file, so the vector is already built when its pointer and
// length are read.
const WalkOutStep* const g_WalkOutScript = s_script.data();
const int g_WalkOutScriptLength = int(s_script.size());

void Sim_StartWalkOut()
{
    Anim_SetSceneSequenceMode(kSceneModeWalkOut);
    // Placing comes before the actors are set up, since SetupActor takes their start positions
    // from the bodies.
    Sim_PlaceForGameStart();
    Sim_ReleaseStarters();
    Sim_ResetBenchForSequence();
    Sim_ClearPlayersControlFlags(kConFlagSequenceHold);
    Mvs_ResetWalkOutState();
    for (const SimTeam* team : {&g_HomeTeam, &g_AwayTeam}) {
        int i = 0;
        for (SimPlayer* p = team->firstPlayer; p && i < kSimMaxPlayersPerSide; p = p->nextTeammate, ++i)
            Mvs_SetIdleVariant(&p->ent, -1);
    }

    for (WalkOutActor& a : g_WalkOutActors)
        a = WalkOutActor{};
    SetupActor(kWalkOutHomeCoach, g_HomeCoach ? &g_HomeCoach->ent : nullptr, 1, 1, L(1));
    SetupActor(kWalkOutAwayCoach, g_AwayCoach ? &g_AwayCoach->ent : nullptr, 1, 0, L(8));
    // Numbers all ten player actors and marks them done first. The calls below then bring in the
    // players who exist, and a short team leaves the rest done.
    for (int i = 0; i < kSimMaxPlayersPerSide; ++i) {
        g_WalkOutActors[5 + i].actor = 5 + i;
        g_WalkOutActors[5 + i].done = 1;
        g_WalkOutActors[i].actor = i;
        g_WalkOutActors[i].done = 1;
    }
    SetupTeamActors(g_AwayTeam, 5, 0);
    SetupTeamActors(g_HomeTeam, 0, 1);

    g_IntroState.realStart = ZkTime_GetSeconds();
    g_IntroState.realElapsed = 0.0f;
    g_IntroState.release = 0;
    g_IntroState.announceRequest = 0;
    g_IntroState.announceIndex = 0;
    // Has to follow the set-up of all actors, as it looks for the first one present.
    SkipMissingAnnouncements();
    s_teamAnnouncements = 0;
    s_walkOutTimerOn = 1;
    s_walkOutTimer = 0.0f;
    for (int32_t& f : s_announcedThisStep)
        f = 0;
    for (float& t : s_walkSeconds)
        t = 0.0f;
    Bhv_StartTeamReaction(0, 7);
    Bhv_StartTeamReaction(1, 7);
    Sim_PlaceBench();
    ZkMem_Copy(g_WalkOutCamera.position, kFirstShotPosition, sizeof kFirstShotPosition);
    // Current and next position start out equal, so the camera holds the first shot until someone
    // is announced.
    ZkMem_Copy(g_WalkOutCamera.nextPosition, kFirstShotPosition, sizeof kFirstShotPosition);
    ZkMem_Copy(g_WalkOutCamera.target, kFirstShotTarget, sizeof kFirstShotTarget);
    ZkMem_Copy(g_WalkOutCamera.nextTarget, kFirstShotTarget, sizeof kFirstShotTarget);
}

// Returns 1 if an actor was run in this update and 0 otherwise. An actor who finishes in this call
// still counts, so the end is reported one update later.
int Sim_UpdateWalkOut()
{
    // The announcer has finished, so the turn passes to the next actor present. If that is a
    // player, his card goes up before he is announced; a coach gets none.
    if (g_IntroState.announceRequest && !Speech_IsPaBusy()) {
        g_IntroState.announceRequest = 0;
        ++g_IntroState.announceIndex;
        SkipMissingAnnouncements();
        if (g_IntroState.announceIndex < kWalkOutActors) {
            const int next = g_WalkOutAnnounceOrder[g_IntroState.announceIndex];
            if (next < kWalkOutHomeCoach) {
                SimPlayer* p = AsPlayer(g_WalkOutActors[next].entity.Get());
                PlayerIntro_Show(p ? p->record : nullptr, IsHome(next) ? 1 : 0);
            }
        }
    }
    if (s_walkOutTimerOn && s_walkOutTimer > 0.0f)
        s_walkOutTimer -= g_SimFrameDt;

    int ran = 0;
    // The coaches run first, the home coach before the visitors' coach. When the latter gives the
    // release, the home players see it in the same update and the home coach in the next.
    const int order[kWalkOutActors] = {kWalkOutHomeCoach, kWalkOutAwayCoach, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int actor : order) {
        WalkOutActor& a = g_WalkOutActors[actor];
        if (a.done)
            continue;
        RunActor(a);
        ran = 1;
    }

    for (int i = 0; i < 3; ++i) {
        // Covers a fiftieth of what is left: from 100 units away it moves 2, then 1.96, slowing as
        // it comes near.
        g_WalkOutCamera.position[i] += (g_WalkOutCamera.nextPosition[i] - g_WalkOutCamera.position[i]) * kCameraApproach;
        g_WalkOutCamera.target[i] += (g_WalkOutCamera.nextTarget[i] - g_WalkOutCamera.target[i]) * kCameraApproach;
    }
    Camera_PlacePresentation(g_WalkOutCamera.position, g_WalkOutCamera.target, Camera_GetLens());

    g_IntroState.realElapsed = ZkTime_GetSeconds() - g_IntroState.realStart;
    return ran;
}

// Also runs when the walk-out was skipped, even before Sim_StartWalkOut, so it must not count on
// any actor having been set up.
void Sim_FinishWalkOut()
{
    // A skipped walk-out ends every script too, so that no scripted idle
    // goes on after it.
    for (WalkOutActor& a : g_WalkOutActors)
        a.done = 1;
    PlayerIntro_Hide();
    s_walkOutTimerOn = 0;
    Scene_SetLightFadeTime(1.0f);
    Con_AssignInitial();
}
