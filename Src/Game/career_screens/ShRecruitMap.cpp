// Recruiting by state (screen 110): the user picks a state on a map of the
// states; its region then filters the recruit list or the scouting list the
// map replaced, and CROSS swaps that list back in.
#include "Game/career_screens/ShRecruitMap.h"

#include "Game/ai/Legacy/Recruit.h"
#include "Game/career_screens/RecruitScreens.h"
#include "Game/core/GameServices.h"
#include "Game/core/zksprintf.h"
#include "Game/core/zkstring.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"

// Kansas is "KA" here (its layer's name), "KS" among the region options.
const RecruitMapState kRecruitMapStatesTable[kRecruitMapStates + 1] = {
    {0, "AL", "alabama", 24, 10, 42, 9},   // MS/GA/TN/FL
    {1, "AK", "alaska", 9, 11, 4, 47},   // FL/HI/CA/WA
    {2, "AZ", "arizona", 28, 31, 44, 11},   // NV/NM/UT/HI
    {3, "AR", "arkansas", 36, 24, 25, 18},   // OK/MS/MO/LA
    {4, "CA", "california", 32, 28, 37, 1},   // NC/NV/OR/AK
    {5, "CO", "colorado", 44, 16, 50, 31},   // UT/KA/WY/NM
    {6, "CT", "connecticut", 34, 39, 21, 30},   // NY/RI/MA/NJ
    {7, "DE", "delaware", 20, 30, 38, 20},   // MD/NJ/PA/MD
    {8, "DC", "dc", 48, 20, 38, 48},   // WV/MD/PA/WV
    {9, "FL", "florida", 0, 1, 10, 19},   // AL/AK/GA/ME
    {10, "GA", "georgia", 0, 40, 42, 9},   // AL/SC/TN/FL
    {11, "HI", "hawaii", 1, 43, 31, 26},   // AK/TX/NM/MT
    {12, "ID", "idaho", 37, 50, 26, 28},   // OR/WY/MT/NV
    {13, "IL", "illinois", 25, 14, 49, 17},   // MO/IN/WI/KY
    {14, "IN", "indiana", 13, 35, 22, 17},   // IL/OH/MI/KY
    {15, "IA", "iowa", 27, 13, 23, 25},   // NE/IL/MN/MO
    {16, "KA", "kansas", 5, 25, 27, 36},   // CO/MO/NE/OK
    {17, "KY", "kentucky", 25, 46, 14, 42},   // MO/VA/IN/TN
    {18, "LA", "louisiana", 43, 24, 3, 49},   // TX/MS/AR/WI
    {19, "ME", "maine", 29, 47, 9, 29},   // NH/WA/FL/NH
    {20, "MD", "maryland", 8, 7, 38, 48},   // DC/DE/PA/WV
    {21, "MA", "massachusetts", 34, 47, 29, 39},   // NY/WA/NH/RI
    {22, "MI", "michigan", 49, 35, 0, 14},   // WI/OH/AL/IN
    {23, "MN", "minnesota", 33, 49, 18, 15},   // ND/WI/LA/IA
    {24, "MS", "mississippi", 18, 0, 42, 49},   // LA/AL/TN/WI
    {25, "MO", "missouri", 16, 13, 15, 3},   // KA/IL/IA/AR
    {26, "MT", "montana", 12, 33, 1, 50},   // ID/ND/AK/WY
    {27, "NE", "nebraska", 50, 15, 41, 16},   // WY/IA/SD/KA
    {28, "NV", "nevada", 4, 44, 37, 2},   // CA/UT/OR/AZ
    {29, "NH", "new hampshire", 45, 19, 19, 21},   // VT/ME/ME/MA
    {30, "NJ", "new jersey", 38, 37, 34, 7},   // PA/OR/NY/DE
    {31, "NM", "new mexico", 2, 43, 5, 11},   // AZ/TX/CO/HI
    {32, "NC", "north carolina", 42, 4, 46, 40},   // TN/CA/VA/SC
    {33, "ND", "north dakota", 26, 23, 43, 41},   // MT/MN/TX/SD
    {34, "NY", "new york", 38, 21, 45, 30},   // PA/MA/VT/NJ
    {35, "OH", "ohio", 14, 38, 22, 17},   // IN/PA/MI/KY
    {36, "OK", "oklahoma", 31, 3, 16, 43},   // NM/AR/KA/TX
    {37, "OR", "oregon", 30, 12, 47, 4},   // NJ/ID/WA/CA
    {38, "PA", "pennsylvania", 35, 30, 34, 20},   // OH/NJ/NY/MD
    {39, "RI", "rhode island", 6, 47, 21, 6},   // CT/WA/MA/CT
    {40, "SC", "south carolina", 10, 4, 32, 10},   // GA/CA/NC/GA
    {41, "SD", "south dakota", 50, 23, 33, 27},   // WY/MN/ND/NE
    {42, "TN", "tennessee", 3, 32, 17, 0},   // AR/NC/KY/AL
    {43, "TX", "texas", 11, 18, 36, 33},   // HI/LA/OK/ND
    {44, "UT", "utah", 28, 5, 50, 2},   // NV/CO/WY/AZ
    {45, "VT", "vermont", 34, 29, 29, 21},   // NY/NH/NH/MA
    {46, "VA", "virginia", 8, 20, 48, 32},   // DC/MD/WV/NC
    {47, "WA", "washington", 19, 12, 1, 37},   // ME/ID/AK/OR
    {48, "WV", "west virginia", 17, 8, 35, 46},   // KY/DC/OH/VA
    {49, "WI", "wisconsin", 23, 22, 18, 13},   // MN/MI/LA/IL
    {50, "WY", "wyoming", 12, 41, 26, 5},   // ID/SD/MT/CO
    {-1, nullptr, nullptr, -1, -1, -1, -1},
};

namespace {

// The pad's own left and right, besides the Shell's.
constexpr uint32_t kPadLeft = 1u << 7, kPadRight = 1u << 5;
// Either the pad's own bit or the Shell's bit is enough for a push, since ShRecruitMap_HandleInput
// tests these masks for any common bit.
constexpr uint32_t kAnyLeft = kPadLeft | kShellButtonLeft, kAnyRight = kPadRight | kShellButtonRight;
// The two lists keep their region in different columns, 4 here and 3 in the scouting list.
// ReturnToList sends the matching one as the pending column.
constexpr int kRecruitListRegionColumn = 4;
constexpr int kScoutRegionColumn = 3;
// Counts the closing zero, so a description shows at most 511 characters.
constexpr int kDescriptionLength = 512;
// Closes a list of neighbour states. It cannot be mistaken for a state, because the map indices
// run from 0 to 50.
constexpr uint8_t kNeighbourEnd = 0xff;

// The count belongs to the state beside it, so the two are set together: by ShRecruitMap_Enter
// when the map opens and by MoveTo on each push.
struct RecruitMapScreen {
    int32_t state;
    int32_t count;
};
RecruitMapScreen gs_map = {kRecruitMapFallbackState, 0};

// Accepts 0 to 50. Index 51 is the closing record, whose name and code are null, so it must not be
// drawn or looked up.
bool ValidState(int state) { return state >= 0 && state < kRecruitMapStates; }

// The map index of a layer named by a state code, else -1.
int StateOfName(const char* name)
{
    if (!name)
        return -1;
    // The position in the table is returned, not the record's index field. The two agree as long
    // as the records stay in index order, which the neighbour numbers rely on as well.
    for (int i = 0; kRecruitMapStatesTable[i].code; ++i)
        if (ZkString_CompareInsensitive(kRecruitMapStatesTable[i].code, name) == 0)
            return i;
    return -1;
}

void MoveTo(int state)
{
    // The count is taken again even when the push led nowhere and the state is unchanged.
    gs_map.state = state;
    gs_map.count = ShRecruitMap_CountProspects(state);
}

// ---------------------------------------------------------------------------
// Layers

void WeekLayer(ShellLayer* layer)
{
    // The map borrows the week text of the list it was opened from. In any other list mode the
    // layer's callback draws nothing.
    switch (RecruitScreens_GetListMode()) {
    case kRecruitListModeRecruits: RecruitScreens_DrawWeek(layer); break;
    case kRecruitListModeScouting: ShRecruitScout_DrawWeek(layer); break;
    default: break;
    }
}

void UserLogo(ShellLayer* layer) { FrontEnd_SetLayerTeamLogo(layer, FrontEnd_GetCurrentUserTeam()); }
void UserColour(ShellLayer* layer) { FrontEnd_SetLayerTeamColor(layer, FrontEnd_GetCurrentUserTeam()); }

void StateNameLayer(ShellLayer* layer)
{
    if (ValidState(gs_map.state))
        Shell_DrawLayerText(layer, kRecruitMapStatesTable[gs_map.state].name);
}

// The description is stored as bytes; the layer draws 16-bit text.
void StateInfoLayer(ShellLayer* layer)
{
    // A null description leaves the loop at once, so an empty string is drawn. The loop also stops
    // at 511 characters to keep room for the closing zero.
    const char* text = Recruit_GetStateDescription(gs_map.state);
    ZkWChar wide[kDescriptionLength];
    int n = 0;
    // Going through uint8_t keeps bytes above 0x7f positive. Where char is signed, byte 0xE9 would
    // otherwise widen to 0xFFE9 instead of 0x00E9.
    for (; text && text[n] && n < kDescriptionLength - 1; ++n)
        wide[n] = ZkWChar(uint8_t(text[n]));
    wide[n] = 0;
    FrontEnd_DrawWideText(layer, wide, 0);
}

void PlayersLayer(ShellLayer* layer)
{
    // Sixteen bytes hold any 32-bit count: the longest, -2147483648, takes 11 characters and a
    // terminator.
    char text[16];
    ZkString_PrintfMax(text, sizeof text, "%d", gs_map.count);
    Shell_DrawLayerText(layer, text);
}

// Pairs layer names with their drawing functions, up to the null entry. The layers of the states
// themselves are not listed: ShRecruitMap_DrawStateLayer colours those by their code.
const ShellLayerCallBackEntry kMapLayers[] = {
    {"week", WeekLayer},           {"hnick", UserLogo},         {"hteamlogobox", UserColour},
    {"state", StateNameLayer},     {"stateinfo", StateInfoLayer}, {"players", PlayersLayer},
    {nullptr, nullptr},
};

// ---------------------------------------------------------------------------
// Input

// CROSS hands the state to the list the map replaced and swaps it back in.
void ReturnToList(ShellObject* shell)
{
    // The list mode tells which list was replaced. The region, column and state filter are all
    // handed over before the screens change, so that the list finds them when it comes up.
    switch (RecruitScreens_GetListMode()) {
    case kRecruitListModeRecruits:
        FrontEnd_SetUserSwitchLocked(0);
        // The map index doubles as the list's region option, so Texas is handed over as 43.
        ShRecruitList_SetPendingRegion(gs_map.state);
        ShRecruitList_SetPendingColumn(kRecruitListRegionColumn);
        Recruit_SetSelectedState(gs_map.state);
        // The map is left before the list is opened, so that the list takes its place instead of
        // being stacked on top of it.
        Shell_BackNow(shell);
        Shell_GotoScreenNow(shell, SCREEN_RECRUIT_RATINGS);
        break;
    case kRecruitListModeScouting:
        FrontEnd_SetUserSwitchLocked(0);
        ShRecruitScout_SetPendingRegion(gs_map.state);
        // For the scouting list the pending values matter because its set-up resets the region to
        // all states; its BecameTop then puts the pending region back into the filter.
        ShRecruitScout_SetPendingColumn(kScoutRegionColumn);
        Recruit_SetSelectedState(gs_map.state);
        Shell_BackNow(shell);
        Shell_GotoScreenNow(shell, SCREEN_RECRUIT_SCOUTING);
        break;
    // Without a known list there is nowhere to return to, so CROSS does nothing and the map stays
    // up.
    default:
        break;
    }
}

void LockSwitching(ShellObject*) { FrontEnd_SetUserSwitchLocked(1); }
void UnlockSwitching(ShellObject*) { FrontEnd_SetUserSwitchLocked(0); }

const ShellEventEntry kMapEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, ShRecruitMap_Enter},
    {SHELL_EVENT_ACTIVATE, SHELL_HANDLER_SHELL, nullptr, LockSwitching},
    {SHELL_EVENT_ACTIVATE, SHELL_HANDLER_SHELL, nullptr, UnlockSwitching},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL, nullptr, ShRecruitMap_HandleInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_DRAW_LAYER, SHELL_HANDLER_LAYER, nullptr, nullptr, ShRecruitMap_DrawStateLayer},
    {SHELL_EVENT_END, 0},
};

} // namespace

ShellScreen g_ShRecruitByStateScreen = {kMapEvents, Shell_DefaultScreenCallBack, SCREEN_RECRUIT_BY_STATE};

int ShRecruitMap_Step(const RecruitMapState* table, int state, int direction)
{
    if (!table || state < 0)
        return state;
    // The table's length is not passed in, so its records are walked up to the state, looking for
    // the null code. For the map's table, state 51 stops at the closing record and is returned
    // unchanged.
    for (int i = 0; i <= state; ++i)
        if (!table[i].code)
            return state;
    // Pushes need not be reversible. Down from Arizona (2) reaches Hawaii (11), but up from Hawaii
    // reaches New Mexico (31). Some also wrap round the map: left from California (4) gives North
    // Carolina (32).
    const RecruitMapState& s = table[state];
    int next = -1;
    switch (direction) {
    case kRecruitMapLeft: next = s.left; break;
    case kRecruitMapRight: next = s.right; break;
    case kRecruitMapUp: next = s.up; break;
    case kRecruitMapDown: next = s.down; break;
    default: break;
    }
    // Covers both a -1 entry and an unknown direction, which leaves next at its initial -1.
    if (next < 0)
        return state;
    // A neighbour past the table's end would be read as a state.
    for (int i = 0; i <= next; ++i)
        if (!table[i].code)
            return state;
    return next;
}

int ShRecruitMap_FindState(const char* code)
{
    // The map's own codes are tried first and the region options only if that fails. "KS" misses
    // in the first pass and is found in the second, whose option number is used as the map index,
    // so the first 51 options must stand in the map's order.
    int state = StateOfName(code);
    // The schools' places spell Kansas as the region options do.
    for (int i = 0; state < 0 && code && i < kRecruitMapStates; ++i)
        if (ZkString_CompareInsensitive(kRecruitRegionOptions[i], code) == 0)
            state = i;
    // A null code skips both searches and ends here as California too.
    return ValidState(state) ? state : kRecruitMapFallbackState;
}

uint32_t ShRecruitMap_GetLayerColour(const char* name, int current)
{
    // The tests run from the most specific case to the least: a layer that is no state, the chosen
    // state, a neighbour, then any other state. With California chosen, "CA" takes the current
    // colour before the neighbour list is read.
    const int state = StateOfName(name);
    if (state < 0)
        return kRecruitMapPlainColour;
    if (state == current)
        return kRecruitMapCurrentColour;
    // An invalid current state or a missing neighbour list passes over the search, and the state
    // gets the colour of the rest of the map.
    if (const uint8_t* near = ValidState(current) ? Recruit_GetNeighbourStates(current) : nullptr)
        for (int i = 0; near[i] != kNeighbourEnd; ++i)
            if (near[i] == state)
                return kRecruitMapNeighbourColour;
    return kRecruitMapOtherColour;
}

int ShRecruitMap_CountProspects(int state)
{
    // Counting is not a plain query: it goes through the SetRegion call of the list behind the
    // map, which is given the state as its region and returns the number shown.
    switch (RecruitScreens_GetListMode()) {
    case kRecruitListModeRecruits: return ShRecruitList_SetRegion(state);
    case kRecruitListModeScouting: return ShRecruitScout_SetRegion(state);
    default: return 0;
    }
}

void ShRecruitMap_Enter(ShellObject*)
{
    // The map opens on the home state of the user's school. The state must be settled before the
    // count is taken, and the list mode must already be that of the opening list, or the count is
    // 0.
    gs_map.state = ShRecruitMap_FindState(Recruit_GetSchoolStateCode(FrontEnd_GetCurrentUserTeam()));
    gs_map.count = ShRecruitMap_CountProspects(gs_map.state);
    Shell_SetLayerCallBacks(&g_ShRecruitByStateScreen, kMapLayers);
}

// Every present controller steers the map.
void ShRecruitMap_HandleInput(ShellObject* shell)
{
    for (int c = 0; c < kMenuControllers; ++c) {
        // Pads are read one after the other within a single call, so two pads pushing left in the
        // same frame move the map two steps.
        if (!Input_IsPresent(c, 0))
            continue;
        // Directions use the repeating read, so holding one keeps moving. CROSS and TRIANGLE use
        // fresh presses only, so holding them does not trigger again.
        const uint32_t pressed = Input_GetPressed(c, 0);
        const uint32_t repeat = Input_GetPressedOrRepeat(c, 0);
        int direction = -1;
        // One direction is taken per pad, with left before right before up before down. A diagonal
        // push of left and up therefore moves left.
        if (repeat & kAnyLeft)
            direction = kRecruitMapLeft;
        else if (repeat & kAnyRight)
            direction = kRecruitMapRight;
        else if (repeat & kMenuPadAnyUp)
            direction = kRecruitMapUp;
        else if (repeat & kMenuPadAnyDown)
            direction = kRecruitMapDown;
        // A direction wins over the buttons: CROSS pressed during a push is ignored for that pad.
        if (direction >= 0) {
            MoveTo(ShRecruitMap_Step(kRecruitMapStatesTable, gs_map.state, direction));
        } else if (pressed & kMenuPadCross) {
            // The loop ends here because the map is being left; a later pad must not steer it or
            // leave it a second time.
            ReturnToList(shell);
            return;
        } else if (pressed & kMenuPadTriangle) {
            Shell_Back(shell);
            return;
        }
    }
}

void ShRecruitMap_DrawStateLayer(ShellLayer* layer)
{
    if (!layer)
        return;
    // The colour is worked out anew on every draw, so a move shows without any layer being told.
    // Layers whose name is no state code get the plain colour.
    layer->color = ShRecruitMap_GetLayerColour(layer->customName, gs_map.state);
    Shell_DrawLayerTexture(layer, nullptr, nullptr, layer->color);
}

int ShRecruitMap_GetState() { return gs_map.state; }
int ShRecruitMap_GetCount() { return gs_map.count; }
