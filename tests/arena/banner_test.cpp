// The flip banners: the panels found by name with their reflected twins,
// the quarter-texture steps with their rests, and the ping-pong.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Game/arena/Banner.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkscene.h"

namespace {

// A scene of named materials alone, in static storage (the records hold
// 4-byte addresses).
struct Panels {
    char names[12][40];
    ZkMaterial materials[12];
    ZkScene scene;
};

Panels s_panels;

ZkScene* Scene(const std::vector<std::string>& names)
{
    s_panels = Panels{};
    for (size_t i = 0; i < names.size() && i < 12; ++i) {
        std::snprintf(s_panels.names[i], sizeof s_panels.names[i], "%s", names[i].c_str());
        ZkMaterial_Init(&s_panels.materials[i]);
        s_panels.materials[i].name = s_panels.names[i];
    }
    s_panels.scene.materialCount = uint32_t(names.size());
    s_panels.scene.materials = s_panels.materials;
    return &s_panels.scene;
}

// Steps of a sixteenth of a second add up exactly.
void Advance(float seconds, float step = 0.0625f)
{
    for (float t = 0; t < seconds - 1e-6f; t += step)
        Banner_Update(step);
}

} // namespace

TEST(Banners, PanelsAreNumberedFromOneWithOrWithoutTheirTwins)
{
    Banner_Setup(Scene({"flp_scrf01", "flp_scrf01_reflected", "flp_scrf02_DOUBLESIDED",
                        "flp_scrf02_DOUBLESIDED_reflected", "flp_scrf03", "flp_scrf05", "other"}));
    const Panels& p = s_panels;
    const BannerState* b = Banner_GetState();
    ASSERT_EQ(b->count, 3);   // 4 is missing: 5 is never reached
    EXPECT_EQ(b->panels[0], &p.materials[0]);
    EXPECT_EQ(b->reflected[0], &p.materials[1]);
    EXPECT_EQ(b->panels[1], &p.materials[2]);
    EXPECT_EQ(b->reflected[1], &p.materials[3]);
    EXPECT_EQ(b->reflected[2], nullptr);
    EXPECT_EQ(ZkMaterial_GetBlendMode(&p.materials[1]), kZkBlendAdditive);
}

TEST(Banners, AtMostSixPanels)
{
    std::vector<std::string> names;
    for (int i = 1; i <= 9; ++i)
        names.push_back("flp_scrf0" + std::to_string(i));
    Banner_Setup(Scene(names));
    EXPECT_EQ(Banner_GetState()->count, kBannerMaxPanels);
}

TEST(Banners, AStripStepsAQuarterInASecondRestsFiveAndPingPongs)
{
    Banner_Setup(Scene({"flp_scrf01", "flp_scrf01_reflected"}));
    const Panels& p = s_panels;
    const BannerState* b = Banner_GetState();
    Advance(5.0f);                         // the rest after set-up
    EXPECT_EQ(b->offset, 0.0f);
    Advance(1.0f);
    EXPECT_EQ(b->direction, 1.0f);     // reversed at the bottom before its first step
    EXPECT_NEAR(b->offset, 0.25f, 1e-5f);
    EXPECT_EQ(b->moving, 0u);
    EXPECT_NEAR(p.materials[0].texOffsetV, 0.25f, 1e-5f);
    EXPECT_NEAR(p.materials[1].texOffsetV, 0.25f, 1e-5f);
    Advance(3.0f);
    EXPECT_NEAR(b->offset, 0.25f, 1e-5f);   // resting
    Advance(2.0f + 6.0f + 6.0f);
    EXPECT_NEAR(b->offset, 0.75f, 1e-4f);
    Advance(6.0f);
    EXPECT_EQ(b->direction, -1.0f);
    EXPECT_NEAR(b->offset, 0.5f, 1e-4f);
}

TEST(Banners, AStepLongerThanTheDistanceLeftEndsOnTheQuarter)
{
    Banner_Setup(Scene({"flp_scrf01"}));
    const BannerState* b = Banner_GetState();
    Banner_Update(5.0f);
    Banner_Update(0.7f);   // starts the step: 0.175
    Banner_Update(0.7f);   // would pass 0.25
    EXPECT_FLOAT_EQ(b->offset, 0.25f);
    EXPECT_EQ(b->moving, 0u);
    EXPECT_EQ(b->wait, kBannerRest);
    Banner_Update(5.0f);
    Banner_Update(3.0f);   // one step of 0.75: still ends on the next quarter
    EXPECT_FLOAT_EQ(b->offset, 0.5f);
}
