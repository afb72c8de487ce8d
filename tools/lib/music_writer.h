// Music of our own: songs written as scores (see data/music/band.txt),
// synthesised to PCM, and the three things the game reads of them: a bank of
// streamed samples ("AUSB" and its stream file, as a speech bank's), the song
// name index ("HASHSONG") and the table of music categories ("CrowdAudio").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct MusicNote {
    std::vector<int> pitches; // MIDI numbers; none: a rest
    double beats = 1.0;
    char vowel = 'a'; // the crowd's shout
};

struct MusicScoreSong {
    std::string name;
    std::string voice; // "band", "organ", "synth", "crowd", "clap"
    double bpm = 120.0;
    std::vector<MusicNote> notes;
};

// Score lines are NAME|VOICE|BPM|NOTES, a note PITCH[+PITCH...]:BEATS[:VOWEL]
// (C4, F#3, Bb2; R rests). "@transpose FROM|TO|NAME|VOICE|BPM|NOTES" makes a
// song for every n of FROM..TO, named with "{n}" replaced and transposed by
// n mod 7 - 3 semitones. False with the line in *error.
bool Music_ParseScore(const std::string& path, std::vector<MusicScoreSong>* songs, std::string* error);
bool Music_ParseScoreText(const std::string& text, const std::string& where, std::vector<MusicScoreSong>* songs,
                          std::string* error);

// The song as mono PCM at `rate`; the same song gives the same samples.
std::vector<int16_t> Music_Render(const MusicScoreSong& song, int rate);

// The "HASHSONG" item's body: {0, count, {sample i, bank 0, hash of name i}
// sorted by hash}.
std::vector<uint8_t> Music_BuildSongIndex(const std::vector<std::string>& names);

// Category rows are INDEX|CHANCES|PRIORITY|SONGS: six chances in percent
// (importance levels 0 to 5), and songs KIND[:NAME][:band]; kind 5 names a
// song of `names` (its hash is the key), kinds 1 to 4 are named by the home
// team. The body of the "CrowdAudio" item: a word, then the 25 categories
// of 1828 bytes. Empty with the line in *error.
std::vector<uint8_t> Music_BuildCategoryTable(const std::string& text, const std::vector<std::string>& names,
                                              std::string* error);
