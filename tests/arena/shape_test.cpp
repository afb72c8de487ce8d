// Shape chunks: the entries' data offsets made addresses up to the end
// entry, and lists that run past their item or point out of it refused.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Game/arena/Shape.h"
#include "Game/core/zkres.h"
#include "lib/package_writer.h"
#include "support/package_fixture.h"

namespace {

constexpr uint32_t kShap = ZkRes_FourCC("SHAP");

struct Entry {
    uint32_t kind, offset, word;
};

std::vector<uint8_t> Body(const std::vector<Entry>& entries, size_t tail)
{
    std::vector<uint8_t> b(entries.size() * 12 + tail, 0xAB);
    std::memcpy(b.data(), entries.data(), entries.size() * 12);
    return b;
}

class Shapes : public PackageFixture {
protected:
    void Register() override { Shape_RegisterChunks(); }
    void Unregister() override { Shape_UnregisterChunks(); }
    const ShapeEntry* LoadShape(const std::string& package, const std::vector<uint8_t>& body)
    {
        PackageWriter w;
        PackageWriter_AddItem(&w, kShap, "head", body.data(), uint32_t(body.size()));
        Load(package, w.bytes);
        return static_cast<const ShapeEntry*>(ZkRes_FindItem(package.c_str(), kShap, "head"));
    }
};

} // namespace

TEST_F(Shapes, TheEntriesDataBecomeAddressesUpToTheEndEntry)
{
    // Entry 0's data at byte 36 (its field at 4: offset 33), entry 1 has none.
    const ShapeEntry* e = LoadShape("SHAPEOK", Body({{7, 33, 1}, {5, 0, 2}, {2, 99, 0}}, 16));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(static_cast<const uint8_t*>(e[0].data.Get()), reinterpret_cast<const uint8_t*>(e) + 36);
    EXPECT_EQ(*static_cast<const uint8_t*>(e[0].data.Get()), 0xAB);
    EXPECT_EQ(e[1].data.Raw(), 0u);
    EXPECT_EQ(e[2].data.Raw(), 99u);   // the end entry stays as stored
}

TEST_F(Shapes, ListsThatLeaveTheirItemAreRefused)
{
    const struct {
        const char* package;
        std::vector<Entry> entries;
        size_t tail;
    } cases[] = {
        {"SHAPENOEND", {{7, 0, 0}, {5, 0, 0}}, 0},
        {"SHAPEFAR", {{7, 4000, 0}, {2, 0, 0}}, 8},
        {"SHAPEJUST", {{7, 21, 0}, {2, 0, 0}}, 0},   // one past the last byte
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoadShape(c.package, Body(c.entries, c.tail)), nullptr) << c.package;
}

// A streamed record: the chunk header, the item whose name and data fields
// are self-relative, the name, then two entries.
struct StreamedRecord {
    alignas(16) uint8_t bytes[16 + 32 + 8 + 48] = {};
    explicit StreamedRecord(const Entry (&entries)[2])
    {
        Put(0, kShap);
        Put(4, 32 + 8 + 48);
        Put(16 + 16, 32 - 16 + 1);   // name at body 32
        Put(16 + 20, 40 - 20 + 1);   // data at body 40
        std::memcpy(bytes + 16 + 32, "head", 5);
        std::memcpy(bytes + 16 + 40, entries, sizeof entries);
    }
    void Put(size_t at, uint32_t v) { std::memcpy(bytes + at, &v, 4); }
};

TEST(StreamedShapes, TheItemsFieldsAndThenTheEntriesBecomeAddresses)
{
    StreamedRecord r({{7, 29, 0}, {2, 0, 0}});   // entry 0's data 32 bytes into the list
    ZkResItem* item = Shape_RelocateStreamedRecord(r.bytes);
    ASSERT_NE(item, nullptr);
    EXPECT_STREQ(item->name.Get(), "head");
    const auto* e = static_cast<const ShapeEntry*>(item->data.Get());
    ASSERT_EQ(static_cast<const void*>(e), r.bytes + 16 + 40);
    EXPECT_EQ(static_cast<const uint8_t*>(e[0].data.Get()), r.bytes + 16 + 40 + 32);
}

TEST(StreamedShapes, AnEntryOutsideTheRecordRefusesIt)
{
    StreamedRecord r({{7, 4000, 0}, {2, 0, 0}});
    EXPECT_EQ(Shape_RelocateStreamedRecord(r.bytes), nullptr);
}
