/*
 * Records frames into a circular log and plays them back from the same memory. Init lays the
 * control header and the record area out in the caller's block; static records may go in until the
 * first BeginFrame. From then on a frame is a marker, its sounds, events and object records, and
 * an EndFrame that links it into the list. Adding a record can push out the oldest ones, even the
 * playback frame. Seek and Advance move the position, and PlayFrame calls the handlers for it. The
 * handler table and the cached walk sums are shared by all buffers.
 */
#include "Game/camera/ReplayBuffer.h"

#include <cstring>

#include "Game/arena/StadiumParts.h"
#include "Game/core/zkmem.h"

// The arena records its objects through the same header.
static_assert(sizeof(ReplayRecordHeader) == kReplayRecordHeaderBytes);

namespace {

// ---------------------------------------------------------------------------
// Handler keys: an index (from 1) into one table, since a function's address
// does not fit the record's 4-byte key on every host.

enum HandlerKind : uint32_t { kHandlerSound = 1, kHandlerEvent = 2, kHandlerObject = 3 };

// The function is kept under a neutral type; kind tells which type it must be cast back to before
// it is called.
struct HandlerEntry {
    uint32_t kind;
    void (*fn)();
};
constexpr int kMaxHandlers = 64;
HandlerEntry s_handlers[kMaxHandlers];
int s_handlerCount = 0;

// Registers on first sight and finds the same key again afterwards. Keys follow the order of
// registration, so the third new handler gets 3, and they mean nothing outside this run. Entries
// are never removed, because records may still hold their keys.
uint32_t KeyOf(uint32_t kind, void (*fn)())
{
    if (!fn)
        return 0;
    for (int i = 0; i < s_handlerCount; ++i)
        if (s_handlers[i].fn == fn && s_handlers[i].kind == kind)
            return uint32_t(i + 1);
    if (s_handlerCount >= kMaxHandlers)
        return 0;
    s_handlers[s_handlerCount] = {kind, fn};
    return uint32_t(++s_handlerCount);
}

// Answers null for key 0, a key not handed out, or a key of another kind. The kind test keeps a
// function from being called through the wrong signature; the callers pass over such records.
const HandlerEntry* HandlerOf(uint32_t key, uint32_t kind)
{
    if (key == 0 || key > uint32_t(s_handlerCount))
        return nullptr;
    const HandlerEntry* e = &s_handlers[key - 1];
    return e->kind == kind ? e : nullptr;
}

// ---------------------------------------------------------------------------
// Records

constexpr uint32_t kHeader = sizeof(ReplayRecordHeader);
constexpr uint32_t kMaxRecordLength = 0xFFFFu;

ReplayRecordHeader* At(uint8_t* p) { return reinterpret_cast<ReplayRecordHeader*>(p); }
uint8_t* Bytes(ReplayRecordHeader* h) { return reinterpret_cast<uint8_t*>(h); }

// An end marker is a bare 8-byte header, so whoever places a record must leave that much room
// behind it.
void WriteEnd(uint8_t* p)
{
    ReplayRecordHeader* h = At(p);
    h->kind = kReplayRecordEnd;
    h->length = kHeader;
    h->key = 0;
}

// A frame is the payload of its marker, so the marker's header lies directly in front of it.
ReplayRecordHeader* MarkerOf(const ReplayFrame* frame)
{
    return reinterpret_cast<ReplayRecordHeader*>(const_cast<ReplayFrame*>(frame)) - 1;
}

// Works because links is the first member of ReplayFrame. The list head is no frame: behind its
// links lie other control fields, so test for the sentinel before reading a duration through this.
ReplayFrame* FrameOf(ReplayFrameLinks* links) { return reinterpret_cast<ReplayFrame*>(links); }

ReplayFrameLinks* Sentinel(const ReplayBuffer* b) { return const_cast<ReplayFrameLinks*>(&b->frames); }

// Playback asks for the duration, the position and an event's offset every
// update, and each walks the whole list; a walk's sum is kept until a
// buffer's records or links next change (every change counts, in any buffer).
uint64_t s_changes = 1;

void NoteChange() { ++s_changes; }

struct WalkMemo {
    const ReplayBuffer* buffer;
    uint64_t changes;
    const ReplayFrameLinks* first;
    const ReplayFrameLinks* last;
    const ReplayFrameLinks* play; // the position's walk: the frame it looked for
    uint32_t time;                // the offset's walk: the game time's bits
    bool found;
    float sum;
};
// Zero-filled at start, while the change count starts at 1, so an unused memo never matches. There
// is one per query, not per buffer: asking two buffers in turn makes each one walk again.
WalkMemo s_durationMemo;
WalkMemo s_positionMemo;
WalkMemo s_offsetMemo;

// A memo counts only if every input of the walk is the same, including both ends of the range and
// the change count.
const WalkMemo* FindMemo(const WalkMemo& m, const ReplayBuffer* b, const ReplayFrameLinks* first,
                         const ReplayFrameLinks* last, const ReplayFrameLinks* play, uint32_t time = 0)
{
    return m.changes == s_changes && m.buffer == b && m.first == first && m.last == last && m.play == play &&
                   m.time == time
               ? &m
               : nullptr;
}

void KeepMemo(WalkMemo* m, const ReplayBuffer* b, const ReplayFrameLinks* first, const ReplayFrameLinks* last,
              const ReplayFrameLinks* play, bool found, float sum, uint32_t time = 0)
{
    *m = {b, s_changes, first, last, play, time, found, sum};
}

// The record after h in the stream, across a wrap marker.
ReplayRecordHeader* NextRecord(const ReplayBuffer* b, ReplayRecordHeader* h)
{
    // h must not be the end marker, since the bytes behind that are not a record of the stream. A
    // wrap marker is never handed to the caller.
    ReplayRecordHeader* n = At(Bytes(h) + h->length);
    if (n->kind == kReplayRecordWrap)
        n = At(b->circularStart.Get());
    return n;
}

// The records of a frame: the first after its marker, then each next one, up
// to the next frame or end marker (null).
ReplayRecordHeader* FirstOfFrame(const ReplayBuffer* b, const ReplayFrame* f)
{
    ReplayRecordHeader* r = NextRecord(b, MarkerOf(f));
    return r->kind == kReplayRecordFrame || r->kind == kReplayRecordEnd ? nullptr : r;
}

ReplayRecordHeader* NextOfFrame(const ReplayBuffer* b, ReplayRecordHeader* r)
{
    ReplayRecordHeader* n = NextRecord(b, r);
    return n->kind == kReplayRecordFrame || n->kind == kReplayRecordEnd ? nullptr : n;
}

// The frame's object record (keyframe or in-between mark) of the key.
ReplayRecordHeader* FindObject(const ReplayBuffer* b, const ReplayFrame* f, uint32_t key)
{
    for (ReplayRecordHeader* r = FirstOfFrame(b, f); r; r = NextOfFrame(b, r))
        if ((r->kind == kReplayRecordKeyframe || r->kind == kReplayRecordInBetween) && r->key == key)
            return r;
    return nullptr;
}

// Only for a frame that is in the list. The record's bytes stay; the null links mark it as out of
// the list.
void Unlink(ReplayFrameLinks* f)
{
    NoteChange();
    f->prev->next = f->next;
    f->next->prev = f->prev;
    f->next = nullptr;
    f->prev = nullptr;
}

// Drops the oldest record; `at` is where the record being added goes.
void DropOldest(ReplayBuffer* b, uint8_t* at)
{
    ReplayRecordHeader* h = At(b->oldest.Get());
    switch (h->kind) {
    case kReplayRecordFrame: {
        ReplayFrame* f = static_cast<ReplayFrame*>(Replay_GetRecordData(h));
        b->oldest = Bytes(h) + h->length;
        // The frame still being recorded has become the oldest, so it has outgrown the circle and
        // is given up. It was never linked, so there is nothing to unlink, and further records are
        // refused until a new frame begins.
        if (f == b->openFrame.Get()) {
            b->openFrame = nullptr;
            return;
        }
        ReplayFrameLinks* links = &f->links;
        const bool wasPlaying = b->playFrame.Get() == links;
        // The start frame of the last step going (the oldest frame, so the
        // frames up to the playback frame all came after it): the sounds'
        // walk starts from the list's head instead of links about to be
        // overwritten.
        if (b->prevPlayFrame.Get() == links)
            b->prevPlayFrame = &b->frames;
        // Unlink before the seek, or the seek could settle on the frame that is about to be
        // overwritten.
        Unlink(links);
        if (wasPlaying)
            Replay_BufferSeek(b, 0.0f);
        return;
    }
    case kReplayRecordWrap:
        b->oldest = b->circularStart;
        // The new record starts where the read edge has just arrived, so nothing older is left.
        // The end marker tells the caller's loop to stop instead of reading stale bytes as another
        // record.
        if (at == b->circularStart.Get())
            WriteEnd(at);
        return;
    default:
        // Sounds, events and object records go one at a time. Their frame's marker stood in front
        // of them and went first, so no listed frame leads here any more.
        b->oldest = Bytes(h) + h->length;
        return;
    }
}

// The two ends of the playable range. The walks from first to last stop at
// the list's end too, for a range whose ends cross.
bool PlayableRange(const ReplayBuffer* b, ReplayFrameLinks** first, ReplayFrameLinks** last)
{
    // Two different frames are needed: the last one only closes the range, giving the frame before
    // it something to interpolate towards.
    ReplayFrame* f = Replay_BufferFirstPlayableFrame(b);
    ReplayFrame* l = Replay_BufferLastPlayableFrame(b);
    if (!f || !l || f == l)
        return false;
    *first = &f->links;
    *last = &l->links;
    return true;
}

bool HasKeyframe(const ReplayBuffer* b, const ReplayFrame* f, uint32_t key)
{
    const ReplayRecordHeader* r = FindObject(b, f, key);
    return r && r->kind == kReplayRecordKeyframe;
}

// The playable end of the list seen from one end (forwards from the oldest
// frame, or backwards from the newest).
ReplayFrame* PlayableEnd(const ReplayBuffer* b, bool forwards)
{
    // An object that is only marked in the end frame can't be shown before a keyframe of it is
    // met. The search goes inwards for each such mark and keeps the farthest result: with
    // keyframes 2 and 5 frames further in, the playable end is 5 frames in. Without marks it is
    // the end frame itself.
    ReplayFrameLinks* end = forwards ? b->frames.next.Get() : b->frames.prev.Get();
    if (end == Sentinel(b))
        return nullptr;
    ReplayFrame* endFrame = FrameOf(end);
    ReplayFrameLinks* candidate = end;
    int candidateSteps = 0;
    for (ReplayRecordHeader* r = FirstOfFrame(b, endFrame); r; r = NextOfFrame(b, r)) {
        if (r->kind != kReplayRecordInBetween)
            continue;
        ReplayFrameLinks* f = end;
        int steps = 0;
        while (f != Sentinel(b) && !HasKeyframe(b, FrameOf(f), r->key)) {
            f = forwards ? f->next.Get() : f->prev.Get();
            ++steps;
        }
        // One marked object without any keyframe in the list leaves this end, and so the whole
        // range, unplayable.
        if (f == Sentinel(b))
            return nullptr;
        if (steps > candidateSteps) {
            candidateSteps = steps;
            candidate = f;
        }
    }
    return FrameOf(candidate);
}

// Finds the pair of the object record r of the playback frame.
bool PairOf(const ReplayBuffer* b, ReplayRecordHeader* r, ReplayRecordHeader** a, ReplayRecordHeader** pb, float* t)
{
    // Times are measured from the start of the playback frame, so an earlier keyframe has a
    // negative time. With frames of 0.5 s, a keyframe two frames back and the next one in the
    // following frame, ta is -1.0 and tb is 0.5; a playTime of 0.25 gives t = 1.25 / 1.5, about
    // 0.83.
    ReplayFrameLinks* play = b->playFrame.Get();
    const ReplayFrame* pf = FrameOf(play);
    float ta = 0.0f;
    ReplayRecordHeader* ra = nullptr;
    if (r->kind == kReplayRecordKeyframe) {
        ra = r;
    } else {
        float back = 0.0f;
        for (ReplayFrameLinks* f = play->prev.Get(); f != Sentinel(b); f = f->prev.Get()) {
            back += FrameOf(f)->duration;
            ReplayRecordHeader* k = FindObject(b, FrameOf(f), r->key);
            if (k && k->kind == kReplayRecordKeyframe) {
                ra = k;
                break;
            }
        }
        if (!ra)
            return false;
        ta = -back;
    }
    ReplayFrameLinks* next = play->next.Get();
    if (next == Sentinel(b))
        return false;
    // The object must be present in each following frame up to its next keyframe. If it is missing
    // from one, it has no second state to move towards and gets no pair.
    ReplayRecordHeader* rb = FindObject(b, FrameOf(next), r->key);
    if (!rb)
        return false;
    float tb = pf->duration;
    for (ReplayFrameLinks* f = next; rb->kind != kReplayRecordKeyframe;) {
        tb += FrameOf(f)->duration;
        f = f->next.Get();
        if (f == Sentinel(b))
            return false;
        rb = FindObject(b, FrameOf(f), r->key);
        if (!rb)
            return false;
    }
    *a = ra;
    *pb = rb;
    *t = (b->playTime - ta) / (tb - ta);
    return true;
}

// The pair of the first object record from r on that has one.
int PairFrom(const ReplayBuffer* b, ReplayRecordHeader* r, ReplayRecordHeader** a, ReplayRecordHeader** pb, float* t)
{
    // Objects without a pair are passed over, so one that is about to vanish doesn't end the
    // listing of the others.
    for (; r; r = NextOfFrame(b, r))
        if ((r->kind == kReplayRecordKeyframe || r->kind == kReplayRecordInBetween) && PairOf(b, r, a, pb, t))
            return 1;
    return 0;
}

// The list head stands for "no playback frame", so both null and the head must be ruled out before
// the play frame is read.
bool HasPlayFrame(const ReplayBuffer* b) { return b && b->playFrame.Get() && b->playFrame.Get() != Sentinel(b); }

ReplayRecordHeader* NextOfKind(const ReplayBuffer* b, ReplayRecordHeader* r, uint32_t kind)
{
    for (; r; r = NextOfFrame(b, r))
        if (r->kind == kind)
            return r;
    return nullptr;
}

void PlaySounds(ReplayBuffer* b, ReplayFrameLinks* f, int direction)
{
    for (ReplayRecordHeader* r = NextOfKind(b, FirstOfFrame(b, FrameOf(f)), kReplayRecordSound); r;
         r = NextOfKind(b, NextOfFrame(b, r), kReplayRecordSound))
        if (const HandlerEntry* e = HandlerOf(r->key, kHandlerSound))
            reinterpret_cast<ReplaySoundFn>(e->fn)(b, Replay_GetRecordData(r), direction);
}

} // namespace

uint32_t Replay_GetSoundKey(ReplaySoundFn fn) { return KeyOf(kHandlerSound, reinterpret_cast<void (*)()>(fn)); }
uint32_t Replay_GetEventKey(ReplayEventFn fn) { return KeyOf(kHandlerEvent, reinterpret_cast<void (*)()>(fn)); }
uint32_t Replay_GetObjectKey(ReplayObjectFn fn) { return KeyOf(kHandlerObject, reinterpret_cast<void (*)()>(fn)); }

ReplayBuffer* Replay_BufferInit(void* memory, uint32_t size)
{
    // The block stays the caller's; nothing is allocated here. The record area is cut to a
    // multiple of 4: a size of 102 leaves 46 bytes behind the 56-byte header, of which 44 are
    // used.
    if (!memory || size < kReplayBufferMinSize)
        return nullptr;
    ReplayBuffer* b = static_cast<ReplayBuffer*>(memory);
    uint8_t* base = static_cast<uint8_t*>(memory);
    b->dataStart = base + sizeof(ReplayBuffer);
    // The record area ends on a whole record boundary.
    b->dataEnd = base + sizeof(ReplayBuffer) + ((size - uint32_t(sizeof(ReplayBuffer))) & ~3u);
    Replay_BufferReset(b);
    return b;
}

void Replay_BufferReset(ReplayBuffer* b)
{
    if (!b)
        return;
    // The same block may be filled again with equal addresses, so old sums have to be made invalid
    // here.
    NoteChange();
    WriteEnd(b->dataStart.Get());
    b->circularStart = b->dataStart.Get() + kHeader;
    b->endLimit = b->dataEnd.Get() - kHeader;
    b->oldest = b->circularStart;
    b->writePos = b->circularStart;
    b->empty = 1;
    b->openFrame = nullptr;
    // The head pointing at itself is the empty list, which spares linking and unlinking any
    // special case for the first or last frame.
    b->frames.next = &b->frames;
    b->frames.prev = &b->frames;
    b->playFrame = &b->frames;
    b->playTime = 0.0f;
    b->prevPlayFrame = &b->frames;
    b->direction = 0;
}

void* Replay_BufferAddRecord(ReplayBuffer* b, uint32_t key, uint32_t kind, const void* data, uint32_t length)
{
    // Wrap and end markers are the buffer's own and can't be added from outside.
    if (!b || kind > kReplayRecordFrame)
        return nullptr;
    // The record's length is a 16-bit field: a longer record cannot be told.
    if (length > kMaxRecordLength - kHeader)
        return nullptr;
    // Payloads are padded to 4 bytes: 13 bytes take 8 + 16 = 24. The length test above comes first
    // so that this sum can't overflow.
    const uint32_t total = kHeader + ((length + 3u) & ~3u);
    // The rounding can still pass the limit: 65525 bytes would need 65536. The largest payload is
    // 65524 bytes.
    if (total > kMaxRecordLength)
        return nullptr;
    uint8_t* at = nullptr;
    if (kind == kReplayRecordStatic) {
        // Static records push the circular start forwards, which is possible only while no frame
        // lies behind it.
        if (!b->empty)
            return nullptr;
        const uint32_t room = uint32_t(b->endLimit.Get() - b->circularStart.Get());
        if (room < kHeader || total > room - kHeader)
            return nullptr;
        // The record takes the place of the prefix's end marker; a new one follows it, and the
        // circle begins behind that.
        at = b->circularStart.Get() - kHeader;
        b->circularStart = at + total + kHeader;
        b->oldest = b->circularStart;
        b->writePos = b->circularStart;
    } else {
        if (b->empty || (!b->openFrame.Get() && kind != kReplayRecordFrame))
            return nullptr;
        const uint32_t circular = uint32_t(b->endLimit.Get() - b->circularStart.Get());
        // Even an empty circle has to hold the record and the end marker. Refusing here, before
        // anything is dropped, leaves the log as it was.
        if (total + kHeader > circular)
            return nullptr;
        // A second object record of a key in the open frame is refused, so lookups by key can stop
        // at the first match.
        if (kind == kReplayRecordKeyframe || kind == kReplayRecordInBetween)
            for (ReplayRecordHeader* r = FirstOfFrame(b, b->openFrame.Get()); r; r = NextOfFrame(b, r))
                if (r->key == key)
                    return nullptr;
        // New records overwrite the end marker, which sits just before writePos.
        at = b->writePos.Get() - kHeader;
        // A record is never split. With 20 bytes left and a record of 16, the 24 needed with the
        // end marker don't fit, so the stream wraps.
        if (uint32_t(b->endLimit.Get() - at) < total + kHeader) {
            // Records left between here and the end of the area would be cut off by the wrap
            // marker, so the read edge must first leave that stretch.
            while (b->oldest.Get() > at)
                DropOldest(b, at);
            ReplayRecordHeader* wrap = At(at);
            wrap->kind = kReplayRecordWrap;
            wrap->length = kHeader;
            wrap->key = 0;
            at = b->circularStart.Get();
        }
        // Frees the stretch the record and its end marker will cover. It stops when the oldest
        // record lies outside it, or when the end marker shows that nothing is left to drop.
        for (;;) {
            uint8_t* o = b->oldest.Get();
            if (o < at || o >= at + total + kHeader || At(o)->kind == kReplayRecordEnd)
                break;
            DropOldest(b, at);
        }
        b->writePos = at + total + kHeader;
    }
    NoteChange();
    ReplayRecordHeader* h = At(at);
    h->kind = uint16_t(kind);
    h->length = uint16_t(total);
    h->key = key;
    // Callers may fill the payload later, but the stream already has its end, so a walk started in
    // between still stops.
    WriteEnd(at + total);
    uint8_t* payload = at + kHeader;
    if (data) {
        std::memcpy(payload, data, length);
        // The padding is cleared, so no bytes of dropped records remain in it.
        std::memset(payload + length, 0, total - kHeader - length);
    } else {
        std::memset(payload, 0, total - kHeader);
    }
    return payload;
}

void* Replay_BufferAddSound(ReplayBuffer* b, uint32_t key, const void* data, uint32_t length)
{
    return Replay_BufferAddRecord(b, key, kReplayRecordSound, data, length);
}

void* Replay_BufferAddEvent(ReplayBuffer* b, uint32_t key, const void* data, uint32_t length)
{
    return Replay_BufferAddRecord(b, key, kReplayRecordEvent, data, length);
}

void* Replay_BufferAddKeyframe(ReplayBuffer* b, uint32_t key, const void* data, uint32_t length)
{
    return Replay_BufferAddRecord(b, key, kReplayRecordKeyframe, data, length);
}

// Carries no payload: the mark costs 8 bytes and says only that the object is present in this
// frame.
void* Replay_BufferAddInBetween(ReplayBuffer* b, uint32_t key)
{
    return Replay_BufferAddRecord(b, key, kReplayRecordInBetween, nullptr, 0);
}

void Replay_BufferBeginFrame(ReplayBuffer* b, float key, float duration)
{
    // The negated test refuses NaN as well as zero and negative durations; playback divides by the
    // duration. A frame left open must be ended first.
    if (!b || !(duration > 0.0f) || b->openFrame.Get())
        return;
    // The first frame closes the static prefix. The circle gets an end marker of its own, and the
    // one behind the prefix stays.
    if (b->empty) {
        WriteEnd(b->circularStart.Get());
        b->oldest = b->circularStart;
        b->writePos = b->circularStart.Get() + kHeader;
        b->empty = 0;
    }
    // The start time is kept as raw float bits in the marker's key; GetFrameTime turns them back
    // without loss.
    uint32_t bits;
    std::memcpy(&bits, &key, sizeof bits);
    const ReplayFrame marker = {{nullptr, nullptr}, duration};
    // If the marker is refused, openFrame stays null, so the frame's records are refused too and
    // EndFrame does nothing.
    b->openFrame = static_cast<ReplayFrame*>(Replay_BufferAddRecord(b, bits, kReplayRecordFrame, &marker, sizeof marker));
}

void Replay_BufferEndFrame(ReplayBuffer* b)
{
    if (!b || !b->openFrame.Get())
        return;
    NoteChange();
    // Only now can playback see the frame, so it never meets one whose records are still being
    // added.
    ReplayFrameLinks* f = &b->openFrame->links;
    ReplayFrameLinks* tail = b->frames.prev.Get();
    f->prev = tail;
    f->next = &b->frames;
    tail->next = f;
    b->frames.prev = f;
    b->openFrame = nullptr;
    // Tried after each frame while there is no playback frame, so playback gets its position as
    // soon as the range becomes playable.
    if (!HasPlayFrame(b))
        Replay_BufferSeek(b, 0.0f);
}

ReplayFrame* Replay_BufferFirstPlayableFrame(const ReplayBuffer* b) { return b ? PlayableEnd(b, true) : nullptr; }
ReplayFrame* Replay_BufferLastPlayableFrame(const ReplayBuffer* b) { return b ? PlayableEnd(b, false) : nullptr; }

float Replay_BufferGetDuration(const ReplayBuffer* b)
{
    ReplayFrameLinks* first;
    ReplayFrameLinks* last;
    if (!b || !PlayableRange(b, &first, &last))
        return 0.0f;
    if (const WalkMemo* m = FindMemo(s_durationMemo, b, first, last, nullptr))
        return m->sum;
    float sum = 0.0f;
    // The last frame's own duration is not counted: four playable frames of 0.5 s last 1.5 s.
    for (ReplayFrameLinks* f = first; f != last; f = f->next.Get()) {
        if (f == Sentinel(b)) {
            sum = 0.0f;
            break;
        }
        sum += FrameOf(f)->duration;
    }
    KeepMemo(&s_durationMemo, b, first, last, nullptr, true, sum);
    return sum;
}

float Replay_BufferTimeToOffset(const ReplayBuffer* b, float gameTime)
{
    ReplayFrameLinks* first;
    ReplayFrameLinks* last;
    if (!b || !PlayableRange(b, &first, &last))
        return -1.0f;
    uint32_t time;
    std::memcpy(&time, &gameTime, sizeof time);
    if (!FindMemo(s_offsetMemo, b, first, last, nullptr, time)) {
        float sum = 0.0f;
        bool found = false;
        // Answers the offset at which the matching frame starts, not the exact moment inside it.
        // With starts at 10.0, 10.5 and 11.0 and durations of 0.5, a time of 10.7 gives 0.5. A
        // frame owns its start but not its end, and the last frame is tested too.
        for (ReplayFrameLinks* f = first; f != Sentinel(b); f = f->next.Get()) {
            const ReplayFrame* frame = FrameOf(f);
            const float start = Replay_BufferGetFrameTime(frame);
            if (start <= gameTime && gameTime < start + frame->duration) {
                found = true;
                break;
            }
            if (f == last)
                break;
            sum += frame->duration;
        }
        KeepMemo(&s_offsetMemo, b, first, last, nullptr, found, sum, time);
    }
    return s_offsetMemo.found ? s_offsetMemo.sum : -1.0f;
}

float Replay_BufferGetPosition(const ReplayBuffer* b)
{
    ReplayFrameLinks* first;
    ReplayFrameLinks* last;
    if (!HasPlayFrame(b) || !PlayableRange(b, &first, &last))
        return -1.0f;
    const ReplayFrameLinks* play = b->playFrame.Get();
    if (!FindMemo(s_positionMemo, b, first, last, play)) {
        // Playback mostly steps forwards: the walk goes on from the frame
        // found last, adding in the same order as a walk from the first.
        const WalkMemo& before = s_positionMemo;
        // The old sum can be built on only if it was found in the same range with no change since.
        // Moving from frame 5 to frame 7 then adds two durations.
        const bool onwards = before.found && FindMemo(before, b, first, last, before.play);
        ReplayFrameLinks* f = onwards ? const_cast<ReplayFrameLinks*>(before.play) : first;
        float sum = onwards ? before.sum : 0.0f;
        while (f != play && f != last && f != Sentinel(b)) {
            sum += FrameOf(f)->duration;
            f = f->next.Get();
        }
        if (f != play && onwards) {
            // Stepped back: walk again from the first.
            sum = 0.0f;
            for (f = first; f != play && f != last && f != Sentinel(b); f = f->next.Get())
                sum += FrameOf(f)->duration;
        }
        // The last frame ends the range: a play frame there has no position.
        KeepMemo(&s_positionMemo, b, first, last, play, f == play && f != last, sum);
    }
    // playTime is added outside the memo, so steps within one frame reuse the sum.
    return s_positionMemo.found ? s_positionMemo.sum + b->playTime : -1.0f;
}

int Replay_BufferSeek(ReplayBuffer* b, float offset)
{
    if (!b)
        return 0;
    ReplayFrameLinks* first;
    ReplayFrameLinks* last;
    // Equal links mean an empty list or a single frame, neither of which can be played. The
    // position is then cleared to "none".
    if (b->frames.next.Get() == b->frames.prev.Get() || !PlayableRange(b, &first, &last)) {
        b->playFrame = &b->frames;
        b->prevPlayFrame = &b->frames;
        b->playTime = 0.0f;
        return 0;
    }
    ReplayFrameLinks* f = first;
    float remaining = offset;
    // Stops before the last frame, which only closes the range. With frames of 0.5 s an offset of
    // 0.7 lands 0.2 s into the second; exactly 0.5 stays at the end of the first.
    while (FrameOf(f)->duration < remaining && f->next.Get() != last && f->next.Get() != Sentinel(b)) {
        remaining -= FrameOf(f)->duration;
        f = f->next.Get();
    }
    const float duration = FrameOf(f)->duration;
    b->playFrame = f;
    // Start and end of the step are the same frame, so a jump plays no sounds for the frames it
    // passed over.
    b->prevPlayFrame = f;
    b->direction = 0;
    const int inside = remaining >= 0.0f && remaining <= duration;
    // An offset outside the range is held to the nearest end, and the answer is 0.
    b->playTime = remaining < 0.0f ? 0.0f : (remaining > duration ? duration : remaining);
    return inside;
}

int Replay_BufferAdvance(ReplayBuffer* b, float dt)
{
    if (!HasPlayFrame(b))
        return 0;
    ReplayFrameLinks* first;
    ReplayFrameLinks* last;
    if (!PlayableRange(b, &first, &last))
        return 0;
    ReplayFrameLinks* f = b->playFrame.Get();
    int result = 1;
    if (dt >= 0.0f) {
        // Every call starts a new step. PlayFrame should follow each Advance, because a second
        // Advance forgets which frames the first one crossed.
        b->prevPlayFrame = f;
        b->direction = 0;
        b->playTime += dt;
        while (b->playTime > FrameOf(f)->duration) {
            ReplayFrameLinks* next = f->next.Get();
            if (next == last || next == Sentinel(b)) {
                // Held at the end of the frame before the last; the answer 0 tells the caller that
                // playback has run out.
                b->playTime = FrameOf(f)->duration;
                result = 0;
                break;
            }
            b->playTime -= FrameOf(f)->duration;
            f = next;
        }
    } else {
        // One past the frame being left, since the backward sound walk begins at the frame before
        // prevPlayFrame and must include the one left.
        b->prevPlayFrame = f->next;
        b->direction = 1;
        b->playTime += dt;
        while (b->playTime < 0.0f) {
            ReplayFrameLinks* prev = f->prev.Get();
            if (f == first || prev == Sentinel(b)) {
                b->playTime = 0.0f;
                result = 0;
                break;
            }
            f = prev;
            // Going back enters a frame at its end: from 0.1 s, a step of -0.3 into a frame of 0.5
            // s gives 0.3 s.
            b->playTime += FrameOf(f)->duration;
        }
    }
    b->playFrame = f;
    return result;
}

void Replay_BufferPlayFrame(ReplayBuffer* b)
{
    if (!HasPlayFrame(b))
        return;
    ReplayFrameLinks* play = b->playFrame.Get();
    ReplayFrameLinks* prev = b->prevPlayFrame.Get();
    // The frames the last step crossed, each once.
    if (b->direction == 0) {
        if (prev != play)
            for (ReplayFrameLinks* f = prev->next.Get(); f != Sentinel(b); f = f->next.Get()) {
                PlaySounds(b, f, 0);
                if (f == play)
                    break;
            }
        // The start is moved up to the present frame, so playing again without a step repeats
        // events and objects but not sounds.
        b->prevPlayFrame = play;
    } else {
        // Includes the frame left and excludes the one arrived in, the mirror of the forward walk:
        // A to C plays B and C, and C back to A plays C and B.
        for (ReplayFrameLinks* f = prev->prev.Get(); f != play && f != Sentinel(b); f = f->prev.Get())
            PlaySounds(b, f, 1);
        b->prevPlayFrame = play->next;
    }

    const ReplayFrame* pf = FrameOf(play);
    const float fraction = b->playTime / pf->duration;
    for (ReplayRecordHeader* r = Replay_BufferFirstEvent(b); r; r = Replay_BufferNextEvent(b, r))
        if (const HandlerEntry* e = HandlerOf(r->key, kHandlerEvent))
            reinterpret_cast<ReplayEventFn>(e->fn)(b, r, fraction);

    ReplayRecordHeader* a;
    ReplayRecordHeader* rb;
    float t;
    for (int more = Replay_BufferFirstObjectPair(b, &a, &rb, &t); more;
         more = Replay_BufferNextObjectPair(b, &a, &rb, &t))
        if (const HandlerEntry* e = HandlerOf(a->key, kHandlerObject))
            reinterpret_cast<ReplayObjectFn>(e->fn)(b, a, rb, t);
}

ReplayFrame* Replay_BufferGetPlayFrame(const ReplayBuffer* b)
{
    return HasPlayFrame(b) ? FrameOf(b->playFrame.Get()) : nullptr;
}

float Replay_BufferGetFrameTime(const ReplayFrame* frame)
{
    if (!frame)
        return 0.0f;
    const uint32_t bits = MarkerOf(frame)->key;
    float time;
    std::memcpy(&time, &bits, sizeof time);
    return time;
}

int Replay_BufferFirstObjectPair(const ReplayBuffer* b, ReplayRecordHeader** a, ReplayRecordHeader** pb, float* t)
{
    if (!HasPlayFrame(b) || !a || !pb || !t)
        return 0;
    return PairFrom(b, FirstOfFrame(b, FrameOf(b->playFrame.Get())), a, pb, t);
}

int Replay_BufferNextObjectPair(const ReplayBuffer* b, ReplayRecordHeader** a, ReplayRecordHeader** pb, float* t)
{
    if (!HasPlayFrame(b) || !a || !pb || !t || !*a)
        return 0;
    // Where the last pair's record stands in the playback frame: a itself, or
    // the in-between mark of a's key.
    ReplayRecordHeader* r = FindObject(b, FrameOf(b->playFrame.Get()), (*a)->key);
    if (!r)
        return 0;
    return PairFrom(b, NextOfFrame(b, r), a, pb, t);
}

ReplayRecordHeader* Replay_BufferFirstSound(const ReplayBuffer* b)
{
    return HasPlayFrame(b) ? NextOfKind(b, FirstOfFrame(b, FrameOf(b->playFrame.Get())), kReplayRecordSound) : nullptr;
}

ReplayRecordHeader* Replay_BufferNextSound(const ReplayBuffer* b, const ReplayRecordHeader* previous)
{
    // previous must be a record of the present playback frame; the walk simply goes on behind it
    // to that frame's end.
    if (!HasPlayFrame(b) || !previous)
        return nullptr;
    return NextOfKind(b, NextOfFrame(b, const_cast<ReplayRecordHeader*>(previous)), kReplayRecordSound);
}

ReplayRecordHeader* Replay_BufferFirstEvent(const ReplayBuffer* b)
{
    return HasPlayFrame(b) ? NextOfKind(b, FirstOfFrame(b, FrameOf(b->playFrame.Get())), kReplayRecordEvent) : nullptr;
}

ReplayRecordHeader* Replay_BufferNextEvent(const ReplayBuffer* b, const ReplayRecordHeader* previous)
{
    if (!HasPlayFrame(b) || !previous)
        return nullptr;
    return NextOfKind(b, NextOfFrame(b, const_cast<ReplayRecordHeader*>(previous)), kReplayRecordEvent);
}
