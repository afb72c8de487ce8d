/*
 * Turns a button layout number into its name and action labels, and draws those labels and the
 * button glyphs on the controller page. A layer's name selects its label slot or glyph, and the
 * page source set by a screen says whether the page is up and which layout to show. Until a source
 * is set, a default one keeps the page hidden and both draw functions do nothing.
 */
#include "Game/screens/ShControls.h"

#include <cstring>

#include "Game/shell/Dialog.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"

namespace {

const ZkWChar* const kLayoutNames[kControlLayouts] = {
    u"Standard", u"Alternate A", u"Alternate B", u"Alternate C", u"Alternate D", u"Analog Passing",
};

// One row per layout; the slots follow kLabelLayers.
const ZkWChar* const kLayoutLabels[kControlLayouts][kControlLabelSlots] = {
    {u"Post up", u"Call for pick", u"Turbo", u"Pass to player closest to hoop", u"Player control",
     u"Player control", u"Pause Game", u"Shoot", u"Dribble move", u"Pass icons", u"Pass", u"Call play"},
    {u"Pass icons", u"Call for pick", u"Turbo", u"Pass to player closest to hoop", u"Player control",
     u"Player control", u"Pause Game", u"Shoot", u"Dribble move", u"Post up", u"Pass", u"Call play"},
    {u"Pass icons", u"Call for pick", u"Post up", u"Pass to player closest to hoop", u"Player control",
     u"Player control", u"Pause Game", u"Dribble move", u"Pass", u"Shoot", u"Turbo", u"Call play"},
    {u"Post up", u"Pass icons", u"Turbo", u"Pass to player closest to hoop", u"Player control",
     u"Player control", u"Pause Game", u"Call for pick", u"Pass", u"Shoot", u"Dribble move", u"Call play"},
    {u"Pass icons", u"Call for pick", u"Turbo", u"Pass to player closest to hoop", u"Player control",
     u"Player control", u"Pause Game", u"Dribble move", u"Shoot", u"Post up", u"Pass", u"Call play"},
    {u"Post up", u"Call for pick", u"Turbo", u"Pass to player closest to hoop", u"Player control",
     u"Player control", u"Pause Game", u"Shoot", u"Dribble move", u"Call play", u"Pass", u"Analog Passing"},
};

// Position here is the column in kLayoutLabels: "Ltrigger" is slot 0, which reads "Post up" in the
// first layout. Reordering one table without the other puts labels beside the wrong buttons.
const char* const kLabelLayers[kControlLabelSlots] = {
    "Ltrigger", "L2trigger", "Rtrigger", "R2trigger", "start",   "dpad",
    "advance",  "help",      "select2",  "back",      "select1", "jStick2",
};

struct GlyphLayer {
    const char* name;
    int32_t glyph;
};
const GlyphLayer kGlyphLayers[] = {
    {"select1img", 0},           {"select2img", 1},           {"helpimg", 3},       {"backimg", 4},
    {"advance_buttonimg", 5},    {"L_graphicTriggerimg", 12}, {"R_graphicTriggerimg", 13},
    {"L2trigger2", 14},          {"R2trigger2", 15},          {"L2_Triggerimg", 16}, {"R2_Triggerimg", 17},
    {"dpadimg", 19},             {"jStickimg", 21},           {"jStick2img", 22},
};

constexpr int kLabelTextSize = 64;

int NoPage() { return 0; }
int32_t NoLayout() { return 0; }
// Stands in for a missing source, so s_page is never null.
const ControlsPageSource kNoPage = {NoPage, NoLayout};
const ControlsPageSource* s_page = &kNoPage;

// A source without a shown function counts as hidden. One that reports the page as up must also
// supply layout, which is called unchecked.
bool PageShown() { return s_page->shown && s_page->shown(); }

} // namespace

int Controls_GetLayoutRow(int32_t layout, int32_t variant)
{
    // The unsigned cast turns a negative layout into a huge value, so one comparison rejects both
    // ends.
    if (uint32_t(layout) >= uint32_t(kControlLayouts))
        return -1;
    // A variant moves one row down: layout 4 gives row 5, while layout 5 would give 6, past the
    // table, and so returns -1.
    const int row = variant ? layout + 1 : layout;
    return row < kControlLayouts ? row : -1;
}

const ZkWChar* const* Controls_GetLayoutLabels(int32_t layout, int32_t variant)
{
    const int row = Controls_GetLayoutRow(layout, variant);
    return row < 0 ? nullptr : kLayoutLabels[row];
}

const ZkWChar* Controls_GetLayoutName(int32_t layout, int32_t variant)
{
    const int row = Controls_GetLayoutRow(layout, variant);
    return row < 0 ? u"ERROR" : kLayoutNames[row];
}

int32_t Controls_StepLayout(int32_t layout, int forward)
{
    // A layout outside the table restarts at the first one, whichever way it is stepped.
    if (uint32_t(layout) >= uint32_t(kControlLayouts))
        return 0;
    // Stepping back adds 5 instead of subtracting 1, so the remainder never goes negative: from 0
    // it gives 5, and forward from 5 gives 0.
    return forward ? (layout + 1) % kControlLayouts : (layout + kControlLayouts - 1) % kControlLayouts;
}

void Controls_SetPageSource(const ControlsPageSource* source) { s_page = source ? source : &kNoPage; }

// Names must match exactly, including case; a null name skips the loop and gives -1.
int Controls_GetLabelSlot(const char* layerName)
{
    for (int i = 0; layerName && i < kControlLabelSlots; ++i)
        if (std::strcmp(layerName, kLabelLayers[i]) == 0)
            return i;
    return -1;
}

int32_t Controls_GetLayerGlyph(const char* layerName)
{
    for (const GlyphLayer& g : kGlyphLayers)
        if (layerName && std::strcmp(layerName, g.name) == 0)
            return g.glyph;
    return -1;
}

void Controls_DrawLabelLayer(ShellLayer* layer)
{
    if (!layer || !PageShown())
        return;
    const int slot = Controls_GetLabelSlot(layer->customName);
    const ZkWChar* const* labels = Controls_GetLayoutLabels(s_page->layout(), 0);
    // Either a layer name that is no label or a layout outside the table leaves the layer undrawn.
    if (slot < 0 || !labels)
        return;
    char text[kLabelTextSize];
    int i = 0;
    // Keeps the low byte of each wide character, which is enough for the plain letters in these
    // labels, and stops at 63 to leave room for the terminator.
    for (const ZkWChar* w = labels[slot]; w[i] && i < kLabelTextSize - 1; ++i)
        text[i] = char(w[i] & 0xff);
    text[i] = 0;
    Shell_DrawLayerText(layer, text);
}

void Controls_DrawGlyphLayer(ShellLayer* layer)
{
    if (!layer || !PageShown())
        return;
    const int32_t glyph = Controls_GetLayerGlyph(layer->customName);
    if (glyph < 0)
        return;
    const int32_t x = int32_t(layer->topLeft[0]), y = int32_t(layer->topLeft[1]);
    const int32_t w = int32_t(layer->bottomRight[0]) - x, h = int32_t(layer->bottomRight[1]) - y;
    // Centres the glyph in the layer's box: a 24-wide glyph in a 40-wide layer at x 100 is drawn
    // at 108. A glyph larger than the box hangs over both edges.
    Shell_DrawButtonGlyph(glyph, float(x + (w - Shell_GetButtonGlyphWidth(glyph)) / 2),
                          float(y + (h - Shell_GetButtonGlyphHeight(glyph)) / 2));
}
