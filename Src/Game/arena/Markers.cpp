/*
 * Collects named points from scenes and turns them into light flares, photographers' flashes,
 * camera places and team exits, and runs the replay wipe. Markers_Init clears the shared state and
 * finds the textures, so it has to precede Markers_ScanScene, which fills the slots.
 * Markers_Update moves the flash timers and the wipe clock, then records the flash state for the
 * replay. The draw calls project the stored points through the current camera and draw them as
 * additive sprites. The wipe keeps separate state with two views of its own.
 */
#include "Game/arena/Markers.h"

#include "Game/arena/GameArena.h"
#include "Game/arena/Light.h"
#include "Game/arena/StadiumParts.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkrandom.h"
#include "Game/core/zkres.h"
#include "Game/core/zksprintf.h"
#include "Game/core/zkstring.h"
#include "Game/data/GameSettings.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkprim.h"
#include "Game/gfx/zkrender.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zktexture.h"
#include "Game/gfx/zkview.h"
#include "Game/gfx/zkvu1.h"
#include "Game/sim/SimDriver.h"

namespace {

constexpr uint32_t kTypeTexture = ZkRes_FourCC("TXTR");
constexpr uint32_t kTypeScene = ZkRes_FourCC("SCNE");
constexpr float kScreenNear = 128.0f;
constexpr float kScreenFar = 18000.0f;
// The 640 x 448 screen: flashes reach 20 pixels past it, flares 50.
constexpr float kFlashReachX = 340.0f, kFlashReachY = 244.0f;
// A flare is culled 50 pixels past the screen edge and starts to fade 50 pixels inside it, so the
// 100-pixel span ends exactly at the cull limit.
constexpr float kLightMargin = 50.0f;
constexpr float kLightFadeSpan = 100.0f;
constexpr float kFlashMinInterval = 0.03f, kFlashMaxInterval = 2.0f;
constexpr float kFlashSize = 2000.0f;
constexpr float kArenaLightSize = 300.0f, kReflectionLightSize = 24.0f;
constexpr float kFlashDepthScale = 1.2f, kArenaLightDepthScale = 1.1f;
constexpr float kMinExcitement = 0.2f;
constexpr int kBlendAdditive = 3;

// The crowd events that excite the photographers, and for how long.
struct FlashBoost {
    int crowdEvent;
    float seconds;
};
constexpr FlashBoost kFlashBoosts[] = {
    {2, 3.5f},    // a two-pointer made
    {5, 5.0f},    // a three-pointer made
    {8, 5.0f},    // a dunk
    {37, 2.5f},   // a block
    {68, 1.0f},   // the win
};

// The replay object of a frame: the photographers' flash state.
struct MarkerReplayFrame {
    float flashTimers[kMarkerMaxPhotographers];
    int32_t photographerCount;
    float nextFlash;
    float excitement;
    float boost;
    int32_t flashTextureCount;
};
static_assert(sizeof(MarkerReplayFrame) == kMarkerReplayBytes);

struct WipeState {
    uint32_t active;
    ZkScene* scene;
    float time;
    float startTime;
    float endTime;
    float speed;
    ZkMaterial depthMaterial;
    ZkView quadView;
    ZkView sceneView;
};

MarkerState s_markers;
WipeState s_wipe;
uint8_t s_replayScratch[kMarkerReplayBytes];

// In these game types no flash texture is looked up, and the zero count then keeps photographers
// from being stored, fired or drawn.
bool FlashesOff()
{
    return g_GameSettings.GameType == kGameTypePractice || g_GameSettings.GameType == kGameTypeRidOva;
}

void InitScreenView()
{
    const float w = float(ZkRender_GetScreenWidth()), h = float(ZkRender_GetScreenHeight());
    ZkView_InitScreen(&s_markers.screenView, w, h, kScreenNear, kScreenFar);
    s_markers.spriteView = s_markers.screenView;
}

void Identity(float m[16])
{
    for (int i = 0; i < 16; ++i)
        m[i] = i % 5 == 0 ? 1.0f : 0.0f;
}

// A square sprite of half-size `half` pixels around the screen point.
void DrawSprite(ZkMaterial* material, const float at[2], float half, float depth, uint32_t alpha)
{
    ZkPrim_Begin(material);
    ZkPrim_SetColor(0x00FFFFFFu | (alpha << 24));
    ZkPrim_SetTexCoord(0.0f, 0.0f);
    ZkPrim_Vertex(at[0] - half, at[1] - half, depth);
    ZkPrim_SetTexCoord(1.0f, 0.0f);
    ZkPrim_Vertex(at[0] + half, at[1] - half, depth);
    ZkPrim_SetTexCoord(0.0f, 1.0f);
    ZkPrim_Vertex(at[0] - half, at[1] + half, depth);
    ZkPrim_SetTexCoord(1.0f, 1.0f);
    ZkPrim_LastVertex(at[0] + half, at[1] + half, depth);
    ZkPrim_End();
}

// The point through the camera: screen pixels and depth, and its offset
// from the screen centre.
bool Project(const ZkView* camera, const float world[3], float screen[3], float* dx, float* dy)
{
    // The offsets use the passed camera's viewport: 640 pixels wide and a point at x = 400 give dx
    // = 80. A depth of 0 or less returns false and leaves dx and dy unset, so callers must test
    // the result first.
    ZkView_WorldToScreen(camera, world, screen);
    if (screen[2] <= 0.0f)
        return false;
    *dx = screen[0] - camera->vpWidth * 0.5f;
    *dy = screen[1] - camera->vpHeight * 0.5f;
    return true;
}

float Abs(float x) { return x < 0.0f ? -x : x; }

void PlayReplayFrame(ReplayBuffer*, ReplayRecordHeader* a, ReplayRecordHeader*, float)
{
    if (!a)
        return;
    // The payload follows the record header directly and has the layout RecordReplayFrame wrote;
    // the live s_markers stays untouched.
    ZkMem_Copy(s_replayScratch, reinterpret_cast<uint8_t*>(a) + kReplayRecordHeaderBytes, kMarkerReplayBytes);
}

void RecordReplayFrame()
{
    MarkerReplayFrame frame;
    ZkMem_Copy(frame.flashTimers, s_markers.flashTimers, sizeof frame.flashTimers);
    frame.photographerCount = s_markers.photographerCount;
    frame.nextFlash = s_markers.nextFlash;
    frame.excitement = s_markers.excitement;
    frame.boost = s_markers.boost;
    frame.flashTextureCount = s_markers.flashTextureCount;
    Replay_RecordObject(PlayReplayFrame, &frame, kMarkerReplayBytes);
}

} // namespace

int Markers_Init()
{
    ZkMem_Set(&s_markers, 0, sizeof s_markers);
    InitScreenView();
    Identity(s_markers.matrices[0]);
    Identity(s_markers.matrices[1]);
    s_markers.lightTexture = static_cast<ZkTexture*>(ZkRes_FindItem("STADIUM", kTypeTexture, "lgt"));
    s_markers.reflectionTexture = static_cast<ZkTexture*>(ZkRes_FindItem("STADIUM", kTypeTexture, "rfl_lgt"));
    // Has to follow the clear: a zeroed timer would mean a flash has just begun, and this call
    // sets them all to -1, the idle value.
    Markers_FindFlashTextures();
    Wipe_Init();
    Markers_SetLightLevel(1.0f);
    return 1;
}

int Markers_Shutdown()
{
    ZkMem_Set(&s_markers, 0, sizeof s_markers);
    return 1;
}

void Markers_FindFlashTextures()
{
    for (float& t : s_markers.flashTimers)
        t = -1.0f;
    s_markers.flashTextureCount = 0;
    if (FlashesOff())
        return;
    // The table holds 16: a longer run of numbered textures ends there.
    for (int i = 0; i < kMarkerMaxFlashTextures; ++i) {
        char name[16];
        ZkString_PrintfMax(name, sizeof name, "%s%03d", "flash", i);
        auto* t = static_cast<ZkTexture*>(ZkRes_FindItem(nullptr, kTypeTexture, name));
        // Numbering must be unbroken: with flash000, flash001 and flash003 present, the count is
        // 2.
        if (!t)
            break;
        s_markers.flashTextures[s_markers.flashTextureCount++] = t;
    }
}

void Markers_ScanScene(ZkScene* scene)
{
    if (!scene || !scene->fontRecords)
        return;
    MarkerState& m = s_markers;
    for (uint32_t i = 0; i < scene->fontRecordCount; ++i) {
        const ZkFontSceneRecord& record = scene->fontRecords[i];
        if (!record.name)
            continue;
        char name[64];
        ZkString_CopyMax(name, record.name.Get(), int(sizeof name));
        // Matching is by substring on a lowercased copy, so case and surrounding text in the
        // record's name do not matter.
        ZkString_MakeLowercase(name);
        float at[3];
        ZkMem_Copy(at, record.words, sizeof at);
        // Tested separately because "rfl_lgt" also contains "lgt"; the plain test alone would file
        // reflections as arena lights.
        const bool reflection = ZkString_FindFirstString(name, "rfl_lgt") != nullptr;
        if (reflection || ZkString_FindFirstString(name, "lgt")) {
            for (MarkerLight& slot : m.lights) {
                if (slot.kind != kMarkerLightFree)
                    continue;
                slot.kind = reflection ? kMarkerLightReflection : kMarkerLightArena;
                ZkMem_Copy(slot.position, at, sizeof at);
                slot.scale = 1.0f;
                ++m.lightCount;
                break;
            }
        } else if (ZkString_FindFirstString(name, "campos")) {
            // Depends on Markers_FindFlashTextures having run: with no textures, or a full table,
            // the point is ignored.
            if (m.flashTextureCount > 0 && m.photographerCount < kMarkerMaxPhotographers)
                ZkMem_Copy(m.photographers[m.photographerCount++], at, sizeof at);
        } else if (ZkString_FindFirstString(name, "camh")) {
            ZkMem_Copy(m.homeCamera, at, sizeof at);
            m.homeCameraFound = 1;
        } else if (ZkString_FindFirstString(name, "cama")) {
            ZkMem_Copy(m.awayCamera, at, sizeof at);
            m.awayCameraFound = 1;
        } else if (ZkString_FindFirstString(name, "exith") || ZkString_FindFirstString(name, "exita")) {
            // The digit after "exith" or "exita" numbers the exit; one outside
            // the team's four exits is no exit.
            const char* found = ZkString_FindFirstString(name, "exith");
            const int team = found ? 0 : 1;
            if (!found)
                found = ZkString_FindFirstString(name, "exita");
            // "exith2" is team 0, exit 2. A name that ends right after the word has its terminator
            // here, giving -48, which the range test rejects.
            const int d = found[5] - '0';
            if (d < 0 || d >= kMarkerExitsPerTeam)
                continue;
            ZkMem_Copy(m.exits[team][d], at, sizeof at);
            m.exitFound[team][d] = 1;
        }
    }
}

float Markers_GetFlashInterval(float excitement)
{
    // With 65536 units to a turn this runs from half a turn to three quarters, where the sine
    // falls from 0 to -1: excitement 0 gives 2 seconds and 1 gives 0.03. At the resting 0.2 the
    // interval is about 1.39 seconds.
    const int32_t angle = int32_t(excitement * 16384.0f) + 32768;
    return kFlashMinInterval + (kFlashMaxInterval - kFlashMinInterval) * (1.0f + ZkMath_Sin(angle));
}

void Markers_UpdateFlashes(float dt)
{
    MarkerState& m = s_markers;
    if (g_PregameSeqActive &&
        (g_PregameSeqPhase == kPregamePhaseIntroductions || g_PregameSeqPhase == kPregamePhaseWalkOut)) {
        m.excitement = 1.0f;
    } else {
        // Excitement stays at 1 while at least 2 seconds of boost remain, then falls linearly: a
        // boost of 1 gives 0.2 + 0.8 * 0.5 = 0.6, and none gives 0.2.
        const float b = m.boost / 2.0f;
        m.excitement = kMinExcitement + (1.0f - kMinExcitement) * (b < 1.0f ? b : 1.0f);
    }
    if (m.excitement > 1.0f)
        m.excitement = 1.0f;
    m.boost -= dt;
    if (m.boost < 0.0f)
        m.boost = 0.0f;
    const float interval = Markers_GetFlashInterval(m.excitement);
    // A shorter interval pulls the pending flash forward, so a sudden boost does not wait out the
    // long delay set while excitement was low.
    if (interval < m.nextFlash)
        m.nextFlash = interval;
    if (m.flashTextureCount > 0) {
        m.nextFlash -= dt;
        if (m.nextFlash <= 0.0f) {
            // Restarted even when nobody is free to flash; one update starts at most one flash,
            // however large dt is.
            m.nextFlash = interval;
            const int n = m.photographerCount;
            if (n > 0) {
                // The search starts at a random photographer and wraps, taking the first idle one:
                // with n = 5 and r = 3 the order is 3, 4, 0, 1, 2. n is above zero here, which the
                // remainder needs.
                const int r = int(ZkRandom_NextGlobal() % uint64_t(n));
                int picked = -1;
                for (int i = r; i < n && picked < 0; ++i)
                    if (m.flashTimers[i] < 0.0f)
                        picked = i;
                for (int i = 0; i < r && picked < 0; ++i)
                    if (m.flashTimers[i] < 0.0f)
                        picked = i;
                if (picked >= 0)
                    m.flashTimers[picked] = 0.0f;
            }
        }
    }
    // A flash started above gets this frame's dt too. Running timers stay below
    // kMarkerFlashSeconds; one that reaches it goes back to idle.
    for (float& t : m.flashTimers) {
        if (t < 0.0f)
            continue;
        t += dt;
        if (t >= kMarkerFlashSeconds)
            t = -1.0f;
    }
}

int Markers_Update(float dt)
{
    // Flashes are advanced before recording, so the replay frame holds this update's values.
    Markers_UpdateFlashes(dt);
    Wipe_Advance(dt);
    RecordReplayFrame();
    return 1;
}

int Markers_GetLightAlpha(int flicker, float dx, float dy)
{
    const float halves[2] = {float(ZkRender_GetScreenWidth()) * 0.5f, float(ZkRender_GetScreenHeight()) * 0.5f};
    const float d[2] = {Abs(dx), Abs(dy)};
    float fade = 0.0f;
    for (int k = 0; k < 2; ++k) {
        // With a 640-pixel width, dx = 320 gives (320 - 270) / 100 = 0.5, and a flicker of 140
        // ends as (70 + 1) / 2 = 35; at the centre it is 70. The larger of the two axes' fades
        // counts.
        const float f = (d[k] - (halves[k] - kLightMargin)) / kLightFadeSpan;
        if (f > 0.0f && f < 1.0f && f > fade)
            fade = f;
    }
    return (int(float(flicker) * (1.0f - fade)) + 1) / 2;
}

void Markers_DrawLights()
{
    MarkerState& m = s_markers;
    if (!m.lightTexture || !m.reflectionTexture)
        return;
    ZkView saved;
    // The camera is saved before the sprite view replaces it: the points are projected through it,
    // and it is put back at the end.
    ZkView_CopyCurrent(&saved);
    const float reachX = float(ZkRender_GetScreenWidth()) * 0.5f + kLightMargin;
    const float reachY = float(ZkRender_GetScreenHeight()) * 0.5f + kLightMargin;
    ZkView_Apply(&m.spriteView);
    ZkMaterial material;
    ZkMaterial_Init(&material);
    ZkMaterial_SetDepthTest(&material, kZkDepthTestNearOrEqual);
    ZkMaterial_SetBlendMode(&material, kBlendAdditive);
    for (int i = 0; i < kMarkerMaxLights; ++i) {
        const MarkerLight& light = m.lights[i];
        if (light.kind == kMarkerLightFree)
            continue;
        float screen[3], dx, dy;
        if (!Project(&saved, light.position, screen, &dx, &dy) || Abs(dx) > reachX || Abs(dy) > reachY)
            continue;
        const bool arena = light.kind == kMarkerLightArena;
        // A texture without alpha would make the material opaque: the blend
        // mode follows it.
        ZkMaterial_SetTexture(&material, arena ? m.lightTexture : m.reflectionTexture);
        ZkMaterial_SetBlendMode(&material, kBlendAdditive);
        // Fresh random values on each draw make the flares flicker: 128 to 150 for arena lights,
        // 46 to 54 for reflections, about half of which remains as alpha.
        const int flicker = arena ? int(ZkRandom_NextGlobal() % 23u) + 128 : int(ZkRandom_NextGlobal() % 9u) + 46;
        const float half = (arena ? kArenaLightSize : kReflectionLightSize) * 0.5f * light.scale;
        const float depth = screen[2] * (arena ? kArenaLightDepthScale : 1.0f);
        DrawSprite(&material, screen, half, depth, uint32_t(Markers_GetLightAlpha(flicker, dx, dy)));
    }
    ZkView_Apply(&saved);
}

void Markers_DrawFlashes()
{
    MarkerState& m = s_markers;
    if (m.flashTextureCount <= 0)
        return;
    ZkView saved;
    ZkView_CopyCurrent(&saved);
    ZkView_Apply(&m.spriteView);
    ZkMaterial material;
    ZkMaterial_Init(&material);
    ZkMaterial_SetDepthTest(&material, kZkDepthTestNearOrEqual);
    ZkMaterial_SetBlendMode(&material, kBlendAdditive);
    for (int i = 0; i < m.photographerCount; ++i) {
        const float timer = m.flashTimers[i];
        if (timer < 0.0f)
            continue;
        float screen[3], dx, dy;
        if (!Project(&saved, m.photographers[i], screen, &dx, &dy) || Abs(dx) > kFlashReachX || Abs(dy) > kFlashReachY)
            continue;
        // The flash's age picks the texture: halfway through with 4 textures is frame 2. The cap
        // keeps a result rounded up to the count inside the array.
        int frame = int(timer / kMarkerFlashSeconds * float(m.flashTextureCount));
        if (frame >= m.flashTextureCount)
            frame = m.flashTextureCount - 1;
        ZkMaterial_SetTexture(&material, m.flashTextures[frame]);
        ZkMaterial_SetBlendMode(&material, kBlendAdditive);
        // Shrinks with distance: depth 1000 gives a half-size of 100 pixels, 10000 gives 10.
        // Project has already refused depths of 0 or less, so the divisor is positive.
        DrawSprite(&material, screen, kFlashSize * 0.5f * 100.0f / screen[2], screen[2] * kFlashDepthScale, 0x80);
    }
    ZkView_Apply(&saved);
}

int Markers_Draw()
{
    Markers_DrawLights();
    Markers_DrawFlashes();
    return 1;
}

int Markers_DrawLightsOnly()
{
    Markers_DrawLights();
    return 1;
}

void Markers_OnCrowdEvent(int crowdEvent)
{
    for (const FlashBoost& b : kFlashBoosts)
        if (b.crowdEvent == crowdEvent)
            s_markers.boost = b.seconds;
}

// The return value speaks for the whole team: it is 1 only when all its exits were found. out
// still receives the requested exit if that one was found, and zeros if not.
int Arena_GetTeamExit(int team, int exit, float out[3])
{
    if (!out)
        return 0;
    out[0] = out[1] = out[2] = 0.0f;
    if (team < 0 || team > 1 || exit < 0 || exit >= kMarkerExitsPerTeam)
        return 0;
    if (s_markers.exitFound[team][exit])
        ZkMem_Copy(out, s_markers.exits[team][exit], 3 * sizeof(float));
    for (int i = 0; i < kMarkerExitsPerTeam; ++i)
        if (!s_markers.exitFound[team][i])
            return 0;
    return 1;
}

void Markers_RestoreSceneLights() { Light_ApplyCurrentSet(); }

void Markers_SetLightLevel(float) {}

const MarkerState* Markers_GetState() { return &s_markers; }

// The arena's overlay layer of the game draw is the wipe.
void Markers_DrawOverlay() { Wipe_Draw(); }

void Wipe_Init()
{
    ZkMem_Set(&s_wipe, 0, sizeof s_wipe);
    ZkView_InitPerspective(&s_wipe.sceneView);
    float top, left, width, height, nearDist, farDist;
    ZkView_GetProjection(&s_wipe.sceneView, &top, &left, &width, &height, &nearDist, &farDist);
    ZkView_SetProjection(&s_wipe.sceneView, top, left, width, height, 1.0f, farDist);
    float vt, vl, vw, vh, dmin, dmax;
    ZkView_GetViewport(&s_wipe.sceneView, &vt, &vl, &vw, &vh, &dmin, &dmax);
    ZkView_SetViewport(&s_wipe.sceneView, vt, vl, vw, vh, 0.0f, 0.9f);
    ZkView_InitOrthographic(&s_wipe.quadView);
    ZkView_GetProjection(&s_wipe.quadView, &top, &left, &width, &height, &nearDist, &farDist);
    ZkView_SetProjection(&s_wipe.quadView, top, left, width, height, 1.0f, farDist);
    ZkMaterial_Init(&s_wipe.depthMaterial);
    // Writes depth whatever is already there and no colour, which lets Wipe_Draw lay down fresh
    // depth under the wipe without showing the quad.
    ZkMaterial_SetDepthTest(&s_wipe.depthMaterial, kZkDepthTestAlways);
    ZkMaterial_SetDepthWrite(&s_wipe.depthMaterial, 1);
    ZkMaterial_SetWriteRed(&s_wipe.depthMaterial, 0);
    ZkMaterial_SetWriteGreen(&s_wipe.depthMaterial, 0);
    ZkMaterial_SetWriteBlue(&s_wipe.depthMaterial, 0);
    ZkMaterial_SetWriteAlpha(&s_wipe.depthMaterial, 0);
    s_wipe.scene = static_cast<ZkScene*>(ZkRes_FindItem(nullptr, kTypeScene, "hxtvReplayWipe"));
    // Without a curve both times stay 0, so a started wipe ends at its first advance.
    if (s_wipe.scene && s_wipe.scene->curveCount > 0 && s_wipe.scene->curves) {
        s_wipe.startTime = s_wipe.scene->curves[0].startSeconds;
        s_wipe.endTime = s_wipe.scene->curves[0].endSeconds;
    }
}

void Wipe_Start(float duration)
{
    // A running wipe is not restarted. The negated comparison also turns away a NaN duration.
    if (!s_wipe.scene || s_wipe.active || !(duration > 0.0f))
        return;
    s_wipe.active = 1;
    s_wipe.time = s_wipe.startTime;
    // Scales the clock, so each second of the scene's span lasts duration seconds: a duration of 2
    // gives 0.5, and a one-second span ends after 2 seconds.
    s_wipe.speed = 1.0f / duration;
    ZkScene_SetTime(s_wipe.scene, 0.0f);
}

void Wipe_Advance(float dt)
{
    if (!s_wipe.active)
        return;
    s_wipe.time += dt * s_wipe.speed;
    // The scene still moves on in the step that ends the wipe, but Wipe_Draw skips it from then
    // on.
    if (s_wipe.endTime <= s_wipe.time)
        s_wipe.active = 0;
    ZkScene_AdvanceTime(s_wipe.scene, dt * s_wipe.speed);
}

int Wipe_IsActive() { return int(s_wipe.active); }

void Wipe_Draw()
{
    if (!s_wipe.active || !s_wipe.scene)
        return;
    ZkView saved;
    ZkView_CopyCurrent(&saved);
    const bool wasOverlay = ZkRender_IsOverlayList();
    ZkRender_SetOverlayList(true);
    ZkView_Apply(&s_wipe.quadView);
    // This quad overwrites the depth already in place, so it has to be drawn before the scene.
    ZkPrim_Begin(&s_wipe.depthMaterial);
    ZkPrim_Vertex(-1.0f, -0.75f, -1.0f);
    ZkPrim_Vertex(1.0f, -0.75f, -1.0f);
    ZkPrim_Vertex(-1.0f, 0.75f, -1.0f);
    ZkPrim_LastVertex(1.0f, 0.75f, -1.0f);
    ZkPrim_End();
    // Later draws share these lighting settings, so the old values are read here and put back
    // after the scene.
    const int model = ZkVu1_GetLightingModel();
    const bool colored = ZkVu1_GetColoredLights();
    const bool feature = ZkVu1_GetSlotFeature(0);
    ZkVu1_SetLightingModel(4);
    ZkVu1_SetColoredLights(true);
    ZkVu1_SetSlotFeature(0, true);
    ZkView_Apply(&s_wipe.sceneView);
    ZkScene_Draw(s_wipe.scene);
    ZkVu1_SetLightingModel(model);
    ZkVu1_SetColoredLights(colored);
    ZkVu1_SetSlotFeature(0, feature);
    ZkRender_SetOverlayList(wasOverlay);
    ZkView_Apply(&saved);
}
