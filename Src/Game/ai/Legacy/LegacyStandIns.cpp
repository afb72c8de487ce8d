// Stand-ins for the career modes not built yet, under the names their own
// modules will give them: the game's career hooks. Each keeps only the
// state the saves and the game read.
#include <algorithm>

#include "Game/ai/Legacy/Career.h"
#include "Game/data/DataFile.h"
#include "Game/ai/Legacy/GameCareer.h"
#include "Game/ai/Legacy/QuickResult.h"
#include "Game/ai/Legacy/Records.h"
#include "Game/ai/Legacy/Recruit.h"
#include "Game/ai/Legacy/Season.h"
#include "Game/core/zkheap.h"
#include "Game/core/zkmem.h"
#include "Game/data/RosterData.h"
#include "Game/data/SaveImage.h"
#include "Game/screens/ScreenServices.h"

// ---------------------------------------------------------------------------
// GameCareer

uint8_t Tourney_GetCurrentSlotByte9() { return 0; }
int Tourney_IsRunning() { return 0; }
const ArenaRecord* Tourney_GetBracketVenue() { return nullptr; }

void Season_RecordGameResult(int, int, int, int) {}
void Tourney_RecordSlotResult(int, int, int, int) {}

// ---------------------------------------------------------------------------
// Career

PlayInGame g_PlayInGame = {{0, 0}, {-1, -1}, 0, 0};
int32_t g_DepartingListPending = 0;


// The season data needs no preparing before a start yet.
void Season_Prepare() {}
