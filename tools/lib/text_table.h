// The text tables of the data sources: one row a line, fields split at '|',
// comment lines (starting with '#') and blank lines left out.
#pragma once

#include <string>
#include <vector>

struct TextTableRow {
    int line;                           // 1-based line number in the file
    std::vector<std::string> fields;
};

// The fields of a line split at c (carriage returns dropped); a line without
// c is one field, an empty line one empty field.
std::vector<std::string> TextTable_Split(const std::string& s, char c);

// The rows of a table held in memory.
void TextTable_Parse(const std::string& text, std::vector<TextTableRow>* rows);
// False when the file cannot be read.
bool TextTable_Read(const std::string& path, std::vector<TextTableRow>* rows);

// The conferences of the first `count` teams of data/roster/teams.txt
// (index|conference|...), which must list them in index order. False with a
// reason otherwise.
bool TextTable_ReadTeamConferences(const std::string& path, int count, std::vector<int>* conferences,
                                   std::string* error);
