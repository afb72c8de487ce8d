// Jersey number textures: each player model's 64 x 32 number texture, drawn
// at run time from the team package's digit font in the team's colours.
#pragma once

#include <cstdint>

struct ModelInstance;
struct ZkTexture;

constexpr int kJerseyNumWidth = 64;
constexpr int kJerseyNumHeight = 32;
constexpr int kJerseyNumLevels = 3;
// The work image the digits are composed in before filtering.
constexpr int kJerseyNumWorkWidth = 128;
constexpr int kJerseyNumWorkHeight = 64;
// The double-zero jersey.
constexpr int kJerseyNumDoubleZero = 100;

// One glyph of the "numbers" table: the digit's columns in the font image.
struct JerseyNumGlyph {
    uint16_t firstColumn;
    uint16_t width;
};
static_assert(sizeof(JerseyNumGlyph) == 4);

void JerseyNum_CreateTexture(ZkTexture* texture);
// The font and glyph table (ten entries) of a team package, and the palette
// for that package ("HOME" or the away side).
void JerseyNum_SetFont(const ZkTexture* font, const JerseyNumGlyph* glyphs, const char* packageName);
void JerseyNum_BuildPalette(const char* packageName);
// The number palette's entry (alpha << 24 | blue << 16 | green << 8 | red).
uint32_t JerseyNum_GetPaletteColor(int index);
// Draws 0-99 (100: "00") into every level; nothing when no font is set or
// the work image cannot be had.
void JerseyNum_Render(ZkTexture* texture, int number);
// Filters the work image (width x height) to half size in place; exposed for
// the tests together with the work image they fill.
void JerseyNum_Downsample(uint32_t* image, int width, int height);
void JerseyNum_FreeTexture(ZkTexture* texture);
