// The services of the animation subsystem that the rest of the game calls:
// animation starts, facings and headings of the animation layer, samples of
// the animation data, the package cache's headers, the curves and motion
// helpers, and the models' poses and sizes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/anim/AnimTypes.h"

struct AnimTimer;
struct MoveState;
struct PlayerRecord;
struct PlayerSkeleton;
struct SimBall;
struct SimEntity;
struct ZkMatrix;

// ---------------------------------------------------------------------------
// The animation layer

// Gives each entity of the lists, in order, the next state of the pool.
void Anim_Init();

// A copy of a state whose own pointers (pose, blend buffers) point into the copy.
void Anim_CopyState(AnimState* dst, const AnimState* src);
void Anim_Update();
void Anim_UpdatePlayers();
void Anim_Reset();
void Anim_Shutdown();
void Anim_AdvanceState(AnimState* state, SimEntity* entity, AnimRootCallback root, AnimEndCallback end,
                       float dt);
// The joints' rotations from the channels as they stand, for a state whose
// last advance left them out (a side figure in ticks no frame shows).
void Anim_BuildJoints(AnimState* state);

// Starts: a null ref resynchronises the flagged channel to the other one; a
// negative start time starts automatically (in phase with the stride for a
// looping animation).
void Anim_Start(SimEntity* entity, AnimRef ref, int channelA, int channelB, float start, float blend,
                float rate);
void Anim_StartDirect(SimEntity* entity, AnimRef ref, int channelA, int channelB, float time, float rate);

void Anim_StartBlended(SimEntity* entity, AnimRef ref, uint32_t flags, float start, float rate);
void Anim_StartChannels(SimEntity* entity, AnimState* state, AnimRef ref, int channelA, int channelB,
                        float start, float blend, float rate);
void Anim_SetChannels(AnimState* state, AnimRef ref, int channelA, int channelB, float time, float rate);
float Anim_MatchLoopPhase(const SimEntity* entity, AnimRef current, AnimRef next, float* out, float time);
void Anim_OnAnimEnd(SimEntity* entity, AnimRef ref, int channelA, int channelB);
// The move's side of an animation end: the end of the move's override
// animation returns to locomotion; any other goes to the move's end function.
void Anim_OnMoveAnimEnd(MoveState* move, SimEntity* entity, AnimRef ref, int channelA, int channelB);

// The locomotion driver. The move-finished callback, unlock, the requested
// code's move started; then locomotion on both channels, or the flagged
// channel resynchronised to the other.
void Anim_StartRequestedMove(SimEntity* entity, AnimRef ref, int channelA, int channelB);
// Unlocked, the requested code's move started, the state index that code;
// no callback, no locomotion.
void Anim_SwitchToRequestedMove(SimEntity* entity);
// Band (with hysteresis from the current one), then record by turn angle,
// stored in the move state; starts nothing.
void Anim_SelectLocomotionRecord(SimEntity* entity);
// Selects, holds or releases the facing, switches into a kind-3 record's
// move, turns, and starts the record's clip on the channels not playing it.
void Anim_UpdateLocomotion(SimEntity* entity);
// The selected record's clip at once, both channels, time 0, no blend.
void Anim_SnapLocomotion(SimEntity* entity);
// While the desired speed is above 0: the turning heading, the animation
// heading and the body heading turn toward the desired heading by at most
// rate x frame time (65536ths of a turn per second).
void Anim_TurnTowardsDesired(SimEntity* entity, float rate);

// The next entry (0 while the hold bit stops it); on a wrap a waiting queued
// list takes over and the new one is queued.
AnimRef Anim_PlaylistAdvance(SimEntity* entity, const AnimRef* expected, const AnimRef* queued);
AnimRef Anim_PlaylistAdvanceOrReplace(SimEntity* entity, int allow, const AnimRef* replacement);

// Root motion, headings and facing.
void Anim_ApplyRootMotion(SimEntity* entity, AnimRootSample* sample);
int32_t Anim_ApplyMotionModifier(AnimMotionModifier* m, AnimRootSample* sample);
uint16_t Anim_GetFacing(const SimEntity* entity);
void Anim_SetFacing(SimEntity* entity, int32_t angle);
void Anim_SetEntityPosition(SimEntity* entity, float x, float z);
// The state's animation heading with its sine and cosine.
void Anim_SetHeading(AnimState* state, int32_t angle);

// The scripted presentation's sequence mode and scene flags.
void Anim_InitPairScenes();
void Anim_SetSceneSequenceMode(int32_t mode);
int32_t Anim_GetSceneSequenceMode();
void Anim_RearmSceneFlags();
// The introductions' scene waits for its speech: the wait flag set, the
// speech-requested and speech-started flags cleared.
void Anim_ArmSceneSpeechWait();
int Anim_IsSceneWaitingForSpeech();
// The post-game scene: both teams into their winning or losing idles. Its
// per-frame step has nothing to do.
void Anim_StartPostGameScene();
void Anim_UpdatePostGameScene();

// Two-actor scenes: one at a time in the whole game. A start while one runs
// is dropped; the second actor may be null (a single-actor scene).
void Anim_StartPairScene(int32_t type, SimEntity* actorA, SimEntity* actorB);
// Scene 16 with the on-court team-mate nearest in roster height; 1 when it
// started.
int Anim_StartHeightMatchedScene(SimEntity* player);
// The actor's scene animation has ended.
void Anim_OnPairSceneActorDone(SimEntity* entity);
// Done without putting the partner back.
void Anim_EndPairScene();
// 1 unless a two-actor scene is playing.
uint32_t Anim_IsPairSceneDone();
int Anim_IsPairSceneRunning();
// 1 when the entity is one of the actors of the two-actor scene playing.
int Anim_IsInPairScene(const SimEntity* entity);
// The actors of the scene (the second may be null).
SimEntity* Anim_GetPairSceneActorA();
SimEntity* Anim_GetPairSceneActorB();
void Anim_PushSceneActorA(SimEntity* entity);
void Anim_PushSceneActorB(SimEntity* entity);

int Anim_GetTunnelPointCount();
void Anim_GetTunnelPoint(float* out, int team, int index);

// ---------------------------------------------------------------------------
// Numeric and geometric helpers the whole game uses

// A curve is count (x, y) float pairs with x ascending. Between the points the
// segment around x is interpolated; outside them the end segments go on (no
// clamping). An x equal to a point's x takes the segment that ends there.
// A curve of one point gives its y, of none 0; a segment whose ends share x
// gives the y of the end x has reached.
float Anim_EvalCurve(const float* points, int count, float x);
// The same, flat outside the curve: the first y below the first x, the last y
// from the last x on.
float Anim_EvalCurveClamped(const float* points, int count, float x);
// The same over a table of N (x, y) pairs.
template <size_t N>
float Anim_EvalCurveTable(const float (&points)[N][2], float x)
{
    return Anim_EvalCurveClamped(&points[0][0], int(N), x);
}

// The real roots of a x^2 + b x + c: 2, 1 or 0 of them; the roots are left
// untouched when there is none. With a = 0 and b != 0 the first root is
// infinite and the second -c / b.
int Anim_SolveQuadratic(float* roots, float a, float b, float c);

// Poses the source spheres on the joint matrices (29 of them) into out, whose
// sphere array must hold the source count; radii are scaled. A sphere on a
// joint outside the skeleton keeps its centre as it stands.
void Anim_TransformJointSpheres(const JointSphereSet* source, const ZkMatrix* joints,
                                JointSphereSet* out, JointSphereBounds* bounds, float scale);
// 1 when any sphere of A touches any of B (distance at most the sum of the
// radii); each touching pair ORs the other's joint bit into both bit arrays
// (29 words each, indexed by joint).
int Anim_OverlapJointSpheres(const JointSphereSet* a, const JointSphereSet* b, uint32_t* bitsA,
                             uint32_t* bitsB);
// The joint bits of the set's spheres that touch the sphere {x, y, z, r}.
uint32_t Anim_JointSpheresTouchSphere(const JointSphereSet* set, const float* sphere);

// The ball's link into the list of what its holder carries: pushed at the
// front, and taken out again.
void Anim_LinkAttach(SimBall* ball, SimEntity* holder);
void Anim_LinkDetach(SimBall* ball);

// Marks the node and its whole subtree paused through an ancestor; unmarks
// the node and, below every node not paused by itself, its children.
void Anim_TimerMarkSubtree(AnimTimer* node);
void Anim_TimerUnmarkSubtree(AnimTimer* node);

// ---------------------------------------------------------------------------
// The animation events

extern AnimEventCallbacks g_AnimEventCallbacks;

// ---------------------------------------------------------------------------
// The read-only operations on animation data

// The extra track (track 0, the only one) at t.
void Anim_SampleJoint(AnimRef ref, int track, AnimTrackSample* out, float t);

// The root curve: x, y, z in cm and the yaw. The time delta is not written.
void Anim_SampleRoot(AnimRef ref, AnimRootSample* out, float t);
void Anim_SampleRootAtAnimTime(AnimRef ref, AnimRootSample* out, float animTime);
float Anim_SampleRootCurve(AnimRef ref, float t);
int32_t Anim_SampleRootYaw(AnimRef ref, float t);
// The root's travel from t0 to t1 (y stays the height at t1); a mirrored
// animation negates x and the yaw.
void Anim_GetRootOffset(AnimRef ref, AnimRootSample* out, float t0, float t1);
void Anim_GetRootOffsetAnimTime(AnimRef ref, AnimRootSample* out, float t0, float t1);

// The time of the first marker of the kind after t (a t of 0 or less includes
// a marker at 0); minus infinity when there is none.
float Anim_FindEventTime(AnimRef ref, uint32_t kind, float t);

// Joints in the root frame at t.
void Anim_GetJointMatrix(AnimRef ref, int joint, ZkMatrix* out, float t);
void Anim_GetJointPosition(AnimRef ref, int joint, float* out, float t);
// From an entity's current pose: the joint's rotation composed with every
// parent up to the root, and the joint's own.
void Anim_GetJointRotation(const AnimState* state, int joint, AnimQuat* out);
void Anim_GetLocalJointRotation(const AnimState* state, int joint, AnimQuat* out);

// Moves that yaw from the root joint into the body heading, so that the
// world pose stays.
void Anim_AlignRootYaw(SimEntity* entity, const float* direction);

// The ball: its offset from the root at t, from the extra track (answers 0)
// or from the hand the markers up to t name (answers 1); scaled.
int Anim_GetBallOffset(AnimRef ref, float* out, float scale, float t, int defaultHand);
int Anim_GetFirstHandEvent(AnimRef ref);
int Anim_PredictBallPosition(const SimEntity* entity, float* out, float worldTime);
int Anim_PredictBallPositionFor(const SimEntity* entity, AnimRef ref, float* out, float t);

// ---------------------------------------------------------------------------
// The game ball's model

// Draws the ball with its matrix; the shadow keeps a copy in the slot (0-9).
void Model_DrawBall(const ZkMatrix* matrix, int shadowSlot);

// ---------------------------------------------------------------------------
// On-court indicators

// Shows the target at (x, z) for the next draw.
void Ind_ShowFloorTarget(float x, float z);
void Ind_ShowPlayerTarget(float x, float z);

// ---------------------------------------------------------------------------
// The store of every skeletal animation

inline KAnimPairPlacement KAnim_GetPairPlacement(const KAnimPairDirectory* d)
{
    KAnimPairPlacement p{};
    if (!d)
        return p;
    const uint32_t x = d->members[1].word0, z = d->members[1].word2;
    __builtin_memcpy(&p.x, &x, 4);
    __builtin_memcpy(&p.z, &z, 4);
    p.angle = int32_t(d->members[1].word3);
    return p;
}

extern KAnimEntry g_KAnimTable[kAnimCount];

// The header of a reference, none for a null one. With load non-zero the data
// is made resident first; when it cannot be (no room, damaged data) the
// standing animation's header is given instead, so that a caller always gets
// a header whose data it may read, or none.
const KAnimHeader* KAnim_GetHeader(AnimRef ref, int load);
// The pair directory of a two-actor row, none for any other row.
const KAnimPairDirectory* KAnim_GetPairDirectory(AnimRef ref);

extern uint8_t g_KAnimRowKind[kAnimCount];

// The number of a reference, -1 for none or a pointer outside the table.
inline int32_t KAnim_GetNumber(AnimRef ref)
{
    const uintptr_t p = reinterpret_cast<uintptr_t>(ref);
    const uintptr_t first = reinterpret_cast<uintptr_t>(&g_AnimNumbers.numbers[0]);
    if (!ref || p < first || p >= first + sizeof g_AnimNumbers.numbers || (p - first) % 4 != 0)
        return -1;
    return int32_t(*ref);
}

// The header of a reference without loading its data, none for a row
// without one.
inline const KAnimHeader* KAnim_PeekHeader(AnimRef ref)
{
    const int32_t n = KAnim_GetNumber(ref);
    return n >= 0 && g_KAnimRowKind[n] == kKAnimRowHeader
               ? static_cast<const KAnimHeader*>(g_KAnimTable[n].header.Get())
               : nullptr;
}

// ---------------------------------------------------------------------------
// Player, referee and coach models

// Height in inches / 72.
float Model_GetSizeScale(const PlayerRecord* record);
// Referee 1-3: his height for the game (inches / 72).
float Model_GetRefereeSize(int number);

// Length in seconds of facial emotion clip 0..20; 0 for other ids.
float Model_GetEmotionClipLength(int32_t emotion);

// The 3 x 3 part of the matrix times the player's size scale (or a factor);
// the translation stays.
void Model_ScaleMatrixBySize(const PlayerRecord* record, ZkMatrix* matrix);
void Model_ScaleMatrix(ZkMatrix* matrix, float factor);
// Turns the 29 local joint matrices (each joint's rotation) into world
// matrices in place, the skeleton rooted at the pose matrix; the joints of
// the player's model are then built from that pose.
void Model_SetPlayerPose(const ZkMatrix* pose, ZkMatrix* joints);
// The same from the joints' rotations held elsewhere (they may be the joints).
void Model_SetPlayerPoseFrom(const ZkMatrix* pose, const ZkMatrix* rotations, ZkMatrix* joints);
// The same on the 128-bit vector unit only: what the wider unit, when the
// processor has one, must give to the bit.
void Model_SetPlayerPoseNarrow(const ZkMatrix* pose, const ZkMatrix* rotations, ZkMatrix* joints);
// The joints of the mask only, each from its rotation and its parent's world
// matrix (the pose matrix for the root), which must be in joints already or
// in the mask: the same bits the whole pose gives them. The rotations must
// not be the joints.
void Model_SetPlayerPoseJoints(const ZkMatrix* pose, const ZkMatrix* rotations, ZkMatrix* joints, uint32_t mask);
void Model_BuildPlayerJoints(const PlayerRecord* model, ZkMatrix* joints);
// The same for referee 1-3.
void Model_ScaleRefereeMatrix(int number, ZkMatrix* matrix);
void Model_SetRefereePose(int number, const ZkMatrix* pose, ZkMatrix* joints);
// Exchanges the model instances of two players.
void Model_SwapPlayerModels(const PlayerRecord* a, const PlayerRecord* b);

// The frame's submission of a player; the two words after background are
// not used by the models.
void Model_SubmitPlayer(const PlayerRecord* model, const ZkMatrix* joints, int animateFace, int background,
                        int32_t word1, int32_t word2, int32_t leftHandPose, int32_t rightHandPose,
                        int32_t faceClip, int drawInMainPass, float faceClipTime);
// The referees' models (game types other than practice): set up once the
// game's packages are in, drawn from the simulation's draw.
void Model_LoadReferees();
void Model_FreeReferees();
void Model_DrawReferee(int number, const ZkMatrix* joints);
// Draws the player's floor ring; 1 when the player's indicator is wanted.
int Model_DrawPlayerRing(const SimEntity* player, int index, int highlight, float time, float scale);
void Model_DrawPlayerIndicator(int controller, const float* floorPosition, int hasBall,
                               const PlayerRecord* record, int slot, float stamina);
void Model_EndIndicatorPass();
void Model_DrawPassIcon(const float* position, int slot, int controller);

// ---------------------------------------------------------------------------
// The draft-class export block of a player-export save

// The bytes the save reserves for the block.
uint32_t DraftClass_GetBlockSize();
// Writes the header and the whole table while a class exists (nothing
// otherwise).
void DraftClass_WriteBlock(uint8_t* destination);
// The class of a player-export save: made, filled with the season's best
// draft prospects, and given back.
void DraftClass_Init();
void DraftClass_Build();
void DraftClass_Free();

// ---------------------------------------------------------------------------
// The one 29-joint skeleton of every player, referee and coach model and of every animation

extern const char* const g_PlayerSkeletonNames[kPlayerJointCount];
extern const int32_t g_PlayerSkeletonParents[kPlayerJointCount];
extern const float g_PlayerBoneOffsets[kPlayerJointCount][3];
extern const int32_t g_PlayerSkeletonMirror[kPlayerJointCount];
extern const PlayerSkeleton g_PlayerSkeleton;
