// The player model set of a game: the shared player scenes, one model
// instance per dressed player (home team first), their set-up at game load
// and release at unload, the per-frame submission of a player and the player
// render pass (detail choice, draw order, face clips, hand poses, sweat
// layer, floor reflection and shadow).
#pragma once

#include <cstdint>

#include "Game/anim/ModelBuild.h"
#include "Game/anim/PlayerSkeleton.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkres.h"
#include "Game/data/DataTypes.h"
#include "Game/gfx/zkclut.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zktexture.h"
#include "Platform/ee/ee_memory.h"

struct TeamRecord;


constexpr int kModelMaxInstances = 24;
constexpr int kModelMaxPerSide = 12;
constexpr int kModelDetailLevels = 3;
constexpr int kModelHandPoses = 8;   // 1-7 used; 0 stands for 7
constexpr float kModelSizeSphereRadius = 198.12f;
constexpr float kModelCullRadius = 87.0f;
constexpr float kModelReflectionDepth = 1.27f;
// The most face weights a head sharing the clip scene's weights keeps
// across a face clip.
constexpr uint32_t kModelMaxSharedFaceWeights = 256;
// The greys the data set paints its generic uniform texture ("unif") in, for
// the team's colours to replace: primary, secondary, a darker primary for
// seams, white trim (red in the low byte, GS alpha on top).
constexpr uint32_t kModelUniformGreys[4] = {0x80606060u, 0x80C0C0C0u, 0x80404040u, 0x80F8F8F8u};

// Copy flags of the instances: private materials, and shape weights of
// their own (the extra space after the instance).
constexpr uint32_t kModelCopyMaterials = 1;
constexpr uint32_t kModelCopyOwnWeights = 0x40000;
constexpr uint32_t kModelCopyHeadHands = 0x60001;
// Node OR flag: the parts of one player share one joint-matrix block.
constexpr uint32_t kModelSharedJoints = 0x800;

struct ModelLodParts {
    Ptr32<ZkScene> headHands;
    Ptr32<ZkScene> body;
    Ptr32<ZkScene> uniform;
};

struct ModelInstance {
    Ptr32<const char> packageName;      // "HOME" or "AWAY"
    Ptr32<PlayerRecord> player;
    int32_t leftHandPose;               // 0-7, 0 meaning 7
    int32_t rightHandPose;
    int32_t faceClip;                   // 0-20
    float faceClipTime;
    int32_t showNumber;
    ZkTexture numberTexture;            // 64 x 32, 16-bit
    ModelLodParts lods[kModelDetailLevels];
    int32_t slot;                       // -1 until the looks are set up
    int32_t detail;                     // -1 not visible, 0 high, 1 normal, 2 low
    ZkTexture faceHalfTexture;
    Ptr32<ZkScene> accessories;
    Ptr32<ZkScene> reflection;
    HeadBakeParams alphaBake;
    float girth[kPlayerJointCount];
    int32_t animateFace;
    int32_t background;
    int32_t submitted;
    int32_t sortSide;
    int32_t sortDistance;
    int32_t drawInMainPass;
    Ptr32<const ZkMatrix> joints;
    HeadBuildRecord build;
    float screenSize;
    float sweatFade;
};

struct PlayerBoneAngles {
    Ptr32<ZkMesh> skeleton;
    int32_t angles[kPlayerJointCount][2];
};

struct PlayerModelSet {
    ZkTexture awayShirtTexture;
    ZkClut awayShirtClut;
    Ptr32<ZkScene> headHands[kModelDetailLevels];
    Ptr32<ZkScene> body[kModelDetailLevels];
    Ptr32<ZkScene> homeUniform[kModelDetailLevels];
    Ptr32<ZkScene> awayUniform[kModelDetailLevels];
    Ptr32<ZkScene> skeleton;
    Ptr32<ZkScene> accessories;
    Ptr32<ZkScene> reflection;
    Ptr32<ZkScene> reflectionInstances[kModelMaxInstances];
    Ptr32<ZkMesh> shadowMesh;
    int32_t rightHandShape[kModelHandPoses];
    int32_t leftHandShape[kModelHandPoses];
    PlayerBoneAngles boneAngles;
    int32_t instanceCount;
    ModelInstance instances[kModelMaxInstances];
    ZkResPackage previewPackage;
    PlayerRecord previewRecordCopy;
    Ptr32<ZkTexture> homeUniformTexture;
    Ptr32<ZkTexture> homeUniformTextureHalf;
    Ptr32<ZkTexture> awayUniformTexture;
    Ptr32<ZkTexture> awayUniformTextureHalf;
    ZkTexture homeHalfTexture;
    ZkTexture awayHalfTexture;
};

extern PlayerModelSet g_PlayerModels;

// The player's model handle (his record's second word), or none.
ModelInstance* Model_GetInstance(const PlayerRecord* player);

// Loads the two uniform packages and gives every dressed player an
// instance: at most 12 a side, 24 in all.
void Model_SetupTeamPlayers(const TeamRecord* home, const TeamRecord* away);
void Model_UnloadTeamPlayers();
// Builds the set from the loaded packages; frees what it made.
void Model_LoadPlayerModels();
void Model_FreePlayerModels();
// The shared scenes of the set (the away uniforms only withAway), the
// accessories, the hand shapes and the bone angles.
void Model_FindPlayerScenes(int withAway);
// The instance's private copies of the accessories and of the three
// details (head and hands, and accessories, with headFlags), every node
// sharing one joint block; freed again by Model_FreeInstanceScenes.
void Model_DressInstance(ModelInstance* instance, Ptr32<ZkScene> const uniforms[kModelDetailLevels],
                         uint32_t headFlags);
void Model_FreeInstanceScenes(ModelInstance* instance);

// Scene instances in one block each (flag 0x40000: shape weights of their
// own after the instance). Answer 1.
int Model_CreateSceneInstance(ZkScene* scene, Ptr32<ZkScene>* out, uint32_t flags);
int Model_CreateSceneInstances(ZkScene* scene, Ptr32<ZkScene>* out, int count, uint32_t flags,
                               int includeOriginal);
void Model_FreeSceneInstances(Ptr32<ZkScene>* array, int count);
void Model_FreeSceneInstance(ZkScene* instance);

// The instance's detail level this frame (also stored in it).
int Model_ChooseDetail(ModelInstance* instance);
void Model_DrawPlayer(ModelInstance* instance, ZkView* view, const float position[3]);
// A floor-reflection model (the players' "refplay", the coaches'
// "refcoach"): white, added onto the floor, writing depth.
void Model_PrepareReflection(ZkScene* scene);
// The 29 joints mirrored in the floor, 1.27 cm under it, in a shared buffer.
const ZkMatrix* Model_MirrorJoints(const ZkMatrix* joints);
void Model_ApplyFaceClip(int32_t clip, float* weights, float time);
int Model_InitFaceClips();
void Model_ShutdownFaceClips();
int Model_GetHideIndicatorsFlag();
// The preview (single player, always detail 0) turns these on.
void Model_SetPreviewMode(int on);
int Model_IsPreviewMode();
int Model_GetCurrentDetail();

// What the player pass needs of the arena (light sets, sphere map, shadows,
// replay view), of each player's looks (PlayerLooks.cpp) and of his head
// build. Stand-ins in AnimStandIns.cpp for what is not built yet.
ZkTexture* Light_GetSphereMapTexture();
void Light_PrepareLightSets(ZkView* view);
void Light_SelectLightSet(int set, ZkView* view, const float position[3]);
int Light_GetEditorChoice();
extern int g_LightEditorActive;
int Arena_AddShadowCaster(ZkMesh* mesh, const ZkMatrix* joints);
int Arena_IsReplayView();
void Model_SetupPlayer(ModelInstance* instance);
// The generic team's uniform texture ("unif" of "HOME" and "AWAY") takes
// each team's colours, until teams have uniform packages of their own.
void Model_TintTeamUniforms();
// Draws the node's mesh with the joints when it is in the current view (the
// referees, coaches and other one-scene figures).
void Model_DrawFigure(ZkSceneNode* node, const ZkMatrix* joints);
void Model_SetupPlayerLooks(ModelInstance* instance);
void Model_SetupJerseyNumber(ModelInstance* instance);
// Draws the player's number again into the number texture he shows, from
// the "numbers" items of his package.
void Model_RedrawJerseyNumber(ModelInstance* instance);
