// What the texture and blit tests start from: a fresh main heap and the
// default CLUTs for each test, and blank linear textures.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/gfx/zkclut.h"
#include "Game/gfx/zktexture.h"

inline uint32_t Rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return r | g << 8 | b << 16 | a << 24; }

class TextureFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        alignas(128) static uint8_t heap[1u << 20];
        ZkHeap_Create(ZkLib_GetMainHeap(), heap, sizeof heap);
        ZkClut_InitDefaults();
    }

    // A linear texture with its own zeroed buffer of the sizes' bytes.
    ZkTexture Make(int w, int h, int bits, int levels = 1)
    {
        ZkTexture t;
        ZkTexture_InitEmpty(&t, w, h, bits, levels);
        uint32_t bytes = 0;
        for (int l = 0; l < levels; ++l)
            bytes += uint32_t(std::max(1, w >> l) * std::max(1, h >> l) * bits / 8);
        t.pixelBytes = bytes;
        EXPECT_TRUE(ZkTexture_AllocPixels(&t));
        std::memset(t.pixels.Get(), 0, bytes);
        return t;
    }
};
