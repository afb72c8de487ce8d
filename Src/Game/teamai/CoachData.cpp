/*
 * Turns one team's stored coaching habits into the tactics and the style record of its side at a
 * game start. Cch_LoadCoachData drives the work: CoachData_ReadRow opens the file, checks its
 * size, reads the row and vets its floats, then the lookups and Cch_DeriveCoachStyle translate the
 * raw words. If no row can be had, the defaults are set and the side's style record is copied as
 * it stands. That record outlasts a game, so what one row derived is still there for a later team
 * without a row on the same side.
 */
#include "Game/teamai/CoachData.h"

#include <cmath>
#include <cstring>

#include "Game/core/zkfile.h"
#include "Game/data/DataFile.h"
#include "Game/teamai/Tactics.h"
#include "Platform/host/host_game.h"

namespace {

constexpr CoachStyle kBuiltInStyles[2] = {
    {{0.6f, 0.0f}, 0, 0, 0.15f, 0.6f, 0.0f, -100, 0, {}},
    {{0.6f, 0.2f}, 0, 0, 0.15f, 0.6f, 11.0f, -100, 100, {}},
};

// The index in the file is not the set number: index 3 gives kDefSetFullCourtManToMan, which is
// set 4. Sets 3 and 6 cannot be reached through this table. An index of 9 is clamped to 4 and
// gives set 5.
constexpr int32_t kPressSetTable[kPressSetIndexCount] = {
    kDefSetManToMan, kDefSetHalfCourtTrap, kDefSetFullCourtTrap, kDefSetFullCourtManToMan, kDefSet221ZonePress,
};

// A coach without a row runs when he can, never presses, and would press
// only when well behind.
constexpr float kDefaultFastBreak = 0.5f;
constexpr int32_t kDefaultPressMode = kPressModeNever;
constexpr int32_t kDefaultFirstHalfWindow[2] = {10, 30};
constexpr int32_t kDefaultLateWindow[2] = {6, 25};
constexpr float kDefaultPressProbability = 0.25f;

int32_t ClampIndex(int32_t index, int32_t count) { return index < 0 ? 0 : index >= count ? count - 1 : index; }

// The row's float words that are read (all but word 9) must be numbers:
// the index of the first that is not, or -1.
int FindNonFinite(const uint8_t* bytes)
{
    // Words 10 to 18 are integers and must stay out of this list: an integer of -1 has all bits
    // set and would look like a NaN when read as a float.
    constexpr int kFloatWords[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 19};
    for (int w : kFloatWords) {
        float f;
        // The bytes are copied into a float because the buffer is a plain byte array with no
        // promise of float alignment.
        std::memcpy(&f, bytes + 4 * w, sizeof f);
        if (!std::isfinite(f))
            return w;
    }
    return -1;
}

void WarnOutOfTable(uint32_t teamId, const char* what, int32_t index, int32_t count)
{
    if (index >= 0 && index < count)
        return;
    // This only reports. The row keeps its raw index, and the clamping happens later in the
    // lookup, so both must use the same count.
    Host_ReportDataFault("coach data: the row of team %u has %s index %d outside 0..%d; %d is taken",
                         unsigned(teamId), what, int(index), int(count - 1), int(ClampIndex(index, count)));
}

} // namespace

CoachStyle g_CoachStyles[2] = {kBuiltInStyles[0], kBuiltInStyles[1]};

void Cch_ResetCoachStyles()
{
    g_CoachStyles[0] = kBuiltInStyles[0];
    g_CoachStyles[1] = kBuiltInStyles[1];
}

// Writes four words and leaves the others of the style as they were. A tempo of 50 makes the
// bracket 1.0, so fromTempo becomes 0.2 and 0.2; a tempo of 0 gives 0.5 and 0.0. A patience of 50
// gives 0.2 and a substitution margin of 0.6, a patience of 0 gives 0.1 and 0.3.
void Cch_DeriveCoachStyle(CoachStyle* style, const CoachDataRow& row)
{
    if (!style)
        return;
    const double tempo = row.careerValues[3];
    const double patience = row.careerValues[6];
    style->fromTempo[0] = float(0.8 - 0.6 * (0.5 + 0.01 * tempo));
    style->fromTempo[1] = float(0.4 * (0.5 + 0.01 * tempo) - 0.2);
    style->fromPatience = float(0.2 * (0.5 + 0.01 * patience));
    style->substitutionMargin = float(0.6 * (0.5 + 0.01 * patience));
}

int32_t Cch_CoachSetFromIndex(int32_t index) { return ClampIndex(index, kCoachSetIndexCount); }
int32_t Cch_PressSetFromIndex(int32_t index) { return kPressSetTable[ClampIndex(index, kPressSetIndexCount)]; }
int32_t Cch_PressModeFromIndex(int32_t index) { return ClampIndex(index, kPressModeIndexCount); }

int CoachData_ReadRow(uint32_t teamId, CoachDataRow* row)
{
    if (!row || teamId >= kCoachDataRowCount)
        return 0;
    ZkFile file;
    if (!ZkFile_Open(&file, kCoachDataFileName)) {
        // Named by team: each game's coaches say it, not only the first's.
        Host_ReportDataFault("coach data: there is no \"%s\"; the coach of team %u plays with the defaults",
                             kCoachDataFileName, unsigned(teamId));
        return 0;
    }
    // A short file, or one of any other size, is not a table of the listed
    // teams: none of its rows is trusted.
    if (file.size != kCoachDataFileSize) {
        Host_ReportDataFault("coach data: \"%s\" is refused: it holds %llu bytes, not %u; the coaches play with "
                             "their defaults",
                             kCoachDataFileName, static_cast<unsigned long long>(file.size),
                             unsigned(kCoachDataFileSize));
        ZkFile_Close(&file);
        return 0;
    }
    uint8_t bytes[kCoachDataRowSize];
    // The seek comes first and the read is skipped if it fails. The file is closed before the
    // result is looked at, so success and failure both release it.
    const int read = ZkFile_Seek(&file, uint64_t(teamId) * kCoachDataRowSize, 0) &&
                     Data_ReadExactly(&file, bytes, kCoachDataRowSize);
    ZkFile_Close(&file);
    if (!read) {
        Host_ReportDataFault("coach data: \"%s\" is refused: the row of team %u cannot be read; it plays with "
                             "the defaults",
                             kCoachDataFileName, unsigned(teamId));
        return 0;
    }

    // One bad float refuses the whole row, while a bad index below only warns, since an index can
    // be clamped and a NaN cannot.
    if (const int word = FindNonFinite(bytes); word >= 0) {
        Host_ReportDataFault("coach data: \"%s\" is refused: word %d of the row of team %u is not a number; it "
                             "plays with the defaults",
                             kCoachDataFileName, word, unsigned(teamId));
        return 0;
    }
    // Every failing exit lies above this point, so the caller's row is written only when the
    // answer is 1.
    CoachDataRow got;
    std::memcpy(&got, bytes, sizeof got);
    WarnOutOfTable(teamId, "default set", got.defaultSet, kCoachSetIndexCount);
    WarnOutOfTable(teamId, "further set", got.furtherSets[0], kCoachSetIndexCount);
    WarnOutOfTable(teamId, "further set", got.furtherSets[1], kCoachSetIndexCount);
    WarnOutOfTable(teamId, "press set", got.pressSet, kPressSetIndexCount);
    WarnOutOfTable(teamId, "press mode", got.pressMode, kPressModeIndexCount);
    *row = got;
    return 1;
}

void Cch_SetCoachDataDefaults(TeamTactics* tactics)
{
    if (!tactics)
        return;
    tactics->fastBreak = kDefaultFastBreak;
    tactics->pressMode = kDefaultPressMode;
    tactics->firstHalfPressWindow[0] = kDefaultFirstHalfWindow[0];
    tactics->firstHalfPressWindow[1] = kDefaultFirstHalfWindow[1];
    tactics->latePressWindow[0] = kDefaultLateWindow[0];
    tactics->latePressWindow[1] = kDefaultLateWindow[1];
    tactics->pressProbability = kDefaultPressProbability;
}

int Cch_LoadCoachData(TeamTactics* tactics, int teamIndex, uint32_t teamId)
{
    if (!tactics || teamIndex < 0 || teamIndex > 1)
        return 0;
    CoachStyle& style = g_CoachStyles[teamIndex];
    CoachDataRow row;
    // The id is tested first, so a team beyond the table neither opens the file nor causes a log
    // line.
    if (teamId >= kCoachDataRowCount || !CoachData_ReadRow(teamId, &row)) {
        // Custom and created teams, and every team when the file is missing
        // or refused, play with the side's style as it stands.
        Cch_SetCoachDataDefaults(tactics);
        tactics->style = style;
        // Both cases end with the same tactics; the answer alone tells a team that has no row by
        // design from a row that could not be used.
        return teamId >= kCoachDataRowCount ? 1 : 0;
    }

    // The reference changes the side's shared record, and the copy into the tactics further down
    // must come after it to carry the new values.
    Cch_DeriveCoachStyle(&style, row);
    tactics->pressSet = Cch_PressSetFromIndex(row.pressSet);
    tactics->pressMode = Cch_PressModeFromIndex(row.pressMode);
    tactics->pressProbability = row.pressProbability;
    tactics->firstHalfPressWindow[0] = row.firstHalfPressWindow[0];
    tactics->firstHalfPressWindow[1] = row.firstHalfPressWindow[1];
    tactics->latePressWindow[0] = row.latePressWindow[0];
    tactics->latePressWindow[1] = row.latePressWindow[1];
    tactics->crashBoards = row.crashBoards;
    tactics->fastBreak = row.fastBreak;
    tactics->style = style;

    // The set is clamped once and goes into all three words, so current, previous and default set
    // agree when the game starts.
    const int32_t set = Cch_CoachSetFromIndex(row.defaultSet);
    tactics->defaultSet = set;
    tactics->defensiveSet = set;
    tactics->previousSet = set;
    tactics->furtherSets[0] = Cch_CoachSetFromIndex(row.furtherSets[0]);
    tactics->furtherSets[1] = Cch_CoachSetFromIndex(row.furtherSets[1]);
    return 1;
}
