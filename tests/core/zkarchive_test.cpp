/*
 * Tests the archive device from end to end, then its stream decoder alone. GameDatWriter builds an
 * archive in a temporary disc directory, the fixture mounts it and makes it the default device,
 * and the tests open, seek and read through the ordinary file calls. Reads are queued and finish
 * while ZkLib_Service is pumped, so most go through a helper with a frame limit. A mount finds
 * game.dat through the current default device, so after an unmount the disc device has to be
 * registered again before the next mount. The last part feeds ZkArchive_Decode by hand and
 * compares it with a simple reference decoder.
 */
#include <gtest/gtest.h>

#include "Game/core/zkarchive.h"
#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "lib/zkhostdir.h"
#include "Game/core/zklib.h"
#include "Platform/host/host.h"
#include "lib/gamedat_writer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The archive's device record, in the program's image (below 4 GiB).
ZkFileDevice s_dat;

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Words with repeats (compresses well) broken by stretches of noise.
std::vector<uint8_t> Sample(size_t n, uint32_t seed)
{
    static const char* kWords[] = {"court ", "ball ", "player ", "team ", "foul ", "rebound "};
    std::vector<uint8_t> out;
    // Advances the by-value seed, so the same n and seed give the same bytes on each run. The
    // callers use high bits, as the low bits of such a generator repeat after short periods.
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    while (out.size() < n) {
        // One time in sixteen a stretch of up to 300 noise bytes is added instead of a word. Both
        // branches test the length for each byte, so the result has exactly n bytes.
        if ((next() >> 28) == 0) {
            for (int i = 0; i < 300 && out.size() < n; ++i)
                out.push_back(uint8_t(next() >> 24));
        } else {
            for (const char* w = kWords[(next() >> 16) % 6]; *w && out.size() < n; ++w)
                out.push_back(uint8_t(*w));
        }
    }
    return out;
}

uint32_t Get32(const std::vector<uint8_t>& b, size_t at)
{
    // Puts the value together as little-endian whatever the host's order is. The caller makes sure
    // that four bytes exist at this place.
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}

void Set32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    // Lowest byte first, the counterpart of Get32; it is how the tests patch fields of a finished
    // archive.
    for (int i = 0; i < 4; ++i)
        b[at + i] = uint8_t(v >> (8 * i));
}

// The file offset a self-relative field of the archive designates.
size_t Follow(const std::vector<uint8_t>& b, size_t field) { return field + Get32(b, field) - 1; }

// Field offsets of the directory records.
constexpr size_t kDir = 16;   // the writer puts the directory right after the header
// Parent, subdirectory, file and name fields are self-relative and hold the distance plus one,
// which leaves 0 free for "none". A field at 20 holding 13 leads to 20 + 13 - 1 = 32. The two
// counts are plain numbers.
constexpr size_t kNodeParent = 0, kNodeSubdirs = 4, kNodeFiles = 8, kNodeSubdirCount = 12,
                 kNodeFileCount = 16, kNodeName = 20;
// The data offset takes eight bytes, 0 to 7, which is why the size follows at 8. The name is again
// a self-relative field.
constexpr size_t kEntryOffset = 0, kEntrySize = 8, kEntryName = 12;

// Outcome of one queued transfer, filled in by OnRead.
struct ReadResult {
    // Stays false when the request was not queued or did not finish within the frame limit; the
    // other two fields mean something only once it is true.
    bool done = false;
    uint32_t status = 0;
    uint32_t bytes = 0;
};

void OnRead(ZkFile* file, void*, uint32_t result, void* user)
{
    // The user pointer must lead to a ReadResult that is still alive when the request finishes.
    // The status is copied at once, because the next operation on the file overwrites it.
    auto* r = static_cast<ReadResult*>(user);
    r->done = true;
    r->status = file->status;
    r->bytes = result;
}

// Queues a read and pumps a bounded number of frames: a read that never ends
// fails the test instead of hanging it.
ReadResult ReadBounded(ZkFile* file, void* buffer, uint32_t count)
{
    ReadResult r;
    if (!ZkFile_ReadAsync(file, buffer, count, OnRead, &r))
        return r;
    // Each pass is one frame of the library. When the limit runs out the result goes back with
    // done still false, and the caller's check on it fails.
    for (int i = 0; i < 100000 && !r.done; ++i)
        ZkLib_Service();
    return r;
}

// Fixture with a fresh disc directory and a freshly started file layer for each test. The archive
// itself is left to the test, which writes the files it needs and then mounts.
class Archive : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string tmpl = (fs::temp_directory_path() / "zkarchive_test.XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters, so it needs the string's own
        // writable buffer.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        disc = tmpl;
        // The host options are shared by the whole process, so the old directory is kept for
        // TearDown.
        savedDisc = Host_GetOptions().discDir;
        Host_GetOptions().discDir = disc;
        ResetHostCache();

        // Goes from the bottom up: memory, frame callbacks, file layer, then the devices that
        // register with it. TearDown takes the file layers down in the opposite order.
        ZkLib_InitMemoryRange();
        ZkLib_InitFrameCallbacks();
        ZkFile_Init();
        ZkHostDir_RegisterDevices();
        ZkArchive_InitDevice();
        s_dat = {};
    }
    void TearDown() override
    {
        // Also runs after tests that never mounted s_dat or have already unmounted it, so
        // unmounting must accept a record that holds no archive.
        ZkArchive_Unmount(&s_dat);
        ZkArchive_ShutdownDevice();
        ZkHostDir_UnregisterDevices();
        ZkFile_Shutdown();
        ZkLib_InitFrameCallbacks();
        Host_GetOptions().discDir = savedDisc;
        ResetHostCache();
        fs::remove_all(disc);
    }

    static void ResetHostCache()
    {
        char name[] = "test";
        char* argv[] = {name, nullptr};
        // Parses a command line holding nothing but the program name. It is called just after
        // discDir is changed, so it has to leave that option as it is.
        Host_ParseArgs(1, argv);
    }

    void Put(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        // A failed ASSERT leaves just this helper, not the calling test; the test is marked as
        // failed but runs on. An existing file of the same name is replaced, which the tests that
        // rewrite game.dat rely on.
        ASSERT_TRUE(GameDat_WriteFile(disc + "/" + name, bytes));
    }

    bool Mount()
    {
        // The name is looked up on the default device of the moment, which must be the disc. Only
        // after success does s_dat become the default, so that plain paths then lead into the
        // archive.
        if (!ZkArchive_Mount(&s_dat, "game.dat"))
            return false;
        ZkFile_SetDefaultDevice(&s_dat);
        return true;
    }

    bool BuildAndMount(const GameDatWriter& w)
    {
        Put("game.dat", GameDatWriter_Build(&w));
        return Mount();
    }

    // Read buffers lie in EE memory, as the game's do: the archive keeps the
    // destination in a 4-byte field.
    static uint8_t* EeBuffer(uint32_t size)
    {
        // A size of 0 takes one byte, so that empty reads still have an address. Nothing gives
        // these buffers back singly; ZkLib_InitMemoryRange renews the whole range.
        return static_cast<uint8_t*>(ZkLib_TakeMemoryFromEnd(size == 0 ? 1 : size));
    }

    // The whole file through the device, or nothing when it does not open.
    static bool ReadWhole(const char* path, std::vector<uint8_t>* out)
    {
        ZkFile f;
        if (!ZkFile_Open(&f, path))
            return false;
        // The size comes from the opened file, so the read asks for exactly what the directory
        // promises.
        uint32_t size = uint32_t(f.size);
        uint8_t* buf = EeBuffer(size);
        ReadResult r = ReadBounded(&f, buf, size);
        // Closed before the result is judged, so a failed read does not keep a slot or decoder
        // from the next open. The caller's vector is changed only on success.
        ZkFile_Close(&f);
        if (!r.done || r.status != kZkFileOk || r.bytes != size)
            return false;
        out->assign(buf, buf + size);
        return true;
    }

    static bool IsRegistered(const ZkFileDevice* device)
    {
        // Looks for the very same record, by address, in the list of registered devices.
        for (ZkFileDevice* d = ZkFile_GetFirstDevice(); d; d = ZkFile_GetNextDevice(d))
            if (d == device)
                return true;
        return false;
    }

    // The temporary directory and the option value to put back. TearDown deletes the first, so it
    // must not be pointed at a real data set.
    std::string disc, savedDisc;
};

// ---- Lookup ----------------------------------------------------------------------

TEST_F(Archive, LookupFollowsThePathRules)
{
    GameDatWriter w;
    GameDatWriter_AddStored(&w, "readme.txt", "top", 3);
    GameDatWriter_AddStored(&w, "Data/Roster.IFF", "roster", 6);
    GameDatWriter_AddStored(&w, "data/sub/deep.bin", "deep", 4);
    GameDatWriter_AddStored(&w, "other/readme.txt", "other", 5);
    // Listed in the directory but marked as missing, so the name is there and the open must still
    // fail.
    GameDatItem gone;
    gone.path = "data/gone.iff";
    gone.missing = true;
    GameDatWriter_AddItem(&w, gone);
    ASSERT_TRUE(BuildAndMount(w));

    // Shows that case and slash direction do not matter, that "." and ".." are resolved, and that
    // an empty part goes back to the root: "data//readme.txt" gives "top". Climbing above the
    // root, naming a directory and leaving out the directory of a file all fail.
    struct Case {
        const char* path;
        const char* text; // null: not found
    } cases[] = {
        {"readme.txt", "top"},
        {"README.TXT", "top"},
        {"data/roster.iff", "roster"},
        {"DATA\\ROSTER.iff", "roster"},
        {"data/sub/../roster.iff", "roster"},
        {"./readme.txt", "top"},
        {"data/./roster.iff", "roster"},
        {"data/sub/./deep.bin", "deep"},
        {"/other/readme.txt", "other"},
        {"data//readme.txt", "top"},
        {"other/../data/sub/deep.bin", "deep"},
        {"../readme.txt", nullptr},
        {"data/missing.txt", nullptr},
        {"nodir/readme.txt", nullptr},
        {"data", nullptr},
        {"roster.iff", nullptr},
        {"data/sub/", nullptr},
        {"data/gone.iff", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<uint8_t> got;
        ZkFile f;
        int opened = ZkFile_Open(&f, c.path);
        EXPECT_EQ(opened, c.text ? 1 : 0);
        if (!opened) {
            // A failed open leaves its status both in the file record and in the device, and the
            // size query answers 0.
            EXPECT_EQ(f.status, kZkFileOpenFailed);
            EXPECT_EQ(s_dat.status, kZkFileOpenFailed);
            EXPECT_EQ(ZkFile_GetSize(c.path), 0);
            continue;
        }
        // This open only tests the lookup; ReadWhole opens the path again for itself.
        ZkFile_Close(&f);
        ASSERT_TRUE(ReadWhole(c.path, &got));
        EXPECT_EQ(std::string(got.begin(), got.end()), c.text);
        EXPECT_EQ(ZkFile_GetSize(c.path), int32_t(std::strlen(c.text)));
    }
}

TEST_F(Archive, FirstMatchingEntryWinsAndFileRecordIsFilled)
{
    GameDatWriter w;
    // Equal to the first name when case is ignored. The contents differ in length, 5 against 7, so
    // the size alone tells which entry was found.
    GameDatWriter_AddStored(&w, "dup.txt", "first", 5);
    GameDatWriter_AddStored(&w, "DUP.TXT", "second!", 7);
    ASSERT_TRUE(BuildAndMount(w));

    const char* path = "Dup.Txt";
    ZkFile f;
    ASSERT_TRUE(ZkArchive_FindEntry(&s_dat, path, &f));
    EXPECT_EQ(f.size, 5u);
    EXPECT_EQ(f.position, 0u);
    // Compares pointers: the record keeps the caller's string rather than a copy, so the string
    // must live as long as the record is used.
    EXPECT_EQ(f.path, path);
    std::vector<uint8_t> got;
    ASSERT_TRUE(ReadWhole(path, &got));
    EXPECT_EQ(std::string(got.begin(), got.end()), "first");
}

// ---- Reads -----------------------------------------------------------------------

// Stored, compressed and separate entries clip reads the same way.
TEST_F(Archive, ReadsAtTheEndOfEveryKindOfEntry)
{
    std::vector<uint8_t> data = Sample(100, 3);
    GameDatWriter w;
    GameDatWriter_AddStored(&w, "stored.bin", data.data(), data.size());
    GameDatWriter_AddCompressed(&w, "packed.bin", data.data(), data.size());
    // Puts just a name and a size into the archive; the bytes come from loose.bin in the disc
    // directory.
    GameDatWriter_AddSeparate(&w, "loose.bin", uint32_t(data.size()));
    Put("loose.bin", data);
    ASSERT_TRUE(BuildAndMount(w));

    for (const char* path : {"stored.bin", "packed.bin", "loose.bin"}) {
        SCOPED_TRACE(path);
        ZkFile f;
        ASSERT_TRUE(ZkFile_Open(&f, path));
        uint8_t* buf = EeBuffer(100);
        // Leaves 40 of the 100 bytes, so the second request for 60 has to be cut to 40 and still
        // count as a success.
        ReadResult r = ReadBounded(&f, buf, 60);
        ASSERT_TRUE(r.done);
        EXPECT_EQ(r.status, kZkFileOk);
        EXPECT_EQ(r.bytes, 60u);
        // Asking past the end gets what is left.
        r = ReadBounded(&f, buf + 60, 60);
        EXPECT_EQ(r.status, kZkFileOk);
        EXPECT_EQ(r.bytes, 40u);
        EXPECT_EQ(std::vector<uint8_t>(buf, buf + 100), data);
        EXPECT_EQ(f.position, 100u);
        // At the end: nothing asked is fine, anything more is status 6.
        r = ReadBounded(&f, buf, 0);
        EXPECT_TRUE(r.done);
        EXPECT_EQ(r.status, kZkFileOk);
        EXPECT_EQ(r.bytes, 0u);
        // Unlike the cut read before, a request that can deliver nothing is an error.
        EXPECT_EQ(ZkFile_Read(&f, buf, 1), 0);
        EXPECT_EQ(f.status, kZkFileReadPastEnd);
        EXPECT_EQ(ZkFile_Close(&f), 1);
        // After the close the driver's handle holds this value again, which marks the record as
        // owning nothing.
        EXPECT_EQ(f.driverData, 0xFFFFFFFFu);
    }
}

TEST_F(Archive, CompressedReadInPiecesEqualsWholeRead)
{
    // Long enough for many input fetches and window wraps.
    std::vector<uint8_t> data = Sample(400000, 11);
    GameDatWriter w;
    GameDatWriter_AddCompressed(&w, "big.bin", data.data(), data.size());
    // Makes sure the sample really shrank, as the test is about streams holding many references.
    ASSERT_LT(w.items[0].payload.size(), data.size());
    ASSERT_TRUE(BuildAndMount(w));

    std::vector<uint8_t> whole;
    ASSERT_TRUE(ReadWhole("big.bin", &whole));
    EXPECT_TRUE(whole == data);

    ZkFile f;
    ASSERT_TRUE(ZkFile_Open(&f, "big.bin"));
    uint8_t* buf = EeBuffer(uint32_t(data.size()));
    const uint32_t pieces[] = {1, 7, 4096, 17411, 333, 30000, 65536, 2, 16384};
    uint32_t at = 0;
    for (int i = 0; at < data.size(); ++i) {
        // One round of the nine pieces is 133770 bytes. The third round is cut short: its last
        // piece is 15074 bytes instead of 16384, which brings the total to 400000.
        uint32_t n = std::min<uint32_t>(pieces[i % 9], uint32_t(data.size()) - at);
        ReadResult r = ReadBounded(&f, buf + at, n);
        ASSERT_TRUE(r.done);
        ASSERT_EQ(r.status, kZkFileOk);
        ASSERT_EQ(r.bytes, n);
        at += n;
    }
    EXPECT_TRUE(std::equal(data.begin(), data.end(), buf));

    // The stream is read strictly in order: only its current position is a
    // place to seek to.
    EXPECT_EQ(ZkFile_Seek(&f, 0, 0), 0);
    EXPECT_EQ(f.status, kZkFileBadSeek);
    EXPECT_EQ(s_dat.status, kZkFileBadSeek);
    // Origin 1 counts from the current position and origin 2 from the end. After the last byte
    // both name the position the stream is already at, so both are accepted.
    EXPECT_EQ(ZkFile_Seek(&f, 0, 1), 1);
    EXPECT_EQ(f.status, kZkFileOk);
    EXPECT_EQ(ZkFile_Seek(&f, 0, 2), 1);
    EXPECT_EQ(f.position, data.size());
    ZkFile_Close(&f);
}

TEST_F(Archive, StoredSeekMovesTheReadPosition)
{
    std::string text = "0123456789";
    GameDatWriter w;
    // Puts data in front of the tested entry, so a seek that forgot the entry's own offset would
    // read the wrong bytes.
    GameDatWriter_AddStored(&w, "first.txt", "pad", 3);
    GameDatWriter_AddStored(&w, "digits.txt", text.data(), text.size());
    ASSERT_TRUE(BuildAndMount(w));

    ZkFile f;
    ASSERT_TRUE(ZkFile_Open(&f, "digits.txt"));
    uint8_t* buf = EeBuffer(4);
    // The cases run in order and each starts where the one before stopped. 4 from the start reads
    // "45" and ends at 6; 3 back gives 3, reads "34" and ends at 5; 3 before the end gives 7,
    // reads "78" and ends at 9. The three refused seeks lead before the start or use an unknown
    // origin, and stay at 9.
    struct Case {
        // Unsigned, so a step back is written as a wrapped negative number; adding it modulo 2^64
        // moves the position down.
        uint64_t offset;
        int origin;
        int ok;
        const char* next; // the two bytes read afterwards
    } cases[] = {
        {4, 0, 1, "45"}, {uint64_t(-3), 1, 1, "34"}, {3, 2, 1, "78"},
        {uint64_t(-20), 1, 0, nullptr}, {11, 2, 0, nullptr}, {0, 5, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(ZkFile_Seek(&f, c.offset, c.origin), c.ok);
        EXPECT_EQ(f.status, c.ok ? kZkFileOk : kZkFileBadSeek);
        if (!c.next) {
            EXPECT_EQ(f.position, 9u); // a refused seek leaves the position
            continue;
        }
        ASSERT_EQ(ZkFile_Read(&f, buf, 2), 1);
        EXPECT_EQ(std::string(buf, buf + 2), c.next);
    }
    ZkFile_Close(&f);
}

// Streams laid out item by item, with what they decode to.
TEST_F(Archive, DecoderReferences)
{
    // One item of a hand-made stream. For a literal, a is the byte; for a reference, a is the
    // length and b the distance back.
    struct Op {
        int kind; // 0 literal, 1 reference
        uint32_t a, b;
    };
    auto noise = [](uint32_t n, uint32_t seed) {
        std::vector<Op> ops;
        for (uint32_t i = 0; i < n; ++i) {
            seed = seed * 1664525u + 1013904223u;
            ops.push_back({0, seed >> 24, 0});
        }
        return ops;
    };
    auto join = [](std::vector<std::vector<Op>> parts) {
        std::vector<Op> all;
        for (auto& p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    // References at each short distance and lengths around the copies'
    // word sizes, one literal apart.
    auto periods = [&noise] {
        // The 32 literals at the start reach further back than the longest distance used, 20, so
        // each source lies inside the output.
        std::vector<Op> ops = noise(32, 3);
        // Twenty distances with sixteen lengths make 320 references. The literal after each
        // depends on both, at most 20 * 7 + 100 = 240, so a copy of the wrong length shifts the
        // bytes that follow.
        for (uint32_t d = 1; d <= 20; ++d)
            for (uint32_t n : {1u, 2u, 3u, 5u, 7u, 8u, 9u, 15u, 16u, 17u, 23u, 31u, 33u, 64u, 65u, 100u}) {
                ops.push_back({1, n, d});
                ops.push_back({0, d * 7 + n, 0});
            }
        return ops;
    };
    // In "overlapping copy" the 1023 copied bytes are "xyz" 341 times over. In the eighth-item
    // case the first reference gives 1 2 3 4 5, and after the 9 the second gives 5 9 5 9. The last
    // case makes 64 + 40 * 1023 = 40984 bytes, more than two windows.
    struct Case {
        const char* name;
        std::vector<Op> ops;
    } cases[] = {
        {"short periods at every length", periods()},
        {"distance 1 repeats the last byte", {{0, 'A', 0}, {1, 10, 1}, {0, 'B', 0}}},
        {"overlapping copy", {{0, 'x', 0}, {0, 'y', 0}, {0, 'z', 0}, {1, 1023, 3}}},
        {"reference as the eighth item",
         {{0, 1, 0}, {0, 2, 0}, {0, 3, 0}, {0, 4, 0}, {0, 5, 0}, {0, 6, 0}, {0, 7, 0},
          {1, 5, 7}, {0, 9, 0}, {1, 4, 2}}},
        {"empty reference", {{0, 'q', 0}, {1, 0, 2}, {0, 'r', 0}}},
        // The window is 17411 bytes: after 20000 bytes the source of a far
        // reference lies before the window's start and wraps to its end.
        {"window wrap",
         join({noise(20000, 7), {{1, 1000, 16384}, {1, 1023, 16000}, {1, 500, 1}},
               noise(3000, 9), {{1, 800, 16384}}})},
        {"a whole window of references", join({noise(64, 5), std::vector<Op>(40, {1, 1023, 64})})},
    };
    GameDatWriter w;
    std::vector<std::vector<uint8_t>> expected;
    int index = 0;
    for (const Case& c : cases) {
        GameDatLzWriter lz;
        std::vector<uint8_t> out;
        for (const Op& op : c.ops) {
            if (op.kind == 0) {
                GameDatLz_Literal(&lz, uint8_t(op.a));
                out.push_back(uint8_t(op.a));
            } else {
                GameDatLz_Reference(&lz, op.a, op.b);
                // Copies one byte at a time, so a reference longer than its distance picks up
                // bytes it has just written. A source before the start of the output counts as 0.
                for (uint32_t i = 0; i < op.a; ++i)
                    out.push_back(out.size() >= op.b ? out[out.size() - op.b] : 0);
            }
        }
        // Writes the end marker, so it has to come before the bytes are taken over as the payload.
        GameDatLz_End(&lz);
        GameDatItem item;
        item.path = "s" + std::to_string(index++);
        item.payload = lz.bytes;
        // The decoded length, not the length of the payload; the device clips reads against it.
        item.size = uint32_t(out.size());
        item.flags = kGameDatCompressed;
        GameDatWriter_AddItem(&w, item);
        expected.push_back(out);
    }
    ASSERT_TRUE(BuildAndMount(w));

    // One literal A, ten copies of it, then B. This checks the expectation itself, which the loop
    // above worked out.
    EXPECT_EQ(std::string(expected[1].begin(), expected[1].end()), "AAAAAAAAAAAB");
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        std::vector<uint8_t> got;
        ASSERT_TRUE(ReadWhole(("s" + std::to_string(i)).c_str(), &got));
        EXPECT_TRUE(got == expected[i]);
    }
}

TEST_F(Archive, TwoDecoderContextsServeTwoOpensOfOneEntry)
{
    std::vector<uint8_t> data = Sample(120000, 21);
    std::vector<uint8_t> other = Sample(5000, 22);
    GameDatWriter w;
    GameDatWriter_AddCompressed(&w, "a.bin", data.data(), data.size());
    GameDatWriter_AddCompressed(&w, "b.bin", other.data(), other.size());
    ASSERT_TRUE(BuildAndMount(w));

    ZkFile f1, f2, f3;
    ASSERT_TRUE(ZkFile_Open(&f1, "a.bin"));
    ASSERT_TRUE(ZkFile_Open(&f2, "a.bin"));
    // Both contexts taken: no status, just no open.
    EXPECT_EQ(ZkFile_Open(&f3, "b.bin"), 0);

    // Interleaved reads each follow their own stream.
    uint8_t* b1 = EeBuffer(uint32_t(data.size()));
    uint8_t* b2 = EeBuffer(uint32_t(data.size()));
    uint32_t at1 = 0, at2 = 0;
    // The steps differ so that the two streams drift apart: the first file takes 18 reads and the
    // second 10, after which the first goes on alone.
    while (at1 < data.size() || at2 < data.size()) {
        uint32_t n1 = std::min<uint32_t>(7000, uint32_t(data.size()) - at1);
        uint32_t n2 = std::min<uint32_t>(13001, uint32_t(data.size()) - at2);
        if (n1) {
            ASSERT_EQ(ZkFile_Read(&f1, b1 + at1, n1), 1);
            at1 += n1;
        }
        if (n2) {
            ASSERT_EQ(ZkFile_Read(&f2, b2 + at2, n2), 1);
            at2 += n2;
        }
    }
    EXPECT_TRUE(std::equal(data.begin(), data.end(), b1));
    EXPECT_TRUE(std::equal(data.begin(), data.end(), b2));

    // Gives back one context while the other file stays open, so b.bin, refused before, can now be
    // read.
    ZkFile_Close(&f1);
    std::vector<uint8_t> got;
    ASSERT_TRUE(ReadWhole("b.bin", &got));
    EXPECT_TRUE(got == other);
    ZkFile_Close(&f2);
}

TEST_F(Archive, SeparateFilesAreReadBesideTheArchive)
{
    std::vector<uint8_t> movie = Sample(70000, 31);
    std::vector<uint8_t> voice = Sample(50000, 32);
    GameDatWriter w;
    // The directory lists it under movies/, yet the file on disc is plain intro.pss: the file is
    // looked up by its last name part in the disc directory.
    GameDatWriter_AddSeparate(&w, "movies/intro.pss", uint32_t(movie.size()));
    // The last argument marks the entry as compressed, so voice.bin on disc holds an encoded
    // stream while the size given is the decoded one.
    GameDatWriter_AddSeparate(&w, "voice.bin", uint32_t(voice.size()), true);
    // Listed, but no such file is written to the disc, so the mount succeeds and the open fails.
    GameDatWriter_AddSeparate(&w, "absent.pss", 10);
    for (int i = 0; i < 17; ++i)
        GameDatWriter_AddSeparate(&w, "s" + std::to_string(i) + ".bin", 1);
    ASSERT_TRUE(BuildAndMount(w));
    // The loose files appear only after the mount, which shows that they are looked for when they
    // are opened.
    Put("intro.pss", movie);
    Put("voice.bin", GameDatLz_Encode(voice.data(), voice.size()));
    for (int i = 0; i < 17; ++i)
        Put("s" + std::to_string(i) + ".bin", {uint8_t(i)});

    std::vector<uint8_t> got;
    ASSERT_TRUE(ReadWhole("movies/intro.pss", &got));
    EXPECT_TRUE(got == movie);
    ASSERT_TRUE(ReadWhole("voice.bin", &got));
    EXPECT_TRUE(got == voice);
    ZkFile f;
    EXPECT_EQ(ZkFile_Open(&f, "absent.pss"), 0);

    // Sixteen slots: the seventeenth open waits for a close.
    ZkFile files[17];
    // All sixteen slots must be free here, so the reads above and the failed open of absent.pss
    // may not have kept one.
    for (int i = 0; i < 16; ++i)
        ASSERT_TRUE(ZkFile_Open(&files[i], ("s" + std::to_string(i) + ".bin").c_str()));
    EXPECT_EQ(ZkFile_Open(&files[16], "s16.bin"), 0);
    EXPECT_EQ(ZkFile_Close(&files[3]), 1);
    ASSERT_TRUE(ZkFile_Open(&files[16], "s16.bin"));
    uint8_t* buf = EeBuffer(1);
    // The first slot, the last one, and the file that took over the slot freed by file 3. Each
    // must still read its own byte.
    for (int i : {0, 15, 16}) {
        ASSERT_EQ(ZkFile_Read(&files[i], buf, 1), 1);
        EXPECT_EQ(buf[0], i);
    }
    for (int i = 0; i < 17; ++i)
        if (i != 3)
            ZkFile_Close(&files[i]);
}

TEST_F(Archive, WritesAreRefusedAndTheRingMovesOn)
{
    GameDatWriter w;
    GameDatWriter_AddStored(&w, "readme.txt", "hello", 5);
    ASSERT_TRUE(BuildAndMount(w));

    ZkFile f;
    EXPECT_EQ(ZkFile_OpenMode(&f, "readme.txt", 100, nullptr), 0);
    // Refused at the open, with the reason in both the file and the device.
    EXPECT_EQ(f.status, kZkFileReadOnly);
    EXPECT_EQ(s_dat.status, kZkFileReadOnly);

    ASSERT_TRUE(ZkFile_Open(&f, "readme.txt"));
    uint8_t* buf = EeBuffer(5);
    // Pumped a bounded number of frames: a write left running would hang
    // ZkFile_Write.
    ReadResult wr;
    // The write is accepted into the queue; its refusal arrives through the callback, with no
    // bytes written.
    ASSERT_TRUE(ZkFile_WriteAsync(&f, "x", 1, OnRead, &wr));
    for (int i = 0; i < 100 && !wr.done; ++i)
        ZkLib_Service();
    ASSERT_TRUE(wr.done);
    EXPECT_EQ(wr.status, kZkFileReadOnly);
    EXPECT_EQ(wr.bytes, 0u);
    EXPECT_EQ(ZkFile_Write(&f, "x", 1), 0);
    EXPECT_EQ(f.status, kZkFileReadOnly);
    // A read queued behind a refused write still runs.
    ASSERT_TRUE(ZkFile_WriteAsync(&f, "x", 1, nullptr, nullptr));
    ReadResult r = ReadBounded(&f, buf, 5);
    ASSERT_TRUE(r.done);
    EXPECT_EQ(r.status, kZkFileOk);
    EXPECT_EQ(std::string(buf, buf + 5), "hello");
    // Refused writes have to leave the queue as well, or the read behind them would not get its
    // turn.
    EXPECT_EQ(s_dat.queued, 0u);
    ZkFile_Close(&f);
}

// ---- Streams that stop short ------------------------------------------------------

TEST_F(Archive, CompressedStreamThatRunsOutEndsWithStatus21)
{
    std::vector<uint8_t> data = Sample(60000, 41);
    std::vector<uint8_t> full = GameDatLz_Encode(data.data(), data.size());

    GameDatWriter w;
    GameDatWriter_AddStored(&w, "ok.txt", "fine", 4);
    // Ends early: the end marker comes 1000 bytes before the size.
    std::vector<uint8_t> head(data.begin(), data.end() - 1000);
    GameDatItem early;
    early.path = "early.bin";
    // A complete stream, but of 59000 bytes, while the entry's size says 60000.
    early.payload = GameDatLz_Encode(head.data(), head.size());
    early.size = uint32_t(data.size());
    early.flags = kGameDatCompressed;
    GameDatWriter_AddItem(&w, early);
    // Cut off in the middle, without an end marker, at the end of the file.
    GameDatItem cut;
    cut.path = "cut.bin";
    // The first half of a good stream, so the input stops before any end marker.
    cut.payload.assign(full.begin(), full.begin() + long(full.size() / 2));
    cut.size = uint32_t(data.size());
    cut.flags = kGameDatCompressed;
    GameDatWriter_AddItem(&w, cut);
    // cut.bin was added last, so its payload ends the archive, padded to a multiple of 16. A
    // payload of 20 bytes would have 12 padding bytes and one of 32 none.
    std::vector<uint8_t> archive = GameDatWriter_Build(&w);
    // Drop the padding after the last payload: the file ends with the stream.
    archive.resize(archive.size() - (16 - cut.payload.size() % 16) % 16);
    Put("game.dat", archive);
    ASSERT_TRUE(Mount());

    uint8_t* buf = EeBuffer(uint32_t(data.size()));
    for (const char* path : {"early.bin", "cut.bin"}) {
        SCOPED_TRACE(path);
        ZkFile f;
        ASSERT_TRUE(ZkFile_Open(&f, path));
        ReadResult r = ReadBounded(&f, buf, uint32_t(data.size()));
        ASSERT_TRUE(r.done);
        EXPECT_EQ(r.status, kZkFileTransferFailed);
        // The byte count covers what was decoded before the stream stopped, and those bytes must
        // be right.
        EXPECT_LT(r.bytes, data.size());
        EXPECT_TRUE(std::equal(buf, buf + r.bytes, data.begin()));
        // And again: still an end, never a read left running.
        r = ReadBounded(&f, buf, 10);
        ASSERT_TRUE(r.done);
        EXPECT_EQ(r.status, kZkFileTransferFailed);
        ZkFile_Close(&f);

        // A stored entry read afterwards shows that the failed stream has not blocked the device.
        std::vector<uint8_t> got;
        ASSERT_TRUE(ReadWhole("ok.txt", &got));
        EXPECT_EQ(std::string(got.begin(), got.end()), "fine");
    }
}

// ---- Hostile archives ----------------------------------------------------------------

TEST_F(Archive, HostileArchivesAreRefusedAtMount)
{
    // Root: "a.txt" (stored), "z.bin" (compressed) and directory "sub" with "b.txt".
    std::vector<uint8_t> z = Sample(3000, 51);
    GameDatWriter w;
    GameDatWriter_AddStored(&w, "a.txt", "alpha", 5);
    GameDatWriter_AddCompressed(&w, "z.bin", z.data(), z.size());
    GameDatWriter_AddStored(&w, "sub/b.txt", "beta", 4);
    const std::vector<uint8_t> good = GameDatWriter_Build(&w);
    // Header words as the cases below use them: directory size at 4, directory offset at 8, base
    // of the data at 12. The first bytes are the magic.
    const uint32_t dirSize = Get32(good, 4);
    const size_t root = kDir;
    const size_t sub = Follow(good, root + kNodeSubdirs);
    const size_t rootFiles = Follow(good, root + kNodeFiles);
    const size_t subFiles = Follow(good, sub + kNodeFiles);
    // The second entry of the root; an entry record takes 24 bytes.
    const size_t zEntry = rootFiles + 24;
    // The offsets above assume that the root lists a.txt and z.bin, in this order. If the count
    // differs, the patches would hit other fields.
    ASSERT_EQ(Get32(good, root + kNodeFileCount), 2u);

    using Patch = std::function<void(std::vector<uint8_t>&)>;
    // Each case spoils one property of a good archive, so a refusal can be put down to that
    // property. Some miss by little: the "past the end" case moves the directory so that it ends
    // 16 bytes after the file does.
    struct Case {
        const char* name;
        Patch patch;
    } cases[] = {
        {"bad magic", [](auto& b) { b[2] = 'X'; }},
        {"directory offset past the file", [](auto& b) { Set32(b, 8, uint32_t(b.size())); }},
        {"directory past the end of the file",
         [](auto& b) { Set32(b, 8, uint32_t(b.size()) - Get32(b, 4) + 16); }},
        {"directory size past the file", [](auto& b) { Set32(b, 4, uint32_t(b.size())); }},
        {"directory size wraps", [](auto& b) { Set32(b, 4, 0xFFFFFFF0u); }},
        {"directory too small for the root", [](auto& b) { Set32(b, 4, 16); }},
        {"root with a parent", [&](auto& b) { Set32(b, root + kNodeParent, 33); }},
        {"subdirectory array outside the block",
         [&](auto& b) { Set32(b, root + kNodeSubdirs, dirSize + 64); }},
        {"subdirectory array before the block",
         [&](auto& b) { Set32(b, root + kNodeSubdirs, uint32_t(-40)); }},
        {"file array outside the block", [&](auto& b) { Set32(b, root + kNodeFiles, 0x7FFFFFFFu); }},
        {"subdirectory count that does not fit",
         [&](auto& b) { Set32(b, root + kNodeSubdirCount, 0x08000001u); }},
        {"file count that does not fit", [&](auto& b) { Set32(b, root + kNodeFileCount, 1000); }},
        {"file count without an array", [&](auto& b) { Set32(b, sub + kNodeFiles, 0); }},
        {"misaligned subdirectory array",
         [&](auto& b) { Set32(b, root + kNodeSubdirs, Get32(b, root + kNodeSubdirs) + 1); }},
        {"name outside the block",
         [&](auto& b) { Set32(b, rootFiles + kEntryName, dirSize * 2); }},
        {"directory without a name", [&](auto& b) { Set32(b, sub + kNodeName, 0); }},
        {"name without its end",
         [&](auto& b) {
             // Overwrites everything from the name to the end of the directory block, so no
             // terminating zero is left inside it.
             size_t name = Follow(b, rootFiles + kEntryName);
             for (size_t i = name; i < kDir + dirSize; ++i)
                 b[i] = 'x';
         }},
        {"name inside a record",
         [&](auto& b) { Set32(b, rootFiles + kEntryName, uint32_t(root + 12 - (rootFiles + kEntryName) + 1)); }},
        {"cycle back to the root",
         [&](auto& b) {
             // A self-relative value is target - field + 1. The root lies before this field, so
             // the result wraps as an unsigned number, and following it wraps back to the root.
             Set32(b, sub + kNodeSubdirs, uint32_t(root - (sub + kNodeSubdirs) + 1));
             Set32(b, sub + kNodeSubdirCount, 1);
         }},
        {"directory that is its own child",
         [&](auto& b) {
             // Here the value is -4 + 1 = -3, as the field stands 4 bytes into its own record.
             Set32(b, sub + kNodeSubdirs, uint32_t(sub - (sub + kNodeSubdirs) + 1));
             Set32(b, sub + kNodeSubdirCount, 1);
         }},
        {"parent that is not the parent",
         [&](auto& b) { Set32(b, sub + kNodeParent, uint32_t(sub - (sub + kNodeParent) + 1)); }},
        {"file array over a node",
         [&](auto& b) { Set32(b, sub + kNodeFiles, uint32_t(root - (sub + kNodeFiles) + 1)); }},
        {"two directories share a file array",
         [&](auto& b) {
             // The array itself is well formed and sub's count fits in it; the fault is that the
             // root already owns it.
             Set32(b, sub + kNodeFiles, uint32_t(rootFiles - (sub + kNodeFiles) + 1));
         }},
        {"stored data past the file",
         [&](auto& b) { Set32(b, rootFiles + kEntrySize, uint32_t(b.size())); }},
        {"stored data offset past the file",
         [&](auto& b) { Set32(b, subFiles + kEntryOffset + 4, 1); }},
        {"compressed data past the file",
         [&](auto& b) { Set32(b, zEntry + kEntryOffset, uint32_t(b.size())); }},
        {"data base past the file", [](auto& b) { Set32(b, 12, 0xFFFFFF00u); }},
    };

    // The unpatched archive mounts.
    Put("game.dat", good);
    ASSERT_TRUE(Mount());
    ZkArchive_Unmount(&s_dat);
    // Unmounting leaves no default device, so the disc is registered again; the mounts below find
    // game.dat through it.
    ZkHostDir_RegisterDevices();

    ZkFileDevice* cd = ZkFile_GetDefaultDevice();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bad = good;
        c.patch(bad);
        // A patch that changed nothing would test the good archive and say nothing about the case.
        ASSERT_NE(bad, good);
        Put("game.dat", bad);
        // Mounting takes memory from the range, so each case starts with a full one.
        ZkLib_InitMemoryRange();
        EXPECT_EQ(ZkArchive_Mount(&s_dat, "game.dat"), 0);
        // A refused mount must leave no trace: the record is not in the device list and the disc
        // is still the default.
        EXPECT_FALSE(IsRegistered(&s_dat));
        EXPECT_EQ(ZkFile_GetDefaultDevice(), cd);
    }
}

// Damaged directories either mount or not; whatever mounts is looked up and
// read without touching memory outside what the archive owns (the sanitizer
// build watches that).
TEST_F(Archive, DamagedDirectoriesNeverReadOutOfBounds)
{
    std::vector<uint8_t> z = Sample(3000, 81);
    GameDatWriter w;
    GameDatWriter_AddStored(&w, "a.txt", "alpha", 5);
    GameDatWriter_AddCompressed(&w, "d1/z.bin", z.data(), z.size());
    GameDatWriter_AddStored(&w, "d1/d2/b.txt", "beta", 4);
    GameDatWriter_AddStored(&w, "d3/c.txt", "gamma", 5);
    const std::vector<uint8_t> good = GameDatWriter_Build(&w);
    const uint32_t dirSize = Get32(good, 4);
    const char* paths[] = {"a.txt", "d1/z.bin", "d1/d2/b.txt", "d3/c.txt", "d1/d2/../../a.txt"};

    // A fixed seed, so the same 400 rounds of damage come back on each run.
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    int mounted = 0;
    for (int round = 0; round < 400; ++round) {
        std::vector<uint8_t> bad = good;
        // The top three bits give 0 to 7, so 1 to 8 bytes are changed.
        int flips = 1 + int(next() >> 29);
        for (int i = 0; i < flips; ++i) {
            // Stays inside the directory block, leaving header and payloads as built.
            size_t at = kDir + (next() >> 8) % dirSize;
            // Small changes to offsets and counts are the interesting ones.
            bad[at] = (next() >> 31) ? uint8_t(bad[at] + 1 + (next() >> 29)) : uint8_t(next() >> 24);
        }
        Put("game.dat", bad);
        ZkLib_InitMemoryRange();
        // After a refused mount the default device is still the disc, so the next round can go on
        // without registering anything.
        if (!Mount())
            continue;
        ++mounted;
        for (const char* path : paths) {
            ZkFile f;
            if (!ZkFile_Open(&f, path))
                continue;
            // The size field may be damaged too, so the buffer is limited to 65536 bytes.
            uint32_t n = uint32_t(std::min<uint64_t>(f.size, 1u << 16));
            ReadResult r = ReadBounded(&f, EeBuffer(n), n);
            // The read only has to finish; with a damaged directory any status and byte count is
            // acceptable.
            EXPECT_TRUE(r.done) << path;
            ZkFile_Close(&f);
        }
        ZkArchive_Unmount(&s_dat);
        ZkHostDir_RegisterDevices();
    }
    // Some damage (names, hashes, sizes) leaves a mountable archive.
    EXPECT_GT(mounted, 0);
}

// ---- Memory, remount and the data set ----------------------------------------------

TEST_F(Archive, DecoderMemoryOnlyForArchivesWithCompressedEntries)
{
    // Rounds up to the 16-byte steps in which the mount takes memory: 17 becomes 32 and 32 stays
    // 32.
    auto round16 = [](size_t n) { return uint32_t((n + 15) & ~size_t(15)); };
    std::vector<uint8_t> data = Sample(2000, 61);
    for (bool compressed : {false, true}) {
        SCOPED_TRACE(compressed);
        GameDatWriter w;
        GameDatWriter_AddStored(&w, "plain.txt", "plain", 5);
        if (compressed)
            GameDatWriter_AddCompressed(&w, "packed.bin", data.data(), data.size());
        std::vector<uint8_t> archive = GameDatWriter_Build(&w);
        Put("game.dat", archive);
        ZkLib_InitMemoryRange();
        // Mounting moves the start of the range up, so the difference before and after is the
        // memory taken.
        uint32_t start = g_ZkMemoryRange.start;
        ASSERT_TRUE(Mount());
        // Any archive costs its own record and its directory block. Compressed entries add two
        // decoders with an input ring each, the two contexts that limit how many compressed files
        // can be open.
        uint32_t expected = round16(sizeof(ZkArchive)) + round16(Get32(archive, 4));
        if (compressed)
            expected += 2 * round16(sizeof(ZkArchiveDecoder)) + 2 * kZkArchiveInputRingSize;
        EXPECT_EQ(g_ZkMemoryRange.start - start, expected);
        ZkArchive_Unmount(&s_dat);
        ZkHostDir_RegisterDevices();
    }

    // A compressed entry in an archive that reserved no decoders cannot open.
    GameDatWriter w;
    GameDatWriter_AddCompressed(&w, "packed.bin", data.data(), data.size());
    std::vector<uint8_t> archive = GameDatWriter_Build(&w);
    // This header byte tells the mount whether to reserve decoders. With 0 the archive still
    // mounts and lists the entry, but the open finds no decoder.
    archive[3] = 0;
    Put("game.dat", archive);
    ASSERT_TRUE(Mount());
    ZkFile f;
    EXPECT_EQ(ZkFile_Open(&f, "packed.bin"), 0);
}

TEST_F(Archive, RemountAfterUnmount)
{
    std::vector<uint8_t> data = Sample(3000, 71);
    GameDatWriter w;
    GameDatWriter_AddStored(&w, "readme.txt", "hello", 5);
    GameDatWriter_AddCompressed(&w, "packed.bin", data.data(), data.size());
    GameDatWriter_AddSeparate(&w, "loose.bin", 3);
    Put("game.dat", GameDatWriter_Build(&w));
    Put("loose.bin", Bytes("abc"));

    // A record that never held an archive cannot be remounted.
    g_ZkLibState.archiveDevice = {};
    g_ZkLibState.archiveMounted = 0;
    EXPECT_EQ(ZkArchive_RemountFile(&g_ZkLibState.archiveDevice, "game.dat"), 0);

    ZkFileDevice* dat = &g_ZkLibState.archiveDevice;
    ASSERT_TRUE(ZkArchive_Mount(dat, "game.dat"));
    // ZkArchive_Mount knows just the device record, so the library's flag and the default device
    // are set here by hand.
    g_ZkLibState.archiveMounted = 1;
    ZkFile_SetDefaultDevice(dat);
    ZkFile held;
    // Left open on purpose across the remount; it is closed near the end.
    ASSERT_TRUE(ZkFile_Open(&held, "loose.bin"));

    ZkLib_UnmountGameArchive();
    EXPECT_EQ(g_ZkLibState.archiveMounted, 0u);
    EXPECT_FALSE(IsRegistered(dat));
    EXPECT_EQ(ZkFile_GetDefaultDevice(), nullptr);

    // As after an IOP reset: the disc device is back as the default.
    ZkHostDir_RegisterDevices();
    // Registers the device, makes it the default and sets the flag again, all of which the first
    // mount needed three steps for.
    ASSERT_EQ(ZkLib_RemountGameArchive(), 1);
    EXPECT_EQ(g_ZkLibState.archiveMounted, 1u);
    EXPECT_TRUE(IsRegistered(dat));
    EXPECT_EQ(ZkFile_GetDefaultDevice(), dat);

    std::vector<uint8_t> got;
    ASSERT_TRUE(ReadWhole("readme.txt", &got));
    EXPECT_EQ(std::string(got.begin(), got.end()), "hello");
    ASSERT_TRUE(ReadWhole("loose.bin", &got));
    EXPECT_EQ(std::string(got.begin(), got.end()), "abc");
    // The decoders were dropped with the remount.
    ZkFile f;
    // Stored and separate entries work again after a remount, whereas compressed ones are refused.
    EXPECT_EQ(ZkFile_Open(&f, "packed.bin"), 0);
    // A file held across the remount lets go of nothing it no longer owns.
    ASSERT_TRUE(ZkFile_Open(&f, "loose.bin"));
    // held and f are both loose.bin, and held's old slot may by now belong to f. Closing held must
    // leave f readable, as the read below checks.
    ZkFile_Close(&held);
    uint8_t* buf = EeBuffer(3);
    ASSERT_EQ(ZkFile_Read(&f, buf, 3), 1);
    EXPECT_EQ(std::string(buf, buf + 3), "abc");
    ZkFile_Close(&f);

    // TearDown unmounts s_dat and not this record, so the test does it itself.
    ZkLib_UnmountGameArchive();
}

TEST_F(Archive, BuiltDataSetMounts)
{
    const char* built = std::getenv("ZK_TEST_DISC");
    // The variable is optional; without a data set the test counts as skipped, not as failed.
    if (!built || !fs::exists(std::string(built) + "/game.dat"))
        GTEST_SKIP() << "no built data set (ZK_TEST_DISC)";
    // Only the option changes. The fixture's own path still names the temporary directory, so
    // TearDown does not delete the data set.
    Host_GetOptions().discDir = built;
    ResetHostCache();
    ZkHostDir_RegisterDevices();
    ASSERT_TRUE(Mount());
    std::vector<uint8_t> got;
    ASSERT_TRUE(ReadWhole("readme.txt", &got));
    EXPECT_EQ(std::string(got.begin(), got.begin() + 8), "game.dat");
}

} // namespace

// ---- The stream decoder against the byte-at-a-time reference ----

#include "core/lz_reference.h"

namespace {

// Backing store for the input ring of each round; the ring sizes drawn below run from 256 to 8191
// bytes.
alignas(64) uint8_t s_inputRing[8192];
// One decoder for all rounds, wiped at the start of DecodeInPieces so that nothing carries over.
ZkArchiveDecoder s_refDecoder;

uint32_t RingData(const ZkArchiveRing& r)
{
    // Equal read and write positions mean empty or full, and the flag decides which. Adding the
    // size first keeps the unsigned subtraction from wrapping: size 100, read 90 and write 10 give
    // 20.
    return r.full ? r.size : (r.write + r.size - r.read) % r.size;
}

// Feeds the stream through an input ring in pieces and takes the output out
// of the window at odd moments, as the archive's reads do; answers all bytes
// decoded and whether the decoder reached the end marker.
std::vector<uint8_t> DecodeInPieces(const std::vector<uint8_t>& stream, uint32_t ringSize, uint32_t seed, bool* ended)
{
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    ZkArchiveDecoder* d = &s_refDecoder;
    std::memset(d, 0, sizeof *d);
    ZkArchiveRing in{};
    in.base = s_inputRing;
    in.size = ringSize;
    // The ring is local to this call, so the decoder's pointer to it is good only until the
    // function returns.
    d->input = &in;
    d->output.base = d->window;
    // The decoder's window is also its output ring: bytes wait there until they are taken, and
    // later references read from it.
    d->output.size = kZkArchiveWindowSize;
    d->state = kZkArchiveNeedFlags;
    std::vector<uint8_t> out;
    size_t fed = 0;
    // The limit ends the test even if a decoder keeps reporting progress without coming to an end.
    for (int guard = 0; guard < 1000000; ++guard) {
        // Feed a piece, up to the ring's contiguous free space.
        if (fed < stream.size() && !in.full) {
            // Only a contiguous piece is copied. With size 1000, read 100 and write 900 this gives
            // 100 bytes; the write position then wraps to 0 and a later pass fills the next 100.
            uint32_t room = in.write >= in.read ? in.size - in.write : in.read - in.write;
            uint32_t n = std::min<uint32_t>(room, 1 + next() % 3000);
            n = uint32_t(std::min<size_t>(n, stream.size() - fed));
            std::memcpy(s_inputRing + in.write, stream.data() + fed, n);
            fed += n;
            in.write = (in.write + n) % in.size;
            // After a non-empty copy equal positions mean full. Without the flag RingData would
            // take the ring for empty.
            if (n && in.write == in.read)
                in.full = 1;
        }
        // Measured after feeding, so a difference below means that the decoder itself used up
        // input.
        const uint32_t inBefore = RingData(in);
        ZkArchive_Decode(d);
        // Take some or all of what is ready.
        ZkArchiveRing& o = d->output;
        uint32_t avail = RingData(o);
        // Two times in three just a part of the output is taken, so the decoder also has to stop
        // and go on with little room. The inner test avoids a division by zero when nothing is
        // waiting.
        if (next() % 3 != 0)
            avail = avail ? 1 + next() % avail : 0;
        const bool moved = RingData(in) != inBefore || avail;
        for (uint32_t k = 0; k < avail; ++k) {
            out.push_back(o.base[o.read]);
            o.read = (o.read + 1) % o.size;
        }
        // Taking even one byte makes room. If the flag stayed set, an emptied ring would later
        // count as full.
        if (avail)
            o.full = 0;
        // The end marker can be reached while bytes still wait in the window, so the loop goes on
        // until they are taken.
        if (d->state == kZkArchiveEnded && RingData(o) == 0)
            break;
        // Covers streams without an end marker: all input is fed, the decoder used none, and no
        // output is left, so no later pass could change anything.
        if (!moved && fed == stream.size() && RingData(o) == 0)
            break;
    }
    *ended = d->state == kZkArchiveEnded;
    return out;
}

// Streams of every kind, whole or damaged, in any pieces, decode to the
// reference's bytes; a reference before the stream's start reads zeros.
TEST(ArchiveDecoder, EveryStreamDecodesAsTheByteByByteReference)
{
    uint32_t seed = 17;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int round = 0; round < 400; ++round) {
        std::vector<uint8_t> data(1 + next() % 60000);
        // Chooses the data: a text repeating every 18 bytes, pure noise, or runs of 700 equal
        // bytes with small disturbances. They favour references, literals and a mixture of the
        // two.
        const uint32_t kind = next() % 3;
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = kind == 0 ? uint8_t("basket ball court "[i % 18])
                    : kind == 1 ? uint8_t(next() >> 24)
                                : uint8_t((i / 700) * 37 + (next() % 16 == 0 ? next() >> 28 : 0));
        std::vector<uint8_t> stream = GameDatLz_Encode(data.data(), data.size());
        // 0 leaves the stream whole, 1 flips three single bits, and 2 replaces about one byte in
        // fifty.
        const uint32_t damage = next() % 3;
        if (damage == 1) {
            for (int k = 0; k < 3; ++k)
                stream[next() % stream.size()] ^= uint8_t(1u << (next() % 8));
        } else if (damage == 2) {
            for (size_t i = 0; i < stream.size(); ++i)
                if (next() % 50 == 0)
                    stream[i] = uint8_t(next() >> 24);
        }
        bool refEnded = false, ended = false;
        // The reference gets the whole stream at once, so it depends on no ring size or piece
        // length.
        const std::vector<uint8_t> want = lzref::DecodeArchiveStream(stream, kZkArchiveHistory, &refEnded);
        const uint32_t ringSize = 256 + next() % (sizeof s_inputRing - 256);
        const std::vector<uint8_t> got = DecodeInPieces(stream, ringSize, next(), &ended);
        // Damage can destroy the end marker or produce one early; both decoders must agree on
        // whether it was met.
        ASSERT_EQ(ended, refEnded) << "round " << round;
        // Checked before the contents, so a difference in length is reported with its numbers.
        ASSERT_EQ(got.size(), want.size()) << "round " << round << " damage " << damage;
        ASSERT_TRUE(got == want) << "round " << round << " damage " << damage;
        // Only a whole stream must give back the original data. For a damaged one the reference's
        // output is the sole measure.
        if (damage == 0) {
            ASSERT_TRUE(got == data) << round;
        }
    }
}

} // namespace
