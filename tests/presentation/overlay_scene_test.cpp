// The overlay panel's layout over the data set's template "OverlayFrame":
// the anchors its joints give, where a panel is placed for each anchor and
// margin, the Contents widened by its scale, the Title and Footnote beside
// it, the grid's columns and rows, transitions about the anchors, the
// refusals (no template, too many joints) and the alpha of texts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Game/gfx/zkmesh.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zktext.h"
#include "Game/presentation/Overlay.h"
#include "Game/shell/ShellMessageBox.h"
#include "lib/package_writer.h"
#include "lib/scene_sample.h"
#include "lib/scene_writer.h"
#include "support/disc_file.h"
#include "support/package_fixture.h"

namespace {

// Lays out overlay panels over the loaded template and compares section rectangles, joint
// matrices, grid columns and text states with numbers worked out by hand. The fixture loads the
// package, takes its own copy of the default style and binds it to the template; Panel then
// initialises the scene, sizes the Contents and runs the layout. A test changes the scene after
// that, through setters or the dirty flag, and lays it out again. The layout also writes margins
// back into the style, so a result depends on how many layouts have already run.
class OverlayLayout : public PackageFixture {
protected:
    // Register and Unregister are a pair and must stay one. The answer has to be exactly 1, so a
    // registration that did not take fails here rather than later as a missing template.
    void Register() override { ASSERT_EQ(ZkScene_ChunkRegister(), 1); }
    void Unregister() override { ZkScene_ChunkUnregister(); }

    void SetUp() override
    {
        PackageFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so the failure has
        // to be asked for; without this the loading below would go on over a half-built fixture.
        if (HasFatalFailure())
            return;
        const std::vector<uint8_t> bytes = ReadDiscFile("shellglobalassets.iff");
        ASSERT_FALSE(bytes.empty()) << "the default data set is built";
        Load("SHELL_GLOBAL", bytes);
        // A style of the broadcast values, before any placement changed them.
        style = g_OverlayStyleDefault;
        // The copied default is a global whose margins a layout may already have changed to 25 and
        // 15. Starting from 20 and 0 keeps the results of a single layout independent of what ran
        // earlier.
        style.sectionMargins[OVERLAY_SECTION_CONTENTS][0] = 20.0f;
        style.sectionMargins[OVERLAY_SECTION_CONTENTS][1] = 0.0f;
        // Comes after Load because the template is looked up by the style's sceneName among the
        // loaded scenes. It fills in style.node and the anchors, which the layout and the tests
        // read.
        ASSERT_EQ(OverlayStyle_Load(&style), 1);
    }

    // A panel whose Contents is w x h, laid out once (or twice: the first
    // placement gives the Contents its margins of 25 and 15).
    void Panel(float w, float h, int layouts = 2)
    {
        // The scene starts afresh here but the style does not: margins written by an earlier
        // layout in the same test still apply, even when layouts is 1.
        Overlay_InitScene(&scene, &style);
        OverlayScene_SetSectionSize(&scene, OVERLAY_SECTION_CONTENTS, w, h);
        for (int i = 0; i < layouts; ++i) {
            // The layout clears this flag when it has run, so it is raised again before each pass.
            scene.flags |= kOverlayLayoutDirty;
            OverlayScene_Layout(&scene);
        }
    }
    const OverlaySection& Section(int k) const { return scene.sections[k]; }
    // The 200 x 100 start panel in a slot, laid out again under the effect at t.
    OverlayInstance* Transformed(void (*effect)(OverlayInstance*, float), float t)
    {
        // Two layouts have settled the margins before the scene is copied into the slot, so the
        // effect's own layout starts from the panel's resting place.
        Panel(200.0f, 100.0f);
        OverlayInstance* s = &g_OverlayBlock.slots[0];
        s->scene = scene;
        effect(s, t);
        // No dirty flag is raised here because the effects used with this helper raise it
        // themselves, along with the one for the base matrix.
        OverlayScene_Layout(&s->scene);
        return s;
    }
    // Where the Contents' anchor joint ended up.
    std::pair<float, float> Anchor() const
    {
        // Elements 12 and 13 of a joint's matrix are its translation, x and y in screen units.
        // They are meaningful after a layout, and the joint index must not be -1, which is what a
        // missing template leaves.
        const float* m = scene.jointMatrices[style.anchors[OVERLAY_SECTION_CONTENTS].joint];
        return {m[12], m[13]};
    }

    // The scene works on this object and not on a copy: a layout changes the margins in it, and
    // tests read them back from here.
    OverlayStyle style{};
    OverlayScene scene{};
};

// Joints posed through the turned-over template carry the table cosine's
// few thousandths.
void ExpectRect(const OverlaySection& s, float l, float t, float r, float b, const char* what)
{
    EXPECT_NEAR(s.left, l, 0.01f) << what;
    EXPECT_NEAR(s.top, t, 0.01f) << what;
    EXPECT_NEAR(s.right, r, 0.01f) << what;
    EXPECT_NEAR(s.bottom, b, 0.01f) << what;
}

TEST_F(OverlayLayout, TheTemplatesJointsAnchorAndOutlineTheSections)
{
    // The node and mesh are asserted, not just expected, because the lines below dereference them.
    ASSERT_NE(style.node, nullptr);
    EXPECT_STREQ(style.node->name.Get(), "GENERIC");
    EXPECT_EQ(style.node->orMask, 64u);
    const ZkMesh* mesh = style.node->mesh;
    ASSERT_NE(mesh, nullptr);
    const struct {
        int section;
        const char* joint;
        uint8_t left, right, lower, upper;
    } cases[] = {
        {OVERLAY_SECTION_CONTENTS, "_Contents_MMXX", 1, 1, 1, 1},
        {OVERLAY_SECTION_TITLE, "_Title_MMXX", 0, 0, 0, 0},
        {OVERLAY_SECTION_FOOTNOTE, "_Footnote_UMXX", 0, 0, 0, 0},
    };
    for (const auto& k : cases) {
        const OverlaySectionAnchor& a = style.anchors[k.section];
        ASSERT_GE(a.joint, 0) << k.joint;
        EXPECT_STREQ(mesh->joints[a.joint].name.Get(), k.joint);
        // The anchor keeps the last four letters of the joint's name, "MMXX" from "_Title_MMXX".
        // The length is given explicitly, so the comparison does not depend on a terminator after
        // them.
        EXPECT_EQ(std::string(a.letters, 4), std::string(k.joint).substr(std::string(k.joint).size() - 4));
        EXPECT_EQ(a.hasLeft, k.left) << k.joint;
        EXPECT_EQ(a.hasRight, k.right) << k.joint;
        EXPECT_EQ(a.hasLower, k.lower) << k.joint;
        EXPECT_EQ(a.hasUpper, k.upper) << k.joint;
    }
}

TEST_F(OverlayLayout, TheStartPanelSitsAboveTheScreensFootWithItsSectionsAroundIt)
{
    // The second layout is the one measured: it already places the panel with the margins of 25
    // and 15 that the first one wrote.
    Panel(200.0f, 100.0f);
    // x = 320, y = 448 - (H / 2 + 15 + 42).
    EXPECT_EQ(Anchor(), std::make_pair(320.0f, 341.0f));
    // Widened by an eighth of its width on each side (x scale 1.25).
    ExpectRect(Section(OVERLAY_SECTION_CONTENTS), 195.0f, 291.0f, 445.0f, 391.0f, "contents");
    // A 32-high bar on the Contents' backing.
    ExpectRect(Section(OVERLAY_SECTION_TITLE), 170.0f, 244.0f, 502.0f, 276.0f, "title");
    // Under the backing's lower edge (H / 2 + 15 below the centre), centred.
    ExpectRect(Section(OVERLAY_SECTION_FOOTNOTE), 316.0f, 403.0f, 324.0f, 411.0f, "footnote");
    // SetUp stored 20 and 0, so these values show that the layout wrote into the caller's style.
    EXPECT_FLOAT_EQ(style.sectionMargins[OVERLAY_SECTION_CONTENTS][0], 25.0f);
    EXPECT_FLOAT_EQ(style.sectionMargins[OVERLAY_SECTION_CONTENTS][1], 15.0f);
    EXPECT_EQ(scene.flags & (kOverlayLayoutDirty | kOverlayGridDirty), 0u);
    EXPECT_EQ(std::u16string(scene.frameLogoName), u"LOGO_MOLA");
}

TEST_F(OverlayLayout, TheFirstPlacementStillHasTheStylesOwnMargins)
{
    // One layout places the panel with the vertical margin of 0 and changes it to 15 afterwards.
    // That is why this panel sits 15 lower than the settled one at 341.
    Panel(200.0f, 100.0f, 1);
    EXPECT_EQ(Anchor(), std::make_pair(320.0f, 356.0f)) << "448 - (50 + 0 + 42)";
}

TEST_F(OverlayLayout, TheAnchorAndOffsetsPlaceThePanel)
{
    // Bits 1 and 2 put the panel at the left and right, 4 and 8 at the top and bottom; no bit for
    // an axis centres it there. With both bits of an axis set, as in 3 | 12, left and top win.
    // Offsets are added last: 483 + 5 = 488 and 224 + 5 = 229.
    const struct {
        uint32_t anchor;
        float ox, oy;
        float x, y;
    } cases[] = {
        {0, 0, 0, 320.0f, 224.0f},
        {0, 10, -20, 330.0f, 204.0f},
        {1 | 4, 0, 0, 100.0f + 25.0f + 32.0f, 50.0f + 15.0f + 42.0f},
        {3 | 12, 0, 0, 157.0f, 107.0f},
        {2 | 8, 0, 0, 640.0f - 157.0f, 448.0f - 107.0f},
        {2, 5, 5, 488.0f, 229.0f},
    };
    for (const auto& k : cases) {
        // Panel's single layout only settles the margins. The anchor and offsets are set after it
        // because Overlay_InitScene resets the scene, and the layout that follows gives the
        // measured position.
        Panel(200.0f, 100.0f, 1);
        scene.anchor = k.anchor;
        scene.offsetX = k.ox;
        scene.offsetY = k.oy;
        scene.flags |= kOverlayLayoutDirty;
        OverlayScene_Layout(&scene);
        EXPECT_EQ(Anchor(), std::make_pair(k.x, k.y)) << "anchor " << k.anchor;
    }
}

TEST_F(OverlayLayout, AMessageBoxPanelIsCentredOnTheScreen)
{
    ShellMessageBox box{};
    box.width = 440.0f;
    box.height = 260.0f;
    Shell_OpenMessageBox(&box, 0, 0.0f);
    Shell_UpdateMessageBoxPanel(&box, 0.016f);
    // The box is widened like any Contents, 440 x 1.25 = 550, which is 275 to each side of x =
    // 320. Its height stays 260, 130 above and below y = 224.
    ExpectRect(box.frame.sections[OVERLAY_SECTION_CONTENTS], 45.0f, 94.0f, 595.0f, 354.0f, "box");
    Shell_CloseMessageBox(&box);
}

TEST_F(OverlayLayout, WithoutATemplateTheSectionsCollapse)
{
    OverlayStyle missing = style;
    missing.sceneName = "NoSuchFrame";
    // A failed load answers 0 and leaves the joint at -1, and the style can still be given to a
    // scene: the layout then yields empty rectangles.
    EXPECT_EQ(OverlayStyle_Load(&missing), 0);
    EXPECT_EQ(missing.anchors[OVERLAY_SECTION_CONTENTS].joint, -1);
    Overlay_InitScene(&scene, &missing);
    OverlayScene_SetSectionSize(&scene, OVERLAY_SECTION_CONTENTS, 200.0f, 100.0f);
    OverlayScene_Layout(&scene);
    for (int k = 0; k < OVERLAY_SECTION_COUNT; ++k)
        ExpectRect(Section(k), 0, 0, 0, 0, "collapsed");
    // The flag is cleared even though there was nothing to place, so the layout does not stay
    // pending.
    EXPECT_EQ(scene.flags & kOverlayLayoutDirty, 0u);
}

TEST_F(OverlayLayout, ATemplateWithMoreJointsThanThePoseHoldsIsNotUsed)
{
    SceneDesc d;
    d.name = "BigFrame";
    SceneMesh mesh = SceneSample_Mesh("big", kZkMeshUnlit, 17);
    // Joint 0 gets the name of a Contents anchor, so the refusal comes from the number of joints
    // and not from a missing anchor.
    mesh.joints[0].name = "_Contents_MMXX";
    d.meshes = {mesh};
    SceneNode node;
    node.name = "GENERIC";
    node.mesh = 0;
    d.nodes = {node};
    PackageWriter w;
    std::string error;
    ASSERT_TRUE(SceneWriter_AddScene(&w, ZkRes_FourCC("SCNE"), d, &error)) << error;
    Load("BIG", w.bytes);
    OverlayStyle big = style;
    big.sceneName = "BigFrame";
    EXPECT_EQ(OverlayStyle_Load(&big), 0);
    Overlay_InitScene(&scene, &big);
    OverlayScene_SetSectionSize(&scene, OVERLAY_SECTION_CONTENTS, 200.0f, 100.0f);
    OverlayScene_Layout(&scene);
    ExpectRect(Section(OVERLAY_SECTION_CONTENTS), 0, 0, 0, 0, "refused");
}

TEST_F(OverlayLayout, FixedColumnsWidenTheContentsAndFreeColumnsShareWhatIsLeft)
{
    // The setters below are followed by a layout with no flag raised by hand, so they have to mark
    // the grid as changed themselves.
    Panel(200.0f, 100.0f);
    OverlayScene_SetColumnCount(&scene, 3);
    OverlayScene_SetColumnWidth(&scene, 0, 100.0f);
    OverlayScene_SetColumnWidth(&scene, 1, 0.0f);   // reads as 1
    OverlayScene_SetColumnWidth(&scene, 2, 150.5f);
    OverlayScene_Layout(&scene);
    // 0, 100 + 16, 116 + 1 + 16 (widths truncated): the last ends at 283.
    EXPECT_EQ(scene.columns[0].x, 0);
    EXPECT_EQ(scene.columns[1].x, 116);
    EXPECT_EQ(scene.columns[1].width, 1);
    EXPECT_EQ(scene.columns[2].x, 133);
    EXPECT_EQ(scene.columns[2].width, 150);
    // 133 + 150 = 283, with no gap after the last column. That exceeds the 200 the panel was
    // given, so the Contents grows to it.
    EXPECT_FLOAT_EQ(Section(OVERLAY_SECTION_CONTENTS).width, 283.0f);

    Panel(300.0f, 100.0f);
    OverlayScene_SetColumnCount(&scene, 4);
    OverlayScene_SetColumnWidth(&scene, 1, 60.0f);
    OverlayScene_Layout(&scene);
    // 300 - (60 + 16) - 16 x 3 = 176 for three free columns: 58 each.
    const uint16_t widths[4] = {58, 60, 58, 58};
    // Each column starts 16 after the end of the one before: 58 + 16 = 74, 74 + 60 + 16 = 150, 150
    // + 58 + 16 = 224. The last ends at 282, and the remainder of the division is left unused.
    const uint16_t xs[4] = {0, 74, 150, 224};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(scene.columns[c].width, widths[c]) << c;
        EXPECT_EQ(scene.columns[c].x, xs[c]) << c;
    }
    EXPECT_FLOAT_EQ(Section(OVERLAY_SECTION_CONTENTS).width, 300.0f);

    // More than eight columns are eight; fixed columns wider than the
    // Contents leave the free ones nothing (not a wrapped width).
    OverlayScene_SetColumnCount(&scene, 12);
    EXPECT_EQ(scene.columnCount, 8u);
    OverlayScene_SetColumnCount(&scene, 3);
    // 400 alone is more than the 300 of the Contents, so the share for free columns would be
    // negative; it has to stop at 0 because the widths are unsigned 16-bit values.
    OverlayScene_SetColumnWidth(&scene, 0, 400.0f);
    OverlayScene_Layout(&scene);
    EXPECT_EQ(scene.columns[2].width, 0);
}

TEST_F(OverlayLayout, RowsGrowTheContentsAndAHeaderRowComesFirst)
{
    Panel(200.0f, 40.0f);
    OverlayScene_SetRowCount(&scene, 4);
    scene.rowHeight = 20;
    scene.flags |= kOverlayHeaderRow;
    OverlayScene_SetHeaderRowHeight(&scene, 30);
    OverlayScene_Layout(&scene);
    // 30 + 4, then three of 20 + 4.
    EXPECT_FLOAT_EQ(Section(OVERLAY_SECTION_CONTENTS).height, 106.0f);
    const float top = Section(OVERLAY_SECTION_CONTENTS).top;
    const float left = Section(OVERLAY_SECTION_CONTENTS).left;
    OverlayRect r;
    // A rectangle across the whole row spans the widened Contents, 200 x 1.25 = 250, while a
    // single column keeps its unscaled 200. Row 3 starts at 34 + 2 x 24 = 82.
    const struct {
        uint32_t row, column;
        float top, bottom, left, width;
    } cases[] = {
        {0, kOverlayWhole, top, top + 34.0f, left, 250.0f},
        {1, kOverlayWhole, top + 34.0f, top + 58.0f, left, 250.0f},
        {3, kOverlayWhole, top + 82.0f, top + 106.0f, left, 250.0f},
        {kOverlayWhole, 0, top, top + 106.0f, left, 200.0f},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(OverlayScene_GetCellRect(&scene, &r, k.row, k.column), int32_t(k.width)) << k.row;
        EXPECT_FLOAT_EQ(r.top, k.top) << k.row;
        EXPECT_FLOAT_EQ(r.bottom, k.bottom) << k.row;
        EXPECT_FLOAT_EQ(r.left, k.left) << k.row;
        EXPECT_FLOAT_EQ(r.right, k.left + k.width) << k.row;
    }
    // The Contents never shrinks while the panel is open.
    OverlayScene_SetRowCount(&scene, 1);
    OverlayScene_Layout(&scene);
    EXPECT_FLOAT_EQ(Section(OVERLAY_SECTION_CONTENTS).height, 106.0f);
}

TEST_F(OverlayLayout, AHiddenSectionsJointsCollapseOntoTheRoot)
{
    Panel(200.0f, 100.0f);
    int lower = -1;
    // The joint is found by name, so the test does not depend on the order of joints in the
    // template.
    for (uint32_t j = 0; j < style.node->mesh->jointCount; ++j)
        if (std::string(style.node->mesh->joints[j].name.Get()) == "_Contents_LXMX")
            lower = int(j);
    ASSERT_GE(lower, 0);
    float m[16];
    OverlayScene_StretchJoint(&scene, lower, m);
    // The joint's y grows upwards, against the screen's, so a lower edge has a negative value.
    EXPECT_FLOAT_EQ(m[13], -65.0f) << "half of 100 + 2 x 15 down";
    EXPECT_FLOAT_EQ(m[0], 1.0f);
    scene.flags |= kOverlaySectionHidden << OVERLAY_SECTION_CONTENTS;
    OverlayScene_StretchJoint(&scene, lower, m);
    // With zeros everywhere but the last element, a point of any position lands on the origin, so
    // the section's geometry has no area left.
    std::vector<float> collapsed(16, 0.0f);
    collapsed[15] = 1.0f;
    EXPECT_EQ(std::vector<float>(m, m + 16), collapsed);
}

TEST_F(OverlayLayout, ATransitionActsAboutEachSectionsAnchor)
{
    OverlayInstance* s = Transformed(Overlay_TransitionScaleUp, 0.5f);
    const float* m = s->scene.sectionMatrices[OVERLAY_SECTION_CONTENTS];
    // The anchor (320, 341) stays; a point 40 to its right comes halfway in.
    auto apply = [&](float x, float y) {
        // Points are row vectors, so the translation is in elements 12 and 13. For x = 360 the
        // result is 320 + 40 x 0.5 = 340, for y = 321 it is 341 - 20 x 0.5 = 331.
        return std::make_pair(x * m[0] + y * m[4] + m[12], x * m[1] + y * m[5] + m[13]);
    };
    EXPECT_EQ(apply(320.0f, 341.0f), std::make_pair(320.0f, 341.0f));
    EXPECT_EQ(apply(360.0f, 321.0f), std::make_pair(340.0f, 331.0f));
    EXPECT_EQ(s->scene.flags & kOverlayLayoutDirty, 0u);
}

TEST_F(OverlayLayout, ASlideMovesThePanelByItsDistanceOnce)
{
    OverlayInstance* s = Transformed(Overlay_TransitionSlideRight, 0.0f);
    // The sections stay where the panel rests; their matrices carry the 300.
    const OverlaySection& c = s->scene.sections[OVERLAY_SECTION_CONTENTS];
    ExpectRect(c, 195.0f, 291.0f, 445.0f, 391.0f, "contents at rest");
    for (int k = 0; k < OVERLAY_SECTION_COUNT; ++k)
        EXPECT_FLOAT_EQ(s->scene.sectionMatrices[k][12], 300.0f) << k;
    // The posed template itself is moved by the slide.
    EXPECT_NEAR(s->scene.jointMatrices[style.anchors[OVERLAY_SECTION_CONTENTS].joint][12], 620.0f, 0.01f);
}

TEST_F(OverlayLayout, TextsTakeTheScenesAlpha)
{
    // The alpha is the top byte and is truncated after scaling: 0x7B is 123, half is 61.5, and 61
    // is 0x3D. The colour bytes stay as they are.
    const struct {
        uint32_t color;
        float s;
        uint32_t expected;
    } alphas[] = {
        {0x80C0C0C0u, 1.0f, 0x80C0C0C0u},
        {0x80C0C0C0u, 0.5f, 0x40C0C0C0u},
        {0x7B3F3F3Fu, 0.5f, 0x3D3F3F3Fu},
        {0x00FFFFFFu, 0.5f, 0x00FFFFFFu},
        {0x80000000u, 0.0f, 0x00000000u},
    };
    for (const auto& k : alphas)
        EXPECT_EQ(Overlay_ScaleColorAlpha(k.color, k.s), k.expected) << std::hex << k.color << " x " << k.s;

    Panel(200.0f, 100.0f);
    scene.alpha = 0.5f;
    ZkTextState text;
    OverlayScene_SetupSectionText(&scene, &text, OVERLAY_SECTION_CONTENTS);
    EXPECT_EQ(text.color, 0x40C0C0C0u);
    EXPECT_EQ(text.shadowMode, 1u);
    // Both clip edges are the Contents' edges moved left by the margin of 25.
    EXPECT_EQ(text.clipLeft, 195 - 25);
    EXPECT_EQ(text.clipRight, 445 - 25);
    EXPECT_EQ(text.justify, 6u);
    EXPECT_FLOAT_EQ(text.z, 10.0f);
    // The Footnote's text runs from right of the middle to the Contents' right.
    OverlayScene_SetupSectionText(&scene, &text, OVERLAY_SECTION_FOOTNOTE);
    EXPECT_EQ(text.clipLeft, 320);
    EXPECT_EQ(text.clipRight, 420);
    EXPECT_EQ(text.justify, 3u);

    ZkText_SetPosition(&text, 100.0f, 50.0f, 0.0f);
    OverlayScene_SetSectionTransform(&scene, &text, OVERLAY_SECTION_CONTENTS);
    ASSERT_NE(text.transform, nullptr);
    EXPECT_FLOAT_EQ(text.transform[0], 1.25f);
    EXPECT_FLOAT_EQ(text.transform[5], 1.0f);
    // The position is divided by the transform's x scale, 100 / 1.25 = 80, so that widening the
    // text brings it back to 100.
    EXPECT_FLOAT_EQ(text.x, 80.0f);
}

} // namespace
