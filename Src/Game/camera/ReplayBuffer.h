// The replay buffer: one block of memory holding a circular log of
// variable-size records, frame by frame, that plays back forwards or
// backwards at any rate. When the block is full the oldest records are
// dropped. Each record carries the key of the playback handler that
// understands its payload; the buffer itself knows nothing of what it holds.
#pragma once

#include <cstdint>

#include "Platform/ee/ee_memory.h"

enum ReplayRecordKind : uint16_t {
    kReplayRecordStatic = 0,      // a prefix written while the buffer is empty, never dropped
    kReplayRecordSound = 1,
    kReplayRecordEvent = 2,       // a frame event, handed over on every play of its frame
    kReplayRecordKeyframe = 3,    // an object's state, at most one per key in a frame
    kReplayRecordInBetween = 4,   // the object exists here, interpolated between its keyframes
    kReplayRecordFrame = 5,       // opens a frame
    kReplayRecordWrap = 6,        // the stream goes on at the circular start
    kReplayRecordEnd = 7,         // the stream ends here
};

struct ReplayRecordHeader {
    uint16_t kind;
    uint16_t length;              // 8 + the payload rounded up to 4
    uint32_t key;
};
static_assert(sizeof(ReplayRecordHeader) == 8);

struct ReplayFrameLinks {
    Ptr32<ReplayFrameLinks> next;
    Ptr32<ReplayFrameLinks> prev;
};

// The payload of a frame marker.
struct ReplayFrame {
    ReplayFrameLinks links;
    float duration;               // s
};
static_assert(sizeof(ReplayFrame) == 12);

// The control header, kept at the start of the block.
struct ReplayBuffer {
    Ptr32<uint8_t> dataStart;     // first byte of the record area
    Ptr32<uint8_t> dataEnd;       // one past the block
    Ptr32<uint8_t> circularStart; // while empty: behind the static prefix's end marker
    Ptr32<uint8_t> endLimit;      // dataEnd - 8
    Ptr32<uint8_t> oldest;        // the read edge of the circle
    Ptr32<uint8_t> writePos;      // one past the end marker behind the newest record
    uint32_t empty;               // 1 until the first frame begins
    Ptr32<ReplayFrame> openFrame;
    ReplayFrameLinks frames;      // head and tail of the closed frames; itself the "none"
    Ptr32<ReplayFrameLinks> playFrame;
    float playTime;               // s since the start of the playback frame
    Ptr32<ReplayFrameLinks> prevPlayFrame;
    uint32_t direction;           // 0 the last step went forwards, 1 backwards
};
static_assert(sizeof(ReplayBuffer) == 56);

constexpr uint32_t kReplayBufferMinSize = 84;

// Playback handlers. A sound handler gets the sound's payload and skip 1 when
// the play runs backwards; an event handler its record and the fraction of
// the frame played; an object handler the two keyframes around the position
// and the fraction between them.
typedef void (*ReplaySoundFn)(void* buffer, const void* data, int skip);
typedef void (*ReplayEventFn)(ReplayBuffer* buffer, ReplayRecordHeader* record, float fraction);
typedef void (*ReplayObjectFn)(ReplayBuffer* buffer, ReplayRecordHeader* a, ReplayRecordHeader* b, float t);

// The key a handler records under (equal keys mean the same handler); 0 when
// the handler table is full.
uint32_t Replay_GetSoundKey(ReplaySoundFn fn);
uint32_t Replay_GetEventKey(ReplayEventFn fn);
uint32_t Replay_GetObjectKey(ReplayObjectFn fn);

ReplayBuffer* Replay_BufferInit(void* memory, uint32_t size);
void Replay_BufferReset(ReplayBuffer* buffer);

// The payload of the new record or null when it is refused. With data the
// payload is copied in, without it the caller builds it in place.
void* Replay_BufferAddRecord(ReplayBuffer* buffer, uint32_t key, uint32_t kind, const void* data, uint32_t length);
void* Replay_BufferAddSound(ReplayBuffer* buffer, uint32_t key, const void* data, uint32_t length);
void* Replay_BufferAddEvent(ReplayBuffer* buffer, uint32_t key, const void* data, uint32_t length);
void* Replay_BufferAddKeyframe(ReplayBuffer* buffer, uint32_t key, const void* data, uint32_t length);
void* Replay_BufferAddInBetween(ReplayBuffer* buffer, uint32_t key);

void Replay_BufferBeginFrame(ReplayBuffer* buffer, float key, float duration);
void Replay_BufferEndFrame(ReplayBuffer* buffer);

ReplayFrame* Replay_BufferFirstPlayableFrame(const ReplayBuffer* buffer);
ReplayFrame* Replay_BufferLastPlayableFrame(const ReplayBuffer* buffer);
float Replay_BufferGetDuration(const ReplayBuffer* buffer);
float Replay_BufferTimeToOffset(const ReplayBuffer* buffer, float gameTime);
float Replay_BufferGetPosition(const ReplayBuffer* buffer);
int Replay_BufferSeek(ReplayBuffer* buffer, float offset);
int Replay_BufferAdvance(ReplayBuffer* buffer, float dt);
void Replay_BufferPlayFrame(ReplayBuffer* buffer);

// The playback frame (null when none).
ReplayFrame* Replay_BufferGetPlayFrame(const ReplayBuffer* buffer);
// The frame's start-time key (the bits its marker keeps).
float Replay_BufferGetFrameTime(const ReplayFrame* frame);

// The object pairs at the playback position, in record order: a and b are
// keyframes of one key, t the fraction between them. Answer 0 at the end.
int Replay_BufferFirstObjectPair(const ReplayBuffer* buffer, ReplayRecordHeader** a, ReplayRecordHeader** b, float* t);
int Replay_BufferNextObjectPair(const ReplayBuffer* buffer, ReplayRecordHeader** a, ReplayRecordHeader** b, float* t);
// The same kinds of the playback frame, one at a time (null at the end).
ReplayRecordHeader* Replay_BufferFirstSound(const ReplayBuffer* buffer);
ReplayRecordHeader* Replay_BufferNextSound(const ReplayBuffer* buffer, const ReplayRecordHeader* previous);
ReplayRecordHeader* Replay_BufferFirstEvent(const ReplayBuffer* buffer);
ReplayRecordHeader* Replay_BufferNextEvent(const ReplayBuffer* buffer, const ReplayRecordHeader* previous);

inline void* Replay_GetRecordData(ReplayRecordHeader* record) { return record ? record + 1 : nullptr; }
inline const void* Replay_GetRecordData(const ReplayRecordHeader* record) { return record ? record + 1 : nullptr; }
inline uint32_t Replay_GetRecordKey(const ReplayRecordHeader* record) { return record ? record->key : 0; }
