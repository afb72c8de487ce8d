/*
 * Keeps the state of a stepped slider and of a progress bar, and draws both in pixel coordinates.
 * A layer takes its slider from a shared pool; once range and steps are set, left and right
 * presses move the index, and the value and the knob's place are worked out from it afresh on each
 * request. The glow of active sliders comes from one pulse held for the whole file, which updating
 * moves and drawing reads. The progress bar has no input or update of its own: its owner sets
 * rectangle and fraction, and drawing turns them into a filled width.
 */
#include "Game/shell/ShellSlider.h"

#include "Game/audio/SoundEvents.h"
#include "Game/core/GameServices.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zktext.h"
#include "Game/shell/ShObjPool.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellTypes.h"
#include "Game/shell/ShellWidgets.h"

namespace {

constexpr int32_t kPulseStep = 8;
constexpr int32_t kPulseMax = 100;
// The top byte, the opacity, is zero here because the drawing fills it in from the pulse.
constexpr uint32_t kGlowYellow = 0x0000ffffu;
constexpr uint32_t kOpaqueWhite = 0x80ffffffu;
constexpr uint32_t kDimWhite = 0x4bffffffu;
constexpr uint32_t kOpaqueBlack = 0x80000000u;
constexpr uint32_t kFrameGrey = 0x803c3c3cu;
constexpr uint32_t kFillColour = 0x800a8296u;
constexpr uint32_t kCaptionColour = 0x80d2d2d2u;
// Fractions from here up count as full, so a sum of small parts that rounding leaves just short of
// 1 still completes the bar.
constexpr float kFullFraction = 0.99999899f;

enum PulseDirection : int32_t { PULSE_RISING = 0, PULSE_FALLING = 1 };

// Shared by the active sliders: it swings between 0 and 100 and starts at the top, so a fresh glow
// begins at its brightest.
int32_t gs_pulse = kPulseMax;
int32_t gs_pulseDirection = PULSE_RISING;

} // namespace

int ShellSlider_CreateForLayer(ShellLayer* layer)
{
    // When the pool has none to give, the layer is left as it was and the answer is 0.
    ShellSlider* slider = ShObjPool_TakeSlider();
    if (!slider)
        return 0;
    layer->slider = slider;
    // Init leaves position and size alone; they come from the layer in the lines below.
    ShellSlider_Init(slider);
    slider->x = Shell_ToPixel(layer->topLeft[0]);
    slider->y = Shell_ToPixel(layer->topLeft[1]);
    slider->width = Shell_GetLayerWidth(layer);
    slider->height = Shell_GetLayerHeight(layer);
    return 1;
}

void ShellSlider_Init(ShellSlider* slider)
{
    if (!slider)
        return;
    slider->active = 0;
    slider->texture = nullptr;
    slider->min = slider->max = 0;
    slider->steps = 0;
    slider->index = 0;
}

void ShellSlider_SetActive(ShellSlider* slider, int32_t flag)
{
    if (slider)
        slider->active = flag;
}

void ShellSlider_SetTexture(ShellSlider* slider, ZkTexture* texture)
{
    if (slider)
        slider->texture = texture;
}

void ShellSlider_SetRange(ShellSlider* slider, int32_t min, int32_t max)
{
    if (!slider)
        return;
    slider->min = min;
    slider->max = max;
}

// Set the steps before the index: SetIndex holds the index to the count known at that moment, and
// this call does not look at the index again.
void ShellSlider_SetSteps(ShellSlider* slider, int32_t steps)
{
    if (slider)
        slider->steps = steps;
}

// Without positions the index stays 0 rather than -1.
void ShellSlider_SetIndex(ShellSlider* slider, int32_t index)
{
    if (!slider)
        return;
    if (index >= slider->steps)
        index = slider->steps - 1;
    slider->index = index < 0 ? 0 : index;
}

int32_t ShellSlider_GetValue(const ShellSlider* slider)
{
    if (!slider)
        return 0;
    // With a single position the division below would be by zero.
    if (slider->steps <= 1)
        return slider->min;
    // The steps include both ends, hence one interval fewer than positions. Range 0 to 10 in 5
    // steps gives 2.5 a step; index 3 is 7.5, and the cast cuts it to 7.
    const float step = float(slider->max - slider->min) / float(slider->steps - 1);
    return int32_t(float(slider->min) + step * float(slider->index));
}

void ShellSlider_HandleInput(ShellSlider* slider, int controller)
{
    if (!slider || !slider->active)
        return;
    const uint32_t buttons = Input_GetPressedOrRepeat(controller, 0);
    // Left wins when both directions are down. The index stops at the ends without wrapping, and
    // the sound plays only when it really moved.
    if (buttons & kShellButtonLeft) {
        if (slider->index > 0) {
            --slider->index;
            ShObjPool_PlaySound(AUDIO_EVENT_MENU_DEC_ITEM);
        }
    } else if (buttons & kShellButtonRight) {
        if (slider->index < slider->steps - 1) {
            ++slider->index;
            ShObjPool_PlaySound(AUDIO_EVENT_MENU_INC_ITEM);
        }
    }
}

void ShellSlider_Update(ShellSlider* slider)
{
    if (!slider || !slider->active)
        return;
    // Each call for an active slider moves the pulse by 8. Overshoot is cut to the limit before
    // turning: 96 becomes 104, is held at 100 and falls from the next call on.
    if (gs_pulseDirection == PULSE_RISING) {
        gs_pulse += kPulseStep;
        if (gs_pulse > kPulseMax) {
            gs_pulse = kPulseMax;
            gs_pulseDirection = PULSE_FALLING;
        }
    } else {
        gs_pulse -= kPulseStep;
        if (gs_pulse < 0) {
            gs_pulse = 0;
            gs_pulseDirection = PULSE_RISING;
        }
    }
}

int32_t ShellSlider_GetPulse() { return gs_pulse; }

void ShellSlider_ResetPulse()
{
    gs_pulse = kPulseMax;
    gs_pulseDirection = PULSE_RISING;
}

int32_t ShellSlider_GetKnobX(const ShellSlider* slider)
{
    if (!slider)
        return 0;
    // The 3 pixels kept free at each end are half the knob's width, so the knob stays within the
    // bar. With width 106, 5 steps and index 2 the span is 100 / 4 * 2 = 50, which puts the centre
    // at x + 53.
    const float span = slider->steps > 1
                           ? float(slider->width - 6) / float(slider->steps - 1) * float(slider->index)
                           : 0.0f;
    return int32_t(float(slider->x + 3) + span);
}

void ShellSlider_Draw(ShellSlider* slider)
{
    if (!slider)
        return;
    const int32_t x = slider->x, y = slider->y, w = slider->width, h = slider->height;
    // Half the pulse goes into the top byte: 100 gives an opacity of 50, and 0 gives 0, where the
    // frames vanish.
    if (slider->active) {
        // Stacked from the widest in, the frames glow strongest at the bar.
        const uint32_t glow = kGlowYellow | uint32_t((gs_pulse + 1) / 2) << 24;
        for (int32_t m = 4; m >= 0; --m)
            Shell_DrawPixelRect(x - m, y - m, x + w + m, y + h + m, glow);
    }
    Shell_DrawWholeTexture(x, y, x + w, y + h, slider->active ? kOpaqueWhite : kDimWhite, slider->texture);
    // Without positions there is no knob, just the bar's texture.
    if (slider->steps <= 0)
        return;
    const int32_t k = ShellSlider_GetKnobX(slider);
    // The white shows as a tip above and below the black knob.
    Shell_DrawPixelRect(k - 1, y - 3, k + 1, y + h + 3, kOpaqueWhite);
    Shell_DrawPixelRect(k - 3, y, k + 3, y + h, kOpaqueBlack);
}

// ---------------------------------------------------------------------------
// Progress bar

void ShellProgressBar_Init(ShellProgressBar* bar)
{
    if (!bar)
        return;
    // Caption and font are not touched here.
    bar->x = bar->y = bar->width = bar->height = 0;
    bar->fraction = 0.0f;
}

void ShellProgressBar_SetRect(ShellProgressBar* bar, int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (!bar)
        return;
    bar->x = x;
    bar->y = y;
    bar->width = width < 0 ? 0 : width;
    bar->height = height < 0 ? 0 : height;
}

void ShellProgressBar_SetFraction(ShellProgressBar* bar, float fraction)
{
    if (!bar)
        return;
    // Not a number is read as nothing done.
    if (!(fraction >= 0.0f))
        fraction = 0.0f;
    bar->fraction = fraction >= kFullFraction ? 1.0f : fraction;
}

void ShellProgressBar_SetText(ShellProgressBar* bar, const char* caption)
{
    // Only the pointer is kept, so the text must live as long as the bar draws it.
    if (bar)
        bar->caption = caption;
}

void ShellProgressBar_SetFont(ShellProgressBar* bar, ZkFont* font)
{
    if (bar)
        bar->font = font;
}

// The exact comparison works because SetFraction turns nearly full values into 1.0.
int32_t ShellProgressBar_IsFull(const ShellProgressBar* bar) { return bar && bar->fraction >= 1.0f ? 1 : 0; }

void ShellProgressBar_Draw(const ShellProgressBar* bar)
{
    if (!bar)
        return;
    const int32_t x = bar->x, y = bar->y, w = bar->width, h = bar->height;
    Shell_DrawPixelRect(x, y, x + w, y + h, kFrameGrey);
    Shell_DrawPixelRect(x + 2, y + 2, x + w - 2, y + h - 2, kOpaqueBlack);
    // The fill grows from x + 3: width 104 at fraction 0.5 gives 50 pixels. A bar narrower than 4
    // would give a negative fill, which is held at 0.
    int32_t fill = int32_t(float(w - 4) * bar->fraction);
    fill = fill < 0 ? 0 : fill;
    Shell_DrawPixelRect(x + 3, y + 3, x + 3 + fill, y + h - 3, kFillColour);
    if (!bar->font || !bar->caption)
        return;
    ZkTextState state;
    ZkText_Init(&state);
    ZkText_SetVerticalAlign(&state, 0);
    ZkText_SetShadowMode(&state, 0);
    ZkText_SetFont(&state, bar->font);
    ZkText_SetColor(&state, kCaptionColour);
    ZkText_SetJustify(&state, kZkJustifyCentreOnPen);
    // Height and descent are both taken off, so the caption stands above the bar, centred on its
    // middle.
    const int32_t top = y - ZkFont_GetHeight(bar->font) - ZkFont_GetDescent(bar->font);
    ZkText_SetPosition(&state, float(x + w / 2), float(top), 0.0f);
    ZkText_Draw(&state, bar->caption);
}
