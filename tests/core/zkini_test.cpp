#include <gtest/gtest.h>

#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "Game/core/zkini.h"
#include "Game/core/zklib.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

alignas(128) uint8_t s_heap[1u << 20];

// ---- "MEM:": files held in memory, each read finishing at once ----------------

struct MemFiles {
    ZkFileDevice dev{};
    ZkFileDeviceOps ops{};
    std::map<std::string, std::string> files;
    std::vector<std::string> opened;   // driverData indexes this
    bool failReads = false;
};
MemFiles g_mem;

int MemOpen(ZkFileDevice* d, ZkFile* f, const char* rem)
{
    if (!rem || !g_mem.files.count(rem)) {
        f->status = d->status = kZkFileOpenFailed;
        return 0;
    }
    g_mem.opened.push_back(rem);
    f->driverData = uint32_t(g_mem.opened.size() - 1);
    f->size = g_mem.files[rem].size();
    f->position = 0;
    f->status = d->status = kZkFileOk;
    return 1;
}

int MemClose(ZkFileDevice* d, ZkFile* f)
{
    f->status = d->status = kZkFileOk;
    return 1;
}

int MemRead(ZkFileDevice* d, ZkFile* f, void* buffer, uint32_t count)
{
    if (g_mem.failReads) {
        ZkFile_CompleteRequest(d, kZkFileTransferFailed, 0);
        return 0;
    }
    const std::string& bytes = g_mem.files[g_mem.opened[f->driverData]];
    uint32_t left = f->position < bytes.size() ? uint32_t(bytes.size() - f->position) : 0;
    uint32_t got = count < left ? count : left;
    std::memcpy(buffer, bytes.data() + f->position, got);
    f->position += got;
    ZkFile_CompleteRequest(d, got < count ? kZkFileReadPastEnd : kZkFileOk, got);
    return 1;
}

uint32_t MemGetSize(ZkFileDevice* d, const char* rem)
{
    auto it = rem ? g_mem.files.find(rem) : g_mem.files.end();
    d->status = it == g_mem.files.end() ? kZkFileOpenFailed : kZkFileOk;
    return it == g_mem.files.end() ? 0 : uint32_t(it->second.size());
}

// ---- A caller's text that ends right before an unreadable page ----------------

// Any read past the text's terminator faults, with or without the sanitizers.
class GuardedText {
public:
    explicit GuardedText(const std::string& text)
    {
        const size_t page = size_t(sysconf(_SC_PAGESIZE));
        m_size = ((text.size() + 1 + page - 1) / page + 1) * page;
        // Below 4 GiB: the reader keeps the text's address in a 4-byte field.
        void* p = mmap(nullptr, m_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT,
                       -1, 0);
        if (p == MAP_FAILED) {
            m_base = nullptr;
            return;
        }
        m_base = static_cast<char*>(p);
        mprotect(m_base + m_size - page, page, PROT_NONE);
        m_text = m_base + m_size - page - (text.size() + 1);
        std::memcpy(m_text, text.c_str(), text.size() + 1);
    }
    ~GuardedText()
    {
        if (m_base)
            munmap(m_base, m_size);
    }
    const char* get() const { return m_text; }

private:
    char* m_base = nullptr;
    char* m_text = nullptr;
    size_t m_size = 0;
};

class Ini : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZkHeap_Create(ZkLib_GetMainHeap(), s_heap, sizeof s_heap);
        heapFree = ZkHeap_GetFreeBytes(ZkLib_GetMainHeap());
        ZkLib_InitFrameCallbacks();
        ZkFile_Init();
        g_mem = {};
        g_mem.ops.open = MemOpen;
        g_mem.ops.close = MemClose;
        g_mem.ops.read = MemRead;
        g_mem.ops.getSize = MemGetSize;
        g_mem.dev.name = "MEM:";
        g_mem.dev.ops = &g_mem.ops;
        ZkFile_AddDevice(&g_mem.dev);
    }
    void TearDown() override
    {
        for (int slot : slots)
            ZkIni_Close(slot);
        ZkFile_RemoveDevice(&g_mem.dev);
        ZkFile_Shutdown();
        ZkLib_InitFrameCallbacks();
        EXPECT_EQ(ZkHeap_GetFreeBytes(ZkLib_GetMainHeap()), heapFree) << "a block was not freed";
    }

    // Opens a caller's text kept alive (and guarded) by the fixture.
    int OpenText(const std::string& text)
    {
        texts.push_back(std::make_unique<GuardedText>(text));
        int slot = ZkIni_OpenBuffer(texts.back()->get());
        if (slot >= 0)
            slots.push_back(slot);
        return slot;
    }
    int OpenFile(const std::string& path)
    {
        int slot = ZkIni_OpenFile(path.c_str());
        if (slot >= 0)
            slots.push_back(slot);
        return slot;
    }
    void Close(int slot)
    {
        ZkIni_Close(slot);
        slots.erase(std::remove(slots.begin(), slots.end(), slot), slots.end());
    }
    std::string GetString(int slot, const char* section, const char* key, int size = 256,
                          const char* def = "<default>")
    {
        std::vector<char> out(size_t(size) + 1, '#');
        ZkIni_GetString(slot, section, key, def, out.data(), size);
        return std::string(out.data());
    }

    uint32_t heapFree = 0;
    std::vector<int> slots;
    std::vector<std::unique_ptr<GuardedText>> texts;
};

constexpr int32_t kMissing = -9999;

const char kScreen[] =
    "[PSD]\n"
    "  Volume \t=  12\n"
    "\tHex=0x1F\n"
    "Oct = 017\n"
    "Neg=-42\n"
    "PlusInt=+7\n"
    "Float = -3.25\n"
    "Exp=1.5e3\n"
    "PlusFloat=+2.5\n"
    "Dot=.5\n"
    "Name =  Hello World\n"
    "Cut = a=b\n"
    "My Key = 5\n"
    "Empty =\n"
    "Blanks =   \t\n"
    "Twice==9\n"
    "Bare\n"
    "Junk=abc\n"
    "\n\n\r\n"
    "AfterRun=3\n"
    "[LAYER1]\n"
    "Volume=99\n"
    "[PSD] \n"
    "Trailing=1\n"
    "  [Indented]\n"
    "Value=4\n"
    "[lower]\n"
    "Value=5\n";

TEST_F(Ini, IntegersConvertAsStrtolWithBaseZero)
{
    int slot = OpenText(kScreen);
    ASSERT_GE(slot, 0);
    struct Case {
        const char* key;
        int32_t want;
    } cases[] = {
        {"Volume", 12}, {"Hex", 31}, {"Oct", 15}, {"Neg", -42}, {"PlusInt", 7},
        {"Float", -3},  {"Junk", 0}, {"Cut", 0},  {"My Key", 5}, {"AfterRun", 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZkIni_GetInt(slot, "[PSD]", c.key, kMissing), c.want) << c.key;
}

TEST_F(Ini, FloatsTakeSignDigitsAndPointOnly)
{
    int slot = OpenText(kScreen);
    ASSERT_GE(slot, 0);
    struct Case {
        const char* key;
        float want;
    } cases[] = {
        {"Float", -3.25f}, {"Exp", 1.5f}, {"PlusFloat", 0.0f}, {"Dot", 0.5f},
        {"Volume", 12.0f}, {"Hex", 0.0f}, {"Neg", -42.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ZkIni_GetFloat(slot, "[PSD]", c.key, 777.0f), c.want) << c.key;
}

TEST_F(Ini, StringsAreCutAtTheNextEquals)
{
    int slot = OpenText(kScreen);
    ASSERT_GE(slot, 0);
    char out[32];
    EXPECT_EQ(ZkIni_GetString(slot, "[PSD]", "Name", "x", out, sizeof out), 1);
    EXPECT_STREQ(out, "Hello World");
    EXPECT_EQ(ZkIni_GetString(slot, "[PSD]", "Cut", "x", out, sizeof out), 1);
    EXPECT_STREQ(out, "a");
    EXPECT_EQ(ZkIni_GetString(slot, "[PSD]", "Volume", "x", out, sizeof out), 1);
    EXPECT_STREQ(out, "12");
}

// What does not exist, or holds no value, answers the caller's default.
TEST_F(Ini, MissingSectionKeyOrValueAnswersTheDefault)
{
    int slot = OpenText(kScreen);
    ASSERT_GE(slot, 0);
    struct Case {
        const char* section;
        const char* key;
    } cases[] = {
        {"[NOPE]", "Volume"},  // no such section
        {"PSD", "Volume"},     // the name includes its brackets
        {"[psd]", "Volume"},   // case counts in names
        {"[PSD]", "volume"},   // and in keys
        {"[PSD]", "Vol"},      // a key is matched whole
        {"[PSD]", "Empty"},    // no value
        {"[PSD]", "Blanks"},   // only blanks after the equals sign
        {"[PSD]", "Twice"},    // the value ends at the second "="
        {"[PSD]", "Bare"},     // no equals sign
        {"[PSD]", "Trailing"}, // "[PSD] " is another section
        {"[PSD]", ""},
        {"", "Volume"},
        {nullptr, "Volume"},
        {"[PSD]", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section ? c.section : "(null)") + " " + (c.key ? c.key : "(null)"));
        EXPECT_EQ(ZkIni_GetInt(slot, c.section, c.key, kMissing), kMissing);
        EXPECT_EQ(ZkIni_GetInt(slot, c.section, c.key, 5), 5);
        EXPECT_FLOAT_EQ(ZkIni_GetFloat(slot, c.section, c.key, -1.5f), -1.5f);
        char out[16] = "#";
        EXPECT_EQ(ZkIni_GetString(slot, c.section, c.key, "dflt", out, sizeof out), 0);
        EXPECT_STREQ(out, "dflt");
    }
    // A null default reads as an empty text.
    char out[8] = "#";
    EXPECT_EQ(ZkIni_GetString(slot, "[PSD]", "Nope", nullptr, out, sizeof out), 0);
    EXPECT_STREQ(out, "");
}

TEST_F(Ini, SectionHeadersMatchFromTheirBracketExactly)
{
    int slot = OpenText(kScreen);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(ZkIni_GetInt(slot, "[Indented]", "Value", kMissing), 4);
    EXPECT_EQ(ZkIni_GetInt(slot, "[lower]", "Value", kMissing), 5);
    // The same key in another section.
    EXPECT_EQ(ZkIni_GetInt(slot, "[LAYER1]", "Volume", kMissing), 99);
    EXPECT_EQ(ZkIni_GetInt(slot, "[PSD]", "Volume", kMissing), 12);
    EXPECT_EQ(ZkIni_FindSection(slot, "[Nope]"), 0);
    // A key line whose value looks like a header is no header.
    int other = OpenText("[A]\nk=[B]\n[B]\nk=2\n");
    ASSERT_GE(other, 0);
    EXPECT_EQ(ZkIni_GetInt(other, "[B]", "k", kMissing), 2);
}

TEST_F(Ini, SectionsEndAtABlankLineAnEqualsLineOrTheNextHeader)
{
    struct Case {
        const char* text;
        int32_t want;
    } cases[] = {
        {"[S]\na=1\n   \nk=2\n", kMissing},     // a line of blanks is empty
        {"[S]\na=1\n\t\nk=2\n", kMissing},
        {"[S]\na=1\n=x\nk=2\n", kMissing},      // a line starting with "="
        {"[S]\na=1\n  = x\nk=2\n", kMissing},
        {"[S]\na=1\n[T]\nk=2\n", kMissing},     // the next header
        {"[S]\na=1\n\n\n\nk=2\n", 2},           // a run of line ends is one line end
        {"[S]\r\na=1\r\nk=2\r\n", 2},
        {"[S]\ra=1\rk=2", 2},
        {"\n\n[S]\nk=2", 2},
        {"[S]\nk=2\n[S]\nk=3\n", 2},            // the first of two sections
    };
    for (const Case& c : cases) {
        int slot = OpenText(c.text);
        ASSERT_GE(slot, 0);
        EXPECT_EQ(ZkIni_GetInt(slot, "[S]", "k", kMissing), c.want) << c.text;
        Close(slot);
    }
}

TEST_F(Ini, KeysAreFoundInAnyOrder)
{
    int slot = OpenText("[S]\na=1\nb=2\nc=3\nd=4\n[T]\na=10\nb=20\n");
    ASSERT_GE(slot, 0);
    // In file order, each lookup goes on from the last key found.
    EXPECT_EQ(ZkIni_GetInt(slot, "[S]", "a", kMissing), 1);
    EXPECT_EQ(ZkIni_GetInt(slot, "[S]", "b", kMissing), 2);
    EXPECT_EQ(ZkIni_GetInt(slot, "[S]", "d", kMissing), 4);
    // Backwards, the search starts again at the section's first line.
    EXPECT_EQ(ZkIni_GetInt(slot, "[S]", "c", kMissing), 3);
    EXPECT_EQ(ZkIni_GetInt(slot, "[S]", "a", kMissing), 1);
    // Alternating sections, and a section found before the read position.
    EXPECT_EQ(ZkIni_GetInt(slot, "[T]", "b", kMissing), 20);
    EXPECT_EQ(ZkIni_GetInt(slot, "[S]", "d", kMissing), 4);
    EXPECT_EQ(ZkIni_GetInt(slot, "[T]", "a", kMissing), 10);
    EXPECT_EQ(ZkIni_GetInt(slot, "[S]", "b", kMissing), 2);
    // A key of the other section is not found from this one.
    EXPECT_EQ(ZkIni_GetInt(slot, "[T]", "c", kMissing), kMissing);
    // A failed section search leaves the current section usable.
    EXPECT_EQ(ZkIni_GetInt(slot, "[U]", "a", kMissing), kMissing);
    EXPECT_EQ(ZkIni_GetInt(slot, "[T]", "a", kMissing), 10);
}

TEST_F(Ini, FindSectionAndFindKeyWorkFromTheReadPosition)
{
    int slot = OpenText("[S]\na=1\nb=2\n[T]\nc=3\n");
    ASSERT_GE(slot, 0);
    EXPECT_EQ(ZkIni_FindSection(slot, "[T]"), 1);
    EXPECT_EQ(ZkIni_FindKey(slot, "c"), 1);
    EXPECT_EQ(ZkIni_FindKey(slot, "c"), 0);   // the end of the text
    EXPECT_EQ(ZkIni_FindSection(slot, "[S]"), 1);   // found again from the top
    EXPECT_EQ(ZkIni_FindKey(slot, "b"), 1);
    EXPECT_EQ(ZkIni_FindKey(slot, "c"), 0);   // stops at the next header
    EXPECT_EQ(ZkIni_FindSection(-1, "[S]"), 0);
    EXPECT_EQ(ZkIni_FindKey(4, "a"), 0);
}

// Texts of hundreds of sections (as the sound sliders are), with fewer and
// more headers than the section search keeps in its index: every section is
// found from wherever the last lookup left the read position, a name given
// twice is the first one after it, and a failed search leaves it in place.
TEST_F(Ini, ManySectionsAreFoundFromAnyReadPosition)
{
    for (int count : {600, 1100}) {
        SCOPED_TRACE(count);
        std::string text;
        for (int i = 0; i < count; ++i)
            text += "[S" + std::to_string(i) + "]\nv=" + std::to_string(i) + "\n";
        text += "[S3]\nv=-3\n";   // a second [S3], last in the text
        int slot = OpenText(text);
        ASSERT_GE(slot, 0);
        for (int n = 0; n < 200; ++n) {
            const int i = (n * 7919) % count;
            if (i == 3)
                continue;
            const std::string section = "[S" + std::to_string(i) + "]";
            EXPECT_EQ(ZkIni_GetInt(slot, section.c_str(), "v", kMissing), i) << section;
        }
        EXPECT_EQ(ZkIni_FindSection(slot, "[S1]"), 1);
        EXPECT_EQ(ZkIni_FindSection(slot, "[NONE]"), 0);
        EXPECT_EQ(ZkIni_FindKey(slot, "v"), 1) << "the read position stays after [S1]";
        EXPECT_EQ(ZkIni_FindSection(slot, "[S3]"), 1);
        EXPECT_EQ(ZkIni_GetInt(slot, "[S3]", "v", kMissing), 3);
        EXPECT_EQ(ZkIni_FindSection(slot, "[S3]"), 1);
        EXPECT_EQ(ZkIni_GetInt(slot, "[S3]", "v", kMissing), -3) << "the second, after the first";
        EXPECT_EQ(ZkIni_FindSection(slot, "[S3]"), 1);
        EXPECT_EQ(ZkIni_GetInt(slot, "[S3]", "v", kMissing), 3) << "the first again, from the top";
        Close(slot);
    }
}

TEST_F(Ini, StringOutputIsCutAndAlwaysTerminated)
{
    int slot = OpenText("[S]\nk=abcdefgh\n");
    ASSERT_GE(slot, 0);
    EXPECT_EQ(GetString(slot, "[S]", "k", 8), "abcdefg");   // as long as the buffer
    EXPECT_EQ(GetString(slot, "[S]", "k", 9), "abcdefgh");
    EXPECT_EQ(GetString(slot, "[S]", "k", 1), "");
    EXPECT_EQ(GetString(slot, "[S]", "none", 4, "defaults"), "def");   // the default too
    // No room at all: nothing is written.
    char out[4] = "xyz";
    EXPECT_EQ(ZkIni_GetString(slot, "[S]", "k", "d", out, 0), 1);
    EXPECT_STREQ(out, "xyz");
    EXPECT_EQ(ZkIni_GetString(slot, "[S]", "k", "d", nullptr, 8), 1);
}

TEST_F(Ini, FourSlotsAndTheFifthIsRefused)
{
    g_mem.files["a.ini"] = "[S]\nk=1\n";
    int a = OpenFile("MEM:a.ini");
    int b = OpenText("[S]\nk=2\n");
    int c = OpenFile("MEM:missing.ini");
    int d = OpenText("[S]\nk=4\n");
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 2);
    EXPECT_EQ(d, 3);
    const uint32_t freeWithFour = ZkHeap_GetFreeBytes(ZkLib_GetMainHeap());
    EXPECT_EQ(OpenFile("MEM:a.ini"), -1);
    EXPECT_EQ(OpenText("[S]\nk=5\n"), -1);
    EXPECT_EQ(ZkHeap_GetFreeBytes(ZkLib_GetMainHeap()), freeWithFour);
    // Each slot reads its own text.
    EXPECT_EQ(ZkIni_GetInt(a, "[S]", "k", kMissing), 1);
    EXPECT_EQ(ZkIni_GetInt(b, "[S]", "k", kMissing), 2);
    EXPECT_EQ(ZkIni_GetInt(c, "[S]", "k", kMissing), kMissing);
    EXPECT_EQ(ZkIni_GetInt(d, "[S]", "k", kMissing), 4);
    // A closed slot answers defaults and is the next one taken.
    Close(b);
    EXPECT_EQ(ZkIni_GetInt(b, "[S]", "k", kMissing), kMissing);
    ZkIni_Close(b);   // closing twice does nothing
    EXPECT_EQ(OpenText("[S]\nk=6\n"), 1);
    EXPECT_EQ(ZkIni_GetInt(1, "[S]", "k", kMissing), 6);
    // Slots outside the table.
    EXPECT_EQ(ZkIni_GetInt(-1, "[S]", "k", kMissing), kMissing);
    EXPECT_EQ(ZkIni_GetInt(kZkIniSlotCount, "[S]", "k", kMissing), kMissing);
    ZkIni_Close(-1);
    ZkIni_Close(kZkIniSlotCount);
}

TEST_F(Ini, FilesAreReadWholeIntoTheHeap)
{
    g_mem.files["screen.mnu"] = "[PSD]\nWidth = 640\nTitle=Main\n[LAYER0]\nx=0x10";
    int slot = OpenFile("MEM:screen.mnu");
    ASSERT_GE(slot, 0);
    // The text and the line buffer are taken from the top of the heap.
    EXPECT_LT(ZkHeap_GetFreeBytes(ZkLib_GetMainHeap()), heapFree);
    EXPECT_EQ(ZkIni_GetInt(slot, "[PSD]", "Width", kMissing), 640);
    EXPECT_EQ(GetString(slot, "[PSD]", "Title"), "Main");
    // The last line needs no line end.
    EXPECT_EQ(ZkIni_GetInt(slot, "[LAYER0]", "x", kMissing), 16);
    Close(slot);
    EXPECT_EQ(ZkHeap_GetFreeBytes(ZkLib_GetMainHeap()), heapFree);
}

// A buffer is read to its last character, as a file is: a text without a
// final line end would otherwise lose the last character of its last value
// and give a wrong number rather than the default.
TEST_F(Ini, ABufferIsReadToItsLastCharacterAsAFileIs)
{
    const std::string text = "[S]\nFirst=640\nLast=125";
    g_mem.files["last.ini"] = text;
    const int file = OpenFile("MEM:last.ini");
    const int buffer = OpenText(text);
    ASSERT_GE(file, 0);
    ASSERT_GE(buffer, 0);
    for (int slot : {file, buffer}) {
        EXPECT_EQ(ZkIni_GetInt(slot, "[S]", "First", kMissing), 640) << slot;
        EXPECT_EQ(ZkIni_GetInt(slot, "[S]", "Last", kMissing), 125) << slot;
        EXPECT_EQ(GetString(slot, "[S]", "Last"), "125") << slot;
    }
}

TEST_F(Ini, AnUnreadableFileOpensAsAnEmptyText)
{
    g_mem.files["empty.ini"] = "";
    g_mem.files["bad.ini"] = "[S]\nk=1\n";
    for (const char* path : {"MEM:missing.ini", "MEM:empty.ini", "NODEV:x.ini", "", "MEM:bad.ini"}) {
        g_mem.failReads = std::string(path) == "MEM:bad.ini";
        int slot = OpenFile(path);
        ASSERT_GE(slot, 0) << path;
        EXPECT_EQ(ZkIni_GetInt(slot, "[S]", "k", kMissing), kMissing) << path;
        EXPECT_EQ(ZkIni_FindSection(slot, "[S]"), 0);
        Close(slot);
        EXPECT_EQ(ZkHeap_GetFreeBytes(ZkLib_GetMainHeap()), heapFree) << path;
    }
    int slot = ZkIni_OpenFile(nullptr);
    ASSERT_GE(slot, 0);
    slots.push_back(slot);
    EXPECT_EQ(ZkIni_GetInt(slot, "[S]", "k", kMissing), kMissing);
}

TEST_F(Ini, NoHeapMeansNoSlot)
{
    ZkHeap* heap = ZkLib_GetMainHeap();
    std::vector<void*> blocks;
    while (void* p = ZkHeap_Alloc(heap, 512))
        blocks.push_back(p);
    g_mem.files["a.ini"] = "[S]\nk=1\n";
    EXPECT_EQ(ZkIni_OpenFile("MEM:a.ini"), -1);
    EXPECT_EQ(ZkIni_OpenBuffer("[S]\nk=1\n"), -1);
    for (void* p : blocks)
        ZkHeap_Free(p);
}

TEST_F(Ini, OverlongLinesAreCutIntoTheNextLine)
{
    const std::string longKey(kZkIniLineSize - 1, 'x');
    struct Case {
        std::string text;
        const char* key;
        int32_t want;
    } cases[] = {
        // The 1,023 characters are one line; the rest is the next line.
        {"[S]\n" + longKey + "k=7\n", "k", 7},
        // A line of exactly 1,023 characters is not cut.
        {"[S]\n" + std::string(kZkIniLineSize - 1 - 2, 'x') + "=1\nk=7\n", "k", 7},
        // A value running past the cut is cut with it.
        {"[S]\nv=" + std::string(kZkIniLineSize - 3, '1') + "9\n", "v", INT32_MAX},
        // A header past the cut.
        {std::string(5000, 'y') + "[S]\nk=8", "k", kMissing},
        {std::string(kZkIniLineSize - 1, 'y') + "[S]\nk=8", "k", 8},
        // A header that never closes, a key that never ends.
        {"[S\nk=1\n", "k", kMissing},
        {"[S]\n" + std::string(3000, 'k'), "k", kMissing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        int slot = OpenText(c.text);
        ASSERT_GE(slot, 0);
        EXPECT_EQ(ZkIni_GetInt(slot, "[S]", c.key, kMissing), c.want);
        Close(slot);
    }
    // A long string value is cut at the line length and at the output size.
    int slot = OpenText("[S]\ns=" + std::string(4000, 'z') + "\n");
    ASSERT_GE(slot, 0);
    EXPECT_EQ(GetString(slot, "[S]", "s", 4096), std::string(kZkIniLineSize - 3, 'z'));
    EXPECT_EQ(GetString(slot, "[S]", "s", 10), std::string(9, 'z'));
}

TEST_F(Ini, UnterminatedAndOddTextsAreReadSafely)
{
    struct Case {
        std::string text;
        const char* section;
        const char* key;
        int32_t want;
    } cases[] = {
        {"[S]\nk=5", "[S]", "k", 5},           // no line end at the end
        {"[S]\nk=", "[S]", "k", kMissing},
        {"[S]\nk", "[S]", "k", kMissing},
        {"[S]", "[S]", "k", kMissing},
        {"[S", "[S", "k", kMissing},
        {"[", "[", "k", kMissing},
        {"", "[S]", "k", kMissing},
        {"=", "[S]", "k", kMissing},
        {"\n\r\n\r", "[S]", "k", kMissing},
        {"[S]\n    ", "[S]", "k", kMissing},
        {"[S]\n\t\t\tk\t\t=\t\t5", "[S]", "k", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int slot = OpenText(c.text);
        ASSERT_GE(slot, 0);
        EXPECT_EQ(ZkIni_GetInt(slot, c.section, c.key, kMissing), c.want);
        EXPECT_FLOAT_EQ(ZkIni_GetFloat(slot, c.section, c.key, 0.5f),
                        c.want == kMissing ? 0.5f : float(c.want));
        char out[8];
        ZkIni_GetString(slot, c.section, c.key, "d", out, sizeof out);
        Close(slot);
    }
    // In a file, a zero byte ends the text.
    static const char kNul[] = "[S]\na=1\n\0b=2\n";
    g_mem.files["nul.ini"] = std::string(kNul, sizeof kNul - 1);
    int slot = OpenFile("MEM:nul.ini");
    ASSERT_GE(slot, 0);
    EXPECT_EQ(ZkIni_GetInt(slot, "[S]", "a", kMissing), 1);
    EXPECT_EQ(ZkIni_GetInt(slot, "[S]", "b", kMissing), kMissing);
}

TEST_F(Ini, OverflowingNumbersStayInRange)
{
    const std::string many(400, '9');
    int slot = OpenText("[S]\n"
                        "big=99999999999\n"
                        "small=-99999999999\n"
                        "hexbig=0xFFFFFFFF\n"
                        "max=2147483647\n"
                        "min=-2147483648\n"
                        "fbig=" + many + "\n"
                        "fsmall=-" + many + "\n"
                        "ffrac=0." + many + "\n"
                        "flong=1.2500000000000000000000000000000000000001\n"
                        "minus=-\n");
    ASSERT_GE(slot, 0);
    EXPECT_EQ(ZkIni_GetInt(slot, "[S]", "big", 0), INT32_MAX);
    EXPECT_EQ(ZkIni_GetInt(slot, "[S]", "small", 0), INT32_MIN);
    EXPECT_EQ(ZkIni_GetInt(slot, "[S]", "hexbig", 0), INT32_MAX);
    EXPECT_EQ(ZkIni_GetInt(slot, "[S]", "max", 0), INT32_MAX);
    EXPECT_EQ(ZkIni_GetInt(slot, "[S]", "min", 0), INT32_MIN);
    EXPECT_EQ(ZkIni_GetFloat(slot, "[S]", "fbig", 0.0f), FLT_MAX);
    EXPECT_EQ(ZkIni_GetFloat(slot, "[S]", "fsmall", 0.0f), -FLT_MAX);
    EXPECT_FLOAT_EQ(ZkIni_GetFloat(slot, "[S]", "ffrac", 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(ZkIni_GetFloat(slot, "[S]", "flong", 0.0f), 1.25f);
    EXPECT_EQ(ZkIni_GetFloat(slot, "[S]", "minus", 3.0f), 0.0f);
}

TEST_F(Ini, LongSectionNamesStillWork)
{
    const std::string name = "[" + std::string(300, 'N') + "]";
    const std::string sibling = "[" + std::string(300, 'N') + "2]";
    int slot = OpenText(name + "\na=1\nb=2\n" + sibling + "\na=3\n");
    ASSERT_GE(slot, 0);
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(ZkIni_GetInt(slot, name.c_str(), "a", kMissing), 1);
        EXPECT_EQ(ZkIni_GetInt(slot, name.c_str(), "b", kMissing), 2);
        EXPECT_EQ(ZkIni_GetInt(slot, sibling.c_str(), "a", kMissing), 3);
    }
}

TEST_F(Ini, LookupsNeverChangeTheText)
{
    const std::string text = "[S]\n  k \t= v = w\nn=1\n";
    int slot = OpenText(text);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(GetString(slot, "[S]", "k"), "v ");
    EXPECT_EQ(ZkIni_GetInt(slot, "[S]", "n", kMissing), 1);
    EXPECT_EQ(ZkIni_GetInt(slot, "[S]", "x", kMissing), kMissing);
    EXPECT_EQ(std::string(texts.back()->get()), text);
}

} // namespace
