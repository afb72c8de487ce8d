// The six button layouts a controller can be set to: their names and, for
// each, the actions written beside the buttons of the controller page that
// both options screens show.
#pragma once

#include <cstdint>

#include "Game/core/zktypes.h"

struct ShellLayer;

constexpr int kControlLayouts = 6;
constexpr int kControlLabelSlots = 12;

// The table row of a layout (layout + 1 for a non-zero variant); -1 for a
// layout outside 0..5, negative ones included.
int Controls_GetLayoutRow(int32_t layout, int32_t variant);
// The row's twelve labels, or null for row -1.
const ZkWChar* const* Controls_GetLayoutLabels(int32_t layout, int32_t variant);
// The row's name, or "ERROR" for row -1.
const ZkWChar* Controls_GetLayoutName(int32_t layout, int32_t variant);

// The layout steps of L2 and R2: wraps within 0..5.
int32_t Controls_StepLayout(int32_t layout, int forward);

// The controller page's label and glyph layers, as a screen's layer map
// lists them; each draws only while `shown` says the page is up, with the
// layout `layout` says.
struct ControlsPageSource {
    int (*shown)();
    int32_t (*layout)();
};
void Controls_SetPageSource(const ControlsPageSource* source);
// The label slot of a label layer's name, -1 for any other.
int Controls_GetLabelSlot(const char* layerName);
// The glyph of a glyph layer's name, -1 for any other.
int32_t Controls_GetLayerGlyph(const char* layerName);
void Controls_DrawLabelLayer(ShellLayer* layer);
void Controls_DrawGlyphLayer(ShellLayer* layer);
