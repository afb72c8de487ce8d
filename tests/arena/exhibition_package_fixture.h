// Packages of scenes and textures loaded for an exhibition game: the two
// chunk types registered, the game type set to an exhibition for the test
// and put back after it. A test ends its own module in Finish, before the
// packages are unloaded.
#pragma once

#include "Game/data/GameSettings.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zktexture.h"
#include "support/package_fixture.h"

class ExhibitionPackageFixture : public PackageFixture {
protected:
    virtual void Finish() {}

    void Register() override
    {
        ASSERT_EQ(ZkScene_ChunkRegister(), 1);
        ASSERT_EQ(ZkTexture_ChunkRegister(), 1);
    }
    void Unregister() override
    {
        ZkTexture_ChunkUnregister();
        ZkScene_ChunkUnregister();
    }
    void SetUp() override
    {
        PackageFixture::SetUp();
        savedType = g_GameSettings.GameType;
        g_GameSettings.GameType = kGameTypeExhibition;
    }
    void TearDown() override
    {
        Finish();
        g_GameSettings.GameType = savedType;
        PackageFixture::TearDown();
    }

    decltype(g_GameSettings.GameType) savedType{};
};
