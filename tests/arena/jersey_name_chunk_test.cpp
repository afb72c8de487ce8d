// The "NAME" chunk of the jersey digits: loaded as an item found by its name
// with its ten entries and given back at unload (the fixture checks the
// heap); a chunk too short for an item, or an item whose table is shorter
// than its ten entries, is skipped and the rest of the package still loads;
// a longer table loads whole.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "Game/arena/JerseyNum.h"
#include "Game/screens/Names.h"
#include "lib/package_writer.h"
#include "support/package_fixture.h"

namespace {

class NameChunk : public PackageFixture {
protected:
    void Register() override
    {
        NameChunk_Register();
        Data_RegisterChunkTypes();
    }
    void Unregister() override
    {
        Data_UnregisterChunkTypes();
        NameChunk_Unregister();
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

TEST_F(NameChunk, ATableShorterThanTenEntriesIsRefusedALongerOneLoads)
{
    struct Case {
        const char* what;
        int entries;
        bool loads;
    };
    const Case cases[] = {{"nine entries", 9, false}, {"ten entries", 10, true}, {"twelve entries", 12, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::array<JerseyNumGlyph, 12> table{};
        for (int d = 0; d < 12; ++d)
            table[size_t(d)] = {uint16_t(10 * d), uint16_t(8 + d)};
        PackageWriter w;
        PackageWriter_AddItem(&w, ZkRes_FourCC("NAME"), "numbers", table.data(),
                              uint32_t(sizeof(JerseyNumGlyph)) * uint32_t(c.entries));
        const uint8_t after[4] = {1, 2, 3, 4};
        PackageWriter_AddData(&w, "after", after, sizeof after);
        const std::string name = "T" + std::to_string(c.entries);
        const std::string warnings = Load(name, w.bytes);
        const auto* glyphs =
            static_cast<const JerseyNumGlyph*>(ZkRes_FindItem(name.c_str(), ZkRes_FourCC("NAME"), "numbers"));
        if (c.loads) {
            EXPECT_EQ(warnings, "");
            ASSERT_TRUE(glyphs);
            EXPECT_EQ(glyphs[9].firstColumn, 90);
            EXPECT_EQ(glyphs[9].width, 17);
        } else {
            EXPECT_NE(warnings.find("refused"), std::string::npos) << warnings;
            EXPECT_FALSE(glyphs);
        }
        EXPECT_TRUE(ZkRes_FindItem(name.c_str(), ZkRes_FourCC("DATA"), "after"));
    }
}

} // namespace
