// animpose: draws one animation's pose at a time as a stick figure, from the
// front and from the side, into a PNG, so that a reader can look at a clip.
// The animation comes from a disc folder's three animation packages (the
// default set's or a user's own) or straight from the default set's source
// table; it is sampled with the game's own animation code.
//
//   animpose (--disc DIR | --table FILE) NUMBER SECONDS OUT.png
//
// Left: the front view (the player faces the reader, his left on the right).
// Right: the side view (the player faces right). Blue is the left side, red
// the right, the ball orange; the grid is 50 cm.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Game/anim/AnimSample.h"
#include "Game/anim/KAnim.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Platform/gs/gs_display.h"
#include "lib/anim_gen.h"

namespace {

// One panel is 420 pixels wide, or 262.5 cm at 1.6 pixels per cm; the picture holds two of them
// side by side, 840 pixels across.
constexpr int kPanel = 420, kHeight = 560;
constexpr float kScale = 1.6f;        // pixels per cm
// Rows grow downward, so heights are subtracted from this one. It leaves 325 cm above the floor
// and 25 cm below it for joints that dip under.
constexpr float kFloor = 520.0f;      // the floor's row

int Usage()
{
    std::fprintf(stderr, "usage: animpose (--disc DIR | --table FILE) NUMBER SECONDS OUT.png\n");
    return 2;
}

struct Canvas {
    GsPicture pic;
    // Clips to the picture, so lines and circles may run past its edges. The signs are tested
    // before the casts to size_t, which would turn a negative coordinate into a huge index.
    void Dot(int x, int y, uint32_t rgb)
    {
        if (x < 0 || y < 0 || x >= pic.width || y >= pic.height)
            return;
        uint8_t* p = &pic.rgb[(size_t(y) * size_t(pic.width) + size_t(x)) * 3];
        p[0] = uint8_t(rgb >> 16);
        p[1] = uint8_t(rgb >> 8);
        p[2] = uint8_t(rgb);
    }
    void Line(float x0, float y0, float x1, float y1, uint32_t rgb, int width)
    {
        // The longer extent sets the step count, so neighbouring points are at most a pixel apart
        // and leave no gap. The added one keeps n above zero when both ends coincide, as the loop
        // divides by it.
        const int n = int(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 1;
        for (int i = 0; i <= n; ++i) {
            const float u = float(i) / float(n);
            const int x = int(std::lround(x0 + (x1 - x0) * u)), y = int(std::lround(y0 + (y1 - y0) * u));
            // Integer halving makes the brush odd: width 1 gives one pixel, while 2 and 3 both
            // give three.
            for (int dy = -width / 2; dy <= width / 2; ++dy)
                for (int dx = -width / 2; dx <= width / 2; ++dx)
                    Dot(x + dx, y + dy, rgb);
        }
    }
    void Circle(float cx, float cy, float r, uint32_t rgb)
    {
        for (int a = 0; a < 96; ++a) {
            const float t0 = float(a) * 6.2831853f / 96.0f, t1 = float(a + 1) * 6.2831853f / 96.0f;
            Line(cx + r * std::cos(t0), cy + r * std::sin(t0), cx + r * std::cos(t1), cy + r * std::sin(t1), rgb, 2);
        }
    }
};

// Joints 0 and 9 to 14 belong to neither side and fall through to dark grey.
uint32_t JointColour(int j)
{
    if ((j >= 1 && j <= 4) || j >= 22)
        return 0x2050D0;   // left
    if ((j >= 5 && j <= 8) || (j >= 15 && j <= 21))
        return 0xD03030;   // right
    return 0x202020;
}

bool LoadBodies(const std::string& mode, const std::string& path, KAnimBodies* bodies, std::string* error)
{
    if (mode == "--disc")
        return KAnimWriter_Load(path, bodies, error);
    // The steps run in order and stop at the first that fails, with its message left in error for
    // main to print.
    AnimTable table;
    KAnimWriter writer;
    return AnimTable_Load(path, &table, error) && AnimGen_Build(table, &writer, error) &&
           KAnimWriter_BuildBodies(writer, bodies, error);
}

uint8_t* Copy(const std::vector<uint8_t>& v)
{
    // An empty vector still asks for one byte, so main can read a null result as a full heap. The
    // main heap must have been created first.
    auto* p = static_cast<uint8_t*>(ZkHeap_Alloc(ZkLib_GetMainHeap(), uint32_t(v.size() ? v.size() : 1)));
    if (p && !v.empty())
        std::memcpy(p, v.data(), v.size());
    return p;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 6 || (std::strcmp(argv[1], "--disc") != 0 && std::strcmp(argv[1], "--table") != 0))
        return Usage();
    char* end = nullptr;
    const long number = std::strtol(argv[3], &end, 10);
    if (*end || number < 0 || number >= kAnimCount)
        return Usage();
    const float seconds = std::strtof(argv[4], &end);
    // Written as a negated comparison so that NaN is refused too; the upper bound refuses
    // infinity.
    if (*end || !(seconds >= 0.0f) || seconds > 1e4f)
        return Usage();

    KAnimBodies bodies;
    std::string error;
    if (!LoadBodies(argv[1], argv[2], &bodies, &error)) {
        std::fprintf(stderr, "animpose: %s\n", error.c_str());
        return 1;
    }
    // 48 MB is too much for a stack, hence static. The heap has to be in place before the first
    // Copy.
    alignas(128) static uint8_t heap[48u << 20];
    ZkHeap_Create(ZkLib_GetMainHeap(), heap, sizeof heap);
    KAnim_SetLogFunction(nullptr);
    uint8_t* fat = Copy(bodies.fat);
    uint8_t* hdr = Copy(bodies.hdr);
    uint8_t* dat = Copy(bodies.dat);
    if (!fat || !hdr || !dat) {
        std::fprintf(stderr, "animpose: the packages do not fit in memory\n");
        return 1;
    }
    // The sizes come from the vectors, so an empty package is passed as 0 bytes although its block
    // has one.
    KAnim_InitFromBodies(fat, uint32_t(bodies.fat.size()), hdr, uint32_t(bodies.hdr.size()), dat,
                         uint32_t(bodies.dat.size()));
    const AnimRef ref = Anim_Ref(int(number));
    const KAnimHeader* h = KAnim_GetHeader(ref, 1);
    // An entry that shares the standing animation's header has no clip of its own. The standing
    // number is exempt because it would match itself. This only warns, and the drawing goes on.
    if (!h || (number != kAnimStand && g_KAnimTable[number].header.Get() == g_KAnimTable[kAnimStand].header.Get()))
        std::fprintf(stderr, "animpose: animation %ld has no data of its own; drawing the standing animation\n",
                     number);
    if (h)
        std::printf("animation %ld: %.3f s, %u frames, flags 0x%x, properties 0x%08x, root speed %.1f cm/s\n",
                    number, double(h->duration), h->frameCount, h->flags, h->properties, double(h->rootSpeed));

    float joints[kPlayerJointCount][3];
    for (int j = 0; j < kPlayerJointCount; ++j)
        Anim_GetJointPosition(ref, j, joints[j], seconds);
    AnimRootSample root{};
    Anim_SampleRoot(ref, &root, seconds);
    // Yaw counts 65536 units to a turn, so 16384 prints as 90 degrees.
    std::printf("root at %.1f s: x %.1f y %.1f z %.1f yaw %.1f degrees\n", double(seconds), double(root.x),
                double(root.y), double(root.z), double(root.yaw) * 360.0 / 65536.0);
    // Joint heights get the root's height added, as in the picture. The root's x and z are left
    // out, so the figure stays in its panel however far the clip travels.
    for (int j = 0; j < kPlayerJointCount; ++j)
        std::printf("  %2d %-10s %7.1f %7.1f %7.1f\n", j, g_PlayerSkeletonNames[j], double(joints[j][0]),
                    double(joints[j][1] + root.y), double(joints[j][2]));
    float ball[3] = {0.0f, 0.0f, 0.0f};
    const bool hasBall = Anim_GetFirstHandEvent(ref) >= 0 || (h && h->extraTrackCount);
    if (hasBall)
        Anim_GetBallOffset(ref, ball, 1.0f, seconds, 10);

    Canvas c;
    c.pic.width = 2 * kPanel;
    c.pic.height = kHeight;
    // Dot indexes this buffer by width and height, so it must be sized before anything is drawn.
    c.pic.rgb.assign(size_t(c.pic.width) * size_t(c.pic.height) * 3, 0xF4);
    for (int panel = 0; panel < 2; ++panel) {
        const float cx = float(panel * kPanel + kPanel / 2);
        for (int g = -4; g <= 4; ++g)
            c.Line(cx + float(g) * 50.0f * kScale, 0.0f, cx + float(g) * 50.0f * kScale, kFloor, 0xDDDDDD, 1);
        // Lines are 80 pixels apart: 0 cm lies on row 520 and 300 cm on row 40.
        for (int g = 0; g <= 6; ++g)
            c.Line(float(panel * kPanel), kFloor - float(g) * 50.0f * kScale, float(panel * kPanel + kPanel),
                   kFloor - float(g) * 50.0f * kScale, 0xDDDDDD, 1);
        c.Line(float(panel * kPanel), kFloor, float(panel * kPanel + kPanel), kFloor, 0x808080, 2);
        // Front: x (the player's left) to the right; side: z (forward) to the right.
        auto px = [&](const float* p) { return cx + (panel == 0 ? p[0] : p[2]) * kScale; };
        // With the root at height 0, a point 100 cm up lands on row 520 - 160 = 360.
        auto py = [&](const float* p) { return kFloor - (p[1] + root.y) * kScale; };
        // Each joint draws the bone to its parent, so joint 0 has none of its own.
        for (int j = 1; j < kPlayerJointCount; ++j) {
            const int parent = g_PlayerSkeletonParents[j];
            c.Line(px(joints[parent]), py(joints[parent]), px(joints[j]), py(joints[j]), JointColour(j), 3);
        }
        c.Circle(px(joints[14]), py(joints[14]) - 6.0f * kScale, 9.0f * kScale, 0x202020);
        // Drawn after the bones so that they don't hide it; the radius comes to about 19 pixels.
        if (hasBall)
            c.Circle(px(ball), py(ball), 12.065f * kScale, 0xE07010);
        c.Line(float(panel * kPanel + kPanel - 1), 0.0f, float(panel * kPanel + kPanel - 1), float(kHeight), 0x404040,
               1);
    }
    if (!Gs_WritePng(c.pic, argv[5], &error)) {
        std::fprintf(stderr, "animpose: %s\n", error.c_str());
        return 1;
    }
    KAnim_Shutdown();
    return 0;
}
