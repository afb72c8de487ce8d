// The rasteriser's workloads as plain data, shared by the project's side
// (raster_peer_bench.cpp) and the OpenGL peer (peer/osmesa_peer.cpp), so
// that both draw the same triangles from the same bytes: positions in
// pixels, a 24-bit depth, the perspective's q (1/w), normalised texture
// coordinates, colours in the GS's scale and one 32-bit
// texture. No project header: the peer builds without the project.
#pragma once

#include <cstdint>
#include <vector>

namespace rasterwork {

constexpr int kWidth = 640;
constexpr int kHeight = 448;

enum Workload : int {
    kFullScreenBlended = 0, // full-screen quads, Gouraud, blended, no depth
    kGameBilinear = 1,      // game-like: small textured triangles, bilinear, depth tested
    kGameNearest = 2,       // the same triangles, nearest texels
    kGameBlended = 3,       // the same triangles, bilinear and blended, depth tested, not written
    kWorkloadCount = 4,
};

inline const char* WorkloadName(int w)
{
    static const char* const kNames[] = {"full_screen_blended", "game_bilinear", "game_nearest", "game_blended"};
    return w >= 0 && w < kWorkloadCount ? kNames[w] : "?";
}

struct Vertex {
    float x, y;             // pixels, the top left at 0, 0
    uint32_t z;             // 24 bits; greater is nearer (the depth test passes on >=)
    float q;                // 1/w of the perspective
    float s, t;             // texture coordinates, 1.0 is the texture's width or height
    uint8_t r, g, b, a;     // 0x80 is 1.0 for alpha, and for colours that modulate a texture
};

struct Scene {
    std::vector<Vertex> vertices; // three per triangle, drawn in order
    bool textured = false;
    bool bilinear = false;
    bool blend = false; // source alpha over the destination
    bool depthTest = false;
    bool depthWrite = false;
    int textureLog2 = 7;           // a square texture of 1 << textureLog2 texels a side
    std::vector<uint32_t> texels;  // A8B8G8R8 as the GS stores it, alpha 0x80 is 1.0, repeated
};

// Small and deterministic: the same scene on every machine and build.
struct Random {
    uint32_t state;
    uint32_t Next()
    {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    float Uniform(float lo, float hi) { return lo + (hi - lo) * float(Next() & 0xFFFF) / 65535.0f; }
};

// Full-screen quads stacked `overdraw` deep.
constexpr int kFullScreenOverdraw = 8;
// A game frame's drawing: about 10,000 triangles of some 80 pixels, the
// screen covered 2 to 3 times.
constexpr int kGameTriangles = 10000;

inline Scene MakeScene(int workload)
{
    Scene scene;
    Random rng{0x1234567u};
    if (workload == kFullScreenBlended) {
        scene.blend = true;
        const float xs[2] = {0, float(kWidth)}, ys[2] = {0, float(kHeight)};
        for (int layer = 0; layer < kFullScreenOverdraw; ++layer) {
            Vertex corner[4];
            for (int k = 0; k < 4; ++k) {
                Vertex& v = corner[k];
                v = Vertex{xs[k & 1], ys[k >> 1], 0, 1.0f, 0, 0, 0, 0, 0, 0x40};
                v.r = uint8_t(rng.Next());
                v.g = uint8_t(rng.Next());
                v.b = uint8_t(rng.Next());
            }
            const int tri[6] = {0, 1, 2, 1, 3, 2};
            for (int k : tri)
                scene.vertices.push_back(corner[k]);
        }
        return scene;
    }
    scene.textured = true;
    scene.bilinear = workload != kGameNearest;
    scene.blend = workload == kGameBlended;
    scene.depthTest = true;
    scene.depthWrite = workload != kGameBlended;
    const int side = 1 << scene.textureLog2;
    scene.texels.resize(size_t(side) * size_t(side));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const uint32_t alpha = 0x20u + uint32_t((x ^ y) & 0x3F) + ((x >> 4 & 1) ? 0x20u : 0u);
            const uint32_t r = uint32_t(x * 2), g = uint32_t(y * 2), b = uint32_t((x + y) * 3) & 0xFF;
            scene.texels[size_t(y) * size_t(side) + size_t(x)] = alpha << 24 | b << 16 | g << 8 | r;
        }
    for (int i = 0; i < kGameTriangles; ++i) {
        const float cx = rng.Uniform(-8.0f, float(kWidth) - 4.0f), cy = rng.Uniform(-8.0f, float(kHeight) - 4.0f);
        const float a = rng.Uniform(8, 17), b = rng.Uniform(-3, 3), c = rng.Uniform(-3, 3), d = rng.Uniform(8, 17);
        const float px[3] = {cx, cx + a, cx + c}, py[3] = {cy, cy + b, cy + d};
        const uint32_t z = 0x100000u + (rng.Next() & 0xDFFFFu);
        const float q = rng.Uniform(0.6f, 1.4f);
        // About one texel a pixel, anywhere in four repeats of the texture.
        const float s0 = rng.Uniform(0, 4), t0 = rng.Uniform(0, 4);
        const uint8_t grey = uint8_t(0x50 + (rng.Next() & 0x2F));
        for (int k = 0; k < 3; ++k) {
            Vertex v{};
            v.x = px[k];
            v.y = py[k];
            v.z = z + uint32_t(k) * 0x800u;
            v.q = q * (1.0f + 0.04f * float(k));
            v.s = s0 + (px[k] - cx) / float(side);
            v.t = t0 + (py[k] - cy) / float(side);
            v.r = uint8_t(grey + 0x10 * k);
            v.g = grey;
            v.b = uint8_t(grey + 0x08 * (2 - k));
            v.a = 0x80;
            scene.vertices.push_back(v);
        }
    }
    return scene;
}

// FNV-1a over the scene's bytes: both sides show they draw the same data.
inline uint64_t SceneChecksum(const Scene& scene)
{
    uint64_t h = 1469598103934665603ull;
    auto add = [&h](const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        for (size_t i = 0; i < n; ++i)
            h = (h ^ b[i]) * 1099511628211ull;
    };
    for (const Vertex& v : scene.vertices) {
        add(&v.x, 4);
        add(&v.y, 4);
        add(&v.z, 4);
        add(&v.q, 4);
        add(&v.s, 4);
        add(&v.t, 4);
        add(&v.r, 4);
    }
    const uint8_t flags[5] = {scene.textured, scene.bilinear, scene.blend, scene.depthTest, scene.depthWrite};
    add(flags, sizeof flags);
    add(scene.texels.data(), scene.texels.size() * 4);
    return h;
}

} // namespace rasterwork
