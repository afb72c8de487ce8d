// The replay control screen's art from the default data set's package: the
// ball marker and the "REPLAY" overlay, placed and textured by the screen.
#include <gtest/gtest.h>

#include <string>

#include "Game/camera/ReplayControl.h"
#include "Game/camera/ReplayControlScreen.h"
#include "Game/gfx/zktexture.h"
#include "gfx/mesh_machine.h"
#include "lib/indicator_art.h"

namespace {

class ReplayOverlay : public meshtest::Scenes {
protected:
    void Register() override
    {
        meshtest::Scenes::Register();
        ASSERT_TRUE(ZkTexture_ChunkRegister());
    }
    void Unregister() override
    {
        ZkTexture_ChunkUnregister();
        meshtest::Scenes::Unregister();
    }
    void SetUp() override
    {
        meshtest::Scenes::SetUp();
        if (HasFatalFailure())
            return;
        PackageWriter w;
        std::string error;
        ASSERT_TRUE(IndicatorArt_BuildPackage(&w, &error)) << error;
        ASSERT_EQ(Load("GAMEDATA", w.bytes), "");
        Replay_SetBuffer(nullptr);
        Replay_ControlInit();
    }
};

ZkMaterial* Material(ZkScene* scene, const char* name)
{
    for (uint32_t i = 0; i < scene->materialCount; ++i)
        if (std::string(scene->materials[i].name.Get()) == name)
            return &scene->materials[i];
    return nullptr;
}

TEST_F(ReplayOverlay, TheScreenPlacesTheReplayNodeAndTexturesItsMaterials)
{
    ZkScene* scene = g_ReplayControl.overlayScene;
    ASSERT_NE(scene, nullptr);
    ReplayControl_Enter(nullptr);
    // No replay to play: the screen still sets its art up.
    EXPECT_EQ(Replay_IsActive(), 0);
    EXPECT_EQ(ReplayControl_HasBallMarker(), 1);
    ASSERT_EQ(scene->nodeCount, 1u);
    const ZkSceneNode& node = scene->nodes[0];
    EXPECT_STREQ(node.name.Get(), "REPLAY");
    // Scale (1.5, -1.5, 1) at (320, 400, 0) of the 640 x 480 overlay, in the
    // matrix the node's mesh draws with.
    const float expect[16] = {1.5f, 0, 0, 0, 0, -1.5f, 0, 0, 0, 0, 1, 0, 320, 400, 0, 1};
    ASSERT_TRUE(node.jointMatrices);
    for (int k = 0; k < 16; ++k)
        EXPECT_FLOAT_EQ(node.jointMatrices.Get()[k], expect[k]) << k;
    auto texture = [](const char* name) {
        return static_cast<ZkTexture*>(ZkRes_FindItem("GAMEDATA", ZkRes_FourCC("TXTR"), name));
    };
    ASSERT_NE(texture("replayicons"), nullptr);
    ASSERT_NE(texture("buttonicons"), nullptr);
    EXPECT_EQ(Material(scene, "m_buttonicons")->texture.Get(), texture("buttonicons"));
    EXPECT_EQ(Material(scene, "m_replayicons")->texture.Get(), texture("replayicons"));
    EXPECT_EQ(Material(scene, "c_stripe")->texture.Get(), texture("replayicons"));
    // Without an "OverlayFrame" scene the bars keep no texture, hidden all the same.
    EXPECT_NE(Material(scene, "z_bars")->flags & kZkMaterialHidden, 0u);
    ReplayControl_Leave(nullptr);
}

} // namespace
