// The Shell package's scene source: the words that build the overlay frame
// and the menu backgrounds, and the lines it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/shell_scenes.h"

namespace {

// One text makes two scenes: the first has only joints, the second only a quad and a drift. The
// leading "#" line adds no scene, which the count of two confirms.
TEST(ShellScenes, JointsQuadsAndDriftsMakeTheirScenes)
{
    const std::string text =
        "# a frame and a background\n"
        "scene Frame\n"
        "node GENERIC\n"
        "joint _Contents_MMXX 0 0\n"
        "joint _Contents_LXMX 0 0\n"
        "joint _Footnote_UMXX 0 -4 _Contents_LXMX\n"
        "scene Back\n"
        "quad -10 -5 10 5 1,2,3 4,5,6\n"
        "drift 4 12 80\n";
    std::vector<SceneDesc> scenes;
    std::string error;
    ASSERT_TRUE(ShellScenes_Parse(text, &scenes, &error)) << error;
    ASSERT_EQ(scenes.size(), 2u);
    const SceneDesc& frame = scenes[0];
    // The "node" line names the node. The scene Back has none, and its node takes the scene's own
    // name instead.
    EXPECT_EQ(frame.nodes[0].name, "GENERIC");
    ASSERT_EQ(frame.meshes[0].joints.size(), 3u);
    // A parent is stored as an index into the joint list: _Contents_LXMX was the second joint,
    // hence 1.
    EXPECT_EQ(frame.meshes[0].joints[2].parent, 1);
    EXPECT_EQ(frame.meshes[0].joints[2].pivot[1], -4.0f);
    EXPECT_TRUE(frame.meshes[0].batches.empty());
    EXPECT_TRUE(frame.materials.empty());

    const SceneDesc& back = scenes[1];
    EXPECT_EQ(back.nodes[0].name, "Back");
    EXPECT_TRUE(back.loop);
    ASSERT_EQ(back.meshes[0].batches.size(), 1u);
    const SceneStrip& quad = back.meshes[0].batches[0].strips[0];
    // The quad's y values are -5 and 5. Vertex 0 lies at 5 with the first colour, 1,2,3, and
    // vertex 1 carries the second, 4,5,6, so the first colour belongs to the top edge.
    EXPECT_EQ(quad.vertices[0].position[1], 5.0f) << "the top first";
    EXPECT_EQ(quad.vertices[0].color[2], 3);
    EXPECT_EQ(quad.vertices[1].color[0], 4);
    EXPECT_EQ(back.materials.size(), 1u);
    ASSERT_EQ(back.curves.size(), 1u);
    // The numbers of "drift 4 12 80" end up in three places: 4 is the curve's end in seconds, 12
    // the channel's target element, and 80 goes into a coefficient as 80/1200, about 0.067.
    EXPECT_EQ(back.curves[0].endSeconds, 4.0f);
    EXPECT_FLOAT_EQ(back.curves[0].coefficients[0][2], 80.0f / 1200.0f);
    EXPECT_EQ(back.channels[0].target.element, 12);
}

TEST(ShellScenes, FaultyLinesAreRefusedWithTheirNumber)
{
    // The two quads fail on a colour with two parts and on a part of 300. The two drifts fail on a
    // length of zero seconds and on element 16, where 12 passed above. Line numbers count from 1.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"joint _A 0 0\n", "line 1: 'joint' before any scene"},
        {"scene S\njoint _A 0\n", "line 2: a joint needs a name and a pivot x y"},
        {"scene S\njoint _A 0 0 _B\n", "line 2: no joint _B before this one"},
        {"scene S\njoint _A 0 0\njoint _A 1 1\n", "line 3: joint _A twice"},
        {"scene S\nquad 0 0 1 1 1,2 3,4,5\n", "line 2: a quad needs"},
        {"scene S\nquad 0 0 1 1 1,2,300 3,4,5\n", "line 2: a quad needs"},
        {"scene S\ndrift 0 12 5\n", "line 2: a drift needs"},
        {"scene S\ndrift 2 16 5\n", "line 2: a drift needs"},
        {"scene\n", "line 1: a scene needs a name"},
        {"scene S\nspin 1\n", "line 2: unknown word 'spin'"},
    };
    for (const auto& k : cases) {
        std::vector<SceneDesc> scenes;
        std::string error;
        EXPECT_FALSE(ShellScenes_Parse(k.text, &scenes, &error)) << k.text;
        // A substring is enough, so the table can give just the start of a longer message, as in
        // "a quad needs".
        EXPECT_NE(error.find(k.error), std::string::npos) << error;
    }
}

} // namespace
