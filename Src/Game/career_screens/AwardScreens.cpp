// What the three award screens share: the award names, the player card (a
// player, or for a coach award the winning team's coach) and the season
// statistics line of a winner.
#include "Game/career_screens/AwardScreens.h"
#include "Game/career_screens/AwardCardLayers.h"

#include "Game/ai/Legacy/Awards.h"
#include "Game/audio/Music.h"
#include "Game/audio/SoundEvents.h"
#include "Game/ai/Legacy/CareerCoach.h"
#include "Game/career_screens/CareerScreenDraw.h"
#include "Game/core/zksprintf.h"
#include "Game/core/zkstring.h"
#include "Game/data/DataTypes.h"
#include "Game/data/RosterData.h"
#include "Game/data/SaveImage.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellUtil.h"

namespace {

// Roster slots run in blocks of this size, one block per team, so a slot number alone gives its
// team.
constexpr int kPlayersPerTeam = 12;
constexpr int kCardText = 64;
constexpr uint32_t kWhite = 0x80ffffffu;
// The order must match the column cases of AwardCard_FormatStat, and the five names the column
// count set in AwardCard_SetUpStatGrid. The null closes the list, which is handed over without a
// length.
const char* const kStatHeaders[] = {"PPG", "RPG", "BPG", "SPG", "APG", nullptr};

// Null for a negative slot as well as for a slot without a player, so callers need only this one
// test.
const PlayerRecord* CardPlayer(AwardCard card) { return card.player >= 0 ? Save_GetSlotPlayer(card.player) : nullptr; }
// A card with a player slot set is never a coach card, even when that slot turns out empty. The
// roster lookup is part of the test, so code behind it can use the team record without another
// null check.
bool IsCoachCard(AwardCard card) { return card.player < 0 && card.coachTeam >= 0 && Roster_GetTeam(card.coachTeam); }

// Several card texts are legitimately empty; those leave the layer undrawn.
void DrawText(ShellLayer* layer, const char* text)
{
    if (text && text[0])
        Shell_DrawLayerText(layer, text);
}

} // namespace

// The type is a number within its kind only, so the same type under two kinds goes to two
// different getters.
const char* AwardScreen_GetName(AwardEntry award)
{
    switch (award.kind) {
    case AWARD_KIND_ALL_AMERICAN: return Awards_GetAllAmericanName(award.type);
    case AWARD_KIND_CONFERENCE_TEAM: return Awards_GetConferenceTeamAwardName(award.type);
    case AWARD_KIND_LEADER: return Awards_GetStatLeaderName(award.type);
    case AWARD_KIND_NATIONAL: return Awards_GetNationalAwardName(award.type);
    case AWARD_KIND_COACH: return Awards_GetCoachAwardName(award.type);
    case AWARD_KIND_CONFERENCE_PLAYER: return Awards_GetConferencePlayerAwardName(award.type);
    default: return "UNKNOWN AWARD!";
    }
}

// The list points into `names`, so that array must live and stay unmoved as long as the list is in
// use. Each name is cut to fit kAwardNameSize.
void AwardScreen_BuildNames(const AwardEntry* awards, int count, char (*names)[kAwardNameSize], const char** list)
{
    for (int i = 0; i < count; ++i) {
        ZkString_PrintfMax(names[i], kAwardNameSize, "%s", AwardScreen_GetName(awards[i]));
        list[i] = names[i];
    }
    // This writes one entry past the last name, so `list` needs room for count + 1 pointers.
    list[count] = nullptr;
}

int AwardCard_GetTeam(AwardCard card)
{
    // Slot 30 belongs to team 30 / 12 = 2. The slot must hold a player; otherwise the card counts
    // as empty and the coach's team is not tried.
    if (card.player >= 0)
        return CardPlayer(card) ? card.player / kPlayersPerTeam : -1;
    return IsCoachCard(card) ? card.coachTeam : -1;
}

// Users are matched by the team record's id, not by the index passed in. The first user with that
// team decides, and a team without a record skips the search and answers its own index.
int AwardCard_GetCoachPicture(int team)
{
    const TeamRecord* record = Roster_GetTeam(team);
    for (int u = 0; record && u < FrontEnd_GetUserCount(); ++u)
        if (FrontEnd_GetUserTeam(u) == int(record->id))
            return FrontEnd_GetUserCoach(u);
    return team;
}

int AwardCard_FormatText(char* out, int size, AwardCard card, int which)
{
    if (!out || size <= 0)
        return 0;
    // Emptied first because a branch may write nothing, for instance when a lookup gives null; the
    // return value is read from this first character.
    out[0] = 0;
    if (const PlayerRecord* p = CardPlayer(card)) {
        switch (which) {
        case AWARD_CARD_YEAR_LABEL: ZkString_PrintfMax(out, size, "YEAR"); break;
        case AWARD_CARD_YEAR_VALUE:
            // The getter is asked for the stored class year plus one, so a stored 0 asks for 1.
            if (const char* year = FrontEnd_GetClassYearText(int(p->classYear) + 1))
                ZkString_PrintfMax(out, size, "%s", year);
            break;
        case AWARD_CARD_WEIGHT_LABEL: ZkString_PrintfMax(out, size, "WEIGHT"); break;
        case AWARD_CARD_WEIGHT_VALUE: ZkString_PrintfMax(out, size, "%d", int(p->weight)); break;
        case AWARD_CARD_HEIGHT_LABEL: ZkString_PrintfMax(out, size, "HEIGHT"); break;
        case AWARD_CARD_HEIGHT_VALUE: FrontEnd_FormatHeight(out, size, p->height); break;
        default: break;
        }
        return out[0] != 0;
    }
    if (!IsCoachCard(card))
        return 0;
    // Cannot be null here: IsCoachCard has just found the same record.
    const TeamRecord* team = Roster_GetTeam(card.coachTeam);
    const int wins = team->seasonStats.counters[TeamStatLine::kWins];
    const int losses = team->seasonStats.counters[TeamStatLine::kLosses];
    switch (which) {
    case AWARD_CARD_YEAR_LABEL: ZkString_PrintfMax(out, size, "SEASONS"); break;
    case AWARD_CARD_YEAR_VALUE:
        // The stored number leaves out the present season: a stored 4 is shown as 5.
        if (const CoachRecord* coach = Coach_GetCoach(card.coachTeam))
            ZkString_PrintfMax(out, size, "%d", int(coach->seasonsCoached) + 1);
        break;
    case AWARD_CARD_WEIGHT_LABEL: ZkString_PrintfMax(out, size, "RECORD"); break;
    case AWARD_CARD_WEIGHT_VALUE: ZkString_PrintfMax(out, size, "%d - %d", wins, losses); break;
    case AWARD_CARD_HEIGHT_LABEL: ZkString_PrintfMax(out, size, "WIN PCT."); break;
    case AWARD_CARD_HEIGHT_VALUE:
        // 24 wins and 8 losses give 24 / 32 = 0.75. A team that has not played gets 0 instead of a
        // division by zero.
        Shell_FormatDecimal(out, size, 3, wins + losses > 0 ? float(wins) / float(wins + losses) : 0.0f);
        break;
    default: break;
    }
    return out[0] != 0;
}

// Each figure is a season total divided by games played. An empty slot or an unknown column
// returns 0 with empty text, while a player without games still gets a formatted zero.
int AwardCard_FormatStat(char* out, int size, int player, int column)
{
    if (!out || size <= 0)
        return 0;
    out[0] = 0;
    const PlayerRecord* p = player >= 0 ? Save_GetSlotPlayer(player) : nullptr;
    if (!p)
        return 0;
    const uint16_t* s = p->seasonStats.counters;
    int count = 0;
    switch (column) {
    case 0: count = s[PlayerStatLine::kPoints]; break;
    // Both counters are 16 bits wide but are added as int, so the sum cannot wrap.
    case 1: count = s[PlayerStatLine::kReboundsOffensive] + s[PlayerStatLine::kReboundsDefensive]; break;
    case 2: count = s[PlayerStatLine::kBlocks]; break;
    case 3: count = s[PlayerStatLine::kSteals]; break;
    case 4: count = s[PlayerStatLine::kAssists]; break;
    default: return 0;
    }
    const int games = s[PlayerStatLine::kGamesPlayed];
    // 450 points in 30 games give 15. Steals, column 3, are formatted with 2 where the other
    // columns pass 1.
    Shell_FormatDecimal(out, size, column == 3 ? 2 : 1, games > 0 ? float(count) / float(games) : 0.0f);
    return out[0] != 0;
}

// Called through the layer tables in the header, which bind a screen's card getter and a layer
// number into each callback.
void AwardCard_DrawLayer(ShellLayer* layer, AwardCard card, int which)
{
    if (!layer)
        return;
    const PlayerRecord* p = CardPlayer(card);
    const bool coach = !p && IsCoachCard(card);
    // From here on a null `p` means a coach card, which the else branches below rely on.
    if (!p && !coach)
        return;
    const int team = AwardCard_GetTeam(card);
    char text[kCardText];
    switch (which) {
    case AWARD_LAYER_PORTRAIT:
        if (p) {
            // Both branches set the mode, so a layer that last showed a coach does not keep that
            // setting when the card changes to a player.
            layer->textureMode = 0;
            FrontEnd_SetLayerPortraitById(layer, card.player);
        } else {
            layer->textureMode = 1;
            FrontEnd_SetLayerCoachLogo(layer, AwardCard_GetCoachPicture(team));
        }
        break;
    case AWARD_LAYER_NAME:
        if (p) {
            FrontEnd_FitPlayerName(text, kCardText, p, layer->font, Shell_GetLayerWidth(layer), 1);
            DrawText(layer, text);
        } else {
            FrontEnd_DrawCoachName(layer, team);
        }
        break;
    case AWARD_LAYER_POSITION:
        if (p)
            FrontEnd_DrawPosition(layer, p);
        else
            FrontEnd_DrawCoachLabel(layer);
        break;
    case AWARD_LAYER_NUMBER:
        // Number, class, height and weight exist only for players; on a coach card these layers
        // stay blank.
        if (p)
            FrontEnd_DrawJersey(layer, p, 0);
        break;
    case AWARD_LAYER_CLASS:
        if (p)
            FrontEnd_DrawClassYear(layer, p);
        break;
    case AWARD_LAYER_HEIGHT:
        if (p)
            FrontEnd_DrawHeight(layer, p);
        break;
    case AWARD_LAYER_WEIGHT:
        if (p)
            FrontEnd_DrawWeight(layer, p);
        break;
    case AWARD_LAYER_SCHOOL:
        if (const TeamRecord* record = Roster_GetTeam(team); record && record->shortName)
            CareerScreen_DrawUpper(layer, record->shortName.Get());
        break;
    case AWARD_LAYER_CONFERENCE:
        if (const TeamRecord* record = Roster_GetTeam(team))
            FrontEnd_DrawConferenceName(layer, record->conference, 2);
        break;
    case AWARD_LAYER_LOGO: FrontEnd_SetLayerTeamCrest(layer, team); break;
    case AWARD_LAYER_TEAM_COLOR: FrontEnd_SetLayerTeamColor(layer, team); break;
    default:
        // Numbers from AWARD_LAYER_TEXT up carry a text index: 14 is 11 + 3, the weight or record
        // value. A text that comes back empty is not drawn.
        if (which >= AWARD_LAYER_TEXT && AwardCard_FormatText(text, kCardText, card, which - AWARD_LAYER_TEXT))
            DrawText(layer, text);
        break;
    }
}

void AwardCard_SetUpStatGrid(ShellGrid* grid, void (*cell)(ShellGrid*, int32_t, int32_t))
{
    if (!grid)
        return;
    // Init comes before the settings so that it cannot undo them, and the refresh comes last so
    // that it sees them all.
    ShellGrid_Init(grid);
    ShellGrid_SetCellCallBack(grid, cell);
    ShellGrid_SetColumnHeaders(grid, kStatHeaders);
    ShellGrid_SetNumColumns(grid, 5);
    ShellGrid_SetNumRows(grid, 1);
    ShellGrid_SetRowSelect(grid, 0);
    ShellGrid_SetColumnSelect(grid, 0);
    ShellGrid_Refresh(grid);
}

// `cell` callbacks of the grid have no player argument, so the screen's own callback supplies the
// player here. Without a player the cell stays empty.
void AwardCard_DrawStatCell(ShellGrid* grid, int32_t row, int32_t column, int player)
{
    char text[kCardText];
    if (row == 0 && AwardCard_FormatStat(text, kCardText, player, column))
        ShellGrid_DrawCellText(grid, row, column, text, kWhite);
}

void AwardCard_ShowStatGrid(ShellGrid* grid, int coachAward)
{
    if (!grid)
        return;
    // The second call overrides this one, so a coach award ends hidden and stepping back to a
    // player award shows the grid again.
    ShellGrid_SetVisible(grid, 1);
    if (coachAward)
        ShellGrid_SetVisible(grid, 0);
}

int AwardScreen_StepAward(int award, int count, uint32_t repeat, int sound)
{
    // Also keeps the remainders below from dividing by zero.
    if (count <= 0)
        return -1;
    // L1 is tested first and wins when both buttons are down.
    if (repeat & kMenuPadL1) {
        if (sound)
            Snd_PlayMenuSound(AUDIO_EVENT_MENU_DEC_ITEM);
        // Adding count before the remainder keeps the value from going negative: award 0 of 4
        // gives (0 + 4 - 1) % 4 = 3.
        return (award + count - 1) % count;
    }
    if (repeat & kMenuPadR1) {
        if (sound)
            Snd_PlayMenuSound(AUDIO_EVENT_MENU_INC_ITEM);
        return (award + 1) % count;
    }
    return -1;
}
