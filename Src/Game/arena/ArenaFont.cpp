#include "Game/arena/ArenaFont.h"

void Font_AdjustLabelGlyphs()
{
}

