// The front end's playbook screens: the offensive playbook (210) lists the
// plays of a team's playbook with the button each is bound to and animates
// the diagram of the play under the cursor on a court; the defensive
// playbook (211) lists the 15 defensive sets. CROSS binds the row to one of
// the four buttons of the team's hot keys (and, in the career modes, of the
// career users who coach the team).
#include "Game/core/GameServices.h"
#include "Game/core/zkres.h"
#include "Game/data/DataTypes.h"
#include "Game/data/PlayData.h"
#include "Game/data/Playbook.h"
#include "Game/data/RosterData.h"
#include "Game/gfx/zktexture.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenMap.h"
#include "Game/screens/ScreenServices.h"
#include "Game/screens/ShPlaySlots.h"
#include "Game/screens/ShPlaybooks.h"
#include "Game/shell/Dialog.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnu.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"

namespace {

constexpr uint32_t kNameColour = 0x80ffffffu;
constexpr uint32_t kCourtColour = 0xddddddddu;
constexpr uint32_t kMarkerColour = 0xffffffffu;
// These two bits are tested against the same pad word as the kMenuPad masks, so they must keep the
// numbering that Input_GetPressedOrRepeat uses.
constexpr uint32_t kPadL2 = 1u << 8, kPadR2 = 1u << 9;
constexpr int kOffenseNameColumnWidth = 150;
constexpr float kCourtLeft = 330.0f;
constexpr float kCourtTop = 122.0f;
// Screen pixels per diagram unit. PlayDiagram subtracts both products, so a larger x moves a
// marker left and a larger y moves it up: the point (10, 20) lies 55 pixels left of the centre
// line and 110 above the court's lower edge.
constexpr float kDiagramScale = 5.5f;
// Distance from a marker's centre to its left and top edges. The drawn size comes from the
// texture, a quarter of its width by half its height, so a marker is centred on its point when
// that comes to 30 by 30 pixels.
constexpr float kMarkerHalf = 15.0f;
const char* const kHeaders[] = {"PLAY", "BUTTON", nullptr};

// The markers' parts of "playcallicons", as fractions: left, top, right,
// bottom for each of the five players and the ball.
const float kMarkerRects[kPlayDiagramSlots][4] = {
    {0.0f, 0.5f, 0.25f, 1.0f},  {0.75f, 0.0f, 1.0f, 0.5f}, {0.25f, 0.0f, 0.5f, 0.5f},
    {0.5f, 0.0f, 0.75f, 0.5f},  {0.0f, 0.0f, 0.25f, 0.5f}, {0.25f, 0.5f, 0.5f, 1.0f},
};

// What one of the two screens is working on. Store hands out the address of such a record as the
// slot functions' key, so a record has to outlive each store made from it. The team and the
// conference belong together and are changed together.
struct PlaybookScreen {
    ShellScreen* screen;
    const char* module;
    int offense;
    int team;
    int conference;
    ShellGrid* grid;
};

// Both records are also template arguments of the layer callbacks, which requires objects with
// static storage; they can't be moved into a function or allocated.
PlaybookScreen gs_offense = {&g_ShOffensivePlaybookScreen, "ShOffensivePlaybook", 1, 0, 0, nullptr};
PlaybookScreen gs_defense = {&g_ShDefensivePlaybookScreen, "ShDefensivePlaybook", 0, 0, 0, nullptr};
// Used by the offensive screen alone. Null means no playbook was loaded, and the list is then
// empty.
PlaybookChunk* gs_plays = nullptr;
int gs_playRows = 0;
// The shown and the drawn play are compared by address, not by text, to tell when the cursor has
// reached another play.
const char* gs_shownPlay = nullptr;
const char* gs_drawnPlay = nullptr;

// The loaded playbook's name; the team's default playbook name when none
// is loaded.
const char* PlaybookName(const PlaybookScreen& s)
{
    // The defensive screen skips this even while an offensive playbook is loaded, because gs_plays
    // follows the offensive screen's team and not its own.
    if (s.offense && gs_plays && gs_plays->name)
        return gs_plays->name.Get();
    return Playbook_GetTeamPlaybookName(Playbook_FindTeamPlaybookIndex(Roster_GetTeam(s.team)));
}

// Null means there is nothing to draw or bind in that row, and Cell, PlayDiagram and Answer all
// stop on it. The offensive rows are checked against gs_playRows, so the -1 used for "no row"
// gives null there; a defensive row is passed on as it is.
const char* RowName(const PlaybookScreen& s, int row)
{
    if (!s.offense)
        return Playbook_GetDefenseSetListName(row);
    if (row < 0 || row >= gs_playRows || !gs_plays)
        return nullptr;
    return Playbook_GetEntries(gs_plays)[row].name.Get();
}

// The playbook name is looked up at each call, so after a team step the same store reads the new
// team's buttons.
const char* GetSlot(const void* key, int slot)
{
    const PlaybookScreen* s = static_cast<const PlaybookScreen*>(key);
    const char* playbook = PlaybookName(*s);
    return s->offense ? Playbook_GetOffensePlayName(playbook, slot) : Playbook_GetDefenseSetName(playbook, slot);
}

// Must resolve the playbook the same way as GetSlot, or a binding would be written to one playbook
// and read back from another.
void SetSlot(const void* key, int slot, const char* name)
{
    const PlaybookScreen* s = static_cast<const PlaybookScreen*>(key);
    const char* playbook = PlaybookName(*s);
    if (s->offense)
        Playbook_SetOffensePlayName(playbook, slot, name);
    else
        Playbook_SetDefenseSetName(playbook, slot, name);
}

// The store keeps a pointer to the record and no copy, so pass one of the static records and never
// a temporary.
PlaySlotStore Store(const PlaybookScreen& s) { return {GetSlot, SetSlot, &s}; }

bool IsCareerMode()
{
    const int mode = FrontEnd_GetGameMode();
    return mode == kFrontEndModeSeason || mode == kFrontEndModeLegacy || mode == kFrontEndModeLegacyB ||
           mode == kFrontEndModeTournament;
}

// The same binding in the hot-key copy of every career user who coaches the
// team: the play that held the chosen slot goes where the row's play was.
void BindCareerCopies(const PlaybookScreen& s, int held, int chosen, const char* name)
{
    if (!IsCareerMode())
        return;
    // Each user is handled on his own: one without a record or with another team is skipped, and
    // two users coaching the same team both get the change.
    for (int user = 0; user < 4; ++user) {
        PlaybookHotkeys* keys = FrontEnd_GetUserRecordB(user);
        if (!keys || FrontEnd_GetUserTeam(user) != s.team)
            continue;
        char (*slots)[kPlaybookNameLength] = s.offense ? keys->offense : keys->defense;
        // With kPlaySlotNone the row's play had no button before, so there is no slot to hand over
        // and the play on the chosen button is simply replaced.
        if (held != kPlaySlotNone) {
            // This copy has to come before the chosen slot is overwritten. With play A on slot 2
            // and B on slot 0, binding A to slot 0 gives held 2 and chosen 0: slot 2 takes B, then
            // slot 0 takes A.
            ZkString_CopyMax(slots[held], slots[chosen], kPlaybookNameLength - 1);
            // The last byte is set by hand so that a name filling the whole slot still ends in a
            // zero.
            slots[held][kPlaybookNameLength - 1] = 0;
        }
        ZkString_CopyMax(slots[chosen], name, kPlaybookNameLength - 1);
        slots[chosen][kPlaybookNameLength - 1] = 0;
    }
}

// The team's playbook resource, its listed rows and its hot keys.
void LoadPlays(PlaybookScreen& s)
{
    gs_plays = Playbook_LoadTeamDiagrams(s.team);
    // The item's size lets CountRows limit the count stored in the chunk. Without an item the size
    // is 0, and CountRows then goes by the count alone.
    const ZkResItem* item = gs_plays ? ZkRes_FindItemRecord("PLAYBOOK", kPlaybookChunkType, kPlaybookItemName)
                                     : nullptr;
    gs_playRows = ShOffensivePlaybook_CountRows(gs_plays, item ? Data_GetItemSize(item) : 0);
    Playbook_InitTeamHotkeys(s.team, gs_plays);
    // Only a team step finds a grid here. On entry the pointer has just been cleared, and
    // SetUpGrid passes the row count instead.
    if (s.grid)
        ShellGrid_SetNumRows(s.grid, gs_playRows);
}

// The row's name serves both columns: it is the text of the first and what the second looks up
// among the team's button slots.
void Cell(const PlaybookScreen& s, ShellGrid* grid, int32_t row, int32_t column)
{
    const char* name = RowName(s, row);
    if (!grid || !name)
        return;
    if (column == 0)
        ShellGrid_DrawCellText(grid, row, column, name, kNameColour);
    else if (column == 1)
        PlaySlots_DrawCellGlyph(grid, row, column, Store(s), name);
}

// A grid's cell callback gets no user pointer, so each screen needs a function of its own that
// names its record.
void OffenseCell(ShellGrid* grid, int32_t row, int32_t column) { Cell(gs_offense, grid, row, column); }
void DefenseCell(ShellGrid* grid, int32_t row, int32_t column) { Cell(gs_defense, grid, row, column); }

// Layer callbacks receive only the layer, so the record is fixed at compile time. The team is read
// when the layer is drawn, which is why a team step needs no extra work here.
template <PlaybookScreen& S>
void LogoBox(ShellLayer* layer)
{
    FrontEnd_SetLayerTeamColor(layer, S.team);
}
template <PlaybookScreen& S>
void Logo(ShellLayer* layer)
{
    FrontEnd_SetLayerTeamLogo(layer, S.team);
}
template <PlaybookScreen& S>
void TeamName(ShellLayer* layer)
{
    FrontEnd_DrawTeamName(layer, S.team, 0, 0);
}
template <PlaybookScreen& S>
void ConferenceName(ShellLayer* layer)
{
    FrontEnd_DrawConferenceName(layer, S.conference, 0);
}

ZkTexture* ShellTexture(const char* name)
{
    return Shell_FindTexture(Shell_GetAssetGroupName(SHELL_ASSETS_SHELL), name);
}

// The corner (x0, y0) takes the texture's origin and (x1, y1) takes (u1, v1), both in texels.
// Passing x0 greater than x1 therefore mirrors the picture.
void DrawQuad(float x0, float y0, float x1, float y1, float u1, float v1, uint32_t colour, ZkTexture* texture)
{
    const float a[3] = {x0, y0, 0.0f}, b[3] = {x1, y1, 0.0f};
    const float uv0[3] = {0.0f, 0.0f, 0.0f}, uv1[3] = {u1, v1, 0.0f};
    Shell_DrawTexturedRect(a, b, uv0, uv1, colour, texture);
}

// The court in four quarters (the left half mirrored) and the five players
// and the ball at their places of the play's diagram.
void PlayDiagram(ShellLayer*)
{
    // Without a grid the row is -1, RowName gives null and nothing is drawn.
    const int row = gs_offense.grid ? ShellGrid_GetCurrentRow(gs_offense.grid) : -1;
    const char* name = RowName(gs_offense, row);
    if (!name)
        return;
    gs_shownPlay = name;
    // The play is selected only when the row's name changes, while PlayDiagram_Update below runs
    // for each marker on every draw.
    if (gs_shownPlay != gs_drawnPlay) {
        PlayDiagram_SelectPlay(gs_shownPlay);
        gs_drawnPlay = gs_shownPlay;
    }
    ZkTexture* t1 = ShellTexture("playcallcourt1");
    ZkTexture* t2 = ShellTexture("playcallcourt2");
    ZkTexture* t3 = ShellTexture("playcallicons");
    if (!t1 || !t2 || !t3)
        return;
    const float w1 = t1->width, h1 = t1->height, w2 = t2->width, h2 = t2->height;
    // The court's centre line, which both halves share as their inner edge and from which the
    // markers are placed. A first texture 128 pixels wide puts it at 458.
    const float mid = kCourtLeft + w1;
    // Texture coordinates past a texture's size are clamped by the drawing.
    DrawQuad(mid, kCourtTop, kCourtLeft, kCourtTop + h1, w1, h1, kCourtColour, t1);
    DrawQuad(mid, kCourtTop + h1, kCourtLeft, kCourtTop + 2 * h1, w1, h1, kCourtColour, t2);
    DrawQuad(mid, kCourtTop, mid + w2, kCourtTop + h2, w1, h1, kCourtColour, t1);
    DrawQuad(mid, kCourtTop + h2, mid + w2, kCourtTop + 2 * h2, w1, h1, kCourtColour, t2);
    const float w3 = t3->width, h3 = t3->height;
    for (int i = 0; i < kPlayDiagramSlots; ++i) {
        PlayDiagramPoint p = {0.0f, 0.0f};
        PlayDiagram_Update(i, &p);
        const float* r = kMarkerRects[i];
        // The cast drops the fraction so that markers sit on whole pixels: with the centre line at
        // 458 and x 1.3, 458 - 7.15 - 15 is 435.85 and becomes 435.
        const float left = float(int(mid - kDiagramScale * p.x - kMarkerHalf));
        const float top = float(int(kCourtTop + 2 * h2 - kDiagramScale * p.y - kMarkerHalf));
        const float a[3] = {left, top, 0.0f};
        const float b[3] = {left + (r[2] - r[0]) * w3, top + (r[3] - r[1]) * h3, 0.0f};
        // The fractions become texels here. In a 128 by 64 texture the second marker covers 96 to
        // 128 across and 0 to 32 down.
        const float uv0[3] = {r[0] * w3, r[1] * h3, 0.0f}, uv1[3] = {r[2] * w3, r[3] * h3, 0.0f};
        Shell_DrawTexturedRect(a, b, uv0, uv1, kMarkerColour, t3);
    }
}

const ShellLayerCallBackEntry kOffenseLayers[] = {
    {"hteamlogobox", LogoBox<gs_offense>}, {"hnick", Logo<gs_offense>},
    {"teamname", TeamName<gs_offense>},    {"confname", ConferenceName<gs_offense>},
    {"animbox", PlayDiagram},              {nullptr, nullptr},
};

const ShellLayerCallBackEntry kDefenseLayers[] = {
    {"hteamlogobox", LogoBox<gs_defense>}, {"hnick", Logo<gs_defense>},
    {"teamname", TeamName<gs_defense>},    {"confname", ConferenceName<gs_defense>},
    {nullptr, nullptr},
};

// The current career user's team; the first team when there is none.
void TakeUserTeam(PlaybookScreen& s)
{
    s.team = FrontEnd_GetCurrentUserTeam();
    const TeamRecord* team = Roster_GetTeam(s.team);
    // An unknown team falls back to team 0, so that the names, the logo and the playbook all refer
    // to the same team.
    if (!team) {
        s.team = 0;
        team = Roster_GetTeam(0);
    }
    // StepTeam moves within this conference, so it has to be the one the team belongs to.
    s.conference = team ? team->conference : 0;
}

ShellGrid* SetUpGrid(PlaybookScreen& s, ShellGridCellFn cell, int rows)
{
    s.grid = PlaySlots_SetUpGrid(s.screen, s.module, cell, kHeaders, rows);
    return s.grid;
}

// The list of sets is the same for every team, so nothing is loaded here and the screen has no
// leave handler.
void DefenseEnter()
{
    TakeUserTeam(gs_defense);
    Shell_SetLayerCallBacks(gs_defense.screen, kDefenseLayers);
    if (ShellGrid* grid = SetUpGrid(gs_defense, DefenseCell, Playbook_GetDefenseSetCount()))
        ShellGrid_Refresh(grid);
}

void OffenseEnter()
{
    TakeUserTeam(gs_offense);
    // A grid left from an earlier visit must be forgotten before LoadPlays, which would otherwise
    // resize it.
    gs_offense.grid = nullptr;
    LoadPlays(gs_offense);
    Shell_SetLayerCallBacks(gs_offense.screen, kOffenseLayers);
    if (ShellGrid* grid = SetUpGrid(gs_offense, OffenseCell, gs_playRows)) {
        ShellGrid_SetColumnWidth(grid, 0, kOffenseNameColumnWidth);
        ShellGrid_Refresh(grid);
    }
    // Every play the playbook can name is built once, for the diagrams.
    Playbook_LoadPlayData(0);
    // The flag stays set until OffenseLeave. The play data is needed only while the plays are
    // built and is unloaded right after the loop; the built plays stay until the screen is left.
    g_PlaybookEditActive = 1;
    for (int i = 0; i < kPlaybookKnownPlayCount; ++i)
        if (const char* name = Playbook_GetKnownPlayName(i))
            Playbook_BuildPlay(name);
    Playbook_UnloadPlayData();
    // With both cleared, the first draw sees a change and selects the play under the cursor.
    gs_shownPlay = nullptr;
    gs_drawnPlay = nullptr;
}

void OffenseLeave()
{
    g_PlaybookEditActive = 0;
    Playbook_FreePlays();
    gs_shownPlay = nullptr;
    gs_drawnPlay = nullptr;
}

// L1/R1 step the team within its conference, L2/R2 the conference; answers
// whether the team changed hands.
bool StepTeam(PlaybookScreen& s, int32_t controller)
{
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    // The buttons are tested in this order and one step is taken per call, so L1 wins when several
    // are down.
    if (repeat & kMenuPadL1)
        FrontEnd_PrevTeam(&s.team, s.conference);
    else if (repeat & kMenuPadR1)
        FrontEnd_NextTeam(&s.team, s.conference);
    else if (repeat & kPadL2)
        s.team = FrontEnd_PrevConference(&s.conference);
    else if (repeat & kPadR2)
        s.team = FrontEnd_NextConference(&s.conference);
    else
        return false;
    return true;
}

void DefenseInput(ShellObject* shell, int32_t controller)
{
    // Up or down ends the handling here, so a shoulder button or CROSS arriving in the same poll
    // is ignored.
    if (Input_GetPressedOrRepeat(controller, 0) & (kMenuPadAnyUp | kMenuPadAnyDown))
        return;
    if (StepTeam(gs_defense, controller))
        return;
    PlaySlots_HandleInput(shell, controller, ShDefensivePlaybook_OnAnswer);
}

void OffenseInput(ShellObject* shell, int32_t controller)
{
    // Another team means another playbook, so the rows and hot keys are loaded again, and the
    // press goes no further.
    if (StepTeam(gs_offense, controller)) {
        LoadPlays(gs_offense);
        return;
    }
    PlaySlots_HandleInput(shell, controller, ShOffensivePlaybook_OnAnswer);
}

// Turns the dialog's answer into a binding. The row starts at -1 and the chosen slot is negative
// when no button was picked; either way nothing is written.
void Answer(PlaybookScreen& s, int32_t answer, int32_t count, const int32_t* states)
{
    int32_t row = -1;
    const int chosen = PlaySlots_TakeAnswer(answer, count, states, s.grid, &row);
    const char* name = RowName(s, row);
    if (chosen < 0 || !name)
        return;
    const int held = PlaySlots_Bind(Store(s), name, chosen);
    // Equal slots mean the play was already on that button, so the career copies have nothing to
    // swap. Otherwise they need the old slot, which is why the store is bound first.
    if (held != chosen)
        BindCareerCopies(s, held, chosen, name);
}

// The handler kind says which of the function pointers that follow is filled in; the nullptrs only
// keep the later ones in their places. SHELL_EVENT_END closes the table.
const ShellEventEntry kOffenseEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_VOID, OffenseEnter},
    {SHELL_EVENT_LEAVE, SHELL_HANDLER_VOID, OffenseLeave},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, OffenseInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

const ShellEventEntry kDefenseEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_VOID, DefenseEnter},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, DefenseInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

ShellScreen g_ShOffensivePlaybookScreen = {kOffenseEvents, Shell_DefaultScreenCallBack, SCREEN_OFFENSIVE_PLAYBOOK};
ShellScreen g_ShDefensivePlaybookScreen = {kDefenseEvents, Shell_DefaultScreenCallBack, SCREEN_DEFENSIVE_PLAYBOOK};

// The last kPlaybookUnlistedEntries entries are not listed. A known size also caps the count at
// what fits in the resource: with a count of 25 but room for 20, the rows are 20 less the unlisted
// ones.
int ShOffensivePlaybook_CountRows(const PlaybookChunk* chunk, uint32_t size)
{
    if (!chunk)
        return 0;
    int rows = chunk->count - kPlaybookUnlistedEntries;
    if (size > 0) {
        // The size is unsigned, so it is compared with the header first; subtracting from a
        // smaller one would wrap round to a huge room.
        const uint32_t room = size > sizeof(PlaybookChunk) ? (size - sizeof(PlaybookChunk)) / sizeof(PlayEntry) : 0;
        // A negative count is taken as 0 for the unsigned comparison, then kept as it is, and the
        // last line turns the negative result into 0 rows.
        const int held = room < uint32_t(chunk->count > 0 ? chunk->count : 0) ? int(room) : chunk->count;
        rows = held - kPlaybookUnlistedEntries;
    }
    return rows > 0 ? rows : 0;
}

void ShOffensivePlaybook_OnAnswer(int32_t answer, int32_t, int32_t count, const int32_t* states, void*)
{
    Answer(gs_offense, answer, count, states);
}

void ShDefensivePlaybook_OnAnswer(int32_t answer, int32_t, int32_t count, const int32_t* states, void*)
{
    Answer(gs_defense, answer, count, states);
}

int ShOffensivePlaybook_GetTeam() { return gs_offense.team; }
int ShDefensivePlaybook_GetTeam() { return gs_defense.team; }
ShellGrid* ShOffensivePlaybook_GetGrid() { return gs_offense.grid; }
ShellGrid* ShDefensivePlaybook_GetGrid() { return gs_defense.grid; }
const char* ShOffensivePlaybook_GetRowName(int row) { return RowName(gs_offense, row); }
const char* ShOffensivePlaybook_GetShownPlay() { return gs_shownPlay; }
