// The band's tables as the game takes them from its packages: the first
// bytes say how much of the input is the music categories' body ("CrowdAudio",
// held to its size), the rest is the song index's body ("HASHSONG", its count
// held to the entries it has). The categories are built against a bank of a
// few samples and every category is asked for at every importance, with the
// crowd events and the director's commands: no song may point outside the
// bank, and no count outside the table.
#include "fuzz_support.h"

#include <cstring>
#include <vector>

#include "Game/audio/Music.h"
#include "Game/audio/Speech.h"
#include "Game/core/zkchecksum.h"
#include "Game/data/GameSettings.h"
#include "lib/speech_writer.h"

namespace {

constexpr uint32_t kBankSamples = 4;

const void* Bank(uint32_t* bytes)
{
    alignas(16) static uint8_t record[256];
    static uint32_t size = 0;
    if (!size) {
        std::vector<SpeechSample> samples(kBankSamples);
        for (SpeechSample& s : samples)
            s.pcm.assign(280, 100);
        std::vector<uint32_t> offsets;
        Speech_BuildStream(samples, 11025, 8192, &offsets);
        const std::vector<uint8_t> r = Speech_BuildSampleRecord("chants.str", 11025, 8192, offsets);
        std::memcpy(record, r.data(), r.size());
        size = uint32_t(r.size());
    }
    *bytes = size;
    return record;
}

bool Setup()
{
    fuzz::Heap_Init();
    Game_InitCrcTable();
    g_GameSettings.GameType = kGameTypeExhibition;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = Setup();
    (void)ready;
    uint32_t tableBytes = 0;
    if (!fuzz::SplitTable(&data, &size, &tableBytes))
        return 0;
    alignas(16) static uint8_t table[kMusicTableBytes];
    std::memset(table, 0, sizeof table);
    std::memcpy(table, data, tableBytes < sizeof table ? tableBytes : sizeof table);
    // The index as Music_BindSongIndex takes it: a word, the count, entries.
    static std::vector<MusicSongIndexEntry> index;
    index.clear();
    const uint8_t* body = data + tableBytes;
    const size_t bodyBytes = size - tableBytes;
    if (bodyBytes >= 8) {
        uint32_t count;
        std::memcpy(&count, body + 4, 4);
        const size_t room = (bodyBytes - 8) / sizeof(MusicSongIndexEntry);
        index.resize(count < room ? count : room);
        if (!index.empty())
            std::memcpy(index.data(), body + 8, index.size() * sizeof(MusicSongIndexEntry));
    }
    auto* categories = reinterpret_cast<MusicCategory*>(table + 4);
    uint32_t bankBytes = 0;
    const void* bank = Bank(&bankBytes);
    Music_Open(categories, index.empty() ? nullptr : index.data(), uint32_t(index.size()), bank, bankBytes);
    for (int k = 0; k < kMusicCategoryCount; ++k) {
        const MusicCategory& c = categories[k];
        if (c.songCount < 0 || c.songCount > kMusicSongsPerCategory)
            fuzz::Fail("a song count outside the table");
    }
    for (int level = 0; level < kMusicImportanceLevels; ++level) {
        Music_SetImportance(level);
        for (int k = -1; k <= kMusicCategoryCount; ++k)
            Music_PlayCategory(k);
        for (int e = 0; e < 64; ++e)
            for (int team = 0; team < 3; ++team)
                Music_OnCrowdEvent(e, team);
        PA_Start_Music(1);
        PA_Start_Music(2);
        PA_Stop_Music(-1);
        Music_PlayPending();
    }
    for (int k = 0; k < kMusicCategoryCount; ++k) {
        const MusicCategory& c = categories[k];
        if (c.lastSong >= c.songCount && c.songCount > 0)
            fuzz::Fail("a chosen song outside the category");
    }
    Music_Shutdown();
    return 0;
}
