/*
 * Keeps a progress bar's rectangle, fraction and label in a plain record; the setters hold the
 * values in range, so drawing needs no checks of its own beyond null.
 */
#include "Game/shell/ShellMeter.h"

#include "Game/shell/ShellLayerDraw.h"

void ShellMeter_Init(ShellMeter* meter)
{
    if (meter)
        *meter = ShellMeter{0, 0, 0, 0, 0.0f, nullptr, nullptr};
}

void ShellMeter_SetRect(ShellMeter* meter, int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (!meter)
        return;
    meter->x = x;
    meter->y = y;
    meter->width = width < 0 ? 0 : width;
    meter->height = height < 0 ? 0 : height;
}

void ShellMeter_SetFraction(ShellMeter* meter, float fraction)
{
    if (!meter)
        return;
    // A NaN from a caller's division reads as empty.
    if (!(fraction > 0.0f))
        fraction = 0.0f;
    // Rounds up a sum that ends just short: 0.9999995 is stored as 1, which ShellMeter_IsFull
    // tests for.
    meter->fraction = fraction >= 0.999999f ? 1.0f : fraction;
}

void ShellMeter_SetLabel(ShellMeter* meter, const char* label, ZkFont* font)
{
    if (!meter)
        return;
    // Only the pointers are kept, so text and font must outlive the meter's use.
    meter->label = label;
    meter->font = font;
}

int ShellMeter_IsFull(const ShellMeter* meter) { return meter && meter->fraction >= 1.0f ? 1 : 0; }

void ShellMeter_Draw(const ShellMeter* meter)
{
    if (!meter)
        return;
    Shell_DrawPixelRect(meter->x, meter->y, meter->x + meter->width, meter->y + meter->height, kShellMeterBack);
    // Cut to whole pixels: 0.999 of 100 fills 99, so the bar closes at 1.
    const int32_t filled = int32_t(float(meter->width) * meter->fraction);
    if (filled > 0)
        Shell_DrawPixelRect(meter->x, meter->y, meter->x + filled, meter->y + meter->height, kShellMeterFill);
    if (meter->label && meter->font)
        Shell_DrawTextCentered(meter->label, float(meter->x + meter->width / 2), float(meter->y - 24),
                               kShellMeterFill, meter->font, 1.0f);
}
