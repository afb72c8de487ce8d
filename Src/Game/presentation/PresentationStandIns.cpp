// Stand-ins for the parts of the presentation not built yet, under the names
// their own modules will give them.
#include "Game/presentation/Director.h"
#include "Game/presentation/Overlay.h"
#include "Game/presentation/OverlayDesc.h"
#include "Game/presentation/PresentationServices.h"

// ---------------------------------------------------------------------------
// Director

int Director_IsDriveEvent(const GameEvent*) { return 0; }

// ---------------------------------------------------------------------------
// The in-game statistics items: the 245 numbered items with their kinds and
// the game clock's live flag, each formatting an empty text for now.

namespace {
const ZkWChar kNoLabel[] = {0};
void FormatEmpty(OverlayValue* out, const OverlayTarget*)
{
    out->kind = OVERLAY_VALUE_WIDE;
    out->wide[0] = 0;
}
struct StatItemTable {
    StatItem items[kStatItemCount];
    constexpr StatItemTable() : items{}
    {
        for (int n = 0; n < kStatItemCount; ++n) {
            const bool player = (n >= 2 && n <= 87) || (n >= 188 && n <= 195);
            items[n] = {kNoLabel, n < 2 ? 0 : player ? 1 : 2, n == 1 ? 1 : 0, FormatEmpty};
        }
    }
};
constexpr StatItemTable kStatItemTable;
} // namespace

const StatItem g_StatItems[kStatItemCount] = {
#define ROW(n) kStatItemTable.items[n]
#define ROW10(n) ROW(n), ROW(n + 1), ROW(n + 2), ROW(n + 3), ROW(n + 4), ROW(n + 5), ROW(n + 6), ROW(n + 7), ROW(n + 8), ROW(n + 9)
    ROW10(0), ROW10(10), ROW10(20), ROW10(30), ROW10(40), ROW10(50), ROW10(60), ROW10(70), ROW10(80), ROW10(90),
    ROW10(100), ROW10(110), ROW10(120), ROW10(130), ROW10(140), ROW10(150), ROW10(160), ROW10(170), ROW10(180),
    ROW10(190), ROW10(200), ROW10(210), ROW10(220), ROW10(230), ROW(240), ROW(241), ROW(242), ROW(243), ROW(244),
#undef ROW10
#undef ROW
};

// ---------------------------------------------------------------------------
// The HUD's period-end timers: the score and final screens are not shown yet.

void Hud_StartPeriodEnd(int32_t, int32_t) {}
