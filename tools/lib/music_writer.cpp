/*
 * Turns score text into songs, songs into 16-bit samples, and song names into two binary tables
 * that refer to them. Parsing fills MusicScoreSong records; Music_Render then adds the notes of
 * one of them into a buffer of doubles through the tone, shout or clap generators, lays drums over
 * some voices, and scales to integers only at the end. One Noise state runs through a whole
 * render, so the order of its draws is part of the result. The song index and the category table
 * share one name hash, so both need the same list of names.
 */
#include "lib/music_writer.h"
#include "lib/text_table.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "Game/audio/Music.h"

namespace {

std::vector<std::string> Split(const std::string& s, char c) { return TextTable_Split(s, c); }

// Only spaces and tabs are cut. A text of nothing else has no first character to keep and gives an
// empty string, which the line loops below skip.
std::string Trim(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t");
    const size_t b = s.find_last_not_of(" \t");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// C4 is MIDI 60.
bool Pitch(const std::string& p, int* midi)
{
    // Semitones above C, indexed by letter from A. Octave numbers therefore change at C and not at
    // A: B3 is 59, C4 is 60.
    static const int kSteps[7] = {9, 11, 0, 2, 4, 5, 7}; // A..G
    if (p.size() < 2 || p[0] < 'A' || p[0] > 'G')
        return false;
    // Bb2 gives 11 - 1 = 10, then 3 * 12 + 10 = 46. An accidental may carry n out of 0 to 11,
    // which the sum below absorbs: Cb4 is 59, the same as B3.
    int n = kSteps[p[0] - 'A'];
    size_t at = 1;
    if (p[at] == '#') {
        ++n;
        ++at;
    } else if (p[at] == 'b') {
        --n;
        ++at;
    }
    char* end = nullptr;
    const long octave = std::strtol(p.c_str() + at, &end, 10);
    // With no octave after the accidental, as in "C#", strtol reads an empty text, answers 0 and
    // leaves *end at the terminator; only the size test refuses it.
    if (at >= p.size() || *end || octave < 0 || octave > 8)
        return false;
    *midi = int((octave + 1) * 12 + n);
    return true;
}

// A token is split at ':' and its pitch part again at '+': C4+E4:2:o gives pitches 60 and 64, 2
// beats and the vowel o. Notes are appended as they are read, so after a false *notes may hold
// those before the bad token. A text without tokens is false too.
bool ParseNotes(const std::string& text, int transpose, std::vector<MusicNote>* notes)
{
    std::istringstream in(text);
    for (std::string token; in >> token;) {
        const std::vector<std::string> f = Split(token, ':');
        if (f.size() < 2 || f.size() > 3)
            return false;
        MusicNote n;
        char* end = nullptr;
        n.beats = std::strtod(f[1].c_str(), &end);
        // The negated comparison also refuses NaN, which strtod can read from text. An empty field
        // reads as 0 and fails here as well.
        if (*end || !(n.beats > 0.0) || n.beats > 64.0)
            return false;
        if (f.size() == 3) {
            if (f[2].size() != 1 || !std::strchr("aeiou", f[2][0]))
                return false;
            n.vowel = f[2][0];
        }
        if (f[0] != "R")
            for (const std::string& p : Split(f[0], '+')) {
                int midi = 0;
                if (!Pitch(p, &midi))
                    return false;
                n.pitches.push_back(midi + transpose);
            }
        notes->push_back(n);
    }
    return !notes->empty();
}

// Music_Render branches on "crowd" and "clap", AddTone on "band" and "organ", and whatever is left
// sounds as the synth. A voice added here without a branch of its own would be rendered as a synth
// without drums.
bool KnownVoice(const std::string& v)
{
    return v == "band" || v == "organ" || v == "synth" || v == "crowd" || v == "clap";
}

// A generator of our own, so that a song renders the same everywhere.
struct Noise {
    uint32_t state;
    double Next() // -1..1
    {
        // The product wraps at 32 bits by the rules of unsigned arithmetic. The low 8 bits are
        // dropped, and the 24 left, divided by 2^23, lie from 0 to just under 2, so the result can
        // be -1 but never 1.
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 23) - 1.0;
    }
};

// FNV-1a over the bytes of the name. The cast to uint8_t matters for bytes above 127: where char
// is signed they would otherwise be extended to 32 bits and give another seed.
uint32_t Seed(const std::string& s)
{
    uint32_t h = 2166136261u;
    for (char c : s)
        h = (h ^ uint8_t(c)) * 16777619u;
    return h;
}

// Equal temperament from A4: 69 gives 440 Hz, 81 gives 880 Hz, and 60 about 261.6 Hz.
double Frequency(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Attack and release of a note of `length` seconds at time t into it.
double Envelope(double t, double length, double attack, double release)
{
    if (t < 0.0 || t >= length)
        return 0.0;
    // The two ramps multiply where they overlap, so a short note never reaches full level. For a
    // band note of 0.1 s at t = 0.025 the attack gives 0.025 / 0.03 = 0.83, the release 0.075 /
    // 0.08 = 0.94, together 0.78.
    double e = t < attack ? t / attack : 1.0;
    if (length - t < release)
        e *= (length - t) / release;
    return e;
}

// Formants (Hz) of the crowd's vowels.
void Formants(char vowel, double* f1, double* f2)
{
    // 'a', the vowel of a note that names none, takes the default branch.
    switch (vowel) {
    case 'e': *f1 = 500; *f2 = 1800; break;
    case 'i': *f1 = 300; *f2 = 2200; break;
    case 'o': *f1 = 500; *f2 = 900; break;
    case 'u': *f1 = 350; *f2 = 800; break;
    default: *f1 = 750; *f2 = 1200; break;
    }
}

constexpr double kTwoPi = 6.283185307179586;

// Adds to what the buffer already holds, so the notes of a chord sum when called with the same
// `at`. Samples past the end of the buffer are dropped.
void AddTone(std::vector<double>* out, int rate, size_t at, double length, double frequency, const std::string& voice)
{
    const size_t n = size_t(length * rate);
    for (size_t i = 0; i < n && at + i < out->size(); ++i) {
        const double t = double(i) / rate;
        double v = 0.0;
        if (voice == "band") {
            const double vib = 1.0 + 0.004 * std::sin(kTwoPi * 5.5 * t);
            for (int k = 1; k <= 8; ++k)
                v += std::sin(kTwoPi * frequency * k * vib * t) * std::exp(-0.35 * k) / k;
            // The second factor starts at 1.0 and sinks towards 0.85, a slight accent at the start
            // of each note.
            v *= Envelope(t, length, 0.03, 0.08) * (0.85 + 0.15 * std::exp(-6.0 * t));
        } else if (voice == "organ") {
            // The organ's loudness swings by 15 percent six times a second, while the band's `vib`
            // above acts on the pitch.
            const double trem = 1.0 + 0.15 * std::sin(kTwoPi * 6.0 * t);
            static const double kDrawbars[4] = {1.0, 0.5, 0.35, 0.2};
            for (int k = 0; k < 4; ++k)
                v += kDrawbars[k] * std::sin(kTwoPi * frequency * (k + 1) * t);
            v *= 0.6 * trem * Envelope(t, length, 0.01, 0.03);
        } else { // synth
            for (int k = 1; k <= 10; ++k)
                v += std::sin(kTwoPi * frequency * k * t + 0.3 * k) / (k * k * 0.6 + 0.4 * k);
            v *= Envelope(t, length, 0.05, 0.25);
        }
        (*out)[at + i] += v;
    }
}

// Many voices shouting the vowel at about the pitch, none quite together.
void AddShout(std::vector<double>* out, int rate, size_t at, double length, double frequency, char vowel,
              Noise* noise)
{
    double f1 = 0, f2 = 0;
    Formants(vowel, &f1, &f2);
    for (int voice = 0; voice < 10; ++voice) {
        // Up to 4 percent sharp or flat, drawn once per voice. The draws for detune, start and
        // length come in this order from the shared generator; swapping them changes the samples
        // of every crowd song.
        const double detune = 1.0 + 0.04 * noise->Next();
        // Voices 0, 3, 6 and 9 shout a fifth higher than the other six.
        const double f = frequency * detune * (voice % 3 == 0 ? 1.5 : 1.0);
        // Next() is never below -1, so the delay runs from 0 to 0.04 s and the cast to size_t
        // never sees a negative number.
        const size_t start = at + size_t((0.02 + 0.02 * noise->Next()) * rate);
        const double len = length * (0.85 + 0.1 * noise->Next());
        const size_t n = size_t(len * rate);
        // Harmonics are summed up to about 3500 Hz: 13 of them at 261.6 Hz. A pitch above that
        // limit still keeps its fundamental through the max.
        const int harmonics = std::max(1, int(3500.0 / f));
        for (size_t i = 0; i < n && start + i < out->size(); ++i) {
            const double t = double(i) / rate;
            const double glide = 1.0 - 0.08 * t / len; // the shout falls
            double v = 0.0;
            for (int k = 1; k <= harmonics; ++k) {
                const double fk = f * glide * k;
                // A harmonic is loud when it lies near one of the two formants, which is what
                // makes the vowel heard; the 0.05 / k keeps the others faintly present.
                const double a = std::exp(-std::pow((fk - f1) / 220.0, 2)) +
                                 0.6 * std::exp(-std::pow((fk - f2) / 320.0, 2)) + 0.05 / k;
                // Adding the voice number shifts the phase, so that the ten voices do not start in
                // step.
                v += a * std::sin(kTwoPi * fk * t + voice);
            }
            v += 0.08 * noise->Next();
            (*out)[start + i] += 0.18 * v * Envelope(t, len, 0.04, 0.12);
        }
    }
}

// Eight noise bursts of 50 ms, each starting up to 30 ms late and fading to about a third every 8
// ms.
void AddClap(std::vector<double>* out, int rate, size_t at, Noise* noise)
{
    for (int hand = 0; hand < 8; ++hand) {
        const size_t start = at + size_t((0.015 + 0.015 * noise->Next()) * rate);
        const size_t n = size_t(0.05 * rate);
        for (size_t i = 0; i < n && start + i < out->size(); ++i)
            (*out)[start + i] += 0.25 * noise->Next() * std::exp(-double(i) / (0.008 * rate));
    }
}

void AddKick(std::vector<double>* out, int rate, size_t at)
{
    const size_t n = size_t(0.15 * rate);
    double phase = 0.0;
    for (size_t i = 0; i < n && at + i < out->size(); ++i) {
        const double t = double(i) / rate;
        // The pitch drops from 140 Hz towards 50 Hz, so the phase is summed step by step;
        // multiplying the current frequency by t would bend the pitch further than meant.
        phase += kTwoPi * (50.0 + 90.0 * std::exp(-t * 30.0)) / rate;
        (*out)[at + i] += 0.9 * std::sin(phase) * std::exp(-t * 18.0);
    }
}

void AddSnare(std::vector<double>* out, int rate, size_t at, Noise* noise)
{
    const size_t n = size_t(0.1 * rate);
    for (size_t i = 0; i < n && at + i < out->size(); ++i) {
        const double t = double(i) / rate;
        (*out)[at + i] += (0.35 * noise->Next() + 0.2 * std::sin(kTwoPi * 190.0 * t)) * std::exp(-t * 30.0);
    }
}

// Low byte first, whatever the machine's own order. The four bytes must already exist in b.
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = uint8_t(v >> (8 * i));
}

} // namespace

// Appends to *songs and does not clear it, so several texts can fill one list and names must
// differ across all of them. On false the songs accepted before the bad line stay in the list.
bool Music_ParseScoreText(const std::string& text, const std::string& where, std::vector<MusicScoreSong>* songs,
                          std::string* error)
{
    std::istringstream in(text);
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        line = Trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        const std::string at = where + ":" + std::to_string(lineNo) + ": ";
        std::vector<std::string> f = Split(line, '|');
        int from = 0, to = 0;
        bool transposed = false;
        // The prefix is 11 characters long, which is what substr cuts before FROM is read. FROM
        // and TO are then erased, so that both line forms leave NAME, VOICE, BPM and NOTES at f[0]
        // to f[3].
        if (line.rfind("@transpose ", 0) == 0) {
            if (f.size() != 6) {
                *error = at + "want @transpose FROM|TO|NAME|VOICE|BPM|NOTES";
                return false;
            }
            from = std::atoi(f[0].substr(11).c_str());
            to = std::atoi(f[1].c_str());
            f.erase(f.begin(), f.begin() + 2);
            transposed = true;
        } else if (f.size() != 4) {
            *error = at + "want NAME|VOICE|BPM|NOTES";
            return false;
        }
        // A plain line keeps from = to = 0 and passes once. A range needs "{n}" in its name, or
        // its second song is refused as a duplicate.
        for (int n = from; n <= to; ++n) {
            MusicScoreSong s;
            s.name = Trim(f[0]);
            const size_t brace = s.name.find("{n}");
            if (brace != std::string::npos)
                s.name.replace(brace, 3, std::to_string(n));
            s.voice = Trim(f[1]);
            char* end = nullptr;
            s.bpm = std::strtod(f[2].c_str(), &end);
            if (s.name.empty() || !KnownVoice(s.voice) || *end || !(s.bpm >= 20.0 && s.bpm <= 400.0)) {
                *error = at + "a song wants a name, a known voice and a tempo of 20 to 400";
                return false;
            }
            // n = 7 gives -3, n = 10 gives 0 and n = 13 gives 3, after which the cycle starts
            // again.
            if (!ParseNotes(f[3], transposed ? n % 7 - 3 : 0, &s.notes)) {
                *error = at + "want notes PITCH[+PITCH]:BEATS[:VOWEL], such as C4+E4:1 or R:0.5";
                return false;
            }
            for (const MusicScoreSong& other : *songs)
                if (other.name == s.name) {
                    *error = at + "a second song named " + s.name;
                    return false;
                }
            songs->push_back(s);
        }
    }
    return true;
}

bool Music_ParseScore(const std::string& path, std::vector<MusicScoreSong>* songs, std::string* error)
{
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Music_ParseScoreText(text.str(), path, songs, error);
}

// Expects a song as the parser lets it through: a tempo above 0 and at least one note.
std::vector<int16_t> Music_Render(const MusicScoreSong& song, int rate)
{
    const double beat = 60.0 / song.bpm;
    double total = 0.0;
    for (const MusicNote& n : song.notes)
        total += n.beats * beat;
    // The extra 0.3 s lets the last sounds ring out: a kick struck just before the end lasts 0.15
    // s beyond it. The one sample more keeps the buffer from being empty.
    std::vector<double> mix(size_t((total + 0.3) * rate) + 1, 0.0);
    Noise noise{Seed(song.name)};
    double t = 0.0;
    for (const MusicNote& n : song.notes) {
        // Taken from the running time in seconds, so truncation to a sample does not add up from
        // note to note.
        const size_t at = size_t(t * rate);
        const double length = n.beats * beat;
        if (song.voice == "clap") {
            if (!n.pitches.empty())
                AddClap(&mix, rate, at, &noise);
        } else {
            for (int p : n.pitches) {
                if (song.voice == "crowd")
                    AddShout(&mix, rate, at, length, Frequency(p), n.vowel, &noise);
                else
                    AddTone(&mix, rate, at, length * 0.95, Frequency(p), song.voice);
            }
        }
        t += length;
    }
    // The band and the synth keep time on their drums.
    if (song.voice == "band" || song.voice == "synth")
        for (int b = 0; b * beat < total - 1e-9; ++b) {
            const size_t at = size_t(b * beat * rate);
            if (b % 2 == 0)
                AddKick(&mix, rate, at);
            else
                AddSnare(&mix, rate, at, &noise);
        }
    // Starts above 0 so that a song of rests only divides by something and stays silent. Otherwise
    // the loudest sample lands on 22000, within the 16-bit range.
    double peak = 1e-9;
    for (double v : mix)
        peak = std::max(peak, std::fabs(v));
    std::vector<int16_t> pcm(mix.size());
    for (size_t i = 0; i < mix.size(); ++i)
        pcm[i] = int16_t(std::lround(mix[i] / peak * 22000.0));
    return pcm;
}

std::vector<uint8_t> Music_BuildSongIndex(const std::vector<std::string>& names)
{
    std::vector<MusicSongIndexEntry> entries;
    // The sample number is the place in `names` before sorting, so `names` must stand in the order
    // of the bank's samples.
    for (size_t i = 0; i < names.size(); ++i)
        entries.push_back({uint32_t(i), 0u, Music_HashSongName(names[i].c_str())});
    std::stable_sort(entries.begin(), entries.end(),
                     [](const MusicSongIndexEntry& a, const MusicSongIndexEntry& b) { return a.hash < b.hash; });
    std::vector<uint8_t> b(8 + entries.size() * sizeof(MusicSongIndexEntry), 0);
    Put32(b, 4, uint32_t(entries.size()));
    // Three words per entry after the 8-byte head, so entry 1 starts at byte 20.
    for (size_t i = 0; i < entries.size(); ++i) {
        Put32(b, 8 + 12 * i, entries[i].sample);
        Put32(b, 12 + 12 * i, entries[i].bank);
        Put32(b, 16 + 12 * i, entries[i].hash);
    }
    return b;
}

std::vector<uint8_t> Music_BuildCategoryTable(const std::string& text, const std::vector<std::string>& names,
                                              std::string* error)
{
    std::vector<uint8_t> b(kMusicTableBytes, 0);
    // Every category starts empty, its chances 0.
    std::istringstream in(text);
    int lineNo = 0;
    bool seen[kMusicCategoryCount] = {};
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        line = Trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        const std::string at = "line " + std::to_string(lineNo) + ": ";
        const std::vector<std::string> f = Split(line, '|');
        const int index = std::atoi(f[0].c_str());
        const std::vector<std::string> chances = f.size() == 4 ? Split(f[1], ',') : std::vector<std::string>();
        // The tests rely on their order: seen[index] is read only once the index is known to be in
        // range.
        if (f.size() != 4 || index < 0 || index >= kMusicCategoryCount || seen[index] ||
            chances.size() != size_t(kMusicImportanceLevels)) {
            *error = at + "want INDEX (0 to 24, once)|SIX,CHANCES|PRIORITY|SONGS";
            return {};
        }
        seen[index] = true;
        // One word precedes the categories, so with 1828 bytes each, category 2 starts at 4 + 3656
        // = 3660.
        const size_t c = 4 + size_t(index) * sizeof(MusicCategory);
        for (int k = 0; k < kMusicImportanceLevels; ++k)
            Put32(b, c + offsetof(MusicCategory, chance) + 4 * k, uint32_t(std::atoi(chances[k].c_str())));
        Put32(b, c + offsetof(MusicCategory, priority), uint32_t(std::atoi(f[2].c_str())));
        std::istringstream songs(f[3]);
        int count = 0;
        for (std::string token; songs >> token; ++count) {
            const std::vector<std::string> s = Split(token, ':');
            const int kind = std::atoi(s[0].c_str());
            // Also guarantees that s[1] exists for kind 5 below. The count is tested before
            // anything is written, so a 65th song cannot run into the fields behind the array.
            if (count >= kMusicSongsPerCategory || kind < 1 || kind > 5 || s.size() > 3 ||
                (s.size() == 3 && s[2] != "band") || (kind == 5 && s.size() < 2)) {
                *error = at + "want at most 64 songs KIND[:NAME][:band], kind 5 with a name";
                return {};
            }
            uint32_t key = 0;
            if (kind == 5) {
                if (std::find(names.begin(), names.end(), s[1]) == names.end()) {
                    *error = at + "no song named " + s[1];
                    return {};
                }
                // The same hash as in Music_BuildSongIndex, which is how a key here finds its
                // entry there. Other kinds keep key 0.
                key = Music_HashSongName(s[1].c_str());
            }
            const size_t song = c + size_t(count) * sizeof(MusicSong);
            Put32(b, song, uint32_t(kind));
            Put32(b, song + 4, key);
            // "5:NAME:band" and "2:band" both set the flag.
            Put32(b, song + 8, s.size() == 3 || (s.size() == 2 && s[1] == "band") ? 1 : 0);
        }
        Put32(b, c + offsetof(MusicCategory, songCount), uint32_t(count));
        Put32(b, c + offsetof(MusicCategory, lastSong), 0xFFFFFFFFu);
    }
    return b;
}
