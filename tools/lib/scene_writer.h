// Writer of scene chunks ("SCNE", "HiSn"): a scene record with its nodes,
// meshes (joints, batches built into VIF1 packets for the VU1 batch drivers,
// shapes), materials, textures and palettes, cameras, lights, markers, and
// the curves, channels, transform and colour records of its animation.
// Pointers inside the data are self-relative (field address + value - 1).
//
// Batch packets: per VU1 batch, BASE/OFFSET of the input area, the batch
// header (UNPACK V4-16), the mesh's texture coordinate scale and offset at
// quadword 84 (first batch), then per matrix group the output addresses
// (S-32), texture coordinates (masked V2-32: the frame's STMASK keeps the
// addresses), normals (V3-8 in offset mode) or colours (V4-8), positions
// (V4-32, or V4-16 in offset mode for meshes with shapes); MSCAL of the
// driver for the first batch of a material, MSCNT for the rest; the cycle
// left at 1/1.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkview.h"
#include "lib/package_writer.h"
#include "lib/texture_writer.h"

struct SceneVertex {
    float position[3] = {0, 0, 0};
    float normal[3] = {0, 0, 1};          // lit meshes
    float uv[2] = {0, 0};
    uint8_t color[4] = {128, 128, 128, 128};   // unlit and clipped meshes, 0..255
    int joint = 0;                        // the joint that moves it
    int joint2 = -1;                      // a second joint, blended in by weight2
    float weight2 = 0;
};

struct SceneStrip {
    std::vector<SceneVertex> vertices;
};

struct SceneBatch {
    uint32_t material = 0;
    float lodBias = 0;
    uint32_t flags = 0;                   // kZkMeshBatchDynamic
    std::vector<SceneStrip> strips;
};

struct SceneJoint {
    std::string name;
    int parent = -1;
    float pivot[3] = {0, 0, 0};
    float bind[3] = {0, 0, 0};
};

struct SceneShapeDelta {
    uint32_t batch, strip, vertex;
    float delta[3];
};

struct SceneShape {
    std::string name;
    std::vector<SceneShapeDelta> deltas;
};

struct SceneMesh {
    std::string name;
    uint32_t kind = 0;                    // kZkMeshLit, kZkMeshUnlit, kZkMeshClipped
    float sphere[4] = {0, 0, 0, 1};
    uint32_t flagsA = 0;
    uint32_t flagsB = 0xFFFFFFFFu;
    std::vector<SceneJoint> joints;       // at least one for the lit and unlit kinds
    std::vector<SceneBatch> batches;
    std::vector<SceneShape> shapes;       // positions are quantised when there are any
};

struct SceneNode {
    std::string name;
    std::string meshName;                 // bound by name on load
    int mesh = -1;                        // or stored as a pointer (when meshName is empty)
    uint32_t orMask = 0;
    uint32_t andMask = 0xFFFFFFFFu;
    float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::vector<float> jointMatrices;     // 16 per joint; empty: the node matrix per joint
    std::vector<float> shapeWeights;      // empty: none
    int firstMaterial = 0;                // the node's materials start at this one
};

struct SceneMaterial {
    std::string name;
    std::string textureName;
    ZkMaterial record;                    // images as the setters made them
    SceneMaterial();
};

struct SceneCamera {
    std::string name;
    ZkSceneCamera record{};
};

struct SceneLight {
    std::string name;
    ZkSceneLight record{};
};

struct SceneMarker {
    std::string name;
    std::string typeName;
    float words[10] = {};
};

struct SceneCurve {
    std::string name;
    float startSeconds = 0, endSeconds = 0;
    std::vector<uint16_t> keyTimes;                   // ticks
    std::vector<std::array<float, 4>> coefficients;   // cubic, quadratic, linear, constant
};

// What a channel drives, or a transform builds.
struct SceneTarget {
    enum Kind { kTransformFloat, kColorFloat, kNodeMatrix, kJointMatrix } kind = kNodeMatrix;
    int record = 0;                       // transform, colour record or node
    int joint = 0;
    int element = 0;                      // float index within the record's floats / matrix
};

struct SceneChannel {
    int curve = 0;
    SceneTarget target;
};

struct SceneTransform {
    SceneTarget target;                   // kNodeMatrix or kJointMatrix (element unused)
    uint32_t kind = 0;                    // bit 0 scale, bit 1 rotation, bit 2 translation
    float scale[3] = {1, 1, 1};
    float rotation[3] = {0, 0, 0};
    float translation[3] = {0, 0, 0};
};

struct SceneColor {
    int material = 0;
    float rgba[4] = {1, 1, 1, 1};
};

struct SceneDesc {
    std::string name;
    bool loop = false;
    std::vector<SceneNode> nodes;
    std::vector<SceneMesh> meshes;
    std::vector<SceneMaterial> materials;
    std::vector<TextureImage> textures;   // their palettes embedded or by name
    std::vector<PaletteImage> palettes;
    std::vector<SceneCamera> cameras;
    std::vector<SceneLight> lights;
    std::vector<SceneMarker> markers;
    std::vector<SceneCurve> curves;
    std::vector<SceneChannel> channels;
    std::vector<SceneTransform> transforms;
    std::vector<SceneColor> colors;
};

// Where things went in the data block (offsets from its start), for tests
// that damage one field.
struct SceneLayout {
    size_t nodes = 0, meshes = 0, materials = 0, textures = 0, palettes = 0, cameras = 0, lights = 0,
           markers = 0, curves = 0, channelCurves = 0, channelTargets = 0, keyCache = 0, transforms = 0,
           colors = 0;
    std::vector<size_t> meshJoints, meshBatches, meshShapes, meshHeader, meshShapeData;
    std::vector<std::vector<size_t>> batchData;       // per mesh, per batch
    std::vector<size_t> nodeJointMatrices;
};

// The data block: the scene record first. Answers false with a reason when
// the description cannot be written (a vertex on a joint the mesh lacks, a
// mesh with more joints than VU1 memory holds, ...).
bool SceneWriter_BuildScene(const SceneDesc& scene, std::vector<uint8_t>* data, SceneLayout* layout,
                            std::string* error);

// A chunk of the type ("SCNE" or "HiSn") whose item is named after the scene
// and holds the data: resident part the item body, then `transientSize`
// bytes of a transient part and `skipSize` bytes the loader skips.
void SceneWriter_AddChunk(PackageWriter* w, uint32_t type, const std::string& itemName,
                          const std::vector<uint8_t>& data, uint32_t transientSize = 0, uint32_t skipSize = 0);
bool SceneWriter_AddScene(PackageWriter* w, uint32_t type, const SceneDesc& scene, std::string* error);
// The offset of the data block inside the body of a chunk SceneWriter_AddChunk
// writes for that item name.
size_t SceneWriter_DataOffset(const std::string& itemName);

// A curve of one key that moves a value from `from` by `by` over `seconds`
// (ticks of 1/300 s).
SceneCurve SceneWriter_LinearCurve(const std::string& name, float from, float by, float seconds);

// A unit normal, light or camera helper for descriptions.
SceneLight SceneWriter_DirectionalLight(const std::string& name, const float direction[3], const float color[4],
                                        float intensity);
SceneLight SceneWriter_AmbientLight(const std::string& name, const float color[4], float intensity);
SceneCamera SceneWriter_LookAtCamera(const std::string& name, const float eye[3], const float target[3],
                                     int32_t fov);
