// Layer drawing: the order in which a layer's drawers are offered it, the
// layer colours, finding layers by name, and the default data set's loading
// screen 710 with the information strip 700 over it, drawn by the Shell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/core/zkres.h"
#include "Game/data/TeamColors.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zkprim.h"
#include "Game/gfx/zkrender.h"
#include "Game/gfx/zktext.h"
#include "Game/gfx/zktexture.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellMnu.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/StringTable.h"
#include "gfx/golden_picture.h"
#include "gfx/mesh_machine.h"
#include "shell/shell_fixture.h"
#include "support/disc_file.h"

namespace {

using shelltest::Events;
using shelltest::g_Screens;
using shelltest::Log;

void DrawnByCallback(ShellLayer* layer) { Log().push_back(std::string("callback ") + layer->customName); }
int32_t Hook(ShellLayer* layer)
{
    Log().push_back(std::string("hook ") + layer->customName);
    return layer->customName[0] == 'h';
}
void DrawnByHandler(ShellLayer* layer) { Log().push_back(std::string("handler ") + layer->customName); }

class ShellLayers : public shelltest::ShellScreens {
protected:
    // Blank layers: their default drawing draws nothing.
    ShellLayer Layer(const char* name, int custom)
    {
        ShellLayer l{};
        l.type = 17;
        l.custom = custom;
        l.customName = name;
        return l;
    }
};

TEST_F(ShellLayers, ACallbackTheHookAndTheScreenAreOfferedALayerInTurn)
{
    static const ShellEventEntry table[] = {
        {SHELL_EVENT_DRAW_LAYER, SHELL_HANDLER_LAYER, nullptr, nullptr, DrawnByHandler}, {SHELL_EVENT_END, 0}};
    ShellLayer layers[] = {Layer("cb", 1), Layer("hooked", 1), Layer("custom", 1), Layer("plain", 0)};
    layers[0].drawCallback = DrawnByCallback;
    g_Screens[0].layers = layers;
    g_Screens[0].layerCount = 4;
    g_Screens[0].events = table;
    Stack({0});
    shell->layerDrawHook = Hook;
    Shell_DrawLayers(shell, &g_Screens[0]);
    EXPECT_EQ(Take(), (Events{"callback cb", "hook hooked", "hook custom", "0:layer#2", "handler custom",
                              "hook plain"}));
    g_Screens[0].events = nullptr;
    shell->layerDrawHook = nullptr;
    Shell_DrawLayers(shell, &g_Screens[0]);
    EXPECT_EQ(Take(), (Events{"callback cb", "0:layer#1", "0:layer#2"}))
        << "without a handler custom layers fall to their default drawing";
    Shell_DrawLayers(shell, nullptr);
}

TEST_F(ShellLayers, LayersAreFoundByNameWithoutRegardToCaseAndBoundByMap)
{
    ShellLayer layers[] = {Layer(nullptr, 0), Layer("grid1", 1), Layer("title", 1)};
    g_Screens[0].layers = layers;
    g_Screens[0].layerCount = 3;
    EXPECT_EQ(Shell_FindLayer(&g_Screens[0], "GRID1"), &layers[1]);
    EXPECT_EQ(Shell_FindLayer(&g_Screens[0], "nothing"), nullptr);
    EXPECT_EQ(Shell_FindLayer(&g_Screens[0], nullptr), nullptr);
    static const ShellLayerCallBackEntry map[] = {
        {"missing", DrawnByCallback}, {"Title", DrawnByCallback}, {nullptr, nullptr}, {"grid1", DrawnByCallback}};
    Shell_SetLayerCallBacks(&g_Screens[0], map);
    EXPECT_EQ(layers[2].drawCallback, DrawnByCallback) << "a missing name does not stop the others";
    EXPECT_EQ(layers[1].drawCallback, nullptr) << "the map ends at its null entry";
    Shell_SetLayerCallBack(nullptr, DrawnByCallback);
}

TEST_F(ShellLayers, ALayersColourFollowsItsProfileType)
{
    ShellLayer l{};
    l.color = 0x40123456u;
    Shell_SetProfileColor(0x80abcdefu);
    struct Case {
        int profileType;
        int colorIndex;
        uint32_t color;
    } cases[] = {{0, 0, 0x40123456u}, {1, 0, 0x80ffffffu}, {2, 0, 0x80abcdefu}, {3, 0, 0x80ffffffu}, {-1, 0, 0x80ffffffu}};
    for (const Case& c : cases) {
        l.ProfileType = c.profileType;
        l.ColorIndex = c.colorIndex;
        EXPECT_EQ(Shell_GetLayerColor(&l), c.color) << "profile type " << c.profileType;
    }
    l.topLeft[0] = 100.0f;
    l.bottomRight[0] = 301.5f;
    l.topLeft[1] = 10.0f;
    l.bottomRight[1] = 9.0f;
    EXPECT_EQ(Shell_GetLayerWidth(&l), 201);
    EXPECT_EQ(Shell_GetLayerHeight(&l), -1);
    EXPECT_EQ(Shell_GetLayerWidth(nullptr), 0);
    float in[3] = {300.0f, 200.0f, 0.0f}, out[3];
    Shell_SetDrawPivot(320.0f, 224.0f, 0.0f);
    Shell_SetDrawScale(2.0f, 2.0f, 1.0f);
    Shell_TransformCorner(in, out);
    EXPECT_FLOAT_EQ(out[0], 280.0f);
    EXPECT_FLOAT_EQ(out[1], 176.0f);
    Shell_SetDrawOffset(5.0f, -3.0f, 0.0f);
    Shell_TransformCorner(in, out);
    EXPECT_FLOAT_EQ(out[0], 285.0f);
    EXPECT_FLOAT_EQ(out[1], 173.0f);
    Shell_SetDrawOffset(0.0f, 0.0f, 0.0f);
    Shell_SetDrawPivot(0.0f, 0.0f, 0.0f);
    Shell_SetDrawScale(1.0f, 1.0f, 1.0f);
}

// ---------------------------------------------------------------------------
// The default data set's screens through the Shell

ShellScreen s_infoBar = {nullptr, Shell_DefaultScreenCallBack, 700};
const ShellEventEntry kLoadingEvents[] = {{SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
                                          {SHELL_EVENT_END, 0}};
ShellScreen s_loading = {kLoadingEvents, Shell_DefaultScreenCallBack, 710};
const ShellScreenMapEntry kDefaultMap[] = {{700, &s_infoBar, 0}, {710, &s_loading, 0}, {-1, nullptr, 0}};

class ShellPictures : public meshtest::Scenes {
protected:
    void Register() override
    {
        meshtest::Scenes::Register();
        ASSERT_TRUE(ZkFont_ChunkRegister());
        ASSERT_TRUE(ZkTexture_ChunkRegister());
        StringTable_RegisterType();
        Shell_RegisterMnuType();
        TeamColors_RegisterChunkHandler();
        ZkPrim_InitModule();
        ZkText_InitModule();
    }
    void Unregister() override
    {
        TeamColors_UnregisterChunkHandler();
        Shell_UnregisterMnuType();
        StringTable_UnregisterType();
        ZkTexture_ChunkUnregister();
        ZkFont_ChunkUnregister();
        meshtest::Scenes::Unregister();
    }
    void SetUp() override
    {
        meshtest::Scenes::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(Load("GLOBAL", ReadDiscFile("global.iff")), "");
        for (const char* file : {"shellglobalassets.iff", "ShellGlobal.mnu"}) {
            const std::vector<uint8_t> bytes = ReadDiscFile(file);
            ASSERT_FALSE(bytes.empty()) << file;
            disc.Put(file, bytes);
        }
        shell = g_Shell;
        Shell_SetShell(shell);
        Shell_InitViews(shell);
        ShellStack_Init(&shell->stacks);
        ShellStack_SetCurrent(&shell->stacks, SHELL_STACK_FRONT_END);
        Shell_SetScreenMap(kDefaultMap);
        loaded.push_back("SHELL_GLOBAL");
        ASSERT_EQ(Shell_LoadAssets(SHELL_ASSETS_GLOBAL), 1);
        Shell_EnableAlphaBlend(1);
        Shell_SetTransitionState(SHELL_TRANSITION_IDLE);
    }
    void TearDown() override
    {
        ShellStack_EnableEvents(0);
        ShellStack_ClearCurrent(&shell->stacks);
        ShellStack_EnableEvents(1);
        Shell_UnloadScreens(SHELL_ASSETS_GLOBAL, static_cast<const StringTable*>(Shell_FindAsset(
                                                     SHELL_ASSETS_GLOBAL, ZkRes_FourCC("STBL"), "screenids")));
        Shell_SetScreenMap(nullptr);
        Shell_SetShell(nullptr);
        shell->profileColors = nullptr;
        meshtest::Scenes::TearDown();
    }

    ShellObject* shell = nullptr;
};

TEST_F(ShellPictures, TheLoadingScreenWithTheStripBelowShowsWhatTheirDescriptionsSay)
{
    ASSERT_GT(s_loading.layerCount, 0);
    ASSERT_GT(s_infoBar.layerCount, 0);
    ASSERT_NE(shell->profileColors, nullptr);
    ShellLayer* caption = Shell_FindLayer(&s_loading, "loading");
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(caption->font, nullptr);
    Shell_PushScreen(shell, &s_loading);
    GsPicture pic;
    Frame(&shell->view2D, [&] {
        Shell_Draw(shell);
        // The strip as the Shell lays it along the bottom: its layers are
        // authored at y 0.
        ZkRender_SetOverlayList(true);
        Shell_SetDrawOffset(0.0f, 400.0f, 0.0f);
        Shell_DrawLayers(shell, &s_infoBar);
        Shell_SetDrawOffset(0.0f, 0.0f, 0.0f);
        ZkRender_SetOverlayList(false);
    });
    Gs_ReadDisplay(&pic);
    // The gold rule under the caption's band, the band's dark colour, the
    // strip's gold edge at 400.
    const std::array<int, 3> rule = Shown(pic, 320, 251);
    EXPECT_TRUE(Near(rule, 0x30b0ecu, 24)) << rule[0] << "," << rule[1] << "," << rule[2];
    const std::array<int, 3> band = Shown(pic, 100, 200);
    EXPECT_LT(band[0] + band[1] + band[2], 3 * 60) << "the dark band behind the caption";
    const std::array<int, 3> edge = Shown(pic, 320, 401);
    EXPECT_TRUE(Near(edge, 0x30b0ecu, 24)) << edge[0] << "," << edge[1] << "," << edge[2];
    bool captionDrawn = false;
    for (int x = 220; x < 420 && !captionDrawn; ++x)
        for (int y = 206; y < 240 && !captionDrawn; ++y) {
            const std::array<int, 3> p = Shown(pic, x, y);
            captionDrawn = p[0] > 200 && p[1] > 200 && p[2] > 200;
        }
    EXPECT_TRUE(captionDrawn) << "the white LOADING caption";
    EXPECT_GOLDEN_PICTURE(pic, "shell_loading_and_strip.png");
}

} // namespace
