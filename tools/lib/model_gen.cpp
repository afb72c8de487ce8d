#include "lib/model_gen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "Game/anim/BasketNet.h"
#include "Game/anim/PlayerModels.h"
#include "Game/anim/PlayerSkeleton.h"
#include "Game/core/zkres.h"
#include "Game/gfx/zkmesh.h"
#include "Game/gfx/zktexture.h"
#include "Game/physics/Ball.h"
#include "Game/physics/Basket.h"
#include "Game/sim/Court.h"
#include "Game/arena/Crowd.h"
#include "lib/sound_writer.h"
#include "lib/stadium_writer.h"
#include "lib/text_table.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr uint32_t kScene = ZkRes_FourCC("SCNE");

using Vec = std::array<float, 3>;
using Rgb = std::array<uint8_t, 3>;

Vec Add(Vec a, Vec b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec Sub(Vec a, Vec b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec Mul(Vec a, float s) { return {a[0] * s, a[1] * s, a[2] * s}; }
float Dot(Vec a, Vec b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec Cross(Vec a, Vec b) { return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]}; }
Vec Norm(Vec a)
{
    const float l = std::sqrt(Dot(a, a));
    return l > 0 ? Mul(a, 1.0f / l) : Vec{0, 1, 0};
}
Vec Lerp(Vec a, Vec b, float t) { return Add(a, Mul(Sub(b, a), t)); }

// A small deterministic hash for colour variation (planks, seats).
uint32_t Hash(uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

Rgb Shade(Rgb c, float f)
{
    Rgb out;
    for (int i = 0; i < 3; ++i) {
        const float v = std::round(float(c[i]) * f);
        out[i] = uint8_t(v < 0 ? 0 : (v > 255 ? 255 : v));
    }
    return out;
}

// The bind pose: each joint's position, its bone offsets summed from the root.
Vec JointAt(int joint)
{
    Vec p{0, 0, 0};
    for (int j = joint; j != 0; j = g_PlayerSkeletonParents[j])
        p = Add(p, {g_PlayerBoneOffsets[j][0], g_PlayerBoneOffsets[j][1], g_PlayerBoneOffsets[j][2]});
    return p;
}

int Joint(const char* name)
{
    for (int j = 0; j < kPlayerJointCount; ++j)
        if (std::string(g_PlayerSkeletonNames[j]) == name)
            return j;
    std::abort();
}

std::vector<SceneJoint> SkeletonJoints()
{
    std::vector<SceneJoint> joints;
    for (int j = 0; j < kPlayerJointCount; ++j) {
        SceneJoint sj;
        sj.name = g_PlayerSkeletonNames[j];
        sj.parent = j == 0 ? -1 : g_PlayerSkeletonParents[j];
        const Vec at = JointAt(j);
        for (int k = 0; k < 3; ++k) {
            sj.pivot[k] = g_PlayerBoneOffsets[j][k];
            sj.bind[k] = at[k];
        }
        joints.push_back(sj);
    }
    return joints;
}

// Collects the strips of a mesh by material.
struct MeshBuilder {
    SceneMesh mesh;
    std::map<uint32_t, size_t> batchOf;
    Rgb color{255, 255, 255};   // of the next vertices (unlit meshes)

    SceneBatch& Batch(uint32_t material)
    {
        auto it = batchOf.find(material);
        if (it != batchOf.end())
            return mesh.batches[it->second];
        batchOf[material] = mesh.batches.size();
        SceneBatch b;
        b.material = material;
        mesh.batches.push_back(b);
        return mesh.batches.back();
    }

    SceneVertex V(Vec p, Vec n, float u, float v, int joint) const
    {
        SceneVertex x;
        for (int k = 0; k < 3; ++k) {
            x.position[k] = p[k];
            x.normal[k] = n[k];
        }
        x.uv[0] = u;
        x.uv[1] = v;
        // Unlit colours are on the GS scale: 0x80 is full.
        for (int k = 0; k < 3; ++k)
            x.color[k] = uint8_t((color[k] + 1) / 2);
        x.color[3] = 0x80;
        x.joint = joint;
        return x;
    }

    void Strip(uint32_t material, std::vector<SceneVertex> vertices)
    {
        SceneStrip s;
        s.vertices = std::move(vertices);
        Batch(material).strips.push_back(std::move(s));
    }

    // A quad p0 p1 p2 p3 (in order round its edge) with one normal.
    void Quad(uint32_t material, Vec p0, Vec p1, Vec p2, Vec p3, int joint = 0, float u0 = 0, float v0 = 0,
              float u1 = 1, float v1 = 1)
    {
        const Vec n = Norm(Cross(Sub(p1, p0), Sub(p3, p0)));
        Strip(material, {V(p0, n, u0, v0, joint), V(p1, n, u1, v0, joint), V(p3, n, u0, v1, joint),
                         V(p2, n, u1, v1, joint)});
    }

    // A flat quad on the floor plane at height y, x0..x1 by z0..z1.
    void FloorQuad(uint32_t material, float x0, float z0, float x1, float z1, float y)
    {
        Quad(material, {x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1});
    }

    // An axis-aligned box, its six faces.
    void Box(uint32_t material, Vec lo, Vec hi, int joint = 0)
    {
        const Vec c[8] = {{lo[0], lo[1], lo[2]}, {hi[0], lo[1], lo[2]}, {hi[0], hi[1], lo[2]}, {lo[0], hi[1], lo[2]},
                          {lo[0], lo[1], hi[2]}, {hi[0], lo[1], hi[2]}, {hi[0], hi[1], hi[2]}, {lo[0], hi[1], hi[2]}};
        Quad(material, c[4], c[5], c[6], c[7], joint);   // +z
        Quad(material, c[1], c[0], c[3], c[2], joint);   // -z
        Quad(material, c[5], c[1], c[2], c[6], joint);   // +x
        Quad(material, c[0], c[4], c[7], c[3], joint);   // -x
        Quad(material, c[3], c[7], c[6], c[2], joint);   // +y
        Quad(material, c[0], c[1], c[5], c[4], joint);   // -y
    }

    // A tube from a to b of `sides` sides, elliptical (rx across, rz the
    // other way), radii scaled from ra at a to rb at b; its two rings on
    // the joints ja and jb. Texture u runs round it (u0..u1), v along it.
    void Tube(uint32_t material, Vec a, Vec b, float rx, float rz, float ra, float rb, int sides, int ja, int jb,
              float u0 = 0, float u1 = 1, float v0 = 0, float v1 = 1)
    {
        const Vec d = Norm(Sub(b, a));
        const Vec ref = std::fabs(d[2]) < 0.9f ? Vec{0, 0, 1} : Vec{0, 1, 0};
        const Vec e2 = Norm(Sub(ref, Mul(d, Dot(ref, d))));
        const Vec e1 = Norm(Cross(e2, d));
        std::vector<SceneVertex> strip;
        for (int i = 0; i <= sides; ++i) {
            const float t = 2.0f * kPi * float(i % sides) / float(sides);
            const float c = std::cos(t), s = std::sin(t);
            const Vec n = Norm(Add(Mul(e1, c / rx), Mul(e2, s / rz)));
            const Vec off = Add(Mul(e1, c * rx), Mul(e2, s * rz));
            const float u = u0 + (u1 - u0) * float(i) / float(sides);
            strip.push_back(V(Add(a, Mul(off, ra)), n, u, v0, ja));
            strip.push_back(V(Add(b, Mul(off, rb)), n, u, v1, jb));
        }
        Strip(material, std::move(strip));
    }

    // An ellipsoid about c with the radii, `slices` round and `stacks` up.
    void Ellipsoid(uint32_t material, Vec c, Vec r, int slices, int stacks, int joint)
    {
        for (int k = 0; k < stacks; ++k) {
            std::vector<SceneVertex> strip;
            for (int i = 0; i <= slices; ++i) {
                const float t = 2.0f * kPi * float(i % slices) / float(slices);
                for (int e = 0; e < 2; ++e) {
                    const float phi = kPi * (float(k + e) / float(stacks) - 0.5f);
                    const Vec unit{std::cos(phi) * std::cos(t), std::sin(phi), std::cos(phi) * std::sin(t)};
                    const Vec p = Add(c, {unit[0] * r[0], unit[1] * r[1], unit[2] * r[2]});
                    const Vec n = Norm({unit[0] / r[0], unit[1] / r[1], unit[2] / r[2]});
                    strip.push_back(V(p, n, float(i) / float(slices), float(k + e) / float(stacks), joint));
                }
            }
            Strip(material, std::move(strip));
        }
    }

    // A flat band along a polyline on the floor, `width` wide.
    void FloorLine(uint32_t material, const std::vector<std::array<float, 2>>& points, float width, float y)
    {
        std::vector<SceneVertex> strip;
        const Vec up{0, 1, 0};
        for (size_t i = 0; i < points.size(); ++i) {
            const auto& p = points[i];
            const auto& a = points[i == 0 ? 0 : i - 1];
            const auto& b = points[i + 1 < points.size() ? i + 1 : i];
            Vec dir = Norm({b[0] - a[0], 0, b[1] - a[1]});
            const Vec side{-dir[2] * width * 0.5f, 0, dir[0] * width * 0.5f};
            strip.push_back(V({p[0] - side[0], y, p[1] - side[2]}, up, 0, 0, 0));
            strip.push_back(V({p[0] + side[0], y, p[1] + side[2]}, up, 1, 0, 0));
        }
        Strip(material, std::move(strip));
    }
};

// One-joint meshes (the court, the ball) and skinned ones.
SceneMesh NewMesh(const std::string& name, uint32_t kind, bool skinned, float radius, Vec centre = {0, 0, 0})
{
    SceneMesh m;
    m.name = name;
    m.kind = kind;
    for (int k = 0; k < 3; ++k)
        m.sphere[k] = centre[k];
    m.sphere[3] = radius;
    if (skinned)
        m.joints = SkeletonJoints();
    else
        m.joints.push_back({name + "_root", -1, {0, 0, 0}, {0, 0, 0}});
    return m;
}

SceneMaterial Material(const std::string& name, const std::string& texture = "")
{
    SceneMaterial m;
    m.name = name;
    m.textureName = texture;
    return m;
}

// A texture of the size and depth, its texels still to come.
TextureImage BlankTexture(const std::string& name, int width, int height, uint8_t bitsPerPixel)
{
    TextureImage t;
    t.name = name;
    t.width = uint16_t(width);
    t.height = uint16_t(height);
    t.bitsPerPixel = bitsPerPixel;
    return t;
}

// A 32-bit opaque texture painted texel by texel.
TextureImage PaintedTexture(const std::string& name, int width, int height, const std::function<Rgb(int, int)>& paint)
{
    TextureImage t = BlankTexture(name, width, height, 32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgb c = paint(x, y);
            t.pixels.insert(t.pixels.end(), {c[0], c[1], c[2], 0x80});
        }
    return t;
}

// A texture of one colour, 8 x 8.
TextureImage SolidTexture(const std::string& name, Rgb c)
{
    return PaintedTexture(name, 8, 8, [c](int, int) { return c; });
}

// The scene of one mesh on one node.
SceneDesc OneNodeScene(const std::string& name, const SceneMesh& mesh, std::vector<SceneMaterial> materials,
                       std::vector<TextureImage> textures = {})
{
    SceneDesc s;
    s.name = name;
    s.meshes = {mesh};
    s.materials = std::move(materials);
    s.textures = std::move(textures);
    SceneNode node;
    node.name = name;
    node.meshName = mesh.name;
    s.nodes = {node};
    return s;
}

// A scene of one node a mesh, each node named and its mesh bound by name;
// the nodes share the scene's materials.
SceneDesc MultiNodeScene(const std::string& name, const std::vector<std::pair<std::string, SceneMesh>>& parts,
                         std::vector<SceneMaterial> materials, std::vector<TextureImage> textures = {})
{
    SceneDesc s;
    s.name = name;
    s.materials = std::move(materials);
    s.textures = std::move(textures);
    for (const auto& [nodeName, mesh] : parts) {
        s.meshes.push_back(mesh);
        SceneNode node;
        node.name = nodeName;
        node.meshName = mesh.name;
        s.nodes.push_back(node);
    }
    return s;
}

// The box round every vertex of a mesh; its bounding sphere set from it.
std::array<Vec, 2> FitBounds(SceneMesh* mesh);

// The octree box of a scene node's fitted mesh; lo and hi grow to hold it.
OctreeBoxDesc FittedBox(SceneMesh* mesh, int node, Vec* lo, Vec* hi)
{
    const auto bounds = FitBounds(mesh);
    OctreeBoxDesc box;
    for (int k = 0; k < 3; ++k) {
        box.origin[k] = bounds[0][k];
        box.size[k] = bounds[1][k] - bounds[0][k];
        (*lo)[k] = std::min((*lo)[k], bounds[0][k]);
        (*hi)[k] = std::max((*hi)[k], bounds[1][k]);
    }
    box.sceneNode = node;
    return box;
}

std::array<Vec, 2> FitBounds(SceneMesh* mesh)
{
    Vec lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (const SceneBatch& b : mesh->batches)
        for (const SceneStrip& st : b.strips)
            for (const SceneVertex& v : st.vertices)
                for (int k = 0; k < 3; ++k) {
                    lo[k] = std::min(lo[k], v.position[k]);
                    hi[k] = std::max(hi[k], v.position[k]);
                }
    const Vec c = Mul(Add(lo, hi), 0.5f);
    const Vec half = Sub(hi, c);
    for (int k = 0; k < 3; ++k)
        mesh->sphere[k] = c[k];
    mesh->sphere[3] = std::sqrt(Dot(half, half)) + 1.0f;
    return {lo, hi};
}

int Sides(int level, int high) { return level == 0 ? high : (level == 1 ? (high * 2 + 2) / 3 : 4); }

constexpr float kBodyRadius = 110.0f;   // of every body mesh's sphere about the root

// ---- The body, by part ------------------------------------------------------------

// The head (an egg above the head joint) and neck, the hands (a palm and a
// fingers block each).
void AddHead(MeshBuilder* b, uint32_t material, int level, float scale)
{
    const int head = Joint("head"), neck = Joint("neck");
    const Vec h = JointAt(head);
    const int slices = Sides(level, 10), stacks = level == 2 ? 3 : (level == 1 ? 4 : 6);
    b->Ellipsoid(material, Add(h, {0, 9.5f * scale, 1.5f}), {8.5f * scale, 11.5f * scale, 10.0f * scale}, slices,
                 stacks, head);
    b->Tube(material, JointAt(neck), Add(h, {0, 3, 0}), 1, 1, 5.5f, 5.0f, Sides(level, 8), neck, neck);
}

void AddHands(MeshBuilder* b, uint32_t material)
{
    for (const char* side : {"l", "r"}) {
        const int hand = Joint((std::string(side) + "hand").c_str());
        const int fingers = Joint((std::string(side) + "fingers").c_str());
        const Vec a = JointAt(hand), f = JointAt(fingers);
        const float sx = f[0] > a[0] ? 1.0f : -1.0f;
        b->Box(material, {std::min(a[0], f[0]), a[1] - 2.0f, a[2] - 4.5f}, {std::max(a[0], f[0]), a[1] + 2.0f, a[2] + 4.5f},
               hand);
        b->Box(material, {std::min(f[0], f[0] + sx * 8.0f), f[1] - 1.5f, f[2] - 4.0f},
               {std::max(f[0], f[0] + sx * 8.0f), f[1] + 1.5f, f[2] + 4.0f}, fingers);
    }
}

// Arms from the shoulder to the wrist, the legs from mid-thigh down, shoes.
void AddArmsAndLegs(MeshBuilder* b, uint32_t skin, uint32_t shoe, int level)
{
    const int sides = Sides(level, 8);
    for (const char* s : {"l", "r"}) {
        const std::string p(s);
        const int humerus = Joint((p + "humerus").c_str()), roll = Joint((p + "roll").c_str());
        const int radius = Joint((p + "radius").c_str()), wrist = Joint((p + "wrist").c_str());
        const int hand = Joint((p + "hand").c_str());
        b->Tube(skin, JointAt(humerus), JointAt(roll), 1, 1, 6.0f, 5.5f, sides, humerus, humerus);
        b->Tube(skin, JointAt(roll), Add(JointAt(radius), Mul(Norm(Sub(JointAt(radius), JointAt(roll))), 2.0f)), 1, 1,
                5.5f, 5.0f, sides, roll, roll);
        b->Tube(skin, JointAt(radius), JointAt(wrist), 1, 1, 5.0f, 4.5f, sides, radius, radius);
        b->Tube(skin, JointAt(wrist), Add(JointAt(hand), Mul(Norm(Sub(JointAt(hand), JointAt(wrist))), 1.0f)), 1, 1,
                4.5f, 3.5f, sides, wrist, wrist);

        const int femur = Joint((p + "femur").c_str()), tibia = Joint((p + "tibia").c_str());
        const int foot = Joint((p + "foot").c_str()), toes = Joint((p + "toes").c_str());
        const Vec hip = JointAt(femur), knee = JointAt(tibia), ankle = JointAt(foot), toe = JointAt(toes);
        b->Tube(skin, Lerp(hip, knee, 0.5f), Add(knee, {0, -2, 0}), 1, 1, 8.0f, 6.5f, sides, femur, femur);
        b->Tube(skin, knee, Add(ankle, {0, 2, 0}), 1, 1, 6.5f, 4.5f, sides, tibia, tibia);
        // The shoe: from behind the ankle to past the toes, sole on the floor.
        b->Box(shoe, {ankle[0] - 5.0f, toe[1] - 3.0f, ankle[2] - 7.0f}, {ankle[0] + 5.0f, ankle[1] + 3.0f, ankle[2] + 5.0f},
               foot);
        b->Box(shoe, {toe[0] - 5.0f, toe[1] - 3.0f, toe[2] - 9.0f}, {toe[0] + 5.0f, toe[1] + 3.5f, toe[2] + 7.0f}, toes);
    }
}

// The jersey (a tube from the hips to the shoulders) and the shorts (round
// the hips and down each thigh), textured from the uniform texture: jersey
// in its top half, shorts in its bottom half.
void AddUniform(MeshBuilder* b, uint32_t uniform, uint32_t number, int level, bool referee)
{
    const int sides = Sides(level, 12);
    struct Ring {
        const char* joint;
        float y, rx, rz;
    };
    const Ring jersey[] = {
        {"root", -6.0f, 17.0f, 12.0f}, {"lowerback", 6.0f, 16.0f, 11.0f},   {"midback", 16.0f, 16.0f, 11.0f},
        {"upperback", 28.0f, 18.0f, 12.0f}, {"thorax", 44.0f, 19.5f, 12.0f}, {"thorax", 53.0f, 17.0f, 10.0f},
        {"thorax", 56.0f, 9.0f, 7.0f},
    };
    const int rings = int(sizeof jersey / sizeof jersey[0]);
    for (int i = 0; i + 1 < rings; ++i) {
        const Ring& a = jersey[i];
        const Ring& c = jersey[i + 1];
        const float v0 = 0.5f * float(rings - 1 - i) / float(rings - 1);
        const float v1 = 0.5f * float(rings - 2 - i) / float(rings - 1);
        // Two rings of different shapes: the tube's radii are the first
        // ring's, scaled to the second at its end.
        MeshBuilder part;
        part.Tube(uniform, {0, a.y, 0}, {0, c.y, 0}, a.rx, a.rz, 1.0f, 1.0f, sides, Joint(a.joint), Joint(c.joint), 0,
                  1, v0, v1);
        // Reshape the far ring to the second ring's radii.
        for (SceneStrip& s : part.mesh.batches[0].strips)
            for (size_t k = 1; k < s.vertices.size(); k += 2) {
                s.vertices[k].position[0] *= c.rx / a.rx;
                s.vertices[k].position[2] *= c.rz / a.rz;
            }
        b->Strip(uniform, part.mesh.batches[0].strips[0].vertices);
    }
    // Shorts: round the hips, then down each thigh to above the knee.
    b->Tube(uniform, {0, -18.0f, 0}, {0, -5.0f, 0}, 17.5f, 12.5f, 1.0f, 1.0f, sides, 0, 0, 0, 1, 1.0f, 0.55f);
    for (const char* s : {"l", "r"}) {
        const int femur = Joint((std::string(s) + "femur").c_str()), tibia = Joint((std::string(s) + "tibia").c_str());
        const Vec hip = JointAt(femur), knee = JointAt(tibia);
        b->Tube(uniform, Add(hip, {0, 2, 0}), Lerp(hip, knee, referee ? 1.05f : 0.55f), 1, 1, 10.0f, 8.5f,
                Sides(level, 8), femur, femur, 0, 1, 0.6f, 1.0f);
    }
    if (number == ~0u)
        return;
    // The jersey number, front and back, on the number texture.
    const int chest = Joint("upperback");
    const float y0 = 22.0f, y1 = 40.0f, hw = 11.0f;
    b->Quad(number, {hw, y0, 12.6f}, {-hw, y0, 12.6f}, {-hw, y1, 12.6f}, {hw, y1, 12.6f}, chest, 0, 1, 1, 0);
    b->Quad(number, {-hw, y0, -12.6f}, {hw, y0, -12.6f}, {hw, y1, -12.6f}, {-hw, y1, -12.6f}, chest, 0, 1, 1, 0);
}

// The referee's shirt: black and white stripes, black shorts.
TextureImage RefereeTexture()
{
    return PaintedTexture("refuni", 32, 32, [](int x, int y) {
        const uint8_t v = y < 16 && (x / 2) % 2 == 0 ? 235 : 25;
        return Rgb{v, v, v};
    });
}

// A skinned figure of one mesh: head, hands, arms, legs, shoes, clothes.
// With `armLegMaterial`, the arms and legs wear that material (of the same
// skin) instead of the face's.
// The figure's materials: skin, shoes, clothes, then the arms' and legs'.
constexpr uint32_t kFigureClothMaterial = 2;

SceneDesc Figure(const std::string& name, Rgb skin, Rgb shoe, const TextureImage& clothes, const char* skinMaterial,
                 const char* clothMaterial, bool referee, const char* armLegMaterial = nullptr)
{
    MeshBuilder b;
    b.mesh = NewMesh(name + "_mesh", kZkMeshLit, true, kBodyRadius);
    AddHead(&b, 0, 1, 1.0f);
    AddHands(&b, 0);
    AddArmsAndLegs(&b, armLegMaterial ? 3 : 0, 1, 1);
    AddUniform(&b, kFigureClothMaterial, ~0u, 1, referee);
    std::vector<SceneMaterial> materials = {Material(skinMaterial, name + "_skin"), Material("shoe", name + "_shoe"),
                                            Material(clothMaterial, clothes.name)};
    if (armLegMaterial)
        materials.push_back(Material(armLegMaterial, name + "_skin"));
    return OneNodeScene(name, b.mesh, std::move(materials),
                        {SolidTexture(name + "_skin", skin), SolidTexture(name + "_shoe", shoe), clothes});
}

// ---- The court ---------------------------------------------------------------------

constexpr float kLineY = 0.6f;
constexpr float kPaintY = 0.3f;
constexpr float kBaseline = kCourtHalfLength;
constexpr float kSideline = kCourtHalfWidth;

std::vector<std::array<float, 2>> Arc(float cx, float cz, float r, float a0, float a1, int steps)
{
    std::vector<std::array<float, 2>> p;
    for (int i = 0; i <= steps; ++i) {
        const float a = a0 + (a1 - a0) * float(i) / float(steps);
        p.push_back({cx + r * std::cos(a), cz + r * std::sin(a)});
    }
    return p;
}

} // namespace

std::array<uint8_t, 3> ModelLooks::Color(const std::string& name) const
{
    auto it = colors.find(name);
    return it != colors.end() ? it->second : Rgb{128, 128, 128};
}

float ModelLooks::Size(const std::string& name, float fallback) const
{
    auto it = sizes.find(name);
    return it != sizes.end() ? it->second : fallback;
}

bool ModelGen_ReadLooks(const std::string& path, ModelLooks* out, std::string* error)
{
    std::vector<TextTableRow> rows;
    if (!TextTable_Read(path, &rows)) {
        *error = "cannot read " + path;
        return false;
    }
    for (const TextTableRow& row : rows) {
        const auto& f = row.fields;
        auto number = [&](const std::string& text, float* v) {
            char* end = nullptr;
            *v = std::strtof(text.c_str(), &end);
            return !text.empty() && end && !*end;
        };
        float v[3];
        if (f.size() == 4 && number(f[1], &v[0]) && number(f[2], &v[1]) && number(f[3], &v[2]) && v[0] >= 0 &&
            v[0] <= 255 && v[1] >= 0 && v[1] <= 255 && v[2] >= 0 && v[2] <= 255) {
            out->colors[f[0]] = {uint8_t(v[0]), uint8_t(v[1]), uint8_t(v[2])};
        } else if (f.size() == 2 && number(f[1], &v[0])) {
            out->sizes[f[0]] = v[0];
        } else {
            *error = path + ":" + std::to_string(row.line) + ": wants name|red|green|blue or name|size";
            return false;
        }
    }
    return true;
}

SceneDesc ModelGen_HeadHands(const ModelLooks& looks, int level)
{
    MeshBuilder b;
    const std::string name = "headhands" + std::to_string(level);
    b.mesh = NewMesh(name + "_mesh", kZkMeshLit, true, kBodyRadius);
    AddHead(&b, 0, level, 1.0f);
    AddHands(&b, 1);
    return OneNodeScene(name, b.mesh, {Material("face", "skin_head"), Material("handshdr", "skin_hand")},
                        {SolidTexture("skin_head", looks.Color("skin")), SolidTexture("skin_hand", looks.Color("skin"))});
}

// The player's body: each arm segment and the shoulders in a skin material
// of its own (the looks hide a segment under its pad or band, the shoulders
// and upper arms under sleeves), the legs and shoes; over them the three
// heights of socks, the pads, wrist bands and undershirt pieces the looks
// show from the player's record.
SceneDesc ModelGen_Body(const ModelLooks& looks, int level)
{
    MeshBuilder b;
    const std::string name = "body" + std::to_string(level);
    b.mesh = NewMesh(name + "_mesh", kZkMeshLit, true, kBodyRadius);
    std::vector<SceneMaterial> materials;
    auto material = [&](const std::string& m, const std::string& texture) {
        materials.push_back(Material(m, texture));
        return uint32_t(materials.size() - 1);
    };
    const uint32_t legs = material("legshdr", "skin_body"), shoe = material("shoe", "shoe_body");
    const uint32_t shoulders = material("shouldershdr", "skin_body");
    const uint32_t sleeves = material("t1shdr_DOUBLESIDED", "tshirt_body");
    const uint32_t vest = material("t2shdr_DOUBLESIDED", "tshirt_body");
    const uint32_t collar = material("nckshdr_DOUBLESIDED", "tshirt_body");
    const char* const socks[3] = {"anklesockshdr", "mediumsockshdr", "highsockshdr"};
    const float sockHeights[3] = {0.12f, 0.3f, 0.55f};
    uint32_t sockMaterials[3];
    for (int k = 0; k < 3; ++k)
        sockMaterials[k] = material(socks[k], "sock_body");
    // What is worn over the skin is drawn coarser than the skin itself.
    const int sides = Sides(level, 8), worn = Sides(level, 6);
    for (const char* s : {"l", "r"}) {
        const std::string p(s);
        const int humerus = Joint((p + "humerus").c_str()), roll = Joint((p + "roll").c_str());
        const int radius = Joint((p + "radius").c_str()), wrist = Joint((p + "wrist").c_str());
        const int hand = Joint((p + "hand").c_str());
        const Vec shoulder = JointAt(humerus), elbow = JointAt(roll), fore = JointAt(radius), w = JointAt(wrist);
        const Vec elbowEnd = Add(fore, Mul(Norm(Sub(fore, elbow)), 2.0f));
        const Vec wristEnd = Add(JointAt(hand), Mul(Norm(Sub(JointAt(hand), w)), 1.0f));
        b.Tube(material(p + "_upperarmshdr", "skin_body"), shoulder, elbow, 1, 1, 6.0f, 5.5f, sides, humerus, humerus);
        b.Tube(material(p + "_elbowshdr", "skin_body"), elbow, elbowEnd, 1, 1, 5.5f, 5.0f, sides, roll, roll);
        b.Tube(material(p + "_forearmuppershdr", "skin_body"), fore, w, 1, 1, 5.0f, 4.5f, sides, radius, radius);
        b.Tube(material(p + "_wristshdr", "skin_body"), w, wristEnd, 1, 1, 4.5f, 3.5f, sides, wrist, wrist);
        b.Tube(material(p + "_upperarmpadshdr", "pad_body"), Lerp(shoulder, elbow, 0.35f), elbow, 1, 1, 6.8f, 6.3f, worn,
               humerus, humerus);
        b.Tube(material(p + "_elbowpadshdr", "pad_body"), elbow, elbowEnd, 1, 1, 6.3f, 5.8f, worn, roll, roll);
        b.Tube(material(p + "_forearmpadshdr", "pad_body"), fore, Lerp(fore, w, 0.7f), 1, 1, 5.8f, 5.3f, worn, radius,
               radius);
        b.Tube(material(p + "_wristband", "band_body"), w, Lerp(w, wristEnd, 0.8f), 1, 1, 5.3f, 4.6f, worn, wrist, wrist);
        b.Ellipsoid(shoulders, shoulder, {6.5f, 6.5f, 6.5f}, worn, 2, humerus);
        b.Ellipsoid(sleeves, shoulder, {7.2f, 7.2f, 7.2f}, worn, 2, humerus);
        b.Tube(sleeves, shoulder, Lerp(shoulder, elbow, 0.5f), 1, 1, 6.8f, 6.3f, worn, humerus, humerus);

        const int femur = Joint((p + "femur").c_str()), tibia = Joint((p + "tibia").c_str());
        const int foot = Joint((p + "foot").c_str()), toes = Joint((p + "toes").c_str());
        const Vec hip = JointAt(femur), knee = JointAt(tibia), ankle = JointAt(foot), toe = JointAt(toes);
        b.Tube(legs, Lerp(hip, knee, 0.5f), Add(knee, {0, -2, 0}), 1, 1, 8.0f, 6.5f, sides, femur, femur);
        b.Tube(legs, knee, Add(ankle, {0, 2, 0}), 1, 1, 6.5f, 4.5f, sides, tibia, tibia);
        for (int k = 0; k < 3; ++k) {
            const float h = sockHeights[k];
            b.Tube(sockMaterials[k], Add(ankle, {0, 2, 0}), Lerp(ankle, knee, h), 1, 1, 5.0f, 5.0f + 2.0f * h, worn,
                   tibia, tibia);
        }
        b.Box(shoe, {ankle[0] - 5.0f, toe[1] - 3.0f, ankle[2] - 7.0f}, {ankle[0] + 5.0f, ankle[1] + 3.0f, ankle[2] + 5.0f},
              foot);
        b.Box(shoe, {toe[0] - 5.0f, toe[1] - 3.0f, toe[2] - 9.0f}, {toe[0] + 5.0f, toe[1] + 3.5f, toe[2] + 7.0f}, toes);
    }
    // The sleeveless undershirt shows above the jersey's neck, the collar
    // round the base of the neck.
    const int thorax = Joint("thorax"), neck = Joint("neck");
    b.Tube(vest, {0, 52.0f, 0}, {0, 57.0f, 0}, 17.5f, 10.5f, 1.0f, 0.55f, Sides(level, 8), thorax, thorax);
    b.Tube(collar, JointAt(neck), Add(JointAt(neck), {0, 3, 0}), 1, 1, 6.2f, 5.9f, worn, neck, neck);
    return OneNodeScene(name, b.mesh, std::move(materials),
                        {SolidTexture("skin_body", looks.Color("skin")), SolidTexture("shoe_body", looks.Color("shoe")),
                         SolidTexture("sock_body", looks.Color("sock")), SolidTexture("pad_body", looks.Color("elbow_pad")),
                         SolidTexture("band_body", looks.Color("headband")),
                         SolidTexture("tshirt_body", looks.Color("undershirt"))});
}

// The pieces worn on the head: a headband round the forehead, goggles over
// the eyes, an afro over the crown (drawn in the head's texture, so its
// material is the face's).
SceneDesc ModelGen_Accessories(const ModelLooks& looks)
{
    MeshBuilder b;
    b.mesh = NewMesh("accessories_mesh", kZkMeshLit, true, kBodyRadius);
    const int head = Joint("head");
    const Vec h = JointAt(head);
    b.Tube(0, Add(h, {0, 11.5f, 1.5f}), Add(h, {0, 15.0f, 1.5f}), 8.9f, 10.4f, 1.0f, 0.97f, 12, head, head);
    b.Box(1, Add(h, {-6.5f, 8.5f, 10.0f}), Add(h, {6.5f, 12.0f, 12.5f}), head);
    b.Ellipsoid(2, Add(h, {0, 14.5f, 0}), {11.5f, 11.0f, 12.0f}, 10, 5, head);
    return OneNodeScene("Accessories", b.mesh,
                        {Material("headband_mat", "band_acc"), Material("goggles", "goggles_acc"),
                         Material("face", "fro_acc")},
                        {SolidTexture("band_acc", looks.Color("headband")), SolidTexture("goggles_acc", looks.Color("goggles")),
                         SolidTexture("fro_acc", looks.Color("afro"))});
}

SceneDesc ModelGen_Uniform(const ModelLooks& looks, int level)
{
    MeshBuilder b;
    const std::string name = "uni" + std::to_string(level);
    b.mesh = NewMesh(name + "_mesh", kZkMeshLit, true, kBodyRadius);
    AddUniform(&b, 0, level == 2 ? ~0u : 1u, level, false);
    std::vector<SceneMaterial> materials = {Material("uniform_DOUBLESIDED", "unif_default")};
    if (level != 2)
        materials.push_back(Material("number"));
    TextureImage unif = ModelGen_UniformTexture(looks);
    unif.name = "unif_default";
    return OneNodeScene(name, b.mesh, materials, {unif});
}

SceneDesc ModelGen_Skeleton()
{
    SceneMesh m = NewMesh("skeleton_mesh", kZkMeshLit, true, kBodyRadius);
    return OneNodeScene("Skeleton", m, {});
}

TextureImage ModelGen_UniformTexture(const ModelLooks&)
{
    TextureImage t;
    t.name = "unif";
    t.width = t.height = 64;
    t.bitsPerPixel = 32;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            uint8_t index = kUniformIndexPrimary;
            const int side = x % 32;   // both sides of the body
            if (y < 32) {
                // Jersey: trimmed neck and arm holes at the top, side panels.
                if (y < 3)
                    index = kUniformIndexTrim;
                else if (y < 5)
                    index = kUniformIndexSecondary;
                else if (side >= 14 && side < 18)
                    index = kUniformIndexSecondary;
                else if (y >= 30)
                    index = kUniformIndexShade;
            } else {
                // Shorts: a waistband and a side stripe.
                if (y >= 62)
                    index = kUniformIndexTrim;
                else if (y < 36 || (side >= 15 && side < 17) || (y >= 56 && y < 58))
                    index = kUniformIndexSecondary;
            }
            const uint32_t c = kModelUniformGreys[index];
            t.pixels.insert(t.pixels.end(), {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), uint8_t(c >> 24)});
        }
    return t;
}

SceneDesc ModelGen_Ball(const ModelLooks& looks)
{
    MeshBuilder b;
    b.mesh = NewMesh("ball_mesh", kZkMeshLit, false, kBallRadius);
    b.Ellipsoid(0, {0, 0, 0}, {kBallRadius, kBallRadius, kBallRadius}, 12, 8, 0);
    // Leather with its seams: rings along the ball and one round it.
    const Rgb leather = looks.Color("ball"), seam = looks.Color("ball_seam");
    const TextureImage t =
        PaintedTexture("ball_leather", 32, 16, [&](int x, int y) { return x % 8 == 0 || y == 8 ? seam : leather; });
    return OneNodeScene("ball", b.mesh, {Material("ball_mat", "ball_leather")}, {t});
}

SceneDesc ModelGen_BallReflection(const ModelLooks& looks)
{
    // The ball mirrored under the floor by the game: unlit, in the leather's
    // colour, faded by the ball's height.
    MeshBuilder b;
    b.mesh = NewMesh("refball_mesh", kZkMeshUnlit, false, kBallRadius);
    b.color = looks.Color("ball");
    b.Ellipsoid(0, {0, 0, 0}, {kBallRadius, kBallRadius, kBallRadius}, 12, 8, 0);
    return OneNodeScene("refball", b.mesh, {Material("refball_mat")});
}

SceneDesc ModelGen_PlayerShadow()
{
    // Flat blobs under the hips, the chest, the feet and the hands, skinned
    // to the player skeleton: the shadow pass flattens them onto the floor,
    // so the shadow strides, leans and reaches with the player.
    MeshBuilder b;
    b.mesh = NewMesh("player_shadow", kZkMeshLit, true, 130.0f, {0, -20.0f, 0});
    b.Ellipsoid(0, JointAt(Joint("root")), {44.0f, 8.0f, 34.0f}, 12, 4, Joint("root"));
    b.Ellipsoid(0, JointAt(Joint("thorax")), {28.0f, 8.0f, 18.0f}, 10, 3, Joint("thorax"));
    for (const char* foot : {"lfoot", "rfoot"}) {
        const int j = Joint(foot);
        b.Ellipsoid(0, Lerp(JointAt(j), JointAt(j + 1), 0.5f), {13.0f, 4.0f, 20.0f}, 8, 3, j);
    }
    for (const char* hand : {"lhand", "rhand"})
        b.Ellipsoid(0, JointAt(Joint(hand)), {8.0f, 4.0f, 8.0f}, 8, 3, Joint(hand));
    SceneDesc s = OneNodeScene("playshad", b.mesh, {Material("shadow_mat")});
    s.nodes[0].name = "player_shadow";
    return s;
}

namespace {

// A flat quad facing +z as one strip, in one vertex colour; `mapped` gives it
// texture coordinates that show a whole texture upright.
SceneStrip FlatQuad(float x0, float x1, float y0, float y1, float z, const Rgb& c, bool mapped = false)
{
    SceneStrip strip;
    const float xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
    for (int i = 0; i < 4; ++i) {
        SceneVertex v;
        v.position[0] = xs[i];
        v.position[1] = ys[i];
        v.position[2] = z;
        if (mapped) {
            v.uv[0] = i % 2 ? 1.0f : 0.0f;
            v.uv[1] = i < 2 ? 1.0f : 0.0f;
        }
        for (int k = 0; k < 3; ++k)
            v.color[k] = c[size_t(k)];
        v.color[3] = 128;
        strip.vertices.push_back(v);
    }
    return strip;
}

// The scene's one node (and its mesh's root joint) moves along one matrix
// element from `from` by `by` over `seconds`, in ticks of 1/300 s.
void AddLinearMotion(SceneDesc* s, const std::string& curveName, int element, float from, float by, float seconds)
{
    s->nodes[0].matrix[element] = from;
    s->curves = {SceneWriter_LinearCurve(curveName, from, by, seconds)};
    SceneChannel node;
    node.curve = 0;
    node.target.kind = SceneTarget::kNodeMatrix;
    node.target.record = 0;
    node.target.element = element;
    SceneChannel joint = node;
    joint.target.kind = SceneTarget::kJointMatrix;
    joint.target.joint = 0;
    s->channels = {node, joint};
}

} // namespace

SceneDesc ModelGen_ReplayWipe(const ModelLooks& looks)
{
    // A panel as wide as several screens, just in front of the wipe view's
    // eye, that sweeps from the left across the picture and out to the
    // right: it covers the whole screen at its middle, 0.3 s in.
    constexpr float kDepth = -10.0f, kHalfWidth = 40.0f, kHalfHeight = 30.0f, kTravel = 90.0f, kSeconds = 0.6f;
    constexpr float kEdge = 4.0f;
    const Rgb body = looks.Color("replay_wipe"), edge = looks.Color("replay_wipe_edge");
    SceneMesh mesh = NewMesh("hxtvReplayWipe_mesh", kZkMeshUnlit, false, kHalfWidth + kEdge + kHalfHeight);
    SceneBatch batch;
    batch.strips = {FlatQuad(-kHalfWidth, kHalfWidth, -kHalfHeight, kHalfHeight, kDepth, body),
                    FlatQuad(kHalfWidth, kHalfWidth + kEdge, -kHalfHeight, kHalfHeight, kDepth, edge),
                    FlatQuad(-kHalfWidth - kEdge, -kHalfWidth, -kHalfHeight, kHalfHeight, kDepth, edge)};
    mesh.batches = {batch};
    // The wipe draws over the depth quad that its draw lays over the whole
    // view at the near plane, so its paint passes the depth test always.
    SceneMaterial paint = Material("wipe_paint");
    ZkMaterial_SetDepthTest(&paint.record, kZkDepthTestAlways);
    SceneDesc s = OneNodeScene("hxtvReplayWipe", mesh, {paint});
    s.nodes[0].name = "cameraShape1";
    AddLinearMotion(&s, "sweep", 12, -kTravel, 2.0f * kTravel, kSeconds);
    return s;
}

SceneDesc ModelGen_ChampionScene(const std::string& name, const std::string& camera,
                                 const std::vector<std::string>& logos)
{
    // A gold board with the logo boards side by side in front of it, rising
    // into the camera's view over the scene's three seconds.
    constexpr float kSeconds = 3.0f, kRise = 40.0f, kLogoHalf = 30.0f, kGap = 10.0f;
    const Rgb gold = {200, 160, 40}, white = {128, 128, 128};
    const float width = float(logos.size()) * (2.0f * kLogoHalf + kGap) - kGap;
    SceneMesh mesh = NewMesh(name + "_mesh", kZkMeshUnlit, false, width);
    SceneBatch board;
    board.material = 0;
    board.strips = {FlatQuad(-width / 2 - kGap, width / 2 + kGap, -kLogoHalf - kGap, kLogoHalf + kGap, -1.0f, gold)};
    mesh.batches = {board};
    std::vector<SceneMaterial> materials = {Material(name + "_board")};
    for (size_t i = 0; i < logos.size(); ++i) {
        const float x0 = -width / 2 + float(i) * (2.0f * kLogoHalf + kGap);
        SceneBatch logo;
        logo.material = uint32_t(materials.size());
        logo.strips = {FlatQuad(x0, x0 + 2.0f * kLogoHalf, -kLogoHalf, kLogoHalf, 0.0f, white, true)};
        mesh.batches.push_back(logo);
        // Hidden until the game puts the champion's logo on it.
        SceneMaterial m = Material(logos[i]);
        ZkMaterial_SetHidden(&m.record, 1);
        materials.push_back(m);
    }
    SceneDesc s = OneNodeScene(name, mesh, materials);
    const float eye[3] = {0.0f, 0.0f, 250.0f}, target[3] = {0.0f, 0.0f, 0.0f};
    s.cameras = {SceneWriter_LookAtCamera(camera, eye, target, 12000)};
    AddLinearMotion(&s, "rise", 13, -kRise, kRise, kSeconds);
    return s;
}

TextureImage ModelGen_TeamLogo(int team)
{
    // Two colours the id picks, a diagonal band of the second across the first.
    char name[8];
    std::snprintf(name, sizeof name, "%03d", team);
    const Rgb a = {uint8_t(60 + (team * 37) % 180), uint8_t(40 + (team * 71) % 190), uint8_t(50 + (team * 113) % 170)};
    const Rgb b = {uint8_t(255 - a[0]), uint8_t(255 - a[1]), uint8_t(255 - a[2])};
    return PaintedTexture(name, 8, 8, [&](int x, int y) { return std::abs(x - y) <= 1 ? b : a; });
}

SceneDesc ModelGen_Referee(const ModelLooks& looks)
{
    // The face and the arms and legs apart: the game gives each referee
    // his own face and skin colour.
    SceneDesc s = Figure("ref", looks.Color("referee_skin"), looks.Color("referee_shoe"), RefereeTexture(), "m_face",
                         "m_uni_DOUBLESIDED", true, "m_skin");
    return s;
}

SceneDesc ModelGen_Coach(const ModelLooks& looks)
{
    TextureImage suit = SolidTexture("coach_suit", looks.Color("coach_suit"));
    SceneDesc s = Figure("coach", looks.Color("coach_skin"), looks.Color("coach_shoe"), suit, "m_skin", "m_suit", true,
                         "m_armleg");
    // The suit's sheen: its cloth once more, in a material of its own that
    // the game blends over the suit.
    const uint32_t sheen = uint32_t(s.materials.size());
    s.materials.push_back(Material("m_suitsheen", suit.name));
    std::vector<SceneBatch> layer;
    for (const SceneBatch& b : s.meshes[0].batches)
        if (b.material == kFigureClothMaterial) {
            layer.push_back(b);
            layer.back().material = sheen;
        }
    s.meshes[0].batches.insert(s.meshes[0].batches.end(), layer.begin(), layer.end());
    return s;
}

SceneDesc ModelGen_CoachReflection(const ModelLooks& looks)
{
    // The coach's figure in one grey, mirrored by the game under the floor.
    const Rgb grey = looks.Color("coach_reflection");
    return Figure("refcoach", grey, grey, SolidTexture("refcoach_suit", grey), "m_skin", "m_suit", true);
}

SceneDesc ModelGen_Floor(const ModelLooks& looks)
{
    const float apron = looks.Size("apron_width", 300.0f);
    const float line = looks.Size("line_width", 5.08f);
    const float laneHalf = looks.Size("lane_width", 365.76f) * 0.5f;
    const float freeThrow = looks.Size("free_throw_from_board", 457.2f);
    const float circle = looks.Size("circle_radius", 182.88f);
    const float board = g_BackboardCorners[0].centre[2];   // the board's front face
    // One node a layer, stored out of their draw order (the stadium draws
    // them floor, paint, lines, centre logo whatever the order here).
    MeshBuilder wood, paint, lines, logo;
    wood.mesh = NewMesh("floor_mesh", kZkMeshUnlit, false, 1800.0f);
    paint.mesh = NewMesh("paint_mesh", kZkMeshUnlit, false, 1800.0f);
    lines.mesh = NewMesh("lines_mesh", kZkMeshUnlit, false, 1800.0f);
    logo.mesh = NewMesh("centerlogo_mesh", kZkMeshUnlit, false, 200.0f);
    MeshBuilder& b = wood;   // the wood
    // The wood, in planks along the court, in cells small enough to draw
    // without reaching far past the screen; the apron around it darker.
    const float x0 = -kSideline - apron, x1 = kSideline + apron;
    const float z0 = -kBaseline - apron, z1 = kBaseline + apron;
    const int cellsX = 6, cellsZ = 10;
    for (int i = 0; i < cellsX; ++i)
        for (int k = 0; k < cellsZ; ++k) {
            const float ax = x0 + (x1 - x0) * float(i) / cellsX, bx = x0 + (x1 - x0) * float(i + 1) / cellsX;
            const float az = z0 + (z1 - z0) * float(k) / cellsZ, bz = z0 + (z1 - z0) * float(k + 1) / cellsZ;
            const float cx = (ax + bx) * 0.5f, cz = (az + bz) * 0.5f;
            const bool inside = std::fabs(cx) < kSideline && std::fabs(cz) < kBaseline;
            const float grain = 0.94f + 0.06f * float(Hash(uint32_t(i * 131 + k)) % 100) / 100.0f;
            b.color = Shade(inside ? looks.Color("floor") : looks.Color("apron"), grain);
            b.FloorQuad(0, ax, az, bx, bz, 0.0f);
        }
    // The painted lanes.
    paint.color = looks.Color("paint");
    for (int end = -1; end <= 1; end += 2) {
        const float za = end * kBaseline, zb = end * (board - freeThrow);
        paint.FloorQuad(2, -laneHalf, std::min(za, zb), laneHalf, std::max(za, zb), kPaintY);
    }
    // The centre logo, shown only in championship games.
    logo.color = looks.Color("paint");
    logo.FloorQuad(3, -circle * 0.5f, -circle * 0.5f, circle * 0.5f, circle * 0.5f, kPaintY);
    lines.color = looks.Color("lines");
    const float h = line * 0.5f;
    // Boundary, half-court line.
    lines.FloorQuad(1, -kSideline - h, -kBaseline - h, kSideline + h, -kBaseline + h, kLineY);
    lines.FloorQuad(1, -kSideline - h, kBaseline - h, kSideline + h, kBaseline + h, kLineY);
    lines.FloorQuad(1, -kSideline - h, -kBaseline, -kSideline + h, kBaseline, kLineY);
    lines.FloorQuad(1, kSideline - h, -kBaseline, kSideline + h, kBaseline, kLineY);
    lines.FloorQuad(1, -kSideline, -h, kSideline, h, kLineY);
    lines.FloorLine(1, Arc(0, 0, circle, 0, 2 * kPi, 32), line, kLineY);
    const float three = looks.Size("three_point_radius", 601.98f);
    for (int end = -1; end <= 1; end += 2) {
        const float basket = end * kCourtBasketZ;
        const float ft = end * (board - freeThrow);
        // Lane sides and the free-throw line, its circle.
        lines.FloorQuad(1, -laneHalf - h, std::min(ft, end * kBaseline), -laneHalf + h, std::max(ft, end * kBaseline), kLineY);
        lines.FloorQuad(1, laneHalf - h, std::min(ft, end * kBaseline), laneHalf + h, std::max(ft, end * kBaseline), kLineY);
        lines.FloorQuad(1, -laneHalf, ft - h, laneHalf, ft + h, kLineY);
        lines.FloorLine(1, Arc(0, ft, circle, 0, 2 * kPi, 24), line, kLineY);
        // The three-point arc: the circle about the basket inside the
        // baseline.
        const float reach = std::asin((kBaseline - kCourtBasketZ) / three);
        if (end > 0)
            lines.FloorLine(1, Arc(0, basket, three, kPi - reach, 2 * kPi + reach, 40), line, kLineY);
        else
            lines.FloorLine(1, Arc(0, basket, three, -reach, kPi + reach, 40), line, kLineY);
    }
    return MultiNodeScene("floor", {{"lines", lines.mesh}, {"centerlogo", logo.mesh}, {"paint", paint.mesh},
                                    {"floor", wood.mesh}},
                          {Material("floor_wood"), Material("floor_lines"), Material("floor_paint"),
                           Material("logo_DOUBLESIDED")});
}

namespace {

// A float m with m + shift == target exactly (in float arithmetic).
float ShiftedBy(float target, float shift)
{
    float m = target - shift;
    for (int i = 0; i < 64 && m + shift != target; ++i)
        m = std::nextafter(m, m + shift < target ? 1e30f : -1e30f);
    return m;
}

// Segments a..g of each digit, as bits 0..6.
constexpr uint8_t kDigitSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// Whether (x, y) of a digit's cell lies on one of its seven segments: bars
// `w` thick, from column l to r and from row t through the middle m to b.
bool SegmentLit(int digit, int x, int y, int l, int r, int t, int m, int b, int w)
{
    if (digit < 0 || digit > 9)
        return false;
    const uint8_t on = kDigitSegments[digit];
    const bool across = x >= l && x < r;
    const bool left = x >= l - 1 && x < l + w - 1, right = x >= r - w + 1 && x < r + 1;
    const bool top = y >= t && y < m, bottom = y >= m && y < b;
    return ((on & 0x01) && across && y >= t && y < t + w) || ((on & 0x02) && right && top) ||
           ((on & 0x04) && right && bottom) || ((on & 0x08) && across && y >= b - w && y < b) ||
           ((on & 0x10) && left && bottom) || ((on & 0x20) && left && top) ||
           ((on & 0x40) && across && y >= m - w / 2 && y < m + w / 2);
}

// The scoreboard's digit atlas, 128 x 128: glyph g's cell of 32 x 43
// texels at the columns 0, 32, 64, 96 and the rows 0, 43, 85 (ten digits,
// then a blank cell), drawn as seven segments in white on black (the digits
// add their light); the colon of the clock sits in the free cell at (96, 85).
TextureImage DigitAtlas()
{
    static const int kCellU[12] = {0, 32, 64, 96, 0, 32, 64, 96, 0, 32, 64, 96};
    static const int kCellV[12] = {0, 0, 0, 0, 43, 43, 43, 43, 85, 85, 85, 85};
    auto lit = [](int g, int x, int y) {
        if (g == 11) // the colon
            return x >= 13 && x < 19 && ((y >= 11 && y < 17) || (y >= 26 && y < 32));
        return SegmentLit(g, x, y, 5, 26, 4, 21, 38, 4);
    };
    return PaintedTexture("digits", 128, 128, [&](int x, int y) {
        for (int g = 0; g < 12; ++g)
            if (x >= kCellU[g] && x < kCellU[g] + 32 && y >= kCellV[g] && y < kCellV[g] + 43)
                return lit(g, x - kCellU[g], y - kCellV[g]) ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
        return Rgb{0, 0, 0};
    });
}

// A quad facing the court from the +x end of the arena (its normal -x),
// z0..z1 across as the court sees it and y0..y1 up, textured u0..u1 by
// v0..v1 (v down).
void WallQuad(MeshBuilder* b, uint32_t material, float x, float z0, float z1, float y0, float y1, float u0 = 0,
              float v0 = 0, float u1 = 1, float v1 = 1)
{
    b->Quad(material, {x, y1, z0}, {x, y1, z1}, {x, y0, z1}, {x, y0, z0}, 0, u0, v0, u1, v1);
}

} // namespace

std::vector<SceneMarker> ModelGen_BenchMarkers()
{
    // The benches line the positive sideline a yard apart, the home bench
    // toward -z, the away bench toward +z; the stadium takes spot 0 of each
    // 250 below its home marker and 750 above its away marker on z.
    std::vector<SceneMarker> markers;
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < 9; ++i) {
            const float z = (side == 0 ? -1.0f : 1.0f) * (365.76f + 91.44f * float(i));
            SceneMarker m;
            m.name = std::string(side == 0 ? "homeShape" : "awayShape") + std::to_string(i);
            m.typeName = "bench";
            m.words[0] = 975.36f;
            m.words[1] = 0.0f;
            m.words[2] = i > 0 ? z : ShiftedBy(z, side == 0 ? -250.0f : 750.0f);
            markers.push_back(m);
        }
    return markers;
}

SceneDesc ModelGen_Arena(const ModelLooks& looks, std::vector<OctreeBoxDesc>* octree)
{
    const float apron = looks.Size("apron_width", 300.0f);
    const float tierDepth = looks.Size("tier_depth", 90.0f), tierRise = looks.Size("tier_rise", 45.0f);
    const int tiers = int(looks.Size("tiers", 14));
    constexpr float kBlock = 150.0f;   // cm of a tier one crowd texel covers
    constexpr int kCrowdWidth = 64, kCrowdRows = 16;
    // One node a side of the stands, so that the octree can leave out what
    // the camera does not see.
    static const char* const kSideNames[4] = {"stand_pz", "stand_nz", "stand_px", "stand_nx"};
    MeshBuilder sides[4];
    const float wx = kSideline + apron, wz = kBaseline + apron;
    const float wall = looks.Size("wall_height", 110.0f);
    // The crowd: blocks of seats in the crowd's colours, one texel a block,
    // one row of texels a tier.
    const Rgb seats[4] = {looks.Color("crowd_a"), looks.Color("crowd_b"), looks.Color("crowd_c"), looks.Color("seat")};
    const TextureImage crowd = PaintedTexture("crowd", kCrowdWidth, kCrowdRows, [&](int x, int y) {
        const uint32_t h = Hash(uint32_t(y * kCrowdWidth + x));
        return Shade(seats[h % 4], 0.75f + 0.25f * float((h >> 8) % 64) / 64.0f);
    });
    for (int sideIndex = 0; sideIndex < 4; ++sideIndex) {
        MeshBuilder& b = sides[sideIndex];
        b.mesh = NewMesh(std::string(kSideNames[sideIndex]) + "_mesh", kZkMeshUnlit, false, 4000.0f);
        // Each side: its inner edge from p to q (seen from the court), and
        // the way out.
        Vec p, q, out;
        switch (sideIndex) {
        case 0: p = {-wx, 0, wz}; q = {wx, 0, wz}; out = {0, 0, 1}; break;
        case 1: p = {wx, 0, -wz}; q = {-wx, 0, -wz}; out = {0, 0, -1}; break;
        case 2: p = {wx, 0, wz}; q = {wx, 0, -wz}; out = {1, 0, 0}; break;
        default: p = {-wx, 0, -wz}; q = {-wx, 0, wz}; out = {-1, 0, 0}; break;
        }
        b.color = looks.Color("wall");
        b.Quad(0, p, q, Add(q, {0, wall, 0}), Add(p, {0, wall, 0}));
        const Vec along = Norm(Sub(q, p));
        const float length = std::sqrt(Dot(Sub(q, p), Sub(q, p)));
        for (int t = 0; t < tiers; ++t) {
            const float extra = tierDepth * float(t);
            // The tier widens with the stands' corners.
            const Vec a = Add(Sub(p, Mul(along, extra)), Mul(out, extra));
            const Vec c = Add(Add(q, Mul(along, extra)), Mul(out, extra));
            const float y = wall + tierRise * float(t);
            const float u0 = float(sideIndex * 6) / kCrowdWidth;
            const float u1 = u0 + (length + 2 * extra) / kBlock / kCrowdWidth;
            const float v = (float(t % kCrowdRows) + 0.5f) / kCrowdRows;
            // The riser, then the tread in the shade.
            b.color = {255, 255, 255};
            b.Quad(1, Add(a, {0, y, 0}), Add(c, {0, y, 0}), Add(c, {0, y + tierRise, 0}), Add(a, {0, y + tierRise, 0}),
                   0, u0, v, u1, v);
            b.color = {180, 180, 180};
            b.Quad(1, Add(a, {0, y + tierRise, 0}), Add(c, {0, y + tierRise, 0}),
                   Add(Add(c, Mul(out, tierDepth)), {0, y + tierRise, 0}),
                   Add(Add(a, Mul(out, tierDepth)), {0, y + tierRise, 0}), 0, u0, v, u1, v);
        }
        // The back wall over the top tier; the broadcast camera's side (-x)
        // has none, so that the camera looks over its stand.
        if (sideIndex == 3)
            continue;
        const float extra = tierDepth * float(tiers);
        const Vec a = Add(Sub(p, Mul(along, extra)), Mul(out, extra));
        const Vec c = Add(Add(q, Mul(along, extra)), Mul(out, extra));
        const float top = wall + tierRise * float(tiers);
        b.color = looks.Color("upper_wall");
        b.Quad(0, Add(a, {0, top, 0}), Add(c, {0, top, 0}), Add(c, {0, top + 600.0f, 0}), Add(a, {0, top + 600.0f, 0}));
    }
    // The scoreboard on the +x end wall, over the stands: the two scores
    // above, the clock below; beside it the stat boards, four a side. Its
    // digits are materials of their own over the digit atlas.
    static const char* const kDigitMaterials[] = {"scr_home_d1", "scr_home_d2", "scr_home_d3", "scr_guest_d1",
                                                  "scr_guest_d2", "scr_guest_d3", "time_d1", "time_d2",
                                                  "time_d3", "time_d4", "time_d5", "time_dot"};
    constexpr uint32_t kCaseMaterial = 2, kFirstDigitMaterial = 3;
    const float boardX = wx + tierDepth * float(tiers) - 20.0f;
    MeshBuilder board;
    board.mesh = NewMesh("scoreboard_mesh", kZkMeshUnlit, false, 1500.0f);
    board.color = {24, 24, 28};
    WallQuad(&board, kCaseMaterial, boardX + 5.0f, -310.0f, 310.0f, 925.0f, 1145.0f);
    for (int k = 0; k < 8; ++k) {
        const float zc = (k < 4 ? -1.0f : 1.0f) * (550.0f + 200.0f * float(k % 4));
        WallQuad(&board, kCaseMaterial, boardX + 5.0f, zc - 90.0f, zc + 90.0f, 940.0f, 1090.0f);
    }
    board.color = {255, 255, 255};
    constexpr float kCellU = 0.25f, kCellV = 0.3359375f;
    auto digit = [&](int slot, float z0, float y0, float width, float height, float u0 = 0.0f, float v0 = 0.0f) {
        WallQuad(&board, kFirstDigitMaterial + uint32_t(slot), boardX, z0, z0 + width, y0, y0 + height, u0, v0,
                 u0 + kCellU, v0 + kCellV);
    };
    // The hundreds digits show a fixed 1 (glyph 1's cell).
    digit(0, -280.0f, 1060.0f, 52.0f, 70.0f, 0.25f, 0.0f);
    digit(1, -223.0f, 1060.0f, 52.0f, 70.0f);
    digit(2, -166.0f, 1060.0f, 52.0f, 70.0f);
    digit(3, 114.0f, 1060.0f, 52.0f, 70.0f, 0.25f, 0.0f);
    digit(4, 171.0f, 1060.0f, 52.0f, 70.0f);
    digit(5, 228.0f, 1060.0f, 52.0f, 70.0f);
    digit(6, -150.0f, 945.0f, 52.0f, 70.0f);
    digit(7, -95.0f, 945.0f, 52.0f, 70.0f);
    digit(11, -40.0f, 945.0f, 26.0f, 70.0f, 0.75f, 85.0f / 128.0f);
    digit(8, -11.0f, 945.0f, 52.0f, 70.0f);
    digit(9, 44.0f, 945.0f, 52.0f, 70.0f);
    digit(10, 108.0f, 945.0f, 40.0f, 54.0f);
    FitBounds(&board.mesh);
    std::vector<SceneMaterial> boardMaterials;
    for (const char* name : kDigitMaterials)
        boardMaterials.push_back(Material(name, "digits"));
    // The jumbotron over centre court, round the stadium's jumbotron
    // position: a dark box with a screen on each side, the screens one
    // material that the dot display and the live picture take in turn.
    const uint32_t kScreenMaterial = kFirstDigitMaterial + uint32_t(std::size(kDigitMaterials));
    MeshBuilder jumbo;
    jumbo.mesh = NewMesh("jumbotron_mesh", kZkMeshUnlit, false, 400.0f, {0.0f, 1100.0f, 0.0f});
    jumbo.color = {30, 30, 34};
    jumbo.Box(kCaseMaterial, {-205.0f, 980.0f, -205.0f}, {205.0f, 1220.0f, 205.0f});
    jumbo.color = {255, 255, 255};
    constexpr float kHalf = 210.0f, kLow = 1000.0f, kHigh = 1200.0f;
    jumbo.Quad(kScreenMaterial, {-kHalf, kHigh, kHalf}, {kHalf, kHigh, kHalf}, {kHalf, kLow, kHalf}, {-kHalf, kLow, kHalf});
    jumbo.Quad(kScreenMaterial, {kHalf, kHigh, -kHalf}, {-kHalf, kHigh, -kHalf}, {-kHalf, kLow, -kHalf}, {kHalf, kLow, -kHalf});
    jumbo.Quad(kScreenMaterial, {kHalf, kHigh, kHalf}, {kHalf, kHigh, -kHalf}, {kHalf, kLow, -kHalf}, {kHalf, kLow, kHalf});
    jumbo.Quad(kScreenMaterial, {-kHalf, kHigh, -kHalf}, {-kHalf, kHigh, kHalf}, {-kHalf, kLow, kHalf}, {-kHalf, kLow, -kHalf});
    boardMaterials.push_back(Material("jumbo_monitor", "digits"));
    SceneMaterial seats0 = Material("arena_crowd", "crowd");
    ZkMaterial_SetFilter(&seats0.record, 0);
    // The flip banners: two panels on each baseline wall, each showing a
    // quarter of the banner strip, just in front of the wall.
    const uint32_t kFirstBanner = kScreenMaterial + 1;
    for (int end = 0; end < 2; ++end) {
        MeshBuilder& b = sides[end];
        const float z = end == 0 ? wz - 1.0f : -(wz - 1.0f), s = end == 0 ? 1.0f : -1.0f;
        b.color = {255, 255, 255};
        for (int k = 0; k < 2; ++k) {
            const float x0 = s * (k == 0 ? -520.0f : 80.0f), x1 = s * (k == 0 ? -80.0f : 520.0f);
            b.Quad(kFirstBanner + uint32_t(end * 2 + k), {x0, 15.0f, z}, {x1, 15.0f, z}, {x1, 95.0f, z}, {x0, 95.0f, z},
                   0, 0.0f, 0.25f, 1.0f, 0.0f);
        }
    }
    for (int k = 1; k <= 4; ++k)
        boardMaterials.push_back(Material("flp_scrf0" + std::to_string(k)));
    std::vector<std::pair<std::string, SceneMesh>> parts;
    // The octree: a root round everything that draws nothing itself, one
    // box a side under it.
    OctreeBoxDesc root;
    Vec lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    std::vector<OctreeBoxDesc> boxes;
    for (int i = 0; i < 6; ++i) {
        SceneMesh& mesh = i < 4 ? sides[i].mesh : (i == 4 ? board.mesh : jumbo.mesh);
        boxes.push_back(FittedBox(&mesh, i, &lo, &hi));
        root.children.push_back(i + 1);
        parts.push_back({i < 4 ? kSideNames[i] : (i == 4 ? "scoreboard" : "jumbotron"), mesh});
    }
    for (int k = 0; k < 3; ++k) {
        root.origin[k] = lo[k];
        root.size[k] = hi[k] - lo[k];
    }
    if (octree) {
        *octree = {root};
        octree->insert(octree->end(), boxes.begin(), boxes.end());
    }
    std::vector<SceneMaterial> materials = {Material("arena_walls"), seats0, Material("scoreboard_case")};
    materials.insert(materials.end(), boardMaterials.begin(), boardMaterials.end());
    SceneDesc scene = MultiNodeScene("arena", parts, materials, {crowd, DigitAtlas()});
    scene.markers = ModelGen_BenchMarkers();
    // The stat boards' corners: "H_" home, the board's number at the name's
    // 17th character, the corner after it.
    static const char* const kCorners[4] = {"TL", "TR", "BR", "BL"};
    for (int k = 0; k < 8; ++k) {
        const float zc = (k < 4 ? -1.0f : 1.0f) * (550.0f + 200.0f * float(k % 4));
        const float corner[4][2] = {{zc - 80.0f, 1080.0f}, {zc + 80.0f, 1080.0f}, {zc + 80.0f, 950.0f},
                                    {zc - 80.0f, 950.0f}};
        for (int c = 0; c < 4; ++c) {
            SceneMarker m;
            m.name = std::string(k < 4 ? "H" : "A") + "_PLAYER_STAT_NO" + std::to_string(k % 4 + 1) + "_" + kCorners[c];
            m.typeName = "statboard";
            m.words[0] = boardX - 1.0f;
            m.words[1] = corner[c][1];
            m.words[2] = corner[c][0];
            scene.markers.push_back(m);
        }
    }
    return scene;
}

SceneDesc ModelGen_Baskets(const ModelLooks& looks, std::array<BasketBox, 4>* boxes)
{
    // Basket 0 (the home basket, node "basketh") at -z, basket 1 ("basketa")
    // at +z, each with its own material so that its glass can fade.
    MeshBuilder ends[2];
    ends[0].mesh = NewMesh("basketh_mesh", kZkMeshUnlit, false, 1800.0f);
    ends[1].mesh = NewMesh("basketa_mesh", kZkMeshUnlit, false, 1800.0f);
    const BasketSphere* c = g_BackboardCorners;
    const float bx = c[0].centre[0], by0 = c[4].centre[1], by1 = c[0].centre[1];
    const float bz0 = c[0].centre[2], bz1 = c[2].centre[2];
    const float rimY = g_BasketRim.centre[1], rimZ = g_BasketRim.centre[2], rimR = g_BasketRim.ringRadius;
    const float padZ = kBaseline + looks.Size("stanchion_back", 150.0f);
    for (int end = -1; end <= 1; end += 2) {
        const float s = float(end);
        MeshBuilder& b = ends[end < 0 ? 0 : 1];
        const uint32_t mat = end < 0 ? 0 : 1;
        auto Z = [s](float z) { return s * z; };
        // The joints the basket's motion turns: the stand sways about the top
        // of its padded base, the rim bends at its hinge on the board, and
        // the hoop joint at the rim's centre carries the net.
        const Vec base{0.0f, 100.0f, Z(padZ + 10.0f)}, hinge{0.0f, rimY, Z(bz0)}, hoop{0.0f, rimY, Z(rimZ)};
        const std::string prefix = end < 0 ? "basketh" : "basketa";
        b.mesh.joints.push_back({"basepivot", 0, {base[0], base[1], base[2]}, {base[0], base[1], base[2]}});
        const Vec toHinge = Sub(hinge, base), toHoop = Sub(hoop, hinge);
        b.mesh.joints.push_back({"rimpivot", 1, {toHinge[0], toHinge[1], toHinge[2]}, {hinge[0], hinge[1], hinge[2]}});
        b.mesh.joints.push_back({prefix + "_hoop", 2, {toHoop[0], toHoop[1], toHoop[2]}, {hoop[0], hoop[1], hoop[2]}});
        constexpr int kStand = 1, kRim = 2;
        // The board: its white face, the black frame and the shooter's square.
        b.color = looks.Color("board");
        b.Box(mat, {-bx, by0, std::min(Z(bz0), Z(bz1))}, {bx, by1, std::max(Z(bz0), Z(bz1))}, kStand);
        b.color = looks.Color("board_frame");
        const float fz = Z(bz0) - s * 0.3f;
        const float f = 3.0f;
        b.Quad(mat, {-bx, by1 - f, fz}, {bx, by1 - f, fz}, {bx, by1, fz}, {-bx, by1, fz}, kStand);
        b.Quad(mat, {-bx, by0, fz}, {bx, by0, fz}, {bx, by0 + f, fz}, {-bx, by0 + f, fz}, kStand);
        b.Quad(mat, {-bx, by0, fz}, {-bx + f, by0, fz}, {-bx + f, by1, fz}, {-bx, by1, fz}, kStand);
        b.Quad(mat, {bx - f, by0, fz}, {bx, by0, fz}, {bx, by1, fz}, {bx - f, by1, fz}, kStand);
        const float sq = 30.48f, sy0 = rimY + 5.0f, sy1 = sy0 + 45.72f;
        b.Quad(mat, {-sq, sy0, fz}, {sq, sy0, fz}, {sq, sy0 + 2.5f, fz}, {-sq, sy0 + 2.5f, fz}, kStand);
        b.Quad(mat, {-sq, sy1 - 2.5f, fz}, {sq, sy1 - 2.5f, fz}, {sq, sy1, fz}, {-sq, sy1, fz}, kStand);
        b.Quad(mat, {-sq, sy0, fz}, {-sq + 2.5f, sy0, fz}, {-sq + 2.5f, sy1, fz}, {-sq, sy1, fz}, kStand);
        b.Quad(mat, {sq - 2.5f, sy0, fz}, {sq, sy0, fz}, {sq, sy1, fz}, {sq - 2.5f, sy1, fz}, kStand);
        // The rim: a ring of short boxes, and its bracket to the board.
        b.color = looks.Color("rim");
        const int segments = 16;
        for (int k = 0; k < segments; ++k) {
            const float a0 = 2 * kPi * float(k) / segments, a1 = 2 * kPi * float(k + 1) / segments;
            const Vec p0{rimR * std::cos(a0), rimY, Z(rimZ) + rimR * std::sin(a0)};
            const Vec p1{rimR * std::cos(a1), rimY, Z(rimZ) + rimR * std::sin(a1)};
            b.Tube(mat, p0, p1, 1, 1, 1.0f, 1.0f, 4, kRim, kRim);
        }
        b.Box(mat, {-4.0f, rimY - 1.0f, std::min(Z(rimZ + rimR), Z(bz0))},
              {4.0f, rimY + 1.0f, std::max(Z(rimZ + rimR), Z(bz0))}, kRim);
        // The stanchion: padded base behind the baseline, post, arm to the board.
        b.color = looks.Color("stanchion");
        b.Box(mat, {-60.0f, 0, std::min(Z(padZ), Z(padZ + 120.0f))}, {60.0f, 100.0f, std::max(Z(padZ), Z(padZ + 120.0f))});
        b.Box(mat, {-10.0f, 100.0f, std::min(Z(padZ), Z(padZ + 20.0f))},
              {10.0f, by1 - 40.0f, std::max(Z(padZ), Z(padZ + 20.0f))}, kStand);
        b.Box(mat, {-8.0f, by1 - 60.0f, std::min(Z(bz1), Z(padZ))}, {8.0f, by1 - 45.0f, std::max(Z(bz1), Z(padZ))}, kStand);
        b.color = looks.Color("pad");
        b.Box(mat, {-bx - 1.5f, by0 - 4.0f, std::min(Z(bz0) - s, Z(bz1) + s)},
              {bx + 1.5f, by0, std::max(Z(bz0) - s, Z(bz1) + s)}, kStand);
    }
    std::array<BasketBox, 4> fitted{};
    for (int i = 0; i < 2; ++i) {
        const auto bounds = FitBounds(&ends[i].mesh);
        // Home and away after the two reflections (which this arena has not).
        for (int k = 0; k < 3; ++k) {
            fitted[2 + i][k] = bounds[0][k];
            fitted[2 + i][3 + k] = bounds[1][k];
        }
    }
    if (boxes)
        *boxes = fitted;
    return MultiNodeScene("baskets", {{"basketh", ends[0].mesh}, {"basketa", ends[1].mesh}},
                          {Material("basket"), Material("basket_away")});
}

// The net that hangs from each hoop: the joints "joint11".."joint56" (five
// rings of six, ring 1 on the rim) under a root joint that the basket puts
// on its hoop, all positions about the hoop's centre; strands run down the
// columns and across to the next column below, each end on its own joint,
// so the net follows the cloth.
SceneDesc ModelGen_Net(const ModelLooks& looks)
{
    MeshBuilder b;
    b.mesh = NewMesh("net_mesh", kZkMeshUnlit, false, 45.0f, {0.0f, -20.0f, 0.0f});
    b.mesh.joints[0].name = "net_root";
    const float rimR = g_BasketRim.ringRadius;
    Vec at[kNetRings][kNetColumns];
    for (int r = 0; r < kNetRings; ++r)
        for (int c = 0; c < kNetColumns; ++c) {
            // Narrower than the ball at the bottom, so that a ball through it
            // pushes the net out.
            const float radius = rimR * (1.0f - 0.14f * float(r));
            const float a = 2.0f * kPi * float(c) / float(kNetColumns);
            at[r][c] = {radius * std::cos(a), -10.0f * float(r), radius * std::sin(a)};
            SceneJoint j;
            j.name = "joint" + std::to_string(r + 1) + std::to_string(c + 1);
            j.parent = 0;
            for (int k = 0; k < 3; ++k)
                j.pivot[k] = j.bind[k] = at[r][c][k];
            b.mesh.joints.push_back(j);
        }
    auto joint = [](int r, int c) { return 1 + kNetColumns * r + c; };
    b.color = looks.Color("net");
    for (int r = 0; r + 1 < kNetRings; ++r)
        for (int c = 0; c < kNetColumns; ++c) {
            const int n = (c + 1) % kNetColumns;
            b.Tube(0, at[r][c], at[r + 1][c], 1, 1, 0.5f, 0.5f, 3, joint(r, c), joint(r + 1, c));
            b.Tube(0, at[r][c], at[r + 1][n], 1, 1, 0.5f, 0.5f, 3, joint(r, c), joint(r + 1, n));
            b.Tube(0, at[r][n], at[r + 1][c], 1, 1, 0.5f, 0.5f, 3, joint(r, n), joint(r + 1, c));
        }
    for (int c = 0; c < kNetColumns; ++c) {
        const int n = (c + 1) % kNetColumns;
        b.Tube(0, at[kNetRings - 1][c], at[kNetRings - 1][n], 1, 1, 0.5f, 0.5f, 3, joint(kNetRings - 1, c),
               joint(kNetRings - 1, n));
    }
    SceneDesc scene = OneNodeScene("net", b.mesh, {Material("net")});
    scene.nodes[0].name = "net_poly";
    return scene;
}

// The scorer's table between the benches.
SceneDesc ModelGen_Sideline(const ModelLooks& looks)
{
    MeshBuilder b;
    b.mesh = NewMesh("table_mesh", kZkMeshUnlit, false, 300.0f);
    b.color = looks.Color("wall");
    b.Box(0, {950.0f, 0.0f, -250.0f}, {1010.0f, 75.0f, 250.0f});
    FitBounds(&b.mesh);
    return OneNodeScene("sideline", b.mesh, {Material("sideline_table")});
}

// The stands' geometry the spectators and the card rows stand on: the
// inner edges of the sides, the tiers and their treads.
struct Stands {
    float wx, wz, wall, tierDepth, tierRise;
    int tiers;
    explicit Stands(const ModelLooks& looks)
    {
        const float apron = looks.Size("apron_width", 300.0f);
        wx = kSideline + apron;
        wz = kBaseline + apron;
        wall = looks.Size("wall_height", 110.0f);
        tierDepth = looks.Size("tier_depth", 90.0f);
        tierRise = looks.Size("tier_rise", 45.0f);
        tiers = int(looks.Size("tiers", 14));
    }
    // Side 0 +z, 1 -z, 2 +x: the tread's middle at the tier, from its left
    // end (seen from the court) along `along`, and its length.
    void Tread(int side, int tier, Vec* left, Vec* along, float* length) const
    {
        const float out = tierDepth * float(tier) + tierDepth / 2.0f;
        const float y = wall + tierRise * float(tier + 1);
        const float spread = tierDepth * float(tier);
        switch (side) {
        case 0: *left = {wx + spread, y, wz + out}; *along = {-1, 0, 0}; *length = 2 * (wx + spread); break;
        case 1: *left = {-wx - spread, y, -wz - out}; *along = {1, 0, 0}; *length = 2 * (wx + spread); break;
        default: *left = {wx + out, y, -wz - spread}; *along = {0, 0, 1}; *length = 2 * (wz + spread); break;
        }
    }
};

SceneDesc ModelGen_CrowdQuad(const ModelLooks& looks, std::vector<OctreeBoxDesc>* octree)
{
    // One texel of a cell is 3.2 cm: a cell shows a standing spectator of
    // about 1.8 m; the feet hang 40 cm below the tread, behind the tier in
    // front. The broadcast camera's own stand (-x) has none.
    constexpr float kTexel = 3.2f, kSpacing = 62.0f, kFeet = 40.0f;
    constexpr float kWidth = kTexel * kCrowdCellWidth, kHeight = kTexel * kCrowdCellHeight;
    enum : uint32_t { kRegular = 0, kHome = 1, kAway = 2, kBand = 3 };
    const Stands st(looks);
    static const char* const kSides[3] = {"crowd_pz", "crowd_nz", "crowd_px"};
    std::vector<std::pair<std::string, SceneMesh>> parts;
    std::vector<OctreeBoxDesc> boxes;
    OctreeBoxDesc root;
    Vec lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    uint32_t seat = 0;
    for (int side = 0; side < 3; ++side) {
        MeshBuilder b;
        b.mesh = NewMesh(std::string(kSides[side]) + "_mesh", kZkMeshUnlit, false, 4000.0f);
        b.color = {255, 255, 255};
        for (int t = 0; t < st.tiers; ++t) {
            Vec left, along;
            float length = 0;
            st.Tread(side, t, &left, &along, &length);
            const int count = int(length / kSpacing);
            const float margin = (length - float(count) * kSpacing) / 2.0f;
            for (int i = 0; i < count; ++i) {
                const float at = margin + kSpacing * (float(i) + 0.5f);
                // The student section fills the -z end, the band a block of
                // the +z end, the visitors a block of the +x side.
                uint32_t material = kRegular;
                if (side == 1)
                    material = kHome;
                else if (side == 0 && t < 5 && at < length * 0.3f)
                    material = kBand;
                else if (side == 2 && t < 7 && at > length * 0.7f)
                    material = kAway;
                const uint32_t cell = Hash(seat++ * 2654435761u) % 64u;
                const float u0 = float(cell % 16) / 16.0f, u1 = u0 + 1.0f / 16.0f;
                const float vTop = float(cell / 16) / 4.0f, vBottom = vTop + 0.25f;
                const Vec centre = Add(left, Mul(along, at));
                const Vec l = Sub(centre, Mul(along, kWidth / 2.0f)), r = Add(centre, Mul(along, kWidth / 2.0f));
                const Vec down{0, -kFeet, 0}, up{0, kHeight - kFeet, 0};
                b.Quad(material, Add(l, down), Add(r, down), Add(r, up), Add(l, up), 0, u0, vBottom, u1, vTop);
            }
        }
        boxes.push_back(FittedBox(&b.mesh, side, &lo, &hi));
        root.children.push_back(side + 1);
        parts.push_back({kSides[side], b.mesh});
    }
    for (int k = 0; k < 3; ++k) {
        root.origin[k] = lo[k];
        root.size[k] = hi[k] - lo[k];
    }
    if (octree) {
        *octree = {root};
        octree->insert(octree->end(), boxes.begin(), boxes.end());
    }
    // The cells start empty (index 0 shows nothing): the crowd's animators
    // fill them.
    TextureImage cells;
    cells.name = "crowdcells";
    cells.width = cells.height = 256;
    cells.bitsPerPixel = 8;
    // The palettes' alpha cuts the spectators out.
    cells.flags = kZkTextureTcc;
    cells.ta0 = cells.ta1 = 0x80;
    cells.pixels.assign(256 * 256, 0);
    cells.clutOffset = 256 * 256;
    cells.hasPalette = true;
    cells.palette.name = "crowdcells_pal";
    std::vector<uint32_t> grey(256);
    for (uint32_t i = 0; i < 256; ++i)
        grey[i] = 0x80000000u | i << 16 | i << 8 | i;
    cells.palette.entries = TextureWriter_PaletteEntries(grey, 32, false);
    std::vector<SceneMaterial> materials;
    for (const char* name : {"regular", "home_fans", "away_fans", "band"}) {
        SceneMaterial m = Material(name, "crowdcells");
        ZkMaterial_SetFilter(&m.record, 0);
        materials.push_back(m);
    }
    return MultiNodeScene("CrowdQuad", parts, materials, {cells});
}

std::vector<CardRow> ModelGen_CardRows(const ModelLooks& looks)
{
    const Stands st(looks);
    constexpr float kSeat = 50.0f;
    std::vector<CardRow> rows;
    // A row of `seats` cards centred on the side's tread at the tier.
    auto row = [&](int side, int tier, int seats, uint32_t flags, int glyphRow, float shift, Vec colour) {
        Vec left, along;
        float length = 0;
        st.Tread(side, tier, &left, &along, &length);
        const Vec start = Add(left, Mul(along, (length - kSeat * float(seats)) / 2.0f + shift));
        // The game puts each card half a step past its seat's start.
        CardRow r{};
        for (int k = 0; k < 3; ++k) {
            r.start[k] = start[k];
            r.step[k] = along[k] * kSeat;
            r.colour[k] = colour[k];
        }
        r.seats = seats;
        r.multiplier = 1;
        // Cards face the court: +z stands look to -z, and so on.
        r.facing = side == 0 ? kPi : side == 1 ? 0.0f : -kPi / 2.0f;
        r.flags = flags;
        r.glyphRow = glyphRow;
        rows.push_back(r);
    };
    const Vec white{1, 1, 1};
    // The brand text across the +x stands, the home team's name behind the
    // home basket: seven rows of the letter font, the top tier first.
    for (int g = 0; g < kCardGlyphRows; ++g) {
        row(2, 9 - g, 17, kCardRowBrand, g, 0.0f, white);
        row(1, 9 - g, 17, 0, g, 0.0f, white);
    }
    // The free-throw boards behind the baskets: set A at +z, set B at -z.
    for (int t = 1; t <= 3; ++t) {
        row(0, t, 30, kCardRowDistraction, 0, 0.0f, white);
        row(1, t, 30, kCardRowDistraction | kCardRowBrand, 0, 0.0f, white);
    }
    // The band's cards are held down.
    row(0, 0, 12, kCardRowBand, 0, -700.0f, {0.9f, 0.9f, 0.9f});
    return rows;
}

// The brick boards of the free-throw distraction: brick walls, the second
// a darker course.
std::vector<TextureImage> ModelGen_BrickBoards()
{
    std::vector<TextureImage> out;
    for (int variant = 0; variant < 2; ++variant) {
        const Rgb brick = variant ? Rgb{150, 54, 36} : Rgb{186, 72, 44};
        TextureImage t = PaintedTexture("BrickCard" + std::to_string(variant + 1), 32, 16, [&](int x, int y) {
            const int course = y / 4, offset = course % 2 ? 4 : 0;
            if (y % 4 == 3 || (x + offset) % 8 == 7)
                return Rgb{200, 196, 186};
            return Shade(brick, 0.85f + 0.15f * float(Hash(uint32_t(course * 8 + (x + offset) / 8)) % 4) / 3.0f);
        });
        out.push_back(t);
    }
    return out;
}

// The free-throw aiming arrow: a flat arrow on the floor pointing along -z
// from its joint (the game turns it half a turn), its stripes scrolling
// along it through the first material's texture offset.
SceneDesc ModelGen_FreeThrowArrow()
{
    MeshBuilder b;
    b.mesh = NewMesh("arrow_mesh", kZkMeshUnlit, false, 80.0f);
    constexpr float kY = 1.5f, kHalf = 10.0f, kShaft = 90.0f, kHead = 30.0f;
    b.Quad(0, {-kHalf, kY, 0.0f}, {kHalf, kY, 0.0f}, {kHalf, kY, -kShaft}, {-kHalf, kY, -kShaft}, 0, 0.0f, 0.0f, 1.0f,
           3.0f);
    b.Quad(0, {-2.2f * kHalf, kY, -kShaft}, {2.2f * kHalf, kY, -kShaft}, {0.1f, kY, -kShaft - kHead},
           {-0.1f, kY, -kShaft - kHead}, 0, 0.0f, 3.0f, 1.0f, 4.0f);
    FitBounds(&b.mesh);
    SceneMaterial stripes = Material("arrow_scroll", "arrowstripes");
    ZkMaterial_SetRepeatV(&stripes.record, 1);
    const TextureImage texture = PaintedTexture("arrowstripes", 8, 32, [](int, int y) {
        return y < 16 ? Rgb{255, 220, 40} : Rgb{255, 140, 20};
    });
    return OneNodeScene("arrow", b.mesh, {stripes}, {texture});
}

std::vector<uint8_t> ModelGen_JumbotronAnimations(uint32_t* count)
{
    // Three 32 x 32 animations of the dot display: a ball bouncing across,
    // rings growing from the centre, and the board filling row by row.
    constexpr uint32_t kSize = 32, kRowBytes = kSize / 8;
    std::vector<uint8_t> out;
    auto animation = [&](uint32_t frames, const std::function<bool(uint32_t, int, int)>& lit) {
        const size_t at = out.size();
        out.resize(at + 24 + size_t(frames) * kRowBytes * kSize, 0);
        auto put = [&](size_t o, uint32_t v) {
            for (int b = 0; b < 4; ++b)
                out[at + o + size_t(b)] = uint8_t(v >> (8 * b));
        };
        put(12, frames);
        put(16, kSize);
        put(20, kSize);
        for (uint32_t f = 0; f < frames; ++f)
            for (int y = 0; y < int(kSize); ++y)
                for (int x = 0; x < int(kSize); ++x)
                    if (lit(f, x, y))
                        out[at + 24 + f * kRowBytes * kSize + size_t(y) * kRowBytes + size_t(x) / 8] |=
                            uint8_t(0x80 >> (x % 8));
    };
    animation(32, [](uint32_t f, int x, int y) {
        const float cx = float(f), cy = 26.0f - 20.0f * std::fabs(std::sin(float(f) * 0.2f));
        return (float(x) - cx) * (float(x) - cx) + (float(y) - cy) * (float(y) - cy) <= 9.0f || y == 31;
    });
    animation(16, [](uint32_t f, int x, int y) {
        const float r = std::sqrt((float(x) - 15.5f) * (float(x) - 15.5f) + (float(y) - 15.5f) * (float(y) - 15.5f));
        return std::fabs(r - float(f)) < 1.0f || std::fabs(r - float(f + 8)) < 1.0f;
    });
    animation(32, [](uint32_t f, int, int y) { return y >= 31 - int(f); });
    *count = 3;
    return out;
}

SceneDesc ModelGen_Lights(const ModelLooks& looks)
{
    SceneDesc s;
    s.name = "lights";
    const Rgb amb = looks.Color("ambient_light"), key = looks.Color("key_light"), fill = looks.Color("fill_light");
    auto rgba = [](Rgb c, float out[4]) {
        for (int k = 0; k < 3; ++k)
            out[k] = float(c[k]) / 255.0f;
        out[3] = 1.0f;
    };
    float a[4], k[4], f[4];
    rgba(amb, a);
    rgba(key, k);
    rgba(fill, f);
    // The key light from high above one side line, a fill from the other.
    const Vec keyDir = Norm({0.35f, -1.0f, 0.25f}), fillDir = Norm({-0.5f, -0.6f, -0.4f});
    const float kd[3] = {keyDir[0], keyDir[1], keyDir[2]}, fd[3] = {fillDir[0], fillDir[1], fillDir[2]};
    s.lights = {SceneWriter_AmbientLight("ambient", a, looks.Size("ambient_intensity", 0.55f)),
                SceneWriter_DirectionalLight("key", kd, k, looks.Size("key_intensity", 0.6f)),
                SceneWriter_DirectionalLight("fill", fd, f, looks.Size("fill_intensity", 0.25f))};
    s.markers = ModelGen_LightMarkers();
    return s;
}

std::vector<SceneMarker> ModelGen_LightMarkers()
{
    std::vector<SceneMarker> markers;
    auto add = [&](const std::string& name, float x, float y, float z) {
        SceneMarker m;
        m.name = name;
        m.typeName = "locator";
        m.words[0] = x, m.words[1] = y, m.words[2] = z;
        markers.push_back(m);
    };
    // Two rows of four lamps over the court, each with its reflection in
    // the floor (the mirror image below it).
    int n = 0;
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 4; ++i, ++n) {
            const float x = row == 0 ? -450.0f : 450.0f, z = -1050.0f + 700.0f * float(i), y = 1350.0f;
            add("lgt" + std::to_string(n), x, y, z);
            add("rfl_lgt" + std::to_string(n), x, -y, z);
        }
    // Photographers kneel along both baselines, either side of the basket.
    for (int end = 0; end < 2; ++end)
        for (int i = 0; i < 6; ++i) {
            const float x = (i < 3 ? -1.0f : 1.0f) * (220.0f + 110.0f * float(i % 3));
            add("campos" + std::to_string(end * 6 + i), x, 60.0f, (end == 0 ? -1.0f : 1.0f) * 1490.0f);
        }
    add("camh", -700.0f, 150.0f, -1500.0f);
    add("cama", 700.0f, 150.0f, 1500.0f);
    // The tunnels at the corners behind the benches.
    for (int team = 0; team < 2; ++team)
        for (int d = 0; d < 4; ++d) {
            const float sz = team == 0 ? -1.0f : 1.0f;
            add(std::string(team == 0 ? "exith" : "exita") + std::to_string(d), 1150.0f + 60.0f * float(d), 0.0f,
                sz * (1300.0f + 80.0f * float(d)));
        }
    return markers;
}

// A soft round glow of the colour, brightest at the centre, in its alpha.
TextureImage ModelGen_GlowTexture(const std::string& name, int size, std::array<uint8_t, 3> c, float falloff)
{
    TextureImage t;
    t.name = name;
    t.width = t.height = uint16_t(size);
    t.bitsPerPixel = 32;
    t.flags = kZkTextureAlpha;
    const float r = float(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (float(x) + 0.5f - r) / r, dy = (float(y) + 0.5f - r) / r;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float g = d >= 1.0f ? 0.0f : std::pow(1.0f - d, falloff);
            t.pixels.insert(t.pixels.end(), {uint8_t(float(c[0]) * g), uint8_t(float(c[1]) * g), uint8_t(float(c[2]) * g),
                                             uint8_t(128.0f * g)});
        }
    return t;
}

TextureImage ModelGen_BannerTexture()
{
    const Rgb boards[4][2] = {{{200, 30, 30}, {250, 250, 250}},
                              {{20, 40, 140}, {250, 210, 40}},
                              {{20, 120, 50}, {240, 240, 240}},
                              {{30, 30, 30}, {240, 120, 20}}};
    return PaintedTexture("flp_banner", 64, 64, [&](int x, int y) {
        const int quarter = y / 16, row = y % 16;
        // A stripe of letters across the middle of each board.
        const bool mark = row >= 5 && row <= 10 && x % 8 < 5 && x > 4 && x < 60;
        return boards[quarter][mark ? 1 : 0];
    });
}

std::vector<LIGHT_GROUP> ModelGen_LightInfo()
{
    // The arenas' set (entries 0-30) and the street courts' (31-39): a
    // warmer, dimmer evening light outdoors.
    LIGHT_GROUP arena{{0.66f, 0.69f, 0.67f, 0.0f}, 0.70f, 3, {}};
    const float dirs[3][3] = {{-0.069f, -0.996f, -0.052f}, {-0.036f, 0.884f, 0.465f}, {0.428f, 0.872f, 0.236f}};
    const float intensity[3] = {0.170f, 0.659f, 0.839f};
    for (int l = 0; l < 3; ++l) {
        LIGHT_GROUP_LIGHT& light = arena.lights[l];
        light.color[0] = light.color[1] = light.color[2] = 1.0f;
        for (int k = 0; k < 3; ++k)
            light.direction[k] = dirs[l][k];
        light.intensity = intensity[l];
    }
    LIGHT_GROUP street = arena;
    street.ambientColor[0] = 0.74f;
    street.ambientColor[2] = 0.58f;
    street.ambientIntensity = 0.62f;
    std::vector<LIGHT_GROUP> entries(31, arena);
    entries.insert(entries.end(), 9, street);
    return entries;
}

std::vector<uint8_t> ModelGen_Lightmap()
{
    // Full light over the middle of the court, falling off towards the
    // sidelines and the baselines.
    std::vector<uint8_t> cells(32 * 64 * 3);
    for (int u = 0; u < 32; ++u)
        for (int v = 0; v < 64; ++v) {
            const float du = (float(u) - 15.5f) / 16.0f, dv = (float(v) - 31.5f) / 32.0f;
            const float level = 127.0f - 30.0f * std::min(1.0f, du * du + dv * dv);
            for (int k = 0; k < 3; ++k)
                cells[size_t((u * 64 + v) * 3 + k)] = uint8_t(level - (k == 2 ? 6.0f : 0.0f));
        }
    return cells;
}

JerseyFont ModelGen_JerseyFont()
{
    JerseyFont f;
    TextureImage& t = f.texture;
    t.name = "numbers";
    t.width = 256; // the ten cells, then blank columns
    t.height = 64;
    t.bitsPerPixel = 8;
    t.flags = 0x0008; // alpha
    t.hasPalette = true;
    t.palette.name = "numbers";
    t.palette.flags = 0x02;
    t.palette.entryBits = 32;
    t.palette.count = 256;
    // Index 0 clear, 1..4 the fill in green shades, 5 the outline in blue.
    std::vector<uint32_t> colours(256, 0u);
    for (int k = 0; k < 4; ++k)
        colours[size_t(1 + k)] = 0x80000000u | uint32_t(255 - 24 * k) << 8;
    colours[5] = 0x80FF0000u;
    t.palette.entries = TextureWriter_PaletteEntries(colours, 32, false);
    t.pixels.assign(size_t(t.width) * t.height, 0);
    // Each digit a seven-segment figure of bars 6 texels thick, shaded top
    // to bottom, ringed by a 2-texel outline.
    constexpr int l = 3, r = 19, top = 6, m = 32, b = 58, w = 6;
    for (int d = 0; d < 10; ++d) {
        const int x0 = d * kJerseyFontCell;
        f.glyphs[size_t(d)] = {uint16_t(x0), uint16_t(d == 1 ? 22 : 23)};
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < kJerseyFontCell; ++x) {
                uint8_t v = 0;
                if (SegmentLit(d, x - 2, y, l, r, top, m, b, w))
                    v = uint8_t(1 + y * 4 / 64);
                else
                    for (int dy = -2; dy <= 2 && !v; ++dy)
                        for (int dx = -2; dx <= 2 && !v; ++dx)
                            if (SegmentLit(d, x - 2 + dx, y + dy, l, r, top, m, b, w))
                                v = 5;
                t.pixels[size_t(y) * t.width + size_t(x0 + x)] = v;
            }
    }
    return f;
}

// ---- The sideline figures ------------------------------------------------------------

namespace {

// A 256-colour palette as the game stores it: little-endian words, red in
// the low byte.
std::vector<uint8_t> PaletteBytes(const std::function<Rgb(int)>& colour)
{
    std::vector<uint8_t> bytes(256 * 4);
    for (int i = 0; i < 256; ++i) {
        const Rgb c = colour(i);
        bytes[size_t(i) * 4 + 0] = c[0];
        bytes[size_t(i) * 4 + 1] = c[1];
        bytes[size_t(i) * 4 + 2] = c[2];
        bytes[size_t(i) * 4 + 3] = 0x80;
    }
    return bytes;
}

std::string Numbered(const char* format, int n)
{
    char name[16];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

Rgb SkinTone(int i) { return Shade({205, 160, 120}, 0.55f + 0.45f * float(Hash(uint32_t(i)) % 100) / 100.0f); }

uint32_t Colour(Rgb c) { return 0x80000000u | uint32_t(c[2]) << 16 | uint32_t(c[1]) << 8 | c[0]; }

// A texture of palette indices, shown through whatever palette the game
// binds (the grey ramp until then); with `palette`, that palette embedded.
TextureImage IndexedTexture(const std::string& name, int width, int height, const std::function<uint8_t(int, int)>& index,
                            const std::vector<uint32_t>* palette = nullptr)
{
    TextureImage t = BlankTexture(name, width, height, 8);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            t.pixels.push_back(index(x, y));
    if (palette) {
        t.clutOffset = uint32_t(t.pixels.size());
        t.hasPalette = true;
        t.palette.name = name + "_pal";
        t.palette.entries = TextureWriter_PaletteEntries(*palette, 32, false);
    } else {
        t.flags = 1;
    }
    return t;
}

// The few colours a coach's face or suit palette holds: the tone darkening
// from entry 0 to entry 15, the indices the face and suit textures use.
constexpr int kCoachShades = 16;
std::vector<uint8_t> ShadeBytes(Rgb tone)
{
    std::vector<uint8_t> bytes;
    for (int i = 0; i < kCoachShades; ++i) {
        const Rgb c = Shade(tone, 1.0f - 0.4f * float(i) / kCoachShades);
        bytes.insert(bytes.end(), {c[0], c[1], c[2], 0x80});
    }
    return bytes;
}

uint8_t CoachShadeAt(int x, int y) { return uint8_t((x + y * 3) % kCoachShades); }

// The stand-up pose every figure type's graph plays, in seconds: a fidget
// in the down pose (0 to 0.4), the rise (0.5 to 1.0) and a cheer in the up
// pose (1.0 to 1.5); the figure's root joint carries it as a lift.
SceneCurve FigureLift()
{
    constexpr float kFidget = 2.0f, kStand = 20.0f, kCheer = 8.0f;
    SceneCurve c;
    c.name = "figure_lift";
    c.startSeconds = 0.0f;
    c.endSeconds = 1.5f;
    // Ticks of 1/300 s: a bump over 0-120, still to 150, up to 300, a bump
    // over 300-450, still after.
    c.keyTimes = {0, 120, 150, 300, 450};
    c.coefficients = {{{0.0f, -kFidget / 3600.0f, kFidget * 120.0f / 3600.0f, 0.0f}},
                      {{0.0f, 0.0f, 0.0f, 0.0f}},
                      {{0.0f, 0.0f, kStand / 150.0f, 0.0f}},
                      {{0.0f, -kCheer / 5625.0f, kCheer * 150.0f / 5625.0f, kStand}},
                      {{0.0f, 0.0f, 0.0f, kStand}}};
    return c;
}

} // namespace

SceneDesc ModelGen_SidelineFigure(const ModelLooks& looks, const SidelineFigureDesc& desc)
{
    SceneDesc s = Figure(desc.scene, SkinTone(desc.tone), looks.Color("coach_shoe"),
                         SolidTexture(std::string(desc.scene) + "_cloth", looks.Color(desc.clothColour)), desc.skinMaterial,
                         desc.clothMaterial, false);
    s.nodes[0].name = desc.node;
    s.curves = {FigureLift()};
    // The curve lifts the root joint: its matrix's y translation.
    s.channels = {SceneChannel{0, SceneTarget{SceneTarget::kJointMatrix, 0, 0, 13}}};
    return s;
}

const std::vector<SidelineFigureDesc>& ModelGen_SidelineFigures()
{
    static const std::vector<SidelineFigureDesc> figures = {
        {"media01", "media01", "m_face", "m_suit", "coach_suit", 3},
        {"vip01", "vip01", "g_face", "g_shirt", "cheer_uniform", 7},
        {"cheerleader01", "cheerleader_lod1", "m_cheerface", "m_cheerteam", "cheer_uniform", 11},
    };
    return figures;
}

std::vector<SceneMarker> ModelGen_FigureMarkers()
{
    // Photographers behind both baselines, VIPs courtside opposite the
    // benches, cheerleader figures at the far corners; each turned to the
    // court (angles in 65536ths of a turn about y).
    struct Spot {
        const char* type;
        float x, z, angle;
    } spots[] = {
        {"media01", -250.0f, -1560.0f, 0.0f},     {"media01", 250.0f, -1560.0f, 0.0f},
        {"media01", -250.0f, 1560.0f, 32768.0f},  {"media01", 250.0f, 1560.0f, 32768.0f},
        {"vip01", -900.0f, -200.0f, 16384.0f},    {"vip01", -900.0f, 200.0f, 16384.0f},
        {"cheerleader01", -900.0f, -1250.0f, 16384.0f}, {"cheerleader01", -900.0f, 1250.0f, 16384.0f},
    };
    std::vector<SceneMarker> markers;
    int n = 0;
    for (const Spot& s : spots) {
        SceneMarker m;
        m.name = std::string(s.type) + "Shape" + std::to_string(n++);
        m.typeName = s.type;
        m.words[0] = s.x;
        m.words[2] = s.z;
        m.words[4] = s.angle;
        markers.push_back(m);
    }
    return markers;
}

bool ModelGen_BuildSidelinePackages(const ModelLooks& looks, std::map<std::string, std::vector<uint8_t>>* packages,
                                    std::string* error)
{
    // The cheerleader at two levels of detail: her face and uniform are
    // the materials the game dresses.
    PackageWriter cheer;
    for (int level = 0; level < 2; ++level) {
        const std::string name = Numbered("Cheer%d", level);
        TextureImage uni = SolidTexture(name + "_uni", looks.Color("cheer_uniform"));
        if (!SceneWriter_AddScene(&cheer, kScene,
                                  Figure(name, looks.Color("coach_skin"), looks.Color("coach_shoe"), uni, "cface",
                                         "cuniform_DOUBLESIDED", false),
                                  error))
            return false;
    }
    (*packages)["cheerleader"] = cheer.bytes;
    // Three uniform sets of the palette's three team-colour ramps (entries
    // 0-47, 48-95 and 96-143), told apart by their pattern.
    for (int set = 0; set < 3; ++set) {
        PackageWriter uni;
        TextureWriter_AddTexture(&uni, ZkRes_FourCC("TXTR"), IndexedTexture("cuniform", 8, 8, [set](int x, int y) {
                                     const int band = set == 0 ? y / 3 : set == 1 ? x / 3 : (x / 2 + y / 2) % 3;
                                     return uint8_t((band % 3) * 48 + (x + y) % 48);
                                 }));
        (*packages)[Numbered("Cheer%02d", set)] = uni.bytes;
    }
    // Her face: skin (entries 192-239, which her skin palette replaces) with
    // dark eyes and hair (entries 240-255) of its own palette.
    std::vector<uint32_t> facePalette(256, Colour({128, 128, 128}));
    for (int i = 192; i < 240; ++i)
        facePalette[size_t(i)] = Colour(SkinTone(0));
    for (int i = 240; i < 256; ++i)
        facePalette[size_t(i)] = Colour({40, 25, 15});
    PackageWriter skins, faces;
    for (int i = 1; i <= 8; ++i) {
        const std::vector<uint8_t> palette = PaletteBytes([i](int) { return SkinTone(i); });
        PackageWriter_AddData(&skins, Numbered("%02d", i), palette.data(), uint32_t(palette.size()), true);
        TextureWriter_AddTexture(&faces, ZkRes_FourCC("TXTR"),
                                 IndexedTexture(Numbered("%02d", i), 4, 4,
                                                [](int x, int y) { return uint8_t(y == 0 || (y == 1 && x % 3 == 0) ? 250 : 200 + x); },
                                                &facePalette));
    }
    (*packages)["CheerSkins"] = skins.bytes;
    (*packages)["CheerFaces"] = faces.bytes;

    // Every coach face (0-369) with its skin palette, and the eight suits;
    // their textures are palette indices, their palettes a few shades.
    PackageWriter coachFaces, coachSkins, coachSuits;
    for (int face = 0; face < 370; ++face) {
        const std::vector<uint8_t> shades = ShadeBytes(SkinTone(100 + face));
        TextureWriter_AddTexture(&coachFaces, ZkRes_FourCC("TXTR"), IndexedTexture(Numbered("%04d", face), 4, 4, CoachShadeAt));
        TextureWriter_AddTexture(&coachSkins, ZkRes_FourCC("TXTR"), IndexedTexture(Numbered("%04d", face), 4, 4, CoachShadeAt));
        PackageWriter_AddData(&coachSkins, Numbered("%04d", face), shades.data(), uint32_t(shades.size()));
    }
    for (int suit = 0; suit < 8; ++suit) {
        const std::vector<uint8_t> shades = ShadeBytes(Shade(looks.Color("coach_suit"), 0.6f + 0.1f * float(suit)));
        TextureWriter_AddTexture(&coachSuits, ZkRes_FourCC("TXTR"), IndexedTexture(Numbered("%04d", suit), 4, 4, CoachShadeAt));
        PackageWriter_AddData(&coachSuits, Numbered("%04d", suit), shades.data(), uint32_t(shades.size()));
    }
    // The arms' and legs' skin of the global package: palette indices the
    // coach's skin palette colours, stored as a bare item body.
    (*packages)["ArmLegTex"] = TextureWriter_BuildTexture(IndexedTexture("ArmLegTex", 4, 4, CoachShadeAt));
    (*packages)["CoachFaces"] = coachFaces.bytes;
    (*packages)["CoachSkins"] = coachSkins.bytes;
    (*packages)["CoachSuits"] = coachSuits.bytes;
    return ModelGen_BuildRefereeLooks(packages, error);
}

bool ModelGen_BuildRefereeLooks(std::map<std::string, std::vector<uint8_t>>* packages, std::string* error)
{
    // Faces and skin palettes "0001"-"0009", every number a home team can
    // give its three referees. A face carries its own palette (his tone,
    // dark eyes and hair); a skin palette colours the global arm-and-leg
    // texture's shade indices, the rest of its entries the plain tone.
    std::vector<PackageStreamItem> faces, skins;
    for (int n = 1; n <= kModelGenRefereeLooks; ++n) {
        const Rgb tone = SkinTone(500 + n);
        std::vector<uint32_t> facePalette(256, Colour(tone));
        for (int i = 240; i < 256; ++i)
            facePalette[size_t(i)] = Colour({30, 20, 15});
        const TextureImage face = IndexedTexture(Numbered("%04d", n), 4, 4, [](int x, int y) {
            return uint8_t(y == 0 || (y == 1 && x % 3 == 0) ? 250 : x);
        }, &facePalette);
        faces.push_back({ZkRes_FourCC("TXTR"), face.name, TextureWriter_BuildTexture(face), 0});
        const std::vector<uint8_t> palette = PaletteBytes([tone](int i) {
            return Shade(tone, 1.0f - 0.4f * float(i < kCoachShades ? i : 0) / kCoachShades);
        });
        skins.push_back({ZkRes_FourCC("DATA"), face.name, palette, 0});
    }
    PackageWriter faceIndex, skinIndex;
    std::vector<uint8_t> faceItems, skinItems;
    if (!PackageWriter_BuildStreamed(faces, "RefFaces.dat", 0, true, &faceIndex, &faceItems, error) ||
        !PackageWriter_BuildStreamed(skins, "RefSkins.dat", 0, true, &skinIndex, &skinItems, error))
        return false;
    (*packages)["RefFaces"] = faceIndex.bytes;
    (*packages)["RefFaces_items"] = faceItems;
    (*packages)["RefSkins"] = skinIndex.bytes;
    (*packages)["RefSkins_items"] = skinItems;
    return true;
}

std::vector<TextureImage> ModelGen_LookTextures(const ModelLooks& looks)
{
    // The undershirt is drawn through its palette, which the away team's
    // colour tints: two shades for a ribbed knit.
    const Rgb shirt = looks.Color("undershirt");
    std::vector<uint32_t> palette(256, 0x80000000u);
    for (int i = 0; i < 2; ++i) {
        const Rgb c = Shade(shirt, i ? 0.9f : 1.0f);
        palette[size_t(i)] = 0x80000000u | uint32_t(c[0]) | uint32_t(c[1]) << 8 | uint32_t(c[2]) << 16;
    }
    std::vector<TextureImage> textures = {
        IndexedTexture("tshirt", 8, 8, [](int x, int) { return uint8_t(x & 1); }, &palette),
        SolidTexture("headband", looks.Color("headband")),
        SolidTexture("sock", looks.Color("sock")),
        SolidTexture("elbowpad", looks.Color("elbow_pad")),
    };
    // Goggles in four tints, by the player's goggles byte.
    for (int k = 0; k < 4; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "goggles%02d", k);
        textures.push_back(SolidTexture(name, Shade(looks.Color("goggles"), 1.0f + 0.5f * float(k))));
    }
    return textures;
}

bool ModelGen_BuildPackages(const ModelLooks& looks, std::map<std::string, std::vector<uint8_t>>* packages,
                            std::string* error)
{
    auto add = [&](PackageWriter* w, const SceneDesc& scene) {
        if (SceneWriter_AddScene(w, kScene, scene, error))
            return true;
        *error = "scene '" + scene.name + "': " + *error;
        return false;
    };
    PackageWriter lods;
    for (int level = 0; level < kModelGenLevels; ++level)
        if (!add(&lods, ModelGen_HeadHands(looks, level)) || !add(&lods, ModelGen_Body(looks, level)))
            return false;
    if (!add(&lods, ModelGen_Accessories(looks)))
        return false;
    for (const TextureImage& t : ModelGen_LookTextures(looks))
        TextureWriter_AddTexture(&lods, ZkRes_FourCC("TXTR"), t);
    // The referee's shirt as an item of its own too: the game binds it to
    // each referee's uniform by name.
    TextureWriter_AddTexture(&lods, ZkRes_FourCC("TXTR"), RefereeTexture());
    (*packages)["homeshoe"] = TextureWriter_BuildTexture(SolidTexture("homeshoe", looks.Color("shoe")));
    (*packages)["awayshoe"] = TextureWriter_BuildTexture(SolidTexture("awayshoe", looks.Color("away_shoe")));
    if (!add(&lods, ModelGen_Skeleton()) || !add(&lods, ModelGen_PlayerShadow()) || !add(&lods, ModelGen_Ball(looks)) ||
        !add(&lods, ModelGen_BallReflection(looks)) ||
        !add(&lods, ModelGen_Referee(looks)) ||
        !add(&lods, ModelGen_Coach(looks)) || !add(&lods, ModelGen_CoachReflection(looks)))
        return false;
    (*packages)["lods"] = lods.bytes;

    // The three uniform sets share one cut until teams differ in it.
    for (int set = 0; set < 3; ++set) {
        PackageWriter uni;
        for (int level = 0; level < kModelGenLevels; ++level)
            if (!add(&uni, ModelGen_Uniform(looks, level)))
                return false;
        (*packages)["uni" + std::to_string(set)] = uni.bytes;
    }

    PackageWriter team;
    TextureWriter_AddTexture(&team, ZkRes_FourCC("TXTR"), ModelGen_UniformTexture(looks));
    // The jersey digits: the font image and its table of glyph columns.
    const JerseyFont numbers = ModelGen_JerseyFont();
    TextureWriter_AddTexture(&team, ZkRes_FourCC("TXTR"), numbers.texture);
    std::vector<uint8_t> table;
    for (const auto& g : numbers.glyphs)
        table.insert(table.end(), {uint8_t(g[0]), uint8_t(g[0] >> 8), uint8_t(g[1]), uint8_t(g[1] >> 8)});
    PackageWriter_AddItem(&team, ZkRes_FourCC("NAME"), "numbers", table.data(), uint32_t(table.size()));
    (*packages)["team"] = team.bytes;

    PackageWriter stadium;
    std::vector<OctreeBoxDesc> octree, crowdOctree;
    std::array<BasketBox, 4> basketBoxes{};
    if (!add(&stadium, ModelGen_Floor(looks)) || !add(&stadium, ModelGen_Arena(looks, &octree)) ||
        !add(&stadium, ModelGen_Baskets(looks, &basketBoxes)) || !add(&stadium, ModelGen_Lights(looks)) ||
        !add(&stadium, ModelGen_Sideline(looks)) || !add(&stadium, ModelGen_CrowdQuad(looks, &crowdOctree)) ||
        !add(&stadium, ModelGen_FreeThrowArrow()) || !add(&stadium, ModelGen_ReplayWipe(looks)))
        return false;
    // The sideline figures: their models and the "markers" scene placing them.
    for (const SidelineFigureDesc& figure : ModelGen_SidelineFigures())
        if (!add(&stadium, ModelGen_SidelineFigure(looks, figure)))
            return false;
    SceneDesc figureMarkers;
    figureMarkers.name = "markers";
    figureMarkers.markers = ModelGen_FigureMarkers();
    if (!add(&stadium, figureMarkers))
        return false;
    StadiumWriter_AddOctree(&stadium, "stadium", StadiumWriter_BuildOctree(octree));
    StadiumWriter_AddOctree(&stadium, "crowd", StadiumWriter_BuildOctree(crowdOctree));
    CrowdWriter_AddCardRows(&stadium, "CardData", ModelGen_CardRows(looks));
    for (const TextureImage& board : ModelGen_BrickBoards())
        TextureWriter_AddTexture(&stadium, ZkRes_FourCC("TXTR"), board);
    StadiumWriter_AddBasketBoxes(&stadium, basketBoxes);
    // The jumbotron hangs over centre court.
    StadiumWriter_AddPositions(&stadium, "jumbotron", {{0.0f, 1100.0f, 0.0f}});
    // The flares on the lamps and their reflections, and the photographers'
    // flash, its four frames fading from white to warm.
    TextureWriter_AddTexture(&stadium, ZkRes_FourCC("TXTR"), ModelGen_GlowTexture("lgt", 32, {255, 250, 230}, 2.0f));
    TextureWriter_AddTexture(&stadium, ZkRes_FourCC("TXTR"), ModelGen_GlowTexture("rfl_lgt", 32, {255, 245, 220}, 1.5f));
    for (int i = 0; i < 4; ++i) {
        const uint8_t warm = uint8_t(255 - 30 * i);
        TextureWriter_AddTexture(&stadium, ZkRes_FourCC("TXTR"),
                                 ModelGen_GlowTexture("flash00" + std::to_string(i), 32, {255, 255, warm}, 1.0f + float(i)));
    }
    StadiumWriter_AddLightInfo(&stadium, ModelGen_LightInfo());
    // The banner strip: four quarters, each a sponsor's board of its own.
    TextureWriter_AddTexture(&stadium, ZkRes_FourCC("TXTR"), ModelGen_BannerTexture());
    (*packages)["stadium"] = stadium.bytes;

    PackageWriter lightmap;
    StadiumWriter_AddLightmap(&lightmap, ModelGen_Lightmap());
    (*packages)["lightmap"] = lightmap.bytes;

    PackageWriter jumbo;
    uint32_t animations = 0;
    const std::vector<uint8_t> frames = ModelGen_JumbotronAnimations(&animations);
    StadiumWriter_AddJumbotron(&jumbo, "jumbo", frames, animations);
    (*packages)["jumbo"] = jumbo.bytes;

    // The championship cinematics and their music; the logos of every team
    // id the roster can hold, streamed one at a time.
    PackageWriter cine;
    if (!add(&cine, ModelGen_ChampionScene("pblchamp", "cameraShape1", {"logo_DOUBLESIDED"})) ||
        !add(&cine, ModelGen_ChampionScene("echamp", "camera1_eyeShape",
                                           {"team_logo0_DOUBLESIDED", "team_logo1_DOUBLESIDED"})) ||
        !add(&cine, ModelGen_ChampionScene("wchamp", "camera1_eyeShape",
                                           {"team_logo0_DOUBLESIDED", "team_logo1_DOUBLESIDED"})))
        return false;
    const std::pair<const char*, uint32_t> music[] = {{"ps2_champions", 41}, {"ps2_conference", 43}};
    for (const auto& [name, seed] : music) {
        SynthSound sound;
        if (!Sound_Synthesise("cheer", 11025, 3.0, seed, &sound)) {
            *error = std::string("cannot synthesise ") + name;
            return false;
        }
        sound.name = name;
        Sound_AddObject(&cine, sound);
    }
    (*packages)["cinematics"] = cine.bytes;

    std::vector<PackageStreamItem> logos;
    for (int team = 0; team < kModelGenLogoTeams; ++team)
        logos.push_back({ZkRes_FourCC("TXTR"), ModelGen_TeamLogo(team).name,
                         TextureWriter_BuildTexture(ModelGen_TeamLogo(team)), 0});
    PackageWriter logoIndex;
    std::vector<uint8_t> logoItems;
    if (!PackageWriter_BuildStreamed(logos, "cinelogo.dat", 0, true, &logoIndex, &logoItems, error))
        return false;
    (*packages)["cinelogo"] = logoIndex.bytes;
    (*packages)["cinelogo_items"] = logoItems;
    return ModelGen_BuildSidelinePackages(looks, packages, error);
}
