/*
 * Parses a line-based text into scene descriptions and adds each one to a package. A "scene" line
 * opens a scene with one node and one mesh, and the lines after it change that last scene until
 * the next "scene" line or the end of the text, when missing parts are filled in. The helpers
 * therefore rely on node 0 and mesh 0 being there. Parsing stops at the first bad line and reports
 * its number.
 */
#include "lib/shell_scenes.h"

#include <cstdio>
#include <sstream>

#include "Game/core/zkres.h"
#include "Game/gfx/zkmesh.h"

namespace {

constexpr float kBoundRadius = 1000.0f;

bool ParseColor(const std::string& text, uint8_t out[4])
{
    unsigned r, g, b;
    char tail;
    // The extra %c catches trailing text: "10,20,30" converts three items and passes, "10,20,30x"
    // converts four and is refused.
    if (std::sscanf(text.c_str(), "%u,%u,%u%c", &r, &g, &b, &tail) != 3 || r > 255 || g > 255 || b > 255)
        return false;
    out[0] = uint8_t(r);
    out[1] = uint8_t(g);
    out[2] = uint8_t(b);
    out[3] = 128;
    return true;
}

SceneVertex Corner(float x, float y, const uint8_t color[4])
{
    // z stays 0 and the joint stays 0, so quads hang on the first joint of the mesh, whatever
    // other joints the scene lists.
    SceneVertex v;
    v.position[0] = x;
    v.position[1] = y;
    for (int k = 0; k < 4; ++k)
        v.color[k] = color[k];
    return v;
}

int FindJoint(const SceneMesh& mesh, const std::string& name)
{
    for (size_t j = 0; j < mesh.joints.size(); ++j)
        if (mesh.joints[j].name == name)
            return int(j);
    return -1;
}

void StartScene(SceneDesc* s, const std::string& name)
{
    s->name = name;
    SceneMesh mesh;
    mesh.name = name + "_mesh";
    mesh.kind = kZkMeshUnlit;
    mesh.sphere[3] = kBoundRadius;
    s->meshes = {mesh};
    SceneNode node;
    node.name = name;
    // The mesh name is left empty, so the node refers to its mesh by this index.
    node.mesh = 0;
    s->nodes = {node};
}

void AddDrift(SceneDesc* s, float seconds, int element, float by)
{
    s->loop = true;
    // The curve starts from the value the matrix holds now, the identity's: "drift 10 12 50" takes
    // element 12 from 0 by 50 over 10 seconds, while element 0 would start at 1. Curves and
    // channels are assigned, not appended, so a second drift line replaces the first.
    s->curves = {SceneWriter_LinearCurve(s->name + "_drift", s->nodes[0].matrix[element], by, seconds)};
    SceneChannel channel;
    channel.curve = 0;
    channel.target.kind = SceneTarget::kNodeMatrix;
    channel.target.record = 0;
    channel.target.element = element;
    s->channels = {channel};
}

// A mesh that draws needs its joint and a material for its batch.
void Finish(SceneDesc* s)
{
    // Runs once a scene's lines are all in, because a default joint added earlier would take index
    // 0 from the joints the text lists. The added material also gets index 0, which is what the
    // batch's default material refers to.
    SceneMesh& mesh = s->meshes[0];
    if (mesh.joints.empty())
        mesh.joints.push_back({mesh.name + "_root", -1, {0, 0, 0}, {0, 0, 0}});
    if (!mesh.batches.empty() && s->materials.empty()) {
        SceneMaterial m;
        m.name = s->name + "_colour";
        s->materials.push_back(m);
    }
}

} // namespace

bool ShellScenes_Parse(const std::string& text, std::vector<SceneDesc>* scenes, std::string* error)
{
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // Captures the counter by reference, so a message carries the line being read; blank and
    // comment lines count too.
    auto fail = [&](const std::string& why) {
        *error = "scenes.txt line " + std::to_string(number) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::string key;
        if (!(words >> key) || key[0] == '#')
            continue;
        if (key == "scene") {
            std::string name;
            if (!(words >> name))
                return fail("a scene needs a name");
            if (!scenes->empty())
                Finish(&scenes->back());
            scenes->emplace_back();
            StartScene(&scenes->back(), name);
            continue;
        }
        if (scenes->empty())
            return fail("'" + key + "' before any scene");
        // Looked up afresh for each line, since adding a scene may move the others in memory.
        SceneDesc& s = scenes->back();
        SceneMesh& mesh = s.meshes[0];
        if (key == "node") {
            if (!(words >> s.nodes[0].name))
                return fail("a node needs a name");
        } else if (key == "joint") {
            SceneJoint j;
            if (!(words >> j.name >> j.pivot[0] >> j.pivot[1]))
                return fail("a joint needs a name and a pivot x y");
            std::string parent;
            if (words >> parent) {
                // The joint is not in the list yet, so a parent must come from an earlier line and
                // a joint cannot name itself.
                j.parent = FindJoint(mesh, parent);
                if (j.parent < 0)
                    return fail("no joint " + parent + " before this one");
            }
            if (FindJoint(mesh, j.name) >= 0)
                return fail("joint " + j.name + " twice");
            mesh.joints.push_back(j);
        } else if (key == "quad") {
            float x0, y0, x1, y1;
            std::string top, bottom;
            uint8_t ct[4], cb[4];
            if (!(words >> x0 >> y0 >> x1 >> y1 >> top >> bottom) || !ParseColor(top, ct) || !ParseColor(bottom, cb))
                return fail("a quad needs X0 Y0 X1 Y1 and two colours R,G,B");
            if (mesh.batches.empty())
                mesh.batches.emplace_back();
            SceneStrip strip;
            // Left and right edges in turn, each from y1 to y0, so the four vertices form a strip
            // of two triangles. The first colour goes to the y1 edge, the second to y0. Each quad
            // is a strip of its own in the one batch.
            strip.vertices = {Corner(x0, y1, ct), Corner(x0, y0, cb), Corner(x1, y1, ct), Corner(x1, y0, cb)};
            mesh.batches[0].strips.push_back(strip);
        } else if (key == "drift") {
            float seconds, by;
            int element;
            if (!(words >> seconds >> element >> by) || seconds <= 0.0f || element < 0 || element > 15)
                return fail("a drift needs SECONDS > 0, an ELEMENT 0-15 and BY");
            AddDrift(&s, seconds, element, by);
        } else {
            return fail("unknown word '" + key + "'");
        }
    }
    if (!scenes->empty())
        Finish(&scenes->back());
    return true;
}

bool ShellScenes_Add(PackageWriter* w, const std::string& text, std::string* error)
{
    // The whole text is parsed before anything is written, so a bad line leaves the package
    // untouched; when a scene fails to be written, the ones before it have already been added.
    std::vector<SceneDesc> scenes;
    if (!ShellScenes_Parse(text, &scenes, error))
        return false;
    for (const SceneDesc& s : scenes)
        if (!SceneWriter_AddScene(w, ZkRes_FourCC("SCNE"), s, error)) {
            *error = "scene " + s.name + ": " + *error;
            return false;
        }
    return true;
}
