// The default data set's recruiting map as the recruiting code reads it:
// STATES.TXT with a line per state, CITYDATA.TXT with the cities of a state
// together, every state with cities, and one line feed more than cities.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_disc_fixture.h"

namespace {

// Reads the data set's two map files directly, without the game's loaders, and checks what those
// loaders count on: field counts, name lengths, value ranges and the order of the states. Both
// tests get their rows from Lines, and the city test walks them once, comparing each change of
// state with this table. A code's place here is the state's index, so the order must not change.
const char* const kCodes[51] = {"AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "DC", "FL", "GA", "HI", "ID",
                                "IL", "IN", "IA", "KS", "KY", "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO",
                                "MT", "NE", "NV", "NH", "NJ", "NM", "NC", "ND", "NY", "OH", "OK", "OR", "PA",
                                "RI", "SC", "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY"};

// Splits the file into lines and comma-separated fields, and counts line feeds over the raw bytes.
// Empty lines are dropped from the result but their feeds still count. An empty field after a
// final comma is lost, and a file that cannot be opened gives no lines and 0 feeds.
std::vector<std::vector<std::string>> Lines(const std::string& file, size_t* feeds)
{
    std::ifstream in(DefaultDiscDir() + "/" + file, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    *feeds = size_t(std::count(all.begin(), all.end(), '\n'));
    std::vector<std::vector<std::string>> lines;
    std::istringstream text(all);
    std::string line;
    while (std::getline(text, line)) {
        if (line.empty())
            continue;
        std::vector<std::string> fields;
        std::istringstream split(line);
        std::string f;
        while (std::getline(split, f, ','))
            fields.push_back(f);
        lines.push_back(fields);
    }
    return lines;
}

TEST(RecruitMapData, EveryStateHasItsLineRegionAndWeight)
{
    size_t feeds = 0;
    const auto states = Lines("STATES.TXT", &feeds);
    ASSERT_EQ(states.size(), 51u);
    for (const auto& s : states) {
        ASSERT_EQ(s.size(), 3u);
        EXPECT_GE(std::stoi(s[0]), 1);
        EXPECT_LE(std::stoi(s[0]), 6);
        EXPECT_LT(std::stoi(s[1]), 32) << "the weight shares a word with the region";
        // A carriage return at the end of the line would count toward the fifteen characters.
        EXPECT_LE(s[2].size(), 15u);
    }
}

TEST(RecruitMapData, TheCitiesOfAStateStandTogether)
{
    size_t feeds = 0;
    const auto cities = Lines("CITYDATA.TXT", &feeds);
    EXPECT_EQ(feeds, cities.size() + 1) << "the last line feed ends no city: every city is read";
    std::set<std::string> done;
    std::string current;
    size_t code = 0;
    for (const auto& c : cities) {
        ASSERT_EQ(c.size(), 5u);
        if (c[0] != current) {
            // insert reports false for a code already in the set, which catches a state whose
            // cities are split into two blocks.
            EXPECT_TRUE(done.insert(c[0]).second) << c[0] << " comes back after another state";
            // This has to stop the test, because code indexes kCodes on the next line.
            ASSERT_LT(code, 51u);
            EXPECT_EQ(c[0], kCodes[code]) << "the states in code order";
            ++code;
            current = c[0];
        }
        EXPECT_LE(c[1].size(), 19u);
        EXPECT_GT(std::stoi(c[2]), 0);
    }
    EXPECT_EQ(done.size(), 51u) << "every state has cities";
}

} // namespace
