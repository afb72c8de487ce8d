#include "Game/anim/Model.h"

#include "Game/anim/Indicators.h"

#include "Game/anim/PlayerModels.h"
#include "Game/anim/PlayerSkeleton.h"
#include "Game/core/zkwide.h"
#include "Game/data/RosterData.h"
#include "Game/gfx/zktexture.h"
#include "Game/sim/SimEntities.h"

const ModelFaceClip g_ModelFaceClips[kModelFaceClips] = {
    {0.0f, 5.0f},          {1.0f / 30.0f, 7.0f},  {7.85f, 7.0f},         {15.616667f, 7.0f},
    {22.683333f, 6.983333f}, {29.683333f, 6.983333f}, {36.683333f, 6.983333f}, {43.683333f, 6.983333f},
    {51.866667f, 5.0f},    {58.416667f, 4.983333f}, {64.65f, 5.0f},        {71.7f, 5.0f},
    {78.4f, 5.0f},         {84.65f, 5.0f},        {91.266667f, 5.0f},    {97.783333f, 5.0f},
    {104.483333f, 5.0f},   {109.516667f, 6.983333f}, {116.516667f, 6.983333f}, {123.516667f, 6.983333f},
    {130.516667f, 6.983333f},
};

float Model_GetEmotionClipLength(int32_t emotion)
{
    return emotion >= 0 && emotion < kModelFaceClips ? g_ModelFaceClips[emotion].length : 0.0f;
}

const ModelFaceClip& Model_GetFaceClip(int32_t clip)
{
    // A clip past the table (or below it) plays the last (or first) one
    // rather than reading beyond it.
    const int32_t i = clip < 0 ? 0 : (clip >= kModelFaceClips ? kModelFaceClips - 1 : clip);
    return g_ModelFaceClips[i];
}

void Model_AdvanceFaceClip(int32_t* clip, float* time, float faceClipTime)
{
    if (!clip || !time)
        return;
    *time = faceClipTime + 1.0f / 60.0f;
    const float length = Model_GetEmotionClipLength(*clip);
    if (length < *time) {
        *time -= length;
        *clip += 1;
        // Clips 1 to 20 then play in a loop.
        if (*clip >= kModelFaceClips)
            *clip = 1;
    }
}

void Model_ScaleMatrix(ZkMatrix* matrix, float factor)
{
    if (!matrix)
        return;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            matrix->m[4 * row + col] *= factor;
}

// Each joint turns about its pivot, the bone offset from its parent, and
// rides on its parent's world matrix; the root rides on the pose. Until the
// models' skeleton mesh is loaded the skeleton's own bone offsets are the
// pivots.
void Model_SetPlayerPose(const ZkMatrix* pose, ZkMatrix* joints) { Model_SetPlayerPoseFrom(pose, joints, joints); }

namespace {

// Each joint's pivot as the row its rotation's translation moves by; adding
// -0 leaves the fourth lane exactly as it is.
struct PivotRows {
    ZkRow rows[kPlayerJointCount];
};

const PivotRows& Pivots()
{
    static const PivotRows pivots = [] {
        PivotRows p;
        for (int j = 0; j < kPlayerJointCount; ++j) {
            const float* o = g_PlayerBoneOffsets[j];
            p.rows[j] = ZkRow{o[0], o[1], o[2], -0.0f};
        }
        return p;
    }();
    return pivots;
}

} // namespace

namespace {

inline void PoseJointNarrow(const PivotRows& pivots, const ZkMatrix* pose, const float* r, ZkMatrix* joints, int j)
{
    const int parent = g_PlayerSkeletonParents[j];
    const float* on = parent == j ? pose->m : joints[parent].m;
    const ZkRow pivot = pivots.rows[j];
    const ZkRow l0 = ZkRow_Load(r), l1 = ZkRow_Load(r + 4), l2 = ZkRow_Load(r + 8);
    const ZkRow l3 = ZkRow_Load(r + 12) + pivot;
    const ZkRow b0 = ZkRow_Load(on), b1 = ZkRow_Load(on + 4), b2 = ZkRow_Load(on + 8), b3 = ZkRow_Load(on + 12);
    float* out = joints[j].m;
    ZkRow_Store(out, ZkRow_Transform(l0, b0, b1, b2, b3));
    ZkRow_Store(out + 4, ZkRow_Transform(l1, b0, b1, b2, b3));
    ZkRow_Store(out + 8, ZkRow_Transform(l2, b0, b1, b2, b3));
    ZkRow_Store(out + 12, ZkRow_Transform(l3, b0, b1, b2, b3));
}

} // namespace

void Model_SetPlayerPoseNarrow(const ZkMatrix* pose, const ZkMatrix* rotations, ZkMatrix* joints)
{
    if (!pose || !rotations || !joints)
        return;
    const PivotRows& pivots = Pivots();
    for (int j = 0; j < kPlayerJointCount; ++j)
        PoseJointNarrow(pivots, pose, rotations[j].m, joints, j);
}

namespace {

#if defined(__x86_64__)
// Two rows of a joint (each a row of l) on the parent's rows b0-b3.
ZK_WIDE_TARGET inline __m256 WideRows(__m256 l, __m256 b0, __m256 b1, __m256 b2, __m256 b3)
{
    __m256 sum = _mm256_mul_ps(_mm256_permute_ps(l, 0x00), b0);
    sum = _mm256_add_ps(sum, _mm256_mul_ps(_mm256_permute_ps(l, 0x55), b1));
    sum = _mm256_add_ps(sum, _mm256_mul_ps(_mm256_permute_ps(l, 0xAA), b2));
    return _mm256_add_ps(sum, _mm256_mul_ps(_mm256_permute_ps(l, 0xFF), b3));
}

// The narrow loop two rows to a register: every lane is still the sum
// x b0 + y b1 + z b2 + w b3 taken in that order, so the joints are the same
// to the bit; the posing of every figure runs through here, about half the
// instructions of the narrow loop.
ZK_WIDE_TARGET void PoseWide(const ZkMatrix* pose, const ZkMatrix* rotations, ZkMatrix* joints,
                             uint32_t mask = (1u << kPlayerJointCount) - 1)
{
    const PivotRows& pivots = Pivots();
    for (int j = 0; j < kPlayerJointCount; ++j) {
        if (!(mask & (1u << j)))
            continue;
        const int parent = g_PlayerSkeletonParents[j];
        const float* on = parent == j ? pose->m : joints[parent].m;
        const float* r = rotations[j].m;
        const __m128 pivot = __m128(pivots.rows[j]);
        const __m256 l01 = _mm256_loadu_ps(r);
        const __m256 l23 =
            _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(r + 8)), _mm_add_ps(_mm_loadu_ps(r + 12), pivot), 1);
        const __m256 b0 = _mm256_broadcast_ps(reinterpret_cast<const __m128*>(on));
        const __m256 b1 = _mm256_broadcast_ps(reinterpret_cast<const __m128*>(on + 4));
        const __m256 b2 = _mm256_broadcast_ps(reinterpret_cast<const __m128*>(on + 8));
        const __m256 b3 = _mm256_broadcast_ps(reinterpret_cast<const __m128*>(on + 12));
        _mm256_storeu_ps(joints[j].m, WideRows(l01, b0, b1, b2, b3));
        _mm256_storeu_ps(joints[j].m + 8, WideRows(l23, b0, b1, b2, b3));
    }
}

#endif

} // namespace

void Model_SetPlayerPoseFrom(const ZkMatrix* pose, const ZkMatrix* rotations, ZkMatrix* joints)
{
#if defined(__x86_64__)
    if (pose && rotations && joints && ZkMath_HasWideUnit()) {
        PoseWide(pose, rotations, joints);
        return;
    }
#endif
    Model_SetPlayerPoseNarrow(pose, rotations, joints);
}

void Model_SetPlayerPoseJoints(const ZkMatrix* pose, const ZkMatrix* rotations, ZkMatrix* joints, uint32_t mask)
{
    if (!pose || !rotations || !joints)
        return;
#if defined(__x86_64__)
    if (ZkMath_HasWideUnit()) {
        PoseWide(pose, rotations, joints, mask);
        return;
    }
#endif
    const PivotRows& pivots = Pivots();
    for (int j = 0; j < kPlayerJointCount; ++j)
        if (mask & (1u << j))
            PoseJointNarrow(pivots, pose, rotations[j].m, joints, j);
}

void Model_SwapPlayerModels(const PlayerRecord* a, const PlayerRecord* b)
{
    if (!a || !b || a == b)
        return;
    auto* pa = const_cast<PlayerRecord*>(a);
    auto* pb = const_cast<PlayerRecord*>(b);
    const Ptr32<ModelInstance> t = pa->model;
    pa->model = pb->model;
    pb->model = t;
    if (pa->model)
        pa->model->player = pa;
    if (pb->model)
        pb->model->player = pb;
}

// The player's latch: 1 while a drive or an alley-oop finish keeps his
// indicator up (for `seconds` after it ends).
int Model_DrawPlayerRing(const SimEntity* player, int index, int highlight, float time, float seconds)
{
    return Ind_UpdateLatch(player, index, highlight, time, seconds);
}

// The ball holder's marker; the circle and the label of a user-controlled
// player; the label alone of a holder nobody controls.
void Model_DrawPlayerIndicator(int controller, const float* floorPosition, int hasBall, const PlayerRecord* record,
                               int slot, float stamina)
{
    if (hasBall)
        Ind_DrawBallHolderMarker(floorPosition);
    if (controller >= 0) {
        Ind_DrawControllerCircle(floorPosition, controller);
        Ind_DrawLabel(floorPosition, record, slot, stamina);
    } else if (hasBall) {
        Ind_DrawLabel(floorPosition, record, slot, stamina);
    }
}

// Once a frame, after the players: the targets the set plays showed.
void Model_EndIndicatorPass()
{
    Ind_DrawFloorTarget();
    Ind_DrawPlayerTarget();
}

void Model_DrawPassIcon(const float* position, int slot, int controller)
{
    Ind_DrawPassGlyph(position, controller, slot);
}

void Model_MakeHalfSizeTexture(const ZkTexture* source, ZkTexture* out)
{
    if (!source || !out)
        return;
    *out = *source;
    if (!source->pagedLevels)
        return;
    const uint32_t level0 = uint32_t(source->width) * source->height * source->bitsPerPixel / 8u;
    // A record whose levels do not follow its first one (from a damaged
    // package) keeps its full size rather than point outside its pixels.
    if (source->levels < 2 || source->levels > 7 || level0 > source->pixelBytes ||
        source->levelOffset[1] < level0 || source->clutOffset < level0)
        return;
    out->width = uint16_t(source->width / 2);
    out->height = uint16_t(source->height / 2);
    out->log2Width = uint8_t(source->log2Width - 1);
    out->log2Height = uint8_t(source->log2Height - 1);
    out->levels = uint8_t(source->levels - 1);
    out->pagedLevels = uint8_t(source->pagedLevels - 1);
    out->vramSlot = 0;
    out->pixels = source->pixels ? source->pixels.Get() + level0 : nullptr;
    out->pixelBytes = source->pixelBytes - level0;
    for (int i = 0; i < 7; ++i)
        out->levelOffset[i] = i < out->levels ? source->levelOffset[i + 1] - level0 : 0;
    out->clutOffset = source->clutOffset - level0;
}
