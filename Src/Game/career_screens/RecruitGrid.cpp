// The recruiting screens' shared vocabulary: the prospect grids' columns and
// filter options, the list mode, the sort and filter helpers and the status
// colours and letters every list and the card draw.
#include "Game/ai/Legacy/Recruit.h"
#include "Game/career_screens/RecruitScreens.h"
#include "Game/core/zksprintf.h"
#include "Game/data/RosterData.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellUtil.h"

// ---------------------------------------------------------------------------
// Option lists and their filter bits

const char* const kRecruitListStatusOptions[] = {"All", "Targets", "Available", "Recruited", "Scouted", "Committed",
                                                 nullptr};
// Entry i belongs to option i of the name list above, so both must change together. The values do
// not rise in step: "Scouted" is 0x20 and "Committed" 0x10. The closing null of the names has no
// bit.
const uint32_t kRecruitListStatusBits[] = {0x1, 0x2, 0x4, 0x8, 0x20, 0x10};

const char* const kRecruitBoardStatusOptions[] = {"Recruited", "Targets", "Ready To Commit", "Committed", nullptr};
// The board shares the list's bits for recruited, targets and committed, but orders them its own
// way and has no "All". Its option 0 is therefore "Recruited".
const uint32_t kRecruitBoardStatusBits[] = {0x8, 0x2, 0x40, 0x10};

const char* const kRecruitPositionOptions[] = {"All", "G", "C", "F", "PG", "SG", "SF", "PF", nullptr};
// No bit is used by two different filters, since RecruitScreens_ApplyFilter merges the choices of
// all columns into one 32-bit word. A new option needs a bit that none of these tables holds.
const uint32_t kRecruitPositionBits[] = {0x80, 0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000, 0x4000};

const char* const kRecruitCaliberOptions[] = {"All", "Top 100", "5 Star", "4 Star", "3 Star", "2 Star", "1 Star",
                                              nullptr};
// The values jump from 0x10000 to 0x2000000 because the region and interest options occupy bits in
// between.
const uint32_t kRecruitCaliberBits[] = {0x8000, 0x10000, 0x2000000, 0x4000000, 0x8000000, 0x10000000, 0x20000000};

// The position in this list is itself the state number that RecruitScreens_SetRegionState passes
// on, so reordering it changes which state is selected. "All" stands last here, not first as in
// the other lists.
const char* const kRecruitRegionOptions[] = {
    "AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "DC", "FL", "GA", "HI", "ID", "IL", "IN", "IA", "KS", "KY",
    "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE", "NV", "NH", "NJ", "NM", "NC", "ND", "NY", "OH",
    "OK", "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY", "All", nullptr};
// Every state has the same bit, which says only that some state is chosen. Which one it is travels
// separately through RecruitScreens_SetRegionState. The last entry is the bit of "All".
const uint32_t kRecruitRegionBits[] = {
    0x40000, 0x40000, 0x40000, 0x40000, 0x40000, 0x40000, 0x40000, 0x40000, 0x40000, 0x40000, 0x40000,
    0x40000, 0x40000, 0x40000, 0x40000, 0x40000, 0x40000, 0x40000, 0x40000, 0x40000, 0x40000, 0x40000,
    0x40000, 0x40000, 0x40000, 0x40000, 0x40000, 0x40000, 0x40000, 0x40000, 0x40000, 0x40000, 0x40000,
    0x40000, 0x40000, 0x40000, 0x40000, 0x40000, 0x40000, 0x40000, 0x40000, 0x40000, 0x40000, 0x40000,
    0x40000, 0x40000, 0x40000, 0x40000, 0x40000, 0x40000, 0x40000, 0x20000};
// The bits cover 51 regions plus "All"; the names have one entry more for the closing null. A
// state added to only one list stops the build.
static_assert(sizeof(kRecruitRegionBits) / sizeof(kRecruitRegionBits[0]) == kRecruitRegionAll + 1);
static_assert(sizeof(kRecruitRegionOptions) / sizeof(kRecruitRegionOptions[0]) == kRecruitRegionAll + 2);

const char* const kRecruitInterestOptions[] = {"All", "Very High", "High", "Medium", "Low", "Very High - High",
                                               "Very High - Medium", nullptr};
// The two combined ranges at the end have bits of their own; they are not the sum of the single
// levels' bits.
const uint32_t kRecruitInterestBits[] = {0x80000, 0x200000, 0x400000, 0x800000, 0x1000000, 0x40000000, 0x80000000};

// ---------------------------------------------------------------------------
// The grids' columns: {sort key, group, option bits, width, justification, colour}

namespace {
constexpr int32_t kLeft = 1;
constexpr int32_t kCentre = 3;
} // namespace

const char* const kRecruitGridHeaders[kRecruitGridColumns + 1] = {"RNK", "PLAYERS", "POS", "CALIBER", "REG",
                                                                  "INT", "TOP 3 SCHOOLS", nullptr};

// A sort key of -1 marks a column that does not sort, and null option bits one that does not
// filter. The groups 1, 2, 4, 8 and 16 are separate bits so they can be merged into one mask. The
// row order must match the headers and the column cases of RecruitScreens_FormatProspectCell.
const ShellGridColumnDef kRecruitListColumns[kRecruitGridColumns] = {
    {1, 0, nullptr, 37, kCentre, 0},
    {-1, 1, kRecruitListStatusBits, 104, kLeft, 0},
    {-1, 2, kRecruitPositionBits, 36, kCentre, 0},
    {2, 4, kRecruitCaliberBits, 92, kLeft, 0},
    {3, 8, kRecruitRegionBits, 39, kCentre, 0},
    {4, 16, kRecruitInterestBits, 39, kCentre, 0},
    {-1, 0, nullptr, 165, kLeft, 0},
};

// Differs from the list's columns only in the status options, so a change of width or sort key
// usually belongs in both tables.
const ShellGridColumnDef kRecruitBoardColumns[kRecruitGridColumns] = {
    {1, 0, nullptr, 37, kCentre, 0},
    {-1, 1, kRecruitBoardStatusBits, 104, kLeft, 0},
    {-1, 2, kRecruitPositionBits, 36, kCentre, 0},
    {2, 4, kRecruitCaliberBits, 92, kLeft, 0},
    {3, 8, kRecruitRegionBits, 39, kCentre, 0},
    {4, 16, kRecruitInterestBits, 39, kCentre, 0},
    {-1, 0, nullptr, 165, kLeft, 0},
};

// ---------------------------------------------------------------------------
// The list mode

namespace {
// Shared by all recruiting screens and kept between them; RecruitScreens_ApplyFilter reads it, so
// a screen sets its mode before it filters.
int32_t s_listMode = kRecruitListModeRecruits;
} // namespace

void RecruitScreens_SetListMode(int mode) { s_listMode = mode; }
int RecruitScreens_GetListMode() { return s_listMode; }

// ---------------------------------------------------------------------------
// Sorting and filtering

void RecruitScreens_SortByColumn(ShellGrid* grid, const ShellGridColumnDef* columns, int column, int count)
{
    if (!columns || column < 0 || column >= count)
        return;
    // Turns the -1 of unsortable columns into 0, which leaves the order as it is. Column 3,
    // caliber, has key 2 and sorts by that.
    const int key = columns[column].id < 0 ? 0 : columns[column].id;
    (void)grid;   // the grid's options do not steer the sort
    if (key > 0)
        Recruit_SortProspects(key);
}

// Collects one option bit per filter column, filters the prospects with them and sizes the grid to
// the result. With "Targets" and "PG" chosen, the status and position columns add 0x2 and 0x800,
// together 0x802.
int RecruitScreens_ApplyFilter(ShellGrid* grid, const ShellGridColumnDef* columns, int count)
{
    if (!grid || !columns)
        return 0;
    uint32_t groups = 0;
    uint32_t selected = 0;
    for (int c = 0; c < count; ++c) {
        if (!columns[c].optionMasks)
            continue;
        // The group is marked even when the column has no option chosen; only the option bit is
        // then left out.
        groups |= columns[c].mask;
        const int option = ShellGrid_GetColumnOption(grid, c);
        // The option is used directly as an index, so the grid's option list for a column must be
        // the one that belongs to its bit table.
        if (option >= 0)
            selected |= columns[c].optionMasks[option];
    }
    // Scouting goes through the full prospect table; the other modes stop at the current prospect
    // count.
    const int limit = s_listMode == kRecruitListModeScouting ? kRecruitProspectCount : Recruit_GetProspectCount();
    const int rows = Recruit_FilterProspects(groups, selected, limit);
    // The grid must have as many rows as the filter kept, or it would ask for rows without a
    // prospect.
    ShellGrid_SetNumRows(grid, rows);
    return rows;
}

void RecruitScreens_SetRegionState(const ShellGrid* grid, int regionColumn)
{
    if (grid)
        Recruit_SetSelectedState(ShellGrid_GetColumnOption(grid, regionColumn));
}

// ---------------------------------------------------------------------------
// Status colours and letters

namespace {

// The sign test matters when the user has no team: a prospect without a pending school could
// otherwise match on two equal negative numbers.
int ReadyToCommitToUser(const Prospect* p) { return p->pendingSchool >= 0 && p->pendingSchool == FrontEnd_GetCurrentUserTeam(); }
int ScoutedByUser(const Prospect* p) { return Recruit_IsScouted(FrontEnd_GetCurrentUser(), p); }

void SetLetter(char* letter, int size, const char* text)
{
    if (letter && size > 0)
        ZkString_PrintfMax(letter, size, "%s", text);
}

} // namespace

// The first match wins, so the order of the tests is the ranking. A scouted prospect on whom
// points were spent gets the spent colour, and scouting shows only when nothing above it applies.
uint32_t RecruitScreens_GetRowColor(int flags, const Prospect* prospect)
{
    if (!prospect)
        return kRecruitColourDefault;
    if (flags & kRecruitStatusOurs)
        return kRecruitColourCommittedToUser;
    if (ReadyToCommitToUser(prospect))
        return kRecruitColourReadyToCommit;
    if (flags & kRecruitStatusCommitted)
        return kRecruitColourCommittedElsewhere;
    if (flags & kRecruitStatusSpent)
        return kRecruitColourSpentPoints;
    if (ScoutedByUser(prospect))
        return kRecruitColourScouted;
    return kRecruitColourDefault;
}

uint32_t RecruitScreens_GetScoutedColor(const Prospect* prospect)
{
    return prospect && ScoutedByUser(prospect) ? kRecruitColourScouted : kRecruitColourDefault;
}

// Gives the small status mark beside a prospect: a letter or a number of points, with its colour.
// On a return of 0 neither output is touched, so the caller must not draw from them.
int RecruitScreens_GetFlag(const Prospect* p, int mode, uint32_t* colour, char* letter, int size)
{
    if (!p)
        return 0;
    uint32_t c = 0;
    // Twelve bytes hold the longest 32-bit number with its sign and closing zero.
    char text[12] = "";
    // This mode knows only one mark; commitments and points are not looked at.
    if (mode == kRecruitListModeScouting) {
        if (!ScoutedByUser(p))
            return 0;
        c = kRecruitColourScouted;
        ZkString_PrintfMax(text, sizeof text, "S");
    } else if (mode == kRecruitListModeRecruits || mode == kRecruitListModeBoard) {
        const int flags = Recruit_GetStatusFlags(p);
        // The board looks at the week just processed, the list at the current one.
        const int week = RecruitScreens_GetWeek() - (mode == kRecruitListModeBoard ? 1 : 0);
        // Before any week was processed the board has no week to show (a
        // negative week would count every week's points).
        const int points = week < 0 ? 0 : Recruit_SchoolPointsInWeek(FrontEnd_GetCurrentUserTeam(), p, week);
        const int ready = ReadyToCommitToUser(p);
        // Both kinds of commitment show "R", and only the colour tells the user's own recruit from
        // one lost to another school.
        if (flags & kRecruitStatusOurs) {
            c = kRecruitColourCommittedToUser;
            ZkString_PrintfMax(text, sizeof text, "R");
        } else if (flags & kRecruitStatusCommitted) {
            c = kRecruitColourCommittedElsewhere;
            ZkString_PrintfMax(text, sizeof text, "R");
        } else if (mode == kRecruitListModeBoard && ready) {
            c = kRecruitColourReadyToCommit;
            ZkString_PrintfMax(text, sizeof text, "C");
        } else if (points > 0) {
            c = kRecruitColourSpentPoints;
            ZkString_PrintfMax(text, sizeof text, "%d", points);
        } else if (ready) {
            c = kRecruitColourReadyToCommit;
            ZkString_PrintfMax(text, sizeof text, "C");
        } else if (ScoutedByUser(p)) {
            c = kRecruitColourScouted;
            ZkString_PrintfMax(text, sizeof text, "S");
        } else {
            return 0;
        }
    } else {
        return 0;
    }
    // Either output may be left out by passing null.
    if (colour)
        *colour = c;
    SetLetter(letter, size, text);
    return 1;
}

// ---------------------------------------------------------------------------
// The prospect grids' cells and the interest meters

namespace {
constexpr int kReadyInterest = 99;   // shown for a zero interest that is ready to commit anyway
constexpr int kMaxStars = 5;
constexpr uint32_t kMeterCover = 0x80000000u;
} // namespace

// Never null, so the result can go straight into a "%s"; an unknown team or one without a short
// name gives an empty string.
const char* RecruitScreens_GetSchoolName(int team)
{
    const TeamRecord* t = Roster_GetTeam(team);
    return t && t->shortName ? static_cast<const char*>(t->shortName) : "";
}

// Returns 0 when the cell has nothing to show. The colour starts as the row's status colour, and
// only the caliber column replaces it.
int RecruitScreens_FormatProspectCell(char* out, int size, uint32_t* colour, const Prospect* p, int column,
                                      const ShellGrid* grid, int committedSchoolShown)
{
    if (!out || size <= 0)
        return 0;
    out[0] = 0;
    if (!p)
        return 0;
    const int flags = Recruit_GetStatusFlags(p);
    const bool committed = (flags & kRecruitStatusCommitted) != 0;
    uint32_t c = RecruitScreens_GetRowColor(flags, p);
    switch (column) {
    // Ranks are stored from 0, so the top prospect's 0 is shown as 1.
    case 0: ZkString_PrintfMax(out, size, "%d", int(p->rank) + 1); break;
    case 1:
        // Fitting the name needs the grid's font and column width. Without a grid each name is
        // simply cut at 16 characters.
        if (grid)
            Shell_FitNameToWidth(out, size, p->firstName, p->lastName, grid->cellFont,
                                 ShellGrid_GetColumnWidth(grid, column));
        else
            ZkString_PrintfMax(out, size, "%.16s %.16s", p->firstName, p->lastName);
        break;
    case 2:
        if (const char* abbrev = Recruit_GetPositionAbbrev(p->position))
            ZkString_PrintfMax(out, size, "%s", abbrev);
        break;
    case 3: {
        const int caliber = Recruit_GetCaliber(p);
        const int stars = caliber < 0 ? 0 : caliber > kMaxStars ? kMaxStars : caliber;
        // Leaves room for the closing zero: a caliber of 5 in a buffer of 4 gives three stars.
        const int shown = stars < size - 1 ? stars : size - 1;
        for (int i = 0; i < shown; ++i)
            out[i] = '*';
        out[shown] = 0;
        c = kRecruitColourCaliber;
        break;
    }
    // Taken as two single characters, so the code needs no terminator.
    case 4: ZkString_PrintfMax(out, size, "%c%c", p->homeStateCode[0], p->homeStateCode[1]); break;
    case 5:
        // A committed prospect's interest cell stays empty, and the function then returns 0.
        if (!committed) {
            // The fraction is dropped before the test for zero, so a standing of 0.6 also counts
            // as 0 and becomes 99 when the prospect is ready to commit.
            int interest = int(Recruit_GetStanding(p, FrontEnd_GetCurrentUser()));
            if (interest == 0 && ReadyToCommitToUser(p))
                interest = kReadyInterest;
            ZkString_PrintfMax(out, size, "%d", interest);
        }
        break;
    case 6:
        // After a commitment a single school replaces the top three: the one committed to, or the
        // first of the prospect's list when the caller does not want it shown.
        if (committed)
            ZkString_PrintfMax(out, size, "%s",
                               RecruitScreens_GetSchoolName(committedSchoolShown ? p->committedSchool
                                                                                 : p->schools[0].school));
        else
            ZkString_PrintfMax(out, size, "%s, %s, %s", RecruitScreens_GetSchoolName(p->schools[0].school),
                               RecruitScreens_GetSchoolName(p->schools[1].school),
                               RecruitScreens_GetSchoolName(p->schools[2].school));
        break;
    default: break;
    }
    if (colour)
        *colour = c;
    return out[0] != 0;
}

// The meter is drawn full and its missing part hidden, so this is the width of what is missing. At
// width 80 an interest of 75.9 counts as 75 and leaves 80 * 25 * 0.01 = 20 to cover.
int RecruitScreens_GetCoverForInterest(int width, float interest)
{
    if (width <= 0)
        return 0;
    // Written as a negated comparison so that a NaN also ends as 0, which covers the whole meter.
    const int whole = !(interest > 0.0f) ? 0 : interest > 100.0f ? 100 : int(interest);
    const int cover = int(float(width) * float(100 - whole) * 0.01f);
    return cover < 0 ? 0 : cover;
}

int RecruitScreens_GetInterestCover(const Prospect* p, int width)
{
    // No prospect, or one already committed, hides the meter completely.
    if (!p || (Recruit_GetStatusFlags(p) & kRecruitStatusCommitted))
        return width < 0 ? 0 : width;
    return RecruitScreens_GetCoverForInterest(width, Recruit_GetStanding(p, FrontEnd_GetCurrentUser()));
}

// The order matters: the full texture goes down first, and the cover is painted over its right
// end.
void RecruitScreens_DrawInterestMeter(ShellLayer* layer, int cover)
{
    if (!layer)
        return;
    Shell_DrawLayerTexture(layer, nullptr, nullptr, Shell_GetLayerColor(layer));
    if (cover <= 0)
        return;
    // The cover grows leftwards from the right edge: with that edge at 300 and a cover of 20 it
    // spans 280 to 300. `cover` should not exceed the layer's width, or the rectangle starts left
    // of the layer.
    const float topLeft[3] = {layer->bottomRight[0] - float(cover), layer->topLeft[1], 0.0f};
    const float bottomRight[3] = {layer->bottomRight[0], layer->bottomRight[1], 0.0f};
    Shell_DrawRect(topLeft, bottomRight, kMeterCover);
}
