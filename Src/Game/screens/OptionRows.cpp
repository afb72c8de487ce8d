/*
 * Draws and steps the settings tables of the options screens, and holds the rules for changing a
 * single settings word. OptionRows_DrawCell and OptionRows_Step check the row against the table,
 * then call the record's own function pointers, so the table decides what a row reads and changes.
 * The stepping helpers change the caller's word in place and keep no state here.
 */
#include "Game/screens/OptionRows.h"

#include "Game/data/GameSettings.h"
#include "Game/shell/ShellGrid.h"

namespace {

constexpr double kFractionStep = 0.05;
constexpr double kVolumeStep = 0.025;
const ZkWChar kNoLabel[] = u"";
constexpr uint32_t kCellText = 0x80d2d2d2u;
constexpr int32_t kCellBarLength = 120;
constexpr int32_t kCellBarHeight = 10;
constexpr int kCellTextLength = 64;

} // namespace

const ZkWChar* const g_OptionOffOn[2] = {u"Off", u"On"};

int OptionRow_Count(const OptionRow* rows)
{
    int n = 0;
    // A null table counts as 0 rows, so the range checks in OptionRows_DrawCell and
    // OptionRows_Step refuse every row of it.
    while (rows && rows[n].name)
        ++n;
    return n;
}

int CameraSettingRow_Count(const CameraSettingRow* rows)
{
    int n = 0;
    while (rows && rows[n].name)
        ++n;
    return n;
}

void OptionRows_DrawCell(ShellGrid* grid, const OptionRow* rows, int32_t row, int32_t column)
{
    if (!grid || row < 0 || row >= OptionRow_Count(rows))
        return;
    const OptionRow& r = rows[row];
    if (column == 0) {
        ShellGrid_DrawCellText(grid, row, column, r.name, kCellText);
        return;
    }
    if (r.type == kOptionRowBar) {
        ShellGrid_DrawCellBar(grid, row, column, kCellBarLength, kCellBarHeight, r.bar ? r.bar() : 0.0f);
        return;
    }
    const ZkWChar* label = r.label ? r.label() : kNoLabel;
    char text[kCellTextLength];
    int i = 0;
    // Keeps the low byte of each wide character and at most 63 of them, which leaves room for the
    // closing 0.
    for (; label && label[i] && i < kCellTextLength - 1; ++i)
        text[i] = char(label[i] & 0xff);
    text[i] = 0;
    ShellGrid_DrawCellText(grid, row, column, text, kCellText);
}

int32_t OptionRows_Step(const OptionRow* rows, int row, int forward)
{
    if (row < 0 || row >= OptionRow_Count(rows))
        return 0;
    int32_t (*step)() = forward ? rows[row].next : rows[row].previous;
    return step ? step() : 0;
}

int32_t OptionRow_StepWrap(int32_t* word, int32_t lo, int32_t hi, int forward)
{
    const int32_t v = *word;
    // With 0..4, forward takes 4 to 0 and back takes 0 to 4; a stray 9 goes to 0 or 4 by
    // direction.
    if (forward)
        *word = (v >= lo && v < hi) ? v + 1 : lo;
    else
        *word = (v > lo && v <= hi) ? v - 1 : hi;
    return 1;
}

int32_t OptionRow_StepStop(int32_t* word, int32_t lo, int32_t hi, int forward)
{
    const int32_t v = *word;
    // A word out of range only moves to the nearer bound: with 0..4, 7 becomes 4 whichever way it
    // is stepped.
    if (v < lo || v > hi) {
        *word = v < lo ? lo : hi;
        return 1;
    }
    if (v == (forward ? hi : lo))
        return 0;
    *word = forward ? v + 1 : v - 1;
    return 1;
}

int32_t OptionRow_Toggle(int32_t* word)
{
    *word = *word == 0 ? 1 : 0;
    return 1;
}

int32_t OptionRow_StepLevel(int32_t* word, int forward)
{
    OptionRow_StepStop(word, 0, kOptionLevelMax, forward);
    // Drops the 0 of OptionRow_StepStop, so a level held at 4 still reports 1.
    return 1;
}

void OptionRow_StepFraction(float* word, int forward)
{
    if (forward) {
        const double r = double(*word) + kFractionStep;
        *word = r > 1.0 ? 1.0f : float(r);
    } else {
        *word = *word > 0.0f ? float(double(*word) - kFractionStep) : 0.0f;
    }
    // Twenty steps of 0.05 do not land on 0.0 exactly; nor may a word read
    // from a settings image leave the bar's range.
    *word = Settings_ClampFraction(*word);
}

int32_t OptionRow_StepVolume(float* word, int forward)
{
    const float before = *word;
    const double v = double(before);
    // A remainder shorter than a step goes straight to the end: 0.98 up gives 1.0, 0.01 down gives
    // 0.0.
    if (forward)
        *word = v <= 1.0 - kVolumeStep ? float(v + kVolumeStep) : 1.0f;
    else
        *word = v >= kVolumeStep ? float(v - kVolumeStep) : 0.0f;
    *word = Settings_ClampFraction(*word);
    return *word != before ? 1 : 0;
}

const ZkWChar* OptionRow_GetLabel(const ZkWChar* const* table, int count, int32_t value)
{
    if (!table || count <= 0)
        return kNoLabel;
    const int32_t i = value < 0 ? 0 : value >= count ? count - 1 : value;
    return table[i] ? table[i] : kNoLabel;
}
