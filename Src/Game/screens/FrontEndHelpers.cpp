// The front end's small helpers shared by its screens: stepping through
// teams and conferences, the teams' colours on layers, and the texts most
// screens draw.
#include "Game/audio/Music.h"
#include "Game/core/zksprintf.h"
#include "Game/data/RosterRatings.h"
#include "Game/data/TeamColors.h"
#include "Game/gfx/zktexture.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellUtil.h"
#include "Game/sim/Fatigue.h"

namespace {

// These two numbers are passed to Snd_PlayMenuSound, which StepTeam and StepConference do on a
// forward and on a backward step.
constexpr int kSoundNext = 2;
constexpr int kSoundPrevious = 3;
// One past the last real conference index, so a screen can keep "all conferences" in the same int
// as a conference. Only the functions ending in OrAll and InList know it; StepTeam uses -1 when no
// conference limits the walk.
constexpr int kAllConferences = kRosterConferenceCount;   // position 32 of the 33
// In this and the colours below the top byte is alpha, and 0x80 there is full opacity, not half.
constexpr uint32_t kUserTeamHighlight = 0x80558e55u;
constexpr uint32_t kPlainText = 0x80d2d2d2u;
constexpr uint32_t kMenuDisabled = 0x80828282u;
constexpr uint32_t kMenuSelected = 0x80ffffffu;
constexpr uint32_t kMenuEnabled = 0x80c8c8c8u;
// Season index 0 is the season 2002-2003.
constexpr int kFirstSeasonYear = 2002;

// A walk that finds no team returns null, and the fallback then keeps the caller's old index, so a
// failed step never leaves an invalid team behind.
int IndexOf(const TeamRecord* team, int fallback) { return team ? Roster_GetTeamIndex(team) : fallback; }

// The next (previous) team in index order, or of the conference in its order.
void StepTeam(int* teamIndex, int conference, bool forward)
{
    if (!teamIndex)
        return;
    const TeamRecord* team = Roster_GetTeam(*teamIndex);
    // A conference of -1 walks the selectable teams of the whole roster. Any other value goes to
    // the conference walk as it is, so kAllConferences must not be passed here; StepInList handles
    // that one.
    const TeamRecord* next = conference == -1
                                 ? (forward ? Roster_GetNextSelectableTeam(team) : Roster_GetPrevSelectableTeam(team))
                                 : (forward ? Roster_NextTeamInConference(team, conference)
                                            : Roster_PrevTeamInConference(team, conference));
    *teamIndex = IndexOf(next, *teamIndex);
    // The sound answers the button press, not the result: it is played even if no other team was
    // found and the index stayed the same.
    Snd_PlayMenuSound(forward ? kSoundNext : kSoundPrevious);
}

// A null team asks the walk for the conference's first team. A conference that yields none gives
// 0, which is also a valid team index, so callers cannot tell the two apart.
int FirstTeamOf(int conference) { return IndexOf(Roster_NextTeamInConference(nullptr, conference), 0); }

// Changes the conference in place and returns its first team, so the caller can move its team
// along with the conference. Without that the old team would stay selected under a conference it
// does not belong to.
int StepConference(int* conference, bool forward)
{
    if (!conference)
        return 0;
    *conference = forward ? Roster_NextConferenceWithTeams(*conference) : Roster_PrevConferenceWithTeams(*conference);
    Snd_PlayMenuSound(forward ? kSoundNext : kSoundPrevious);
    return FirstTeamOf(*conference);
}

// Case 1 draws capitals, case 2 small letters, and any other value leaves the text alone. Only the
// letters A to Z are changed; digits, signs and accented letters pass through. The work is done on
// a local copy because the text may be a shared name that must stay as it is.
void DrawCasedNarrow(ShellLayer* layer, const char* text, int textCase)
{
    char out[kFrontEndTextLength];
    int i = 0;
    // Null text stops the loop at once and draws as an empty string, so callers may pass a name
    // lookup's result unchecked. Longer text is cut to leave room for the closing 0.
    for (; text && i < kFrontEndTextLength - 1 && text[i]; ++i) {
        char c = text[i];
        if (textCase == 1 && c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        else if (textCase == 2 && c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        out[i] = c;
    }
    out[i] = 0;
    Shell_DrawLayerText(layer, out);
}

} // namespace

void FrontEnd_DrawWideText(ShellLayer* layer, const ZkWChar* text, int textCase)
{
    if (!layer)
        return;
    char narrow[kFrontEndTextLength];
    int i = 0;
    // Only the low byte of each wide character is kept, which suits text within the first 256
    // codes. A character such as 0x0141 would come out as 0x41, the letter A.
    for (; text && i < kFrontEndTextLength - 1 && text[i]; ++i)
        narrow[i] = char(text[i] & 0xff);
    narrow[i] = 0;
    DrawCasedNarrow(layer, narrow, textCase);
}

// ---------------------------------------------------------------------------
// Teams and conferences

void FrontEnd_NextTeam(int* teamIndex, int conference) { StepTeam(teamIndex, conference, true); }
void FrontEnd_PrevTeam(int* teamIndex, int conference) { StepTeam(teamIndex, conference, false); }
int FrontEnd_NextConference(int* conference) { return StepConference(conference, true); }
int FrontEnd_PrevConference(int* conference) { return StepConference(conference, false); }

// The conferences and the "all" position form one ring: from the last index the step goes to
// kAllConferences, and from there to 0. The return value is the team to select next.
int FrontEnd_NextConferenceOrAll(int* conference)
{
    if (!conference)
        return 0;
    Snd_PlayMenuSound(kSoundNext);
    if (*conference == kAllConferences) {
        *conference = 0;
        return FirstTeamOf(0);
    }
    if (*conference == kAllConferences - 1) {
        *conference = kAllConferences;
        // In the "all" position the teams are listed by name, so the selection starts with the
        // first entry of that list and not with team index 0.
        return g_TeamsByName[0];
    }
    *conference = Roster_NextConferenceWithTeams(*conference);
    return FirstTeamOf(*conference);
}

// Walks the ring of FrontEnd_NextConferenceOrAll the other way: 0 goes back to the "all" position.
// Leaving that position, the roster walk is started from 0, because kAllConferences is not a
// conference index.
int FrontEnd_PrevConferenceOrAll(int* conference)
{
    if (!conference)
        return 0;
    Snd_PlayMenuSound(kSoundNext);
    if (*conference == 0) {
        *conference = kAllConferences;
        return g_TeamsByName[0];
    }
    *conference = Roster_PrevConferenceWithTeams(*conference == kAllConferences ? 0 : *conference);
    return FirstTeamOf(*conference);
}

namespace {

// Unlike StepTeam this plays no sound, so a screen that wants one must play it itself.
void StepInList(int* teamIndex, int conference, bool forward)
{
    if (!teamIndex)
        return;
    if (conference != kAllConferences) {
        const TeamRecord* team = Roster_GetTeam(*teamIndex);
        *teamIndex = IndexOf(forward ? Roster_NextTeamInConference(team, conference)
                                     : Roster_PrevTeamInConference(team, conference),
                             *teamIndex);
        return;
    }
    int at = 0;
    // The list holds team indices in name order, so the current team's position has to be searched
    // before its neighbour can be taken.
    while (at < kFrontEndSortedTeams && g_TeamsByName[at] != *teamIndex)
        ++at;
    // With N teams listed, an unlisted team going forward starts at N - 1, and (N - 1 + 1) % N
    // selects entry 0. Going back it starts at 0, and (0 + N - 1) % N selects the last entry.
    // Adding N - 1 in place of subtracting 1 keeps the index from going negative.
    if (at == kFrontEndSortedTeams)
        at = forward ? kFrontEndSortedTeams - 1 : 0;   // not listed: start from an end
    *teamIndex = g_TeamsByName[(at + (forward ? 1 : kFrontEndSortedTeams - 1)) % kFrontEndSortedTeams];
}

} // namespace

void FrontEnd_NextTeamInList(int* teamIndex, int conference) { StepInList(teamIndex, conference, true); }
void FrontEnd_PrevTeamInList(int* teamIndex, int conference) { StepInList(teamIndex, conference, false); }

// Moves a value up and down between low and high, one step a call, with falling as the memory of
// the direction. From 0 with low 0, high 10 and step 4 it runs 4, 8, 10, 6, 2, 0, 4. The caller
// owns both words and must keep them between calls.
void FrontEnd_StepPulse(int32_t* pulse, int32_t* falling, int low, int high, int step)
{
    if (!pulse || !falling)
        return;
    if (!*falling) {
        *pulse += step;
        // The direction turns only when the limit is passed, so a value landing exactly on high
        // stays there for one more call before it falls.
        if (*pulse > high) {
            *pulse = high;
            *falling = 1;
        }
    } else {
        *pulse -= step;
        if (*pulse < low) {
            *pulse = low;
            *falling = 0;
        }
    }
}

// ---------------------------------------------------------------------------
// Colours

// A layer's alpha on the 0..255 scale and back.
uint32_t FrontEnd_WithLayerAlpha(uint32_t colour, const ShellLayer* layer)
{
    // The layer is read without a check, so callers must test it for null first.
    const uint32_t a = layer->color >> 24;
    // A layer alpha of 128 becomes 255 here, and (255 + 1) / 2 gives 128 again, so the layer's own
    // alpha comes back unchanged. Zero is handled apart because 2 * 0 - 1 would wrap round in
    // unsigned arithmetic.
    const uint32_t full = a ? 2 * a - 1 : 0;
    return (colour & 0x00ffffffu) | ((full + 1) / 2) << 24;
}

// Rectangles and textures are coloured and drawn at once; for other layer types the colour is only
// stored. Two colours are taken so that a texture can have another alpha than a rectangle, as
// FrontEnd_SetLayerConferenceColor needs. The layer must not be null.
void FrontEnd_PaintLayer(ShellLayer* layer, uint32_t colour, uint32_t textureColour)
{
    if (layer->type == SHELL_LAYER_COLORRECT) {
        layer->color = colour;
        Shell_DrawLayerRect(layer);
    } else if (layer->type == SHELL_LAYER_TEXTURE) {
        layer->color = textureColour;
        Shell_DrawLayerTexture(layer, nullptr, nullptr, 0);
    } else {
        layer->color = colour;
    }
}

void FrontEnd_SetLayerTeamColor(ShellLayer* layer, int team)
{
    if (!layer)
        return;
    // Whatever alpha the team colour has is replaced by the layer's, so a translucent layer stays
    // translucent in the team's colour.
    const uint32_t colour = FrontEnd_WithLayerAlpha(TeamColors_GetColor(team, 0, 0, 0), layer);
    FrontEnd_PaintLayer(layer, colour, colour);
}

uint32_t FrontEnd_GetUserTeamHighlight(int team)
{
    // Only the first FrontEnd_GetUserCount() users are compared. With a count of 0 each team gets
    // the plain colour, even though the user records still hold teams.
    for (int u = 0; u < FrontEnd_GetUserCount(); ++u)
        if (FrontEnd_GetUserTeam(u) == team)
            return kUserTeamHighlight;
    return kPlainText;
}

// ---------------------------------------------------------------------------
// Texts

void FrontEnd_DrawTeamName(ShellLayer* layer, int team, int useFirstName, int textCase)
{
    const TeamRecord* record = Roster_GetTeam(team);
    if (!layer || !record)
        return;
    // name2 is the same field FrontEnd_DrawTeamNickname draws, so a nonzero useFirstName selects
    // the nickname.
    FrontEnd_DrawWideText(layer, useFirstName ? record->name2.Get() : record->name.Get(), textCase);
}

void FrontEnd_DrawTeamNickname(ShellLayer* layer, int team)
{
    const TeamRecord* record = Roster_GetTeam(team);
    if (!layer || !record)
        return;
    FrontEnd_DrawWideText(layer, record->name2.Get(), 0);
}

void FrontEnd_DrawConferenceName(ShellLayer* layer, int conference, int textCase)
{
    if (layer)
        DrawCasedNarrow(layer, Roster_GetConferenceName(conference), textCase);
}

void FrontEnd_DrawCoachLabel(ShellLayer* layer)
{
    if (layer)
        Shell_DrawLayerText(layer, "HC");
}

void FrontEnd_DrawMenuHighlight(ShellLayer* layer, int offset)
{
    if (!layer || !layer->texture)
        return;
    // The offset moves the highlight along y to the chosen item, while its size comes from the
    // texture and not from the layer's rectangle. With y at 100, an offset of 40 and a texture 24
    // high, it covers 140 to 164.
    const float tl[3] = {layer->topLeft[0], layer->topLeft[1] + float(offset), layer->topLeft[2]};
    const float br[3] = {tl[0] + float(layer->texture->width), tl[1] + float(layer->texture->height), tl[2]};
    Shell_DrawLayerTexture(layer, tl, br, Shell_GetLayerColor(layer));
}

void FrontEnd_DrawMenuItem(ShellLayer* layer, int enabled, int selected)
{
    if (layer)
        FrontEnd_DrawMenuItemText(layer, layer->text, enabled, selected);
}

void FrontEnd_DrawMenuItemText(ShellLayer* layer, const char* text, int enabled, int selected)
{
    // Disabled wins over selected, so an unavailable item stays grey even under the cursor.
    if (layer)
        Shell_DrawLayerTextColor(layer, text, !enabled ? kMenuDisabled : selected ? kMenuSelected : kMenuEnabled);
}

void FrontEnd_FormatSeasonCaption(char* out, int size, int seasonIndex, int week)
{
    // The range test relies on the season and legacy modes having consecutive values; modes
    // outside it get the fixed line. Inside it, season index 3 and week 5 give "2005-2006 SEASON
    // WEEK 5", and week -1 leaves the week off.
    const int mode = FrontEnd_GetGameMode();
    if (mode < kFrontEndModeSeason || mode > kFrontEndModeLegacyB)
        ZkString_PrintfMax(out, size, "PRESENTED BY MOLA SPORTS");
    else if (week == -1)
        ZkString_PrintfMax(out, size, "%d-%d SEASON", kFirstSeasonYear + seasonIndex, kFirstSeasonYear + 1 + seasonIndex);
    else
        ZkString_PrintfMax(out, size, "%d-%d SEASON  WEEK %d", kFirstSeasonYear + seasonIndex,
                           kFirstSeasonYear + 1 + seasonIndex, week);
}

void FrontEnd_DrawSeasonCaption(ShellLayer* layer, int seasonIndex, int week)
{
    if (!layer)
        return;
    char text[kFrontEndTextLength];
    FrontEnd_FormatSeasonCaption(text, sizeof text, seasonIndex, week);
    Shell_DrawLayerText(layer, text);
}

const char* FrontEnd_GetClassYearText(int classYear)
{
    // The years count from 1, and both 4 and 5 read "SR". Other values give null, which callers
    // must test before drawing.
    static const char* const kYears[] = {"FR", "SO", "JR", "SR", "SR"};
    return classYear >= 1 && classYear <= 5 ? kYears[classYear - 1] : nullptr;
}

void FrontEnd_FormatHeight(char* out, int size, int inches)
{
    // 77 inches give 77 / 12 = 6 and 77 % 12 = 5, shown as 6'5".
    ZkString_PrintfMax(out, size, "%d'%d\"", inches / 12, inches % 12);
}

void FrontEnd_DrawHeight(ShellLayer* layer, const PlayerRecord* player)
{
    if (!layer || !player)
        return;
    char text[16];
    FrontEnd_FormatHeight(text, sizeof text, player->height);
    Shell_DrawLayerText(layer, text);
}

void FrontEnd_DrawWeight(ShellLayer* layer, const PlayerRecord* player)
{
    if (!layer || !player)
        return;
    char text[16];
    ZkString_PrintfMax(text, sizeof text, "%d", int(player->weight));
    Shell_DrawLayerText(layer, text);
}

void FrontEnd_DrawClassYear(ShellLayer* layer, const PlayerRecord* player)
{
    if (!layer || !player)
        return;
    // The record counts class years from 0 while the text lookup counts from 1, so a stored 0
    // becomes 1 and reads "FR". A stored 5 becomes 6 and draws nothing.
    if (const char* text = FrontEnd_GetClassYearText(int(player->classYear) + 1))
        Shell_DrawLayerText(layer, text);
}

void FrontEnd_DrawPosition(ShellLayer* layer, const PlayerRecord* player)
{
    if (!layer || !player)
        return;
    if (const char* text = Player_GetPositionAbbrevNarrow(player))
        Shell_DrawLayerText(layer, text);
}

void FrontEnd_DrawJersey(ShellLayer* layer, const PlayerRecord* player, int asText)
{
    if (!layer || !player)
        return;
    // The text form draws the player's own jersey text as it stands; the number form below prints
    // the value without leading zeros.
    if (asText) {
        FrontEnd_DrawWideText(layer, Player_GetJerseyText(player), 0);
        return;
    }
    char text[16];
    ZkString_PrintfMax(text, sizeof text, "%d", int(player->jersey));
    Shell_DrawLayerText(layer, text);
}

// ---------------------------------------------------------------------------
// On-court players: their game record holds the fouls and the energy.

void FrontEnd_DrawFouls(ShellLayer* layer, const PlayerRecord* player)
{
    // A missing player and a player without a game record both end as a null record, so the one
    // test below covers both.
    const PlayerGameRecord* game = player ? player->gameRecord.Get() : nullptr;
    if (!layer || !game)
        return;
    char text[16];
    ZkString_PrintfMax(text, sizeof text, "%d", int(game->PersonalFouls));
    Shell_DrawLayerText(layer, text);
}

float FrontEnd_GetSpentEnergy(const PlayerRecord* player)
{
    const PlayerGameRecord* game = player ? player->gameRecord.Get() : nullptr;
    // Only NaN differs from itself. It has to be caught here, since both comparisons of the clamp
    // below would be false for it and let it through to the bar's corners.
    if (!game || !(game->Energy == game->Energy))
        return 0.0f;
    const float spent = 1.0f - game->Energy;
    return spent < 0.0f ? 0.0f : spent > 1.0f ? 1.0f : spent;
}

void FrontEnd_DrawEnergyBar(ShellLayer* layer, const PlayerRecord* player, int fromLeft)
{
    // The record is tested here as well because FrontEnd_GetSpentEnergy returns 0 without one,
    // which would show a full bar for a player who has no energy to show.
    if (!layer || !player || !player->gameRecord.Get())
        return;
    Shell_DrawLayerTexture(layer, nullptr, nullptr, 0);
    const float width = layer->bottomRight[0] - layer->topLeft[0];
    // The full bar is already drawn, and the spent part is then hidden under opaque black. A bar
    // 100 wide at energy 0.75 gets a cover of 25, laid from the left or the right edge as fromLeft
    // says.
    const float cover = width * FrontEnd_GetSpentEnergy(player);
    if (cover <= 0.0f)
        return;
    float tl[3] = {layer->topLeft[0], layer->topLeft[1], layer->topLeft[2]};
    float br[3] = {layer->bottomRight[0], layer->bottomRight[1], layer->bottomRight[2]};
    if (fromLeft)
        br[0] = tl[0] + cover;
    else
        tl[0] = br[0] - cover;
    Shell_DrawRect(tl, br, 0x80000000u);
}

// ---------------------------------------------------------------------------
// Injury tables

int FrontEnd_FormatInjuryMark(char* out, int size, uint32_t* colour, const PlayerRecord* player)
{
    constexpr int kLongInjury = 151;
    constexpr uint32_t kMarkColour = 0x802000c0u;
    if (!out || size <= 0)
        return 0;
    // Emptied before the player is looked at, so the caller may draw out whatever the return value
    // is.
    out[0] = 0;
    // A duration of 150 gives no mark; 151 is the first that does.
    if (!player || player->injuryDuration < kLongInjury)
        return 0;
    ZkString_PrintfMax(out, size, "}");
    // The colour is written only together with a mark; otherwise the caller's value stays.
    if (colour)
        *colour = kMarkColour;
    return 1;
}

int FrontEnd_FormatInjuryStatus(char* out, int size, const PlayerRecord* player)
{
    constexpr int kInjuryText = 256;
    if (!out || size <= 0)
        return 0;
    out[0] = 0;
    if (!player)
        return 0;
    ZkWChar text[kInjuryText];
    text[0] = 0;
    // The returned pointer is converted, not the local buffer, and a null result leaves out empty.
    if (const ZkWChar* status = Player_FormatInjuryShort(player, text, kInjuryText))
        Shell_WideToStringN(status, out, size);
    // Tells the caller whether any text came out, so an empty status counts as none.
    return out[0] != 0;
}
