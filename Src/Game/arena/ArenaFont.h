// Label glyphs of the default font.
#pragma once

#include <cstdint>

void Font_AdjustLabelGlyphs();
