/*
 * Turns profiler timers into rows of a label and a bar, and prints heap and frame-rate lines from
 * one static overlay record. Game_InitPerfOverlay has to run before the per-frame calls, since it
 * sets up the profiler, text state and view they use. In a frame, Game_SetPerfOverlayFrameTime
 * stores the step, then Game_DrawPerfOverlay averages recent steps and calls ZkProfiler_Draw,
 * behind which ZkProfiler_DrawBars splits the timers into columns for ZkProfiler_DrawColumn. Code
 * here that applies another view first copies the current one and puts it back at the end.
 */
#include "Game/gfx/zkprofdraw.h"

#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkres.h"
#include "Game/core/zksprintf.h"
#include "Game/core/zktime.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zkprim.h"
#include "Game/gfx/zktext.h"
#include "Game/gfx/zkview.h"

namespace {

constexpr int kNoFontLineHeight = 16;
constexpr uint32_t kLabelColor = 0x80c0c0c0u;
constexpr uint32_t kFrameColor = 0x80c0c0c0u;
constexpr uint32_t kGridColor = 0x80808080u;
constexpr int kJustifyEnd = 2;
constexpr int kPerfRing = 6;

struct PerfOverlay {
    ZkProfiler profiler;
    float frameTime;
    ZkTextState text;
    ZkView view;
    int32_t enabled;
    float ring[kPerfRing];
    int32_t ringIndex;
};
// Static storage starts as zeros, so the overlay is off and the ring holds six times of 0 s.
PerfOverlay s_perf;

int LineHeight(const ZkProfiler* p)
{
    if (!p->font)
        return kNoFontLineHeight;
    int h = ZkFont_GetHeight(p->font);
    // A negative height becomes 0, which keeps the row step of height + 2 at 2 or more;
    // ZkProfiler_DrawBars divides by it.
    return h > 0 ? h : 0; // a font's height comes from its file
}

// Needs an open batch. The corners go in strip order, and the last vertex closes the primitive so
// that the next quad does not join on.
void Quad(float x0, float y0, float x1, float y1, uint32_t color)
{
    ZkPrim_SetColor(color);
    ZkPrim_Vertex(x0, y0, 0.0f);
    ZkPrim_Vertex(x1, y0, 0.0f);
    ZkPrim_Vertex(x0, y1, 0.0f);
    ZkPrim_LastVertex(x1, y1, 0.0f);
}

// A count of 50 with a countScale of 200 gives 25. A timed total of 0.05 s over 10 totals averages
// 0.005 s, which gives 30.
float TimerValue(const ZkProfiler* p, const ZkProfilerTimer& t)
{
    if (t.kind == kZkTimerCounting)
        return p->countScale > 0.0f ? float(t.count) / p->countScale * 100.0f : 0.0f;
    if (!t.totals)
        return 0.0f;
    // Percent of a 1/60 s frame.
    return ZkTime_TicksToSeconds(t.total) / float(t.totals) * 6000.0f;
}

} // namespace

// Needs at least one timer in use, because the column count is a divisor.
void ZkProfiler_DrawBars(ZkProfiler* p)
{
    ZkView saved;
    ZkView_CopyCurrent(&saved);
    ZkView* screen = ZkView_GetScreenView();
    ZkView_Apply(screen);

    int width = int(screen->width);
    int height = int(screen->height);
    int rows = (height - 10) / (LineHeight(p) + 2);
    if (rows >= 1) {
        // Rounded up: 30 timers at 24 rows need 2 columns, and on a 640 wide screen each is (640 -
        // 10 - 5) / 2 = 312 wide, starting at x 5 and 322.
        int columns = (p->inUse + rows - 1) / rows;
        int columnWidth = (width - 10 - 5 * (columns - 1)) / columns;
        int x = 5;
        for (int first = 0; first < p->inUse; first += rows) {
            int count = p->inUse - first < rows ? p->inUse - first : rows;
            ZkProfiler_DrawColumn(p, count, first, 5, x, height - 5, x + columnWidth);
            x += columnWidth + 5;
        }
    }
    ZkView_Apply(&saved);
}

void ZkProfiler_DrawColumn(ZkProfiler* p, int count, int first, int top, int left, int bottom,
                           int right)
{
    (void)bottom; // the rows were fitted to the column by the caller
    if (!p || first < 0 || first >= kZkProfilerTimers || count <= 0)
        return;
    // Subtracting on this side avoids the overflow that first + count could have.
    if (count > kZkProfilerTimers - first)
        count = kZkProfilerTimers - first;
    int lineHeight = LineHeight(p);
    int rowStep = lineHeight + 2;

    ZkTextState text;
    ZkText_Init(&text);
    ZkText_SetFont(&text, p->font);
    ZkText_SetColor(&text, kLabelColor);
    ZkText_SetJustify(&text, kJustifyEnd);

    // Names are measured before anything is drawn, so that all bars of the column start at the
    // same x.
    float longest = 0.0f;
    for (int i = 0; i < count; ++i) {
        float w = ZkText_GetWidth(&text, p->timers[first + i].name);
        if (w > longest)
            longest = w;
    }
    // The value's room is measured with one digit before the point; the 20 leaves 10 on either
    // side of the label.
    float labelWidth = longest + ZkText_GetWidth(&text, " 9.99") + 20.0f;
    float barLeft = float(left) + labelWidth;
    float barRight = float(right);
    float barWidth = barRight - barLeft;

    for (int i = 0; i < count; ++i) {
        const ZkProfilerTimer& t = p->timers[first + i];
        float y = float(top + i * rowStep);
        char label[64];
        ZkString_PrintfMax(label, int(sizeof label), "%s %.2f", t.name, double(TimerValue(p, t)));
        ZkText_SetPosition(&text, barLeft - 10.0f, y, 0.0f);
        ZkText_Draw(&text, label);

        // The label is already out, so a column too narrow for a bar still shows its text.
        if (barWidth <= 2.0f)
            continue;
        float y0 = y;
        float y1 = y + float(lineHeight);
        ZkPrim_Begin(nullptr);
        // The frame, then grid lines at the quarter marks.
        Quad(barLeft, y0, barRight, y0 + 1.0f, kFrameColor);
        Quad(barLeft, y1 - 1.0f, barRight, y1, kFrameColor);
        Quad(barLeft, y0, barLeft + 1.0f, y1, kFrameColor);
        Quad(barRight - 1.0f, y0, barRight, y1, kFrameColor);
        for (int q = 1; q < 4; ++q) {
            float gx = barLeft + barWidth * float(q) / 4.0f;
            Quad(gx, y0 + 1.0f, gx + 1.0f, y1 - 1.0f, kGridColor);
        }
        // The laps one after the other.
        float x = barLeft + 1.0f;
        uint32_t laps = t.lapCount <= uint32_t(kZkProfilerLaps) ? t.lapCount : kZkProfilerLaps;
        for (uint32_t l = 0; l < laps; ++l) {
            const ZkProfilerLap& lap = t.laps[l];
            float length;
            if (t.kind == kZkTimerCounting) {
                length = p->countScale > 0.0f ? float(lap.count) / p->countScale * barWidth : 0.0f;
                // Counted laps are cut at the frame's inner right edge; once the bar is full the
                // length is 0 and the lap is skipped.
                if (x + length > barRight - 1.0f)
                    length = barRight - 1.0f - x;
            } else {
                // barScale turns seconds into a share of the inner width: at 60, a lap of 1/120 s
                // fills half of it.
                length = ZkTime_TicksToSeconds(lap.duration) * p->barScale * (barWidth - 2.0f);
            }
            if (length <= 0.0f)
                continue;
            Quad(x, y0 + 1.0f, x + length, y1 - 1.0f, lap.color);
            x += length;
        }
        ZkPrim_End();
    }
}

void Game_InitPerfOverlay()
{
    auto* font = static_cast<ZkFont*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("FONT"), "help"));
    ZkProfiler_Init(&s_perf.profiler, font);
    ZkProfiler_Show(&s_perf.profiler);
    ZkText_Init(&s_perf.text);
    ZkText_SetJustify(&s_perf.text, 0);
    ZkText_SetShadowMode(&s_perf.text, 1);
    ZkText_SetFont(&s_perf.text, font);
    // 640 x 480 screen coordinates: the camera at the screen's centre, y down.
    ZkView_InitScreen(&s_perf.view, 640.0f, 480.0f, 1.0f, 1000.0f);
}

void Game_ShutdownPerfOverlay() {}

// Also begins the profiler's frame, whether or not the overlay is enabled, so call it once a frame
// and before drawing.
void Game_SetPerfOverlayFrameTime(float dt)
{
    s_perf.frameTime = dt;
    ZkProfiler_BeginFrame(&s_perf.profiler);
}

float Game_GetPerfOverlayFrameTime() { return s_perf.frameTime; }
void Game_SetPerfOverlayEnabled(int on) { s_perf.enabled = on ? 1 : 0; }

void Game_DrawPerfOverlay()
{
    if (!s_perf.enabled)
        return;
    // Steps are recorded only while the overlay is enabled; the newest overwrites the oldest.
    s_perf.ring[s_perf.ringIndex] = s_perf.frameTime;
    s_perf.ringIndex = (s_perf.ringIndex + 1) % kPerfRing;

    ZkView saved;
    ZkView_CopyCurrent(&saved);
    ZkView_Apply(&s_perf.view);

    char line[64];
    ZkHeap* heap = ZkLib_GetMainHeap();
    // Largest free block, then total free, both rounded down to whole K; a wide gap between them
    // means fragmented memory.
    ZkString_PrintfMax(line, int(sizeof line), "%dK/%dK", int(ZkHeap_GetLargestFree(heap) / 1024),
                       int(ZkHeap_GetFreeBytes(heap) / 1024));
    ZkText_SetPosition(&s_perf.text, 20.0f, 400.0f, 0.0f);
    ZkText_Draw(&s_perf.text, line);

    // Six steps of 1/30 s add up to 0.2 s, and 6 / 0.2 gives 30 fps.
    float sum = 0.0f;
    for (float t : s_perf.ring)
        sum += t;
    // Six frames of 0 s (a fixed step of 0): no rate rather than a division by 0.
    ZkString_PrintfMax(line, int(sizeof line), "%4.2f fps", sum > 0.0f ? double(6.0f / sum) : 0.0);
    ZkText_SetPosition(&s_perf.text, 20.0f, 420.0f, 0.0f);
    ZkText_Draw(&s_perf.text, line);

    ZkProfiler_Draw(&s_perf.profiler);
    ZkView_Apply(&saved);
}
