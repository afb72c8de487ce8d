// Label glyphs of the default font.
#pragma once

#include <cstdint>

// Moves the label letters T, Q, L and M of the "default" font down one
// pixel; once, at start-up.
void Font_NudgeLabelGlyphs();
