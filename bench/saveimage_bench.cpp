// Packing and unpacking a full roster save image: every player slot of a
// full roster (5,522 players, 340 teams) with names, statistics and growth,
// the teams, the coaches and the custom names.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/data/NameGen.h"
#include "Game/data/RosterData.h"
#include "Game/data/SaveImage.h"

namespace {

// Player ids double as indexes into s_players, so the array must reach the end of the created
// players' id range.
constexpr int kPlayers = kRosterCreatedFirstId + kRosterCreatedCount;

alignas(128) uint8_t s_saveBenchHeap[8u << 20];
RosterBlock s_block;
PlayerRecord s_players[kPlayers];
TeamRecord s_teams[kRosterTeamSlots];

// A roster with every slot filled and varied.
void InstallRoster()
{
    // Zeroed first, so every field not set below is 0 or null on each install.
    std::memset(&s_block, 0, sizeof s_block);
    for (int i = 0; i < kPlayers; ++i) {
        PlayerRecord& p = s_players[i];
        std::memset(&p, 0, sizeof p);
        p.id = uint16_t(i);
        p.weight = uint16_t(150 + i % 150);
        p.height = uint16_t(66 + i % 24);
        p.portrait = uint16_t(i);
        // The remainder keeps ratings within 0 to 99, which fits int8_t: player 250's rating 3 is
        // (250 + 21) % 100 = 71.
        for (int r = 0; r < kPlayerRatingCount; ++r)
            p.ratings[r] = int8_t((i + r * 7) % 100);
        for (int a = 0; a < kPlayerAppearanceCount; ++a)
            p.appearance[a] = uint8_t((i + a) % 7);
        for (auto& c : p.seasonStats.counters)
            c = uint16_t(i % 200);
    }
    for (int t = 0; t < kRosterTeamSlots; ++t) {
        TeamRecord& team = s_teams[t];
        std::memset(&team, 0, sizeof team);
        team.id = t;
        team.rosterCount = kRosterPlayersPerTeam;
        // Team t takes the run of players from t * kRosterPlayersPerTeam, so no player is on two
        // teams. The last team's run must still end within kPlayers.
        for (int k = 0; k < kRosterPlayersPerTeam; ++k)
            team.roster[k] = &s_players[t * kRosterPlayersPerTeam + k];
    }
    s_block.playerCount = kPlayers;
    s_block.players = s_players;
    s_block.teamCount = kRosterTeamSlots;
    s_block.teams = s_teams;
    g_RosterData = &s_block;
    // Names repeat with different periods: slot 1200 gets first name 200 but last name 1200.
    for (int i = 0; i < kRosterTeamPlayerSlots; ++i) {
        Names_SetFirstIndex(i, i % 1000);
        Names_SetLastIndex(i, i % 1500);
    }
    // The size counts the terminating zero: seven UTF-16 units, 14 bytes.
    for (int k = 0; k < 600; ++k)
        std::memcpy(g_FirstNamePool.slots[k], u"Custom", sizeof(u"Custom"));
    g_FirstNamePool.count = 600;
}

// Order matters: the main heap is created before the name tables are allocated, and the tables
// exist before InstallRoster writes name indexes. The destructor clears g_RosterData, so the
// roster is reachable only while a Setup lives.
struct Setup {
    Setup()
    {
        ZkLib_InitFrameCallbacks();
        ZkFile_Init();
        ZkHeap_Create(ZkLib_GetMainHeap(), s_saveBenchHeap, sizeof s_saveBenchHeap);
        Names_AllocTables();
        InstallRoster();
    }
    ~Setup()
    {
        g_RosterData = nullptr;
        ZkFile_Shutdown();
        ZkLib_InitFrameCallbacks();
    }
};

void BM_SaveImagePack(benchmark::State& state)
{
    // Built outside the loop, so installing the roster is not timed.
    Setup setup;
    std::vector<uint8_t> image(Save_GetImageSize(kSaveTypeRoster));
    for (auto _ : state) {
        Save_PrepareSave(image.data(), kSaveTypeRoster);
        benchmark::DoNotOptimize(image.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(image.size()));
}
BENCHMARK(BM_SaveImagePack)->Unit(benchmark::kMillisecond);

void BM_SaveImageUnpack(benchmark::State& state)
{
    Setup setup;
    std::vector<uint8_t> image(Save_GetImageSize(kSaveTypeRoster));
    // Packed once before timing, so the loop measures unpacking alone.
    Save_PrepareSave(image.data(), kSaveTypeRoster);
    for (auto _ : state) {
        Save_ReadGameImage(image.data());
        // The unpacked data is not read here, so the compiler is made to treat the writes to
        // memory as observed.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(image.size()));
}
BENCHMARK(BM_SaveImageUnpack)->Unit(benchmark::kMillisecond);

} // namespace
