// Movie playback: full-screen MPEG video decoded by the platform's MPEG
// library, shown on a display of the player's own, with ending transitions
// (fade, switch-off, zoom, shatter) during which the sound fades with the
// picture. While a movie plays the player owns the GS and the GIF channel.
#pragma once

#include <cstdint>

#include "Platform/gs/gs_graph.h"
#include "Platform/ipu/ipu_mpeg.h"

// Transition modes.
enum MovieTransition : uint32_t {
    kMovieNone = 0,
    kMovieStop = 1,
    kMovieFade = 2,
    kMovieSwitchOff = 3,
    kMovieZoom = 4,
    kMovieShatter = 5,
};

constexpr uint32_t kMovieWidth = 640, kMovieHeight = 448;
constexpr uint32_t kMovieMacroblockBytes = 1024;
constexpr uint32_t kMovieMaxColumns = kMovieWidth / 16, kMovieMaxRows = kMovieHeight / 16;
constexpr uint32_t kMovieShatterColumns = 16, kMovieShatterRows = 16;
constexpr uint32_t kMoviePieceQwords = 6;

// One draw environment as a GIF packet: a tag and 16 A+D pairs (whole
// quadwords, as the DMA reads them).
struct alignas(16) MovieGsDrawEnv {
    uint64_t giftag[2];
    GsAdPair regs[16];
};
static_assert(sizeof(MovieGsDrawEnv) == 272);

struct MovieGsDisplayRegs {
    uint64_t pmode, smode2, dispfb, display;
};

struct MovieGsEnv {
    MovieGsDrawEnv draw[2];          // draw[i]: drawing while buffer i is shown
    MovieGsDisplayRegs display[2];   // display[i]: shows buffer i
    uint32_t width, height, fieldMode;
};

// A shatter piece's state: fixed point with 9 fraction bits, positions in
// quarter pixels about the picture's centre, z the depth.
struct MoviePiece {
    int64_t centre[3];
    int64_t corners[3][3];     // about the centre, unrotated
    int64_t velocity[3];
    int64_t spin[9];           // the rotation of one frame
    int64_t orientation[9];
    uint32_t uv[3][2];         // texel coordinates of the corners (12.4)
};

struct MovieState {
    uint32_t playing;
    uint32_t transitionsEnabled;
    uint32_t transitionMode, startFrame, endFrame, step;
    uint32_t shatterRequested, shatterSetUp, pieceCount;
    MoviePiece* pieces;
    void* pieceBlock;
    uint64_t* piecePackets;
    float tuning[5];             // 16, 32, 112, 200, 0
    uint32_t gravity;
    uint32_t fadeFrames[2];      // 14, 28
    uint32_t durations[6];       // by mode: 5 360, 3 10, 4 30, 2 60
    uint32_t displaySetUp;
    uint32_t width, height;
    uint32_t savedDispfb;
    MovieGsEnv env;
    IpuMpeg mpeg;
    uint32_t masterVolumeSaved, savedMasterVolume;
    uint32_t streamIopBlock;
    uint32_t soundPlaying, soundStopped;
    uint32_t discStreamOpen, discStreamIopBlock;
    uint8_t* macroblocks;
    uint32_t chainBuilt;
    void* chainBlock;
    uint64_t* chain;
    float fps, averageFps, startTime, lastFrameTime;
    uint32_t frameCounter;
    // What the last frame drew (for the checks of the picture's numbers).
    uint32_t colourLevel;
    int32_t lastVolume;          // -1: not set this movie
    int32_t screenHalf[2], textureHalf[2];
    uint32_t displayIndex;
    uint32_t chainColumns, chainRows;
    // The sound track: the caller's PCM (kept while the movie plays), the
    // bytes of it gone into the IOP ring, the next unit of the ring to refill
    // and the sound-data input volumes to give back.
    const uint8_t* sound;
    uint32_t soundBytes, soundFed, soundRefill;
    uint16_t savedInputB[2];
};

extern MovieState g_MovieState;

// The sound system's master volume, which the player fades with the picture
// and gives back when the movie closes (0..65535). Without hooks the sound
// is left alone.
struct MovieSoundHooks {
    uint32_t (*getMasterVolume)();
    void (*setMasterVolume)(uint32_t volume);
};
void Movie_SetSoundHooks(const MovieSoundHooks* hooks);

int Movie_InitModule();
void Movie_Shutdown();
uint32_t Movie_IsPlaying();
void Movie_Update();
void Movie_SetTransition(uint32_t mode);

// Starting: the stream (the caller's bytes, kept while the movie plays) is
// checked by decoding its first picture; 1 and playing, or 0 and nothing
// changed. The picture of each frame is decoded by Movie_DecodeNext.
int Movie_Start(const void* stream, uint32_t bytes);
// The next picture before a frame: 1 a new picture, 0 the stream ended
// (the last picture stays), -1 bad data (the movie is stopped).
int Movie_DecodeNext();
// The sound track of a playing movie: 16-bit PCM at 48 kHz in units of 1024
// bytes (256 samples of the left channel, then 256 of the right), the
// caller's bytes kept while the movie plays; a part unit at the end is left
// out. It plays on core 0's sound-data input from a ring in IOP memory,
// which Movie_FeedSound refills before each frame; 1 when it plays.
constexpr uint32_t kMovieSoundUnitBytes = 1024;
constexpr uint32_t kMovieSoundRingBytes = 64 * kMovieSoundUnitBytes;
int Movie_StartSound(const void* pcm, uint32_t bytes);
void Movie_FeedSound();
// Plays a movie to its end and its ending transition (kMovieStop or 0: none)
// in this thread, one picture a frame, with its sound track when given; 1
// when it played.
int Movie_PlayData(const void* stream, uint32_t bytes, uint32_t ending, const void* pcm = nullptr,
                   uint32_t pcmBytes = 0);
// The same from a file, with the sound track of the file of the same name
// ending ".pcm" when there is one; 0 when the movie is missing or unreadable.
int Movie_Play(const char* path, uint32_t ending);

void Movie_SetupDisplay();
void Movie_BuildUploadChain();
int Movie_InitShatter(uint32_t columns, uint32_t rows);
void Movie_InitShatterPiece(MoviePiece* piece, uint32_t index);
void Movie_Close();
void Movie_FreeShatter();

void MovieGs_InitDrawEnv(MovieGsDrawEnv* env, uint32_t frameAddress, uint32_t width, uint32_t height);
void MovieGs_InitBuffers(MovieGsEnv* env, uint32_t width, uint32_t height, uint32_t fieldMode);
void MovieGs_Blank(MovieGsEnv* env);
void MovieGs_Show(MovieGsEnv* env, uint32_t index);

void MovieFx_MatMul(int64_t* out, const int64_t* a, const int64_t* b);
void MovieFx_Identity(int64_t* m);
void MovieFx_Transform(const int64_t* m, uint32_t count, const int64_t* in, int64_t* out);
int64_t MovieFx_Normalize(int64_t* v);
