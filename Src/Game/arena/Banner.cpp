/*
 * Scrolls one shared texture over the numbered panel materials and their reflected twins. Setup
 * finds the materials and resets the motion; each update then counts down a rest or advances the
 * offset, records it for the replay and writes it to the materials when it has changed. Replay
 * playback writes a recorded offset instead and leaves the live state alone except for the dirty
 * mark.
 */
#include "Game/arena/Banner.h"

#include "Game/arena/StadiumParts.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkres.h"
#include "Game/core/zksprintf.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zktexture.h"

namespace {

constexpr float kBannerEnd = 0.0001f;

BannerState s_banner;

// Builds the name in two steps, the number first and the suffix in the space left, as in
// "flp_scrf01_reflected".
ZkMaterial* FindPanel(ZkScene* scene, const char* format, int i, const char* suffix)
{
    char name[48];
    ZkString_PrintfMax(name, sizeof name, format, i);
    ZkString_PrintfMax(name + ZkString_GetLength(name), int(sizeof name) - ZkString_GetLength(name), "%s", suffix);
    return ZkScene_FindMaterial(scene, name);
}

void ApplyOffset(float offset)
{
    for (int i = 0; i < s_banner.count; ++i) {
        ZkMaterial_SetTexOffsetV(s_banner.panels[i], offset);
        if (s_banner.reflected[i])
            ZkMaterial_SetTexOffsetV(s_banner.reflected[i], offset);
    }
}

// Replay playback shows the recorded offset; the next live update puts the
// live one back.
void PlayOffset(ReplayBuffer*, ReplayRecordHeader* record, float)
{
    if (!record)
        return;
    float offset;
    ZkMem_Copy(&offset, reinterpret_cast<uint8_t*>(record) + kReplayRecordHeaderBytes, sizeof offset);
    ApplyOffset(offset);
    s_banner.dirty = 1;
}

} // namespace

void Banner_Setup(ZkScene* arena)
{
    ZkMem_Set(&s_banner, 0, sizeof s_banner);
    // Offset 0 counts as an end of the strip, so the first move flips this to +1 and the banner
    // starts upward.
    s_banner.direction = -1.0f;
    s_banner.wait = kBannerRest;
    if (!arena)
        return;
    // The panels are numbered from 1 until one is missing; the tables hold six.
    for (int i = 1; s_banner.count < kBannerMaxPanels; ++i) {
        ZkMaterial* panel = FindPanel(arena, "flp_scrf%02d", i, "");
        if (!panel)
            panel = FindPanel(arena, "flp_scrf%02d", i, "_DOUBLESIDED");
        if (!panel)
            break;
        ZkMaterial* twin = FindPanel(arena, "flp_scrf%02d", i, "_reflected");
        if (!twin)
            twin = FindPanel(arena, "flp_scrf%02d", i, "_DOUBLESIDED_reflected");
        // A panel without a twin stores null, which keeps both tables on the same index.
        s_banner.panels[s_banner.count] = panel;
        s_banner.reflected[s_banner.count] = twin;
        ++s_banner.count;
    }
    auto* texture = static_cast<ZkTexture*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("TXTR"), kBannerTexture));
    for (int i = 0; i < s_banner.count; ++i) {
        ZkMaterial_SetTexture(s_banner.panels[i], texture);
        if (ZkMaterial* twin = s_banner.reflected[i]) {
            ZkMaterial_SetTexture(twin, texture);
            ZkMaterial_SetBlendMode(twin, kZkBlendAdditive);
            ZkMaterial_SetDepthWrite(twin, 0);
        }
    }
    ApplyOffset(s_banner.offset);
}

void Banner_Update(float seconds)
{
    BannerState& b = s_banner;
    if (b.wait > 0.0f) {
        b.progress = 0.0f;
        b.wait -= seconds;
    } else {
        const float step = kBannerStep * seconds;
        if (!b.moving) {
            // The direction turns only as a move starts at an end: 0, 0.25, 0.5, 0.75, then back
            // to 0.5. The tolerance absorbs rounding in the sums.
            if (b.offset < kBannerEnd || kBannerTop - b.offset < kBannerEnd)
                b.direction = -b.direction;
            b.offset += b.direction * step;
            b.progress += step;
            b.moving = 1;
        } else {
            b.progress += step;
            b.offset += b.direction * step;
        }
        if (b.progress >= kBannerStep) {
            b.moving = 0;
            b.wait = kBannerRest;
            // Takes back the overshoot: a progress of 0.26 moves the offset back by 0.01, so
            // errors of the frame time do not add up.
            b.offset -= b.direction * (b.progress - kBannerStep);
        }
    }
    Replay_RecordEvent(PlayOffset, &b.offset, sizeof b.offset);
    // Progress stays above zero in the frame that ends a move, so the corrected offset still
    // reaches the materials before the rest begins.
    if (b.progress != 0.0f || b.dirty) {
        ApplyOffset(b.offset);
        b.dirty = 0;
    }
}

void Banner_Free() {}

const BannerState* Banner_GetState() { return &s_banner; }
