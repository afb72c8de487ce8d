// The front end's pictures on layers: team, conference and coach logos from
// the Shell's logo packages, the team crest and nickname band cut from a
// team logo, the colour a conference logo starts with, the players'
// portraits (the streamed portrait package), and the coach's and players'
// names fitted to a layer.
#include "Game/core/zkres.h"
#include "Game/core/zksprintf.h"
#include "Game/core/zkstring.h"
#include "Game/gfx/zktexture.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/Portrait.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellUtil.h"

namespace {

constexpr uint32_t kTypeTexture = ZkRes_FourCC("TXTR");
const char kTeamLogos[] = "SHELL_TEAM_LOGOS";
const char kConferenceLogos[] = "SHELL_CONF_LOGOS";
const char kCoachLogos[] = "SHELL_COACH_LOGOS";
const char kPortraits[] = "PLAYER_PORTRAIT";
const char kNoPhoto[] = "nophoto";
constexpr int kPortraitSlots = 2;
constexpr uint32_t kOpaqueWhite = 0x80ffffffu;
constexpr int kNameLength = 64;

// The loader is given this object's address, so it has to live as long as the package stays
// loaded. Lookups and the unload go by the package's name instead.
ZkResPackage s_portraits;

// Logos are found by a name made from their number, padded with zeros by the format: team 7 is
// looked up as "007" and coach 12 as "0012". The padding must match the names in the package.
ZkTexture* FindNumbered(const char* group, const char* format, int number)
{
    char name[16];
    ZkString_PrintfMax(name, int(sizeof name), format, number);
    return Shell_FindTexture(group, name);
}

// Puts the logo on the layer and draws the region of it.
void DrawLogoRegion(ShellLayer* layer, ZkTexture* logo, FrontEndLogoRegion part, uint32_t colour)
{
    // The texture is stored before the region is tested, so a missing logo clears the layer's
    // previous picture and nothing is drawn.
    layer->texture = logo;
    float uv0[3] = {}, uv1[3] = {};
    if (!FrontEnd_GetLogoRegion(part, logo, uv0, uv1))
        return;
    Shell_DrawLayerTextureEx(layer, nullptr, nullptr, uv0, uv1, colour, nullptr);
}

} // namespace

// ---------------------------------------------------------------------------
// Logos

ZkTexture* FrontEnd_GetTeamLogo(int32_t team) { return FindNumbered(kTeamLogos, "%03d", team); }

ZkTexture* FrontEnd_GetConferenceLogo(int conference) { return FindNumbered(kConferenceLogos, "%03d", conference); }

ZkTexture* FrontEnd_GetCoachLogo(int coach) { return FindNumbered(kCoachLogos, "%04d", coach); }

// Gives the two corners of a part of a picture, in texels and not in fractions of its size. On a
// null argument or an unknown part it returns 0 and leaves both corners as they were.
int FrontEnd_GetLogoRegion(FrontEndLogoRegion part, const ZkTexture* texture, float uv0[3], float uv1[3])
{
    if (!texture || !uv0 || !uv1)
        return 0;
    const float w = float(texture->width), h = float(texture->height);
    float r[4] = {0.0f, 0.0f, w, h};
    switch (part) {
    // A team logo has the nickname band in its top 64 rows. The body is all that lies below it,
    // and the banner is the band itself, 256 texels wide.
    case FRONTEND_LOGO_BODY:
        r[1] = 64.0f;
        break;
    case FRONTEND_LOGO_NICK_BANNER:
        r[2] = 256.0f;
        r[3] = 64.0f;
        break;
    case FRONTEND_LOGO_CREST:
        // Across to the height less 60 and down to the width less 40: the
        // logos are square.
        r[0] = 60.0f;
        r[1] = 104.0f;
        // For a logo of 256 by 256 the crest runs from 60 to 196 across and from 104 to 216 down.
        r[2] = h - 60.0f;
        r[3] = w - 40.0f;
        break;
    // A fixed cut of 74 by 80 texels that ignores the texture's size, so it fits only portraits
    // laid out alike.
    case FRONTEND_LOGO_PORTRAIT:
        r[0] = 28.0f;
        r[1] = 10.0f;
        r[2] = 102.0f;
        r[3] = 90.0f;
        break;
    default:
        return 0;
    }
    uv0[0] = r[0], uv0[1] = r[1], uv0[2] = 0.0f;
    uv1[0] = r[2], uv1[1] = r[3], uv1[2] = 0.0f;
    return 1;
}

// The plain setter is the tinted one with colour 0, so both cut the same body region.
void FrontEnd_SetLayerTeamLogo(ShellLayer* layer, int team) { FrontEnd_SetLayerTeamLogoTinted(layer, team, 0); }

// The call draws the logo as well as setting it, so it belongs where the layer is being drawn.
void FrontEnd_SetLayerTeamLogoTinted(ShellLayer* layer, int team, uint32_t colour)
{
    if (layer)
        DrawLogoRegion(layer, FrontEnd_GetTeamLogo(team), FRONTEND_LOGO_BODY, colour);
}

void FrontEnd_DrawTeamNickBanner(ShellLayer* layer, int team)
{
    if (layer)
        DrawLogoRegion(layer, FrontEnd_GetTeamLogo(team), FRONTEND_LOGO_NICK_BANNER, 0);
}

void FrontEnd_SetLayerTeamCrest(ShellLayer* layer, int team)
{
    if (layer)
        DrawLogoRegion(layer, FrontEnd_GetTeamLogo(team), FRONTEND_LOGO_CREST, 0);
}

void FrontEnd_SetLayerConferenceLogo(ShellLayer* layer, int conference)
{
    FrontEnd_SetLayerConferenceLogoTinted(layer, conference, 0);
}

void FrontEnd_SetLayerConferenceLogoTinted(ShellLayer* layer, int conference, uint32_t colour)
{
    if (!layer)
        return;
    // Conference logos have no band to cut away, so the whole texture is drawn and no region is
    // looked up.
    layer->texture = FrontEnd_GetConferenceLogo(conference);
    Shell_DrawLayerTexture(layer, nullptr, nullptr, colour);
}

void FrontEnd_SetLayerCoachLogo(ShellLayer* layer, int coach)
{
    if (!layer)
        return;
    layer->texture = FrontEnd_GetCoachLogo(coach);
    Shell_DrawLayerTexture(layer, nullptr, nullptr, 0);
}

// A single pixel at the logo's start supplies the colour, so changing that corner of the picture
// changes each layer coloured from it. Without a logo the colour is opaque white.
uint32_t FrontEnd_GetConferenceColor(int conference)
{
    const ZkTexture* logo = FrontEnd_GetConferenceLogo(conference);
    return logo ? ZkTexture_GetPixel(logo, 0, 0, 0, 0) : kOpaqueWhite;
}

void FrontEnd_SetLayerConferenceColor(ShellLayer* layer, int conference)
{
    if (!layer)
        return;
    // The pixel's own alpha is dropped. A rectangle then takes the layer's alpha, while a texture
    // gets full opacity through 0x80 in the top byte.
    const uint32_t rgb = FrontEnd_GetConferenceColor(conference) & 0x00ffffffu;
    FrontEnd_PaintLayer(layer, FrontEnd_WithLayerAlpha(rgb, layer), rgb | 0x80000000u);
}

// ---------------------------------------------------------------------------
// Portraits

void Portrait_LoadPackage()
{
    // Has to run before Portrait_GetTexture can find numbered portraits, and
    // Portrait_UnloadPackage ends it under the same name.
    ZkRes_LoadStreamedPackage(kPortraits, "Portrait.iff", &s_portraits, kPortraitSlots, 0);
}

void Portrait_UnloadPackage() { ZkRes_UnloadPackage(kPortraits); }

// Tries three sources in order: the general "nophoto" picture for a replaced slot, the player's
// own portrait, then the portrait package's "nophoto".
ZkTexture* Portrait_GetTexture(const PlayerRecord* player)
{
    if (!player)
        return nullptr;
    // Tested first, so the portrait number of a replaced slot is never looked up.
    if (FrontEnd_IsSlotReplaced(player))
        return static_cast<ZkTexture*>(ZkRes_FindItem(nullptr, kTypeTexture, kNoPhoto));
    char name[16];
    ZkString_PrintfMax(name, int(sizeof name), "%04d", Player_GetPortraitId(player));
    // Asking for presence first sends a number without a portrait to the fallback below instead of
    // to a failed search. Number 45 is looked up as "0045".
    if (ZkRes_IsItemPresent(kPortraits, kTypeTexture, name))
        return static_cast<ZkTexture*>(ZkRes_FindItem(kPortraits, kTypeTexture, name));
    return static_cast<ZkTexture*>(ZkRes_FindItem(kPortraits, kTypeTexture, kNoPhoto));
}

void FrontEnd_SetLayerPortrait(ShellLayer* layer, const PlayerRecord* player)
{
    if (!layer || !player)
        return;
    // The layer's description says how the face fills it.
    DrawLogoRegion(layer, Portrait_GetTexture(player), FRONTEND_LOGO_PORTRAIT, 0);
}

void FrontEnd_SetLayerPortraitB(ShellLayer* layer, const PlayerRecord* player) { FrontEnd_SetLayerPortrait(layer, player); }

void FrontEnd_SetLayerPortraitById(ShellLayer* layer, int playerId)
{
    // If the id matches no player and the lookup gives null, the layer keeps the texture it had.
    FrontEnd_SetLayerPortrait(layer, Roster_FindPlayerById(playerId));
}

// ---------------------------------------------------------------------------
// Names fitted to a layer

void FrontEnd_FormatCoachName(char* out, int size, int team, const ShellLayer* layer)
{
    if (!out || size <= 0)
        return;
    // Emptied first so that the early return for a missing layer still leaves a valid string.
    out[0] = 0;
    if (!layer)
        return;
    char first[kNameLength], last[kNameLength];
    first[0] = last[0] = 0;
    int user = -1;
    // The first user with this team wins, and the user < 0 test ends the loop there. A team
    // coached by a user shows that user's name; other teams get theirs from the mode's services.
    for (int u = 0; u < FrontEnd_GetUserCount() && user < 0; ++u)
        if (FrontEnd_GetUserTeam(u) == team)
            user = u;
    if (user >= 0) {
        ZkString_PrintfMax(first, int(sizeof first), "%s", FrontEnd_GetUserFirstName(user));
        ZkString_PrintfMax(last, int(sizeof last), "%s", FrontEnd_GetUserLastName(user));
    } else {
        Shell_WideToStringN(FrontEnd_GetModeServices().coachFirstName(team), first, int(sizeof first));
        Shell_WideToStringN(FrontEnd_GetModeServices().coachLastName(team), last, int(sizeof last));
    }
    // The layer supplies only the font and the width here; drawing is left to the caller.
    Shell_FitNameToWidthCased(out, size, first, last, layer->font, Shell_GetLayerWidth(layer));
}

void FrontEnd_DrawCoachName(ShellLayer* layer, int team)
{
    if (!layer)
        return;
    char text[kNameLength];
    FrontEnd_FormatCoachName(text, int(sizeof text), team, layer);
    Shell_DrawLayerText(layer, text);
}

void FrontEnd_FormatPlayerName(char* out, int size, const PlayerRecord* player, const ShellLayer* layer, int lastOnly)
{
    if (!out || size <= 0)
        return;
    // An empty string is the sign for "no name": the two draw functions below test text[0] and
    // skip the drawing.
    out[0] = 0;
    if (!player || !layer || !player->lastName.Get() || (!lastOnly && !player->firstName.Get()))
        return;
    char first[kNameLength], last[kNameLength];
    Shell_WideToStringN(player->firstName.Get(), first, int(sizeof first));
    Shell_WideToStringN(player->lastName.Get(), last, int(sizeof last));
    if (lastOnly) {
        ZkString_PrintfMax(out, size, "%s", last);
        // The last name is fitted in place, after it has been written to out.
        Shell_FitTextToWidth(out, size, layer->font, Shell_GetLayerWidth(layer));
        return;
    }
    Shell_FitNameToWidth(out, size, first, last, layer->font, Shell_GetLayerWidth(layer));
}

// Does the work of FrontEnd_FormatPlayerName for callers that have a font and a width but no
// layer. Both names must be present here, and cased selects the same fitting that coaches' names
// use.
void FrontEnd_FitPlayerName(char* out, int size, const PlayerRecord* player, ZkFont* font, int width, int cased)
{
    if (!out || size <= 0)
        return;
    out[0] = 0;
    if (!player || !player->firstName.Get() || !player->lastName.Get())
        return;
    char first[kNameLength], last[kNameLength];
    Shell_WideToStringN(player->firstName.Get(), first, int(sizeof first));
    Shell_WideToStringN(player->lastName.Get(), last, int(sizeof last));
    if (cased)
        Shell_FitNameToWidthCased(out, size, first, last, font, width);
    else
        Shell_FitNameToWidth(out, size, first, last, font, width);
}

void FrontEnd_DrawPlayerName(ShellLayer* layer, const PlayerRecord* player)
{
    char text[kNameLength];
    // Null players and layers are caught inside the format call, which leaves text empty, so the
    // layer is not touched below.
    FrontEnd_FormatPlayerName(text, int(sizeof text), player, layer, 0);
    if (text[0])
        Shell_DrawLayerText(layer, text);
}

void FrontEnd_DrawPlayerLastName(ShellLayer* layer, const PlayerRecord* player)
{
    char text[kNameLength];
    FrontEnd_FormatPlayerName(text, int(sizeof text), player, layer, 1);
    if (text[0])
        Shell_DrawLayerText(layer, text);
}
