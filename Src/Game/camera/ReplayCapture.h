// The replay capture of the simulation's people and balls: every simulation
// frame either compact keyframes of all of them (15 a second) or marks that
// they exist, and their playback, which interpolates the keyframes around
// the playback position and draws each posed person and ball.
#pragma once

#include <cstdint>

#include "Game/camera/ReplayBuffer.h"

struct ZkMatrix;

// A rotation in 32 bits: bits 31-30 the index of the dropped largest
// component (of x, y, z, w), then the other three in 10 bits each. The
// library's quaternions are w, x, y, z.
uint32_t Replay_PackQuat(const float* q);
void Replay_UnpackQuat(uint32_t packed, float* q);

struct ReplayEntityFull {
    uint32_t key;
    float position[3];            // the root joint's translation (cm)
    float velocity[3];            // the body's (cm/s)
    uint32_t joints[29];          // packed rotations
};
static_assert(sizeof(ReplayEntityFull) == 144);

// A person whose pose is one plain animation sample.
struct ReplayEntityShort {
    uint32_t key;
    float position[3];
    float velocity[3];
    uint32_t joint14;             // packed
    uint32_t anim;                // the animation's reference
    uint16_t time;                // animation time x 4096
    uint16_t heading;             // the body's, 65536ths of a turn
};
static_assert(sizeof(ReplayEntityShort) == 40);

struct ReplayPlayerBlock {
    uint32_t presentation[3];     // controller port, blink and lineup slot; not played back
    int16_t angles[2];            // the move state's look-at angles
    uint16_t params[2];           // the move's blend words while the animation allows them
    uint32_t emotionClip;
    float clipTime;
};
static_assert(sizeof(ReplayPlayerBlock) == 28);

struct ReplayBallBlock {
    float position[3];
    float velocity[3];
    uint32_t orientation;         // packed
};
static_assert(sizeof(ReplayBallBlock) == 28);

struct ReplayListHeader {
    uint16_t count;
    uint16_t mask;                // bit (count - 1 - i) set: entity i in full form
};
static_assert(sizeof(ReplayListHeader) == 4);

enum ReplayEntityList : int {
    kReplayListPlayers = 0,
    kReplayListBench = 1,
    kReplayListCoaches = 2,
    kReplayListReferees = 3,
    kReplayListCheerleaders = 4,
    kReplayListExtras = 5,
    kReplayListCount = 6,
};
constexpr int kReplayListMax = 16;
constexpr float kReplayKeyframeInterval = 0.0666667f;

// One decoded person: what the draw steps and the queries get.
struct ReplayDecodedEntity {
    uint32_t key;
    float position[3];
    float velocity[3];
    int16_t angles[2];
    uint16_t params[2];
    uint32_t emotionClip;
    float clipTime;
    float joints[29][4];          // w, x, y, z
};

// m = the identity, exactly (the library's rotations by 0 carry its table
// sines' error).
inline void Replay_SetIdentity(float* m)
{
    for (int i = 0; i < 16; ++i)
        m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

void Replay_CaptureInit();
void Replay_CaptureShutdown();
void Replay_CaptureFrame();
// The countdown to the next keyframe and the balls counted at the start.
float Replay_GetCaptureCountdown();
int Replay_GetCaptureBallCount();

// The playback handlers of the two object records.
void Replay_PlayEntities(ReplayBuffer* buffer, ReplayRecordHeader* a, ReplayRecordHeader* b, float t);
void Replay_PlayBalls(ReplayBuffer* buffer, ReplayRecordHeader* a, ReplayRecordHeader* b, float t);

// At the playback position: every on-court player's position (list order)
// then every ball's, up to max; the count (0 without an object pair).
constexpr int kReplayMaxTracked = kReplayListMax + 3;
int Replay_GetTrackedPositions(const ReplayBuffer* buffer, float (*positions)[3], int max);
int Replay_GetBallState(const ReplayBuffer* buffer, float* position, float* velocity);
int Replay_GetPlayerJoint(const ReplayBuffer* buffer, uint32_t playerKey, int joint, float* position, float* velocity);

// Decodes entity `index` of list `list` of an entity-lists keyframe; 0 when
// the keyframe has no such entity.
int Replay_DecodeEntity(const ReplayRecordHeader* keyframe, int list, int index, ReplayDecodedEntity* out);
// The count of list `list` in an entity-lists keyframe.
int Replay_GetListCount(const ReplayRecordHeader* keyframe, int list);
// The joint matrices the last entity playback posed (29 per person, list
// order), and how many people they hold.
const ZkMatrix* Replay_GetPlaybackJoints();
int Replay_GetPlaybackCount();
