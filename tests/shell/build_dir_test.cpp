// The build directories: the accessors keep to the directory, a chunk whose
// count its body cannot hold is refused, both variants load from the
// default data set's front-end package, and the package follows its flag.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Game/core/zkres.h"
#include "Game/shell/ShellDir.h"
#include "lib/package_writer.h"
#include "lib/shell_writer.h"
#include "support/disc_file.h"
#include "support/package_fixture.h"

namespace {

// Checks build directories twice over, on bodies made by hand and on packages loaded through the
// resource system. A body is a count followed by that many pairs of offset and size, each a 32-bit
// word, which Words writes lowest byte first. The accessors get no body size and can only check an
// index against the count, so BuildDir_IsValid has to refuse a count that is too large before a
// directory is used. The package tests show that the loader does refuse it and keeps the good
// items.
std::vector<uint8_t> Words(std::initializer_list<uint32_t> words)
{
    std::vector<uint8_t> b;
    for (uint32_t w : words)
        for (int i = 0; i < 4; ++i)
            b.push_back(uint8_t(w >> (8 * i)));
    return b;
}

TEST(BuildDir, EntriesAreReadInsideTheDirectoryOnly)
{
    // A count of 3 and three pairs, 28 bytes in all. Entry 2 is the pair 30, 31.
    const std::vector<uint8_t> body = Words({3, 10, 11, 20, 21, 30, 31});
    const auto* dir = reinterpret_cast<const BuildDir*>(body.data());
    ASSERT_TRUE(BuildDir_IsValid(body.data(), uint32_t(body.size())));
    const struct {
        int index;
        // A bad index reads as 0, 0. The index 1 << 30 must be compared with the count before it
        // is scaled: times 8 it wraps to 0 in 32 bits and would look like the first entry.
        uint32_t offset, size;
    } cases[] = {{0, 10, 11}, {2, 30, 31}, {3, 0, 0}, {-1, 0, 0}, {1 << 30, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(BuildDir_GetOffset(dir, c.index), c.offset) << c.index;
        EXPECT_EQ(BuildDir_GetSize(dir, c.index), c.size) << c.index;
    }
    EXPECT_EQ(BuildDir_GetOffset(nullptr, 0), 0u);
}

TEST(BuildDir, ACountTheBodyCannotHoldIsNotValid)
{
    // The body must hold 4 + 8 x count bytes. Three entries need 28 and the third case has 20. For
    // 0x20000000 the product wraps to 0, so a 32-bit sum would ask for just 4.
    const struct {
        std::vector<uint8_t> body;
        int valid;
    } cases[] = {
        {Words({0}), 1},
        {Words({2, 1, 2, 3, 4}), 1},
        {Words({3, 1, 2, 3, 4}), 0},             // one entry short
        {Words({0x20000000u, 1, 2}), 0},         // count x 8 wraps 32 bits
        {Words({0xFFFFFFFFu}), 0},
        {{1, 0, 0}, 0},                          // not even the count
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildDir_IsValid(c.body.data(), uint32_t(c.body.size())), c.valid) << c.body.size();
    EXPECT_EQ(BuildDir_IsValid(nullptr, 8), 0);
}

class BuildDirPackages : public PackageFixture {
protected:
    void Register() override { BuildDir_RegisterChunkTypes(); }
    void Unregister() override { BuildDir_UnregisterChunkTypes(); }
};

TEST_F(BuildDirPackages, BothVariantsLoadAndADamagedCountIsRefused)
{
    PackageWriter w;
    std::string error;
    // Each line is type, name and entries, with a comma inside a pair and a space between pairs.
    ASSERT_TRUE(ShellWriter_AddDirectories(&w, "DIR!|low|1,2 3,4\nDIRh|high|5,6\n", &error)) << error;
    // Claims 1000 entries, 8004 bytes, in a body of 12.
    const std::vector<uint8_t> damaged = Words({1000, 1, 2});
    PackageWriter_AddItem(&w, ZkRes_FourCC("DIR!"), "damaged", damaged.data(), uint32_t(damaged.size()));
    const std::string log = Load("DIRS", w.bytes);
    // The refusal is reported by item name, while the two good directories still load.
    EXPECT_NE(log.find("damaged"), std::string::npos) << log;
    const auto* low = static_cast<const BuildDir*>(ZkRes_FindItem("DIRS", ZkRes_FourCC("DIR!"), "low"));
    const auto* high = static_cast<const BuildDir*>(ZkRes_FindItem("DIRS", ZkRes_FourCC("DIRh"), "high"));
    ASSERT_NE(low, nullptr);
    ASSERT_NE(high, nullptr);
    EXPECT_EQ(BuildDir_GetOffset(low, 1), 3u);
    EXPECT_EQ(BuildDir_GetSize(low, 1), 4u);
    EXPECT_EQ(BuildDir_GetSize(high, 0), 6u);
    EXPECT_GT(reinterpret_cast<uintptr_t>(high), reinterpret_cast<uintptr_t>(low)) << "'DIRh' sits high in the heap";
    EXPECT_EQ(ZkRes_FindItem("DIRS", ZkRes_FourCC("DIR!"), "damaged"), nullptr);
}

TEST_F(BuildDirPackages, TheDefaultFrontEndPackageHoldsItsDirectoriesAndIcons)
{
    const std::vector<uint8_t> bytes = ReadDiscFile("frontend.iff");
    ASSERT_FALSE(bytes.empty());
    // Load returns the log, so an empty string means nothing was refused or complained of.
    EXPECT_EQ(Load("FRONTEND", bytes), "");
    const auto* dir = static_cast<const BuildDir*>(ZkRes_FindItem("FRONTEND", ZkRes_FourCC("DIR!"), "builddir"));
    ASSERT_NE(dir, nullptr);
    EXPECT_EQ(dir->count, 3u);
    EXPECT_EQ(BuildDir_GetOffset(dir, 1), 2048u);
    EXPECT_NE(ZkRes_FindItem("FRONTEND", ZkRes_FourCC("DIRh"), "builddirh"), nullptr);
}

TEST(BuildDirWriter, BadLinesAreRefused)
{
    // In turn an unknown type, an empty name, a semicolon within a pair, and no entries field.
    // Each has to fail and also say why.
    for (const char* text : {"DIRX|a|1,2\n", "DIR!||1,2\n", "DIR!|a|1;2\n", "DIR!|a\n"}) {
        PackageWriter w;
        std::string error;
        EXPECT_FALSE(ShellWriter_AddDirectories(&w, text, &error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
