/*
 * Makes scene descriptions in memory for the scene writer. The small helpers fill in one vertex,
 * strip, mesh or material and leave the other fields at their defaults; SceneSample_Demo combines
 * them into a complete scene. Its parts refer to each other by list position or by name, so
 * reordering the materials, meshes, nodes or transforms means changing the numbers that point at
 * them.
 */
#include "lib/scene_sample.h"

#include "Game/gfx/zkmesh.h"

namespace {

// Spreads the greys evenly from 0: 256 entries give 0, 1, 2 and so on, 16 entries would give 0,
// 16, 32. The same grey fills the three low bytes and the top byte is 0x80.
std::vector<uint32_t> Greys(int count)
{
    std::vector<uint32_t> c;
    for (int i = 0; i < count; ++i) {
        const uint32_t g = uint32_t(i * 256 / count);
        c.push_back(g | g << 8 | g << 16 | 0x80u << 24);
    }
    return c;
}

} // namespace

SceneVertex SceneSample_Vertex(float x, float y, int joint)
{
    SceneVertex v;
    v.position[0] = x;
    v.position[1] = y;
    v.joint = joint;
    return v;
}

// The corners zigzag, so the two triangles share the edge from (x1, y0) to (x0, y1). Vertex 3 is
// the (x1, y1) corner.
SceneStrip SceneSample_Quad(float x0, float y0, float x1, float y1, int leftJoint, int rightJoint)
{
    SceneStrip s;
    s.vertices = {SceneSample_Vertex(x0, y0, leftJoint), SceneSample_Vertex(x1, y0, rightJoint),
                  SceneSample_Vertex(x0, y1, leftJoint), SceneSample_Vertex(x1, y1, rightJoint)};
    return s;
}

SceneMesh SceneSample_Mesh(const std::string& name, uint32_t kind, int joints)
{
    SceneMesh m;
    m.name = name;
    m.kind = kind;
    m.sphere[3] = 30;
    // Joint 0 gets parent -1 and is the root; joint 1 hangs from 0, joint 2 from 1.
    for (int j = 0; j < joints; ++j)
        m.joints.push_back({name + "_j" + std::to_string(j), j - 1, {0, 0, 0}, {0, 0, 0}});
    return m;
}

SceneMaterial SceneSample_Material(const std::string& name, const std::string& texture)
{
    SceneMaterial m;
    m.name = name;
    m.textureName = texture;
    return m;
}

SceneDesc SceneSample_Demo(const std::string& name)
{
    SceneDesc s;
    s.name = name;
    s.loop = true;

    TextureImage skin;
    skin.name = "skin";
    skin.width = skin.height = 4;
    skin.bitsPerPixel = 8;
    skin.ta0 = skin.ta1 = 0x80;
    for (int i = 0; i < 16; ++i)
        skin.pixels.push_back(uint8_t(i * 16));
    skin.hasPalette = true;
    skin.palette.name = "skin_pal";
    skin.palette.entries = TextureWriter_PaletteEntries(Greys(256), 32, false);
    // The copy brings the embedded palette flag along, so it has to be cleared before the texture
    // is tied to "table_pal" by name.
    TextureImage tinted = skin;
    tinted.name = "tinted";
    tinted.hasPalette = false;
    tinted.clutName = "table_pal";
    s.textures = {skin, tinted};
    PaletteImage table;
    table.name = "table_pal";
    table.entries = TextureWriter_PaletteEntries(Greys(256), 32, false);
    s.palettes = {table};

    // Batches use these positions: 0 is skinMat, 1 is the untextured cloth, 2 is tintMat.
    s.materials = {SceneSample_Material("skinMat", "skin"), SceneSample_Material("cloth"),
                   SceneSample_Material("tintMat", "tinted")};

    SceneMesh body = SceneSample_Mesh("body", kZkMeshLit, 2);
    SceneBatch b0;
    b0.material = 0;
    b0.strips = {SceneSample_Quad(-20, -20, 20, 20, 0, 1)};
    // The (20, 20) corner keeps 0.75 of joint 1 and takes 0.25 from joint 0, which gives the
    // writer a blended group.
    b0.strips[0].vertices[3].joint2 = 0;
    b0.strips[0].vertices[3].weight2 = 0.25f;
    SceneBatch b1;
    b1.material = 1;
    b1.strips = {SceneSample_Quad(-5, -5, 5, 5), SceneSample_Quad(10, 10, 12, 12)};
    body.batches = {b0, b1};
    SceneMesh box = SceneSample_Mesh("box", kZkMeshUnlit, 1);
    SceneBatch b2;
    b2.material = 1;
    b2.flags = kZkMeshBatchDynamic;
    b2.strips = {SceneSample_Quad(0, 0, 8, 8)};
    box.batches = {b2};
    // Moves vertex 3 of batch 0, strip 0 by (1, 1, 0). Having a shape also makes the writer store
    // this mesh's positions as 16-bit steps.
    box.shapes = {{"bulge", {{0, 0, 3, {1, 1, 0}}}}};
    SceneMesh clip = SceneSample_Mesh("clipme", kZkMeshClipped, 1);
    SceneBatch b3;
    b3.material = 2;
    b3.strips = {SceneSample_Quad(0, 0, 4, 4)};
    clip.batches = {b3};
    s.meshes = {body, box, clip};

    SceneNode root;
    root.name = "root";
    root.meshName = "body";
    SceneNode prop;
    prop.name = "prop";
    prop.mesh = 1;
    prop.shapeWeights = {0.5f};
    SceneNode ghost;
    ghost.name = "ghost";
    // No mesh has this name, so the writer gives the node no joint matrices.
    ghost.meshName = "nothing";
    SceneNode clipNode;
    clipNode.name = "clip";
    clipNode.meshName = "clipme";
    SceneNode empty;
    empty.name = "empty";
    s.nodes = {root, prop, ghost, clipNode, empty};

    const float eye[3] = {0, 0, 100}, target[3] = {0, 0, 0};
    s.cameras = {SceneWriter_LookAtCamera("main", eye, target, 12000),
                 SceneWriter_LookAtCamera("side", target, eye, 8000)};
    const float white[4] = {1, 1, 1, 1}, dir[3] = {0, 0, -1};
    s.lights = {SceneWriter_AmbientLight("amb", white, 0.25f), SceneWriter_DirectionalLight("sun", dir, white, 0.75f)};
    SceneMarker marker;
    marker.name = "spot1";
    marker.typeName = "spot";
    marker.words[0] = 5;
    s.markers = {marker};

    SceneCurve c;
    c.name = "c0";
    c.startSeconds = 0.5f;
    c.endSeconds = 2.5f;
    c.keyTimes = {150, 450};
    // The first key rises by 1 a tick over the 300 ticks to the second, which then holds the 300
    // reached.
    c.coefficients = {{{0, 0, 1, 0}}, {{0, 0, 0, 300}}};
    s.curves = {c};
    SceneTransform t;
    t.target.kind = SceneTarget::kNodeMatrix;
    t.target.record = 0;
    t.kind = 4;
    s.transforms = {t};
    SceneColor col;
    col.material = 1;
    s.colors = {col};
    SceneChannel ch;
    ch.curve = 0;
    ch.target.kind = SceneTarget::kTransformFloat;
    ch.target.record = 0;
    // Elements 0 to 2 are scale, 3 to 5 rotation and 6 to 8 translation, so this drives the x
    // translation.
    ch.target.element = 6;
    SceneChannel ch2;
    ch2.curve = 0;
    ch2.target.kind = SceneTarget::kJointMatrix;
    // Record is a node here: root, whose mesh has the two joints this channel needs.
    ch2.target.record = 0;
    ch2.target.joint = 1;
    ch2.target.element = 12;
    s.channels = {ch, ch2};
    return s;
}

