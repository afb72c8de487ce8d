/*
 * Packs the simulation's figures and balls into keyframe records and, at playback, rebuilds a
 * moment between two keyframes by blending them. Replay_CaptureInit runs first, because its ball
 * count sizes the ball records and is checked again at playback. Replay_CaptureFrame then runs per
 * frame and writes a keyframe when its countdown expires, or in-between marks otherwise. Records
 * are filed under the handlers Replay_PlayEntities and Replay_PlayBalls, which take a pair of
 * keyframes and a fraction t and draw the result. The query functions find the same pairs by
 * handler key and return positions without drawing.
 */
#include "Game/camera/ReplayCapture.h"

#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Game/anim/AnimSample.h"
#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/arena/ArenaServices.h"
#include "Game/camera/ActionReplay.h"
#include "Game/camera/ReplayControl.h"
#include "Game/core/zkmath.h"
#include "Game/moves/MoveTypes.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/sim/SimView.h"
#include "Game/teamai/TeamAiTypes.h"

namespace {

constexpr int kJoints = kSimJointCount;
constexpr int kHeadJoint = kSimJointHead;
// 511 times the square root of two. In a unit quaternion a component that is not the largest is at
// most 0.7071 in size, so scaling maps it to -511..511, and adding 512 gives 1..1023, which fits
// ten bits. kUnpackScale is the reciprocal, so the two must change together.
constexpr float kPackScale = 722.6631f;
constexpr float kUnpackScale = 0.001383771f;

// State that lasts between calls: the capture side uses the countdown and ball count, and the
// playback side uses the ball count and the posed joints.
struct CaptureState {
    // Time left until the next keyframe, lowered by the frame's step. Zero after init, so the
    // first captured frame is a keyframe.
    float countdown;
    // Counted once in Replay_CaptureInit and not refreshed here, so that ball records keep one
    // size and a ball keeps its index between keyframes.
    int ballCount;
    // Joint matrices of the last played frame, kJoints in a row per entity, packed in the order
    // the entities were posed.
    ZkMatrix joints[kSimMaxEntities * kJoints];
    int posedCount;
};
CaptureState s_capture;

// ---------------------------------------------------------------------------
// Rotations

// Halves away from zero.
int32_t RoundHalfAway(float v) { return int32_t(v + std::copysign(0.5f, v)); }

void Identity(float* q)
{
    q[0] = 1.0f;
    q[1] = q[2] = q[3] = 0.0f;
}

// Works in place on a w, x, y, z quaternion.
void Normalise(float* q)
{
    const float n = q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3];
    // Written as a negated comparison so that a sum that is not a number also ends in the
    // identity, along with a length too small to divide by.
    if (!(n > 1e-12f)) {
        Identity(q);
        return;
    }
    float out[4];
    ZkMath_QuatNormalize(out, q);
    std::memcpy(q, out, sizeof out);
}

// ---------------------------------------------------------------------------
// Capture

const AnimQuat* PoseOf(const SimEntity* e)
{
    // Both links may be absent; callers then use identity rotations.
    return e->anim && e->anim->pose ? e->anim->pose.Get() : nullptr;
}

int32_t HeadingOf(const SimEntity* e) { return e->body ? e->body->facing : 0; }

void PositionOf(const SimEntity* e, float* out)
{
    // Elements 12 to 14 of a matrix are its translation. The posed root joint is preferred when
    // there are joints, since it is where the figure was really placed; the entity's own position
    // is the fallback.
    const float* at = e->joints ? e->joints[0].m + 12 : Sim_GetEntityPosition(e);
    for (int k = 0; k < 3; ++k)
        out[k] = at[k];
}

void VelocityOf(const SimEntity* e, float* out)
{
    for (int k = 0; k < 3; ++k)
        out[k] = e->body ? e->body->velocity[k] : 0.0f;
}

// The head's rotation: the move state's, which overrides the animation's.
void HeadOf(const SimEntity* e, float* q)
{
    const AnimQuat* pose = PoseOf(e);
    if (e->move && e->anim && e->joints) {
        const float* h = e->move->headRotation;
        // A squared length above 0.5 tells a real rotation (about 1) from an unset, all-zero one,
        // which leaves the head to the animation.
        if (h[0] * h[0] + h[1] * h[1] + h[2] * h[2] + h[3] * h[3] > 0.5f) {
            std::memcpy(q, h, 4 * sizeof(float));
            return;
        }
    }
    if (pose)
        std::memcpy(q, &pose[kHeadJoint].w, 4 * sizeof(float));
    else
        Identity(q);
}

// Short form: one plain sample of one animation, unmirrored, whose time the
// 16-bit field can hold.
bool IsShortForm(const SimEntity* e)
{
    // Decoding a short entity samples chanA alone, so whatever that sample cannot reproduce has to
    // be turned away here and stored in full. WriteShort relies on this check for a non-null anim
    // and chanA.anim.
    const AnimState* a = e->anim;
    if (!a || !a->chanA.anim || a->mirror)
        return false;
    if ((a->flags & 7u) != 1u)
        return false;
    // Fixed point with 12 fraction bits: a time of 2.5 becomes 10240, and times from 16 upward do
    // not fit. A time that is not a number fails the comparison below and takes the full form.
    const float time = a->chanA.time * 4096.0f;
    return time >= 0.0f && time < 65536.0f;
}

// The stride of one entity without its player block. Sizing, writing and seeking all step by it,
// so they stay in agreement.
uint32_t EntityBytes(bool full) { return full ? sizeof(ReplayEntityFull) : sizeof(ReplayEntityShort); }

void WriteFull(const SimEntity* e, uint32_t key, ReplayEntityFull* out)
{
    out->key = key;
    PositionOf(e, out->position);
    VelocityOf(e, out->velocity);
    // A missing pose still fills the joints, with identity rotations, so the record has a fixed
    // size.
    const AnimQuat* pose = PoseOf(e);
    for (int j = 0; j < kJoints; ++j) {
        float q[4];
        if (j == kHeadJoint)
            HeadOf(e, q);
        else if (pose)
            std::memcpy(q, &pose[j].w, sizeof q);
        else
            Identity(q);
        // The heading is folded into the root's rotation, as the full form has no field for it.
        // DecodeFull therefore does not turn the root again.
        if (j == 0)
            ZkMath_QuatRotateY(q, HeadingOf(e));
        out->joints[j] = Replay_PackQuat(q);
    }
}

void WriteShort(const SimEntity* e, uint32_t key, ReplayEntityShort* out)
{
    out->key = key;
    PositionOf(e, out->position);
    VelocityOf(e, out->velocity);
    float q[4];
    HeadOf(e, q);
    // The head is kept apart from the sample because the move state may override what the
    // animation gives.
    out->joint14 = Replay_PackQuat(q);
    // Just a reference to the animation is stored, not its data, so the animation must still be
    // resident when the record is decoded.
    out->anim = e->anim->chanA.anim.Raw();
    // IsShortForm has already established that the scaled time lies in 0..65535, so the narrowing
    // loses nothing but the fraction.
    out->time = uint16_t(uint32_t(e->anim->chanA.time * 4096.0f));
    // Keeps the low 16 bits, so a facing of -1 is stored as 65535. DecodeShort applies it to the
    // sampled root.
    out->heading = uint16_t(HeadingOf(e) & 0xFFFF);
}

void WritePlayerBlock(const SimPlayer* p, ReplayPlayerBlock* out)
{
    const SimEntity& e = p->ent;
    const MoveState* m = e.move;
    // Clears the block first, so that a player without a move state, or an animation without blend
    // words, leaves zeros instead of leftovers from the buffer.
    std::memset(out, 0, sizeof *out);
    const int port = e.control ? e.control->port : -1;
    const uint32_t blink = g_SimTime > p->blinkUntil ? 0u : 1u;
    // Bits 0-3 hold the port, with 15 for no control, bit 4 the blink and bits 5-7 the slot. Port
    // 2, slot 3 and an unexpired blink give 2 + 16 + 96 = 114.
    out->presentation[0] = uint32_t(port < 0 ? 0xF : (port & 0xF)) | (blink << 4) | (uint32_t(p->slot & 7) << 5);
    if (m) {
        out->angles[0] = int16_t(m->lookAt[0]);
        out->angles[1] = int16_t(m->lookAt[1]);
        const KAnimHeader* header = KAnim_GetHeader(e.anim ? e.anim->chanA.anim.Get() : nullptr, 0);
        // The blend words are taken just for animations whose header says they use them; otherwise
        // the params stay zero.
        if (header && (header->flags & kKAnimFlagBlendWords)) {
            out->params[0] = uint16_t(m->blend[0]);
            out->params[1] = uint16_t(m->blend[1]);
        }
        out->emotionClip = uint32_t(m->faceClip);
        out->clipTime = m->clipTime;
    }
}

// Walks one list's entities with their keys.
template <class Fn>
void ForEachInList(int list, Fn fn)
{
    // Counts visited entities and stops at kReplayListMax, the largest count SeekList accepts. The
    // sizing and writing passes both come through here, so they see the same entities in the same
    // order.
    int n = 0;
    switch (list) {
    case kReplayListPlayers:
        // Passes the entity, its key and, for this list alone, the player, which tells the writers
        // to add a player block. Players and bench players are keyed by their record's 32-bit
        // reference, the other lists by small numbers.
        for (SimPlayer* p = g_SimPlayerList; p && n < kReplayListMax; p = p->nextPlayer, ++n)
            fn(&p->ent, Ptr32<PlayerRecord>(p->record).Raw(), p);
        break;
    case kReplayListBench:
        for (SimBench* b = g_SimBenchList; b && n < kReplayListMax; b = b->nextBench, ++n)
            fn(&b->ent, Ptr32<PlayerRecord>(b->record).Raw(), nullptr);
        break;
    case kReplayListCoaches:
        for (SimCoach* c = g_SimCoachList; c && n < kReplayListMax; c = c->nextCoach, ++n)
            fn(&c->ent, uint32_t(c->teamIndex), nullptr);
        break;
    case kReplayListReferees:
        for (SimReferee* r = g_SimRefereeList; r && n < kReplayListMax; r = r->nextReferee, ++n)
            fn(&r->ent, uint32_t(r->number), nullptr);
        break;
    case kReplayListCheerleaders:
        for (SimCheerleader* c = g_SimCheerleaderList; c && n < kReplayListMax; c = c->nextCheerleader, ++n)
            fn(&c->ent, uint32_t(c->index), nullptr);
        break;
    case kReplayListExtras:
        // Further actors carry no identity of their own here, so their key is their place in the
        // list.
        for (SimEntity* e = g_SimExtraList; e && n < kReplayListMax; e = Sim_NextExtraActor(e), ++n)
            fn(e, uint32_t(n), nullptr);
        break;
    default:
        break;
    }
}

// Only bench players and further actors take the short form.
bool ShortFormAllowed(int list) { return list == kReplayListBench || list == kReplayListExtras; }

// Measures the payload before it is reserved. It must mirror Replay_WriteEntityLists exactly, in
// the choice of form and in the player block, or the writer would run past the reserved space or
// leave a gap in it.
uint32_t EntityListsSize()
{
    uint32_t size = 0;
    for (int list = 0; list < kReplayListCount; ++list) {
        // Counted for empty lists too: the reader steps over a header for each list to reach the
        // next.
        size += sizeof(ReplayListHeader);
        ForEachInList(list, [&](const SimEntity* e, uint32_t, const SimPlayer* p) {
            size += EntityBytes(!(ShortFormAllowed(list) && IsShortForm(e)));
            if (p)
                size += sizeof(ReplayPlayerBlock);
        });
    }
    return size;
}

void Replay_WriteEntityLists(uint8_t* out)
{
    for (int list = 0; list < kReplayListCount; ++list) {
        // The header's place is kept and filled in after the walk, once the count and mask are
        // known.
        ReplayListHeader* header = reinterpret_cast<ReplayListHeader*>(out);
        out += sizeof *header;
        uint16_t count = 0;
        uint16_t mask = 0;
        ForEachInList(list, [&](const SimEntity* e, uint32_t key, const SimPlayer* p) {
            const bool full = !(ShortFormAllowed(list) && IsShortForm(e));
            // Shifting before setting the bit leaves the first entity in the highest used bit.
            // Full, short, full gives 101 in binary with a count of 3, and entity i is read back
            // with a shift of count - 1 - i.
            mask = uint16_t(mask << 1);
            if (full) {
                mask |= 1u;
                WriteFull(e, key, reinterpret_cast<ReplayEntityFull*>(out));
            } else {
                WriteShort(e, key, reinterpret_cast<ReplayEntityShort*>(out));
            }
            // Advances the captured pointer by the size of the form just written, so the next
            // entity follows with no padding.
            out += EntityBytes(full);
            if (p) {
                WritePlayerBlock(p, reinterpret_cast<ReplayPlayerBlock*>(out));
                out += sizeof(ReplayPlayerBlock);
            }
            ++count;
        });
        header->count = count;
        header->mask = mask;
    }
}

void WriteBalls(ReplayBallBlock* out, int count)
{
    int i = 0;
    for (const SimBall* b = g_SimBallList; b && i < count; b = b->nextBall, ++i) {
        ReplayBallBlock& block = out[i];
        // A ball without physics is stored at the origin, at rest and with the identity rotation,
        // so it still takes up its block and later balls keep their index.
        const BallPhysics* phys = b->physics;
        for (int k = 0; k < 3; ++k) {
            block.position[k] = phys ? phys->position[k] : 0.0f;
            block.velocity[k] = phys ? phys->velocity[k] : 0.0f;
        }
        float q[4];
        if (phys)
            std::memcpy(q, phys->orientation, sizeof q);
        else
            Identity(q);
        block.orientation = Replay_PackQuat(q);
    }
}

// ---------------------------------------------------------------------------
// Reading keyframes back

// A cursor over one keyframe's lists, bounded by the record.
struct ListCursor {
    const uint8_t* at;
    const uint8_t* end;
};

bool Take(ListCursor* c, uint32_t bytes, const uint8_t** out)
{
    // Compares the bytes left with the bytes wanted instead of forming a pointer past the end. On
    // failure the cursor and *out stay as they were.
    if (uint32_t(c->end - c->at) < bytes)
        return false;
    *out = c->at;
    c->at += bytes;
    return true;
}

// Moves the cursor to list `list`; its header in *header.
bool SeekList(const ReplayRecordHeader* keyframe, int list, ListCursor* c, ReplayListHeader* header)
{
    if (!keyframe || list < 0 || list >= kReplayListCount)
        return false;
    // The lists have no offset table and their entities vary in size, so reaching a list means
    // stepping over all the lists before it.
    const uint8_t* payload = static_cast<const uint8_t*>(Replay_GetRecordData(keyframe));
    *c = {payload, reinterpret_cast<const uint8_t*>(keyframe) + keyframe->length};
    for (int l = 0;; ++l) {
        const uint8_t* h;
        if (!Take(c, sizeof(ReplayListHeader), &h))
            return false;
        std::memcpy(header, h, sizeof *header);
        // Refuses a count the writer cannot produce; this also bounds the skipping loop below.
        if (header->count > kReplayListMax)
            return false;
        // On success the cursor stands on the list's first entity, ready for DecodeAt.
        if (l == list)
            return true;
        for (int i = 0; i < header->count; ++i) {
            const bool full = (header->mask >> (header->count - 1 - i)) & 1u;
            const uint8_t* skip;
            // The player list's entities are followed by their block, so both are skipped as one
            // step.
            if (!Take(c, EntityBytes(full) + (l == kReplayListPlayers ? sizeof(ReplayPlayerBlock) : 0), &skip))
                return false;
        }
    }
}

void DecodeFull(const ReplayEntityFull& r, ReplayDecodedEntity* out)
{
    out->key = r.key;
    std::memcpy(out->position, r.position, sizeof out->position);
    std::memcpy(out->velocity, r.velocity, sizeof out->velocity);
    for (int j = 0; j < kJoints; ++j)
        Replay_UnpackQuat(r.joints[j], out->joints[j]);
}

void DecodeShort(const ReplayEntityShort& r, ReplayDecodedEntity* out)
{
    out->key = r.key;
    std::memcpy(out->position, r.position, sizeof out->position);
    std::memcpy(out->velocity, r.velocity, sizeof out->velocity);
    // Rebuilds the pose by sampling the referenced animation for all joints, with the time brought
    // back from 12-bit fixed point: 10240 becomes 2.5.
    AnimQuat pose[kJoints];
    Anim_SampleJoints(Ptr32<const uint32_t>::FromRaw(r.anim).Get(), (1u << kJoints) - 1u, nullptr, pose,
                      float(r.time) / 4096.0f);
    for (int j = 0; j < kJoints; ++j)
        std::memcpy(out->joints[j], &pose[j].w, sizeof out->joints[j]);
    // These two steps must follow the sampling, which fills the root without the entity's heading
    // and the head without the move state's override.
    ZkMath_QuatRotateY(out->joints[0], r.heading);
    Replay_UnpackQuat(r.joint14, out->joints[kHeadJoint]);
}

// Decodes the entity at the cursor and moves past it, so calls must run in list order with the
// form bit of that very entity; a wrong bit would misplace everything after it.
bool DecodeAt(ListCursor* c, int list, bool full, ReplayDecodedEntity* out)
{
    const uint8_t* p;
    // Clears the fields that only the player block fills, so other lists' entities come out with
    // zero angles, params and clip.
    std::memset(out, 0, sizeof *out);
    if (full) {
        if (!Take(c, sizeof(ReplayEntityFull), &p))
            return false;
        ReplayEntityFull r;
        std::memcpy(&r, p, sizeof r);
        DecodeFull(r, out);
    } else {
        if (!Take(c, sizeof(ReplayEntityShort), &p))
            return false;
        ReplayEntityShort r;
        std::memcpy(&r, p, sizeof r);
        DecodeShort(r, out);
    }
    if (list == kReplayListPlayers) {
        if (!Take(c, sizeof(ReplayPlayerBlock), &p))
            return false;
        ReplayPlayerBlock block;
        std::memcpy(&block, p, sizeof block);
        std::memcpy(out->angles, block.angles, sizeof out->angles);
        std::memcpy(out->params, block.params, sizeof out->params);
        out->emotionClip = block.emotionClip;
        out->clipTime = block.clipTime;
    }
    return true;
}

// a becomes the blend of a and b at t (a's count and keys govern).
void Blend(ReplayDecodedEntity* a, const ReplayDecodedEntity& b, float t)
{
    // A plain linear blend: t = 0 keeps a and t = 1 gives b.
    for (int k = 0; k < 3; ++k) {
        a->position[k] += (b.position[k] - a->position[k]) * t;
        a->velocity[k] += (b.velocity[k] - a->velocity[k]) * t;
    }
    // The 16-bit difference wraps, so an angle turns the short way round. From 32000 to -32000 the
    // step is 1536, not -64000, and t = 0.25 gives 32384.
    for (int k = 0; k < 2; ++k)
        a->angles[k] = int16_t(float(a->angles[k]) + float(int16_t(b.angles[k] - a->angles[k])) * t);
    // Times of two different clips cannot be mixed, so a's clip keeps its own time. The params are
    // likewise left as a has them.
    if (a->emotionClip == b.emotionClip)
        a->clipTime += (b.clipTime - a->clipTime) * t;
    for (int j = 0; j < kJoints; ++j) {
        float q[4];
        // The blended rotation is brought back to unit length, since it goes on to be turned into
        // a matrix.
        ZkMath_QuatSlerp(a->joints[j], b.joints[j], q, t);
        Normalise(q);
        std::memcpy(a->joints[j], q, sizeof q);
    }
}

// The root transform (identity rotation at the position) and the joints'
// rotation matrices in `joints`.
void RootAndRotations(const ReplayDecodedEntity& e, ZkMatrix* root, ZkMatrix* joints)
{
    // The root carries no turn because the heading is already in joint 0; turning it here as well
    // would apply it twice.
    Replay_SetIdentity(root->m);
    for (int k = 0; k < 3; ++k)
        root->m[12 + k] = e.position[k];
    // These are rotations alone. The pose step of the matching draw function combines them with
    // the root.
    ZkMath_QuatsToMatrices(joints[0].m, e.joints[0], kJoints);
}

// ---------------------------------------------------------------------------
// Draw steps

const PlayerRecord* RecordOf(uint32_t key) { return Ptr32<const PlayerRecord>::FromRaw(key).Get(); }

void Replay_DrawPlayer(const ReplayDecodedEntity& e, ZkMatrix* root, ZkMatrix* joints)
{
    const PlayerRecord* record = RecordOf(e.key);
    // The size goes into the root first, so that the pose step receives the scaled root.
    Model_ScaleMatrixBySize(record, root);
    Model_SetPlayerPose(root, joints);
    Model_BuildPlayerJoints(record, joints);
    const int focus = ActionReplay_IsPrimaryFocus(record) || ActionReplay_IsBackgroundPlayer(record);
    // The flag drops to 0 just when the full-screen effect is shown and this player is the primary
    // focus or a background player.
    const int flag = focus && g_SimView.fullScreenEffectShown ? 0 : 1;
    Model_SubmitPlayer(record, joints, 1, 0, e.angles[0], e.angles[1], e.params[0], e.params[1],
                       int32_t(e.emotionClip), flag, e.clipTime);
}

void Replay_DrawBenchPlayer(const ReplayDecodedEntity& e, ZkMatrix* root, ZkMatrix* joints)
{
    const PlayerRecord* record = RecordOf(e.key);
    Model_ScaleMatrixBySize(record, root);
    Model_SetPlayerPose(root, joints);
    Model_BuildPlayerJoints(record, joints);
    // Bench records carry no player block, so the angles, params and clip are passed as zero and
    // the flag is fixed at 1.
    Model_SubmitPlayer(record, joints, 1, 0, 0, 0, 0, 0, 0, 1, 0.0f);
}

void Replay_DrawCoach(const ReplayDecodedEntity& e, ZkMatrix* root, ZkMatrix* joints)
{
    Arena_ScaleCoachMatrix(int(e.key), root);
    Arena_SetCoachPose(int(e.key), root, joints);
    Arena_DrawCoach(int(e.key), joints);
}

void Replay_DrawReferee(const ReplayDecodedEntity& e, ZkMatrix* root, ZkMatrix* joints)
{
    Model_ScaleRefereeMatrix(int(e.key), root);
    Model_SetRefereePose(int(e.key), root, joints);
    Model_DrawReferee(int(e.key), joints);
}

void Replay_DrawCheerleader(const ReplayDecodedEntity& e, ZkMatrix* root, ZkMatrix* joints)
{
    Cheer_ScaleMatrix(int(e.key), root);
    Cheer_SetPose(int(e.key), root, joints);
    Cheer_DrawCheerleader(int(e.key), joints);
}

// Keeps the table complete for the last list: its entities are decoded and counted but not
// submitted.
void DrawNothing(const ReplayDecodedEntity&, ZkMatrix*, ZkMatrix*) {}

typedef void (*ReplayDrawFn)(const ReplayDecodedEntity& e, ZkMatrix* root, ZkMatrix* joints);
// Indexed by list number, so the order here must follow the kReplayList constants.
const ReplayDrawFn kDrawSteps[kReplayListCount] = {Replay_DrawPlayer,  Replay_DrawBenchPlayer, Replay_DrawCoach,
                                                   Replay_DrawReferee, Replay_DrawCheerleader, DrawNothing};

// The pair of the handler's keyframes at the playback position.
bool FindPair(const ReplayBuffer* buffer, uint32_t key, ReplayRecordHeader** a, ReplayRecordHeader** b, float* t)
{
    // A zero key stands for no such object. *a, *b and *t are meaningful to the caller only after
    // a true return.
    if (!key)
        return false;
    for (int more = Replay_BufferFirstObjectPair(buffer, a, b, t); more;
         more = Replay_BufferNextObjectPair(buffer, a, b, t))
        if ((*a)->key == key)
            return true;
    return false;
}

void BallAt(const ReplayRecordHeader* a, const ReplayRecordHeader* b, int i, float t, float* position,
            float* velocity, float* orientation)
{
    // The blocks are copied out and the heights changed in the copies, leaving the recorded
    // keyframes untouched.
    ReplayBallBlock ba, bb;
    std::memcpy(&ba, static_cast<const ReplayBallBlock*>(Replay_GetRecordData(a)) + i, sizeof ba);
    std::memcpy(&bb, static_cast<const ReplayBallBlock*>(Replay_GetRecordData(b)) + i, sizeof bb);
    // A ball under the floor is its reflection's: the heights count from the floor.
    ba.position[1] = std::fabs(ba.position[1]);
    // Both heights are made positive before blending. Heights of -2 and 2 would otherwise meet at
    // 0 halfway, where this gives 2.
    bb.position[1] = std::fabs(bb.position[1]);
    // Each output may be null when the caller has no use for it.
    for (int k = 0; k < 3; ++k) {
        if (position)
            position[k] = ba.position[k] + (bb.position[k] - ba.position[k]) * t;
        if (velocity)
            velocity[k] = ba.velocity[k] + (bb.velocity[k] - ba.velocity[k]) * t;
    }
    if (orientation) {
        float qa[4], qb[4];
        Replay_UnpackQuat(ba.orientation, qa);
        Replay_UnpackQuat(bb.orientation, qb);
        ZkMath_QuatSlerp(qa, qb, orientation, t);
        Normalise(orientation);
    }
}

int BallsIn(const ReplayRecordHeader* r)
{
    // The ball record stores no count; it follows from the length, which includes the header. A
    // missing record has none.
    return r ? int((r->length - sizeof(ReplayRecordHeader)) / sizeof(ReplayBallBlock)) : 0;
}

} // namespace

// Packs a unit w, x, y, z quaternion into 32 bits: two bits name the largest component, which is
// dropped, and three ten-bit fields hold the others in x, y, z, w order. The identity drops w and
// stores three zeros as 512, giving 0xE0080200.
uint32_t Replay_PackQuat(const float* q)
{
#if defined(__SSE2__)
    // Every keyframe packs every joint of every figure: the four fields are
    // scaled, rounded and clamped side by side, each lane as the plain loop
    // below would (a component that is not a number takes that loop). The
    // rotation is loaded whole and turned into x, y, z, w in the register.
    const __m128 wxyz = _mm_loadu_ps(q);
    // The same order as the plain path's array, so both paths number the dropped component alike.
    const __m128 v = _mm_shuffle_ps(wxyz, wxyz, _MM_SHUFFLE(0, 3, 2, 1));
    if (_mm_movemask_ps(_mm_cmpunord_ps(v, v)) == 0) {
        const __m128 signBit = _mm_set1_ps(-0.0f);
        const __m128 size = _mm_andnot_ps(signBit, v);
        // Two swaps, within the pairs and then between the halves, leave the largest size in all
        // four lanes. At least one lane then compares equal, so the bit scan below never receives
        // zero, for which it is undefined.
        __m128 most = _mm_max_ps(size, _mm_shuffle_ps(size, size, _MM_SHUFFLE(2, 3, 0, 1)));
        most = _mm_max_ps(most, _mm_shuffle_ps(most, most, _MM_SHUFFLE(1, 0, 3, 2)));
        // The first of the largest, as the loop's strict comparison keeps.
        const int largest = __builtin_ctz(unsigned(_mm_movemask_ps(_mm_cmpeq_ps(size, most))));
        const int negative = _mm_movemask_ps(_mm_cmplt_ps(v, _mm_setzero_ps()));
        const __m128 sign = _mm_set1_ps((negative >> largest) & 1 ? -1.0f : 1.0f);
        const __m128 scaled = _mm_mul_ps(_mm_mul_ps(v, sign), _mm_set1_ps(kPackScale));
        // Half with the sign of the scaled value: adding it before the truncating conversion
        // rounds halves away from zero, as RoundHalfAway does.
        const __m128 half = _mm_or_ps(_mm_and_ps(scaled, signBit), _mm_set1_ps(0.5f));
        __m128i field = _mm_add_epi32(_mm_cvttps_epi32(_mm_add_ps(scaled, half)), _mm_set1_epi32(512));
        // Clamps with masks: lanes below zero are cleared here, and lanes above 1023 are replaced
        // by 1023 next.
        field = _mm_andnot_si128(_mm_cmplt_epi32(field, _mm_setzero_si128()), field);
        const __m128i over = _mm_cmpgt_epi32(field, _mm_set1_epi32(1023));
        field = _mm_or_si128(_mm_andnot_si128(over, field), _mm_and_si128(over, _mm_set1_epi32(1023)));
        int32_t f[4];
        _mm_storeu_si128(reinterpret_cast<__m128i*>(f), field);
        uint32_t packed = uint32_t(largest) << 30;
        for (int i = 0, shift = 20; i < 4; ++i)
            if (i != largest) {
                packed |= uint32_t(f[i]) << shift;
                shift -= 10;
            }
        return packed;
    }
#endif
    // x, y, z, w: the packed order.
    const float c[4] = {q[1], q[2], q[3], q[0]};
    int largest = 0;
    for (int i = 1; i < 4; ++i)
        if (std::fabs(c[i]) > std::fabs(c[largest]))
            largest = i;
    // A quaternion and its negative are the same rotation, so the sign is chosen to make the
    // dropped component positive. The unpacker can then take the positive root without a sign bit.
    const float sign = c[largest] < 0.0f ? -1.0f : 1.0f;
    uint32_t packed = uint32_t(largest) << 30;
    int shift = 20;
    for (int i = 0; i < 4; ++i) {
        if (i == largest)
            continue;
        // For example -0.5 scales to -361.3, rounds to -361 and is stored as 151; unpacking gives
        // -361 * 0.001383771, about -0.4995.
        int32_t field = RoundHalfAway(c[i] * sign * kPackScale) + 512;
        field = field < 0 ? 0 : (field > 1023 ? 1023 : field);
        packed |= uint32_t(field) << shift;
        shift -= 10;
    }
    return packed;
}

void Replay_UnpackQuat(uint32_t packed, float* q)
{
    // The top two bits name the missing component; the fields for the others follow from bit 20
    // down, in the order they were packed.
    const int dropped = int(packed >> 30);
    float c[4];
    float sum = 0.0f;
    int shift = 20;
    for (int i = 0; i < 4; ++i) {
        if (i == dropped)
            continue;
        c[i] = float(int32_t((packed >> shift) & 1023u) - 512) * kUnpackScale;
        sum += c[i] * c[i];
        shift -= 10;
    }
    // The missing component follows from the unit length. Fields whose squares reach 1 or more
    // would make the root's argument zero or negative, so it is then taken as zero.
    c[dropped] = sum < 1.0f ? std::sqrt(1.0f - sum) : 0.0f;
    q[0] = c[3];
    q[1] = c[0];
    q[2] = c[1];
    q[3] = c[2];
}

void Replay_CaptureInit()
{
    // Resets the countdown and posed count as well. The balls must already be in the simulation's
    // list when this runs, as they are counted next.
    std::memset(&s_capture, 0, sizeof s_capture);
    for (const SimBall* b = g_SimBallList; b; b = b->nextBall)
        ++s_capture.ballCount;
}

void Replay_CaptureShutdown() {}

float Replay_GetCaptureCountdown() { return s_capture.countdown; }
int Replay_GetCaptureBallCount() { return s_capture.ballCount; }

void Replay_CaptureFrame()
{
    s_capture.countdown -= g_SimFrameDt;
    // Between keyframes both objects still get a mark for this frame, filed under the same
    // handlers as their keyframes.
    if (s_capture.countdown > 0.0f) {
        Replay_RecordInBetween(Replay_PlayEntities);
        Replay_RecordInBetween(Replay_PlayBalls);
        return;
    }
    // Restarts from the full interval and drops any overshoot: with 0.01 left and a step of 0.03,
    // the extra 0.02 is not carried over. Keyframes are therefore spaced by whole frames.
    s_capture.countdown = kReplayKeyframeInterval;
    // The size is measured and the lists written within one frame, with the entities unchanged in
    // between, so the two passes agree. When no space is returned, this keyframe's entities are
    // skipped.
    if (void* lists = Replay_RecordObject(Replay_PlayEntities, nullptr, EntityListsSize()))
        Replay_WriteEntityLists(static_cast<uint8_t*>(lists));
    const int balls = s_capture.ballCount;
    if (void* blocks = Replay_RecordObject(Replay_PlayBalls, nullptr, uint32_t(balls) * sizeof(ReplayBallBlock)))
        WriteBalls(static_cast<ReplayBallBlock*>(blocks), balls);
}

int Replay_GetListCount(const ReplayRecordHeader* keyframe, int list)
{
    ListCursor c;
    ReplayListHeader h;
    // An unreadable keyframe or a list number out of range counts as empty.
    return SeekList(keyframe, list, &c, &h) ? h.count : 0;
}

namespace {

// The entities of one list of a keyframe decoded in order, each once: the
// next call decodes what Replay_DecodeEntity would at the next index.
struct EntityWalk {
    ListCursor c;
    ReplayListHeader h;
    int list;
    // Index of the entity the cursor stands on; it also selects that entity's bit in the header's
    // mask.
    int next;
    // False once seeking or decoding has failed. The cursor can no longer be relied on then, so
    // the walk stays ended.
    bool ok;
};

EntityWalk BeginEntities(const ReplayRecordHeader* keyframe, int list)
{
    EntityWalk w = {};
    w.list = list;
    w.ok = SeekList(keyframe, list, &w.c, &w.h);
    return w;
}

bool NextEntity(EntityWalk* w, ReplayDecodedEntity* out)
{
    if (!w->ok || w->next >= w->h.count)
        return false;
    // The index is taken before the step because the mask bit belongs to the entity about to be
    // decoded.
    const int i = w->next++;
    w->ok = DecodeAt(&w->c, w->list, (w->h.mask >> (w->h.count - 1 - i)) & 1u, out);
    return w->ok;
}

// The entity of the key in a walk's list, as its index.
int FindEntity(EntityWalk* w, uint32_t key, ReplayDecodedEntity* out)
{
    // The walk has already moved on when a key matches, hence next - 1 as the result. After a
    // miss, *out holds whatever was decoded last.
    while (NextEntity(w, out))
        if (out->key == key)
            return w->next - 1;
    return -1;
}

} // namespace

int Replay_DecodeEntity(const ReplayRecordHeader* keyframe, int list, int index, ReplayDecodedEntity* out)
{
    if (!out || index < 0)
        return 0;
    // Entities vary in size, so the one at index is reached by decoding those before it into the
    // same *out. The cost grows with the index; a caller wanting many entities does better with a
    // walk.
    EntityWalk w = BeginEntities(keyframe, list);
    if (!w.ok || index >= w.h.count)
        return 0;
    while (w.next <= index)
        if (!NextEntity(&w, out))
            return 0;
    return 1;
}

// Poses and draws all entities for one playback moment. Keyframe a decides who is shown, and b
// supplies the values to blend towards.
void Replay_PlayEntities(ReplayBuffer*, ReplayRecordHeader* a, ReplayRecordHeader* b, float t)
{
    ZkMatrix* out = s_capture.joints;
    int posed = 0;
    for (int list = 0; list < kReplayListCount; ++list) {
        ListCursor ca, cb;
        ReplayListHeader ha, hb;
        if (!SeekList(a, list, &ca, &ha))
            break;
        const bool haveB = SeekList(b, list, &cb, &hb);
        // The second limit keeps the matrices inside s_capture.joints, which has room for
        // kSimMaxEntities entities over all lists together.
        for (int i = 0; i < ha.count && posed < kSimMaxEntities; ++i) {
            ReplayDecodedEntity ea, eb;
            if (!DecodeAt(&ca, list, (ha.mask >> (ha.count - 1 - i)) & 1u, &ea))
                break;
            // Entities are paired by their place in the list. Where b has no counterpart, the
            // entity is shown just as a has it.
            if (haveB && i < hb.count && DecodeAt(&cb, list, (hb.mask >> (hb.count - 1 - i)) & 1u, &eb))
                Blend(&ea, eb, t);
            ZkMatrix root;
            // The matrices are built directly in the shared store, and the draw step finishes them
            // there, so they remain readable through Replay_GetPlaybackJoints.
            RootAndRotations(ea, &root, out);
            kDrawSteps[list](ea, &root, out);
            out += kJoints;
            ++posed;
        }
    }
    s_capture.posedCount = posed;
}

void Replay_PlayBalls(ReplayBuffer*, ReplayRecordHeader* a, ReplayRecordHeader* b, float t)
{
    const int count = s_capture.ballCount;
    // Draws no ball unless both keyframes hold the full count, since BallAt indexes the blocks
    // without checking bounds itself.
    if (BallsIn(a) < count || BallsIn(b) < count)
        return;
    for (int i = 0; i < count; ++i) {
        float position[3], q[4];
        BallAt(a, b, i, t, position, nullptr, q);
        ZkMatrix m;
        ZkMath_QuatsToMatrices(m.m, q, 1);
        for (int k = 0; k < 3; ++k)
            m.m[12 + k] += position[k];
        Model_DrawBall(&m, i);
    }
}

// Fills players first and then balls, up to max, and returns how many were written. The two
// objects are searched separately, each with its own pair and t.
int Replay_GetTrackedPositions(const ReplayBuffer* buffer, float (*positions)[3], int max)
{
    if (!buffer || !positions || max <= 0)
        return 0;
    ReplayRecordHeader* a;
    ReplayRecordHeader* b;
    float t;
    int count = 0;
    if (FindPair(buffer, Replay_GetObjectKey(Replay_PlayEntities), &a, &b, &t)) {
        EntityWalk wa = BeginEntities(a, kReplayListPlayers);
        EntityWalk wb = BeginEntities(b, kReplayListPlayers);
        ReplayDecodedEntity ea, eb;
        // An entity that does not decode ends its walk: none after it would.
        while (count < max && NextEntity(&wa, &ea) && NextEntity(&wb, &eb)) {
            for (int k = 0; k < 3; ++k)
                positions[count][k] = ea.position[k] + (eb.position[k] - ea.position[k]) * t;
            ++count;
        }
    }
    if (FindPair(buffer, Replay_GetObjectKey(Replay_PlayBalls), &a, &b, &t)) {
        // The smaller of the two counts keeps BallAt inside both records.
        const int n = BallsIn(a) < BallsIn(b) ? BallsIn(a) : BallsIn(b);
        for (int i = 0; i < n && i < s_capture.ballCount && count < max; ++i)
            BallAt(a, b, i, t, positions[count++], nullptr, nullptr);
    }
    return count;
}

int Replay_GetBallState(const ReplayBuffer* buffer, float* position, float* velocity)
{
    ReplayRecordHeader* a;
    ReplayRecordHeader* b;
    float t;
    if (!buffer || !FindPair(buffer, Replay_GetObjectKey(Replay_PlayBalls), &a, &b, &t) || BallsIn(a) < 1 ||
        BallsIn(b) < 1)
        return 0;
    // Reports the first ball in the list. On the failing path above, the outputs are left
    // untouched.
    BallAt(a, b, 0, t, position, velocity, nullptr);
    return 1;
}

int Replay_GetPlayerJoint(const ReplayBuffer* buffer, uint32_t playerKey, int joint, float* position, float* velocity)
{
    ReplayRecordHeader* a;
    ReplayRecordHeader* b;
    float t;
    if (!buffer || joint < 0 || joint >= kJoints ||
        !FindPair(buffer, Replay_GetObjectKey(Replay_PlayEntities), &a, &b, &t))
        return 0;
    ReplayDecodedEntity ea, eb;
    EntityWalk wa = BeginEntities(a, kReplayListPlayers);
    EntityWalk wb = BeginEntities(b, kReplayListPlayers);
    // The player is looked up by key in both keyframes, so a change of place in the list does not
    // matter; missing from either one means no result.
    if (FindEntity(&wa, playerKey, &ea) < 0 || FindEntity(&wb, playerKey, &eb) < 0)
        return 0;
    Blend(&ea, eb, t);
    ZkMatrix root;
    // Local matrices, so that a query does not disturb the joints kept from the last playback.
    ZkMatrix joints[kJoints];
    RootAndRotations(ea, &root, joints);
    // Decoded joints hold rotations only. Scaling the root and running the pose step, as the draw
    // path does, gives the joint its place.
    Model_ScaleMatrixBySize(RecordOf(playerKey), &root);
    Model_SetPlayerPose(&root, joints);
    for (int k = 0; k < 3; ++k) {
        if (position)
            position[k] = joints[joint].m[12 + k];
        if (velocity)
            velocity[k] = ea.velocity[k];
    }
    return 1;
}

// Entity n's matrices begin at n * kJoints, for n below Replay_GetPlaybackCount. The next
// Replay_PlayEntities overwrites them.
const ZkMatrix* Replay_GetPlaybackJoints() { return s_capture.joints; }
int Replay_GetPlaybackCount() { return s_capture.posedCount; }
