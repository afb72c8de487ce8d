/*
 * Animates both baskets: stand and rim pose, net swing, and the clock digits on the backboards.
 * Basket_Load finds the models and builds a private net for each; after that either Basket_Update,
 * in live play, or Basket_PlayReplayFrame, from recorded frames, drives the same posing code. In
 * both paths the model is posed before its net, because the net hangs on the hoop joint's matrix.
 * Arena_BasketReact only sets flags and values on a basket, and the shared record holds the ball,
 * the clock and the replay position that the steps have in common.
 */
#include "Game/arena/Basket.h"

#include <cmath>

#include "Game/arena/ArenaDraw.h"
#include "Game/arena/ArenaServices.h"
#include "Game/arena/Rim.h"
#include "Game/arena/Stadium.h"
#include "Game/arena/StadiumParts.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkres.h"
#include "Game/core/zksprintf.h"
#include "Game/core/zkstring.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/gfx/zkmesh.h"
#include "Game/gfx/zkview.h"
#include "Game/gfx/zkvu1.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"

// Index 0 is the "basketh" model and index 1 "basketa"; Arena_BasketReact picks 1 for a positive
// side.
BasketModel g_BasketModels[2];

namespace {

// The replay buffer's handler: the two records' payloads follow their headers.
void PlayReplayRecords(ReplayBuffer*, ReplayRecordHeader* a, ReplayRecordHeader* b, float t)
{
    if (!a || !b)
        return;
    Basket_PlayReplayFrame(t, reinterpret_cast<const uint8_t*>(a) + kReplayRecordHeaderBytes,
                           reinterpret_cast<const uint8_t*>(b) + kReplayRecordHeaderBytes);
}

BasketShared s_shared;

constexpr uint32_t kTypeScene = ZkRes_FourCC("SCNE");
// The joint whose matrix carries the net; a model needs at least four joints to have it.
constexpr uint32_t kHoopJoint = 3;
constexpr float kNetWakeDistance = 24.765f;   // cm from the net's anchor
constexpr float kNetBallRadius = 13.335f;
constexpr float kReplayFrameSeconds = 1.0f / 30.0f;
// The most joints one mesh draw sends; the local matrices are posed here.
constexpr uint32_t kMaxPoseJoints = 85;

const char* const kModelNames[2] = {"basketh", "basketa"};
const char* const kReflectionNames[2] = {"basketh_reflected", "basketa_reflected"};
const char* const kSuffixes[2] = {"", "_away"};
const char* const kDisplayNames[kBasketDisplayMaterials] = {
    "shot_dig1", "shot_dig2", "shot_dig3", "shot_dig4", "shot_dig5", "shot_dig6", "shot_up",
    "shot_down", "hoop01",    "hoop02",    "hoop03",    "hoop04",    "hoop05",    "hoop06",
    "hoop07",    "hoop08",    "hoop09",    "hoop10",    "hoop11",    "hoop12"};

// The digit atlas: 11 glyphs in one 128 x 128 texture, glyph 10 blank.
const float kGlyphU[11] = {0, 32, 64, 96, 0, 32, 64, 96, 0, 32, 64};
// Four glyphs a row, 32 texels apart: glyph 6 lies at (64, 43), which Basket_SetDigit turns into
// the offsets 0.5 and 43/128.
const float kGlyphV[11] = {0, 0, 0, 0, 43, 43, 43, 43, 85, 85, 85};

constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Scratch shared by both baskets and their nets, so only one node can be computed at a time.
alignas(16) float s_locals[kMaxPoseJoints * 16];

int GameType() { return g_GameSettings.GameType; }

void SetIdentity(float* m) { ZkMem_Copy(m, kIdentity, sizeof kIdentity); }

// The node's joint matrices from the local ones already in them, the node's
// own matrix the root.
void ComputeNode(ZkSceneNode* node)
{
    const ZkMesh* mesh = node->mesh.Get();
    float* joints = node->jointMatrices.Get();
    if (!mesh || !joints || !mesh->joints || mesh->jointCount > kMaxPoseJoints)
        return;
    ZkMem_Copy(s_locals, joints, mesh->jointCount * 16u * sizeof(float));
    ZkMesh_ComputeJointMatrices(mesh, joints, s_locals, node->matrix);
}

// Zero covers a missing node, mesh or matrix array, so callers use the count as their one test
// before touching the matrices.
uint32_t JointCount(const ZkSceneNode* node)
{
    return node && node->mesh && node->jointMatrices ? node->mesh->jointCount : 0;
}

void SetAllIdentity(ZkSceneNode* node)
{
    const uint32_t n = JointCount(node);
    for (uint32_t j = 0; j < n; ++j)
        SetIdentity(node->jointMatrices.Get() + 16 * j);
}

const float* HoopMatrix(const BasketModel& m)
{
    return JointCount(m.model) > kHoopJoint ? m.model->jointMatrices.Get() + 16 * kHoopJoint : nullptr;
}

// ---- Nets ------------------------------------------------------------------

// After every step: no free point of the net lies inside the ball.
void Basket_NetBallCallback(BasketNet* net, void* user)
{
    // The user pointer carries the basket number itself, packed by StepNet, and is not an address.
    const int basket = int(reinterpret_cast<intptr_t>(user));
    if (basket < 0 || basket > 1 || !net->particles)
        return;
    const float* hoop = HoopMatrix(g_BasketModels[basket]);
    if (!hoop)
        return;
    ZkSceneNode* node = net->node.Get();
    const uint32_t joints = JointCount(node);
    for (int p = 0; p < net->particleCount; ++p) {
        NetParticle& q = net->particles[p];
        if (q.fixed || !q.joint)
            continue;
        float d[3];
        // The points are kept relative to the hoop, so the hoop's translation brings them to the
        // ball's space; its rotation is not applied here.
        for (int i = 0; i < 3; ++i)
            d[i] = q.position[i] + hoop[12 + i] - s_shared.ball[i];
        const float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        // At the ball's very centre there is no way out to push along.
        if (len >= kNetBallRadius || len == 0.0f)
            continue;
        // Scales the offset out to the ball's surface: at 10 cm from the centre s is 0.3335, and
        // the point moves out 3.335 cm to 13.335.
        const float s = kNetBallRadius / len - 1.0f;
        for (int i = 0; i < 3; ++i) {
            q.position[i] += d[i] * s;
            // The joint takes the same shift as its point, or the drawn net would still cut
            // through the ball this frame.
            if (q.jointIndex >= 0 && uint32_t(q.jointIndex) < joints)
                node->jointMatrices[16 * q.jointIndex + 12 + i] += d[i] * s;
        }
    }
}

// Once at build: the highest points hang on the rim.
void Basket_NetPinCallback(BasketNet* net, void* user, NetLink*)
{
    const float* m = static_cast<const float*>(user);
    float top = -1e30f;
    for (int p = 0; p < net->particleCount; ++p)
        if (net->particles[p].joint)
            top = std::fmax(top, net->particles[p].position[1]);
    net->fixedCount = 0;
    for (int p = 0; p < net->particleCount; ++p) {
        NetParticle& q = net->particles[p];
        q.fixed = q.joint && std::fabs(q.position[1] - top) <= 0.000001f ? 1 : 0;
        net->fixedCount += q.fixed;
        // The rest position is stored before the matrix is applied, so it stays in the net's own
        // space while the position moves on.
        ZkMem_Copy(q.restPosition, q.position, sizeof q.position);
        if (m) {
            const float r[3] = {q.position[0], q.position[1], q.position[2]};
            for (int i = 0; i < 3; ++i)
                q.position[i] = r[0] * m[i] + r[1] * m[4 + i] + r[2] * m[8 + i] + m[12 + i];
        }
    }
    net->freeCount = net->particleCount - net->fixedCount;
}

// The net hung on its hoop as posed this frame.
void PoseNetOnHoop(BasketModel& m)
{
    ZkSceneNode* net = m.netNode.Get();
    const float* hoop = HoopMatrix(m);
    if (!JointCount(net) || !hoop)
        return;
    // Only the first joint takes the hoop's matrix; the others keep their local ones and follow
    // through ComputeNode. PoseModel must have run before, or the net hangs on an older hoop pose.
    ZkMem_Copy(net->jointMatrices.Get(), hoop, 16 * sizeof(float));
    ComputeNode(net);
}

void StepNet(int basket, bool step)
{
    BasketModel& m = g_BasketModels[basket];
    if (!m.netNode)
        return;
    // The matrices still hold the last computed pose, so they go back to identity before they can
    // serve as local ones again. Without a step this leaves the net at rest on the hoop.
    SetAllIdentity(m.netNode.Get());
    if (step)
        Net_Step(&m.netGrid, kIdentity, reinterpret_cast<void*>(intptr_t(basket)));
    PoseNetOnHoop(m);
}

void Basket_ResetNets()
{
    for (BasketModel& m : g_BasketModels) {
        if (!m.netNode)
            continue;
        SetAllIdentity(m.netNode.Get());
        PoseNetOnHoop(m);
        Net_ResetMotion(&m.netGrid);
    }
}

// The live net: stepped while it swings or the ball is near its anchor,
// snapped once to rest when it settles.
void UpdateNet(int basket)
{
    BasketModel& m = g_BasketModels[basket];
    ZkSceneNode* net = m.netNode.Get();
    if (!JointCount(net))
        return;
    // The first joint's translation, as the net was last hung.
    const float* anchor = net->jointMatrices.Get() + 12;
    float d2 = 0.0f;
    for (int i = 0; i < 3; ++i)
        d2 += (s_shared.ball[i] - anchor[i]) * (s_shared.ball[i] - anchor[i]);
    if (!Net_IsSettled(&m.netGrid) || std::sqrt(d2) < kNetWakeDistance) {
        StepNet(basket, true);
        // Remembers that a rest pose is still owed. Once the net has settled and been posed at
        // rest, neither branch runs and its matrices stay as they are until it wakes.
        s_shared.netMoving[basket] = 1;
    } else if (s_shared.netMoving[basket]) {
        StepNet(basket, false);
        s_shared.netMoving[basket] = 0;
    }
}

// ---- Stand and rim -----------------------------------------------------------

void PoseModel(BasketModel& m, const float* standQuat, const float* rimQuat)
{
    ZkSceneNode* node = m.model.Get();
    const uint32_t joints = JointCount(node);
    // Both pivots must exist before either is written, so a model with too few joints keeps its
    // whole pose.
    if (joints <= s_shared.rimJoint || joints <= s_shared.standJoint)
        return;
    // The rotations are applied to fresh identities; on last frame's computed matrices they would
    // add up.
    SetAllIdentity(node);
    ZkMath_MatrixRotateByQuat(node->jointMatrices.Get() + 16 * s_shared.rimJoint, rimQuat, 1);
    ZkMath_MatrixRotateByQuat(node->jointMatrices.Get() + 16 * s_shared.standJoint, standQuat, 1);
    ComputeNode(node);
}

// Does not check the node or the index; the caller tests JointCount first.
void JointPosition(const ZkSceneNode* node, uint32_t joint, float* out)
{
    const float* m = node->jointMatrices.Get() + 16 * joint;
    for (int i = 0; i < 3; ++i)
        out[i] = m[12 + i];
}

bool HasJoint(const ZkSceneNode* node, const char* name)
{
    return node && node->mesh && ZkMesh_FindJoint(node->mesh.Get(), name);
}

int Basket_FindPivots()
{
    // The names are looked up on the first basket only and serve as a test that the pivots exist.
    // The indices below are fixed, so the joint order in the models has to agree with them.
    const ZkSceneNode* first = g_BasketModels[0].model.Get();
    if (!HasJoint(first, "basepivot") || !HasJoint(first, "rimpivot"))
        return 0;
    s_shared.standJoint = 1;
    s_shared.rimJoint = 2;
    ZkMem_Set(s_shared.contactPoint, 0, sizeof s_shared.contactPoint);
    Rim_InitAll();
    for (int b = 0; b < 2; ++b) {
        const ZkSceneNode* node = g_BasketModels[b].model.Get();
        if (JointCount(node) <= kHoopJoint)
            continue;
        // Read from the joint matrices as they stand, so the models must already be posed when
        // Basket_Load runs.
        float hoop[3], rim[3], stand[3];
        JointPosition(node, kHoopJoint, hoop);
        JointPosition(node, s_shared.rimJoint, rim);
        JointPosition(node, s_shared.standJoint, stand);
        Rim_SetPivots(b, hoop, rim, stand);
    }
    return 1;
}

ZkMaterial* FindMaterial(ZkScene* scene, const char* name) { return ZkScene_FindMaterial(scene, name); }

void Basket_FindDisplayMaterials(ZkScene* scene)
{
    for (int b = 0; b < 2; ++b)
        for (int i = 0; i < kBasketDisplayMaterials; ++i) {
            char name[64];
            // Gives "Hshot_dig1" for basket 0 and "Hshot_dig1_away" for basket 1; the second try
            // puts _DOUBLESIDED before the side's suffix. A material found under neither name
            // stays null, and the digit code skips it.
            ZkString_PrintfMax(name, int(sizeof name), "%c%s%s", 'H', kDisplayNames[i], kSuffixes[b]);
            ZkMaterial* m = FindMaterial(scene, name);
            if (!m) {
                ZkString_PrintfMax(name, int(sizeof name), "%c%s_DOUBLESIDED%s", 'H', kDisplayNames[i], kSuffixes[b]);
                m = FindMaterial(scene, name);
            }
            if (m)
                ZkMaterial_SetAlphaRef(m, 0.0f);
            g_BasketModels[b].displayMaterials[i] = m;
        }
}

uint32_t InstanceHalf(ZkScene* net)
{
    // Rounds up to 4 and then to 128 bytes, so that the second instance starts on a multiple of
    // 128 from the first: 1000 bytes become 1024.
    const uint32_t size = (ZkScene_GetInstanceSize(net, kZkSceneCopyJointMatrices) + 3u) & ~3u;
    return (size + 127u) & ~127u;
}

// This basket's private net; a missing net scene or node leaves the basket
// without a net.
void LoadNet(int basket, ZkScene* net, uint8_t* half)
{
    BasketModel& m = g_BasketModels[basket];
    if (!net || !half)
        return;
    ZkScene* instance = ZkScene_CreateInstance(net, kZkSceneCopyJointMatrices, half);
    if (!instance)
        return;
    // Kept even when the node search below fails; the null netNode is what makes the later steps
    // skip this net.
    m.netInstance = instance;
    ZkSceneNode* node = nullptr;
    for (uint32_t i = 0; instance->nodes && i < instance->nodeCount; ++i)
        if (instance->nodes[i].name && ZkString_CompareSensitive(instance->nodes[i].name.Get(), "net_poly") == 0) {
            node = &instance->nodes[i];
            break;
        }
    if (!JointCount(node) || !node->mesh->joints) {
        Game_DebugPrintf("Basket_Load: no net node for basket %d\n", basket);
        return;
    }
    m.netNode = node;
    // Puts the net in its rest pose at the origin, so that Net_Build receives computed matrices
    // that do not depend on where the hoop stands.
    SetAllIdentity(node);
    SetIdentity(node->matrix);
    ComputeNode(node);
    // Both callbacks go in before Net_Build, as the pinning one runs during the build.
    m.netGrid.stepCallback = Basket_NetBallCallback;
    m.netGrid.buildCallback = Basket_NetPinCallback;
    Net_Build(&m.netGrid, node, node->jointMatrices.Get());
}

// ---- Clock displays ------------------------------------------------------------

void Basket_SetDigit(int slot, int digit, bool blankIfZero)
{
    // Only a zero can be blanked, which hides leading zeros: 7 seconds show as " 7" and not "07".
    // Values outside the atlas are clamped, negative ones to 0 and large ones to the blank.
    int glyph = digit == 0 && blankIfZero ? kBasketBlankGlyph : digit;
    if (glyph < 0)
        glyph = 0;
    if (glyph > kBasketBlankGlyph)
        glyph = kBasketBlankGlyph;
    for (BasketModel& m : g_BasketModels)
        if (ZkMaterial* mat = m.displayMaterials[slot].Get()) {
            ZkMaterial_SetTexOffsetU(mat, kGlyphU[glyph] / 128.0f);
            ZkMaterial_SetTexOffsetV(mat, kGlyphV[glyph] / 128.0f);
        }
}

void SetSeparator(float v)
{
    for (BasketModel& m : g_BasketModels)
        if (ZkMaterial* mat = m.displayMaterials[kBasketSlotSeparator].Get()) {
            ZkMaterial_SetTexOffsetU(mat, 0.0f);
            ZkMaterial_SetTexOffsetV(mat, v);
        }
}

void RefreshDisplays()
{
    int32_t* c = s_shared.clock;
    int32_t* shown = s_shared.shown;
    const int32_t shot = c[0], minutes = c[1], seconds = c[2], tenths = c[3];
    // In the last minute the four digits change from minutes and seconds to seconds and tenths; a
    // practice game has zero minutes too, but keeps the minutes layout.
    const bool tenthsMode = minutes == 0 && GameType() != kGameTypePractice;
    // Tenths count as a change only while they are shown, so the materials are otherwise written
    // at most once a second for the game clock. Basket_Load zeroes the shown values, so a clock of
    // zeros counts as already displayed.
    const bool changed = tenthsMode ? (shot != shown[0] || seconds != shown[2] || tenths != shown[3])
                                    : (shot != shown[0] || minutes != shown[1] || seconds != shown[2]);
    if (!changed)
        return;
    // The shot clock goes dark once it exceeds the time left: with 18 seconds to play and 24 on
    // the shot clock, both its digits are blank.
    const bool shotBlank = minutes == 0 && seconds < shot;
    for (int i = 0; i < 4; ++i)
        shown[i] = c[i];
    if (shotBlank) {
        Basket_SetDigit(kBasketSlotShotTens, kBasketBlankGlyph, false);
        Basket_SetDigit(kBasketSlotShotUnits, kBasketBlankGlyph, false);
    } else {
        Basket_SetDigit(kBasketSlotShotTens, shot / 10, true);
        Basket_SetDigit(kBasketSlotShotUnits, shot % 10, false);
    }
    if (tenthsMode) {
        Basket_SetDigit(0, seconds / 10, true);
        Basket_SetDigit(1, seconds % 10, false);
        Basket_SetDigit(2, tenths, false);
        // Seconds and tenths need three digits, so the fourth is blanked: 9.4 seconds show as
        // blank, 9, 4, blank.
        Basket_SetDigit(3, kBasketBlankGlyph, false);
        SetSeparator(16.0f / 128.0f);
    } else {
        Basket_SetDigit(0, minutes / 10, true);
        Basket_SetDigit(1, minutes % 10, false);
        Basket_SetDigit(2, seconds / 10, false);
        Basket_SetDigit(3, seconds % 10, false);
        SetSeparator(0.0f);
    }
}

void ComputeClock()
{
    int32_t* c = s_shared.clock;
    if (GameType() == kGameTypePractice) {
        c[0] = c[1] = c[2] = c[3] = 0;
    } else {
        const float length = REF_GetShotClockLength();
        // With the rule off, or a clock above the full length, the display holds the full length.
        const float shot = g_GameSettings.RuleShotClock && g_ShotClock <= length ? g_ShotClock : length;
        // The shot clock rounds up, so 23.4 shows 24 and 0.3 still shows 1; zero appears only when
        // the time is really gone. The game clock below is cut off instead: 125.7 gives 2 minutes,
        // 5 seconds and 7 tenths.
        c[0] = shot > 0.0f && shot != std::trunc(shot) ? ZkMath_TruncToInt(std::ceil(shot)) : ZkMath_TruncToInt(shot);
        const float g = g_GameClock;
        c[1] = ZkMath_TruncToInt(g / 60.0f);
        c[2] = ZkMath_TruncToInt(g) % 60;
        c[3] = ZkMath_TruncToInt(g * 10.0f) % 10;
    }
    RefreshDisplays();
}

void CopyQuat(float* out, const float* in) { ZkMem_Copy(out, in, 4 * sizeof(float)); }

} // namespace

int Basket_Load()
{
    // Clears both records without releasing what they point to, so Basket_Free has to run before a
    // second load.
    ZkMem_Set(g_BasketModels, 0, sizeof g_BasketModels);
    ZkMem_Set(&s_shared, 0, sizeof s_shared);
    // Starts both nets as moving, so the first update that finds one settled still poses it at
    // rest.
    s_shared.netMoving[0] = s_shared.netMoving[1] = 1;

    auto* net = static_cast<ZkScene*>(ZkRes_FindItem("GAMEDATA", kTypeScene, "net"));
    if (!net)
        Game_DebugPrintf("Basket_Load: no net scene\n");
    for (uint32_t i = 0; net && net->materials && i < net->materialCount; ++i) {
        ZkMaterial* m = &net->materials[i];
        ZkMaterial_SetBlendMode(m, kZkBlendCutOut);
        ZkMaterial_SetDepthWrite(m, 1);
        ZkMaterial_SetAlphaTest(m, 6);
        ZkMaterial_SetAlphaRef(m, 0.0f);
    }
    const uint32_t half = net ? InstanceHalf(net) : 0;
    // One block holds both instances; basket 1 uses the second half. Without a net scene, or
    // without room, the block is null and the baskets run with no nets.
    if (half)
        s_shared.netBlock = ZkHeap_Alloc(ZkLib_GetMainHeap(), 2 * half);

    for (int b = 0; b < 2; ++b) {
        g_BasketModels[b].model = Stadium_FindBasketModel(kModelNames[b]);
        g_BasketModels[b].reflection = Stadium_FindBasketModel(kReflectionNames[b]);
        LoadNet(b, net, s_shared.netBlock ? static_cast<uint8_t*>(s_shared.netBlock) + b * half : nullptr);
    }
    // Without pivots the load fails, though the net block may already be allocated; Basket_Free
    // releases it.
    if (!Basket_FindPivots())
        return 0;
    Basket_FindDisplayMaterials(Stadium_GetBasketScene());
    return 1;
}

int Basket_Update(float seconds)
{
    (void)seconds;
    // During a replay Basket_PlayReplayFrame poses the baskets, and a live update would overwrite
    // its pose.
    if (Replay_IsShowing())
        return 1;
    // May be null, so each write to the frame below is guarded while the baskets still move.
    auto* frame = static_cast<BasketReplayFrame*>(Replay_RecordObject(PlayReplayRecords, nullptr, sizeof(BasketReplayFrame)));
    ZkVu1_SetSlotFeature(1, true);
    if (GameType() != kGameTypeRidOva)
        ComputeClock();
    if (frame)
        for (int i = 0; i < 4; ++i)
            frame->clock[i] = s_shared.clock[i];

    // The ball as it stands after this frame's simulation.
    ZkMem_Copy(s_shared.previousBall, s_shared.ball, sizeof s_shared.ball);
    // Without a simulated ball the last position stays in use.
    if (g_SimBall && g_SimBall->physics)
        ZkMem_Copy(s_shared.ball, g_SimBall->physics->position, sizeof s_shared.ball);

    for (int b = 0; b < 2; ++b) {
        // The first three angles turn the stand, the last three the rim.
        float angles[6], standQuat[4], rimQuat[4];
        Rim_Update(b);
        Rim_GetAngles(b, angles);
        Rim_EulerToQuat(angles, standQuat);
        Rim_EulerToQuat(angles + 3, rimQuat);
        PoseModel(g_BasketModels[b], standQuat, rimQuat);
        // One call resets both nets, so the request is cleared at once and the second pass does
        // not repeat it.
        if (s_shared.netResetRequested) {
            Basket_ResetNets();
            s_shared.netResetRequested = 0;
        }
        if (frame) {
            // Stored as quaternions, which playback can slerp between two frames.
            CopyQuat(b == 0 ? frame->standRotation0 : frame->standRotation1, standQuat);
            CopyQuat(b == 0 ? frame->rimRotation0 : frame->rimRotation1, rimQuat);
            (b == 0 ? frame->flags0 : frame->flags1) = g_BasketModels[b].reactionFlags;
            ZkMem_Copy(frame->ball, s_shared.ball, sizeof frame->ball);
            ZkMem_Copy(frame->previousBall, s_shared.previousBall, sizeof frame->previousBall);
        }
        // Comes last because the net reads the hoop matrix that PoseModel has just computed and
        // the ball position taken above.
        UpdateNet(b);
    }
    return 1;
}

void Basket_PlayReplayFrame(float t, const void* a, const void* b)
{
    if (!a || !b)
        return;
    BasketReplayFrame fa, fb;
    ZkMem_Copy(&fa, a, sizeof fa);
    ZkMem_Copy(&fb, b, sizeof fb);
    // The clock is taken from the earlier record and not blended, so the digits step from frame to
    // frame.
    for (int i = 0; i < 4; ++i)
        s_shared.clock[i] = fa.clock[i];
    if (GameType() != kGameTypeRidOva)
        RefreshDisplays();

    float live[3];
    // The net's ball test reads the shared ball, so the replayed one takes its place for the
    // length of this call. The live position goes back at the end; previousBall needs no such
    // care, as the next live update overwrites it.
    ZkMem_Copy(live, s_shared.ball, sizeof live);
    auto Blend = [t](const float* pa, const float* pb, float* out) {
        out[0] = pa[0] + (pb[0] - pa[0]) * t;
        // Heights are blended by their absolute value: -20 and 30 at half way give 25, not 5.
        out[1] = std::fabs(pa[1]) + (std::fabs(pb[1]) - std::fabs(pa[1])) * t;
        out[2] = pa[2] + (pb[2] - pa[2]) * t;
    };
    Blend(fa.ball, fb.ball, s_shared.ball);
    Blend(fa.previousBall, fb.previousBall, s_shared.previousBall);

    for (int k = 0; k < 2; ++k) {
        float stand[4], rim[4];
        ZkMath_QuatSlerp(k == 0 ? fa.rimRotation0 : fa.rimRotation1, k == 0 ? fb.rimRotation0 : fb.rimRotation1, rim, t);
        ZkMath_QuatSlerp(k == 0 ? fa.standRotation0 : fa.standRotation1,
                         k == 0 ? fb.standRotation0 : fb.standRotation1, stand, t);
        PoseModel(g_BasketModels[k], stand, rim);
    }
    if (s_shared.netResetRequested) {
        Basket_ResetNets();
        s_shared.netResetRequested = 0;
        // Forgetting the last frames also keeps the pause test below from matching, so the nets
        // are hung again after a reset.
        s_shared.lastFrameA = s_shared.lastFrameB = nullptr;
    }
    // The same two records at the same blend mean a held picture; the nets then keep their
    // matrices instead of swinging on.
    const bool paused = a == s_shared.lastFrameA && b == s_shared.lastFrameB && t == s_shared.lastBlend;
    if (!paused) {
        // How far the replay moved since the last frame decides whether the
        // nets move; a step is the net's own fixed step.
        float frames;
        // Within one pair, 0.25 to 0.75 is half a frame. Into a later record, 0.75 to 0.25 is also
        // half a frame, as the new blend counts as 1.25; going back, the old blend gets the extra
        // 1. Later and earlier are judged by the records' addresses.
        if (!s_shared.lastFrameA || s_shared.lastFrameA == a)
            frames = std::fabs(s_shared.lastBlend - t);
        else if (static_cast<const uint8_t*>(s_shared.lastFrameA) < static_cast<const uint8_t*>(a))
            frames = std::fabs(s_shared.lastBlend - (t + 1.0f));
        else
            frames = std::fabs(s_shared.lastBlend + 1.0f - t);
        const float dt = frames * kReplayFrameSeconds;
        for (int k = 0; k < 2; ++k)
            StepNet(k, dt > 0.0f);
    }
    s_shared.lastFrameA = a;
    s_shared.lastFrameB = b;
    s_shared.lastBlend = t;
    ZkMem_Copy(s_shared.ball, live, sizeof live);
}

void Basket_DrawNets()
{
    const ZkView* view = ZkView_GetCurrent();
    for (BasketModel& m : g_BasketModels) {
        ZkSceneNode* node = m.netNode.Get();
        if (m.netInstance && node && node->mesh && ZkSceneNode_IsVisible(node, view))
            Arena_DrawSceneNode(node);
    }
}

int Basket_Free()
{
    if (s_shared.netBlock)
        ZkHeap_Free(s_shared.netBlock);
    s_shared.netBlock = nullptr;
    for (BasketModel& m : g_BasketModels) {
        Net_Free(&m.netGrid);
        // The instance and its node lie in the released block. With both null, the update and draw
        // calls pass over the nets.
        m.netInstance = nullptr;
        m.netNode = nullptr;
    }
    return 1;
}

void Basket_RequestNetReset() { s_shared.netResetRequested = 1; }

void Basket_SetContactPoint(const float* point)
{
    if (point)
        ZkMem_Copy(s_shared.contactPoint, point, sizeof s_shared.contactPoint);
}

int Arena_BasketReact(int event, int side, PlayerRecord* player, const float*)
{
    BasketModel& m = g_BasketModels[side > 0 ? 1 : 0];
    uint32_t& flags = m.reactionFlags;
    float* v = m.reactionValues;
    // Shared by the dunk and the grab, and refused while an earlier dunk is still flagged. The
    // weight matters only above about 266.5: 300 gives v[2] = 0.619 and v[4] = 18.17, while
    // lighter players or a null one give 0.55 and 20.45. The product of the two stays 11.25.
    auto Slam = [&]() {
        if (flags & kBasketReactDunk)
            return 0;
        const float pounds = player ? float(player->weight) : 0.0f;
        v[2] = std::fmax(0.55f, pounds * 0.002063492f);
        v[4] = 11.25f / v[2];
        v[0] = v[3] = 0.0f;
        flags |= kBasketReactDunk | kBasketReactHang;
        return 1;
    };
    switch (event) {
    case 0:
        // A new hit is refused while the last one or a hang is active, so it cannot restart the
        // motion.
        if (flags & (kBasketReactRimHit | kBasketReactHang))
            return 0;
        v[1] = v[3] = v[5] = v[6] = 0.0f;
        flags |= kBasketReactRimHit | kBasketReactRimShake;
        return 1;
    case 3:
        return Slam();
    case 4:
        flags |= kBasketReactGrab;
        // The dunk flag is dropped first, or Slam would refuse a grab that follows a dunk.
        flags &= ~(kBasketReactDunk | kBasketReactRimHit | kBasketReactRimShake);
        return Slam();
    case 5:
        // The release sets new values, whose product is again 11.25, and drops only the grab flag;
        // the dunk and hang flags stay set.
        v[2] = 1.25f;
        v[4] = 9.0f;
        flags &= ~kBasketReactGrab;
        return 1;
    // Other events, such as the ball through the net, are accepted but change nothing here.
    default:
        return 1;
    }
}

const BasketShared* Basket_GetShared() { return &s_shared; }

int Basket_GetGlyph(const ZkMaterial* material)
{
    if (!material)
        return -1;
    // The reverse of Basket_SetDigit. The exact comparison works because both sides compute the
    // same quotients from the same tables. Offsets of zero read as glyph 0, and a pair outside the
    // table gives -1.
    for (int g = 0; g < 11; ++g)
        if (material->texOffsetU == kGlyphU[g] / 128.0f && material->texOffsetV == kGlyphV[g] / 128.0f)
            return g;
    return -1;
}
