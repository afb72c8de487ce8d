// The "NAME" chunk of the jersey digits: loaded as an item found by its name
// with its ten entries and given back at unload (the fixture checks the
// heap); a chunk too short for an item is skipped and the rest of the
// package still loads.
#include <gtest/gtest.h>

#include <array>

#include "Game/arena/JerseyNum.h"
#include "Game/screens/Names.h"
#include "lib/package_writer.h"
#include "support/package_fixture.h"

namespace {

class NameChunk : public PackageFixture {
protected:
    void Register() override
    {
        Names_RegisterChunkType();
        Data_RegisterChunkTypes();
    }
    void Unregister() override
    {
        Data_UnregisterChunkTypes();
        Names_UnregisterChunkType();
    }
};

TEST_F(NameChunk, TheDigitTableLoadsAsAnItemAndAShortChunkIsSkipped)
{
    std::array<JerseyNumGlyph, 10> table{};
    for (int d = 0; d < 10; ++d)
        table[size_t(d)] = {uint16_t(24 * d), uint16_t(20 + d)};
    PackageWriter w;
    const uint8_t shortBody[8] = {};
    PackageWriter_AddChunk(&w, ZkRes_FourCC("NAME"), shortBody, sizeof shortBody);
    PackageWriter_AddItem(&w, ZkRes_FourCC("NAME"), "numbers", table.data(), uint32_t(sizeof table));
    const uint8_t after[4] = {1, 2, 3, 4};
    PackageWriter_AddData(&w, "after", after, sizeof after);
    EXPECT_EQ(Load("TEAM", w.bytes), "");

    const auto* glyphs = static_cast<const JerseyNumGlyph*>(ZkRes_FindItem("TEAM", ZkRes_FourCC("NAME"), "numbers"));
    ASSERT_TRUE(glyphs);
    for (int d = 0; d < 10; ++d) {
        EXPECT_EQ(glyphs[d].firstColumn, 24 * d);
        EXPECT_EQ(glyphs[d].width, 20 + d);
    }
    EXPECT_TRUE(ZkRes_FindItem("TEAM", ZkRes_FourCC("DATA"), "after"));
}

} // namespace
