// mkmusic: the music packages of the data set, synthesised from scores (see
// data/music/band.txt).
//
//   mkmusic bank SCORE.txt OUT.iff OUT.str BANK [--rate R]
//       an "AUSB" record named BANK of the score's songs, sample i the i-th
//       song, and its stream file
//   mkmusic index SCORE.txt OUT.iff
//       the song name index ("HASHSONG"): a "DATA" item "HashSong"
//   mkmusic categories CATEGORIES.txt SCORE.txt OUT.iff
//       the music categories ("CrowdAudio"): a "DATA" item "CrowdAudio"
//
// The same sources give the same bytes.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Game/core/zkchecksum.h"
#include "Game/core/zkres.h"
#include "lib/music_writer.h"
#include "lib/package_writer.h"
#include "lib/speech_writer.h"

namespace {

// Bank hands this one size to both the stream builder and the record builder; the two must agree,
// so change it only here.
constexpr uint32_t kStreamBlock = 8192;

// Gives back 1 so that a caller can report and leave in one statement; the usage text in main
// exits with 2 instead.
int Fail(const std::string& what)
{
    std::fprintf(stderr, "mkmusic: %s\n", what.c_str());
    return 1;
}

// Keeps the score's order without sorting or dropping duplicates, so position i here is the same
// song as sample i in Bank.
std::vector<std::string> Names(const std::vector<MusicScoreSong>& songs)
{
    std::vector<std::string> names;
    for (const MusicScoreSong& s : songs)
        names.push_back(s.name);
    return names;
}

// Main has already parsed argv[2] into songs; argv[3] is the package, argv[4] the stream file and
// argv[5] the record's name.
int Bank(int argc, char** argv, const std::vector<MusicScoreSong>& songs)
{
    if (argc < 6)
        return Fail("bank wants SCORE OUT.iff OUT.str BANK");
    int rate = 22050;
    // Options come in name and value pairs after the record name; if --rate is repeated, the last
    // one counts.
    for (int i = 6; i + 1 < argc; i += 2)
        if (std::string(argv[i]) == "--rate")
            rate = std::atoi(argv[i + 1]);
    // Text that is no number also ends here, since atoi turns it into 0.
    if (rate < 8000 || rate > 48000)
        return Fail("a rate of 8000 to 48000 Hz");
    const std::string streamPath = argv[4];
    // Only the bare file name goes into the record: "out/songs.str" gives "songs.str". Without a
    // slash, npos + 1 wraps to 0 and the whole path is kept; a path ending in a slash gives an
    // empty name, refused below.
    const std::string streamName = streamPath.substr(streamPath.find_last_of('/') + 1);
    if (streamName.empty() || streamName.size() > 31)
        return Fail("the stream file name must have 1 to 31 characters");
    std::vector<SpeechSample> samples;
    for (const MusicScoreSong& s : songs) {
        SpeechSample sample;
        sample.pcm = Music_Render(s, rate);
        samples.push_back(std::move(sample));
    }
    std::vector<uint32_t> offsets;
    // Must run before the record is built, because it fills the offsets that the record stores.
    const std::vector<uint8_t> stream = Speech_BuildStream(samples, uint32_t(rate), kStreamBlock, &offsets);
    const std::vector<uint8_t> record = Speech_BuildSampleRecord(streamName, uint32_t(rate), kStreamBlock, offsets);
    PackageWriter w;
    PackageWriter_AddItem(&w, ZkRes_FourCC("AUSB"), argv[5], record.data(), uint32_t(record.size()));
    // The package is written first, and if that fails the stream is not attempted.
    if (!PackageWriter_Save(w.bytes, argv[3]) || !PackageWriter_Save(stream, streamPath))
        return Fail(std::string("cannot write ") + argv[3] + " or " + streamPath);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: mkmusic bank SCORE OUT.iff OUT.str BANK [--rate R]\n"
                             "       mkmusic index SCORE OUT.iff\n"
                             "       mkmusic categories CATEGORIES SCORE OUT.iff\n");
        return 2;
    }
    Game_InitCrcTable();
    const std::string mode = argv[1];
    // This mode has its own source at argv[2], which moves the score to argv[3] and the output to
    // argv[4], one place later than in index mode.
    const bool categories = mode == "categories";
    // The check above only vouches for argv[3], and this mode also reads argv[4].
    if (categories && argc < 5)
        return Fail("categories wants CATEGORIES SCORE OUT.iff");
    std::vector<MusicScoreSong> songs;
    std::string error;
    if (!Music_ParseScore(argv[categories ? 3 : 2], &songs, &error))
        return Fail(error);
    // Bank saves its two files itself; the other modes fill w and share the save at the end.
    if (mode == "bank")
        return Bank(argc, argv, songs);
    PackageWriter w;
    if (mode == "index") {
        const std::vector<uint8_t> index = Music_BuildSongIndex(Names(songs));
        PackageWriter_AddData(&w, "HashSong", index.data(), uint32_t(index.size()));
    } else if (categories) {
        std::ifstream in(argv[2]);
        if (!in)
            return Fail(std::string("cannot read ") + argv[2]);
        std::stringstream text;
        text << in.rdbuf();
        const std::vector<uint8_t> table = Music_BuildCategoryTable(text.str(), Names(songs), &error);
        // An empty table is the sign of failure here, with the reason in error.
        if (table.empty())
            return Fail(std::string(argv[2]) + ": " + error);
        PackageWriter_AddData(&w, "CrowdAudio", table.data(), uint32_t(table.size()));
    } else {
        // Leaves before the save, so a mistyped mode creates no file.
        return Fail("unknown mode " + mode);
    }
    const char* out = argv[categories ? 4 : 3];
    if (!PackageWriter_Save(w.bytes, out))
        return Fail(std::string("cannot write ") + out);
    return 0;
}
