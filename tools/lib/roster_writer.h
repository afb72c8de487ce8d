// Writer of the roster resource: builds the 'ROST' block from in-memory lists
// of teams, players, arenas, dates and texts, with every pointer field stored
// as a self-relative offset plus one, and wraps it as the item of a 'ROST'
// chunk (through the package writer).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Game/data/RosterData.h"

// A record's scalar fields come from `record`; its pointer fields are written
// from the texts and indexes beside it (a missing text is a null pointer).
struct RosterWriterPlayer {
    PlayerRecord record{};
    std::optional<std::u16string> lastName;
    std::optional<std::u16string> firstName;
};

struct RosterWriterTeam {
    TeamRecord record{};            // roster counts are taken from the lists below
    std::optional<std::u16string> name;
    std::optional<std::u16string> selectName;
    std::optional<std::u16string> name2;
    int arena = -1;                 // index into the arenas, -1 none
    std::optional<std::string> playbookFile;
    std::optional<std::string> shortName;
    std::optional<std::string> coachFirstName;
    std::optional<std::string> coachLastName;
    std::vector<int> roster;        // player indexes, depth order (at most 18)
    std::vector<int> savedRoster;
};

struct RosterWriterArena {
    ArenaRecord record{};
    std::optional<std::u16string> name;
    std::optional<std::u16string> subtitle;
    std::optional<std::string> stadiumPackage;
};

struct RosterWriterText {
    uint32_t word0 = 0;
    std::optional<std::u16string> text1;
    std::optional<std::u16string> text2;
};

struct RosterWriterContent {
    std::vector<RosterWriterPlayer> players;
    std::vector<RosterWriterPlayer> templates;
    std::vector<RosterWriterTeam> teams;
    std::vector<SeasonDateRecord> dates;
    std::vector<RosterWriterArena> arenas;
    std::vector<RosterWriterText> texts;
    std::vector<uint32_t> poolCurrent;   // player indexes, at most 2500
    std::vector<uint32_t> poolSaved;
};

// The block in its stored (relocatable) form. Fails (empty result, message in
// *error) on an index out of range or a list that is too long.
std::vector<uint8_t> RosterWriter_BuildBlock(const RosterWriterContent& content,
                                             std::string* error = nullptr);

// The bytes of one 'ROST' chunk: header, item (named itemName) and the block.
std::vector<uint8_t> RosterWriter_BuildChunk(const std::vector<uint8_t>& block,
                                             const char* itemName = "ROSTER");

// Offset of the block inside a chunk built by RosterWriter_BuildChunk.
uint32_t RosterWriter_BlockOffsetInChunk(const std::vector<uint8_t>& chunk);

// Writes a package holding the roster chunk. Answers false with a message.
bool RosterWriter_WritePackage(const std::string& path, const RosterWriterContent& content,
                               std::string* error = nullptr);
bool RosterWriter_WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes,
                             std::string* error = nullptr);

// Stores at `field` the self-relative offset (plus one) of `target`, both
// offsets into the same buffer.
void RosterWriter_PutOffset(std::vector<uint8_t>& buffer, uint32_t field, uint32_t target);
