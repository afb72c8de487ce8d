// mkroster: builds the default roster resource (roster.iff) from the text
// sources in data/roster/ (the listed teams' coaches from coaches.txt). Every draw comes from one fixed-seed generator, so
// the same sources always give the same file.
//
//   mkroster <source folder> <output file>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Game/core/zkrandom.h"
#include "Game/data/RosterData.h"
#include "lib/coach_data_writer.h"
#include "lib/roster_writer.h"
#include "lib/text_table.h"

namespace {

constexpr uint32_t kSeed = 0x524F5354u;   // "ROST"
constexpr int kPoolFirst = kRosterTeamPlayerSlots;                 // 4080
constexpr int kPoolPlayers = kRosterCreatedFirstId - kPoolFirst;   // 1420 unattached players
constexpr int kPlayerCount = kRosterCreatedFirstId + kRosterCreatedCount;   // 5522
constexpr int kGenericArenaId = 340;
constexpr int kStreetCourtFirstId = 600;   // street courts 600..608, one per street-court setting
constexpr int kStreetCourtCount = 9;

ZkRandom g_rng;

uint32_t Draw() { return uint32_t(ZkRandom_Next(&g_rng)); }
int Range(int lo, int hi) { return lo + int(Draw() % uint32_t(hi - lo + 1)); }
float Unit() { return float(Draw() % 10001u) / 10000.0f; }
template <class T>
const T& Pick(const std::vector<T>& v) { return v[Draw() % v.size()]; }

std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

bool g_failed = false;
void Fail(const std::string& text)
{
    std::fprintf(stderr, "mkroster: %s\n", text.c_str());
    g_failed = true;
}

// Lines of a source file without comments and blanks; fields split at '|'.
std::vector<std::vector<std::string>> ReadTable(const std::string& path, size_t fields)
{
    std::vector<std::vector<std::string>> rows;
    std::vector<TextTableRow> table;
    if (!TextTable_Read(path, &table)) {
        Fail("cannot read " + path);
        return rows;
    }
    for (TextTableRow& row : table) {
        if (row.fields.size() != fields) {
            Fail(path + ":" + std::to_string(row.line) + ": expected " + std::to_string(fields) +
                 " fields");
            continue;
        }
        rows.push_back(std::move(row.fields));
    }
    return rows;
}

std::vector<std::string> ReadList(const std::string& path)
{
    std::vector<std::string> list;
    for (auto& row : ReadTable(path, 1))
        list.push_back(row[0]);
    if (list.empty())
        Fail(path + " lists nothing");
    return list;
}

int VenueType(const std::string& s)
{
    if (s == "fieldhouse")
        return 0;
    if (s == "arena")
        return 1;
    if (s == "stadium")
        return 2;
    Fail("unknown venue type '" + s + "'");
    return 1;
}

// ---------------------------------------------------------------------------
// Players

// Each rating's offset from a player's level, by position PG, SG, SF, PF, C.
// Ratings that take fixed steps are drawn separately (offset unused). The
// game reads a shooting rating as the chance of a make before the defence
// takes its share (a free throw's rating / 99 is his free-throw chance), and
// a three taken near the arc gets up to 0.15 on top, so the shooting offsets
// sit below college percentages. Handling sits high at every position: a
// computer drive gives up as soon as its chance to create a shot falls below
// a bar that drops steeply with Handle Ball (0.5 at 70, 0.2 at 90), and with
// handling near the level the offence gave up nearly every drive, passed the
// ball around and shot when the shot clock forced it (a fifth of the shots,
// with under 5 s left). With three-point offsets 10 higher the teams made
// 44 % of their threes (college teams about 34 %); the computer chooses a
// three by the same rating, so the lower offsets also cost attempts (about 16
// a game then, 10 now). Over 200 seeded computer games of 20-minute halves the teams shoot
// about 47 % from the field, 36 % from three and 75 % from the line and take
// about 33 rebounds a game.
const int kRatingOffsets[kPlayerRatingCount][5] = {
    {-7, -2, 3, 6, 8},        // Shot Close
    {-4, -1, -6, -11, -17},   // Shot Medium
    {-25, -23, -33, -43, -56},  // Shot Three Point
    {19, 19, 14, 9, 2},       // Shot Free Throw
    {5, 5, 5, 0, -5},         // Shot Layup
    {-15, -5, 5, 8, 10},      // Shot Dunk
    {-20, -10, 0, 5, 5},      // Dunk Range
    {0, 0, 0, 0, 0},          // Dunk Standing
    {45, 38, 30, 20, 10},     // Handle Ball
    {15, 3, 0, -5, -10},      // Pass
    {0, 0, 0, 0, 0},          // Offense Clutch
    {0, 0, 0, 0, 0},          // Shoot or Pass
    {-20, -10, 0, 12, 15},    // Low Post
    {-20, -10, 0, 12, 15},    // Low Post Defense
    {3, 3, 3, 3, 3},          // Defense
    {-20, -12, 0, 10, 18},    // Block
    {12, 8, 0, -8, -15},      // Steal
    {0, 0, 0, 0, 0},          // Defense Clutch
    {-18, -10, 0, 10, 15},    // Rebound Offense
    {-15, -8, 0, 10, 15},     // Rebound Defense
    {15, 10, 0, -10, -18},    // Speed
    {5, 5, 0, 0, -5},         // Stamina
    {0, 0, 0, 0, 0},          // Emotion
    {0, 0, 0, 0, 0},          // Durability
    {0, 0, 0, 0, 0},          // Fouling
    {0, 0, 0, 0, 0},          // Defense Awareness
};

// Dunk Range counts feet from the basket at the take-off (the game multiplies
// it by 30.48 and drives start their finish from that far out), so it stays a
// few feet: guards dunk only at the rim, big men from a step or two out.
const int kDunkRangeFeet[5][2] = {{0, 3}, {1, 4}, {2, 6}, {3, 8}, {4, 9}};

// Dunk Standing is read raw against 50 under the basket (70 and 80 farther
// out), and a standing dunk goes in whoever stands by: only a third of the
// centres and a sixth of the power forwards dunk from a standstill, the others
// take the standing layup (with more, dunks were one in seven field goals).
int StandingDunk(int pos)
{
    const int r = Range(0, 5);
    switch (pos) {
    case kPositionPointGuard:
    case kPositionShootingGuard: return 0;
    case kPositionSmallForward: return 0;
    case kPositionPowerForward: return r == 0 ? 50 : 0;
    default: return r == 0 ? 99 : r == 1 ? 50 : 0;
    }
}

const int kHeightRange[5][2] = {{70, 76}, {74, 78}, {77, 81}, {79, 83}, {81, 87}};

int8_t Rating(int v) { return int8_t(std::clamp(v, 1, 99)); }

int SecondPosition(int pos)
{
    switch (pos) {
    case kPositionPointGuard: return kPositionShootingGuard;
    case kPositionCenter: return kPositionPowerForward;
    default: return Range(0, 1) ? pos + 1 : pos - 1;
    }
}

// The appearance bytes without an option chosen hold 255.
void FillAppearance(PlayerRecord& r)
{
    for (int k = 0; k < kPlayerAppearanceCount; ++k)
        r.appearance[k] = uint8_t(Range(0, 3));
    for (int offset : {86, 87, 88, 102, 104, 109})
        r.appearance[PlayerAppearanceIndex(offset)] = 255;
    r.appearance[kAppearanceSkinColour] = uint8_t(Range(0, 4));
    r.appearance[PlayerAppearanceIndex(81)] = uint8_t(Range(0, 9));   // hair style
    r.appearance[PlayerAppearanceIndex(91)] = uint8_t(Range(0, 15));  // face
}

// A player of the given position around a level of 0..1.
PlayerRecord MakePlayer(int id, int pos, float quality)
{
    PlayerRecord r{};
    r.id = uint16_t(id);
    r.classYear = uint8_t(Range(0, 3));
    r.formLevel = uint8_t(Range(2, 5));
    r.position = int8_t(pos);
    r.position2 = int8_t(SecondPosition(pos));
    r.startingSlot = -1;
    r.bestHand = Range(0, 9) != 0 ? 1 : 0;
    r.templateValue = uint16_t(Range(0, 100));
    r.height = uint16_t(Range(kHeightRange[pos][0], kHeightRange[pos][1]));
    r.weight = uint16_t(std::clamp(int(r.height) * 11 / 2 - 228 + Range(-15, 15), 150, 290));

    int level = 40 + int(quality * 45.0f) + Range(-8, 8);
    for (int k = 0; k < kPlayerRatingCount; ++k)
        r.ratings[k] = Rating(level + kRatingOffsets[k][pos] + Range(-6, 6));
    r.ratings[kRatingDunkRange] = int8_t(Range(kDunkRangeFeet[pos][0], kDunkRangeFeet[pos][1]) + (level >= 70 ? 1 : 0));
    r.ratings[kRatingDunkStanding] = int8_t(StandingDunk(pos));
    r.ratings[kRatingOffenseClutch] = int8_t(Range(0, 2) * 10);
    r.ratings[kRatingShootOrPass] = int8_t(Pick(std::vector<int>{50, 66, 99}));
    r.ratings[kRatingDefenseClutch] = int8_t(Range(0, 2) * 10);
    r.ratings[kRatingStamina] = Rating(60 + int(quality * 25.0f) + kRatingOffsets[kRatingStamina][pos] + Range(-5, 8));
    r.ratings[kRatingEmotion] = int8_t(Range(0, 10));
    r.ratings[kRatingDurability] = int8_t(Range(60, 95));
    // A contact on a shooter is a foul at Fouling / 99 of a small base chance,
    // so college teams' 20-odd free throws a game want the rating high.
    r.ratings[kRatingFouling] = int8_t(Range(75, 99));
    r.ratings[kRatingDefenseAwareness] = int8_t(Pick(std::vector<int>{50, 70, 90}));
    r.salaryTier = uint8_t(std::clamp((level - 35) * 63 / 55, 0, 63));
    FillAppearance(r);
    return r;
}

// Upper (ratings at the top of the range) and lower templates of a position;
// every field drawn between the two is at least as large in the upper one.
PlayerRecord MakeTemplate(int pos, bool upper)
{
    PlayerRecord r{};
    r.classYear = 1;
    r.position = int8_t(pos);
    r.position2 = int8_t(pos == kPositionCenter ? kPositionPowerForward : pos + 1);
    r.startingSlot = -1;
    r.bestHand = 1;
    r.templateValue = upper ? 100 : 0;
    r.height = uint16_t(kHeightRange[pos][upper ? 1 : 0]);
    r.weight = uint16_t(upper ? int(r.height) * 11 / 2 - 210 : int(r.height) * 11 / 2 - 245);
    int level = upper ? 88 : 35;
    for (int k = 0; k < kPlayerRatingCount; ++k)
        r.ratings[k] = Rating(level + kRatingOffsets[k][pos]);
    r.ratings[kRatingDunkRange] = int8_t(upper ? kDunkRangeFeet[pos][1] + 1 : kDunkRangeFeet[pos][0]);
    r.ratings[kRatingDunkStanding] = int8_t(upper ? 99 : 0);
    r.ratings[kRatingStamina] = int8_t(upper ? 95 : 55);
    r.ratings[kRatingEmotion] = int8_t(upper ? 10 : 0);
    r.ratings[kRatingDurability] = int8_t(upper ? 95 : 55);
    r.ratings[kRatingFouling] = int8_t(upper ? 85 : 35);
    for (int k = 0; k < kPlayerAppearanceCount; ++k)
        r.appearance[k] = uint8_t(upper ? 3 : 0);
    for (int offset : {86, 87, 88, 102, 104, 109})
        r.appearance[PlayerAppearanceIndex(offset)] = 255;
    return r;
}

// ---------------------------------------------------------------------------

struct Sources {
    std::vector<std::vector<std::string>> conferences, teams, arenas, season;
    std::vector<std::string> firstNames, lastNames, hometowns, regions;
    std::vector<CoachSourceLine> coaches;   // the listed teams' head coaches
};

Sources ReadSources(const std::string& dir)
{
    Sources s;
    s.conferences = ReadTable(dir + "/conferences.txt", 2);
    s.teams = ReadTable(dir + "/teams.txt", 8);
    s.arenas = ReadTable(dir + "/arenas.txt", 6);
    s.season = ReadTable(dir + "/season.txt", 6);
    s.firstNames = ReadList(dir + "/first_names.txt");
    s.lastNames = ReadList(dir + "/last_names.txt");
    s.hometowns = ReadList(dir + "/hometowns.txt");
    s.regions = ReadList(dir + "/regions.txt");
    std::string error;
    if (!CoachDataWriter_ReadSource(dir + "/coaches.txt", &s.coaches, &error))
        Fail(error);
    if (s.conferences.size() != size_t(kRosterConferenceCount))
        Fail("conferences.txt must list 32 conferences");
    for (size_t i = 0; i < s.conferences.size(); ++i)
        if (s.conferences[i][0] != std::to_string(i) ||
            s.conferences[i][1] != Roster_GetConferenceName(int(i)))
            Fail("conference " + std::to_string(i) + " is not '" +
                 Roster_GetConferenceName(int(i)) + "'");
    if (s.teams.size() != size_t(kRosterTeamSlots))
        Fail("teams.txt must list 340 teams");
    for (size_t i = 0; i < s.teams.size(); ++i)
        if (s.teams[i][0] != std::to_string(i))
            Fail("teams.txt: team " + std::to_string(i) + " is out of order");
    return s;
}

std::string PlaybookFile(int index)
{
    char name[16];
    if (index >= kRosterCollegeTeams)
        return "pbGen.iff";
    std::snprintf(name, sizeof name, index < 100 ? "pb%02d.iff" : "pb%03d.iff", index);
    return name;
}

void Build(const Sources& s, RosterWriterContent& c)
{
    // Hometown texts: "<town>, <region>" and the school the player came from.
    for (const std::string& town : s.hometowns) {
        RosterWriterText t;
        t.text1 = Wide(town + ", " + Pick(s.regions));
        t.text2 = Wide(town + (Range(0, 1) ? " High" : " Academy"));
        c.texts.push_back(t);
    }

    // Arenas: one per college team (id = team index), then the others.
    std::vector<int> teamArena(kRosterTeamSlots, -1);
    for (int i = 0; i < kRosterCollegeTeams; ++i) {
        const auto& row = s.teams[i];
        RosterWriterArena a;
        a.record.id = uint16_t(i);
        a.record.venueType = uint32_t(VenueType(row[6]));
        a.record.available = 1;
        a.record.lightLevel = float(Range(300, 400));
        a.name = Wide(row[5]);
        a.subtitle = Wide(row[7]);
        char package[8];
        std::snprintf(package, sizeof package, "s%03d", i);
        a.stadiumPackage = package;
        teamArena[i] = int(c.arenas.size());
        c.arenas.push_back(a);
    }
    int genericArena = -1;
    int streetCourts = 0;
    for (const auto& row : s.arenas) {
        RosterWriterArena a;
        a.record.id = uint16_t(std::stoi(row[0]));
        a.record.venueType = uint32_t(VenueType(row[2]));
        a.record.venueFlag = uint8_t(std::stoi(row[4]));
        // Street courts come with the street-court setting, not the arena
        // option of an ordinary game.
        const bool street = a.record.id >= kStreetCourtFirstId;
        a.record.available = street ? 0 : 1;
        if (street && a.record.id < kStreetCourtFirstId + kStreetCourtCount)
            ++streetCourts;
        a.record.lightLevel = 350.0f;
        a.name = Wide(row[1]);
        a.stadiumPackage = row[3];
        a.subtitle = Wide(row[5]);
        if (a.record.id == kGenericArenaId)
            genericArena = int(c.arenas.size());
        c.arenas.push_back(a);
    }
    if (genericArena < 0)
        Fail("arenas.txt has no generic arena 340");
    if (streetCourts != kStreetCourtCount)
        Fail("arenas.txt must list the nine street courts 600..608 once each");
    for (int i = kRosterCollegeTeams; i < kRosterTeamSlots; ++i)
        teamArena[i] = genericArena;

    // Players and teams. Conferences share a strength drawn once, so that some
    // are deeper than others; teams vary around it.
    c.players.resize(kPlayerCount);
    std::vector<float> conferenceLevel(kRosterConferenceCount);
    for (float& l : conferenceLevel)
        l = 0.25f + 0.5f * Unit();
    const int positions[kRosterPlayersPerTeam] = {0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 2, 3};
    std::vector<int> jerseys = {0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15, 20, 21, 22, 23, 24, 25,
                                30, 31, 32, 33, 34, 35, 40, 41, 42, 43, 44, 45, 50, 51, 52, 53,
                                54, 55, 100};
    auto name = [&](RosterWriterPlayer& p) {
        p.firstName = Wide(Pick(s.firstNames));
        p.lastName = Wide(Pick(s.lastNames));
        p.record.textIndex = uint16_t(Draw() % c.texts.size());
    };

    for (int t = 0; t < kRosterTeamSlots; ++t) {
        const auto& row = s.teams[t];
        int conference = std::stoi(row[1]);
        if (conference < 0 || conference >= kRosterConferenceCount) {
            Fail("team " + row[0] + " has a bad conference");
            conference = 0;
        }
        float quality = std::clamp(conferenceLevel[conference] + 0.3f * (Unit() - 0.5f), 0.05f, 0.95f);
        if (t >= kRosterCollegeTeams)
            quality = 0.5f;

        RosterWriterTeam team;
        TeamRecord& r = team.record;
        r.id = t;
        r.conference = uint8_t(conference);
        r.uniformSet = uint8_t(Range(0, 2));
        r.coachHeight = uint16_t(Range(68, 77));
        r.coachYears = uint8_t(Range(1, 25));
        r.playCallValue = uint8_t(Range(20, 80));
        r.offenseWeight = uint16_t(Range(40, 60));
        team.name = Wide(row[2]);
        team.selectName = Wide(row[2]);
        team.name2 = Wide(row[3]);
        team.shortName = row[4];
        team.arena = teamArena[t];
        team.playbookFile = PlaybookFile(t);
        team.coachFirstName = Pick(s.firstNames);
        team.coachLastName = Pick(s.lastNames);
        // A listed team's coach is the one of coaches.txt; the names are
        // still drawn, so that every later draw stays as it was.
        if (size_t(t) < s.coaches.size()) {
            team.coachFirstName = s.coaches[size_t(t)].firstName;
            team.coachLastName = s.coaches[size_t(t)].lastName;
        }

        std::vector<int> numbers = jerseys;
        for (int k = 0; k < kRosterPlayersPerTeam; ++k) {
            int id = t * kRosterPlayersPerTeam + k;
            RosterWriterPlayer& p = c.players[id];
            p.record = MakePlayer(id, positions[k], quality - (k >= 5 ? 0.1f : 0.0f));
            p.record.startingSlot = int8_t(k < 5 ? k : -1);
            size_t pick = Draw() % numbers.size();
            p.record.jersey = uint8_t(numbers[pick]);
            numbers.erase(numbers.begin() + long(pick));
            name(p);
            team.roster.push_back(id);
            r.payroll += uint32_t(Player_GetSalary(&p.record));
        }
        team.savedRoster = team.roster;
        // Lineups: the starters first, then units mixing starters and bench
        // players of each position; saved copy the same.
        for (int l = 0; l < kRosterLineupCount; ++l)
            for (int place = 0; place < kRosterLineupSize; ++place) {
                int k = (l == 0 || (l + place) % 2 == 0) ? place : place + 5;
                r.lineups[l][place] = uint16_t(t * kRosterPlayersPerTeam + k);
            }
        std::copy(&r.lineups[0][0], &r.lineups[0][0] + kRosterLineupCount * kRosterLineupSize,
                  &r.savedLineups[0][0]);
        c.teams.push_back(team);
    }

    // Unattached players: the pool as loaded.
    for (int k = 0; k < kPoolPlayers; ++k) {
        int id = kPoolFirst + k;
        RosterWriterPlayer& p = c.players[id];
        p.record = MakePlayer(id, k % 5, 0.1f + 0.4f * Unit());
        p.record.jersey = uint8_t(Pick(jerseys));
        name(p);
        c.poolSaved.push_back(uint32_t(id));
    }
    c.poolCurrent = c.poolSaved;

    // Created-player slots: empty, known only by their ids.
    for (int k = 0; k < kRosterCreatedCount; ++k)
        c.players[kRosterCreatedFirstId + k].record.id = uint16_t(kRosterCreatedFirstId + k);

    for (bool upper : {true, false})
        for (int pos = 0; pos < 5; ++pos) {
            RosterWriterPlayer t;
            t.record = MakeTemplate(pos, upper);
            c.templates.push_back(t);
        }

    for (const auto& row : s.season) {
        SeasonDateRecord d{};
        d.flag = uint8_t(std::stoi(row[0]));
        d.team1 = uint8_t(std::stoi(row[1]));
        d.team2 = uint8_t(std::stoi(row[2]));
        d.month = uint8_t(std::stoi(row[3]));
        d.day = uint8_t(std::stoi(row[4]));
        d.year = uint8_t(std::stoi(row[5]));
        if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31)
            Fail("season.txt holds a bad date");
        c.dates.push_back(d);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkroster <source folder> <output file>\n");
        return 2;
    }
    ZkRandom_Seed(&g_rng, kSeed);
    Sources sources = ReadSources(argv[1]);
    if (g_failed)
        return 1;
    RosterWriterContent content;
    try {
        Build(sources, content);
    } catch (const std::exception& e) {
        Fail(std::string("bad number in the sources: ") + e.what());
    }
    if (g_failed)
        return 1;
    std::string error;
    if (!RosterWriter_WritePackage(argv[2], content, &error)) {
        Fail(error);
        return 1;
    }
    return 0;
}
