/*
 * Turns '|'-separated text into rows of fields and reads the conference column of a team list.
 * TextTable_Read loads a whole file and hands it to TextTable_Parse, so text from disk and from
 * memory follows the same rules. TextTable_ReadTeamConferences builds on that and checks the order
 * and number of the rows.
 */
#include "lib/text_table.h"

#include <fstream>
#include <sstream>

std::vector<std::string> TextTable_Split(const std::string& s, char c)
{
    std::vector<std::string> out;
    std::string cur;
    for (char ch : s) {
        if (ch == c) {
            out.push_back(cur);
            cur.clear();
        } else if (ch != '\r') {
            cur += ch;
        }
    }
    out.push_back(cur);
    return out;
}

void TextTable_Parse(const std::string& text, std::vector<TextTableRow>* rows)
{
    rows->clear();
    std::stringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // With CRLF line ends std::getline may leave the '\r' on the line, and a blank line would
        // then count as a row.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        TextTableRow row{number, {}};
        std::stringstream ss(line);
        std::string field;
        // std::getline yields nothing after a final '|', so "a|b|" gives two fields here, where
        // TextTable_Split gives three.
        while (std::getline(ss, field, '|'))
            row.fields.push_back(field);
        rows->push_back(std::move(row));
    }
}

bool TextTable_Read(const std::string& path, std::vector<TextTableRow>* rows)
{
    rows->clear();
    std::ifstream in(path);
    if (!in)
        return false;
    std::stringstream text;
    text << in.rdbuf();
    TextTable_Parse(text.str(), rows);
    return true;
}

bool TextTable_ReadTeamConferences(const std::string& path, int count, std::vector<int>* conferences,
                                   std::string* error)
{
    std::vector<TextTableRow> teams;
    if (!TextTable_Read(path, &teams)) {
        *error = "cannot read " + path;
        return false;
    }
    conferences->clear();
    for (const TextTableRow& row : teams) {
        // Rows past the first count teams are not looked at, so a longer list is accepted.
        if (int(conferences->size()) == count)
            break;
        // The number of conferences collected so far is also the next index: the third row must
        // start with "2", and a gap or a repeated index fails.
        if (row.fields.size() < 2 || row.fields[0] != std::to_string(conferences->size())) {
            *error = path + ":" + std::to_string(row.line) + ": team " + std::to_string(conferences->size()) +
                     " expected";
            return false;
        }
        conferences->push_back(std::stoi(row.fields[1]));
    }
    if (int(conferences->size()) != count) {
        *error = path + " lists " + std::to_string(conferences->size()) + " teams, not " + std::to_string(count);
        return false;
    }
    return true;
}
