// The two-actor scenes, the post-game scene and the scripted presentation's
// scene state.
#include "Game/anim/AnimPairScene.h"

#include <cmath>

#include "Game/anim/Anim.h"
#include "Game/anim/AnimSample.h"
#include "Game/audio/AudioServices.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvTypes.h"
#include "Game/camera/CameraServices.h"
#include "Game/core/GameRandom.h"
#include "Game/core/GameServices.h"
#include "Game/core/GameTypes.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkrandom.h"
#include "Game/data/DataTypes.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/SceneMoves.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/EndGame.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"

namespace {

// Holds the address of the table entry and not its value, so a scene sees whatever number the
// entry has when the animation is used. The index is not checked here.
constexpr AnimRef A(int number) { return &g_AnimNumbers.numbers[number]; }

constexpr uint32_t kContactKind = 9;
constexpr uint32_t kStartKind = 17;
// ContactTime treats a contact event later than this as missing.
constexpr float kLatestContact = 5.0f;      // s
constexpr float kFirstBestHeight = 3048.0f; // cm
constexpr float kClearanceStep = 304.8f;    // cm, both axes
constexpr uint32_t kSkipButtons = 0x4c00;
// Half of the 65536 units in a full turn; a yaw offset of -1438 in the scene table is therefore
// about -7.9 degrees.
constexpr int32_t kHalfTurn = 32768;
constexpr int32_t kPostGameReaction = 6;
constexpr int32_t kSequenceModePostGame = 5;
constexpr int32_t kSequenceModeEnd = 10;
const float kPoseDirection[3] = {0.0f, -1.0f, 0.0f};

// Builds a scene whose partner is placed by the contact points. The derived heights, times and
// offsets stay zero until Anim_InitPairScenes fills them, and the start-at-event flags stay zero,
// so both animations start at time 0. The variant count must not exceed the filled animation
// pairs: Anim_StartPairScene does not test for null, and an unfilled pair would win its height
// search with a gap of 0.
constexpr AnimPairSceneDef Contact(AnimRef a0, AnimRef a1, AnimRef a2, AnimRef b0, AnimRef b1, AnimRef b2,
                                   int32_t yaw, uint32_t variants, uint32_t jointA, uint32_t jointB,
                                   AnimVec3 pointA, AnimVec3 pointB, uint32_t restoreInPregameOnly,
                                   uint32_t immediate = 0, uint32_t setHeight = 0)
{
    AnimPairSceneDef d{};
    d.animA[0] = a0, d.animA[1] = a1, d.animA[2] = a2;
    d.animB[0] = b0, d.animB[1] = b1, d.animB[2] = b2;
    d.yawOffset = yaw;
    d.partnerDistance = 230.0f;
    d.placementMode = kPairPlacementContact;
    d.setPartnerHeight = setHeight;
    d.variantCount = variants;
    d.contactKindA = kContactKind, d.contactKindB = kContactKind;
    d.contactJointA = jointA, d.contactJointB = jointB;
    d.localPointA = pointA, d.localPointB = pointB;
    d.restorePartner = 1;
    d.immediateStart = immediate;
    d.restoreInPregameOnly = restoreInPregameOnly;
    return d;
}

// Builds a scene with the partner at a set distance. Yaw picks the direction from the leader to
// the partner, while facing turns the partner away from his default, which is half a turn from the
// leader's heading.
constexpr AnimPairSceneDef Fixed(AnimRef a, AnimRef b, int32_t yaw, int32_t facing, float distance, uint32_t restore)
{
    AnimPairSceneDef d{};
    d.animA[0] = a;
    d.animB[0] = b;
    d.yawOffset = yaw;
    d.partnerFacingOffset = facing;
    d.partnerDistance = distance;
    d.placementMode = kPairPlacementFixed;
    d.variantCount = 1;
    d.contactKindA = kContactKind, d.contactKindB = kContactKind;
    d.restorePartner = restore;
    return d;
}

// Builds a one-actor scene. With no partner animation and fixed placement, Anim_InitPairScenes
// skips it and its contact data stays zero.
constexpr AnimPairSceneDef Single(AnimRef a0, AnimRef a1, AnimRef a2, uint32_t variants)
{
    AnimPairSceneDef d{};
    d.animA[0] = a0, d.animA[1] = a1, d.animA[2] = a2;
    d.placementMode = kPairPlacementFixed;
    d.variantCount = variants;
    d.contactKindA = kContactKind, d.contactKindB = kContactKind;
    return d;
}

constexpr AnimVec3 kPalm = {-9.0f, 0.0f, 0.0f};
constexpr AnimVec3 kSlap = {-8.0f, 0.0f, 11.0f};
constexpr AnimVec3 kChest = {0.0f, 0.0f, 15.24f};
constexpr AnimVec3 kZero = {0.0f, 0.0f, 0.0f};

// The hand-slap sound's scene types.
bool SlapsHands(int32_t type) { return type == 1 || type == 2 || type == 4 || type == 14; }

// The one running scene, shared by the functions here. Zeroed storage means done is 0, which reads
// as a running scene, so Anim_StartPairScene refuses to start anything until Anim_InitPairScenes
// or Anim_EndPairScene has set done.
AnimPairSceneState s_scene = {};

int32_t s_sceneSequenceMode = 0;
int32_t s_sceneFlags[3] = {};
// Wait for speech, speech requested, speech started.
int32_t s_sceneSpeech[3] = {};

const float kTunnelPaths[2][kAnimTunnelPoints][3] = {
    {{850.0f, 0.0f, -1678.0f}, {1364.0f, 0.0f, -2060.0f}, {1404.0f, 0.0f, -2769.0f}, {3433.0f, 0.0f, -4097.0f}},
    {{841.0f, 0.0f, 1573.0f}, {1319.0f, 0.0f, 1999.0f}, {1370.0f, 0.0f, 2680.0f}, {3091.0f, 0.0f, 3790.0f}},
};

// (x, z) turned by a 16-bit angle.
void Turn(float x, float z, int32_t angle, float* outX, float* outZ)
{
    // At angle 0 the point is unchanged; at a quarter turn (16384), (0, 1) becomes (1, 0). Forward
    // is thus (sin, cos), the same convention the fixed placement in PlacePartner uses.
    const float s = ZkMath_Sin(angle);
    const float c = ZkMath_Cos(angle);
    *outX = z * s + x * c;
    *outZ = z * c - x * s;
}

// A missing or late event gives 0, which makes Derive sample the pose at the first frame and makes
// PartnerRate fall back to normal speed.
float ContactTime(AnimRef ref, uint32_t kind)
{
    const float t = Anim_FindEventTime(ref, kind, 0.0f);
    return t < 0.0f || t > kLatestContact ? 0.0f : t;
}

float StartTime(AnimRef ref, uint32_t flag)
{
    if (!flag)
        return 0.0f;
    const float t = Anim_FindEventTime(ref, kStartKind, 0.0f);
    return std::isfinite(t) ? t : 0.0f;
}

struct ActorDerived {
    float height, start, contact;
    AnimVec3 offset;
};

// Works out where an actor's contact point lies relative to his root at the start of the
// animation. Results are for scale 1; Anim_StartPairScene and PlacePartner multiply by each
// actor's own scale.
ActorDerived Derive(AnimRef ref, uint32_t kind, uint32_t joint, const AnimVec3& point, uint32_t startFlag)
{
    ActorDerived d{};
    d.contact = ContactTime(ref, kind);
    d.start = StartTime(ref, startFlag);
    const int j = int(joint);
    float pos[3] = {};
    Anim_GetJointPosition(ref, j, pos, d.contact);
    AnimRootSample toContact{}, toStart{};
    Anim_GetRootOffset(ref, &toContact, 0.0f, d.contact);
    Anim_GetRootOffset(ref, &toStart, 0.0f, d.start);
    d.height = pos[1] + toContact.y;
    ZkMatrix m{};
    Anim_GetJointMatrix(ref, j, &m, d.contact);
    const float* r = m.m;
    // The matrix is laid out for row vectors, with the translation in elements 12 to 14, so each
    // output coordinate takes every fourth element.
    const float x = point.x * r[0] + point.y * r[4] + point.z * r[8] + r[12];
    const float y = point.x * r[1] + point.y * r[5] + point.z * r[9] + r[13];
    const float z = point.x * r[2] + point.y * r[6] + point.z * r[10] + r[14];
    // The joint is posed in the root's frame at the contact, so the point is first turned by the
    // yaw the root has gained by then. The root's travel from start to contact is added
    // afterwards, because it is already in the starting frame.
    Turn(x, z, toContact.yaw, &d.offset.x, &d.offset.z);
    d.offset.x += toContact.x - toStart.x;
    d.offset.z += toContact.z - toStart.z;
    d.offset.y = y + toStart.y;
    return d;
}

const AnimPairSceneDef* Def(int32_t type)
{
    return type >= 0 && type < kAnimPairSceneTypes ? &g_AnimPairScenes[type] : nullptr;
}

// Gives the live position array and not a copy, so a write through it moves the body. Null when
// the entity or its body is missing.
float* Pos(SimEntity* e) { return e && e->body ? e->body->position : nullptr; }

float Horizontal(const float* a, const float* b)
{
    const float dx = a[0] - b[0];
    const float dz = a[2] - b[2];
    return std::sqrt(dx * dx + dz * dz);
}

// The partner's rate matches his way to the contact to the leader's; an
// animation without its contact event plays at its own pace.
float PartnerRate(const AnimPairSceneDef& d, uint32_t va, uint32_t vb)
{
    const float wayA = d.contactTimeA[va] - d.startTimeA[va];
    const float wayB = d.contactTimeB[vb] - d.startTimeB[vb];
    // With both starts at 0, a leader's contact at 0.5 s and a partner's at 0.8 s give 1.6: the
    // partner plays faster and reaches his 0.8 s mark after 0.5 s.
    return wayA > 0.0f && wayB > 0.0f ? wayB / wayA : 1.0f;
}

// Puts the partner where the scene needs him and sets his playback rate. The leader's facing must
// be final before this call, since the partner's place and facing are both measured from it.
void PlacePartner(const AnimPairSceneDef& d, uint32_t va, uint32_t vb)
{
    SimEntity* a = s_scene.actorA;
    SimEntity* b = s_scene.actorB;
    const float* pa = Pos(a);
    float* pb = Pos(b);
    if (!pa || !pb)
        return;
    int32_t heading = Anim_GetFacing(a);
    // The scene that starts at once can take its heading from the leader's current pose, which may
    // differ from the facing stored for him.
    if (d.immediateStart && g_AnimPairSceneTuning.faceByPose && a->anim)
        heading = Anim_GetDirectionHeading(a, kPoseDirection);
    // Must be read before anything below moves the partner, as Anim_OnPairSceneActorDone uses
    // these values to put him back.
    s_scene.savedPositionB[0] = pb[0];
    s_scene.savedPositionB[1] = pb[1];
    s_scene.savedPositionB[2] = pb[2];
    s_scene.savedFacingB = Anim_GetFacing(b);
    float x, y, z;
    if (d.placementMode == kPairPlacementContact) {
        s_scene.rateB = PartnerRate(d, va, vb);
        s_scene.contactTimeB = d.contactTimeB[vb];
        const float sa = a->scale;
        const float sb = b->scale;
        float ax, az, bx, bz;
        Turn(d.contactOffsetA[va].x * sa, d.contactOffsetA[va].z * sa, heading, &ax, &az);
        // The partner will face half a turn beyond this angle, which flips the sign of his offset.
        // Adding the offset here is therefore the same as subtracting it in his final facing. With
        // heading and yaw 0, a leader's reach of 100 and a partner's of 90 along z put the partner
        // at 190 facing back, and his contact point lands on 190 - 90 = 100.
        Turn(d.contactOffsetB[vb].x * sb, d.contactOffsetB[vb].z * sb, heading + d.yawOffset, &bx, &bz);
        x = pa[0] + ax + bx;
        z = pa[2] + az + bz;
        // Raises or lowers the partner so that both contact points share one height. It takes
        // effect only for scenes with setPartnerHeight.
        y = pa[1] + d.contactOffsetA[va].y * sa - d.contactOffsetB[vb].y * sb;
        Anim_SetFacing(b, heading + d.yawOffset + kHalfTurn);
    } else {
        s_scene.rateB = 1.0f;
        const int32_t way = heading + d.yawOffset;
        const float dx = ZkMath_Sin(way);
        const float dz = ZkMath_Cos(way);
        // Normalised so that the distance is exact even if the sine and cosine are slightly off; a
        // zero length falls back to the +z direction.
        const float len = std::sqrt(dx * dx + dz * dz);
        x = pa[0] + d.partnerDistance * (len > 0.0f ? dx / len : 0.0f);
        z = pa[2] + d.partnerDistance * (len > 0.0f ? dz / len : 1.0f);
        y = pb[1];
        Anim_SetFacing(b, heading + kHalfTurn + d.partnerFacingOffset);
    }
    if (d.setPartnerHeight) {
        pb[1] = y;
        // Drops any vertical speed left from before, which would carry the partner off the height
        // just set.
        b->body->velocity[1] = 0.0f;
    }
    Anim_SetEntityPosition(b, x, z);
}

// Everyone else standing where the scene plays steps 10 feet on both axes
// toward the court's centre lines.
void ClearSpace()
{
    // In these two states bystanders are left where they are.
    const int32_t state = g_SimGameState;
    if (state == kGameStateFreeThrows || state == kGameStateIntroductions)
        return;
    SimEntity* a = s_scene.actorA;
    SimEntity* b = s_scene.actorB;
    const float* pa = Pos(a);
    const float* pb = Pos(b);
    if (!pa)
        return;
    float radius = g_AnimPairSceneTuning.clearance;
    if (state == kGameStatePeriodEnd || state == kGameStateGameOver)
        radius += g_AnimPairSceneTuning.extraClearance;
    float centre[3] = {pa[0], pa[1], pa[2]};
    // The circle round the midpoint covers the gap between the actors as well as their
    // surroundings. Actors 100 cm apart give 60.96 + 50 = 110.96 cm with the default tuning.
    float reach = g_AnimPairSceneTuning.clearance;
    if (pb) {
        for (int k = 0; k < 3; ++k)
            centre[k] = 0.5f * (pa[k] + pb[k]);
        reach += 0.5f * Horizontal(pa, pb);
    }
    const float* from = pb ? pb : pa;
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer) {
        SimEntity* e = &p->ent;
        float* pe = Pos(e);
        if (e == a || e == b || !pe)
            continue;
        // Three circles count: one round the midpoint and one round each actor. The actors' own
        // circles grow from 60.96 to 182.88 cm at a period end or game over, while the middle one
        // does not.
        const bool near = Horizontal(pe, centre) < reach || (pb && Horizontal(pe, pb) < radius) ||
                          Horizontal(pe, pa) < radius;
        if (!near)
            continue;
        // The direction comes from the scene's position, not the bystander's, so everyone cleared
        // moves the same way. It is a single step with no second check of the new spot.
        const float x = pe[0] + (from[0] > 0.0f ? -kClearanceStep : kClearanceStep);
        const float z = pe[2] + (from[2] > 0.0f ? -kClearanceStep : kClearanceStep);
        Anim_SetEntityPosition(e, x, z);
    }
}

// Starts both moves in one call so that the two animations run from the same moment; the partner's
// rate only lines up the contact if they do. Setting started also opens the contact check in
// Anim_SceneActorBUpdate.
void StartActorMoves()
{
    const AnimPairSceneDef* d = Def(s_scene.type);
    Mvs_StartAnimationMove(s_scene.actorA, s_scene.animA, int32_t(d ? d->immediateStart : 0), 1.0f);
    if (s_scene.actorB)
        Mvs_StartAnimationMove(s_scene.actorB, s_scene.animB, 0, s_scene.rateB);
    s_scene.started = 1;
}

void ClearSceneFlag(SimEntity* e)
{
    if (e && e->move)
        e->move->stateFlags &= ~kMoveFlagScene;
}

void PushOnce(SimEntity* e, const BehaviorDescriptor* desc)
{
    // An entity without an ai block is skipped, and so is one that already has the behaviour,
    // which keeps repeated calls from stacking it.
    if (e && e->ai && !Bhv_Find(e->ai, desc))
        Bhv_Push(e, desc);
}

uint32_t AnyControllerHeld()
{
    uint32_t held = 0;
    for (int c = 0; c < kInputControllers; ++c)
        held |= Input_GetHeld(c, 0);
    return held;
}

// The winners' or the losers' post-game idle, whenever none plays.
uint32_t PostGameIdle(SimEntity* e, int won)
{
    // Acts only while the scene flag is set on the move, which SendTeam does before pushing the
    // behaviour. The return of 0 instead of kBhvPop keeps the behaviour in place, so the idle is
    // started again if it ends.
    if (e && e->move && !Mvs_IsInPostGameIdle(e) && (e->move->stateFlags & kMoveFlagScene))
        Mvs_StartPostGameIdle(e, won);
    return 0;
}

void SendTeam(SimTeam* team, const BehaviorDescriptor* desc)
{
    if (!team)
        return;
    for (SimPlayer* p = team->firstPlayer; p; p = p->nextTeammate) {
        SimEntity* e = &p->ent;
        if (!e->ai || Bhv_Find(e->ai, desc))
            continue;
        if (e->move)
            e->move->stateFlags |= kMoveFlagScene;
        Bhv_Push(e, desc);
    }
}

} // namespace

// The index is the scene type, so the order matters: SlapsHands names types 1, 2, 4 and 14, and
// Anim_StartHeightMatchedScene picks 15 or 16. The table is not const because Anim_InitPairScenes
// writes the derived values into it.
AnimPairSceneDef g_AnimPairScenes[kAnimPairSceneTypes] = {
    Contact(A(597), A(759), A(1541), A(563), A(755), A(1536), kHalfTurn, 3, 20, 20, kPalm, kPalm, 0),
    Contact(A(60), A(60), A(475), A(57), A(57), A(479), 0, 3, 20, 20, kSlap, kSlap, 1),
    Contact(A(1430), A(689), A(1156), A(1447), A(698), A(1140), kHalfTurn, 3, 20, 20, kSlap, kSlap, 0),
    Contact(A(2105), nullptr, nullptr, A(2118), nullptr, nullptr, kHalfTurn, 1, 0, 27, {-20.0f, 0.0f, -20.0f}, kZero,
            0),
    Contact(A(60), A(475), A(60), A(57), A(479), A(57), 0, 3, 20, 20, kSlap, kSlap, 0),
    Contact(A(1428), A(2255), A(476), A(1445), A(2258), A(480), 0, 3, 20, 20, kPalm, kPalm, 0),
    Contact(A(154), nullptr, nullptr, A(167), nullptr, nullptr, 0, 1, 11, 11, kChest, kChest, 1),
    Contact(A(364), nullptr, nullptr, A(1598), nullptr, nullptr, 0, 1, 11, 11, kChest, kChest, 0, 0, 1),
    Contact(A(2043), nullptr, nullptr, A(164), nullptr, nullptr, 0, 1, 13, 20, kZero, kZero, 0),
    Single(A(1165), A(919), A(1504), 3),
    Single(A(1334), A(1160), A(779), 3),
    Single(A(2214), A(1837), A(2504), 3),
    Single(A(652), nullptr, nullptr, 1),
    Contact(A(316), nullptr, nullptr, A(310), nullptr, nullptr, 0, 1, 19, 19, {0.0f, 0.0f, -5.0f},
            {0.0f, 0.0f, -5.0f}, 1),
    Contact(A(143), A(571), nullptr, A(133), A(590), nullptr, 0, 2, 27, 20, kZero, kZero, 1),
    Contact(A(523), nullptr, nullptr, A(539), nullptr, nullptr, -1438, 1, 20, 20, kZero, kZero, 0, 1),
    Contact(A(1237), nullptr, nullptr, A(1226), nullptr, nullptr, -782, 1, 20, 20, kSlap, kSlap, 0, 1),
    Fixed(A(1111), A(1117), 0, 0, 120.0f, 1),
    Fixed(A(1111), A(1117), 0, 0, 230.0f, 0),
    Fixed(A(1197), A(1183), -17203, -26117, 230.0f, 0),
    Single(A(1891), A(469), nullptr, 2),
    Single(A(1891), A(469), A(147), 3),
    Single(A(2254), A(1512), nullptr, 2),
    Single(A(1743), A(1523), A(2088), 2),
};

AnimPairSceneTuning g_AnimPairSceneTuning = {60.96f, 121.92f, 1, 0, 4, 1.0f};

const BehaviorDescriptor g_AnimSceneActorA = {Anim_SceneActorAUpdate, nullptr, 0};
const BehaviorDescriptor g_AnimSceneActorB = {Anim_SceneActorBUpdate, nullptr, 0};
const BehaviorDescriptor g_AnimPostGameWinner = {Anim_PostGameWinnerUpdate, nullptr, 0};
const BehaviorDescriptor g_AnimPostGameLoser = {Anim_PostGameLoserUpdate, nullptr, 0};

const AnimPairSceneState* Anim_GetPairSceneState() { return &s_scene; }

int Anim_GetTunnelPointCount() { return kAnimTunnelPoints; }

// A team other than 0 or 1, or an index out of range, gives the origin and not an untouched
// output.
void Anim_GetTunnelPoint(float* out, int team, int index)
{
    if (!out)
        return;
    const bool valid = (team == 0 || team == 1) && index >= 0 && index < kAnimTunnelPoints;
    for (int k = 0; k < 3; ++k)
        out[k] = valid ? kTunnelPaths[team][index][k] : 0.0f;
}

// Has to run before any contact scene starts, since the variant choice and the placement both read
// the values derived here. It also discards the running scene, without restoring the partner.
void Anim_InitPairScenes()
{
    for (AnimPairSceneDef& d : g_AnimPairScenes) {
        if (d.placementMode != kPairPlacementContact)
            continue;
        for (int v = 0; v < kAnimPairSceneVariants; ++v) {
            if (!d.animA[v] || !d.animB[v])
                continue;
            const ActorDerived a = Derive(d.animA[v], d.contactKindA, d.contactJointA, d.localPointA, d.startAtEventA);
            const ActorDerived b = Derive(d.animB[v], d.contactKindB, d.contactJointB, d.localPointB, d.startAtEventB);
            d.contactHeightA[v] = a.height, d.contactHeightB[v] = b.height;
            d.startTimeA[v] = a.start, d.startTimeB[v] = b.start;
            d.contactTimeA[v] = a.contact, d.contactTimeB[v] = b.contact;
            d.contactOffsetA[v] = a.offset, d.contactOffsetB[v] = b.offset;
        }
    }
    s_scene = {};
    s_scene.done = 1;
    s_scene.lastSingleVariant = 0;
}

// Chooses the variants, places the partner, clears the space and then starts or schedules the
// moves. The request is dropped silently while another scene runs.
void Anim_StartPairScene(int32_t type, SimEntity* actorA, SimEntity* actorB)
{
    const AnimPairSceneDef* d = Def(type);
    if (!s_scene.done || !d || !actorA || d->variantCount == 0)
        return;
    const uint32_t count = d->variantCount < kAnimPairSceneVariants ? d->variantCount : kAnimPairSceneVariants;
    // Turns a free-throw leader along his team's direction before PlacePartner reads his facing.
    // The type check must come first, as only a player entity may be read as a SimPlayer.
    if (g_SimGameState == kGameStateFreeThrows && actorA->type == kSimEntityPlayer) {
        const SimPlayer* p = reinterpret_cast<const SimPlayer*>(actorA);
        const bool positive = p->team && p->team->gameState && p->team->gameState->Direction > 0;
        Anim_SetFacing(actorA, positive ? 0 : kHalfTurn);
    }
    uint32_t va = 0, vb = 0;
    if (actorB) {
        // Each leader animation is tried with each partner animation, so the two may come from
        // different variants. At scale 1, leader heights 200 and 230 with partner heights 228 and
        // 205 give gaps 28, 5, 2 and 25, so va is 1 and vb is 0. Ties keep the earlier pair, and
        // if no gap is under the starting limit both stay 0.
        float best = kFirstBestHeight;
        for (uint32_t i = 0; i < count; ++i)
            for (uint32_t j = 0; j < count; ++j) {
                const float gap = std::fabs(d->contactHeightB[j] * actorB->scale - d->contactHeightA[i] * actorA->scale);
                if (gap < best) {
                    best = gap;
                    va = i;
                    vb = j;
                }
            }
    } else {
        uint32_t r = uint32_t(ZkRandom_Next(&g_GameRandom) % count);
        // Avoids playing the same variant twice running: with three variants, drawing 2 after 2
        // gives 0. A scene with one variant still repeats. The remembered number is shared by all
        // single-actor types.
        if (r == s_scene.lastSingleVariant)
            r = r + 1 < count ? r + 1 : 0;
        s_scene.lastSingleVariant = r;
        va = r;
    }
    s_scene.actorA = actorA;
    s_scene.actorB = actorB;
    s_scene.animA = d->animA[va];
    s_scene.animB = actorB ? d->animB[vb] : nullptr;
    s_scene.type = type;
    s_scene.finishedA = 0;
    // With no partner his half counts as finished from the start, so the leader's end alone closes
    // the scene.
    s_scene.finishedB = actorB ? 0 : 1;
    s_scene.done = 0;
    s_scene.soundPlayed = 0;
    s_scene.started = 0;
    s_scene.rateB = 1.0f;
    s_scene.contactTimeB = 0.0f;
    // Comes after the rate and contact time are reset, because it overwrites both for contact
    // scenes, and before ClearSpace, which measures from both actors.
    if (actorB)
        PlacePartner(*d, va, vb);
    ClearSpace();
    // No behaviours are pushed on this path, so the contact check and the button skip in
    // Anim_SceneActorBUpdate do not apply to it.
    if (d->immediateStart) {
        StartActorMoves();
        return;
    }
    PushOnce(actorA, &g_AnimSceneActorA);
    PushOnce(actorB, &g_AnimSceneActorB);
}

// Looks for the teammate closest in height and starts a scene with him if the gap is within
// tolerance. For a height of 78, teammates of 84, 75 and 81 give gaps 6, 3 and 3; the one of 75 is
// taken, as the first of equals, and 3 passes the default limit of 4.
int Anim_StartHeightMatchedScene(SimEntity* player)
{
    if (!player || player->type != kSimEntityPlayer)
        return 0;
    const SimPlayer* self = reinterpret_cast<const SimPlayer*>(player);
    if (!self->record || !self->team)
        return 0;
    SimPlayer* mate = nullptr;
    int best = 0;
    for (SimPlayer* p = self->team->firstPlayer; p; p = p->nextTeammate) {
        if (p == self || !p->record)
            continue;
        const int gap = std::abs(int(p->record->height) - int(self->record->height));
        if (!mate || gap < best) {
            mate = p;
            best = gap;
        }
    }
    if (!mate || best > g_AnimPairSceneTuning.heightTolerance || !s_scene.done)
        return 0;
    const float r = ZkRandom_NextFloat(&g_GameRandom);
    Anim_StartPairScene(r > g_AnimPairSceneTuning.drawThreshold ? 15 : 16, player, &mate->ent);
    return 1;
}

// Called once for each actor; the scene closes only on the call that completes the pair. Entities
// outside the scene are ignored.
void Anim_OnPairSceneActorDone(SimEntity* entity)
{
    // A scene already over (skipped, or ended by the pre-game) has nothing
    // left to finish or to put back.
    if (s_scene.done || !entity)
        return;
    if (entity == s_scene.actorA)
        s_scene.finishedA = 1;
    else if (entity == s_scene.actorB)
        s_scene.finishedB = 1;
    else
        return;
    if (!s_scene.finishedA || !s_scene.finishedB)
        return;
    Camera_SetSceneEndedFlag();
    SimEntity* b = s_scene.actorB;
    if (b && b->body)
        Anim_ResetMotionModifier(&b->body->motion);
    const AnimPairSceneDef* d = Def(s_scene.type);
    // Must be set before the repeat below, since Anim_StartPairScene refuses to start while a
    // scene is running.
    s_scene.done = 1;
    if (g_AnimPairSceneTuning.repeatScene) {
        Anim_StartPairScene(s_scene.type, s_scene.actorA, b);
        return;
    }
    // Some scene types put the partner back only during the pre-game sequence; elsewhere he stays
    // where the scene left him.
    if (b && d && d->restorePartner && (!d->restoreInPregameOnly || g_PregameSeqActive)) {
        Anim_SetEntityPosition(b, s_scene.savedPositionB[0], s_scene.savedPositionB[2]);
        Anim_SetFacing(b, s_scene.savedFacingB);
    }
}

// Cuts the scene short without moving the partner back or raising the camera flag. The partner's
// behaviour sees done on its next update and pops.
void Anim_EndPairScene()
{
    s_scene.done = 1;
    s_scene.finishedA = 1;
    s_scene.finishedB = 1;
}

uint32_t Anim_IsPairSceneDone() { return s_scene.done; }
int Anim_IsPairSceneRunning() { return s_scene.done ? 0 : 1; }

int Anim_IsInPairScene(const SimEntity* entity)
{
    // The actor pointers outlive the scene, so done has to be tested too. The two getters below
    // can likewise return the actors of a finished scene.
    return !s_scene.done && entity && (entity == s_scene.actorA || entity == s_scene.actorB) ? 1 : 0;
}

SimEntity* Anim_GetPairSceneActorA() { return s_scene.actorA; }
SimEntity* Anim_GetPairSceneActorB() { return s_scene.actorB; }

void Anim_PushSceneActorA(SimEntity* entity) { PushOnce(entity, &g_AnimSceneActorA); }
void Anim_PushSceneActorB(SimEntity* entity) { PushOnce(entity, &g_AnimSceneActorB); }

// The leader's behaviour lasts one update: it starts the moves of both actors and pops.
uint32_t Anim_SceneActorAUpdate(SimEntity* entity, BhvWord*)
{
    ClearSceneFlag(entity);
    StartActorMoves();
    return kBhvPop;
}

// The partner's behaviour stays for the whole scene, asking to run again each frame, so that it
// can catch the contact moment and the skip buttons.
uint32_t Anim_SceneActorBUpdate(SimEntity* entity, BhvWord*)
{
    if (entity->ai)
        entity->ai->flags |= kAiFlagRunNextFrame;
    ClearSceneFlag(entity);
    const AnimPairSceneDef* d = Def(s_scene.type);
    // Both times are on the partner's own animation clock, so the rate needs no correction here.
    // Waiting for started keeps the clock of his earlier animation from triggering the contact,
    // and soundPlayed is set even for types without a slap, so the moment is handled once.
    if (d && d->placementMode == kPairPlacementContact && entity->anim && !s_scene.done && s_scene.started &&
        !s_scene.soundPlayed && entity->anim->chanA.time > s_scene.contactTimeB) {
        s_scene.soundPlayed = 1;
        if (SlapsHands(s_scene.type))
            Snd_PlayHandFive(entity);
    }
    // Any one of the skip buttons on any controller is enough. Marking the leader finished first
    // lets the partner's call complete the pair, so the usual closing steps run and this behaviour
    // pops in the same update.
    if (!s_scene.done && g_SimGameState == kGameStateFreeThrows && (AnyControllerHeld() & kSkipButtons)) {
        s_scene.finishedA = 1;
        Anim_OnPairSceneActorDone(s_scene.actorB);
    }
    return s_scene.done ? kBhvPop : 0;
}

void Anim_SetSceneSequenceMode(int32_t mode) { s_sceneSequenceMode = mode; }
int32_t Anim_GetSceneSequenceMode() { return s_sceneSequenceMode; }

void Anim_RearmSceneFlags()
{
    for (int32_t& f : s_sceneFlags)
        f = 1;
}

void Anim_StartPostGameScene()
{
    Anim_SetSceneSequenceMode(kSequenceModePostGame);
    s_scene.lastSingleVariant = 0;
    // Old behaviours are cleared before the new ones are pushed; the other way round, the
    // post-game behaviours would be wiped as well.
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        Bhv_Clear(&p->ent);
    SendTeam(EndGame_GetWinner(), &g_AnimPostGameWinner);
    SendTeam(EndGame_GetLoser(), &g_AnimPostGameLoser);
    Bhv_StartTeamReaction(0, kPostGameReaction);
    Bhv_StartTeamReaction(1, kPostGameReaction);
    Anim_SetSceneSequenceMode(kSequenceModeEnd);
}

void Anim_UpdatePostGameScene() {}

uint32_t Anim_PostGameWinnerUpdate(SimEntity* entity, BhvWord*) { return PostGameIdle(entity, 1); }
uint32_t Anim_PostGameLoserUpdate(SimEntity* entity, BhvWord*) { return PostGameIdle(entity, 0); }

// Starts a fresh wait: the requested and started marks are cleared so that those of an earlier
// speech are not taken for this one.
void Anim_ArmSceneSpeechWait()
{
    s_sceneSpeech[0] = 1;
    s_sceneSpeech[1] = 0;
    s_sceneSpeech[2] = 0;
}

int Anim_IsSceneWaitingForSpeech() { return s_sceneSpeech[0]; }
