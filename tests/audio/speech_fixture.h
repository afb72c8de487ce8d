// Speech banks made by our writer in memory the game can address: a table
// relocated as its chunk handler would, and a streamed-sample record whose
// entries are 0.1 s of ADPCM each. Without a started audio client the
// players' streams do not exist, so every sample counts as played at once.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Game/audio/Speech.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/data/GameSettings.h"
#include "lib/speech_writer.h"

namespace speech_test {

// A sample of 0.1 s at 11025 Hz: 1103 samples, 40 blocks of 16 bytes.
inline SpeechSample Sample(int line, int category, int variant)
{
    SpeechSample s;
    s.line = line;
    s.category = category;
    s.variant = variant;
    s.pcm.assign(1103, 0);
    return s;
}

// Memory below 4 GiB for the tables and records of up to eight banks (two blocks each).
struct BankMemory {
    alignas(16) uint8_t bytes[16][1u << 16];
    int used = 0;
};

inline BankMemory& Memory()
{
    static BankMemory m;
    return m;
}

// Copies the bytes into the next block; null when they do not fit.
inline void* Place(const std::vector<uint8_t>& bytes)
{
    BankMemory& m = Memory();
    if (m.used >= 16 || bytes.size() > sizeof m.bytes[0])
        return nullptr;
    std::memcpy(m.bytes[m.used], bytes.data(), bytes.size());
    return m.bytes[m.used++];
}

// The main heap of a speech test.
inline void StartHeap()
{
    alignas(16) static uint8_t heap[1u << 20];
    ZkHeap_Create(ZkLib_GetMainHeap(), heap, sizeof heap);
}

// A bank of the samples: its record and relocated table.
inline SpeechBankItems MakeBank(std::vector<SpeechSample> samples)
{
    Speech_SortSamples(&samples);
    std::string error;
    const std::vector<uint8_t> table = Speech_BuildTable(samples, 0, &error);
    EXPECT_FALSE(table.empty()) << error;
    std::vector<uint32_t> offsets;
    Speech_BuildStream(samples, 11025, 8192, &offsets);
    const std::vector<uint8_t> record = Speech_BuildSampleRecord("test.str", 11025, 8192, offsets);
    void* t = Place(table);
    EXPECT_EQ(SpeechTable_Relocate(t, uint32_t(table.size())), 1);
    return {Place(record), uint32_t(record.size()), t, uint32_t(table.size())};
}

// Opens the five banks with the commentator's opening of an exhibition
// game (8 s of speech) and one line in each other bank.
inline void OpenOpeningBanks()
{
    Memory().used = 0;
    StartHeap();
    g_Input.waitingMask = 0;
    SpeechSample opening = Sample(687, 0, 999);
    opening.pcm.assign(8 * 11025, 0);
    SpeechBankItems items[kSpeechBankCount];
    items[kSpeechBankLines] = MakeBank({opening});
    for (int b = kSpeechBankPlayers; b < kSpeechBankCount; ++b)
        items[b] = MakeBank({Sample(1, 0, 1)});
    Speech_OpenBanks(items);
    EXPECT_EQ(Speech_GetStatus(), kSpeechLoaded);
}

inline void CloseBanks()
{
    Speech_UnloadBanks();
    Speech_ClearPlayers();
    g_Input.waitingMask = 0;
}

// The speech of one game frame: the busy mask taken and agreed (a game
// without a partner), then the speech users' update.
inline void SpeechFrame(float dt)
{
    g_Input.waitingMask = Speech_GetBusyMask();
    Speech_Update(dt);
}

} // namespace speech_test

class SpeechTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        speech_test::Memory().used = 0;
        speech_test::StartHeap();
        g_GameSettings.GameType = kGameTypeExhibition;
        g_GameFastForward = 0;
        g_Input.waitingMask = 0;
    }
    void TearDown() override
    {
        Speech_UnloadBanks();
        Speech_ClearPlayers();
        g_Input.waitingMask = 0;
    }

    // One frame: the busy mask taken and agreed (a game without a partner),
    // then the players' update.
    void Frame(SpeechPlayer* player, float dt = 1.0f / 60.0f)
    {
        g_Input.waitingMask = Speech_GetBusyMask();
        SpeechPlayer_Update(player, dt);
    }
};
