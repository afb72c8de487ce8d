// Player, referee and coach models: their packages, the skeleton poses the
// simulation builds, and what the simulation's draw pass submits.
#pragma once

#include <cstdint>

#include "Game/anim/BallModel.h"
#include "Game/core/zkmath.h"

struct PlayerRecord;
struct ZkTexture;
struct SimEntity;

void Model_LoadRefereePackages();
void Model_UnloadRefereePackages();

// Height in inches / 72.
float Model_GetSizeScale(const PlayerRecord* record);
float Model_GetRefereeScale(int number);
// The facial animation clips: where each starts on the face scene's
// timeline and how long it lasts, in seconds.
struct ModelFaceClip {
    float start;
    float length;
};
constexpr int kModelFaceClips = 21;
extern const ModelFaceClip g_ModelFaceClips[kModelFaceClips];
// Length in seconds of facial emotion clip 0..20; 0 for other ids.
float Model_GetEmotionClipLength(int32_t emotion);
// The clip's entry; an id outside 0..20 reads the nearest end of the table.
const ModelFaceClip& Model_GetFaceClip(int32_t clip);
// A submitted player's face clip one frame on: the time is the caller's
// clip time plus 1/60 s; past the clip's length the next clip plays, from
// 21 back to 1.
void Model_AdvanceFaceClip(int32_t* clip, float* time, float faceClipTime);
// A copy of the texture record without its top mip level, sharing the
// pixels (uniforms and faces drawn at the lower details); a texture that is
// not paged by levels is copied as it is.
void Model_MakeHalfSizeTexture(const ZkTexture* source, ZkTexture* out);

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
