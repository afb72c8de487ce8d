/*
 * Loads the shell's asset packages by mode and builds the screens from text descriptions.
 * Shell_LoadAssets loads a mode's packages, has Shell_LoadScreens read the screens listed in the
 * mode's id table, and then drops the description package. Shell_LoadScreen opens one description,
 * and ReadLayer turns its [LAYERn] sections into ShellLayer records. The layers point at strings,
 * fonts, textures and scenes inside the loaded packages, so Shell_UnloadAssets frees the layers
 * before it unloads those packages. Many bad or missing keys are just reported and a default kept,
 * so a faulty layer does not stop its screen.
 */
#include "Game/shell/ShellMnu.h"

#include <cstdio>
#include <cstdlib>

#include "Game/arena/Arena.h"
#include "Game/core/zkheap.h"
#include "Game/core/zkini.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zkres.h"
#include "Game/core/zksprintf.h"
#include "Game/core/zkstring.h"
#include "Game/gfx/zkscene.h"
#include "Game/shell/Dialog.h"
#include "Game/shell/ShObjPool.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellWidgets.h"
#include "Game/shell/StringTable.h"

namespace {

constexpr uint32_t kTypeMnu = ZkRes_FourCC("MNU!");
constexpr uint32_t kTypeStbl = ZkRes_FourCC("STBL");
constexpr uint32_t kTypeCtbl = ZkRes_FourCC("CTBL");
constexpr uint32_t kTypeTxtr = ZkRes_FourCC("TXTR");
constexpr uint32_t kTypeFont = ZkRes_FourCC("FONT");
constexpr uint32_t kTypeScne = ZkRes_FourCC("SCNE");

// Tells a missing integer key from a value.
constexpr int32_t kMissing = -9999;
constexpr uint32_t kDefaultFontColor = 0x80d2d2d2;
constexpr uint32_t kOpacityWhite = 0x00ffffff;
constexpr int kLogoSlotsShell = 4;
constexpr int kLogoSlotsLoading = 2;

// The names under which the packages are loaded, searched and unloaded. Loading and unloading must
// use the same one.
const char kGroupGlobal[] = "SHELL_GLOBAL";
const char kGroupShell[] = "SHELL_SHELL";
const char kGroupLoading[] = "SHELL_LOADING";
const char kGroupGame[] = "SHELL_GAME";
const char kGroupTeamLogos[] = "SHELL_TEAM_LOGOS";
const char kGroupCoachLogos[] = "SHELL_COACH_LOGOS";
const char kGroupConfLogos[] = "SHELL_CONF_LOGOS";
// Indexed by asset mode, like the two file tables below: the three must keep the order of the
// SHELL_ASSETS_ values.
const char* const kGroupNames[kShellAssetModeCount] = {kGroupGlobal, kGroupShell, kGroupLoading, kGroupGame};
const char* const kAssetFiles[kShellAssetModeCount] = {"shellglobalassets.iff", "shellassets.iff",
                                                       "shellloadingassets.iff", "shellgameassets.iff"};
const char* const kMnuFiles[kShellAssetModeCount] = {"ShellGlobal.mnu", "Shell.mnu", "ShellLoading.mnu",
                                                     "ShellGame.mnu"};

ZkResTypeHandler s_mnuHandler;
bool s_mnuRegistered = false;

// Handed to the loader by address and listed among the loaded packages, so the records need static
// storage.
ZkResPackage s_assetPackages[kShellAssetModeCount];
// One record serves the descriptions of all modes. That works because Shell_LoadAssets unloads the
// group before it returns.
ZkResPackage s_mnuPackage;
ZkResPackage s_teamLogos;
ZkResPackage s_coachLogos;
ZkResPackage s_confLogos;

// ---- 'MNU!' chunks ---------------------------------------------------------

// The text is copied with a terminator of its own: nothing in the chunk
// promises one.
int LoadMnuItem(ZkResItem* item)
{
    // A size of 0xFFFFFFFF is refused, as the extra byte for the terminator would wrap the
    // allocation to 0. On success the item points at the copy, on failure it keeps pointing into
    // its chunk, and FreeMnuItem tells the two apart by address.
    const auto* body = static_cast<const char*>(item->data.Get());
    const uint32_t size = Data_GetItemSize(item);
    if (!body || size == 0xFFFFFFFFu)
        return 0;
    auto* text = static_cast<char*>(ZkHeap_AllocTopWithFallback(ZkLib_GetMainHeap(), size + 1));
    if (!text)
        return 0;
    ZkMem_Copy(text, body, size);
    text[size] = 0;
    item->data = text;
    return 1;
}

void FreeMnuItem(ZkResItem* item)
{
    const auto* base = reinterpret_cast<const uint8_t*>(item);
    const auto* data = static_cast<uint8_t*>(item->data.Get());
    const uint32_t chunkSize = ZkRes_GetHeldItemHeader(item)->size;
    // Refused items still point into their chunk (or just past its end,
    // for an empty text); a copy is a heap block of its own.
    if (data && (data < base || data > base + chunkSize))
        ZkHeap_Free(item->data.Get());
    // Comes last, because the chunk's address and size are needed for the test above.
    ZkRes_FreeHeldItem(item);
}

const ZkResHeldItemKind s_mnuKind = {LoadMnuItem, FreeMnuItem};

int ReadMnuChunk(ZkFile* file, const ZkResChunkHeader* header) { return ZkRes_ReadHeldItem(file, header, &s_mnuKind); }

// ---- Description values ----------------------------------------------------

struct MnuReader {
    // The handle of the open description, valid until Shell_LoadScreen closes it.
    int slot;
    const char* name;     // "%03d"
    // The section that GetInt and GetString read, brackets included. ReadScreenDescription
    // rewrites it for each layer.
    char section[32];
    int32_t layer;
};

// Answers kMissing for an absent key, so a description cannot use -9999 as a real value.
int32_t GetInt(const MnuReader& r, const char* key) { return ZkIni_GetInt(r.slot, r.section, key, kMissing); }

bool GetString(const MnuReader& r, const char* key, char (&out)[kShellMnuValueSize])
{
    return ZkIni_GetString(r.slot, r.section, key, "", out, sizeof out) != 0;
}

uint32_t ClampByte(int32_t v) { return uint32_t(v < 0 ? 0 : v > 255 ? 255 : v); }

// Succeeds only with four numbers, in the order alpha, red, green, blue. Spaces around the
// brackets and commas are allowed.
bool ParseArgb(const char* text, int32_t* a, int32_t* r, int32_t* g, int32_t* b)
{
    return std::sscanf(text, " ( %d , %d , %d , %d )", a, r, g, b) == 4;
}

// Red goes into the lowest byte: alpha 0x80 with 210, 210, 210 gives 0x80d2d2d2. The colours are
// held to 0..255, but alpha is merely masked, so callers bring it into range first.
uint32_t PackColor(uint32_t alpha, int32_t r, int32_t g, int32_t b)
{
    return ClampByte(r) | ClampByte(g) << 8 | ClampByte(b) << 16 | (alpha & 0xFF) << 24;
}

// ---- Layer sections --------------------------------------------------------

void InitLayer(ShellLayer* layer)
{
    // Zero is the start value for the fields not named below, which also makes the widget, font
    // and texture pointers null. The readers rely on this: they leave a field alone when its key
    // is missing.
    ZkMem_Set(layer, 0, sizeof *layer);
    // Means no index, as 0 could be a real one.
    layer->ColorIndex = -1;
    layer->justification = SHELL_JUSTIFY_LEFT;
    layer->fontScaleX = 1.0f;
    layer->fontScaleY = 1.0f;
    layer->textureAlpha = 1.0f;
}

void ReadPoint(const MnuReader& r, const char* key, float out[3])
{
    char value[kShellMnuValueSize];
    if (!GetString(r, key, value))
        return;
    // The file gives y before x: "( 40 , 100 )" is stored as x 100, y 40. A missing or malformed
    // value leaves the point as it was.
    float y = 0.0f, x = 0.0f;
    if (std::sscanf(value, " ( %f , %f )", &y, &x) != 2)
        return;
    out[0] = x;
    out[1] = y;
    out[2] = 0.0f;
}

// Reads the profile type first, as it decides which colour key counts: ColorARGB for the normal
// profile, ColorIndex for the indexed one, neither for others. `missingArgb` is a format that
// takes the screen's name and the layer number.
void ReadColorKeys(const MnuReader& r, ShellLayer* layer, int32_t opacity, const char* missingArgb)
{
    const int32_t profile = GetInt(r, "ProfileType");
    if (profile == kMissing) {
        Game_DebugPrintf("%s - Error: Missing 'ProfileType' field in layer %d\n", r.name, r.layer);
    } else if (profile < 0 || profile >= kShellProfileTypeCount) {
        Game_DebugPrintf("%s - Error: Bad 'ProfileType' field (%d) in layer %d.\nDefaulting to normal profile",
                         r.name, profile, r.layer);
        layer->ProfileType = SHELL_PROFILE_NORMAL;
    } else {
        layer->ProfileType = profile;
    }
    if (layer->ProfileType == SHELL_PROFILE_NORMAL) {
        char value[kShellMnuValueSize];
        int32_t a = 0, red = 0, green = 0, blue = 0;
        if (!GetString(r, "ColorARGB", value) || !ParseArgb(value, &a, &red, &green, &blue)) {
            Game_DebugPrintf(missingArgb, r.name, r.layer);
            return;
        }
        // Opacity scales the colour's own alpha, in single precision.
        const float scaled = float(ClampByte(a)) * (1.0f / 255.0f) * float(opacity);
        // Halves 0..255 to the 0..128 scale, where 0x80 is opaque: alpha 255 with opacity 255
        // gives 128, and 128 with 128 gives 64 and then 32. An opacity of -1 comes out as 0.
        const int32_t alpha = (int32_t(scaled) + 1) / 2;
        layer->color = PackColor(uint32_t(alpha < 0 ? 0 : alpha), red, green, blue);
    } else if (layer->ProfileType == SHELL_PROFILE_INDEXED) {
        const int32_t index = GetInt(r, "ColorIndex");
        if (index == kMissing)
            Game_DebugPrintf("%s - Error: Missing 'ColorIndex' field in layer %d\n", r.name, r.layer);
        else
            layer->ColorIndex = index;
    }
}

// The texts of the font steps: the plain ones, or the textbox's and editbox's.
struct FontTexts {
    const char* noKey;
    const char* notFound;
};

const FontTexts kFontTexts = {"%s - Error: No 'FontName' key in layer %d.  Using default font.\n",
                              "%s - Error: Couldn't find font '%s' in layer %d.  Using default font.\n"};
const FontTexts kTextBoxFontTexts = {
    "%s - Error: No 'FontName' key in layer %d (type: textbox).  Using default font.\n",
    "%s - Error: Couldn't find font '%s' in layer %d (type: textbox).  Using default font.\n"};
const FontTexts kEditBoxFontTexts = {
    "%s - Error: No 'FontName' key in layer %d (type: editbox).  Using default font.\n",
    "%s - Error: Couldn't find font '%s' in layer %d (type: editbox).  Using default font.\n"};

// Tries the named font, then "default". The result is null when neither is found, so the setters
// and the layer may be given a null font.
ZkFont* ReadFont(int32_t mode, const MnuReader& r, const FontTexts& texts)
{
    char value[kShellMnuValueSize];
    ZkFont* font = nullptr;
    if (!GetString(r, "FontName", value)) {
        // The message below prints the name, so it must be an empty string when there was no key.
        value[0] = 0;
        Game_DebugPrintf(texts.noKey, r.name, r.layer);
    } else {
        font = static_cast<ZkFont*>(Shell_FindAsset(mode, kTypeFont, value));
    }
    if (!font) {
        Game_DebugPrintf(texts.notFound, r.name, value, r.layer);
        font = static_cast<ZkFont*>(Shell_FindAsset(mode, kTypeFont, "default"));
        if (!font)
            Game_DebugPrintf("%s - Error: Couldn't load default font in layer %d!\n", r.name, r.layer);
    }
    return font;
}

uint32_t ReadFontColor(const MnuReader& r)
{
    char value[kShellMnuValueSize];
    int32_t a = 0, red = 0, green = 0, blue = 0;
    if (!GetString(r, "FontColorARGB", value) || !ParseArgb(value, &a, &red, &green, &blue))
        return kDefaultFontColor;
    // Adding 1 before halving lets 255 reach 128, fully opaque; 100 becomes 50.
    return PackColor((ClampByte(a) + 1) / 2, red, green, blue);
}

// The optional font keys; each answers false when the key is missing.
bool ReadJustification(const MnuReader& r, int32_t* out)
{
    char value[kShellMnuValueSize];
    if (!GetString(r, "FontJustification", value))
        return false;
    // The first letter decides, in lower case. An unknown word counts as present and sets left, so
    // a box's setter is still called for it.
    switch (value[0]) {
    case 'l': *out = SHELL_JUSTIFY_LEFT; break;
    case 'r': *out = SHELL_JUSTIFY_RIGHT; break;
    case 'c': *out = SHELL_JUSTIFY_CENTRE; break;
    default:
        Game_DebugPrintf("Shell error: Unknown justification mode '%s'.  Defaulting to left.\n", value);
        *out = SHELL_JUSTIFY_LEFT;
    }
    return true;
}

bool ReadScale(const MnuReader& r, float* x, float* y)
{
    char value[kShellMnuValueSize];
    int32_t px = 0, py = 0;
    // Percentages: "( 150 , 100 )" gives 1.5 and 1.0. The outputs are written only when both
    // numbers were read, so a malformed value keeps the defaults.
    if (!GetString(r, "FontScale", value) || std::sscanf(value, " ( %d , %d )", &px, &py) != 2)
        return false;
    *x = float(px) * 0.01f;
    *y = float(py) * 0.01f;
    return true;
}

bool ReadShadow(const MnuReader& r, int32_t* out)
{
    const int32_t v = GetInt(r, "FontShadow");
    if (v == kMissing)
        return false;
    *out = v != 0 ? 1 : 0;
    return true;
}

ZkTexture* FindTexture(int32_t mode, const char* name)
{
    return static_cast<ZkTexture*>(Shell_FindAsset(mode, kTypeTxtr, name));
}

void ReadTextLayer(int32_t mode, const MnuReader& r, const ShellScreen* screen, ShellLayer* layer)
{
    const int32_t index = GetInt(r, "TextIndex");
    if (index == kMissing)
        Game_DebugPrintf("%s - Error: Missing 'TextIndex' field in layer %d\n", r.name, r.layer);
    else if (index == -1)
        layer->text = kShellMissingText;
    else
        layer->text = StringTable_GetString(screen->strings, index);
    layer->font = ReadFont(mode, r, kFontTexts);
    layer->fontColor = ReadFontColor(r);
    // These three write straight into the layer, and a missing key leaves the value from
    // InitLayer.
    ReadShadow(r, &layer->shadow);
    ReadJustification(r, &layer->justification);
    ReadScale(r, &layer->fontScaleX, &layer->fontScaleY);
}

void ReadWidgetTexture(int32_t mode, const MnuReader& r, const char* kind, ZkTexture** out)
{
    char value[kShellMnuValueSize];
    *out = nullptr;
    // A slider without the key or the texture gets null here, and its caller then leaves the
    // widget's own texture alone.
    if (!GetString(r, "Texture", value)) {
        Game_DebugPrintf("%s - Error: No 'Texture' key in layer %d.\n", r.name, r.layer);
        return;
    }
    *out = FindTexture(mode, value);
    if (!*out)
        Game_DebugPrintf("%s - Warning: Couldn't find %s texture '%s' in layer %d\n", r.name, kind, value, r.layer);
}

// The font keys of a text box or an edit box, handed to its setters; the
// optional keys only when present.
template <class Box>
struct BoxSetters {
    void (*font)(Box*, ZkFont*);
    void (*color)(Box*, uint32_t);
    void (*shadow)(Box*, int);   // null: the box reads no FontShadow
    void (*scale)(Box*, float, float);
    void (*justify)(Box*, int);
};

template <class Box>
void ReadBoxFontKeys(int32_t mode, const MnuReader& r, Box* box, const FontTexts& texts, const BoxSetters<Box>& set)
{
    // Font and colour are set in every case, from their defaults if need be. Shadow, scale and
    // justification are set only when the key is there, so the widget otherwise keeps its own
    // values.
    set.font(box, ReadFont(mode, r, texts));
    set.color(box, ReadFontColor(r));
    int32_t shadow = 0, justify = 0;
    float sx = 1.0f, sy = 1.0f;
    if (set.shadow && ReadShadow(r, &shadow))
        set.shadow(box, shadow);
    if (ReadScale(r, &sx, &sy))
        set.scale(box, sx, sy);
    if (ReadJustification(r, &justify))
        set.justify(box, justify);
}

// A widget from its pool for the layer; a full pool leaves the layer without.
bool CreateWidget(const MnuReader& r, ShellLayer* layer, int (*create)(ShellLayer*), const char* kind)
{
    // `create` ties the new widget to the layer, so the callers can use layer->grid, layer->slider
    // and so on after a true answer, but must leave them alone after a false one.
    if (create(layer))
        return true;
    Game_DebugPrintf("%s - Warning: Couldn't find an unused %s for layer %d\n", r.name, kind, r.layer);
    return false;
}

// Reads the keys that belong to the layer's type, which ReadLayer must have set before. A widget
// layer that gets no widget from the pool stops there and keeps a null pointer; the rest of the
// screen is still read.
void ReadLayerKind(int32_t mode, const MnuReader& r, const ShellScreen* screen, ShellLayer* layer,
                   int32_t opacity, int32_t subType)
{
    char value[kShellMnuValueSize];
    switch (layer->type) {
    case SHELL_LAYER_COLORRECT:
        ReadColorKeys(r, layer, opacity, "%s - Error: Missing 'ColorARGB' field in layer %d\n");
        break;
    case SHELL_LAYER_BLANK:
        break;
    case SHELL_LAYER_TEXTURE: {
        const bool named = GetString(r, "Texture", value);
        layer->texture = named ? FindTexture(mode, value) : nullptr;
        // A layer of subtype 2 may come without a texture, so it gives no warning.
        if (!layer->texture && subType != 2)
            Game_DebugPrintf("%s - Warning: Couldn't find texture '%s' in layer %d\n", r.name, named ? value : "",
                             r.layer);
        const int32_t textureMode = GetInt(r, "TextureModeIndex");
        if (textureMode == kMissing)
            Game_DebugPrintf("%s - Error: Missing 'TextureModeIndex' field in layer %d\n", r.name, r.layer);
        else
            layer->textureMode = textureMode;
        ReadColorKeys(r, layer, opacity, "%s - Error: Missing 'ColorARGB' field for texture type in layer %d\n");
        break;
    }
    case SHELL_LAYER_TEXT:
        ReadTextLayer(mode, r, screen, layer);
        break;
    case SHELL_LAYER_SCENE: {
        const bool named = GetString(r, "Sne", value);
        layer->scene = named ? static_cast<ZkScene*>(Shell_FindAsset(mode, kTypeScne, value)) : nullptr;
        if (layer->scene) {
            // Scenes belong to the package and may have run before, so a layer starts its scene
            // from the beginning and sets it to loop.
            ZkScene_SetTime(layer->scene, 0.0f);
            layer->scene->flags |= kZkSceneLoop;
        } else {
            Game_DebugPrintf("%s - Warning: Couldn't find scene '%s' in layer %d\n", r.name, named ? value : "",
                             r.layer);
        }
        break;
    }
    case SHELL_LAYER_GRID: {
        if (!CreateWidget(r, layer, ShellGrid_CreateForLayer, "grid"))
            break;
        // Grids read no FontName key: cells and headers share "help", from the global package if
        // it is there, else from whichever package has it.
        auto* font = static_cast<ZkFont*>(ZkRes_FindItem(kGroupGlobal, kTypeFont, "help"));
        if (!font)
            font = static_cast<ZkFont*>(ZkRes_FindItem(nullptr, kTypeFont, "help"));
        if (!font) {
            Game_DebugPrintf("%s - Warning: Couldn't find grid font 'help' in layer %d\n", r.name, r.layer);
            break;
        }
        ShellGrid_SetCellFont(layer->grid, font);
        ShellGrid_SetHeaderFont(layer->grid, font);
        break;
    }
    case SHELL_LAYER_SLIDER: {
        if (!CreateWidget(r, layer, ShellSlider_CreateForLayer, "slider"))
            break;
        ZkTexture* texture = nullptr;
        ReadWidgetTexture(mode, r, "slider", &texture);
        if (texture)
            ShellSlider_SetTexture(layer->slider, texture);
        break;
    }
    case SHELL_LAYER_TEXTBOX: {
        if (!CreateWidget(r, layer, ShellTextBox_CreateForLayer, "textbox"))
            break;
        ReadBoxFontKeys(mode, r, layer->textBox, kTextBoxFontTexts,
                        BoxSetters<ShellTextBox>{ShellTextBox_SetFont, ShellTextBox_SetColor, ShellTextBox_SetShadow,
                                                 ShellTextBox_SetScale, ShellTextBox_SetJustify});
        break;
    }
    case SHELL_LAYER_EDITBOX: {
        if (!CreateWidget(r, layer, ShellEditBox_CreateForLayer, "editbox"))
            break;
        // Edit boxes read no FontShadow.
        ReadBoxFontKeys(mode, r, layer->editBox, kEditBoxFontTexts,
                        BoxSetters<ShellEditBox>{ShellEditBox_SetFont, ShellEditBox_SetColor, nullptr,
                                                 ShellEditBox_SetScale, ShellEditBox_SetJustify});
        break;
    }
    case SHELL_LAYER_TEXTBAR: {
        if (!CreateWidget(r, layer, ShellTextBar_CreateForLayer, "textbar"))
            break;
        ZkTexture* texture = nullptr;
        // The default texture steps in only for a name that cannot be found. Without the key the
        // bar keeps the texture it was created with.
        if (!GetString(r, "Texture", value)) {
            Game_DebugPrintf("%s - Error: No 'Texture' key in layer %d.\n", r.name, r.layer);
        } else if (!(texture = FindTexture(mode, value))) {
            Game_DebugPrintf("%s - Warning: Couldn't find textbar texture '%s' in layer %d\n", r.name, value,
                             r.layer);
            Game_DebugPrintf("%s - Warning: Using default textbar texture 'textbar.tga'\n", r.name);
            texture = FindTexture(mode, "textbar");
            if (!texture)
                Game_DebugPrintf("%s - Warning: Couldn't find default textbar texture 'textbar.tga' in layer %d\n",
                                 r.name, r.layer);
        }
        if (texture)
            ShellTextBar_SetTexture(layer->textBar, texture);
        auto* font = static_cast<ZkFont*>(Shell_FindAsset(mode, kTypeFont, "default"));
        if (font)
            ShellTextBar_SetFont(layer->textBar, font);
        else
            Game_DebugPrintf("%s - Error: Couldn't find font '%s' for textbar.  Using default font.\n", r.name,
                             "default");
        break;
    }
    default:
        Game_DebugPrintf("%s - Warning: Unknown layer type %d in layer %d", r.name, layer->type, r.layer);
        break;
    }
}

void ReadLayer(int32_t mode, MnuReader& r, const ShellScreen* screen, ShellLayer* layer)
{
    InitLayer(layer);
    // A missing key answers kMissing, which is negative too, so it takes the same way to a
    // coloured rectangle as an unknown type.
    const int32_t type = GetInt(r, "Type");
    if (type < 0) {
        char value[kShellMnuValueSize];
        GetString(r, "Type", value);
        Game_DebugPrintf("%s - Warning: Unknown layer type '%s' in layer %d\nDefaulting to ColorRect\n", r.name,
                         value, r.layer);
        layer->type = SHELL_LAYER_COLORRECT;
    } else {
        layer->type = type;
    }
    ReadPoint(r, "TopLeft", layer->topLeft);
    ReadPoint(r, "BottomRight", layer->bottomRight);

    int32_t opacity = GetInt(r, "Opacity");
    if (opacity == kMissing)
        opacity = -1;
    // The range starts at -1 so that a missing opacity gives alpha (-1 + 1) / 2 = 0, while 255
    // gives 128, opaque. This white is the colour a layer keeps when ReadColorKeys finds nothing
    // better.
    opacity = opacity < -1 ? -1 : opacity > 255 ? 255 : opacity;
    layer->color = kOpacityWhite | uint32_t((opacity + 1) / 2) << 24;

    const int32_t subType = GetInt(r, "SubType");
    // Both subtypes make the layer a custom one with a name from the string table. They differ in
    // the texture warning of ReadLayerKind.
    if (subType == 1 || subType == 2) {
        layer->custom = 1;
        const int32_t nameIndex = GetInt(r, "CustomNameIndex");
        if (nameIndex == kMissing)
            Game_DebugPrintf("%s - Error: Missing 'CustomNameIndex' field in layer %d\n", r.name, r.layer);
        else
            layer->customName = StringTable_GetString(screen->strings, nameIndex);
    }
    // Last, as it overwrites the defaults set above and needs the type, the held opacity and the
    // subtype.
    ReadLayerKind(mode, r, screen, layer, opacity, subType);
}

bool IsPackageLoaded(const char* name)
{
    // Walks the list of loaded packages by name. Packages without a name are passed over.
    for (ZkResPackage* p = ZkRes_GetFirstPackage(); p; p = p->next)
        if (p->name && ZkString_CompareSensitive(p->name, name) == 0)
            return true;
    return false;
}

void LoadPackage(const char* group, const char* file, ZkResPackage* package)
{
    ZkRes_LoadPackage(group, file, package, nullptr, nullptr);
}

void LoadLogos(const char* group, const char* file, ZkResPackage* package, int slots)
{
    // Logo groups are shared between modes, so one that is still loaded is kept, together with the
    // number of slots it was loaded with.
    if (!IsPackageLoaded(group))
        ZkRes_LoadStreamedPackage(group, file, package, slots, 0);
}

void FindBackgrounds(int32_t mode)
{
    ZkTexture* bg = FindTexture(mode, "bg");
    ZkTexture* bg2 = FindTexture(mode, "bg2");
    if (!bg)
        Game_DebugPrintf("Warning: Background (bg) texture pointer is NULL\n");
    if (!bg2)
        Game_DebugPrintf("Warning: Background (bg2) texture pointer is NULL\n");
    // Given to the shell even when null, which replaces the textures of an earlier mode.
    Shell_SetBackgroundTextures(bg, bg2);
}

const StringTable* FindScreenIds(int32_t mode)
{
    return static_cast<const StringTable*>(Shell_FindAsset(mode, kTypeStbl, kStringTableScreenIds));
}

// The steps of a description after its text is open: [PSD], then the layers.
void ReadScreenDescription(int32_t mode, ShellScreen* screen, int32_t id, int slot, const char* name)
{
    MnuReader r{};
    r.slot = slot;
    r.name = name;
    ZkString_Copy(r.section, "[PSD]");
    // These two keys have real defaults: no layers and profile 0, so a description without them is
    // not reported.
    const int32_t layerCount = ZkIni_GetInt(slot, "[PSD]", "NumLayers", 0);
    const int32_t profile = ZkIni_GetInt(slot, "[PSD]", "ProfileType", 0);
    if (profile < 0 || profile >= kShellProfileTypeCount) {
        Game_DebugPrintf("%s - Error: Bad 'ProfileType' field (%d) in [PSD] section\nDefaulting to normal profile\n",
                         name, profile);
        screen->ProfileType = SHELL_PROFILE_NORMAL;
    } else {
        screen->ProfileType = profile;
    }
    // Screens with the shell profile need no background index, so none is asked for and none is
    // missed.
    if (screen->ProfileType != SHELL_PROFILE_SHELL) {
        const int32_t bg = GetInt(r, "BGColorIndex");
        if (bg == kMissing)
            Game_DebugPrintf("%s - Error: Couldn't find 'BGColorIndex field in [PSD] section\n", name);
        else
            screen->BGColorIndex = bg;
    }
    // The layer array must exist before the loop, which fills it in place. After a failed
    // allocation the screen simply has no layers.
    if (layerCount <= 0 || !Shell_AllocLayers(screen, id, layerCount))
        return;
    for (int32_t i = 0; i < layerCount; ++i) {
        ZkString_PrintfMax(r.section, sizeof r.section, "[LAYER%d]", i);
        r.layer = i;
        ReadLayer(mode, r, screen, &screen->layers[i]);
    }
}

} // namespace

void Shell_RegisterMnuType()
{
    // Registering twice would hand the same record to the resource system again. The type has to
    // be known before a package with descriptions is loaded.
    if (s_mnuRegistered)
        return;
    ZkRes_RegisterTypeHandler(&s_mnuHandler, kTypeMnu, ReadMnuChunk);
    s_mnuRegistered = true;
}

void Shell_UnregisterMnuType()
{
    if (!s_mnuRegistered)
        return;
    ZkRes_UnregisterTypeHandler(&s_mnuHandler);
    s_mnuRegistered = false;
}

const char* Shell_GetAssetGroupName(int32_t mode)
{
    if (mode < 0 || mode >= kShellAssetModeCount)
        return nullptr;
    return kGroupNames[mode];
}

// Searches from the nearest place outwards: the mode's own package, the global one, then all
// loaded packages. A mode's item therefore hides a global one of the same name. A mode out of
// range just skips the first step.
void* Shell_FindAsset(int32_t mode, uint32_t type, const char* name)
{
    if (!name)
        return nullptr;
    const char* group = Shell_GetAssetGroupName(mode);
    void* item = group ? ZkRes_FindItem(group, type, name) : nullptr;
    if (!item)
        item = ZkRes_FindItem(kGroupGlobal, type, name);
    if (!item)
        item = ZkRes_FindItem(nullptr, type, name);
    return item;
}

int32_t Shell_LoadProfileColors()
{
    const char name[] = "profilecolors";
    const auto* table = static_cast<const ColorTable*>(ZkRes_FindItem(kGroupGlobal, kTypeCtbl, name));
    if (!table)
        table = static_cast<const ColorTable*>(ZkRes_FindItem(nullptr, kTypeCtbl, name));
    // Stored even when null, so a failed search does not leave the shell with the previous table.
    if (ShellObject* shell = Shell_GetShell())
        shell->profileColors = table;
    if (!table) {
        Game_DebugPrintf("ColorTable: %s could not be found!\n", name);
        return 0;
    }
    return 1;
}

// Follows the search order of Shell_FindAsset. The table stays in its package and the screen just
// points at it, so the layers' texts last as long as that package.
int32_t Shell_LoadScreenStrings(int32_t mode, ShellScreen* screen, int32_t id)
{
    char name[kShellMnuNameSize + 16];
    ZkString_PrintfMax(name, sizeof name, kStringTableScreenFormat, id);
    const char* group = Shell_GetAssetGroupName(mode);
    const StringTable* table = group ? static_cast<const StringTable*>(ZkRes_FindItem(group, kTypeStbl, name)) : nullptr;
    if (!table)
        table = static_cast<const StringTable*>(ZkRes_FindItem(kGroupGlobal, kTypeStbl, name));
    if (!table)
        table = static_cast<const StringTable*>(ZkRes_FindItem(nullptr, kTypeStbl, name));
    screen->strings = table;
    if (!table) {
        Game_DebugPrintf("StringTable: %s could not be found!\n", name);
        return 0;
    }
    return 1;
}

int32_t Shell_AllocLayers(ShellScreen* screen, int32_t id, int32_t count)
{
    // A screen listed twice is read again: its first array goes back.
    if (screen->layers)
        ZkHeap_Free(screen->layers);
    screen->layers = nullptr;
    screen->layerCount = 0;
    // Counted in 64 bits, so a huge NumLayers cannot wrap to a small block that the layers would
    // then overrun. Negative counts become 0, and sizes above 0x7FFFFFFF are refused.
    const uint64_t bytes = uint64_t(count < 0 ? 0 : count) * sizeof(ShellLayer);
    void* block = count > 0 && bytes <= 0x7FFFFFFFu ? ZkHeap_Alloc(ZkLib_GetMainHeap(), uint32_t(bytes)) : nullptr;
    if (!block) {
        Game_DebugPrintf("Shell warning: Couldn't alloc layer memory for screen '%d'\n", id);
        return 0;
    }
    // Makes all pointers null before the layers are read one after the other.
    ZkMem_Set(block, 0, uint32_t(bytes));
    screen->layers = static_cast<ShellLayer*>(block);
    screen->layerCount = count;
    return 1;
}

int32_t Shell_LoadScreen(int32_t mode, ShellScreen* screen, int32_t id)
{
    if (!screen)
        return 0;
    // A screen without strings is left unread but still answers 1, so Shell_LoadScreens goes on
    // with the rest of its list. A missing description below answers 0 and ends the list.
    if (!Shell_LoadScreenStrings(mode, screen, id))
        return 1;
    screen->showsBackground = 1;

    char name[kShellMnuNameSize];
    // Three digits at least: screen 7 is looked up as "007", and its loose file is "007.mnu".
    ZkString_PrintfMax(name, sizeof name, "%03d", id);
    // The description package comes first. The loose file is tried only when the package has no
    // such item, and its size is checked before it is opened.
    const auto* text = static_cast<const char*>(ZkRes_FindItem(kShellMnuGroup, kTypeMnu, name));
    int slot = -1;
    if (text) {
        slot = ZkIni_OpenBuffer(text);
    } else {
        char fileName[kShellMnuNameSize + 8];
        ZkString_PrintfMax(fileName, sizeof fileName, "%s.mnu", name);
        if (ZkFile_GetSize(fileName) > 0)
            slot = ZkIni_OpenFile(fileName);
        if (slot < 0) {
            Game_DebugPrintf("Error: Shell was unable to load inifile '%s'\n", fileName);
            return 0;
        }
    }
    if (slot < 0) {
        Game_DebugPrintf("Error: Shell was unable to load inifile '%s'\n", name);
        return 0;
    }
    ReadScreenDescription(mode, screen, id, slot, name);
    Dialog_SetCheckboxTextures(FindTexture(mode, "checkbox_on"), FindTexture(mode, "checkbox_off"));
    // The description can be closed now, as the layers hold numbers and pointers to package items,
    // and nothing from the text itself.
    ZkIni_Close(slot);
    return 1;
}

// Stops at the first screen that fails and answers 0; the screens read until then stay loaded. Ids
// that the screen map does not know are skipped.
int32_t Shell_LoadScreens(int32_t mode, const StringTable* screenIds)
{
    if (!Shell_GetScreenMap()) {
        Game_DebugPrintf("Shell warning: gs_pScreenMap == NULL in Shell_LoadScreens()\n");
        return 0;
    }
    if (!screenIds) {
        Game_DebugPrintf("Shell warning: pScreenIds == NULL in Shell_LoadScreens()\n");
        return 0;
    }
    const int32_t count = StringTable_GetCount(screenIds);
    for (int32_t i = 0; i < count; ++i) {
        // Base 10 is given, so the leading zeros of an id like "012" do not turn it into an octal
        // number.
        const int32_t id = int32_t(std::strtol(StringTable_GetString(screenIds, i), nullptr, 10));
        ShellScreen* screen = Shell_FindScreen(id);
        if (!screen)
            continue;
        if (!Shell_LoadScreen(mode, screen, id))
            return 0;
    }
    return 1;
}

// Frees the layer arrays in the reverse order of loading. Pointer and count are cleared together,
// so a second call finds nothing to free. The strings and assets stay with their packages.
int32_t Shell_UnloadScreens(int32_t, const StringTable* screenIds)
{
    if (!screenIds)
        return 0;
    for (int32_t i = StringTable_GetCount(screenIds) - 1; i >= 0; --i) {
        const int32_t id = int32_t(std::strtol(StringTable_GetString(screenIds, i), nullptr, 10));
        ShellScreen* screen = Shell_FindScreen(id);
        if (!screen)
            continue;
        if (screen->layers)
            ZkHeap_Free(screen->layers);
        screen->layers = nullptr;
        screen->layerCount = 0;
    }
    return 1;
}

int32_t Shell_LoadAssets(int32_t mode)
{
    if (mode < 0 || mode >= kShellAssetModeCount)
        return 0;
    // Only this mode's widgets are handed out again: the layers of the modes
    // still loaded keep theirs.
    ShObjPool_ReleaseMode(mode);
    // Must be set before the screens are read, because ReadLayerKind takes widgets from the pools.
    ShObjPool_SetLoadingMode(mode);
    const char* group = kGroupNames[mode];
    ZkResPackage* assets = &s_assetPackages[mode];
    switch (mode) {
    case SHELL_ASSETS_GLOBAL:
        LoadPackage(group, kAssetFiles[mode], assets);
        LoadPackage(kShellMnuGroup, kMnuFiles[mode], &s_mnuPackage);
        // The profile colours come out of the package requested above, so the loads have to be
        // complete first.
        ZkRes_WaitForLoads();
        Shell_LoadProfileColors();
        break;
    case SHELL_ASSETS_SHELL:
        LoadLogos(kGroupTeamLogos, "teamlogos.iff", &s_teamLogos, kLogoSlotsShell);
        LoadLogos(kGroupCoachLogos, "coachlogos.iff", &s_coachLogos, kLogoSlotsShell);
        // The conference logos are loaded as an ordinary package, without slots, and likewise just
        // once while the group stays loaded.
        if (!IsPackageLoaded(kGroupConfLogos))
            LoadPackage(kGroupConfLogos, "conflogos.iff", &s_confLogos);
        LoadPackage(group, kAssetFiles[mode], assets);
        LoadPackage(kShellMnuGroup, kMnuFiles[mode], &s_mnuPackage);
        Shell_RunLoadingScreen();
        Arena_PrepareFontTextures(assets);
        FindBackgrounds(mode);
        break;
    case SHELL_ASSETS_LOADING:
        LoadLogos(kGroupTeamLogos, "teamlogos.iff", &s_teamLogos, kLogoSlotsLoading);
        LoadPackage(group, kAssetFiles[mode], assets);
        LoadPackage(kShellMnuGroup, kMnuFiles[mode], &s_mnuPackage);
        Shell_RunLoadingScreen();
        Arena_PrepareFontTextures(assets);
        FindBackgrounds(mode);
        break;
    // The game's assets: no logos and no backgrounds are loaded here.
    default:
        LoadPackage(group, kAssetFiles[mode], assets);
        LoadPackage(kShellMnuGroup, kMnuFiles[mode], &s_mnuPackage);
        ZkRes_WaitForLoads();
        Arena_PrepareFontTextures(assets);
        break;
    }
    // Comes after the loads, since the table of screen ids is itself an item in a package.
    const int32_t result = Shell_LoadScreens(mode, FindScreenIds(mode));
    // The texts are needed only while the screens are read.
    ZkRes_UnloadPackage(kShellMnuGroup);
    if (mode == SHELL_ASSETS_SHELL)
        Shell_LoadMeterTextures();
    // The result tells whether the screens were read. When it is 0 the packages remain loaded, and
    // Shell_UnloadAssets is still needed to drop them.
    return result;
}

int32_t Shell_UnloadAssets(int32_t mode)
{
    // Looked up while the package that holds the table is still loaded; Shell_UnloadScreens needs
    // it below.
    const StringTable* screenIds = FindScreenIds(mode);
    // The global mode's widgets are kept, and the switch below leaves its package loaded too.
    if (mode > SHELL_ASSETS_GLOBAL && mode < kShellAssetModeCount)
        ShObjPool_ReleaseMode(mode);
    switch (mode) {
    case SHELL_ASSETS_SHELL:
        // The layers go first, while the items they point at still exist.
        Shell_UnloadScreens(mode, screenIds);
        ZkRes_UnloadPackage(kGroupShell);
        ZkRes_UnloadPackage(kGroupConfLogos);
        ZkRes_UnloadPackage(kGroupCoachLogos);
        ZkRes_UnloadPackage(kGroupTeamLogos);
        // The textures may have come from the package just unloaded, so the shell must not keep
        // them.
        Shell_SetBackgroundTextures(nullptr, nullptr);
        break;
    // The team logos stay loaded here, so a following mode can use them; leaving the game or shell
    // mode drops them.
    case SHELL_ASSETS_LOADING:
        Shell_UnloadScreens(mode, screenIds);
        ZkRes_UnloadPackage(kGroupLoading);
        Shell_SetBackgroundTextures(nullptr, nullptr);
        break;
    case SHELL_ASSETS_GAME:
        Shell_UnloadScreens(mode, screenIds);
        ZkRes_UnloadPackage(kGroupGame);
        ZkRes_UnloadPackage(kGroupTeamLogos);
        break;
    default:
        break;
    }
    return 1;
}
