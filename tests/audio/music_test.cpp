// Music, chants and the front end's music: the categories built from their
// tables and the song index, the chances and choices of a category, the
// crowd events' categories; then, on the IOP audio module with the default
// data set's packages as a game loads them, the band's songs by priority and
// their stop, the chants on the announcer's stream and its hand-over, and
// the front end's playlist.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Game/audio/GameAudio.h"
#include "Game/audio/Music.h"
#include "Game/audio/PaAnnouncer.h"
#include "Game/audio/Speech.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkchecksum.h"
#include "Game/core/zkrandom.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/sim/SimTimer.h"
#include "audio/speech_fixture.h"
#include "lib/music_writer.h"
#include "support/audio_live_fixture.h"

namespace {

// The home team of a test, where the game's 4-byte address fields reach it.
TeamRecord s_home;

// ---------------------------------------------------------------------------
// Tables built by our writer, without an audio client: nothing is heard, but
// every choice up to the song's queueing is made as in a game.

const char* const kSongs[] = {"FS_012_0", "FS_012_1", "CH_040_0", "SONG_A", "SONG_B", "SONG_C"};

// Fixture for the song choices without a stream. The home team is id 40 with song number 12, and
// `kSongs` holds names made from those numbers, such as "FS_012_0" and "CH_040_0", so team songs
// can be found beside the plainly named ones.
class MusicTables : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Song names are hashed with the game's CRC, so its table has to be ready before the song
        // index is built or a name is looked up.
        Game_InitCrcTable();
        speech_test::Memory().used = 0;
        // The settings and the home team are globals shared with other tests. They are kept here
        // and put back in TearDown, since `HomeTeam` is about to point at this file's own record.
        savedSettings = g_GameSettings;
        savedHome = g_GameSetup.HomeTeam;
        s_home = TeamRecord{};
        s_home.id = 40;
        s_home.songNumber = 12;
        g_GameSetup.HomeTeam = &s_home;
        g_GameSettings.GameType = kGameTypeExhibition;
        // A fixed seed makes the random draws the same on each run, so the counts in the chance
        // test don't vary.
        ZkRandom_SeedGlobal(7);
        for (const char* s : kSongs)
            names.push_back(s);
        // A bank of one short sample per song.
        std::vector<SpeechSample> samples(names.size());
        // 560 zero samples at 11025 Hz are about 51 ms of silence. No test here listens to them;
        // the bank just needs a sample for each name.
        for (SpeechSample& s : samples)
            s.pcm.assign(560, 0);
        std::vector<uint32_t> offsets;
        Speech_BuildStream(samples, 11025, 8192, &offsets);
        const std::vector<uint8_t> record = Speech_BuildSampleRecord("songs.str", 11025, 8192, offsets);
        bank = speech_test::Place(record);
        bankBytes = uint32_t(record.size());
        // The bank and the index are both built in the order of `names`, so a song's position
        // there is also its sample number. `SampleOf` depends on this.
        index = Music_BuildSongIndex(names);
    }
    void TearDown() override
    {
        // The music code was handed pointers into `table` and `index`, so it is shut down while
        // those vectors still exist.
        Music_Shutdown();
        g_GameSettings = savedSettings;
        g_GameSetup.HomeTeam = savedHome;
    }

    // Builds the table of the rows and opens the band on it.
    MusicCategory* Open(const std::string& rows)
    {
        std::string error;
        // The bytes stay in the `table` member because the returned pointer leads into them. A
        // second `Open` in the same test replaces them, and pointers from the first are then no
        // longer valid.
        table = Music_BuildCategoryTable(rows, names, &error);
        EXPECT_FALSE(table.empty()) << error;
        if (table.empty())
            return nullptr;
        // The categories begin four bytes into the table, just as the song index's entries begin
        // eight bytes into theirs.
        auto* categories = reinterpret_cast<MusicCategory*>(table.data() + 4);
        Reopen(categories);
        return categories;
    }
    // The band without its stream (whatever an earlier test left of the
    // audio system): every choice is made, nothing plays.
    void Reopen(MusicCategory* categories)
    {
        // Opening also resolves and bounds what the table holds, so a test can change the
        // categories in place and come here again to see its values corrected.
        Music_Open(categories, reinterpret_cast<const MusicSongIndexEntry*>(index.data() + 8),
                   uint32_t(names.size()), bank, bankBytes);
        // With the player destroyed no song keeps the band busy. A test can therefore ask for
        // categories back to back and get a fresh choice, where a playing song would make the
        // later ask wait.
        StreamPlayer_Destroy(&const_cast<MusicState*>(Music_GetState())->player);
    }
    // The sample number of a song of `names`.
    uint32_t SampleOf(const char* name) const
    {
        // Gives the position in `names`, or `kMusicNoSample` for a name that isn't there. The same
        // value marks an unresolved first song in the table.
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name)
                return uint32_t(i);
        return kMusicNoSample;
    }
    // 1 when asking for the category led to a song being chosen.
    static int Chosen(MusicCategory* c, int k)
    {
        // Clearing `lastSong` first means a value of 0 or more can only come from this ask. It
        // also wipes the category's memory of its previous song, so tests of repetition call
        // `Music_PlayCategory` directly.
        c[k].lastSong = -1;
        Music_PlayCategory(k);
        return c[k].lastSong >= 0 ? 1 : 0;
    }

    // Backing storage for what the music code was opened on. It has to outlive the open band, so
    // it belongs to the fixture and not to `Open`.
    std::vector<std::string> names;
    std::vector<uint8_t> index, table;
    const void* bank = nullptr;
    uint32_t bankBytes = 0;
    TeamRecord* savedHome = nullptr;
    GameSettings savedSettings{};
};

TEST_F(MusicTables, SongsAreFoundByNameAndMissingOnesFallBackToTheFirst)
{
    // A row is the category, six chances (one for each importance from 0 to 5), a further number,
    // and the songs. A song is a kind alone, or kind 5 with a name after the colon.
    MusicCategory* c = Open("0|100,100,100,100,100,100|1|1 1 3 5:SONG_B 4\n"
                            "1|100,100,100,100,100,100|1|4 5:SONG_C\n");
    ASSERT_NE(c, nullptr);
    // Kinds 1 and 3 are named by the home team: its song number, its id,
    // and a counter of the kind within the category.
    EXPECT_EQ(c[0].songs[0].key, SampleOf("FS_012_0"));
    // The counter runs per kind, not per song: the two songs of kind 1 get endings 0 and 1, and
    // the kind 3 song after them starts again at 0. Song number 12 is written 012 and id 40 is
    // written 040.
    EXPECT_EQ(c[0].songs[1].key, SampleOf("FS_012_1"));
    EXPECT_EQ(c[0].songs[2].key, SampleOf("CH_040_0"));
    EXPECT_EQ(c[0].songs[3].key, SampleOf("SONG_B"));
    // "CD_040_0" is not in the index: a later song takes song 0's sample ...
    EXPECT_EQ(c[0].songs[4].key, SampleOf("FS_012_0"));
    // ... a first song has none.
    EXPECT_EQ(c[1].songs[0].key, kMusicNoSample);
    // An unresolved first song doesn't stop the ones behind it from being found.
    EXPECT_EQ(c[1].songs[1].key, SampleOf("SONG_C"));
    // Opening leaves every category without a previous song, including those that no row mentions.
    for (int k = 0; k < kMusicCategoryCount; ++k)
        EXPECT_EQ(c[k].lastSong, -1);
    // Names are hashed padded with X to nine characters.
    EXPECT_EQ(Music_HashSongName("FS_012_0"), Game_UpdateCrc(0, "FS_012_0X", 9));
    // A name longer than nine characters is cut: of "ABCDEFGHIJK" just "ABCDEFGHI" counts, so
    // names must differ within their first nine characters.
    EXPECT_EQ(Music_HashSongName("ABCDEFGHIJK"), Game_UpdateCrc(0, "ABCDEFGHI", 9));
}

TEST_F(MusicTables, ASongCountOutsideTheTableIsHeldToIt)
{
    MusicCategory* c = Open("2|100,100,100,100,100,100|1|5:SONG_A\n");
    ASSERT_NE(c, nullptr);
    // The loaded table is data: counts of -3 and 1000 become 0 and 64.
    c[2].songCount = -3;
    c[3].songCount = 1000;
    // With all six chances at 100 the ask can't fail by chance, whatever the importance is, so the
    // result depends on the song count alone.
    for (int& chance : c[3].chance)
        chance = 100;
    // No row filled category 3, so its slots are written by hand in the form a table has before
    // opening: kind 5 with the hash of the name. Opening turns the hash into a sample number.
    for (int i = 0; i < kMusicSongsPerCategory; ++i)
        c[3].songs[i] = {5, Music_HashSongName("SONG_A"), 0, 0, {}};
    Reopen(c);
    EXPECT_EQ(c[2].songCount, 0);
    EXPECT_EQ(c[3].songCount, kMusicSongsPerCategory);
    EXPECT_EQ(Chosen(c, 2), 0) << "no songs, nothing to choose";
    EXPECT_EQ(Chosen(c, 3), 1);
    // The choice is drawn from the corrected count of 64. Drawn from 1000 it could land outside
    // the category's songs.
    EXPECT_LT(c[3].lastSong, kMusicSongsPerCategory);
}

TEST_F(MusicTables, AChanceOfCPercentPlaysCPlusOneTimesIn101)
{
    MusicCategory* c = Open("4|0,50,100,0,0,0|1|5:SONG_A\n");
    ASSERT_NE(c, nullptr);
    // The expected counts for 1010 asks are 1010 * (chance + 1) / 101. A chance of 0 gives about
    // 10, 50 gives about 510, and 100 gives exactly 1010, so just the first two need a range
    // around them.
    const struct {
        int level, lowest, highest;
    } cases[] = {{0, 1, 20}, {1, 440, 570}, {2, 1010, 1010}};
    for (const auto& t : cases) {
        // The importance selects which of the six chances applies. The row has 0, 50 and 100 at
        // levels 0, 1 and 2.
        Music_SetImportance(t.level);
        int chosen = 0;
        for (int i = 0; i < 1010; ++i)
            chosen += Chosen(c, 4);
        EXPECT_GE(chosen, t.lowest) << "importance " << t.level;
        EXPECT_LE(chosen, t.highest) << "importance " << t.level;
    }
    // Levels are held to 0..5.
    Music_SetImportance(9);
    EXPECT_EQ(Music_GetImportance(), 5);
    Music_SetImportance(-1);
    EXPECT_EQ(Music_GetImportance(), 0);
}

TEST_F(MusicTables, TwoSongsAlternateAndOneIsAlwaysTheFirst)
{
    MusicCategory* c = Open("5|100,100,100,100,100,100|1|5:SONG_A 5:SONG_B\n"
                            "6|100,100,100,100,100,100|1|5:SONG_C\n");
    ASSERT_NE(c, nullptr);
    // Starting from -1 makes the first pass check that a song was chosen at all. From then on a
    // difference from the previous song means strict alternation, as there are just two.
    int previous = -1;
    for (int i = 0; i < 12; ++i) {
        Music_PlayCategory(5);
        ASSERT_NE(c[5].lastSong, previous) << "ask " << i;
        previous = c[5].lastSong;
        // The rule against repeating can't hold for a category of one song, which has to give song
        // 0 time after time and not refuse.
        Music_PlayCategory(6);
        EXPECT_EQ(c[6].lastSong, 0);
    }
}

TEST_F(MusicTables, CrowdEventsStartTheirTeamsCategories)
{
    // All categories get a song and a certain chance, so the one an event starts can be read from
    // `lastSong`, and an event without a category leaves them all at -1.
    std::string rows;
    for (int k = 0; k < kMusicCategoryCount; ++k)
        rows += std::to_string(k) + "|100,100,100,100,100,100|1|5:SONG_A\n";
    MusicCategory* c = Open(rows);
    ASSERT_NE(c, nullptr);
    // The same event can mean different categories by team: 44 starts 23 for team 0 but 6 for team
    // 1. Events 2, 5, 8 and 12 have a category apiece for team 0 and share 14 for team 1. A
    // category of -1 means nothing may start.
    const struct {
        int event, team, category;
    } cases[] = {
        {2, 0, 1},   {5, 0, 2},   {8, 0, 3},   {12, 0, 4},  {24, 0, 16}, {26, 0, 5},  {41, 0, 24},
        {44, 0, 23}, {53, 0, 0},  {2, 1, 14},  {5, 1, 14},  {8, 1, 14},  {12, 1, 14}, {21, 1, 15},
        {23, 1, 15}, {44, 1, 6},  {49, 1, 6},  {45, 1, 7},  {46, 1, 8},  {47, 1, 9},  {48, 1, 10},
        {50, 1, 12}, {61, 1, 18}, {21, 0, -1}, {61, 0, -1}, {26, 1, -1}, {2, 2, -1},  {3, 0, -1},
    };
    for (const auto& t : cases) {
        // All marks are cleared before each event, otherwise a category started by an earlier case
        // would still be found by the scan below.
        for (int k = 0; k < kMusicCategoryCount; ++k)
            c[k].lastSong = -1;
        Music_OnCrowdEvent(t.event, t.team);
        int started = -1;
        for (int k = 0; k < kMusicCategoryCount; ++k)
            if (c[k].lastSong >= 0)
                started = k;
        EXPECT_EQ(started, t.category) << "event " << t.event << " team " << t.team;
    }
}

TEST_F(MusicTables, PracticeAndTheGymRatGameHaveNoBand)
{
    MusicCategory* c = Open("21|100,100,100,100,100,100|1|5:SONG_A\n");
    ASSERT_NE(c, nullptr);
    // Both ways to a song are tried in each game type, the direct ask and the announcer's request.
    // Neither may touch `lastSong`.
    for (int type : {kGameTypePractice, kGameTypeRidOva}) {
        g_GameSettings.GameType = type;
        c[21].lastSong = -1;
        Music_PlayCategory(21);
        PA_Start_Music(1);
        EXPECT_EQ(c[21].lastSong, -1) << "game type " << type;
    }
    g_GameSettings.GameType = kGameTypeExhibition;
    // The same category does play in an exhibition, which shows that the game type, and not the
    // row, kept it silent above.
    EXPECT_EQ(Chosen(c, 21), 1);
}

TEST_F(MusicTables, ASongPlaysAtItsCategoryAndTheImportancesGain)
{
    MusicCategory* c = Open("1|100,100,100,100,100,100|1|5:SONG_A:band\n"
                            "2|100,100,100,100,100,100|1|5:SONG_B\n");
    ASSERT_NE(c, nullptr);
    // The gain depends on category and importance together: at level 5 category 1 gets 1.4 and
    // category 2 gets 1.2. The mixer category differs as well, with category 1 on
    // `kMixerChantMusic` and category 2 on `kMixerBandMusic`.
    const struct {
        int category, level;
        float gain;
        int mixer;
    } cases[] = {{1, 0, 0.8f, kMixerChantMusic}, {1, 5, 1.4f, kMixerChantMusic}, {1, 3, 1.2f, kMixerChantMusic},
                 {2, 1, 0.9f, kMixerBandMusic},  {2, 5, 1.2f, kMixerBandMusic}};
    for (const auto& t : cases) {
        Music_SetImportance(t.level);
        Music_PlayCategory(t.category);
        // The gain is set while the song is being chosen, so it can be read although the fixture
        // has no stream. `next` links it to the mixer category's node, through which that
        // category's setting reaches the song.
        const VolumeNode& gain = Music_GetState()->gain;
        EXPECT_FLOAT_EQ(gain.value, t.gain) << "category " << t.category << " level " << t.level;
        EXPECT_EQ(gain.next.Get(), Mixer_GetCategoryNode(t.mixer));
    }
}

TEST_F(MusicTables, TheWriterRefusesWhatTheGameCouldNotRead)
{
    const char* bad[] = {
        "25|1,1,1,1,1,1|1|5:SONG_A",      // no such category
        "3|1,1,1,1,1|1|5:SONG_A",         // five chances
        "3|1,1,1,1,1,1|1|5:NO_SUCH_SONG", // not in the index
        "3|1,1,1,1,1,1|1|6:SONG_A",       // no such kind
        "3|1,1,1,1,1,1|1|5",              // kind 5 without a name
        "3|1,1,1,1,1,1|1|5:SONG_A\n3|1,1,1,1,1,1|1|5:SONG_B", // twice
    };
    // A refusal has two parts: an empty table, and an error text to show to whoever wrote the
    // rows.
    for (const char* rows : bad) {
        std::string error;
        EXPECT_TRUE(Music_BuildCategoryTable(rows, names, &error).empty()) << rows;
        EXPECT_FALSE(error.empty());
    }
    std::vector<MusicScoreSong> songs;
    std::string error;
    // In order: a note letter that doesn't exist, an unknown instrument, a tempo of 0, a note of
    // length 0, and one name used twice.
    for (const char* score : {"A|band|120|C4:1 H4:1", "A|kazoo|120|C4:1", "A|band|0|C4:1", "A|band|120|C4:0",
                              "A|band|120|C4:1\nA|band|120|D4:1"}) {
        // Each of these scores names its song "A". Starting from an empty list keeps a refusal
        // from resting on a song left by an earlier score.
        songs.clear();
        EXPECT_FALSE(Music_ParseScoreText(score, "score", &songs, &error)) << score;
    }
    songs.clear();
    // One line makes a set of songs: 0 to 2 gives three, and {n} in the name becomes the number,
    // so the last is "N2". C4 is MIDI note 60, and the first song is expected three semitones
    // lower, at 57. The rest stays in the list as a note without pitches.
    ASSERT_TRUE(Music_ParseScoreText("@transpose 0|2|N{n}|crowd|100|C4:1:o R:1", "score", &songs, &error)) << error;
    ASSERT_EQ(songs.size(), 3u);
    EXPECT_EQ(songs[2].name, "N2");
    EXPECT_EQ(songs[0].notes[0].pitches[0], 60 - 3);
    EXPECT_TRUE(songs[0].notes[1].pitches.empty());
}

// ---------------------------------------------------------------------------
// Without the announcer's stream

class ChantsWithoutStream : public MusicTables {
protected:
    void SetUp() override
    {
        MusicTables::SetUp();
        // A chant takes the stream over from the speech, and a hand-over works just from the
        // current owner, so the speech has to own it before each test.
        PaStream_SetOwner(kPaStreamSpeech);
        // The base SetUp has already saved the settings, so its TearDown undoes this change too.
        g_GameSettings.RuleShotClock = 1;
    }
    void TearDown() override
    {
        Chants_Shutdown();
        PaStream_SetOwner(kPaStreamSpeech);
        MusicTables::TearDown();
    }
};

TEST_F(ChantsWithoutStream, AChantWithNothingToPlayEndsAndGivesTheStreamBack)
{
    for (int chant : {kChantDefense, kChantShotClock, kChantGameClock}) {
        // Both clocks lie between 2 and 10 seconds, where the count chants have a number to say.
        // The chants therefore end for want of something to play and not because of the time.
        g_ShotClock = 6.0f;
        g_GameClock = 4.0f;
        PA_Start_Chant(chant);
        // The chant becomes the stream's owner even though it can't play. Ending and giving back
        // are separate steps: `Chants_IsPlaying` is 0 straight away, while the owner changes back
        // in `Chants_Update`.
        EXPECT_EQ(PaStream_GetOwner(), kPaStreamChant) << "chant " << chant;
        EXPECT_EQ(Chants_IsPlaying(chant), 0) << "ended at once";
        Chants_Update();
        EXPECT_EQ(Chants_GetCurrent(), -1);
        EXPECT_EQ(PaStream_GetOwner(), kPaStreamSpeech);
    }
}

// ---------------------------------------------------------------------------
// A game's packages on the IOP audio module

const char* const kGamePackages[][2] = {
    {"lines", "lines.iff"},       {"players", "players.iff"},   {"teams", "teams.iff"},
    {"pa_plyrs", "pa_plyrs.iff"}, {"chatter", "chatter.iff"},   {"CrowdAudio", "CrowdAudio.iff"},
    {"HASHSONG", "HashSong.iff"},
};
// SetUp lays out two files for each of these names, one ending in .iff and one in .str.
const char* const kStreamFiles[] = {"lines", "players", "teams", "pa_plyrs", "chatter", "chants",
                                    "cairball", "cdefense", "chwg", "ctime", "femusic"};

// A file that can't be opened gives an empty vector and no error, so the callers check for
// emptiness and name the file in their message.
std::vector<uint8_t> ReadDefault(const std::string& name)
{
    std::ifstream in(DefaultDisc() + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Fixture for the real path: the default data set's files are laid out as a disc, loaded in the
// order a game uses, and played frame by frame on the IOP audio module.
class MusicGame : public AudioSounds {
protected:
    void SetUp() override
    {
        AudioSounds::SetUp();
        // A fatal assertion in the base SetUp leaves just that function, so it has to be asked
        // about here before going on with a half-built fixture.
        if (HasFatalFailure())
            return;
        // A seeded game's clock: the IOP's time moves with the fields, and
        // while the EE waits on it (a stream given back and another made in
        // one frame).
        Iop_SetClock(IopClock::Fields);
        Game_InitCrcTable();
        // The handlers for the chunk types have to be known before the first package is loaded,
        // because loading hands the chunks to them.
        ASSERT_EQ(Data_RegisterChunkTypes(), 1);
        ASSERT_EQ(Speech_RegisterTypeHandler(), 1);
        for (const auto& p : kGamePackages) {
            const std::vector<uint8_t> bytes = ReadDefault(p[1]);
            ASSERT_FALSE(bytes.empty()) << "the default data set's " << p[1];
            Put(p[1], bytes);
        }
        for (const char* f : kStreamFiles) {
            for (const char* ext : {".iff", ".str"}) {
                const std::vector<uint8_t> bytes = ReadDefault(std::string(f) + ext);
                ASSERT_FALSE(bytes.empty()) << f << ext;
                Put(std::string(f) + ext, bytes);
            }
        }
        // The folder is opened as a disc after all files have been put into it.
        ASSERT_TRUE(Cdvd_OpenFolder(base + "/disc"));
        laidOut = true;
        saved = g_GameSettings;
        savedHome = g_GameSetup.HomeTeam;
        g_GameSettings.GameType = kGameTypeExhibition;
        g_GameSettings.RuleShotClock = 1;
        // With all mixer categories at full volume, the levels the tests read come from the music
        // and chant code and not from a setting left by another test.
        for (int c = 0; c < kMixerCategoryCount; ++c)
            *Mixer_GetCategorySetting(c) = 1.0f;
        s_home = TeamRecord{};
        s_home.id = 3;
        g_GameSetup.HomeTeam = &s_home;
        g_GameFastForward = 0;
        g_Input.waitingMask = 0;
        ZkRandom_SeedGlobal(3);
        Audio_StreamInitSystem();
        Audio_InitMixer();
        // What a game's load does.
        for (const auto& p : kGamePackages)
            ASSERT_EQ(ZkRes_LoadPackage(p[0], p[1], &packages[&p - kGamePackages], nullptr, nullptr), 1) << p[1];
        // This load may still be under way when the call returns. The song index can be bound to
        // the categories once both are in memory, so the wait stands between the two calls.
        Music_LoadPackage();
        ZkRes_WaitForLoads();
        Music_BindSongIndex();
        Speech_LoadBanks();
        ASSERT_EQ(Speech_GetStatus(), kSpeechLoaded);
        ASSERT_NE(Music_GetState()->categories, nullptr);
    }
    void TearDown() override
    {
        // Taken down against the order of loading: first the users of the packages, then the
        // packages, and last the handlers of their chunk types, which unloading may still need.
        Speech_UnloadBanks();
        Music_UnloadFrontEndPackage();
        Music_UnloadPackage();
        for (const auto& p : kGamePackages)
            ZkRes_UnloadPackage(p[0]);
        Snd_ClearFades();
        Step();
        Speech_UnregisterTypeHandler();
        Data_UnregisterChunkTypes();
        g_GameSettings = saved;
        g_GameSetup.HomeTeam = savedHome;
        Iop_SetClock(IopClock::Stepped);
        AudioSounds::TearDown();
    }

    // One frame of a game's audio: the mix, the busy mask, the audio and
    // speech updates.
    static void Frame()
    {
        MixField();
        // The mask is taken after the mix and before the updates, so they work with the voices
        // that are busy in this frame.
        g_Input.waitingMask = Speech_GetBusyMask();
        Audio_Update(1.0f / 60);
        Speech_Update(1.0f / 60);
    }
    template <typename Done>
    static int RunUntil(Done done, int frames)
    {
        // Returns how many frames ran before `done` held, 0 if it held from the start and -1 if
        // the limit came first. The test comes before each frame, so a limit of 120 accepts
        // results from 0 to 119.
        for (int f = 0; f < frames; ++f) {
            if (done())
                return f;
            Frame();
        }
        return -1;
    }
    static MusicCategory* Categories() { return Music_GetState()->categories; }
    static const StreamPlayer* Band() { return &Music_GetState()->player; }
    // Every chance of the category at 100.
    static void Always(int k)
    {
        // Raising all six chances frees the test from the current importance, which is 1 after
        // loading.
        for (int& chance : Categories()[k].chance)
            chance = 100;
    }
    static StreamPlayer* PaStream() { return SpeechPlayer_GetStream(PaAnnouncer_GetPlayer()); }

    ZkResPackage packages[std::size(kGamePackages)] = {};
    GameSettings saved{};
    TeamRecord* savedHome = nullptr;
};

TEST_F(MusicGame, TheDataSetFillsEveryCategoryItsGameStarts)
{
    for (int k = 0; k < kMusicCategoryCount; ++k) {
        const MusicCategory& c = Categories()[k];
        // These three categories are empty in the data set. No event in the table of
        // CrowdEventsStartTheirTeamsCategories leads to them either.
        if (k == 11 || k == 13 || k == 17) {
            EXPECT_EQ(c.songCount, 0) << k;
            continue;
        }
        ASSERT_GT(c.songCount, 0) << "category " << k;
        for (int i = 0; i < c.songCount; ++i)
            EXPECT_NE(c.songs[i].key, kMusicNoSample) << "category " << k << " song " << i;
    }
    EXPECT_EQ(Music_GetImportance(), 1);
    for (int chant : {kChantDefense, kChantShotClock}) {
        PA_Start_Chant(chant);
        EXPECT_EQ(Chants_GetCurrent(), chant) << "its package is loaded";
        PA_Stop_Chant(chant);
        // Another chant can't start while one is current, and the defence chant fades out over
        // about 180 frames after a stop, so the next pass has to wait for the end.
        RunUntil([] { return Chants_GetCurrent() < 0; }, 400);
    }
}

TEST_F(MusicGame, ASongPlaysOutOnTheBandsStreamAndFreesTheBand)
{
    Always(1);
    Music_PlayCategory(1);
    EXPECT_EQ(Music_GetState()->current, 1);
    EXPECT_EQ(Music_GetState()->priority, Categories()[1].priority);
    EXPECT_TRUE(StreamPlayer_IsPlaying(Band()));
    // The limit is ten seconds. Running into it gives -1, which also fails the check for more than
    // 30 frames.
    const int frames = RunUntil([] { return Music_GetState()->current < 0; }, 600);
    EXPECT_GT(frames, 30) << "a song of a second or more";
    EXPECT_EQ(Music_GetState()->priority, -1);
    EXPECT_FALSE(StreamPlayer_IsPlaying(Band()));
}

TEST_F(MusicGame, AMoreImportantCategoryWaitsForTheSongToEnd)
{
    for (int k : {1, 3, 14})
        Always(k);
    // The priorities are set here so that the order is known: 2 is playing, 4 comes to wait, and 1
    // arrives last and must not displace the 4.
    Categories()[1].priority = 2;
    Categories()[3].priority = 4;
    Categories()[14].priority = 1;
    Music_PlayCategory(1);
    Music_PlayCategory(3);
    Music_PlayCategory(14);
    EXPECT_EQ(Music_GetState()->current, 1);
    EXPECT_EQ(Music_GetState()->pending, 3) << "a lower priority is not kept";
    Music_PlayCategory(1);
    EXPECT_EQ(Music_GetState()->current, 1) << "the current category is not asked again";
    // The arena system's tick plays the pending category once the song has ended.
    RunUntil([] { return Music_GetState()->current != 1; }, 600);
    EXPECT_EQ(Music_GetState()->current, 3);
    EXPECT_EQ(Music_GetState()->pending, -1);
}

TEST_F(MusicGame, StopMusicFadesOnlyTheAnnouncersSongsUnlessAskedWithMinusOne)
{
    Always(1);
    Music_PlayCategory(1);
    // An argument of 0 ends a song just when the announcer asked for it, which `announcerMusic`
    // records. -1 ends whatever is playing.
    PA_Stop_Music(0);
    EXPECT_EQ(Music_GetState()->stopping, 0) << "a crowd-event song goes on";
    PA_Stop_Music(-1);
    EXPECT_EQ(Music_GetState()->stopping, 1);
    // The fade takes half a second, 30 frames at 60 a second. The band stays taken until it is
    // over, so `current` is cleared at its end and not at the stop.
    const int frames = RunUntil([] { return Music_GetState()->current < 0; }, 120);
    EXPECT_GE(frames, 28);
    EXPECT_LE(frames, 34) << "half a second";
    EXPECT_FALSE(StreamPlayer_IsPlaying(Band()));
    EXPECT_EQ(Music_GetState()->stopping, 0);

    PA_Start_Music(1);
    EXPECT_EQ(Music_GetState()->current, kMusicAnnouncerHome);
    EXPECT_EQ(Music_GetState()->announcerMusic, 1);
    PA_Stop_Music(0);
    EXPECT_EQ(Music_GetState()->stopping, 1);
    RunUntil([] { return Music_GetState()->current < 0; }, 120);
    // 2 picks 19 or 20; 3 picks nothing.
    PA_Start_Music(2);
    const int picked = Music_GetState()->current;
    EXPECT_TRUE(picked == kMusicAnnouncer1 || picked == kMusicAnnouncer2) << picked;
    PA_Stop_Music(-1);
    RunUntil([] { return Music_GetState()->current < 0; }, 120);
    PA_Start_Music(3);
    EXPECT_EQ(Music_GetState()->current, -1);
}

TEST_F(MusicGame, TheLoopedCategoryPlaysOnPastItsSong)
{
    Always(kMusicLooped);
    Music_PlayCategory(kMusicLooped);
    ASSERT_EQ(Music_GetState()->current, kMusicLooped);
    // 720 frames, or twelve seconds. The song isn't expected to end by itself, so the category has
    // to be stopped explicitly below.
    for (int f = 0; f < 60 * 12; ++f)
        Frame();
    EXPECT_EQ(Music_GetState()->current, kMusicLooped) << "twelve seconds on";
    EXPECT_TRUE(StreamPlayer_IsPlaying(Band()));
    PA_Stop_Music(-1);
    EXPECT_GE(RunUntil([] { return Music_GetState()->current < 0; }, 120), 0);
}

TEST_F(MusicGame, TheDefenceChantBorrowsTheAnnouncersStreamAndGivesItBack)
{
    PA_Start_Chant(kChantDefense);
    EXPECT_EQ(Chants_GetCurrent(), kChantDefense);
    EXPECT_EQ(PaStream_GetOwner(), kPaStreamChant);
    EXPECT_GE(Chants_GetLastSample(kChantDefense), 0);
    EXPECT_TRUE(StreamPlayer_IsPlaying(PaStream()));
    // While the chant has the stream the announcer's player is held, so he doesn't queue speech on
    // it.
    EXPECT_EQ(PaAnnouncer_GetPlayer()->held, 1);
    // Another start while it plays, and the ignored records, change nothing.
    const int sample = Chants_GetLastSample(kChantDefense);
    for (int p : {int(kChantDefense), int(kChantShotClock), int(kChantAirball), int(kChantHereWeGo), 5, -1})
        PA_Start_Chant(p);
    EXPECT_EQ(Chants_GetCurrent(), kChantDefense);
    EXPECT_EQ(Chants_GetLastSample(kChantDefense), sample);
    // A stop of another record does nothing.
    PA_Stop_Chant(kChantShotClock);
    EXPECT_EQ(Chants_IsPlaying(kChantDefense), 1);
    const int frames = RunUntil([] { return Chants_GetCurrent() < 0; }, 900);
    EXPECT_GT(frames, 60);
    EXPECT_EQ(PaStream_GetOwner(), kPaStreamSpeech);
    EXPECT_EQ(PaAnnouncer_GetPlayer()->held, 0);
}

TEST_F(MusicGame, SayLineDuringTheDefenceChantFadesItOut)
{
    PA_Start_Chant(kChantDefense);
    // Ten frames let the chant sound before the line interrupts it.
    for (int f = 0; f < 10; ++f)
        Frame();
    PaAnnouncer_SayLine(3047);
    EXPECT_EQ(Chants_IsPlaying(kChantDefense), 1) << "fading";
    // The announcer's line doesn't cut the chant off. It fades over three seconds, 180 frames, and
    // the stream goes back to the speech when the fade ends.
    const int frames = RunUntil([] { return Chants_GetCurrent() < 0; }, 400);
    EXPECT_GE(frames, 175);
    EXPECT_LE(frames, 190) << "three seconds";
    EXPECT_EQ(PaStream_GetOwner(), kPaStreamSpeech);
    // The fade turned down the stream that the announcer also uses. If the level weren't put back,
    // his next lines would be too quiet to hear.
    EXPECT_FLOAT_EQ(StreamPlayer_GetTracked(PaStream())->level, 1.0f) << "the stream's gain back";
}

TEST_F(MusicGame, TheCountChantsSayTheSecondsLeftFromTwoToTen)
{
    // The expected samples are the seconds rounded to the nearest whole number, halves upward,
    // less 2. So 9.6 becomes 10 and sample 8, and 2.5 becomes 3 and sample 1. 10.4 still counts as
    // 10, while 11.2 and 1.4 fall outside 2 to 10 and give nothing.
    const struct {
        int chant;
        int shotClockOn;
        float seconds;
        int sample; // -1: nothing, and the chant ends at once
    } cases[] = {
        {kChantShotClock, 1, 9.6f, 8}, {kChantShotClock, 1, 11.2f, -1}, {kChantShotClock, 1, 2.5f, 1},
        {kChantShotClock, 1, 1.4f, -1}, {kChantShotClock, 0, 5.0f, -1}, {kChantGameClock, 1, 4.5f, 3},
        {kChantGameClock, 1, 10.4f, 8},
    };
    for (const auto& t : cases) {
        g_GameSettings.RuleShotClock = t.shotClockOn;
        g_ShotClock = t.seconds;
        // In the shot-clock cases the game clock stands far from the count, so the sample has to
        // come from the shot clock.
        g_GameClock = t.chant == kChantGameClock ? t.seconds : 600.0f;
        PA_Start_Chant(t.chant);
        // A count chant with nothing to say still becomes current for a moment. The next frame
        // clears it and returns the stream, the same as after a stop.
        ASSERT_EQ(Chants_GetCurrent(), t.chant);
        EXPECT_EQ(Chants_GetLastSample(t.chant), t.sample) << t.seconds << " s";
        EXPECT_EQ(Chants_IsPlaying(t.chant), t.sample >= 0 ? 1 : 0) << t.seconds << " s";
        if (t.sample >= 0) {
            // A stop ends it at once.
            PA_Stop_Chant(t.chant);
            EXPECT_EQ(Chants_IsPlaying(t.chant), 0);
        }
        Frame();
        EXPECT_EQ(Chants_GetCurrent(), -1);
        EXPECT_EQ(PaStream_GetOwner(), kPaStreamSpeech);
    }
}

TEST_F(MusicGame, AChantWaitsForTheAnnouncerAndAMissingBankEndsItAtOnce)
{
    PaAnnouncer_SayLine(3047);
    ASSERT_EQ(PaAnnouncer_IsSpeaking(), 1);
    PA_Start_Chant(kChantDefense);
    // A refused chant isn't remembered, so it doesn't begin by itself when the line is over. It
    // has to be started again.
    EXPECT_EQ(Chants_GetCurrent(), -1) << "the hand-over is refused while he speaks";
    EXPECT_EQ(PaStream_GetOwner(), kPaStreamSpeech);
    RunUntil([] { return !PaAnnouncer_IsSpeaking(); }, 900);

    // Without a bank the chant takes the stream and ends in the same call. The frame after it must
    // release both the stream and the hold on the announcer.
    Chants_SetBank(kChantDefense, nullptr, 0);
    PA_Start_Chant(kChantDefense);
    EXPECT_EQ(Chants_IsPlaying(kChantDefense), 0);
    Frame();
    EXPECT_EQ(Chants_GetCurrent(), -1);
    EXPECT_EQ(PaStream_GetOwner(), kPaStreamSpeech);
    EXPECT_EQ(PaAnnouncer_GetPlayer()->held, 0) << "the announcer may speak again";
}

TEST_F(MusicGame, TheFrontEndPlaysItsElevenTracksInTurn)
{
    g_GameFrontEndMusicOn = 1;
    Music_LoadFrontEndPackage("femusic");
    ASSERT_NE(Music_GetFrontEnd()->bank, nullptr);
    // Twelve tracks are offered, numbers 0 to 11, and the list holds eleven.
    for (int track = 0; track <= 11; ++track)
        Music_RegisterFrontEndTrack(track, 0);
    EXPECT_EQ(Music_GetFrontEnd()->trackCount, kMusicFrontEndTracks) << "the twelfth is not kept";
    // Each track cut short by a stop, as a game's load would.
    Music_StartFrontEnd();
    std::vector<int> played;
    for (int i = 0; i < 13; ++i) {
        ASSERT_EQ(Music_GetFrontEnd()->state, kFrontEndPlaying) << i;
        played.push_back(Music_GetFrontEnd()->track);
        // The first stop begins the fade and a second one during it ends it at once. The update
        // then finds nothing playing and moves on to the next track, with 0 following 10, so
        // thirteen passes end on 0 and 1.
        Music_StopFrontEnd();
        EXPECT_EQ(Music_GetFrontEnd()->state, kFrontEndFading);
        Music_StopFrontEnd();
        EXPECT_EQ(Music_GetFrontEnd()->state, kFrontEndStopped);
        Music_UpdateFrontEnd();
    }
    EXPECT_EQ(played, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1}));
}

TEST_F(MusicGame, TheFrontEndFadesWhenAGameLoadsAndResumesItsTrack)
{
    g_GameFrontEndMusicOn = 1;
    Music_LoadFrontEndPackage("femusic");
    for (int track = 0; track <= 10; ++track)
        Music_RegisterFrontEndTrack(track, 0);
    Music_StartFrontEnd();
    Music_UpdateFrontEnd();
    EXPECT_EQ(Music_GetFrontEnd()->track, 0) << "a track plays: no next one";
    Music_StopFrontEnd();
    // The fade takes two seconds, 120 frames. The frames carry it to its end, but moving on to
    // another track is left to `Music_UpdateFrontEnd`, which the test calls itself.
    const int frames = RunUntil([] { return Music_GetFrontEnd()->state == kFrontEndStopped; }, 300);
    EXPECT_GE(frames, 118);
    EXPECT_LE(frames, 124) << "two seconds";
    // Menu music off: nothing starts.
    g_GameFrontEndMusicOn = 0;
    Music_UpdateFrontEnd();
    EXPECT_EQ(Music_GetFrontEnd()->state, kFrontEndStopped);
    // The game's unload starts the same track again; a start while fading
    // ends the fade first.
    g_GameFrontEndMusicOn = 1;
    // `Music_StartFrontEnd` takes up the track that was stopped, whereas `Music_UpdateFrontEnd`
    // goes on to the following one. That's why the track is still 0 here.
    Music_StartFrontEnd();
    EXPECT_EQ(Music_GetFrontEnd()->track, 0);
    EXPECT_EQ(Music_GetFrontEnd()->state, kFrontEndPlaying);
    Music_StopFrontEnd();
    Music_StartFrontEnd();
    EXPECT_EQ(Music_GetFrontEnd()->state, kFrontEndPlaying);
    EXPECT_EQ(Music_GetFrontEnd()->track, 0);
    // A track that plays out lets the next one start.
    const int ended = RunUntil([] { return Music_GetFrontEnd()->state == kFrontEndStopped; }, 60 * 40);
    EXPECT_GT(ended, 60 * 5);
    Music_UpdateFrontEnd();
    EXPECT_EQ(Music_GetFrontEnd()->track, 1);
    // Track 1 is playing at this point. Unloading has to stop it as well as drop the bank it plays
    // from.
    Music_UnloadFrontEndPackage();
    EXPECT_EQ(Music_GetFrontEnd()->state, kFrontEndStopped);
    EXPECT_EQ(Music_GetFrontEnd()->bank, nullptr);
}

} // namespace
