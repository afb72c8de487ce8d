// String tables: the bytes of a 'STBL' item, lookups by index, and the
// refusal of tables whose offsets or strings leave their body.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/core/zkres.h"
#include "Game/shell/StringTable.h"
#include "lib/package_writer.h"
#include "lib/shell_writer.h"
#include "support/package_fixture.h"

namespace {

// Feeds string table bodies, some built by StringTableWriter_Build and some written out byte by
// byte, to StringTable_IsValid directly and to the resource loader. The fixture tests go through
// LoadBytes, which packs the bytes as one item of this type and looks it up again, so a refused
// body shows as a null table. The last test needs no package and parses source text into named
// string lists.
constexpr uint32_t kStbl = ZkRes_FourCC("STBL");

class StringTables : public PackageFixture {
protected:
    void Register() override { StringTable_RegisterType(); }
    void Unregister() override { StringTable_UnregisterType(); }

    // One package holding a table of the given bytes; the table found.
    const StringTable* LoadBytes(const std::vector<uint8_t>& body)
    {
        PackageWriter w;
        PackageWriter_AddItem(&w, kStbl, "table", body.data(), uint32_t(body.size()));
        Load("STRINGS", w.bytes);
        return static_cast<const StringTable*>(ZkRes_FindItem("STRINGS", kStbl, "table"));
    }
};

TEST(StringTableWriter, TwoStringsAreTheDocumentedBytes)
{
    std::vector<uint8_t> body;
    ASSERT_TRUE(StringTableWriter_Build({"A", "BC"}, &body));
    // The count 2 comes first as a little-endian 16-bit value, then one 16-bit offset per string
    // from the start of the body: 2 + 2 * 2 = 6 for "A", and two bytes further, 8, for "BC".
    EXPECT_EQ(body, (std::vector<uint8_t>{0x02, 0x00, 0x06, 0x00, 0x08, 0x00, 0x41, 0x00, 0x42, 0x43, 0x00}));
}

TEST_F(StringTables, LookupsByIndexAndOutsideTheTable)
{
    std::vector<uint8_t> body;
    ASSERT_TRUE(StringTableWriter_Build({"A", "BC"}, &body));
    const StringTable* table = LoadBytes(body);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(StringTable_GetCount(table), 2);
    EXPECT_STREQ(StringTable_GetString(table, 0), "A");
    EXPECT_STREQ(StringTable_GetString(table, 1), "BC");
    EXPECT_EQ(StringTable_GetString(table, 2), nullptr);
    EXPECT_EQ(StringTable_GetString(table, -1), nullptr);
    EXPECT_EQ(StringTable_GetCount(nullptr), 0);
    EXPECT_EQ(StringTable_GetString(nullptr, 0), nullptr);
}

TEST_F(StringTables, AnEmptyTableAnswersNothing)
{
    std::vector<uint8_t> body;
    ASSERT_TRUE(StringTableWriter_Build({}, &body));
    const StringTable* table = LoadBytes(body);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(StringTable_GetCount(table), 0);
    EXPECT_EQ(StringTable_GetString(table, 0), nullptr);
}

// Damaged tables: the file's count and offsets are not trusted.
struct Damaged {
    const char* what;
    std::vector<uint8_t> body;
};

// A count of 5 needs 2 + 5 * 2 = 12 bytes where that body has 4, and the offset 0x40 is 64 in a
// body of 6.
const Damaged kDamaged[] = {
    {"no count at all", {0x01}},
    {"a count past the body", {0x05, 0x00, 0x06, 0x00}},
    {"an offset past the body", {0x01, 0x00, 0x40, 0x00, 0x41, 0x00}},
    {"an offset into the offsets", {0x01, 0x00, 0x00, 0x00, 0x41, 0x00}},
    {"a last string without its zero", {0x02, 0x00, 0x06, 0x00, 0x08, 0x00, 0x41, 0x00, 0x42, 0x43}},
    {"an offset onto the last byte that is no zero", {0x01, 0x00, 0x04, 0x00, 0x41}},
};

TEST_F(StringTables, DamagedTablesAreRefused)
{
    for (const Damaged& d : kDamaged) {
        EXPECT_EQ(StringTable_IsValid(d.body.data(), uint32_t(d.body.size())), 0) << d.what;
        EXPECT_EQ(LoadBytes(d.body), nullptr) << d.what;
        // Each round reuses the package name, so the package is unloaded here and its entry
        // dropped from the fixture's list to match.
        ZkRes_UnloadPackage("STRINGS");
        loaded.pop_back();
    }
}

TEST(StringTableCheck, SoundTablesPass)
{
    std::vector<uint8_t> body;
    ASSERT_TRUE(StringTableWriter_Build({"", "x", "screen"}, &body));
    EXPECT_EQ(StringTable_IsValid(body.data(), uint32_t(body.size())), 1);
    EXPECT_EQ(StringTable_IsValid(nullptr, 4), 0);
}

TEST(ShellStringsSource, SectionsEmptyEntriesAndNewlines)
{
    std::vector<ShellNamedStrings> tables;
    std::string error;
    // The comment and the blank line give no entry, the quoted pair gives an empty string, and the
    // two characters backslash and n become one newline.
    ASSERT_TRUE(ShellWriter_ParseStrings("# a comment\n[one]\nfirst\n\"\"\ntwo\\nlines\n\n[two]\n", &tables, &error));
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0].name, "one");
    EXPECT_EQ(tables[0].strings, (std::vector<std::string>{"first", "", "two\nlines"}));
    EXPECT_TRUE(tables[1].strings.empty());
    // A string ahead of the first section heading makes the parse fail.
    EXPECT_FALSE(ShellWriter_ParseStrings("orphan\n[one]\n", &tables, &error));
}

} // namespace
