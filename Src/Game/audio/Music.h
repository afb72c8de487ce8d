// Music around a game: the pep band's songs by music category (started by
// crowd events and director scripts, one at a time by priority), the crowd
// chants that borrow the announcer's stream, the front end's playlist and
// the menu sounds of the screens.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/audio/StreamPlayer.h"
#include "Game/gfx/zkstreambank.h"

// ---------------------------------------------------------------------------
// Song categories (the "CrowdAudio" table)

constexpr int kMusicCategoryCount = 25;
constexpr int kMusicSongsPerCategory = 64;
constexpr int kMusicImportanceLevels = 6;
constexpr uint32_t kMusicNoSample = 0xFFFFFFFFu;

enum MusicCategoryIndex : int32_t {
    kMusicHomeFreeThrow = 0,  // E_CAC_HS1
    kMusicHomeTwo = 1,        // E_CAC_HS2
    kMusicHomeThree = 2,      // E_CAC_HS3
    kMusicHomeDunk = 3,       // E_CAC_HDK
    kMusicHomeAlleyOop = 4,   // E_CAC_HA0
    kMusicHomeAndOne = 5,     // E_CAC_HA1
    kMusicAwayIntro1 = 6,     // E_CAC_API
    kMusicAwayIntro2 = 7,     // E_CAC_AP2 .. E_CAC_AP5: 7 .. 10
    kMusicAwayFreeThrow = 12, // E_CAC_AFT
    kMusicAwayScore = 14,     // E_CAC_ASC
    kMusicAwayFoul = 15,      // E_CAC_AFO
    kMusicHomeFouled = 16,    // E_CAC_HFT
    kMusicAwayOut = 18,       // E_CAC_HPO
    kMusicAnnouncer1 = 19,    // E_CAC_OD1
    kMusicAnnouncer2 = 20,    // E_CAC_OD2
    kMusicAnnouncerHome = 21, // E_CAC_HOF
    kMusicLooped = 22,        // E_CAC_FLY
    kMusicHomeIntro = 23,     // E_CAC_HPI
    kMusicHalfEnd = 24,       // E_CAC_HAT
};

enum MusicSongKind : uint32_t {
    kMusicSongFightShort = 1, // "FS_<song number>_<n>"
    kMusicSongFightLong = 2,  // "FL_<song number>_<n>"
    kMusicSongChant = 3,      // "CH_<team id>_<n>"
    kMusicSongCheer = 4,      // "CD_<team id>_<n>"
    kMusicSongHashed = 5,     // the key is the name's hash
};

struct MusicSong {
    uint32_t kind;
    uint32_t key;  // at load: the sample number in the music bank (kMusicNoSample: none)
    uint32_t band; // the band's mixer category and gains
    uint32_t bank; // at load: index into the music state's banks
    uint32_t unused[3];
};
static_assert(sizeof(MusicSong) == 28);

struct MusicCategory {
    MusicSong songs[kMusicSongsPerCategory];
    int32_t chance[kMusicImportanceLevels]; // percent, by importance level
    int32_t songCount;
    int32_t priority;
    int32_t lastSong;
};
static_assert(sizeof(MusicCategory) == 1828);
static_assert(offsetof(MusicCategory, chance) == 1792 && offsetof(MusicCategory, lastSong) == 1824);

// The body of the "CrowdAudio" item: a word, then the categories.
constexpr uint32_t kMusicTableBytes = 4 + kMusicCategoryCount * sizeof(MusicCategory);

// The "HASHSONG" item: a word, the entry count, then the entries sorted by
// ascending hash.
struct MusicSongIndexEntry {
    uint32_t sample;
    uint32_t bank;
    uint32_t hash;
};
static_assert(sizeof(MusicSongIndexEntry) == 12);

// The hash of a song's name: padded with 'X' to 9 characters.
uint32_t Music_HashSongName(const char* name);

// ---------------------------------------------------------------------------
// The pep band

constexpr int kMusicBankCount = 1;

struct MusicState {
    const void* banks[kMusicBankCount]; // 'AUSB' records; 0 the "CHANTS" bank
    MusicCategory* categories;          // null: no table, the band is silent
    StreamPlayer player;                // on the music bank
    VolumeNode gain;                    // the song's gain, before its category
    int32_t current;                    // category, -1 none
    int32_t song;
    int32_t priority; // -1: nothing plays
    int32_t pending;  // category, -1 none
    int32_t stopping;
    int32_t announcerMusic; // the song is one of categories 19 to 21
    int32_t importance;     // 0..5
    int32_t ending;         // guards the song-end handling
};

// Start and end of the band with the announcer.
void Music_Init();
void Music_Shutdown();
// Builds the categories of a table and the song index against a music bank
// (what Music_Init does with the loaded packages); null bank: silent.
void Music_Open(MusicCategory* categories, const MusicSongIndexEntry* index, uint32_t indexCount,
                const void* bank, uint32_t bankBytes);
// The "MUSIC_CHANTS" package, loaded and unloaded with the game's packages.
void Music_LoadPackage();
void Music_UnloadPackage();
// Takes the song index from the loaded "HASHSONG" package.
void Music_BindSongIndex();
// The song index in use (test and debug view).
const MusicSongIndexEntry* Music_GetSongIndex(uint32_t* count);

void Music_PlayCategory(int category);
void Music_OnCrowdEvent(int crowdEvent, int team);
void Music_PlayPending();
void Music_SetImportance(int level);
int Music_GetImportance();
const MusicState* Music_GetState();

// 1 in practice and the gym-rat game, which have no band, chants or
// announcer music.
int Music_IsOffInGame();

// The director's commands.
void PA_Start_Music(int parameter);
void PA_Stop_Music(int parameter);

// ---------------------------------------------------------------------------
// Chants, on the announcer's stream

enum ChantIndex : int32_t {
    kChantAirball = 0,
    kChantDefense = 1,
    kChantHereWeGo = 2,
    kChantShotClock = 3,
    kChantGameClock = 4,
    kChantCount = 5,
};
constexpr int kChantPackageCount = 4;

void Chants_Init();
void Chants_Shutdown();
void Chants_Update();
// A chant package's bank as Chants_Init found it (null: missing); for tests
// that give the chants banks of their own.
void Chants_SetBank(int package, const void* samples, uint32_t bytes);
// The current chant, -1 none.
int Chants_GetCurrent();
int Chants_IsPlaying(int chant);
// The sample the chant queued last, -1 none.
int Chants_GetLastSample(int chant);

void PA_Start_Chant(int parameter);
void PA_Stop_Chant(int parameter);
// Play resumes: the announcer's stream goes back to speech unless a chant has it.
void PA_ResetSpeaker();

// ---------------------------------------------------------------------------
// Front-end music

constexpr int kMusicFrontEndTracks = 11;

enum MusicFrontEndState : int32_t {
    kFrontEndStopped = 0,
    kFrontEndFading = 1,
    kFrontEndPlaying = 2,
};

struct MusicFrontEndTrack {
    ZkStreamEntry sample;
    int32_t loop;
};

struct MusicFrontEnd {
    const void* bank; // the 'AUSB' record, null while none is loaded
    MusicFrontEndTrack tracks[kMusicFrontEndTracks];
    int32_t trackCount;
    int32_t track;
    int32_t state; // MusicFrontEndState
    StreamPlayer player;
};

void Music_LoadFrontEndPackage(const char* name);
void Music_UnloadFrontEndPackage();
// The bank that Music_LoadFrontEndPackage finds (null: none), for tests.
void Music_SetFrontEndBank(const void* samples, uint32_t bytes);
void Music_RegisterFrontEndTrack(int sample, int loop);
void Music_StartFrontEnd();
void Music_UpdateFrontEnd();
void Music_StopFrontEnd();
const MusicFrontEnd* Music_GetFrontEnd();

// ---------------------------------------------------------------------------
// Menu sounds

// 1 while the screens' menu sounds play.
extern int32_t g_SndMenuSoundsOn;
// UI sound event 0..11 at full volume.
void Snd_PlayMenuSound(int event);
