// Screen 950: the card of the starter the announcer introduces before the
// tip-off: name, number, position, height, class year, portrait, team logo
// and colours. It is pushed over whatever the Shell shows and popped
// without events, so the screen below never notices it.
#include "Game/core/GameServices.h"
#include "Game/core/zksprintf.h"
#include "Game/data/DataTypes.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/Portrait.h"
#include "Game/screens/ScreenMap.h"
#include "Game/screens/ScreenServices.h"
#include "Game/screens/ShVersus.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellStack.h"

namespace {

// What PlayerIntro_Show hands to the layer callbacks. The player is borrowed, not copied, so the
// record must stay alive while the card is up. Show writes the player and the flag; the two team
// indices are filled in by Enter.
struct IntroCard {
    int32_t homeTeam;
    int32_t awayTeam;
    int32_t homeFlag;
    const PlayerRecord* player;
};
IntroCard gs_card = {-1, -1, 1, nullptr};

constexpr int kTextSize = 32;
constexpr uint32_t kTeamColorTint = 0x4dffffffu;
constexpr float kTeamColorTextureAlpha = 153.0f;
const char* const kPositions[] = {"PG", "SG", "SF", "PF", "C"};
const char* const kClassYears[] = {"Freshman", "Sophomore", "Junior", "Senior", "Graduate"};

// Compares the address of the top screen, so the card counts as shown only while nothing lies over
// it. Without a shell the answer is false.
bool CardOnTop()
{
    return g_Shell && ShellStack_GetTop(&g_Shell->stacks) == &g_ShPlayerIntroScreen;
}

int CardTeam() { return gs_card.homeFlag ? gs_card.homeTeam : gs_card.awayTeam; }

void DrawText(ShellLayer* layer, const char* text)
{
    if (layer && text)
        Shell_DrawLayerText(layer, text);
}

void TeamLogoBox(ShellLayer* layer) { FrontEnd_SetLayerTeamColor(layer, CardTeam()); }
void TeamLogo(ShellLayer* layer) { FrontEnd_SetLayerTeamLogo(layer, CardTeam()); }

void Name(ShellLayer* layer)
{
    if (gs_card.player)
        FrontEnd_DrawPlayerName(layer, gs_card.player);
}

// The band in the colour of the player's own side, kept faint.
void TeamColor(ShellLayer* layer)
{
    // Goes by the side stored in the player's record and asks the game for the team, whereas the
    // logo layers go by the home flag given to PlayerIntro_Show.
    if (!layer || !gs_card.player)
        return;
    layer->color = kTeamColorTint;
    layer->textureAlpha = kTeamColorTextureAlpha;
    const TeamRecord* team = gs_card.player->side == 0 ? Game_GetHomeTeam() : Game_GetAwayTeam();
    if (team)
        FrontEnd_SetLayerTeamColor(layer, int(team->id));
}

void Position(ShellLayer* layer)
{
    if (gs_card.player)
        DrawText(layer, ShPlayerIntro_GetPositionText(gs_card.player->position));
}

void PortraitLayer(ShellLayer* layer)
{
    if (!layer || !gs_card.player)
        return;
    // Asked for again at each drawing, so a portrait that is not there yet leaves the layer
    // undrawn for now and appears once the call returns a texture.
    ZkTexture* portrait = Portrait_GetTexture(gs_card.player);
    if (!portrait)
        return;
    layer->texture = portrait;
    Shell_DrawLayerTexture(layer, nullptr, nullptr, 0);
}

void Height(ShellLayer* layer)
{
    if (!gs_card.player)
        return;
    char text[kTextSize];
    ShPlayerIntro_FormatHeight(gs_card.player->height, text, kTextSize);
    DrawText(layer, text);
}

void Year(ShellLayer* layer)
{
    if (!gs_card.player || !layer)
        return;
    const char* year = ShPlayerIntro_GetClassYearText(gs_card.player->classYear);
    // A class year outside 1 to 5 falls back to the text the layer already carries.
    DrawText(layer, year ? year : layer->text);
}

void Number(ShellLayer* layer)
{
    if (!gs_card.player)
        return;
    char text[kTextSize];
    ZkString_PrintfMax(text, kTextSize, "%d", int(gs_card.player->jersey));
    DrawText(layer, text);
}

// Left empty, so the layer stays invisible.
void CityState(ShellLayer*) {}

const ShellLayerCallBackEntry kLayers[] = {
    {"teamlogobox", TeamLogoBox}, {"teamlogo", TeamLogo}, {"playerofgame", Name},
    {"teamcolor", TeamColor},     {"positionl", Position}, {"portraitL", PortraitLayer},
    {"height", Height},           {"year", Year},         {"playerofgameNumber", Number},
    {"cityState", CityState},     {nullptr, nullptr},
};

void Enter(ShellObject*)
{
    // The teams are read here once per entry. Showing another player while the card is already up
    // does not come through here and keeps them.
    Shell_SetScreenShowsBackground(SCREEN_PLAYER_INTRO, 0);
    Shell_SetLayerCallBacks(&g_ShPlayerIntroScreen, kLayers);
    gs_card.homeTeam = ShVersus_GetHomeTeam();
    gs_card.awayTeam = ShVersus_GetAwayTeam();
}

void Leave(ShellObject*) {}

const ShellEventEntry kEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, Enter},
    {SHELL_EVENT_LEAVE, SHELL_HANDLER_SHELL, nullptr, Leave},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

void PlayerIntro_Show(const PlayerRecord* player, int home)
{
    // Stored before the screen is pushed, so the layer callbacks find the new player from the
    // first drawing on.
    gs_card.player = player;
    gs_card.homeFlag = home;
    // Up already: the next drawing shows the new player.
    if (g_Shell && !CardOnTop())
        Shell_GotoScreenNow(g_Shell, SCREEN_PLAYER_INTRO);
}

void PlayerIntro_Hide()
{
    // Keeps the pop from removing some other screen, and also guarantees that g_Shell is not null
    // below.
    if (!CardOnTop())
        return;
    // The event switch is not tied to this one pop, so it has to be turned on again right after
    // it; left off, later screen changes would go without their events too.
    ShellStack_EnableEvents(0);
    ShellStack_Pop(&g_Shell->stacks);
    ShellStack_EnableEvents(1);
}

const PlayerRecord* PlayerIntro_GetShown() { return CardOnTop() ? gs_card.player : nullptr; }

const char* ShPlayerIntro_GetPositionText(int position)
{
    // Counts from 0: 0 is "PG" and 4 is "C". Other values give null, which DrawText skips, so the
    // layer stays blank.
    return position >= 0 && position < 5 ? kPositions[position] : nullptr;
}

const char* ShPlayerIntro_GetClassYearText(int year)
{
    // Counts from 1, unlike the positions: 1 is "Freshman", 5 is "Graduate", and 0 gives null.
    return year >= 1 && year <= 5 ? kClassYears[year - 1] : nullptr;
}

void ShPlayerIntro_FormatHeight(int inches, char* out, int size)
{
    // Whole feet and the inches left over: 77 gives 6'5" and 72 gives 6'0".
    ZkString_PrintfMax(out, size, "%d'%d\"", inches / 12, inches % 12);
}

ShellScreen g_ShPlayerIntroScreen = {kEvents, Shell_DefaultScreenCallBack, SCREEN_PLAYER_INTRO};
