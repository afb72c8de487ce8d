// Writers of the play data and the playbooks: the member archive of plays
// (".kpl" members, the body of the "PLIMPLAYS" package's DATA item) and the
// 'PLAY' chunk body of a playbook file, with their text sources.
//
// Play source (plays.txt), one block per play:
//   play NAME
//   header W1 W2 W3 W4 W5        (the five header words; W1's low byte: steps)
//   role SCRIPT                  (up to five; spaces in the script are dropped)
//   branch KEY VALUE KIND ARGUMENT
//   end
// Playbook source (playbooks.txt):
//   playbook FILE NAME CRASH TEMPO FASTBREAK
//   entry PLAY NAME | WEIGHT
//   end
//   teams WEIGHTS... | PLAY | PLAY ...   (every team playbook: a rotation of
//                                         the plays, one per weight)
// Lines starting with '#' and blank lines are skipped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PlaySource {
    std::string name;
    uint32_t header[5] = {};
    std::vector<std::string> roles;
    struct Branch {
        uint32_t key, value, kind, argument;
    };
    std::vector<Branch> branches;
};

struct PlaybookEntrySource {
    std::string play;
    float weight = 0.0f;
};

struct PlaybookSource {
    std::string file;
    std::string name;
    float crashBoards = 0.4f;
    float gameTempo = 0.5f;
    float fastBreak = 0.5f;
    std::vector<PlaybookEntrySource> entries;
};

struct PlaybookTeamsSource {
    std::vector<float> weights;
    std::vector<std::string> plays;
};

// The data of one member: header, role scripts (each with its NUL) and, with
// branches, the "BRCH" section with its records after the count.
std::vector<uint8_t> PlayWriter_BuildMember(const PlaySource& play);
// Members one after another: name + ".kpl", NUL, u32 size, data.
std::vector<uint8_t> PlayWriter_BuildArchive(const std::vector<PlaySource>& plays);

// The 'PLAY' chunk body of a playbook. Each entry carries its own play record
// (from the play of that name in `plays`, else one with no scripts) and a
// diagram block whose first byte is the scale step 1.
std::vector<uint8_t> PlaybookWriter_BuildBody(const PlaybookSource& book,
                                              const std::vector<PlaySource>& plays);
// A playbook file: one 'PLAY' item "plb" holding the body.
std::vector<uint8_t> PlaybookWriter_BuildPackage(const PlaybookSource& book,
                                                 const std::vector<PlaySource>& plays);
// A play-data file: one DATA item "plays" holding the archive.
std::vector<uint8_t> PlayWriter_BuildPackage(const std::vector<PlaySource>& plays);

// Text sources; false with a reason (file and line) on a bad line.
bool PlayWriter_ParsePlays(const std::string& text, std::vector<PlaySource>* out, std::string* error);
bool PlaybookWriter_ParsePlaybooks(const std::string& text, std::vector<PlaybookSource>* books,
                                   PlaybookTeamsSource* teams, std::string* error);
