// The graphics synthesiser: its general registers (written through the GIF),
// its privileged registers (written by the EE), image transfers into local
// memory, the CLUT buffer and the drawing of primitives into local memory by
// the software rasteriser.
//
// Drawing rules of this GS:
// - Vertex X and Y are 12.4 fixed point; XYOFFSET is subtracted, so window
//   pixel (x, y) has its sample point at (x, y) exactly (pixel centres lie on
//   integer coordinates).
// - Triangles cover a pixel whose sample point lies inside, or on a left or
//   top edge (top-left rule). Sprites cover x0 <= x < x1, y0 <= y < y1.
//   A point covers the pixel ceil(X), ceil(Y). Lines step one pixel per unit
//   of their major axis from ceil of the start to before ceil of the end,
//   the minor coordinate rounded.
// - Colour, Z, fog and UV are interpolated in fixed point, S, T and Q in
//   IEEE single precision evaluated per pixel from plane equations, so a
//   pixel's value depends only on the primitive and its coordinates: the
//   same packets give the same bytes with any number of worker threads.
// - Flat shading takes the colour of the primitive's last vertex; sprites
//   take colour, Z and fog of their second vertex.
// - Texels are sampled with texel centres at +0.5; bilinear weights have
//   four fraction bits.
#pragma once

#include <cstddef>
#include <cstdint>

// General register addresses (A+D and REGLIST).
enum : uint32_t {
    kGsPrim = 0x00, kGsRgbaq = 0x01, kGsSt = 0x02, kGsUv = 0x03, kGsXyzf2 = 0x04, kGsXyz2 = 0x05,
    kGsTex0_1 = 0x06, kGsTex0_2 = 0x07, kGsClamp_1 = 0x08, kGsClamp_2 = 0x09, kGsFog = 0x0A,
    kGsXyzf3 = 0x0C, kGsXyz3 = 0x0D, kGsTex1_1 = 0x14, kGsTex1_2 = 0x15, kGsTex2_1 = 0x16,
    kGsTex2_2 = 0x17, kGsXyoffset_1 = 0x18, kGsXyoffset_2 = 0x19, kGsPrmodecont = 0x1A,
    kGsPrmode = 0x1B, kGsTexclut = 0x1C, kGsScanmsk = 0x22, kGsMiptbp1_1 = 0x34,
    kGsMiptbp1_2 = 0x35, kGsMiptbp2_1 = 0x36, kGsMiptbp2_2 = 0x37, kGsTexa = 0x3B,
    kGsFogcol = 0x3D, kGsTexflush = 0x3F, kGsScissor_1 = 0x40, kGsScissor_2 = 0x41,
    kGsAlpha_1 = 0x42, kGsAlpha_2 = 0x43, kGsDimx = 0x44, kGsDthe = 0x45, kGsColclamp = 0x46,
    kGsTest_1 = 0x47, kGsTest_2 = 0x48, kGsPabe = 0x49, kGsFba_1 = 0x4A, kGsFba_2 = 0x4B,
    kGsFrame_1 = 0x4C, kGsFrame_2 = 0x4D, kGsZbuf_1 = 0x4E, kGsZbuf_2 = 0x4F,
    kGsBitbltbuf = 0x50, kGsTrxpos = 0x51, kGsTrxreg = 0x52, kGsTrxdir = 0x53, kGsHwreg = 0x54,
    kGsSignal = 0x60, kGsFinish = 0x61, kGsLabel = 0x62,
};

// Privileged registers, by their EE addresses.
enum : uint32_t {
    kGsPmode = 0x12000000, kGsSmode1 = 0x12000010, kGsSmode2 = 0x12000020,
    kGsSrfsh = 0x12000030, kGsSynch1 = 0x12000040, kGsSynch2 = 0x12000050, kGsSyncv = 0x12000060,
    kGsDispfb1 = 0x12000070, kGsDisplay1 = 0x12000080, kGsDispfb2 = 0x12000090,
    kGsDisplay2 = 0x120000A0, kGsExtbuf = 0x120000B0, kGsExtdata = 0x120000C0,
    kGsExtwrite = 0x120000D0, kGsBgcolor = 0x120000E0, kGsCsr = 0x12001000,
    kGsImr = 0x12001010, kGsBusdir = 0x12001040, kGsSiglblid = 0x12001080,
};

// CSR bits.
constexpr uint64_t kGsCsrSignal = 1u << 0;
constexpr uint64_t kGsCsrFinish = 1u << 1;
constexpr uint64_t kGsCsrHsint = 1u << 2;
constexpr uint64_t kGsCsrVsint = 1u << 3;
constexpr uint64_t kGsCsrReset = 1u << 9;
constexpr uint64_t kGsCsrField = 1u << 13;
// IMR mask bits (set = the event raises no interrupt).
constexpr uint64_t kGsImrSignal = 1u << 8;
constexpr uint64_t kGsImrFinish = 1u << 9;
constexpr uint64_t kGsImrVsync = 1u << 11;

// Back to power-on state: registers cleared, every interrupt masked, drawing
// queue emptied. Local memory keeps its contents.
void Gs_Reset();

// A general register write. XYZ2/XYZF2 kick drawing; XYZ3/XYZF3 only queue.
void Gs_WriteRegister(uint32_t reg, uint64_t value);
uint64_t Gs_ReadRegister(uint32_t reg); // the last value written (for tests)

// IMAGE data for the transfer that TRXDIR started (host to local). Data past
// the end of the transfer is dropped. Answers false when no transfer is open.
bool Gs_WriteImage(const void* data, size_t bytes);

// Privileged registers. Writing CSR with SIGNAL/FINISH/VSINT bits set clears
// them; RESET resets the GS. Reading CSR answers the event bits and the field.
void Gs_WritePrivileged(uint32_t address, uint64_t value);
uint64_t Gs_ReadPrivileged(uint32_t address);

// The display side: the vertical blank sets VSINT and flips the field bit.
void Gs_OnVblank();

// Drawing runs on worker threads that own screen tiles; this waits until
// every queued primitive is in local memory. Image transfers, CLUT loads and
// display readouts call it themselves where they overlap queued drawing.
void Gs_Flush();

// Whether pictures are made at all. The EE never reads local memory, VU1
// memory or the GS's vertices back, so a run that shows, dumps and saves no
// picture needs none of the work that only makes one: with pictures off no
// primitive is assembled or rasterised, image and CLUT transfers write
// nothing, the VU1 programs do not run and UNPACK stores no data for them.
// Everything the EE can see or wait on goes on as before: every VIF code,
// GIF tag and register write, their checks and faults, stalls, MARK,
// SIGNAL, FINISH, LABEL, CSR and the interrupts. Chosen once, before the
// first frame: local memory holds no uploads from a run without pictures.
void Gs_SetPicturesMade(bool on);
extern bool g_GsPicturesMade;
inline bool Gs_ArePicturesMade() { return g_GsPicturesMade; }

// With pictures made, frames that no one will see (those before the first
// dumped one) can leave out just the rasterising: every register, vertex,
// CLUT and image upload, VU1 program and unpack goes on, so that local
// memory holds the textures and the GS the state of a run drawn from the
// start; only the pixels of primitives are not written.
void Gs_SetDrawingPaused(bool paused);
bool Gs_IsDrawingPaused();

// Worker threads of the rasteriser: 1 draws on the calling thread, 0 takes
// one per core. Results are the same bytes for every count.
void Gs_SetThreads(int threads);
int Gs_GetThreads();

// Counters for benchmarks: primitives drawn and pixels that passed the
// scissor (before the tests).
struct GsStats {
    uint64_t primitives;
    uint64_t pixels;
    uint64_t batches; // queues of primitives drawn together
};
GsStats Gs_GetStats();

// True once after each write to PMODE, DISPFB1/2 or DISPLAY1/2: the display
// side presents a new frame at the vertical blank that follows.
bool Gs_TakeDisplayChanged();
