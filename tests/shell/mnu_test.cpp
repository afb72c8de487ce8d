// Screen descriptions: `.mnu` texts read into a screen's layers from 'MNU!'
// items or loose files, the string tables they index, the asset lookups of
// the modes, and the global mode of the default data set.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Game/core/zkres.h"
#include "Game/data/TeamColors.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellMnu.h"
#include "Game/shell/StringTable.h"
#include "lib/package_writer.h"
#include "lib/shell_writer.h"
#include "lib/teamcolors_writer.h"
#include "support/disc_file.h"
#include "support/package_fixture.h"

namespace {

// Builds small packages in memory, loads them under the shell's group names, and checks the
// screens the shell reads out of them. Register installs the chunk types, the id-to-screen map and
// a private shell object; after that a test loads strings and descriptions and calls a shell
// loader, which fills the static screens the map points to. A screen's strings must be loaded
// before the screen is, because layers refer to them by index. Layer arrays live on the game heap
// and have to be returned before the base fixture's teardown. The last tests run the same loaders
// on the default data set.
constexpr uint32_t kMnu = ZkRes_FourCC("MNU!");
constexpr uint32_t kStbl = ZkRes_FourCC("STBL");
constexpr uint32_t kCtbl = ZkRes_FourCC("CTBL");

// Static because kMap holds their addresses; the tests share them, so Register resets them each
// time.
ShellScreen s_screen52{};
ShellScreen s_screen53{};
ShellScreen s_screen54{};
// The entry with id 0 and a null screen ends the map.
const ShellScreenMapEntry kMap[] = {
    {52, &s_screen52, 0}, {53, &s_screen53, 0}, {54, &s_screen54, 0}, {0, nullptr, 0}};

// Returns void because a fatal gtest assertion needs that. On failure it leaves just this helper,
// without adding the item, and the calling test goes on.
void AddStrings(PackageWriter* w, const std::string& name, const std::vector<std::string>& strings)
{
    std::vector<uint8_t> body;
    ASSERT_TRUE(StringTableWriter_Build(strings, &body));
    PackageWriter_AddItem(w, kStbl, name, body.data(), uint32_t(body.size()));
}

class Descriptions : public PackageFixture {
protected:
    // The chunk types have to be known before a test loads its first package.
    void Register() override
    {
        StringTable_RegisterType();
        Shell_RegisterMnuType();
        TeamColors_RegisterChunkHandler();
        for (ShellScreen* s : {&s_screen52, &s_screen53, &s_screen54})
            *s = ShellScreen{};
        Shell_SetScreenMap(kMap);
        // The shell object is global state, so the previous one is kept and put back in
        // Unregister.
        savedShell = Shell_GetShell();
        Shell_SetShell(&shell);
    }
    void Unregister() override
    {
        Shell_SetShell(savedShell);
        Shell_SetScreenMap(nullptr);
        TeamColors_UnregisterChunkHandler();
        Shell_UnregisterMnuType();
        StringTable_UnregisterType();
    }
    // The screens give up their layers first, since the base teardown ends with the heap check and
    // would count them as leaked.
    void TearDown() override
    {
        for (ShellScreen* s : {&s_screen52, &s_screen53, &s_screen54})
            FreeLayers(s);
        PackageFixture::TearDown();
    }

    // The layers go back to the heap as an unload returns them.
    static void FreeLayers(ShellScreen* s)
    {
        // Screens that were never loaded have no array. Clearing the pointer and count afterwards
        // makes a second call harmless.
        if (s->layers)
            ZkHeap_Free(s->layers);
        s->layers = nullptr;
        s->layerCount = 0;
    }

    // Screen 52's strings in SHELL_GLOBAL, its description as 'MNU!' "052"
    // in the group ShellMnu (text as given: no terminator is added).
    int LoadScreen52(const std::string& text, bool terminated = true)
    {
        PackageWriter assets;
        // TextIndex and CustomNameIndex count into this list from 0: 0 is "Hello", 1 is "title",
        // and 3 or more is out of range.
        AddStrings(&assets, "052_Strings", {"Hello", "title", "Bye"});
        Load("SHELL_GLOBAL", assets.bytes);
        PackageWriter mnu;
        // The extra byte is the null that c_str() guarantees after the text; without it the item
        // ends on the last character.
        PackageWriter_AddItem(&mnu, kMnu, "052", text.c_str(), uint32_t(text.size() + (terminated ? 1 : 0)));
        Load(kShellMnuGroup, mnu.bytes);
        return Shell_LoadScreen(0, &s_screen52, 52);
    }

    ShellObject shell{};
    ShellObject* savedShell = nullptr;
};

// Layer 0 has all its keys, and the later ones each leave something out or give an unusual value:
// no Opacity, a profile colour, no Type with ProfileType 9, an unlisted Type 12, and a custom
// name.
const char kRectScreen[] =
    "[PSD]\nNumLayers = 6\nProfileType = 1\nBGColorIndex = 4\n\n"
    "[LAYER0]\nType = 0\nTopLeft = ( 40 , 100 )\nBottomRight = ( 60 , 300 )\nOpacity = 255\n"
    "ProfileType = 0\nColorARGB = ( 255 , 255 , 0, 0 )\n\n"
    "[LAYER1]\nType = 0\nProfileType = 0\nColorARGB = ( 255 , 255 , 255, 255 )\n\n"
    "[LAYER2]\nType = 0\nOpacity = 255\nProfileType = 1\nColorIndex = 3\n\n"
    "[LAYER3]\nOpacity = 128\nProfileType = 9\n\n"
    "[LAYER4]\nType = 12\n\n"
    "[LAYER5]\nType = 1\nSubType = 1\nCustomNameIndex = 1\n";

TEST_F(Descriptions, ColourLayersTakeRectanglesOpacityAndProfiles)
{
    ASSERT_EQ(LoadScreen52(kRectScreen), 1);
    ASSERT_EQ(s_screen52.layerCount, 6);
    EXPECT_EQ(s_screen52.ProfileType, 1);
    EXPECT_EQ(s_screen52.BGColorIndex, 4);
    EXPECT_EQ(s_screen52.showsBackground, 1);
    const ShellLayer* l = s_screen52.layers;
    // y first in the file.
    EXPECT_FLOAT_EQ(l[0].topLeft[0], 100.0f);
    EXPECT_FLOAT_EQ(l[0].topLeft[1], 40.0f);
    EXPECT_FLOAT_EQ(l[0].bottomRight[0], 300.0f);
    EXPECT_FLOAT_EQ(l[0].bottomRight[1], 60.0f);
    // Colours are stored as alpha, blue, green, red from the top byte down, with alpha scaled so
    // that 255 becomes 0x80. Red (255, 0, 0) at Opacity 255 therefore gives 0x800000ff.
    EXPECT_EQ(l[0].color, 0x800000ffu);
    // Without Opacity the colour is fully transparent.
    EXPECT_EQ(l[1].color >> 24, 0u);
    EXPECT_EQ(l[2].ProfileType, 1);
    EXPECT_EQ(l[2].ColorIndex, 3);
    // No type: a colour rectangle; a bad profile type becomes 0; the
    // Opacity white stays without ColorARGB.
    EXPECT_EQ(l[3].type, SHELL_LAYER_COLORRECT);
    EXPECT_EQ(l[3].ProfileType, 0);
    // Opacity 128 halves to 0x40.
    EXPECT_EQ(l[3].color, 0x40ffffffu);
    EXPECT_EQ(l[4].type, 12);
    EXPECT_EQ(l[5].custom, 1);
    // CustomNameIndex 1 picks the second string of 052_Strings.
    EXPECT_STREQ(l[5].customName, "title");
    // These five have no SubType, so they are not custom.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(l[i].custom, 0) << i;
        EXPECT_FLOAT_EQ(l[i].textureAlpha, 1.0f) << i;
    }
}

// The text layers cover a valid index, -1, an index past the three strings, and no index at all.
// The last layer names a texture that no package holds.
const char kTextScreen[] =
    "[PSD]\nNumLayers = 5\nProfileType = 2\n\n"
    "[LAYER0]\nType = 3\nTextIndex = 0\nFontColorARGB = ( 255 , 10 , 20, 30 )\nFontScale = ( 50 , 200 )\n"
    "FontJustification = centre\nFontShadow = 5\n\n"
    "[LAYER1]\nType = 3\nTextIndex = -1\nFontJustification = x-axis\n\n"
    "[LAYER2]\nType = 3\nTextIndex = 7\nFontJustification = right\n\n"
    "[LAYER3]\nType = 3\n\n"
    "[LAYER4]\nType = 2\nSubType = 2\nTexture = nothing\n";

TEST_F(Descriptions, TextLayersTakeTheirStringsAndFontKeys)
{
    // A value the description does not contain, set beforehand so that an unwanted write or reset
    // would show.
    s_screen52.BGColorIndex = 9;
    ASSERT_EQ(LoadScreen52(kTextScreen), 1);
    ASSERT_EQ(s_screen52.layerCount, 5);
    // ProfileType 2 reads no BGColorIndex.
    EXPECT_EQ(s_screen52.ProfileType, 2);
    EXPECT_EQ(s_screen52.BGColorIndex, 9);
    const ShellLayer* l = s_screen52.layers;
    EXPECT_STREQ(l[0].text, "Hello");
    // ( 255 , 10 , 20, 30 ) is 0x80 for alpha, then blue 0x1e, green 0x14 and red 0x0a.
    EXPECT_EQ(l[0].fontColor, 0x801e140au);
    // FontScale is in percent with x first, unlike the corners, which put y first: 50 gives 0.5
    // and 200 gives 2.0.
    EXPECT_FLOAT_EQ(l[0].fontScaleX, 0.5f);
    EXPECT_FLOAT_EQ(l[0].fontScaleY, 2.0f);
    EXPECT_EQ(l[0].justification, SHELL_JUSTIFY_CENTRE);
    // Any nonzero FontShadow is meant as on here: 5 is stored as 1.
    EXPECT_EQ(l[0].shadow, 1);
    // Index -1 yields the visible placeholder, while index 7 and a missing index leave the text
    // null, so code that draws layers must expect both.
    EXPECT_STREQ(l[1].text, kShellMissingText);
    // An unrecognised justification falls back to left.
    EXPECT_EQ(l[1].justification, SHELL_JUSTIFY_LEFT);
    EXPECT_EQ(l[1].fontColor, 0x80d2d2d2u);
    EXPECT_FLOAT_EQ(l[1].fontScaleX, 1.0f);
    EXPECT_EQ(l[2].text, nullptr);
    EXPECT_EQ(l[2].justification, SHELL_JUSTIFY_RIGHT);
    EXPECT_EQ(l[3].text, nullptr);
    EXPECT_EQ(l[3].shadow, 0);
    // No font in the packages: none, and nothing else breaks.
    EXPECT_EQ(l[0].font, nullptr);
    EXPECT_EQ(l[4].type, SHELL_LAYER_TEXTURE);
    // SubType 2 also marks the layer custom, but without CustomNameIndex it has no name.
    EXPECT_EQ(l[4].custom, 1);
    EXPECT_EQ(l[4].customName, nullptr);
    EXPECT_EQ(l[4].texture, nullptr);
}

TEST_F(Descriptions, ATextWithoutTerminatorIsReadToItsEnd)
{
    // The chunk ends right after the last value.
    ASSERT_EQ(LoadScreen52("[PSD]\nNumLayers = 1\nBGColorIndex = 2\n\n[LAYER0]\nType = 1", false), 1);
    ASSERT_EQ(s_screen52.layerCount, 1);
    // A missing Type reads as a colour rectangle, so getting a blank layer proves that the final
    // "1" was read.
    EXPECT_EQ(s_screen52.layers[0].type, SHELL_LAYER_BLANK);
}

TEST_F(Descriptions, AScreenReadTwiceKeepsOneLayerArray)
{
    ASSERT_EQ(LoadScreen52(kRectScreen), 1);
    // The second read replaces the first array; the fixture's heap check
    // at the end sees none left behind.
    ASSERT_EQ(Shell_LoadScreen(0, &s_screen52, 52), 1);
    // Six again and not twelve: layers are not appended to the earlier ones.
    EXPECT_EQ(s_screen52.layerCount, 6);
}

TEST_F(Descriptions, AScreenWithoutStringsLoadsEmpty)
{
    PackageWriter mnu;
    const std::string text = kRectScreen;
    PackageWriter_AddItem(&mnu, kMnu, "052", text.c_str(), uint32_t(text.size() + 1));
    Load(kShellMnuGroup, mnu.bytes);
    // A missing string table still counts as success, with the screen left empty, whereas a
    // missing description makes the load fail.
    EXPECT_EQ(Shell_LoadScreen(0, &s_screen52, 52), 1);
    EXPECT_EQ(s_screen52.layers, nullptr);
    EXPECT_EQ(s_screen52.layerCount, 0);
    EXPECT_EQ(s_screen52.strings, nullptr);
}

TEST_F(Descriptions, LooseFilesStandInForMissingItems)
{
    PackageWriter assets;
    AddStrings(&assets, "053_Strings", {"x"});
    AddStrings(&assets, "054_Strings", {"y"});
    Load("SHELL_GLOBAL", assets.bytes);
    const std::string text = "[PSD]\nNumLayers = 2\nBGColorIndex = 1\n";
    // The file holds no terminating null, so the reader has to go by its length.
    disc.Put("053.mnu", std::vector<uint8_t>(text.begin(), text.end()));
    EXPECT_EQ(Shell_LoadScreen(0, &s_screen53, 53), 1);
    // The count comes from NumLayers; the text has no [LAYER] sections at all.
    EXPECT_EQ(s_screen53.layerCount, 2);
    // Neither an item nor a file: the screen fails.
    EXPECT_EQ(Shell_LoadScreen(0, &s_screen54, 54), 0);
    EXPECT_EQ(s_screen54.layerCount, 0);
}

TEST_F(Descriptions, LoadScreensFollowsTheIdTableAndStopsAtAFailure)
{
    PackageWriter assets;
    AddStrings(&assets, "052_Strings", {"a"});
    AddStrings(&assets, "053_Strings", {"b"});
    AddStrings(&assets, "054_Strings", {"c"});
    // Ids are stored as decimal text and are followed in table order, so 54 comes before 53 here.
    AddStrings(&assets, "ids", {"52", "999", "54", "53"});
    Load("SHELL_GLOBAL", assets.bytes);
    PackageWriter mnu;
    // Screen 53 gets a description although it should not be reached, so its zero layer count
    // below can be put down to the stop at 54.
    for (const char* name : {"052", "053"}) {
        const std::string text = "[PSD]\nNumLayers = 1\nBGColorIndex = 1\n";
        PackageWriter_AddItem(&mnu, kMnu, name, text.c_str(), uint32_t(text.size() + 1));
    }
    Load(kShellMnuGroup, mnu.bytes);
    const auto* ids = static_cast<const StringTable*>(ZkRes_FindItem(nullptr, kStbl, "ids"));
    ASSERT_NE(ids, nullptr);
    // 999 is not in the map and is skipped; 54 has no description: the
    // load ends there, before 53.
    EXPECT_EQ(Shell_LoadScreens(0, ids), 0);
    EXPECT_EQ(s_screen52.layerCount, 1);
    EXPECT_EQ(s_screen53.layerCount, 0);
    EXPECT_EQ(Shell_LoadScreens(0, nullptr), 0);
    // Without a map no id can be turned into a screen, and the load fails.
    Shell_SetScreenMap(nullptr);
    EXPECT_EQ(Shell_LoadScreens(0, ids), 0);
    // The map must be back before unloading, which looks the screens up by id again.
    Shell_SetScreenMap(kMap);
    // Unloading succeeds even though 999 is unmapped and 53 and 54 never got layers.
    EXPECT_EQ(Shell_UnloadScreens(0, ids), 1);
    EXPECT_EQ(s_screen52.layers, nullptr);
    EXPECT_EQ(Shell_UnloadScreens(0, nullptr), 0);
}

TEST_F(Descriptions, AssetsAreFoundInTheModeThenGlobalThenAnywhere)
{
    PackageWriter global, shellAssets, other;
    AddStrings(&global, "both", {"global"});
    AddStrings(&shellAssets, "both", {"shell"});
    AddStrings(&other, "elsewhere", {"other"});
    Load("SHELL_GLOBAL", global.bytes);
    Load("SHELL_SHELL", shellAssets.bytes);
    Load("OTHER", other.bytes);
    // Each table's first string names the package it came from, so the text returned tells which
    // group won the search.
    auto find = [](int mode, const char* name) {
        return StringTable_GetString(static_cast<const StringTable*>(Shell_FindAsset(mode, kStbl, name)), 0);
    };
    EXPECT_STREQ(find(1, "both"), "shell");
    EXPECT_STREQ(find(0, "both"), "global");
    // Mode 3 has no package loaded here, so the search falls through to the global one.
    EXPECT_STREQ(find(3, "both"), "global");
    // Neither mode 2's own group nor the global one has this name, which leaves the search through
    // all packages.
    EXPECT_STREQ(find(2, "elsewhere"), "other");
    EXPECT_EQ(Shell_FindAsset(1, kStbl, nullptr), nullptr);
    const char* const names[] = {"SHELL_GLOBAL", "SHELL_SHELL", "SHELL_LOADING", "SHELL_GAME"};
    for (int mode = 0; mode < 4; ++mode)
        EXPECT_STREQ(Shell_GetAssetGroupName(mode), names[mode]);
    // Modes run from 0 to 3; anything outside gives null and does not index past the names.
    EXPECT_EQ(Shell_GetAssetGroupName(4), nullptr);
    EXPECT_EQ(Shell_GetAssetGroupName(-1), nullptr);
}

TEST_F(Descriptions, ProfileColoursGoToTheShellObject)
{
    // Called before any table exists: it reports 0 and leaves the shell's pointer null.
    EXPECT_EQ(Shell_LoadProfileColors(), 0);
    EXPECT_EQ(shell.profileColors, nullptr);
    std::vector<uint8_t> body;
    ASSERT_TRUE(ColorTableWriter_Build({{255, 1, 2, 3}}, &body));
    PackageWriter w;
    PackageWriter_AddItem(&w, kCtbl, "profilecolors", body.data(), uint32_t(body.size()));
    Load("SHELL_GLOBAL", w.bytes);
    EXPECT_EQ(Shell_LoadProfileColors(), 1);
    // The writer takes alpha, red, green, blue, and the lookup returns the stored order: (255, 1,
    // 2, 3) becomes 0x80030201.
    EXPECT_EQ(TeamColors_GetTableColor(shell.profileColors, 0), 0x80030201u);
}

TEST_F(Descriptions, AnUnknownModeLoadsNothing)
{
    EXPECT_EQ(Shell_LoadAssets(4), 0);
    EXPECT_EQ(Shell_LoadAssets(-1), 0);
}

// The global mode of the default data set: the strip 700 and the loading
// screen 710 from shellglobalassets.iff and ShellGlobal.mnu.
ShellScreen s_infoBar{};
// Kept apart from the three screens above, so TearDown does not free their layers; the test
// unloads them itself.
ShellScreen s_loading{};
const ShellScreenMapEntry kGlobalMap[] = {{700, &s_infoBar, 0}, {710, &s_loading, 0}, {0, nullptr, 0}};

TEST_F(Descriptions, TheDefaultGlobalModeHoldsTheStripAndTheLoadingScreen)
{
    for (const char* file : {"shellglobalassets.iff", "ShellGlobal.mnu"}) {
        const std::vector<uint8_t> bytes = ReadDiscFile(file);
        ASSERT_FALSE(bytes.empty()) << file;
        // The real file is copied onto the fixture's disc, where the shell's loader looks for it.
        disc.Put(file, bytes);
    }
    Shell_SetScreenMap(kGlobalMap);
    // Shell_LoadAssets opens this group itself and not through Load, so its name is entered in the
    // fixture's list by hand.
    loaded.push_back("SHELL_GLOBAL");
    ASSERT_EQ(Shell_LoadAssets(SHELL_ASSETS_GLOBAL), 1);
    // The description package is dropped once the screens are built, so layers must not depend on
    // its text.
    EXPECT_FALSE(ZkRes_IsItemPresent(kShellMnuGroup, kMnu, "700"));
    EXPECT_NE(shell.profileColors, nullptr);

    ASSERT_GT(s_infoBar.layerCount, 0);
    // Layers are found by custom name because their position belongs to the data. Names can be
    // null, so that is tested before the string is built.
    const ShellLayer* clrtex = nullptr;
    for (int i = 0; i < s_infoBar.layerCount; ++i)
        if (s_infoBar.layers[i].customName && std::string(s_infoBar.layers[i].customName) == "clrtex")
            clrtex = &s_infoBar.layers[i];
    ASSERT_NE(clrtex, nullptr);
    EXPECT_EQ(clrtex->type, SHELL_LAYER_TEXTURE);
    EXPECT_FLOAT_EQ(clrtex->topLeft[1], 0.0f);   // authored at y 0

    const ShellLayer* caption = nullptr;
    for (int i = 0; i < s_loading.layerCount; ++i)
        if (s_loading.layers[i].customName && std::string(s_loading.layers[i].customName) == "Loading")
            caption = &s_loading.layers[i];
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->type, SHELL_LAYER_TEXT);
    EXPECT_STREQ(caption->text, "LOADING");

    const auto* ids = static_cast<const StringTable*>(Shell_FindAsset(0, kStbl, "screenids"));
    // The null case is covered by the count: the table has to list exactly the two screens, 700
    // and 710.
    ASSERT_EQ(StringTable_GetCount(ids), 2);
    // Gives both layer arrays back to the heap while kGlobalMap is still set; with kMap the ids
    // 700 and 710 would not be found.
    EXPECT_EQ(Shell_UnloadScreens(0, ids), 1);
    EXPECT_EQ(s_infoBar.layers, nullptr);
    EXPECT_EQ(s_loading.layers, nullptr);
    Shell_SetScreenMap(kMap);
}

} // namespace

namespace {

// The in-game mode of the default data set: its packages load and its
// unload takes them away again; the descriptions are gone once read.
TEST_F(Descriptions, TheDefaultGameModeLoadsAndUnloads)
{
    // Both files must be on the disc before the load: one brings the assets, the other the screen
    // descriptions.
    for (const char* file : {"shellgameassets.iff", "ShellGame.mnu"}) {
        const std::vector<uint8_t> bytes = ReadDiscFile(file);
        ASSERT_FALSE(bytes.empty()) << file;
        disc.Put(file, bytes);
    }
    ASSERT_EQ(Shell_LoadAssets(SHELL_ASSETS_GAME), 1);
    EXPECT_TRUE(ZkRes_IsItemPresent("SHELL_GAME", kStbl, "screenids"));
    bool descriptionsLoaded = false;
    // Walks the list of loaded packages and compares names by content, since a pointer comparison
    // would say nothing about equal text.
    for (ZkResPackage* p = ZkRes_GetFirstPackage(); p; p = p->next)
        descriptionsLoaded |= std::string(p->name) == kShellMnuGroup;
    EXPECT_FALSE(descriptionsLoaded);
    // The test unloads the group itself, so unlike the global mode it needs no entry in the
    // fixture's list.
    EXPECT_EQ(Shell_UnloadAssets(SHELL_ASSETS_GAME), 1);
    EXPECT_FALSE(ZkRes_IsItemPresent("SHELL_GAME", kStbl, "screenids"));
}

} // namespace
