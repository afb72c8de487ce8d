// The front end's pictures on layers: the logos by number from the Shell's
// logo packages of the default data set (with their fallbacks), the parts of
// a logo and a portrait the layers show, the portraits, the conference
// colour, the names fitted to a layer, and a layer with a team's logo and
// name as the screen shows it.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Game/core/zkres.h"
#include "Game/core/zkstring.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zktexture.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/Portrait.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/sim/Fatigue.h"
#include "gfx/golden_picture.h"
#include "lib/logo_art.h"
#include "lib/package_writer.h"
#include "shell/shell_pictures.h"
#include "support/disc_file.h"
#include "support/live_roster_fixture.h"

namespace {

// The resource type under which the portraits are packed and the white texture is looked up.
constexpr uint32_t kTxtr = ZkRes_FourCC("TXTR");
// Only some tests install it, but TearDown removes it after each one.
LiveRoster s_roster;

// The texel of the generator's picture, as the game reads it (alpha on the
// 0..0x80 scale in the top byte).
uint32_t ArtPixel(LogoKind kind, int number, int x, int y)
{
    // The picture is built anew on each call, so the expected texel never comes from the loaded
    // package. Rows follow each other with 4 bytes a texel: at a width of 256, texel (10, 10)
    // starts at byte (10 * 256 + 10) * 4 = 10280.
    const TextureImage t = LogoArt_Build(kind, number);
    const uint8_t* p = &t.pixels[(size_t(y) * t.width + size_t(x)) * 4];
    // Red goes in the lowest byte and alpha in the top one, so opaque white reads 0x80ffffff.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// A streamed texture arrives a few services after it is first asked for.
template <typename F>
ZkTexture* Arrived(F find)
{
    // Asking is what starts the load, so find is called again after each wait. After eight misses
    // the result is null, which callers must check.
    for (int i = 0; i < 8; ++i) {
        if (ZkTexture* t = find())
            return t;
        ZkRes_WaitForLoads();
    }
    return nullptr;
}

class FrontEndLogos : public shelltest::ShellPictures {
protected:
    void Register() override
    {
        // The cache index handler is added after the base's registrations and removed before them.
        shelltest::ShellPictures::Register();
        ASSERT_EQ(ZkRes_InitCacheIndexHandler(), 1);
    }
    void Unregister() override
    {
        ZkRes_ShutdownCacheIndexHandler();
        shelltest::ShellPictures::Unregister();
    }
    void SetUp() override
    {
        shelltest::ShellPictures::SetUp();
        // A failed ASSERT in the base's SetUp only leaves that function, so it has to be checked
        // here before its disc is used.
        if (HasFatalFailure())
            return;
        // Team and coach logos are streamed and need both an index and a .dat file; the conference
        // logos are a single file, loaded whole.
        for (const char* file : {"teamlogos.iff", "teamlogos.dat", "coachlogos.iff", "coachlogos.dat",
                                 "conflogos.iff"}) {
            const std::vector<uint8_t> bytes = ReadDiscFile(file);
            ASSERT_FALSE(bytes.empty()) << file;
            disc.Put(file, bytes);
        }
        // Portraits of the test's own: the fallback and player 7's.
        std::vector<PackageStreamItem> items;
        // -1 is the picture for players without a photo, so any id but 7 falls back to it.
        for (int n : {-1, 7}) {
            const TextureImage t = LogoArt_Build(LOGO_PORTRAIT, n);
            items.push_back({kTxtr, t.name, TextureWriter_BuildTexture(t), 0});
        }
        PackageWriter index;
        std::vector<uint8_t> records;
        std::string error;
        // The index refers to its records by the file name given here, so they must be put on the
        // disc under that same name.
        ASSERT_TRUE(PackageWriter_BuildStreamed(items, "Portrait.dat", 0, true, &index, &records, &error)) << error;
        disc.Put("Portrait.iff", index.bytes);
        disc.Put("Portrait.dat", records);
        // Comes last because every package file has to be on the disc by now.
        LoadLogos();
    }
    void TearDown() override
    {
        // The packages go while the base's shell and disc still stand.
        UnloadLogos();
        s_roster.Remove();
        shelltest::ShellPictures::TearDown();
    }
    void LoadLogos()
    {
        ZkRes_LoadStreamedPackage("SHELL_TEAM_LOGOS", "teamlogos.iff", &teams, 4, 0);
        ZkRes_LoadStreamedPackage("SHELL_COACH_LOGOS", "coachlogos.iff", &coaches, 4, 0);
        ZkRes_LoadPackage("SHELL_CONF_LOGOS", "conflogos.iff", &conferences, nullptr, nullptr);
        Portrait_LoadPackage();
        // Returns with the packages loaded; the streamed pictures themselves still come on demand,
        // through Arrived.
        ZkRes_WaitForLoads();
    }
    void UnloadLogos()
    {
        // These are the names given in LoadLogos. A test that unloads in its body loads again at
        // its end, so that TearDown finds the packages in place.
        for (const char* p : {"SHELL_TEAM_LOGOS", "SHELL_COACH_LOGOS", "SHELL_CONF_LOGOS"})
            ZkRes_UnloadPackage(p);
        Portrait_UnloadPackage();
    }
    // The loaded packages live in these, so they must not go before UnloadLogos has run.
    ZkResPackage teams{}, coaches{}, conferences{};
};

// ---------------------------------------------------------------------------
// The parts of a picture

TEST(FrontEndLogoRegions, EachPartCutsItsTexelsFromThePictureItIsGiven)
{
    // Only the sizes are filled in: the regions are worked out from width and height, without any
    // pixels.
    ZkTexture square{}, wide{};
    square.width = square.height = 256;
    wide.width = 256;
    wide.height = 128;
    struct Case {
        FrontEndLogoRegion part;
        const ZkTexture* texture;
        std::array<float, 4> want;   // u0, v0, u1, v1
    };
    // The top 64 rows are the nickname banner and the body is what lies below. The crest ends at
    // height - 60 across and width - 40 down: 196 and 216 for the square, but 68 and 216 for the
    // wide one. The portrait part is 74 by 80 texels.
    const Case cases[] = {
        {FRONTEND_LOGO_BODY, &square, {0, 64, 256, 256}},
        {FRONTEND_LOGO_BODY, &wide, {0, 64, 256, 128}},
        {FRONTEND_LOGO_NICK_BANNER, &wide, {0, 0, 256, 64}},
        {FRONTEND_LOGO_CREST, &square, {60, 104, 196, 216}},
        // Across by the height, down by the width.
        {FRONTEND_LOGO_CREST, &wide, {60, 104, 68, 216}},
        {FRONTEND_LOGO_PORTRAIT, &wide, {28, 10, 102, 90}},
    };
    for (const Case& c : cases) {
        // Starting at -1 makes a value that was not written show up, the third one included.
        float uv0[3] = {-1, -1, -1}, uv1[3] = {-1, -1, -1};
        ASSERT_EQ(FrontEnd_GetLogoRegion(c.part, c.texture, uv0, uv1), 1) << c.part;
        EXPECT_EQ((std::array<float, 4>{uv0[0], uv0[1], uv1[0], uv1[1]}), c.want) << "part " << c.part;
        EXPECT_EQ(uv0[2], 0.0f);
        EXPECT_EQ(uv1[2], 0.0f);
    }
    float uv0[3], uv1[3];
    // Without a texture, or with a part that does not exist, the answer is 0.
    EXPECT_EQ(FrontEnd_GetLogoRegion(FRONTEND_LOGO_BODY, nullptr, uv0, uv1), 0);
    EXPECT_EQ(FrontEnd_GetLogoRegion(FrontEndLogoRegion(9), &square, uv0, uv1), 0);
}

// ---------------------------------------------------------------------------
// Logos and portraits by number

TEST_F(FrontEndLogos, LogosComeByNumberAndAMissingOneIsThePackagesGeneric)
{
    // number is what is asked for and art is the picture that should come back; they differ where
    // the package lacks the number.
    struct Case {
        const char* what;
        ZkTexture* (*find)(int);
        LogoKind kind;
        int number;
        int art;   // the picture expected: the number's, or -1 generic
        int x, y;
    };
    // Coaches 369 and 370 stand on either side of the last logo in the package. The point (10, 10)
    // lies in a team logo's band, (128, 160) in its body.
    const Case cases[] = {
        {"team 13", [](int n) { return FrontEnd_GetTeamLogo(n); }, LOGO_TEAM, 13, 13, 128, 160},
        {"team 73 band", [](int n) { return FrontEnd_GetTeamLogo(n); }, LOGO_TEAM, 73, 73, 10, 10},
        {"team 200", [](int n) { return FrontEnd_GetTeamLogo(n); }, LOGO_TEAM, 200, -1, 128, 160},
        {"conference 1", FrontEnd_GetConferenceLogo, LOGO_CONFERENCE, 1, 1, 0, 0},
        {"conference 31", FrontEnd_GetConferenceLogo, LOGO_CONFERENCE, 31, -1, 0, 0},
        {"coach 327", FrontEnd_GetCoachLogo, LOGO_COACH, 327, 327, 20, 4},
        {"coach 369", FrontEnd_GetCoachLogo, LOGO_COACH, 369, 369, 20, 4},
        {"coach 370", FrontEnd_GetCoachLogo, LOGO_COACH, 370, -1, 20, 4},
    };
    for (const Case& c : cases) {
        ZkTexture* t = Arrived([&] { return c.find(c.number); });
        ASSERT_NE(t, nullptr) << c.what;
        // Compares one texel of the loaded picture with the same texel of the generated one.
        EXPECT_EQ(ZkTexture_GetPixel(t, c.x, c.y, 0, 0), ArtPixel(c.kind, c.art, c.x, c.y)) << c.what;
    }
    // If the two pictures were alike at this point, the fallback cases would pass with the wrong
    // logo.
    EXPECT_NE(ArtPixel(LOGO_TEAM, 13, 128, 160), ArtPixel(LOGO_TEAM, -1, 128, 160)) << "the cases tell them apart";
    UnloadLogos();
    EXPECT_EQ(FrontEnd_GetTeamLogo(13), nullptr) << "no package, no logo";
    EXPECT_EQ(FrontEnd_GetConferenceLogo(1), nullptr);
    EXPECT_EQ(FrontEnd_GetCoachLogo(327), nullptr);
    LoadLogos();
}

TEST_F(FrontEndLogos, APortraitIsThePlayersOwnElseNoPhoto)
{
    // The id alone decides the portrait, so the rest of the records stays empty.
    PlayerRecord seven{}, unknown{};
    seven.id = 7;
    unknown.id = 8;
    ZkTexture* own = Arrived([&] { return Portrait_GetTexture(&seven); });
    ASSERT_NE(own, nullptr);
    // The texel (64, 44) lies inside the part cut for the face, so the same point serves for the
    // check on the display below.
    EXPECT_EQ(ZkTexture_GetPixel(own, 64, 44, 0, 0), ArtPixel(LOGO_PORTRAIT, 7, 64, 44));
    ZkTexture* none = Arrived([&] { return Portrait_GetTexture(&unknown); });
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(ZkTexture_GetPixel(none, 64, 44, 0, 0), ArtPixel(LOGO_PORTRAIT, -1, 64, 44));
    EXPECT_EQ(Portrait_GetTexture(nullptr), nullptr);
    // On a layer: the face cut from the portrait, at its natural size in
    // texture mode 0, from the layer's corner.
    ShellLayer face{};
    face.type = SHELL_LAYER_TEXTURE;
    // 0x80 in the top byte is full opacity, so the picture shows in its own colours.
    face.color = 0x80ffffffu;
    // The layer is 200 by 200, well over the face's 74 by 80, so a stretched face would be
    // noticed.
    face.topLeft[0] = 100.0f, face.topLeft[1] = 100.0f;
    face.bottomRight[0] = 300.0f, face.bottomRight[1] = 300.0f;
    // Copied before the face gets its portrait, so its texture is still null.
    ShellLayer untouched = face;
    GsPicture pic;
    Frame(&shell->view2D, [&] {
        FrontEnd_SetLayerPortrait(&face, &seven);
        FrontEnd_SetLayerPortraitById(&untouched, 7);   // no roster: no player
        FrontEnd_SetLayerPortrait(nullptr, &seven);
    });
    Gs_ReadDisplay(&pic);
    EXPECT_EQ(face.texture, own);
    EXPECT_EQ(untouched.texture, nullptr);
    const uint32_t head = ArtPixel(LOGO_PORTRAIT, 7, 64, 44);
    // The cut starts at texel (28, 10), which lands on the layer's corner at (100, 100). Texel
    // (64, 44) is therefore shown at (136, 134).
    const std::array<int, 3> shown = Shown(pic, 100 + 64 - 28, 100 + 44 - 10);
    // The displayed colour may be off by up to 12 from the texel.
    EXPECT_NEAR(shown[0], int(head & 0xff), 12);
    EXPECT_NEAR(shown[1], int(head >> 8 & 0xff), 12);
    // Two pixels past the right edge and four past the bottom one.
    EXPECT_NE(Shown(pic, 100 + 76, 100 + 84), Shown(pic, 100 + 64 - 28, 100 + 44 - 10))
        << "nothing drawn past the face's 74 x 80";
    // A created player standing in player 7's slot has no photo, though the
    // slot's id still names 7's portrait.
    PlayerRecord slot{}, created{};
    slot.id = 7;
    created.id = 5500;
    // The slot's record is tied to the created player; its id stays 7, so only this tie can turn
    // the portrait lookup away from 7's photo.
    ASSERT_EQ(FrontEnd_PlaceCreatedPlayer(0, &slot, &created), 1);
    EXPECT_EQ(FrontEnd_IsSlotReplaced(&slot), 1);
    EXPECT_EQ(FrontEnd_IsSlotReplaced(&unknown), 0);
    ZkTexture* placed = Arrived([&] { return Portrait_GetTexture(&slot); });
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(ZkTexture_GetPixel(placed, 64, 44, 0, 0), ArtPixel(LOGO_PORTRAIT, -1, 64, 44));
    // Undoes the placement, so that later tests don't find the slot taken.
    FrontEnd_ReleaseCreatedPlayerSlot(&slot);
    EXPECT_EQ(FrontEnd_IsSlotReplaced(&slot), 0);
    EXPECT_EQ(FrontEnd_IsSlotReplaced(nullptr), 0);
    UnloadLogos();
    // With the package gone there is not even the fallback picture.
    EXPECT_EQ(Portrait_GetTexture(&seven), nullptr);
    LoadLogos();
}

TEST_F(FrontEndLogos, TheConferenceColourIsItsLogosFirstTexelOnALayer)
{
    const uint32_t first = ArtPixel(LOGO_CONFERENCE, 0, 0, 0);
    // The logo has to be there before its colour is asked for, or the answer would be the plain
    // white checked at the end.
    ASSERT_NE(Arrived([] { return FrontEnd_GetConferenceLogo(0); }), nullptr);
    EXPECT_EQ(FrontEnd_GetConferenceColor(0), first);
    // A rectangle keeps its alpha, a texture is drawn opaque.
    ShellLayer rect{};
    rect.type = SHELL_LAYER_COLORRECT;
    // The two layers start with different alphas, neither of them opaque, so keeping an alpha and
    // replacing it can be told apart.
    rect.color = 0x40000000u;
    ShellLayer picture{};
    picture.type = SHELL_LAYER_TEXTURE;
    picture.color = 0x20000000u;
    Frame(&shell->view2D, [&] {
        FrontEnd_SetLayerConferenceColor(&rect, 0);
        FrontEnd_SetLayerConferenceColor(&picture, 0);
        // A null layer is accepted and changes nothing.
        FrontEnd_SetLayerConferenceColor(nullptr, 0);
    });
    // The lower 24 bits come from the logo and the top byte from the layer: 0x40 is kept here,
    // while the texture's 0x20 becomes 0x80.
    EXPECT_EQ(rect.color, (first & 0x00ffffffu) | 0x40000000u);
    EXPECT_EQ(picture.color, (first & 0x00ffffffu) | 0x80000000u);
    UnloadLogos();
    EXPECT_EQ(FrontEnd_GetConferenceColor(0), 0x80ffffffu) << "white without a logo";
    LoadLogos();
}

// ---------------------------------------------------------------------------
// Names fitted to a layer

TEST_F(FrontEndLogos, TheCoachIsTheCareerUserWhoHasTheTeamAndNamesFitTheLayer)
{
    ShellLayer layer{};
    layer.font = static_cast<ZkFont*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("FONT"), "help"));
    ASSERT_NE(layer.font, nullptr);
    // The left edge is 0, so this is also the width the names have to fit.
    layer.bottomRight[0] = 400.0f;
    FrontEnd_ResetSession();
    // Users count from 0, so user 1 needs a count of at least 2.
    FrontEnd_SetUserCount(2);
    FrontEnd_SetUserFirstName(1, "ann");
    FrontEnd_SetUserLastName(1, "Lee");
    FrontEnd_SetUserTeam(1, 40);
    char text[64];
    FrontEnd_FormatCoachName(text, sizeof text, 40, &layer);
    EXPECT_STREQ(text, "annLEE") << "first name lower-cased, last upper-cased";
    // User 1 keeps the name and the team but now lies outside the count, so the lookup passes over
    // them.
    FrontEnd_SetUserCount(1);
    FrontEnd_FormatCoachName(text, sizeof text, 40, &layer);
    EXPECT_STRNE(text, "annLEE") << "a user above the count coaches nobody";
    FrontEnd_FormatCoachName(text, sizeof text, 40, nullptr);
    EXPECT_STREQ(text, "");
    // The session is shared by the whole program, so it is left clean for the next test.
    FrontEnd_ResetSession();

    ZkWChar first[] = u"Jo", last[] = u"Marlowe-Kingsbridge";
    PlayerRecord player{};
    player.firstName = first;
    player.lastName = last;
    // The last argument picks the form: 0 for first and last name, 1 for the last name alone. At
    // 400 wide the full name fits.
    FrontEnd_FormatPlayerName(text, sizeof text, &player, &layer, 0);
    EXPECT_STREQ(text, "Jo Marlowe-Kingsbridge");
    FrontEnd_FormatPlayerName(text, sizeof text, &player, &layer, 1);
    EXPECT_STREQ(text, "Marlowe-Kingsbridge");
    // Just too narrow for the first name: its initial.
    const int initialled = ZkFont_GetStringWidth(layer.font, reinterpret_cast<const uint16_t*>(u"J. Marlowe-Kingsbridge"));
    // The shortened name must really be narrower, or no width could call for it.
    ASSERT_LT(initialled, ZkFont_GetStringWidth(layer.font, reinterpret_cast<const uint16_t*>(u"Jo Marlowe-Kingsbridge")));
    // Room for the initialled form with 4 to spare.
    layer.bottomRight[0] = float(initialled + 4);
    FrontEnd_FormatPlayerName(text, sizeof text, &player, &layer, 0);
    EXPECT_STREQ(text, "J. Marlowe-Kingsbridge");
    player.firstName = nullptr;
    // Old text in the buffer, so that an empty result proves the function wrote to it.
    std::strcpy(text, "x");
    FrontEnd_FormatPlayerName(text, sizeof text, &player, &layer, 0);
    EXPECT_STREQ(text, "") << "no first name: nothing";
    FrontEnd_FormatPlayerName(text, sizeof text, &player, &layer, 1);
    EXPECT_STREQ(text, "Marlowe-Kingsbridge") << "the last name alone needs no first";
    FrontEnd_FormatPlayerName(text, sizeof text, nullptr, &layer, 1);
    EXPECT_STREQ(text, "");
}

// ---------------------------------------------------------------------------
// A team's logo and name on a screen's layers

TEST_F(FrontEndLogos, ALayerShowsTheTeamsLogoBelowItsBandWithTheNameAbove)
{
    // The team's name is drawn from the roster, so it has to be installed before the frame.
    s_roster.Install();
    ShellLayer logo{};
    logo.type = SHELL_LAYER_TEXTURE;
    // In this mode the picture is stretched to the layer, which the row sums further down rely on.
    logo.textureMode = 1;
    logo.color = 0x80ffffffu;
    logo.topLeft[0] = 200.0f, logo.topLeft[1] = 120.0f;
    logo.bottomRight[0] = 440.0f, logo.bottomRight[1] = 300.0f;
    // Takes over the type, mode and colour; only the corners change. At 136 by 112 the layer is as
    // large as the crest cut from a 256 by 256 logo.
    ShellLayer crest = logo;
    crest.topLeft[0] = 40.0f, crest.topLeft[1] = 320.0f;
    crest.bottomRight[0] = 176.0f, crest.bottomRight[1] = 432.0f;
    ShellLayer band = logo;
    band.topLeft[0] = 200.0f, band.topLeft[1] = 20.0f;
    band.bottomRight[0] = 440.0f, band.bottomRight[1] = 60.0f;
    ShellLayer name{};
    name.type = SHELL_LAYER_TEXT;
    name.font = static_cast<ZkFont*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("FONT"), "help"));
    ASSERT_NE(name.font, nullptr);
    name.fontColor = 0x80ffffffu;
    name.fontScaleX = name.fontScaleY = 1.0f;
    name.justification = SHELL_JUSTIFY_CENTRE;
    name.topLeft[0] = 200.0f, name.topLeft[1] = 80.0f;
    name.bottomRight[0] = 440.0f, name.bottomRight[1] = 110.0f;
    // Only one frame is drawn, so the streamed logo must have arrived before it.
    ASSERT_NE(Arrived([] { return FrontEnd_GetTeamLogo(13); }), nullptr);
    GsPicture pic;
    Frame(&shell->view2D, [&] {
        FrontEnd_DrawTeamNickBanner(&band, 13);
        FrontEnd_DrawTeamName(&name, 13, 0, 1);
        FrontEnd_SetLayerTeamLogo(&logo, 13);
        FrontEnd_SetLayerTeamCrest(&crest, 13);
        FrontEnd_SetLayerTeamLogo(nullptr, 13);
    });
    Gs_ReadDisplay(&pic);
    EXPECT_NE(logo.texture, nullptr);
    // Both layers use the one texture and differ only in the part they show.
    EXPECT_EQ(crest.texture, logo.texture);
    // The band's stripe (its rows 44..51 of 64), and the disc in the logo's
    // body (texel row 140 of the rows 64..256 shown).
    auto expect = [&](int x, int y, uint32_t texel, const char* what) {
        const std::array<int, 3> got = Shown(pic, x, y);
        // The texel's three lower bytes as red, green and blue; alpha is left out of the
        // comparison.
        const std::array<int, 3> want = {int(texel & 0xff), int(texel >> 8 & 0xff), int(texel >> 16 & 0xff)};
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(got[k], want[k], 12) << what << " channel " << k;
    };
    // The band's 64 rows are shown in 40 pixels, so row 48 falls at 20 + 30 = 50. Across, 320 is
    // the middle of the layer, where texel 128 lies.
    expect(320, 20 + 48 * 40 / 64, ArtPixel(LOGO_TEAM, 13, 128, 48), "the band's stripe");
    // The body's 192 rows are shown in 180 pixels. Row 140 is 76 rows down, which gives 71 pixels
    // and so y = 191.
    expect(320, 120 + (140 - 64) * 180 / 192, ArtPixel(LOGO_TEAM, 13, 128, 140), "the disc");
    bool written = false;
    // One bright pixel around the middle of the name's layer is enough; the letters' exact shapes
    // are left to the golden picture.
    for (int x = 260; x < 380 && !written; ++x)
        for (int y = 70; y < 110 && !written; ++y) {
            const std::array<int, 3> p = Shown(pic, x, y);
            written = p[0] > 180 && p[1] > 180 && p[2] > 180;
        }
    EXPECT_TRUE(written) << "the white TEAM 13 above the logo";
    EXPECT_GOLDEN_PICTURE(pic, "front_end_team_logo_and_name.png");
}

TEST_F(FrontEndLogos, WithoutTheLogoPackageTheLayersShowNothing)
{
    UnloadLogos();
    ShellLayer logo{};
    logo.type = SHELL_LAYER_TEXTURE;
    logo.textureMode = 1;
    // The layer's own address serves only as a pointer that isn't null. It is no texture, so it
    // must be replaced before anything is drawn from it.
    logo.texture = reinterpret_cast<ZkTexture*>(&logo);   // any stale picture is dropped
    // Both copies carry the same stale pointer.
    ShellLayer crest = logo, coach = logo;
    Frame(&shell->view2D, [&] {
        FrontEnd_SetLayerTeamLogo(&logo, 13);
        FrontEnd_SetLayerTeamCrest(&crest, 13);
        FrontEnd_SetLayerCoachLogo(&coach, 326);
    });
    EXPECT_EQ(logo.texture, nullptr);
    EXPECT_EQ(crest.texture, nullptr);
    EXPECT_EQ(coach.texture, nullptr);
    LoadLogos();
}

// ---------------------------------------------------------------------------
// A player's and a team's small texts, and the in-game energy bar

TEST_F(FrontEndLogos, EachTextHelperDrawsItsTextAndNothingForWhatItLacks)
{
    s_roster.Install();
    // Static because the roster keeps pointing at it until TearDown, after the body has returned.
    static ZkWChar nickname[] = u"Owls";
    s_roster.teams[13].name2 = nickname;
    ShellLayer layer{};
    layer.type = SHELL_LAYER_TEXT;
    layer.font = static_cast<ZkFont*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("FONT"), "help"));
    ASSERT_NE(layer.font, nullptr);
    layer.fontColor = 0x80ffffffu;
    layer.fontScaleX = layer.fontScaleY = 1.0f;
    layer.justification = SHELL_JUSTIFY_LEFT;
    layer.topLeft[0] = 100.0f, layer.topLeft[1] = 100.0f;
    layer.bottomRight[0] = 500.0f, layer.bottomRight[1] = 130.0f;
    // Draws one frame with nothing but the given call in it and hands back its pixels, so that two
    // ways of drawing can be compared whole.
    const auto picture = [&](auto draw) {
        Frame(&shell->view2D, [&] { draw(); });
        GsPicture pic;
        Gs_ReadDisplay(&pic);
        return pic.rgb;
    };
    // What a frame looks like when nothing is drawn.
    const std::vector<uint8_t> blank = picture([] {});
    const auto expectText = [&](auto draw, const char* text, const char* what) {
        const std::vector<uint8_t> got = picture(draw);
        // The expected picture is the plain text drawn through the same layer, so font, place and
        // colour are equal on both sides.
        const std::vector<uint8_t> want = picture([&] { Shell_DrawLayerText(&layer, text); });
        EXPECT_TRUE(got == want) << what << " should show \"" << text << "\"";
        // The frame may match the blank one only when no text is expected. Without this, a layer
        // that draws nothing at all would pass every case.
        EXPECT_EQ(got == blank, text[0] == 0) << what;
    };
    PlayerGameRecord game{};
    game.PersonalFouls = 4;
    PlayerRecord player{};
    player.classYear = 2;   // the record counts a freshman as 0
    player.position = 4;
    // 100 marks the jersey "00": the text form shows "#00", the number form the raw 100.
    player.jersey = 100;
    player.gameRecord = &game;
    char conference[64];
    // Taken from the roster and upper-cased in a copy, so the test depends on no particular name.
    std::snprintf(conference, sizeof conference, "%s", Roster_GetConferenceName(5));
    for (char* c = conference; *c; ++c)
        *c = char(std::toupper(uint8_t(*c)));
    // An empty name would turn the conference check into a comparison of two blank frames.
    ASSERT_NE(conference[0], 0);
    expectText([&] { FrontEnd_DrawTeamNickname(&layer, 13); }, "Owls", "the nickname");
    expectText([&] { FrontEnd_DrawConferenceName(&layer, 5, 1); }, conference, "the conference upper-cased");
    expectText([&] { FrontEnd_DrawClassYear(&layer, &player); }, "JR", "a junior");
    expectText([&] { FrontEnd_DrawPosition(&layer, &player); }, "C", "position 4");
    expectText([&] { FrontEnd_DrawJersey(&layer, &player, 1); }, "#00", "jersey 100 as text");
    expectText([&] { FrontEnd_DrawJersey(&layer, &player, 0); }, "100", "jersey 100 as a number");
    expectText([&] { FrontEnd_DrawFouls(&layer, &player); }, "4", "four fouls");
    player.classYear = 0;
    expectText([&] { FrontEnd_DrawClassYear(&layer, &player); }, "FR", "a freshman");
    // The texts run from 0 to 4, and 4 shares "SR" with 3; from 5 on nothing is drawn.
    player.classYear = 4;
    expectText([&] { FrontEnd_DrawClassYear(&layer, &player); }, "SR", "a fifth year shows as a senior");
    player.classYear = 5;
    expectText([&] { FrontEnd_DrawClassYear(&layer, &player); }, "", "past the texts");
    // The fouls live in the game record, so without one there is no number to show, not even 0.
    player.gameRecord = nullptr;
    expectText([&] { FrontEnd_DrawFouls(&layer, &player); }, "", "a player out of the game");
    // All three calls share one frame, which must stay blank. No team has the number 9999.
    expectText([&] {
        FrontEnd_DrawJersey(&layer, nullptr, 1);
        FrontEnd_DrawPosition(nullptr, &player);
        FrontEnd_DrawTeamNickname(&layer, 9999);
    }, "", "null records and layers");
}

TEST_F(FrontEndLogos, TheEnergyBarCoversItsSpentShareFromTheChosenEdge)
{
    PlayerGameRecord game{};
    PlayerRecord player{};
    player.gameRecord = &game;
    // The spent share is 1 minus the energy, held between 0 and 1: 0.75 leaves 0.25, while 1.5
    // gives 0 and -2 gives 1.
    const float kEnergies[] = {1.0f, 0.75f, 0.0f, 1.5f, -2.0f};
    const float kSpent[] = {0.0f, 0.25f, 1.0f, 0.0f, 1.0f};
    for (int i = 0; i < 5; ++i) {
        game.Energy = kEnergies[i];
        EXPECT_FLOAT_EQ(FrontEnd_GetSpentEnergy(&player), kSpent[i]) << kEnergies[i];
    }
    EXPECT_EQ(FrontEnd_GetSpentEnergy(nullptr), 0.0f);

    // A white bar 200 pixels wide, three quarters full.
    ShellLayer bar{};
    bar.type = SHELL_LAYER_TEXTURE;
    bar.textureMode = 1;
    bar.color = 0x80ffffffu;
    // If no white texture is loaded, a conference logo takes its place, which is why the checks
    // below ask only for dark or not dark.
    bar.texture = static_cast<ZkTexture*>(ZkRes_FindItem(nullptr, kTxtr, "white"));
    if (!bar.texture)
        bar.texture = FrontEnd_GetConferenceLogo(0);
    ASSERT_NE(bar.texture, nullptr);
    bar.topLeft[0] = 200.0f, bar.topLeft[1] = 200.0f;
    bar.bottomRight[0] = 400.0f, bar.bottomRight[1] = 220.0f;
    game.Energy = 0.75f;
    // With a quarter spent, the cover lies over 200 to 250 when it starts from the left and over
    // 350 to 400 from the right.
    for (int fromLeft : {1, 0}) {
        GsPicture pic;
        Frame(&shell->view2D, [&] { FrontEnd_DrawEnergyBar(&bar, &player, fromLeft); });
        Gs_ReadDisplay(&pic);
        const auto dark = [&](int x) {
            // Row 210 is the middle of the bar's 20 rows.
            const std::array<int, 3> p = Shown(pic, x, 210);
            return p[0] + p[1] + p[2] < 10;
        };
        // The spent quarter is 50 pixels at the chosen edge.
        const int coveredStart = fromLeft ? 200 : 350;
        // Looks 5 pixels inside both ends of the cover, clear of its edges.
        EXPECT_TRUE(dark(coveredStart + 5) && dark(coveredStart + 45)) << "from left " << fromLeft;
        const int shownStart = fromLeft ? 250 : 200;
        bool anyLit = false;
        // Every fourth pixel of the remaining 150 is looked at, and a single lit one is enough,
        // since the picture may have dark spots of its own.
        for (int x = shownStart + 2; x < shownStart + 148; x += 4)
            anyLit = anyLit || !dark(x);
        EXPECT_TRUE(anyLit) << "the rest shows the bar's picture, from left " << fromLeft;
    }
}

} // namespace
