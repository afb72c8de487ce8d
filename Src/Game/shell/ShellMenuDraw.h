// The menus' drawing kit: boxes, gauges, list decorations, scroll bars,
// rating meters and front-end icons, drawn on the 640 x 448 screen (y down)
// as small immediate-mode batches; and the two animated menu backgrounds.
// Colours are 0xAABBGGRR with alpha 0x80 opaque; gradients come from the
// corner colours of a quad.
#pragma once

#include <cstdint>

#include "Game/core/zktypes.h"

struct ZkScene;
struct ZkTexture;

// ---------------------------------------------------------------------------
// Module

// Finds the scenes "MenuBackground" and "MenuBackgroundGreen" (looping, their
// materials white) and the titles' font "help"; called once at start-up.
void Menu_Init();
// Forgets them.
void Menu_Shutdown();
// Advances both backgrounds; the modal loops call it every frame.
void Menu_UpdateBackgrounds(float seconds);
// 0 "MenuBackground", 1 "MenuBackgroundGreen"; null when missing.
ZkScene* Menu_GetBackground(int green);

// ---------------------------------------------------------------------------
// Boxes

// Corners top-left, top-right, bottom-left, bottom-right, alpha blended,
// after the Shell's draw scale and offset.
void Shell_DrawGradientRect(const float topLeft[3], const float bottomRight[3], uint32_t c0, uint32_t c1,
                            uint32_t c2, uint32_t c3);
// The same from (x, y) to (x + width, y + height) on the screen itself.
void Shell_DrawGradientRect(uint32_t c0, uint32_t c1, uint32_t c2, uint32_t c3, float x, float y, float z,
                            float width, float height);
// A region with a black copy at its natural size 2 pixels down and right
// behind it (rect: u, v top-left, u, v bottom-right).
void Menu_DrawTextureRegionShadowed(const float centre[3], ZkTexture* texture, int blendMode,
                                    const float rect[4]);
// Edges 2 pixels wide: top and left in colour a, bottom (below the box) and
// right in colour b; the inside in `fill` unless it is 0. Nothing under 2
// pixels wide.
void Menu_DrawBevelBox(uint32_t fill, uint32_t a, uint32_t b, float x, float y, float z, float width,
                       float height);
// A full bevel box with a second one inside it filled to `fraction` (0..1).
void Menu_DrawGauge(uint32_t fill1, uint32_t a1, uint32_t b1, uint32_t fill2, uint32_t a2, uint32_t b2, float x,
                    float y, float z, float width, float height, float fraction);
// The inside, then a 3-pixel frame shaded from the outer to the inner colour.
void Menu_DrawFramedBox(uint32_t fill, uint32_t outer, uint32_t inner, float x, float y, float z, float width,
                        float height);
// Right-aligned on (594, 90) with a drop shadow; nothing for null.
void Menu_DrawScreenTitle(const ZkWChar* text);

// ---------------------------------------------------------------------------
// List decorations: bands reach 32 pixels beyond the list on both sides.

// The bands behind a list's lines (the selected line gets none: in the
// fixed rows only while the list is active); answers y + h of the first
// band that no longer fits above `bottom`.
float Menu_DrawListRowBands(int active, int fixedRows, int selected, float h, float gap, float left, float right,
                            float top, float bottom, float z);
void Menu_DrawListRowHighlight(float left, float right, float y, float height, float z);
// A sunken column.
void Menu_DrawListColumnHighlight(float x0, float x1, float top, float bottom, float z);
void Menu_DrawListHeaderBand(float left, float right, float y, float height, float z);
// The titles right-aligned above the list, the page arrows beside the page
// and sub-page titles, and the title strip behind them; answers the strip's
// height.
float Menu_DrawListFrame(int active, ZkTexture* arrows, const ZkWChar* title, const ZkWChar* pageTitle,
                         const ZkWChar* subPageTitle, int subPageCount, const ZkWChar* columnTitle, float left,
                         float right, float top, float bottom, float textDepth, float z);

// ---------------------------------------------------------------------------
// Scroll bars: arrows at both ends, rails and the track with the shown part
// first..last of min..max lit.

void Menu_DrawVScrollBar(float x, float y, float z, float width, float height, int min, int max, int first,
                         int last);
void Menu_DrawHScrollBar(float x, float y, float z, float width, float height, int min, int max, int first,
                         int last);

// ---------------------------------------------------------------------------
// Rating meters and front-end icons

// How much of the 96-pixel bar a value reveals (values above one half climb
// half as fast again from a lower start).
float Menu_GetRatingReveal(float value);
// A 198 x 28 bevel box with the value as a percentage and the three-part bar,
// left-anchored at pos or ending at it.
void Menu_DrawRatingMeter(const float pos[3], int leftAnchored, ZkTexture* texture, uint32_t fill, uint32_t a,
                          uint32_t b, float value);
// Segment kind 0, 1 or 2 of the bar: reveal 32k..32(k + 1).
void Menu_DrawRatingSegment(int kind, const float pos[3], int leftAnchored, ZkTexture* texture, float x0,
                            float reveal);
// The icon "%03u" of the front end's package, or its highlighted "%03uh"
// when preferred and present; null when neither is.
ZkTexture* Menu_FindFrontEndIcon(int id, int preferHighlighted);
// The icon as a 64 x 64 tile centred on (x, y), the coordinate range
// (ua, va)-(ub, vb) of it; dim unless bright.
void Menu_DrawFrontEndIcon(int id, int bright, int preferHighlighted, float x, float y, float ua, float va,
                           float ub, float vb);
