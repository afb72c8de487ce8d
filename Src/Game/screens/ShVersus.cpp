/*
 * Runs the screens shown while a game loads: a picture show of the two teams, an overlay that
 * parts its closing boxes, and a sliding caption screen. The setters fill gs_home and gs_away,
 * which must happen before a screen is entered, because the enter handlers copy or read ids,
 * colours and ratings from them. VersusUpdate then drives one state machine whose progress value
 * fades and moves nearly everything, and the layer callbacks draw from that same state. The finale
 * leaves its box positions and band colours in globals, from which the overlay starts, so the two
 * screens join without a jump.
 */
#include "Game/screens/ShVersus.h"

#include "Game/core/GameServices.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkres.h"
#include "Game/core/zksprintf.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterLineups.h"
#include "Game/data/RosterRatings.h"
#include "Game/data/TeamColors.h"
#include "Game/gfx/ColorBlend.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkprim.h"
#include "Game/gfx/zktexture.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/PlayerLock.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenMap.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnu.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellStack.h"

namespace {

// ---------------------------------------------------------------------------
// Constants

constexpr uint32_t kDefaultProfileColor = 0x80f5998eu;
constexpr uint32_t kDefaultBackgroundColor = 0x80da593bu;
constexpr float kFadeSeconds = 3.5f;
constexpr float kHoldSeconds = 8.0f;
constexpr float kImageWaitSeconds = 0.25f;
// Three tiles set 245 pixels apart span 735, so wrapping by 736 keeps a row's spacing within a
// pixel however often its tiles go round.
constexpr float kTileSpeed = 48.0f;          // pixels a second
constexpr float kTileWrap = 736.0f;
constexpr float kScreenWidth = 640.0f;
constexpr float kScreenHeight = 448.0f;
constexpr float kRiseHeight = 200.0f;
constexpr int kAnimatedTopMin = 60;
constexpr float kFlashEdge = 0.3f;
constexpr float kFlashGrow = 20.0f;
// Box speeds are pixels a step, since the finale adds the speed to the positions without dt; only
// the acceleration is scaled by time. At 60 steps a second the speed grows by 0.2 a step.
constexpr float kBoxAccel = 12.0f;
constexpr float kBoxSpeedMax = 32.0f;
// Value of homeX - awayX at which the boxes have met. The away bands begin at awayX - 488, so at
// -490 the two slanted edges overlap by 2 pixels and leave no gap.
constexpr float kCrossing = -490.0f;
constexpr float kBounce = -0.4f;
// A meeting at less than this speed ends the finale; a faster one bounces back and falls in again.
constexpr float kBounceEnd = 1.2f;
constexpr float kFinaleFadeSeconds = 2.5f;
// The finale's fade stops at this alpha and the overlay's fade starts from it, so the trims don't
// jump between the two screens.
constexpr float kFinaleAlphaMax = 0.9f;

constexpr int kCategoryCount = 7;
// Must match the entries FindAnimatedLayers writes: 8 rating bars, 2 fixed names, 27 numbered "dd"
// layers and 1 shadow make 38. Adding a layer there without raising this would write past the
// array.
constexpr int kAnimatedCount = 38;
constexpr int kTilesPerRow = 3;
// Includes the terminator, so a name holds at most 63 characters.
constexpr int kNameSize = 64;

enum TilePhase : int32_t { TILE_IDLE = 0, TILE_FADING_OUT = 1, TILE_FADING_IN = 2 };

// The finale's layers, in this order on both screens.
enum FinaleLayer : int32_t {
    FINALE_HOME_BOX = 0,
    FINALE_AWAY_BOX,
    FINALE_HOME_LOGO,
    FINALE_AWAY_LOGO,
    FINALE_TRIM_TOP,
    FINALE_TRIM_TOP_FLIPPED,
    FINALE_VS_FADE,
    FINALE_LAYER_COUNT,
};
const char* const kFinaleLayerNames[FINALE_LAYER_COUNT] = {"homeboxfliphv", "awaybox", "hlogo2", "alogo2",
                                                           "trimtop", "trimtopflippedy", "vsfadein"};

// Index order is shared with the ratings arrays and with kRatingCategory, so a bar can only be
// moved by changing both tables together.
const char* const kRatingLayerNames[kVersusRatingCount] = {"Overall",    "Blocks",   "Rebounds", "ThreePoint",
                                                           "FreeThrows", "Shooting", "Defense",  "Offense"};
// The category behind each bar after "Overall".
const int kRatingCategory[kVersusRatingCount] = {-1, 2, 3, 1, 0, 4, 5, 6};

// ---------------------------------------------------------------------------
// State

struct VersusTile {
    ShellLayer* layer;
    // The number picks a cell of the loading picture through ShVersus_GetTileRect, which turns -1
    // away.
    int32_t tile;       // 0..9, -1 for a shadow
    float x;
    int32_t phase;      // TilePhase
    // Counts up while the tile fades in and down while it fades out; divided by kFadeSeconds it
    // gives the alpha.
    float fade;         // seconds, 0..kFadeSeconds
};

struct VersusAnimated {
    ShellLayer* layer;
    // Resting place in pixels, taken on entry. The moving position is worked out from it each
    // frame, so rounding never builds up.
    int32_t top;
    int32_t height;
};

struct VersusFinale {
    ShellLayer* layers[FINALE_LAYER_COUNT];
    // Read once on entry; moving a layer rewrites its right edge as left plus this width.
    int32_t widths[FINALE_LAYER_COUNT];
    float clock;
    float speed;
    float homeX;
    float awayX;
    // Distance from the box position to the logo's left edge, so a logo travels with its box.
    float homeLogoOffset;
    float awayLogoOffset;
};

struct VersusTeam {
    // -1 until a team is set, which the logo callbacks treat as no team to draw.
    int32_t id = -1;
    char name[kNameSize] = {};
    float ratings[kVersusRatingCount] = {};
};

struct VersusScreenState {
    // Starts as finished, so ShVersus_IsFinished reports 1 before the screen has ever been
    // entered.
    int32_t state = SHVERSUS_FINISHED;
    float timer = 0.0f;
    float progress = 0.0f;
    ZkTexture* currentImage = nullptr;
    ZkTexture* awayImage = nullptr;
    float ratings[kVersusRatingCount] = {};
    ShellLayer* ratingLayers[kVersusRatingCount] = {};
    VersusAnimated animated[kAnimatedCount] = {};
    VersusTile tiles[2][kTilesPerRow] = {};
    VersusTile shadows[2][kTilesPerRow] = {};
    int32_t nextTile = 0;
    // Two slots for each side, home first: index side * 2 + which. VersusEnter gives both slots of
    // a side the same main colour.
    uint32_t teamColors[4] = {};
    const char* currentName = " ";
    ShellLayer* teamName = nullptr;
    ShellLayer* titleFade = nullptr;
    int32_t titleRect[4] = {};
    // Set once the current team's name has been put on its layer, so the text is written once per
    // fade and not on each frame.
    int32_t nameShown = 0;
    VersusFinale finale = {};
};

VersusTeam gs_home;
VersusTeam gs_away;
VersusScreenState gs_versus;
// The trim bands' colours and the boxes' positions: set by the versus
// screen, carried on by the matchup overlay.
uint32_t gs_bandColors[2] = {};
// Home box first, then away. PlaceFinale writes these for both screens and ShVersus_DrawTrimBands
// reads them, so the drawing need not know which screen is up. The starting values put both sets
// of bands off screen.
float gs_boxPositions[2] = {kScreenWidth, 0.0f};

struct MatchupOverlayState {
    VersusFinale finale = {};
    int32_t finished = 0;
};
MatchupOverlayState gs_matchup;

// ---------------------------------------------------------------------------
// Teams

float Clamp(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }

// Resets the record first, so a team the roster doesn't know keeps its id but has an empty name
// and zero ratings. The record is rewritten in place, which keeps pointers to its name valid.
void SetTeam(VersusTeam* team, int id)
{
    *team = VersusTeam{};
    team->id = id;
    const TeamRecord* record = Roster_GetTeam(id);
    if (!record)
        return;
    const ZkWChar* text = record->name.Get();
    int i = 0;
    for (; text && i < kNameSize - 1 && text[i]; ++i) {
        // Keeps the low byte of each wide character and raises plain a to z to capitals; other
        // characters pass through unchanged.
        char c = char(text[i] & 0xff);
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        team->name[i] = c;
    }
    team->name[i] = 0;
    float values[kCategoryCount];
    float sum = 0.0f;
    for (int c = 0; c < kCategoryCount; ++c) {
        values[c] = Team_GetCategoryAverage(record, c, Player_GetCategoryMin(c), Player_GetCategoryMax(c));
        sum += values[c];
    }
    // The overall bar is the plain mean of the seven categories, without the floor the other bars
    // get.
    team->ratings[0] = sum / float(kCategoryCount);
    // Starts at 1 because the entry behind "Overall" is -1 and can't index values. The scaling
    // keeps a short bar visible: an average of 0 shows as 0.2, 0.5 as 0.6 and 1 as 1.
    for (int r = 1; r < kVersusRatingCount; ++r)
        team->ratings[r] = 0.2f + 0.8f * values[kRatingCategory[r]];
}

uint32_t MainColor(int team) { return FrontEnd_GetTeamColorA(team, 255); }

// The team the small logo and the logo box show: home through state 3, away
// in 4..6, none after.
int ShownTeam()
{
    // The comparisons rely on the numeric order of the states, so a new state must be placed with
    // this in mind.
    if (gs_versus.state <= SHVERSUS_HOME_OUT)
        return gs_home.id;
    if (gs_versus.state <= SHVERSUS_AWAY_OUT)
        return gs_away.id;
    return -1;
}

// Looks a loading picture up by its group. A null result is treated by VersusUpdate as not loaded
// yet, and it asks again on the next frame.
ZkTexture* FindImage(const char* group)
{
    return static_cast<ZkTexture*>(ZkRes_FindItem(group, ZkRes_FourCC("HITX"), "loadimg"));
}

// ---------------------------------------------------------------------------
// Layers

void SetLeftRight(ShellLayer* layer, float left, int width)
{
    if (!layer)
        return;
    layer->topLeft[0] = left;
    layer->bottomRight[0] = left + float(width);
}

void SetAlpha(ShellLayer* layer, float alpha)
{
    if (layer)
        layer->textureAlpha = alpha;
}

void SetModeAlpha(ShellLayer* layer, int mode, float alpha)
{
    if (!layer)
        return;
    layer->textureMode = mode;
    layer->textureAlpha = alpha;
}

// ---------------------------------------------------------------------------
// Trim bands

struct BandRow {
    // Width in pixels, then a brightness for each corner on a scale where 256 would leave the
    // colour unchanged.
    int32_t width;
    int32_t topLeft, topRight, bottomLeft, bottomRight;
};
constexpr int kBandCount = 6;
// The widths add up to 753, so at rest, with the home box near 75, the bottom edge is covered from
// 75 to 828, well past the right side of the screen.
const BandRow kBands[kBandCount] = {
    {3, 255, 255, 255, 255},  {26, 241, 241, 118, 118}, {3, 148, 41, 59, 90},
    {24, 118, 205, 156, 205}, {331, 205, 205, 205, 205}, {366, 77, 102, 77, 102},
};
// The top edge is shifted right by the full screen height, which gives every band a 45 degree
// slant.
constexpr float kBandSlant = 448.0f;
constexpr float kAwayBandStart = -488.0f;

// Scales the three low channels and leaves the top byte alone. A channel of 128 at brightness 205
// becomes 102. Brightness up to 256 can't overflow a channel into its neighbour.
uint32_t Brighten(uint32_t color, int brightness)
{
    uint32_t out = color & 0xff000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t c = (color >> shift) & 0xffu;
        out |= ((c * uint32_t(brightness)) / 256u) << shift;
    }
    return out;
}

// The colour has to be set before its vertex, and the strip's final vertex goes through a call of
// its own.
void BandVertex(uint32_t color, float x, float y, bool last)
{
    ZkPrim_SetColor(color);
    if (last)
        ZkPrim_LastVertex(x, y, 0.0f);
    else
        ZkPrim_Vertex(x, y, 0.0f);
}

// ---------------------------------------------------------------------------
// The finale: the two boxes slide together and bounce to rest

void FindFinaleLayers(ShellScreen* screen, VersusFinale* finale)
{
    // A layer the screen lacks stays null with width 0; the placing helpers skip null layers, so
    // the rest of the finale still works.
    for (int i = 0; i < FINALE_LAYER_COUNT; ++i) {
        finale->layers[i] = Shell_FindLayer(screen, kFinaleLayerNames[i]);
        finale->widths[i] = finale->layers[i] ? Shell_GetLayerWidth(finale->layers[i]) : 0;
    }
}

int IsPractice() { return g_GameSettings.GameType == kGameTypePractice ? 1 : 0; }

// The logos at their offsets from the boxes, the trims' and "vs" fade.
void PlaceFinale(VersusFinale* f, float alpha)
{
    SetLeftRight(f->layers[FINALE_HOME_LOGO], f->homeX + f->homeLogoOffset, f->widths[FINALE_HOME_LOGO]);
    SetLeftRight(f->layers[FINALE_AWAY_LOGO], f->awayX + f->awayLogoOffset, f->widths[FINALE_AWAY_LOGO]);
    SetAlpha(f->layers[FINALE_TRIM_TOP], alpha);
    SetAlpha(f->layers[FINALE_TRIM_TOP_FLIPPED], alpha);
    // The "vs" is held at alpha 0 in practice, where the trims still fade as usual.
    SetModeAlpha(f->layers[FINALE_VS_FADE], 3, IsPractice() ? 0.0f : alpha);
    // Published last for ShVersus_DrawTrimBands, and left behind as the starting point for
    // MatchupEnter.
    gs_boxPositions[0] = f->homeX;
    gs_boxPositions[1] = f->awayX;
}

// Only the upper end is limited, so the negative speed after a bounce passes through and is pulled
// back towards positive.
float StepSpeed(float speed, float dt)
{
    speed += kBoxAccel * dt;
    return speed > kBoxSpeedMax ? kBoxSpeedMax : speed;
}

// The home box moves left from 640 and the away box right from 0. The gap homeX - awayX thus
// shrinks by twice the speed each step, and they meet after about 565 pixels each, near 75 and
// 565.
void FinaleStep(float dt)
{
    VersusFinale* f = &gs_versus.finale;
    // Taken before the clock advances, so the first step shows alpha 0. The cap of 0.9 is reached
    // after 2.25 seconds.
    float t = f->clock / kFinaleFadeSeconds;
    if (t > kFinaleAlphaMax)
        t = kFinaleAlphaMax;
    f->speed = StepSpeed(f->speed, dt);
    f->clock += dt;
    f->homeX -= f->speed;
    f->awayX += f->speed;
    if (f->homeX - f->awayX <= kCrossing) {
        if (f->speed < kBounceEnd) {
            Shell_SetScreenShowsBackground(SCREEN_MATCHUP_LOADING, 0);
            gs_versus.state = SHVERSUS_FINISHED;
        }
        // Reverses the motion and keeps 40 percent of it. A meeting at speed 10 gives -4 plus one
        // step of acceleration, about -3.8 at 60 steps a second, so the boxes part briefly before
        // they close again.
        f->speed = StepSpeed(kBounce * f->speed, dt);
        f->homeX -= f->speed;
        f->awayX += f->speed;
    }
    // Keeps each box from running past the far side of the screen when a step is large.
    if (f->homeX < 0.0f)
        f->homeX = 0.0f;
    if (f->awayX > kScreenWidth)
        f->awayX = kScreenWidth;
    PlaceFinale(f, t);
}

// ---------------------------------------------------------------------------
// Versus screen: tiles

void StepTile(VersusTile* t, float v, float dt, bool shadow)
{
    // The sign of v tells the row's direction: the first row moves left, the second right. The
    // edges at which a tile wraps, fades out and fades in are mirrored to suit.
    t->x += v;
    const bool idle = t->phase == TILE_IDLE;
    bool renumber = false;
    if (v < 0.0f) {
        // Wraps only once the whole tile has left the screen, so the jump isn't seen.
        if (t->x + float(kVersusTileWidth) < 0.0f) {
            t->x += kTileWrap;
            renumber = true;
        } else if (t->x < 0.0f && idle) {
            // At 48 pixels a second a full fade takes 168 pixels of travel. Once the fade is at 0
            // this branch sets the phase again on later frames, which changes nothing because the
            // fade is held at 0.
            t->phase = TILE_FADING_OUT;
        } else if (t->x + 32.0f < kScreenWidth && idle && t->fade == 0.0f) {
            // The test for a fade of exactly 0 stops a tile that is already fully shown from
            // starting another fade in.
            t->phase = TILE_FADING_IN;
        }
    } else {
        if (t->x >= kScreenWidth) {
            t->x -= kTileWrap;
            renumber = true;
        } else if (t->x + 128.0f >= kScreenWidth && idle) {
            t->phase = TILE_FADING_OUT;
        } else if (t->x >= 0.0f && idle && t->fade == 0.0f) {
            t->phase = TILE_FADING_IN;
        }
    }
    // Shadows keep their -1 and take no number, so the pictures run through the tile numbers in
    // order without gaps.
    if (renumber && !shadow) {
        t->tile = gs_versus.nextTile;
        gs_versus.nextTile = (gs_versus.nextTile + 1) % kVersusTileCount;
    }
    SetLeftRight(t->layer, t->x, kVersusTileWidth);
    if (t->phase == TILE_FADING_OUT) {
        t->fade -= dt;
        if (t->fade <= 0.0f) {
            t->fade = 0.0f;
            t->phase = TILE_IDLE;
        }
    } else if (t->phase == TILE_FADING_IN) {
        t->fade += dt;
        // Holding the fade at exactly kFadeSeconds makes the quotient below exactly 1, which
        // TileDraw compares for.
        if (t->fade >= kFadeSeconds) {
            t->fade = kFadeSeconds;
            t->phase = TILE_IDLE;
        }
    }
    float alpha = t->fade / kFadeSeconds;
    const int s = gs_versus.state;
    // While a team fades in or out, the tile's own fade is multiplied by the screen's: a tile at
    // 0.5 with progress 0.5 shows at 0.25.
    if (s == SHVERSUS_HOME_IN || s == SHVERSUS_HOME_OUT || s == SHVERSUS_AWAY_IN || s == SHVERSUS_AWAY_OUT)
        alpha *= gs_versus.progress;
    SetAlpha(t->layer, alpha);
}

void StepTiles(float dt)
{
    const float speed = kTileSpeed * dt;
    for (int row = 0; row < 2; ++row) {
        const float v = row == 0 ? -speed : speed;
        for (int i = 0; i < kTilesPerRow; ++i) {
            StepTile(&gs_versus.tiles[row][i], v, dt, false);
            StepTile(&gs_versus.shadows[row][i], v, dt, true);
        }
    }
}

// A draw callback receives only its layer, so the tile is found by comparing pointers; null means
// the layer belongs to no tile.
const VersusTile* FindTile(const ShellLayer* layer)
{
    for (auto& row : gs_versus.tiles)
        for (const VersusTile& t : row)
            if (t.layer == layer)
                return &t;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Versus screen: layer callbacks

void TileDraw(ShellLayer* layer)
{
    const VersusTile* t = FindTile(layer);
    float uv0[3], uv1[3];
    if (!t || !gs_versus.currentImage || !ShVersus_GetTileRect(t->tile, uv0, uv1))
        return;
    layer->texture = gs_versus.currentImage;
    // Mode 1 is used only at an alpha of exactly 1, and mode 3 for every partly faded tile.
    layer->textureMode = layer->textureAlpha == 1.0f ? 1 : 3;
    Shell_DrawLayerTextureEx(layer, nullptr, nullptr, uv0, uv1, 0, nullptr);
}

void RatingDraw(ShellLayer* layer)
{
    int index = 0;
    while (index < kVersusRatingCount && gs_versus.ratingLayers[index] != layer)
        ++index;
    if (index == kVersusRatingCount)
        return;
    // The fade also scales the length, so a bar grows as it appears: a 200 pixel layer at alpha
    // 0.5 and rating 0.6 is drawn 60 pixels wide. The uv corners stay those of the full layer.
    float width = float(Shell_GetLayerWidth(layer)) * layer->textureAlpha * gs_versus.ratings[index];
    if (width < 0.0f)
        width = 0.0f;
    const float br[3] = {layer->topLeft[0] + width, layer->bottomRight[1], 0.0f};
    const float uv0[3] = {layer->topLeft[0], layer->topLeft[1], 0.0f};
    const float uv1[3] = {layer->bottomRight[0], layer->bottomRight[1], 0.0f};
    Shell_DrawLayerTextureEx(layer, layer->topLeft, br, uv0, uv1, 0, nullptr);
}

void SmallLogoDraw(ShellLayer* layer)
{
    const int team = ShownTeam();
    // Returning early leaves the layer's mode and alpha as they were last set.
    if (team < 0)
        return;
    SetModeAlpha(layer, 3, gs_versus.progress);
    FrontEnd_SetLayerTeamLogo(layer, team);
}

void LogoBoxDraw(ShellLayer* layer)
{
    const int team = ShownTeam();
    if (team < 0)
        return;
    SetModeAlpha(layer, 3, gs_versus.progress);
    FrontEnd_SetLayerTeamColor(layer, team);
}

void HomeLogo2Draw(ShellLayer* layer)
{
    SetModeAlpha(layer, 0, 1.0f);
    FrontEnd_SetLayerTeamLogo(layer, gs_home.id);
}

void AwayLogo2Draw(ShellLayer* layer)
{
    SetModeAlpha(layer, 0, 1.0f);
    FrontEnd_SetLayerTeamLogo(layer, gs_away.id);
}

// ShVersus_DrawTrimBands takes 1 for the home side and 0 for the away side, the reverse of the
// side argument of the colour and position getters.
void HomeBoxDraw(ShellLayer*) { ShVersus_DrawTrimBands(1); }
void AwayBoxDraw(ShellLayer*) { ShVersus_DrawTrimBands(0); }

// Spans the full screen width at the texture's own height. With a height of 64 the bottom trim
// covers 384 to 448.
void DrawTrim(ShellLayer* layer, bool bottom)
{
    if (!layer || !layer->texture)
        return;
    layer->textureMode = 3;
    const float w = float(layer->texture->width), h = float(layer->texture->height);
    const float tl[3] = {0.0f, bottom ? kScreenHeight - h : 0.0f, 0.0f};
    const float br[3] = {kScreenWidth, bottom ? kScreenHeight : h, 0.0f};
    // The bottom trim is the top one turned over in both axes.
    const float uv0[3] = {bottom ? w : 0.0f, bottom ? h : 0.0f, 0.0f};
    const float uv1[3] = {bottom ? 0.0f : w, bottom ? 0.0f : h, 0.0f};
    Shell_DrawLayerTextureEx(layer, tl, br, uv0, uv1, 0, nullptr);
}

// The layer named "trimtop" is drawn along the bottom edge of the screen, and its flipped partner
// along the top.
void TrimTopDraw(ShellLayer* layer) { DrawTrim(layer, true); }
void TrimTopFlippedDraw(ShellLayer* layer) { DrawTrim(layer, false); }

const ShellLayerCallBackEntry kVersusLayers[] = {
    {"boxL1", TileDraw},         {"boxL2", TileDraw},         {"boxL3", TileDraw},
    {"boxR1", TileDraw},         {"boxR2", TileDraw},         {"boxR3", TileDraw},
    {"Overall", RatingDraw},     {"Blocks", RatingDraw},      {"Rebounds", RatingDraw},
    {"ThreePoint", RatingDraw},  {"FreeThrows", RatingDraw},  {"Shooting", RatingDraw},
    {"Defense", RatingDraw},     {"Offense", RatingDraw},     {"hlogo", SmallLogoDraw},
    {"teamLogoSmall", SmallLogoDraw}, {"hteamlogobox", LogoBoxDraw}, {nullptr, nullptr},
};

const ShellLayerCallBackEntry kFinaleLayers[] = {
    {"Hlogo2", HomeLogo2Draw},   {"Alogo2", AwayLogo2Draw},
    {"homeboxfliphv", HomeBoxDraw}, {"awaybox", AwayBoxDraw},
    {"trimtop", TrimTopDraw},    {"trimtopflippedy", TrimTopFlippedDraw},
    {nullptr, nullptr},
};

// ---------------------------------------------------------------------------
// Versus screen: events

void FindAnimatedLayers(ShellScreen* screen)
{
    const char* fixed[] = {"hteamlogobox", "hlogo"};
    int n = 0;
    // Uses the rating layers already found, so VersusEnter must fill them before it calls this.
    for (int i = 0; i < kVersusRatingCount; ++i)
        gs_versus.animated[n++].layer = gs_versus.ratingLayers[i];
    for (const char* name : fixed)
        gs_versus.animated[n++].layer = Shell_FindLayer(screen, name);
    char name[16];
    for (int i = 0; i <= 26; ++i) {
        ZkString_PrintfMax(name, sizeof name, "dd%02d", i);
        gs_versus.animated[n++].layer = Shell_FindLayer(screen, name);
    }
    gs_versus.animated[n++].layer = Shell_FindLayer(screen, "teamBoxshad");
    for (VersusAnimated& a : gs_versus.animated) {
        if (!a.layer)
            continue;
        // Layers with a nonzero mode become mode 3, which StepAnimatedLayers also reads as the
        // sign to keep them below the top limit; the others get mode 2 and move without it.
        a.layer->textureMode = a.layer->textureMode != 0 ? 3 : 2;
        a.top = Shell_ToPixel(a.layer->topLeft[1]);
        a.height = Shell_GetLayerHeight(a.layer);
    }
}

// Every entry starts its tiles unfaded.
void InitTile(VersusTile* t, ShellScreen* screen, const char* name, int tile, float x)
{
    t->layer = Shell_FindLayer(screen, name);
    if (t->layer)
        t->layer->textureMode = 3;
    t->tile = tile;
    t->x = x;
    t->phase = TILE_IDLE;
    t->fade = 0.0f;
}

// Numbers are handed out across the rows, L1, R1, L2, R2, L3, R3 as 0 to 5, so the first tile to
// wrap gets 6. It relies on nextTile having been reset to 0.
void SetupTiles(ShellScreen* screen)
{
    char name[16];
    const char side[2] = {'L', 'R'};
    for (int i = 1; i <= kTilesPerRow; ++i) {
        const float x = 245.0f * float(i - 1);
        for (int row = 0; row < 2; ++row) {
            ZkString_PrintfMax(name, sizeof name, "box%c%d", side[row], i);
            InitTile(&gs_versus.tiles[row][i - 1], screen, name, gs_versus.nextTile++, x);
            SetAlpha(gs_versus.tiles[row][i - 1].layer, 0.0f);
            ZkString_PrintfMax(name, sizeof name, "box%c%dshad", side[row], i);
            // The shadow trails 16 pixels to the left and steps on its own, so it reaches an edge
            // a third of a second before its tile in the left-moving row and as much after it in
            // the other.
            InitTile(&gs_versus.shadows[row][i - 1], screen, name, -1, x - 16.0f);
        }
    }
}

// Shared by both screens, which differ in starting positions, logo offsets and colours. Clock and
// speed restart at 0, so the boxes set off from rest each time.
void SetupFinale(ShellScreen* screen, VersusFinale* f, float homeX, float awayX, float homeOffset,
                 float awayOffset, uint32_t homeColor, uint32_t awayColor)
{
    Shell_SetLayerCallBacks(screen, kFinaleLayers);
    FindFinaleLayers(screen, f);
    f->homeX = homeX;
    f->awayX = awayX;
    f->homeLogoOffset = homeOffset;
    f->awayLogoOffset = awayOffset;
    if (f->layers[FINALE_HOME_BOX])
        f->layers[FINALE_HOME_BOX]->color = homeColor;
    if (f->layers[FINALE_AWAY_BOX])
        f->layers[FINALE_AWAY_BOX]->color = awayColor;
    f->clock = 0.0f;
    f->speed = 0.0f;
}

void VersusEnter(ShellObject*)
{
    g_ReturnFromGame = 0;
    g_PauseForced = 0;
    PlayerLock_ClearAll();

    ShellScreen* screen = &g_ShVersusLoadingScreen;
    Shell_SetLayerCallBacks(screen, kVersusLayers);
    gs_versus.state = SHVERSUS_WAIT_IMAGE;
    gs_versus.timer = 0.0f;
    gs_versus.progress = 0.0f;
    gs_versus.nextTile = 0;

    gs_versus.currentImage = FindImage("LOADHOMEIMAG");
    gs_versus.awayImage = FindImage("LOADAWAYIMAG");
    gs_versus.teamColors[0] = gs_versus.teamColors[1] = MainColor(gs_home.id);
    gs_versus.teamColors[2] = gs_versus.teamColors[3] = MainColor(gs_away.id);
    gs_versus.currentName = " ";
    gs_versus.nameShown = 0;
    for (int i = 0; i < kVersusRatingCount; ++i)
        gs_versus.ratings[i] = gs_home.ratings[i];

    gs_versus.teamName = Shell_FindLayer(screen, "teamName");
    // Blank until StepTitleFlash writes the first name at the peak of its flash.
    Shell_SetLayerText(gs_versus.teamName, " ");
    gs_versus.titleFade = Shell_FindLayer(screen, "titleFade");
    if (ShellLayer* fade = gs_versus.titleFade) {
        SetModeAlpha(fade, 3, 0.0f);
        // The resting rectangle, as left, top, width and height, from which the flash grows
        // outwards.
        gs_versus.titleRect[0] = Shell_ToPixel(fade->topLeft[0]);
        gs_versus.titleRect[1] = Shell_ToPixel(fade->topLeft[1]);
        gs_versus.titleRect[2] = Shell_GetLayerWidth(fade);
        gs_versus.titleRect[3] = Shell_GetLayerHeight(fade);
    }

    Shell_SetProfileColor(kDefaultProfileColor);
    Shell_SetBackgroundColor(kDefaultBackgroundColor);

    for (int i = 0; i < kVersusRatingCount; ++i) {
        gs_versus.ratingLayers[i] = Shell_FindLayer(screen, kRatingLayerNames[i]);
        SetModeAlpha(gs_versus.ratingLayers[i], 3, 0.0f);
    }
    // Comes after the loop above, which finds the bars and gives them mode 3; FindAnimatedLayers
    // reads both.
    FindAnimatedLayers(screen);
    SetupTiles(screen);

    SetupFinale(screen, &gs_versus.finale, kScreenWidth, 0.0f, 300.0f, -580.0f, gs_versus.teamColors[0],
                gs_versus.teamColors[2]);
    // A step of zero time moves nothing, but it places the logos, hides the trims and puts the
    // published box positions back to 640 and 0.
    FinaleStep(0.0f);
    gs_bandColors[0] = gs_versus.teamColors[0];
    gs_bandColors[1] = gs_versus.teamColors[2];
}

// The bars and the animated layers rise and fade in with the progress.
void StepAnimatedLayers()
{
    const float p = gs_versus.progress;
    for (ShellLayer* layer : gs_versus.ratingLayers)
        SetAlpha(layer, p);
    for (const VersusAnimated& a : gs_versus.animated) {
        if (!a.layer)
            continue;
        a.layer->textureAlpha = p;
        // Progress 0 puts a layer 200 pixels above its resting place, and it comes down into place
        // as progress nears 1.
        float top = float(a.top) - kRiseHeight * (1.0f - p);
        float bottom = top + float(a.height);
        if (a.layer->textureMode == 3) {
            if (top < float(kAnimatedTopMin))
                top = float(kAnimatedTopMin);
            if (bottom < float(kAnimatedTopMin + 1))
                bottom = float(kAnimatedTopMin + 1);
        }
        a.layer->topLeft[1] = top;
        a.layer->bottomRight[1] = bottom;
    }
}

void StepTitleFlash()
{
    ShellLayer* fade = gs_versus.titleFade;
    if (!fade)
        return;
    // The flash takes only the first quarter of the fade in, about 0.9 seconds; for the rest u
    // stays at 1 and the flash at 0.
    float u = 4.0f * gs_versus.progress;
    if (u > 1.0f)
        u = 1.0f;
    float flash;
    if (u <= kFlashEdge) {
        // Cleared while the flash rises, which is what lets the away team's name replace the home
        // team's later.
        gs_versus.nameShown = 0;
        flash = u * 3.3333f;
    } else {
        if (!gs_versus.nameShown) {
            // The name changes as the flash passes its peak, so the bright layer covers the
            // switch.
            Shell_SetLayerText(gs_versus.teamName, gs_versus.currentName);
            gs_versus.nameShown = 1;
        }
        // 1.4286 is 1 / 0.7, so the flash falls from 1 at u = 0.3 to 0 at u = 1, as 3.3333 above
        // raises it over the first 0.3.
        flash = 1.0f - (u - kFlashEdge) * 1.4286f;
    }
    fade->textureAlpha = flash;
    const float grow = kFlashGrow * flash;
    const int32_t* r = gs_versus.titleRect;
    fade->topLeft[0] = float(r[0]) - grow;
    fade->topLeft[1] = float(r[1]) - grow;
    fade->bottomRight[0] = float(r[0] + r[2]) + grow;
    fade->bottomRight[1] = float(r[1] + r[3]) + grow;
}

// The blend held to its two ends: a frame past a fade's end would carry a
// channel past its target and wrap it.
uint32_t Blend(uint32_t a, uint32_t b, float t) { return FrontEnd_LerpColor(a, b, Clamp(t, 0.0f, 1.0f)); }

void SetBothColors(uint32_t profile, uint32_t background)
{
    Shell_SetProfileColor(profile);
    Shell_SetBackgroundColor(background);
}

// Each team fades in for 3.5 seconds, holds for 8 and fades out for 3.5, so both take about 30
// seconds before the finale. Each state sets progress from the timer, and a state change restarts
// the timer.
void VersusUpdate(ShellObject*)
{
    const float dt = Game_GetLoadingFrameTime();
    VersusScreenState& v = gs_versus;
    const uint32_t home = v.teamColors[0], away = v.teamColors[2];
    v.timer += dt;
    // Kept from before the switch, so the frame that ends a fade still steps the layers with
    // progress at exactly 0 or 1. The bars aren't stepped during a hold and keep the place that
    // last frame gave them.
    const int state = v.state;
    switch (state) {
    case SHVERSUS_WAIT_IMAGE:
        if (!v.currentImage)
            v.currentImage = FindImage("LOADHOMEIMAG");
        if (!v.currentImage) {
            // Without a picture there is nothing to wait for: a special game
            // ends at once, any other once its loads have settled.
            if (FrontEnd_GetSpecialGameFlag() == 1 || ZkRes_IsIdle())
                v.state = SHVERSUS_FINISHED;
        } else if (v.timer > kImageWaitSeconds) {
            // Points into the team record and isn't a copy.
            v.currentName = gs_home.name;
            v.state = SHVERSUS_HOME_IN;
            v.timer = 0.0f;
        }
        break;
    case SHVERSUS_HOME_IN:
        v.progress = v.timer / kFadeSeconds;
        SetBothColors(Blend(kDefaultProfileColor, home, v.progress),
                      Blend(kDefaultBackgroundColor, home, v.progress));
        if (v.progress > 1.0f) {
            v.progress = 1.0f;
            v.state = SHVERSUS_HOME_HOLD;
            v.timer = 0.0f;
        }
        break;
    case SHVERSUS_HOME_HOLD:
    case SHVERSUS_AWAY_HOLD:
        if (v.timer > kHoldSeconds) {
            // Relies on each fade out state directly following its hold state in the enum.
            v.state = state + 1;
            v.progress = 1.0f;
            v.timer = 0.0f;
        }
        break;
    case SHVERSUS_HOME_OUT: {
        v.progress = 1.0f - v.timer / kFadeSeconds;
        // This fade covers the first half of the way from the home to the away colour and the next
        // state the second half, so the colour runs on without a break. Progress 0.5 here is a
        // blend of 0.25.
        const uint32_t c = Blend(home, away, (1.0f - v.progress) / 2.0f);
        SetBothColors(c, c);
        if (v.progress < 0.0f) {
            v.state = SHVERSUS_AWAY_IN;
            // Name, picture and ratings change together while progress is 0, when the tiles and
            // bars are fully faded.
            v.currentName = gs_away.name;
            v.currentImage = v.awayImage;
            for (int i = 0; i < kVersusRatingCount; ++i)
                v.ratings[i] = gs_away.ratings[i];
            v.timer = 0.0f;
            v.progress = 0.0f;
        }
        break;
    }
    case SHVERSUS_AWAY_IN: {
        v.progress = v.timer / kFadeSeconds;
        const uint32_t c = Blend(home, away, 0.5f + v.progress / 2.0f);
        SetBothColors(c, c);
        if (v.progress > 1.0f) {
            v.progress = 1.0f;
            v.state = SHVERSUS_AWAY_HOLD;
            v.timer = 0.0f;
        }
        break;
    }
    case SHVERSUS_AWAY_OUT:
        v.progress = 1.0f - v.timer / kFadeSeconds;
        SetBothColors(Blend(away, kDefaultProfileColor, 1.0f - v.progress),
                      Blend(away, kDefaultBackgroundColor, 1.0f - v.progress));
        if (v.progress < 0.0f) {
            v.state = SHVERSUS_FINALE;
            v.progress = 0.0f;
        }
        break;
    case SHVERSUS_FINALE:
        FinaleStep(dt);
        // Skips the tile and layer stepping below; the finale moves only its own layers.
        return;
    default:
        break;
    }

    // The rest follows the state the frame ran in.
    if (state != SHVERSUS_WAIT_IMAGE)
        StepTiles(dt);
    if (state == SHVERSUS_WAIT_IMAGE || state == SHVERSUS_HOME_IN || state == SHVERSUS_HOME_OUT ||
        state == SHVERSUS_AWAY_IN || state == SHVERSUS_AWAY_OUT)
        StepAnimatedLayers();
    if (state == SHVERSUS_HOME_IN || state == SHVERSUS_AWAY_IN)
        StepTitleFlash();
}

void EmptyHandler(ShellObject*) {}

const ShellEventEntry kVersusEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, VersusEnter},
    {SHELL_EVENT_LEAVE, SHELL_HANDLER_SHELL, nullptr, EmptyHandler},
    {SHELL_EVENT_ACTIVATE, SHELL_HANDLER_SHELL, nullptr, EmptyHandler},
    {SHELL_EVENT_UPDATE, SHELL_HANDLER_SHELL, nullptr, VersusUpdate},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

// ---------------------------------------------------------------------------
// Matchup overlay (screen 410)

void MatchupEnter(ShellObject*)
{
    // Starts where the versus finale left the boxes. If that finale never moved them they are
    // still at 640 and 0, and the overlay ends on its first step with any time in it.
    SetupFinale(&g_ShMatchupLoadingScreen, &gs_matchup.finale, gs_boxPositions[0], gs_boxPositions[1], 320.0f,
                -600.0f, ShVersus_GetTeamColor(0, 1), ShVersus_GetTeamColor(1, 1));
    gs_matchup.finished = 0;
    Shell_SetScreenShowsBackground(SCREEN_MATCHUP_LOADING, 0);
}

// There is no update entry here: the overlay moves through ShMatchupLoading_Update, which is
// handed its own frame time.
const ShellEventEntry kMatchupEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, MatchupEnter},
    {SHELL_EVENT_LEAVE, SHELL_HANDLER_SHELL, nullptr, EmptyHandler},
    {SHELL_EVENT_ACTIVATE, SHELL_HANDLER_SHELL, nullptr, EmptyHandler},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

// ---------------------------------------------------------------------------
// Game loading caption screen (screen 405)

constexpr int kCaptionCount = 10;
// The entry shown for any game type outside 0 to 8.
constexpr int kCaptionPastTable = 8;
constexpr int kCaptionTournament = 6;
const char* const kCaptions[kCaptionCount] = {
    "EXHIBITION GAME", "SEASON GAME", "PLAYOFF GAME", "SEASON PLAYOFF GAME", "PRACTICE",
    "DEMO",            "TOURNAMENT GAME", "FRANCHISE GAME", "RID OVA", "INVALID",
};

enum CaptionLayer : int32_t {
    CAPTION_HOME_NICK = 0,
    CAPTION_AWAY_NICK,
    CAPTION_DESCRIPTOR,
    CAPTION_HOME_COLOR1,   // four home strips, then four away
    // Each side has four strips in a row, so a side's strips are reached as its first index plus 0
    // to 3. The name table below must keep the same order.
    CAPTION_AWAY_COLOR1 = CAPTION_HOME_COLOR1 + 4,
    CAPTION_HOME_PICTURE = CAPTION_AWAY_COLOR1 + 4,
    CAPTION_AWAY_PICTURE,
    CAPTION_LAYER_COUNT,
};
static_assert(CAPTION_LAYER_COUNT == 13);
const char* const kCaptionLayerNames[CAPTION_LAYER_COUNT] = {
    "Hnick",   "Anick",   "GameDescriptor", "teamHc1", "teamHc2", "teamHc3", "teamHc4",
    "teamAc1", "teamAc2", "teamAc3",        "teamAc4", "hpict",   "apict",
};
constexpr float kCaptionStripWidth = 128.0f;

struct CaptionScreenState {
    ShellLayer* layers[CAPTION_LAYER_COUNT] = {};
    float timer = 0.0f;
    ZkTexture* pictures[2] = {};
    float pictureX[2] = {};
    float nickX[2] = {};
    int32_t nickWidths[2] = {};
};
CaptionScreenState gs_caption;

void NoDraw(ShellLayer*) {}

const ShellLayerCallBackEntry kCaptionLayers[] = {{"Hnick", NoDraw}, {"Anick", NoDraw}, {nullptr, nullptr}};

uint32_t CaptionColor(int team, int index)
{
    // Keeps the colour's low three bytes and replaces the top one with 0x40, whatever it held.
    return (TeamColors_GetColor(team, 0, index, 0) & 0x00ffffffu) | 0x40000000u;
}

void PaintStrips(int side, int team)
{
    const int first = side == 0 ? CAPTION_HOME_COLOR1 : CAPTION_AWAY_COLOR1;
    for (int i = 0; i < 4; ++i)
        if (ShellLayer* layer = gs_caption.layers[first + i])
            layer->color = CaptionColor(team, i % 2);
}

// The strips follow their picture, 128 pixels each.
void PlaceSide(int side)
{
    ShellLayer* picture = gs_caption.layers[side == 0 ? CAPTION_HOME_PICTURE : CAPTION_AWAY_PICTURE];
    const float x = gs_caption.pictureX[side];
    if (picture) {
        // Measured from the layer on each call, so the picture keeps its width as it moves.
        const float width = picture->bottomRight[0] - picture->topLeft[0];
        picture->topLeft[0] = x;
        picture->bottomRight[0] = x + width;
    }
    const int first = side == 0 ? CAPTION_HOME_COLOR1 : CAPTION_AWAY_COLOR1;
    for (int i = 0; i < 4; ++i)
        SetLeftRight(gs_caption.layers[first + i], x + kCaptionStripWidth * float(i), int(kCaptionStripWidth));
    SetLeftRight(gs_caption.layers[side == 0 ? CAPTION_HOME_NICK : CAPTION_AWAY_NICK], gs_caption.nickX[side],
                 gs_caption.nickWidths[side]);
}

// Each side waits for its own picture. The frame that finds it only attaches it, and the slide
// begins on the next: the home side moves left and the away side right, so they enter from
// opposite edges.
void CaptionUpdate(ShellObject*)
{
    const float dt = Game_GetLoadingFrameTime();
    gs_caption.timer += dt;
    const char* groups[2] = {"LOADHOMEENV", "LOADAWAYENV"};
    const float direction[2] = {-1.0f, 1.0f};
    for (int side = 0; side < 2; ++side) {
        ShellLayer* picture = gs_caption.layers[side == 0 ? CAPTION_HOME_PICTURE : CAPTION_AWAY_PICTURE];
        if (!gs_caption.pictures[side]) {
            gs_caption.pictures[side] =
                static_cast<ZkTexture*>(ZkRes_FindItem(groups[side], ZkRes_FourCC("HITX"), "envimg"));
            if (gs_caption.pictures[side] && picture)
                picture->texture = gs_caption.pictures[side];
        } else {
            gs_caption.pictureX[side] += direction[side] * 80.0f * dt;
            // Nicknames move half as fast again as the pictures, 120 against 80 pixels a second,
            // so they pull ahead of the strips.
            gs_caption.nickX[side] += direction[side] * 120.0f * dt;
        }
    }
    if (ShellLayer* descriptor = gs_caption.layers[CAPTION_DESCRIPTOR]) {
        const float width = descriptor->bottomRight[0] - descriptor->topLeft[0];
        // The descriptor slides left at 78 pixels a second from the first frame, without waiting
        // for a picture. From 720 it reaches the screen's right edge after about a second.
        descriptor->topLeft[0] -= 0.65f * 120.0f * dt;
        descriptor->bottomRight[0] = descriptor->topLeft[0] + width;
    }
    PlaceSide(0);
    PlaceSide(1);
}

void CaptionEnter(ShellObject* shell)
{
    ShellScreen* screen = &g_ShGameLoadingScreen;
    Shell_SetLayerCallBacks(screen, kCaptionLayers);
    for (int i = 0; i < CAPTION_LAYER_COUNT; ++i)
        gs_caption.layers[i] = Shell_FindLayer(screen, kCaptionLayerNames[i]);
    gs_caption.timer = 0.0f;
    gs_caption.pictures[0] = gs_caption.pictures[1] = nullptr;
    for (int i : {CAPTION_HOME_PICTURE, CAPTION_AWAY_PICTURE})
        if (gs_caption.layers[i])
            gs_caption.layers[i]->textureMode = 0;
    // Both sides start just out of view: home at 660, past the 640 wide screen, and away at -532,
    // where its four strips end at -20. Each nickname starts 128 pixels, one strip, further right.
    gs_caption.pictureX[0] = 660.0f;
    gs_caption.pictureX[1] = -532.0f;
    gs_caption.nickX[0] = 788.0f;
    gs_caption.nickX[1] = -404.0f;
    for (int side = 0; side < 2; ++side) {
        ShellLayer* nick = gs_caption.layers[side == 0 ? CAPTION_HOME_NICK : CAPTION_AWAY_NICK];
        gs_caption.nickWidths[side] = nick ? Shell_GetLayerWidth(nick) : 0;
    }
    // Uses the team ids at this moment, so both teams must be set before the screen is entered.
    PaintStrips(0, gs_home.id);
    PaintStrips(1, gs_away.id);
    if (ShellLayer* descriptor = gs_caption.layers[CAPTION_DESCRIPTOR]) {
        const float width = descriptor->bottomRight[0] - descriptor->topLeft[0];
        descriptor->topLeft[0] = 720.0f;
        descriptor->bottomRight[0] = 720.0f + width;
        descriptor->fontScaleX *= 0.75f;
        descriptor->fontScaleY *= 0.75f;
        Shell_SetLayerText(descriptor, ShGameLoading_GetCaption());
    }
    // Places every layer and looks for the pictures at once, so the first frame drawn doesn't show
    // the layout's own positions.
    CaptionUpdate(shell);
}

const ShellEventEntry kCaptionEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, CaptionEnter},
    {SHELL_EVENT_LEAVE, SHELL_HANDLER_SHELL, nullptr, EmptyHandler},
    {SHELL_EVENT_ACTIVATE, SHELL_HANDLER_SHELL, nullptr, EmptyHandler},
    {SHELL_EVENT_UPDATE, SHELL_HANDLER_SHELL, nullptr, CaptionUpdate},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

// ---------------------------------------------------------------------------
// Interface

void ShVersus_SetHomeTeam(int team) { SetTeam(&gs_home, team); }
void ShVersus_SetAwayTeam(int team) { SetTeam(&gs_away, team); }
int ShVersus_GetHomeTeam() { return gs_home.id; }
int ShVersus_GetAwayTeam() { return gs_away.id; }

uint32_t ShVersus_GetTeamColor(int side, int which)
{
    // Side 0 is home and 1 is away; anything out of range gives 0.
    if (side < 0 || side > 1 || which < 0 || which > 1)
        return 0;
    return gs_versus.teamColors[side * 2 + which];
}

int ShVersus_IsFinished() { return gs_versus.state == SHVERSUS_FINISHED ? 1 : 0; }
int ShVersus_GetState() { return gs_versus.state; }
// Changes the state alone. Timer, progress, picture and ratings stay as they were and carry over
// into the new state.
void ShVersus_SetState(int state) { gs_versus.state = state; }

float ShVersus_GetShownRating(int index)
{
    return index >= 0 && index < kVersusRatingCount ? gs_versus.ratings[index] : 0.0f;
}

// The picture is a grid with five tiles in a row, measured in texels. Tile 7 is column 2 of the
// second row, so its corner is two tile widths across and one height down. Outside the range,
// shadows included, the outputs are left untouched.
bool ShVersus_GetTileRect(int tile, float uv0[3], float uv1[3])
{
    if (tile < 0 || tile >= kVersusTileCount)
        return false;
    uv0[0] = float(kVersusTileWidth * (tile % 5));
    uv0[1] = float(kVersusTileHeight * (tile / 5));
    uv1[0] = uv0[0] + float(kVersusTileWidth);
    uv1[1] = uv0[1] + float(kVersusTileHeight);
    uv0[2] = uv1[2] = 0.0f;
    return true;
}

bool ShVersus_GetTile(int row, int index, int shadow, int* tile, float* x)
{
    if (row < 0 || row > 1 || index < 0 || index >= kTilesPerRow)
        return false;
    // Either output pointer may be null when the caller wants only the other value.
    const VersusTile& t = shadow ? gs_versus.shadows[row][index] : gs_versus.tiles[row][index];
    if (tile)
        *tile = t.tile;
    if (x)
        *x = t.x;
    return true;
}

float ShVersus_GetBoxPosition(int side) { return side == 0 || side == 1 ? gs_boxPositions[side] : 0.0f; }

// Draws six slanted bands outwards from the meeting edge, each a strip of four vertices with its
// own corner brightness. Unlike the getters, side 1 is home here.
void ShVersus_DrawTrimBands(int side)
{
    const bool home = side == 1;
    ZkMaterial material;
    ZkMaterial_Init(&material);
    ZkMaterial_SetBlendMode(&material, kZkBlendOpaque);
    // Over the game's first frames, whatever the models' depths.
    ZkMaterial_SetDepthTest(&material, kZkDepthTestAlways);
    ZkMaterial_SetSortLayer(&material, 1);
    const uint32_t color = gs_bandColors[home ? 0 : 1];
    float s = 0.0f;
    for (const BandRow& band : kBands) {
        const float w = float(band.width);
        // Bottom edge from x0 to x1; the top edge lies a slant to the right.
        float x0, x1;
        int tl, tr, bl, br;
        if (home) {
            x0 = gs_boxPositions[0] + s;
            x1 = x0 + w;
            tl = band.topLeft, tr = band.topRight, bl = band.bottomLeft, br = band.bottomRight;
        } else {
            // The away side is the home side turned half a circle: each band
            // to the left of the one before, its corners exchanged.
            x1 = gs_boxPositions[1] + kAwayBandStart - s;
            x0 = x1 - w;
            tl = band.bottomRight, tr = band.bottomLeft, bl = band.topRight, br = band.topLeft;
        }
        ZkPrim_Begin(&material);
        ZkPrim_SetType(kZkPrimTriangleStrip);
        BandVertex(Brighten(color, tl), x0 + kBandSlant, 0.0f, false);
        BandVertex(Brighten(color, tr), x1 + kBandSlant, 0.0f, false);
        BandVertex(Brighten(color, bl), x0, kScreenHeight, false);
        BandVertex(Brighten(color, br), x1, kScreenHeight, true);
        ZkPrim_End();
        // Every band starts where the last one ended, so changing one width moves all the bands
        // after it.
        s += w;
    }
}

// Plays the finale backwards: the boxes part from where they stopped, gaining speed from rest,
// until the home box leaves the right side. Once finished, further calls do nothing, so the
// unloading below runs once per entry.
void ShMatchupLoading_Update(float dt)
{
    if (gs_matchup.finished)
        return;
    VersusFinale* f = &gs_matchup.finale;
    f->clock += dt;
    f->speed = StepSpeed(f->speed, dt);
    f->homeX += f->speed;
    f->awayX -= f->speed;
    // Falls by 1 a second from 0.9, so the trims and the "vs" are gone after 0.9 seconds.
    const float t = Clamp(kFinaleAlphaMax - f->clock, 0.0f, kFinaleAlphaMax);
    PlaceFinale(f, t);
    if (f->homeX > kScreenWidth) {
        gs_matchup.finished = 1;
        // The overlay's layers go with the loading assets: nothing of them is
        // touched after this.
        ZkMem_Set(f->layers, 0, sizeof f->layers);
        Shell_UnloadAssets(SHELL_ASSETS_LOADING);
        Shell_ClearScreens(g_Shell);
        // The screens are cleared on both sides of the stack change, before the score clock is
        // opened on the in-game stack.
        ShellStack_SetCurrent(&g_Shell->stacks, SHELL_STACK_IN_GAME);
        Shell_ClearScreens(g_Shell);
        Shell_GotoScreenNow(g_Shell, SCREEN_SCORE_CLOCK);
    }
}

int ShMatchupLoading_IsFinished() { return gs_matchup.finished; }

const char* ShGameLoading_GetCaption()
{
    // Tournament mode overrides the stored game type; in other modes the type itself is the index,
    // so the captions must stay in the order of the game types.
    int index = FrontEnd_GetGameMode() == kFrontEndModeTournament ? kCaptionTournament : g_GameSettings.GameType;
    if (index < 0 || index >= kCaptionPastTable + 1)
        index = kCaptionPastTable;
    return kCaptions[index];
}

ShellScreen g_ShVersusLoadingScreen = {kVersusEvents, Shell_DefaultScreenCallBack, SCREEN_VERSUS_LOADING};
ShellScreen g_ShMatchupLoadingScreen = {kMatchupEvents, Shell_DefaultScreenCallBack, SCREEN_MATCHUP_LOADING};
ShellScreen g_ShGameLoadingScreen = {kCaptionEvents, Shell_DefaultScreenCallBack, SCREEN_GAME_LOADING};
