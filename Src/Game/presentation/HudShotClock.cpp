// The shot clock display: two red digits in the top right corner that fade
// in when five seconds or less are left to shoot and fade out when the
// clock is reset, stops, or cannot run out before the game clock. A timed
// move of a user-controlled player (the free-throw aim) can take the display
// over for its own countdown. Drawn with immediate-mode quads.
#include "Game/presentation/Hud.h"

#include "Game/core/zkres.h"
#include "Game/data/GameSettings.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkprim.h"
#include "Game/gfx/zktexture.h"
#include "Game/gfx/zkview.h"
#include "Game/moves/MoveServices.h"
#include "Game/sim/SimTimer.h"

HudShotClock g_HudShotClock;

namespace {

constexpr double kFadeRate = 1.8;        // alpha per second
constexpr float kShowBelow = 5.0f;       // seconds to shoot
constexpr float kCentreY = 50.0f;
constexpr float kBackgroundX = 555.0f, kBackgroundZ = 15.0f;
constexpr float kTensX = 543.0f, kOnesX = 567.0f, kDigitZ = 14.0f;
constexpr float kDigitScale = 0.7f;
constexpr int kAlphaTestGreater = 6;

// Rows of the digit texture: exactly these bands, not thirds.
constexpr float kRowTop[3] = {0.0f, 0.33f, 0.66f};
constexpr float kRowBottom[3] = {0.33f, 0.66f, 1.0f};

bool ClockPaused() { return (g_ShotClockNode.flags & (kAnimTimerPaused | kAnimTimerAncestorPaused)) != 0; }

void InitMaterial(ZkMaterial* m, ZkTexture* texture)
{
    ZkMaterial_Init(m);
    if (texture)
        ZkMaterial_SetTexture(m, texture);
    ZkMaterial_SetAlphaTest(m, kAlphaTestGreater);
    ZkMaterial_SetAlphaRef(m, 0.0f);
    ZkMaterial_SetBlendMode(m, kZkBlendAlpha);
    ZkMaterial_SetDepthTest(m, kZkDepthTestAlways);
}

// One quad as a four-vertex strip: top left, top right, bottom left, bottom right.
void DrawQuad(ZkMaterial* m, uint32_t color, float cx, float cy, float hx, float hy, float z, const float uv[4])
{
    ZkPrim_Begin(m);
    ZkPrim_SetType(kZkPrimTriangleStrip);
    ZkPrim_SetColor(color);
    ZkPrim_SetTexCoord(uv[0], uv[1]);
    ZkPrim_Vertex(cx - hx, cy - hy, z);
    ZkPrim_SetTexCoord(uv[2], uv[1]);
    ZkPrim_Vertex(cx + hx, cy - hy, z);
    ZkPrim_SetTexCoord(uv[0], uv[3]);
    ZkPrim_Vertex(cx - hx, cy + hy, z);
    ZkPrim_SetTexCoord(uv[2], uv[3]);
    ZkPrim_LastVertex(cx + hx, cy + hy, z);
    ZkPrim_End();
}

void DrawDigit(int digit, float cx, uint32_t color)
{
    HudShotClock& s = g_HudShotClock;
    float uv[4];
    Hud_GetShotClockDigitUV(digit, uv);
    const int w = s.digits ? s.digits->width : 0, h = s.digits ? s.digits->height : 0;
    const float hx = float(int(float(w) * (uv[2] - uv[0])) / 2) * kDigitScale;
    const float hy = float(int(float(h) * (uv[3] - uv[1])) / 2) * kDigitScale;
    ZkMaterial m;
    InitMaterial(&m, s.digits);
    DrawQuad(&m, color, cx, kCentreY, hx, hy, kDigitZ, uv);
}

} // namespace

void Hud_GetShotClockDigitUV(int digit, float uv[4])
{
    if (digit < 0 || digit > 9)
        digit = 0;
    const int row = digit / 4;
    uv[0] = 0.25f * float(digit - 4 * row);
    uv[1] = kRowTop[row];
    uv[2] = uv[0] + 0.25f;
    uv[3] = kRowBottom[row];
}

uint32_t Hud_ShotClockColor(uint32_t rgb, float alpha)
{
    const uint32_t a = uint32_t((int(alpha * 255.0f) + 1) / 2);
    return (rgb & 0xFFFFFFu) | a << 24;
}

void Hud_InitShotClock()
{
    HudShotClock& s = g_HudShotClock;
    s = HudShotClock{};
    s.background = static_cast<ZkTexture*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("TXTR"), "shotclock"));
    s.digits = static_cast<ZkTexture*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("TXTR"), "shotclkfont"));
    s.state = HUD_SHOTCLOCK_HIDDEN;
    s.alpha = 0.0f;
    s.override = 0;
}

void Hud_DeinitShotClock() {}

void Hud_FadeInShotClock() { g_HudShotClock.state = HUD_SHOTCLOCK_FADING_IN; }
void Hud_FadeOutShotClock() { g_HudShotClock.state = HUD_SHOTCLOCK_FADING_OUT; }
void Hud_SetShotClockOverride(int flag) { g_HudShotClock.override = flag ? 1u : 0u; }

// The free-throw aim's calls: the aim is a timed move of the shooter.
void Hud_SetShotClockVisible(int visible)
{
    Hud_SetShotClockOverride(visible);
    if (visible)
        Hud_FadeInShotClock();
    else
        Hud_FadeOutShotClock();
}

// The display has no look of its own for the aim's last seconds.
void Hud_SetShotClockWarning() {}

void Hud_EndShotClockCountdown() { Hud_SetShotClockVisible(0); }

void Hud_UpdateShotClock(float dt)
{
    HudShotClock& s = g_HudShotClock;
    if (!s.override) {
        const float shot = g_ShotClock;
        if (s.state != HUD_SHOTCLOCK_HIDDEN && shot > kShowBelow)
            s.state = HUD_SHOTCLOCK_FADING_OUT;
        if (s.state == HUD_SHOTCLOCK_HIDDEN && shot <= kShowBelow)
            s.state = HUD_SHOTCLOCK_FADING_IN;
        if (s.state != HUD_SHOTCLOCK_HIDDEN && ClockPaused())
            s.state = HUD_SHOTCLOCK_FADING_OUT;
        if (s.state != HUD_SHOTCLOCK_HIDDEN && g_GameClock <= shot)
            s.state = HUD_SHOTCLOCK_FADING_OUT;
    }
    if (s.state == HUD_SHOTCLOCK_FADING_IN) {
        const double a = double(s.alpha) + double(dt) * kFadeRate;
        s.alpha = a >= 1.0 ? 1.0f : float(a);
        if (a >= 1.0)
            s.state = HUD_SHOTCLOCK_SHOWN;
    } else if (s.state == HUD_SHOTCLOCK_FADING_OUT) {
        const double a = double(s.alpha) - double(dt) * kFadeRate;
        s.alpha = a <= 0.0 ? 0.0f : float(a);
        if (a <= 0.0)
            s.state = HUD_SHOTCLOCK_HIDDEN;
    }
}

int32_t Hud_GetShotClockValue()
{
    int32_t value;
    if (g_HudShotClock.override) {
        value = int32_t(Mvs_GetMoveCountdown());
    } else {
        const float shot = g_ShotClock;
        value = int32_t(shot);
        if (shot > 0.0f && float(value) < shot)
            ++value;   // 5.2 shows 6; 5.0 shows 5
    }
    return value < 0 ? 0 : (value > 99 ? 99 : value);
}

int32_t Hud_TakeShotClockValue()
{
    HudShotClock& s = g_HudShotClock;
    const int32_t value = Hud_GetShotClockValue();
    // A reset during the fade-out shows 0, not the new full count.
    if (s.state == HUD_SHOTCLOCK_FADING_OUT && value >= s.displayed)
        s.displayed = 0;
    else
        s.displayed = value;
    return s.displayed;
}

void Hud_DrawShotClock()
{
    HudShotClock& s = g_HudShotClock;
    if (g_GameSettings.GameType == kGameTypePractice || !g_GameSettings.RuleShotClock ||
        s.state == HUD_SHOTCLOCK_HIDDEN)
        return;
    Hud_TakeShotClockValue();

    ZkView saved, view;
    ZkView_CopyCurrent(&saved);
    ZkView_InitScreen(&view, 640.0f, 448.0f, 1.0f, 1000.0f);
    ZkView_Apply(&view);

    const float whole[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    const int bw = s.background ? s.background->width : 0, bh = s.background ? s.background->height : 0;
    ZkMaterial m;
    InitMaterial(&m, s.background);
    DrawQuad(&m, Hud_ShotClockColor(0xFFFFFF, s.alpha), kBackgroundX, kCentreY, float(bw / 2), float(bh / 2),
             kBackgroundZ, whole);
    const uint32_t red = Hud_ShotClockColor(0x0000FF, s.alpha);
    DrawDigit(s.displayed / 10, kTensX, red);
    DrawDigit(s.displayed % 10, kOnesX, red);

    ZkView_Apply(&saved);
}
