// Ten players' worth of skinned meshes: a lit, textured body of 29 joints in
// eight batches per player, drawn into a frame's lists (the draw calls
// alone), and the whole frame through VU1 and the GS onto the display.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkmesh.h"
#include "Game/gfx/zkrender.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zktexupload.h"
#include "Game/gfx/zkview.h"
#include "Platform/gs/gs_graph.h"
#include "Platform/host/host.h"
#include "lib/scene_sample.h"
#include "lib/scene_writer.h"

namespace {

constexpr int kPlayers = 10;
constexpr int kJoints = 29;
constexpr int kBatches = 8;

// A body: per batch a band of strips over two neighbouring joints, about
// 700 vertices in all.
SceneDesc Body()
{
    SceneDesc d;
    d.name = "body";
    TextureImage tex;
    tex.name = "skin";
    tex.width = tex.height = 64;
    tex.bitsPerPixel = 32;
    for (int i = 0; i < 64 * 64; ++i) {
        const uint8_t px[4] = {uint8_t(i * 7), uint8_t(i * 3), 200, 0x80};
        tex.pixels.insert(tex.pixels.end(), px, px + 4);
    }
    d.textures = {tex};
    d.materials = {SceneSample_Material("skin", "skin")};
    SceneMesh m = SceneSample_Mesh("body", kZkMeshLit, kJoints);
    m.sphere[3] = 100;
    for (int b = 0; b < kBatches; ++b) {
        SceneBatch batch;
        for (int s = 0; s < 4; ++s) {
            SceneStrip strip;
            for (int i = 0; i < 22; ++i) {
                SceneVertex v = SceneSample_Vertex(float(i) * 2.0f - 20.0f, float(b * 8 + s * 2 + (i & 1)) - 32.0f,
                                                   (b * 3 + i / 8) % kJoints);
                v.uv[0] = float(i) / 22.0f;
                v.uv[1] = float(s & 1);
                v.normal[2] = -1;
                strip.vertices.push_back(v);
            }
            batch.strips.push_back(strip);
        }
        m.batches.push_back(batch);
    }
    d.meshes = {m};
    return d;
}

struct Players {
    HostOptions saved;
    ZkScene* scene = nullptr;
    ZkView view;
    std::vector<std::vector<float>> joints;

    Players()
    {
        saved = Host_GetOptions();
        Host_GetOptions().paced = false;
        sceGsResetGraph(0, 1, 2, 0);
        ZkLib_InitMemoryRange();
        ZkArena_InitScratchpad();
        ZkView_InitModule();
        ZkTexture_InitUpload();
        ZkRender_InitDisplay();
        alignas(128) static uint8_t heap[2u << 20];
        ZkHeap_Create(ZkLib_GetMainHeap(), heap, sizeof heap);
        ZkMaterial_CreateWhiteTexture();
        ZkMesh_InitModule();
        // The scene's data as a loaded chunk holds it: in EE memory,
        // relocated in place.
        std::vector<uint8_t> data;
        std::string error;
        SceneWriter_BuildScene(Body(), &data, nullptr, &error);
        alignas(128) static uint8_t block[1u << 20];
        if (data.size() <= sizeof block) {
            std::memcpy(block, data.data(), data.size());
            scene = reinterpret_cast<ZkScene*>(block);
            ZkScene_Relocate(scene, nullptr);
        }
        ZkView_InitOrthographic(&view);
        ZkView_SetProjection(&view, 224.0f, -320.0f, 640.0f, 448.0f, 1.0f, 1000.0f);
        const float pos[3] = {320.0f, 224.0f, -500.0f}, fwd[3] = {0, 0, 1}, up[3] = {0, -1, 0}, right[3] = {1, 0, 0};
        ZkView_SetFromAxes(&view, pos, fwd, up, right);
        view.lightCount = 1;
        view.lights[0].direction[2] = -1.0f;
        // Each player's skeleton: joints a little apart along a line.
        for (int p = 0; p < kPlayers; ++p) {
            std::vector<float> m(16 * kJoints, 0.0f);
            for (int j = 0; j < kJoints; ++j) {
                float* r = &m[size_t(16 * j)];
                r[0] = r[5] = r[10] = r[15] = 1.0f;
                r[12] = 60.0f + 55.0f * float(p) + float(j % 5);
                r[13] = 224.0f + float(j % 7);
            }
            joints.push_back(m);
        }
    }
    ~Players()
    {
        ZkMesh_ShutdownModule();
        ZkMaterial_FreeWhiteTexture();
        ZkRender_ShutdownDisplay();
        ZkTexture_ShutdownUpload();
        ZkLib_ClearMemoryRange();
        Host_GetOptions() = saved;
    }
    void Draw()
    {
        for (const std::vector<float>& m : joints)
            ZkMesh_Draw(&scene->meshes[0], m.data(), scene->materials.Get(), nullptr, 0, 0xFFFFFFFFu);
    }
};

// The draw calls of ten players: list building only.
void BM_MeshDrawTenPlayers(benchmark::State& state)
{
    Players p;
    if (!p.scene) {
        state.SkipWithError("the scene did not build");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        ZkRender_BeginFrame();
        ZkView_Apply(&p.view);
        state.ResumeTiming();
        p.Draw();
        state.PauseTiming();
        ZkRender_EndFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MeshDrawTenPlayers)->Unit(benchmark::kMicrosecond);

// The whole frame of ten players: lists, DMA, VU1 programs, texture upload,
// rasterising, one vertical blank each.
void BM_MeshFrameTenPlayers(benchmark::State& state)
{
    Players p;
    if (!p.scene) {
        state.SkipWithError("the scene did not build");
        return;
    }
    for (auto _ : state) {
        ZkRender_BeginFrame();
        ZkView_Apply(&p.view);
        p.Draw();
        ZkRender_EndFrame();
    }
}
BENCHMARK(BM_MeshFrameTenPlayers)->Unit(benchmark::kMicrosecond);

} // namespace
