#include "Platform/gs/gs_display.h"

#include "Platform/ee/ee_safepoint.h"
#include "Platform/ee/ee_timer.h"
#include "Platform/gs/gs.h"
#include "Platform/gs/gs_mem.h"
#include "Platform/gs/gs_window.h"
#include "Platform/host/host.h"
#include "Platform/intc/intc.h"
#include "Platform/iop/iop.h"
#include "Platform/pad/pad.h"
#include "Platform/spu2/spu2_output.h"

#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
Clock::time_point s_nextVblank;
bool s_started = false;
int s_width = 640;
int s_height = 448;
uint64_t s_vblanks = 0;
uint64_t s_iopFields = 0; // fields the IOP's field clock has been moved on by
long s_dumpFirst = -1, s_dumpLast = -1;
std::string s_dumpDir;
std::string s_shotDir;
bool s_window = false;

uint64_t Bits(uint64_t v, int lo, int n) { return (v >> lo) & ((1ull << n) - 1); }

// Frames asked for and not written would leave a run that looks whole: it
// ends here, failed, as a report or trace that cannot be written does.
void StopDumping(const std::string& error)
{
    Host_WarnOnce("gs: --dump-frames: " + error + "; the run ends here");
    Host_SetExitCode(1);
    Host_RequestQuit();
    s_dumpDir.clear();
}

void Pace(int vblanks)
{
    const HostOptions& o = Host_GetOptions();
    const int fields = vblanks < 1 ? 1 : vblanks;
    // The sound of the fields that pass, mixed from a settled IOP; on the
    // field clock the IOP's time then moves on by them.
    const bool fieldClock = o.seed >= 0 && Iop_GetClock() == IopClock::Fields;
    if (fieldClock)
        Iop_WaitIdle();
    Spu2_OnFields(fields);
    if (o.seed >= 0)
        Ee_AdvanceTimer(kEeTimerHz / 60 * uint64_t(fields));
    if (fieldClock) {
        const uint64_t before = s_iopFields * 1000000u / 60u;
        s_iopFields += uint64_t(fields);
        Iop_AdvanceTime(s_iopFields * 1000000u / 60u - before);
    }
    if (!o.paced)
        return;
    const auto field = std::chrono::nanoseconds(1000000000LL / 60);
    auto now = Clock::now();
    if (!s_started || now > s_nextVblank + 4 * field) {
        s_nextVblank = now; // start, or too far behind: resynchronise
        s_started = true;
    }
    s_nextVblank += field * (vblanks < 1 ? 1 : vblanks);
    std::this_thread::sleep_until(s_nextVblank);
}

void Fill(GsPicture* out, int w, int h, uint32_t rgb)
{
    out->width = w;
    out->height = h;
    out->rgb.assign(size_t(w) * h * 3, 0);
    for (size_t i = 0; i < size_t(w) * h; ++i) {
        out->rgb[i * 3] = uint8_t(rgb);
        out->rgb[i * 3 + 1] = uint8_t(rgb >> 8);
        out->rgb[i * 3 + 2] = uint8_t(rgb >> 16);
    }
}

// The frame-buffer pixel a read circuit shows, as RGBA (alpha on the 0x80
// scale of the frame).
uint32_t CircuitColour(uint32_t psm, uint32_t v)
{
    switch (psm) {
    case kPsmCt16: case kPsmCt16s:
        return ((v & 31) << 3) | (((v >> 5) & 31) << 11) | (((v >> 10) & 31) << 19) | ((v & 0x8000) ? 0x80000000u : 0);
    case kPsmCt24: return (v & 0xFFFFFF) | 0x80000000u;
    default: return v;
    }
}

// A run that only dumps frames draws none of those before the first dumped
// one or after the last: the frame shown at a blank was drawn a few frames
// earlier (the lists are double buffered, and their transfers run behind),
// so the drawing starts this many frames ahead, and the frames dumped are
// byte for byte those of a run drawn from the start.
constexpr long kDrawLeadFrames = 8;

bool DrawingUnseen(long frame)
{
    if (s_window || !s_shotDir.empty() || s_dumpDir.empty())
        return false;
    return frame + kDrawLeadFrames < s_dumpFirst || frame > s_dumpLast;
}

GsBuffer CircuitBuffer(uint64_t dispfb)
{
    return GsBuffer{uint32_t(Bits(dispfb, 0, 9)) * 32, uint32_t(Bits(dispfb, 9, 6)), uint32_t(Bits(dispfb, 15, 5))};
}

uint32_t CircuitPixel(uint64_t dispfb, uint32_t x, uint32_t y)
{
    GsBuffer b = CircuitBuffer(dispfb);
    uint32_t v = GsMem_ReadPixel(b, (uint32_t(Bits(dispfb, 32, 11)) + x) & 2047, (uint32_t(Bits(dispfb, 43, 11)) + y) & 2047);
    return CircuitColour(b.psm, v);
}

// `n` pixels of one row of a colour format: the unit address of
// GsMem_PixelAddress with its row part `rowBase` and `table` taken once.
template <uint32_t Psm>
void ReadFormatRow(uint32_t rowBase, const uint32_t* table, uint32_t fx0, int n, uint32_t* out)
{
    constexpr bool kWide = Psm == kPsmCt32 || Psm == kPsmCt24;
    constexpr uint32_t kUnitsPerPage = (kWide ? 64 : 128) * 32, kBytesPerUnit = kWide ? 4 : 2;
    const uint8_t* mem = GsMem_Base();
    for (int i = 0; i < n; ++i) {
        const uint32_t fx = (fx0 + uint32_t(i)) & 2047;
        const uint32_t unit = rowBase + (fx / 64) * kUnitsPerPage + table[fx % 64];
        const uint8_t* at = mem + ((unit * kBytesPerUnit) & (kGsMemBytes - 1));
        uint32_t v;
        if constexpr (kWide) {
            std::memcpy(&v, at, 4);
        } else {
            uint16_t h;
            std::memcpy(&h, at, 2);
            v = h;
        }
        out[i] = CircuitColour(Psm, v);
    }
}

// `n` pixels of a circuit's row `y` from column `x` on, as CircuitPixel gives
// them: the colour formats walk the page layout a row at a time rather than
// placing each pixel from scratch.
void ReadCircuitRow(uint64_t dispfb, uint32_t x, uint32_t y, int n, uint32_t* out)
{
    const GsBuffer b = CircuitBuffer(dispfb);
    const uint32_t fx0 = uint32_t(Bits(dispfb, 32, 11)) + x, fy = (uint32_t(Bits(dispfb, 43, 11)) + y) & 2047;
    const bool wide = b.psm == kPsmCt32 || b.psm == kPsmCt24;
    if (!wide && b.psm != kPsmCt16 && b.psm != kPsmCt16s) {
        for (int i = 0; i < n; ++i)
            out[i] = CircuitPixel(dispfb, x + uint32_t(i), y);
        return;
    }
    // Pages of 64 pixels across, 32 (32-bit) or 64 (16-bit) rows down.
    const uint32_t ph = wide ? 32 : 64, upb = wide ? 64 : 128;
    const uint32_t rowBase = b.block * upb + (fy / ph) * b.width * upb * 32;
    const uint32_t* table = GsMem_PageTable(b.psm) + (fy % ph) * 64;
    switch (b.psm) {
    case kPsmCt32: ReadFormatRow<kPsmCt32>(rowBase, table, fx0, n, out); break;
    case kPsmCt24: ReadFormatRow<kPsmCt24>(rowBase, table, fx0, n, out); break;
    case kPsmCt16: ReadFormatRow<kPsmCt16>(rowBase, table, fx0, n, out); break;
    default: ReadFormatRow<kPsmCt16s>(rowBase, table, fx0, n, out); break;
    }
}

// Hands a presented frame to the outputs (the shown picture, or `given`).
void Present(const GsPicture* given)
{
    Gs_SetDrawingPaused(DrawingUnseen(Host_GetPresentedFrames() + 1));
    long frame = Host_GetPresentedFrames();
    // Frames still in flight when a --frames run ends are not handed on.
    const long frames = Host_GetOptions().frames;
    if (frames >= 0 && frame >= frames)
        return;
    bool dump = !s_dumpDir.empty() && frame >= s_dumpFirst && frame <= s_dumpLast;
    bool shot = s_window && GsWindow_TakeScreenshotRequest() && !s_shotDir.empty();
    if (s_window || dump || shot) {
        // Kept from frame to frame: a window reads a picture every frame.
        static GsPicture s_shown;
        if (!given)
            Gs_ReadDisplay(&s_shown);
        const GsPicture& pic = given ? *given : s_shown;
        std::string error;
        char name[64];
        if (dump) {
            std::snprintf(name, sizeof name, "/frame%06ld.png", frame);
            if (!Gs_WritePng(pic, s_dumpDir + name, &error)) {
                StopDumping(error);
            } else if (const std::string& note = Host_GetFrameNote(); !note.empty()) {
                std::snprintf(name, sizeof name, "/frame%06ld.txt", frame);
                FILE* f = std::fopen((s_dumpDir + name).c_str(), "w");
                bool ok = f && std::fputs(note.c_str(), f) >= 0;
                if (f)
                    ok = std::fclose(f) == 0 && ok;
                if (!ok)
                    StopDumping("cannot write " + s_dumpDir + name);
            }
        }
        if (shot) {
            std::snprintf(name, sizeof name, "/shot%06ld.png", frame);
            if (Gs_WritePng(pic, s_shotDir + name, &error))
                std::fprintf(stderr, "gs: screenshot %s%s\n", s_shotDir.c_str(), name);
            else
                Host_WarnOnce("gs: screenshot: " + error);
        }
        if (s_window)
            GsWindow_Show(pic);
    }
    if (s_window && !GsWindow_Poll())
        Host_RequestQuit();
    Host_OnFramePresented();
}

} // namespace

void Gs_StartOutputs()
{
    const HostOptions& o = Host_GetOptions();
    s_dumpFirst = o.dumpFirst;
    s_dumpLast = o.dumpLast;
    s_dumpDir = o.dumpDir;
    s_shotDir = o.screenshotDir;
    // The folders are made as the program makes its others: a missing one is
    // no reason to write nothing.
    std::error_code ec;
    if (!s_dumpDir.empty() && !std::filesystem::is_directory(s_dumpDir, ec)) {
        std::filesystem::create_directories(s_dumpDir, ec);
        if (!std::filesystem::is_directory(s_dumpDir, ec))
            StopDumping("cannot make the folder " + s_dumpDir);
    }
    if (!s_shotDir.empty() && !std::filesystem::is_directory(s_shotDir, ec))
        std::filesystem::create_directories(s_shotDir, ec);
    s_window = !o.headless && GsWindow_Open(640, 448, o.windowScale, o.fullscreen);
    // The window's keyboard is the pad in slot 0, and game controllers fill
    // the pads in turn, for as long as the window is open.
    if (s_window)
        Pad_StartSdlSource();
    // Nothing will look at a picture: making one is wasted time.
    const bool pictures = s_window || s_dumpFirst >= 0 || !s_shotDir.empty();
    Gs_SetPicturesMade(pictures);
    Gs_SetDrawingPaused(DrawingUnseen(0));
    // Drawing threads only where there is drawing (0: one per core).
    Gs_SetThreads(pictures ? o.rasterThreads : 1);
}

bool Gs_HasWindow() { return s_window; }

void Gs_StopOutputs()
{
    if (s_window) {
        Pad_StopSdlSource();
        GsWindow_Close();
    }
    s_window = false;
}

void Gs_InitDisplay(int width, int height)
{
    s_width = width;
    s_height = height;
    s_started = false;
}

void Gs_ShutdownDisplay() { s_started = false; }

void Gs_PresentFrame(uint32_t clearColor, int vblanks)
{
    Pace(vblanks);
    // Waiting for the vertical blank is a safe point: interrupts raised by
    // the devices meanwhile reach their handlers now.
    Ee_SafePoint();
    if (!(Gs_ReadPrivileged(kGsPmode) & 3)) {
        // Nothing shown through the GS yet: the picture is the clear colour.
        GsPicture pic;
        if (s_window || !s_dumpDir.empty())
            Fill(&pic, s_width, s_height, clearColor);
        Present(&pic);
        return;
    }
    Present(nullptr);
}

int Gs_Vblank()
{
    Pace(1);
    ++s_vblanks;
    Gs_OnVblank();
    Intc_Raise(kIntcVblankStart);
    if (Gs_TakeDisplayChanged())
        Present(nullptr);
    else if (s_window && !GsWindow_Poll())
        Host_RequestQuit();
    return (Gs_ReadPrivileged(kGsCsr) & kGsCsrField) ? 1 : 0;
}

uint64_t Gs_GetVblankCount() { return s_vblanks; }

void Gs_ReadDisplay(GsPicture* out)
{
    Gs_Flush();
    uint64_t pmode = Gs_ReadPrivileged(kGsPmode);
    uint32_t bg = uint32_t(Gs_ReadPrivileged(kGsBgcolor) & 0xFFFFFF);
    bool en1 = pmode & 1, en2 = (pmode >> 1) & 1;
    if (!en1 && !en2) {
        Fill(out, 640, 448, bg);
        return;
    }
    uint64_t fb[2] = {Gs_ReadPrivileged(kGsDispfb1), Gs_ReadPrivileged(kGsDispfb2)};
    uint64_t disp[2] = {Gs_ReadPrivileged(kGsDisplay1), Gs_ReadPrivileged(kGsDisplay2)};
    int ref = en2 ? 1 : 0;
    auto width = [&](int c) { return int((Bits(disp[c], 32, 12) + 1) / (Bits(disp[c], 23, 4) + 1)); };
    auto height = [&](int c) { return int((Bits(disp[c], 44, 11) + 1) / (Bits(disp[c], 27, 2) + 1)); };
    int w = std::min(width(ref), 2048), h = std::min(height(ref), 2048);
    out->width = w;
    out->height = h;
    out->rgb.assign(size_t(w) * h * 3, 0);
    int ox[2], oy[2];
    for (int c = 0; c < 2; ++c) {
        ox[c] = (int(Bits(disp[c], 0, 12)) - int(Bits(disp[ref], 0, 12))) / int(Bits(disp[c], 23, 4) + 1);
        oy[c] = (int(Bits(disp[c], 12, 11)) - int(Bits(disp[ref], 12, 11))) / int(Bits(disp[c], 27, 2) + 1);
    }
    bool mmod = (pmode >> 5) & 1, slbg = (pmode >> 7) & 1;
    uint32_t alp = uint32_t(Bits(pmode, 8, 8));
    int w1 = width(0), h1 = height(0), w2 = width(1), h2 = height(1);
    // Each row's pixels of both circuits first, then merged.
    std::vector<uint32_t> line[2] = {std::vector<uint32_t>(size_t(w)), std::vector<uint32_t>(size_t(w))};
    // The flicker filter shows one buffer through both circuits a line apart:
    // the last two rows read are kept, and a row asked for again is copied.
    struct Row {
        uint64_t fb = 0;
        uint32_t x = 0, y = 0;
        int n = -1;
        std::vector<uint32_t> px;
    } kept[2];
    int nextKept = 0;
    auto readRow = [&](uint64_t f, uint32_t rx, uint32_t ry, int n, uint32_t* to) {
        for (const Row& r : kept)
            if (r.n == n && r.fb == f && r.x == rx && r.y == ry) {
                std::memcpy(to, r.px.data(), size_t(n) * 4);
                return;
            }
        ReadCircuitRow(f, rx, ry, n, to);
        Row& r = kept[nextKept];
        nextKept ^= 1;
        r.fb = f;
        r.x = rx;
        r.y = ry;
        r.n = n;
        r.px.assign(to, to + n);
    };
    const int cw[2] = {w1, w2};
    int lo[2], hi[2];
    for (int c = 0; c < 2; ++c) {
        lo[c] = std::clamp(ox[c], 0, w);
        hi[c] = int(std::clamp<int64_t>(int64_t(ox[c]) + cw[c], lo[c], w));
    }
    for (int y = 0; y < h; ++y) {
        const bool row2 = en2 && y - oy[1] >= 0 && y - oy[1] < h2;
        const bool row1 = en1 && y - oy[0] >= 0 && y - oy[0] < h1;
        // The lower layer: circuit 2 where it shows (unless the background
        // stands in for it), the background everywhere else.
        uint32_t* mixed = line[1].data();
        if (row2 && !slbg && hi[1] > lo[1]) {
            std::fill(mixed, mixed + lo[1], bg);
            readRow(fb[1], uint32_t(lo[1] - ox[1]), uint32_t(y - oy[1]), hi[1] - lo[1], mixed + lo[1]);
            std::fill(mixed + hi[1], mixed + w, bg);
        } else {
            std::fill(mixed, mixed + w, bg);
        }
        // Circuit 1 over it, blended.
        if (row1 && hi[0] > lo[0]) {
            uint32_t* top = line[0].data();
            readRow(fb[0], uint32_t(lo[0] - ox[0]), uint32_t(y - oy[0]), hi[0] - lo[0], top + lo[0]);
            for (int x = lo[0]; x < hi[0]; ++x) {
                const uint32_t t = top[x], lower = mixed[x];
                const uint32_t a = mmod ? alp : std::min<uint32_t>(255, (t >> 24) * 2);
                uint32_t c = 0;
                for (int sh = 0; sh < 24; sh += 8) {
                    uint32_t v = (((t >> sh) & 255) * a + ((lower >> sh) & 255) * (255 - a) + 127) / 255;
                    c |= v << sh;
                }
                mixed[x] = c;
            }
        }
        uint8_t* p = &out->rgb[size_t(y) * w * 3];
        for (int x = 0; x < w; ++x, p += 3) {
            const uint32_t c = mixed[x];
            p[0] = uint8_t(c);
            p[1] = uint8_t(c >> 8);
            p[2] = uint8_t(c >> 16);
        }
    }
}

bool Gs_WritePng(const GsPicture& picture, const std::string& path, std::string* error)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        *error = "cannot write " + path;
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        *error = "libpng could not start";
        return false;
    }
    std::vector<png_bytep> rows(size_t(picture.height));
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        *error = "libpng failed writing " + path;
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    for (int y = 0; y < picture.height; ++y)
        rows[size_t(y)] = const_cast<png_bytep>(&picture.rgb[size_t(y) * picture.width * 3]);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    bool ok = std::fclose(f) == 0;
    if (!ok)
        *error = "cannot finish " + path;
    return ok;
}
