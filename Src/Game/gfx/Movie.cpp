// The movie player: each decoded picture goes to GS memory by one prebuilt
// DMA chain of 16 x 16 image transfers, and is drawn full screen as one
// textured sprite (or, at a shatter, as flying triangles) into the back
// buffer of the player's own double-buffered display.
#include "Game/gfx/Movie.h"

#include <cmath>
#include <cstring>

#include "Game/core/zkheap.h"
#include "Game/core/zkinterrupt.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"
#include "Game/core/zktime.h"
#include "Game/data/DataFile.h"
#include "Game/gfx/zkrender.h"
#include "Platform/gs/dma.h"
#include "Platform/gs/gif.h"
#include "Platform/gs/gs.h"
#include "Platform/sdr/sdr.h"
#include "Platform/sif/sif.h"
#include "Platform/spu2/spu2.h"

// There is one player state for the whole program, so one movie plays at a time; Movie_Start
// refuses while playing is set.
MovieState g_MovieState;

namespace {

MovieState& s = g_MovieState;
// Borrowed, not copied: the hooks object must outlive its use here. A null pointer or a null
// member leaves that volume call out.
const MovieSoundHooks* s_sound = nullptr;

void SetMasterVolume(uint32_t volume)
{
    if (s_sound && s_sound->setMasterVolume)
        s_sound->setMasterVolume(volume);
}

// Byte addresses in GS memory, which must be multiples of 8192 because Frame divides by that. They
// lie 0x8C000 bytes apart, which is 640 x 448 pixels of 16 bits.
constexpr uint32_t kBufferAddress[2] = {0x8C000, 0x118000};
constexpr uint32_t kPsmCt16 = 2;
// Counted in blocks of 256 bytes: 0x1A40 * 256 = 0x1A4000, exactly where the second display
// buffer's 0x8C000 bytes end. Larger buffers would run into the picture.
constexpr uint32_t kPictureBlock = 0x1A40;
constexpr uint32_t kPictureBufferWidth = 1024;
// The two values differ in bit 0, which turns the first display circuit on or off.
constexpr uint64_t kPmodeShown = 0xFFA1, kPmodeBlank = 0xFFA0;
// 512 is 1 << 9, hence the shifts by 9 after each product and when a position is turned into whole
// units.
constexpr int64_t kOne = 512;              // 1.0 in the shatter's fixed point
constexpr int64_t kPieceDepth = 4096;
constexpr int64_t kNearest = 120;
constexpr uint32_t kMaxPieces = kMovieShatterColumns * kMovieShatterRows * 2;
// A frame that draws nothing new (a shatter waiting for its memory) may
// repeat; a movie that does not advance for this many frames is stopped.
constexpr int kMaxStalledFrames = 600;

// The renderer's interrupt causes, which the player takes while it plays.
constexpr int kRendererCauses[] = {kZkCauseGs, kZkCauseVblankStart, kZkCauseDmaVif1, kZkCauseVif1};

// Half 0 is the lower 64 bits of quadword i, half 1 the upper.
uint64_t& Qw(uint64_t* q, uint32_t i, int half) { return q[i * 2 + uint32_t(half)]; }

int MovieDoNothing(int) { return -1; }

// Core 0 hears its sound-data input (the sound system's mix switches send it
// to the dry mix) at input B's volume, which the movie raises while it plays.
constexpr int kSoundChannel = 0;
constexpr uint16_t kInputBVolume[2] = {iop::kSdInputBVolumeLeft, iop::kSdInputBVolumeRight};
constexpr uint16_t kInputBFull = 0x7FFF;

void StopSoundInput()
{
    // The transfer stops before the volumes go back. The values restored are those
    // Movie_StartSound saved, so this must not run before they have been read.
    sceSdRemote(1, kSdRemoteBlockTrans, kSoundChannel, iop::kSdBlockTransStop);
    for (int side = 0; side < 2; ++side)
        sceSdRemote(1, kSdRemoteSetParam, kInputBVolume[side], s.savedInputB[side]);
}

// Writes the next unit of the sound track (silence past its end) at the
// ring's refill point.
void FeedSoundUnit()
{
    // The zeroed buffer is the silence sent once the track has run out. soundBytes is a multiple
    // of the unit, so the copy below never reads past the track.
    alignas(16) uint8_t unit[kMovieSoundUnitBytes] = {};
    if (s.soundFed < s.soundBytes) {
        ZkMem_Copy(unit, s.sound + s.soundFed, kMovieSoundUnitBytes);
        s.soundFed += kMovieSoundUnitBytes;
    }
    sceSdTransToIOP(unit, s.streamIopBlock + s.soundRefill, kMovieSoundUnitBytes, 1);
    s.soundRefill = (s.soundRefill + kMovieSoundUnitBytes) % kMovieSoundRingBytes;
}

void WaitGif()
{
    // Bounded to 1000 tries and left on an error from sceGsSyncPath, so a stuck transfer cannot
    // hang the player.
    for (int i = 0; i < 1000 && (Dma_ReadRegister(kD2Chcr) & kDmaChcrStart); ++i)
        if (sceGsSyncPath(0, 0) < 0)
            break;
}

// A GIF packet in normal mode.
void SendGif(const void* qwords, uint32_t count)
{
    // The first wait keeps the channel registers from being changed under a running transfer. The
    // second, after the start, lets callers refill or free their packet once this returns, as
    // DrawSprite does with its static buffer.
    WaitGif();
    Dma_WriteRegister(kD2Madr, Dma_AddressOf(qwords));
    Dma_WriteRegister(kD2Qwc, count);
    Dma_WriteRegister(kD2Chcr, kDmaChcrFromMemory | kDmaChcrStart);
    WaitGif();
}

void WaitField1()
{
    // Waits for the field for which sceGsSyncV returns 1, so that buffers are swapped on the same
    // field of the interlaced picture each time. It gives up after four calls.
    for (int i = 0; i < 4 && sceGsSyncV(0) != 1; ++i) {
    }
}

constexpr uint64_t Frame(uint32_t address, uint32_t width, uint32_t psm)
{
    // The address goes in as pages of 8192 bytes and the width in units of 64 pixels: 0x118000
    // gives 140 and 640 gives 10.
    return uint64_t(address / 8192) | uint64_t(width / 64) << 16 | uint64_t(psm) << 24;
}

constexpr uint64_t Xyz(int64_t x, int64_t y, uint32_t z)
{
    // x and y are 12.4 values cut to 16 bits, and z fills the upper half.
    return uint64_t(x & 0xFFFF) | uint64_t(y & 0xFFFF) << 16 | uint64_t(z) << 32;
}

constexpr uint64_t Uv(uint32_t u, uint32_t v) { return uint64_t(u & 0x3FFF) | uint64_t(v & 0x3FFF) << 16; }

// Red, green and blue share one level, so the picture is dimmed without a change of hue; 128
// leaves the texture as it is.
constexpr uint64_t Rgbaq(uint32_t level) { return uint64_t(level) | uint64_t(level) << 8 | uint64_t(level) << 16 | 0x80ull << 24; }

// The picture texture: 1024 x 512, 32-bit, colour modulated (128 = 1.0).
constexpr uint64_t PictureTex0()
{
    // The texture size is given as powers of two: 10 and 9 stand for 1024 and 512.
    return uint64_t(kPictureBlock) | uint64_t(kPictureBufferWidth / 64) << 14 | 0ull << 20 | 10ull << 26 |
           9ull << 30;
}

constexpr uint64_t kPrimSprite = 6 | 1u << 4 | 1u << 8;     // sprite, textured, UV
constexpr uint64_t kPrimTriangle = 3 | 1u << 4 | 1u << 8;   // triangle, textured, UV

// Relies on the numbering of the modes: the timed transitions lie between fade and shatter, and
// none and stop lie outside.
bool TransitionActive() { return s.transitionMode >= kMovieFade && s.transitionMode <= kMovieShatter; }

// Frames left times the step, to 16 bits.
int64_t Scaled(uint32_t left, int64_t full) { return (int64_t(left) * full) * int64_t(s.step) >> 16; }

void SetVolume(int32_t level)
{
    s.lastVolume = level;
    // Full level is the sound's own when the movie started: a fade from full
    // scale would first be louder than what played before it.
    const uint64_t full = s.masterVolumeSaved ? s.savedMasterVolume : 65535;
    // Level runs from 0 to 32767 and is scaled to the saved volume; a negative level counts as 0.
    // With 40000 saved, level 16383 gives 19999.
    SetMasterVolume(uint32_t(uint64_t(level < 0 ? 0 : level) * full / 32767));
}

void RestoreRenderer()
{
    // Undoes TakeRenderer. The player's handler goes before the cause is enabled again, so the
    // next interrupt does not meet it.
    for (int cause : kRendererCauses) {
        ZkInterrupt_RemoveHandler(cause, MovieDoNothing);
        ZkInterrupt_Enable(cause);
    }
    ZkInterrupt_RemoveHandler(kZkCauseDmaGif, MovieDoNothing);
}

void TakeRenderer()
{
    // Each cause is disabled before its handler is added. The GIF channel below is different: it
    // only gets a handler, and RestoreRenderer only removes that one.
    for (int cause : kRendererCauses) {
        ZkInterrupt_Disable(cause);
        ZkInterrupt_AddHandler(cause, 1, MovieDoNothing);
    }
    ZkInterrupt_AddHandler(kZkCauseDmaGif, 1, MovieDoNothing);
}

// A point of a piece on the screen (12.4 about the primitive origin); false
// when it lies nearer than the nearest depth.
void Project(const int64_t p[3], int64_t* x, int64_t* y, uint32_t* z)
{
    const int64_t depth = p[2] >> 9;
    // A depth of at least 1 keeps the division from hitting zero or mirroring a piece that has
    // flown past the viewer.
    const int64_t d = depth > 0 ? depth : 1;
    *x = ((p[0] >> 9 << 12) / d) * 4 + 32768;
    *y = ((p[1] >> 9 << 12) / d) * 4 + 32768;
    // Nearer points get a larger z: depth 4096 gives 16376. Very distant points are held at 0.
    const int64_t zz = 16384 - depth / 512;
    *z = uint32_t(zz < 0 ? 0 : zz);
}

void WritePiecePacket(uint64_t* q, const MoviePiece& piece, const int64_t world[3][3])
{
    // The register list packs two 64-bit values into a quadword, so a NOP pads the nine registers
    // to ten. With the tag, a packet takes six quadwords.
    Qw(q, 0, 0) = GifTag(1, true, kGifReglist, 10);
    Qw(q, 0, 1) = uint64_t(kGifRegPrim) | uint64_t(kGifRegTex0_1) << 4 | uint64_t(kGifRegRgbaq) << 8 |
                  uint64_t(kGifRegUv) << 12 | uint64_t(kGifRegXyz2) << 16 | uint64_t(kGifRegUv) << 20 |
                  uint64_t(kGifRegXyz2) << 24 | uint64_t(kGifRegUv) << 28 | uint64_t(kGifRegXyz2) << 32 |
                  uint64_t(kGifRegNop) << 36;
    uint64_t* r = q + 2;
    r[0] = kPrimTriangle;
    r[1] = PictureTex0();
    r[2] = Rgbaq(128);
    for (int c = 0; c < 3; ++c) {
        int64_t x, y;
        uint32_t z;
        Project(world[c], &x, &y, &z);
        // The texture coordinate comes before the position, because the write to XYZ2 is what
        // completes a vertex.
        r[3 + c * 2] = Uv(piece.uv[c][0], piece.uv[c][1]);
        r[4 + c * 2] = Xyz(x, y, z);
    }
    r[9] = 0;
}

// The corners of a piece where it is now.
void PieceCorners(const MoviePiece& piece, int64_t world[3][3])
{
    // Corners are stored relative to the centre, so the rotation turns the piece about itself and
    // the centre is added afterwards.
    int64_t rotated[9];
    MovieFx_Transform(piece.orientation, 3, &piece.corners[0][0], rotated);
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 3; ++k)
            world[c][k] = piece.centre[k] + rotated[c * 3 + k];
}

// Whether a piece has left the picture: its corners all past one screen
// edge, or all nearer than the nearest depth.
bool PieceGone(const int64_t world[3][3])
{
    int left = 0, right = 0, top = 0, bottom = 0, near = 0;
    for (int c = 0; c < 3; ++c) {
        int64_t x, y;
        uint32_t z;
        Project(world[c], &x, &y, &z);
        // The primitive origin 32768 is the middle of the screen, and one pixel is 16 units. All
        // three corners must be past the same edge: a triangle with corners beyond different edges
        // may still cross the picture.
        left += x < 32768 - int64_t(kMovieWidth / 2) * 16;
        right += x > 32768 + int64_t(kMovieWidth / 2) * 16;
        top += y < 32768 - int64_t(kMovieHeight / 2) * 16;
        bottom += y > 32768 + int64_t(kMovieHeight / 2) * 16;
        near += (world[c][2] >> 9) < kNearest;
    }
    return left == 3 || right == 3 || top == 3 || bottom == 3 || near == 3;
}

// One frame of the shatter's pieces; 0 when none is left.
uint32_t UpdatePieces()
{
    uint32_t dropped = 0;
    // i moves on only when a piece stays. After a removal, the piece swapped into the slot is
    // handled next and still gets its one step for this frame.
    for (uint32_t i = 0; i < s.pieceCount;) {
        MoviePiece& p = s.pieces[i];
        // averageFps is 0 until a frame has been timed, so the test also guards the division.
        if (s.gravity && s.averageFps > 0.0f)
            p.velocity[1] += int64_t((10.0f / s.averageFps * float(kOne)) / s.tuning[3]);
        for (int k = 0; k < 3; ++k)
            p.centre[k] += p.velocity[k];
        int64_t turned[9];
        // The spin is the right-hand factor, so each frame's turn is made about the piece's own
        // axes rather than the screen's.
        MovieFx_MatMul(turned, p.orientation, p.spin);
        ZkMem_Copy(p.orientation, turned, sizeof turned);
        int64_t world[3][3];
        PieceCorners(p, world);
        if (PieceGone(world)) {
            // The last piece takes the slot.
            const uint32_t last = s.pieceCount - 1;
            if (i != last) {
                s.pieces[i] = s.pieces[last];
                ZkMem_Copy(s.piecePackets + i * kMoviePieceQwords * 2, s.piecePackets + last * kMoviePieceQwords * 2,
                           kMoviePieceQwords * 16);
            }
            --s.pieceCount;
            ++dropped;
            continue;
        }
        WritePiecePacket(s.piecePackets + i * kMoviePieceQwords * 2, p, world);
        ++i;
    }
    if (dropped) {
        // Brings the end forward by the rate at which pieces leave. With 200 left and 8 dropped
        // this frame, 10 * 25 sets the end 250 frames ahead. Fewer left than dropped gives 0, and
        // the next update stops the movie.
        const uint32_t sooner = s.frameCounter + 10 * (s.pieceCount / dropped);
        if (sooner < s.endFrame)
            s.endFrame = sooner;
    }
    return s.pieceCount;
}

// The picture sprite with its screen and texture half extents (12.4) and
// colour level.
void DrawSprite(int64_t screenHalfX, int64_t screenHalfY, int64_t texHalfX, int64_t texHalfY, uint32_t level)
{
    // Static and reused for each frame, which works because SendGif waits for the transfer before
    // it returns.
    alignas(16) static uint64_t q[5 * 2];
    // The middle of the picture in 1/16 texels: half of a width of 640 is 320, and 320 * 16 = 640
    // * 8.
    const int64_t cu = int64_t(s.mpeg.width) * 8, cv = int64_t(s.mpeg.height) * 8;
    q[0] = GifTag(1, true, kGifReglist, 8);
    q[1] = uint64_t(kGifRegPrim) | uint64_t(kGifRegTex0_1) << 4 | uint64_t(kGifRegRgbaq) << 8 |
           uint64_t(kGifRegUv) << 12 | uint64_t(kGifRegXyz2) << 16 | uint64_t(kGifRegUv) << 20 |
           uint64_t(kGifRegXyz2) << 24 | uint64_t(kGifRegNop) << 28;
    q[2] = kPrimSprite;
    q[3] = PictureTex0();
    q[4] = Rgbaq(level);
    // Screen and texture extents are independent. A smaller screen extent squeezes the picture,
    // while a smaller texture extent enlarges its middle.
    q[5] = Uv(uint32_t(cu - texHalfX), uint32_t(cv - texHalfY));
    q[6] = Xyz(32768 - screenHalfX, 32768 - screenHalfY, 0);
    q[7] = Uv(uint32_t(cu + texHalfX), uint32_t(cv + texHalfY));
    q[8] = Xyz(32768 + screenHalfX, 32768 + screenHalfY, 0);
    q[9] = 0;
    s.screenHalf[0] = int32_t(screenHalfX);
    s.screenHalf[1] = int32_t(screenHalfY);
    s.textureHalf[0] = int32_t(texHalfX);
    s.textureHalf[1] = int32_t(texHalfY);
    s.colourLevel = level;
    SendGif(q, 5);
}

void ResetDefaults()
{
    s.playing = 0;
    // Movie_InitShatterPiece uses 0 as the outward speed, 1 as extra speed towards the viewer, 2
    // for both the spin and the aim depth, and 4 as an upward push. UpdatePieces divides gravity
    // by 3, which must therefore not be zero.
    s.tuning[0] = 16.0f;
    s.tuning[1] = 32.0f;
    s.tuning[2] = 112.0f;
    s.tuning[3] = 200.0f;
    s.tuning[4] = 0.0f;
    s.gravity = 0;
    // Entry 0 is how many frames a shatter shows the unbroken picture before its pieces move.
    s.fadeFrames[0] = 14;
    s.fadeFrames[1] = 28;
    // Durations count drawn frames, not seconds, because endFrame is compared with frameCounter.
    s.durations[kMovieShatter] = 360;
    s.durations[kMovieSwitchOff] = 10;
    s.durations[kMovieZoom] = 30;
    s.durations[kMovieFade] = 60;
}

} // namespace

// ---- Fixed point --------------------------------------------------------------

void MovieFx_Identity(int64_t* m)
{
    for (int i = 0; i < 9; ++i)
        m[i] = i % 4 == 0 ? kOne : 0;
}

void MovieFx_MatMul(int64_t* out, const int64_t* a, const int64_t* b)
{
    // The result is built aside, so out may be the same matrix as a or b.
    int64_t r[9];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i * 3 + j] = (a[i * 3] * b[j] + a[i * 3 + 1] * b[3 + j] + a[i * 3 + 2] * b[6 + j]) >> 9;
    for (int i = 0; i < 9; ++i)
        out[i] = r[i];
}

void MovieFx_Transform(const int64_t* m, uint32_t count, const int64_t* in, int64_t* out)
{
    for (uint32_t v = 0; v < count; ++v) {
        const int64_t* p = in + v * 3;
        // Each vector is finished before it is stored, so in and out may be the same array.
        int64_t r[3];
        for (int i = 0; i < 3; ++i)
            r[i] = (m[i * 3] * p[0] + m[i * 3 + 1] * p[1] + m[i * 3 + 2] * p[2]) >> 9;
        for (int i = 0; i < 3; ++i)
            out[v * 3 + i] = r[i];
    }
}

int64_t MovieFx_Normalize(int64_t* v)
{
    const double x = double(v[0]), y = double(v[1]), z = double(v[2]);
    // The length stays in the units of the input. (1536, 2048, 0) has length 2560 and becomes
    // (307, 409, 0), about 512 long. A zero vector is left as it is and 0 is returned.
    const auto length = int64_t(std::sqrt(x * x + y * y + z * z));
    if (length == 0)
        return 0;
    for (int i = 0; i < 3; ++i)
        v[i] = v[i] * kOne / length;
    return length;
}

// ---- GS environment -----------------------------------------------------------

void MovieGs_InitDrawEnv(MovieGsDrawEnv* env, uint32_t frameAddress, uint32_t width, uint32_t height)
{
    // One tag and sixteen register pairs: the structure is itself a complete GIF packet, and
    // callers send it as it stands.
    env->giftag[0] = GifTag(16, true, kGifPacked, 1);
    env->giftag[1] = kGifRegAd;
    // Puts the window in the middle of the 4096 x 4096 primitive space, so that 2048 (32768 in
    // 12.4) is the screen's centre, as Project and DrawSprite assume. A width of 640 gives (2048 -
    // 320) << 4 = 27648.
    const uint64_t ox = (2048 - width / 2) << 4, oy = (2048 - height / 2) << 4;
    const GsAdPair regs[16] = {
        {Frame(frameAddress, width, kPsmCt16), kGsFrame_1},
        {1ull << 32, kGsZbuf_1},   // no depth writes
        {ox | oy << 32, kGsXyoffset_1},
        {uint64_t(width - 1) << 16 | uint64_t(height - 1) << 48, kGsScissor_1},
        {1, kGsPrmodecont},
        {1, kGsColclamp},
        {0, kGsDthe},
        {uint64_t(1) << 16 | uint64_t(1) << 17, kGsTest_1},   // depth test: always
        {0, kGsAlpha_1},
        {0, kGsPabe},
        {0, kGsFba_1},
        {0, kGsClamp_1},
        {6, kGsPrim},   // the clear: a black sprite over the buffer
        {0x80000000ull, kGsRgbaq},
        {Xyz(ox, oy, 0), kGsXyz2},
        {Xyz(ox + (uint64_t(width) << 4), oy + (uint64_t(height) << 4), 0), kGsXyz2},
    };
    for (int i = 0; i < 16; ++i)
        env->regs[i] = regs[i];
}

void MovieGs_InitBuffers(MovieGsEnv* env, uint32_t width, uint32_t height, uint32_t fieldMode)
{
    env->width = width;
    env->height = height;
    env->fieldMode = fieldMode;
    // DISPLAY: DX 637, DY 51, MAGH 3, DW 2559, DH height - 1.
    const uint64_t display = 637 | 51ull << 12 | 3ull << 23 | 2559ull << 32 | uint64_t(height - 1) << 44;
    for (uint32_t i = 0; i < 2; ++i) {
        // Entry i shows buffer i and draws into the other one, so one index selects a matching
        // pair.
        MovieGs_InitDrawEnv(&env->draw[i], kBufferAddress[1 - i], width, height);
        env->display[i].pmode = kPmodeShown;
        // Bit 0 selects interlaced output and bit 1 frame mode.
        env->display[i].smode2 = 1 | uint64_t(fieldMode ? 1 : 0) << 1;
        env->display[i].dispfb = uint64_t(kBufferAddress[i] / 8192) | uint64_t(width / 64) << 9 | uint64_t(kPsmCt16) << 15;
        env->display[i].display = display;
    }
}

void MovieGs_Blank(MovieGsEnv* env)
{
    // The output is off while both draw environments run their clearing sprite, so the clearing
    // itself is not seen. The previous mode is put back at the end.
    const uint64_t pmode = Gs_ReadPrivileged(kGsPmode);
    Gs_WritePrivileged(kGsPmode, kPmodeBlank);
    for (const MovieGsDrawEnv& d : env->draw)
        SendGif(&d, sizeof d / 16);
    Gs_WritePrivileged(kGsPmode, pmode);
}

// Must come before the frame's drawing: the environment sent at the end includes a clear, which
// would wipe a picture already drawn into that buffer.
void MovieGs_Show(MovieGsEnv* env, uint32_t index)
{
    const MovieGsDisplayRegs& d = env->display[index & 1];
    Gs_WritePrivileged(kGsPmode, d.pmode);
    Gs_WritePrivileged(kGsSmode2, d.smode2);
    Gs_WritePrivileged(kGsDispfb1, d.dispfb);
    Gs_WritePrivileged(kGsDisplay1, d.display);
    // The back buffer becomes the one drawn into, cleared.
    SendGif(&env->draw[index & 1], sizeof env->draw[0] / 16);
}

// ---- Set-up -------------------------------------------------------------------

void Movie_SetupDisplay()
{
    s.width = kMovieWidth;
    s.height = kMovieHeight;
    MovieGs_InitBuffers(&s.env, s.width, s.height, 1);
    // Needs the environments from MovieGs_InitBuffers, as it sends both to clear their buffers.
    MovieGs_Blank(&s.env);
    alignas(16) static uint64_t q[3 * 2];
    q[0] = GifTag(2, true, kGifPacked, 1);
    q[1] = kGifRegAd;
    q[2] = 0x61;   // TEX1_1: bilinear
    q[3] = kGsTex1_1;
    q[4] = 0x80ull << 32;   // TEXA: TA1 0x80
    q[5] = kGsTexa;
    SendGif(q, 3);
    WaitGif();
    s.displaySetUp = 1;
}

void Movie_BuildUploadChain()
{
    // Partial macroblocks are rounded up. A picture of 640 x 448 gives 40 x 28 = 1120 blocks and a
    // chain of 1120 * 8 + 3 = 8963 quadwords.
    const uint32_t cols = (uint32_t(s.mpeg.width) + 15) / 16, rows = (uint32_t(s.mpeg.height) + 15) / 16;
    const uint32_t blocks = cols * rows;
    // Per macroblock: CNT tag and 6 quadwords, REF tag; then the END tag
    // with its TEXFLUSH packet.
    const uint32_t qwords = blocks * 8 + 3;
    s.chainBlock = ZkHeap_Alloc(ZkLib_GetMainHeap(), qwords * 16 + 15);
    // chainBuilt stays 0 after a failed allocation, so Movie_Update skips the upload and tries to
    // build the chain again in the next frame.
    if (!s.chainBlock)
        return;
    // DMA needs quadword alignment, for which the 15 spare bytes were allocated. chainBlock keeps
    // the original pointer, the one to free.
    s.chain = reinterpret_cast<uint64_t*>((reinterpret_cast<uintptr_t>(s.chainBlock) + 15) & ~uintptr_t(15));
    uint64_t* q = s.chain;
    for (uint32_t row = 0; row < rows; ++row)
        for (uint32_t col = 0; col < cols; ++col) {
            // The chain refers to the decode buffer itself. Later pictures decoded into the same
            // memory are uploaded without rebuilding it, but the buffer must not move or be freed
            // while the chain is in use.
            const uint8_t* block = s.macroblocks + (row * cols + col) * kMovieMacroblockBytes;
            q[0] = DmaTag(kDmaCnt, 6);
            q[1] = 0;
            q[2] = GifTag(4, false, kGifPacked, 1);
            q[3] = kGifRegAd;
            q[4] = uint64_t(kPictureBlock) << 32 | uint64_t(kPictureBufferWidth / 64) << 48;   // BITBLTBUF
            q[5] = kGsBitbltbuf;
            q[6] = uint64_t(col * 16) << 32 | uint64_t(row * 16) << 48;   // TRXPOS
            q[7] = kGsTrxpos;
            q[8] = 16 | 16ull << 32;   // TRXREG
            q[9] = kGsTrxreg;
            q[10] = 0;   // TRXDIR: host to local
            q[11] = kGsTrxdir;
            // Announces 64 quadwords of image data, 16 * 16 pixels of 4 bytes. The REF tag that
            // follows must supply exactly that many.
            q[12] = GifTag(64, true, kGifImage, 0);
            q[13] = 0;
            q[14] = DmaTag(kDmaRef, 64, Dma_AddressOf(block));
            q[15] = 0;
            q += 16;
        }
    // The texture flush comes after the last block, so the next draw does not sample texels cached
    // from the previous picture.
    q[0] = DmaTag(kDmaEnd, 2);
    q[1] = 0;
    q[2] = GifTag(1, true, kGifPacked, 1);
    q[3] = kGifRegAd;
    q[4] = 0;
    q[5] = kGsTexflush;
    // The chain was written through the data cache, while DMA reads main memory; without the
    // write-back it could fetch stale tags.
    FlushCache(0);
    // Remembered so that Movie_DecodeNext can tell when a picture no longer matches the chain.
    s.chainColumns = cols;
    s.chainRows = rows;
    s.chainBuilt = 1;
}

void Movie_FreeShatter()
{
    // Either block may be missing, as Movie_InitShatter also comes here when only one of its
    // allocations worked.
    if (s.pieces)
        ZkHeap_Free(s.pieces);
    if (s.pieceBlock)
        ZkHeap_Free(s.pieceBlock);
    s.pieces = nullptr;
    s.pieceBlock = nullptr;
    s.piecePackets = nullptr;
    s.pieceCount = 0;
    s.shatterSetUp = 0;
}

void Movie_InitShatterPiece(MoviePiece* p, uint32_t index)
{
    // Outwards from the centre and towards the viewer, faster for pieces
    // further out; a spin about x and y whose speed and sense vary from
    // piece to piece.
    int64_t dir[3] = {p->centre[0], p->centre[1], -int64_t(s.tuning[2] * 4.0f) * kOne};
    // The direction aims at a point nearer than the picture plane: with tuning 2 at 112 its depth
    // part is 448 units, so a piece 448 units from the middle leaves at 45 degrees.
    MovieFx_Normalize(dir);
    // The factor runs from 4/4 to 8/4 with the index, so a base of 16 gives speeds of 16 to 32
    // units a frame.
    const int64_t speed = int64_t(s.tuning[0] * float(kOne)) * int64_t(4 + index % 5) / 4;
    for (int k = 0; k < 3; ++k)
        p->velocity[k] = dir[k] * speed / kOne;
    // Depth falls towards the viewer and y grows downwards, so the subtractions push the piece
    // forwards and, below, upwards.
    p->velocity[2] -= int64_t(s.tuning[1] * float(kOne));
    p->velocity[1] -= int64_t(s.tuning[4] * float(kOne));
    // With tuning 2 at 112 the angle steps are 112, 224 or 336. Bit 0 of the index sets the sense
    // about x and bit 1 the sense about y, so neighbours tumble differently.
    const int32_t ax = int32_t(s.tuning[2] * float(1 + index % 3)) * ((index & 1) ? 1 : -1);
    const int32_t ay = int32_t(s.tuning[2] * float(1 + index % 4)) * ((index & 2) ? 1 : -1);
    const auto fx = [](float v) { return int64_t(std::lround(double(v) * double(kOne))); };
    const int64_t rx[9] = {kOne, 0, 0, 0, fx(ZkMath_Cos(ax)), -fx(ZkMath_Sin(ax)), 0, fx(ZkMath_Sin(ax)), fx(ZkMath_Cos(ax))};
    const int64_t ry[9] = {fx(ZkMath_Cos(ay)), 0, fx(ZkMath_Sin(ay)), 0, kOne, 0, -fx(ZkMath_Sin(ay)), 0, fx(ZkMath_Cos(ay))};
    MovieFx_MatMul(p->spin, rx, ry);
    // Starting without rotation makes the pieces join into the unbroken picture.
    MovieFx_Identity(p->orientation);
}

int Movie_InitShatter(uint32_t columns, uint32_t rows)
{
    const uint32_t count = columns * rows * 2;
    // Checked before anything is allocated; the grid in use makes exactly the largest count
    // allowed.
    if (count == 0 || count > kMaxPieces)
        return 0;
    s.pieces = static_cast<MoviePiece*>(ZkHeap_Alloc(ZkLib_GetMainHeap(), count * uint32_t(sizeof(MoviePiece))));
    s.pieceBlock = ZkHeap_Alloc(ZkLib_GetMainHeap(), count * kMoviePieceQwords * 16 + 15);
    if (!s.pieces || !s.pieceBlock) {
        Movie_FreeShatter();
        return 0;
    }
    s.piecePackets = reinterpret_cast<uint64_t*>((reinterpret_cast<uintptr_t>(s.pieceBlock) + 15) & ~uintptr_t(15));
    const int64_t cw = int64_t(s.mpeg.width) / columns, ch = int64_t(s.mpeg.height) / rows;
    const int64_t halfW = int64_t(s.mpeg.width) / 2, halfH = int64_t(s.mpeg.height) / 2;
    uint32_t n = 0;
    for (uint32_t row = 0; row < rows; ++row)
        for (uint32_t col = 0; col < columns; ++col) {
            const int64_t x0 = int64_t(col) * cw, y0 = int64_t(row) * ch, x1 = x0 + cw, y1 = y0 + ch;
            // Two triangles, split along one diagonal or the other.
            int64_t tri[2][3][2];
            // n grows by two for each cell, so this bit flips from cell to cell and the diagonals
            // alternate.
            if (n & 2) {
                const int64_t a[2][3][2] = {{{x0, y0}, {x1, y0}, {x1, y1}}, {{x0, y0}, {x1, y1}, {x0, y1}}};
                ZkMem_Copy(tri, a, sizeof tri);
            } else {
                const int64_t a[2][3][2] = {{{x0, y0}, {x1, y0}, {x0, y1}}, {{x1, y0}, {x1, y1}, {x0, y1}}};
                ZkMem_Copy(tri, a, sizeof tri);
            }
            for (int t = 0; t < 2; ++t, ++n) {
                MoviePiece& p = s.pieces[n];
                ZkMem_Set(&p, 0, sizeof p);
                int64_t pos[3][3];
                for (int c = 0; c < 3; ++c) {
                    // Four units a pixel at depth 4096 cancels the scale in Project. A pixel 320
                    // from the middle becomes 1280 units and is projected to 5120, which is 320
                    // pixels in 12.4, so the pieces first lie exactly where the picture was.
                    pos[c][0] = (tri[t][c][0] - halfW) * 4 * kOne;
                    pos[c][1] = (tri[t][c][1] - halfH) * 4 * kOne;
                    pos[c][2] = kPieceDepth * kOne;
                    // Texture coordinates have four fraction bits: pixel 16 becomes 256.
                    p.uv[c][0] = uint32_t(tri[t][c][0] << 4);
                    p.uv[c][1] = uint32_t(tri[t][c][1] << 4);
                }
                // The mean of the corners is the point the piece turns about; the corners are then
                // made relative to it, as PieceCorners expects.
                for (int k = 0; k < 3; ++k)
                    p.centre[k] = (pos[0][k] + pos[1][k] + pos[2][k]) / 3;
                for (int c = 0; c < 3; ++c)
                    for (int k = 0; k < 3; ++k)
                        p.corners[c][k] = pos[c][k] - p.centre[k];
                Movie_InitShatterPiece(&p, n);
                int64_t world[3][3];
                PieceCorners(p, world);
                WritePiecePacket(s.piecePackets + n * kMoviePieceQwords * 2, p, world);
            }
        }
    s.pieceCount = n;
    s.shatterSetUp = 1;
    return 1;
}

// ---- Module -------------------------------------------------------------------

int Movie_InitModule()
{
    IpuMpeg_Init();
    ResetDefaults();
    return 1;
}

void Movie_Shutdown() {}

void Movie_SetSoundHooks(const MovieSoundHooks* hooks) { s_sound = hooks; }

uint32_t Movie_IsPlaying() { return s.playing; }

void Movie_Close()
{
    // Movie_SetTransition stops the sound input and gives the renderer its interrupts back before
    // calling this. playing is left set here, and the caller clears it afterwards.
    IpuMpeg_Reset(&s.mpeg);
    // Undoes the fades and the mute made while stopping. It comes after the sound input has
    // stopped, so the track is not heard again at full volume.
    if (s.masterVolumeSaved) {
        SetMasterVolume(s.savedMasterVolume);
        s.masterVolumeSaved = 0;
    }
    // The looping transfer reads from this ring, so it must have been stopped before the ring is
    // freed.
    if (s.streamIopBlock)
        sceSifFreeIopHeap(s.streamIopBlock);
    s.streamIopBlock = 0;
    // The track belongs to the caller, so only the pointer is dropped.
    s.sound = nullptr;
    s.soundBytes = s.soundFed = s.soundRefill = 0;
    Movie_FreeShatter();
    if (s.chainBlock)
        ZkHeap_Free(s.chainBlock);
    s.chainBlock = nullptr;
    s.chain = nullptr;
    s.chainBuilt = 0;
    s.discStreamOpen = 0;
    s.discStreamIopBlock = 0;
    if (s.macroblocks)
        ZkHeap_Free(s.macroblocks);
    s.macroblocks = nullptr;
    IpuMpeg_ResetUnit();
    IpuMpeg_Delete(&s.mpeg);
    s.displaySetUp = 0;
    s.shatterRequested = 0;
}

void Movie_SetTransition(uint32_t mode)
{
    if (!s.playing)
        return;
    // A running transition is not replaced by another one; only a stop may cut it short.
    if (TransitionActive() && mode != kMovieStop)
        return;
    // With transitions switched off, a request for any of them ends the movie at once.
    if (!s.transitionsEnabled && mode != kMovieNone)
        mode = kMovieStop;
    if (mode > kMovieShatter)
        return;
    s.transitionMode = mode;
    if (mode == kMovieNone)
        return;
    if (mode != kMovieStop) {
        const uint32_t duration = s.durations[mode];
        s.endFrame = s.frameCounter + duration;
        // The reciprocal of the duration in 16-bit fixed point, used by Scaled. A fade of 60
        // frames gives 1092; with 30 frames left a full level of 128 becomes 30 * 128 * 1092 >> 16
        // = 63. A duration of 0 gives step 0, and the next update stops the movie.
        s.step = duration ? 65536 / duration : 0;
        if (mode == kMovieShatter) {
            s.startFrame = s.frameCounter;
            s.shatterRequested = 1;
        }
        return;
    }

    s.lastFrameTime = ZkTime_GetSeconds();
    // (A movie stopped before its first frame has no display to blank.)
    if (s.displaySetUp) {
        WaitField1();
        MovieGs_Blank(&s.env);
        MovieGs_Show(&s.env, 0);
        MovieGs_Show(&s.env, 0);
        MovieGs_Show(&s.env, 1);
    }
    // Shows again the buffer that was on display when Movie_Start took over.
    Gs_WritePrivileged(kGsDispfb1, s.savedDispfb);
    WaitGif();
    // Muted before the input is cut; Movie_Close brings the saved volume back.
    if (s.soundPlaying && !s.soundStopped) {
        SetMasterVolume(0);
        StopSoundInput();
        s.soundStopped = 1;
    }
    RestoreRenderer();
    Movie_Close();
    // Cleared last; this is what ends the loop in Movie_PlayData.
    s.playing = 0;
}

void Movie_Update()
{
    if (!s.playing)
        return;
    // Tested before anything is drawn, so the last frame of a transition is the one with one frame
    // left.
    if (TransitionActive() && s.frameCounter >= s.endFrame) {
        Movie_SetTransition(kMovieStop);
        return;
    }
    if (s.shatterRequested && !TransitionActive())
        return;
    // Display, chain and pieces are set up on first use, since the chain and the pieces depend on
    // the size of the decoded picture.
    if (!s.displaySetUp)
        Movie_SetupDisplay();
    if (!s.chainBuilt)
        Movie_BuildUploadChain();
    // If memory is short this is tried again in each frame; until it works the picture stays
    // whole, and the transition still ends on time.
    if (s.transitionMode == kMovieShatter && !s.shatterSetUp)
        Movie_InitShatter(kMovieShatterColumns, kMovieShatterRows);

    if (s.chainBuilt) {
        WaitGif();
        // A count of zero makes the channel begin with the tag at the chain's address. The wait
        // after the start means the upload is done before the draw and before the next picture is
        // decoded over the same memory.
        Dma_WriteRegister(kD2Qwc, 0);
        Dma_WriteRegister(kD2Tadr, Dma_AddressOf(s.chain));
        Dma_WriteRegister(kD2Chcr, kDmaChcrFromMemory | kDmaChcrChain | kDmaChcrStart);
        WaitGif();
    }

    // Held at 0, since without a transition endFrame is normally behind the counter and the
    // unsigned difference would wrap.
    const uint32_t r = s.endFrame > s.frameCounter ? s.endFrame - s.frameCounter : 0;
    const int64_t w = int64_t(s.mpeg.width) * 8, h = int64_t(s.mpeg.height) * 8;   // half sizes, 12.4
    int64_t screenX = w, screenY = h, texX = w, texY = h;
    uint32_t level = 128;
    bool pieces = false;
    switch (s.transitionMode) {
    case kMovieFade:
        level = uint32_t(Scaled(r, 128) & 255);
        SetVolume(int32_t(Scaled(r, 32767)));
        break;
    case kMovieSwitchOff: {
        // The percentage of the transition still left, which splits the effect into two phases.
        const int64_t p = Scaled(r, 100);
        const int64_t height = s.mpeg.height, width = s.mpeg.width;
        // First the picture is squeezed vertically. With 10 frames and a height of 448, the half
        // height starts at 111 lines, so it begins at about half its size.
        if (p >= 51) {
            screenY = Scaled(r, height >> 2) << 4;
        } else {
            // Then a line two pixels high narrows. With 5 of 10 frames left and a width of 640,
            // its half width is still 319; with one left it is 63.
            screenY = 1 << 4;
            screenX = p < 50 ? Scaled(r, width) << 4 : (width >> 1) << 4;
        }
        SetVolume(int32_t(Scaled(r, 32767)));
        break;
    }
    case kMovieZoom:
        // Only the texture extent shrinks, so an ever smaller middle part fills the same screen
        // area while it darkens.
        texX = Scaled(r, w);
        texY = Scaled(r, h);
        level = uint32_t(Scaled(r, 128) & 255);
        SetVolume(int32_t(Scaled(r, 32767)));
        break;
    case kMovieShatter:
        // The whole picture is drawn until the hold time is over, and after that the moving pieces
        // replace it.
        if (s.shatterSetUp && s.frameCounter - s.startFrame >= s.fadeFrames[0]) {
            if (UpdatePieces() == 0) {
                Movie_SetTransition(kMovieStop);
                // The stop has freed the movie's buffers and returned the display, so nothing
                // below may run.
                return;
            }
            pieces = true;
        }
        SetVolume(int32_t(Scaled(r, 32767)));
        break;
    default:
        break;
    }

    WaitField1();
    // Shows what was drawn in the previous frame and turns to the other buffer; what is drawn now
    // appears at the next swap.
    s.displayIndex ^= 1;
    MovieGs_Show(&s.env, s.displayIndex);
    if (pieces) {
        // The CPU has just rewritten the packets, so they must reach main memory before the DMA
        // reads them.
        FlushCache(0);
        // Removal keeps the live packets together at the front of the array, so one transfer
        // covers them all.
        SendGif(s.piecePackets, s.pieceCount * kMoviePieceQwords);
    } else {
        DrawSprite(screenX, screenY, texX, texY, level);
    }

    ++s.frameCounter;
    const float now = ZkTime_GetSeconds();
    // Skipped when the clock has not moved, which would otherwise divide by zero.
    if (now > s.lastFrameTime)
        s.fps = 1.0f / (now - s.lastFrameTime);
    if (now > s.startTime)
        s.averageFps = float(s.frameCounter) / (now - s.startTime);
    s.lastFrameTime = now;
}

// ---- Starting a movie -----------------------------------------------------------

int Movie_DecodeNext()
{
    if (!s.playing || !s.macroblocks)
        return -1;
    // Sized like the buffer from Movie_Start, which is made for the largest picture, so it serves
    // pictures of any accepted size.
    const uint32_t bytes = kMovieMaxColumns * kMovieMaxRows * kMovieMacroblockBytes;
    const int got = IpuMpeg_GetPicture(&s.mpeg, s.macroblocks, bytes, int(kMovieWidth), int(kMovieHeight));
    if (got == kIpuMpegPicture && s.chainBuilt &&
        ((uint32_t(s.mpeg.width) + 15) / 16 != s.chainColumns || (uint32_t(s.mpeg.height) + 15) / 16 != s.chainRows))
        return -1;   // the picture changed size: the chain no longer fits
    // 1 is a new picture, 0 the end of the stream and -1 a failure.
    return got == kIpuMpegPicture ? 1 : got == kIpuMpegEnd ? 0 : -1;
}

int Movie_Start(const void* stream, uint32_t bytes)
{
    if (s.playing || !stream || bytes == 0)
        return 0;
    const uint32_t mbBytes = kMovieMaxColumns * kMovieMaxRows * kMovieMacroblockBytes;
    s.macroblocks = static_cast<uint8_t*>(ZkHeap_Alloc(ZkLib_GetMainHeap(), mbBytes));
    if (!s.macroblocks)
        return 0;
    // The first picture is decoded before the renderer is touched, so a bad stream fails with the
    // game's display and interrupts unchanged.
    if (!IpuMpeg_Create(&s.mpeg, stream, bytes) ||
        IpuMpeg_GetPicture(&s.mpeg, s.macroblocks, mbBytes, int(kMovieWidth), int(kMovieHeight)) != kIpuMpegPicture) {
        IpuMpeg_Delete(&s.mpeg);
        ZkHeap_Free(s.macroblocks);
        s.macroblocks = nullptr;
        return 0;
    }
    // The renderer must have finished its work before TakeRenderer disables its interrupts.
    ZkRender_WaitIdle();
    s.transitionMode = kMovieNone;
    s.startFrame = s.endFrame = s.step = 0;
    s.shatterRequested = s.shatterSetUp = 0;
    s.frameCounter = 0;
    s.displayIndex = 0;
    s.lastVolume = -1;
    s.colourLevel = 128;
    s.soundPlaying = s.soundStopped = 0;
    s.savedDispfb = uint32_t(Gs_ReadPrivileged(kGsDispfb1));
    s.masterVolumeSaved = s_sound && s_sound->getMasterVolume ? 1 : 0;
    s.savedMasterVolume = s.masterVolumeSaved ? s_sound->getMasterVolume() : 0;
    TakeRenderer();
    s.startTime = s.lastFrameTime = ZkTime_GetSeconds();
    s.playing = 1;
    return 1;
}

int Movie_StartSound(const void* pcm, uint32_t bytes)
{
    // Cut to whole units, as FeedSoundUnit copies a full unit each time. A track shorter than one
    // unit becomes 0 and is refused.
    bytes -= bytes % kMovieSoundUnitBytes;
    if (!s.playing || s.soundPlaying || !pcm || bytes == 0)
        return 0;
    const uint32_t ring = sceSifAllocIopHeap(kMovieSoundRingBytes);
    if (!ring)
        return 0;
    s.streamIopBlock = ring;
    s.sound = static_cast<const uint8_t*>(pcm);
    s.soundBytes = bytes;
    s.soundFed = s.soundRefill = 0;
    // The whole ring is filled before the input starts, which brings the refill point round to 0
    // again.
    for (uint32_t n = 0; n < kMovieSoundRingBytes / kMovieSoundUnitBytes; ++n)
        FeedSoundUnit();
    for (int side = 0; side < 2; ++side) {
        // Saved before the volume is raised, so StopSoundInput can put it back.
        s.savedInputB[side] = uint16_t(sceSdRemote(1, kSdRemoteGetParam, kInputBVolume[side]));
        sceSdRemote(1, kSdRemoteSetParam, kInputBVolume[side], kInputBFull);
    }
    if (sceSdRemote(1, kSdRemoteBlockTrans, kSoundChannel, iop::kSdBlockTransWrite | iop::kSdBlockTransLoop, ring,
                    kMovieSoundRingBytes) < 0) {
        // The ring stays recorded in the state, and Movie_Close frees it when the movie ends.
        // soundPlaying stays 0, so nothing feeds it.
        StopSoundInput();
        return 0;
    }
    s.soundPlaying = 1;
    s.soundStopped = 0;
    return 1;
}

void Movie_FeedSound()
{
    if (!s.playing || !s.soundPlaying || s.soundStopped)
        return;
    // Every unit the input has left behind gets the next one.
    const int playing = sceSdRemote(1, kSdRemoteBlockTransStatus, kSoundChannel, 0);
    if (playing < 0)
        return;
    // Rounded down to the start of the unit now being played, which must not be overwritten. With
    // the refill point at unit 2 and the input in unit 5, units 2, 3 and 4 are written.
    const uint32_t unit = uint32_t(playing) - uint32_t(playing) % kMovieSoundUnitBytes;
    while (s.soundRefill != unit)
        FeedSoundUnit();
}

int Movie_PlayData(const void* stream, uint32_t bytes, uint32_t ending, const void* pcm, uint32_t pcmBytes)
{
    if (!Movie_Start(stream, bytes))
        return 0;
    // The result is not needed: without a track, or when the sound fails to start, the movie plays
    // silently.
    Movie_StartSound(pcm, pcmBytes);
    s.transitionsEnabled = ending > kMovieStop ? 1 : 0;
    uint32_t lastFrame = s.frameCounter;
    int stalled = 0;
    bool first = true, ended = false;
    while (s.playing) {
        // The picture goes on moving under a transition; past the stream's
        // end the last one stays.
        if (!first && !ended) {
            // Left out on the first pass, because Movie_Start has already decoded the first
            // picture.
            const int got = Movie_DecodeNext();
            if (got < 0) {
                Movie_SetTransition(kMovieStop);
                break;
            }
            if (got == 0) {
                // From here on the last picture stays in the buffer while the ending runs. A plain
                // stop clears playing at once, and the loop is left below.
                ended = true;
                if (!TransitionActive())
                    Movie_SetTransition(ending > kMovieStop ? ending : kMovieStop);
                if (!s.playing)
                    break;
            }
        }
        first = false;
        Movie_FeedSound();
        Movie_Update();
        // Counts passes in which Movie_Update drew no frame; any progress sets it back to 0.
        stalled = s.frameCounter == lastFrame ? stalled + 1 : 0;
        lastFrame = s.frameCounter;
        if (stalled > kMaxStalledFrames)
            Movie_SetTransition(kMovieStop);
    }
    // Reports that the movie started; a decoding failure on the way also ends with 1.
    return 1;
}

namespace {

// A movie or its sound track is read whole into the main heap: larger files
// are refused.
constexpr uint32_t kMovieMaxFileBytes = 64u << 20;

} // namespace

int Movie_Play(const char* path, uint32_t ending)
{
    if (!path)
        return 0;
    uint32_t soundSize = 0;
    void* stream = nullptr;
    const uint32_t size = uint32_t(Data_LoadWholeFileUpTo(&stream, path, kMovieMaxFileBytes));
    if (!stream)
        return 0;
    // The sound track: the movie's name with ".pcm" for its extension.
    char soundPath[256];
    const char* dot = std::strrchr(path, '.');
    // A dot followed by a slash belongs to a folder, not to the extension. "a.b/intro" becomes
    // "a.b/intro.pcm", and "movies/intro.m2v" becomes "movies/intro.pcm".
    const size_t stem = dot && !std::strchr(dot, '/') ? size_t(dot - path) : std::strlen(path);
    void* sound = nullptr;
    // The 5 covers ".pcm" and its terminating 0. A path too long for the buffer plays without
    // sound.
    if (stem + 5 <= sizeof soundPath) {
        std::memcpy(soundPath, path, stem);
        std::memcpy(soundPath + stem, ".pcm", 5);
        soundSize = uint32_t(Data_LoadWholeFileUpTo(&sound, soundPath, kMovieMaxFileBytes));
    }
    const int played = Movie_PlayData(stream, size, ending, sound, sound ? soundSize : 0);
    // Freed only after Movie_PlayData has returned, because the sound units are copied from this
    // memory while the movie runs.
    if (sound)
        ZkHeap_Free(sound);
    ZkHeap_Free(stream);
    return played;
}
