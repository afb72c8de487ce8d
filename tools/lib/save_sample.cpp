/*
 * Builds two small, repeatable inputs: a roster package and the text of a name list. Nearly every
 * value comes from a player, team or line number by remainders, so the content is the same on each
 * run while neighbouring records differ. For the package, one RosterWriterContent is filled with
 * an arena, texts, players, teams and templates that refer to each other by index;
 * RosterWriter_BuildBlock packs it and RosterWriter_BuildChunk wraps the result. The name list
 * needs none of this and is put together as plain text.
 */
#include "lib/save_sample.h"

#include "Game/data/RosterData.h"
#include "lib/roster_writer.h"

namespace {

// Far fewer teams and players than the game's 340 and 5,522: an image's
// records of slots the roster does not have are checked but not unpacked,
// which keeps a load quick enough to fuzz. The players of the teams come
// first, then unattached ones.
constexpr int kSampleTeams = 40;
// With 12 players to a team this is 40 * 12 + 120 = 600: ids 0 to 479 are on teams, 480 to 599 go
// to the pool.
constexpr int kPlayerCount = kSampleTeams * kRosterPlayersPerTeam + 120;

// Turns each char into one UTF-16 unit without decoding, so it suits ASCII text only.
std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Id 13 gets injury type 14 with duration 5, while id 14 gets neither. Ratings stay within 20 to
// 98.
PlayerRecord Player(int id)
{
    PlayerRecord r{};
    r.id = uint16_t(id);
    r.classYear = uint8_t(id % 4);
    r.position = int8_t(id % 5);
    r.position2 = int8_t((id + 1) % 5);
    r.startingSlot = -1;
    r.bestHand = id % 7 != 0 ? 1 : 0;
    r.jersey = uint8_t(id % 56);
    r.height = uint16_t(70 + id % 17);
    r.weight = uint16_t(160 + id % 120);
    r.injuryType = uint8_t(id % 13 == 0 ? 1 + id % 36 : 0);
    r.injuryDuration = r.injuryType ? uint8_t(1 + id % 9) : 0;
    for (int k = 0; k < kPlayerRatingCount; ++k)
        r.ratings[k] = int8_t(20 + (id * 7 + k * 13) % 79);
    for (int k = 0; k < kPlayerAppearanceCount; ++k)
        r.appearance[k] = uint8_t((id + k) % 4);
    // Has to follow the loop above, which would put 0 to 3 back into these entries.
    for (int offset : {86, 87, 88, 102, 104, 109})
        r.appearance[PlayerAppearanceIndex(offset)] = 255;
    return r;
}

} // namespace

std::vector<uint8_t> SaveSample_RosterPackage(std::string* error)
{
    RosterWriterContent c;
    RosterWriterArena arena;
    arena.record.id = 340;
    arena.record.available = 1;
    arena.name = Wide("Hall");
    arena.subtitle = Wide("Court");
    arena.stadiumPackage = "s340";
    c.arenas.push_back(arena);
    RosterWriterText text;
    text.text1 = Wide("Town");
    text.text2 = Wide("School");
    c.texts.push_back(text);

    c.players.resize(kPlayerCount);
    for (int id = 0; id < kPlayerCount; ++id) {
        c.players[id].record = Player(id);
        c.players[id].firstName = Wide("F" + std::to_string(id));
        c.players[id].lastName = Wide("L" + std::to_string(id));
    }
    for (int id = kSampleTeams * kRosterPlayersPerTeam; id < kPlayerCount; ++id)
        c.poolSaved.push_back(uint32_t(id));
    c.poolCurrent = c.poolSaved;

    for (int t = 0; t < kSampleTeams; ++t) {
        RosterWriterTeam team;
        team.record.id = t;
        team.record.conference = uint8_t(t % kRosterConferenceCount);
        team.record.offenseWeight = 50;
        team.name = Wide("Team " + std::to_string(t));
        team.selectName = team.name;
        team.name2 = Wide("Side " + std::to_string(t));
        team.arena = 0;
        team.playbookFile = "pbGen.iff";
        team.shortName = "T" + std::to_string(t);
        team.coachFirstName = "Coach";
        team.coachLastName = "C" + std::to_string(t);
        for (int k = 0; k < kRosterPlayersPerTeam; ++k) {
            const int id = t * kRosterPlayersPerTeam + k;
            // Player() left the slot at -1; the first five of the team now get 0 to 4.
            c.players[id].record.startingSlot = int8_t(k < 5 ? k : -1);
            team.roster.push_back(id);
        }
        team.savedRoster = team.roster;
        // Lineup l starts at the team's player l and wraps within the team: lineup 2 of team 1
        // begins with ids 14, 15, 16.
        for (int l = 0; l < kRosterLineupCount; ++l)
            for (int s = 0; s < kRosterLineupSize; ++s)
                team.record.lineups[l][s] = team.record.savedLineups[l][s] =
                    uint16_t(t * kRosterPlayersPerTeam + (l + s) % kRosterPlayersPerTeam);
        c.teams.push_back(team);
    }
    // Ids 0 to 4 give positions 0 to 4, so there is one template for each position.
    for (int pos = 0; pos < 5; ++pos) {
        RosterWriterPlayer t;
        t.record = Player(pos);
        c.templates.push_back(t);
    }
    c.dates.push_back({1, 0, 1, 11, 20, 3, {0, 0}});

    const std::vector<uint8_t> block = RosterWriter_BuildBlock(c, error);
    if (block.empty())
        return {};
    return RosterWriter_BuildChunk(block);
}

std::string SaveSample_NameList()
{
    // Enough names that every slot gets a pair of its own: 140 last names
    // and 70 first names, most open to every name group.
    static const char kConsonants[] = "BCDFGHKLMNPRST";
    static const char kVowels[] = "aeiou";
    static const char kGroups[] = "AAAAWBHAID";
    std::string text;
    // Runs on through both sections, so the third field is unique: the last names start with
    // "1,Babton,0,A," and the first names with "3,Baran,140,A,".
    int n = 0;
    for (const char* suffix : {"ton", "ley"})
        for (const char* c = kConsonants; *c; ++c)
            for (const char* v = kVowels; *v; ++v, ++n)
                text += std::to_string(1 + n % 5) + "," + *c + *v + "b" + suffix + "," + std::to_string(n) + "," +
                        kGroups[n % 10] + ",\n";
    text += ",,,,\n";
    for (const char* c = kConsonants; *c; ++c)
        for (const char* v = kVowels; *v; ++v, ++n)
            text += std::to_string(1 + n % 3) + "," + *c + *v + "ran," + std::to_string(n) + "," + kGroups[n % 10] +
                    ",\n";
    text += ",,,,\n";
    return text;
}
