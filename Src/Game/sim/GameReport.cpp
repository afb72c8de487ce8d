/*
 * Gathers the state of a game into a plain GameReport and prints it as a padded text table or as
 * JSON. Report_Collect copies scores, names and counters out of the game's globals; the two
 * formatters read only the filled struct, so they must run after it. Both build their text piece
 * by piece through Put, which remembers the first piece that did not fit and ignores everything
 * after it. That is why the calls in between go unchecked and only Finish turns the outcome into a
 * length or -1.
 */
#include "Game/sim/GameReport.h"

#include <cstdarg>

#include "Game/core/GameServices.h"
#include "Game/core/zkmem.h"
#include "Game/core/zksprintf.h"
#include "Game/core/zktypes.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/sim/EndGame.h"
#include "Game/sim/GameRecords.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"

// CollectSide stops at kReportMaxPlayers lines, so a larger roster would lose players from the
// report.
static_assert(kReportMaxPlayers == kRosterMaxRoster);

namespace {

// Text appended to a fixed buffer; once something does not fit the whole
// text counts as not written.
struct ReportText {
    char* buffer;
    int size;
    int length;
    bool overflow;
};

// The attribute has the compiler check each call's values against its format: the format is
// argument 2 and the values start at 3.
void Put(ReportText* t, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Put(ReportText* t, const char* format, ...)
{
    if (t->overflow)
        return;
    // With size 10 and length 4 the room is 6: a piece of 4 characters is kept, one of 5 reaches
    // room - 1 and is taken as cut.
    const int room = t->size - t->length;
    va_list args;
    va_start(args, format);
    const int n = ZkString_PrintfVALMax(t->buffer + t->length, room, format, args);
    va_end(args);
    // The printer stops one short of the room; a text that reaches it was cut.
    if (n < 0 || n >= room - 1) {
        t->overflow = true;
        return;
    }
    t->length += n;
}

int Finish(const ReportText& t)
{
    if (t.overflow) {
        // Emptying the buffer keeps a caller that ignores the -1 from using half a report. With a
        // size of 0 there is no byte to write.
        if (t.size > 0)
            t.buffer[0] = 0;
        return -1;
    }
    return t.length;
}

// A wide name as UTF-8, cut at a whole character.
void CopyName(char* out, int size, const ZkWChar* name)
{
    int n = 0;
    for (; name && *name; ++name) {
        const uint32_t c = *name;
        char bytes[3];
        int k;
        if (c < 0x80) {
            bytes[0] = char(c);
            k = 1;
        } else if (c < 0x800) {
            // Two-byte example: 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
            bytes[0] = char(0xC0 | (c >> 6));
            bytes[1] = char(0x80 | (c & 0x3F));
            k = 2;
        } else {
            bytes[0] = char(0xE0 | (c >> 12));
            bytes[1] = char(0x80 | ((c >> 6) & 0x3F));
            bytes[2] = char(0x80 | (c & 0x3F));
            k = 3;
        }
        // One byte stays free for the terminator. With size 48 and n = 46, a two-byte character
        // gives 48 >= 48 and the copy ends before it. A null name never enters the loop and comes
        // out empty.
        if (n + k >= size)
            break;
        for (int i = 0; i < k; ++i)
            out[n++] = bytes[i];
    }
    out[n] = 0;
}

// Serves a player's line and a team's totals alike. Name, jersey and seconds are left to the
// caller.
void FillCounts(GameReportLine* line, const GameStatBlock& stats)
{
    const GameStatShooting& s = stats.Shooting[0];
    const GameStatRebounds& r = stats.Rebounds[0];
    const GameStatOther& o = stats.Other[0];
    line->points = Rec_GetPoints(&stats, 0);
    // Twos and threes are counted apart in the record: 5 twos and 3 threes make 8 field goals, 3
    // of them also shown as threes.
    line->fieldGoalsMade = s.TwoPointMade + s.ThreePointMade;
    line->fieldGoalsAttempted = s.TwoPointAttempted + s.ThreePointAttempted;
    line->threesMade = s.ThreePointMade;
    line->threesAttempted = s.ThreePointAttempted;
    line->freeThrowsMade = s.FreeThrowsMade;
    line->freeThrowsAttempted = s.FreeThrowsAttempted;
    line->offensiveRebounds = r.OffensiveRebounds;
    line->defensiveRebounds = r.DefensiveRebounds;
    line->assists = o.Assists;
    line->steals = o.Steals;
    line->blocks = o.Blocks;
    line->turnovers = o.Turnovers;
    line->fouls = o.Fouls;
}

void CollectSide(GameReportSide* side, const SimTeam& team, const TeamRecord* record, int32_t score)
{
    CopyName(side->team, kReportNameLength, record ? record->name.Get() : nullptr);
    side->score = score;
    float seconds = 0.0f;
    int count = 0;
    if (team.firstPlayerOf) {
        // Without a nextPlayerOf the walk ends after the first player.
        for (PlayerRecord* p = team.firstPlayerOf(); p && count < kReportMaxPlayers;
             p = team.nextPlayerOf ? team.nextPlayerOf(p) : nullptr) {
            const PlayerGameStats* stats = Sim_GetPlayerGameStats(p);
            // A player without game statistics takes no line, because count moves only after this
            // check.
            if (!stats)
                continue;
            GameReportLine& line = side->players[count++];
            char first[kReportNameLength];
            char last[kReportNameLength];
            CopyName(first, kReportNameLength, p->firstName.Get());
            CopyName(last, kReportNameLength, p->lastName.Get());
            // The second format avoids a leading space when there is no first name; first is then
            // empty and prints nothing.
            ZkString_PrintfMax(line.name, kReportNameLength, first[0] ? "%s %s" : "%s%s", first, last);
            line.jersey = p->jersey;
            line.seconds = stats->PlayingTime.time;
            FillCounts(&line, stats->Stats);
            seconds += line.seconds;
        }
    }
    side->playerCount = count;
    ZkString_PrintfMax(side->totals.name, kReportNameLength, "%s", "Totals");
    // A negative jersey marks the totals line: PutJersey prints blanks for it, and PutJsonLine
    // leaves out name and jersey.
    side->totals.jersey = -1;
    side->totals.seconds = seconds;
    // With no game record the counts keep the zeros set by Report_Collect.
    if (team.gameRecord)
        FillCounts(&side->totals, team.gameRecord->Totals.Stats);
}

// Each branch prints four characters for a jersey of up to two digits, so the name column starts
// at the same place on every line.
void PutJersey(ReportText* t, int32_t jersey)
{
    if (jersey < 0)
        Put(t, "    ");
    else if (jersey == 100)
        Put(t, " #00");
    else
        Put(t, " #%-2d", int(jersey));
}

void PutTableLine(ReportText* t, const GameReportLine& l)
{
    // Rounding comes before the split, so the seconds part cannot show 60: 59.7 becomes 60 and
    // prints as 1:00, 754.6 prints as 12:35.
    const int whole = int(l.seconds + 0.5f);
    PutJersey(t, l.jersey);
    Put(t, " %-24.24s %3d:%02d %4d %3d-%-3d %3d-%-3d %3d-%-3d %3d %3d %3d %3d %3d %3d %3d\n", l.name,
        whole / 60, whole % 60, int(l.points), int(l.fieldGoalsMade), int(l.fieldGoalsAttempted),
        int(l.threesMade), int(l.threesAttempted), int(l.freeThrowsMade), int(l.freeThrowsAttempted),
        int(l.offensiveRebounds), int(l.defensiveRebounds), int(l.assists), int(l.steals), int(l.blocks),
        int(l.turnovers), int(l.fouls));
}

// A JSON string: quotes, backslashes and control characters escaped.
void PutJsonString(ReportText* t, const char* s)
{
    Put(t, "\"");
    for (; *s; ++s) {
        // As a signed char, a UTF-8 byte from 0x80 up would be negative and fall into the control
        // character branch.
        const unsigned char c = static_cast<unsigned char>(*s);
        if (c == '"' || c == '\\')
            Put(t, "\\%c", c);
        else if (c < 0x20)
            Put(t, "\\u%04x", unsigned(c));
        else
            Put(t, "%c", c);
    }
    Put(t, "\"");
}

// The indent goes only after the line breaks inside the object; the caller has already placed its
// first line.
void PutJsonLine(ReportText* t, const GameReportLine& l, const char* indent)
{
    Put(t, "{");
    if (l.jersey >= 0) {
        Put(t, "\"name\": ");
        PutJsonString(t, l.name);
        // The jersey is a string so that "00" and "0" stay distinct: 100 prints "0" followed by 0,
        // while 0 prints just 0.
        Put(t, ", \"jersey\": \"%s%d\", ", l.jersey == 100 ? "0" : "", l.jersey == 100 ? 0 : int(l.jersey));
    }
    Put(t,
        "\"seconds\": %.2f, \"points\": %d,\n%s \"fgm\": %d, \"fga\": %d, \"tpm\": %d, \"tpa\": %d, \"ftm\": %d, "
        "\"fta\": %d,\n%s \"oreb\": %d, \"dreb\": %d, \"ast\": %d, \"stl\": %d, \"blk\": %d, \"to\": %d, "
        "\"pf\": %d}",
        double(l.seconds), int(l.points), indent, int(l.fieldGoalsMade), int(l.fieldGoalsAttempted),
        int(l.threesMade), int(l.threesAttempted), int(l.freeThrowsMade), int(l.freeThrowsAttempted), indent,
        int(l.offensiveRebounds), int(l.defensiveRebounds), int(l.assists), int(l.steals), int(l.blocks),
        int(l.turnovers), int(l.fouls));
}

} // namespace

void Report_Collect(GameReport* out)
{
    ZkMem_Set(out, 0, sizeof *out);
    CollectSide(&out->sides[0], g_HomeTeam, Game_GetHomeTeam(), g_TeamGameStates[0].Score);
    CollectSide(&out->sides[1], g_AwayTeam, Game_GetAwayTeam(), g_TeamGameStates[1].Score);
    // The period count moves on when a period ends, the last one included.
    const int32_t played = EndGame_GetWinner() ? g_SimPeriod - 1 : g_SimPeriod;
    // A game won in the first overtime has g_SimPeriod at 4, so played is 3. The lower bound of 2
    // keeps the overtime count in the next sum from going negative.
    out->periods = played > 2 ? played : 2;
    out->playersPerSide = g_GameSettings.PlayersPerSide;
    out->gameSeconds = 2.0f * g_PeriodLength + float(out->periods - 2) * REF_GetOvertimeLength();
    out->simFrames = g_SimFrameNumber;
}

int Report_FormatTable(const GameReport* r, char* buffer, int size)
{
    ReportText t{buffer, size, 0, false};
    const GameReportSide& home = r->sides[0];
    const GameReportSide& away = r->sides[1];
    Put(&t, "Final: %s %d, %s %d", away.team, int(away.score), home.team, int(home.score));
    if (r->periods > 2)
        Put(&t, " (%d overtime%s)", int(r->periods - 2), r->periods > 3 ? "s" : "");
    Put(&t, "\n");
    // The away side comes first, as in the headline; the JSON starts with home.
    for (int s = 1; s >= 0; --s) {
        const GameReportSide& side = r->sides[s];
        Put(&t, "\n%s (%s)\n", side.team, s ? "away" : "home");
        Put(&t, "     %-24s %6s %4s %7s %7s %7s %3s %3s %3s %3s %3s %3s %3s\n", "Player", "MIN", "PTS", "FGM-A",
            "3PM-A", "FTM-A", "OR", "DR", "AST", "STL", "BLK", "TO", "PF");
        for (int i = 0; i < side.playerCount; ++i)
            PutTableLine(&t, side.players[i]);
        PutTableLine(&t, side.totals);
    }
    return Finish(t);
}

int Report_FormatJson(const GameReport* r, char* buffer, int size)
{
    ReportText t{buffer, size, 0, false};
    Put(&t, "{\n  \"periods\": %d, \"gameSeconds\": %.2f, \"playersPerSide\": %d, \"simFrames\": %d,\n",
        int(r->periods), double(r->gameSeconds), int(r->playersPerSide), int(r->simFrames));
    for (int s = 0; s < 2; ++s) {
        const GameReportSide& side = r->sides[s];
        Put(&t, "  \"%s\": {\n    \"team\": ", s ? "away" : "home");
        PutJsonString(&t, side.team);
        Put(&t, ", \"score\": %d,\n    \"players\": [\n", int(side.score));
        for (int i = 0; i < side.playerCount; ++i) {
            Put(&t, "      ");
            PutJsonLine(&t, side.players[i], "      ");
            // JSON allows no comma after the last element, here and after the away side.
            Put(&t, "%s\n", i + 1 < side.playerCount ? "," : "");
        }
        Put(&t, "    ],\n    \"totals\": ");
        PutJsonLine(&t, side.totals, "    ");
        Put(&t, "\n  }%s\n", s ? "" : ",");
    }
    Put(&t, "}\n");
    return Finish(t);
}
