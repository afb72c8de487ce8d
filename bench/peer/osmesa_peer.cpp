// The rasteriser benchmark's peer: Mesa's off-screen OpenGL, whose driver is
// llvmpipe, drawing the workloads of raster_workloads.h into a 640 x 448
// colour buffer (16-bit 5-6-5 or 32-bit RGBA) with a 24-bit depth buffer.
// llvmpipe reads LP_NUM_THREADS once, when the first context of the process
// is made, so the benchmark runs one of these per thread count and talks to
// it through its standard input and output, one line each way:
//   (start)   -> "ready THREADS RENDERER"   or "error TEXT"
//   load W    -> "ok CHECKSUM"              the workload's scene, set up and drawn twice
//   draw N    -> "WALL_NS CPU_NS"           N frames of it, each finished (glFinish)
//   save PATH -> "ok"                       the colour buffer as a binary PPM, top row first
//   quit
#include <GL/osmesa.h>
// After osmesa.h, which brings GL's own header: the buffer entry points.
#include <GL/glext.h>

#include <dirent.h>
#include <time.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../raster_workloads.h"

namespace {

double NowNs(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) * 1e9 + double(ts.tv_nsec);
}

// llvmpipe's rasteriser threads are named llvmpipe-0, llvmpipe-1, ...
int CountRasterThreads()
{
    int n = 0;
    DIR* dir = opendir("/proc/self/task");
    if (!dir)
        return -1;
    while (dirent* e = readdir(dir)) {
        if (e->d_name[0] == '.')
            continue;
        const std::string path = std::string("/proc/self/task/") + e->d_name + "/comm";
        if (FILE* f = std::fopen(path.c_str(), "r")) {
            char name[64] = {};
            if (std::fgets(name, sizeof name, f) && std::strncmp(name, "llvmpipe-", 9) == 0)
                ++n;
            std::fclose(f);
        }
    }
    closedir(dir);
    return n;
}

struct GlVertex {
    float x, y, z, w;
    float s, t;
    uint8_t r, g, b, a;
};

uint8_t Unit(uint8_t gs) { return uint8_t(std::min(255, gs * 2)); } // 0x80 -> 255

PFNGLGENBUFFERSPROC pGenBuffers;
PFNGLBINDBUFFERPROC pBindBuffer;
PFNGLBUFFERDATAPROC pBufferData;

struct Peer {
    std::vector<uint8_t> colour;
    GLuint buffer = 0, texture = 0;
    GLsizei vertexCount = 0;
};

// The buffer's rows run bottom to top; 5-6-5 or R, G, B, A bytes.
bool SavePicture(const Peer& peer, int bits, const char* path)
{
    FILE* f = std::fopen(path, "wb");
    if (!f)
        return false;
    std::fprintf(f, "P6\n%d %d\n255\n", rasterwork::kWidth, rasterwork::kHeight);
    std::vector<uint8_t> row(size_t(rasterwork::kWidth) * 3);
    for (int y = rasterwork::kHeight - 1; y >= 0; --y) {
        for (int x = 0; x < rasterwork::kWidth; ++x) {
            const size_t i = size_t(y) * rasterwork::kWidth + size_t(x);
            uint8_t* out = &row[size_t(x) * 3];
            if (bits == 16) {
                const uint16_t p = uint16_t(peer.colour[i * 2] | peer.colour[i * 2 + 1] << 8);
                out[0] = uint8_t((p >> 11) << 3);
                out[1] = uint8_t((p >> 5 & 63) << 2);
                out[2] = uint8_t((p & 31) << 3);
            } else {
                std::memcpy(out, &peer.colour[i * 4], 3);
            }
        }
        std::fwrite(row.data(), 1, row.size(), f);
    }
    return std::fclose(f) == 0;
}

void DrawFrame(const Peer& peer) { glDrawArrays(GL_TRIANGLES, 0, peer.vertexCount); }

// Uploads the scene once; the frames draw it from the buffer object, the
// driver's quickest path.
uint64_t LoadScene(Peer& peer, int workload)
{
    const rasterwork::Scene scene = rasterwork::MakeScene(workload);
    std::vector<GlVertex> verts;
    verts.reserve(scene.vertices.size());
    for (const rasterwork::Vertex& v : scene.vertices) {
        // Clip coordinates whose division by w gives the pixel and depth.
        const float w = 1.0f / v.q;
        GlVertex g{};
        g.x = (v.x / (rasterwork::kWidth / 2.0f) - 1.0f) * w;
        g.y = (1.0f - v.y / (rasterwork::kHeight / 2.0f)) * w;
        g.z = (2.0f * float(v.z) / 16777216.0f - 1.0f) * w;
        g.w = w;
        g.s = v.s;
        g.t = v.t;
        // The GS scales a colour by the texture with 0x80 as 1.0, and an
        // alpha in the blend so always; an untextured colour stands as it is.
        g.r = scene.textured ? Unit(v.r) : v.r;
        g.g = scene.textured ? Unit(v.g) : v.g;
        g.b = scene.textured ? Unit(v.b) : v.b;
        g.a = Unit(v.a);
        verts.push_back(g);
    }
    peer.vertexCount = GLsizei(verts.size());
    if (!peer.buffer)
        pGenBuffers(1, &peer.buffer);
    pBindBuffer(GL_ARRAY_BUFFER, peer.buffer);
    pBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(GlVertex)), verts.data(), GL_STATIC_DRAW);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(4, GL_FLOAT, sizeof(GlVertex), reinterpret_cast<void*>(offsetof(GlVertex, x)));
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(GlVertex), reinterpret_cast<void*>(offsetof(GlVertex, r)));
    glShadeModel(GL_SMOOTH);
    glDisable(GL_CULL_FACE);

    if (scene.textured) {
        const int side = 1 << scene.textureLog2;
        std::vector<uint8_t> rgba(scene.texels.size() * 4);
        for (size_t i = 0; i < scene.texels.size(); ++i) {
            const uint32_t t = scene.texels[i];
            rgba[i * 4 + 0] = uint8_t(t);
            rgba[i * 4 + 1] = uint8_t(t >> 8);
            rgba[i * 4 + 2] = uint8_t(t >> 16);
            rgba[i * 4 + 3] = Unit(uint8_t(t >> 24));
        }
        if (!peer.texture)
            glGenTextures(1, &peer.texture);
        glBindTexture(GL_TEXTURE_2D, peer.texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        const GLint filter = scene.bilinear ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glEnable(GL_TEXTURE_2D);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, sizeof(GlVertex), reinterpret_cast<void*>(offsetof(GlVertex, s)));
    } else {
        glDisable(GL_TEXTURE_2D);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    if (scene.blend) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    if (scene.depthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_GEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(scene.depthWrite ? GL_TRUE : GL_FALSE);
    glClearColor(0, 0, 0, 0);
    glClearDepth(0.0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDepthMask(scene.depthWrite ? GL_TRUE : GL_FALSE);
    // The first frames compile the state's shaders; the timed ones do not.
    DrawFrame(peer);
    DrawFrame(peer);
    glFinish();
    return rasterwork::SceneChecksum(scene);
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int bits = argc > 1 ? std::atoi(argv[1]) : 16;
    if (bits != 16 && bits != 32) {
        std::printf("error frame bits must be 16 or 32\n");
        return 2;
    }
    const GLenum format = bits == 16 ? GLenum(OSMESA_RGB_565) : GLenum(OSMESA_RGBA);
    OSMesaContext context = OSMesaCreateContextExt(format, 24, 0, 0, nullptr);
    Peer peer;
    peer.colour.assign(size_t(rasterwork::kWidth) * rasterwork::kHeight * size_t(bits / 8), 0);
    if (!context || !OSMesaMakeCurrent(context, peer.colour.data(), bits == 16 ? GL_UNSIGNED_SHORT_5_6_5 : GL_UNSIGNED_BYTE,
                                       rasterwork::kWidth, rasterwork::kHeight)) {
        std::printf("error no off-screen context\n");
        return 1;
    }
    pGenBuffers = reinterpret_cast<PFNGLGENBUFFERSPROC>(OSMesaGetProcAddress("glGenBuffers"));
    pBindBuffer = reinterpret_cast<PFNGLBINDBUFFERPROC>(OSMesaGetProcAddress("glBindBuffer"));
    pBufferData = reinterpret_cast<PFNGLBUFFERDATAPROC>(OSMesaGetProcAddress("glBufferData"));
    if (!pGenBuffers || !pBindBuffer || !pBufferData) {
        std::printf("error no buffer objects\n");
        return 1;
    }
    glViewport(0, 0, rasterwork::kWidth, rasterwork::kHeight);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::printf("ready %d %s\n", CountRasterThreads(), renderer ? renderer : "?");

    char line[256];
    bool loaded = false;
    while (std::fgets(line, sizeof line, stdin)) {
        int n = 0;
        if (std::sscanf(line, "load %d", &n) == 1) {
            if (n < 0 || n >= rasterwork::kWorkloadCount) {
                std::printf("error no workload %d\n", n);
                continue;
            }
            std::printf("ok %llu\n", static_cast<unsigned long long>(LoadScene(peer, n)));
            loaded = true;
        } else if (std::sscanf(line, "draw %d", &n) == 1) {
            if (!loaded || n < 1) {
                std::printf("error nothing to draw\n");
                continue;
            }
            const double wall0 = NowNs(CLOCK_MONOTONIC), cpu0 = NowNs(CLOCK_PROCESS_CPUTIME_ID);
            // Each frame waited for, as the project's side waits for its own.
            for (int i = 0; i < n; ++i) {
                DrawFrame(peer);
                glFinish();
            }
            const double wall = NowNs(CLOCK_MONOTONIC) - wall0, cpu = NowNs(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
            std::printf("%.0f %.0f\n", wall, cpu);
        } else if (std::strncmp(line, "save ", 5) == 0) {
            std::string path = line + 5;
            while (!path.empty() && (path.back() == '\n' || path.back() == '\r'))
                path.pop_back();
            std::printf(SavePicture(peer, bits, path.c_str()) ? "ok\n" : "error cannot write the picture\n");
        } else if (std::strncmp(line, "quit", 4) == 0) {
            break;
        } else {
            std::printf("error unknown command\n");
        }
    }
    OSMesaDestroyContext(context);
    return 0;
}
