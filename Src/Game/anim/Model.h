// Player, referee and coach models: their packages, the skeleton poses the
// simulation builds, and what the simulation's draw pass submits.
#pragma once

#include <cstdint>

#include "Game/anim/AnimServices.h"
#include "Game/anim/BallModel.h"
#include "Game/core/zkmath.h"

struct PlayerRecord;
struct ZkTexture;
struct SimEntity;


// The facial animation clips: where each starts on the face scene's
// timeline and how long it lasts, in seconds.
struct ModelFaceClip {
    float start;
    float length;
};
constexpr int kModelFaceClips = 21;
extern const ModelFaceClip g_ModelFaceClips[kModelFaceClips];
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

