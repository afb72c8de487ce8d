// Views: a camera matrix, a projection window with near and far distances, a
// viewport with a depth range, four directional lights, an ambient colour,
// fog, a spot light, and the matrices and VU1 constants derived from them.
// The current view (in the scratchpad) is the one drawing uses; applying a
// view uploads its constants into the frame's DMA lists and makes it current.
//
// Row vectors (p' = p x M, translation in the fourth row); the camera looks
// down its -z axis with +y up; screen coordinates are GS primitive
// coordinates centred on (2048, 2048); depth is a 24-bit Z growing towards
// the viewer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Platform/ee/ee_memory.h"
#include "Game/gfx/zkgfxtypes.h"

struct ZkMaterial;
struct ZkTexture;

// A light of a scene (112 bytes as stored). A directional light's frame
// lies in `orientation`: row 2 is its direction, rows 0 and 1 two axes
// across it (ZkLight_InitDirectional fills them).
struct ZkSceneLight {
    Ptr32<const char> name;
    int32_t type;                 // 0 ambient, 1 directional
    uint32_t reserved0[2];
    float intensity;
    float color[4];
    uint32_t reserved1[3];
    float orientation[16];
};
static_assert(sizeof(ZkSceneLight) == 112);
static_assert(offsetof(ZkSceneLight, type) == 4 && offsetof(ZkSceneLight, intensity) == 16 &&
              offsetof(ZkSceneLight, color) == 20 && offsetof(ZkSceneLight, orientation) + 32 == 80);

inline float* ZkSceneLight_GetDirection(ZkSceneLight* light) { return light->orientation + 8; }
inline const float* ZkSceneLight_GetDirection(const ZkSceneLight* light) { return light->orientation + 8; }

// A directional light along `direction` (normalised; a zero direction stays
// zero) with its frame, and an ambient light.
void ZkLight_InitDirectional(ZkSceneLight* light, const float* direction, const float* colour,
                             float intensity);
void ZkLight_InitAmbient(ZkSceneLight* light, const float* colour, float intensity);

// A camera of a scene (80 bytes as stored).
struct ZkSceneCamera {
    Ptr32<const char> name;
    int32_t kind;                 // 0 matrix, 1 eye and target, 2 eye, target and up point
    float fov;                    // 65536ths of a turn
    uint32_t reserved;
    union {
        float matrix[16];         // rows: right, up, back, position
        struct {
            float eye[3];
            float target[3];
            float upPoint[3];
        } points;
    };
};
static_assert(sizeof(ZkSceneCamera) == 80);

// The 24-bit Z of a depth-range value: 0 gives 0xFFFEFF (nearest), 1 gives 256.
inline float ZkView_DepthToZ(float s) { return 16776959.0f - 16776703.0f * s; }

// ---- The current view ------------------------------------------------------

void ZkView_InitModule();
void ZkView_ShutdownModule();
ZkView* ZkView_GetCurrent();
float* ZkView_GetCurrentMatrix();
void ZkView_CopyCurrent(ZkView* dest);

// ---- Set-up ---------------------------------------------------------------

void ZkView_InitPerspective(ZkView* view);
void ZkView_InitOrthographic(ZkView* view);
// An orthographic view in screen coordinates (0, 0) at the top left to
// (width, height), y down: the camera at the screen's centre looking along +z.
void ZkView_InitScreen(ZkView* view, float width, float height, float nearDist, float farDist);
void ZkView_SetProjection(ZkView* view, float top, float left, float width, float height, float nearDist,
                          float farDist);
void ZkView_GetProjection(const ZkView* view, float* top, float* left, float* width, float* height,
                          float* nearDist, float* farDist);
void ZkView_SetViewport(ZkView* view, float top, float left, float width, float height, float depthMin,
                        float depthMax);
void ZkView_GetViewport(const ZkView* view, float* top, float* left, float* width, float* height,
                        float* depthMin, float* depthMax);
void ZkView_SetFov(ZkView* view, int32_t angle);
void ZkView_SetFovScale(ZkView* view, int32_t angle);
void ZkView_SetProjectionScale(ZkView* view, float scale);
void ZkView_LookAtUpPoint(ZkView* view, const float eye[3], const float target[3], const float upPoint[3]);
void ZkView_LookAt(ZkView* view, const float eye[3], const float target[3]);
void ZkView_LookAtRoll(ZkView* view, const float eye[3], const float target[3], int32_t angle);
void ZkView_SetFromAxes(ZkView* view, const float eye[3], const float forward[3], const float up[3],
                        const float right[3]);
void ZkView_SetFromCamera(ZkView* view, const ZkSceneCamera* camera);
void ZkCamera_Evaluate(const ZkSceneCamera* camera, float eye[3], float forward[3], float up[3], float right[3]);
// 1 when the light was taken; at most four directional lights, the
// brightest so far in slot 0.
int ZkView_AddLight(ZkView* view, const ZkSceneLight* light);
void ZkView_SetSpotLight(ZkView* view, int enable, const float position[3], const float direction[3], float range);
void ZkView_Recompute(ZkView* view);

// Uploads the view's constants into both DMA lists of the frame and makes
// it the current view.
void ZkView_Apply(ZkView* view);
void ZkView_UploadConstants(const ZkView* view);

// ---- Queries ----------------------------------------------------------------

// 1 when a world-space sphere may be visible between the two distances.
int ZkView_IsSphereVisible(const ZkView* view, const float centre[3], float radius, float nearDist, float farDist);
int ZkView_IsSphereInFrustum(const ZkView* view, const float centre[3], float radius);
// out = (vw/2 (1 + x/w), vh/2 (1 + y/w), w) of the world point through the
// camera and the clip projection: viewport pixels, w the depth in front of
// the camera (negative behind it).
void ZkView_WorldToScreen(const ZkView* view, const float world[3], float out[3]);
// The same through worldToScreen; answers the radius scaled likewise.
float ZkView_ProjectSphere(const ZkView* view, const float centre[3], float out[3], float radius);
// An object matrix that faces the camera.
void ZkView_BuildFacingMatrix(float out[16], const float camera[16]);

// ---- Screen views -----------------------------------------------------------

void ZkView_InitScreenView();
void ZkView_ShutdownScreenView();
ZkView* ZkView_GetScreenView();
// The default material of 2D drawing in the screen view.
ZkMaterial* ZkView_GetScreenMaterial();

// A 256 x 256 quad drawn through its own static 2D view (the 640 x 480 screen
// window, camera at the screen centre looking along +z with y down).
struct ZkScreenQuad {
    int32_t flags;
    float width;
    float height;
    Ptr32<ZkMaterial> material;
};
static_assert(sizeof(ZkScreenQuad) == 16);

// Sets up the static view and quad; without a material, a static opaque one
// with the texture is used. The material used gets depth writes on.
ZkScreenQuad* ZkView_SetupScreenQuad(ZkMaterial* material, ZkTexture* texture);
ZkView* ZkView_GetScreenQuadView();
