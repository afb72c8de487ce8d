/*
 * Drives the introduction shown over the pre-game sequence. A frame update compares the
 * simulation's pregame phase with its own clock and decides whether to step the loading overlay,
 * open the screen or close it, and feeds the same clock to the introduction camera. The screen's
 * enter event installs a table of layer callbacks, which then draw the two teams, the venue line
 * and the game caption from the current settings. The clock, duration and venue text are
 * file-level state, so the venue has to be set before it can be drawn.
 */
#include "Game/screens/ShMatchupIntro.h"

#include "Game/audio/AudioServices.h"
#include "Game/audio/Commentary.h"
#include "Game/core/zkstring.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/TeamColors.h"
#include "Game/gfx/zktexture.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenMap.h"
#include "Game/screens/ShVersus.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellStack.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimSequences.h"

namespace {

// A short opening phrase still keeps the introduction up this long.
constexpr float kIntroMinSeconds = 8.0f;
// Counts the terminator, so the venue line holds at most 63 characters.
constexpr int kVenueTextSize = 64;
constexpr uint32_t kLogoColour = 0x80ffffffu;
constexpr uint32_t kBoxAlpha = 0x50u << 24;
// The logos' top band (the nickname banner) is not shown here.
constexpr float kLogoBandRows = 64.0f;

// Indexed directly by the game type, so the order must follow the type numbers; the last two
// entries also catch types out of range.
const char* const kGameTypeCaptions[] = {
    "EXHIBITION GAME", "SEASON GAME", "PLAYOFF GAME",    "SEASON PLAYOFF GAME", "PRACTICE",
    "DEMO",            "TOURNAMENT GAME", "FRANCHISE GAME", "RID OVA",          "INVALID",
};
constexpr int kCaptionTournament = 6;
constexpr int kCaptionRidOva = 8;
constexpr int kCaptionInvalid = 9;

float gs_clock = 0.0f;
// Zero doubles as "not taken yet", which makes the update ask the commentary for a length.
float gs_duration = 0.0f;
char gs_venue[kVenueTextSize] = {};
// Without a Shell (the simulation's own tools) the screen is only a flag.
int gs_shownWithoutShell = 0;

bool IntroOnTop()
{
    ShellObject* shell = Shell_GetShell();
    if (!shell)
        return gs_shownWithoutShell != 0;
    // Only the top of the stack counts: with another screen pushed over it, the introduction is
    // reported as not shown.
    return ShellStack_GetTop(&shell->stacks) == &g_ShMatchupIntroScreen;
}

void OpenIntro()
{
    if (ShellObject* shell = Shell_GetShell())
        Shell_GotoScreenNow(shell, SCREEN_MATCHUP_INTRO);
    else
        gs_shownWithoutShell = 1;
}

const TeamRecord* LayerTeam(const ShellLayer* layer)
{
    // The side comes from the first letter of the layer's name, and only a lower-case 'h' means
    // home. A layer without a name falls to the away team.
    return layer->customName && layer->customName[0] == 'h' ? Settings_GetHomeTeam() : Settings_GetAwayTeam();
}

uint32_t BoxColour(const TeamRecord* team)
{
    // Keeps the team's colour channels and replaces whatever alpha it came with: 0x80123456
    // becomes 0x50123456.
    return (TeamColors_GetColor(team->id, 0, 0, 0) & 0x00ffffffu) | kBoxAlpha;
}

void LogoDraw(ShellLayer* layer)
{
    const TeamRecord* team = LayerTeam(layer);
    ZkTexture* logo = team ? FrontEnd_GetTeamLogo(team->id) : nullptr;
    if (!logo)
        return;
    layer->texture = logo;
    // The coordinates are in texels: a logo 256 rows high is drawn from row 64 to row 256.
    const float uv0[3] = {0.0f, kLogoBandRows, 0.0f};
    const float uv1[3] = {float(logo->width), float(logo->height), 0.0f};
    Shell_DrawLayerTextureEx(layer, nullptr, nullptr, uv0, uv1, kLogoColour, logo);
}

void LogoBoxDraw(ShellLayer* layer)
{
    if (const TeamRecord* team = LayerTeam(layer))
        Shell_DrawLayerTexture(layer, nullptr, nullptr, BoxColour(team));
}

void TeamColourDraw(ShellLayer* layer)
{
    if (const TeamRecord* team = LayerTeam(layer))
        Shell_DrawLayerRectColor(layer, BoxColour(team));
}

void NameDraw(ShellLayer* layer)
{
    if (const TeamRecord* team = LayerTeam(layer))
        FrontEnd_DrawWideText(layer, team->name, 0);
}

void NicknameDraw(ShellLayer* layer)
{
    if (const TeamRecord* team = LayerTeam(layer))
        FrontEnd_DrawWideText(layer, team->name2, 0);
}

void VenueDraw(ShellLayer* layer) { Shell_DrawLayerText(layer, gs_venue); }

void CaptionDraw(ShellLayer* layer) { Shell_DrawLayerText(layer, ShMatchupIntro_GetGameTypeCaption()); }

// Names must match the screen's layers, and the first letter of each team layer also picks the
// team in LayerTeam. The null pair ends the table.
const ShellLayerCallBackEntry kMatchupIntroLayers[] = {
    {"hlogo", LogoDraw},
    {"alogo", LogoDraw},
    {"hteamlogobox", LogoBoxDraw},
    {"ateamlogobox", LogoBoxDraw},
    {"hTeamColor", TeamColourDraw},
    {"aTeamColor", TeamColourDraw},
    {"hname", NameDraw},
    {"aname", NameDraw},
    {"hnickname", NicknameDraw},
    {"anickname", NicknameDraw},
    {"city-statename", VenueDraw},
    {"arenaname", CaptionDraw},
    {nullptr, nullptr},
};

void MatchupIntroEnter(ShellObject*) { Shell_SetLayerCallBacks(&g_ShMatchupIntroScreen, kMatchupIntroLayers); }

const ShellEventEntry kMatchupIntroEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, MatchupIntroEnter},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

// Has no enter entry, so the layer callbacks above are never installed by this twin.
const ShellEventEntry kMatchupIntroBEvents[] = {
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

void ShMatchupIntro_Update(float seconds)
{
    // Read once, so moving the global phase on further down does not stop this frame's camera
    // call.
    const SimPregamePhase phase = g_PregameSeqPhase;
    const bool introduction = g_GameSettings.GameType != kGameTypePractice &&
                              phase >= kPregamePhasePlaceTeams && phase <= kPregamePhaseEndIntroductions;
    if (!introduction) {
        if (!ShMatchupLoading_IsFinished())
            ShMatchupLoading_Update(seconds);
        // Cleared on each frame outside the introductions, so the next one starts from zero.
        gs_clock = 0.0f;
        gs_duration = 0.0f;
        return;
    }
    // The phases before the introductions begin a new one: nothing of an
    // earlier one (a game left in the middle of it) carries over.
    if (phase < kPregamePhaseIntroductions)
        gs_duration = 0.0f;
    // While the commentary reports no time left, the duration stays 0 and is asked for again next
    // frame, with the clock restarted. A 3.5 second phrase is raised to 8 seconds; one of 12 keeps
    // its 12.
    if (gs_duration == 0.0f) {
        gs_clock = 0.0f;
        gs_duration = Commentary_GetRemainingTime();
        if (gs_duration > 0.0f && gs_duration < kIntroMinSeconds)
            gs_duration = kIntroMinSeconds;
    }
    gs_clock += seconds;
    if (IntroOnTop()) {
        // Speech still running holds the screen up in every phase. In the introductions phase the
        // clock must also have reached the duration; elsewhere silence is enough.
        const bool over = !Speech_IsCommentarySpeaking() &&
                          (phase != kPregamePhaseIntroductions || gs_clock >= gs_duration);
        if (over) {
            if (phase == kPregamePhaseIntroductions)
                g_PregameSeqPhase = kPregamePhaseEndIntroductions;
            ShMatchupIntro_Close();
        }
    } else if (ShMatchupLoading_IsFinished()) {
        OpenIntro();
    } else {
        ShMatchupLoading_Update(seconds);
    }
    if (phase == kPregamePhaseIntroductions)
        Sim_SetIntroCamera(gs_clock, gs_duration);
}

void ShMatchupIntro_Close()
{
    // Checked first so that Shell_BackNow cannot pop some other screen.
    if (!IntroOnTop())
        return;
    gs_shownWithoutShell = 0;
    if (ShellObject* shell = Shell_GetShell())
        Shell_BackNow(shell);
}

int ShMatchupIntro_IsShown() { return IntroOnTop() ? 1 : 0; }

void ShMatchupIntro_SetVenueText(const TeamRecord* team)
{
    const ArenaRecord* arena = team ? team->arena.Get() : nullptr;
    const ZkWChar* text = arena ? arena->name.Get() : nullptr;
    if (!text)
        return;
    int i = 0;
    // Stops one short of the buffer to leave room for the terminator. Only a to z are raised, and
    // each wide character is cut to its low byte.
    for (; i < kVenueTextSize - 1 && text[i]; ++i) {
        const char c = char(text[i] & 0xff);
        gs_venue[i] = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    }
    gs_venue[i] = 0;
}

const char* ShMatchupIntro_GetVenueText() { return gs_venue; }

const char* ShMatchupIntro_GetGameTypeCaption()
{
    // Tournament mode wins over the game type in the settings.
    if (FrontEnd_GetGameMode() == kFrontEndModeTournament)
        return kGameTypeCaptions[kCaptionTournament];
    const int32_t type = g_GameSettings.GameType;
    if (type < 0)
        return kGameTypeCaptions[kCaptionInvalid];
    // Type 2 gives "PLAYOFF GAME", type 12 is drawn back to entry 8, and a negative type has
    // already returned entry 9.
    return kGameTypeCaptions[type >= kCaptionInvalid ? kCaptionRidOva : type];
}

float ShMatchupIntro_GetClock() { return gs_clock; }
float ShMatchupIntro_GetDuration() { return gs_duration; }

ShellScreen g_ShMatchupIntroScreen = {kMatchupIntroEvents, Shell_DefaultScreenCallBack, SCREEN_MATCHUP_INTRO};
ShellScreen g_ShMatchupIntroBScreen = {kMatchupIntroBEvents, Shell_DefaultScreenCallBack, SCREEN_MATCHUP_INTRO_B};
