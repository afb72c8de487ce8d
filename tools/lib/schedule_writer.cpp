/*
 * Turns a table of dates into game lists per team and packs those lists into bytes. Reading yields
 * slots in file order, building pairs teams for each slot by the circle method and records a game
 * under both sides, and encoding writes the teams one after another. Open dates name their own
 * round, while conference dates share one running counter, so the order of the slots decides which
 * conference pairings they get.
 */
#include "lib/schedule_writer.h"

#include <algorithm>

#include "lib/text_table.h"

namespace {

// The pair of round r of the circle method over n teams (n even) at place k
// (0..n/2-1): the first team is at home on even places of even rounds.
void CirclePair(int n, int r, int k, int* a, int* b)
{
    // With n = 4 and r = 1, place 0 gives 3 and 1, swapped to 1 at home to 3, and place 1 gives 2
    // at home to 0. Index n - 1 turns up only at place 0, so a bye there costs one pairing a
    // round.
    const int m = n - 1;
    if (k == 0) {
        *a = m;
        *b = r % m;
    } else {
        *a = (r + k) % m;
        *b = ((r - k) % m + m) % m;
    }
    if ((r + k) % 2)
        std::swap(*a, *b);
}

void AddGame(ScheduleTeams& teams, int home, int away, const ScheduleSlot& s)
{
    teams[size_t(home)].push_back({away, true, s.week, s.day, s.hour});
    teams[size_t(away)].push_back({home, false, s.week, s.day, s.hour});
}

} // namespace

bool ScheduleWriter_ReadSource(const std::string& path, std::vector<ScheduleSlot>* slots, std::string* error)
{
    std::vector<TextTableRow> rows;
    if (!TextTable_Read(path, &rows)) {
        *error = "cannot read " + path;
        return false;
    }
    // Cleared only once the file is read; a bad row further on leaves the slots before it in the
    // list.
    slots->clear();
    for (const TextTableRow& row : rows) {
        const auto& f = row.fields;
        const bool open = !f.empty() && f[0] == "open";
        const bool conference = !f.empty() && f[0] == "conference";
        if ((!open && !conference) || f.size() != (open ? 5u : 4u)) {
            *error = path + ":" + std::to_string(row.line) + ": open|week|day|hour|round or conference|week|day|hour expected";
            return false;
        }
        ScheduleSlot s{conference, std::stoi(f[1]), std::stoi(f[2]), std::stoi(f[3]), open ? std::stoi(f[4]) : 0};
        if (s.week < 0 || s.week > 31 || s.day < 0 || s.day > 6 || s.hour < 0 || s.hour > 23 || s.round < 0) {
            *error = path + ":" + std::to_string(row.line) + ": a date outside the season";
            return false;
        }
        slots->push_back(s);
    }
    return true;
}

ScheduleTeams ScheduleWriter_Build(const std::vector<ScheduleSlot>& slots, const std::vector<int>& conferenceOfTeam)
{
    const int teamCount = int(conferenceOfTeam.size());
    ScheduleTeams teams(static_cast<size_t>(teamCount));

    // The conferences' members, each in index order, a bye added to an odd one.
    std::vector<std::vector<int>> members;
    // Conference numbers index this list directly, so they must be 0 or more; a gap leaves an
    // empty conference.
    for (int t = 0; t < teamCount; ++t) {
        const int c = conferenceOfTeam[size_t(t)];
        if (c >= int(members.size()))
            members.resize(size_t(c) + 1);
        members[size_t(c)].push_back(t);
    }
    int conferenceRound = 0;
    for (const ScheduleSlot& s : slots) {
        if (!s.conference) {
            const int n = teamCount + teamCount % 2;
            for (int k = 0; k < n / 2; ++k) {
                int a = 0, b = 0;
                CirclePair(n, s.round % (n - 1), k, &a, &b);
                // A pair with the bye or within one conference is dropped, not paired anew, so a
                // team can go without a game on an open date.
                if (a < teamCount && b < teamCount && conferenceOfTeam[size_t(a)] != conferenceOfTeam[size_t(b)])
                    AddGame(teams, a, b, s);
            }
            continue;
        }
        // Twice round the conference at most: the second time with the
        // other team at home.
        for (const std::vector<int>& m : members) {
            const int n = int(m.size()) + int(m.size()) % 2;
            // Small conferences run out of rounds first and sit out later dates. Five members make
            // n = 6: counts 0-4 are the first pass, 5-9 the second, and count 7 replays round 2
            // with home and away exchanged.
            if (n < 2 || conferenceRound >= 2 * (n - 1))
                continue;
            const int r = conferenceRound % (n - 1);
            const bool second = conferenceRound >= n - 1;
            for (int k = 0; k < n / 2; ++k) {
                int a = 0, b = 0;
                CirclePair(n, r, k, &a, &b);
                if (a >= int(m.size()) || b >= int(m.size()))
                    continue;
                if (second)
                    std::swap(a, b);
                AddGame(teams, m[size_t(a)], m[size_t(b)], s);
            }
        }
        ++conferenceRound;
    }
    for (auto& list : teams)
        std::stable_sort(list.begin(), list.end(), [](const ScheduleEntry& x, const ScheduleEntry& y) {
            // The hour is not compared: games on one day stay in slot order.
            return x.week * 7 + x.day < y.week * 7 + y.day;
        });
    return teams;
}

std::vector<uint8_t> ScheduleWriter_Encode(const ScheduleTeams& teams)
{
    std::vector<uint8_t> bytes;
    for (const auto& list : teams) {
        bytes.push_back(uint8_t(list.size()));
        for (const ScheduleEntry& e : list) {
            // Sixteen bits in two's complement, low byte first: away to team 300 is -300, written
            // D4 FE.
            const int value = e.home ? e.opponent : -e.opponent;
            bytes.push_back(uint8_t(value));
            bytes.push_back(uint8_t(uint32_t(value) >> 8));
            bytes.push_back(uint8_t(e.week));
            bytes.push_back(uint8_t(e.day));
            bytes.push_back(uint8_t(e.hour));
        }
    }
    return bytes;
}
