// The pep band: 25 music categories whose songs are found by name in the song
// index and streamed from the music bank, one song at a time by priority,
// louder with the importance of the game; and the front end's playlist.
#include "Game/audio/Music.h"

#include "Game/audio/AudioServices.h"
#include "Game/audio/Mixer.h"
#include "Game/audio/Speech.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkchecksum.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zkrandom.h"
#include "Game/core/zkres.h"
#include "Game/core/zksprintf.h"
#include "Game/core/zkstring.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"

int32_t g_SndMenuSoundsOn = 1;

namespace {

constexpr uint32_t kTypeAusb = ZkRes_FourCC("AUSB");
constexpr float kStopFadeSeconds = 0.5f;
constexpr float kFrontEndFadeSeconds = 2.0f;
constexpr int kSongNameLength = 9;
constexpr int kMenuSoundCount = 12;

const char* const kCategoryNames[kMusicCategoryCount] = {
    "E_CAC_HS1", "E_CAC_HS2", "E_CAC_HS3", "E_CAC_HDK", "E_CAC_HA0", "E_CAC_HA1", "E_CAC_API",
    "E_CAC_AP2", "E_CAC_AP3", "E_CAC_AP4", "E_CAC_AP5", "E_CAC_ACD", "E_CAC_AFT", "E_CAC_AAB",
    "E_CAC_ASC", "E_CAC_AFO", "E_CAC_HFT", "E_CAC_TMO", "E_CAC_HPO", "E_CAC_OD1", "E_CAC_OD2",
    "E_CAC_HOF", "E_CAC_FLY", "E_CAC_HPI", "E_CAC_HAT",
};

// Gains by importance level: ordinary songs and the band's.
constexpr float kSongGain[kMusicImportanceLevels] = {0.8f, 0.9f, 1.0f, 1.0f, 1.1f, 1.2f};
constexpr float kBandGain[kMusicImportanceLevels] = {0.8f, 1.0f, 1.1f, 1.2f, 1.3f, 1.4f};

MusicState s_music = {};
ZkResPackage s_chantsPackage = {};
const MusicSongIndexEntry* s_index = nullptr;
uint32_t s_indexCount = 0;

// Priority -1 is the mark for "nothing plays" that Play and Music_PlayPending test. The player,
// the banks and the importance are left alone.
void ResetPlayState()
{
    s_music.current = -1;
    s_music.song = -1;
    s_music.priority = -1;
    s_music.pending = -1;
    s_music.stopping = 0;
    s_music.announcerMusic = 0;
    s_music.ending = 0;
}

// The earliest item of a loaded package: the body of its first chunk.
ZkResItem* FirstItem(const char* packageName)
{
    for (ZkResPackage* p = ZkRes_GetFirstPackage(); p; p = p->next) {
        if (!p->name || ZkString_CompareInsensitive(p->name, packageName) != 0)
            continue;
        // The walk ends on the last item of the list, and a package without items gives null. The
        // first package of that name decides, even if another one follows.
        ZkResItem* item = p->items;
        while (item && item->next)
            item = item->next.Get();
        return item;
    }
    return nullptr;
}

// A streamed-sample record by group and name, checked; null when missing.
const void* FindBank(const char* group, const char* name, uint32_t* bytes)
{
    for (ZkResPackage* p = ZkRes_GetFirstPackage(); p; p = p->next) {
        if (!p->name || ZkString_CompareInsensitive(p->name, group) != 0)
            continue;
        ZkResItem* item = ZkRes_FindItemInPackage(p, kTypeAusb, name);
        if (!item || !item->data)
            return nullptr;
        *bytes = Data_GetItemSize(item);
        return item->data.Get();
    }
    return nullptr;
}

struct SongIndex {
    const MusicSongIndexEntry* entries;
    uint32_t count;
};

// Binary search over the half-open range low..high, so the entries must be sorted by rising hash.
// A null index counts as empty, and a hash that is not there gives -1.
int SearchIndex(const SongIndex& index, uint32_t hash)
{
    uint32_t low = 0, high = index.entries ? index.count : 0;
    while (low < high) {
        const uint32_t mid = low + (high - low) / 2;
        if (index.entries[mid].hash == hash)
            return int(mid);
        if (index.entries[mid].hash < hash)
            low = mid + 1;
        else
            high = mid;
    }
    return -1;
}

// Resolves the songs in place: a key that came in as a name hash leaves as a sample number. A
// table must therefore be built once per load, since a second pass would look up sample numbers as
// hashes.
void BuildCategory(MusicCategory* c, int index, const SongIndex& songs, int songNumber, int teamId)
{
    c->lastSong = -1;
    if (c->songCount < 0)
        c->songCount = 0;
    if (c->songCount > kMusicSongsPerCategory)
        c->songCount = kMusicSongsPerCategory;
    // One counter for each named kind, so songs of a kind are numbered in table order. With song
    // number 7, two short fight songs become FS_007_0 and FS_007_1. Fight songs use the team's
    // song number, the other two kinds its id.
    int counters[4] = {};
    for (int i = 0; i < c->songCount; ++i) {
        MusicSong& s = c->songs[i];
        uint32_t hash = s.key;
        if (s.kind >= kMusicSongFightShort && s.kind <= kMusicSongCheer) {
            static const char* const kPrefixes[4] = {"FS", "FL", "CH", "CD"};
            const int k = int(s.kind) - 1;
            const int number = s.kind <= kMusicSongFightLong ? songNumber : teamId;
            char name[32];
            ZkString_PrintfMax(name, sizeof name, "%s_%03d_%d", kPrefixes[k], number, counters[k]++);
            hash = Music_HashSongName(name);
        }
        const int found = SearchIndex(songs, hash);
        if (found >= 0) {
            s.key = songs.entries[found].sample;
            s.bank = songs.entries[found].bank;
            continue;
        }
        // A song that is not found starts as silent, and later items then borrow song 0, which the
        // loop has already resolved. If song 0 is missing too, they inherit its "no sample" mark
        // and StartSong refuses them.
        s.key = kMusicNoSample;
        s.bank = 0;
        if (i == 0) {
            Game_DebugPrintf("Warning: unable to find a any song for this category (item 0)\n");
        } else {
            Game_DebugPrintf("Warning: unable to find a generic song (category: %s, item %d), default to %s\n",
                             kCategoryNames[index], i, kCategoryNames[index]);
            s.key = c->songs[0].key;
            s.bank = c->songs[0].bank;
        }
    }
}

// Ends a song for both ways it can finish: the stream running out and the stop fade completing. A
// pending category is kept, and Music_PlayPending starts it later.
void OnSongEnd(void*)
{
    if (s_music.ending)
        return;
    // Held while the fade and the player are taken down, so that a call coming back here from one
    // of those steps returns at once.
    s_music.ending = 1;
    s_music.stopping = 0;
    s_music.announcerMusic = 0;
    if (s_music.current != -1 || s_music.priority != -1) {
        s_music.priority = -1;
        s_music.song = -1;
        s_music.current = -1;
        SndTrackedSound* tracked = StreamPlayer_GetTracked(&s_music.player);
        if (Snd_IsFading(tracked))
            Snd_CancelFade(tracked);
        StreamPlayer_SetDoneCallback(&s_music.player, nullptr, nullptr);
        StreamPlayer_Stop(&s_music.player);
        // The stop fade goes down to 0, so the player's level is put back for the next song.
        StreamPlayer_SetVolume(&s_music.player, 1.0f);
    }
    s_music.ending = 0;
}

// Queues song `index` of category k; 0 when it has no sample to play.
int StartSong(int k, int index)
{
    MusicCategory& c = s_music.categories[k];
    const MusicSong& song = c.songs[index];
    // A category can hold songs whose bank was not opened; they are turned down here, before the
    // bank is read.
    if (song.key == kMusicNoSample || song.bank >= uint32_t(kMusicBankCount) || !s_music.banks[song.bank])
        return 0;
    ZkStreamEntry entry;
    ZkStreamBank_GetEntry(s_music.banks[song.bank], &entry, song.key);
    if (entry.end <= entry.start)
        return 0;
    // The importance is read once, when the song starts, so a later Music_SetImportance is heard
    // from the next song on. The gain node sits in front of the category node: at level 1 an
    // ordinary song gets 0.9 times the band music volume, and a band song 1.0 times the chant
    // music volume.
    const int level = s_music.importance;
    VolumeNode_InitFixed(&s_music.gain, Mixer_GetCategoryNode(song.band ? kMixerChantMusic : kMixerBandMusic),
                         song.band ? kBandGain[level] : kSongGain[level]);
    StreamPlayer_SetVolumeChain(&s_music.player, &s_music.gain);
    const ZkAudioStreamFile file = {SpeechBank_GetStreamFile(s_music.banks[song.bank]), entry.start, entry.end};
    // The play state is written only after the file is queued. A failed start thus leaves priority
    // at -1, and the next request can play.
    if (!StreamPlayer_QueueFile(&s_music.player, &file, k == kMusicLooped ? 1 : 0))
        return 0;
    s_music.priority = c.priority;
    s_music.song = index;
    s_music.current = k;
    s_music.announcerMusic = k >= kMusicAnnouncer1 && k <= kMusicAnnouncerHome ? 1 : 0;
    StreamPlayer_SetDoneCallback(&s_music.player, OnSongEnd, nullptr);
    return 1;
}

// A song of category k when nothing plays; else k waits when it matters more.
void Play(int k)
{
    MusicCategory& c = s_music.categories[k];
    // A request waits only if its priority is above that of the playing song; an equal or lower
    // one is dropped. The newest waiting request replaces an earlier one.
    if (s_music.priority != -1) {
        if (c.priority > s_music.priority)
            s_music.pending = k;
        return;
    }
    int index = 0;
    // Avoids playing the same song twice in a row by moving on to its neighbour: of three songs,
    // with 2 played last, a draw of 2 becomes 0. The starting lastSong of -1 matches no draw.
    if (c.songCount >= 2) {
        index = int(ZkRandom_NextGlobal() % uint64_t(c.songCount));
        if (index == c.lastSong)
            index = (index + 1) % c.songCount;
    }
    c.lastSong = index;
    StartSong(k, index);
}

} // namespace

int Music_IsOffInGame()
{
    const int32_t type = g_GameSettings.GameType;
    return type == kGameTypePractice || type == kGameTypeRidOva ? 1 : 0;
}

// Makes exactly nine characters, padding with X and cutting longer names, so FS_007_0 is hashed as
// FS_007_0X. The array has no terminator, hence the explicit length. Index entries match only if
// they were hashed the same way.
uint32_t Music_HashSongName(const char* name)
{
    char padded[kSongNameLength];
    int i = 0;
    for (; i < kSongNameLength && name[i]; ++i)
        padded[i] = name[i];
    for (; i < kSongNameLength; ++i)
        padded[i] = 'X';
    return Game_UpdateCrc(0, padded, kSongNameLength);
}

void Music_LoadPackage() { ZkRes_LoadPackage("MUSIC_CHANTS", "chants.iff", &s_chantsPackage, nullptr, nullptr); }

void Music_UnloadPackage() { ZkRes_UnloadPackage("MUSIC_CHANTS"); }

// Must run before Music_Init, which hands this index on. The index is cleared first, so any early
// return leaves it empty. The pointer leads into the loaded item and is good only while that
// package stays loaded.
void Music_BindSongIndex()
{
    s_index = nullptr;
    s_indexCount = 0;
    ZkResItem* item = FirstItem("HASHSONG");
    if (!item || !item->data)
        return;
    const uint32_t bytes = Data_GetItemSize(item);
    // Also keeps bytes - 8 below from wrapping round to a huge unsigned number.
    if (bytes < 8)
        return;
    const auto* body = static_cast<const uint8_t*>(item->data.Get());
    uint32_t count;
    ZkMem_Copy(&count, body + 4, 4);
    // The entries the item holds, whatever its count says.
    const uint32_t room = (bytes - 8) / sizeof(MusicSongIndexEntry);
    s_indexCount = count < room ? count : room;
    s_index = reinterpret_cast<const MusicSongIndexEntry*>(body + 8);
}

const MusicSongIndexEntry* Music_GetSongIndex(uint32_t* count)
{
    if (count)
        *count = s_indexCount;
    return s_index;
}

// Opens the music on data the caller keeps loaded, since only pointers are stored.
// s_music.categories stays null unless the bank passes its check, and the play functions test that
// pointer, so a missing bank means no music.
void Music_Open(MusicCategory* categories, const MusicSongIndexEntry* index, uint32_t indexCount, const void* bank,
                uint32_t bankBytes)
{
    Music_Shutdown();
    const SongIndex songs = {index, indexCount};
    const TeamRecord* home = Settings_GetHomeTeam();
    if (categories)
        for (int k = 0; k < kMusicCategoryCount; ++k)
            BuildCategory(&categories[k], k, songs, home ? home->songNumber : 0, home ? home->id : 0);
    ResetPlayState();
    // Each open puts the importance back to 1, so Music_SetImportance has to come after it.
    s_music.importance = 1;
    if (!categories || !bank || !SpeechBank_CheckSamples(bank, bankBytes))
        return;
    s_music.categories = categories;
    // Only bank 0 is filled; the shutdown above has emptied the others.
    s_music.banks[0] = bank;
    ZkAudioStreamDescription d;
    SpeechBank_GetStreamDescription(bank, &d);
    StreamPlayer_Create(&s_music.player, &d, Mixer_GetCategoryNode(kMixerBandMusic));
}

void Music_Init()
{
    MusicCategory* categories = nullptr;
    // The size is checked before the cast, because the table is used directly in the item's
    // memory, starting 4 bytes in.
    if (ZkResItem* item = FirstItem("CrowdAudio"))
        if (item->data && Data_GetItemSize(item) >= kMusicTableBytes)
            categories = reinterpret_cast<MusicCategory*>(static_cast<uint8_t*>(item->data.Get()) + 4);
    uint32_t bankBytes = 0;
    const void* bank = FindBank("MUSIC_CHANTS", "CHANTS", &bankBytes);
    if (!bank)
        Music_UnloadPackage();
    Music_Open(categories, s_index, s_indexCount, bank, bankBytes);
}

// The player goes before the bank pointers it was created from are dropped. The packages
// themselves stay loaded.
void Music_Shutdown()
{
    StreamPlayer_Destroy(&s_music.player);
    s_music.categories = nullptr;
    for (const void*& b : s_music.banks)
        b = nullptr;
    ResetPlayState();
}

void Music_PlayCategory(int category)
{
    if (Music_IsOffInGame() || !s_music.categories || category < 0 || category >= kMusicCategoryCount)
        return;
    const MusicCategory& c = s_music.categories[category];
    if (c.songCount <= 0)
        return;
    // The draw is 0..100 and passes from 100 - chance upwards: a chance of 30 passes for 70..100,
    // which is 31 of 101 values, and 100 passes for all of them.
    const int r = int(ZkRandom_NextGlobal() % 101);
    // The chance comes from the data: any value, so the sum is taken wide.
    if (r < 100 - int64_t(c.chance[s_music.importance]))
        return;
    if (category == s_music.current)
        return;
    Play(category);
}

// Starts the waiting category once the player is idle. Its chance is not drawn again, as it passed
// when the request was made. The request is cleared first, so it is used up even if the song
// cannot start.
void Music_PlayPending()
{
    if (!s_music.categories || s_music.pending < 0 || s_music.priority != -1)
        return;
    const int k = s_music.pending;
    s_music.pending = -1;
    Play(k);
}

// Looks up the event's row and takes the column of the team, 0 home or 1 away. Event 8 gives the
// dunk songs for the home team but the general away score songs for the visitors. The result is
// still subject to chance and priority.
void Music_OnCrowdEvent(int crowdEvent, int team)
{
    struct Row {
        int8_t event, home, away; // category, -1 none
    };
    static const Row kRows[] = {
        {2, kMusicHomeTwo, kMusicAwayScore},        {5, kMusicHomeThree, kMusicAwayScore},
        {8, kMusicHomeDunk, kMusicAwayScore},       {12, kMusicHomeAlleyOop, kMusicAwayScore},
        {21, -1, kMusicAwayFoul},                   {23, -1, kMusicAwayFoul},
        {24, kMusicHomeFouled, -1},                 {26, kMusicHomeAndOne, -1},
        {41, kMusicHalfEnd, -1},                    {44, kMusicHomeIntro, kMusicAwayIntro1},
        {45, -1, kMusicAwayIntro2},                 {46, -1, kMusicAwayIntro2 + 1},
        {47, -1, kMusicAwayIntro2 + 2},             {48, -1, kMusicAwayIntro2 + 3},
        {49, -1, kMusicAwayIntro1},                 {50, -1, kMusicAwayFreeThrow},
        {53, kMusicHomeFreeThrow, -1},              {61, -1, kMusicAwayOut},
    };
    if (team != 0 && team != 1)
        return;
    for (const Row& r : kRows)
        if (r.event == crowdEvent) {
            const int category = team == 0 ? r.home : r.away;
            if (category >= 0)
                Music_PlayCategory(category);
            return;
        }
}

// Limited because the level indexes the gain tables and each category's chances directly.
void Music_SetImportance(int level)
{
    s_music.importance = level < 0 ? 0 : level >= kMusicImportanceLevels ? kMusicImportanceLevels - 1 : level;
}

int Music_GetImportance() { return s_music.importance; }

const MusicState* Music_GetState() { return &s_music; }

void PA_Start_Music(int parameter)
{
    if (Music_IsOffInGame())
        return;
    int category;
    if (parameter == 1)
        category = kMusicAnnouncerHome;
    else if (parameter == 2)
        category = (ZkRandom_NextGlobal() & 1) ? kMusicAnnouncer2 : kMusicAnnouncer1;
    else
        return;
    // Tested here as well, so that no chance is drawn for a category already playing.
    if (category != s_music.current)
        Music_PlayCategory(category);
}

// A parameter of -1 stops any song, and other values only one started from an announcer category.
// The song keeps its priority during the half-second fade, so new requests wait or are dropped
// until OnSongEnd runs.
void PA_Stop_Music(int parameter)
{
    if (Music_IsOffInGame() || s_music.priority == -1 || s_music.stopping)
        return;
    if (parameter != -1 && !s_music.announcerMusic)
        return;
    // Stops a second call from starting another fade over this one.
    s_music.stopping = 1;
    Snd_FadeTracked(StreamPlayer_GetTracked(&s_music.player), OnSongEnd, nullptr, 0.0f, kStopFadeSeconds);
}

// ---------------------------------------------------------------------------
// Front-end music

namespace {

MusicFrontEnd s_frontEnd = {};
ZkResPackage s_frontEndPackage = {};
const char* s_frontEndName = nullptr;

// Destroys the player with every track, since StartTrack creates a new one. The stopped state lets
// Music_UpdateFrontEnd go on to the next track.
void OnTrackEnd(void*)
{
    StreamPlayer_Destroy(&s_frontEnd.player);
    s_frontEnd.state = kFrontEndStopped;
}

// The state becomes playing only in the last step, so a failure on the way leaves it as it was. If
// queuing fails, the new player is destroyed again.
void StartTrack()
{
    if (!s_frontEnd.bank || s_frontEnd.track < 0 || s_frontEnd.track >= s_frontEnd.trackCount)
        return;
    const MusicFrontEndTrack& t = s_frontEnd.tracks[s_frontEnd.track];
    if (t.sample.end <= t.sample.start)
        return;
    ZkAudioStreamDescription d;
    SpeechBank_GetStreamDescription(s_frontEnd.bank, &d);
    if (!StreamPlayer_Create(&s_frontEnd.player, &d, Mixer_GetCategoryNode(kMixerMusic)))
        return;
    const ZkAudioStreamFile file = {SpeechBank_GetStreamFile(s_frontEnd.bank), t.sample.start, t.sample.end};
    if (!StreamPlayer_QueueFile(&s_frontEnd.player, &file, t.loop)) {
        StreamPlayer_Destroy(&s_frontEnd.player);
        return;
    }
    StreamPlayer_SetDoneCallback(&s_frontEnd.player, OnTrackEnd, nullptr);
    s_frontEnd.state = kFrontEndPlaying;
}

} // namespace

// The track list is emptied because its entries are sample ranges of the former bank; tracks have
// to be registered again afterwards.
void Music_SetFrontEndBank(const void* samples, uint32_t bytes)
{
    s_frontEnd.bank = samples && SpeechBank_CheckSamples(samples, bytes) ? samples : nullptr;
    s_frontEnd.trackCount = 0;
    s_frontEnd.track = 0;
}

void Music_LoadFrontEndPackage(const char* name)
{
    if (!name)
        return;
    char file[kZkResFileNameSize];
    ZkString_PrintfMax(file, sizeof file, "%s.iff", name);
    // Keeps the pointer and not a copy, so the caller's string must live until the package is
    // unloaded.
    s_frontEndName = name;
    ZkRes_LoadPackage(name, file, &s_frontEndPackage, nullptr, nullptr);
    // The bank is looked up right below, so the load has to be finished first.
    ZkRes_WaitForLoads();
    uint32_t bytes = 0;
    const void* bank = FindBank(name, name, &bytes);
    Music_SetFrontEndBank(bank, bytes);
}

void Music_UnloadFrontEndPackage()
{
    // Two calls on purpose: the first turns a playing track into a fading one, and the second
    // cancels that fade instead of letting it run its two seconds.
    Music_StopFrontEnd();
    Music_StopFrontEnd();
    if (s_frontEndName)
        ZkRes_UnloadPackage(s_frontEndName);
    s_frontEndName = nullptr;
    Music_SetFrontEndBank(nullptr, 0);
}

// The sample range is read from the bank now, so the bank must be set first. Tracks beyond the
// table's room are ignored.
void Music_RegisterFrontEndTrack(int sample, int loop)
{
    if (!s_frontEnd.bank || s_frontEnd.trackCount >= kMusicFrontEndTracks || sample < 0)
        return;
    MusicFrontEndTrack& t = s_frontEnd.tracks[s_frontEnd.trackCount++];
    ZkStreamBank_GetEntry(s_frontEnd.bank, &t.sample, uint32_t(sample));
    t.loop = loop ? 1 : 0;
}

void Music_UpdateFrontEnd()
{
    if (s_frontEnd.state != kFrontEndStopped || !g_GameFrontEndMusicOn || s_frontEnd.trackCount <= 0)
        return;
    // Moves on before starting, so three tracks run 0, 1, 2, 0. An empty track leaves the state
    // stopped, and the next update tries the one after it.
    s_frontEnd.track = (s_frontEnd.track + 1) % s_frontEnd.trackCount;
    StartTrack();
}

// A fade still running is cut short first. The current track then starts from its beginning, but
// only if the state is stopped by that point.
void Music_StartFrontEnd()
{
    if (s_frontEnd.state == kFrontEndFading)
        Music_StopFrontEnd();
    if (s_frontEnd.state == kFrontEndStopped && s_frontEnd.bank)
        StartTrack();
}

// The first call begins a two-second fade; a call during it cancels it. If the state says fading
// but no fade is running, the track is ended directly. When stopped, nothing happens.
void Music_StopFrontEnd()
{
    SndTrackedSound* tracked = StreamPlayer_GetTracked(&s_frontEnd.player);
    if (s_frontEnd.state == kFrontEndPlaying) {
        s_frontEnd.state = kFrontEndFading;
        Snd_FadeTracked(tracked, OnTrackEnd, nullptr, 0.0f, kFrontEndFadeSeconds);
    } else if (s_frontEnd.state == kFrontEndFading) {
        if (Snd_IsFading(tracked))
            Snd_CancelFade(tracked);
        else
            OnTrackEnd(nullptr);
    }
}

const MusicFrontEnd* Music_GetFrontEnd() { return &s_frontEnd; }

// ---------------------------------------------------------------------------
// Menu sounds

void Snd_PlayMenuSound(int event)
{
    if (g_SndMenuSoundsOn && event >= 0 && event < kMenuSoundCount)
        Snd_PlayEvent(event, 1.0f);
}
